/*
 * Turns a skin element into a painted button and runs that button's input and drawing. Settings
 * pass through a plain record: readSkinSettings fills it, and createFromSettings or applySettings
 * hands it to the setters, which store fields and ask for a repaint. At paint time lookFor picks
 * one set of colours and imageFor one drawable from the same hover, press and toggle state, and
 * paintButton layers them. User input goes the other way, out through broadcastChange as a code
 * and a value, and the shown toggle state changes when the owner answers.
 */
#include "widgets/VYXPaintedButton.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <cmath>

namespace
{
/** Keys read only when their value is not empty. */
bool present (const juce::XmlElement& element, const char* key)
{
    // A missing attribute also reads as an empty string, so both cases leave the record's default
    // in place.
    return element.getStringAttribute (key).isNotEmpty();
}

juce::uint32 colourOf (const juce::XmlElement& element, const char* key)
{
    return parseSkinColour (element.getStringAttribute (key));
}

// Tells whether the field changed, so a setter can skip a needless repaint. Callers join the
// results with |=, which runs each call; with || the first change would keep the later fields from
// being stored.
template <typename Value>
bool store (Value& field, const Value& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Null in gives null out, which is how setImages drops the image of a state.
std::unique_ptr<juce::Drawable> copyOf (const juce::Drawable* drawable)
{
    return drawable != nullptr ? drawable->createCopy() : nullptr;
}
} // namespace

//==============================================================================
VYXPaintedButton::VYXPaintedButton (int x, int y, int width, int height)
    : juce::Button ({})
{
    // The binding's name is what paintButton draws, so this text shows until a label is applied.
    VYXEffectParam::setName ("<No Label>");
    setBounds (x, y, width, height);
    setWantsKeyboardFocus (true);
}

VYXPaintedButton::~VYXPaintedButton() = default;

void VYXPaintedButton::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element,
                                         PaintedButtonProperties& p)
{
    // The reset comes before the null check, so a record used earlier cannot keep loaded set or
    // hold old drawable pointers when there is nothing to read.
    p = PaintedButtonProperties();

    if (skin == nullptr || element == nullptr)
        return;

    const auto& e = *element;
    const auto bounds = skinBounds (e);
    p.x = bounds.getX();
    p.y = bounds.getY();
    p.width = bounds.getWidth();
    p.height = bounds.getHeight();

    p.toggleMode = e.getBoolAttribute ("toggleMode");
    p.useFocusRect = e.getBoolAttribute ("useFocusRect");
    p.toolTip = e.getStringAttribute ("toolTip");
    p.accessibilityLabel = e.getStringAttribute ("accessibilityLabel");

    // The key radius wins when both are given. With neither, the size is 0, which still takes the
    // rounded path in paintButton; a negative value selects plain rectangles.
    if (present (e, "radius"))
        p.cornerSize = (float) e.getDoubleAttribute ("radius");
    else if (present (e, "buttonCornerSize"))
        p.cornerSize = (float) e.getDoubleAttribute ("buttonCornerSize");

    p.borderThickness = (float) e.getDoubleAttribute ("borderThickness");

    // Each colour of a state: the normal key gives all three states, the
    // over and down keys then their own (an over key turns the over look on).
    const struct
    {
        const char* normalKey;
        const char* overKey;
        const char* downKey;
        juce::uint32 *normal, *over, *down;
    } colours[] = {
        { "borderNormalColor", "borderOverColor", "borderDownColor", &p.borderNormalColor, &p.borderOverColor, &p.borderDownColor },
        { "fillNormalColor1", "fillOverColor1", "fillDownColor1", &p.fillNormalColor1, &p.fillOverColor1, &p.fillDownColor1 },
        { "fillNormalColor2", "fillOverColor2", "fillDownColor2", &p.fillNormalColor2, &p.fillOverColor2, &p.fillDownColor2 },
        { "labelNormalColor", "labelOverColor", "labelDownColor", &p.labelNormalColor, &p.labelOverColor, &p.labelDownColor },
    };

    // The normal key must be handled first in each row, or it would overwrite the state's own
    // colours. With only fillNormalColor1 and fillOverColor1 given, down ends up with the normal
    // colour and over with its own.
    for (const auto& c : colours)
    {
        if (present (e, c.normalKey))
            *c.normal = *c.over = *c.down = colourOf (e, c.normalKey);
        if (present (e, c.overKey))
        {
            *c.over = colourOf (e, c.overKey);
            p.overColoursSet = true;
        }
        if (present (e, c.downKey))
            *c.down = colourOf (e, c.downKey);
    }

    // The normal key sets all three flags, so it comes first; a later key with a false value can
    // then turn the gradient off for its own state.
    if (present (e, "fillNormalGradient"))
        p.fillNormalGradient = p.fillOverGradient = p.fillDownGradient = e.getBoolAttribute ("fillNormalGradient");
    if (present (e, "fillDownGradient"))
        p.fillDownGradient = e.getBoolAttribute ("fillDownGradient");
    if (present (e, "fillOverGradient"))
        p.fillOverGradient = e.getBoolAttribute ("fillOverGradient");

    p.labelText = e.getStringAttribute ("labelText");

    // An unregistered font name leaves the default font in the record.
    if (present (e, "labelFont"))
        if (auto typeface = skin->getTypeface (e.getStringAttribute ("labelFont")))
            p.labelFont = juce::Font (typeface);

    if (present (e, "labelJustify"))
        p.labelJustify = parseJustification (e.getStringAttribute ("labelJustify"));

    // A missing size gives 0, which getDrawnLabelFont raises to 0.1 when the label is drawn.
    p.labelFontSize = (float) e.getDoubleAttribute ("labelFontSize");

    if (present (e, "labelBounds"))
        p.labelBounds = juce::Rectangle<int>::fromString (e.getStringAttribute ("labelBounds"));
    if (present (e, "labelLineCount"))
        p.labelLineCount = e.getIntAttribute ("labelLineCount");

    // The record borrows these pointers from the skin manager, so apply it while the manager still
    // holds the drawables.
    if (present (e, "imageNormal"))
        p.imageNormal = skin->getDrawable (e.getStringAttribute ("imageNormal"), false);
    if (present (e, "imageOver"))
        p.imageOver = skin->getDrawable (e.getStringAttribute ("imageOver"), false);
    if (present (e, "imageDown"))
        p.imageDown = skin->getDrawable (e.getStringAttribute ("imageDown"), false);
    if (present (e, "imageBounds"))
        p.imageBounds = parseSkinRect (e.getStringAttribute ("imageBounds"));

    // Missing opacities read as 1 but missing alphas as 0, so an element that turns useAlpha on
    // has to give both alphas, or the button becomes fully transparent in the state left out.
    p.useOpacity = e.getBoolAttribute ("useOpacity");
    p.opacityNormal = (float) e.getDoubleAttribute ("opacityNormal", 1.0);
    p.opacityDown = (float) e.getDoubleAttribute ("opacityDown", 1.0);
    p.opacityOver = (float) e.getDoubleAttribute ("opacityOver", 1.0);

    p.useAlpha = e.getBoolAttribute ("useAlpha");
    p.alphaEnabled = (float) e.getDoubleAttribute ("alphaEnabled", 0.0);
    p.alphaDisabled = (float) e.getDoubleAttribute ("alphaDisabled", 0.0);

    p.mouseOverChangesLabelOnly = e.getBoolAttribute ("mouseOverChangesLabelOnly");

    // The fallbacks need the over colours, so they follow the colour loop. If only
    // fillPressedColor is given, the pressed border and label take their over colours; with no
    // pressed key at all, applySettings ignores all three.
    p.borderPressedColor = p.borderOverColor;
    p.fillPressedColor = p.fillOverColor1;
    p.labelPressedColor = p.labelOverColor;
    for (auto [key, field] : { std::pair<const char*, juce::uint32*> { "borderPressedColor", &p.borderPressedColor },
                               { "fillPressedColor", &p.fillPressedColor },
                               { "labelPressedColor", &p.labelPressedColor } })
    {
        if (present (e, key))
        {
            *field = colourOf (e, key);
            p.pressedColoursSet = true;
        }
    }

    p.overWhenToggledOn = e.getBoolAttribute ("overWhenToggledOn", true);
    // Set last and only here; createFromSettings and applySettings do nothing with a record that
    // lacks it.
    p.loaded = true;
}

std::unique_ptr<VYXPaintedButton> VYXPaintedButton::createFromSettings (const PaintedButtonProperties& p)
{
    if (! p.loaded)
        return nullptr;

    std::unique_ptr<VYXPaintedButton> button (new VYXPaintedButton (p.x, p.y, p.width, p.height));
    button->applySettings (p);
    button->updateAccessibleTitle();
    return button;
}

// Restyles through the setters, in an order that matters for the fills. Label bounds, over
// colours, the over gradient and pressed colours are set only when the record has them, so a
// button restyled by a second record keeps its earlier ones otherwise.
void VYXPaintedButton::applySettings (const PaintedButtonProperties& p)
{
    if (! p.loaded)
        return;

    setToggleable (p.toggleMode);
    setOpacity (p.useOpacity, p.opacityNormal, p.opacityDown, p.opacityOver);
    setAlphaMode (p.useAlpha, p.alphaEnabled, p.alphaDisabled);
    setCornerSize (p.cornerSize);
    setBorderThickness (p.borderThickness);
    setBorderColours (juce::Colour (p.borderNormalColor), juce::Colour (p.borderDownColor));
    setFillColours (juce::Colour (p.fillNormalColor1), juce::Colour (p.fillDownColor1));
    setLabelColours (juce::Colour (p.labelNormalColor), juce::Colour (p.labelDownColor));
    setLabelFont (&p.labelFont, p.labelFontSize, juce::Justification (p.labelJustify));
    VYXEffectParam::setName (p.labelText);
    setImages (p.imageNormal, p.imageDown, p.imageOver, p.imageBounds);

    if (p.labelBounds.getWidth() > 0 && p.labelBounds.getHeight() > 0)
        setLabelBounds (p.labelBounds);

    if (p.overColoursSet)
        setOverColours (juce::Colour (p.borderOverColor), juce::Colour (p.fillOverColor1), juce::Colour (p.labelOverColor));

    // These follow setFillColours and setOverColours, which switch the gradient flags off; placed
    // earlier, the gradients would be lost.
    if (p.fillNormalGradient)
        setFillNormalGradient (juce::Colour (p.fillNormalColor1), juce::Colour (p.fillNormalColor2));
    if (p.fillDownGradient)
        setFillDownGradient (juce::Colour (p.fillDownColor1), juce::Colour (p.fillDownColor2));
    if (p.fillOverGradient)
        setFillOverGradient (juce::Colour (p.fillOverColor1), juce::Colour (p.fillOverColor2));

    setUseFocusRect (p.useFocusRect);
    setMouseOverChangesLabelOnly (p.mouseOverChangesLabelOnly);

    if (p.pressedColoursSet)
        setPressedColours (juce::Colour (p.borderPressedColor), juce::Colour (p.fillPressedColor),
                           juce::Colour (p.labelPressedColor));

    setOverWhenToggledOn (p.overWhenToggledOn);
    setTooltip (p.toolTip);
    setLongName (p.accessibilityLabel);
    setLabelLineCount (p.labelLineCount);
}

//==============================================================================
void VYXPaintedButton::setOpacity (bool use, float normal, float down, float over)
{
    // Limiting before comparing keeps repeated calls cheap: 1.5 is stored as 1.0, and a second 1.5
    // then counts as no change.
    normal = juce::jlimit (0.0f, 1.0f, normal);
    down = juce::jlimit (0.0f, 1.0f, down);
    over = juce::jlimit (0.0f, 1.0f, over);
    bool changed = store (useOpacity, use);
    changed |= store (opacityNormal, normal);
    changed |= store (opacityDown, down);
    changed |= store (opacityOver, over);
    if (changed)
        repaint();
}

void VYXPaintedButton::setLabelBounds (juce::Rectangle<int> bounds)
{
    labelBounds = bounds;
    repaint();
}

// Bounds count only when both sides are positive. Otherwise a 100 by 20 button with a border of 2
// gives 2, 2, 96, 16, and a border thicker than half the button gives a size of 0 instead of a
// negative one.
juce::Rectangle<int> VYXPaintedButton::getLabelArea() const
{
    if (labelBounds.getWidth() > 0 && labelBounds.getHeight() > 0)
        return labelBounds;
    const auto t = borderThickness;
    return juce::Rectangle<float> (t, t, juce::jmax ((float) getWidth() - 2.0f * t, 0.0f),
                                   juce::jmax ((float) getHeight() - 2.0f * t, 0.0f))
        .toNearestInt();
}

void VYXPaintedButton::fitWidthToLabel (int sideRoom)
{
    // Rounded up so that a fraction of a pixel cannot squeeze the text. A label 70.3 wide with a
    // side room of 5 needs 71 + 10 = 81; in an area of 60 the button grows by 21.
    const int needed = (int) std::ceil (getDrawnLabelFont().getStringWidthFloat (VYXEffectParam::getName())) + 2 * sideRoom;
    const int grow = needed - getLabelArea().getWidth();
    if (grow <= 0)
        return;
    // Explicit bounds do not follow the button's size, so they grow by the same amount here. An
    // area derived from the border widens by itself with setSize.
    if (labelBounds.getWidth() > 0 && labelBounds.getHeight() > 0)
        labelBounds.setWidth (labelBounds.getWidth() + grow);
    setSize (getWidth() + grow, getHeight());
    repaint();
}

// A null font keeps the current one, while the height and justification are replaced in any case.
void VYXPaintedButton::setLabelFont (const juce::Font* font, float height, juce::Justification justification)
{
    if (font != nullptr)
        labelFont = *font;
    labelFontHeight = height;
    labelJustification = justification;
    repaint();
}

// Only stores the choice; the label changes when selectLabelFontChoice is called. Unlike in
// setLabelFont, null here means the default font.
void VYXPaintedButton::setLabelFontChoice0 (const juce::Font* font)
{
    labelFontChoice0 = font != nullptr ? *font : juce::Font();
}

void VYXPaintedButton::setLabelFontChoice1 (const juce::Font* font)
{
    labelFontChoice1 = font != nullptr ? *font : juce::Font();
}

void VYXPaintedButton::selectLabelFontChoice (int index)
{
    // Any index other than 0 selects the second choice. Height and justification are passed back
    // in unchanged.
    const auto chosen = index == 0 ? labelFontChoice0 : labelFontChoice1;
    setLabelFont (&chosen, labelFontHeight, labelJustification);
}

void VYXPaintedButton::setFillNormalGradient (juce::Colour colour1, juce::Colour colour2)
{
    fillNormal1 = colour1;
    fillNormal2 = colour2;
    fillNormalGradient = true;
    repaint();
}

void VYXPaintedButton::setFillOverGradient (juce::Colour colour1, juce::Colour colour2)
{
    fillOver1 = colour1;
    fillOver2 = colour2;
    fillOverGradient = true;
    repaint();
}

void VYXPaintedButton::setFillDownGradient (juce::Colour colour1, juce::Colour colour2)
{
    fillDown1 = colour1;
    fillDown2 = colour2;
    fillDownGradient = true;
    repaint();
}

// Returns the normal and down fills to solid colours. The second gradient colours stay stored but
// are not drawn while their flags are off, and the over fill is left alone.
void VYXPaintedButton::setFillColours (juce::Colour normal, juce::Colour down)
{
    bool changed = store (fillNormalGradient, false);
    changed |= store (fillDownGradient, false);
    changed |= store (fillNormal1, normal);
    changed |= store (fillDown1, down);
    if (changed)
        repaint();
}

// Also turns the over look on; setUseOverColours can turn it off again without losing the colours.
void VYXPaintedButton::setOverColours (juce::Colour border, juce::Colour fill, juce::Colour label)
{
    bool changed = store (fillOverGradient, false);
    changed |= store (borderOver, border);
    changed |= store (fillOver1, fill);
    changed |= store (labelOver, label);
    changed |= store (useOverColours, true);
    if (changed)
        repaint();
}

void VYXPaintedButton::setUseOverColours (bool use) { repaintIfChanged (useOverColours, use); }

void VYXPaintedButton::setOverWhenToggledOn (bool flag) { repaintIfChanged (overWhenToggledOn, flag); }

void VYXPaintedButton::setMouseOverChangesLabelOnly (bool flag) { repaintIfChanged (mouseOverChangesLabelOnly, flag); }

void VYXPaintedButton::setUseFocusRect (bool flag) { repaintIfChanged (useFocusRect, flag); }

void VYXPaintedButton::setAlphaMode (bool use, float enabledAlpha, float disabledAlpha)
{
    useAlpha = use;
    alphaEnabled = enabledAlpha;
    alphaDisabled = disabledAlpha;
}

// The pressed look stays on once set, as no setter clears the flag. Only toggleable buttons show
// it, see lookFor.
void VYXPaintedButton::setPressedColours (juce::Colour border, juce::Colour fill, juce::Colour label)
{
    borderPressed = border;
    fillPressed = fill;
    labelPressed = label;
    usePressedColours = true;
    repaint();
}

void VYXPaintedButton::setLabelColours (juce::Colour normal, juce::Colour down)
{
    bool changed = store (labelNormal, normal);
    changed |= store (labelDown, down);
    if (changed)
        repaint();
}

void VYXPaintedButton::setBorderColours (juce::Colour normal, juce::Colour down)
{
    bool changed = store (borderNormal, normal);
    changed |= store (borderDown, down);
    if (changed)
        repaint();
}

void VYXPaintedButton::setBorderThickness (float value) { repaintIfChanged (borderThickness, value); }

void VYXPaintedButton::setCornerSize (float value) { repaintIfChanged (cornerSize, value); }

void VYXPaintedButton::setImages (const juce::Drawable* normal, const juce::Drawable* down, const juce::Drawable* over,
                                  juce::Rectangle<float> bounds)
{
    imageNormal = copyOf (normal);
    imageDown = copyOf (down);
    imageOver = copyOf (over);
    imageBounds = bounds;
    repaint();
}

void VYXPaintedButton::setLabelLineCount (int count) { repaintIfChanged (labelLineCount, count); }

//==============================================================================
void VYXPaintedButton::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    // Sent on the press, not the release. The base class still gets the event below, so it tracks
    // its down state for right presses too.
    if (e.mods.isRightButtonDown())
        broadcastChange (isModifierAttached() ? modifierCode : rightPressCode, false, 0);

    juce::Button::mouseDown (e);
}

void VYXPaintedButton::enablementChanged()
{
    if (useAlpha)
        setAlpha (isEnabled() ? alphaEnabled : alphaDisabled);
    juce::Button::enablementChanged();
}

bool VYXPaintedButton::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        // The click is posted, not run here, and reaches the owner later through clicked, just as
        // a mouse click does.
        triggerClick();
        return true;
    }

    const auto c = key.getTextCharacter();
    // Either the typed character or the key code may identify the key. Ctrl+M, or M with no
    // modifier attached, falls through to false so that another component can use it.
    if ((c == 'm' || c == 'M' || key.getKeyCode() == 'M' || key.getKeyCode() == 'm')
        && ! key.getModifiers().isCtrlDown() && isModifierAttached())
    {
        broadcastChange (modifierCode, false, 0);
        return true;
    }

    return false;
}

void VYXPaintedButton::focusGained (FocusChangeType cause)
{
    // Focus given directly by code is not reported, since it is no user action.
    if (cause == focusChangedByMouseClick || cause == focusChangedByTabKey)
        broadcastChange (focusCode, false, 0);
    juce::Button::focusGained (cause);
}

void VYXPaintedButton::clicked()
{
    // Asks for the opposite of what is shown without changing it. While the button shows off, each
    // click sends 1 until the owner turns it on. The value is stored before the broadcast so that
    // a listener calling getValue gets the new request.
    if (isToggleable())
        clickValue = ! getToggleState();

    broadcastChange (clickCode, false, clickValue ? 1 : 0);
    // Picks up a state the owner may have set with setToggleState during the broadcast.
    updateAccessibleTitle();
}

void VYXPaintedButton::updateAccessibleTitle()
{
    // Written straight into the field: setValueText would call back here.
    valueText = isToggleable() ? juce::String (getToggleState() ? "On" : "Off") : juce::String();
    VYXEffectParam::updateAccessibleTitle();
}

void VYXPaintedButton::showValue (juce::uint16 v, juce::uint16, const juce::String&)
{
    // Any value but 0 shows on. A notification here would make JUCE call clicked, which would send
    // the owner's own update back as a user click.
    setToggleState (v != 0, juce::dontSendNotification);
    updateAccessibleTitle();
}

void VYXPaintedButton::updateLabelText()
{
    // The label is the binding's name, so a new name affects both the accessible title and the
    // painting.
    updateAccessibleTitle();
    repaint();
}

//==============================================================================
VYXPaintedButton::Look VYXPaintedButton::lookFor (bool highlighted, bool down) const
{
    // The first match below wins: opacity mode, then the toggleable states, then the push states.
    // Look fields not listed here keep their defaults, so useOpacity is false and the opacity 1.
    const Look normal { borderNormal, fillNormal1, fillNormal2, labelNormal, fillNormalGradient };
    const Look over { borderOver, fillOver1, fillOver2, labelOver, fillOverGradient };
    const Look pressedDown { borderDown, fillDown1, fillDown2, labelDown, fillDownGradient };
    const auto toggleable = isToggleable();
    const auto on = getToggleState();

    if (useOpacity)
    {
        // Opacity mode keeps the normal colours and varies only the fill's opacity. A toggleable
        // button follows its on state alone and ignores hover and press.
        auto look = normal;
        look.useOpacity = true;
        if (toggleable)
            look.opacity = on ? opacityDown : opacityNormal;
        else
            look.opacity = down ? opacityDown : (highlighted ? opacityOver : opacityNormal);
        return look;
    }

    if (toggleable)
    {
        // A press hides the on or off look while it lasts. One fill colour serves both gradient
        // ends, with the gradient off.
        if (down && usePressedColours)
            return { borderPressed, fillPressed, fillPressed, labelPressed, false };

        if (on)
        {
            if (highlighted && useOverColours && overWhenToggledOn)
            {
                auto look = mouseOverChangesLabelOnly ? pressedDown : over;
                // This matters when only the label changes on hover: the down colours stay, so the
                // button still reads as on, and just the label takes its over colour.
                look.label = labelOver;
                return look;
            }
            return pressedDown;
        }

        if (highlighted && useOverColours)
        {
            auto look = mouseOverChangesLabelOnly ? normal : over;
            look.label = labelOver;
            return look;
        }
        return normal;
    }

    if (down)
        return pressedDown;

    if (highlighted && useOverColours)
    {
        auto look = mouseOverChangesLabelOnly ? normal : over;
        look.label = labelOver;
        return look;
    }
    return normal;
}

const juce::Drawable* VYXPaintedButton::imageFor (bool highlighted, bool down) const
{
    // For a toggleable button the down image means on, and hover has no image of its own. A state
    // without an image returns null and draws none, so a push button with only a normal image
    // shows none while hovered.
    if (isToggleable())
        return getToggleState() ? imageDown.get() : imageNormal.get();
    if (down)
        return imageDown.get();
    if (highlighted)
        return imageOver.get();
    return imageNormal.get();
}

void VYXPaintedButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto look = lookFor (highlighted, down);
    const auto w = (float) getWidth(), h = (float) getHeight(), t = borderThickness;
    const auto rounded = cornerSize >= 0.0f;
    const juce::Rectangle<float> outer (0.0f, 0.0f, w, h);
    // With a size of 100 by 30 and a border of 2 this is 2, 2, 96, 26.
    const juce::Rectangle<float> inner (t, t, juce::jmax (w - 2.0f * t, 0.0f), juce::jmax (h - 2.0f * t, 0.0f));

    // The border is a full shape with the fill laid over it, so a translucent fill lets the border
    // colour show through, not what lies behind the button.
    g.setColour (look.border);
    if (rounded)
        g.fillRoundedRectangle (outer, cornerSize);
    else
        g.fillRect (outer);

    if (look.gradient)
        g.setGradientFill (juce::ColourGradient (look.fill1, 0.0f, 0.0f, look.fill2, 0.0f, inner.getHeight(), false));
    else
        g.setColour (look.fill1);

    // Must follow the choice of colour or gradient, since setting either replaces the current fill
    // and its opacity.
    if (look.useOpacity)
        g.setOpacity (look.opacity);

    // The inner radius is smaller by the border's thickness to keep the border even round the
    // corners: 6 with a border of 2 gives 4.
    if (rounded)
        g.fillRoundedRectangle (inner, juce::jmax (cornerSize - t, 0.0f));
    else
        g.fillRect (inner);

    // Keeps the fill's opacity from carrying over to the image.
    g.setOpacity (1.0f);

    if (auto* image = imageFor (highlighted, down))
        image->drawWithin (g, imageBounds, juce::RectanglePlacement::stretchToFit, 1.0f);

    g.setColour (look.label);
    g.setFont (getDrawnLabelFont());
    g.drawFittedText (VYXEffectParam::getName(), getLabelArea(), labelJustification, labelLineCount);

    // Drawn last, one pixel inside the fill: for the 100 by 30 button above, 3, 3, 94, 24. The
    // contrast colour is taken from the current fill, so the outline stays visible in each state.
    if (useFocusRect && hasKeyboardFocus (true))
    {
        const juce::Rectangle<float> ring (t + 1.0f, t + 1.0f, juce::jmax (inner.getWidth() - 2.0f, 0.0f),
                                           juce::jmax (inner.getHeight() - 2.0f, 0.0f));
        g.setColour (look.fill1.contrasting (1.0f));
        if (rounded)
            g.drawRoundedRectangle (ring, cornerSize, 0.75f);
        else
            g.drawRect (ring, 0.75f);
    }
}
