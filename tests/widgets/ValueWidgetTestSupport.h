#pragma once

#include "widgets/VYXEffectParam.h"
#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace valuewidgettest
{
/** Holds the modifier keys JUCE reports as held for the scope's lifetime. */
struct HeldKeys
{
    explicit HeldKeys (int flags) : saved (juce::ModifierKeys::currentModifiers)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (flags);
    }
    ~HeldKeys() { juce::ModifierKeys::currentModifiers = saved; }
    juce::ModifierKeys saved;
};

/** A mouse event on `target` (positions in its coordinates) with a click
    count and a time stamp. */
inline juce::MouseEvent pointer (juce::Component& target, juce::Point<float> at, int clicks = 1,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                 juce::Time time = juce::Time::getCurrentTime())
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, time, at, time, clicks, false);
}

inline juce::MouseWheelDetails wheel (float deltaY)
{
    juce::MouseWheelDetails w {};
    w.deltaY = deltaY;
    return w;
}

/** Records the change codes a binding delivers. JUCE posts a change
    message only while a listener is registered, so it listens from its
    construction on. */
struct Deliveries : juce::ChangeListener
{
    explicit Deliveries (VYXEffectParam& b) : binding (b) { binding.addChangeListener (this); }
    ~Deliveries() override { binding.removeChangeListener (this); }

    /** The codes delivered while the loop runs briefly (and those before). */
    std::vector<int> operator()()
    {
        testsupport::pumpFor (15);
        auto out = std::move (codes);
        codes.clear();
        return out;
    }

    void changeListenerCallback (juce::ChangeBroadcaster* b) override
    {
        codes.push_back (dynamic_cast<VYXEffectParam*> (b)->getChangeCode());
    }

    VYXEffectParam& binding;
    std::vector<int> codes;
};

using Codes = std::vector<int>;
} // namespace valuewidgettest
