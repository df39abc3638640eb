#pragma once

#include "online/exchange/ExchangeTestSupport.h"
#include "online/exchange/browser/TolmChangeDetailsComponent.h"
#include "online/exchange/delivery/QvTolmChangeDlg.h"
#include "online/exchange/table/TolmChangeTableListBox.h"
#include "online/LoopbackTest.h"

#include "ManagerServices.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "manager/picker/PickerWindowComponent.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/presets/PresetTranslator.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "settings/TrevGlobalConfiguration.h"
#include "sim/PtyServer.h"
#include "sim/SimCodec.h"
#include "sim/SimulatedUnit.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/PickerDriving.h"
#include "support/PtyLink.h"

#include <gtest/gtest.h>

#include <thread>

/*  The exchange's delivery end to end: the browser of this unit's family
    made from the shipped skin, downloading from the loopback exchange, the
    device manager with its threads talking to the simulated unit on a pty
    through the serial carrier, ticked as the main window ticks it. */
namespace deliverytest
{
inline juce::String searchReply (int count)
{
    juce::StringArray items;
    for (int i = 0; i < count; ++i)
        items.add ("{\"id\":" + juce::String (100 + i) + ",\"name\":\"Result " + juce::String (i)
                   + "\",\"author\":\"amy\",\"downloads\":3,\"filename\":\"f" + juce::String (i) + ".syx\"}");
    return "{\"totalResults\":" + juce::String (count) + ",\"results\":[" + items.joinIntoString (",") + "]}";
}

/** What the unit was sent, in order: "preset B N" for each preset header,
    "cab C" for each cab header (C the cab number), "change N" for each
    preset change, "names" for the first name read of each refresh. */
inline juce::StringArray unitTrail (const sim::SimulatedUnit& unit)
{
    juce::StringArray trail;
    bool inNames = false;
    for (const auto& e : unit.getRequestLog())
    {
        const auto* data = static_cast<const juce::uint8*> (e.bytes.getData());
        const int size = (int) e.bytes.getSize();
        const bool name = e.isCommand && e.command == TREV_GET_PRESET_NAME;
        if (e.opcode == 0x77)
        {
            sim::wire::PresetHeader h;
            if (sim::wire::readPresetHeader (data, size, h))
                trail.add ("preset " + juce::String (h.bank) + " " + juce::String (h.number) + (e.refused ? " refused" : ""));
        }
        else if (e.opcode == 0x7A)
        {
            sim::wire::CabHeader h;
            if (sim::wire::readCabHeader (data, size, h))
                trail.add ("cab " + juce::String (h.cabNumber) + (e.refused ? " refused" : ""));
        }
        else if (e.isCommand && e.command == TREV_CHANGE_PRESET)
            trail.add ("change " + juce::String (e.value));
        else if (name && ! inNames)
            trail.add ("names");
        inNames = name;
    }
    return trail;
}

class DeliveryOnPty : public LoopbackTest, protected juce::ChangeListener
{
protected:
    void SetUp() override
    {
        LoopbackTest::SetUp();
        prepareUnit();
        ASSERT_TRUE (testsupport::openLinkOnPty (pty, midi, path));
        manager.setJobRunner (&threads);
        manager.setPollingResultsEnabled (true);
        manager.addChangeListener (this);
        ASSERT_TRUE (tickUntil ([&] { return manager.isIdentified() && manager.isInitialized() && idle(); }));
        ASSERT_TRUE (manager.queueRefreshPresetNames());
        ASSERT_TRUE (tickUntil ([&] { return ! manager.opRefreshPresetNames.isActive() && idle(); }, 60000));

        const auto loaded = readApplicationResources (skin, juce::MemoryBlock (skinArchiveData(), skinArchiveSize()),
                                                      "__components.xml", 2.0);
        ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
        look.loadSkin (&skin);
        juce::LookAndFeel::setDefaultLookAndFeel (&look);

        preset = exchangefiles::presetSyx ("Exchange Lead");
        cab = exchangefiles::cabSyx ("Exchange Cab");
        ASSERT_GT (preset.getSize(), 0u);
        ASSERT_GT (cab.getSize(), 0u);
        server.putFile ("tolm-edit/search2.php", searchReply (3));
        for (int i = 0; i < 3; ++i)
        {
            server.putFile ("presets/f" + juce::String (i) + ".syx", preset);
            server.putFile ("cabs/f" + juce::String (i) + ".syx", cab);
        }

        dialog = std::make_unique<QvTolmChangeDlg> (&skin, &settings, 0, QvTolmChangeDlg::Managers { &manager, nullptr });
        DeviceInfo info;
        SystemInfo system;
        ASSERT_TRUE (manager.getDeviceInfo (info));
        manager.getSysInfo (system);
        dialog->setProductList ({ 16, 17, 18 });
        dialog->open (info, system, 0);
        ASSERT_TRUE (settle());
        unit.clearRequestLog();
        events.clear();
    }

    void TearDown() override
    {
        dialog.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        manager.removeChangeListener (this);
        threads.stopThreads();
        manager.setJobRunner (nullptr);
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        pty.stop();
        LoopbackTest::TearDown();
    }

    /** A unit with sixteen scratchpads, its user cabs from number 2048 and
        its scratchpads from 3072 (the first number after the user bank). */
    virtual void prepareUnit()
    {
        sim::SimIdentity identity;
        identity.systemInfo = { 0, 2048, 1024, 16, 0 };
        unit.setIdentity (identity);
    }

    static TrevDeviceManager::Services withTranslator (TrevDeviceManager::Services services, PresetTranslator& translator)
    {
        services.translator = &translator;
        return services;
    }

    /** Each event with whether the browser was locked as it came. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        events.push_back ({ manager.getEvent(), isLocked() });
    }

    bool isLocked() const
    {
        auto* overlay = dialog != nullptr ? dialog->findWidget ("labelTableListBoxHeaderOverlay") : nullptr;
        return overlay != nullptr && overlay->isVisible();
    }

    bool tickUntil (const std::function<bool()>& done, int maxMs = testsupport::waitBudgetMs())
    {
        return testsupport::pumpUntil ([&]
        {
            driver.tick();
            return done();
        }, maxMs);
    }

    bool idle() const { return manager.getQueueLength() == 0 && ! manager.isEventPending(); }
    /** Until the queue is idle and the loop has delivered what it holds. */
    bool settle()
    {
        const bool ended = tickUntil ([&] { return idle(); }, 60000);
        testsupport::pumpFor (20);
        return ended;
    }

    bool sawEvent (int code) const
    {
        return std::any_of (events.begin(), events.end(), [code] (const auto& e) { return e.first == code; });
    }

    /** Every event before the first of `code` came with the browser locked. */
    bool lockedUntil (int code) const
    {
        for (const auto& e : events)
        {
            if (e.first == code)
                return true;
            if (! e.second)
                return false;
        }
        return false;
    }

    juce::StringArray alertTexts() const
    {
        juce::StringArray out;
        for (const auto& a : alerts.shown())
            out.add (a.message);
        return out;
    }

    juce::Button* paneButton (const char* name) const
    {
        return dynamic_cast<juce::Button*> (dialog->getDetails()->findWidget (name));
    }

    void click (const char* name)
    {
        auto* button = paneButton (name);
        ASSERT_NE (button, nullptr) << name;
        button->triggerClick();
        testsupport::pumpFor (5);
    }

    /** Selects the item and presses Save, as the user picks a place to save to. */
    static bool pickToSave (PickerWindowComponent& picker, int id)
    {
        testsupport::pumpFor (1); // the deferred first fill
        auto* list = picker.getList();
        if (list == nullptr)
            return false;
        ScrollableListCell* target = nullptr;
        for (int i = 0; i < list->getNumCells() && target == nullptr; ++i)
            if (list->getCell (i)->isFilled() && list->getCell (i)->getItemId() == id)
                target = list->getCell (i);
        if (target == nullptr)
            return false;
        // The picker takes no pick in the first moments after it opened.
        const auto shown = picker.getShownAt();
        testsupport::pumpUntil ([shown] { return platform::getMillisecondCounter() - shown > 210; }, 1000);
        list->cellMouseDown (target, false);
        return testsupport::pressPickerButton (picker, "btnSave");
    }

    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    sim::PtyServer pty { unit };
    MidiProcessing midi;
    TQ5EffectManager effects;
    BusyCounter busy;
    PollingIntervals intervals;
    PresetTranslator translator;
    TQ5DeviceManager manager { withTranslator (statetest::managerServices (midi, effects, busy, intervals), translator) };
    StateTickDriver driver { manager, busy, intervals };
    DeviceManagerThreads threads { manager, statetest::threadServices (midi, effects, intervals) };
    juce::String path;

    SkinManager skin;
    VyxLookAndFeel look;
    TrevGlobalConfiguration settings { "", "", "" };
    std::unique_ptr<QvTolmChangeDlg> dialog;
    juce::MemoryBlock preset, cab;
    std::vector<std::pair<int, bool>> events;
};
} // namespace deliverytest
