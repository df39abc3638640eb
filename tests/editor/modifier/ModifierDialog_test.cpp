// The modifier dialog on the program's skin and Modifier page: its box from
// the skin size, the page's controls placed in the box, Min and Max that
// refuse typing, what enables the controls, the source choice that waits for
// the unit's modifier block, and what closes it.
#include "ModifierDialogRig.h"

#include "controls/QvGraphCtrl.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXRotaryKnob.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using modifiertest::ModifierDialogRig;

namespace
{
// Drives a ModifierDialog built by ModifierDialogRig through its public calls and reads back its
// rectangles, controls, enabled states and visibility. openFor names the target block and
// parameter, onModifierValue plays the unit's reply about which block serves that target,
// setParameter plays a choice made on the page, and poll() precedes the checks of what is enabled.
// The dialog remembers the modifier block and a waiting source choice between calls, so the order
// of calls within a test matters. Each test that needs a dialog makes its own rig, so nothing
// carries over between tests.
constexpr juce::uint16 ampBlock = 58, gain = 1;

TEST (ModifierDialog, TheBoxIsCentredOnTheWindowWithHalvesTruncated)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> dialog, inner;
    };
    // The box centre is 640, 466, half of the 1280 x 932 dialog. Half the size is truncated before
    // it is subtracted: width 761 gives 640 - 380 = 260, and height 409 gives 466 - 204 = 262, the
    // same as 408. The inner box is moved in by 1 and 27 and is smaller by 2 and 28, so 761 x 408
    // leaves 759 x 380. A size of 0 falls back to 760 x 408.
    const Case cases[] = {
        { 761, 408, { 260, 262, 761, 408 }, { 261, 289, 759, 380 } },
        { 0, 0, { 260, 262, 760, 408 }, { 261, 289, 758, 380 } },      // the defaults
        { 761, 409, { 260, 262, 761, 409 }, { 261, 289, 759, 381 } },
        { 1160, 580, { 60, 176, 1160, 580 }, { 61, 203, 1158, 552 } }, // our skin
    };
    for (const auto& c : cases)
    {
        juce::Rectangle<int> dialog, inner;
        ModifierDialog::computeRectangles (c.width, c.height, dialog, inner);
        EXPECT_EQ (dialog, c.dialog) << c.width << " x " << c.height;
        EXPECT_EQ (inner, c.inner) << c.width << " x " << c.height;
    }
}

TEST (ModifierDialog, TheSkinGivesTheTitleStripAndTheCloseButtonOnTheBox)
{
    ModifierDialogRig rig;
    ASSERT_TRUE (rig.skinLoaded);
    auto& d = *rig.dialog;
    EXPECT_EQ (d.getBounds(), juce::Rectangle<int> (0, 0, 1280, 932));
    EXPECT_EQ (d.getDialogBounds(), juce::Rectangle<int> (60, 176, 1160, 580));
    ASSERT_NE (d.getTitleLabel(), nullptr);
    EXPECT_EQ (d.getTitleLabel()->getBounds(), juce::Rectangle<int> (60, 176, 1160, 28));
    ASSERT_NE (d.getCloseButton(), nullptr);
    // The button's place is counted from the corner of the box, not of the dialog, so it moves
    // along when the skin's box size changes.
    EXPECT_EQ (d.getCloseButton()->getPosition(), juce::Point<int> (60 + 1130, 176 + 2));
    EXPECT_FALSE (d.getCloseButton()->getWantsKeyboardFocus());
    EXPECT_FALSE (d.isVisible());
}

TEST (ModifierDialog, OpeningBuildsTheModifierPageInTheBoxWithMinAndMaxRefusingTyping)
{
    ModifierDialogRig rig;
    auto& d = *rig.dialog;
    d.openFor (17, ampBlock, gain, "Edit Modifier: Amp - Gain");
    EXPECT_TRUE (d.isVisible());
    EXPECT_EQ (d.getTitleLabel()->getText(), "Edit Modifier: Amp - Gain");
    EXPECT_EQ (d.getTargetBlock(), ampBlock);
    EXPECT_EQ (d.getTargetParameter(), gain);
    EXPECT_EQ (d.getChangeCode(), ModifierDialog::openedCode);

    // The checks in the loop below would pass on an empty page, so a well filled one is required
    // first.
    ASSERT_GT (d.getControls().size(), 20u);
    ASSERT_NE (d.findControl (ModifierDialog::sourceParameter), nullptr);
    int graphs = 0;
    for (auto* control : d.getControls())
    {
        auto* c = dynamic_cast<juce::Component*> (control);
        EXPECT_TRUE (d.getInnerBounds().contains (c->getBounds())) << c->getName() << " " << c->getBounds().toString();
        // No reply has come yet, so the controls stand on the first modifier block as a starting
        // value.
        EXPECT_EQ (control->getBlockId(), ModifierDialog::firstModifierBlock);
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (c))
        {
            ++graphs;
            EXPECT_TRUE (graph->isTraceEnabled (0));
        }
    }
    // Exactly one graph also proves that the trace check in the loop really ran.
    EXPECT_EQ (graphs, 1);

    for (auto p : { ModifierDialog::minParameter, ModifierDialog::maxParameter })
    {
        auto* knob = dynamic_cast<VYXRotaryKnob*> (d.findControl (p));
        ASSERT_NE (knob, nullptr) << p;
        // showValueEditor returns whether an editor was opened, so false here is the refusal
        // itself.
        EXPECT_FALSE (knob->showValueEditor()) << p;
        ASSERT_NE (knob->getReadout(), nullptr);
        EXPECT_EQ (knob->getReadout()->getTooltip(), ModifierDialog::minMaxTooltip);
    }
    // Other knobs still take typed values.
    auto* start = dynamic_cast<VYXRotaryKnob*> (d.findControl (3));
    ASSERT_NE (start, nullptr);
    EXPECT_TRUE (start->showValueEditor());

    // Ends the edit that showValueEditor has just opened, because an edit in progress holds the
    // dialog open against the user's ways of closing it.
    start->refreshReadout();
    d.close();
}

TEST (ModifierDialog, ControlsButTheSourceWaitForAModifierBlockAndASource)
{
    ModifierDialogRig rig;
    auto& d = *rig.dialog;
    d.openFor (17, ampBlock, gain, "Edit Modifier");
    auto* source = d.findControl (ModifierDialog::sourceParameter);
    auto* sourceComponent = dynamic_cast<juce::Component*> (source);
    auto* start = dynamic_cast<juce::Component*> (d.findControl (3));
    ASSERT_NE (start, nullptr);

    struct Case
    {
        juce::int32 modifierReply;   // what the unit says serves the target
        juce::uint16 sourceValue;
        bool enabled;
    };
    // The rows run in order on one dialog, so each starts from the state the row before left. That
    // is what makes the fifth row a real step back from enabled to disabled. A control is live
    // only with both a usable modifier block and a source other than 0.
    const Case cases[] = {
        { 0, 0, false }, { 0, 4, false }, { 7, 0, false }, { 7, 4, true },
        { 0, 4, false },   // the unit dropped the modifier: only the source stays live
        { 99, 4, false },  // no modifier block id
    };
    for (const auto& c : cases)
    {
        d.onModifierValue (ampBlock, gain, c.modifierReply);
        source->showValue (c.sourceValue, 0, {});
        // Polling comes after both the reply and the source value, so the enabled state is judged
        // on the pair and not on one new and one old half.
        d.poll();
        EXPECT_EQ (start->isEnabled(), c.enabled) << c.modifierReply << " " << c.sourceValue;
        // The source must stay live even without a modifier, since choosing one there is how a
        // modifier comes about.
        EXPECT_TRUE (sourceComponent->isEnabled());
    }
    // A reply naming a modifier moves every control to it; one of 0 keeps them there.
    d.onModifierValue (ampBlock, gain, 7);
    d.onModifierValue (ampBlock, gain, 0);
    // The two checks differ on purpose: the dialog knows that no block serves the target, yet its
    // controls still carry block 7 and are not sent back to the first one.
    EXPECT_EQ (d.getModifierBlock(), 0);
    EXPECT_EQ (d.findControl (3)->getBlockId(), 7);
}

TEST (ModifierDialog, AChosenSourceWaitsForTheNewModifierBlockAndALostConnectionDropsIt)
{
    ModifierDialogRig rig;
    auto& d = *rig.dialog;
    d.openFor (17, ampBlock, gain, "Edit Modifier");

    // No source with no modifier: nothing to do.
    d.setParameter ({ 0, ModifierDialog::sourceParameter, 9, 0.0f }, false, nullptr);
    EXPECT_FALSE (d.hasPendingSourceChange());

    // A real source, 5, with no block to receive it, is held together with its value until a reply
    // names a block.
    d.setParameter ({ 0, ModifierDialog::sourceParameter, 9, 5.0f }, false, nullptr);
    ASSERT_TRUE (d.hasPendingSourceChange());
    EXPECT_EQ (d.getPendingSourceChange().value, 5.0f);
    d.onModifierValue (ampBlock, gain, 0);   // the unit has not made it yet
    EXPECT_TRUE (d.hasPendingSourceChange());
    d.onModifierValue (ampBlock, gain, 9);
    EXPECT_FALSE (d.hasPendingSourceChange());   // gone to block 9

    // A reply of 0 takes the dialog back to having no modifier block, the state in which a choice
    // is held.
    d.onModifierValue (ampBlock, gain, 0);
    d.setParameter ({ 0, ModifierDialog::sourceParameter, 9, 5.0f }, false, nullptr);
    d.connectionLost();
    EXPECT_FALSE (d.hasPendingSourceChange());

    // An answer about another parameter (one the dialog showed before) is not this one's.
    d.setParameter ({ 0, ModifierDialog::sourceParameter, 9, 5.0f }, false, nullptr);
    // Each reply is wrong in just one half of the target, first the parameter (58, 2), then the
    // block (59, 1). Were either half not compared, the modifier block would become 11 and the
    // waiting choice would be gone.
    d.onModifierValue (ampBlock, gain + 1, 11);
    d.onModifierValue (ampBlock + 1, gain, 11);
    EXPECT_EQ (d.getModifierBlock(), 0);
    EXPECT_TRUE (d.hasPendingSourceChange());
}

TEST (ModifierDialog, EscapeAndAPressOutsideTheBoxCloseItButNotWhileAReadoutIsEdited)
{
    ModifierDialogRig rig;
    auto& d = *rig.dialog;
    // This point is left of and above the box, which starts at 60, 176, but still within the
    // dialog's own bounds.
    const auto outside = juce::Point<float> (20.0f, 20.0f);
    const auto inside = d.getDialogBounds().getCentre().toFloat();

    d.openFor (17, ampBlock, gain, "Edit Modifier");
    d.mouseDown (widgettest::mouseEventAt (d, inside));
    EXPECT_TRUE (d.isVisible());
    // False leaves a key the dialog has no use for to other handlers.
    EXPECT_FALSE (d.keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (d.isVisible());

    // A readout in the middle of an edit keeps it open against every way out.
    auto* start = dynamic_cast<VYXRotaryKnob*> (d.findControl (3));
    ASSERT_TRUE (start->showValueEditor());
    ASSERT_TRUE (start->isReadoutBeingEdited());
    d.mouseDown (widgettest::mouseEventAt (d, outside));
    // Escape is still reported as used although nothing closes, so the key does not travel on.
    EXPECT_TRUE (d.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    d.buttonClicked (d.getCloseButton());
    EXPECT_TRUE (d.isVisible());
    // Closing empties the control list, so controls still present show that no part of the closing
    // took place. It also means that start can still be used below.
    EXPECT_FALSE (d.getControls().empty());
    start->refreshReadout();
    ASSERT_FALSE (start->isReadoutBeingEdited());

    struct Way
    {
        const char* name;
        std::function<void()> act;
    };
    const Way ways[] = {
        { "escape", [&] { EXPECT_TRUE (d.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); } },
        { "press outside", [&] { d.mouseDown (widgettest::mouseEventAt (d, outside)); } },
        { "close button", [&] { d.buttonClicked (d.getCloseButton()); } },
    };
    for (const auto& way : ways)
    {
        d.openFor (17, ampBlock, gain, "Edit Modifier");
        // Opening again resets the code, so the closedCode checked below must come from this way
        // out and not from the previous one.
        EXPECT_EQ (d.getChangeCode(), ModifierDialog::openedCode);
        way.act();
        EXPECT_FALSE (d.isVisible()) << way.name;
        EXPECT_TRUE (d.getControls().empty()) << way.name;
        EXPECT_EQ (d.getChangeCode(), ModifierDialog::closedCode) << way.name;
    }
}
} // namespace
