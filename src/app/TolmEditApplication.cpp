#include "app/TolmEditApplication.h"

#include "app/FirmwareToolOpening.h"

#include "app/ExchangeWindowPanel.h"
#include "app/commands/FileCommandHandlers.h"

#include "platform/BoundedWait.h"
#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/MainWindowHandlers.h"
#include "app/MemoryManagerPanels.h"
#include "app/StartUpSkinLoading.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/CommandHandlerChain.h"
#include "controls/TQ5ControlManager.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/devices/DeviceEnumerator.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/FileChooserService.h"
#include "platform/gui/JuceFileChooserService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"

namespace
{
platform::JuceFileChooserService fileChoosers;

/** The document's sections the first window does not show: the grid's block
    pictures and drag cursors (decoded when a block is first shown) and those
    of the panels made on their first use. A picture they share with a shown
    section is still decoded ahead; any other is decoded when first asked for. */
const juce::StringArray sectionsNotDecodedAhead {
    "BlockIcons",       "MouseCursors",       "QuickBuildPanel",  "SceneManagerPanel",      "SceneControl",
    "KpSwitchEditor",   "KpFootSwitch",       "PerformCtrlsPanel", "PerformCtrl",           "AmpInfoPopup",
    "TunerDialog",      "SequencerDialog",    "Tolm-Manage-Dialog", "BrowserDialog",        "BrowserList",
    "BlockLibraryNameDialog", "PresetCabBundleExport", "PresetCabBundleImport", "SongSetListDlg", "SetListSongsPicker",
    "ModifierDialog",   "LevelingPanel",      "MetersPanel",
};
}

platform::FileChooserService& TolmEditApplication::fileChooserService() { return fileChoosers; }

TolmEditApplication::TolmEditApplication (TQ5SingletonContainer::Observer* containerObserver)
    : singletons (containerObserver)
{
    container = &singletons;
    skinManager = singletons.skinManager;
    midiProcessing = singletons.midiProcessing;
    settings = singletons.settings;
    layoutManager = singletons.effectLayoutManager;
    blockLibrary = singletons.blockLibraryManager;
    languageFile = singletons.languageFile;
    imageDepot = singletons.imageDepot;
    deviceManager = singletons.deviceManager;
    controlManager = singletons.controlManager;

    if (deviceManager != nullptr && singletons.deviceThreads != nullptr)
    {
        jobHandover = std::make_unique<DeviceJobHandover> (*deviceManager);
        auto* h = jobHandover.get();
        singletons.deviceThreads->setJobHandover ([h] (VyxStepCode s, const PresetStateMachine& op, DeviceJobs& j) { h->give (s, op, j); },
                                                  [h] (VyxStepCode s, PresetStateMachine& op, DeviceJobs& j, const DeviceJobResult& r)
                                                  { h->take (s, op, j, r); });
        if (auto* target = singletons.commandTarget)
            target->setJobHandover (h);
    }
}

TolmEditApplication::~TolmEditApplication()
{
    // The records go before the container: nothing may reach them afterwards.
    if (singletons.deviceThreads != nullptr)
        singletons.deviceThreads->setJobHandover ({}, {});
    if (auto* target = singletons.commandTarget)
        target->setJobHandover (nullptr);
    // A window left by a start that never reached shutdown goes before the
    // managers it shows; the container then empties itself as a member.
    releaseWindows();
    menuIconsBuilt = false;
}

void TolmEditApplication::releaseWindows()
{
    if (auto* target = singletons.commandTarget)
    {
        target->setMainWindow (nullptr);
        target->setContent (nullptr);
        target->setHandlers (nullptr);
        target->setCommunicationBlocked = nullptr;
    }
    commandHandlers.reset();
    presetCommands.reset();
    fileCommands.reset();
    windowHandlers.reset();
    managerCommands.reset();
    contentCommands.reset();
    devicesOwner.reset();
    devicesDialog = nullptr;
    if (mainWindow != nullptr)
        mainWindow->setMainMenuBarModel (nullptr);
    preferences.reset();
    mainWindow.reset();
    updateChecks.reset();
    menuBarModel.reset();
}

juce::MemoryBlock TolmEditApplication::skinArchiveBytes() const
{
    return { skinArchiveData(), skinArchiveSize() };
}

void TolmEditApplication::initialise (const juce::String&)
{
    platform::AlertService::install (&alertService());
    platform::FileChooserService::install (&fileChooserService());

    // 1-3. The skin archive carried in the program: its document and
    // resources (registered without inflating them) on a thread of their
    // own, which then starts the layout documents' parse and decodes ahead
    // the pictures and typefaces the first window asks for; the grid's block
    // pictures and drag cursors wait for the first block shown, the other
    // panels' for their first use.
    StartUpSkinLoading skinLoading (skinManager, skinArchiveBytes(), sectionsNotDecodedAhead);

    // Meanwhile the command manager makes JUCE's Desktop and with it the
    // connection to the display, the longest step of a start.
    auto& commands = getCommandManager();
    if (auto* target = singletons.commandTarget)
        target->setCommandManager (&commands);

    // Without the skin there is nothing to show.
    if (! warnUnlessResourcesLoaded (skinLoading.finish()))
    {
        // A start that failed does not end as a success.
        setApplicationReturnValue (1);
        systemRequestedQuit();
        return;
    }
    // Step 10 checks and keeps the layout documents parsed from here.
    const auto layoutReading = skinLoading.takeLayoutReading();

    // 4. Every window from here on takes its look from the skin; any that
    // exists already is told.
    getLookAndFeel().loadSkin (skinManager, makeTitleBarButtonFromSkin);
    juce::Desktop::getInstance().setDefaultLookAndFeel (&getLookAndFeel());
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* c = juce::Desktop::getInstance().getComponent (i))
            c->sendLookAndFeelChange();

    // 5. The control factory reads its widget templates.
    if (controlManager != nullptr)
        controlManager->loadGenericControls (skinManager);

    // 6. The models this editor works with.
    if (deviceManager != nullptr)
        deviceManager->appendSupportedModels (supportedModels);

    // 7. The settings once more, then the tooltips they ask for.
    if (settings != nullptr)
    {
        settings->load();
        if (settings->showTooltips)
            setTooltipsEnabled (true);
        if (deviceManager != nullptr)
        {
            deviceManager->setPromptEdited (settings->promptEdited);
            deviceManager->setBundleSettingsSource ([s = settings]
            {
                TrevDeviceManager::BundleSettings b;
                b.presetNumberBase = s->commSettings.presetNumberOffset;
                b.irProcessingMode = s->irProcessingMode;
                b.irOutputFormat = s->irOutputFormat;
                return b;
            });
        }
    }

    // 8. The language file's tables and language.
    if (languageFile != nullptr)
    {
        languageFile->setTables (LanguageTexts::keys, LanguageTexts::defaults);
        if (settings != nullptr && settings->language != languageFile->getLanguage())
            languageFile->setLanguage (settings->language);
    }

    // 9. The block library: its folder, its compatibility rows, the folder made.
    if (blockLibrary != nullptr)
    {
        BlockLibrarySettings librarySettings;
        if (settings != nullptr && juce::File::isAbsolutePath (settings->blocksDefsDir))
            librarySettings.libraryFolder = juce::File (settings->blocksDefsDir);
        blockLibrary->configureForStartup (librarySettings);
    }

    // 10. The name tables, then the layout documents through their header check.
    if (layoutManager != nullptr)
    {
        layoutManager->registerNameTables();
        if (layoutReading != nullptr)
            layoutReading->loadInto (*layoutManager);
    }

    // 11. The main window, last.
    updateChecks = std::make_unique<OnlineUpdateChecks> (skinManager, getConfiguration());
    auto windowServices = MainAppWindow::Services::fromApplication();
    windowServices.updateChecks = updateChecks.get();
    mainWindow = std::make_unique<MainAppWindow> (&getLookAndFeel(), windowServices);
    updateChecks->setCentreComponent (mainWindow.get());
    if (auto* content = mainWindow->getMainContent())
    {
        content->onScaleFactorChanged = [this] (double factor) { scaleFactor = factor; };
        scaleFactor = content->getScaleFactor();
    }
    preferences = std::make_unique<MainWindowPreferences> (*mainWindow, PreferencesServices::fromApplication(),
                                                           singletons.commandTarget);
    devicesDialog = installDevicesDialog (*mainWindow->getMainContent(), skinManager, midiProcessing);
    installFirmwareTool (*mainWindow->getMainContent(), midiProcessing);
    installMainPanels (*mainWindow, MainPanelServices::from (PanelContext::fromApplication()));
    installExchangeWindow (*mainWindow, PanelContext::fromApplication());
    wireCommands();
    // The window paints once the message loop runs, with every picture decoded ahead in place.
    if (skinManager != nullptr)
        skinManager->finishDecodingAhead();
}

void TolmEditApplication::wireCommands()
{

    auto* target = singletons.commandTarget;
    if (target == nullptr)
        return;

    // Every menu item and key reaches the one target; keys pressed anywhere
    // in the main window go through the command manager's key mappings.
    auto& commands = getCommandManager();
    commands.registerAllCommandsForTarget (target);
    commands.setFirstCommandTarget (target);
    target->setMainWindow (mainWindow.get());
    contentCommands = std::make_unique<MainContentCommandContext> (*mainWindow->getMainContent());
    target->setContent (contentCommands.get());
    if (devicesDialog != nullptr)
        devicesOwner = std::make_unique<AvailableDevicesOwner> (*devicesDialog, *target);
    auto files = std::make_unique<FileCommandHandlers> (*target);
    // The preset picker is the window's shared picker; a bank file offers
    // its presets in it too. It is made when one of them first opens.
    const auto sharedPicker = [content = mainWindow->getMainContent()] { return getSharedPicker (*content); };
    files->setPickerSource (sharedPicker);
    fileCommands = std::move (files);
    presetCommands = std::make_unique<PresetCommandHandlers> (*target, sharedPicker);
    // The window's own size, pause and port commands come first; the devices
    // owner carries 1312; the window commands of the preferences the other
    // window and tool-panel commands.
    windowHandlers = std::make_unique<MainWindowHandlers> (*mainWindow);
    managerCommands = std::make_unique<MemoryManagerCommands> (*mainWindow->getMainContent(), *target);
    commandHandlers = std::make_unique<CommandHandlerChain> (std::vector<TrevCommandHandlers*> {
        presetCommands.get(), fileCommands.get(), windowHandlers.get(), devicesOwner.get(), &preferences->getHandlers(),
        managerCommands.get() });
    target->setHandlers (commandHandlers.get());
    // While the devices dialog probes the ports, the window's tick leaves them alone.
    target->setCommunicationBlocked = [window = mainWindow.get()] (bool blocked) { window->setCommunicationBlocked (blocked); };
    mainWindow->addKeyListener (commands.getKeyMappings());
    mainWindow->performCommand = [target] (int id) { target->invoke (id); };

    menuBarModel = std::make_unique<TQ5MenuBarModel>();
    mainWindow->setMainMenuBarModel (menuBarModel.get());
}

void TolmEditApplication::stopDeviceThreads()
{
    auto* threads = singletons.deviceThreads;
    if (threads == nullptr)
        return;

    // Every thread is told first, so they end side by side; then each is
    // waited for within its limit.
    threads->signalPollingExit();
    if (auto* job = threads->getJobThread())
        job->signalThreadShouldExit();
    if (auto* dm = deviceManager)
        dm->stopBundleWorker (0);   // asked now; waited for below

    waitForWorkerEnd ("The polling thread", pollingStopMs, [threads] (int ms) { return threads->stopPolling (ms); });
    waitForWorkerEnd ("The device job thread", jobStopMs, [threads] (int ms) { return threads->stopJob (ms); });
    if (auto* dm = deviceManager)
        waitForWorkerEnd ("The preset bundle thread", bundleStopMs, [dm] (int ms) { return dm->stopBundleWorker (ms); });
}

void TolmEditApplication::stopMidiProcessing()
{
    if (midiProcessing == nullptr)
        return;

    midiProcessing->signalThreadShouldExit();
    midiProcessing->notify();
    waitForWorkerEnd ("The MIDI processing thread", midiStopMs,
                      [m = midiProcessing] (int ms) { return m->waitForThreadToExit (ms); });
    // The thread has ended, so this only clears the open flags and then
    // closes the input port and the output port.
    midiProcessing->closePorts();
}

void TolmEditApplication::shutdown()
{
    // 1. The main window; the look stops being the default, since it goes
    // with the application object.
    // The target lets go of the window and its content before they go.
    if (auto* commands = findCommandManager())
        commands->setFirstCommandTarget (nullptr);
    releaseWindows();
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);

    // 2-3. The workers, then the ports.
    stopDeviceThreads();
    stopMidiProcessing();

    // 4. The settings, written now rather than after the usual delay.
    if (settings != nullptr)
    {
        settings->save();
        settings->flush();
    }

    platform::FileChooserService::install (nullptr);
    platform::AlertService::install (nullptr);
}

void TolmEditApplication::quitForSignal()
{
    if (mainWindow != nullptr)
        mainWindow->closeForQuitSignal();
    systemRequestedQuit();
}

void TolmEditApplication::systemRequestedQuit()
{
    if (mainWindow != nullptr && ! mainWindow->canClose())
        return;
    // The quit is accepted: a second start from here on gets an editor of its own.
    stopSingleInstance();

    // Said while alerts can still be shown; shutdown writes once more.
    if (settings != nullptr && ! settingsFailureReported)
    {
        settings->save();
        if (! settings->flush())
        {
            settingsFailureReported = true;
            platform::AlertService::get().showAlert (platform::AlertService::Icon::warning,
                                                     settings->getWriteFailureText());
        }
    }
    quit();
}
