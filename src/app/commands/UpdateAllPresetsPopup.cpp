/*
 * Builds three child widgets once, then has a 100 ms timer copy the operation's text into the
 * status label for as long as the popup lives. One box computed from the popup's size drives both
 * the painting and the child layout, so the two stay aligned. Cancel and plain Escape end in the
 * same optional callback; nothing here hides or deletes the popup.
 */
#include "app/commands/UpdateAllPresetsPopup.h"

#include "device/state/manager/TrevDeviceManager.h"

namespace
{
constexpr int boxHeight = 150, maxBoxWidth = 420;
const juce::Colour backdrop { juce::Colours::black.withAlpha ((juce::uint8) 0x99) };
const juce::Colour panel { 0xff25262a }, raised { 0xff303136 }, outline { 0xff6a6d73 }, primary { 0xffe8e8ea };
} // namespace

UpdateAllPresetsPopup::UpdateAllPresetsPopup (TrevDeviceManager* dm, std::function<void()> cancel)
    : source (dm), onCancel (std::move (cancel))
{
    setName ("UpdateAllPresetsPopup");
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);

    titleLabel.setText ("Updating All Presets", juce::dontSendNotification);
    titleLabel.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 18.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, primary);
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    statusLabel.setText ("Starting...", juce::dontSendNotification);
    statusLabel.setFont (juce::Font (14.0f));
    statusLabel.setColour (juce::Label::textColourId, primary);
    // Centred, and wrapped over the label's lines when it is long.
    statusLabel.setJustificationType (juce::Justification::centred);
    // At scale 1 the label does not squeeze its glyphs to fit, which would otherwise come before
    // wrapping.
    statusLabel.setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (statusLabel);

    cancelButton.setColour (juce::TextButton::buttonColourId, raised);
    cancelButton.setColour (juce::TextButton::textColourOffId, primary);
    // The button only reports: the owner decides what cancelling means and
    // must not delete this popup from inside the click.
    cancelButton.onClick = [this] {
        if (onCancel)
            onCancel();
    };
    addAndMakeVisible (cancelButton);

    startTimer (100);
}

UpdateAllPresetsPopup::~UpdateAllPresetsPopup() { stopTimer(); }

void UpdateAllPresetsPopup::refreshProgress()
{
    // Outside a running operation the label keeps what it last showed, "Starting..." at first.
    if (source == nullptr || ! source->opUpdateAllPresets.isActive())
        return;
    juce::String text;
    source->getUpdateAllPresetsText (text);
    if (text.isNotEmpty() && text != statusLabel.getText())
        statusLabel.setText (text, juce::dontSendNotification);
}

juce::Rectangle<int> UpdateAllPresetsPopup::getBoxBounds() const
{
    // A popup 400 wide gets a 380 box at x 10; one 1000 wide hits the cap and gets 420 at x 290.
    // Below 20 the width turns negative, so the outline and the child layout clamp what they
    // derive from it.
    const int w = juce::jmin (getWidth() - 20, maxBoxWidth);
    return { (getWidth() - w) / 2, (getHeight() - boxHeight) / 2, w, boxHeight };
}

void UpdateAllPresetsPopup::paint (juce::Graphics& g)
{
    g.fillAll (backdrop);
    const auto box = getBoxBounds();
    g.setColour (panel);
    g.fillRoundedRectangle (box.toFloat(), 6.0f);
    g.setColour (outline);
    // Half a pixel in and one pixel smaller puts the 1-pixel stroke on whole pixels inside the
    // box's edge.
    g.drawRoundedRectangle ((float) box.getX() + 0.5f, (float) box.getY() + 0.5f, (float) juce::jmax (box.getWidth() - 1, 0),
                            (float) (boxHeight - 1), 6.0f, 1.0f);
}

void UpdateAllPresetsPopup::resized()
{
    const auto box = getBoxBounds();
    const int xi = box.getX() + 16, y0 = box.getY(), wi = juce::jmax (box.getWidth() - 32, 0);
    // The rows share the 150-pixel box: title 12 to 40, text 40 to 110, button 110 to 138, which
    // leaves 12 below.
    titleLabel.setBounds (xi, y0 + 12, wi, 28);
    statusLabel.setBounds (xi, y0 + 40, wi, 70);
    cancelButton.setBounds (xi + (wi - 100) / 2, y0 + 110, 100, 28);
}

void UpdateAllPresetsPopup::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds (0, 0, parent->getWidth(), parent->getHeight());
}

bool UpdateAllPresetsPopup::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown()
        && onCancel)
        onCancel();
    // Nothing under the popup takes a key while it is up.
    return true;
}

void UpdateAllPresetsPopup::visibilityChanged() { takeFocusWhenShown(); }

void UpdateAllPresetsPopup::parentHierarchyChanged() { takeFocusWhenShown(); }

void UpdateAllPresetsPopup::takeFocusWhenShown()
{
    // Both hooks lead here because a component can turn visible before it is on screen, and focus
    // can be grabbed only once it is showing. A focused child counts as focus, so the Cancel
    // button keeps it.
    if (isShowing() && ! hasKeyboardFocus (true))
        grabKeyboardFocus();
}
