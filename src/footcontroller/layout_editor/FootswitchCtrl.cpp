/*
 * Draws a footswitch button in one of two views, LCD or function, and lets it be dragged onto
 * another switch. applySkinProperties builds the labels from the skin record, and the text setters
 * then write into those labels by slot. lcdView decides which labels, panels and ring bounds are
 * used, while the toggle state, the flashing flag and the timer's blinkPhase together choose the
 * border. In a drag, the source starts it and shows the cursor; the target highlights itself and
 * reports the drop to its listener, which does the actual work.
 */
#include "footcontroller/layout_editor/FootswitchCtrl.h"

#include "skin/ImageDepot.h"
#include "skin/SkinAttributes.h"
#include "widgets/VYXLabelComponent.h"

// Both marks a drag as coming from a footswitch and is what isInterestedInDragSource compares.
const char* const FootswitchCtrl::dragDescription = "DRAG_STR_KP_SWITCH";

// Indexed by LabelSlot: getLabel returns the slot at the position where the name was found, so the
// order must match the enum.
const char* const FootswitchCtrl::labelNames[slotCount] = {
    "tagTap", "tagHold", "labelTapCategory", "labelTapFunction", "labelHoldCategory", "labelHoldFunction",
    "labelOverride", "labelTap", "labelHold", "labelIndex"
};

FootswitchCtrl::FootswitchCtrl (const juce::String& componentName)
    : juce::Button (componentName)
{
}

FootswitchCtrl::~FootswitchCtrl()
{
    // The timer stops first so that no callback is pending while the parts are taken down.
    stopTimer();
    for (auto& label : labels)
        label.reset();
    ring.reset();
}

void FootswitchCtrl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* section, FootswitchProperties& out)
{
    // Reset first, so a reused record keeps nothing from an earlier skin and a null section leaves
    // the defaults.
    out = {};
    if (section == nullptr)
        return;
    out.bounds = skinRectangle (*section, "bounds");
    out.ringBoundsLcd = skinRectangle (*section, "boundsLedRingLcd");
    out.ringBoundsFunction = skinRectangle (*section, "boundsLedRingFunc");
    out.borderWidth = skinInteger (*section, "borderWidth");
    out.borderWidthOver = skinInteger (*section, "borderWidthOver");
    out.borderWidthDown = skinInteger (*section, "borderWidthDown");
    out.borderColor = skinColour (*section, "borderColor", {}).getARGB();
    out.borderColorOver = skinColour (*section, "borderColorOver", {}).getARGB();
    out.borderColorDown = skinColour (*section, "borderColorDown", {}).getARGB();
    out.borderRadius = (float) skinDecimal (*section, "borderRadius");
    out.fillColor = skinColour (*section, "fillColor", {}).getARGB();

    // The tag tells which view an entry belongs to. Under "Widget-LCD" a name can fill either a
    // field's panel or the label on it; an unknown name is ignored.
    for (auto* e : section->getChildWithTagNameIterator ("Widget-LCD"))
    {
        const auto name = e->getStringAttribute ("name");
        if (name == "fieldTap")
            readPanelSkinSettings (e, out.tapField.panel);
        else if (name == "fieldHold")
            readPanelSkinSettings (e, out.holdField.panel);
        else if (name == "labelTap")
            VYXLabelComponent::readSkinSettings (skin, e, out.tapField.label);
        else if (name == "labelHold")
            VYXLabelComponent::readSkinSettings (skin, e, out.holdField.label);
    }
    const std::pair<const char*, LabelProperties*> functionLabels[] = {
        { "tagTap", &out.tagTap }, { "tagHold", &out.tagHold },
        { "labelTapCategory", &out.labelTapCategory }, { "labelTapFunction", &out.labelTapFunction },
        { "labelHoldCategory", &out.labelHoldCategory }, { "labelHoldFunction", &out.labelHoldFunction },
    };
    for (auto* e : section->getChildWithTagNameIterator ("Widget-Function"))
        for (const auto& [name, record] : functionLabels)
            if (e->getStringAttribute ("name") == name)
                VYXLabelComponent::readSkinSettings (skin, e, *record);
    // Entries under the plain tag are the override and index labels, which appear in both views.
    for (auto* e : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = e->getStringAttribute ("name");
        if (name == "labelOverride")
            VYXLabelComponent::readSkinSettings (skin, e, out.labelOverride);
        else if (name == "labelIndex")
            VYXLabelComponent::readSkinSettings (skin, e, out.labelIndex);
    }
}

void FootswitchCtrl::replaceChildLabel (LabelSlot slot, const LabelProperties& label, bool visible)
{
    // The old label leaves the parent before the assignment below deletes it.
    if (labels[(size_t) slot] != nullptr)
        removeChildComponent (labels[(size_t) slot].get());
    labels[(size_t) slot] = VYXLabelComponent::createFromSettings (label);
    auto* made = labels[(size_t) slot].get();
    // The slot then stays null; setLabelText and the visibility code check for that.
    if (made == nullptr)
        return;
    // The button takes every click, also on its texts.
    made->setInterceptsMouseClicks (false, false);
    // Added hidden and then set, so a label of the inactive view never flashes up.
    addChildComponent (made);
    made->setVisible (visible);
}

// Replaces all ten labels, so texts set earlier go with the old ones. Just the index is written
// again here; the caller has to set the tap, hold and override texts after this call.
void FootswitchCtrl::applySkinProperties (const FootswitchProperties& record)
{
    properties = record;
    replaceChildLabel (slotTagTap, record.tagTap, ! lcdView);
    replaceChildLabel (slotTagHold, record.tagHold, ! lcdView);
    replaceChildLabel (slotTapCategory, record.labelTapCategory, ! lcdView);
    replaceChildLabel (slotTapFunction, record.labelTapFunction, ! lcdView);
    replaceChildLabel (slotHoldCategory, record.labelHoldCategory, ! lcdView);
    replaceChildLabel (slotHoldFunction, record.labelHoldFunction, ! lcdView);
    replaceChildLabel (slotOverride, record.labelOverride, true);
    replaceChildLabel (slotTap, record.tapField.label, lcdView);
    replaceChildLabel (slotHold, record.holdField.label, lcdView);
    replaceChildLabel (slotIndex, record.labelIndex, true);
    setLabelText (slotIndex, juce::String (switchIndex + 1));
    // The number sits on the ring, so the bounds from its own skin entry give way to those of the
    // ring in the current view.
    if (auto* index = labels[slotIndex].get())
        index->setBounds (lcdView ? properties.ringBoundsLcd : properties.ringBoundsFunction);
    repaint();
}

VYXLabelComponent* FootswitchCtrl::getLabel (const juce::String& name) const
{
    for (int slot = 0; slot < slotCount; ++slot)
        if (name == labelNames[slot])
            return labels[(size_t) slot].get();
    return nullptr;
}

void FootswitchCtrl::setLabelText (LabelSlot slot, const juce::String& text)
{
    if (auto* label = labels[(size_t) slot].get())
        label->setText (text, juce::dontSendNotification);
}

void FootswitchCtrl::setSwitchIndex (int n)
{
    // Stored zero-based and shown plus one, so index 0 reads "1". Keeping it lets
    // applySkinProperties restore the text after a skin change.
    switchIndex = n;
    setLabelText (slotIndex, juce::String (n + 1));
}

// Leaves the override and index labels alone, as they stay visible in both views.
void FootswitchCtrl::showViewLabels()
{
    for (auto slot : { slotTap, slotHold })
        if (auto* label = labels[(size_t) slot].get())
            label->setVisible (lcdView);
    for (auto slot : { slotTagTap, slotTagHold, slotTapCategory, slotTapFunction, slotHoldCategory, slotHoldFunction })
        if (auto* label = labels[(size_t) slot].get())
            label->setVisible (! lcdView);
}

void FootswitchCtrl::setLcdMode (bool lcd)
{
    if (lcd == lcdView)
        return;
    lcdView = lcd;
    // The ring lies elsewhere in the other view, so the number has to move with it.
    if (auto* index = labels[slotIndex].get())
        index->setBounds (lcdView ? properties.ringBoundsLcd : properties.ringBoundsFunction);
    showViewLabels();
    repaint();
}

void FootswitchCtrl::setLcdText (const juce::String& text, bool tap)
{
    setLabelText (tap ? slotTap : slotHold, text);
}

void FootswitchCtrl::setCategoryText (const juce::String& text, bool tap)
{
    setLabelText (tap ? slotTapCategory : slotHoldCategory, text);
}

void FootswitchCtrl::setFunctionText (const juce::String& text, bool tap)
{
    setLabelText (tap ? slotTapFunction : slotHoldFunction, text);
}

void FootswitchCtrl::setOverrideText (const juce::String& text)
{
    setLabelText (slotOverride, text);
}

void FootswitchCtrl::setRingImage (const juce::String& name, const juce::Drawable* drawable)
{
    // The name identifies the image: the same name keeps the present copy and saves a repaint,
    // even if the drawable differs. A null drawable also leaves the ring as it was.
    if (drawable == nullptr || name == ringName)
        return;
    // A copy of its own, so the ring does not depend on how long the caller's drawable lives.
    ring = drawable->createCopy();
    ringName = name;
    repaint();
}

void FootswitchCtrl::setFlashing (bool on)
{
    // A repeated call with the same value must not restart the pattern, or frequent updates would
    // keep it in its first steps.
    if (on == flashing)
        return;
    flashing = on;
    if (on)
    {
        // Starting at step 0 of cycle 0 makes switches that begin together run through the same
        // steps.
        tick = 0;
        cycle = 0;
        startTimer (100);
    }
    else
    {
        stopTimer();
    }
    repaint();
}

void FootswitchCtrl::timerCallback()
{
    // Five 100 ms steps a cycle: three on, two off, in cycles 0..2; cycle 3
    // stays on, so the pattern repeats every 2,000 ms.
    if (++tick > 4)
    {
        ++cycle;
        tick = 0;
    }
    bool phase = true;
    // The twenty steps wrap here: cycle 4 becomes cycle 0 at tick 0, which is an "on" step. Over
    // one round the phase is off at steps 3, 4, 8, 9, 13 and 14, and steps 15 to 19 stay on.
    if (cycle > 3)
    {
        cycle = 0;
        phase = tick < 3;
    }
    else if (cycle < 3)
    {
        phase = tick < 3;
    }
    // Most ticks leave the phase as it is, so painting is limited to the changes.
    if (phase != blinkPhase)
    {
        blinkPhase = phase;
        repaint();
    }
}

void FootswitchCtrl::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const bool on = getToggleState();
    int width = properties.borderWidth;
    juce::uint32 colour = properties.borderColor;
    // Flashing shows just while the switch is toggled on, and then the blink phase alone picks the
    // pressed border. Otherwise being held down or toggled on does.
    const bool downStyle = (flashing && on) ? blinkPhase : (down || on);
    if (downStyle)
    {
        width = properties.borderWidthDown;
        colour = properties.borderColorDown;
    }
    else if (highlighted && ! (flashing && on))
    {
        width = properties.borderWidthOver;
        colour = properties.borderColorOver;
    }

    const auto radius = properties.borderRadius;
    g.setColour (juce::Colour (properties.fillColor));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), radius);
    if (width > 0)
    {
        const float bw = (float) width;
        g.setColour (juce::Colour (colour));
        // The stroke is centred on its outline, so the rectangle is inset by half the width. For
        // width 4 on a 100 pixel button it runs from 2 to 98 and the stroke covers 0 to 4 and 96
        // to 100. The jmax keeps tiny buttons from getting a negative size.
        g.drawRoundedRectangle (bw / 2.0f, bw / 2.0f, juce::jmax (0.0f, (float) getWidth() - bw),
                                juce::jmax (0.0f, (float) getHeight() - bw), radius, bw);
    }
    if (lcdView)
    {
        paintSkinPanel (g, properties.tapField.panel);
        paintSkinPanel (g, properties.holdField.panel);
    }
    // Drawn last, over the fill, border and panels, and stretched to the bounds of the current
    // view.
    if (ring != nullptr)
        ring->drawWithin (g, (lcdView ? properties.ringBoundsLcd : properties.ringBoundsFunction).toFloat(),
                          juce::RectanglePlacement::stretchToFit, getAlpha());
}

// Ctrl alone moves and shift alone copies; with neither or both pressed the switches are swapped.
int FootswitchCtrl::dropModeFor (juce::ModifierKeys mods) noexcept
{
    const bool ctrl = mods.isCtrlDown(), shift = mods.isShiftDown();
    if (ctrl && ! shift)
        return dropMove;
    if (shift && ! ctrl)
        return dropCopy;
    return dropSwap;
}

void FootswitchCtrl::updateDragCursor (int mode)
{
    // mouseDrag calls this for every movement, so the cursor is touched only when the modifier
    // keys give another mode.
    if (mode == lastDropMode)
        return;
    lastDropMode = mode;
    if (cursorSource == nullptr)
        return;
    const auto which = mode == dropMove ? ImageDepot::DragCursor::move
                     : mode == dropCopy ? ImageDepot::DragCursor::copy
                                        : ImageDepot::DragCursor::swap;
    setMouseCursor (cursorSource->getDragCursor (which));
}

void FootswitchCtrl::mouseDrag (const juce::MouseEvent& e)
{
    // The button's own drag handling stays unused: a drag moves a switch.
    auto* parent = getParentComponent();
    // A disabled parent blocks dragging as well, and a plain press without movement stays a click.
    if (! isEnabled() || parent == nullptr || ! parent->isEnabled() || ! e.mouseWasDraggedSinceMouseDown())
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr)
        return;
    // Drag events keep coming after the start, so an active drag is not started again. The empty
    // image makes JUCE use a snapshot of the button, and false keeps the drag inside this window.
    if (! container->isDragAndDropActive())
        container->startDragging (dragDescription, this, juce::ScaledImage(), false);
    updateDragCursor (dropModeFor (e.mods));
}

void FootswitchCtrl::mouseUp (const juce::MouseEvent& e)
{
    // The base class goes first so that the button finishes its own press handling.
    juce::Button::mouseUp (e);
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container != nullptr && container->isDragAndDropActive() && lastDropMode != 0)
    {
        // Undoes updateDragCursor. Mode 0 means no drag cursor is set, so the next drag sets one
        // whatever its mode.
        setMouseCursor (juce::MouseCursor::NormalCursor);
        lastDropMode = 0;
    }
}

bool FootswitchCtrl::isInterestedInDragSource (const SourceDetails& details)
{
    // A switch refuses itself as a target, so it neither highlights nor receives its own drop.
    return details.description.toString() == dragDescription && details.sourceComponent.get() != this;
}

void FootswitchCtrl::itemDragEnter (const SourceDetails&)
{
    // The source holds the mouse during a drag, so the target gets no normal hover events and its
    // state is set by hand.
    setState (juce::Button::buttonOver);
}

void FootswitchCtrl::itemDragMove (const SourceDetails&)
{
    setState (juce::Button::buttonOver);
}

void FootswitchCtrl::itemDragExit (const SourceDetails&)
{
    setState (juce::Button::buttonNormal);
}

void FootswitchCtrl::itemDropped (const SourceDetails& details)
{
    // Reset before the checks, so the highlight goes away even when the drop is ignored.
    setState (juce::Button::buttonNormal);
    // The source is held weakly by the drag details; if it was deleted during the drag, the cast
    // gives null and nothing is dropped.
    auto* source = dynamic_cast<FootswitchCtrl*> (details.sourceComponent.get());
    if (source == nullptr || source == this || dragListener == nullptr)
        return;
    // The keys are read again at the moment of release, so a modifier changed after the last mouse
    // movement still counts.
    dragListener->switchDropped (*source, *this, dropModeFor (juce::ModifierKeys::getCurrentModifiers()));
}

void FootswitchCtrl::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}
