#pragma once

#include "app/MainAppWindow.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The application object of the editor: created by the process entry,
    owns the main window from the end of initialise() to shutdown().
    Message thread only.
*/
class TolmEditApplication final : public juce::JUCEApplication
{
public:
    TolmEditApplication();
    ~TolmEditApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

    MainAppWindow* getMainWindow() const noexcept { return mainWindow.get(); }
    TQ5EffectLayoutManager& getEffectLayoutManager() noexcept { return layouts; }

private:
    platform::JuceAlertService alerts;
    TQ5EffectLayoutManager layouts;
    std::unique_ptr<MainAppWindow> mainWindow;
};
