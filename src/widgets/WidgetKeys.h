#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
