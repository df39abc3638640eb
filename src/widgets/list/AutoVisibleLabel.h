#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The in-place rename editor of a list cell: a label that is visible only
    while its text editor is open, restricts what can be typed, and hands the
    keyboard focus back to its list when editing ends.

    Owned by its cell, which creates it the first time a rename needs it.
    Message thread only.
*/
class AutoVisibleLabel : public juce::Label
{
public:
    AutoVisibleLabel (const juce::String& componentName, const juce::String& text);

    /** A length of 0 means no limit; empty characters allow any. */
    void setRestrictions (int maximumLength, const juce::String& allowedCharacters);
    int getMaxLength() const noexcept { return maxLength; }
    const juce::String& getAllowedChars() const noexcept { return allowedChars; }

protected:
    void editorShown (juce::TextEditor*) override;
    void editorAboutToBeHidden (juce::TextEditor*) override;

private:
    int maxLength = 0;
    juce::String allowedChars;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoVisibleLabel)
};
