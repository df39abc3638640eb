// The exchange window as start-up installs it, against the simulated unit on
// a pty: the window over the main window with a page of results, the preset
// location picker (numbered from the preset base, the current preset
// selected) and the cab slot picker with empty slots in grey and named ones
// with their kind's badge. The browser's own searches go to a closed local
// port and find nothing; the page shown is read as the service's reply is.

#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/ExchangeWindowPanel.h"
#include "app/MainPanels.h"
#include "device/link/messages/CabDumpImage.h"
#include "manager/picker/PickerWindowComponent.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "online/exchange/delivery/TolmChangeWindow.h"
#include "online/exchange/table/TolmChangeTableListBox.h"
#include "online/net/OnlineEndpoints.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"

namespace
{
// Drives the installed exchange window against a simulated unit and saves three pictures of it.
// The sheet names some cab slots, starts the pty server and lists its port, then builds the rig
// and the main window, waits for the connection and reads the names the pickers show. showWindow
// feeds the preset reply and hands generated preset and cab bytes to the dialog, which opens a
// picker for each. An inner scope ends the window and the rig before the port is unlisted and the
// server stops.
const char* presetReply = R"({"totalResults":4,"results":[
    {"id":48211,"name":"Plexi Crunch 1968","genre":"Classic Rock","artist":"Various","fw":"9.01","date":"2026-11-02","author":"amy_r","vosmer":1,"downloads":1234,"description":"A cranked plexi with the bright switch on.","filename":"plexi.syx"},
    {"id":48207,"name":"Ambient Swells","genre":"Ambient","fw":"9.01","date":"2026-10-30","author":"drone.lab","vosmer":0,"downloads":87,"filename":"swells.syx"},
    {"id":48190,"name":"Texas Blues Lead","genre":"Blues","artist":"Trio Night","fw":"8.02","date":"2026-10-21","author":"slowhand","vosmer":1,"downloads":5302,"filename":"texas.syx"},
    {"id":48188,"name":"Djent Rhythm Tight","genre":"Metal","fw":"9.00","date":"2026-10-20","author":"eightstring","vosmer":0,"downloads":412,"filename":"djent.syx"}]})";

void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// Tests first, so a condition that already holds costs no wait, and tests once more at the end, so
// one met in the last step still counts. Time goes in steps of 20 ms: a limit of 50 gives three
// steps, 60 ms in all.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    return done();
}

juce::MemoryBlock presetFile()
{
    PresetTranslatorTrev translator { juce::File() };
    translator.setImage (buildTrevPresetImage (17, "Plexi Crunch 1968", { { ID_DISTORT1, 0, 0, {} } }), 17);
    juce::MemoryBlock out;
    // If translate fails, the messages are not built; either failure gives back an empty block.
    if (! translator.translate (17) || ! translator.buildSysExMessages (out))
        out.reset();
    return out;
}

juce::MemoryBlock cabFile()
{
    juce::MemoryBlock block (4096, true);
    writeBlockName (block, "4x12 Greenback SM57");
    DeviceInfo unit;
    unit.model = 17;
    unit.firmwareMajor = 12;
    juce::MemoryBlock out;
    // Encoded for the model and firmware set above and with no location, as the slot is chosen in
    // the picker.
    encodeCabDump (block, CAB_LOCATION_NONE, 0, unit, nullptr, out);
    return out;
}

/** The exchange window drawn over the main window where both stand, on a
    canvas that holds both whole. */
juce::Image overMainWindow (juce::Component& main, TolmChangeWindow& exchange)
{
    pump (100);
    const auto mainArea = main.getScreenBounds();
    const auto exchangeArea = exchange.getScreenBounds();
    // Both areas are in screen coordinates, and taking off the union's corner turns them into
    // canvas positions. With the main window at 100, 50 and the exchange at 140, 110, the union
    // starts at 100, 50, so they are drawn at 0, 0 and 40, 60.
    const auto area = mainArea.getUnion (exchangeArea);
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff101114));
    // Drawn first, so that the exchange window covers it.
    g.drawImageAt (main.createComponentSnapshot (main.getLocalBounds()), mainArea.getX() - area.getX(), mainArea.getY() - area.getY());
    g.drawImageAt (exchange.createComponentSnapshot (exchange.getLocalBounds()), exchangeArea.getX() - area.getX(),
                   exchangeArea.getY() - area.getY());
    return image;
}

void saveWindow (ShotContext& shots, const juce::String& name, TolmChangeWindow& exchange, const juce::String& caption)
{
    pump (100);
    shots.save (name, exchange.createComponentSnapshot (exchange.getLocalBounds()), caption);
}

void showWindow (ShotContext& shots, MainAppWindow& window, TolmChangeWindow& exchange, TQ5DeviceManager& manager)
{
    auto& dialog = exchange.getDialog();
    DeviceInfo info;
    SystemInfo system;
    // The dialog is opened for the unit the manager is connected to, which is why showWindow runs
    // only once the connection is up.
    manager.getDeviceInfo (info);
    manager.getSysInfo (system);
    dialog.setProductList ({ 16, 17, 18 });
    dialog.open (info, system, 1);
    const juce::String reply (presetReply);
    dialog.getClient().parseSearchReply (reply.toRawUTF8(), reply.getNumBytesAsUTF8(), exchangePresets);
    static_cast<ExchangeClient::Listener&> (dialog).exchangeResultsChanged (exchangePresets, true);
    dialog.getTable (exchangePresets)->selectRow (0);
    dialog.updateDetails();
    dialog.updatePageLabel();
    exchange.setTopLeftPosition (window.getX() + 40, window.getY() + 60);
    exchange.setVisible (true);
    shots.save ("exchange_window-over-main-window", overMainWindow (window, exchange),
                "Exchange: the Tolm-Change window over the main window, a page of presets with the first selected");

    dialog.sendPresetToDevice (presetFile(), false);
    saveWindow (shots, "exchange_window-preset-picker", exchange,
                "Exchange: Save to the unit, the preset locations numbered from the unit's preset base, the current preset selected");
    // Hidden before the cab picker is asked for, so that the two do not show together.
    if (auto* picker = dialog.getPicker())
        picker->hidePicker();

    dialog.switchTab (1);
    dialog.sendCabToDevice (cabFile(), false, 0);
    saveWindow (shots, "exchange_window-cab-picker", exchange,
                "Exchange: Save to the unit, the user cab slots U1.0001 on, empty ones grey, named ones with their badge");
    if (auto* picker = dialog.getPicker())
        picker->hidePicker();
    exchange.closeButtonPressed();
}

/** The unit's preset and cab names, as the shell reads them before the exchange opens. */
bool readNames (TQ5DeviceManager& manager)
{
    // Idle needs both tests: a request that has left the queue can still have an event pending.
    const auto idle = [&manager] { return manager.getQueueLength() == 0 && ! manager.isEventPending(); };
    manager.queueRefreshPresetNames();
    pumpUntil (idle, 30000);
    manager.queueRefreshCabinetNames (false);
    pumpUntil (idle, 30000);
    // Either wait may run out without being reported. Only the preset names decide the result;
    // missing cab names do not change it.
    return ! manager.getCachedPresetNames().isEmpty();
}

void exchangeWindowSheet (ShotContext& shots)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    const char* names[] = { "4x12 Greenback SM57", "2x12 Open Back Blend", "", "1x12 Alnico Ribbon", "", "8x10 Bass Fridge" };
    // Slots count from 0. Slots 2 and 4 get an empty name and the others a real one, giving the
    // picker both kinds to show.
    for (int slot = 0; slot < (int) std::size (names); ++slot)
        unit.setCabinetName (2, slot, names[slot]);
    sim::PtyServer server (unit);
    if (! server.start())
        return shots.fail ("the simulated unit did not start");
    const auto path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    OnlineEndpoints::setExchangeBaseUrlForTests ("https://127.0.0.1:9/");
    {
        // The context below holds pointers into the rig, so the rig is declared before the window
        // and destroyed after it.
        WindowShotRig rig (shots, path, {}, true);
        MainAppWindow window (&shots.look(), rig.ws);
        PanelContext m;
        m.deviceManager = &rig.manager;
        m.midi = &rig.midi;
        m.effects = &rig.effects;
        m.layouts = &rig.layouts;
        m.controls = &rig.controls;
        m.skin = &shots.skin();
        m.imageDepot = &rig.depot;
        m.settings = &rig.settings;
        // Set before the panels are installed, so that they find it from the start.
        rig.settings.commSettings.presetNumberOffset = 1;
        installMainPanels (window, MainPanelServices::from (m));
        installExchangeWindow (window, m);
        // An empty slot and a panel of another type both give null, and both end in the same
        // failure.
        auto* exchange = dynamic_cast<TolmChangeWindow*> (
            window.getMainContent()->getPanel (MainContentComponent::Slot::exchangeWindow));
        // A branch is reached only if the tests before it passed, so this chain records at most
        // one failure, and the pictures are taken only once the names are read.
        if (exchange == nullptr)
            shots.fail ("the exchange window is not installed");
        else if (! pumpUntil ([&] { return window.isConnected() && rig.manager.isInitialized() && rig.manager.getQueueLength() == 0; }, 15000))
            shots.fail ("the simulated unit did not connect");
        else if (! readNames (rig.manager))
            shots.fail ("the unit's names were not read");
        else
            showWindow (shots, window, *exchange, rig.manager);
        // What the connection started (the definitions read) ends before the rig goes.
        pumpUntil ([&] { return rig.manager.getQueueLength() == 0 && ! rig.manager.isEventPending(); }, 60000);
    }
    OnlineEndpoints::setExchangeBaseUrlForTests ({});
    // Comes after the scope above has ended the rig, so its connection is gone when the port is
    // unlisted and the server stopped.
    platform::SerialPortList::removeExtraPort (path);
    server.stop();
}

ShotSheet sheet ("exchange_window", exchangeWindowSheet);
} // namespace
