#pragma once

#include "app/MainAppWindow.h"
#include "app/OnlineUpdateChecks.h"
#include "app/TQ5MenuBarModel.h"
#include "app/commands/CommandContext.h"
#include "app/commands/TrevCommandHandlers.h"
#include "app/devices/AvailableDevicesOwner.h"
#include "app/TrevApplication.h"
#include "app/preferences/MainWindowPreferences.h"
#include "platform/FileChooserService.h"
#include "platform/gui/JuceAlertService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DeviceJobHandover;
class TrevCommandHandlers;

/** The application object of the editor: its container, start-up, shutdown
    and quit requests. Created by the process entry; the managers exist from
    its constructor to its destructor, the main window from the end of
    initialise() to shutdown(). Message thread only.
*/
class TolmEditApplication : public TrevApplication
{
public:
    /** A test program passes an observer that records the container's steps. */
    explicit TolmEditApplication (TQ5SingletonContainer::Observer* containerObserver = nullptr);
    ~TolmEditApplication() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    /** A signal is no user's quit: the memory manager, which refuses a user's,
        closes as on a lost link (its SAVE ends at its next job boundary, its
        unsaved changes kept as then), and the program quits. */
    void quitForSignal() override;

    MainAppWindow* getMainWindow() const noexcept { return mainWindow.get(); }

    /** The user interface's scale: the main window's content width over its
        design width, kept up to date by the content. */
    double getScaleFactor() const noexcept { return scaleFactor; }

    /** The worker limits of shutdown, in milliseconds. */
    static constexpr int pollingStopMs = 4000, jobStopMs = 4000, bundleStopMs = 11000, midiStopMs = 5000;

protected:
    /** The skin archive's bytes: the one compiled into the program. A test
        program gives a broken one to see the start fail. */
    virtual juce::MemoryBlock skinArchiveBytes() const;

    /** The service every alert and question goes through. */
    virtual platform::AlertService& alertService() { return alerts; }
    /** The service every file chooser goes through. */
    virtual platform::FileChooserService& fileChooserService();

private:
    /** The windows and the handlers over them, in shutdown's order: the
        target lets go of the window and its content first. Shutdown and
        the destructor (after a start that never reached shutdown) both
        use it; a second call finds nothing left. */
    void releaseWindows();
    void stopDeviceThreads();
    void stopMidiProcessing();
    void wireCommands();

    platform::JuceAlertService alerts;
    TQ5SingletonContainer singletons;
    /** The block, channel and library records the device jobs fill and read
        (the job runner and the command target use it; it outlives both's use). */
    std::unique_ptr<DeviceJobHandover> jobHandover;
    /** The update checks the window's deferred actions make; they outlive the window. */
    std::unique_ptr<OnlineUpdateChecks> updateChecks;
    std::unique_ptr<MainAppWindow> mainWindow;
    std::unique_ptr<TQ5MenuBarModel> menuBarModel;
    std::unique_ptr<CommandContext> contentCommands;
    std::unique_ptr<TrevCommandHandlers> fileCommands;
    std::unique_ptr<TrevCommandHandlers> presetCommands;
    std::unique_ptr<TrevCommandHandlers> commandHandlers;   // asks the handlers below in turn
    std::unique_ptr<TrevCommandHandlers> managerCommands;   // 1302, 1303, 2537, 1315
    std::unique_ptr<TrevCommandHandlers> windowHandlers;   // the window's own size, pause and port commands
    std::unique_ptr<MainWindowPreferences> preferences;   // deleted before the window
    // The devices dialog lives in the main content; its owner's side here.
    DeviceEnumerator* devicesDialog = nullptr;
    std::unique_ptr<AvailableDevicesOwner> devicesOwner;

    // Cached once the container is built.
    TQ5SkinManager* skinManager = nullptr;
    MidiProcessing* midiProcessing = nullptr;
    TQ5GlobalConfiguration* settings = nullptr;
    /** A failed settings write is told once, when the quit is accepted. */
    bool settingsFailureReported = false;
    TQ5EffectLayoutManager* layoutManager = nullptr;
    TQ5BlockLibraryManager* blockLibrary = nullptr;
    LanguageFile* languageFile = nullptr;
    TQ5ImageDepot* imageDepot = nullptr;
    TQ5DeviceManager* deviceManager = nullptr;
    TQ5ControlManager* controlManager = nullptr;
    bool menuIconsBuilt = false;
    double scaleFactor = 1.0;
};
