/*
 * Wraps the device name in the fixed wording of the install status line.
 */
#include "firmware_tool/ui/FirmwareToolTexts.h"

juce::String programmingText (const juce::String& deviceName)
{
    // CharPointer_UTF8 is needed because juce::String expects plain char literals to be ASCII.
    return juce::String (juce::CharPointer_UTF8 ("Please wait \xe2\x80\x94 the ")) + deviceName
           + juce::String (juce::CharPointer_UTF8 (" is programming the new firmware\xe2\x80\xa6"));
}
