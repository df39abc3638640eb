#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the command target reads of, and asks of, the main window, its
    content and the panels in it: a narrow view the window side implements
    (the main content and its panels) and hands to the target with
    TrevCommandTarget::setContext. Every answer has an "absent" default, so a
    panel the content does not have reads as hidden, unselected or
    empty. Message thread only. */
class CommandContext
{
public:
    virtual ~CommandContext() = default;

    // State read by the availability rules, asked afresh for every query.
    /** The main content shows one of its dialogs. */
    virtual bool isDialogOpen() { return false; }
    virtual bool isManagerShown() { return false; }
    virtual bool isPerformanceShown() { return false; }
    /** The main window has a connection to a unit (pausing needs one). */
    virtual bool hasConnection() { return false; }
    /** The block the effect editor shows; 0 when none. */
    virtual int getEditorBlockId() { return 0; }
    /** The editor's label for a channel (0 = A) of its block; empty when none. */
    virtual juce::String getEditorChannelLabel (int channel) { juce::ignoreUnused (channel); return {}; }
    /** The effect editor's block-library list has a selected entry. */
    virtual bool isLibraryEntrySelected() { return false; }
    /** The grid's selected cell (rows 0 to 3, columns 0 to 11); false when none. */
    virtual bool getSelectedCell (int& row, int& column) { juce::ignoreUnused (row, column); return false; }
    /** The focused panel's undo manager; none when no panel has one. */
    virtual juce::UndoManager* getFocusedUndoManager() { return nullptr; }

    /** The memory manager's browser, while the manager is shown. */
    struct BrowserState
    {
        int itemCount = 0;
        int selectedCount = 0;
        bool canAudition = false;
        bool autoAudition = false;
        bool favouritesOnly = false;
        int scratchpadIndex = -1;
        int sortMode = 0;
    };
    virtual BrowserState getBrowserState() { return {}; }

    /** Opens the firmware tool with a file to load; false when there is no
        main content to open it. */
    virtual bool requestFirmwareTool (const juce::String& path) { juce::ignoreUnused (path); return false; }

    /** Hands a well-formed parameter script to the effect editor; false when
        there is no editor or it did not apply the script. */
    virtual bool runParamImportScript (const juce::File& file) { juce::ignoreUnused (file); return false; }
    virtual bool hasEffectEditor() { return false; }

    /** Shows a preset bundle in the bundle import dialog; false with the
        reader's text when it could not be read or there is no dialog. */
    virtual bool showBundleImport (const juce::File& file, juce::String& message)
    {
        juce::ignoreUnused (file, message);
        return false;
    }
    /** The control strip's preset-name editor is open (Save waits for it). */
    virtual bool isPresetNameEditorOpen() { return false; }
    /** The component the main window shows (popups cover it); none while absent. */
    virtual juce::Component* getContentComponent() { return nullptr; }
    /** Closes every dialog of the main content, preferences and devices included. */
    virtual void closeDialogs() {}
    /** Hides the tool panels, the performance controls left as they are. */
    virtual void hideToolPanels() {}
    /** What the grid selects once the unit has answered: an overwritten block
        again by its id, or the cell a new block was placed in. */
    virtual void requestReselectBlock (int blockId) { juce::ignoreUnused (blockId); }
    virtual void requestReselectCell (int row, int column) { juce::ignoreUnused (row, column); }

    /** Carries out a command that belongs to a panel, a dialog or the main
        window (the grid, the effect editor, the control strip, the memory
        manager and its browser, the tool panels, the main content), with its
        argument (bits 16 to 31 of the id). False when nothing took it (no
        panel carries it). */
    virtual bool performPanelCommand (int commandId, int argument)
    {
        juce::ignoreUnused (commandId, argument);
        return false;
    }
};
