// The effect editor's parameter traffic end to end: the editor over our skin
// and layouts, the device manager with its threads and the simulated unit in
// process, the editor's poll run from the tick driver, and assertions on the
// unit's request log.
#include "editor/TQ5EffectEditorContent.h"

#include "editor/EditorSimRig.h"

#include "device/link/framing/TrevCommand.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/SysExTransaction.h"
#include "support/MessageLoop.h"
#include "support/PickerDriving.h"
#include "controls/QvGraphCtrl.h"
#include "controls/QvToggleCtrl.h"
#include "editor/EffectEditorHost.h"
#include "grid/globalblock/GlobalBlockCtrl.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "sim/SimParameterDefinitions.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXToggleButton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace
{
struct Host : EffectEditorHost
{
    bool isEditorCovered() const override { return covered; }
    PickerWindow* getPickerWindow() override { return &picker; }
    void performCommand (int id) override { commands.push_back (id); }
    bool covered = false;
    testsupport::PickerSkin skin;
    std::unique_ptr<PickerWindowComponent> shared = testsupport::makeSharedPicker (skin.skin);
    PickerWindowComponent& picker = *shared;
    std::vector<int> commands;
};

/** The editor with a cabinet picker open as the unit's class opens one. */
struct Editor : TQ5EffectEditorContent
{
    using TQ5EffectEditorContent::TQ5EffectEditorContent;
    void openCabinetPickerFor (juce::uint16 controlId, juce::uint16 bank, juce::uint16 number,
                               const std::vector<SLC_ITEM>& items)
    {
        cabinetPicker.controlId = controlId;
        cabinetPicker.blockId = getShownBlockId();
        cabinetPicker.bankParameter = bank;
        cabinetPicker.numberParameter = number;
        if (auto* picker = host != nullptr ? host->getPickerWindow() : nullptr)
            picker->showPicker (this, items, {}, -1, false, {});
    }
};

struct EditorSim : ::testing::Test, editortest::EditorSimRig
{
    void SetUp() override
    {
        ASSERT_TRUE (loadResources());
        ASSERT_TRUE (sim.connect());
        makeEditor (layouts);
        sim.unit.clearRequestLog();
    }

    /** The editor over a layout manager (the fixture's or a test's own). */
    void makeEditor (EffectLayoutManager& layoutManager)
    {
        ASSERT_TRUE (remakeEditor (editor, layoutManager, &host));
    }

    void TearDown() override { finish (editor); }

    /** The first control of the class on any page of the shown block. */
    template <typename T>
    T* findOnAnyPage (const std::function<bool (T&)>& accept = nullptr)
    {
        for (int page = 0; page < EffectEditorContent::pageTabCount; ++page)
        {
            editor->showPageIndex (page);
            for (auto* control : editor->getPageControls())
                if (auto* c = dynamic_cast<T*> (control))
                    if (c->getParameterId() != 0xFFFF && (c->getBlockId() == 0 || c->getBlockId() == editor->getShownBlockId()) && (accept == nullptr || accept (*c)))
                        return c;
        }
        return nullptr;
    }

    /** An on/off parameter of the Amp block. */
    int onOffParameter() const
    {
        for (const auto& d : sim::SimParameterDefinitions::get().ofType (10))
            if (d.valueStrings.size() == 2 && d.valueStrings[0] == "OFF")
                return d.id;
        return -1;
    }

    /** A toggle bound to a parameter of the Amp block, reporting to the editor. */
    std::unique_ptr<VYXToggleButton> makeToggle (int parameter)
    {
        juce::Rectangle<int> bounds (0, 0, 40, 20);
        juce::Image off (juce::Image::ARGB, 40, 20, true), on (juce::Image::ARGB, 40, 20, true);
        auto toggle = std::make_unique<VYXToggleButton> (bounds, 0, 0, off, on);
        toggle->setBlockId (amp);
        toggle->setParameterId ((juce::uint16) juce::jmax (0, parameter));
        toggle->addChangeListener (editor.get());
        return toggle;
    }

    /** The sets of one parameter in the unit's log, in order. */
    std::vector<std::pair<int, float>> setsOf (int block, int parameter) const
    {
        std::vector<std::pair<int, float>> out;
        for (const auto& e : sim.unit.getRequestLog())
            if (e.isCommand && (int) e.block == block && (int) e.parameter == parameter
                && ((e.command >= 9 && e.command <= 16) || e.command == 82))
                out.push_back ({ (int) e.command, e.valueAsFloat() });
        return out;
    }

    bool settle()
    {
        return sim.tickUntil ([this] { return editor->getPendingRequests().isEmpty() && editor->getPendingChange (0).blockId == 0; });
    }

    /** Ticks for a while of real time. */
    void tickFor (int ms) { sim.tickUntil ([] { return false; }, ms); }

    /** Ticks until what count counts in the unit's log has grown by more: how
        a test sees that something was not sent, counting requests the editor
        keeps queueing a cycle apart, so the last of them was queued after
        anything the ticks before could have sent. */
    bool tickUntilMore (const std::function<int()>& count, int more)
    {
        const int from = count();
        return sim.tickUntil ([&] { return count() >= from + more; });
    }

    /** The change-counter queries of the value poll that reached the unit. */
    int countersAsked() const { return sim.unit.countRequests (OP_COMMAND, 131); }

    /** Value requests (26, 27) per parameter of a block since the log was cleared. */
    std::map<int, int> readsOf (int block) const
    {
        std::map<int, int> out;
        for (const auto& e : sim.unit.getRequestLog())
            if (e.isCommand && (int) e.block == block && (e.command == 26 || e.command == 27))
                ++out[(int) e.parameter];
        return out;
    }

    TQ5EffectLayoutManager graphLayouts; // a test's own layouts, kept past the editor
    Host host;
    std::unique_ptr<Editor> editor;
    const juce::uint16 amp = (juce::uint16) firstBlockOfType (10);
};
} // namespace

TEST_F (EditorSim, EachKindOfControlSendsItsCommand)
{
    editor->selectBlock (amp, false);
    auto* knob = findOnAnyPage<VYXRotaryKnob> ([] (VYXRotaryKnob& k) { return k.getRangeMax() > k.getRangeMin(); });
    ASSERT_NE (knob, nullptr);
    knob->setPosition (0.25f);
    knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    ASSERT_TRUE (settle());
    ASSERT_FALSE (setsOf (amp, knob->getParameterId()).empty());
    EXPECT_EQ (setsOf (amp, knob->getParameterId()).back(), std::make_pair (82, 0.25f));

    // The same knob with an execute message sends command 16 with its value.
    knob->setMessageId (16);
    knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (setsOf (amp, knob->getParameterId()).back(), std::make_pair (16, 0.25f));
    knob->setMessageId (-1);

    auto toggle = makeToggle (onOffParameter());
    for (bool on : { true, false })
    {
        toggle->setOn (on);
        toggle->broadcastChange (VYXEffectParam::CHANGE_VALUE, true, 0);
        ASSERT_TRUE (settle());
        EXPECT_EQ (setsOf (amp, toggle->getParameterId()).back(), std::make_pair (82, on ? 1.0f : 0.0f)) << on;
    }
    // The page's own toggles do the same.
    if (auto* pageToggle = findOnAnyPage<QvToggleCtrl>())
        for (bool on : { true, false })
        {
            pageToggle->setToggleState (on);
            pageToggle->broadcastChange (VYXEffectParam::CHANGE_VALUE, true, 0);
            ASSERT_TRUE (settle());
            EXPECT_EQ (setsOf (amp, pageToggle->getParameterId()).back(), std::make_pair (82, on ? 1.0f : 0.0f)) << on;
        }

    // The header's type list is a drop-down of the page's kind.
    auto* dropDown = editor->getTypeDropDown();
    ASSERT_NE (dropDown, nullptr);
    ASSERT_GT (dropDown->getItemCount(), 2);
    int value = 0;
    ASSERT_TRUE (dropDown->getItemValue (2, value));
    dropDown->setSynchronousEvents();
    dropDown->requestIndex (2);
    ASSERT_TRUE (settle());
    EXPECT_EQ (setsOf (amp, dropDown->getParameterId()).back(), std::make_pair (9, (float) value));
}

TEST_F (EditorSim, ATypedLevelIsSentAsAGainFactorBeforeTwelve)
{
    // The unit's level parameters are of display kind 6.
    int level = -1;
    for (const auto& d : sim::SimParameterDefinitions::get().ofType (10))
        if (d.units == 1 && d.kind == sim::SimParameterDefinition::kindContinuous && d.maximum >= 6.0f)
            level = d.id;
    ASSERT_GE (level, 0);
    auto definition = sim.effects.findParameterDefinition (amp, (juce::uint16) level);
    ASSERT_NE (definition, nullptr);
    auto values = definition->getValues();
    values.typeWord = (values.typeWord & ~0xF0) | (6 << 4);
    definition->setValues (values);

    struct Case { juce::uint32 major; float sent; };
    const float scale = values.displayScale != 0.0f ? values.displayScale : 1.0f;
    for (auto c : { Case { 11, std::pow (10.0f, 6.0f / 20.0f) }, Case { 12, 6.0f / scale } })
    {
        DeviceInfo info;
        sim.manager.getDeviceInfo (info, false);
        info.firmwareMajor = c.major;
        info.firmwareMinor = 0;
        editor->setUnitIdentity (info);
        sim.unit.setFirmware ((int) c.major, 0);
        editor->setParameterFromDisplayValue (amp, (juce::uint16) level, 6.0f);
        ASSERT_TRUE (settle());
        ASSERT_FALSE (setsOf (amp, level).empty());
        EXPECT_EQ (setsOf (amp, level).back().first, 9);
        EXPECT_NEAR (setsOf (amp, level).back().second, c.sent, 1e-3) << c.major;
        EXPECT_NEAR (sim.unit.getParameter (amp, level), 6.0f, 1e-2) << "the unit takes 6 dB either way";
    }
}

TEST_F (EditorSim, ABypassDrivenByAModifierWarnsAndSendsNothing)
{
    editor->selectBlock (amp, false);
    const int bypass = bypassParamOfBlock (amp);
    ASSERT_GE (bypass, 0);
    auto toggle = makeToggle (bypass);
    toggle->setModifierEnabled (true);
    sim.alerts.clear();
    sim.unit.clearRequestLog();
    toggle->broadcastChange (VYXEffectParam::CHANGE_VALUE, true, 0);
    ASSERT_TRUE (tickUntilMore ([this] { return countersAsked(); }, 2));
    EXPECT_TRUE (setsOf (amp, bypass).empty());
    const auto shown = sim.alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "TQ5-Edit");
    EXPECT_TRUE (shown[0].message.startsWith ("This block's Bypass parameter is currently controlled by a modifier."));

    // Without the modifier the same gesture is sent.
    toggle->setModifierEnabled (false);
    toggle->broadcastChange (VYXEffectParam::CHANGE_VALUE, true, 0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (setsOf (amp, bypass).size(), 1u);
}

TEST_F (EditorSim, AGlobalLinkChoiceReachesTheUnitAndTheLabelFollowsItsBlockState)
{
    auto* control = editor->getGlobalBlockCtrl();
    ASSERT_NE (control, nullptr);
    editor->selectBlock (amp, false);
    ASSERT_TRUE (sim.tickUntil ([&] { return control->isVisible(); }));
    EXPECT_EQ (control->getValueLabel()->getText(), "(Unlinked)");

    // (menu result, what the unit receives as parameter and value, the label after it)
    struct Case { const char* what; int result; int parameter, value; const char* label; };
    const Case cases[] = {
        { "link to G3", (2 << 16) + 1, 3, 0, "Linked to: G3" },
        { "load from G5", (4 << 16) + 2, 5, 1, "Linked to: G3" },
        { "unlink", (3 << 16) + 4, 0, 0, "(Unlinked)" },
        { "link to and load from G8", (7 << 16) + 3, 8, 2, "Linked to: G8" },
    };
    for (const auto& c : cases)
    {
        sim.unit.clearRequestLog();
        control->handleMenuResult (c.result);
        ASSERT_TRUE (sim.tickUntil ([&] { return sim.unit.countRequests (OP_COMMAND, trevSetGlobalLink.model17) == 1; }))
            << c.what;
        for (const auto& e : sim.unit.getRequestLog())
            if (e.isCommand && e.command == trevSetGlobalLink.model17)
            {
                EXPECT_EQ ((int) e.block, (int) amp) << c.what;
                EXPECT_EQ ((int) e.parameter, c.parameter) << c.what;
                EXPECT_EQ ((int) e.value, c.value) << c.what;
                EXPECT_FALSE (e.refused) << c.what;
            }
        EXPECT_TRUE (sim.tickUntil ([&] { return control->getValueLabel()->getText() == c.label; }))
            << c.what << ": " << control->getValueLabel()->getText();
    }

    // Activating the control sends nothing.
    sim.unit.clearRequestLog();
    control->setPendingAction (GlobalBlockCtrl::activated, 0);
    ASSERT_TRUE (tickUntilMore ([this] { return countersAsked(); }, 2));
    EXPECT_EQ (sim.unit.countRequests (OP_COMMAND, trevSetGlobalLink.model17), 0);
}

TEST_F (EditorSim, AKnobDragKeepsAboutOneSetOutstandingAndUndoAndRedoResend)
{
    editor->selectBlock (amp, false);
    auto* knob = findOnAnyPage<VYXRotaryKnob> ([] (VYXRotaryKnob& k) { return k.getRangeMax() > k.getRangeMin(); });
    ASSERT_NE (knob, nullptr);
    const auto p = knob->getParameterId();
    // The value cache holds the knob's value once the poll has read it, so
    // the drag can be undone.
    ASSERT_TRUE (sim.tickUntil ([&] {
        ParamValue v;
        return sim.effects.getParameterInfo (amp, p, 0, v);
    }));
    const float before = sim.unit.getParameter (amp, p);

    sim.latencyUs = 5000;
    sim.unit.clearRequestLog();
    const int moves = 300;
    int ticks = 0;
    const auto start = juce::Time::getMillisecondCounter();
    for (int i = 1; i <= moves; ++i)
    {
        knob->setPosition ((float) i / (float) moves);
        knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
        if (i % 33 == 0)
        {
            sim.driver.tick();
            ++ticks;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    ASSERT_TRUE (settle());
    const auto elapsedTicks = ticks + 1 + (int) (juce::Time::getMillisecondCounter() - start) / 33;
    const auto sets = setsOf (amp, p);
    ASSERT_GE (sets.size(), 2u);
    EXPECT_LE ((int) sets.size(), elapsedTicks + 2) << "at most one set leaves per serviced reply";
    EXPECT_LT ((int) sets.size(), moves / 4);
    EXPECT_EQ (sets.back(), std::make_pair (82, 1.0f)) << "the last position always reaches the unit";

    sim.latencyUs = 0;
    ASSERT_TRUE (editor->getUndoManager().canUndo());
    editor->getUndoManager().undo();
    ASSERT_TRUE (settle());
    EXPECT_NEAR (sim.unit.getParameter (amp, p), before, 1e-2) << "undo sends the value from before the drag";
    editor->getUndoManager().redo();
    ASSERT_TRUE (settle());
    EXPECT_EQ (setsOf (amp, p).back(), std::make_pair (82, 1.0f));
}

TEST_F (EditorSim, AKnobMovedBeforeItsValueWasReadIsUndoneToTheValueTheReadBrings)
{
    editor->selectBlock (amp, false);
    auto* knob = findOnAnyPage<VYXRotaryKnob> ([] (VYXRotaryKnob& k) { return k.getRangeMax() > k.getRangeMin(); });
    ASSERT_NE (knob, nullptr);
    const int p = knob->getParameterId();
    const float first = sim.unit.getParameter (amp, p);

    // The knob's first read is held at the unit, answered, until the knob has moved.
    std::atomic<bool> held { false }, release { false };
    sim.setReplyFilter ([&] (const juce::MidiMessage&, std::vector<juce::MidiMessage>&) {
        const auto log = sim.unit.getRequestLog();
        if (held || log.empty())
            return;
        const auto& e = log.back();
        if (e.isCommand && (int) e.block == amp && (int) e.parameter == p && (e.command == 26 || e.command == 27 || e.command == 2))
        {
            held = true;
            const auto start = juce::Time::getMillisecondCounter();
            while (! release && juce::Time::getMillisecondCounter() - start < 10000)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });
    sim.unit.clearRequestLog();
    editor->resetPollState();
    ASSERT_TRUE (sim.tickUntil ([&] { return held.load(); }, 5000));
    ParamValue cached;
    ASSERT_FALSE (sim.effects.getParameterInfo (amp, p, 0, cached));

    knob->setPosition (knob->getPosition() > 0.5f ? 0.1f : 0.9f);
    knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    EXPECT_FALSE (editor->getUndoManager().canUndo()) << "no value to go back to yet";
    release = true;
    EXPECT_TRUE (sim.tickUntil ([&] { return editor->getUndoManager().canUndo(); }, 3000));
    ASSERT_TRUE (settle());
    sim.setReplyFilter (nullptr);
    ASSERT_EQ (setsOf (amp, p).size(), 1u) << "the move is sent once, when it is made";
    ASSERT_NE (sim.unit.getParameter (amp, p), first);

    ASSERT_TRUE (editor->getUndoManager().undo());
    ASSERT_TRUE (settle());
    EXPECT_NEAR (sim.unit.getParameter (amp, p), first, 1e-3) << "undo sends the unit's first value";
}

TEST_F (EditorSim, ValuePollsPauseWhileCoveredOrFiftyAreQueued)
{
    editor->selectBlock (amp, false);
    EXPECT_TRUE (sim.tickUntil ([&] { return editor->getPollCycleCount (0) > 0; }));
    const int runs = editor->getPollCycleCount (0);
    EXPECT_GT (runs, 0);

    // Covered until two of the device manager's status requests have reached
    // the unit: a status period apart, several value periods, so a value
    // poll was due meanwhile.
    host.covered = true;
    sim.unit.clearRequestLog();
    const auto statusRequests = [&] { return sim.unit.countRequests (OP_COMMAND, (int) trevCommandForModel (TREV_GET_STATUS, 17)); };
    ASSERT_TRUE (sim.tickUntil ([&] { return statusRequests() >= 2; }));
    EXPECT_EQ (editor->getPollCycleCount (0), runs) << "covered";
    host.covered = false;

    // The full-queue boundary of 50 with the queue standing where the test
    // puts it. An open overlay stops the polling loop (its periods are 0),
    // so the only requesters left queue on the message thread; the carrier
    // holds a request of the test's own in flight (its time-out far off), so
    // nothing leaves the queue; and before every tick the test's own filler
    // requests are added or cancelled to stand the queue at the length, so
    // what the editor's meter cycle queued on the last tick does not count.
    sim.driver.setOverlayOpen (true);
    juce::MidiMessage heldRequest;
    {
        TrevCommandCodec codec;
        codec.setModel (17);
        TrevCommand r;
        r.command = 27;
        r.block = amp;
        ASSERT_TRUE (codec.buildCommandMessage (heldRequest, r));
    }
    struct Gate
    {
        std::mutex lock;
        std::condition_variable changed;
        bool holding = true, reached = false;
        void release()
        {
            {
                const std::lock_guard<std::mutex> l (lock);
                holding = false;
            }
            changed.notify_all();
        }
    };
    auto gate = std::make_shared<Gate>();
    // However the test ends, the carrier goes on.
    struct ReleaseOnExit
    {
        std::shared_ptr<Gate> gate;
        ~ReleaseOnExit() { gate->release(); }
    } releaseOnExit { gate };
    sim.setReplyFilter ([gate, heldRequest] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&) {
        if (request.getRawDataSize() != heldRequest.getRawDataSize()
            || std::memcmp (request.getRawData(), heldRequest.getRawData(), (size_t) request.getRawDataSize()) != 0)
            return;
        std::unique_lock<std::mutex> l (gate->lock);
        gate->reached = true;
        gate->changed.wait (l, [&gate] { return ! gate->holding; });
    });
    // Once the polling loop has seen its periods at 0 and what it had asked
    // is answered, the held request goes out.
    ASSERT_TRUE (sim.tickUntil ([&] { return sim.intervals.statusPollIntervalMs.load() == 0u; }));
    auto held = std::make_shared<SysExTransaction> (heldRequest);
    held->setTimeout (10 * 60 * 1000);
    ASSERT_TRUE (sim.midi.queueTransaction (held));
    const auto reached = [&gate] { const std::lock_guard<std::mutex> l (gate->lock); return gate->reached; };
    ASSERT_TRUE (sim.tickUntil ([&] { return reached() && held->getSendTime() != 0; }));

    QvComponentComm others (QvComponentComm::Services { &sim.midi, nullptr, nullptr, nullptr });
    others.setModelByte (17);
    std::vector<SysExTransactionPtr> filler;
    // Stands the queue at the length: fillers added, or cancelled one at a
    // time, each cancel waited for until the engine has purged it.
    const auto standAt = [&] (int length) {
        while (sim.midi.getQueueLength() < length)
            filler.push_back (others.requestParameterValue (amp, 0));
        while (sim.midi.getQueueLength() > length && ! filler.empty())
        {
            const int before = sim.midi.getQueueLength();
            sim.midi.cancelTransactions ({ filler.back() });
            filler.pop_back();
            sim.midi.purgeCancelledTransactions();
            if (! testsupport::pumpUntil ([&] { return sim.midi.getQueueLength() < before; }))
                return false;
        }
        return sim.midi.getQueueLength() == length && sim.idle();
    };
    // Ticks with the queue stood at the length before every tick, until done.
    const auto tickAt = [&] (int length, const std::function<bool()>& done) {
        bool stood = true;
        const bool reachedDone = sim.tickUntil ([&] {
            if (done())
                return true;
            stood = stood && standAt (length);
            return ! stood;
        });
        return reachedDone && stood;
    };
    for (const int length : { 51, 50 })
    {
        const int polls = editor->getPollCycleCount (0), meterRuns = editor->getPollCycleCount (2);
        // Five meter cycles (which go on at any length), more than a value
        // period: a poll was due.
        ASSERT_TRUE (tickAt (length, [&] { return editor->getPollCycleCount (2) >= meterRuns + 5; }))
            << sim.midi.getQueueLength() << " queued, not " << length;
        EXPECT_EQ (editor->getPollCycleCount (0), polls) << "no value poll while " << length << " are queued";
    }
    const int polls = editor->getPollCycleCount (0);
    EXPECT_TRUE (tickAt (49, [&] { return editor->getPollCycleCount (0) > polls; })) << "a value poll with 49 queued";

    others.cancelAll();
    gate->release();
    sim.setReplyFilter ({});
    sim.driver.setOverlayOpen (false);
    EXPECT_TRUE (sim.tickUntil ([&] { return sim.midi.getQueueLength() == 0; }));
}

TEST_F (EditorSim, WithCountingOnEachControlIsReadOnceAfterTheBuildAndAgainOnlyAfterAChange)
{
    ASSERT_TRUE (editor->getWatchedBlocks().isSetCountingOn());
    sim.unit.clearRequestLog();
    editor->selectBlock (amp, false);
    // Until the build's reads are in, however late a loaded machine lets them
    // go out; then three rounds of the change counter longer to count them.
    EXPECT_TRUE (sim.tickUntil ([&] {
        return ! readsOf (amp).empty() && editor->getDueReadCount() == 0 && editor->getPendingRequests().isEmpty();
    }));
    ASSERT_TRUE (tickUntilMore ([this] { return countersAsked(); }, 3));
    const auto first = readsOf (amp);
    ASSERT_FALSE (first.empty());
    for (const auto& [parameter, count] : first)
        EXPECT_EQ (count, 1) << parameter << ": read once for the build; the unit's first count is no change";

    sim.unit.clearRequestLog();
    EXPECT_TRUE (sim.tickUntil ([&] { return sim.unit.countRequests (OP_COMMAND, 131) > 0; }));
    ASSERT_TRUE (tickUntilMore ([this] { return countersAsked(); }, 3));
    EXPECT_TRUE (readsOf (amp).empty()) << "no reads while the unit reports no change";
    EXPECT_GT (sim.unit.countRequests (OP_COMMAND, 131), 0) << "only the change counter is asked";

    int p = -1;
    for (auto* control : editor->getPageControls())
        if (control->getParameterId() != 0xFFFF && control->getBlockId() == amp)
            p = control->getParameterId();
    ASSERT_GE (p, 0);
    sim.unit.frontPanelSetParameter (amp, p, 1.0f);
    EXPECT_TRUE (sim.tickUntil ([&] { return readsOf (amp)[p] >= 1; }));
    EXPECT_GE (readsOf (amp)[p], 1) << "a change at the unit is read back";
}

TEST_F (EditorSim, PickerResultsSetTheCabinetCloseTheCabinetPickerRefreshAndManage)
{
    const auto cab = (juce::uint16) firstBlockOfType (11);
    editor->selectBlock (cab, false);
    std::vector<SLC_ITEM> items (2);
    items[0].id = 5;
    items[0].text = "F1.0006";
    items[1].id = 2 * 1024 + 2; // the third cabinet of the user bank
    items[1].text = "U.3";
    auto& picker = host.picker;

    struct Case { bool pinned; bool openAfter; };
    for (auto c : { Case { false, false }, Case { true, true } })
    {
        sim.unit.clearRequestLog();
        editor->openCabinetPickerFor (0xFF00, 0, 4, items);
        picker.setPinned (c.pinned);
        ASSERT_TRUE (testsupport::clickPickerItem (picker, 2050));
        // Until both sets are in, however late a loaded machine lets the
        // picker's change message and the sets go.
        EXPECT_TRUE (sim.tickUntil ([&] { return ! setsOf (cab, 0).empty() && ! setsOf (cab, 4).empty(); }));
        ASSERT_TRUE (settle());
        EXPECT_EQ (setsOf (cab, 0), (std::vector<std::pair<int, float>> { { 9, 2.0f } })) << "bank: 2050 / 1024";
        EXPECT_EQ (setsOf (cab, 4), (std::vector<std::pair<int, float>> { { 9, 2.0f } })) << "number: 2050 mod 1024";
        EXPECT_EQ (picker.isPickerShowing(), c.openAfter) << c.pinned;
        EXPECT_EQ (editor->isPickerPending(), c.openAfter) << c.pinned;
        EXPECT_FALSE (editor->getUndoManager().canUndo()) << "a picked cabinet is not an undo step";
    }

    // Closed without a choice: the picker goes and nothing is sent.
    sim.unit.clearRequestLog();
    ASSERT_TRUE (testsupport::escapePicker (picker));
    ASSERT_TRUE (tickUntilMore ([this] { return countersAsked(); }, 2));
    EXPECT_FALSE (picker.isPickerShowing());
    EXPECT_FALSE (editor->isPickerPending());
    EXPECT_TRUE (setsOf (cab, 0).empty());

    // Manage closes the picker and opens the cabinet manager.
    editor->openCabinetPickerFor (0xFF01, 1, 5, items);
    ASSERT_TRUE (testsupport::pressPickerButton (picker, "btnManage"));
    EXPECT_TRUE (sim.tickUntil ([&] { return ! picker.isPickerShowing() && ! editor->isPickerPending() && ! host.commands.empty(); }));
    EXPECT_FALSE (picker.isPickerShowing());
    EXPECT_FALSE (editor->isPickerPending());
    EXPECT_EQ (host.commands, std::vector<int> { 1303 });

    // Refresh reads the unit's cabinet names again.
    editor->openCabinetPickerFor (0xFF01, 1, 5, items);
    editor->handlePickerResult (PickerWindow::refresh, -1);
    EXPECT_TRUE (sim.manager.opRefreshCabinetNames.isActive());
    EXPECT_TRUE (editor->isPickerPending()) << "the picker stays open for the fresh names";
    sim.tickUntil ([&] { return ! sim.manager.opRefreshCabinetNames.isActive(); });
}

TEST_F (EditorSim, WithCountingOnAChangeRightAfterTheBuildsReadIsReadBack)
{
    // The unit changes a value just after answering the page's first read of
    // it: the change counts that follow must not pass that change as the
    // state the page was read at.
    editor->selectBlock (amp, false);
    int p = -1;
    for (auto* control : editor->getPageControls())
        if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control); knob != nullptr && knob->getParameterId() != 0xFFFF
            && (knob->getBlockId() == 0 || knob->getBlockId() == amp) && knob->getRangeMax() > knob->getRangeMin())
            p = knob->getParameterId();
    ASSERT_GE (p, 0);
    std::atomic<bool> changed { false };
    sim.setReplyFilter ([&] (const juce::MidiMessage&, std::vector<juce::MidiMessage>&) {
        const auto log = sim.unit.getRequestLog();
        if (changed || log.empty())
            return;
        const auto& e = log.back();
        if (e.isCommand && (int) e.block == amp && (int) e.parameter == p && (e.command == 26 || e.command == 27))
        {
            sim.unit.frontPanelSetParameter (amp, p, 0.75f * sim::SimParameterDefinitions::get().find (amp, p)->maximum);
            changed = true;
        }
    });
    sim.unit.clearRequestLog();
    editor->resetPollState();
    EXPECT_TRUE (sim.tickUntil ([&] { return changed.load() && readsOf (amp)[p] >= 2; }));
    sim.setReplyFilter (nullptr);
    ASSERT_TRUE (changed.load());
    EXPECT_GE (readsOf (amp)[p], 2) << "the change after the first read is read back";
}

TEST_F (EditorSim, WithCountingOnADragsOwnChangesAreReadBackOnlyOnceItPausesAndOneReadAtATime)
{
    editor->selectBlock (amp, false);
    auto* knob = findOnAnyPage<VYXRotaryKnob> ([] (VYXRotaryKnob& k) { return k.getRangeMax() > k.getRangeMin(); });
    ASSERT_NE (knob, nullptr);
    ASSERT_TRUE (sim.tickUntil ([&] { return editor->getDueReadCount() == 0 && editor->getPendingRequests().isEmpty(); }));
    tickFor (300);

    sim.unit.clearRequestLog();
    int mostInFlight = 0;
    for (int i = 1; i <= 40; ++i)
    {
        knob->setPosition ((float) i / 40.0f);
        knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
        sim.tickUntil ([] { return false; }, 5);
    }
    // Once the drag has paused the page is read again, one read in flight at a time.
    ASSERT_TRUE (sim.tickUntil ([&] {
        int reads = 0;
        for (const auto& t : editor->getPendingRequests())
        {
            TrevCommand c;
            if (t != nullptr && parseCommandMessage (t->request, c) && (c.command == 26 || c.command == 27))
                ++reads;
        }
        mostInFlight = juce::jmax (mostInFlight, reads);
        return editor->getDueReadCount() == 0 && editor->getPendingRequests().isEmpty() && ! readsOf (amp).empty();
    }));

    juce::uint32 lastSet = 0, firstRead = 0xFFFFFFFF;
    for (const auto& e : sim.unit.getRequestLog())
        if (e.isCommand && (int) e.block == amp)
        {
            if (e.command == 82)
                lastSet = e.receivedAtMs;
            else if (e.command == 26 || e.command == 27)
                firstRead = juce::jmin (firstRead, e.receivedAtMs);
        }
    ASSERT_NE (lastSet, 0u);
    EXPECT_GE (firstRead, lastSet + 90) << "no re-read while the drag goes on, and one value period after it";
    EXPECT_GE (readsOf (amp)[knob->getParameterId()], 1) << "the dragged knob is read back too";
    EXPECT_EQ (mostInFlight, 1) << "the re-reads go one at a time";
}

TEST_F (EditorSim, GraphsAskForEachTracesNumberAndItsCurveOnlyWhenTheNumberChanges)
{
    // Our layouts carry no graph: a Chorus page of the test's own has one
    // with two traces whose cursor follows the rate.
    graphLayouts.registerNameTables();
    auto doc = juce::parseXML (juce::String (R"(<CONFIG name="TQ5-Edit" version="1"><EffectLayouts>
      <EditorControls name="Chorus"><EffectVariants><EffectVariant name="Standard">
        <Page name="Main" pageNum="0" layout="LAYOUT_MIXER1"><Parameters><Row>
          <EditorControl type="graph3" name="Curve" graphIndex="0,1" graphMarkerX="CHORUS_RATE" col="0"/>
        </Row></Parameters></Page>
      </EffectVariant></EffectVariants></EditorControls></EffectLayouts></CONFIG>)"));
    graphLayouts.loadLayouts (doc.get());
    makeEditor (graphLayouts);
    const auto block = (juce::uint16) firstBlockOfType (16);
    editor->selectBlock (block, false);
    QvGraphCtrl* graph = nullptr;
    for (auto* control : editor->getPageControls())
        if (auto* g = dynamic_cast<QvGraphCtrl*> (control))
            graph = g;
    ASSERT_NE (graph, nullptr);
    juce::Array<int> enabled;
    for (int t = 0; t < QvGraphCtrl::traceCount; ++t)
        if (graph->isTraceEnabled (t))
            enabled.add (t);

    auto countOf = [&] (int command, int trace) {
        int n = 0;
        for (const auto& e : sim.unit.getRequestLog())
            if (e.isCommand && (int) e.command == command && (int) e.block == block && (int) e.parameter == trace)
                ++n;
        return n;
    };

    for (int t : enabled)
        sim.unit.setGraphCurve (block, t, std::vector<float> (128, 0.25f + 0.1f * (float) t));
    sim.unit.clearRequestLog();
    // Three graph cycles at least, however slowly a loaded machine runs them.
    EXPECT_TRUE (sim.tickUntil ([&] {
        for (int t : enabled)
            if (countOf (34, t) <= 2 || countOf (35, t) < 1 || graph->getDisplay()->getCurve (t) == nullptr)
                return false;
        return true;
    }));
    for (int t : enabled)
    {
        EXPECT_GT (countOf (34, t), 2) << "trace " << t << ": its number is asked for on every graph cycle";
        EXPECT_EQ (countOf (35, t), 1) << "trace " << t << ": its curve only once, for the one number";
        const auto* curve = graph->getDisplay()->getCurve (t);
        ASSERT_NE (curve, nullptr) << t;
        EXPECT_GT (curve->pointCount, 0) << t;
    }

    EXPECT_GT (sim.unit.countRequests (OP_COMMAND, 25), 0) << "the traces' cursor parameter is read as a float";

    // A new curve on the unit is fetched once more.
    sim.unit.setGraphCurve (block, enabled[0], std::vector<float> (128, 0.5f));
    sim.unit.clearRequestLog();
    EXPECT_TRUE (sim.tickUntil ([&] { return countOf (35, enabled[0]) >= 1; }));
    // Two more graph cycles: a curve asked again would have gone by then.
    ASSERT_TRUE (tickUntilMore ([&] { return countOf (34, enabled[0]); }, 2));
    EXPECT_EQ (countOf (35, enabled[0]), 1);
    if (enabled.size() > 1)
    {
        EXPECT_EQ (countOf (35, enabled[1]), 0) << "the other traces' curves did not change";
    }

    // Concatenated, the traces share one number: it is asked for once a cycle,
    // and a change fetches every enabled trace's curve.
    if (enabled.size() > 1)
    {
        auto settings = graph->getSettings();
        settings.concatenate = true;
        graph->setGraphSettings (settings);
        ASSERT_TRUE (graph->isConcatenated());
        tickFor (200);
        sim.unit.setGraphCurve (block, enabled[0], std::vector<float> (128, 0.75f));
        sim.unit.clearRequestLog();
        EXPECT_TRUE (sim.tickUntil ([&] {
            for (int t : enabled)
                if (countOf (35, t) < 1)
                    return false;
            return true;
        }));
        const auto numbersAsked = [&] {
            int n = 0;
            for (int t : enabled)
                n += countOf (34, t);
            return n;
        };
        ASSERT_TRUE (tickUntilMore (numbersAsked, 2));
        int asked = 0;
        for (int t : enabled)
            asked += countOf (34, t);
        EXPECT_GT (asked, 0);
        EXPECT_EQ (countOf (34, enabled[1]), 0) << "only the first due trace asks";
        for (int t : enabled)
            EXPECT_EQ (countOf (35, t), 1) << "trace " << t;
    }
}

TEST_F (EditorSim, AControlWhoseDefinitionIsNotReadYetWaitsAndSendsNothingUntilTheReadEnds)
{
    // A fresh install: no definition of the unit is held yet.
    sim.effects.clearDefinitions();
    editor->selectBlock (amp, false);
    auto* knob = findOnAnyPage<VYXRotaryKnob>();
    ASSERT_NE (knob, nullptr);
    const auto p = knob->getParameterId();
    EXPECT_FALSE (knob->isEnabled()) << "it shows that it waits";
    sim.unit.frontPanelSetParameter (amp, p, sim::SimParameterDefinitions::get().find (amp, p)->maximum);
    const float before = sim.unit.getParameter (amp, p);
    sim.unit.clearRequestLog();
    for (auto change : { VYXEffectParam::CHANGE_KNOB_VALUE, VYXEffectParam::CHANGE_STEP_DOWN_FINE, VYXEffectParam::CHANGE_RESET })
        knob->broadcastChange (change, true, 0);
    ASSERT_TRUE (settle());
    EXPECT_TRUE (setsOf (amp, p).empty()) << "nothing made up reaches the unit";
    EXPECT_FLOAT_EQ (sim.unit.getParameter (amp, p), before);

    // The definitions read ends: the page is built again from them and the knob sends.
    ASSERT_TRUE (sim.manager.queueQueryAllParamDefinitions());
    ASSERT_TRUE (sim.tickUntil ([&] { return sim.countEvents (DME_QUERY_ALL_PARAM_DEFS_FINISHED) > 0 && sim.idle(); }));
    knob = dynamic_cast<VYXRotaryKnob*> (editor->findControl (amp, p));
    ASSERT_NE (knob, nullptr);
    EXPECT_TRUE (knob->isEnabled());
    knob->setPosition (0.25f);
    knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    ASSERT_TRUE (settle());
    ASSERT_FALSE (setsOf (amp, p).empty());
    EXPECT_EQ (setsOf (amp, p).back(), std::make_pair (82, 0.25f));
}

TEST_F (EditorSim, UndoOfAWheelStepOrAResetOnAListPutsTheOldIndexBackOnTheUnit)
{
    editor->selectBlock (amp, false);
    auto* list = findOnAnyPage<VYXPaintedDropDown> ([&] (VYXPaintedDropDown& d) {
        const auto* def = sim::SimParameterDefinitions::get().find (amp, d.getParameterId());
        return def != nullptr && def->valueStrings.size() >= 4;
    });
    ASSERT_NE (list, nullptr);
    const auto p = list->getParameterId();
    const auto* def = sim::SimParameterDefinitions::get().find (amp, p);
    const float old = def->defaultValue == 1.0f ? 2.0f : 1.0f;
    for (auto change : { VYXEffectParam::CHANGE_STEP_UP, VYXEffectParam::CHANGE_RESET })
    {
        sim.unit.frontPanelSetParameter (amp, p, old);
        // The poll reads the value first: an undo goes back to what the editor knew.
        ASSERT_TRUE (sim.tickUntil ([&] {
            ParamValue v;
            return sim.effects.getParameterInfo (amp, p, 0, v) && v.intValue == (int) old;
        }));
        editor->getUndoManager().clearUndoHistory();
        list->broadcastChange (change, true, 0);
        ASSERT_TRUE (settle());
        ASSERT_NE (sim.unit.getParameter (amp, p), old);
        sim.unit.clearRequestLog();
        ASSERT_TRUE (editor->getUndoManager().undo());
        ASSERT_TRUE (settle());
        EXPECT_FLOAT_EQ (sim.unit.getParameter (amp, p), old) << (int) change;
        ASSERT_FALSE (setsOf (amp, p).empty());
        EXPECT_EQ (setsOf (amp, p).back(), std::make_pair ((int) TREV_SET_PARAM_VALUE, old)) << (int) change;
    }
}

TEST_F (EditorSim, AKnobMoveRightBeforeAnotherBlockIsSelectedReachesTheUnitOnceAndStaysUndoable)
{
    editor->selectBlock (amp, false);
    auto* knob = findOnAnyPage<VYXRotaryKnob> ([] (VYXRotaryKnob& k) { return k.getRangeMax() > k.getRangeMin(); });
    ASSERT_NE (knob, nullptr);
    const auto p = knob->getParameterId();
    ASSERT_TRUE (sim.tickUntil ([&] {
        ParamValue v;
        return sim.effects.getParameterInfo (amp, p, 0, v);
    }));

    // The page's reads queue up on a slow link; the set waits behind them.
    sim.latencyUs = 3000;
    editor->pollParameters();
    sim.unit.clearRequestLog();
    knob->setPosition (0.75f);
    knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    editor->selectBlock ((juce::uint16) firstBlockOfType (12), false);
    ASSERT_TRUE (settle());
    sim.latencyUs = 0;

    EXPECT_EQ (setsOf (amp, p), (std::vector<std::pair<int, float>> { { 82, 0.75f } }));
    EXPECT_TRUE (editor->getUndoManager().canUndo()) << "the edit's undo step stays";
}

TEST_F (EditorSim, APinnedCabinetPickerClosesWhenItsBlockIsNoLongerShownAndSendsNothingElsewhere)
{
    const auto cab = (juce::uint16) firstBlockOfType (11);
    editor->selectBlock (cab, false);
    std::vector<SLC_ITEM> items (2);
    items[0].id = 5;
    items[1].id = 2 * 1024 + 2;
    auto& picker = host.picker;
    editor->openCabinetPickerFor (0xFF00, 0, 4, items);
    picker.setPinned (true);
    ASSERT_TRUE (editor->isPickerPending());

    editor->selectBlock (amp, false);
    EXPECT_FALSE (editor->isPickerPending());
    EXPECT_FALSE (picker.isPickerShowing());

    // A pick that still arrives goes nowhere: the amp is not what it was for.
    sim.unit.clearRequestLog();
    editor->handlePickerResult (PickerWindow::chosen, 2 * 1024 + 2);
    ASSERT_TRUE (settle());
    EXPECT_TRUE (setsOf (amp, 0).empty());
    EXPECT_TRUE (setsOf (amp, 4).empty());
    EXPECT_TRUE (setsOf (cab, 0).empty());
}

TEST_F (EditorSim, ChannelLabelsNameEachChannelsTypeFromTheUnitsBlockValues)
{
    // The amp's type on each channel: the first model where the unit's block
    // values hold 0, none where they hold the top of the 16-bit range (no
    // index of the model list). Alternating, so a label read from the wrong
    // channel's values shows.
    const int typeParameter = typeParamOfBlock (amp);
    const auto* def = sim::SimParameterDefinitions::get().find (amp, typeParameter);
    ASSERT_NE (def, nullptr);
    ASSERT_GT (def->valueStrings.size(), 1);
    const auto state = sim.unit.makeBlockState (amp);
    const int channels = (int) readLittleInt32 (state.data() + 24);
    ASSERT_GE (channels, 2);
    std::vector<juce::String> expected;
    for (int c = 0; c < channels; ++c)
    {
        sim.unit.frontPanelSetChannel (amp, c);
        sim.unit.frontPanelSetParameter (amp, typeParameter, c % 2 == 0 ? def->maximum : def->minimum);
        expected.push_back (c % 2 == 0 ? juce::String() : def->valueStrings[0]);
    }
    sim.unit.frontPanelSetChannel (amp, 0);
    BlockState polled;
    ASSERT_TRUE (sim.tickUntil ([&] { return sim.manager.getBlockState (amp, polled); }));

    editor->selectBlock (amp, true);
    auto labels = [&] {
        std::vector<juce::String> out;
        for (int c = 0; c < channels; ++c)
        {
            juce::String text;
            editor->getChannelLabel (amp, c, text);
            out.push_back (text);
        }
        return out;
    };
    ASSERT_TRUE (sim.tickUntil ([&] { return labels() == expected; }))
        << labels()[0] << " / " << labels()[1];
    EXPECT_GE (sim.unit.countRequests (OP_REQUEST_BLOCK), 1);

    // A label belongs to the shown block only.
    juce::String other;
    editor->getChannelLabel ((juce::uint16) firstBlockOfType (12), 1, other);
    EXPECT_TRUE (other.isEmpty());
}
