// The I/O meters and preset levelling windows as start-up installs them in
// the main window, against the simulated unit on a pty on a manual clock:
// commands 2552 and 2515 through the command target, the tick's polls, the
// unit's level and value replies, the keys, the stored places and quitting.

#include "AppWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/ToolWindowPanels.h"
#include "app/commands/CommandHandlerChain.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/MainWindowPreferences.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/QvToggleCtrl.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/messages/DeviceMessages.h"
#include "model/grid/GridRouting.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "support/MessageLoop.h"
#include "widgets/VYXMeter.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXRotaryKnob.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

using windowtest::AppWindowSim;

namespace
{
// Block ids on the unit. Output 2 is not put on the grid by the set-up, and the levelling tests
// rely on its absence.
constexpr juce::uint16 amp = 58, output1 = 42, output2 = 43;

struct ToolWindows : AppWindowSim
{
    // The grid is filled before the panels are built. Connecting is left to the tests, so that
    // each can first change settings, levels or firmware.
    void SetUp() override
    {
        AppWindowSim::SetUp();
        unit.frontPanelClearGrid();
        unit.frontPanelSetGridCell (grid::positionOf (1, 2), amp, 0);
        unit.frontPanelSetGridCell (grid::positionOf (1, 11), output1, 0);
        buildPanels();
    }

    // Looked up on each call; null when the slot holds no window of this type.
    MetersToolWindow* meters() const
    {
        return dynamic_cast<MetersToolWindow*> (window->getMainContent()->getPanel (MainContentComponent::Slot::metersWindow));
    }
    LevelingToolWindow* leveling() const
    {
        return dynamic_cast<LevelingToolWindow*> (window->getMainContent()->getPanel (MainContentComponent::Slot::levelingWindow));
    }

    /** The meter ids the unit was asked for since the log was cleared, in order. */
    std::vector<int> meterRequests() const
    {
        // Command 76 carries the meter id in its parameter field.
        std::vector<int> ids;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == 76)
                ids.push_back ((int) e.parameter);
        return ids;
    }

    // A negative block counts the command for whichever block it was sent to.
    int countCommand (int command, int block = -1) const
    {
        int n = 0;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && (int) e.command == command && (block < 0 || (int) e.block == block))
                ++n;
        return n;
    }

    // Points at the panel's own entry, so what is read through it follows later replies. Null for
    // an id that no meter has.
    const MetersPanel::MeterEntry* entry (int id) const
    {
        auto& panel = meters()->getPanel();
        for (int g = 0; g < MetersPanel::groupCount; ++g)
            for (auto& pair : panel.getGroup (g).pairs)
                for (auto* e : { &pair->left, &pair->right })
                    if (e->id == id)
                        return e;
        return nullptr;
    }

    // An id without a meter gives -1, outside the 0 to 1 of real levels, so a comparison with an
    // expected level cannot pass by accident.
    float levelOf (int id) const
    {
        auto* e = entry (id);
        return e != nullptr && e->meter != nullptr ? e->meter->getLevel() : -1.0f;
    }

    // The command toggles the window, so call this only while it is hidden. A failed ASSERT leaves
    // this method alone, and the calling test runs on.
    void showMeters()
    {
        ASSERT_TRUE (target->invoke (MainContentComponent::ioMetersCommand));
        ASSERT_TRUE (tickUntil ([&] { return meters()->isVisible(); }));
    }

    // This command toggles as well. The window must be visible as soon as invoke() returns,
    // without a tick.
    void showLeveling()
    {
        ASSERT_TRUE (target->invoke (CMD_PRESET_LEVELING));
        ASSERT_TRUE (leveling()->isVisible());
    }

    /** The key as the window's peer hands it on, to the component with the focus. */
    bool press (juce::Component& focused, const juce::KeyPress& key)
    {
        // False means that the key was not used, or that the component is in no window on the
        // desktop and has no peer.
        focused.grabKeyboardFocus();
        auto* peer = focused.getPeer();
        return peer != nullptr && peer->handleKeyPress (key);
    }

    /** Holds the transport's queue at 50 or more: the unit answers slowly and
        a filler has 60 requests queued behind what the panels asked. */
    void fillTheQueue (int count = 70)
    {
        unit.setReplyDelay (40);
        QvComponentComm::Services s;
        s.midi = &midi;
        // The filler has its own list of pending requests and shares just the transport, so its
        // load does not show up in the panels' getPendingRequests(). Calling again replaces the
        // previous filler.
        filler = std::make_unique<QvComponentComm> (s);
        filler->setModelByte (17);
        for (int i = 0; i < count; ++i)
            filler->requestParameterValue (1, 0);
    }

    /** The command numbers of the panel's requests still waiting for a reply. */
    static std::multiset<juce::uint32> pendingCommands (const QvComponentComm& comm)
    {
        // A multiset, because the caller compares how many of each command are waiting and not
        // merely which ones. Requests that do not parse as commands are left out.
        std::multiset<juce::uint32> out;
        for (const auto& t : comm.getPendingRequests())
        {
            TrevCommand r;
            if (parseCommandMessage (t->request, r))
                out.insert (r.command);
        }
        return out;
    }

    // A member, so that the requests it queued keep their owner after fillTheQueue() returns.
    std::unique_ptr<QvComponentComm> filler;
};

// On the 80 dB scale 0.002 is 0.16 dB. That absorbs rounding but still tells full scale (1.0) from
// a gain of 0.8912, which is about 1 dB lower and so near 0.9875.
bool near (float a, float b) { return std::abs (a - b) < 0.002f; }
} // namespace

//==============================================================================
// The meters.

TEST_F (ToolWindows, WithTheDefaultGroupsOneRoundAsksTheAnalogInputsOnlyAndTheOthersAreBlackWithGreyOutlines)
{
    ASSERT_TRUE (connectAndInitialise());
    // Cleared before the window opens, so that the first id logged is the first of a round.
    unit.clearRequestLog();
    showMeters();
    EXPECT_EQ (meters()->getName(), "I/O Meters - TQ5-Edit");
    ASSERT_TRUE (tickUntil ([&] { return meterRequests().size() >= 9; }));
    const auto ids = meterRequests();
    // Nine requests are three rounds of these three ids. INST has a single meter, so id 1 is not
    // asked for.
    const int round[] = { 0, 2, 3 };
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ (ids[i], round[i % 3]) << i;

    auto& panel = meters()->getPanel();
    EXPECT_TRUE (panel.getGroup (0).enabled);
    for (int g = 1; g < 4; ++g)
        for (auto& pair : panel.getGroup (g).pairs)
        {
            MeterProperties p;
            pair->left.meter->getSettings (p);
            // Both the normal and the clipping colour are black, so a switched-off meter shows no
            // bar whichever of the two applies.
            EXPECT_EQ (p.fillColorOn, 0xff000000u);
            EXPECT_EQ (p.fillColorOnClip, 0xff000000u);
        }
    // The outline of a switched-off meter, just outside it; the enabled group has none.
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), false);
    // Meter 4 is in a switched-off group and meter 2 in the enabled one. The pixel sampled is one
    // to the left of each bar, at half its height.
    const auto off = entry (4)->meter->getBounds(), on = entry (2)->meter->getBounds();
    EXPECT_GT (image.getPixelAt (off.getX() - 1, off.getCentreY()).getBrightness(), 0.2f);
    EXPECT_LT (image.getPixelAt (on.getX() - 1, on.getCentreY()).getBrightness(), 0.15f);
}

TEST_F (ToolWindows, WithAllFourGroupsOnOneRoundAsksFifteenMetersLeftBeforeRight)
{
    // One bit for each group: 1 + 2 + 4 + 8 = 15 switches on all four.
    settings->metersEnabledSections = 15;
    ASSERT_TRUE (connectAndInitialise());
    unit.clearRequestLog();
    showMeters();
    ASSERT_TRUE (tickUntil ([&] { return meterRequests().size() >= 30; }));
    const std::vector<int> round { 0, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23 };
    const auto ids = meterRequests();
    EXPECT_EQ (std::vector<int> (ids.begin(), ids.begin() + 15), round);
    // The second round is compared too, which shows that the order repeats with nothing asked in
    // between.
    EXPECT_EQ (std::vector<int> (ids.begin() + 15, ids.begin() + 30), round);
}

TEST_F (ToolWindows, LevelsFillTheBarOnAnEightyDecibelScaleAndNaNOrAFaultChangesNothing)
{
    ASSERT_TRUE (connectAndInitialise());
    showMeters();
    // Gains are linear: 0.01 is -40 dB, half of the 80 dB scale, so 0.5; 0.0001 is -80 dB, so 0;
    // 2.0 is about +6 dB and is held at 1. The 0.5 rows in between make each following row a
    // visible change. The NaN row expects an empty bar, and a level that was itself NaN would fail
    // near().
    const struct { float gain, level; } cases[] = {
        { 0.01f, 0.5f }, { 0.0001f, 0.0f }, { 1.0f, 1.0f }, { 0.01f, 0.5f }, { 2.0f, 1.0f },
        { 0.01f, 0.5f }, { std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };
    for (const auto& c : cases)
    {
        unit.setMeterLevel (2, c.gain);
        EXPECT_TRUE (tickUntil ([&] { return near (levelOf (2), c.level); })) << c.gain << " shows " << levelOf (2);
    }

    // A refusal with status 3 carries no level.
    unit.setMeterLevel (2, 0.01f);
    // The bar is brought to half first, so that a refusal wrongly taken as level 0 or as full
    // would show.
    ASSERT_TRUE (tickUntil ([&] { return near (levelOf (2), 0.5f); }));
    unit.clearRequestLog();
    // Only command 76 is refused. Twelve refusals cover four rounds of the three enabled meters.
    unit.aimFaultsAt (OP_COMMAND, 76);
    unit.failNextRequests (12, 3);
    ASSERT_TRUE (tickUntil ([&] { return meterRequests().size() >= 12; }));
    EXPECT_TRUE (near (levelOf (2), 0.5f));
    unit.clearFaults();

    // A level for an id no meter has touches no meter.
    auto& panel = meters()->getPanel();
    TrevCommand r;
    // A reply is built by hand with full level for id 1. The value field holds the bits of a
    // float, hence the memcpy rather than a conversion.
    r.command = 76;
    r.parameter = 1;
    const float full = 1.0f;
    std::memcpy (&r.value, &full, sizeof (full));
    juce::MidiMessage reply;
    TrevCommandCodec codec;
    codec.setModel (17);
    ASSERT_TRUE (codec.buildCommandMessage (reply, r));
    SysExTransaction t;
    ASSERT_TRUE (t.addReply (reply));
    // Handed straight to the panel with no tick around it, so that no ordinary poll can change the
    // levels between the call and the checks.
    panel.handleCommandReply (&t);
    EXPECT_TRUE (near (levelOf (2), 0.5f));
    EXPECT_FALSE (entry (0)->clipLit);
}

TEST_F (ToolWindows, ClipLightsOnInstFromMinusOneDecibelAndClearsOneAndAHalfSecondsAfterTheLastSuchLevel)
{
    ASSERT_TRUE (connectAndInitialise());
    showMeters();
    // 0.8911 is just under the gain that lights CLIP and 0.8912, used further down, is enough to
    // light it. Both are within a hundredth of a decibel of -1 dB.
    unit.setMeterLevel (0, 0.8911f);
    ASSERT_TRUE (tickUntil ([&] { return near (levelOf (0), MetersPanel::levelOfGain (0.8911f)); }));
    // Two more meter reads reach the unit: the level was read again without
    // a CLIP.
    const auto readsBefore = meterRequests().size();
    ASSERT_TRUE (tickUntil ([&] { return meterRequests().size() >= readsBefore + 2; }));
    EXPECT_FALSE (entry (0)->clipLit);

    unit.setMeterLevel (0, 1.0f);
    ASSERT_TRUE (tickUntil ([&] { return entry (0)->clipLit; }));
    MeterProperties p;
    entry (0)->meter->getSettings (p);
    // Clipping recolours the whole bar through its normal fill colour, which must be back to the
    // usual one once the mark clears.
    EXPECT_EQ (p.fillColorOn, 0xffcc6666u);

    // A round asked with the level at 0.8912 is answered and taken with the
    // clock standing: its clipping reply comes at the test's clock then.
    unit.setMeterLevel (0, 0.8912f);
    auto& panel = meters()->getPanel();
    // Two passes: the first ends with nothing pending, so no request from before the change is
    // left, and the second then takes in a round asked entirely at the new level.
    for (int round = 0; round < 2; ++round)
    {
        const auto before = panel.getLastRequestTime();
        ASSERT_TRUE (tickUntil ([&] { return panel.getLastRequestTime() != before; }));
        ASSERT_TRUE (tickUntilEvery (0, [&] { return panel.getPendingRequests().isEmpty(); }));
    }
    ASSERT_TRUE (near (levelOf (0), MetersPanel::levelOfGain (0.8912f)));
    const auto clippingReply = clock.now();
    // A gain of 0.5 is about -6 dB, too low to clip, so no later reply starts the 1,500 ms again.
    unit.setMeterLevel (0, 0.5f);
    // The mark clears on the first tick more than 1,500 ms after that reply.
    ASSERT_TRUE (tickUntil ([&] {
        // Checked on every tick of the wait: the mark is either still lit or has outlasted its
        // time, which catches one that clears early.
        EXPECT_TRUE (entry (0)->clipLit || clock.now() - clippingReply > 1500) << clock.now() - clippingReply;
        return ! entry (0)->clipLit;
    }));
    // The mark may be at most 33 ms late, so it has gone by 1,533 ms.
    EXPECT_LE (clock.now() - clippingReply, 1500u + 33u);
    entry (0)->meter->getSettings (p);
    EXPECT_EQ (p.fillColorOn, 0xff00dbffu);
}

TEST_F (ToolWindows, WithFiftyQueuedNoLevelIsAskedButRepliesStillCountAndClipMarksStillExpire)
{
    ASSERT_TRUE (connectAndInitialise());
    showMeters();
    unit.setMeterLevel (0, 1.0f);
    // The mark has to be lit before the queue fills, or there would be nothing to expire while no
    // level is asked.
    ASSERT_TRUE (tickUntil ([&] { return entry (0)->clipLit; }));
    auto& panel = meters()->getPanel();
    // A round of the panel's requests waits in the queue ahead of the filler.
    // It must be one asked after the levels changed: a round asked before may
    // still be waiting on a slow machine, and its replies carry the old levels.
    unit.setReplyDelay (40);
    unit.setMeterLevel (0, 0.5f);
    unit.setMeterLevel (2, 0.01f);
    const auto before = panel.getLastRequestTime();
    // Three pending requests are a whole round of the default group, including meter 2, whose new
    // level is looked for below.
    ASSERT_TRUE (tickUntil ([&] { return panel.getLastRequestTime() != before && panel.getPendingRequests().size() >= 3; }));
    // If the new level were already showing, its arrival later would prove nothing about replies
    // taken in under a full queue.
    ASSERT_FALSE (near (levelOf (2), 0.5f));
    // Enough filler that, at 40 ms a reply, the queue stays full for seconds
    // while a slow (sanitized) build takes the panel's replies in.
    fillTheQueue (150);
    ASSERT_GE (midi.getQueueLength(), 50);
    // The panel's round, ahead of the filler, is answered before the clock
    // moves on: its time-out runs on that clock, which a tick moves 100 ms.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return midi.getQueueLength() <= 150; }, 20000));
    // Its replies are taken in on the ticks, with the clock still as well: a
    // slow machine's ticks would otherwise run the round into its time-out.
    tickUntilEvery (0, [&] { return near (levelOf (2), 0.5f) || midi.getQueueLength() < 50; });
    ASSERT_GE (midi.getQueueLength(), 50);

    realMsPerTick = 20;
    const auto asked = panel.getLastRequestTime();
    // The level may have arrived during the wait above, so the flag starts from what is showing
    // now.
    bool levelWhileFull = near (levelOf (2), 0.5f), clipClearedWhileFull = false;
    // Forty ticks of 100 ms are 4,000 ms of the test's clock, well over the 1,500 ms a clip mark
    // lasts. The loop ends once the queue drops below fifty, where the panel may ask again.
    for (int i = 0; i < 40 && midi.getQueueLength() >= 50; ++i)
    {
        tick (1, 100);
        // The tick itself can let the queue fall below fifty, so the length is looked at again
        // before a new round is ruled out.
        if (midi.getQueueLength() < 50)
            break;
        EXPECT_EQ (panel.getLastRequestTime(), asked);
        levelWhileFull = levelWhileFull || near (levelOf (2), 0.5f);
        clipClearedWhileFull = clipClearedWhileFull || ! entry (0)->clipLit;
    }
    EXPECT_TRUE (levelWhileFull);
    EXPECT_TRUE (clipClearedWhileFull);
    // With no delay the filler still queued goes out quickly when the test ends.
    unit.setReplyDelay (0);
}

// Needs no connection: the positions are there as soon as the panels are built.
TEST_F (ToolWindows, InstSitsSixteenPixelsIntoItsPairAndAGroupTakesFourPairsAtMost)
{
    auto& panel = meters()->getPanel();
    const auto inst = entry (0)->meter->getBounds(), left = entry (2)->meter->getBounds(), right = entry (3)->meter->getBounds();
    // The group's pairs start at x 24 and are 96 apart, with the right meter 32 after the left.
    // INST is at 24 + 16 = 40, where a left meter of that pair would be at 24.
    EXPECT_EQ (inst.getX(), 24 + 16);
    EXPECT_EQ (left.getX(), 24 + 96);
    EXPECT_EQ (right.getX(), 24 + 96 + 32);
    EXPECT_EQ (inst.getY(), 16 + 40);
    EXPECT_EQ (inst.getWidth(), 20);
    EXPECT_EQ (inst.getHeight(), 120);
    // The label is 48 wide and the meter 20, so starting 14 to the left centres it: 14 + 20 + 14 =
    // 48.
    EXPECT_EQ (entry (0)->labelArea, juce::Rectangle<int> (inst.getX() - 14, inst.getBottom() + 4, 48, 16));

    // Group 3 already has the pairs 20/21 and 22/23. Two more make four, and the fifth must be
    // refused and leave the group as it was.
    EXPECT_TRUE (panel.addMeterPair (3, 30, 31, "5", "6"));
    EXPECT_TRUE (panel.addMeterPair (3, 32, 33, "7", "8"));
    EXPECT_FALSE (panel.addMeterPair (3, 34, 35, "9", "10"));
    EXPECT_EQ (panel.getGroup (3).pairs.size(), 4u);
}

TEST_F (ToolWindows, SwitchingUsbOutOffClearsItsMetersAtOnceAndItsBitOfTheSavedGroups)
{
    settings->metersEnabledSections = 15;
    ASSERT_TRUE (connectAndInitialise());
    showMeters();
    // The levels have to be above zero first, or the zeros expected after the switch would show
    // nothing.
    ASSERT_TRUE (tickUntil ([&] { return levelOf (20) > 0.0f && levelOf (23) > 0.0f; }));
    auto* toggle = meters()->getPanel().getGroup (3).toggle.get();
    ASSERT_NE (toggle, nullptr);
    EXPECT_EQ (toggle->getButton()->getTooltip(), "Show the USB OUT meters. Turn off to reduce the communication with the device.");
    EXPECT_TRUE (toggle->getToggleState());
    // A slow unit: rounds of all four groups wait in the queue at the switch.
    unit.setReplyDelay (40);
    // Sixteen is more than one round of fifteen, so requests for the group about to be switched
    // off are among those waiting.
    ASSERT_TRUE (tickUntil ([&] { return midi.getQueueLength() >= 16; }));
    // triggerClick() posts the click to the message loop, so its effect is waited for.
    toggle->getButton()->triggerClick();
    ASSERT_TRUE (tickUntil ([&] { return ! meters()->getPanel().getGroup (3).enabled; }));
    for (int id : { 20, 21, 22, 23 })
        EXPECT_EQ (levelOf (id), 0.0f) << id;
    // Group 3 has bit 8, and 15 - 8 = 7 leaves the other three groups on.
    EXPECT_EQ (settings->metersEnabledSections, 7);
    // Its levels still queued never go out (the one in flight had gone);
    // the other groups' go on.
    tick (1);
    const int queuedAtTheClear = midi.getQueueLength();
    unit.clearRequestLog();
    unit.setReplyDelay (5);
    realMsPerTick = 20;
    // The queue goes out in order: once more requests than it held at the
    // clear have reached the unit, every one it held has.
    EXPECT_TRUE (tickUntil ([&] { return (int) unit.getRequestLog().size() > queuedAtTheClear && ! meterRequests().empty(); }));
    // Ids from 20 up are the USB OUT meters. The wait above also made sure that this list is not
    // empty.
    for (int id : meterRequests())
        EXPECT_LT (id, 20);
}

//==============================================================================
// The windows.

TEST_F (ToolWindows, EscapeClosesAndStoresThePlaceWhereTheNextShowingOpens)
{
    ASSERT_TRUE (connectAndInitialise());
    showMeters();
    auto& w = *meters();
    // Moved off its first place, so that reopening there can come only from the stored one.
    w.setTopLeftPosition (w.getX() + 7, w.getY() + 5);
    const auto place = w.getBounds();
    EXPECT_TRUE (press (w, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (w.isVisible());
    EXPECT_TRUE (settings->metersWindowState.isNotEmpty());
    showMeters();
    EXPECT_EQ (w.getBounds(), place);
}

TEST_F (ToolWindows, APlaceWhoseTitleBarCannotBeGrabbedOpensCentredAndOneFarOffOpensOnADisplay)
{
    ASSERT_TRUE (connectAndInitialise());
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    auto& w = *meters();
    // Shown and closed once, so that the window has its real size before places are written by
    // hand with it.
    showMeters();
    w.closeWindow();
    const int width = w.getWidth(), height = w.getHeight();
    // With its top 200 px above the display, a window this tall still has more than 32 px below
    // the display's upper edge. Overlapping the display is therefore not enough to make a place
    // usable.
    ASSERT_GT (height, 200 + 32);

    // The title bar 200 px above the display, the rest of the window on it.
    settings->metersWindowState = juce::String (area.getX() + 20) + " " + juce::String (area.getY() - 200) + " "
                                  + juce::String (width) + " " + juce::String (height);
    showMeters();
    EXPECT_TRUE (ToolWindow::isTitleBarReachable (w.getTitleBarScreenArea()));
    // One pixel of tolerance for halving odd sizes.
    EXPECT_NEAR (w.getBounds().getCentreX(), area.getCentreX(), 1);
    EXPECT_NEAR (w.getBounds().getCentreY(), area.getCentreY(), 1);
    w.closeWindow();

    // Nothing of this place is on a display. The window must be brought onto one, but need not be
    // centred.
    settings->metersWindowState = juce::String (area.getRight() + 5000) + " " + juce::String (area.getBottom() + 5000)
                                  + " " + juce::String (width) + " " + juce::String (height);
    showMeters();
    EXPECT_TRUE (ToolWindow::isTitleBarReachable (w.getTitleBarScreenArea()));
    EXPECT_TRUE (area.contains (w.getTitleBarScreenArea().getCentre()));
}

TEST_F (ToolWindows, TheirCommandsToggleThemAndQuittingWithBothOpenStoresBothPlaces)
{
    ASSERT_TRUE (connectAndInitialise());
    showMeters();
    ASSERT_TRUE (target->invoke (MainContentComponent::ioMetersCommand));
    ASSERT_TRUE (tickUntil ([&] { return ! meters()->isVisible(); }));
    // The panel is hidden along with its window.
    EXPECT_FALSE (meters()->getPanel().isVisible());

    EXPECT_TRUE (preferences->getCommands().canCarryOut (CMD_PRESET_LEVELING));
    showLeveling();
    EXPECT_EQ (leveling()->getName(), "Preset Leveling - TQ5-Edit");
    ASSERT_TRUE (target->invoke (CMD_PRESET_LEVELING));
    EXPECT_FALSE (leveling()->isVisible());
    // Closing drops the page's controls, and the next showing builds them again.
    EXPECT_TRUE (leveling()->getPanel().getControls().empty());

    showMeters();
    showLeveling();
    meters()->setTopLeftPosition (30, 40);
    leveling()->setTopLeftPosition (50, 60);
    // The earlier closings have stored places already. Emptying both means that what is checked
    // below was written by canClose().
    settings->metersWindowState = settings->levelingWindowState = {};
    ASSERT_TRUE (window->canClose());
    EXPECT_FALSE (meters()->isVisible());
    EXPECT_FALSE (leveling()->isVisible());
    EXPECT_TRUE (settings->metersWindowState.startsWith ("30 40"));
    EXPECT_TRUE (settings->levelingWindowState.startsWith ("50 60"));
}

//==============================================================================
// Levelling.

TEST_F (ToolWindows, AllTenControlsOfThePageBuildAndAPresetWithoutOutputTwoDisablesItsControlsAtZero)
{
    // Output 2 is given levels on the unit although the preset lacks the block, so the zeros
    // expected on its meters cannot come from a silent unit.
    unit.setOutputMeterLevel (output1, 16, 0.5f);
    unit.setOutputMeterLevel (output2, 16, 0.5f);
    unit.setOutputMeterLevel (output2, 17, 0.5f);
    ASSERT_TRUE (connectAndInitialise());
    showLeveling();
    auto& panel = leveling()->getPanel();
    ASSERT_EQ (panel.getControls().size(), 10u);
    std::vector<QvMeterCtrl*> meters2;
    QvMeterCtrl* left1 = nullptr;
    for (auto* control : panel.getControls())
        if (auto* meter = dynamic_cast<QvMeterCtrl*> (control))
        {
            if (control->getBlockId() == output2)
                meters2.push_back (meter);
            else if (control->getParameterId() == 16)
                left1 = meter;
        }
    ASSERT_EQ (meters2.size(), 2u);
    ASSERT_NE (left1, nullptr);
    EXPECT_EQ (left1->getMinDb(), -40.0f);
    EXPECT_EQ (left1->getMaxDb(), 10.0f);

    // Four reads for output 2 are two for each of its two meters, so the panel has had time to
    // show a level for the missing block if it were going to.
    ASSERT_TRUE (tickUntil ([&] { return left1->getMeter()->getLevel() > 0.0f && countCommand (25, output2) >= 4; }));
    for (auto* control : panel.getControls())
    {
        auto* c = dynamic_cast<juce::Component*> (control);
        if (control->getBlockId() == output2)
        {
            EXPECT_FALSE (c->isEnabled()) << control->getParameterId();
        }
        else if (control->getBlockId() != 0)
        {
            EXPECT_TRUE (c->isEnabled()) << control->getBlockId() << "/" << control->getParameterId();
        }
    }
    for (auto* meter : meters2)
        EXPECT_EQ (meter->getMeter()->getLevel(), 0.0f);
    EXPECT_TRUE (panel.getSaveButton()->isEnabled());
    // The argument is the output's number, not its block id; -1 says that the output is not on the
    // grid.
    EXPECT_EQ (panel.getOutputPosition (2), -1);
}

TEST_F (ToolWindows, SceneKeysSaveAndTheClosingKeysGoThroughTheApplicationsCommands)
{
    ASSERT_TRUE (connectAndInitialise());
    showLeveling();
    auto& w = leveling()->getPanel();
    unit.clearRequestLog();
    // Scenes count from 0 on the unit, so Ctrl+3 selects scene 2.
    EXPECT_TRUE (press (w, juce::KeyPress ('3', juce::ModifierKeys::ctrlModifier, 0)));
    ASSERT_TRUE (tickUntil ([&] { return unit.getCurrentScene() == 2; }));
    EXPECT_GE (countCommand (36), 1);

    // The save key is pressed once the panel has a valid status again after the scene change.
    ASSERT_TRUE (tickUntil ([&] { return leveling()->getPanel().isStatusValid(); }));
    EXPECT_TRUE (press (w, juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0)));
    ASSERT_TRUE (tickUntil ([&] { return countCommand (38) >= 1; }));
    // The button saves too; its tooltip is the command's.
    auto* save = leveling()->getPanel().getSaveButton();
    EXPECT_TRUE (save->getTooltip().startsWith ("Save"));
    // The first save has to be through the manager's queue, so that the second count can come only
    // from the button.
    ASSERT_TRUE (tickUntil ([&] { return manager->getQueueLength() == 0; }));
    save->triggerClick();
    ASSERT_TRUE (tickUntil ([&] { return countCommand (38) >= 2; }));

    EXPECT_TRUE (press (w, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (leveling()->isVisible());
    EXPECT_TRUE (settings->levelingWindowState.isNotEmpty());
    showLeveling();
    EXPECT_TRUE (press (w, juce::KeyPress ('l', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE (leveling()->isVisible());
}

TEST_F (ToolWindows, TheLedFollowsTheUnitsEditedFlag)
{
    ASSERT_TRUE (connectAndInitialise());
    showLeveling();
    auto* led = leveling()->getPanel().getSaveLed();
    ASSERT_NE (led, nullptr);
    // Saving from the front panel gives a known, unedited start, so the LED has to go off, on and
    // off again by following the unit.
    unit.frontPanelSavePreset (unit.getCurrentPreset());
    ASSERT_FALSE (unit.isEdited());
    ASSERT_TRUE (tickUntil ([&] { return leveling()->getPanel().isStatusValid(); }));
    // The status thread's record catches up with the save in its own time.
    ASSERT_TRUE (tickUntil ([&] {
        DeviceStatus status;
        return manager->getStatus (status) && ! status.isEdited();
    }));
    EXPECT_TRUE (tickUntil ([&] { return ! led->isEnabled(); }));
    // A rename is enough to make the preset count as edited.
    unit.frontPanelRenamePreset ("Levelled");
    ASSERT_TRUE (tickUntil ([&] { return led->isEnabled(); }));
    unit.frontPanelSavePreset (unit.getCurrentPreset());
    EXPECT_TRUE (tickUntil ([&] { return ! led->isEnabled(); }));
}

TEST_F (ToolWindows, WithFiftyQueuedTheLevellingPanelAsksOnlyForItsMeters)
{
    ASSERT_TRUE (connectAndInitialise());
    showLeveling();
    auto& panel = leveling()->getPanel();
    // The panel's rounds under way before the queue fills.
    ASSERT_TRUE (tickUntil ([&] { return ! panel.getPendingRequests().isEmpty(); }));
    fillTheQueue();
    ASSERT_GE (midi.getQueueLength(), 50);
    // What already waits when the queue has filled. From here these counts may fall as replies
    // arrive, but a rise would mean a new request.
    const auto before = pendingCommands (panel);
    realMsPerTick = 20;
    bool metersAsked = false;
    // Each tick while the queue holds fifty: the meters asked, nothing else.
    tickUntilEvery (40, [&] {
        const auto now = pendingCommands (panel);
        // Commands 26 and 57 are the panel's other polls, held back while the queue is full; 25 is
        // the meter read that goes on.
        for (auto command : { 26u, 57u })
            EXPECT_LE (now.count (command), before.count (command));
        metersAsked = metersAsked || now.count (25) > 0;
        // Stops at the first meter read seen, or once the queue is below fifty, where the other
        // polls are allowed again.
        return metersAsked || midi.getQueueLength() < 50;
    });
    EXPECT_TRUE (metersAsked);
    unit.setReplyDelay (0);
}

namespace
{
/** The Output set with two version-bounded levelling pages and a drop-down. */
const char* const twoPageLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<CONFIG name="TQ5-Edit" version="1">
  <Device model="17" majorVersion="1" minorVersion="0"/>
  <EffectLayouts>
    <EditorControls name="Output">
      <EffectVariants>
        <EffectVariant name="Standard">
          <Page name="Config" layout="LAYOUT_MIXER0"><Parameters><Row/></Parameters></Page>
        </EffectVariant>
        <EffectVariant name="LevelingPanel">
          <Page name="Config" pageNum="0" layout="LAYOUT_MIXER0" version_lt="12,0">
            <Parameters><Row>
              <EditorControl type="knob" name="Old" effectName="ID_OUTPUT1" parameterName="OUTPUT_LEVEL" positionExact="50,95"/>
            </Row></Parameters>
          </Page>
          <Page name="Config" pageNum="0" layout="LAYOUT_MIXER0" version_gtet="12,0">
            <Parameters><Row>
              <EditorControl type="knob" name="New" effectName="ID_OUTPUT1" parameterName="OUTPUT_LEVEL" positionExact="50,95"/>
              <EditorControl type="dropdown1" name="Mode" effectName="ID_OUTPUT1" parameterName="OUTPUT_BYPASSMODE" positionExact="200,95"/>
            </Row></Parameters>
          </Page>
        </EffectVariant>
      </EffectVariants>
    </EditorControls>
  </EffectLayouts>
</CONFIG>
)";

struct TwoPageLeveling : ToolWindows
{
    void SetUp() override
    {
        // Set before the base set-up, which builds the panels that use the layout.
        fixtureLayout = twoPageLayout;
        ToolWindows::SetUp();
    }
};
} // namespace

TEST_F (TwoPageLeveling, OpenedBeforeTheUnitIsKnownItsPageIsBuiltAgainWhenTheDefinitionsReadEnds)
{
    // Opened while the definitions the end of "Initialization" asked for are read.
    unit.setFirmware (12, 0);
    ASSERT_TRUE (tickUntil ([&] { return manager->opQueryAllParamDefinitions.isActive(); }));
    // The page is first built without knowing the unit's firmware. No reopening follows, so the
    // two controls checked below come from the panel building it again.
    showLeveling();
    ASSERT_TRUE (connectAndInitialise());
    auto& panel = leveling()->getPanel();
    ASSERT_EQ (panel.getControls().size(), 2u);
    // Controls keep the order of the document: the knob first, the drop-down second.
    auto* dropDown = dynamic_cast<QvDropDownCtrl*> (panel.getControls()[1]);
    ASSERT_NE (dropDown, nullptr);
    EXPECT_GT (dropDown->getItemCount(), 1);
}

TEST_F (TwoPageLeveling, ReopeningAfterAFirmwareChangeBuildsThePageOfTheNewFirmwareAndAListItemGoesAsItsValue)
{
    // 11.2 is below 12.0, so the version_lt page with its single knob applies.
    unit.setFirmware (11, 2);
    ASSERT_TRUE (connectAndInitialise());
    showLeveling();
    auto& panel = leveling()->getPanel();
    ASSERT_EQ (panel.getControls().size(), 1u);
    // The knob's y is the 95 of positionExact plus 28.
    EXPECT_EQ (dynamic_cast<juce::Component*> (panel.getControls()[0])->getY(), 95 + 28);
    // Closes the window, so that the next showLeveling() opens it and builds the page afresh.
    ASSERT_TRUE (target->invoke (CMD_PRESET_LEVELING));

    unit.setFirmware (12, 0);
    // The unit's new version is unknown to the manager until it is asked again, and the page is
    // chosen by the version the manager holds.
    ASSERT_TRUE (manager->queueQueryDeviceVersion());
    ASSERT_TRUE (tickUntil ([&] {
        DeviceInfo info;
        return manager->getDeviceInfo (info, true) && info.firmwareMajor == 12;
    }));
    showLeveling();
    ASSERT_EQ (panel.getControls().size(), 2u);
    auto* dropDown = dynamic_cast<QvDropDownCtrl*> (panel.getControls()[1]);
    ASSERT_NE (dropDown, nullptr);

    // The item is found by its value, since its position in the list need not be the same number.
    int index = -1;
    for (int i = 0; i < dropDown->getItemCount(); ++i)
        if (int value = 0; dropDown->getItemValue (i, value) && value == 3)
            index = i;
    ASSERT_GE (index, 0);
    unit.clearRequestLog();
    dropDown->requestIndex (index);
    ASSERT_TRUE (tickUntil ([&] { return countCommand (9, output1) >= 1; }));
    // Every write logged is checked, so a second one with another value would fail as well.
    for (const auto& e : unit.getRequestLog())
        if (e.isCommand && e.command == 9)
        {
            EXPECT_EQ (e.parameter, 14u);
            float sent;
            // The value field carries the bits of a float. Copied back they must give 3.0, the
            // item's value and not its index.
            std::memcpy (&sent, &e.value, sizeof (sent));
            EXPECT_EQ (sent, 3.0f);
        }
}
