// The foot-controller layout editor as start-up installs it in the main
// window, against the simulated unit on a pty on a manual clock: command
// 2406 through the command target, the tick's poll, the unit's replies and
// its request log. Alerts are answered by the test; everything else is the
// program's own path.

#include "MainWindowSim.h"

#include "app/KpSwitchEditorPanels.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/commands/CommandHandlerChain.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/MainWindowPreferences.h"
#include "app/EmbeddedLayouts.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/framing/TrevCommand.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/vocabulary/CommandId.h"
#include "settings/LanguageFile.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include <map>
#include <set>

using windowtest::WindowSim;

namespace
{
constexpr int fc = 199, pp = 200, global = 1;

struct KpEditorSim : WindowSim
{
    void SetUp() override
    {
        effectManager = &effects;
        WindowSim::SetUp();
        layouts.registerNameTables();
        loadEmbeddedLayoutDocuments (layouts);
        configureUnit();

        realContent = true;
        makeWindow();

        auto& skin = gridview::embeddedSkin();
        controls = std::make_unique<TQ5ControlManager> (
            TrevControlManager::Services { &skin.skin, &effects, &layouts, settings.get(), manager.get(), &skin.depot });
        controls->loadGenericControls (&skin.skin);
        library.configureForStartup ({ temp.folder.getChildFile ("Library") });

        TrevCommandTarget::Services ts;
        ts.midi = &midi;
        ts.deviceManager = manager.get();
        ts.settings = settings.get();
        ts.effectManager = &effects;
        ts.commandManager = &commands;
        target = std::make_unique<TrevCommandTarget> (ts);
        PreferencesServices ps;
        ps.skin = &skin.skin;
        ps.settings = settings.get();
        ps.deviceManager = manager.get();
        ps.midi = &midi;
        preferences = std::make_unique<MainWindowPreferences> (*window, ps, target.get());
        presetCommands = std::make_unique<PresetCommandHandlers> (*target);
        chain = std::make_unique<CommandHandlerChain> (
            std::vector<TrevCommandHandlers*> { presetCommands.get(), &preferences->getHandlers() });
        target->setHandlers (chain.get());
        contentCommands = std::make_unique<MainContentCommandContext> (*window->getMainContent());
        target->setContent (contentCommands.get());

        MainPanelServices::Managers m;
        m.deviceManager = manager.get();
        m.midi = &midi;
        m.effects = &effects;
        m.layouts = &layouts;
        m.controls = controls.get();
        m.skin = &skin.skin;
        m.imageDepot = &skin.depot;
        m.settings = settings.get();
        m.blockLibrary = &library;
        m.language = &language;
        auto services = MainPanelServices::from (m);
        services.commandTarget = target.get();
        installMainPanels (*window, services);
    }

    void TearDown() override
    {
        target->setHandlers (nullptr);
        target->setContent (nullptr);
        WindowSim::TearDown();
    }

    /** What a test changes of the unit before the window connects. */
    virtual void configureUnit() {}

    KpSwitchEditorToolPanel* editor() const
    {
        return dynamic_cast<KpSwitchEditorToolPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::switchEditor));
    }

    /** Connects, then 2406 through the command target. */
    void connectAndShow()
    {
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_NE (editor(), nullptr);
        unit.clearRequestLog();
        ASSERT_TRUE (target->invoke (CMD_KP_EDIT));
        ASSERT_TRUE (editor()->isVisible());
    }

    /** Real time for the transport and the unit, the manual clock standing. */
    void settle (int ms = 300)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        while (juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    /** Ticks until every request the editor queued has been answered and
        the editor's rounds bring nothing new but the counter queries. */
    bool tickUntilQuiet (int maxTicks = 900)
    {
        int quiet = 0;
        size_t seen = 0;
        return tickUntil ([&] {
            const auto now = editorRequests (false);
            const bool idle = now.size() == seen;
            seen = now.size();
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 40;
        }, maxTicks);
    }

    /** The editor's requests in the unit's log: blocks 1, 199 and 200, the
        commands it sends (without the counter queries unless asked). */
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

    VYXPaintedButton* button (const juce::String& name) const { return editor()->getButton (name); }

    /** A painted button's click as its user action reports it. */
    void click (VYXPaintedButton* b)
    {
        ASSERT_NE (b, nullptr);
        b->triggerClick();
        settle (30);
    }

    juce::String lcdText (int position, bool tap) const
    {
        auto* label = editor()->getFootswitch (position)->getLabel (tap ? "labelTap" : "labelHold");
        return label != nullptr ? label->getText() : juce::String();
    }

    TQ5EffectManager effects;
    TQ5EffectLayoutManager layouts;
    std::unique_ptr<TQ5ControlManager> controls;
    testsupport::TempFolder temp { "tq5-kp-editor" };
    TQ5BlockLibraryManager library;
    LanguageFile language;
    std::unique_ptr<TrevCommandTarget> target;
    std::unique_ptr<MainWindowPreferences> preferences;
    std::unique_ptr<PresetCommandHandlers> presetCommands;
    std::unique_ptr<CommandHandlerChain> chain;
    std::unique_ptr<MainContentCommandContext> contentCommands;
};
} // namespace

//==============================================================================
TEST_F (KpEditorSim, TheFirstShowAsksEveryShownItemOnceAndThenFollowsTheUnitsLayoutAndView)
{
    settings->kpDevice = 12;
    connectAndShow();
    // One tick: the first round is queued; the unit answers in real time.
    tick();
    settle (800);
    const auto first = editorRequests (false);

    // Block 1: the bank size, the KP-4/KP-10 mode and eleven default colours.
    std::set<int> globals;
    for (const auto& e : first)
        if (e.block == global && e.command == 27)
            globals.insert ((int) e.parameter);
    EXPECT_EQ (globals, (std::set<int> { 67, 7425, 6105, 6106, 6107, 6108, 6109, 6110, 6111, 7426, 14865, 14866, 14867 }));
    EXPECT_EQ (countOf (first, [] (auto& e) { return e.block == global; }), 13);

    // The selected switch (layout 1, switch 1): eight items.
    for (int id : { 0, 108, 216, 972, 1080, 1188 })
        EXPECT_EQ (count (first, 27, fc, id), 1) << id;
    EXPECT_EQ (count (first, 26, fc, 2241), 1);
    EXPECT_EQ (count (first, 26, fc, 3429), 1);
    // Nine names, the display layout and its twelve texts.
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ (count (first, 26, fc, 1944 + 32 * n), 1) << n;
    EXPECT_EQ (count (first, 9, fc, 5602), 1);
    for (int k = 0; k < 12; ++k)
    {
        EXPECT_EQ (count (first, 26, fc, 5603 + k), 1) << k;
        // Six items per switch on a blank unit.
        EXPECT_EQ (count (first, 27, fc, 4618 + k), 1) << k;
        EXPECT_EQ (count (first, 27, pp, 960 + k), 1) << k;
        EXPECT_EQ (count (first, 26, fc, k), 1) << k;
        EXPECT_EQ (count (first, 26, fc, 108 + k), 1) << k;
        EXPECT_EQ (count (first, 26, fc, 972 + k), 1) << k;
        EXPECT_EQ (count (first, 26, fc, 1080 + k), 1) << k;
    }
    EXPECT_EQ (count (first, 27, fc, 2232), 1);
    // 13 + 8 + 9 + 13 + 72 + 1 requests, and the two writes of the unit's
    // current layout and view the first show's "TQ5" made: nothing else.
    EXPECT_EQ (count (first, 9, fc, 2237), 1);
    EXPECT_EQ (count (first, 9, fc, 5640), 1);
    EXPECT_EQ ((int) first.size(), 13 + 8 + 9 + 13 + 72 + 1 + 2);

    // The first show turned "TQ5" on: the unit follows, and later rounds read
    // its current layout and view (and no other controller's).
    EXPECT_TRUE (editor()->isFollowing());
    EXPECT_EQ (editor()->getShowCount(), 0);
    const bool quietReached = tickUntilQuiet();
    if (! quietReached)
    {
        unit.clearRequestLog();
        tick (20);
        for (const auto& e : editorRequests (true))
            ADD_FAILURE() << e.describe();
    }
    ASSERT_TRUE (quietReached);
    const auto all = editorRequests (false);
    EXPECT_EQ (count (all, 9, fc, 2237), 1);
    EXPECT_EQ (count (all, 9, fc, 5640), 1);
    EXPECT_EQ (unit.getParameter (fc, 2237), 1.0f);
    EXPECT_GE (count (all, 27, fc, 2237), 1);
    EXPECT_GE (count (all, 27, fc, 5640), 1);
    for (int id : { 2238, 2239, 5641, 5642 })
        EXPECT_EQ (countOf (all, [id] (auto& e) { return (int) e.parameter == id && e.block == fc; }), 0) << id;

    // With the counters read, an unchanged round asks the three counters only.
    // (Other panels ask block 1's counter too.)
    unit.clearRequestLog();
    tick (16);
    const auto quiet = editorRequests (true);
    for (const auto& e : quiet)
        EXPECT_EQ ((int) e.command, 131) << e.describe();
    EXPECT_EQ (count (quiet, 131, fc, 0), 1);
    EXPECT_EQ (count (quiet, 131, pp, 0), 1);
    EXPECT_GE (count (quiet, 131, global, 0), 1);
}
