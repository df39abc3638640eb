#pragma once

#include "app/EmbeddedLayouts.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <thread>

class SkinManager;

/** Start-up's skin steps, on a thread of their own so that they run while
    the message thread connects to the display (JUCE's Desktop, made with the
    command manager): the archive's document and resources are read and
    registered (none inflated), then the layout documents' parse and the
    decoding ahead of the pictures and typefaces the document names outside
    the given sections are started. Not beside the skin document's parse:
    both parses pool every attribute name under JUCE's one string-pool lock,
    and side by side they take turns at it at many times the cost of either.

    Nothing else may use the skin manager from construction until finish()
    has returned. Without a skin manager there is nothing to load, and the
    layout documents are still parsed. Made and finished on the message
    thread.
*/
class StartUpSkinLoading
{
public:
    StartUpSkinLoading (SkinManager* skin, juce::MemoryBlock archiveBytes, juce::StringArray sectionsNotDecodedAhead);
    /** Waits for a thread still running. */
    ~StartUpSkinLoading();

    /** Waits for the thread (or does its work here when none could be
        started) and gives the load's result; the skin manager is the
        caller's again. Later calls give the same result. */
    juce::Result finish();

    /** After finish(): the layout documents' reading, parsing beside the
        caller; none when the skin did not load, or once taken. */
    std::unique_ptr<EmbeddedLayoutReading> takeLayoutReading();

private:
    void run();

    SkinManager* const skin;
    const juce::MemoryBlock archiveBytes;
    const juce::StringArray sectionsNotDecodedAhead;
    juce::Result result = juce::Result::ok();
    std::unique_ptr<EmbeddedLayoutReading> layoutReading;
    bool finished = false;
    std::thread loader;

    JUCE_DECLARE_NON_COPYABLE (StartUpSkinLoading)
};
