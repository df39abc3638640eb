#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Key, focus and wheel rules the value widgets share.

/** Whether the key is the letter (given in upper case) typed with or
    without Shift: by its key code or by the character it types. */
inline bool isLetterKey (const juce::KeyPress& key, juce::juce_wchar upperCaseLetter)
{
    const auto lower = juce::CharacterFunctions::toLowerCase (upperCaseLetter);
    const int code = key.getKeyCode();
    const auto ch = key.getTextCharacter();
    return code == (int) upperCaseLetter || code == (int) lower || ch == upperCaseLetter || ch == lower;
}

/** The modifier-editor key: M without Ctrl. */
inline bool isModifierRequestKey (const juce::KeyPress& key)
{
    return isLetterKey (key, 'M') && ! key.getModifiers().isCtrlDown();
}

/** Focus the user gave with a click or the Tab key (code 1), not the program. */
inline bool isUserFocusCause (juce::Component::FocusChangeType cause)
{
    return cause == juce::Component::focusChangedByMouseClick || cause == juce::Component::focusChangedByTabKey;
}

/** A wheel movement's direction: up for a positive vertical delta (none
    counts as down), swapped when the binding reverses the wheel. */
inline bool isWheelStepUp (const juce::MouseWheelDetails& wheel, bool reversed)
{
    return (wheel.deltaY > 0.0f) != reversed;
}
