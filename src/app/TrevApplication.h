#pragma once

#include "app/SingletonContainer.h"
#include "device/state/manager/DeviceModelRequirement.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "skin/look/VyxLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class BlockMenus;

/** The model tables start-up hands out; each ends with model -1. */
extern const DeviceModelRequirement supportedModels[];
extern const DeviceModelRequirement blockLibraryModels[];
extern const DeviceModelRequirement firmwareRequirement[];

/** The program's tooltip window; it keeps the delay it was given, which
    JUCE's window does not tell. */
class AppTooltipWindow final : public juce::TooltipWindow
{
public:
    explicit AppTooltipWindow (int delayMs) : juce::TooltipWindow (nullptr, delayMs), delay (delayMs) {}
    int getDelayMs() const noexcept { return delay; }

private:
    int delay;
};

/** The device-family layer of the application object: the command manager,
    the container pointer with one accessor per entry, the tooltip window,
    the program's name and version, and the single-instance rules.

    On Linux JUCE does not pass a second start's command line to the running
    process, so the hand-over is ours (platform::SingleInstance); SIGTERM and
    SIGINT become quit requests. Message thread only.
*/
class TrevApplication : public juce::JUCEApplication
{
public:
    TrevApplication();
    ~TrevApplication() override;

    static TrevApplication* getTrevInstance() noexcept;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    bool initialiseApp() override;

    /** Shows the tooltip window (delay 1,250 ms) or deletes it. */
    void setTooltipsEnabled (bool enabled);
    AppTooltipWindow* getTooltipWindow() const noexcept { return tooltipWindow.get(); }
    static constexpr int tooltipDelayMs = 1250;

    /** The command manager, made when first asked for: making it makes
        JUCE's Desktop and with it the connection to the display, which
        start-up makes while the skin loads beside it. */
    juce::ApplicationCommandManager& getCommandManager();
    /** The command manager once made; none before. */
    juce::ApplicationCommandManager* findCommandManager() const noexcept { return commandManager.get(); }
    /** The look of every window, the desktop's default once the skin has
        loaded; lives as long as the application object. */
    VyxLookAndFeel& getLookAndFeel() noexcept { return lookAndFeel; }

    MidiProcessing* getMidiProcessing() const noexcept;
    TQ5SkinManager* getSkinManager() const noexcept;
    TQ5ImageDepot* getImageDepot() const noexcept;
    TQ5EffectManager* getEffectManager() const noexcept;
    TQ5EffectLayoutManager* getEffectLayoutManager() const noexcept;
    TQ5BlockLibraryManager* getBlockLibraryManager() const noexcept;
    SnapshotList* getSnapshotList() const noexcept;
    TQ5GlobalConfiguration* getConfiguration() const noexcept;
    LanguageFile* getLanguageFile() const noexcept;
    TrevCommandTarget* getCommandTarget() const noexcept;
    TQ5DeviceManager* getDeviceManager() const noexcept;
    TQ5ControlManager* getControlManager() const noexcept;
    PresetTranslatorTrev* getPresetTranslator() const noexcept;
    DeviceLockHolder* getDeviceLockHolder() const noexcept;

    SingletonContainer* getContainer() const noexcept { return container; }

    /** The Block menu's "Insert" and "Library" submenus, built afresh on each
        call (BlockMenus); the library menu is none without a block library. */
    /** A quit asked by SIGTERM or SIGINT; the base quits as the system asks. */
    virtual void quitForSignal() { systemRequestedQuit(); }

    virtual std::unique_ptr<juce::PopupMenu> buildInsertBlockMenu();
    virtual std::unique_ptr<juce::PopupMenu> buildLibraryMenu();
    BlockMenus& getBlockMenus();

protected:
    /** Set by the subclass to the container it embeds. */
    SingletonContainer* container = nullptr;

    /** The folder of the single-instance socket when the runtime folder is not usable. */
    virtual juce::File singleInstanceFallbackFolder() const;

    /** Stops taking second starts' command lines and removes the socket, so
        that a start from now on, while this one shuts down, runs as an
        editor of its own instead of handing over to one that is quitting. */
    void stopSingleInstance() { singleInstance.reset(); }

private:
    // Built first and released last: every window takes its look from it.
    VyxLookAndFeel lookAndFeel;
    std::unique_ptr<juce::ApplicationCommandManager> commandManager;
    std::unique_ptr<AppTooltipWindow> tooltipWindow;
    std::unique_ptr<platform::SingleInstance> singleInstance;
    std::unique_ptr<platform::QuitSignals> quitSignals;
    std::unique_ptr<BlockMenus> blockMenus;
    bool ownInstanceCheck = false;
};
