#pragma once

#include "app/MainAppWindow.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The application object of the editor: created by the process entry,
    owns the main window from the end of initialise() to shutdown().
    Message thread only.
*/
class TolmEditApplication : public juce::JUCEApplication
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

    /** The editor's skin; loaded in initialise before any window exists. */
    SkinManager* getSkinManager() const noexcept { return skinManager.get(); }

    /** The pictures of the blocks; empty until the routing grid fills it
        from the skin. Its overlays are the skin manager's, so it goes first. */
    ImageDepot* getImageDepot() const noexcept { return imageDepot.get(); }

    /** The look of every window, the desktop's default once the skin has
        loaded; lives as long as the application object. */
    VyxLookAndFeel& getLookAndFeel() noexcept { return lookAndFeel; }

    /** The user interface's scale: the main window's content width over its
        design width, kept up to date by the content. */
    double getScaleFactor() const noexcept { return scaleFactor; }

protected:
    /** The skin archive's bytes: the one compiled into the program. A test
        program gives a broken one to see the start fail. */
    virtual juce::MemoryBlock skinArchiveBytes() const;

    /** The service every alert and question goes through. */
    virtual platform::AlertService& alertService() { return alerts; }

private:
    bool loadSkin();

    platform::JuceAlertService alerts;
    // Built with the application object, before any manager; released after
    // the windows.
    VyxLookAndFeel lookAndFeel;
    std::unique_ptr<TQ5SkinManager> skinManager;
    std::unique_ptr<TQ5ImageDepot> imageDepot;
    TQ5EffectLayoutManager layouts;
    std::unique_ptr<MainAppWindow> mainWindow;
    double scaleFactor = 1.0;
};
