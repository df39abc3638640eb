#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The one-line status bar under a list: three texts side by side (say a
    count, a name and a detail) or one message in their place.

    The second part gives way to the third: when the line is too narrow it is
    shortened with an ellipsis, so that the third part stays visible at its
    right. Transparent to the mouse. Owned by the list's window. Message
    thread only.
*/
class SLCStatusLine : public juce::Component
{
public:
    SLCStatusLine();

    /** Stores the trimmed parts and clears the message; repaints only when
        a part changed or a message was shown. */
    void setTexts (const juce::String& part1, const juce::String& part2, const juce::String& part3);

    /** Shows the text (untrimmed) instead of the parts; nothing when it is
        already shown alone. */
    void setMessage (const juce::String& text);

    void setStyle (const juce::Font& font, float height1, float height2, juce::Colour colour1, juce::Colour colour2,
                   juce::Colour colour3, juce::Colour colour4, int margin);

    const juce::String& getPart (int index) const noexcept { return index == 0 ? part1 : index == 1 ? part2 : part3; }
    const juce::String& getMessage() const noexcept { return message; }

    void paint (juce::Graphics&) override;

private:
    juce::String part1, part2, part3, message;
    juce::Font font;
    float height1 = 16.0f, height2 = 13.0f;
    juce::Colour colour1 { 0xff8c8c8c }, colour2 { 0xffe4e4e4 }, colour3 { 0xff6f6f6f }, colour4 { 0xff8c8c8c };
    int margin = 10;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SLCStatusLine)
};
