#pragma once

#include "ManageDialogFixture.h"
#include "ThreadSim.h"

#include "device/link/messages/DeviceMessages.h"
#include "manager/dialog/TQ5TolmManageDialog.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <gtest/gtest.h>

#include <memory>

namespace managetest
{
/** The memory manager over the simulated unit on a pty: connected, the
    preset names read (0 to 19 "Preset A" to "Preset T"), open on the presets
    tab, the request log cleared. A suite names more of the unit
    (prepareUnit, before the connection) and adds services (addServices,
    before the manager is made). */
struct ManagerOnSim : ::testing::Test
{
    void SetUp() override
    {
        const auto text = fixtureSkin (0, true, true);
        skin.loadFromXmlData ({ text.toRawUTF8(), text.getNumBytesAsUTF8() }, 2.0);
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        settings.promptManagerLoad = false;
        for (int i = 0; i < 20; ++i)
            s.unit.setStoredPresetName (i, juce::String::formatted ("Preset %c", 'A' + i));
        prepareUnit();
        ASSERT_TRUE (s.connect());
        ASSERT_TRUE (s.manager.queueRefreshPresetNames());
        ASSERT_TRUE (s.tickUntil ([&] { return s.countEvents (DME_REFRESH_PRESET_NAMES_FINISHED) == 1 && s.idle(); }, 60000));

        TolmManageDialog::Services services;
        services.deviceManager = &s.manager;
        services.midi = &s.midi;
        services.skin = &skin;
        services.language = &language;
        services.settings = &settings;
        addServices (services);
        dialog = std::make_unique<TQ5TolmManageDialog> (services);
        dialog->setSize (1280, 932);
        dialog->openTab (&listener, presetsTab);
        s.unit.clearRequestLog();
    }

    void TearDown() override
    {
        if (dialog != nullptr)
            dialog->waitForStoppedRuns (TolmManageThread::longTimeoutMs + 2000);
        dialog.reset();
    }

    virtual void prepareUnit() {}
    virtual void addServices (TolmManageDialog::Services&) {}

    VyxScrollableListCtrl& list() { return *dialog->getDeviceList(); }
    DeviceSlotList& slots() { return dialog->getTabState (dialog->getCurrentTab()).slots; }

    void select (std::initializer_list<int> cells)
    {
        list().setCellSelected (-1, false, true, false);
        for (auto c : cells)
            list().setCellSelected (c, true, false, false);
    }

    /** Waits until no worker run is left and the message loop has caught up. */
    bool settle()
    {
        const bool ended = s.tickUntil ([&] { return dialog->getManageThread() == nullptr; }, 60000);
        s.tickUntil ([] { return false; }, 50);
        return ended;
    }

    juce::String nameOf (int slot)
    {
        juce::String number, name;
        list().getCell (slot)->getTexts (number, name);
        return name.trim();
    }

    juce::String numberOf (int slot)
    {
        juce::String number, name;
        list().getCell (slot)->getTexts (number, name);
        return number.trim();
    }

    juce::uint32 flagsOf (int slot)
    {
        juce::uint32 f = 0xFFFF;
        slots().getFlags (slot, f);
        return f;
    }

    /** The unit's own reply stream for a preset dump. */
    juce::MemoryBlock unitDump (int preset)
    {
        juce::MidiMessage request;
        buildPresetRequest (&request, { preset / 128, preset % 128, 0 }, 17);
        juce::MemoryBlock out;
        for (const auto& m : s.unit.request (request))
            out.append (m.getRawData(), (size_t) m.getRawDataSize());
        s.unit.clearRequestLog();
        return out;
    }

    juce::StringArray alertTexts()
    {
        juce::StringArray out;
        for (const auto& a : s.alerts.shown())
            out.add (a.message);
        return out;
    }

    statetest::ThreadSim s;
    TQ5SkinManager skin;
    TrevGlobalConfiguration settings { "", "", "" };
    LanguageFile language { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-no-language") };
    RecordingListener listener;
    std::unique_ptr<TQ5TolmManageDialog> dialog;
};
} // namespace managetest
