/*
 * Reads a skin's label element into a plain record, builds or updates a label from that record,
 * and paints the label itself instead of leaving it to juce::Label. The record's valid flag links
 * the two halves: readSkinSettings sets it last, and the create and apply steps do nothing without
 * it. Selection and mouse changes lead to applyStateColours, which writes the chosen pair into the
 * Label's text and background colour ids; paint reads the colours back from there. A background
 * image and a background drawable share one slot, so the one set last is shown. Clicks and edits
 * are broadcast only after enableClickEvents.
 */
#include "widgets/VYXLabelComponent.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <cmath>

namespace
{
// An attribute that is there but empty counts as absent, so the record keeps its default.
bool present (const juce::XmlElement& element, const char* key)
{
    return element.getStringAttribute (key).isNotEmpty();
}

// Callers test present first, so an empty text does not reach the parser through here.
juce::uint32 colourOf (const juce::XmlElement& element, const char* key)
{
    return parseSkinColour (element.getStringAttribute (key));
}

// Words are matched exactly. Anything else is read as a number, so a skin can give the style's
// value directly; a word that is not known gives 0.
int groupLinesStyleOf (const juce::String& text)
{
    if (text == "none")
        return LabelProperties::groupLinesNone;
    if (text == "up")
        return LabelProperties::groupLinesUp;
    if (text == "down")
        return LabelProperties::groupLinesDown;
    return text.getIntValue();
}

juce::Colour withAlphaTimes (juce::Colour colour, float factor)
{
    // Limited to 0..255 before narrowing to eight bits. Alpha 200 with factor 0.5 gives 100; with
    // factor 2 it gives 400, held at 255, where a bare cast would wrap to 144.
    const auto alpha = juce::jmin (255, juce::roundToInt ((float) colour.getAlpha() * factor));
    return colour.withAlpha ((juce::uint8) juce::jmax (0, alpha));
}

// Keeps the height above zero, since paint divides by the font height to find the number of lines.
float clampedFontHeight (float height)
{
    return juce::jlimit (0.1f, 10000.0f, height);
}

/** The size a drawable is drawn at when its placement leaves the size open. */
juce::Rectangle<float> ownSizeOf (const juce::Drawable& drawable)
{
    // A composite has a content area of its own, which can differ from the extent of the shapes in
    // it; other drawables are measured by what they draw.
    if (auto* composite = dynamic_cast<const juce::DrawableComposite*> (&drawable))
        return composite->getContentArea();
    return drawable.getDrawableBounds();
}
} // namespace

//==============================================================================
VYXLabelComponent::VYXLabelComponent()
{
    setBorderSize (defaultBorder());
}

VYXLabelComponent::VYXLabelComponent (int x, int y, int width, int height, const juce::String& componentName,
                                      const juce::String& text, juce::Typeface::Ptr typeface, float fontHeight,
                                      juce::Colour textColour, juce::Justification justification)
{
    setBorderSize (defaultBorder());
    // Qualified because VYXEffectParam has a setName too; this one names the component.
    juce::Component::setName (componentName);
    setText (text, juce::dontSendNotification);
    // Has to come before the state colours below, which copy normalTextColour.
    setNormalTextColour (textColour);
    normalBackgroundColour = findColour (juce::Label::backgroundColourId);
    // All states start out alike, so selecting or hovering changes nothing visible until
    // setStateColours supplies other colours.
    selectedTextColour = mouseOverTextColour = normalTextColour;
    selectedBackgroundColour = mouseOverBackgroundColour = normalBackgroundColour;

    const auto clampedHeight = clampedFontHeight (fontHeight);
    // Without a typeface the label falls back to the default font at the same height.
    setFont (typeface != nullptr ? juce::Font (typeface).withHeight (clampedHeight) : juce::Font (clampedHeight));
    setJustificationType (justification);
    setBounds (x, y, width, height);
}

VYXLabelComponent::~VYXLabelComponent()
{
    // The effect points into this object: take it off before the members go.
    setComponentEffect (nullptr);
    repaint();
}

//==============================================================================
void VYXLabelComponent::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, LabelProperties& p)
{
    // Reset first: with no skin or element the record stays at its defaults, and a record filled
    // earlier is not mistaken for a new one.
    p = LabelProperties();
    if (skin == nullptr || element == nullptr)
        return;

    const auto& e = *element;
    const auto bounds = skinBounds (e);
    p.x = bounds.getX();
    p.y = bounds.getY();
    p.width = bounds.getWidth();
    p.height = bounds.getHeight();

    p.text = skinText (e, "text");
    p.tooltip = skinText (e, "tooltip");
    p.accessibilityLabel = skinText (e, "accessibilityLabel");

    readSkinFont (skin, e, p.font);
    if (present (e, "fontSize"))
        p.fontSize = (float) skinDecimal (e, "fontSize");

    // Gives all text states the same start colour without turning state colours on. The state keys
    // further down can still replace any of them.
    if (present (e, "fontColor"))
        p.fontColour = p.normalTextColour = p.selectedTextColour = p.mouseOverTextColour = colourOf (e, "fontColor");

    p.justification = parseJustification (skinText (e, "textJustify"));
    p.minHorizontalScale = skinDecimal (e, "minHorzScale", 0.7);

    // The colour is the switch for group lines: without it, a width or style in the element is not
    // read.
    if (present (e, "groupLinesColor"))
    {
        p.groupLines = true;
        p.groupLinesColour = colourOf (e, "groupLinesColor");
        p.groupLinesWidth = (float) skinDecimal (e, "groupLinesWidth", 0.0);
        p.groupLinesStyle = groupLinesStyleOf (skinText (e, "groupLinesStyle"));
    }

    // For both settings -1 means not set: paint then derives the line count from the height, and
    // applySettings leaves the border alone.
    p.maxLineCount = skinInteger (e, "maxLineCount", -1);
    p.borderSize = skinInteger (e, "borderSize", -1);

    // State colours: each key turns them on and sets the colours it names.
    using Colour = juce::uint32 LabelProperties::*;
    struct StateKey { const char* key; Colour colours[4]; };
    // The order of the rows matters, because the normal keys also write the selected and
    // mouse-over colours. With normalTextColor red and selectedTextColor blue, the first row makes
    // all text red and the second then turns only the selected text blue. The order of the
    // attributes in the skin has no effect.
    static const StateKey stateKeys[] = {
        { "normalTextColor", { &LabelProperties::fontColour, &LabelProperties::normalTextColour,
                               &LabelProperties::selectedTextColour, &LabelProperties::mouseOverTextColour } },
        { "selectedTextColor", { &LabelProperties::selectedTextColour } },
        { "mouseOverTextColor", { &LabelProperties::mouseOverTextColour } },
        { "normalBgColor", { &LabelProperties::normalBackgroundColour, &LabelProperties::selectedBackgroundColour,
                             &LabelProperties::mouseOverBackgroundColour } },
        { "selectedBgColor", { &LabelProperties::selectedBackgroundColour } },
        { "mouseOverBgColor", { &LabelProperties::mouseOverBackgroundColour } },
    };
    for (const auto& stateKey : stateKeys)
    {
        if (! present (e, stateKey.key))
            continue;
        const auto colour = colourOf (e, stateKey.key);
        // Rows that name fewer than four fields have null member pointers in the remaining places,
        // which the test below skips.
        for (auto field : stateKey.colours)
            if (field != nullptr)
                p.*field = colour;
        // One key is enough to switch the whole set on; colours without a key keep what the record
        // holds by then.
        p.useStateColours = true;
    }

    // The flag is kept apart from the rectangle, so applySettings can tell a field that was given
    // from one that was not.
    if (present (e, "bgField"))
    {
        p.backgroundField = skinRectangle (e, "bgField");
        p.hasBackgroundField = true;
    }
    p.backgroundFieldRadius = (float) skinDecimal (e, "bgFieldRadius", 0.0);

    p.useAlpha = skinFlag (e, "useAlpha", false);
    p.alpha = (float) skinDecimal (e, "alpha", 1.0);

    p.useCharMask = skinFlag (e, "useCharMask", false);
    p.charMaskIndex = skinInteger (e, "charMaskIndex", 0);
    p.charMaskAlpha = (float) skinDecimal (e, "charMaskAlpha", 1.0);

    p.emptyText = skinText (e, "emptyText");
    p.emptyTextAlpha = (float) skinDecimal (e, "emptyTextAlpha", 1.0);

    if (present (e, "backgroundSvg"))
        p.backgroundDrawable = skin->getDrawable (skinText (e, "backgroundSvg"), false);
    if (present (e, "backgroundSvgPlacement"))
        p.backgroundPlacement = skinRectangle (e, "backgroundSvgPlacement");

    // Images are looked up by the 64-bit hash of their name, drawables above by the name itself.
    if (present (e, "backgroundImage"))
        p.backgroundImage = skin->getImage (skinText (e, "backgroundImage").hashCode64());
    // Shares its field with the drawable's placement, so when both attributes are present this
    // later one counts for either kind of background.
    if (present (e, "backgroundImagePlacement"))
        p.backgroundPlacement = skinRectangle (e, "backgroundImagePlacement");

    p.useDropShadow = skinFlag (e, "useDropshadow", false);
    p.dropShadowRadius = skinInteger (e, "dropshadowRadius", 0);
    if (present (e, "dropshadowColor"))
        p.dropShadowColour = colourOf (e, "dropshadowColor");
    // Only the position of the rectangle is used, as the shadow's x and y offset.
    if (present (e, "dropshadowOffset"))
        p.dropShadowOffset = skinRectangle (e, "dropshadowOffset").getPosition();

    p.valid = true;
}

// Returns null for a record that was never read successfully, so callers have to test the result.
// The caller owns the new label.
std::unique_ptr<VYXLabelComponent> VYXLabelComponent::createFromSettings (const LabelProperties& properties)
{
    if (! properties.valid)
        return nullptr;
    std::unique_ptr<VYXLabelComponent> label (new VYXLabelComponent());
    applySettings (*label, properties);
    return label;
}

// Can also be used on a label that is already in use. Border, backgrounds, group lines, disabled
// alpha and state colours that the record does not set stay as the label has them, while texts,
// font, character mask and shadow are replaced.
void VYXLabelComponent::applySettings (VYXLabelComponent& label, const LabelProperties& p)
{
    if (! p.valid)
        return;

    const bool hasImage = p.backgroundImage.isValid();
    auto width = p.width;
    // Width 0 means fit: the image's width if there is one, else the text's width rounded up plus
    // 4 pixels. A text 41.3 wide gives 42 + 4 = 46.
    if (width == 0)
        width = hasImage ? p.backgroundImage.getWidth()
                         : (int) std::ceil (p.font.getStringWidthFloat (p.text)) + 4;
    auto height = p.height;
    // Height follows the same rule. A font height of 12.5 rounds to 12 and gives 16, while 13.5
    // rounds to 14 and gives 18.
    if (height == 0)
        height = hasImage ? p.backgroundImage.getHeight()
                          : (int) std::nearbyint (p.font.getHeight()) + 4; // halves to even

    label.setBounds (p.x, p.y, width, height);
    label.juce::Component::setName (p.text);
    label.setText (p.text, juce::dontSendNotification);

    label.setFont (p.font.withHeight (clampedFontHeight (p.font.getHeight())));
    label.setJustificationType (juce::Justification (p.justification));
    label.setNormalTextColour (juce::Colour (p.fontColour));
    label.setMinimumHorizontalScale ((float) p.minHorizontalScale);
    label.setMaxLineCount (p.maxLineCount);

    if (p.borderSize >= 0)
        label.setBorderSize (juce::BorderSize<int> (p.borderSize));

    if (hasImage)
        label.setBackgroundImage (p.backgroundImage, p.backgroundPlacement);
    // Comes after the image, so a record with both shows the drawable.
    if (p.backgroundDrawable != nullptr)
        label.setBackgroundDrawable (p.backgroundDrawable, p.backgroundPlacement);

    if (p.hasBackgroundColour)
        label.setColour (juce::Label::backgroundColourId, juce::Colour (p.backgroundColour));

    if (p.groupLines)
        label.setGroupLines (true, p.groupLinesStyle, juce::Colour (p.groupLinesColour), p.groupLinesWidth);

    // Without useAlpha the label keeps its own disabled look (half alpha).
    if (p.useAlpha)
    {
        label.setDimWhenDisabled (true);
        label.setDisabledAlpha (p.alpha);
    }

    // Writes the same text and background colour ids as the calls above, so it has to follow them
    // for the state colours to win.
    if (p.useStateColours)
        label.setStateColours (juce::Colour (p.normalTextColour), juce::Colour (p.normalBackgroundColour),
                               juce::Colour (p.selectedTextColour), juce::Colour (p.selectedBackgroundColour),
                               juce::Colour (p.mouseOverTextColour), juce::Colour (p.mouseOverBackgroundColour));

    if (p.hasBackgroundField)
        label.setBackgroundField (p.backgroundField, p.backgroundFieldRadius);

    if (p.useDropShadow)
    {
        // The label owns the effect object and the component only keeps a pointer to it, which is
        // why the destructor detaches it.
        label.dropShadow.setShadowProperties (juce::DropShadow (juce::Colour (p.dropShadowColour),
                                                                p.dropShadowRadius, p.dropShadowOffset));
        label.setComponentEffect (&label.dropShadow);
    }
    else
    {
        // Takes off a shadow left by an earlier record.
        label.setComponentEffect (nullptr);
    }

    label.useCharMask = p.useCharMask;
    label.charMaskIndex = p.charMaskIndex;
    label.charMaskAlpha = p.charMaskAlpha;
    if (p.emptyText != label.emptyText || p.emptyTextAlpha != label.emptyTextAlpha)
        label.setEmptyText (p.emptyText, p.emptyTextAlpha);

    label.setTooltip (p.tooltip);
    label.setLongName (p.accessibilityLabel);
}

//==============================================================================
void VYXLabelComponent::setStateColours (juce::Colour normalText, juce::Colour normalBackground,
                                         juce::Colour selectedText, juce::Colour selectedBackground,
                                         juce::Colour mouseOverText, juce::Colour mouseOverBackground)
{
    // Switched on before the comparison, so later selection and mouse changes take effect even
    // when the colours passed are the ones already stored.
    useStateColours = true;
    const bool changed = normalText != normalTextColour || normalBackground != normalBackgroundColour
                         || selectedText != selectedTextColour || selectedBackground != selectedBackgroundColour
                         || mouseOverText != mouseOverTextColour || mouseOverBackground != mouseOverBackgroundColour;
    if (! changed)
        return;

    normalTextColour = normalText;
    normalBackgroundColour = normalBackground;
    selectedTextColour = selectedText;
    selectedBackgroundColour = selectedBackground;
    mouseOverTextColour = mouseOverText;
    mouseOverBackgroundColour = mouseOverBackground;
    applyStateColours();
}

VYXLabelComponent::StateColours VYXLabelComponent::getStateColours() const
{
    // A copy of the current set together with its flag; the values must stand in the order in
    // which StateColours declares them.
    return { useStateColours, normalTextColour, normalBackgroundColour, selectedTextColour,
             selectedBackgroundColour, mouseOverTextColour, mouseOverBackgroundColour };
}

void VYXLabelComponent::setNormalTextColour (juce::Colour colour)
{
    // Stored as well as shown: the stored copy is what applyStateColours returns to when the label
    // is neither selected nor under the mouse.
    normalTextColour = colour;
    setColour (juce::Label::textColourId, colour);
}

void VYXLabelComponent::setSelected (bool shouldBeSelected)
{
    // Remembered even while state colours are off; a later change of those colours then picks the
    // right pair.
    selected = shouldBeSelected;
    applyStateColours();
}

void VYXLabelComponent::applyStateColours()
{
    if (! useStateColours)
        return;

    // Selection goes before the mouse: a selected label does not change when the pointer moves
    // over it.
    if (selected)
    {
        setColour (juce::Label::textColourId, selectedTextColour);
        setColour (juce::Label::backgroundColourId, selectedBackgroundColour);
    }
    else if (mouseOver)
    {
        setColour (juce::Label::textColourId, mouseOverTextColour);
        setColour (juce::Label::backgroundColourId, mouseOverBackgroundColour);
    }
    else
    {
        setColour (juce::Label::textColourId, normalTextColour);
        setColour (juce::Label::backgroundColourId, normalBackgroundColour);
    }
}

void VYXLabelComponent::setBackgroundImage (const juce::Image& image, juce::Rectangle<int> placement)
{
    auto drawable = std::make_unique<juce::DrawableImage>();
    drawable->setImage (image);
    // Each side is filled in on its own: a placement of 0 by 40 with a 64 by 32 image becomes 64
    // by 40.
    if (placement.getWidth() == 0)
        placement.setWidth (image.getWidth());
    if (placement.getHeight() == 0)
        placement.setHeight (image.getHeight());
    drawable->setVisible (true); // hiding it later hides the picture
    backgroundDrawable = std::move (drawable);
    backgroundPlacement = placement;
    repaint();
}

void VYXLabelComponent::setBackgroundDrawable (const juce::Drawable* drawable, juce::Rectangle<int> placement)
{
    if (drawable == nullptr)
    {
        // Null removes the background, including one that was set as an image.
        backgroundDrawable.reset();
        repaint();
        return;
    }

    const auto own = ownSizeOf (*drawable);
    // A side of 0 takes the drawable's own size, rounded up so that no fraction of a pixel is
    // lost.
    if (placement.getWidth() == 0)
        placement.setWidth ((int) std::ceil (own.getWidth()));
    if (placement.getHeight() == 0)
        placement.setHeight ((int) std::ceil (own.getHeight()));
    // The label draws a copy, so the caller keeps its drawable, and changes to one do not reach
    // the other.
    backgroundDrawable = drawable->createCopy();
    backgroundDrawable->setVisible (true); // hiding it later hides the picture
    backgroundPlacement = placement;
    repaint();
}

void VYXLabelComponent::setBackgroundField (juce::Rectangle<int> field, float radius)
{
    // A field without area switches the field off, and paint then fills the whole label instead.
    backgroundFieldEnabled = field.getWidth() > 0 && field.getHeight() > 0;
    backgroundField = field.toFloat();
    backgroundFieldRadius = radius;
    repaint();
}

void VYXLabelComponent::setGroupLines (bool enabled, int style, juce::Colour colour, float thickness)
{
    // Setting the same values again causes no repaint.
    if (enabled == groupLinesEnabled && style == groupLinesStyle && colour == groupLinesColour
        && thickness == groupLinesThickness)
        return;
    groupLinesEnabled = enabled;
    groupLinesStyle = style;
    groupLinesColour = colour;
    groupLinesThickness = thickness;
    repaint();
}

void VYXLabelComponent::setDimWhenDisabled (bool shouldDim)
{
    if (shouldDim == dimWhenDisabled)
        return;
    // The disabled alpha is used only while this is on; without it paint draws the text at full
    // strength even when the label is disabled.
    dimWhenDisabled = shouldDim;
    repaint();
}

void VYXLabelComponent::setDisabledAlpha (float alpha)
{
    if (alpha == disabledAlpha)
        return;
    disabledAlpha = alpha;
    repaint();
}

void VYXLabelComponent::setUseCharMask (bool use)
{
    if (use == useCharMask)
        return;
    useCharMask = use;
    repaint();
}

void VYXLabelComponent::setCharMask (bool use, int index, float alpha)
{
    // The index is the number of leading characters drawn normally; the rest use the given alpha.
    // No repaint is made here, unlike in setUseCharMask.
    useCharMask = use;
    charMaskIndex = index;
    charMaskAlpha = alpha;
}

void VYXLabelComponent::setEmptyText (const juce::String& text, float alpha)
{
    // The text stands in for an empty label in paint only: getText still returns an empty string.
    // It shows from the next repaint on.
    emptyText = text;
    emptyTextAlpha = alpha;
}

void VYXLabelComponent::setMaxLineCount (int count)
{
    if (count == maxLineCount)
        return;
    maxLineCount = count;
    repaint();
}

void VYXLabelComponent::setInputRestrictions (int maximumLength, const juce::String& allowedCharacters)
{
    // Length 0 means no restriction at all, and the allowed characters are then not used either.
    // The settings are read when an editor is created, so one that is already open does not
    // change.
    restrictInput = maximumLength != 0;
    inputMaximumLength = maximumLength;
    inputAllowedCharacters = allowedCharacters;
}

void VYXLabelComponent::enableClickEvents (bool synchronous)
{
    clickEventsEnabled = true;
    clickEventsSynchronous = synchronous;
}

//==============================================================================
void VYXLabelComponent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}

bool VYXLabelComponent::parentAllowsInteraction() const
{
    auto* parent = getParentComponent();
    return isEnabled() && (parent == nullptr || parent->isEnabled());
}

void VYXLabelComponent::updateMouseOverState (bool pointerIsOver)
{
    // A disabled, hidden or modally blocked label never counts as hovered, whatever the pointer
    // does. The mouse, visibility, enablement and focus handlers all come through here, so the
    // rule sits in one place.
    const bool state = pointerIsOver && parentAllowsInteraction() && isVisible()
                       && ! isCurrentlyBlockedByAnotherModalComponent();
    // Without a change the colours are left alone, so repeated events set nothing again.
    if (state == mouseOver)
        return;
    mouseOver = state;
    applyStateColours();
}

void VYXLabelComponent::mouseEnter (const juce::MouseEvent& e)
{
    juce::Label::mouseEnter (e);
    updateMouseOverState (true);
}

void VYXLabelComponent::mouseExit (const juce::MouseEvent& e)
{
    juce::Label::mouseExit (e);
    updateMouseOverState (false);
}

void VYXLabelComponent::mouseDown (const juce::MouseEvent& e)
{
    juce::Label::mouseDown (e);
    // A press also counts as hovering, which covers input where no enter event came first.
    updateMouseOverState (true);
    if (clickEventsEnabled && parentAllowsInteraction())
        broadcastChange (pressCode, clickEventsSynchronous, 0);
}

void VYXLabelComponent::mouseUp (const juce::MouseEvent& e)
{
    // Judged by where the button is released, so a drag that ends outside drops the mouse-over
    // look. This runs before the Label's handler, which may open the editor.
    updateMouseOverState (contains (e.getEventRelativeTo (this).getPosition()));
    juce::Label::mouseUp (e);
}

void VYXLabelComponent::visibilityChanged()
{
    juce::Label::visibilityChanged();
    // Showing or hiding the label can change the state with the pointer at rest, so the position
    // is asked for here. The true includes child components, such as the open editor.
    updateMouseOverState (isMouseOverOrDragging (true));
}

void VYXLabelComponent::enablementChanged()
{
    juce::Label::enablementChanged(); // repaints
    // A label enabled again under a resting pointer gets its mouse-over colours back without any
    // mouse movement.
    updateMouseOverState (isMouseOverOrDragging (true));
}

void VYXLabelComponent::focusGained (FocusChangeType cause)
{
    updateMouseOverState (isMouseOverOrDragging (true));
    juce::Label::focusGained (cause); // opens the editor when Tab brought the focus
}

void VYXLabelComponent::focusLost (FocusChangeType cause)
{
    juce::Label::focusLost (cause);
    // Done after the Label's own handling, so the state reflects whatever that call changed.
    updateMouseOverState (isMouseOverOrDragging (true));
}

//==============================================================================
juce::TextEditor* VYXLabelComponent::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    // The text stays where it was when the editor opens over it.
    editor->setJustification (getJustificationType());
    // Applied to each new editor, because the Label creates a fresh one every time editing starts.
    if (restrictInput)
        editor->setInputRestrictions (inputMaximumLength, inputAllowedCharacters);
    return editor;
}

void VYXLabelComponent::textWasEdited()
{
    // Runs for edits by the user, so the parameter's name follows the text and listeners receive
    // editedCode if click events are on.
    VYXEffectParam::setName (getText());
    if (clickEventsEnabled)
        broadcastChange (editedCode, clickEventsSynchronous, 0);
}

void VYXLabelComponent::textWasChanged()
{
    // The Label calls this for text set from code as well. The name follows, but nothing is
    // broadcast, so a program's own change is not reported as an edit.
    VYXEffectParam::setName (getText());
}

//==============================================================================
void VYXLabelComponent::paint (juce::Graphics& g)
{
    // The layers go from back to front: background, picture, text, outline, group lines. The
    // colour already reflects the current state, since applyStateColours put it there.
    const auto background = findColour (juce::Label::backgroundColourId);
    g.setColour (background);
    if (backgroundFieldEnabled)
        g.fillRoundedRectangle (backgroundField, backgroundFieldRadius);
    else
        g.fillAll (background);

    // The picture is stretched to the placement without keeping its proportions. The component's
    // own alpha is passed as its opacity.
    if (backgroundDrawable != nullptr && backgroundDrawable->isVisible())
        backgroundDrawable->drawWithin (g, backgroundPlacement.toFloat(), juce::RectanglePlacement::stretchToFit,
                                        getAlpha());

    // While the editor is open it shows the text itself, so drawing it here too would put it
    // underneath.
    if (! isBeingEdited())
    {
        auto factor = (parentAllowsInteraction() || ! dimWhenDisabled) ? 1.0f : disabledAlpha;
        const auto font = getFont();
        const auto textArea = getBorderSize().subtractedFrom (getLocalBounds());
        // As many whole lines as fit: 40 pixels with a font height of 15 give 2. At least 1 is
        // kept, so a label lower than its font still shows its text.
        const auto lines = maxLineCount >= 0 ? maxLineCount
                                             : juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight()));

        auto text = getText();
        if (text.isEmpty() && emptyText.isNotEmpty())
        {
            text = emptyText;
            factor = emptyTextAlpha;
        }

        const auto textColour = findColour (juce::Label::textColourId);
        g.setColour (withAlphaTimes (textColour, factor));
        g.setFont (font);

        // The two parts are placed side by side, which works only on a single line; with more
        // lines the text is drawn whole and the mask has no effect.
        if (useCharMask && lines == 1)
        {
            const auto first = text.substring (0, charMaskIndex);
            g.drawText (first, textArea, getJustificationType(), false);
            // The second part begins where the first ends. For "ABCDEF" with index 2, "AB" is
            // drawn first, and if it measures 17.6 the rest starts 18 pixels further right.
            const auto firstWidth = juce::roundToInt (font.getStringWidthFloat (first));
            g.setColour (withAlphaTimes (textColour, charMaskAlpha));
            g.drawText (text.substring (charMaskIndex), textArea.withTrimmedLeft (firstWidth),
                        getJustificationType(), false);
        }
        else
        {
            g.drawFittedText (text, textArea, getJustificationType(), lines, getMinimumHorizontalScale());
        }

        // The outline fades together with the text, while during editing it is drawn at its full
        // colour.
        g.setColour (withAlphaTimes (findColour (juce::Label::outlineColourId), factor));
    }
    else if (isEnabled())
    {
        g.setColour (findColour (juce::Label::outlineColourId));
    }

    g.drawRect (getLocalBounds());

    if (groupLinesEnabled)
        paintGroupLines (g);
}

void VYXLabelComponent::paintGroupLines (juce::Graphics& g)
{
    const auto text = getText();
    // Two extra spaces keep the lines off the text. Without text the width is 0, so in a centred
    // label the two halves meet as one line.
    const auto textWidth = text.isEmpty() ? 0.0f : std::ceil (getFont().getStringWidthFloat (text + "  "));
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto middle = h / 2.0f;
    const auto t = groupLinesThickness;

    g.setColour (groupLinesColour);

    // A tick runs from the top or the bottom edge to the middle at an outer
    // end, kept inside the label by half the thickness.
    const auto tick = [&] (float x)
    {
        if (groupLinesStyle == LabelProperties::groupLinesNone)
            return;
        // Only the up style starts at the top edge; every other value except none starts at the
        // bottom.
        const auto from = groupLinesStyle == LabelProperties::groupLinesUp ? 0.0f : h;
        g.drawLine (x, from, x, middle, t);
    };

    const auto justification = getJustificationType();
    if (justification.testFlags (juce::Justification::horizontallyCentred))
    {
        // One line runs on each side of the text: at width 200 with a text width of 60 they cover
        // 0 to 70 and 130 to 200.
        g.drawLine (0.0f, middle, w / 2.0f - textWidth / 2.0f, middle, t);
        tick (t / 2.0f);
        g.drawLine (w / 2.0f + textWidth / 2.0f, middle, w, middle, t);
        tick (w - t / 2.0f);
    }
    else if (justification.testFlags (juce::Justification::right))
    {
        // Text at the right leaves a single line at its left, with the tick at the far end; the
        // branch for left-hand text mirrors this.
        g.drawLine (0.0f, middle, w - textWidth, middle, t);
        tick (t / 2.0f);
    }
    else if (justification.testFlags (juce::Justification::left))
    {
        g.drawLine (textWidth, middle, w, middle, t);
        tick (w - t / 2.0f);
    }
}

//==============================================================================
void fitLabelWidthToText (juce::Label& label)
{
    // Three extra spaces serve as the margin. The label's border is not added separately, and the
    // height stays as it is. The width is not updated when the text changes later, so the call has
    // to be repeated then.
    const auto width = (int) std::ceil (label.getFont().getStringWidthFloat (label.getText() + "   "));
    label.setSize (width, label.getHeight());
}
