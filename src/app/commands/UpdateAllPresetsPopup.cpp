#include "app/commands/UpdateAllPresetsPopup.h"

#include "device/state/manager/TrevDeviceManager.h"

namespace
{
const juce::Colour backdrop { 0xb0101114 }, panel { 0xff25262a }, raised { 0xff303136 }, border { 0xff45474d };
const juce::Colour primary { 0xffe8e8ea }, secondary { 0xffa2a5ab };
} // namespace

UpdateAllPresetsPopup::UpdateAllPresetsPopup (TrevDeviceManager* dm, std::function<void()> cancel)
    : deviceManager (dm), onCancel (std::move (cancel))
{
    setName ("UpdateAllPresetsPopup");
    setWantsKeyboardFocus (true);

    title.setText ("Update All Presets", juce::dontSendNotification);
    title.setFont (juce::Font (16.0f, juce::Font::bold));
    title.setColour (juce::Label::textColourId, primary);
    title.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (title);

    progress.setFont (juce::Font (14.0f));
    progress.setColour (juce::Label::textColourId, secondary);
    progress.setJustificationType (juce::Justification::centred);
    progress.setMinimumHorizontalScale (0.8f);
    addAndMakeVisible (progress);

    cancelButton.setColour (juce::TextButton::buttonColourId, raised);
    cancelButton.setColour (juce::TextButton::textColourOffId, primary);
    // The button only reports: the owner decides what cancelling means and
    // must not delete this popup from inside the click.
    cancelButton.onClick = [this]
    {
        if (onCancel)
            onCancel();
    };
    addAndMakeVisible (cancelButton);

    refreshProgress();
    startTimer (100);
}

UpdateAllPresetsPopup::~UpdateAllPresetsPopup() { stopTimer(); }

void UpdateAllPresetsPopup::refreshProgress()
{
    juce::String text;
    if (deviceManager != nullptr)
        deviceManager->getUpdateAllPresetsText (text);
    if (text.isEmpty())
        text = "Starting...";
    progress.setText (text, juce::dontSendNotification);
}

juce::Rectangle<int> UpdateAllPresetsPopup::boxBounds() const
{
    return getLocalBounds().withSizeKeepingCentre (juce::jmin (420, getWidth() - 20), 140);
}

void UpdateAllPresetsPopup::paint (juce::Graphics& g)
{
    g.fillAll (backdrop);
    const auto box = boxBounds().toFloat();
    g.setColour (panel);
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (border);
    g.drawRoundedRectangle (box.reduced (0.5f), 6.0f, 1.0f);
}

void UpdateAllPresetsPopup::resized()
{
    auto box = boxBounds().reduced (16, 12);
    title.setBounds (box.removeFromTop (26));
    box.removeFromTop (6);
    progress.setBounds (box.removeFromTop (28));
    box.removeFromTop (10);
    cancelButton.setBounds (box.removeFromTop (30).withSizeKeepingCentre (100, 30));
}
