/*
 * Tests the binding that controls share: how it broadcasts changes, when it calls its hooks and
 * which texts and codes it derives from its state. A test control joins it to a juce::Component
 * and counts the hook calls, which tells a real change from a repeated one. The listener asks the
 * broadcaster for code and value, since a juce change callback carries neither. Time comes from a
 * clock moved by hand and modifier keys from a scope that restores them, so neither depends on the
 * machine.
 */
#include "widgets/VYXEffectParam.h"

#include "platform/Clock.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct TestControl : public juce::Component, public VYXEffectParam_Impl
{
    int rangeChanges = 0;
    int unitChanges = 0;
    int labelUpdates = 0;
    void rangeChanged (float, float) override { ++rangeChanges; }
    void unitsChanged() override { ++unitChanges; }
    void updateLabelText() override { ++labelUpdates; }
};

struct RecordingListener : public juce::ChangeListener
{
    std::vector<std::pair<int, int>> seen;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        // A cast across to the binding, so the listener fits only broadcasters that are also a
        // VYXEffectParam. Code and value are read at delivery, not at the time of the broadcast.
        auto* control = dynamic_cast<VYXEffectParam*> (source);
        seen.emplace_back (control->getChangeCode(), control->getChangeValue());
    }
};

// Sets JUCE's shared modifier state for one scope. The destructor puts the old keys back even when
// a failed assertion leaves the scope early.
struct ModifierKeysScope
{
    explicit ModifierKeysScope (int flags) : saved (juce::ModifierKeys::currentModifiers)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (flags);
    }
    ~ModifierKeysScope() { juce::ModifierKeys::currentModifiers = saved; }
    juce::ModifierKeys saved;
};
} // namespace

TEST (VYXEffectParam, TwoQuickAsyncBroadcastsGiveOneCallbackWithTheLastCode)
{
    TestControl control;
    RecordingListener listener;
    control.addChangeListener (&listener);

    control.broadcastChange (VYXEffectParam::CHANGE_VALUE, false, 11);
    control.broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, false, 22);
    EXPECT_TRUE (listener.seen.empty());
    testsupport::pumpFor (50);
    ASSERT_EQ (listener.seen.size(), 1u);
    // Both broadcasts share one pending message, and the second overwrites code and value before
    // it is delivered. The 11 is therefore never seen.
    EXPECT_EQ (listener.seen[0], std::make_pair (4, 22));

    // A synchronous broadcast is delivered at once and cancels a pending post.
    control.broadcastChange (VYXEffectParam::CHANGE_STEP_UP, false, 0);
    control.broadcastChange (VYXEffectParam::CHANGE_TYPED_VALUE, true, 7);
    ASSERT_EQ (listener.seen.size(), 2u);
    EXPECT_EQ (listener.seen[1], std::make_pair (10, 7));
    // Gives the cancelled step message its chance to arrive; the count must stay at 2.
    testsupport::pumpFor (50);
    EXPECT_EQ (listener.seen.size(), 2u);
    control.removeChangeListener (&listener);
}

TEST (VYXEffectParam, TimedFlagReadsSetUntilItsTimeOutPasses)
{
    platform::ManualClock clock (1000);
    TimedFlag flag;
    EXPECT_FALSE (flag.isSet());
    flag.set();
    struct Step { juce::uint32 advance; bool set; };
    // The steps add up to 0, 2999, 3000, 3001 and 8001 since set(). The flag still holds at
    // exactly 3000 and is gone at 3001.
    const Step steps[] = { { 0, true }, { 2999, true }, { 1, true }, { 1, false }, { 5000, false } };
    for (const auto& s : steps)
    {
        clock.advance (s.advance);
        EXPECT_EQ (flag.isSet(), s.set) << clock.now();
    }
    // Across the clock's wrap the difference is still taken unsigned.
    clock.set (0xFFFFFF00u);
    flag.set();
    // The clock wraps from 0xFFFFFF00 to 0x100, and the unsigned difference is still 512. The next
    // step brings it to 3512, past the limit.
    clock.advance (0x200);
    EXPECT_TRUE (flag.isSet());
    clock.advance (3000);
    EXPECT_FALSE (flag.isSet());
}

TEST (VYXEffectParam, ValueRangeNotifiesOnlyOnChange)
{
    TestControl control;
    // A new control already has the range 0 to 0, so this is no change and the hook stays quiet.
    EXPECT_FALSE (control.setValueRange (0.0f, 0.0f));
    EXPECT_EQ (control.rangeChanges, 0);
    EXPECT_TRUE (control.setValueRange (0.0f, 10.0f));
    EXPECT_FALSE (control.setValueRange (0.0f, 10.0f));
    EXPECT_EQ (control.rangeChanges, 1);
    EXPECT_TRUE (control.setValueRange (std::nanf (""), 10.0f));
    EXPECT_TRUE (control.setValueRange (std::nanf (""), 10.0f)); // NaN never equals
}

TEST (VYXEffectParam, UnitsFromTheTable)
{
    // Every code of the table, and codes outside it, which give the empty text.
    const char* const texts[] = { "", "dB", "Hz", "sec", "ms", "%", "deg", "ct", "pF", "", "cm", "", "", "", "SAMPLES" };
    TestControl control;
    // Starts from a unit with a text, so that code 0 in the first round has something to clear.
    control.setUnits (1);
    for (int code = 0; code <= 14; ++code)
    {
        control.setUnits (code);
        EXPECT_EQ (control.getUnitsText(), texts[code]) << code;
        EXPECT_EQ (control.getUnitsCode(), code);
    }
    for (int code : { 15, -1, 99 })
    {
        control.setUnits (code);
        EXPECT_EQ (control.getUnitsText(), "") << code;
        // An unknown code is kept as it is, even though its text is empty.
        EXPECT_EQ (control.getUnitsCode(), code);
    }

    // The hook runs only when the text changes.
    TestControl counted;
    counted.setUnits (0);
    EXPECT_EQ (counted.unitChanges, 0);
    counted.setUnits (1);
    counted.setUnits (1);
    EXPECT_EQ (counted.unitChanges, 1);
    // Codes 9 and 11 both have the empty text. Leaving dB calls the hook once, and going on to 11
    // changes only the code.
    counted.setUnits (9);
    counted.setUnits (11);
    EXPECT_EQ (counted.unitChanges, 2);
    EXPECT_EQ (counted.getUnitsCode(), 11);
}

TEST (VYXEffectParam, WheelStepCodes)
{
    struct Case { int mode; int mods; bool up; int code; };
    // Up and down give 5 and 7, or 6 and 8 for the other step. Mode 1 starts with the first pair
    // and mode 2 with the second, and Ctrl swaps them. In mode 3 the second pair comes with and
    // without Ctrl. Ctrl together with Shift does not swap: mode 1 still gives 5.
    const Case cases[] = {
        { 1, 0, true, 5 }, { 1, 0, false, 7 },
        { 1, juce::ModifierKeys::ctrlModifier, true, 6 }, { 1, juce::ModifierKeys::ctrlModifier, false, 8 },
        { 2, 0, true, 6 }, { 2, 0, false, 8 },
        { 2, juce::ModifierKeys::ctrlModifier, true, 5 }, { 2, juce::ModifierKeys::ctrlModifier, false, 7 },
        { 3, 0, true, 6 }, { 3, juce::ModifierKeys::ctrlModifier, false, 8 },
        { 1, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, true, 5 },
    };
    for (const auto& c : cases)
    {
        // Has to be in place before stepChangeCode, which takes the keys from the current
        // modifiers.
        ModifierKeysScope keys (c.mods);
        TestControl control;
        control.setWheelStepMode (c.mode);
        EXPECT_EQ (control.stepChangeCode (c.up), c.code) << c.mode << " " << c.mods;
    }
}

TEST (VYXEffectParam, AccessibleTitle)
{
    TestControl control;
    control.VYXEffectParam::setName ("Drive"); // juce::Component has a setName of its own
    EXPECT_EQ (control.getTitle(), "Drive");
    EXPECT_EQ (control.labelUpdates, 1);
    control.setLongName ("Input\nDrive");
    control.setValueText ("5.0");
    control.setModifierAttached (true);
    control.setModifierEnabled (true);
    // The long name takes the place of the name, and its line break becomes a blank.
    EXPECT_EQ (control.getTitle(), "Input Drive: 5.0, Modifier Enabled");
    control.setValueText ("");
    control.setModifierEnabled (false);
    // Without a value text the colon goes too.
    EXPECT_EQ (control.getTitle(), "Input Drive, Modifier Disabled");
}

TEST (VYXEffectParam, IdentitiesAndFilters)
{
    TestControl control;
    EXPECT_EQ (control.getParameterId(), 0xFFFF);
    EXPECT_EQ (control.getMessageId(), -1);
    // A value that neither getter would produce by itself. It shows that a failed
    // getModifierParamId leaves its argument alone, while getDynamicParamId writes 0 even when it
    // returns false.
    juce::int16 out = 42;
    EXPECT_FALSE (control.getModifierParamId (out));
    EXPECT_EQ (out, 42);
    control.setModifierParamId (5);
    EXPECT_TRUE (control.getModifierParamId (out));
    EXPECT_EQ (out, 5);
    EXPECT_FALSE (control.getDynamicParamId (out));
    EXPECT_EQ (out, 0); // always written

    control.addLockParam (3);
    // Adding the same id twice does no harm.
    control.addLockParam (3);
    EXPECT_TRUE (control.isLockParam (3));
    EXPECT_FALSE (control.isLockParam (4));

    EXPECT_FALSE (control.matchesControllingValue (1));
    control.setInvertControlling (true);
    EXPECT_TRUE (control.matchesControllingValue (1)); // no list: the inversion alone
    control.setInvertControlling (false);
    control.setControllingParameter (7);
    control.addControllingValue (1);
    control.addControllingValue (4);
    EXPECT_TRUE (control.matchesControllingValue (4));
    EXPECT_FALSE (control.matchesControllingValue (2));
    // Inversion flips the answer of the list: 4 is listed, so it no longer matches.
    control.setInvertControlling (true);
    EXPECT_FALSE (control.matchesControllingValue (4));
}

TEST (VYXEffectParam, TakesTheSkinsDefaultAccessibleNameAsItsLongName)
{
    TestControl control;
    // The name is taken even with null as the second argument. It goes into the binding's long
    // name and not into the component's properties.
    applyDefaultAccessibilityLabel (&control, nullptr, "Gain");
    EXPECT_EQ (control.getLongName(), "Gain");
    EXPECT_FALSE (control.getProperties().contains ("accessibilityLabel"));
}
