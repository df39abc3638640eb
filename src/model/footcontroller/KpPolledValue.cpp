/*
 * Shifts each reply into current and previous value and ends the pending request.
 */
#include "model/footcontroller/KpPolledValue.h"

void KpPolledValue::store (int newValue) noexcept
{
    // Must precede the overwrite, or isFresh would miss changes after the first reply.
    previousValue = value;
    value = newValue;
    ++replyCount;
    request.clear();
}

void KpPolledValue::store (int newValue, const juce::String& newText, const juce::String& newText2)
{
    store (newValue);
    text = newText;
    text2 = newText2;
}

void KpPolledValue::resetTo (int v) noexcept
{
    previousValue = v;
    value = v;
    text.clear();
    text2.clear();
    request.clear();
    replyCount = 0;
}
