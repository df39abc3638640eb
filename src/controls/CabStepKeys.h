#pragma once

#include "widgets/VYXEffectParam.h"
#include "widgets/WidgetKeys.h"

// The wheel and arrow-key steps of the cabinet name label and the cabinet
// number readout: both only report them (the owner moves the cabinet).

/** A wheel movement as the binding's step code (`stepChangeCode`, its
    direction reversed when the binding says so), when the control is
    enabled and takes the wheel. */
inline void broadcastWheelStep (VYXEffectParam& binding, bool enabled, const juce::MouseWheelDetails& wheel)
{
    if (enabled && binding.isWheelEnabled() && wheel.deltaY != 0.0f)
        binding.broadcastChange (binding.stepChangeCode (isWheelStepUp (wheel, binding.isWheelReversed())), false, 0);
}

/** Up and Right step up, Down and Left step down (fine with Ctrl); true when
    the key was one of them. */
inline bool broadcastArrowStep (VYXEffectParam& binding, const juce::KeyPress& key)
{
    const int k = key.getKeyCode();
    const bool fine = key.getModifiers().isCtrlDown();
    if (k == juce::KeyPress::upKey || k == juce::KeyPress::rightKey)
    {
        binding.broadcastChange (fine ? VYXEffectParam::CHANGE_STEP_UP_FINE : VYXEffectParam::CHANGE_STEP_UP, false, 0);
        return true;
    }
    if (k == juce::KeyPress::downKey || k == juce::KeyPress::leftKey)
    {
        binding.broadcastChange (fine ? VYXEffectParam::CHANGE_STEP_DOWN_FINE : VYXEffectParam::CHANGE_STEP_DOWN, false, 0);
        return true;
    }
    return false;
}
