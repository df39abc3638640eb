#pragma once

// The songs and set-lists dialog as start-up installs it in the main window,
// against the simulated unit on a pty on a manual clock: the window, the
// command target that opens the dialog with 2547, and the unit's request log
// read as the songs' reads. Menus are answered by the test through the
// dialog's menu hook.

#include "AppWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/SongsDialogPanels.h"
#include "app/commands/CommandHandlerChain.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/MainWindowPreferences.h"
#include "controls/TQ5ControlManager.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/CommandId.h"
#include "support/MessageLoop.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"

#include <cstring>

using windowtest::AppWindowSim;

namespace songstest
{
using Map = SongParameterMap;

struct SongsSim : AppWindowSim
{
    /** Builds the window and its panels (after the unit has been set up). */
    void build()
    {
        buildPanels ([this] (MainPanelServices& services) {
            services.songs.showMenu = [this] (const juce::PopupMenu& menu, juce::Component&) {
                lastMenu = std::make_unique<juce::PopupMenu> (menu);
                ++menusShown;
                return menuAnswer;
            };
            services.songs.now = [this] { return exportTime; };
        });
    }

    void TearDown() override
    {
        filler.reset();
        AppWindowSim::TearDown();
    }

    SongsDialogPanel* dialog() const
    {
        return dynamic_cast<SongsDialogPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::songs));
    }

    void connect()
    {
        build();
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_NE (dialog(), nullptr);
    }

    /** 2547 through the command target. */
    void open()
    {
        ASSERT_TRUE (target->invoke (CMD_KP_SETS_SONGS));
        ASSERT_TRUE (dialog()->isVisible());
    }

    /** Whether a parameter of block 1 is one of the songs' (the other panels read block 1 too). */
    static bool isSongParameter (juce::uint32 id)
    {
        return id == (juce::uint32) Map::globalValueId() || (id >= (juce::uint32) Map::songNameId (0) && id <= (juce::uint32) Map::activeSetListId());
    }

    /** The reads (commands 26 and 27) of the songs' parameters since the log was cleared. */
    std::vector<int> reads() const { return reads (unit.getRequestLog()); }

    /** The reads of the songs' parameters among the requests. */
    static std::vector<int> reads (const std::vector<sim::SimRequestLogEntry>& requests)
    {
        std::vector<int> ids;
        for (const auto& e : requests)
            if (e.isCommand && (e.command == 26 || e.command == 27) && e.block == (juce::uint32) Map::block && isSongParameter (e.parameter))
                ids.push_back ((int) e.parameter);
        return ids;
    }

    int commands159() const
    {
        int n = 0;
        for (const auto& e : unit.getRequestLog())
            n += e.isCommand && e.command == 159 ? 1 : 0;
        return n;
    }

    /** Ticks until the dialog has asked block 1's change count twice more:
        the second was queued a poll after anything queued before this call,
        so that has reached the unit. How a test sees that nothing was sent. */
    bool tickUntilCountsAsked()
    {
        const auto counts = [this] {
            int n = 0;
            for (const auto& e : unit.getRequestLog())
                n += e.isCommand && e.command == 131 && e.block == 1 ? 1 : 0;
            return n;
        };
        const int from = counts();
        return tickUntil ([&] { return counts() >= from + 2; });
    }

    std::vector<juce::uint32> values159() const
    {
        std::vector<juce::uint32> v;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == 159)
                v.push_back (e.value);
        return v;
    }

    /** True when the transport has nothing queued, no job runs and every
        request of the dialog's own has been answered and handled. */
    bool idle() const
    {
        return midi.getQueueLength() == 0 && ! dialog()->hasWorker() && dialog()->getPendingRequests().isEmpty();
    }

    /** The songs' reads and writes in the unit's log. */
    int songsTraffic() const
    {
        int n = 0;
        for (const auto& e : unit.getRequestLog())
            n += e.isCommand && ((e.block == 1 && isSongParameter (e.parameter) && e.command != 131) || e.command == 159) ? 1 : 0;
        return n;
    }

    /** Ticks until the songs' reads and writes have stopped: with everything
        idle (every answer handled), the clock is moved past the dialog's
        round period on purpose, so that its next round runs on the next tick
        with all it has heard, and once that round's answers are handled too
        it has asked nothing new. A round that asks something starts it again. */
    bool settle()
    {
        const auto start = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - start < (juce::uint32) testsupport::waitBudgetMs())
        {
            if (! tickUntil ([this] { return idle(); }))
                break;
            const int before = songsTraffic();
            tick (1, (juce::uint32) settings->getPollingIntervals().switchPollMs.load() + 1);
            if (! tickUntil ([this] { return idle(); }))
                break;
            if (songsTraffic() == before)
                return true;
        }
        return dumpLog();
    }

    bool dumpLog() const
    {
        const auto log = unit.getRequestLog();
        for (size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i)
            ADD_FAILURE() << log[i].describe() << " queue " << midi.getQueueLength();
        return false;
    }

    /** The 184 reads of a full round for a selected song and an active set list. */
    static std::vector<int> fullRound (int song, int active)
    {
        std::vector<int> ids { Map::globalValueId() };
        for (int s = 0; s < 128; ++s)
            ids.push_back (Map::songNameId (s));
        ids.push_back (Map::activeSetListId());
        for (int l = 0; l < 4; ++l)
            ids.push_back (Map::setListNameId (l));
        for (int p = 0; p < 32; ++p)
            ids.push_back (Map::slotId (active, p));
        for (int k = 0; k < 6; ++k)
            for (int id : { Map::sectionNameId (song, k), Map::presetId (song, k), Map::sceneId (song, k) })
                ids.push_back (id);
        return ids;
    }

    void selectSong (int row) { dialog()->getSongTable()->selectRow (row); }

    std::unique_ptr<QvComponentComm> filler;
    std::unique_ptr<juce::PopupMenu> lastMenu;
    int menuAnswer = 0, menusShown = 0;
    /** What an export's proposed file name is stamped with. */
    juce::Time exportTime { 2026, 11, 19, 8, 30, 5 };
};
} // namespace songstest
