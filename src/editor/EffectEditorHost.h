#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class BlockData;
class BlockLibrarySaveDlg;
class EffectPage;
class MidiRemotePanel;
class ModifierDialog;
class PageLayout;
class PickerWindow;

/** The sequencer dialog as the effect editor drives it: the Controllers
    block's "Sequencer" page is built by that dialog, not by the editor. */
class SequencerPageBuilder
{
public:
    virtual ~SequencerPageBuilder() = default;

    /** Shows the dialog with the page's controls; modelValid tells whether
        the model byte comes from a valid identity. */
    virtual void showSequencerPage (const EffectPage& page, const PageLayout& layout, juce::uint8 model,
                                    bool modelValid) = 0;
};

/** What the effect editor needs of the window around it: whether a dialog
    covers the panels, the sequencer dialog and the MIDI and remote panel of
    the Global block. The main window's content implements it; a piece whose
    panel the content does not have is absent (nullptr), and the editor then
    leaves that page empty.

    Message thread only. */
class EffectEditorHost
{
public:
    virtual ~EffectEditorHost() = default;

    /** Whether the main content shows a dialog over the panels (page
        stepping is refused then). */
    virtual bool isDialogShown() const { return false; }

    /** Whether another panel or dialog covers the editor (a dialog other
        than the picker, or the picker without a cabinet picker of the
        editor; Quick Build, the switch editor or the scene manager shown):
        no periodic request goes out then. */
    virtual bool isEditorCovered() const { return isDialogShown(); }

    /** Whether the performance-controls panel is visible: page controls are
        then only for dragging onto a slot unless Shift is held. */
    virtual bool isPerformViewShown() const { return false; }

    /** Performs an application command (channel and scene selection). */
    virtual void performCommand (int /*commandId*/) {}

    /** Asks the window to read every definition from the unit (its deferred
        definitions read, which waits for the window's other start-up work). */
    virtual void requestDefinitionsRead() {}

    /** The main content's message bubble. */
    virtual void showBubbleMessage (const juce::String& /*text*/, int /*milliseconds*/) {}

    virtual SequencerPageBuilder* getSequencerPage() { return nullptr; }

    /** The application's shared picker window; nullptr when there is none.
        A host may make it here, the first time it is asked for. */
    virtual PickerWindow* getPickerWindow() { return nullptr; }
    /** The shared picker only when it has been made: for telling its change
        messages apart, which asks nothing of a picker not made yet. */
    virtual PickerWindow* findPickerWindow() { return getPickerWindow(); }

    /** A new MIDI and remote panel for the Global block's "MIDI/Remote" page,
        built for the unit connected now, its controls reporting to the
        listener (the editor); null when there is none. */
    virtual std::unique_ptr<MidiRemotePanel> createMidiRemotePanel (juce::ChangeListener& /*controlListener*/)
    {
        return nullptr;
    }

    /** The window's modifier dialog, through which "Edit Modifier" opens;
        null when there is none (the request then does nothing). */
    virtual ModifierDialog* getModifierDialog() { return nullptr; }

    //==========================================================================
    // Menus, the block library and performance slots.

    /** Shows a menu at the component and returns the chosen id (0 dismissed). */
    virtual int showPopupMenu (juce::PopupMenu& menu, juce::Component* target)
    {
       #if JUCE_MODAL_LOOPS_PERMITTED
        return menu.showMenu (juce::PopupMenu::Options().withTargetComponent (target));
       #else
        juce::ignoreUnused (menu, target);
        return 0;
       #endif
    }

    /** Whether a command may run now (menus grey out the others). */
    virtual bool isCommandAvailable (int /*commandId*/) { return true; }
    /** The command's name as the command target gives it; empty: the menu's own. */
    virtual juce::String getCommandName (int /*commandId*/) { return {}; }

    /** The main window's block-library naming dialog; nullptr when there is none. */
    virtual BlockLibrarySaveDlg* getBlockLibrarySaveDlg() { return nullptr; }

    /** Copies the block records the last "Library Query" read from the unit. */
    virtual bool copyBlockRecords (std::vector<BlockData>& /*out*/) { return false; }
    /** The channel clipboard (a block and one of its channels); nullptr when empty. */
    virtual const BlockData* getChannelClipboard() { return nullptr; }

    /** The sequencer dialog while it is visible; nullptr otherwise. */
    virtual juce::Component* getVisibleSequencerDialog() { return nullptr; }
    /** The performance-controls panel while it is visible (a drop target
        for page controls); nullptr while hidden or absent. */
    virtual juce::Component* getVisiblePerformPanel() { return nullptr; }
};
