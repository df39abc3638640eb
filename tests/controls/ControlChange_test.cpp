/*
 * Checks how parameterChangeOf turns a control and a change code into a ParamChange holding a
 * command id, a value and the block and parameter ids, and how it sets the coalesce flag. One test
 * uses a real toggle built from skin XML, the other a minimal control with a fixed value and a
 * definition whose display scale varies.
 */
#include "controls/ControlChange.h"
#include "controls/QvToggleCtrl.h"

#include "model/definitions/TQ5EffectManager.h"
#include "model/definitions/ParameterDefinition.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "skin/SkinManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
std::unique_ptr<QvToggleCtrl> makeToggle()
{
    SkinManager skin;
    auto e = juce::parseXML (R"(<Widget name="toggle" bounds="0,0,90,44"><Widget name="svgButton" bounds="20,0,40,22"/></Widget>)");
    ToggleProperties p;
    QvToggleCtrl::readSkinSettings (&skin, e.get(), p);
    auto toggle = QvToggleCtrl::createFromSettings (p);
    toggle->setBlockId (1);
    toggle->setParameterId (3);
    return toggle;
}
} // namespace

TEST (ControlChange, AToggleSendsItsStateNormalised)
{
    auto toggle = makeToggle();
    for (const bool on : { true, false })
    {
        toggle->setToggleState (on);
        ParamChange change;
        // Starts opposite to the expected result, so the call itself has to set it; the typed test
        // does the same with true.
        bool coalesce = false;
        ASSERT_TRUE (parameterChangeOf (*toggle, VYXEffectParam::CHANGE_VALUE, 1, 1, nullptr, change, coalesce));
        EXPECT_EQ (change.commandId, 82u);
        EXPECT_EQ (change.value, on ? 1.0f : 0.0f);
        EXPECT_EQ (change.blockId, 1);
        EXPECT_EQ (change.parameterId, 3);
        EXPECT_TRUE (coalesce);
    }
}

TEST (ControlChange, ATypedValueIsDividedOnlyByAFiniteNonZeroDisplayScale)
{
    // The toggle stands for any control: a typed value reads as its float value.
    struct Typed final : VYXEffectParam_Impl
    {
        float getFloatValue() override { return 50.0f; }
        void updateLabelText() override {}
    };
    TQ5EffectManager effects;
    struct Case { float scale; float sent; };
    // 50 / 100 gives 0.5. A zero, NaN or infinite scale leaves 50 as it is; dividing by infinity
    // would send 0 instead.
    for (const auto& c : { Case { 100.0f, 0.5f }, Case { 0.0f, 50.0f }, Case { std::numeric_limits<float>::quiet_NaN(), 50.0f },
                           Case { std::numeric_limits<float>::infinity(), 50.0f }, Case { -std::numeric_limits<float>::infinity(), 50.0f } })
    {
        // The effect manager is shared by all passes, so each pass overwrites the scale of the one
        // before ahead of the call.
        auto definition = effects.findOrAddEffectDefinition (effectTypeOfBlock (1))->findOrAddParameter (111);
        auto v = definition->getValues();
        v.displayScale = c.scale;
        definition->setValues (v);
        Typed control;
        control.setBlockId (1);
        control.setParameterId (111);
        ParamChange change;
        bool coalesce = true;
        ASSERT_TRUE (parameterChangeOf (control, VYXEffectParam::CHANGE_TYPED_VALUE, 1, 1, &effects, change, coalesce));
        EXPECT_EQ (change.commandId, 9u);
        EXPECT_EQ (change.value, c.sent) << c.scale;
        EXPECT_FALSE (coalesce);
    }
}
