#pragma once

// The foot-controller windows (the layout editor, the per-preset switch
// editor and their dialogs) in the main window as start-up installs them, on
// the application-window rig: the panels read the program's default language
// texts, and a test may wire the job handover as the application wires it.
// What these windows' tests wait for and count in the unit's log is here too.

#include "AppWindowSim.h"

#include "app/MainContentComponent.h"
#include "controls/QvDropDownCtrl.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/panels/QvComponentComm.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "support/MessageLoop.h"
#include "widgets/VYXPaintedButton.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace windowtest
{
struct FootControllerWindowSim : AppWindowSim
{
    /** The blocks the foot-controller windows read: the global block, the
        layouts and the per-preset switches. */
    static constexpr int global = 1, fc = 199, pp = 200;

    FootControllerWindowSim()
    {
        texts.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        language = &texts;
    }

    /** The unit (and the device manager it is read by) set up first, then
        the window made with the panels. */
    void SetUp() override
    {
        configureUnit();
        AppWindowSim::SetUp();
        if (HasFatalFailure())
            return;
        buildPanels ([this] (MainPanelServices& services) { customise (services); });
    }

    /** The job runner stops calling the handover before it goes. */
    void TearDown() override
    {
        if (handover != nullptr)
        {
            if (target != nullptr)
                target->setJobHandover (nullptr);
            if (threads != nullptr)
                threads->setJobHandover ({}, {});
        }
        AppWindowSim::TearDown();
        handover.reset();
    }

    /** What a test changes of the unit, or the device manager it makes
        (makeManager), before the rig starts. */
    virtual void configureUnit() {}
    /** What a test answers of the panels' services before they are installed. */
    virtual void customise (MainPanelServices&) {}

    /** The job handover as the application installs it: the clipboards the
        device jobs fill and read. */
    void installJobHandover()
    {
        handover = std::make_unique<DeviceJobHandover> (*manager);
        auto* h = handover.get();
        threads->setJobHandover ([h] (VyxStepCode s, const PresetStateMachine& op, DeviceJobs& j) { h->give (s, op, j); },
                                 [h] (VyxStepCode s, PresetStateMachine& op, DeviceJobs& j, const DeviceJobResult& r) { h->take (s, op, j, r); });
        target->setJobHandover (h);
    }

    /** Real time for the transport and the unit, the manual clock standing,
        until done holds (within the wait budget): how a test waits for what
        the ticks so far have sent to reach the unit. */
    bool settleUntil (const std::function<bool()>& done) { return testsupport::pumpUntil (done); }

    /** Runs the message loop, the manual clock standing, until every message
        posted before the call has been delivered (within the wait budget):
        how a test waits for a click, which JUCE posts, or for what a
        synchronous change report posted, to have been handled. */
    bool deliverPosted()
    {
        auto delivered = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([delivered] { *delivered = true; });
        return testsupport::pumpUntil ([&] { return *delivered; });
    }

    /** True when every request the panel has queued has ended (answered,
        timed out or cancelled), whether or not a tick has serviced it yet. */
    static bool allEnded (const QvComponentComm& panel)
    {
        for (const auto& t : panel.getPendingRequests())
            if (t != nullptr && t->getState() == SYSEX_PENDING)
                return false;
        return true;
    }

    /** True when every panel of the window that asks the unit through
        requests of its own has had each answered and handled. */
    bool panelsAnswered() const
    {
        auto* content = window->getMainContent();
        for (int s = 0; s < MainContentComponent::numSlots; ++s)
            if (auto* panel = dynamic_cast<const QvComponentComm*> (content->findMadePanel ((MainContentComponent::Slot) s)))
                if (! panel->getPendingRequests().isEmpty())
                    return false;
        return true;
    }

    /** Ticks until the editors' rounds have gone quiet: since the last request
        they sent other than a counter query, every answer to the panels has
        been handled, and two more rounds (a switch block's counter query each)
        have reached the unit asking nothing new. The second of those ran after
        the answers were handled, so whatever they called for would have gone
        out ahead of its counter query. */
    bool tickUntilQuiet()
    {
        size_t lastAsk = std::numeric_limits<size_t>::max();
        int block = -1, answeredAt = -1;
        return tickUntil ([&] {
            const auto log = editorRequests (true);
            size_t last = 0;
            for (size_t i = 0; i < log.size(); ++i)
                if (log[i].command != 131)
                    last = i + 1;
            if (last != lastAsk)
            {
                lastAsk = last;
                block = answeredAt = -1;
            }
            // The rounds are counted by a switch block's counter: other
            // panels ask block 1's too.
            for (size_t i = last; block < 0 && i < log.size(); ++i)
                if (log[i].block != global)
                    block = (int) log[i].block;
            if (block < 0)
                return false;
            const int rounds = countOf (log, [&] (const sim::SimRequestLogEntry& e) { return e.command == 131 && (int) e.block == block; })
                               - countOf ({ log.begin(), log.begin() + (std::ptrdiff_t) last },
                                          [&] (const sim::SimRequestLogEntry& e) { return e.command == 131 && (int) e.block == block; });
            if (answeredAt < 0)
            {
                if (panelsAnswered())
                    answeredAt = rounds;
                return false;
            }
            return rounds >= answeredAt + 2 && panelsAnswered();
        });
    }

    /** Moves the clock past the switch editors' round period on purpose (a
        round is due) and ticks once more: an editor that does not hold its
        round back behind a full queue has queued it by then. */
    void tickPastRoundPeriod()
    {
        const auto period = (juce::uint32) settings->getPollingIntervals().switchPollMs.load();
        ASSERT_GT (period, 0u);
        tick (1, period + 1);
        tick();
    }

    /** Ticks until the editors' rounds have asked the block's change counter
        twice since the log was cleared: the second round was queued a whole
        round after anything a tick before the first could have queued, so
        that has reached the unit. How a test sees that something was not sent. */
    bool tickUntilRoundsPassed (int block)
    {
        return tickUntil ([&] {
            return countOf (editorRequests (true), [&] (const sim::SimRequestLogEntry& e) { return e.command == 131 && (int) e.block == block; }) >= 2;
        });
    }

    /** The editors' requests in the unit's log: blocks 1, 199 and 200, the
        commands they send (without the counter queries unless asked). */
    std::vector<sim::SimRequestLogEntry> editorRequests (bool withCounters = true) const
    {
        std::vector<sim::SimRequestLogEntry> out;
        for (const auto& e : unit.getRequestLog())
        {
            if (! e.isCommand)
                continue;
            const bool counter = e.command == 131;
            if (counter && withCounters && (e.block == global || e.block == fc || e.block == pp))
                out.push_back (e);
            else if (! counter && (e.block == fc || e.block == pp || (e.block == global && e.command != 131))
                     && (e.command == 9 || e.command == 26 || e.command == 27 || e.command == 28))
                out.push_back (e);
        }
        return out;
    }

    static int count (const std::vector<sim::SimRequestLogEntry>& log, int command, int block, int id)
    {
        int n = 0;
        for (const auto& e : log)
            n += (int) e.command == command && (int) e.block == block && (int) e.parameter == id ? 1 : 0;
        return n;
    }

    static int countOf (const std::vector<sim::SimRequestLogEntry>& log, const std::function<bool (const sim::SimRequestLogEntry&)>& f)
    {
        int n = 0;
        for (const auto& e : log)
            n += f (e) ? 1 : 0;
        return n;
    }

    /** The sets (command 9 and the steps) of one id since the log was cleared. */
    std::vector<sim::SimRequestLogEntry> writes (int block, int id) const
    {
        std::vector<sim::SimRequestLogEntry> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && (int) e.block == block && (int) e.parameter == id && e.command >= 9 && e.command <= 16)
                out.push_back (e);
        return out;
    }

    /** A preset change at the unit, ticked until the polled status shows it. */
    void changePresetAtUnit (int preset)
    {
        unit.frontPanelChangePreset (preset);
        ASSERT_TRUE (tickUntil ([&] {
            DeviceStatus status;
            return manager->getStatus (status) && status.readInt32 (0) == preset;
        }));
    }

    /** A painted button's click as its user action reports it. */
    void click (VYXPaintedButton* b)
    {
        ASSERT_NE (b, nullptr);
        b->triggerClick();
        ASSERT_TRUE (deliverPosted());
    }

    static juce::StringArray itemNames (const QvDropDownCtrl* d)
    {
        juce::StringArray out;
        for (int i = 0; d != nullptr && i < d->getItemCount(); ++i)
            out.add (d->getItem (i)->name);
        return out;
    }

    LanguageFile texts { temp.folder };
    std::unique_ptr<DeviceJobHandover> handover;
};
} // namespace windowtest
