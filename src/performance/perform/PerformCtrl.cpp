/*
 * Runs one slot that mirrors an assignment held in the unit (a kind, a block, a parameter and two
 * names) and shows a live control for it. refresh asks for the watched values; the replies come
 * through handleCommandReply to takeReply, which stores them and rebuilds the control or sets a
 * label. What the user does travels the other way, as sets queued on this slot's request part. The
 * watched array is the state most steps share, and the control is a raw pointer owned by the slot
 * and freed in deleteControl. A drop from another slot chains two writes, the second waiting for
 * the unit's answer to the first.
 */
#include "performance/perform/PerformCtrl.h"

#include "controls/QvPaintedButton.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/QvToggleCtrl.h"
#include "controls/TrevControlManager.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/definitions/EffectManager.h"
#include "model/layouts/QvEditorControl.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "skin/ImageDepot.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"

// The drag description consists of just one of these texts, and itemDropped tells by it what kind
// of source to expect.
const char* const PerformCtrl::effectDragName = "EFFECT_TO_PERFORM";
const char* const PerformCtrl::performDragName = "PERFORM_TO_PERFORM";

namespace
{
// Control types for the layout entry that rebuildControl fills in, one for each kind it can show.
constexpr int templateKnob = 10, templateDropDown = 59, templateToggle = 28;
constexpr int cmdSetValue = 9;

// The first Widget child of that name wins. A missing parent, widget or attribute gives 0 for the
// coordinates.
juce::Point<int> pointOf (const juce::XmlElement* parent, const char* name)
{
    if (parent != nullptr)
        for (auto* w : parent->getChildWithTagNameIterator ("Widget"))
            if (w->getStringAttribute ("name") == name)
                return { w->getIntAttribute ("x"), w->getIntAttribute ("y") };
    return {};
}

juce::uint32 colourAttribute (const juce::XmlElement& e, const char* name)
{
    // 0 is fully transparent as a JUCE colour, so a colour the skin leaves out draws nothing.
    return e.hasAttribute (name) ? parseSkinColour (e.getStringAttribute (name)) : 0u;
}
} // namespace

PerformCtrl::PerformCtrl (const juce::String& name, const Services& s)
    : juce::Button (name), QvComponentComm (s.comm), services (s)
{
    setWantsKeyboardFocus (true);
    // Gives the watched entries usable ids before anything can ask for them.
    setSlot (0, false);
}

PerformCtrl::~PerformCtrl()
{
    // The listener is dropped first, so taking the control down calls nobody. The labels go last,
    // because clearAssignment still empties their text.
    listener = nullptr;
    clearAssignment (false);
    if (label1 != nullptr)
        label1->removeListener (this);
    if (label2 != nullptr)
        label2->removeListener (this);
    label1.reset();
    label2.reset();
}

void PerformCtrl::setSlot (int index, bool isGlobal)
{
    // An index out of range is moved to the nearest slot, not refused.
    slotIndex = juce::jlimit (0, slotCount - 1, index);
    global = isGlobal;
    const auto block = (juce::uint16) (global ? ID_GLOBAL : ID_PERFORMANCE);
    const int base = global ? globalBase : 0;
    // Kind, block and parameter sit in rows ten apart, and each name takes nameLength ids in a
    // row, one for each character. Slot 3 of the performance block has 3, 13 and 23, with names
    // starting at 30 + 3 * nameLength and 190 + 3 * nameLength; a global slot adds globalBase to
    // them all.
    const int ids[watchedCount] = { base + slotIndex, base + 10 + slotIndex, base + 20 + slotIndex,
                                    base + 30 + nameLength * slotIndex, base + 190 + nameLength * slotIndex };
    for (int i = 0; i < watchedCount; ++i)
    {
        watched[(size_t) i].block = block;
        watched[(size_t) i].parameter = (juce::uint16) ids[i];
    }
    // Block 0 means none, but parameter 0 is accepted by rebuildControl, so an unset parameter
    // needs a marker of its own.
    watched[watchParameter].value = watched[watchParameter].previous = noParameter;
}

//==============================================================================
// Skin.

void PerformCtrl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* e, PerformCtrlProperties& out)
{
    // Starting from defaults leaves nothing of an earlier skin behind, even when the element is
    // null.
    out = {};
    if (e == nullptr)
        return;
    juce::StringArray b;
    b.addTokens (e->getStringAttribute ("bounds"), ",", {});
    // Anything but exactly four parts leaves the default bounds.
    if (b.size() == 4)
        out.bounds = { b[0].getIntValue(), b[1].getIntValue(), b[2].getIntValue(), b[3].getIntValue() };
    out.borderWidth = e->getIntAttribute ("borderWidth");
    out.borderWidthOver = e->getIntAttribute ("borderWidthOver");
    out.borderWidthDown = e->getIntAttribute ("borderWidthDown");
    out.borderColor = colourAttribute (*e, "borderColor");
    out.borderColorOver = colourAttribute (*e, "borderColorOver");
    out.borderColorDown = colourAttribute (*e, "borderColorDown");
    out.borderRadius = (float) e->getDoubleAttribute ("borderRadius");
    out.fillColor = colourAttribute (*e, "fillColor");
    for (auto* w : e->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "label1")
            VYXLabelComponent::readSkinSettings (skin, w, out.label1);
        else if (name == "label2")
            VYXLabelComponent::readSkinSettings (skin, w, out.label2);
    }
    out.placementKnob = pointOf (e, "placementKnob");
    out.placementToggle = pointOf (e, "placementToggle");
    out.placementDropdown = pointOf (e, "placementDropdown");
}

std::unique_ptr<VYXLabelComponent> PerformCtrl::makeLabel (const LabelProperties& p)
{
    std::unique_ptr<VYXLabelComponent> label (VYXLabelComponent::createFromSettings (p));
    // Falls back to a plain label, so callers never get null.
    if (label == nullptr)
        label = std::make_unique<VYXLabelComponent>();
    // A double click edits and a single one does not, which leaves a plain press free to start a
    // drag. Losing the focus keeps the typed text.
    label->setEditable (false, true, false);
    // The limit matches the ids the unit has for one name; writeName sends no more than that.
    label->setInputRestrictions (nameLength, BlockLibrarySaveDlg::allowedNameCharacters());
    auto& lf = getLookAndFeel();
    label->setColour (juce::Label::backgroundWhenEditingColourId, lf.findColour (juce::TextEditor::backgroundColourId));
    label->setColour (juce::Label::textWhenEditingColourId, lf.findColour (juce::TextEditor::textColourId));
    label->setColour (juce::Label::outlineWhenEditingColourId, lf.findColour (juce::TextEditor::highlightColourId));
    label->addListener (this);
    // mouseDrag starts a slot drag only from a label, so the slot has to hear the labels' mouse
    // events.
    label->addMouseListener (this, false);
    addAndMakeVisible (*label);
    return label;
}

void PerformCtrl::applySkin (const PerformCtrlProperties& p)
{
    // The placements kept here take effect the next time rebuildControl runs; a control already
    // shown is not moved.
    skinRecord = p;
    for (auto* old : { label1.get(), label2.get() })
        if (old != nullptr)
        {
            old->removeListener (this);
            old->removeMouseListener (this);
        }
    // The names on show are not carried over to the new labels; they come back with later name
    // replies.
    label1 = makeLabel (p.label1);
    label2 = makeLabel (p.label2);
    repaint();
}

void PerformCtrl::applyScaleFactor (bool apply)
{
    setUnscaledBoundsIfEmpty (getBounds());
    if (apply)
        setTransform (juce::AffineTransform::scale ((float) getScaleFactor()));
}

//==============================================================================
// Reading the assignment.

void PerformCtrl::refresh()
{
    for (int i = 0; i < watchedCount; ++i)
    {
        auto& w = watched[(size_t) i];
        w.request.set();
        // Relies on the order of the watch indices: those below watchName1 are numbers, the rest
        // are texts.
        if (i < watchName1)
            requestParameterValue (w.block, w.parameter);
        else
            requestParameterText (w.block, w.parameter);
    }
}

void PerformCtrl::resetAssignmentValues()
{
    for (int i = watchKind; i <= watchParameter; ++i)
    {
        auto& w = watched[(size_t) i];
        // With the count back at 0, the next reply is treated as a first one and rebuilds the
        // control even when it brings the same value. The control on show is not touched here.
        w.replies = 0;
        w.previous = w.value = i == watchParameter ? noParameter : 0;
        w.text.clear();
        w.request.clear();
    }
}

void PerformCtrl::handleCommandReply (SysExTransaction* transaction)
{
    TrevCommand reply;
    bool parsed = false;
    if (transaction != nullptr && transaction->getNumReplies() > 0)
    {
        juce::MidiMessage m;
        parsed = transaction->getReply (0, m) && parseCommandMessage (m, reply);
    }

    // Only the reads (27 values, 26 texts) carry an assignment; the replies
    // to the slot's own sets go to the control alone.
    if (parsed && reply.status == 0 && (reply.command == TREV_GET_PARAM_VALUE || reply.command == TREV_GET_PARAM_TEXT))
    {
        ParamValue v;
        v.blockId = (juce::uint16) reply.block;
        v.parameterId = (juce::uint16) reply.parameter;
        if (reply.command == TREV_GET_PARAM_VALUE)
            v.intValue = (juce::int32) reply.value;
        else
        {
            // At most 32 bytes are used and a zero byte ends the text early. Bytes from 0x80 up
            // turn into blanks, so 41 C3 42 00 reads as "A B".
            const int n = juce::jlimit (0, 32, (int) reply.length);
            juce::String text;
            for (int i = 0; i < n && reply.payload[i] != 0; ++i)
                text += (juce::juce_wchar) (reply.payload[i] >= 0x80 ? ' ' : reply.payload[i]);
            v.displayText = text;
        }
        takeReply (v);
    }

    QvComponentComm::handleCommandReply (transaction);

    // Done last, because finishing runs a callback that may queue new writes and set awaited
    // again. A reply that cannot be parsed or has a non-zero status counts as refused.
    if (transaction != nullptr && transaction == awaited.get())
        finishAwaited (parsed && reply.status == 0 && reply.command == TREV_SET_PARAM_VALUE);
}

void PerformCtrl::takeReply (const ParamValue& v)
{
    for (int i = 0; i < watchedCount; ++i)
    {
        auto& w = watched[(size_t) i];
        if (w.block != v.blockId || w.parameter != v.parameterId)
            continue;
        // A first reply counts as a change even if it equals the starting value, so a slot whose
        // kind really is 0 is still handled once.
        const bool first = w.replies == 0;
        ++w.replies;
        w.previous = w.value;
        w.value = v.intValue;
        w.text = v.displayText;
        w.request.clear();
        const bool changed = first || w.previous != w.value;

        if (i <= watchParameter)
        {
            // Each of the three numbers rebuilds on its own, in whatever order they arrive. After
            // resetAssignmentValues a control can appear only with the last of them, since until
            // then the kind or block is 0 or the parameter is noParameter.
            if (changed)
                rebuildControl();
        }
        else if (control != nullptr)
        {
            auto* label = i == watchName1 ? label1.get() : label2.get();
            // The text is stored in any case, but a label being edited is left alone so that a
            // late reply does not overwrite the typing.
            if (label != nullptr && ! label->isBeingEdited())
                label->setText (v.displayText, juce::dontSendNotification);
        }
        return;
    }
}

void PerformCtrl::onParameterValue (const ParamValue& v)
{
    // Compares with the parameter the slot points at, not with the ids under which the assignment
    // itself is stored.
    if (control != nullptr && v.blockId == (juce::uint16) watched[watchBlock].value
        && v.parameterId == (juce::uint16) watched[watchParameter].value)
        updateControl (v);
}

//==============================================================================
// The control.

juce::Component* PerformCtrl::getControlComponent() const noexcept { return dynamic_cast<juce::Component*> (control); }

juce::uint16 PerformCtrl::getAssignedBlock() const noexcept
{
    // 0 whenever no control is shown, even if a block number is still stored.
    return control != nullptr ? (juce::uint16) watched[watchBlock].value : (juce::uint16) 0;
}

void PerformCtrl::deleteControl (bool notify)
{
    if (control == nullptr)
        return;
    // Both ids are copied out first, because the listener is told only after the control is gone.
    const auto block = (juce::uint16) watched[watchBlock].value;
    const auto parameter = (juce::uint16) control->getParameterId();
    control->removeChangeListener (this);
    if (auto* c = getControlComponent())
    {
        c->removeMouseListener (this);
        removeChildComponent (c);
    }
    delete control;
    // Cleared before the listener is called, so a listener that asks this slot already finds it
    // without a control.
    control = nullptr;
    if (notify && listener != nullptr)
        listener->controlRemoved (block, parameter);
}

void PerformCtrl::rebuildControl()
{
    const int kind = watched[watchKind].value;
    int type = 0;
    juce::Point<int> at;
    // The kind picks both the control's type and its place in the skin. Any other kind empties the
    // slot, labels included, without writing to the unit.
    switch (kind)
    {
        case kindKnob: type = templateKnob; at = skinRecord.placementKnob; break;
        case kindDropDown: type = templateDropDown; at = skinRecord.placementDropdown; break;
        case kindToggle: type = templateToggle; at = skinRecord.placementToggle; break;
        default: clearAssignment (false); return;
    }
    // The old control is removed before its successor is made, so the listener hears of the
    // removal first and the addition second. From here on each early return leaves the slot
    // without a control.
    deleteControl (true);
    const auto block = watched[watchBlock].value, parameter = watched[watchParameter].value;
    if (block == 0 || parameter == noParameter || services.controls == nullptr)
        return;

    // The factory works from layout entries, so one is filled in here for the slot's single
    // control.
    QvEditorControl entry;
    entry.type = type;
    entry.hasBlock = true;
    entry.block = (juce::uint16) block;
    entry.hasParameter = true;
    // The step through 16 unsigned bits keeps the bit pattern of large ids: 40000 is stored as
    // -25536 and gives 40000 again when cast back.
    entry.parameterId = (juce::int16) (juce::uint16) parameter;
    entry.hasExactPosition = true;
    entry.exactX = at.x;
    entry.exactY = at.y;
    auto made = services.controls->createControl (0, &entry, nullptr, false, nullptr);
    // The result is still owned by the local pointer here, so an object that is not a component is
    // freed on return.
    if (dynamic_cast<juce::Component*> (made.get()) == nullptr)
        return;
    control = made.release();   // owned by this slot from here
    auto* component = getControlComponent();
    control->addChangeListener (this);
    component->setMouseCursor (getMouseCursor());
    // True also brings in the events of components nested inside the control.
    component->addMouseListener (this, true);
    addAndMakeVisible (component);

    // The unit is told of the control being shown.
    juce::MidiMessage m;
    if (getCodec().buildCommand (m, (juce::uint32) block, (juce::uint32) parameter, 0, 0))
        queueRequest (m);
    if (listener != nullptr)
        listener->controlAdded ((juce::uint16) block, (juce::uint16) parameter);
}

void PerformCtrl::updateControl (const ParamValue& v)
{
    // The control must not be null here; onParameterValue checks that before it calls. Clearing
    // tracker 0 ends the request that requestValueText marked.
    control->getRequestTracker (0).clear();
    control->setUnits (unitsCodeOfText (v.displayText));
    // Each class takes its own form of the value: the knob, meter and painted button use the
    // normalised one, the drop-down, toggle and drawable button the integer. Button states are set
    // without notification, so a value from the unit is not taken for a click.
    if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
        knob->setValue (v.normalisedValue, v.displayText);
    else if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (control))
        dropDown->selectValue (v.intValue, false);
    else if (auto* meter = dynamic_cast<QvMeterCtrl*> (control))
        meter->setMeterValue (v.normalisedValue, {});
    else if (dynamic_cast<QvToggleCtrl*> (control) != nullptr)
        control->showValue ((juce::uint16) v.intValue, 0, v.displayText);
    else if (auto* painted = dynamic_cast<QvPaintedButton*> (control))
        painted->setToggleState (v.normalisedValue != 0.0f, juce::dontSendNotification);
    else if (auto* drawable = dynamic_cast<VYXDrawableButton*> (control))
        drawable->setToggleState (v.intValue != 0, juce::dontSendNotification);
    if (listener != nullptr)
        listener->valueReceived (v);
}

void PerformCtrl::requestValueText (BlockSetCnt& watchedBlocks)
{
    if (control == nullptr || ! watchedBlocks.shouldRequestParam (control))
        return;
    // Marked before the text is asked for; the mark stays until updateControl receives a value.
    control->getRequestTracker (0).set();
    requestParameterText ((juce::uint16) watched[watchBlock].value, (juce::uint16) watched[watchParameter].value);
}

void PerformCtrl::pollModifier()
{
    if (control == nullptr || ! control->isModifierAttached())
        return;
    // Tracker 1 belongs to the modifier, tracker 0 to the value. While it is set no further
    // request goes out, so repeated polls do not pile up; onModifierValue clears it.
    auto& tracker = control->getRequestTracker (1);
    if (tracker.isSet())
        return;
    requestModifierValue ((juce::uint16) watched[watchBlock].value, (juce::uint16) watched[watchParameter].value);
    tracker.set();
}

void PerformCtrl::onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value)
{
    if (control == nullptr || block != (juce::uint16) watched[watchBlock].value
        || parameter != (juce::uint16) watched[watchParameter].value)
        return;
    control->setModifierEnabled (value != 0);
    control->getRequestTracker (1).clear();
}

void PerformCtrl::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only messages from the control now on show are acted on.
    if (control == nullptr || source != static_cast<juce::ChangeBroadcaster*> (control))
        return;
    ParamChange change;
    bool coalesce = true;
    // Nothing is sent when changeOf cannot express the change as a parameter write.
    if (changeOf (*control, control->getChangeCode(), change, coalesce))
        setParameter (change, coalesce, nullptr);
}

//==============================================================================
// Writing.

void PerformCtrl::setPerformControl (const PerformControlAssignment& a)
{
    // Told before the sets are queued, with the block on show at that moment, or 0 for an empty
    // slot.
    if (listener != nullptr)
        listener->assignmentWriting (getAssignedBlock());
    QvComponentComm::setPerformControl (a);
}

void PerformCtrl::writeSlotData (PerformSlotData data)
{
    // Slot and bank are overwritten in the copy, so data taken from elsewhere can only land in
    // this slot.
    data.slot = slotIndex;
    data.global = global;
    setPerformControl (data);
}

void PerformCtrl::writeThrough (const PerformSlotData& data, juce::uint16 shownBlock)
{
    // Unlike writeSlotData this keeps the address in the data, so one slot can write another. It
    // calls the base directly, because this class's setPerformControl would announce this slot's
    // block instead of shownBlock.
    if (listener != nullptr)
        listener->assignmentWriting (shownBlock);
    QvComponentComm::setPerformControl (data);
}

void PerformCtrl::writeThen (const PerformSlotData& data, juce::uint16 shownBlock, std::function<void (bool)> next)
{
    // An older set of the same parameter may still be waiting in the queue. The copy tells it
    // apart from the one queued now.
    const auto before = getPendingRequests();
    writeThrough (data, shownBlock);

    // The kind goes last: the answer to its set tells whether the unit took
    // the slot. Sets may be queued ahead of waiting reads, so it is found by
    // what it carries.
    const auto block = (juce::uint32) (data.global ? ID_GLOBAL : ID_PERFORMANCE);
    const auto parameter = (juce::uint32) ((data.global ? globalBase : 0) + data.slot);
    SysExTransactionPtr kindSet;
    for (const auto& t : getPendingRequests())
    {
        TrevCommand r;
        if (! before.contains (t) && parseCommandMessage (t->request, r) && r.command == TREV_SET_PARAM_VALUE
            && r.block == block && r.parameter == parameter)
            kindSet = t;
    }
    if (kindSet == nullptr)
    {
        // With no set to wait for, the callback runs at once, before this method returns.
        next (false);
        return;
    }
    // There is one place for an awaited write, not a queue, so a chain starts its next step only
    // from the callback.
    awaited = kindSet;
    afterAwaited = std::move (next);
}

void PerformCtrl::finishAwaited (bool accepted)
{
    awaited = nullptr;
    // Moved out and cleared before the call, because next may itself call writeThen. Clearing
    // afterwards would wipe the new wait.
    auto next = std::move (afterAwaited);
    afterAwaited = nullptr;
    if (next)
        next (accepted);
}

void PerformCtrl::serviceRequests()
{
    QvComponentComm::serviceRequests();
    // A write that timed out or was cancelled never reaches the reply handler.
    if (awaited != nullptr && ! getPendingRequests().contains (awaited))
        finishAwaited (false);
}

PerformSlotData PerformCtrl::getStoredData() const
{
    // Made of the last values received, whether or not a control could be built from them;
    // getSlotData is the variant that insists on a control.
    PerformSlotData d;
    d.slot = slotIndex;
    d.global = global;
    d.kind = watched[watchKind].value;
    d.blockId = watched[watchBlock].value;
    d.parameterId = watched[watchParameter].value;
    d.firstText = watched[watchName1].text;
    d.secondText = watched[watchName2].text;
    return d;
}

bool PerformCtrl::getSlotData (PerformSlotData& out) const
{
    if (control == nullptr)
        return false;
    out = getStoredData();
    return true;
}

void PerformCtrl::resetNames()
{
    if (control == nullptr)
        return;
    const int block = watched[watchBlock].value;
    const int parameter = watched[watchParameter].value;
    juce::String first;
    BlockState state;
    auto* manager = getServices().deviceManager;
    // These blocks take their name straight from the vocabulary, without a look at the device
    // state.
    if (block >= 37 && block <= 45)
        blockDisplayName (block, first);
    else if (manager != nullptr && manager->getBlockState (block, state))
    {
        first = state.getText();
        // Types with at least two channels get the number from the state appended, counted from 1:
        // the text "Drive " with a stored 2 becomes "Drive 3".
        if (channelCountOfType (effectTypeOfBlock (block)) >= 2)
            first << juce::String (state.readInt32 (8) + 1);
    }
    else
        blockDisplayName (block, first);

    juce::String second;
    if (auto* effects = getServices().effectManager)
        effects->getParameterDisplayName ((juce::uint16) block, (juce::uint16) parameter, true, services.layouts, second);

    // Starts from the stored data, so kind, block and parameter are written back unchanged beside
    // the new names. The labels are not set here.
    auto data = getStoredData();
    data.firstText = first;
    data.secondText = second;
    writeSlotData (data);
}

void PerformCtrl::clearAssignment (bool writeToUnit)
{
    // The write comes before deleteControl, because the listener is told the block on show and
    // getAssignedBlock gives 0 once the control is gone.
    if (writeToUnit)
    {
        PerformSlotData empty;
        writeSlotData (empty);
    }
    deleteControl (true);
    for (auto* label : { label1.get(), label2.get() })
        if (label != nullptr)
            label->setText ({}, juce::dontSendNotification);
    // Only the request marks are cleared; the numbers and texts last received stay in the entries.
    for (auto& w : watched)
        w.request.clear();
}

void PerformCtrl::labelTextChanged (juce::Label* label)
{
    // Names from the unit are put into the labels without notification, so they do not come
    // through here and are not written back.
    if (label == label1.get())
        writeName (watchName1, label->getText());
    else if (label == label2.get())
        writeName (watchName2, label->getText());
}

void PerformCtrl::writeName (int which, const juce::String& text)
{
    const auto& w = watched[(size_t) which];
    const int n = text.length();
    // Sends one set for each character and fills the rest of the field with zeros, so a shorter
    // name leaves no tail of the old one. "AB" gives 65 and 66, then 0 up to nameLength.
    for (int i = 0; i < nameLength; ++i)
        setParameter ({ w.block, (juce::uint16) (w.parameter + i), cmdSetValue, i < n ? (float) (juce::uint32) text[i] : 0.0f },
                      false, nullptr);
}

//==============================================================================
// Dragging and dropping.

void PerformCtrl::updateDragCursor()
{
    // Outside a drag, or without an image depot, this default stays and restores the normal
    // pointer. The labels have cursors of their own, so they are set too.
    juce::MouseCursor cursor;
    if (dragging && services.imageDepot != nullptr)
        cursor = services.imageDepot->getDragCursor (dragMode == 1 ? ImageDepot::DragCursor::move : ImageDepot::DragCursor::swap);
    setMouseCursor (cursor);
    for (auto* label : { label1.get(), label2.get() })
        if (label != nullptr)
            label->setMouseCursor (cursor);
}

void PerformCtrl::mouseDrag (const juce::MouseEvent& e)
{
    // Events from the labels and the control arrive here as well; only the slot's own may go on to
    // the button's handling.
    if (e.eventComponent == this)
        juce::Button::mouseDrag (e);
    if (dragging || ! isEnabled() || ! e.mouseWasDraggedSinceMouseDown() || watched[watchKind].value == 0)
        return;
    // Only the names act as a handle, so a drag on the control stays with the control.
    const bool onLabel = (label1 != nullptr && e.eventComponent == label1.get()) || (label2 != nullptr && e.eventComponent == label2.get());
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (! onLabel || container == nullptr || container->isDragAndDropActive())
        return;
    // The transparent one-pixel image replaces the snapshot JUCE would otherwise draw; the cursor
    // alone tells a move from a swap.
    container->startDragging (performDragName, this, juce::ScaledImage (juce::Image (juce::Image::ARGB, 1, 1, true), 1.0), false);
    dragging = true;
    dragMode = e.mods.isCtrlDown() ? 1 : 2;
    updateDragCursor();
}

void PerformCtrl::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent == this)
        juce::Button::mouseUp (e);
    if (! dragging)
        return;
    // dragMode keeps its value, so dropFrom can still read it if the drop is handled after this.
    dragging = false;
    updateDragCursor();
}

void PerformCtrl::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    juce::Button::modifierKeysChanged (mods);
    if (! dragging)
        return;
    // Ctrl may change during the drag. The target reads the mode from the source when the drop
    // arrives, so the last state counts: 1 moves, 2 swaps.
    dragMode = mods.isCtrlDown() ? 1 : 2;
    updateDragCursor();
}

bool PerformCtrl::isInterestedInDragSource (const SourceDetails& details)
{
    const auto& d = details.description.toString();
    return (d == effectDragName || d == performDragName) && details.sourceComponent.get() != this;
}

void PerformCtrl::itemDragEnter (const SourceDetails&)
{
    dragOver = true;
    setState (juce::Button::buttonOver);
    repaint();
}

void PerformCtrl::itemDragMove (const SourceDetails&)
{
    // Repeats the enter step only if the mark is not set yet, which spares a repaint on every
    // move.
    if (dragOver)
        return;
    dragOver = true;
    setState (juce::Button::buttonOver);
    repaint();
}

void PerformCtrl::itemDragExit (const SourceDetails&)
{
    dragOver = false;
    setState (juce::Button::buttonNormal);
    repaint();
}

void PerformCtrl::itemDropped (const SourceDetails& details)
{
    const auto d = details.description.toString();
    auto* source = details.sourceComponent.get();
    if (d == effectDragName)
    {
        // An effect's parameter is not assigned here; the listener gets the slot, the bank and the
        // source and decides.
        if (dynamic_cast<VYXEffectParam*> (source) != nullptr && listener != nullptr)
            listener->controlDropped (slotIndex, global, source);
    }
    else if (d == performDragName)
    {
        if (auto* slot = dynamic_cast<PerformCtrl*> (source); slot != nullptr && slot != this)
            dropFrom (*slot);
    }
    // JUCE sends no itemDragExit after a drop, so the highlight is taken off here.
    dragOver = false;
    setState (juce::Button::buttonNormal);
    repaint();
}

void PerformCtrl::dropFrom (PerformCtrl& source)
{
    // Both writes go through this slot's request part; the second leaves
    // only once the unit has taken the first, so a refusal loses nothing.
    const auto theirs = source.getStoredData();
    const auto mine = getStoredData();
    // The source slot may be deleted before the unit answers, so it is reached through a safe
    // pointer. The callbacks can use this directly, because this slot stores and runs them.
    juce::Component::SafePointer<PerformCtrl> other (&source), self (this);
    const auto refreshBoth = [other, self]
    {
        if (other != nullptr)
            other->refresh();
        if (self != nullptr)
            self->refresh();
    };

    auto intoMine = theirs;
    intoMine.slot = slotIndex;
    intoMine.global = global;
    // A move from slot 2 to slot 5 writes slot 5 first and empties slot 2 only once that was
    // accepted. Both are read again either way, so the screen follows what the unit holds.
    if (source.getDragMode() == 1)
    {
        writeThen (intoMine, getAssignedBlock(), [this, other, theirs, refreshBoth] (bool accepted)
        {
            if (accepted && other != nullptr)
            {
                PerformSlotData empty;
                empty.slot = theirs.slot;
                empty.global = theirs.global;
                writeThrough (empty, other->getAssignedBlock());
            }
            refreshBoth();
        });
        return;
    }

    // For a swap where the source, slot 2, holds A and this one, slot 5, holds B, slot 2 gets B
    // first and slot 5 then gets A. If the second write is refused, A is written back to slot 2.
    auto intoTheirs = mine;
    intoTheirs.slot = theirs.slot;
    intoTheirs.global = theirs.global;
    writeThen (intoTheirs, source.getAssignedBlock(), [this, other, theirs, intoMine, refreshBoth] (bool accepted)
    {
        if (! accepted)
        {
            refreshBoth();
            return;
        }
        writeThen (intoMine, getAssignedBlock(), [this, other, theirs, refreshBoth] (bool taken)
        {
            // The source slot gets its own assignment back.
            if (! taken && other != nullptr)
                writeThrough (theirs, other->getAssignedBlock());
            refreshBoth();
        });
    });
}

//==============================================================================
// Keys and painting.

bool PerformCtrl::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;
    if (key == juce::KeyPress::deleteKey || key == juce::KeyPress::backspaceKey)
    {
        // Clears the assignment in the unit as well as on screen.
        clearAssignment (true);
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        triggerClick();
        return true;
    }
    return false;
}

void PerformCtrl::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    int width = skinRecord.borderWidth;
    juce::uint32 colour = skinRecord.borderColor;
    // Pressed or toggled on wins over hovering, and an item dragged over the slot looks like
    // hovering.
    if (down || getToggleState())
    {
        width = skinRecord.borderWidthDown;
        colour = skinRecord.borderColorDown;
    }
    else if (highlighted || dragOver)
    {
        width = skinRecord.borderWidthOver;
        colour = skinRecord.borderColorOver;
    }
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colour (skinRecord.fillColor));
    g.fillRoundedRectangle (area, skinRecord.borderRadius);
    // The fill is already drawn, so a width of 0 drops just the border.
    if (width <= 0)
        return;
    const float w = (float) width;
    // JUCE centres a stroke on its path, so the frame is moved in by half the width. With an area
    // 100 wide and a border of 4 it runs from 2 to 98 and the stroke covers 0 to 4 and 96 to 100.
    // jmax keeps tiny slots from getting a negative size.
    const auto frame = juce::Rectangle<float> (area.getX() + w / 2.0f, area.getY() + w / 2.0f,
                                               juce::jmax (0.0f, area.getWidth() - w), juce::jmax (0.0f, area.getHeight() - w));
    g.setColour (juce::Colour (colour));
    g.drawRoundedRectangle (frame, skinRecord.borderRadius, w);
}
