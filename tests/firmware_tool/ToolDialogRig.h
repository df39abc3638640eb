#pragma once

#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/VantrelBotDialog.h"
#include "firmware_tool/vqDeviceViews.h"
#include "sim/SimulatedUnit.h"

#include "platform/Clock.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tooltest
{
/** The backup panel as the descriptor reads it: the choice the test sets. */
struct ChosenBackupPanel : vqBackupPanelHandle
{
    explicit ChosenBackupPanel (BackupSelection& s) : selection (s) {}
    BackupSelection readSelection() override { return selection; }
    vqPanel* getPanel() override { return nullptr; }
    void setDeviceInfo (const DeviceInfo&, const SystemInfo&) override { ++identitiesShown; }
    BackupSelection& selection;
    int identitiesShown = 0;
};

/** The sheets a send asks, answered Send with the bank index the test sets. */
struct AnsweringViews : vqDeviceViews
{
    explicit AnsweringViews (BackupSelection& s) : selection (s) {}
    bool showCabSlotSheet (const SendSheetSubject&, const juce::StringArray&, int, CabTarget& target) override
    {
        target = cabTarget;
        return true;
    }
    bool showBankSheet (const SendSheetSubject&, ToolFileKind, const juce::String&, const juce::StringArray&, int& chosen) override
    {
        chosen = bankIndex;
        return true;
    }
    bool showSystemSheet (const SendSheetSubject&) override { return true; }
    void showWarning (const juce::String&) override {}
    std::unique_ptr<vqBackupPanelHandle> makeBackupPanel (SkinManager*) override
    {
        return std::make_unique<ChosenBackupPanel> (selection);
    }
    BackupSelection& selection;
    int bankIndex = 0;
    CabTarget cabTarget { 0, 17, true };
};

/** The tool's dialog on a transport in port-less mode, the simulated unit
    answering in-process on a clock the test steps: each tick runs the
    dialog's own tick, lets the unit answer what went out (the sender's
    steps run on the message loop between), then moves the clock 100 ms.
    A hook sees each request before the unit does, to aim the unit's own
    fault knobs at the k-th message of a transfer. */
struct ToolDialogRig
{
    ToolDialogRig()
    {
        auto views = std::make_unique<AnsweringViews> (selection);
        viewsSeen = views.get();
        descriptor.setViews (std::move (views));
        descriptor.loadSkin (nullptr);

        VantrelBotCore::Services services;
        services.showAlert = [this] (int, const juce::String& text) { alerts.add (text); };
        services.showMessageSheet = [this] (const juce::String& text) { sheets.add (text); };
        dialog = std::make_unique<VantrelBotDialog> (&midi, settings, services);
        dialog->autoOpenPorts = false;
        dialog->addDevice (&descriptor);
        dialog->selectDevice (17);
        midi.startProcessing (false, false);
        settings.setFolder (false, receiveFolder.getFullPathName());
    }

    ~ToolDialogRig()
    {
        dialog.reset();
        midi.stop();
    }

    bool settle() { return midi.waitForSettledLink (testsupport::waitBudgetMs()); }

    /** The unit answers everything that went out, until nothing more does
        (each answer may let the sender put out its next message). */
    void serve()
    {
        for (int idle = 0, round = 0; idle < 2 && round < 100000; ++round)
        {
            settle();
            juce::MidiBuffer out;
            midi.takeOutbound (out);
            bool any = false;
            for (const auto meta : out)
            {
                any = true;
                const auto message = meta.getMessage();
                if (beforeRequest && ! beforeRequest (message))
                    continue;
                for (const auto& reply : unit.request (message))
                    midi.addInbound (reply);
            }
            settle();
            // The sender's next step, the receive callback and the alerts
            // run here.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            idle = any ? 0 : idle + 1;
        }
    }

    void tick()
    {
        dialog->timerCallback();
        serve();
        dialog->timerCallback();
        clock.advance (VantrelBotDialog::tickIntervalMs);
        settle();
    }

    /** Ticks until done holds, at most for the clock time given. */
    bool tickUntil (const std::function<bool()>& done, juce::uint32 clockMs = 200000)
    {
        const auto end = clock.now() + clockMs;
        while (clock.now() < end)
        {
            if (done())
                return true;
            tick();
        }
        return done();
    }

    /** The unit has told who it is. */
    bool identify()
    {
        return tickUntil ([&] { return dialog->deviceMatches && dialog->sysInfoValid; });
    }

    /** Loads bytes as the file to send, as the file loader would. */
    void loadFile (const juce::MemoryBlock& bytes, const juce::String& name = "file.syx")
    {
        dialog->validateFileForDevice (bytes, temp.folder.getChildFile (name).getFullPathName(), false);
    }

    /** A backup of the selection, from Begin through the panel's primary button. */
    void startBackup()
    {
        dialog->selectReceiveMode();
        dialog->beginTransfer();
        ASSERT_TRUE (dialog->backupPanelShown);
        dialog->primaryClicked();
    }

    int countRequests (int opcode) const { return unit.countRequests (opcode); }

    platform::ManualClock clock;
    sim::SimulatedUnit unit;
    MidiProcessing midi;
    testsupport::TempFolder temp;
    juce::File receiveFolder = temp.folder.getChildFile ("received");
    ToolSettings settings { temp.folder };
    BackupSelection selection;
    AnsweringViews* viewsSeen = nullptr;
    TQ5Device descriptor;
    std::unique_ptr<VantrelBotDialog> dialog;
    juce::StringArray alerts, sheets;
    /** Sees each request first; false: the request is lost on the line. */
    std::function<bool (const juce::MidiMessage&)> beforeRequest;
};
} // namespace tooltest
