/*
 * Carries the start-up rules and shared lookups the application subclass builds on. At start the
 * process first settles whether it may run beside another one, then hooks the quit signals and
 * only then lets JUCE go on. The lookups go through the container pointer the subclass sets and
 * answer null before that, so callers have to check. The block menus are built from those lookups
 * on first use and kept until the destructor.
 */
#include "app/TrevApplication.h"

#include "app/commands/BlockMenus.h"
#include "app/commands/TrevCommandTarget.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "skin/TQ5ImageDepot.h"
#include "platform/AlertService.h"
#include "platform/Folders.h"
#include "platform/ProgramVersion.h"

// The row with model -1 marks the end, since the extern declaration carries no length; a new model
// goes above it.
const DeviceModelRequirement supportedModels[] = {
    { 17, 1, 0, 0 },
    { -1, 0, 0, 0 },
};

const DeviceModelRequirement blockLibraryModels[] = {
    { 17, 1, 0, 0 },
    { 18, 1, 0, 1 },
    { 16, 12, 0, 1 },
    { -1, 0, 0, 0 },
};

const DeviceModelRequirement firmwareRequirement[] = {
    { 17, 1, 0, 0 },
    { -1, 0, 0, 0 },
};

// Constructor and destructor are defined here because the unique_ptr to BlockMenus needs the
// complete type, which the header only declares.
TrevApplication::TrevApplication() = default;

TrevApplication::~TrevApplication()
{
    // The block menus hold the command manager's address and a callback into this object, so they
    // go while both are intact. The tooltip window, the command manager and the look follow as
    // members, in reverse order of declaration.
    blockMenus.reset();
    quitSignals.reset();
    singleInstance.reset();
}

juce::ApplicationCommandManager& TrevApplication::getCommandManager()
{
    if (commandManager == nullptr)
        commandManager = std::make_unique<juce::ApplicationCommandManager>();
    return *commandManager;
}

TrevApplication* TrevApplication::getTrevInstance() noexcept
{
    // Null when no application object exists or when it is of another class.
    return dynamic_cast<TrevApplication*> (juce::JUCEApplicationBase::getInstance());
}

const juce::String TrevApplication::getApplicationName() { return platform::programName(); }

const juce::String TrevApplication::getApplicationVersion() { return platform::ProgramVersion::current().toText(); }

bool TrevApplication::moreThanOneInstanceAllowed()
{
    // While our own check runs JUCE's is switched off: on Linux it only makes
    // a lock file and never tells the running process.
    if (ownInstanceCheck)
        return true;
    auto* settings = getConfiguration();
    // With no configuration to ask, the answer is no, so a start that early still claims the
    // single instance.
    return settings != nullptr && settings->allowMoreThanOne;
}

void TrevApplication::anotherInstanceStarted (const juce::String&)
{
    // The second start's command line is not used; the user only gets the alert.
    platform::AlertService::get().showAlert (platform::AlertService::Icon::warning,
                                                 "Another instance of " + platform::programName()
                                                     + " was trying to start.\nOnly one instance can execute at a time.");
}

juce::File TrevApplication::singleInstanceFallbackFolder() const
{
    // Two starts must arrive at the same folder here, or the second would not find the first one's
    // socket.
    if (auto* settings = getConfiguration())
        return settings->getSettingsFile().getParentDirectory();
    return platform::Folders::settingsFolder();
}

bool TrevApplication::initialiseApp()
{
    if (! moreThanOneInstanceAllowed())
    {
        // Only handedOver ends this start. After a failed claim the program opens all the same, so
        // trouble with the socket never keeps the user out.
        auto outcome = platform::SingleInstance::Outcome::failed;
        const auto commandLine = getCommandLineParameters();
        singleInstance = platform::SingleInstance::claim (
            platform::SingleInstance::socketFileFor (getApplicationName(), singleInstanceFallbackFolder()), commandLine,
            [] (const juce::String& line)
            {
                // The alert needs the message thread, so the line is copied into a posted call.
                // The application is looked up when that call runs, as it may have gone in the
                // meantime.
                juce::MessageManager::callAsync ([line]
                {
                    if (auto* app = juce::JUCEApplicationBase::getInstance())
                        app->anotherInstanceStarted (line);
                });
            },
            outcome);

        if (outcome == platform::SingleInstance::Outcome::handedOver)
            return false;   // JUCE then runs shutdown and the process ends with 0
    }

    quitSignals = std::make_unique<platform::QuitSignals> ([]
    {
        // The call is virtual, so a subclass decides how a signal ends the program.
        if (auto* app = dynamic_cast<TrevApplication*> (juce::JUCEApplicationBase::getInstance()))
            app->quitForSignal();
    });

   #if JUCE_LINUX || JUCE_BSD
    // JUCE's start-up asks moreThanOneInstanceAllowed() and then runs initialise(), so that method
    // answers true, whatever the setting, until this call returns and the flag falls back to
    // false. On other platforms the flag stays false and JUCE applies the setting itself.
    const juce::ScopedValueSetter<bool> ourCheck (ownInstanceCheck, true);
   #endif
    return juce::JUCEApplicationBase::initialiseApp();
}

void TrevApplication::setTooltipsEnabled (bool enabled)
{
    if (! enabled)
    {
        tooltipWindow.reset();
        return;
    }
    // Enabling twice keeps the window already there.
    if (tooltipWindow == nullptr)
        tooltipWindow = std::make_unique<AppTooltipWindow> (tooltipDelayMs);
}

MidiProcessing* TrevApplication::getMidiProcessing() const noexcept { return container != nullptr ? container->midiProcessing : nullptr; }
TQ5SkinManager* TrevApplication::getSkinManager() const noexcept { return container != nullptr ? container->skinManager : nullptr; }
TQ5ImageDepot* TrevApplication::getImageDepot() const noexcept { return container != nullptr ? container->imageDepot : nullptr; }
TQ5EffectManager* TrevApplication::getEffectManager() const noexcept { return container != nullptr ? container->effectManager : nullptr; }
TQ5EffectLayoutManager* TrevApplication::getEffectLayoutManager() const noexcept { return container != nullptr ? container->effectLayoutManager : nullptr; }
TQ5BlockLibraryManager* TrevApplication::getBlockLibraryManager() const noexcept { return container != nullptr ? container->blockLibraryManager : nullptr; }
SnapshotList* TrevApplication::getSnapshotList() const noexcept { return container != nullptr ? container->snapshotList : nullptr; }
TQ5GlobalConfiguration* TrevApplication::getConfiguration() const noexcept { return container != nullptr ? container->settings : nullptr; }
LanguageFile* TrevApplication::getLanguageFile() const noexcept { return container != nullptr ? container->languageFile : nullptr; }
TrevCommandTarget* TrevApplication::getCommandTarget() const noexcept { return container != nullptr ? container->commandTarget : nullptr; }
TQ5DeviceManager* TrevApplication::getDeviceManager() const noexcept { return container != nullptr ? container->deviceManager : nullptr; }
TQ5ControlManager* TrevApplication::getControlManager() const noexcept { return container != nullptr ? container->controlManager : nullptr; }
PresetTranslatorTrev* TrevApplication::getPresetTranslator() const noexcept { return container != nullptr ? container->presetTranslator : nullptr; }
DeviceLockHolder* TrevApplication::getDeviceLockHolder() const noexcept { return container != nullptr ? container->deviceLockHolder : nullptr; }

BlockMenus& TrevApplication::getBlockMenus()
{
    // The device manager, image depot and block library are read once, at the first call, so that
    // call must come after the container is filled; a null taken here would stay. It also makes
    // the command manager if none exists yet.
    if (blockMenus == nullptr)
    {
        BlockMenus::Sources sources;
        sources.deviceManager = getDeviceManager();
        sources.imageDepot = getImageDepot();
        sources.blockLibrary = getBlockLibraryManager();
        sources.commandManager = &getCommandManager();
        // Unlike the pointers above, the target is asked at each call, so the answer follows the
        // selection: a selected cell with effect type 5 gives 5, while no target or no selected
        // cell gives 0.
        sources.selectedBlockType = [this]
        {
            auto* target = getCommandTarget();
            if (target == nullptr)
                return 0;
            const auto state = target->gatherState();
            return state.cellSelected ? state.effectType : 0;
        };
        blockMenus = std::make_unique<BlockMenus> (std::move (sources));
    }
    return *blockMenus;
}

std::unique_ptr<juce::PopupMenu> TrevApplication::buildInsertBlockMenu()
{
    return std::make_unique<juce::PopupMenu> (getBlockMenus().buildInsertBlockMenu());
}

std::unique_ptr<juce::PopupMenu> TrevApplication::buildLibraryMenu()
{
    return getBlockMenus().buildLibraryMenu();
}
