/*
 * Drives a numeric cabinet readout and a draggable microphone control with simulated input, then
 * compares what they show with the codes they send. Both controls are built from skin XML by
 * readSkinSettings and createFromSettings, with a properties object carrying the settings between
 * the two. A Deliveries object is attached to the control, and calling it returns the codes sent
 * since the call before, so the order of actions and calls within a test matters.
 */
#include "controls/CabNumReadout.h"
#include "controls/VelkorControl.h"

#include "skin/SkinManager.h"
#include "widgets/ValueWidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
std::unique_ptr<CabNumReadout> makeReadout()
{
    SkinManager skin;
    auto e = juce::parseXML (R"(<Widget name="readoutCabNumber" bounds="0,0,80,24">
        <Widget name="label" bounds="0,0,25,24" text="#"/>
        <Widget name="readout" bounds="27,0,53,24" textRect="4,0,45,24" editable="1"/></Widget>)");
    CabNumReadoutProperties p;
    CabNumReadout::readSkinSettings (&skin, e.get(), p);
    return std::unique_ptr<CabNumReadout> (CabNumReadout::createFromSettings (p));
}

/** Types the text into the readout's field and commits it with Return. */
void typeEntry (CabNumReadout& c, const juce::String& text)
{
    // Return commits the text, but the field may close its editor later through the message loop,
    // hence the bounded wait before a caller reads results. ASSERT_NE leaves only this helper, so
    // the calling test still runs on after a failure here.
    auto& field = *c.getReadout();
    field.setVisible (true);
    field.showTextEditor();
    ASSERT_NE (field.getCurrentTextEditor(), nullptr);
    field.getCurrentTextEditor()->setText (text, false);
    field.getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    testsupport::pumpUntil ([&] { return ! field.isEditing(); }, 500);
}
} // namespace

TEST (CabNumReadout, TypedNumbersSelectTheSlotAndUnusableOnesAreIgnored)
{
    // Slots count from 0 and the display from 1: typing 12 selects slot 11 and shows 12. With a
    // bank of 100, 900 is limited to slot 99 and shows 100. Entries without a usable number send
    // nothing and leave slot 4, shown as 5.
    const struct
    {
        const char* typed;
        bool sends;
        int value;    // the slot the page sends
        const char* shown;
    } cases[] = {
        { "12", true, 11, "12" },
        { "1", true, 0, "1" },
        { "", false, 4, "5" },    // nothing typed: the slot in use stays
        { "0", false, 4, "5" },   // there is no cabinet 0, and 0 - 1 must never reach the unit
        { "0000", false, 4, "5" },
        { "900", true, 99, "100" }, // past the bank: its last cabinet
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("\"") + c.typed + "\"");
        auto readout = makeReadout();
        readout->setBankSize (100);
        readout->showValue (4, 0, {}); // cabinet 5 in use
        Deliveries deliveries (*readout);
        typeEntry (*readout, c.typed);
        const auto codes = deliveries();
        EXPECT_EQ (std::count (codes.begin(), codes.end(), VYXEffectParam::CHANGE_TYPED_VALUE) > 0, c.sends);
        EXPECT_EQ (readout->getValue(), c.value);
        EXPECT_NE (readout->getValue(), 65535);
        EXPECT_EQ (readout->getReadout()->getDisplayText(), c.shown);
    }
}

TEST (CabNumReadout, OnlyFourDigitsCanBeTyped)
{
    auto readout = makeReadout();
    auto& field = *readout->getReadout();
    field.setVisible (true);
    field.showTextEditor();
    auto* editor = field.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ({}, false);
    // insertTextAtCaret goes through the editor's input filter, which setText bypasses. Dropping
    // the letters, the minus and the point leaves 12345, and the length limit cuts that to 1234.
    editor->insertTextAtCaret ("1a2b-3.45");
    EXPECT_EQ (editor->getText(), "1234");
    // The conversion itself also refuses mixed text: 12a gives 0, the value for no cabinet, and
    // not 12.
    EXPECT_EQ (CabNumReadout::cabinetOfEntry ("12a", 100), 0);
}

TEST (CabNumReadout, RightPressesWheelAndKeys)
{
    auto readout = makeReadout();
    Deliveries deliveries (*readout);
    readout->mouseDown (pointer (*readout, { 5, 5 }, 1, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (deliveries(), Codes { 13 });
    readout->setModifierAttached (true);
    readout->mouseDown (pointer (*readout, { 5, 5 }, 1, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (deliveries(), Codes { 3 });
    EXPECT_TRUE (readout->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (deliveries(), Codes { 7 });
    readout->mouseWheelMove (pointer (*readout, { 5, 5 }), wheel (1.0f));
    EXPECT_EQ (deliveries(), Codes { 5 });
    // Disabling comes last because nothing here enables the control again; the same wheel step
    // that sent 5 must now send nothing.
    readout->setEnabled (false);
    readout->mouseWheelMove (pointer (*readout, { 5, 5 }), wheel (1.0f));
    EXPECT_EQ (deliveries(), Codes {});
}

//==============================================================================
namespace
{
std::unique_ptr<VelkorControl> makeVelkor (const char* travel, const char* topIsZero = "1")
{
    SkinManager skin;
    auto e = juce::parseXML (juce::String (R"(<Widget name="velkorControl" bounds="0,0,249,184">
        <Widget name="imageSpeaker" image="svg/none.svg" imagePlacement="0,0,249,184"/>
        <Widget name="mic" travel_bounds=")") + travel + R"(" color="ff00ccff" diameter_ring="12" diameter_center="7" topIsZero=")"
                             + topIsZero + "\"/></Widget>");
    VelkorControlProperties p;
    VelkorControl::readSkinSettings (&skin, e.get(), p);
    auto c = std::unique_ptr<VelkorControl> (VelkorControl::createFromSettings (p));
    // Id 30 carries the horizontal position and 31 the vertical one, which the test of replies
    // relies on.
    c->setParameterId (30);
    c->setSecondaryParameterId (31);
    return c;
}

/** Drags the microphone to a point of the control. */
void dragMicTo (VelkorControl& c, juce::Point<float> at)
{
    // The drag event is relative to the microphone, so the microphone's position is subtracted
    // from the target before the press. No mouseUp follows: the microphone stays held, and a
    // caller that wants later replies applied has to release it.
    auto& mic = *c.getMic();
    const auto inMic = at - mic.getPosition().toFloat();
    c.mouseDown (pointer (mic, { 7, 7 }));
    c.mouseDrag (pointer (mic, inMic));
}
} // namespace

TEST (VelkorControl, DraggingMovesTheMicrophoneWithinItsTravel)
{
    // The travel starts at 124,92 and measures 118 by 84, so x runs to 242 and y to 176. Dragging
    // to 150,10 gives (150 - 124) / 118 = 26/118 across, while y stops at 92, which reads as 0 or
    // 1 depending on topIsZero.
    const struct
    {
        const char* what;
        const char* topIsZero;
        juce::Point<float> to;
        float horizontal, vertical;
        juce::Point<int> centre;
    } cases[] = {
        { "middle", "1", { 183.0f, 134.0f }, 0.5f, 0.5f, { 183, 134 } },
        { "above the travel, top is zero", "1", { 150.0f, 10.0f }, 26.0f / 118.0f, 0.0f, { 150, 92 } },
        { "above the travel, bottom is zero", "0", { 150.0f, 10.0f }, 26.0f / 118.0f, 1.0f, { 150, 92 } },
        { "past the right edge", "1", { 400.0f, 176.0f }, 1.0f, 1.0f, { 242, 176 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto velkor = makeVelkor ("124,92,118,84", c.topIsZero);
        Deliveries deliveries (*velkor);
        dragMicTo (*velkor, c.to);
        EXPECT_FLOAT_EQ (velkor->getMicPosition (false), c.horizontal);
        EXPECT_FLOAT_EQ (velkor->getMicPosition (true), c.vertical);
        EXPECT_EQ (velkor->getMicCentre(), c.centre);
        EXPECT_EQ (deliveries(), Codes { 4 });
    }
}

TEST (VelkorControl, ADoubleClickOnTheMicrophoneSendsNine)
{
    auto velkor = makeVelkor ("124,92,118,84");
    Deliveries deliveries (*velkor);
    velkor->mouseDown (pointer (*velkor->getMic(), { 7, 7 }, 2));
    EXPECT_EQ (deliveries(), Codes { 9 });
    EXPECT_TRUE (velkor->isDragging());
    // The coordinates are the same as before, but the event now comes from the control itself, so
    // the originating component decides.
    velkor->mouseDown (pointer (*velkor, { 7, 7 }, 2)); // not on the microphone
    EXPECT_EQ (deliveries(), Codes {});
}

TEST (VelkorControl, RepliesMoveItOnlyWhileNotHeld)
{
    auto velkor = makeVelkor ("124,92,118,84");
    velkor->setParamPosition (30, 1.0f);
    velkor->setParamPosition (31, 0.5f);
    EXPECT_EQ (velkor->getMicCentre(), juce::Point<int> (242, 134));

    dragMicTo (*velkor, { 124.0f, 92.0f });
    velkor->setParamPosition (30, 0.75f);
    EXPECT_EQ (velkor->getMicCentre(), juce::Point<int> (124, 92)) << "held: the reply waits";
    velkor->mouseUp (pointer (*velkor->getMic(), { 7, 7 }));
    // Half of the width is 59, so x becomes 124 + 59 = 183, while y keeps the 92 of the drag.
    velkor->setParamPosition (30, 0.5f);
    EXPECT_EQ (velkor->getMicCentre(), juce::Point<int> (183, 92));
}

TEST (VelkorControl, ATravelWithoutSizeNeverDividesByIt)
{
    for (auto* travel : { "124,92,0,84", "124,92,118,0", "124,92,0,0" })
    {
        SCOPED_TRACE (travel);
        auto velkor = makeVelkor (travel);
        dragMicTo (*velkor, { 200.0f, 150.0f });
        for (bool vertical : { false, true })
        {
            // Dividing by a zero width or height would give infinity or NaN in float arithmetic;
            // isfinite catches both.
            const float p = velkor->getMicPosition (vertical);
            EXPECT_TRUE (std::isfinite (p));
            EXPECT_GE (p, 0.0f);
            EXPECT_LE (p, 1.0f);
        }
    }
}
