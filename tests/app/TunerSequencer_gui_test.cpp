// The tuner and the sequencer dialog as start-up installs them in the main
// window, against the simulated unit on a pty on a manual clock: command
// 1301 through the command target, the mode bytes and polling holds, the
// tuner's reading and settings view; the sequencer's page, Set All with
// undo, the grid highlight, the stages, its menu and closing.

#include "AppWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/TunerSequencerPanels.h"
#include "app/commands/CommandHandlerChain.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/MainWindowPreferences.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/SysExTransaction.h"
#include "editor/EffectEditorContent.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderComponent.h"
#include "support/MessageLoop.h"

#include <cmath>
#include <limits>

using windowtest::AppWindowSim;

namespace
{
constexpr int tunerMode = 30, normalMode = 8;

struct TunerSequencer : AppWindowSim
{
    void build()
    {
        buildPanels ([this] (MainPanelServices& services) {
            services.tunerSequencer.sequencer.showMenu = [this] (juce::PopupMenu& menu, juce::Component*)
            {
                shownMenu = std::make_unique<juce::PopupMenu> (menu);
                return menuAnswer;
            };
        });
    }

    TunerPanel* tuner() const
    {
        return dynamic_cast<TunerPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::tuner));
    }
    SequencerPanel* sequencer() const
    {
        return dynamic_cast<SequencerPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::sequencer));
    }

    std::vector<int> modeBytes() const
    {
        std::vector<int> out;
        for (const auto& e : unit.getRequestLog())
            if (e.opcode == 0x12)
                out.push_back ((int) e.value);
        return out;
    }

    /** The requests the unit heard after the last mode byte. */
    int requestsAfterLastModeByte() const
    {
        const auto log = unit.getRequestLog();
        int after = 0;
        for (const auto& e : log)
            after = e.opcode == 0x12 ? 0 : after + 1;
        return after;
    }

    int countCommand (int command, int block = -1) const
    {
        int n = 0;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && (int) e.command == command && (block < 0 || (int) e.block == block))
                ++n;
        return n;
    }

    /** True while the tuner waits for a reply to a reading it asked. */

    /** The sets of the log (command 9), as (parameter, value). */
    std::vector<std::pair<int, float>> sets (int block) const
    {
        std::vector<std::pair<int, float>> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && (e.command == 9 || e.command == 82) && (int) e.block == block)
                out.emplace_back ((int) e.parameter, e.valueAsFloat());
        return out;
    }

    void openTuner()
    {
        ASSERT_TRUE (target->invoke (CMD_TUNER));
        ASSERT_TRUE (tuner()->isVisible());
    }

    juce::String noteShown() const { return tuner()->getNoteLabel()->getText(); }

    /** The tuner's reading shown after the unit reads so. */
    bool reads (float note, float hz, float cents, float string)
    {
        unit.setTunerReading (note, hz, cents, string);
        return tickUntil ([&] { return countCommand (25, 35) >= 8; });
    }

    void openSequencer()
    {
        auto* set = layouts.findEffectLayout (effectTypeOfBlock (2));
        ASSERT_NE (set, nullptr);
        auto* variant = set->findVariant ({});
        ASSERT_NE (variant, nullptr);
        const EffectPage* page = nullptr;
        for (auto* p : variant->pages)
            if (p->name == "Sequencer")
                page = p;
        ASSERT_NE (page, nullptr);
        auto* layout = layouts.findPageLayout (page->layout);
        ASSERT_NE (layout, nullptr);
        sequencer()->showSequencerPage (*page, *layout, 17, true);
        ASSERT_TRUE (sequencer()->isVisible());
    }

    /** Ticks until every step has been read once (the undo needs old values). */
    bool stepsRead()
    {
        return tickUntil ([&] {
            ParamValue v;
            int channel = 0;
            manager->getBlockChannel (2, channel);
            for (int p = 38; p < 70; ++p)
                if (! effects.getParameterInfo (2, (juce::uint16) p, channel, v))
                    return false;
            return true;
        });
    }

    std::unique_ptr<juce::PopupMenu> shownMenu;
    int menuAnswer = 0;
};
} // namespace

//==============================================================================
// The tuner.

TEST_F (TunerSequencer, OpeningSendsModeThirtyOnceClosingEightOnceAndAHiddenTunerSendsNone)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    unit.clearRequestLog();
    openTuner();
    // Each mode byte is counted once a request the editor queued after it
    // has reached the unit: a second byte sent with it would be there too.
    EXPECT_TRUE (tickUntil ([&] { return ! modeBytes().empty() && requestsAfterLastModeByte() > 0; }));
    EXPECT_EQ (modeBytes(), std::vector<int> { tunerMode });
    EXPECT_TRUE (tuner()->requestClose());
    EXPECT_FALSE (tuner()->isVisible());
    EXPECT_TRUE (tickUntil ([&] { return modeBytes().size() >= 2 && requestsAfterLastModeByte() > 0; }));
    EXPECT_EQ (modeBytes(), (std::vector<int> { tunerMode, normalMode }));
    tuner()->closeTuner();
    window->getMainContent()->closeDialogs (true, true);
    // The status poll, held while the tuner was open, is queued after the
    // close: a mode byte the close sent would reach the unit before it.
    const int polls = countCommand (46);
    EXPECT_TRUE (tickUntil ([&] { return countCommand (46) > polls; }));
    EXPECT_EQ (modeBytes(), (std::vector<int> { tunerMode, normalMode }));
}

TEST_F (TunerSequencer, WhileOpenThePollingThreadAsksNoStatusAndNoBlockStateAndAnotherHolderKeepsItsHold)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    openTuner();
    EXPECT_TRUE (manager->isStatusPollingHeld());
    EXPECT_TRUE (manager->isBlockPollingHeld());
    // A round the loop had begun before the hold ends before the log is cleared.
    ASSERT_TRUE (pollsDueAndLookedAt());
    unit.clearRequestLog();
    EXPECT_TRUE (tickUntil ([&] { return countCommand (25, 35) > 0; }));
    ASSERT_TRUE (pollsDueAndLookedAt());
    EXPECT_EQ (countCommand (46), 0);
    EXPECT_EQ (countCommand (1), 0);
    EXPECT_GT (countCommand (25, 35), 0);
    tuner()->closeTuner();
    EXPECT_FALSE (manager->isStatusPollingHeld());
    EXPECT_FALSE (manager->isBlockPollingHeld());

    // A window that holds them before, during and after the tuner (the
    // layout editor does) keeps them held until it lets go.
    int editor = 0;
    manager->setStatusPollingEnabled (false, &editor);
    manager->setBlockPollingEnabled (false, &editor);
    openTuner();
    tuner()->closeTuner();
    EXPECT_TRUE (manager->isStatusPollingHeld());
    EXPECT_TRUE (manager->isBlockPollingHeld());
    openTuner();
    manager->setStatusPollingEnabled (true, &editor);
    manager->setBlockPollingEnabled (true, &editor);
    EXPECT_TRUE (manager->isStatusPollingHeld());
    tuner()->closeTuner();
    EXPECT_FALSE (manager->isStatusPollingHeld());
    EXPECT_FALSE (manager->isBlockPollingHeld());
    unit.clearRequestLog();
    EXPECT_TRUE (tickUntil ([&] { return countCommand (46) > 0; }));
}

TEST_F (TunerSequencer, CentsLightTheArrowsAndPlaceTheNeedleAndReadingsThatAreNoNumbersChangeNothing)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    openTuner();
    const auto strip = tuner()->getStripBounds();
    const float half = strip.getWidth() / 2.0f, centre = strip.getX() + half;
    const struct { float cents; bool flat, sharp; float needle; } cases[] = {
        { 2.9f, true, true, centre + 2.0f * half / 50.0f },
        { -2.9f, true, true, centre - 2.0f * half / 50.0f },
        { -3.0f, true, false, centre - 3.0f * half / 50.0f },
        { 3.5f, false, true, centre + 3.0f * half / 50.0f },
        { 75.0f, false, true, strip.getRight() },
        { 50.0f, false, true, strip.getRight() },
        { -120.0f, true, false, strip.getX() },
    };
    for (const auto& c : cases)
    {
        unit.setTunerReading (0.0f, 110.0f, c.cents, 4.0f);
        ASSERT_TRUE (tickUntil ([&] { return tuner()->getCents() == c.cents; })) << c.cents;
        const auto lit = TunerContent::litArrows (tuner()->getCents());
        EXPECT_EQ (lit.first, c.flat) << c.cents;
        EXPECT_EQ (lit.second, c.sharp) << c.cents;
        EXPECT_FLOAT_EQ (tuner()->getNeedleCentreX(), c.needle) << c.cents;
    }

    // Not numbers, or beyond any integer: the last reading stays.
    // The note is read on its own: the reading is in once it shows too (note 2
    // is named apart from the cases' note 0 in every style).
    const auto noteBefore = noteShown();
    unit.setTunerReading (2.0f, 110.0f, 3.5f, 1.0f);
    ASSERT_TRUE (tickUntil ([&] {
        return tuner()->getCents() == 3.5f && tuner()->getStringLabel()->getText() == "2 String" && noteShown() != noteBefore;
    }));
    const auto shownNote = noteShown();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct { float note, cents, string; } faults[] = { { nan, nan, nan }, { 1e30f, -inf, 1e30f }, { -inf, inf, -1e30f } };
    for (const auto& f : faults)
    {
        unit.clearRequestLog();
        unit.setTunerReading (f.note, 110.0f, f.cents, f.string);
        ASSERT_TRUE (tickUntil ([&] { return countCommand (25, 35) >= 8; }));
        EXPECT_EQ (tuner()->getCents(), 3.5f);
        EXPECT_EQ (noteShown(), shownNote);
        EXPECT_EQ (tuner()->getStringLabel()->getText(), "2 String");
        EXPECT_EQ (tuner()->getCentsLabel()->getText(), "3.5 C");
    }
}

TEST_F (TunerSequencer, NotesAreNamedByTheStyleOrWithoutOneBeforeFirmwareThreePointZeroTwo)
{
    unit.setFirmware (5, 0);
    build();
    ASSERT_TRUE (connectAndInitialise());
    unit.frontPanelSetParameter (1, 8646, 0.0f);
    openTuner();
    EXPECT_TRUE (tuner()->hasNoteNameStyle());
    for (const auto& [note, name] : { std::pair<float, const char*> { 14.0f, "B " }, { -1.0f, "Ab" }, { 3.0f, "C " } })
    {
        unit.setTunerReading (note, 110.0f, 0.0f, 0.0f);
        // A lambda cannot capture a structured binding in C++17 (clang refuses it).
        const juce::String expected (name);
        EXPECT_TRUE (tickUntil ([&] { return noteShown() == expected; })) << note << " shows " << noteShown();
    }
    EXPECT_GT (countCommand (25, 1), 0);

    // The style's rows by value; outside 0..2 (also negative) no name.
    const struct { int style; const char* name; } styles[] = { { 0, "C#" }, { 1, "Db" }, { 2, "C#" }, { -1, "" }, { 3, "" } };
    for (const auto& s : styles)
        EXPECT_EQ (TunerContent::noteName (4, true, s.style), s.name) << s.style;
    EXPECT_EQ (TunerContent::noteName (-13, false, 0), "Ab");
}

TEST_F (TunerSequencer, OnFirmwareThreePointZeroOneNoStyleIsAskedAndTheNoteHasNoPadding)
{
    unit.setFirmware (3, 1);
    build();
    ASSERT_TRUE (connectAndInitialise());
    openTuner();
    EXPECT_FALSE (tuner()->hasNoteNameStyle());
    unit.clearRequestLog();
    unit.setTunerReading (14.0f, 110.0f, 0.0f, 0.0f);
    EXPECT_TRUE (tickUntil ([&] { return noteShown() == "B"; })) << noteShown();
    for (const auto& e : unit.getRequestLog())
        EXPECT_FALSE (e.isCommand && e.block == 1 && e.parameter == 8646);
}

TEST_F (TunerSequencer, OffsetsOneShowsTheOffsetsLabelAndZeroHidesIt)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    openTuner();
    // The offsets asked twice: the first answer is in.
    const auto offsetsReads = [&] {
        int n = 0;
        for (const auto& e : unit.getRequestLog())
            n += e.isCommand && e.block == 1 && e.parameter == 8 ? 1 : 0;
        return n;
    };
    const int readsBefore = offsetsReads();
    ASSERT_TRUE (tickUntil ([&] { return offsetsReads() >= readsBefore + 2; }));
    EXPECT_FALSE (tuner()->getOffsetsLabel()->isVisible());
    unit.frontPanelSetParameter (1, 8, 1.0f);
    EXPECT_TRUE (tickUntil ([&] { return tuner()->getOffsetsLabel()->isVisible(); }));
    EXPECT_EQ (tuner()->getOffsetsLabel()->getText(), "*** OFFSETS ACTIVE ***");
    unit.frontPanelSetParameter (1, 8, 0.0f);
    EXPECT_TRUE (tickUntil ([&] { return ! tuner()->getOffsetsLabel()->isVisible(); }));
}

TEST_F (TunerSequencer, WithTheSettingsViewShownNoReadingIsAskedAndHiddenTheyResumeAtTheNextTick)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    openTuner();
    tick (5);
    unit.clearRequestLog();
    tuner()->showSettings (true);
    ASSERT_FALSE (tuner()->getSettingsControls().empty());
    // Readings asked before the view showed go out first; none after, however
    // late a loaded machine lets the settings' reads go out.
    const auto textAsked = [&] {
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == 26 && e.block == 1)
                return true;
        return false;
    };
    EXPECT_TRUE (tickUntil (textAsked));
    // Two more rounds of the settings' poll (each asks the watched blocks'
    // change counters): a reading asked beside them would have reached the unit.
    const int countersBefore = countCommand (131);
    ASSERT_TRUE (tickUntil ([&] { return countCommand (131) >= countersBefore + 2; }));
    const auto log = unit.getRequestLog();
    size_t firstText = log.size();
    for (size_t i = 0; i < log.size() && firstText == log.size(); ++i)
        if (log[i].isCommand && log[i].command == 26 && log[i].block == 1)
            firstText = i;
    ASSERT_LT (firstText, log.size());
    for (size_t i = firstText; i < log.size(); ++i)
        EXPECT_FALSE (log[i].isCommand && log[i].command == 25 && log[i].block == 35) << i;
    unit.clearRequestLog();
    tuner()->showSettings (false);
    EXPECT_TRUE (tuner()->getSettingsControls().empty());
    tick (3);
    // Asked within three ticks: with the clock standing from then on, the
    // reading reaches the unit.
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return countCommand (25, 35) > 0; })) << "asked within three ticks";
}

TEST_F (TunerSequencer, EscapeWhileASettingsReadoutIsEditedKeepsTheTunerOpenAndAPressOutsideThePanelClosesIt)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    openTuner();
    tuner()->showSettings (true);
    VYXRotaryKnob* knob = nullptr;
    for (auto* c : tuner()->getSettingsControls())
        if ((knob = dynamic_cast<VYXRotaryKnob*> (c)) != nullptr)
            break;
    ASSERT_NE (knob, nullptr);
    ASSERT_TRUE (knob->showValueEditor());
    EXPECT_TRUE (tuner()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (tuner()->isVisible());
    knob->refreshReadout();
    ASSERT_FALSE (knob->isReadoutBeingEdited());

    unit.clearRequestLog();
    const auto e = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 20.0f }, {}, 0.0f, 0.0f,
                                     0.0f, 0.0f, 0.0f, tuner(), tuner(), juce::Time(), { 20.0f, 20.0f }, juce::Time(), 1, false);
    tuner()->mouseDown (e);
    EXPECT_FALSE (tuner()->isVisible());
    EXPECT_TRUE (tickUntil ([&] { return ! modeBytes().empty(); }));
    // The status poll, held while the tuner was open, is queued after the
    // close: a second mode byte would reach the unit before it.
    const int polls = countCommand (46);
    EXPECT_TRUE (tickUntil ([&] { return countCommand (46) >= polls + 2; }));
    EXPECT_EQ (modeBytes(), std::vector<int> { normalMode });
}

//==============================================================================
// The sequencer.

TEST_F (TunerSequencer, SetAllWritesTheStoredValueToTheStepsInOrderAndOneUndoPutsAllBack)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    openSequencer();
    ASSERT_TRUE (stepsRead());
    unit.clearRequestLog();

    // Nothing typed yet: 0 for every step, 38 to 69 ascending.
    sequencer()->setAllSteps();
    ASSERT_TRUE (tickUntil ([&] { return sets (2).size() >= 32; }));
    auto written = sets (2);
    ASSERT_EQ (written.size(), 32u);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ (written[(size_t) i].first, 38 + i);
        EXPECT_EQ (written[(size_t) i].second, 0.0f);
    }

    // 50 typed (scale 1): 0.5 each.
    auto* value = sequencer()->findControl (SequencerDialog::setAllValueParameter);
    ASSERT_NE (value, nullptr);
    auto* knob = dynamic_cast<VYXRotaryKnob*> (value);
    ASSERT_NE (knob, nullptr);
    auto& readout = *knob->getReadout();
    readout.setVisible (true);
    readout.showTextEditor();
    ASSERT_NE (readout.getCurrentTextEditor(), nullptr);
    readout.getCurrentTextEditor()->setText ("50", false);
    readout.getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (tickUntil ([&] {
        ParamValue stored;
        return effects.getParameterInfo (2, SequencerDialog::setAllValueParameter, 0, stored);
    }));
    unit.clearRequestLog();
    sequencer()->getUndoManager().beginNewTransaction();
    sequencer()->setAllSteps();
    ASSERT_TRUE (tickUntil ([&] { return sets (2).size() >= 32; }));
    written = sets (2);
    for (int i = 0; i < 32; ++i)
        EXPECT_FLOAT_EQ (written[(size_t) i].second, 0.5f) << i;
    for (int i = 0; i < 32; ++i)
        EXPECT_FLOAT_EQ (unit.getParameter (2, 38 + i), unit.getParameter (2, 38)) << i;

    // One undo: all 32 back; redo: all again. The set-all's last requests
    // are in before the log is cleared.
    ASSERT_TRUE (tickUntil ([&] { return heldRequests (*sequencer()).empty(); }));
    unit.clearRequestLog();
    // The application's Undo and Redo, with the focus on a step.
    dynamic_cast<juce::Component*> (sequencer()->findControl (40))->grabKeyboardFocus();
    ASSERT_EQ (window->getMainContent()->getFocusedUndoManager(), &sequencer()->getUndoManager());
    ASSERT_TRUE (target->invoke (CMD_UNDO));
    ASSERT_TRUE (tickUntil ([&] { return countCommand (82, 2) + countCommand (9, 2) >= 32; }));
    EXPECT_EQ (countCommand (82, 2) + countCommand (9, 2), 32);
    unit.clearRequestLog();
    ASSERT_TRUE (target->invoke (CMD_REDO));
    ASSERT_TRUE (tickUntil ([&] { return sets (2).size() >= 32; }));
    for (const auto& [p, v] : sets (2))
        EXPECT_FLOAT_EQ (v, 0.5f) << p;
}

TEST_F (TunerSequencer, SetAllsButtonHoldsItsWholeTextAndStaysClearOfItsValueKnob)
{
    // The page's template is a 24 px square: "Set All" was squeezed into it.
    build();
    ASSERT_TRUE (connectAndInitialise());
    openSequencer();
    auto* button = dynamic_cast<VYXPaintedButton*> (sequencer()->findControl (SequencerDialog::setAllParameter));
    auto* knob = dynamic_cast<juce::Component*> (sequencer()->findControl (SequencerDialog::setAllValueParameter));
    ASSERT_NE (button, nullptr);
    ASSERT_NE (knob, nullptr);
    const auto label = static_cast<VYXEffectParam*> (button)->getName();
    ASSERT_EQ (label, "Set All");
    const auto text = button->getDrawnLabelFont().getStringWidthFloat (label);
    const auto area = button->getLabelArea();
    EXPECT_GE ((float) area.getWidth(), text + 2.0f * SequencerDialog::setAllSideRoom) << "label area " << area.toString();
    EXPECT_LE (area.getRight(), button->getWidth());
    EXPECT_EQ (button->getHeight(), 24);
    EXPECT_LT (button->getRight(), knob->getX()) << button->getBounds().toString() << " " << knob->getBounds().toString();
}

TEST_F (TunerSequencer, GridHighlightMarksEveryNthStepFromTheFirstAndStagesFadeTheStepsBeyond)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    openSequencer();
    const struct { int n; std::vector<int> lit; } cases[] = {
        { 4, { 0, 4, 8, 12, 16, 20, 24, 28 } },
        { 1, [] { std::vector<int> all; for (int i = 0; i < 32; ++i) all.push_back (i); return all; }() },
        { 0, {} },
    };
    for (const auto& c : cases)
    {
        sequencer()->setGridHighlight (c.n);
        std::vector<int> lit;
        for (int i = 0; i < 32; ++i)
            if (sequencer()->getStepHighlight (i) == SequencerDialog::highlightColour)
                lit.push_back (i);
            else
                EXPECT_EQ (sequencer()->getStepHighlight (i), 0u);
        EXPECT_EQ (lit, c.lit) << c.n;
        ParamValue stored;
        ASSERT_TRUE (effects.getParameterInfo (2, SequencerDialog::highlightParameter, 0, stored));
        EXPECT_EQ (stored.intValue, c.n);
    }

    unit.frontPanelSetParameter (2, 36, 8.0f);
    ASSERT_TRUE (tickUntil ([&] {
        auto* c = dynamic_cast<juce::Component*> (sequencer()->findControl (46));
        return c != nullptr && c->getAlpha() < 0.5f;
    }));
    for (int i = 0; i < 32; ++i)
    {
        auto* step = dynamic_cast<juce::Component*> (sequencer()->findControl ((juce::uint16) (38 + i)));
        ASSERT_NE (step, nullptr);
        EXPECT_NEAR (step->getAlpha(), i < 8 ? 1.0f : 87.0f / 255.0f, 0.01f) << i;
    }
}

TEST_F (TunerSequencer, StepFromFirmwareFiveIsOnFiveZeroAndNotOnFourTenAndAControlBeforeFiveTheOtherWayRound)
{
    // Damping as a control of firmware below 5 (our layouts have none).
    for (auto* p : layouts.findEffectLayout (effectTypeOfBlock (2))->findVariant ({})->pages)
        if (p->name == "Sequencer")
            for (auto* entry : p->parameterControls)
                if (entry->parameterIdAsUnsigned() == 111)
                    entry->setUpperBound (5, 0);
    for (const auto& [major, minor, present] : { std::tuple<int, int, bool> { 4, 10, false }, { 5, 0, true } })
    {
        unit.setFirmware (major, minor);
        if (window == nullptr)
            build();
        // On the second round the manager is still initialised from the first:
        // the connection is settled once the unit's new version has been read
        // (the reconnection's whole exchange, each answer within the budget).
        const auto wantMajor = (juce::uint32) major, wantMinor = (juce::uint32) minor;
        ASSERT_TRUE (tickUntilAnswering ([&] {
            DeviceInfo device;
            return manager->getDeviceInfo (device, true) && device.firmwareMajor == wantMajor && device.firmwareMinor == wantMinor;
        })) << major << "." << minor;
        ASSERT_TRUE (connectAndInitialise());
        openSequencer();
        EXPECT_EQ (sequencer()->findControl (127) != nullptr, present) << major << "." << minor;
        EXPECT_EQ (sequencer()->findControl (111) != nullptr, ! present) << major << "." << minor;
        sequencer()->closeFromContent();
        // The unit's next version is set before the window has ticked again:
        // the reconnection reads it.
        window->setConnected (false);
    }
}

TEST_F (TunerSequencer, TheMenuOfTheFocusedStepFivePutsItOnPerPresetSlotTwoAndEditModifierNeedsAModifier)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    openSequencer();
    auto* step5 = sequencer()->findControl (42);
    ASSERT_NE (step5, nullptr);
    dynamic_cast<juce::Component*> (step5)->grabKeyboardFocus();

    // "Edit Modifier..." follows whether the parameter takes a modifier:
    // the step does, Damping and the editor's highlight do not.
    const struct { juce::uint16 parameter; bool enabled; } items[] = { { 42, true }, { 111, false }, { 0xFFFA, false } };
    for (const auto& item : items)
    {
        auto* control = sequencer()->findControl (item.parameter);
        ASSERT_NE (control, nullptr) << item.parameter;
        auto menu = sequencer()->buildControlMenu (*control);
        int found = 0, submenus = 0;
        bool enabled = false;
        for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        {
            if (it.getItem().subMenu != nullptr)
                ++submenus;
            if (it.getItem().text == "Edit Modifier...")
            {
                ++found;
                enabled = it.getItem().isEnabled;
            }
        }
        EXPECT_EQ (found, 1);
        EXPECT_EQ (submenus, 2);
        EXPECT_EQ (enabled, item.enabled) << item.parameter;
    }

    EXPECT_EQ (sequencer()->modifierTitle (*step5), "Edit Modifier: Control - Sequencer 5");

    unit.clearRequestLog();
    menuAnswer = CMD_PERFORM_PRESET_TOP_C;
    sequencer()->showControlMenu (*step5);
    ASSERT_NE (shownMenu, nullptr);
    // Per-preset slot 2 (Top C): its block and parameter, its kind last.
    EXPECT_TRUE (tickUntil ([&] { return unit.getParameter (201, 10 + 2) == 2.0f && unit.getParameter (201, 20 + 2) == 42.0f
                                         && unit.getParameter (201, 2) != 0.0f; }));
    EXPECT_EQ (unit.getParameter (201, 10 + 2), 2.0f);
    EXPECT_EQ (unit.getParameter (201, 20 + 2), 42.0f);
    EXPECT_NE (unit.getParameter (201, 2), 0.0f);
}

TEST_F (TunerSequencer, EscapeWhileAStepReadoutIsEditedKeepsItOpenAndALostConnectionClosesItAndDeletesItsControls)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    openSequencer();
    auto* step = dynamic_cast<VYXSliderComponent*> (sequencer()->findControl (40));
    ASSERT_NE (step, nullptr);
    ASSERT_NE (step->getReadout(), nullptr);
    step->getReadout()->showTextEditor();
    ASSERT_TRUE (step->isReadoutBeingEdited());
    EXPECT_TRUE (sequencer()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (sequencer()->isVisible());
    EXPECT_FALSE (sequencer()->close());

    window->setConnected (false);
    EXPECT_FALSE (sequencer()->isVisible());
    EXPECT_TRUE (sequencer()->getControls().empty());
}

TEST_F (TunerSequencer, TheControllersBlocksSequencerPageInTheEffectEditorOpensTheDialogWithThePagesControls)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    auto* editor = dynamic_cast<EffectEditorContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::effectEditor));
    ASSERT_NE (editor, nullptr);
    editor->selectBlock (2, true);
    ASSERT_TRUE (tickUntil ([&] { return editor->getPageControls().size() > 0; }));
    tick (5);
    for (int i = 0; i < 12 && ! sequencer()->isVisible(); ++i)
    {
        target->invoke (CMD_NEXT_PAGE);
        tick();
    }
    ASSERT_TRUE (sequencer()->isVisible());
    EXPECT_EQ (sequencer()->getBlockId(), 2);
    EXPECT_NE (sequencer()->findControl (38), nullptr);
    EXPECT_NE (sequencer()->findControl (69), nullptr);
    EXPECT_NE (sequencer()->findControl (SequencerDialog::highlightParameter), nullptr);
    // Moved from the page's place into the frame, and in focus order.
    auto* first = dynamic_cast<juce::Component*> (sequencer()->findControl (38));
    EXPECT_EQ (first->getPosition(), juce::Point<int> (24 + 38, 150 + 257));
    int order = 0;
    for (auto* c : sequencer()->getControls())
        EXPECT_EQ (dynamic_cast<juce::Component*> (c)->getExplicitFocusOrder(), ++order);
    EXPECT_EQ (sequencer()->getTitleLabel()->getText(), "Sequencer");
    EXPECT_EQ (sequencer()->getCloseButton()->getPosition(), juce::Point<int> (1212, 235));
}

TEST_F (TunerSequencer, WithoutTheDefinitionsTheOffsetsStillShowAndTheStagesFadeByTheUnitsCount)
{
    build();
    ASSERT_TRUE (connectAndInitialise());
    // Definitions unread (a new firmware, a cleared cache): the replies'
    // integers then read 0.
    effects.clearDefinitions();
    unit.frontPanelSetParameter (1, 8, 1.0f);
    openTuner();
    EXPECT_TRUE (tickUntil ([&] { return tuner()->getOffsetsLabel()->isVisible(); }));
    tuner()->closeTuner();

    unit.frontPanelSetParameter (2, 36, 8.0f);
    openSequencer();
    ASSERT_TRUE (tickUntil ([&] {
        auto* c = dynamic_cast<juce::Component*> (sequencer()->findControl (46));
        return c != nullptr && c->getAlpha() < 0.5f;
    }));
    for (int i = 0; i < 32; ++i)
        EXPECT_NEAR (dynamic_cast<juce::Component*> (sequencer()->findControl ((juce::uint16) (38 + i)))->getAlpha(),
                     i < 8 ? 1.0f : 87.0f / 255.0f, 0.01f) << i;
}
