/*
 * Paints a button from state records, each holding shapes, images and one label.
 * createRectTextButtonFromSkin fills the records from a skin element through addShape,
 * addStateImage and setStateLabel, which find their record with stateFor. On each paint
 * getStateRecord chooses a record for shapes, images and label separately, so one frame can mix
 * several records. The methods that fill records don't repaint; those that change a text or the
 * first shape's colour do, when the value differs.
 */
#include "widgets/RectTextButton.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/FocusFrame.h"

namespace
{
// The limit matters for factors above 1: alpha 200 times 1.5 is 300, which stays at 255 here but
// would wrap to 44 in a uint8.
juce::Colour alphaTimes (juce::Colour colour, float factor)
{
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) colour.getAlpha() * factor)));
}

// Position and size are rounded separately, so the right edge can differ from the rounded
// original: x 1.4 and width 2.4 become 1 and 2, ending at 3 although 3.8 is nearer 4.
juce::Rectangle<float> roundedFloatRect (const juce::String& text)
{
    const auto r = juce::Rectangle<float>::fromString (text);
    return { (float) juce::roundToInt (r.getX()), (float) juce::roundToInt (r.getY()),
             (float) juce::roundToInt (r.getWidth()), (float) juce::roundToInt (r.getHeight()) };
}

// The index in the list is the shape type that drawShape switches on, so the names must stay in
// the order of the RectTextButtonShape constants, and the loop's 6 must match their count. An
// unknown or absent name becomes a filled rectangle.
int shapeTypeOf (const juce::String& name)
{
    const char* const names[] = { "rect_fill", "rect_line", "rect_path", "ellipse_fill", "ellipse_line", "down_arrow" };
    for (int i = 0; i < 6; ++i)
        if (name == names[i])
            return i;
    return RectTextButtonShape::rectFill;
}

/** The states an item goes into: -1 for all three. */
int btnStateOf (const juce::XmlElement& element)
{
    const auto text = element.getStringAttribute ("btnState");
    if (text == "buttonNormal")
        return 0;
    if (text == "buttonOver")
        return 1;
    if (text == "buttonDown")
        return 2;
    // An absent or unknown state name ends here too, so such an item shows in all three states.
    return -1;
}

template <typename Add>
void forStates (int state, Add&& add)
{
    if (state >= 0)
        add (state);
    else
        for (int s = 0; s < 3; ++s)
            add (s);
}

/** Text, bounds, colour, justification, font and size of a `label` or
    `master_label` element. */
RectTextButtonLabel readLabelBase (const SkinManager& skin, const juce::XmlElement& e, juce::Rectangle<int> buttonBounds)
{
    RectTextButtonLabel label;
    label.text = e.getStringAttribute ("text");

    if (e.hasAttribute ("bounds"))
    {
        label.bounds = juce::Rectangle<float>::fromString (e.getStringAttribute ("bounds"));
        // Bounds without a positive width and height are replaced as a whole, their position
        // included, by the button's area from 0, 0.
        if (label.bounds.getWidth() <= 0.0f || label.bounds.getHeight() <= 0.0f)
            label.bounds = { 0.0f, 0.0f, (float) buttonBounds.getWidth(), (float) buttonBounds.getHeight() };
    }
    else
    {
        label.bounds = { 0.0f, 0.0f, (float) buttonBounds.getWidth(), (float) buttonBounds.getHeight() };
    }

    label.colour = parseSkinColour (e.getStringAttribute ("color"));
    label.justification = juce::Justification (parseJustification (e.getStringAttribute ("textJustify")));

    // A label whose typeface isn't named or isn't found keeps the record's default font.
    if (const auto name = e.getStringAttribute ("font"); name.isNotEmpty())
        if (auto typeface = skin.getTypeface (name))
            label.font = juce::Font (typeface);

    // A label without text keeps the record's default height even if the element gives a size; a
    // text set later through setStateLabelText is drawn at that height.
    if (label.text.isNotEmpty() && e.hasAttribute ("fontSize"))
        label.fontHeight = (float) e.getDoubleAttribute ("fontSize");

    return label;
}
} // namespace

// Decides in getStateRecord whether a record is used or passed over. A label counts by its text
// alone: colour or font without text is no content.
bool RectTextButtonState::hasContent (int part) const
{
    switch (part)
    {
        case RectTextButton::shapesPart: return ! shapes.empty();
        case RectTextButton::labelPart: return label.text.isNotEmpty();
        case RectTextButton::imagesPart: return ! images.empty();
        default: return false;
    }
}

//==============================================================================
RectTextButton::RectTextButton (const juce::String& name) : juce::Button (name) {}

RectTextButton::~RectTextButton() = default;

// Only states 0 and 2 have a separate hover record; state 1 is the hover state already, so
// mouseOver makes no difference there. Other numbers give null, which the callers ignore.
RectTextButtonState* RectTextButton::stateFor (int state, bool mouseOver)
{
    switch (state)
    {
        case 0: return mouseOver ? &normalHover : &normal;
        case 1: return &over;
        case 2: return mouseOver ? &downHover : &down;
        default: return nullptr;
    }
}

// Reads the plain records only: getStateLabel (0) returns the normal label even where a hover
// label was set for that state.
const RectTextButtonState* RectTextButton::constStateFor (int state) const
{
    switch (state)
    {
        case 0: return &normal;
        case 1: return &over;
        case 2: return &down;
        default: return nullptr;
    }
}

void RectTextButton::addShape (int state, const RectTextButtonShape& shape)
{
    // Shapes are painted in the order they were added, so a later one covers an earlier one.
    if (auto* s = stateFor (state, shape.mouseOver))
        s->shapes.push_back (shape);
}

void RectTextButton::addStateImage (int state, const juce::Drawable* drawable, juce::Rectangle<float> bounds,
                                    float opacity, bool mouseOver)
{
    if (drawable == nullptr)
        return;

    if (auto* s = stateFor (state, mouseOver))
    {
        auto image = std::make_unique<RectTextButtonImage>();
        // The button owns a copy for each state, so one skin drawable can be added to several
        // states and none of them depends on its lifetime afterwards.
        image->drawable = drawable->createCopy();
        image->bounds = bounds;
        image->opacity = opacity;
        s->images.push_back (std::move (image));
    }
}

void RectTextButton::setStateLabel (int state, const RectTextButtonLabel& label)
{
    if (auto* s = stateFor (state, label.mouseOver))
    {
        s->label = label;
        // drawLabel uses only the font, so the height must be put into it here; changing
        // fontHeight in the stored record afterwards has no effect.
        s->label.font.setHeight (label.fontHeight);
    }
}

RectTextButtonLabel RectTextButton::getStateLabel (int state) const
{
    if (auto* s = constStateFor (state))
        return s->label;
    return {};
}

void RectTextButton::setStateLabelText (int state, const juce::String& text, bool mouseOver)
{
    if (auto* s = stateFor (state, mouseOver))
    {
        if (s->label.text != text)
        {
            s->label.text = text;
            repaint();
        }
    }
}

void RectTextButton::setButtonText (const juce::String& text)
{
    for (auto* s : { &normal, &over, &down, &normalHover, &downHover })
    {
        if (s->label.text != text)
        {
            s->label.text = text;
            repaint();
        }
    }

    // A button without a master label must not gain one here, because paintButton draws the master
    // label on top of the state label.
    if (masterLabel.text.isNotEmpty())
        masterLabel.text = text;
}

void RectTextButton::setMasterLabel (const RectTextButtonLabel& label)
{
    masterLabel = label;
    masterLabel.font.setHeight (label.fontHeight);
}

void RectTextButton::setMasterLabelText (const juce::String& text)
{
    if (masterLabel.text != text)
    {
        masterLabel.text = text;
        repaint();
    }
}

// Returns whether the record has a shape to colour, not whether the colour changed. Only the plain
// record is altered, not the hover one. ARGB 0 makes paintButton skip the shape.
bool RectTextButton::setFirstShapeColour (int state, juce::Colour colour)
{
    auto* s = stateFor (state, false);
    if (s == nullptr || s->shapes.empty())
        return false;

    if (s->shapes.front().colour != colour.getARGB())
    {
        s->shapes.front().colour = colour.getARGB();
        repaint();
    }
    return true;
}

// Shows only in a toggle-like button, and only after enablePressedState.
void RectTextButton::addPressedShape (const RectTextButtonShape& shape) { pressed.shapes.push_back (shape); }

void RectTextButton::setPressedLabel (const RectTextButtonLabel& label)
{
    pressed.label = label;
    pressed.label.font.setHeight (label.fontHeight);
}

void RectTextButton::enablePressedState()
{
    usePressedState = true;
    repaint();
}

void RectTextButton::clearDimWhenDisabled()
{
    dimWhenDisabled = false;
    repaint();
}

bool RectTextButton::isToggleLike() const
{
    return isToggleable() || getClickingTogglesState();
}

// For a toggle-like button, "down" means switched on rather than held. Example: it is on, the
// mouse is over it and downHover holds just a label. The label then comes from downHover, while
// the shapes come from over if it has any, otherwise from down.
const RectTextButtonState& RectTextButton::getStateRecord (int part) const
{
    const auto state = getState();

    // A plain button maps its mouse state directly and has no fallback: with an empty over record
    // it shows no shapes, images or state label while hovered. The hover and pressed records
    // aren't used.
    if (! isToggleLike())
    {
        if (state == buttonDown)
            return down;
        if (state == buttonOver)
            return over;
        return normal;
    }

    const auto on = getToggleState();
    const auto& base = on ? down : normal;

    // While held, a part the pressed record lacks comes straight from the on or off record,
    // bypassing the hover ones. Without the pressed state enabled, a held button goes through the
    // hover lookup below.
    if (usePressedState && state == buttonDown)
        return pressed.hasContent (part) ? pressed : base;

    if (state == buttonNormal)
        return base;

    const auto& hover = on ? downHover : normalHover;
    if (hover.hasContent (part))
        return hover;
    if (over.hasContent (part))
        return over;
    return base;
}

//==============================================================================
void RectTextButton::drawShape (juce::Graphics& g, const RectTextButtonShape& shape)
{
    const auto& b = shape.bounds;

    switch (shape.type)
    {
        case RectTextButtonShape::rectFill:
            if (shape.radius != 0.0f)
                g.fillRoundedRectangle (b, shape.radius);
            else
                g.fillRect (b);
            break;
        case RectTextButtonShape::rectLine:
            // The two calls place the line differently: drawRect keeps it inside the bounds,
            // drawRoundedRectangle centres it on the edge, so a 2 px rounded line reaches 1 px
            // beyond.
            if (shape.radius != 0.0f)
                g.drawRoundedRectangle (b, shape.radius, shape.lineThickness);
            else
                g.drawRect (b, shape.lineThickness);
            break;
        case RectTextButtonShape::rectPath:
        {
            juce::Path path;
            path.addRoundedRectangle (b.getX(), b.getY(), b.getWidth(), b.getHeight(), shape.cornerSizeX, shape.cornerSizeY,
                                      shape.curveTopLeft, shape.curveTopRight, shape.curveBottomLeft, shape.curveBottomRight);
            g.fillPath (path);
            break;
        }
        case RectTextButtonShape::ellipseFill: g.fillEllipse (b); break;
        case RectTextButtonShape::ellipseLine: g.drawEllipse (b, shape.lineThickness); break;
        case RectTextButtonShape::downArrow:
        {
            juce::Path arrow;
            // The top edge is the base and the point is at the bottom centre: bounds 10, 10, 8, 4
            // give corners (10, 10), (18, 10) and (14, 14).
            arrow.addTriangle (b.getX(), b.getY(), b.getRight(), b.getY(), b.getCentreX(), b.getBottom());
            g.fillPath (arrow);
            break;
        }
        // The only type that sets its own colour; its place comes from the path and its transform,
        // so bounds, opacity and gradient play no part.
        case RectTextButtonShape::strokedPath:
            g.setColour (juce::Colour (shape.colour));
            g.strokePath (shape.path, juce::PathStrokeType (shape.lineThickness), shape.pathTransform);
            break;
        default: break;
    }
}

void RectTextButton::drawLabel (juce::Graphics& g, const RectTextButtonLabel& label, juce::DropShadowEffect& shadow)
{
    const auto a = (! isEnabled() && dimWhenDisabled) ? 0.5f : 1.0f;
    const auto l = juce::roundToInt (label.bounds.getX()), t = juce::roundToInt (label.bounds.getY());
    const auto r = juce::roundToInt (label.bounds.getRight()), b = juce::roundToInt (label.bounds.getBottom());
    // Edges are rounded first, then inset by 5 px at the sides and 1 px above and below. From x
    // 2.4 and width 50.4 the edges are 2 and 53, leaving a text area at x 7, 41 wide. A label 10
    // px wide or less leaves an empty area.
    const juce::Rectangle<int> area (l + 5, t + 1, r - l - 10, b - t - 2);
    const auto colour = alphaTimes (juce::Colour (label.colour), a);
    // As many whole lines as fit, but at least one: height 40 with a 16 px font gives 2.
    const auto lines = juce::jmax (1, (int) ((float) area.getHeight() / label.font.getHeight()));

    auto drawText = [&] (juce::Graphics& target, juce::Rectangle<int> where)
    {
        target.setColour (colour);
        target.setFont (label.font);
        // A minimum scale of 0 makes JUCE use its default limit for squeezing text; it doesn't
        // allow unlimited squeezing.
        target.drawFittedText (label.text, where, label.justification, lines, 0.0f);
    };

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // The shadow needs a radius of at least one physical pixel and a non-empty image to work on.
    // Radius 1 at scale 0.4 rounds to 0, so the text is drawn directly.
    if (! label.useDropshadow || juce::roundToInt ((float) label.dropshadowRadius * scale) == 0 || area.isEmpty())
    {
        drawText (g, area);
        return;
    }

    shadow.setShadowProperties (juce::DropShadow (juce::Colour (label.dropshadowColour), label.dropshadowRadius,
                                                  label.dropshadowOffset));
    // The text is rendered at physical resolution to stay sharp: an area of 41 by 20 at scale 2
    // needs an 82 by 40 image. The minimum of 1 covers small areas that would round to 0 at a low
    // scale.
    juce::Image text (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) area.getWidth() * scale)),
                      juce::jmax (1, juce::roundToInt ((float) area.getHeight() * scale)), true);
    {
        juce::Graphics tg (text);
        tg.addTransform (juce::AffineTransform::scale (scale));
        drawText (tg, area.withZeroOrigin());
    }

    // Without the saved state, the shifted origin and the inverse scale would also apply to the
    // master label and focus frame painted after this. The inverse scale maps one image pixel to
    // one physical pixel.
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (area.getPosition());
    g.addTransform (juce::AffineTransform::scale (1.0f / scale));
    shadow.applyEffect (text, g, scale, getAlpha());
}

void RectTextButton::paintButton (juce::Graphics& g, bool, bool)
{
    for (const auto& shape : getStateRecord (shapesPart).shapes)
    {
        // This holds for gradient shapes too: they need a non-zero colour to appear, although that
        // colour isn't painted.
        if (shape.colour == 0)
            continue;

        if (shape.type != RectTextButtonShape::strokedPath)
        {
            if (shape.useGradient)
            {
                juce::ColourGradient gradient (juce::Colour (shape.gradientColour1), shape.gradientX1, shape.gradientY1,
                                               juce::Colour (shape.gradientColour2), shape.gradientX2, shape.gradientY2,
                                               shape.gradientRadial);
                // Opacity has to be worked into each colour stop, as a gradient fill takes its
                // alpha from its stops.
                for (int i = 0; i < gradient.getNumColours(); ++i)
                    gradient.setColour (i, alphaTimes (gradient.getColour (i), shape.opacity));
                g.setGradientFill (gradient);
            }
            else
            {
                g.setColour (juce::Colour (shape.colour).withMultipliedAlpha (shape.opacity));
            }
        }

        drawShape (g, shape);
    }

    for (const auto& image : getStateRecord (imagesPart).images)
        image->drawable->drawWithin (g, image->bounds, juce::RectanglePlacement::stretchToFit, image->opacity);

    const auto& labelState = getStateRecord (labelPart);
    // Remembers the label drawn last, which gives the button its accessible name; the master label
    // therefore wins over the state label.
    const RectTextButtonLabel* last = nullptr;

    if (labelState.label.text.isNotEmpty())
    {
        drawLabel (g, labelState.label, labelState.labelShadow);
        last = &labelState.label;
    }

    if (masterLabel.text.isNotEmpty())
    {
        drawLabel (g, masterLabel, masterShadow);
        last = &masterLabel;
    }

    // Comes after all shapes, images and labels so that none of them can cover the frame.
    paintFocusFrame (g, *this);

    if (last != nullptr)
    {
        const auto text = last->text;
        const auto prefix = getProperties()["accessibilityLabel"].toString();
        juce::Component::setName (text);
        // With the property "Filter" and the text "On" the title is "Filter: On"; a property equal
        // to the text isn't repeated. This runs on every paint with a label text, so a title set
        // elsewhere lasts only on a button that draws no label.
        setTitle (prefix.isNotEmpty() && prefix != text ? prefix + ": " + text : text);
    }
}

void RectTextButton::enablementChanged()
{
    // This alpha applies to the whole button, in addition to the halved text alpha that drawLabel
    // uses while disabled.
    setAlpha (isEnabled() ? getDisplayScale1() : getDisplayScale2());
    juce::Button::enablementChanged();
}

//==============================================================================
std::unique_ptr<RectTextButton> createRectTextButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;

    const auto& e = *element;
    auto button = std::make_unique<RectTextButton> (e.getStringAttribute ("name"));
    const auto bounds = roundedFloatRect (e.getStringAttribute ("bounds"));
    // Must come before the labels are read, because readLabelBase takes the button's size from
    // here for labels without usable bounds.
    button->setBounds (bounds.toNearestInt());

    const auto toolTip = e.getStringAttribute ("toolTip");
    button->setTooltip (toolTip);
    button->setDescription (toolTip);
    // Replaces the tooltip as the description only when the skin gives a text of its own.
    if (const auto description = e.getStringAttribute ("accessibility_description"); description.isNotEmpty())
        button->setDescription (description);
    if (const auto label = e.getStringAttribute ("accessibilityLabel"); label.isNotEmpty())
        button->setTitle (label);

    // Makes isToggleLike true, so the records are chosen by toggle state, but doesn't make clicks
    // flip that state; this takes setClickingTogglesState or a call from the owner.
    button->setToggleable (e.getBoolAttribute ("isToggle"));

    // Gradients, per-corner curves and stroked paths aren't read from the skin; code that wants
    // them passes a filled shape to addShape.
    for (auto* child : e.getChildWithTagNameIterator ("shape"))
    {
        RectTextButtonShape shape;
        shape.bounds = juce::Rectangle<float>::fromString (child->getStringAttribute ("bounds"));
        shape.mouseOver = child->getBoolAttribute ("mouseOver");
        shape.colour = parseSkinColour (child->getStringAttribute ("color"));
        shape.opacity = (float) child->getDoubleAttribute ("opacity", 1.0);
        shape.radius = (float) child->getDoubleAttribute ("radius");
        shape.lineThickness = (float) child->getDoubleAttribute ("lineThickness");
        shape.type = shapeTypeOf (child->getStringAttribute ("type"));
        // A mouseOver shape without btnState is added three times: to normalHover, over and
        // downHover.
        forStates (btnStateOf (*child), [&] (int s) { button->addShape (s, shape); });
    }

    // Unlike shapes, labels don't add up: a later element for the same record replaces the earlier
    // one.
    for (auto* child : e.getChildWithTagNameIterator ("label"))
    {
        auto label = readLabelBase (*skin, *child, button->getBounds());
        label.mouseOver = child->getBoolAttribute ("mouseOver");
        label.useDropshadow = child->getBoolAttribute ("useDropshadow");
        label.dropshadowRadius = child->getIntAttribute ("dropshadowRadius");
        if (const auto c = child->getStringAttribute ("dropshadowColor"); c.isNotEmpty())
            label.dropshadowColour = parseSkinColour (c);
        // The offset is parsed as a rectangle of which only the position is used, so "2 3" gives x
        // 2 and y 3.
        if (const auto o = child->getStringAttribute ("dropshadowOffset"); o.isNotEmpty())
            label.dropshadowOffset = juce::Rectangle<int>::fromString (o).getPosition();
        forStates (btnStateOf (*child), [&] (int s) { button->setStateLabel (s, label); });
    }

    // One label serves all states, so btnState, mouseOver and the drop shadow attributes aren't
    // read for it.
    if (auto* master = e.getChildByName ("master_label"))
        button->setMasterLabel (readLabelBase (*skin, *master, button->getBounds()));

    // Images without bounds of their own fill the button (its "bounds" give
    // its place in the parent, not a place inside it).
    const juce::Drawable* drawable = nullptr;
    auto imageBounds = bounds.withZeroOrigin();

    // Drawable and bounds carry over between image elements, so their order matters: an element
    // with only a btnState shows the previous drawable in the previous place. Opacity and
    // mouseOver are read afresh for each element.
    for (auto* child : e.getChildWithTagNameIterator ("image"))
    {
        if (child->hasAttribute ("image"))
            drawable = skin->getDrawable (child->getStringAttribute ("image"), false);
        const auto opacity = (float) child->getDoubleAttribute ("opacityNormal", 1.0);
        if (const auto r = child->getStringAttribute ("imageBounds"); r.isNotEmpty())
            imageBounds = parseSkinRect (r);
        const auto mouseOver = child->getBoolAttribute ("mouseOver");
        forStates (btnStateOf (*child), [&] (int s) { button->addStateImage (s, drawable, imageBounds, opacity, mouseOver); });
    }

    return button;
}
