#include "controls/QvReadoutCtrl.h"

#include "skin/SkinManager.h"
#include "widgets/ValueWidgetTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace valuewidgettest;

namespace
{
std::unique_ptr<QvReadoutCtrl> makeReadout (bool editable)
{
    SkinManager skin;
    auto e = juce::parseXML (juce::String (R"(<Widget bounds="0,0,100,42"><Widget name="label" bounds="0,0,100,16"/>
        <Widget name="readout" bounds="0,18,100,24" textRect="4,0,92,24" editable=")") + (editable ? "1" : "0") + "\"/></Widget>");
    ReadoutCtrlProperties p;
    QvReadoutCtrl::readSkinSettings (&skin, e.get(), p);
    return std::unique_ptr<QvReadoutCtrl> (QvReadoutCtrl::createFromSettings (p));
}

std::unique_ptr<QvMeterCtrl> makeMeter (const char* type)
{
    SkinManager skin;
    auto e = juce::parseXML (juce::String (R"(<Widget bounds="0,0,48,200">
        <Widget name="readout" bounds="0,184,48,16" textRect="0,0,48,16" editable="0"/>
        <Widget name="meter" bounds="19,20,10,156" fillColorOn="ff30a46c" fillColorOff="ff25262a" type=")") + type + "\"/></Widget>");
    MeterCtrlProperties p;
    QvMeterCtrl::readSkinSettings (&skin, e.get(), p);
    return std::unique_ptr<QvMeterCtrl> (QvMeterCtrl::createFromSettings (p));
}
} // namespace

TEST (QvReadoutCtrl, ATypedValueReachesThePageAsCode10)
{
    auto readout = makeReadout (true);
    ASSERT_NE (readout->getField(), nullptr);
    Deliveries deliveries (*readout);
    auto& field = *readout->getField();
    field.setVisible (true);
    field.showTextEditor();
    ASSERT_NE (field.getCurrentTextEditor(), nullptr);
    field.getCurrentTextEditor()->setText ("12.5", false);
    field.getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    testsupport::pumpUntil ([&] { return ! field.isEditing(); }, 500);
    const auto codes = deliveries();
    ASSERT_FALSE (codes.empty());
    EXPECT_EQ (codes.back(), VYXEffectParam::CHANGE_TYPED_VALUE);
    EXPECT_EQ (readout->getReadoutText(), "12.5");
    EXPECT_FLOAT_EQ (readout->getFloatValue(), 12.5f);
}

TEST (QvReadoutCtrl, KeysAndWheelStepOnlyWhileTheFieldIsEditable)
{
    for (bool editable : { true, false })
    {
        SCOPED_TRACE (editable ? "editable" : "read-only");
        auto readout = makeReadout (editable);
        Deliveries deliveries (*readout);
        EXPECT_EQ (readout->keyPressed (juce::KeyPress (juce::KeyPress::upKey)), editable);
        EXPECT_EQ (deliveries(), editable ? Codes { 5 } : Codes());
        readout->keyPressed (juce::KeyPress (juce::KeyPress::leftKey, juce::ModifierKeys::ctrlModifier, 0));
        EXPECT_EQ (deliveries(), editable ? Codes { 8 } : Codes());
        readout->setWheelStepMode (2);
        readout->mouseWheelMove (pointer (*readout, { 5, 5 }), wheel (-0.5f));
        EXPECT_EQ (deliveries(), editable ? Codes { 8 } : Codes());
    }
}

TEST (QvMeterCtrl, GainMetersWriteDecibelsFromTheirFloor)
{
    auto meter = makeMeter ("gain");
    meter->setDbRange (-60.0f, 12.0f);
    const struct
    {
        float gain;
        const char* text;
    } cases[] = {
        { 0.0f, "-60.0 dB" },
        { std::numeric_limits<float>::quiet_NaN(), "-60.0 dB" },
        { 1.0f, "0.0 dB" },
        { 100.0f, "12.0 dB" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        meter->setMeterValue (c.gain, "ignored");
        EXPECT_EQ (meter->getField()->getDisplayText(), c.text);
        EXPECT_TRUE (std::isfinite (meter->getMeter()->getLevel()));
    }

    auto plain = makeMeter ("relative");
    plain->setMeterValue (1.5f, "75 %");
    EXPECT_EQ (plain->getField()->getDisplayText(), "75 %");
    EXPECT_FLOAT_EQ (plain->getMeter()->getLevel(), 1.0f);
}

TEST (QvMeterCtrl, ContrastDimsOnlyTheLitColours)
{
    auto meter = makeMeter ("gain");
    meter->setOpacity (0.5f);
    MeterProperties now;
    meter->getMeter()->getSettings (now);
    EXPECT_EQ (now.fillColorOn, 0x8030a46cu);
    EXPECT_EQ (now.fillColorOff, 0xff25262au);
}
