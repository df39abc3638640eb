/*
 * Shows a parameter's name and value in a small overlay whose visibility changes after a delay or
 * at once. Skin attributes are read into a properties record, from which createFromSettings builds
 * a hidden bubble. Delayed requests wait in one pending slot that the timer hands to
 * setVisibleNow, where the choice between a plain show and a fade is made. Timer and pending flag
 * are cleared together, so a cancelled request can't fire later.
 */
#include "controls/ParamValueBubble.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

ParamValueBubble::ParamValueBubble() = default;

ParamValueBubble::~ParamValueBubble()
{
    // No callback may arrive once the members start to go.
    stopTimer();
}

void ParamValueBubble::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ParamValueBubbleProperties& p)
{
    // Reset before the null check, so a reused record never keeps values from an earlier skin.
    p = ParamValueBubbleProperties();

    if (skin == nullptr || element == nullptr)
        return;

    const auto& e = *element;
    p.bounds = skinRectangle (e, "bounds");

    // The hasAttribute checks keep the record's default when an attribute is absent. For a colour
    // that is 0, fully transparent, so the text would not be visible.
    if (e.hasAttribute ("paramFontColor"))
        p.nameColour = parseSkinColour (e.getStringAttribute ("paramFontColor"));
    if (e.hasAttribute ("valueFontColor"))
        p.valueColour = parseSkinColour (e.getStringAttribute ("valueFontColor"));
    if (e.hasAttribute ("paramJustify"))
        p.nameJustification = parseJustification (e.getStringAttribute ("paramJustify"));
    if (e.hasAttribute ("valueJustify"))
        p.valueJustification = parseJustification (e.getStringAttribute ("valueJustify"));

    // Heights are kept apart from the fonts because paint applies them with withHeight, whatever
    // height the font itself has.
    p.nameFontHeight = (float) skinDecimal (e, "paramFontSize");
    p.valueFontHeight = (float) skinDecimal (e, "valueFontSize");

    // The skin manager hands its placeholder typeface for a name it lacks.
    for (auto [key, font] : { std::pair<const char*, juce::Font*> { "paramFont", &p.nameFont }, { "valueFont", &p.valueFont } })
        if (const auto name = e.getStringAttribute (key); name.isNotEmpty())
            if (auto typeface = skin->getTypeface (name))
                *font = juce::Font (typeface);

    if (e.hasAttribute ("paramBounds"))
        p.nameArea = skinRectangle (e, "paramBounds");
    if (e.hasAttribute ("valueBounds"))
        p.valueArea = skinRectangle (e, "valueBounds");

    // Only the exact text "true" turns fading on; "1" or "True" leaves it off.
    p.fade = e.getStringAttribute ("fade") == "true";
    p.fadeInTime = skinInteger (e, "fadeInTime");
    p.alwaysOnTop = skinFlag (e, "alwaysOnTop", true);

    // This pointer is borrowed; the bubble makes its own copy in setBackground.
    if (const auto name = e.getStringAttribute ("background"); name.isNotEmpty())
        p.background = skin->getDrawable (name, false);
}

std::unique_ptr<ParamValueBubble> ParamValueBubble::createFromSettings (const ParamValueBubbleProperties& p)
{
    auto bubble = std::make_unique<ParamValueBubble>();
    bubble->setBounds (p.bounds);
    bubble->setParamNameFont (p.nameArea, p.nameFont, juce::Colour (p.nameColour), p.nameFontHeight,
                              juce::Justification (p.nameJustification));
    bubble->setValueFont (p.valueArea, p.valueFont, juce::Colour (p.valueColour), p.valueFontHeight,
                          juce::Justification (p.valueJustification));
    bubble->setFade (p.fade, p.fadeInTime);
    bubble->setBackground (p.background);
    bubble->setAlwaysOnTop (p.alwaysOnTop);
    // Starts hidden, so nothing appears until a visibility request is made.
    bubble->setVisible (false);
    return bubble;
}

void ParamValueBubble::setParameterName (const juce::String& text)
{
    if (text != nameText)
    {
        nameText = text;
        repaint();
    }
}

void ParamValueBubble::setValueText (const juce::String& text)
{
    if (text != valueText)
    {
        valueText = text;
        repaint();
    }
}

// The delay starts anew with each request: a show asked for at 0 ms and a hide at 100 ms leave
// just the hide, applied at about 350 ms.
void ParamValueBubble::scheduleVisibility (bool visible)
{
    cancelPendingChange();
    startTimer (visibilityDelayMs);
    pendingVisible = visible;
    pendingChange = true;
}

void ParamValueBubble::cancelPendingChange()
{
    stopTimer();
    pendingChange = false;
}

void ParamValueBubble::timerCallback()
{
    // JUCE timers repeat until stopped, and this one is meant to fire once per request.
    stopTimer();

    if (pendingChange)
    {
        // Cleared before the change is applied, so the request already counts as done when
        // setVisibleNow runs.
        pendingChange = false;
        setVisibleNow (pendingVisible);
    }
}

void ParamValueBubble::setVisibleNow (bool show)
{
    // Also keeps a repeated show from restarting a fade that is under way.
    if (isVisible() == show)
        return;

    // A change made now overrides a scheduled one, which could otherwise undo it up to 250 ms
    // later.
    cancelPendingChange();

    if (! show)
    {
        // Hiding is immediate, even for a bubble that fades in.
        setVisible (false);
        return;
    }

    if (! fade)
    {
        setVisible (true);
        return;
    }

    if (isVisible() && getAlpha() >= 1.0f)
        return;

    // A fade of no length is no fade: the animator would still take a frame.
    if (fadeInTime <= 0)
    {
        // An earlier fade may have left the alpha below 1, so it is set explicitly.
        setAlpha (1.0f);
        setVisible (true);
        return;
    }

    // Made transparent before it becomes visible, or it could flash at full strength before the
    // fade begins.
    setAlpha (0.0f);
    setVisible (true);
    // The target bounds are the current ones, so just the alpha moves, from 0 to 1 over fadeInTime
    // milliseconds. The call returns at once and the animator does the rest.
    juce::Desktop::getInstance().getAnimator().animateComponent (this, getBounds(), 1.0f, fadeInTime, false, 1.0, 1.0);
}

// Takes effect the next time the bubble is shown; a running fade keeps its length.
void ParamValueBubble::setFade (bool shouldFade, int fadeInTimeMs)
{
    fade = shouldFade;
    fadeInTime = fadeInTimeMs;
}

void ParamValueBubble::setParamNameFont (juce::Rectangle<int> area, const juce::Font& font, juce::Colour colour, float height,
                                         juce::Justification justification)
{
    nameStyle = { area, font, height, colour, justification };
    repaint();
}

void ParamValueBubble::setValueFont (juce::Rectangle<int> area, const juce::Font& font, juce::Colour colour, float height,
                                     juce::Justification justification)
{
    valueStyle = { area, font, height, colour, justification };
    repaint();
}

void ParamValueBubble::setBackground (const juce::Drawable* drawable)
{
    // Copied so that the bubble doesn't depend on the lifetime of the caller's drawable.
    background = drawable != nullptr ? drawable->createCopy() : nullptr;
    repaint();
}

void ParamValueBubble::paint (juce::Graphics& g)
{
    // Stretched to the whole bubble without regard to the image's proportions.
    if (background != nullptr)
        background->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);

    g.setColour (nameStyle.colour);
    g.setFont (nameStyle.font.withHeight (nameStyle.height));
    // The name is squeezed to fit a single line, whereas the value below is drawn at its set size
    // without an ellipsis.
    g.drawFittedText (nameText, nameStyle.area, nameStyle.justification, 1);

    g.setColour (valueStyle.colour);
    g.setFont (valueStyle.font.withHeight (valueStyle.height));
    g.drawText (valueText, valueStyle.area, valueStyle.justification, false);
}

void ParamValueBubble::mouseDown (const juce::MouseEvent&)
{
    if (! isVisible())
        return;

    // A pending show would otherwise bring the bubble back right after the click.
    cancelPendingChange();
    setVisible (false);
}
