#pragma once

#include "online/update/ui/VYXAutoUpdate.h"
#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/VYXPaintedButton.h"

#include <gtest/gtest.h>

namespace autoupdatetest
{
/** The embedded skin, loaded once for a test binary. */
struct EmbeddedSkin
{
    EmbeddedSkin()
    {
        const platform::ScriptedAlertService quietAlerts;
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loaded = loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
    }

    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    bool loaded = false;
};

inline EmbeddedSkin& embeddedSkin()
{
    static EmbeddedSkin shared;
    return shared;
}

/** Answers the information dialog once it shows: records what it showed
    and clicks OK or Cancel (through the buttons, as a user would). */
struct InfoDialogAnswer : juce::Timer
{
    InfoDialogAnswer (VYXAutoUpdate& u, bool accept) : update (u), ok (accept) { startTimer (10); }

    void timerCallback() override
    {
        if (! update.getInfoPanel().isShowing())
            return;
        stopTimer();
        shown = true;
        cancelShown = update.getCancelButton()->isVisible();
        auto* button = ok || ! cancelShown ? static_cast<juce::Button*> (update.getOkButton()) : update.getCancelButton();
        button->triggerClick();
    }

    VYXAutoUpdate& update;
    const bool ok;
    bool shown = false, cancelShown = false;
};
} // namespace autoupdatetest
