#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EffectPage;
class PageLayout;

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
    the Global block. The main window's content implements it; each piece
    may be absent (nullptr) until the panel that supplies it exists, and the
    editor then leaves that page empty.

    Message thread only. */
class EffectEditorHost
{
public:
    virtual ~EffectEditorHost() = default;

    /** Whether the main content shows a dialog over the panels (page
        stepping is refused then). */
    virtual bool isDialogShown() const { return false; }

    virtual SequencerPageBuilder* getSequencerPage() { return nullptr; }

    /** A new MIDI and remote panel for the Global block's "MIDI/Remote" page,
        owned by the caller; nullptr when there is none. */
    virtual juce::Component* createMidiRemotePanel() { return nullptr; }
};
