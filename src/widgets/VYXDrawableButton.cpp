/*
 * Runs a picture button whose images, label colours and opacities follow the mouse, and which can
 * open a command menu on a right click. Skin values are read into a record, from which a button is
 * built; a label and a menu are added afterwards by the owner. Mouse events pass a filter on the
 * accepted buttons before the framework sees them, and each state change puts the label back on
 * top and sets the picture's opacity. After a click a timer watches for a modal component, so that
 * the button's state can be worked out again once that has closed. Free helpers build layered
 * pictures and handle the enabled state of components.
 */
#include "widgets/VYXDrawableButton.h"

#include "skin/SkinManager.h"
#include "widgets/FocusFrame.h"

namespace
{
juce::DrawableButton::ButtonStyle styleOf (const juce::String& text)
{
    if (text == "ImageFitted")
        return juce::DrawableButton::ImageFitted;
    if (text == "ImageAboveTextLabel")
        return juce::DrawableButton::ImageAboveTextLabel;
    if (text == "ImageOnButtonBackground")
        return juce::DrawableButton::ImageOnButtonBackground;
    if (text == "ImageStretched")
        return juce::DrawableButton::ImageStretched;
    // Any other text, including a known name in different case, gives the raw style.
    return juce::DrawableButton::ImageRaw;
}
} // namespace

// Names are separated by commas or semicolons and stacked in order, the last on top:
// "base.svg;glow.png" puts the bitmap over the vector picture. With no skin or no names, out keeps
// what it held; otherwise it is replaced, even by an empty composite when no part matches a known
// extension.
void loadLayeredDrawable (const SkinManager* skin, const juce::String& names, std::unique_ptr<juce::Drawable>& out)
{
    if (skin == nullptr || names.isEmpty())
        return;

    juce::StringArray parts;
    parts.addTokens (names, ",;", {});
    if (parts.isEmpty())
        return;

    auto composite = std::make_unique<juce::DrawableComposite>();

    for (auto name : parts)
    {
        // Blanks around a separator have to go first, as the bitmap lookup hashes the whole name.
        name = name.trim();

        if (name.contains (".svg"))
        {
            // The skin's drawable is copied because a component can have only one parent. The
            // composite deletes its children, hence the release of each layer into it.
            if (auto* drawable = skin->getDrawable (name, false))
                composite->addAndMakeVisible (drawable->createCopy().release());
        }
        else if (name.contains (".png"))
        {
            auto picture = std::make_unique<juce::DrawableImage> (skin->getImage (name.hashCode64()));
            picture->setBoundingBox (picture->getImage().getBounds().toFloat());
            composite->addAndMakeVisible (picture.release());
        }
    }

    out = std::move (composite);
}

// Makes a component go through its enablement handling again and leaves its own flag as it was. A
// flag that was set goes off, on; one that was clear stays off, then goes on, off. Handlers run on
// the way and may delete the component, so the safe pointer is tested after each step.
void refreshEnablement (juce::Component& component)
{
    // The component's own flag cannot be read while a parent is disabled;
    // whether clearing it is reported tells it.
    struct Watch : public juce::ComponentListener
    {
        bool changed = false;
        void componentEnablementChanged (juce::Component&) override { changed = true; }
    } watch;

    juce::Component::SafePointer<juce::Component> safe (&component);
    component.addComponentListener (&watch);
    component.setEnabled (false);
    const auto wasEnabled = watch.changed;

    if (safe == nullptr)
        return;

    component.setEnabled (true);

    if (safe != nullptr && ! wasEnabled)
        component.setEnabled (false);

    // The listener lives on the stack and must be detached before this returns, unless the
    // component is gone.
    if (safe != nullptr)
        component.removeComponentListener (&watch);
}

// The alpha is set first, so enablement handlers already find the new one. With useAlpha false the
// present alpha is left alone.
void setEnabledWithAlpha (juce::Component& component, bool enabled, bool useAlpha, float alphaDisabled, float alphaEnabled)
{
    if (useAlpha)
        component.setAlpha (enabled ? alphaEnabled : alphaDisabled);
    component.setEnabled (enabled);
}

//==============================================================================
VYXDrawableButton::VYXDrawableButton (const juce::String& name, juce::DrawableButton::ButtonStyle style)
    : juce::DrawableButton (name, style)
{
}

VYXDrawableButton::~VYXDrawableButton()
{
    stopTimer();
    commandMenu.clear();
    label.reset();
}

void VYXDrawableButton::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element,
                                          DrawableButtonProperties& p)
{
    p = DrawableButtonProperties();

    if (skin == nullptr || element == nullptr)
        return;

    const auto& e = *element;
    const struct { const char* key; std::unique_ptr<juce::Drawable>* field; } images[] = {
        { "imageNormal", &p.imageNormal }, { "imageOver", &p.imageOver }, { "imageDown", &p.imageDown },
        { "imageNormalOn", &p.imageNormalOn }, { "imageOverOn", &p.imageOverOn }, { "imageDownOn", &p.imageDownOn },
    };
    // The pictures are read before the bounds, because a missing size is taken from the normal
    // picture.
    for (const auto& image : images)
        if (const auto names = e.getStringAttribute (image.key); names.isNotEmpty())
            loadLayeredDrawable (skin, names, *image.field);

    const auto normalSize = p.imageNormal != nullptr ? p.imageNormal->getDrawableBounds() : juce::Rectangle<float>();

    if (const auto bounds = e.getStringAttribute ("bounds"); bounds.isNotEmpty())
        p.bounds = juce::Rectangle<int>::fromString (bounds);
    else
        p.bounds.setPosition (e.getIntAttribute ("positionX"), e.getIntAttribute ("positionY"));

    // Width and height are filled in separately. A width of 0 with a normal picture 32.4 wide
    // becomes 32; without a normal picture it stays 0.
    if (p.bounds.getWidth() == 0)
        p.bounds.setWidth (juce::roundToInt (normalSize.getWidth()));
    if (p.bounds.getHeight() == 0)
        p.bounds.setHeight (juce::roundToInt (normalSize.getHeight()));

    if (const auto style = e.getStringAttribute ("style"); style.isNotEmpty())
        p.style = styleOf (style);

    p.toolTip = e.getStringAttribute ("toolTip");
    p.accessibilityLabel = e.getStringAttribute ("accessibilityLabel");
    p.useOpacity = e.getBoolAttribute ("useOpacity");
    p.opacityNormal = (float) e.getDoubleAttribute ("opacityNormal", 1.0);
    p.opacityDown = (float) e.getDoubleAttribute ("opacityDown", 1.0);
    p.opacityOver = (float) e.getDoubleAttribute ("opacityOver", 1.0);
}

std::unique_ptr<VYXDrawableButton> VYXDrawableButton::createFromSettings (const DrawableButtonProperties& p)
{
    std::unique_ptr<VYXDrawableButton> button (new VYXDrawableButton ({}, p.style));
    button->setBounds (p.bounds);
    // The fourth and eighth pictures are the disabled ones, for which the normal pictures serve.
    // The button makes its own copies, so the record may be destroyed afterwards.
    button->setImages (p.imageNormal.get(), p.imageOver.get(), p.imageDown.get(), p.imageNormal.get(),
                       p.imageNormalOn.get(), p.imageOverOn.get(), p.imageDownOn.get(), p.imageNormalOn.get());
    button->setTooltip (p.toolTip);
    button->setLongName (p.accessibilityLabel);
    button->setOpacities (p.useOpacity, p.opacityNormal, p.opacityDown, p.opacityOver);
    return button;
}

//==============================================================================
void VYXDrawableButton::setLabel (juce::Rectangle<int> bounds, juce::Justification justification, const juce::Font& font,
                                  juce::Colour colour, float fontHeight)
{
    if (bounds.getWidth() == 0)
        bounds.setWidth (getWidth());
    if (bounds.getHeight() == 0)
        bounds.setHeight (getHeight());

    labelColourNormal = labelColourOver = labelColourDown = colour;

    if (label == nullptr)
    {
        label = std::make_unique<juce::Label> ("label", juce::String());
        // Mouse events must fall through to the button; otherwise the label would swallow clicks
        // on its area.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    labelBounds = bounds;
    labelFontHeight = juce::jlimit (0.1f, 10000.0f, fontHeight);
    label->setBounds (bounds);
    const auto newFont = font.withHeight (labelFontHeight);
    // Compared before the setters run, since afterwards the old font and justification are lost.
    const auto changed = label->getFont() != newFont || label->getJustificationType() != justification;
    label->setFont (newFont);
    label->setJustificationType (justification);
    label->setColour (juce::Label::textColourId, labelColourNormal);
    if (changed)
        label->repaint();
}

// Changes only what the label shows now. The three stored colours stay, and the next enter, exit
// or press puts one of them back.
void VYXDrawableButton::setLabelColour (juce::Colour colour)
{
    if (label != nullptr)
        label->setColour (juce::Label::textColourId, colour);
}

// Stores the colours without handing one to the label; the mouse handlers do that.
void VYXDrawableButton::setLabelColours (juce::Colour normal, juce::Colour over, juce::Colour down)
{
    const auto changed = normal != labelColourNormal || over != labelColourOver || down != labelColourDown;
    labelColourNormal = normal;
    labelColourOver = over;
    labelColourDown = down;
    if (changed)
        repaint();
}

void VYXDrawableButton::setOpacities (bool use, float normal, float down, float over)
{
    // The arguments are compared with stored values that were already clamped, so an out-of-range
    // value such as 1.5 does not match and is applied again as 1.
    if (use == useOpacities && normal == opacityNormal && down == opacityDown && over == opacityOver)
        return;

    useOpacities = use;
    opacityNormal = juce::jlimit (0.0f, 1.0f, normal);
    opacityDown = juce::jlimit (0.0f, 1.0f, down);
    opacityOver = juce::jlimit (0.0f, 1.0f, over);
    // Applies the new opacity to the current picture at once instead of at the next state change.
    buttonStateChanged();
}

void VYXDrawableButton::setAcceptRightButton (bool accept)
{
    acceptLeftButton = true;
    acceptRightButton = accept;
}

// With both buttons accepted any mouse button passes; with left only, the left one must be down;
// with right only, the right one. A right press on a left-only button fails both tests and is
// refused.
bool VYXDrawableButton::acceptsMouseButton (const juce::ModifierKeys& mods) const
{
    if (! getEnabledState())
        return false;
    if (acceptLeftButton && (acceptRightButton || mods.isLeftButtonDown()))
        return true;
    return ! acceptLeftButton && acceptRightButton && mods.isRightButtonDown();
}

void VYXDrawableButton::setCommandMenu (std::vector<CommandTableEntry> table, juce::ApplicationCommandManager* manager)
{
    // The menu builder gets a bare pointer without a count, so the table must end with the end
    // marker. An empty table stays empty, which is how clicked knows there is no menu.
    if (! table.empty() && table.back().commandId != commandTableEnd)
        table.push_back ({ commandTableEnd, "" });
    commandMenu = std::move (table);
    commandManager = manager;
}

//==============================================================================
void VYXDrawableButton::mouseEnter (const juce::MouseEvent&)
{
    setLabelColour (labelColourOver);

    // Replaces the base handling: a disabled, hidden or blocked button shows its normal look, and
    // one already pressed stays down instead of changing to over.
    if (! isEnabled() || ! isVisible() || isCurrentlyBlockedByAnotherModalComponent())
        setState (buttonNormal);
    else
        setState (getState() == buttonDown ? buttonDown : buttonOver);
}

void VYXDrawableButton::mouseExit (const juce::MouseEvent& e)
{
    setLabelColour (labelColourNormal);
    juce::DrawableButton::mouseExit (e);
}

void VYXDrawableButton::mouseDown (const juce::MouseEvent& e)
{
    // The label colour changes even for a press that the filter then refuses.
    setLabelColour (labelColourDown);
    if (acceptsMouseButton (e.mods))
        juce::DrawableButton::mouseDown (e);
}

void VYXDrawableButton::mouseDrag (const juce::MouseEvent& e)
{
    if (acceptsMouseButton (e.mods))
        juce::DrawableButton::mouseDrag (e);
}

void VYXDrawableButton::mouseUp (const juce::MouseEvent& e)
{
    if (! acceptsMouseButton (e.mods))
        return;

    // Sent for an accepted release wherever the pointer is by then, so it also reports a press
    // dragged off the button, which is no click.
    if (reportOnRelease)
        broadcastChange (releaseCode, false, 0);

    // The click it reports may delete this button.
    juce::DrawableButton::mouseUp (e);
}

void VYXDrawableButton::focusGained (FocusChangeType cause)
{
    // The focus event carries no modifiers, so the mouse buttons are read as they are now. For a
    // refused click the state is set to over directly; the base would work it out from the mouse
    // and could show the button pressed.
    if (cause == focusChangedByMouseClick
        && (! getEnabledState() || ! acceptsMouseButton (juce::ModifierKeys::getCurrentModifiersRealtime())))
    {
        setState (buttonOver);
        repaint();
        return;
    }

    juce::DrawableButton::focusGained (cause);
}

void VYXDrawableButton::paintOverChildren (juce::Graphics& g)
{
    // The pictures are child components: the focus frame goes over them.
    paintFocusFrame (g, *this);
}

void VYXDrawableButton::clicked (const juce::ModifierKeys& mods)
{
    if (mods.isRightButtonDown() && ! commandMenu.empty())
    {
        // Not blocking: the menu holds no reference to the button, so a
        // command that deletes the button (or an owner that deletes it while
        // the menu is open) leaves nothing behind that points to it.
        juce::PopupMenu menu;
        buildPopupMenuFromCommandTable (menu, commandMenu.data(), commandManager);
        menu.showMenuAsync (juce::PopupMenu::Options());
    }

    // Both are reset on each click, since the watch from an earlier click may still be running;
    // startTimer then begins the interval anew.
    modalSeen = false;
    watchTicks = 0;
    startTimer (100);
}

// While a modal component blocks the button, this only notes the fact and waits. The first
// unblocked tick after that ends the watch. If none was seen, nine ticks return and the tenth ends
// it, about one second after the click.
void VYXDrawableButton::timerCallback()
{
    if (isCurrentlyBlockedByAnotherModalComponent())
    {
        modalSeen = true;
        return;
    }

    if (! modalSeen && ++watchTicks < 10)
        return;

    stopTimer();
    // Called by hand though nothing was enabled or disabled: the framework's handling works out
    // the button state again, which may be stale if the mouse moved away during the modal state.
    enablementChanged();
}

void VYXDrawableButton::buttonStateChanged()
{
    // The base goes first because it selects the picture that getCurrentImage returns below.
    juce::DrawableButton::buttonStateChanged();

    // The base adds the picture of the new state as its newest child, which
    // would hide the label behind it.
    if (label != nullptr)
        label->toFront (false);

    if (isEnabled() && useOpacities)
    {
        if (auto* image = getCurrentImage())
        {
            const auto state = getState();
            // Set at every change, as each state may show a different picture with its own alpha.
            image->setAlpha (state == buttonDown ? opacityDown : (state == buttonOver ? opacityOver : opacityNormal));
        }
    }
}

void VYXDrawableButton::showValue (juce::uint16 v, juce::uint16, const juce::String&)
{
    // Changes the look only: a value other than 0 shows the button pressed, without causing a
    // click.
    setState (v != 0 ? buttonDown : buttonNormal);
}

void VYXDrawableButton::updateLabelText()
{
    // The label is created empty, so its text appears only when this runs after setLabel. No label
    // listener is notified.
    if (label != nullptr)
        label->setText (VYXEffectParam::getName(), juce::dontSendNotification);
}
