/*
 * Routes status text to the companion label or to the bar itself, never to both.
 */
#include "widgets/VYXProgressBar.h"

VYXProgressBar::VYXProgressBar() : juce::ProgressBar (detail::ProgressValue::progress) {}

VYXProgressBar::~VYXProgressBar() = default;

void VYXProgressBar::setStatusText (const juce::String& text)
{
    statusText = text;

    // Decided anew at each call, so a label attached later does not get the text until the next
    // one.
    if (statusLabel != nullptr)
    {
        statusLabel->setText (text, juce::dontSendNotification);
        setPercentageDisplay (false);
        setTextToDisplay ({});
    }
    else
    {
        setPercentageDisplay (false);
        setTextToDisplay (text);
    }
}

void VYXProgressBar::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}
