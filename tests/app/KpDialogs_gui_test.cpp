// The four foot-controller dialogs as start-up installs them in the main
// window, opened by the layout editor's buttons (or, for a per-preset switch,
// by the content's dialog hook), against the simulated unit on a pty on a
// manual clock. Alerts are answered by the test; everything else is the
// program's own path.

#include "FootControllerWindowSim.h"

#include "app/KpDialogPanels.h"
#include "app/KpSwitchEditorPanels.h"
#include "app/MainContentComponent.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/QvToggleCtrl.h"
#include "grid/view/GridViewFixture.h"
#include "model/vocabulary/CommandId.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXRotaryKnob.h"

#include <cstring>
#include <set>

using Slot = MainContentComponent::Slot;

namespace
{
float asFloat (juce::uint32 bits)
{
    float f;
    std::memcpy (&f, &bits, sizeof f);
    return f;
}

/** A device manager of the family that has no layout view links. */
struct NoViewLinksManager final : TQ5DeviceManager
{
    using TQ5DeviceManager::TQ5DeviceManager;
    // The message is the reason the links dialog must show word for word as the tooltip of its
    // view drop-downs, so a change here has to be made in that test too.
    bool supportsLayoutViewLinks (juce::String& message) override
    {
        message = "Layout View Links are not supported by this firmware.";
        return false;
    }
};

// The accessors look their panel up by slot on every call and give null when the slot is empty or
// holds another type. content() itself needs the window to exist.
struct KpDialogSim : windowtest::FootControllerWindowSim
{
    MainContentComponent& content() const { return *window->getMainContent(); }
    KpSwitchEditorToolPanel* editor() const
    {
        return dynamic_cast<KpSwitchEditorToolPanel*> (content().getPanel (Slot::switchEditor));
    }
    KpConfigDlg* config() const { return dynamic_cast<KpConfigDlg*> (content().getPanel (Slot::footControllerConfig)); }
    KpDevicesDlg* devices() const { return dynamic_cast<KpDevicesDlg*> (content().getPanel (Slot::footControllerDevices)); }
    KpCsMidiDlg* csMidi() const { return dynamic_cast<KpCsMidiDlg*> (content().getPanel (Slot::controlSwitchMidi)); }
    KpLayoutLinksDlg* links() const { return dynamic_cast<KpLayoutLinksDlg*> (content().getPanel (Slot::layoutLinks)); }

    /** Connects and shows the layout editor (2406). */
    void connectAndShowEditor()
    {
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_NE (editor(), nullptr);
        ASSERT_TRUE (target->invoke (CMD_KP_EDIT));
        ASSERT_TRUE (editor()->isVisible());
        tick (3);
    }

    /** A click on one of the layout editor's dialog buttons. */
    void clickEditorButton (const juce::String& name)
    {
        // triggerClick posts its click and returns, so the dialog opens only when the posted
        // messages are delivered. Without the delivery a test would look at a dialog that is not
        // up yet.
        auto* b = editor()->getButton (name);
        ASSERT_NE (b, nullptr) << name;
        b->triggerClick();
        ASSERT_TRUE (deliverPosted());
    }

    /** Ticks until the dialog's rounds have been answered: its request list
        found empty on several ticks (the counter queries of its blocks come
        and go on every round). */
    bool tickUntilAnswered (QvComponentComm& dialog)
    {
        // One empty list proves little, as the first rounds may not have started. So at least 20
        // ticks must pass, eight of them, not necessarily in a row, must find the list empty, and
        // the last one as well. With ticks 13 to 20 empty, it returns at tick 20.
        int empty = 0, ticks = 0;
        return tickUntil ([&] {
            empty += dialog.getPendingRequests().isEmpty() ? 1 : 0;
            return ++ticks >= 20 && empty >= 8 && dialog.getPendingRequests().isEmpty();
        });
    }

    // A command of -1 takes every command to the block. Log entries that are not commands, such as
    // capture requests, are left out, and the order of arrival is kept.
    std::vector<sim::SimRequestLogEntry> commandsTo (int block, int command = -1) const
    {
        std::vector<sim::SimRequestLogEntry> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && (int) e.block == block && (command < 0 || (int) e.command == command))
                out.push_back (e);
        return out;
    }

    /** The sets (commands 9-15 and 82) that reached the unit. */
    std::vector<sim::SimRequestLogEntry> sets() const
    {
        // Reads and status polls go on all the time, so tests look at this list to see whether a
        // user's action changed anything at the unit, and how often.
        std::vector<sim::SimRequestLogEntry> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && ((e.command >= 9 && e.command <= 15) || e.command == 82))
                out.push_back (e);
        return out;
    }

    // A left press made by hand, with the position in the component's own coordinates. It is
    // passed straight to mouseDown, so no hit test by the desktop takes part.
    static juce::MouseEvent pressAt (juce::Component& c, juce::Point<float> at)
    {
        return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1,
                 false };
    }

    static juce::String shownText (QvDropDownCtrl* d)
    {
        return d != nullptr && d->getValueLabel() != nullptr ? d->getValueLabel()->getText() : "<none>";
    }
};

/** A unit of a given firmware. */
struct KpFirmwareSim : KpDialogSim
{
    // Fixtures derived from this one fill these three first and then call configureUnit() here,
    // which hands them to the unit.
    int major = 12, minor = 0;
    bool beta = false;
    void configureUnit() override { unit.setFirmware (major, minor, beta); }
};
} // namespace

//==============================================================================
// The frame.

TEST_F (KpDialogSim, TheConfigurationPollsAtMostOncePerRefreshPeriodTheFirstTickAtOnce)
{
    settings->globalRefreshRate = 2;
    settings->computePollIntervals();
    connectAndShowEditor();
    clickEditorButton ("btnFSConfig");
    auto* dlg = config();
    ASSERT_NE (dlg, nullptr);
    ASSERT_TRUE (dlg->isVisible());
    ASSERT_FALSE (dlg->getControls().empty());
    // Zero stands for not having polled since it was opened; opening alone must not ask the unit
    // anything.
    EXPECT_EQ (dlg->getLastPollTime(), 0u);

    tick();
    const auto first = dlg->getLastPollTime();
    EXPECT_NE (first, 0u) << "the first tick after opening polls";
    std::vector<juce::uint32> polls { first };
    // Only changes of the poll time are recorded, so each entry after the first is one new poll,
    // however many ticks lie between.
    for (int i = 0; i < 90; ++i)
    {
        tick();
        if (dlg->getLastPollTime() != polls.back())
            polls.push_back (dlg->getLastPollTime());
    }
    ASSERT_GE (polls.size(), 5u);
    for (size_t i = 1; i < polls.size(); ++i)
    {
        // A poll can happen only on a tick, so the gap overshoots the period of 200 a little. The
        // lower bound shows that the dialog does not ask too often, the upper one that it does not
        // skip a tick on which it was due.
        EXPECT_GT (polls[i] - polls[i - 1], 200u);
        EXPECT_LE (polls[i] - polls[i - 1], 233u);
    }
}

TEST_F (KpDialogSim, APressOnTheDarkenedAreaClosesAndOneInsideThePanelDoesNot)
{
    connectAndShowEditor();
    struct Case { const char* button; Slot slot; };
    for (const auto& c : { Case { "btnFSConfig", Slot::footControllerConfig }, Case { "btnDevices", Slot::footControllerDevices },
                           Case { "btnCsMidi", Slot::controlSwitchMidi }, Case { "btnLayoutLinks", Slot::layoutLinks } })
    {
        SCOPED_TRACE (c.button);
        clickEditorButton (c.button);
        auto* dlg = dynamic_cast<KpDialogFrame*> (content().getPanel (c.slot));
        ASSERT_NE (dlg, nullptr);
        ASSERT_TRUE (dlg->isVisible());
        EXPECT_EQ (content().getVisibleDialog(), dlg);
        // Above the layout editor that opened it.
        EXPECT_GT (content().getIndexOfChildComponent (dlg), content().getIndexOfChildComponent (editor()));
        const auto panel = dlg->getPanelBounds();
        dlg->mouseDown (pressAt (*dlg, panel.getCentre().toFloat()));
        EXPECT_TRUE (dlg->isVisible());
        // Ten pixels left of the panel's edge is still inside the dialog component, which reaches
        // beyond its panel; that outer part is the darkened area.
        dlg->mouseDown (pressAt (*dlg, { (float) panel.getX() - 10.0f, (float) panel.getY() + 5.0f }));
        EXPECT_FALSE (dlg->isVisible());
        // Escape and the close button close as well.
        clickEditorButton (c.button);
        // The key is handed over directly and acts at once, so the dialog is checked without
        // ticking. The close button's click further down is posted, so that one has to be waited
        // for.
        EXPECT_TRUE (dlg->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        EXPECT_FALSE (dlg->isVisible());
        clickEditorButton (c.button);
        ASSERT_NE (dlg->getCloseButton(), nullptr);
        dlg->getCloseButton()->triggerClick();
        EXPECT_TRUE (settleUntil ([&] { return ! dlg->isVisible(); }));
        // The content must forget the dialog as well, or the next case would start with a stale
        // one.
        EXPECT_EQ (content().getVisibleDialog(), nullptr);
    }
}

TEST_F (KpDialogSim, EscapeIsRefusedWhileAReadoutOfTheConfigurationIsTypedInto)
{
    connectAndShowEditor();
    clickEditorButton ("btnFSConfig");
    auto* dlg = config();
    auto* size = dynamic_cast<VYXRotaryKnob*> (dlg->findControl (67));   // the bank size
    ASSERT_NE (size, nullptr);
    ASSERT_NE (size->getReadout(), nullptr);
    size->getReadout()->showTextEditor();
    ASSERT_TRUE (size->isReadoutBeingEdited());
    // The key is reported as handled although the dialog stays open, so a refused Escape is not
    // passed on to whatever lies behind.
    EXPECT_TRUE (dlg->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (dlg->isVisible());
    // The same guard covers a press on the darkened area, as (5, 5) lies outside the panel.
    dlg->mouseDown (pressAt (*dlg, { 5.0f, 5.0f }));
    EXPECT_TRUE (dlg->isVisible());
    // With the text editor gone the same key closes the dialog, so the refusal hung on the edit
    // alone.
    size->getReadout()->hideTextEditor();
    EXPECT_TRUE (dlg->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (dlg->isVisible());
    EXPECT_TRUE (dlg->getControls().empty());
}

TEST_F (KpDialogSim, ControlChangesGoToTheUnitAsTheirCodeSays)
{
    connectAndShowEditor();
    clickEditorButton ("btnFSConfig");
    auto* dlg = config();
    ASSERT_TRUE (tickUntilAnswered (*dlg));

    // "Bright" of the ring intensity at its maximum.
    auto* bright = dynamic_cast<VYXRotaryKnob*> (dlg->findControl (110));
    ASSERT_NE (bright, nullptr);
    unit.clearRequestLog();
    // Setting the position does not tell the dialog; the broadcast does, with the code for a
    // turned knob. A turn goes out as command 82 with the value itself, while a value typed into a
    // readout goes out as command 9.
    bright->setPosition (1.0f);
    bright->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    ASSERT_TRUE (tickUntil ([&] { return ! sets().empty(); }));
    auto s = sets();
    // Exactly one set: a change sent twice would show here.
    ASSERT_EQ (s.size(), 1u);
    EXPECT_EQ (s[0].command, 82u);
    EXPECT_EQ (s[0].block, 1u);
    EXPECT_EQ (s[0].parameter, 110u);
    EXPECT_EQ (asFloat (s[0].value), 1.0f);

    // A step of a drop-down (CS1 Exclusive): 10-13 with 0 to its own block.
    auto* exclusive = dlg->findControl (7107);
    ASSERT_NE (exclusive, nullptr);
    struct StepCase { int code; juce::uint32 command; };
    // The fine steps have commands of their own, so a step up is 10 but a fine one 12, and down 11
    // or 13. A reset is 15. The value is 0 in each case, since the unit works out the new one.
    for (const auto& c : { StepCase { VYXEffectParam::CHANGE_STEP_UP, 10 }, StepCase { VYXEffectParam::CHANGE_STEP_UP_FINE, 12 },
                           StepCase { VYXEffectParam::CHANGE_STEP_DOWN, 11 }, StepCase { VYXEffectParam::CHANGE_STEP_DOWN_FINE, 13 },
                           StepCase { VYXEffectParam::CHANGE_RESET, 15 } })
    {
        unit.clearRequestLog();
        exclusive->broadcastChange (c.code, true, 0);
        ASSERT_TRUE (tickUntil ([&] { return ! sets().empty(); })) << c.code;
        s = sets();
        ASSERT_EQ (s.size(), 1u) << c.code;
        EXPECT_EQ (s[0].command, c.command);
        EXPECT_EQ (s[0].block, 1u);
        EXPECT_EQ (s[0].parameter, 7107u);
        EXPECT_EQ (asFloat (s[0].value), 0.0f);
        // The answers to this step are taken in before the log is cleared for the next, so the
        // cases do not run into each other.
        ASSERT_TRUE (tickUntilAnswered (*dlg));
    }
}

TEST_F (KpDialogSim, ATypedValueIsSentOverAFiniteDisplayScaleAndUnscaledOverAnotherOne)
{
    connectAndShowEditor();
    clickEditorButton ("btnFSConfig");
    auto* dlg = config();
    ASSERT_TRUE (tickUntilAnswered (*dlg));
    auto* dim = dynamic_cast<VYXRotaryKnob*> (dlg->findControl (111));
    ASSERT_NE (dim, nullptr);
    ASSERT_NE (dim->getReadout(), nullptr);

    // Definitions come from the unit or from a cache file: any scale may
    // arrive. Unscaled, the 50 typed lies above the range and goes as its top.
    struct Case { float scale; bool scaled; };
    // With scale 100 the typed 50 becomes 50 / 100 = 0.5. NaN, infinity and 0 cannot be divided by
    // with a usable result, so 50 is taken as it stands and limited to the top of the range.
    for (const auto& c : { Case { 100.0f, true }, Case { std::numeric_limits<float>::quiet_NaN(), false },
                           Case { std::numeric_limits<float>::infinity(), false }, Case { 0.0f, false } })
    {
        SCOPED_TRACE (c.scale);
        // The definition is changed in the effect manager while the dialog is open, so the scale
        // must be looked up when the value is typed and not kept from when the knob was built.
        auto definition = effects.findOrAddEffectDefinition (effectTypeOfBlock (global))->findOrAddParameter (111);
        auto v = definition->getValues();
        const auto top = juce::jmax (v.minimum, v.maximum);
        // These two bounds keep the cases apart: 0.5 must lie within the range to go out
        // unchanged, and 50 above it to be limited. A parameter with another range would make the
        // test say nothing.
        ASSERT_LT (top, 50.0f);
        ASSERT_GT (top, 0.5f);
        v.displayScale = c.scale;
        definition->setValues (v);

        unit.clearRequestLog();
        auto* readout = dim->getReadout();
        readout->showTextEditor();
        ASSERT_NE (readout->getCurrentTextEditor(), nullptr);
        readout->getCurrentTextEditor()->setText ("50");
        // Return commits the text; leaving it in the editor would send nothing.
        readout->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (tickUntil ([&] { return ! sets().empty(); }));
        const auto s = sets();
        ASSERT_EQ (s.size(), 1u);
        EXPECT_EQ (s[0].command, 9u);
        EXPECT_EQ (s[0].parameter, 111u);
        EXPECT_EQ (asFloat (s[0].value), c.scaled ? 0.5f : top);
        ASSERT_TRUE (tickUntilAnswered (*dlg));
    }
}

//==============================================================================
// The configuration dialog.

namespace
{
// One firmware and what its page must have. The two flags are expectations, not settings: only
// major, minor and beta reach the unit.
struct ConfigCase
{
    int major, minor;
    bool beta;
    bool newer;        // the page for 4.1 and later
    bool miniKnobs;    // contrast and brightness as knobMini with "Invert Mode"
};

struct KpConfigPages : KpFirmwareSim, ::testing::WithParamInterface<ConfigCase>
{
    void configureUnit() override
    {
        // The numbers must be in place before the base call, because that is what passes them to
        // the unit; afterwards it would still run as the default 12.0.
        major = GetParam().major;
        minor = GetParam().minor;
        beta = GetParam().beta;
        KpFirmwareSim::configureUnit();
    }
};

bool hasControl (const KpConfigDlg& dlg, juce::uint16 id)
{
    return dlg.findControl (id) != nullptr;
}
} // namespace

TEST_P (KpConfigPages, TheFirmwareChoosesThePageAndItsEntries)
{
    const auto c = GetParam();
    connectAndShowEditor();
    clickEditorButton ("btnFSConfig");
    auto* dlg = config();
    ASSERT_NE (dlg, nullptr);
    EXPECT_EQ (dlg->getFirmwareMajor(), (juce::uint32) c.major);
    // The newer page has the bank limits and the ring intensity first in its line;
    // the older one places the hold timeout at the top left.
    EXPECT_EQ (hasControl (*dlg, 8682), c.newer);
    auto* timeout = dynamic_cast<juce::Component*> (dlg->findControl (66));
    ASSERT_NE (timeout, nullptr);
    const auto panel = dlg->getPanelBounds();
    // Relative to the panel, the hold timeout sits at (137, 28 + 50 = 78) on the newer page and at
    // (10, 28 + 20 = 48) on the older one.
    EXPECT_EQ (timeout->getPosition(), panel.getPosition() + juce::Point<int> (c.newer ? 137 : 10, 28 + (c.newer ? 50 : 20)));
    EXPECT_EQ (hasControl (*dlg, 8294), c.miniKnobs);
    EXPECT_NE (dynamic_cast<VYXRotaryKnob*> (dlg->findControl (7116)), nullptr);
    // Six exclusivity drop-downs in either page.
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE (hasControl (*dlg, (juce::uint16) (7107 + n))) << n;
    // Every value is a global one, and the poll asks it with its text.
    ASSERT_TRUE (tickUntilAnswered (*dlg));
    // A set, because the poll comes round again and again; the counts below are then 1 for asked
    // and 0 for not asked.
    std::set<int> asked;
    for (const auto& e : commandsTo (global, 26))
        asked.insert ((int) e.parameter);
    // An id of 0xFFFF marks a control bound to no parameter, so there is nothing to ask for it.
    for (auto* control : dlg->getControls())
        if (control->getParameterId() != 0xFFFF)
        {
            EXPECT_EQ (control->getBlockId(), 1) << control->getParameterId();
            EXPECT_EQ (asked.count (control->getParameterId()), 1u) << control->getParameterId();
        }
}

// The cases lie on both sides of each change: 4.0 and its beta still get the older page, 4.1 the
// newer one, and 5.0 the newer one with the mini knobs.
INSTANTIATE_TEST_SUITE_P (Firmware, KpConfigPages,
                          ::testing::Values (ConfigCase { 4, 0, false, false, false }, ConfigCase { 4, 0, true, false, false },
                                             ConfigCase { 4, 1, false, true, false }, ConfigCase { 5, 0, false, true, true }));

TEST_F (KpDialogSim, WithoutFirmwareTheOlderPageIsBuiltWithoutItsLaterEntries)
{
    // The dialog opened before the unit answered its version: firmware 0.0.
    ASSERT_NE (config(), nullptr);
    // Opened directly, as there is no connection and the layout editor's button is not used.
    config()->open();
    auto* dlg = config();
    EXPECT_TRUE (dlg->isVisible());
    EXPECT_NE (dlg->findControl (66), nullptr);     // no bounds
    EXPECT_NE (dlg->findControl (67), nullptr);
    // Entries that need some firmware must be missing at 0.0. Among them is 7116, which every real
    // firmware in the page test has, on the older page too.
    for (int id : { 8293, 7116, 7115, 110, 111, 8682 })
        EXPECT_EQ (dlg->findControl ((juce::uint16) id), nullptr) << id;
    dlg->closeDialog();
}

TEST_F (KpDialogSim, AnEntryTheFactoryRefusesIsLeftOutAndTheOthersAreBuilt)
{
    connectAndShowEditor();
    clickEditorButton ("btnFSConfig");
    // The full count is taken first from an untouched layout, so the test does not depend on how
    // many entries the page has.
    const auto all = config()->getControls().size();
    config()->closeDialog();

    // One entry of the newer page names a control type the factory does not make.
    auto* set = layouts.findEffectLayout (56);
    ASSERT_NE (set, nullptr);
    auto* variant = set->findVariant ("Config");
    ASSERT_NE (variant, nullptr);
    EditorControl* bright = nullptr;
    for (auto* page : variant->pages)
        for (auto* entry : page->parameterControls)
            if (entry->isValidFor (12, 0) && entry->parameterId == 110)
                bright = entry;
    ASSERT_NE (bright, nullptr);
    const auto type = bright->type;
    bright->type = -1;
    clickEditorButton ("btnFSConfig");
    // Exactly one fewer: the refused entry must neither stop the loop nor leave a null among the
    // controls.
    EXPECT_EQ (config()->getControls().size(), all - 1);
    EXPECT_EQ (config()->findControl (110), nullptr);
    EXPECT_NE (config()->findControl (111), nullptr);
    // The entry was changed in place in the loaded layout, so its type is put back.
    bright->type = type;
}

TEST_F (KpDialogSim, ALayoutSetWithoutTheConfigVariantBuildsNothing)
{
    connectAndShowEditor();
    auto* set = layouts.findEffectLayout (56);
    ASSERT_NE (set, nullptr);
    auto* variant = set->findVariant ("Config");
    ASSERT_NE (variant, nullptr);
    const auto name = variant->name;
    // Renaming hides the variant from a search by name while the set itself stays found, so the
    // dialog comes up with its frame and no controls.
    variant->name = "Elsewhere";
    clickEditorButton ("btnFSConfig");
    EXPECT_TRUE (config()->isVisible());
    EXPECT_TRUE (config()->getControls().empty());
    // Put back, because the layout set itself was altered and not a copy.
    variant->name = name;
}

TEST_F (KpDialogSim, AfterClosingALateReplyFindsNoControlAndReopeningAfterAFirmwareChangeBuildsTheOtherPage)
{
    unit.setFirmware (4, 0);
    connectAndShowEditor();
    clickEditorButton ("btnFSConfig");
    auto* dlg = config();
    EXPECT_EQ (dlg->findControl (8682), nullptr);
    // The first round's replies come late; the dialog closes before they arrive.
    unit.answerLate (4, 300);
    tick();
    // requestClose may refuse, as it would during an edit, so its answer is checked. The controls
    // go at once, while requests are still under way.
    ASSERT_TRUE (dlg->requestClose());
    EXPECT_TRUE (dlg->getControls().empty());
    // The clock standing, what the dialog had in flight ends only by its
    // late reply; then it is serviced.
    ASSERT_TRUE (settleUntil ([&] { return allEnded (*dlg); }));
    // Ticking lets the closed dialog take its ended requests off the list. Each reply must then be
    // dropped quietly, as the control it was meant for no longer exists.
    ASSERT_TRUE (tickUntil ([&] { return dlg->getPendingRequests().isEmpty(); }));
    EXPECT_TRUE (dlg->getControls().empty());

    // The unit is updated; the next connection reads its version.
    unit.setFirmware (5, 0);
    // The firmware is read when a connection is made, so changing the unit alone would leave the
    // manager with 4.0.
    window->setConnected (false);
    ASSERT_TRUE (connectAndInitialise());
    DeviceInfo info;
    ASSERT_TRUE (manager->getDeviceInfo (info));
    ASSERT_EQ (info.firmwareMajor, 5u);
    // The disconnection may have hidden the layout editor, whose button opens the dialog, so it is
    // shown again if need be.
    if (! editor()->isVisible())
    {
        ASSERT_TRUE (target->invoke (CMD_KP_EDIT));
    }
    clickEditorButton ("btnFSConfig");
    // The same dialog object now has the newer page's controls, so the page is chosen at each
    // opening and not once for all.
    EXPECT_NE (config()->findControl (8682), nullptr);
    EXPECT_NE (config()->findControl (8294), nullptr);
}

//==============================================================================
// The devices dialog.

TEST (KpDevicesDlgText, AVersionValueReadsAsItsNumbersWithBetaOrAsNotConnected)
{
    struct Case { int value; const char* text; };
    // The low byte is the minor number, with at least two digits, the six bits above it the major
    // one, and 0x4000 marks a beta. So 0x4312 gives 0x43 & 0x3F = 3 and 0x12 = 18, read as
    // "Version 3.18 beta". Zero alone means not connected.
    for (const auto& c : { Case { 0x0305, "Version 3.05" }, Case { 0x4312, "Version 3.18 beta" }, Case { 0, "(not connected)" },
                           Case { 0x0A00, "Version 10.00" }, Case { 0x3F63, "Version 63.99" }, Case { 0x7FFF, "Version 63.255 beta" } })
        EXPECT_EQ (KpDevicesDlg::versionText (c.value), c.text) << c.value;
}

namespace
{
// A firmware's major number and how many value columns its rows must have.
struct DevicesCase
{
    int major;
    int columns;
};

struct KpDevicesPages : KpFirmwareSim, ::testing::WithParamInterface<DevicesCase>
{
    void configureUnit() override
    {
        major = GetParam().major;
        KpFirmwareSim::configureUnit();
        // The first foot controller reports version 3.05 and the second reports 0, so one test
        // sees both a version and "(not connected)".
        unit.setKpControllers ({ 0x0305, 0 });
    }
};
} // namespace

TEST_P (KpDevicesPages, TheFirmwareGivesItsColumnsAndTheVersionsReadAsTexts)
{
    connectAndShowEditor();
    clickEditorButton ("btnDevices");
    auto* dlg = devices();
    ASSERT_NE (dlg, nullptr);
    ASSERT_TRUE (dlg->isVisible());
    // Columns per row: the value controls of the unit's row.
    int unitRow = 0;
    // Counts which of the row's six possible values were built: five on firmware 4, six on
    // firmware 5. The one that makes the difference is 8686, checked by itself below.
    for (int id : { 2237, 3602, 5640, 8686, 3606, 5594 })
        unitRow += dlg->findControl ((juce::uint16) id) != nullptr ? 1 : 0;
    EXPECT_EQ (unitRow, GetParam().columns);
    EXPECT_EQ (dlg->findControl (8686) != nullptr, GetParam().columns == 6);

    ASSERT_TRUE (tickUntilAnswered (*dlg));
    // The versions as integers, the others with their texts.
    for (int n = 0; n < 3; ++n)
    {
        // Command 27 asks for an integer and 26 for the unit's text. The versions must come as
        // integers, since the dialog words them itself through versionText; a text request for one
        // of them is counted as a mistake.
        EXPECT_GE (commandsTo (fc, 27).size(), 1u);
        int asText = 0;
        for (const auto& e : commandsTo (fc, 26))
            asText += (int) e.parameter == 5594 + n ? 1 : 0;
        EXPECT_EQ (asText, 0) << n;
    }
    auto* first = dynamic_cast<QvReadoutCtrl*> (dlg->findControl (5594));
    auto* second = dynamic_cast<QvReadoutCtrl*> (dlg->findControl (5595));
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    ASSERT_NE (first->getField(), nullptr);
    ASSERT_NE (second->getField(), nullptr);
    EXPECT_EQ (first->getField()->getDisplayText(), juce::String ("Version 3.05"));
    EXPECT_EQ (second->getField()->getDisplayText(), juce::String ("(not connected)"));

    // A step of a start-up layout goes to block 1, the block of that parameter.
    auto* startup = dlg->findControl (3603);
    ASSERT_NE (startup, nullptr);
    unit.clearRequestLog();
    startup->broadcastChange (VYXEffectParam::CHANGE_STEP_UP, true, 0);
    ASSERT_TRUE (tickUntil ([&] { return ! sets().empty(); }));
    // The other values of this dialog are read from the foot-controller block, so a step sent to
    // the dialog's main block would go astray.
    EXPECT_EQ (sets()[0].block, 1u);
    EXPECT_EQ (sets()[0].parameter, 3603u);
    EXPECT_EQ (sets()[0].command, 10u);
}

INSTANTIATE_TEST_SUITE_P (Firmware, KpDevicesPages, ::testing::Values (DevicesCase { 4, 5 }, DevicesCase { 5, 6 }));

TEST_F (KpDialogSim, ADevicesSectionWithoutAWidthGivesAPanelOf573Pixels)
{
    auto& skin = gridview::embeddedSkin();
    auto* section = skin.skin.getSkinXml()->getChildByName ("KpDevicesDlg");
    ASSERT_NE (section, nullptr);
    // The panel is centred on (640, 466): 660 by 240 puts its corner at (310, 346).
    EXPECT_EQ (devices()->getPanelBounds(), juce::Rectangle<int> (640 - 330, 466 - 120, 660, 240));
    const auto width = section->getStringAttribute ("width");
    section->removeAttribute ("width");
    // Only the skin is filled in, which is all the constructor needs to work out the panel's
    // bounds. A new dialog is made for each width; the installed one was made from the section as
    // it was.
    KpDialogServices none;
    none.skin = &skin.skin;
    KpDevicesDlg narrow (none);
    // 573 is odd, so its half is rounded down to 286 and the corner lies at 640 - 286 = 354.
    EXPECT_EQ (narrow.getPanelBounds(), juce::Rectangle<int> (640 - 286, 466 - 120, 573, 240));
    // A width of 0 has to be treated like a missing one, or the panel would have no area to show.
    section->setAttribute ("width", "0");
    KpDevicesDlg zero (none);
    EXPECT_EQ (zero.getPanelBounds().getWidth(), 573);
    // The section was edited in place in the embedded skin, so the width is put back for whoever
    // uses it next.
    section->setAttribute ("width", width);
}

//==============================================================================
// The control-switch MIDI dialog.

TEST (KpCsMidiDlgTable, ACellIsItsColumnsRunPlusFourPerSwitchAndOnePerCommand)
{
    // The id is 6986 + 24 * column + 4 * switch + row: six switches of four commands make a
    // column's run of 24. For switch 2, row 3, column 3 that is 6986 + 72 + 8 + 3 = 7069. All
    // indices count from 0.
    struct Case { int cs, row, column, id; };
    for (const auto& c : { Case { 2, 3, 3, 7069 }, Case { 2, 3, 4, 7093 }, Case { 2, 3, 0, 6997 }, Case { 0, 0, 0, 6986 },
                           Case { 5, 3, 4, 7105 }, Case { 3, 0, 0, 6998 }, Case { 0, 1, 1, 7011 }, Case { 1, 0, 2, 7038 } })
        EXPECT_EQ (KpCsMidiDlg::cellParameter (c.cs, c.row, c.column), c.id) << c.cs << " " << c.row << " " << c.column;
}

namespace
{
struct KpCsMidiShown : KpDialogSim
{
    // Connects, opens the dialog and waits for its first answers, so a test sets the unit's values
    // before it calls this and finds them shown afterwards.
    void openCsMidi()
    {
        connectAndShowEditor();
        clickEditorButton ("btnCsMidi");
        ASSERT_NE (csMidi(), nullptr);
        ASSERT_TRUE (csMidi()->isVisible());
        ASSERT_TRUE (tickUntilAnswered (*csMidi()));
    }

    /** Types a text into a numeric cell and commits it as the user does. */
    void type (QvDropDownCtrl* cell, const juce::String& text)
    {
        ASSERT_NE (cell, nullptr);
        auto* label = cell->getValueLabel();
        ASSERT_NE (label, nullptr);
        label->showEditor();
        ASSERT_NE (label->getCurrentTextEditor(), nullptr);
        // The text is set without a change message; it is the Return key after it that commits.
        // What the commit posts is then delivered, so the test sees the finished result.
        label->getCurrentTextEditor()->setText (text, false);
        label->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (deliverPosted());
    }
};
} // namespace

TEST_F (KpCsMidiShown, TheTypeDisablesItsRowsCellsAndOffValuesReadAsDashes)
{
    // CS1: command 1 off, command 2 a program change, command 3 with its channel off.
    unit.frontPanelSetParameter (global, 6986, 0.0f);
    unit.frontPanelSetParameter (global, 6987, 2.0f);
    unit.frontPanelSetParameter (global, 6988, 1.0f);
    unit.frontPanelSetParameter (global, 7012, 128.0f);
    unit.frontPanelSetParameter (global, 7036, 64.0f);
    openCsMidi();
    auto* dlg = csMidi();
    // Column 0 holds the type and is left out here: it is the way to turn the command on again.
    // With the type off the other four have nothing to set.
    for (int c = 1; c < 5; ++c)
        EXPECT_FALSE (dlg->getCell (0, c)->isEnabled()) << c;
    EXPECT_TRUE (dlg->getCell (1, 1)->isEnabled());
    // A program change has no use for column 2, so that one cell is disabled while the rest of the
    // row stays open.
    EXPECT_FALSE (dlg->getCell (1, 2)->isEnabled());
    EXPECT_TRUE (dlg->getCell (1, 3)->isEnabled());
    EXPECT_TRUE (dlg->getCell (1, 4)->isEnabled());
    for (int c = 1; c < 5; ++c)
        EXPECT_TRUE (dlg->getCell (2, c)->isEnabled()) << c;
    EXPECT_EQ (shownText (dlg->getCell (0, 1)), juce::String ("--"));
    // 128 is one above the highest value, 127, and means off. The cell stays enabled, so dashes do
    // not by themselves mean that a cell is disabled.
    EXPECT_EQ (shownText (dlg->getCell (2, 1)), juce::String ("--"));
    EXPECT_EQ (shownText (dlg->getCell (2, 2)), juce::String ("64"));
}

TEST_F (KpCsMidiShown, TypedValuesGoOutOnlyAsTheUnitTakesThem)
{
    unit.frontPanelSetParameter (global, 6986, 1.0f);
    unit.frontPanelSetParameter (global, 7058, 10.0f);
    openCsMidi();
    auto* dlg = csMidi();
    // Column 3 of the first row, parameter 7058, whose value may also be off.
    auto* on = dlg->getCell (0, 3);
    struct Case { const char* text; bool sent; float value; };
    // One or two dashes mean off and go out as -1, yet "-5" is not taken as a negative number.
    // Numbers pass from 0 to 127; 128 is refused although the unit itself uses it for off.
    // Anything else, an empty text included, sends nothing.
    for (const auto& c : { Case { "--", true, -1.0f }, Case { "-", true, -1.0f }, Case { "64", true, 64.0f },
                           Case { "0", true, 0.0f }, Case { "127", true, 127.0f }, Case { "999", false, 0.0f },
                           Case { "128", false, 0.0f }, Case { "1-2", false, 0.0f }, Case { "-5", false, 0.0f },
                           Case { "", false, 0.0f } })
    {
        SCOPED_TRACE (c.text);
        unit.clearRequestLog();
        type (on, c.text);
        if (c.sent)
        {
            ASSERT_TRUE (tickUntil ([&] { return ! sets().empty(); }));
        }
        // Two of the dialog's rounds later a set (or a second one) would
        // have reached the unit.
        ASSERT_TRUE (tickUntilRoundsPassed (global));
        const auto s = sets();
        if (c.sent)
        {
            ASSERT_EQ (s.size(), 1u);
            EXPECT_EQ (s[0].command, 9u);
            EXPECT_EQ (s[0].parameter, 7058u);
            EXPECT_EQ (asFloat (s[0].value), c.value);
        }
        else
        {
            EXPECT_TRUE (s.empty());
            // The cell shows what the unit holds again.
            const auto held = (int) unit.getParameter (global, 7058);
            EXPECT_EQ (shownText (on), held >= 128 ? juce::String ("--") : juce::String (held));
        }
        ASSERT_TRUE (tickUntilAnswered (*dlg));
    }
    // The number cell takes no off.
    unit.clearRequestLog();
    // Column 2 of the first row, parameter 7034. The refused 200 goes first, so the only set in
    // the log afterwards is the one for 42.
    type (dlg->getCell (0, 2), "200");
    ASSERT_TRUE (tickUntilRoundsPassed (global));
    EXPECT_TRUE (sets().empty());
    type (dlg->getCell (0, 2), "42");
    ASSERT_TRUE (tickUntil ([&] { return ! sets().empty(); }));
    EXPECT_EQ (sets()[0].parameter, 7034u);
    EXPECT_EQ (asFloat (sets()[0].value), 42.0f);
}

TEST_F (KpCsMidiShown, TheTableFollowsTheSwitchTheUnitEdits)
{
    openCsMidi();
    auto* dlg = csMidi();
    EXPECT_EQ (dlg->getControlSwitch(), 0);
    EXPECT_EQ (dlg->getCell (0, 0)->getParameterId(), 6986);
    // Parameter 6985 holds the switch being edited, counted from 0. Going from 0 to 3 moves each
    // cell's id by 3 * 4 = 12, from 6986 to 6998, while the enable moves by one per switch, from
    // 6979 to 6982.
    unit.frontPanelSetParameter (global, 6985, 3.0f);
    unit.clearRequestLog();
    ASSERT_TRUE (tickUntil ([&] { return dlg->getControlSwitch() == 3; }));
    EXPECT_EQ (dlg->getCell (0, 0)->getParameterId(), 6998);
    EXPECT_EQ (dlg->getEnableDropDown()->getParameterId(), 6982);
    ASSERT_TRUE (tickUntilAnswered (*dlg));
    // The log may still hold reads for the switch shown before, as it was cleared ahead of the
    // change. So the check is that the new switch's twenty cells were asked, not that nothing else
    // was.
    std::set<int> asked;
    for (const auto& e : commandsTo (global, 27))
        asked.insert ((int) e.parameter);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ (asked.count (KpCsMidiDlg::cellParameter (3, r, c)), 1u) << r << " " << c;

    // A switch the unit does not have is not followed.
    ParamValue v;
    v.blockId = 1;
    v.parameterId = 6985;
    // The switches are 0 to 5, so 6 is the first one too many. The value is given straight to the
    // dialog, with no unit in between that might refuse it.
    v.intValue = 6;
    dlg->onParameterInteger (v);
    EXPECT_EQ (dlg->getControlSwitch(), 3);
    EXPECT_EQ (dlg->getCell (0, 0)->getParameterId(), 6998);
}

TEST_F (KpCsMidiShown, ResetAsksFirstAndOnOkResetsTheEnableAndTheTwentyCommands)
{
    openCsMidi();
    auto* dlg = csMidi();
    ASSERT_NE (dlg->getResetButton(), nullptr);
    struct Case { int answer; bool reset; };
    // The answer is the index of the button: 1 is Cancel, 0 is OK. Cancel comes first, so that its
    // check for no sets runs on a log without resets.
    for (const auto& c : { Case { 1, false }, Case { 0, true } })
    {
        unit.clearRequestLog();
        alerts.clear();
        alerts.queueAnswer (c.answer);
        dlg->getResetButton()->triggerClick();
        ASSERT_TRUE (tickUntil ([&] { return ! alertsTitled ("TQ5-Edit").empty(); }));
        const auto shown = alertsTitled ("TQ5-Edit");
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].message, "Reset all the commands for CS1 External MIDI?");
        EXPECT_EQ (shown[0].buttons, (juce::StringArray { "OK", "Cancel" }));
        if (! c.reset)
        {
            // Two of the dialog's rounds later a reset would have reached the unit.
            ASSERT_TRUE (tickUntilRoundsPassed (global));
            EXPECT_TRUE (sets().empty());
            continue;
        }
        // 21 is the enable and the 4 * 5 cells of the table.
        ASSERT_TRUE (tickUntil ([&] { return sets().size() >= 21; }));
        std::vector<int> ids;
        for (const auto& e : sets())
        {
            EXPECT_EQ (e.command, 15u);
            ids.push_back ((int) e.parameter);
        }
        std::vector<int> expected { 6979 };
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 5; ++col)
                expected.push_back (KpCsMidiDlg::cellParameter (0, r, col));
        // Compared as a list, so the order counts too: the enable first, then the table row by
        // row, all of CS1.
        EXPECT_EQ (ids, expected);
    }
}

//==============================================================================
// The layout links dialog.

TEST (KpLayoutLinksDlgTable, TheBindingsOfALayoutSwitchAndOfAPerPresetSwitch)
{
    using G = KpLayoutLinksDlg::Group;
    struct Case { G group; int k, layout, sw, id; };
    // A layout's switch has id base + 108 * (k - 1) + 12 * layout + switch, nine layouts of twelve
    // switches making 108. Tap layout 2 of layout 2, switch 4 is 4730 + 108 + 24 + 4 = 4866.
    // Layout -1 means a per-preset switch, whose runs are 24 long: hold view 3 of switch 9 is 1477
    // + 9 = 1486.
    for (const auto& c : { Case { G::tapLayout, 1, -1, 0, 1093 }, Case { G::holdView, 3, -1, 0, 1477 },
                           Case { G::holdView, 3, -1, 9, 1486 }, Case { G::tapLayout, 1, 8, 11, 4837 },
                           Case { G::holdView, 3, 8, 11, 6400 }, Case { G::tapLayout, 2, 2, 4, 4866 },
                           Case { G::holdLayout, 1, 0, 0, 5162 }, Case { G::tapView, 2, 0, 0, 5753 } })
        EXPECT_EQ (KpLayoutLinksDlg::parameterOf (c.group, c.k, c.layout, c.sw), c.id);
}

TEST_F (KpDialogSim, LinksOfALayoutSwitchAndOfAPerPresetSwitchAreReadAndWritten)
{
    unit.frontPanelSetParameter (fc, 4837, 4.0f);   // layout 9 switch 12: tap to layout 4 on the unit
    unit.frontPanelSetParameter (fc, 6400, 0.0f);   // its hold view 3: none
    connectAndShowEditor();
    // Layouts and switches count from 0 here and from 1 in the title, so 8 and 11 read as "Layout
    // 9 Switch 12".
    editor()->selectLayout (8, false);
    editor()->selectSwitch (11);
    clickEditorButton ("btnLayoutLinks");
    auto* dlg = links();
    ASSERT_TRUE (dlg->isVisible());
    EXPECT_EQ (dlg->getTitleLabel()->getText(), "Layout Links : Layout 9 Switch 12");
    EXPECT_EQ (dlg->getModelByte(), 17);
    using G = KpLayoutLinksDlg::Group;
    EXPECT_EQ (dlg->getDropDown (G::tapLayout, 1)->getBlockId(), fc);
    EXPECT_EQ (dlg->getDropDown (G::tapLayout, 1)->getParameterId(), 4837);
    EXPECT_EQ (dlg->getDropDown (G::holdView, 3)->getParameterId(), 6400);
    // Each group has three links, k = 1 to 3, so a fourth has no drop-down.
    EXPECT_EQ (dlg->getDropDown (G::tapLayout, 4), nullptr);
    ASSERT_TRUE (tickUntilAnswered (*dlg));
    EXPECT_EQ (shownText (dlg->getDropDown (G::tapLayout, 1)), "Layout 4");
    EXPECT_EQ (shownText (dlg->getDropDown (G::tapLayout, 2)), "--");
    // A view link set to none has no entry selected and a blank text, unlike the layout link
    // above, which shows dashes.
    EXPECT_EQ (dlg->getDropDown (G::holdView, 3)->getShownIndex(), -1);
    EXPECT_EQ (shownText (dlg->getDropDown (G::holdView, 3)), "");

    unit.clearRequestLog();
    auto* second = dlg->getDropDown (G::tapLayout, 2);
    // The index in the list is also the value sent, as entry 0 is the one for no link; index 4
    // therefore goes out as 4.0.
    second->requestIndex (4);   // "Layout 4"
    ASSERT_TRUE (tickUntil ([&] { return ! sets().empty(); }));
    EXPECT_EQ (sets()[0].command, 9u);
    EXPECT_EQ (sets()[0].block, (juce::uint32) fc);
    // The second link lies one run of 108 above the first, at 4945.
    EXPECT_EQ (sets()[0].parameter, 4837u + 108u);
    EXPECT_EQ (asFloat (sets()[0].value), 4.0f);
    EXPECT_TRUE (dlg->requestClose());
    // What the closed dialog had in flight reaches the unit before the per-preset
    // one opens (real time, the manual clock standing, so nothing new is asked).
    ASSERT_TRUE (settleUntil ([&] { return allEnded (*dlg) && midi.getQueueLength() == 0; }));
    unit.clearRequestLog();

    // The per-preset switch editor opens it for a per-preset switch.
    openKpDialog (content(), manager.get(), KpSwitchEditorServices::Dialog::layoutLinks, -1, 0);
    EXPECT_TRUE (dlg->isVisible());
    EXPECT_EQ (dlg->getTitleLabel()->getText(), "Layout Links : Per-Preset Switch 1");
    EXPECT_EQ (dlg->getDropDown (G::tapLayout, 1)->getBlockId(), pp);
    EXPECT_EQ (dlg->getDropDown (G::tapLayout, 1)->getParameterId(), 1093);
    EXPECT_EQ (dlg->getDropDown (G::holdView, 3)->getBlockId(), pp);
    EXPECT_EQ (dlg->getDropDown (G::holdView, 3)->getParameterId(), 1477);
    unit.clearRequestLog();
    ASSERT_TRUE (tickUntilAnswered (*dlg));
    std::set<int> asked;
    for (const auto& e : commandsTo (pp, 27))
        asked.insert ((int) e.parameter);
    // Four groups of three ids, 24 apart within a group. An exact match shows that no id of
    // another switch is asked.
    EXPECT_EQ (asked, (std::set<int> { 1093, 1117, 1141, 1189, 1213, 1237, 1333, 1357, 1381, 1429, 1453, 1477 }));
    // Reads of the foot-controller block would be left over from the earlier binding; each one is
    // reported with its contents.
    for (const auto& e : commandsTo (fc, 27))
        ADD_FAILURE() << "the per-preset switch's dialog asked " << e.describe();
}

TEST_F (KpDialogSim, AReplyForTheSwitchShownBeforeIsDropped)
{
    // The two switches hold different layouts, 5 and 2, so the text shown tells whose value it
    // came from.
    unit.frontPanelSetParameter (fc, 4730, 5.0f);   // switch 1 of layout 1
    unit.frontPanelSetParameter (fc, 4731, 2.0f);   // switch 2
    connectAndShowEditor();
    openKpDialog (content(), manager.get(), KpSwitchEditorServices::Dialog::layoutLinks, 0, 0);
    auto* dlg = links();
    auto* tap = dlg->getDropDown (KpLayoutLinksDlg::tapLayout, 1);
    unit.aimFaultsAt (0x01, 27);
    // The delay is narrowed to the integer read of switch 1's first link, so the other reads are
    // answered as usual.
    unit.aimFaultsAtParameter (fc, 4730);
    unit.answerLate (1, 400);
    tick();
    // Makes sure a read has reached the unit before the dialog moves to switch 2; otherwise no
    // late reply would be on its way and the test would pass without testing anything.
    ASSERT_EQ (commandsTo (fc, 27).empty(), false);
    openKpDialog (content(), manager.get(), KpSwitchEditorServices::Dialog::layoutLinks, 0, 1);
    EXPECT_EQ (tap->getParameterId(), 4731);
    bool sawOld = false;
    ASSERT_TRUE (tickUntil ([&] {
        // Looked at on every tick, since a wrong text could show briefly and be overwritten by the
        // right one before the end.
        sawOld = sawOld || shownText (tap) == "Layout 5";
        return dlg->getPendingRequests().isEmpty() && shownText (tap) == "Layout 2";
    }));
    // Switch 2's value was asked after switch 1's reached the unit, which
    // answers in order: with its value shown and every request serviced, the
    // late reply has been read and dropped, or taken and serviced, before it.
    EXPECT_FALSE (sawOld);
    EXPECT_EQ (shownText (tap), "Layout 2");
}

namespace
{
struct KpWithoutViewLinks : KpDialogSim
{
    void configureUnit() override
    {
        // The factory is replaced, so the program runs as usual but with a manager that refuses
        // view links.
        makeManager = [] (const TrevDeviceManager::Services& s) { return std::make_unique<NoViewLinksManager> (s); };
    }
};
} // namespace

TEST_F (KpWithoutViewLinks, TheViewsShowDashesAreDisabledCarryTheReasonAndSendNothing)
{
    connectAndShowEditor();
    clickEditorButton ("btnLayoutLinks");
    auto* dlg = links();
    ASSERT_TRUE (dlg->isVisible());
    for (const auto g : { KpLayoutLinksDlg::tapView, KpLayoutLinksDlg::holdView })
        for (int k = 1; k <= 3; ++k)
        {
            auto* d = dlg->getDropDown (g, k);
            ASSERT_NE (d, nullptr);
            EXPECT_FALSE (d->isEnabled());
            // With no parameter bound there is nothing to poll for and nowhere to send a choice,
            // which is what the request below tries.
            EXPECT_EQ (d->getParameterId(), 0xFFFF);
            EXPECT_EQ (d->getTooltip(), "Layout View Links are not supported by this firmware.");
            EXPECT_EQ (shownText (d), "--");
            unit.clearRequestLog();
            d->requestIndex (1);
            // Nothing is expected to happen, so there is no event to wait for; two status polls
            // give a set time to reach the unit if there was one.
            ASSERT_TRUE (tickUntilStatusPolledTwice());
            EXPECT_TRUE (sets().empty());
        }
    ASSERT_TRUE (tickUntilAnswered (*dlg));
    // Only the six layout links are asked.
    std::set<int> asked;
    // The range takes in the runs of both layout and view links, so a read of a view link would
    // turn up in the set. Other reads of the same block are left out.
    for (const auto& e : commandsTo (fc, 27))
        if (e.parameter >= 4730 && e.parameter < 6400)
            asked.insert ((int) e.parameter);
    // Tap layout 1 to 3 start at 4730 and hold layout 1 to 3 at 5162, each 108 apart, for switch 0
    // of layout 0.
    EXPECT_EQ (asked, (std::set<int> { 4730, 4838, 4946, 5162, 5270, 5378 }));
}

//==============================================================================
// The content's closing.

TEST_F (KpDialogSim, ADisconnectHidesAllFourAndTheConfigurationsControlsGo)
{
    connectAndShowEditor();
    for (const auto* name : { "btnFSConfig", "btnDevices", "btnCsMidi", "btnLayoutLinks" })
    {
        SCOPED_TRACE (name);
        clickEditorButton (name);
        auto* visible = content().getVisibleDialog();
        ASSERT_NE (visible, nullptr);
        // Only the dialogs built from a layout page make their controls on opening and drop them
        // on closing; for the others being hidden is the whole check.
        if (auto* page = dynamic_cast<KpPageDialog*> (visible))
        {
            ASSERT_FALSE (page->getControls().empty());
            // An edited readout does not keep it open.
            if (auto* knob = dynamic_cast<VYXRotaryKnob*> (page->findControl (67)); knob != nullptr && knob->getReadout() != nullptr)
                knob->getReadout()->showTextEditor();
        }
        // Unlike Escape or a press outside, which an open text editor holds off, a disconnection
        // must close the dialog in any case.
        window->setConnected (false);
        EXPECT_FALSE (visible->isVisible());
        EXPECT_EQ (content().getVisibleDialog(), nullptr);
        if (auto* page = dynamic_cast<KpPageDialog*> (visible))
        {
            EXPECT_TRUE (page->getControls().empty());
        }
        // Connected again for the next dialog in the list, with the layout editor brought back if
        // the disconnection hid it, as its buttons are needed.
        ASSERT_TRUE (connectAndInitialise());
        if (! editor()->isVisible())
        {
            ASSERT_TRUE (target->invoke (CMD_KP_EDIT));
        }
    }
}



