/*
 * Draws the pause screen and turns a click or the space bar into the pause command. The
 * constructor reads geometry, colours and font from the skin once, and paint and the two text
 * areas work from those stored values. Both inputs end in invokeCommand, which only posts the
 * command; visibility changes through setShown alone, so the screen stays up until its owner
 * reacts to the new pause state.
 */
#include "app/PausedCommContent.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <cmath>

namespace
{
constexpr int textMargin = 20;
}

PausedCommContent::PausedCommContent (const SkinManager* skin, const juce::String& large, const juce::String& small)
    : largeText (large), smallText (small)
{
    setVisible (false);
    setWantsKeyboardFocus (false);
    // The skin must be read before setBounds, because readSkin fills backgroundBounds.
    readSkin (skin);
    setBounds (backgroundBounds);
}

void PausedCommContent::readSkin (const SkinManager* skin)
{
    // A null skin, a skin without XML and XML without the section all end the same way: the field
    // defaults stay as they are.
    const auto* root = skin != nullptr ? skin->getSkinXml() : nullptr;
    const auto* section = root != nullptr ? root->getChildByName ("PauseCommunicationMode") : nullptr;
    if (section == nullptr)
        return;

    const auto rectangleOf = [section] (const char* key)
    {
        const auto r = parseSkinRect (section->getStringAttribute (key));
        return juce::Rectangle<int> ((int) r.getX(), (int) r.getY(), (int) r.getWidth(), (int) r.getHeight());
    };

    if (section->getStringAttribute ("backgroudBounds").isNotEmpty())
        backgroundBounds = rectangleOf ("backgroudBounds");

    // The background has to be read before the box, as centring uses its size. A background of
    // 1000 x 600 with a box "at 0,0" of 400 x 200 puts the box at 300,200.
    if (section->getStringAttribute ("dlgBounds").isNotEmpty())
    {
        boxBounds = rectangleOf ("dlgBounds");
        // Only a box at 0,0 is centred; any other place is kept.
        if (boxBounds.getX() == 0 && boxBounds.getY() == 0)
            boxBounds.setPosition (juce::roundToInt (backgroundBounds.getWidth() * 0.5 - boxBounds.getWidth() * 0.5),
                                   juce::roundToInt (backgroundBounds.getHeight() * 0.5 - boxBounds.getHeight() * 0.5));
    }

    backgroundColour = juce::Colour (parseSkinColour (section->getStringAttribute ("backgroundColor")));
    boxColour = juce::Colour (parseSkinColour (section->getStringAttribute ("dlgColor")));

    const auto fontName = section->getStringAttribute ("textFont");
    if (fontName.isNotEmpty() && skin != nullptr)
        if (auto typeface = skin->getTypeface (fontName))
            textFont = juce::Font (typeface);

    textColour = juce::Colour (parseSkinColour (section->getStringAttribute ("textFontColor")));

    const auto large = section->getStringAttribute ("fontSizeLarge");
    // The fallback sizes depend on the box, so they come after its bounds. A box 200 high gives 40
    // for the large text and about 13.3 for the small one; a given large size of 30 alone gives 10
    // for the small.
    largeFontSize = large.isNotEmpty() ? large.getFloatValue() : (float) boxBounds.getHeight() / 5.0f;
    const auto small = section->getStringAttribute ("fontSizeSmall");
    smallFontSize = small.isNotEmpty() ? small.getFloatValue() : largeFontSize / 3.0f;
}

void PausedCommContent::setShown (bool shown)
{
    setVisible (shown);
    setWantsKeyboardFocus (shown);
    if (shown)
    {
        // The component is made visible first because JUCE gives the keyboard focus only to a
        // component that is showing. toFront gets false since the focus is taken explicitly on the
        // next line.
        toFront (false);
        grabKeyboardFocus();
    }
}

void PausedCommContent::invokeCommand()
{
    // The true makes the call asynchronous, so the command runs after the key or mouse callback
    // has returned and not inside it.
    if (commandManager != nullptr)
        commandManager->invokeDirectly (commandId, true);
}

bool PausedCommContent::keyPressed (const juce::KeyPress& key)
{
    // Only the key code is compared, so space with a modifier counts too. Returning false lets
    // JUCE offer any other key to the parent components.
    if (key.getKeyCode() != juce::KeyPress::spaceKey)
        return false;
    invokeCommand();
    return true;
}

void PausedCommContent::mouseDown (const juce::MouseEvent& event)
{
    if (event.eventComponent == this)
        invokeCommand();
}

juce::Rectangle<int> PausedCommContent::getLargeTextArea() const noexcept
{
    // Integer halves: a box 201 high gives two areas of 100, and its last pixel row belongs to
    // neither.
    return { boxBounds.getX(), boxBounds.getY(), boxBounds.getWidth(), boxBounds.getHeight() / 2 };
}

juce::Rectangle<int> PausedCommContent::getSmallTextArea() const noexcept
{
    return { boxBounds.getX(), boxBounds.getY() + boxBounds.getHeight() / 2, boxBounds.getWidth(), boxBounds.getHeight() / 2 };
}

void PausedCommContent::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;

    g.fillAll (backgroundColour);
    g.setColour (boxColour);
    g.fillRoundedRectangle (boxBounds.toFloat(), boxCornerSize);

    // A margin inside the box, so no line runs into its edge.
    const auto large = getLargeTextArea().reduced (textMargin, 0);
    g.setFont (textFont.withHeight (largeFontSize));
    g.setColour (juce::Colour (0xff000000));
    // The black copy, one pixel right and down, goes first so that the coloured text lies over it
    // as a shadow.
    g.drawFittedText (largeText, large.translated (1, 1), juce::Justification::centredBottom, 2);
    g.setColour (textColour);
    g.drawFittedText (largeText, large, juce::Justification::centredBottom, 2);

    g.setFont (textFont.withHeight (smallFontSize));
    g.drawFittedText (smallText, getSmallTextArea().reduced (textMargin, 0), juce::Justification::centred, 3);
}

void PausedCommContent::applyScaleFactor (bool apply)
{
    // The unscaled bounds are recorded once, before any transform is set. Scaling is done by the
    // transform, so paint keeps working in skin coordinates.
    if (! hasUnscaledBounds())
        setUnscaledBoundsIfEmpty (getBounds());
    if (apply)
        setTransform (juce::AffineTransform::scale ((float) getScaleFactor()));
}
