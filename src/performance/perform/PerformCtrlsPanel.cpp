/*
 * Builds a panel of two groups of control slots from the skin, keeps the slots current by polling,
 * and carries out the buttons that act on one slot or on a whole group. The constructor reads the
 * skin and watches two fixed blocks; controlAdded and controlRemoved grow and shrink that watch
 * list as slots take and lose controls. poll compares the change counters, refreshes the slots and
 * then lets the queued requests out. Apart from copy and a declined clear, the button actions
 * reset the watched blocks, and group copies and clears also hold polling back for a while. The
 * selected slot is not stored: it is found from the slots' toggle states on each use.
 */
#include "performance/perform/PerformCtrlsPanel.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/ParamValueBubble.h"
#include "controls/TrevControlManager.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/grid/BlockData.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXRotaryKnob.h"

namespace
{
using Icon = platform::AlertService::Icon;

constexpr int radioGroup = 7;
constexpr int knobReleaseMs = 10;
const juce::Rectangle<int> panelBounds { 0, 147, 1280, 375 };

// Yields the fallback when there are no settings. A negative setting is raised to 0 before the
// cast, since as an unsigned number it would become a huge period; poll takes 0 as "do not poll".
juce::uint32 periodOf (const std::atomic<int>* period, int fallback)
{
    return (juce::uint32) juce::jmax (0, period != nullptr ? period->load() : fallback);
}

/** The slot a component of the panel belongs to (the slot itself or one of its children). */
PerformCtrl* slotOf (juce::Component* c)
{
    // The walk starts at the component itself, so a slot finds itself, and a knob nested in a slot
    // finds that slot through its parents. A component outside the slots ends at null.
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* slot = dynamic_cast<PerformCtrl*> (c))
            return slot;
    return nullptr;
}
} // namespace

// These names are matched against the skin's widget names in readSkin, so their order has to
// follow the Button enumeration. A value outside the range yields an empty string.
const char* PerformCtrlsPanel::buttonName (Button which) noexcept
{
    static const char* const names[buttonCount] = { "btnReset",        "btnResetAll", "btnCopy",     "btnPaste",
                                                    "btnCopyToGlobal", "btnCopyToPP", "btnClearPPs", "btnClearGlobals" };
    return which >= 0 && which < buttonCount ? names[which] : "";
}

PerformCtrlsPanel::PerformCtrlsPanel (const Services& s) : QvComponentComm (s.comm), services (s)
{
    setUnscaledBounds (panelBounds.getX(), panelBounds.getY(), panelBounds.getWidth(), panelBounds.getHeight());
    setBounds (panelBounds);
    readSkin();
    // These two blocks stay on the watch list for the panel's whole life; controlRemoved refuses
    // to take them off.
    getWatchedBlocks().add ((juce::int16) ID_PERFORMANCE);
    getWatchedBlocks().add ((juce::int16) ID_GLOBAL);
    if (auto* manager = getServices().deviceManager)
        manager->addChangeListener (this);
    setVisible (false);
}

PerformCtrlsPanel::~PerformCtrlsPanel()
{
    if (auto* manager = getServices().deviceManager)
        manager->removeChangeListener (this);
    // The wait cursor is switched for the whole application, so a panel destroyed while busy has
    // to take it down itself.
    if (waitCursorShown)
        juce::MouseCursor::hideWaitCursor();
    // The dialog is not owned by the panel and may be serving another listener, so it is closed
    // only when it would report back to this object.
    if (auto* dialog = services.saveDialog ? services.saveDialog() : nullptr; dialog != nullptr && dialog->getListener() == this)
        dialog->hideDialog();
    // The slots are members and outlive this body, so their pointer to the panel is cut before
    // member destruction begins.
    forEachSlot ([] (PerformCtrl& slot) { slot.clearListener(); });
    pendingBlock.reset();
}

//==============================================================================
// Skin.

std::unique_ptr<VYXLabelComponent> PerformCtrlsPanel::makeLabel (const juce::XmlElement& w)
{
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (services.skin, &w, p);
    std::unique_ptr<VYXLabelComponent> label (VYXLabelComponent::createFromSettings (p));
    if (label == nullptr)
        label = std::make_unique<VYXLabelComponent>();
    // Mouse clicks pass through the label to whatever lies beneath it.
    label->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*label);
    return label;
}

// Creates the children named in the skin. Without a skin root nothing is made, and a widget absent
// from the skin leaves its pointer null, which is why the other methods test labels, buttons and
// slots before use.
void PerformCtrlsPanel::readSkin()
{
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    if (root == nullptr)
        return;

    if (auto* e = root->getChildByName ("ParamValueBubble"))
    {
        ParamValueBubbleProperties p;
        ParamValueBubble::readSkinSettings (services.skin, e, p);
        bubble = ParamValueBubble::createFromSettings (p);
        if (bubble != nullptr)
        {
            bubble->setVisible (false);
            // Added without being shown; mouseEnter decides when the bubble appears.
            addChildComponent (*bubble);
        }
    }
    // The slot look has to be read before makeSlots runs, as it is applied to each slot there.
    PerformCtrl::readSkinSettings (services.skin, root->getChildByName ("PerformCtrl"), slotSkin);

    auto* section = root->getChildByName ("PerformCtrlsPanel");
    if (section == nullptr)
        return;
    // Only remembered in the loop. The slots are positioned relative to fieldPreset and
    // fieldGlobal, and those may come later in the skin than the placement element.
    const juce::XmlElement* placement = nullptr;
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "fieldGrid")
            readPanelSkinSettings (w, fieldGrid);
        else if (name == "fieldPreset")
            readPanelSkinSettings (w, fieldPreset);
        else if (name == "fieldGlobal")
            readPanelSkinSettings (w, fieldGlobal);
        else if (name == "labelTitle1" || name == "labelTitle2")
        {
            auto label = makeLabel (*w);
            // The skin's horizontal position is replaced by centring: in a panel 1280 wide, a
            // label 200 wide goes to 640 - 100 = 540. Its vertical position is kept.
            label->setTopLeftPosition (getWidth() / 2 - label->getWidth() / 2, label->getY());
            (name == "labelTitle1" ? labelTitle1 : labelTitle2) = std::move (label);
        }
        else if (name == "labelTitleArrow")
        {
            labelTitleArrow = makeLabel (*w);
            // The arrow glyph; a skin whose symbol font keeps it elsewhere names it as the text.
            if (labelTitleArrow->getText().isEmpty())
                labelTitleArrow->setText (juce::String::charToString ((juce::juce_wchar) 0xC9), juce::dontSendNotification);
            labelTitleArrow->setAlwaysOnTop (true);
        }
        else if (name == "labelPreset")
            labelPreset = makeLabel (*w);
        else if (name == "labelGlobal")
            labelGlobal = makeLabel (*w);
        else if (name == "labelPresetArrow" && services.controls != nullptr)
        {
            labelPresetArrow = services.controls->createMenuArrowLabel();
            labelPresetArrow->setTopLeftPosition (w->getIntAttribute ("positionX"), w->getIntAttribute ("positionY"));
            const auto tip = w->getStringAttribute ("tooltip");
            if (tip.isNotEmpty())
                labelPresetArrow->setTooltip (tip);
            labelPresetArrow->addChangeListener (this);
            addAndMakeVisible (*labelPresetArrow);
        }
        else if (name == "ctrlPlacement")
            placement = w;
        else
            for (int b = 0; b < buttonCount; ++b)
                if (name == buttonName ((Button) b))
                {
                    // Reached for a name that matches one of the button names. Names that match
                    // nothing fall through the loop and are ignored.
                    PaintedButtonProperties p;
                    VYXPaintedButton::readSkinSettings (services.skin, w, p);
                    buttons[(size_t) b] = VYXPaintedButton::createFromSettings (p);
                    if (auto* button = buttons[(size_t) b].get())
                    {
                        button->addChangeListener (this);
                        addAndMakeVisible (*button);
                    }
                }
    }
    if (placement != nullptr)
        makeSlots (*placement);
}

// Creates both groups, each laid out in rows of five from the top left corner of its own field
// plus the offset given in the skin.
void PerformCtrlsPanel::makeSlots (const juce::XmlElement& placement)
{
    const int x = placement.getIntAttribute ("x"), y = placement.getIntAttribute ("y");
    const int xSpacing = placement.getIntAttribute ("xSpacing"), ySpacing = placement.getIntAttribute ("ySpacing");
    PerformCtrl::Services slotServices;
    slotServices.comm = getServices();
    slotServices.controls = services.controls;
    slotServices.imageDepot = services.imageDepot;
    slotServices.skin = services.skin;
    slotServices.layouts = services.layouts;

    for (const bool global : { false, true })
    {
        const auto origin = (global ? fieldGlobal : fieldPreset).bounds.getPosition().toInt();
        auto& group = global ? globalSlots : presetSlots;
        for (int i = 0; i < PerformCtrl::slotCount; ++i)
        {
            auto slot = std::make_unique<PerformCtrl> ("Perform Ctrl", slotServices);
            slot->applySkin (slotSkin);
            slot->setSlot (i, global);
            slot->setClickingTogglesState (true);
            // Both groups share one radio group, so toggling a slot releases the one toggled
            // before, even in the other group. getSelectedSlot relies on there being at most one.
            slot->setRadioGroupId (radioGroup);
            slot->setTriggeredOnMouseDown (true);
            // Index 7, for example, gives column 7 % 5 = 2 and row 7 / 5 = 1, so it sits two
            // xSpacing to the right and one ySpacing down.
            slot->setBounds (slotSkin.bounds.withPosition (origin.x + x + (i % 5) * xSpacing, origin.y + y + (i / 5) * ySpacing));
            slot->setListener (this);
            // The second argument includes nested children, which is how the enter, exit and
            // release events of a knob inside a slot reach the panel's mouse methods.
            slot->addMouseListener (this, true);
            addAndMakeVisible (*slot);
            group[(size_t) i] = std::move (slot);
        }
    }
    // The slots were added after the bubble and would otherwise cover it.
    if (bubble != nullptr)
        bubble->toFront (false);
}

void PerformCtrlsPanel::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    passScaleFactorToChildren (*this);
}

//==============================================================================
// Showing.

void PerformCtrlsPanel::showPanel()
{
    auto* manager = getServices().deviceManager;
    juce::String refusal;
    if (manager == nullptr || ! manager->supportsPerformView (refusal))
    {
        platform::AlertService::get().showTitledAlert (Icon::info, "Perform View", refusal);
        return;
    }
    DeviceInfo info;
    // The model byte falls back to 0 when the device information can't be had; the panel and its
    // slots are given the same value.
    const auto model = manager->getDeviceInfo (info, true) ? (juce::uint8) info.model : (juce::uint8) 0;
    setModelByte (model);
    resetAllWatched();
    forEachSlot ([model] (PerformCtrl& slot)
    {
        slot.resetAssignmentValues();
        slot.clearAssignment (false);
        slot.setModelByte (model);
    });
    setVisible (true);
    setWantsKeyboardFocus (true);
    // JUCE can give the focus only to a component that is really on screen, and a visible panel
    // may still have a hidden parent.
    if (isShowing())
        grabKeyboardFocus();
}

void PerformCtrlsPanel::hidePanel()
{
    // Takes the bubble down at once, since the knob under the mouse may send no exit event that
    // would hide it.
    if (bubble != nullptr)
        bubble->setVisibleNow (false);
    setVisible (false);
    setWantsKeyboardFocus (false);
}

PerformCtrl* PerformCtrlsPanel::getSlot (bool global, int index) const noexcept
{
    if (index < 0 || index >= PerformCtrl::slotCount)
        return nullptr;
    return (global ? globalSlots : presetSlots)[(size_t) index].get();
}

// Reads the toggle states afresh, so there is no stored selection that could go stale. Null means
// that no slot is toggled, and callers have to allow for it.
PerformCtrl* PerformCtrlsPanel::getSelectedSlot() const noexcept
{
    for (auto* group : { &presetSlots, &globalSlots })
        for (auto& slot : *group)
            if (slot != nullptr && slot->getToggleState())
                return slot.get();
    return nullptr;
}

// Skips empty entries, so it may be called when the skin produced no slots.
void PerformCtrlsPanel::forEachSlot (const std::function<void (PerformCtrl&)>& f) const
{
    for (auto* group : { &presetSlots, &globalSlots })
        for (auto& slot : *group)
            if (slot != nullptr)
                f (*slot);
}

//==============================================================================
// The poll.

void PerformCtrlsPanel::poll()
{
    const bool dialog = services.isDialogVisible && services.isDialogVisible();
    const auto now = platform::getMillisecondCounter();

    // The unsigned difference stays right when the millisecond counter wraps. With busySince at
    // 5000 the busy state ends on the first tick at 7000 or later.
    if (busy && now - busySince >= (juce::uint32) busyMs)
        busy = false;
    // The cursor is touched only when the state changes, which keeps each show call paired with
    // one hide call.
    if (busy != waitCursorShown)
    {
        waitCursorShown = busy;
        if (busy)
            juce::MouseCursor::showWaitCursor();
        else
            juce::MouseCursor::hideWaitCursor();
    }

    if (isShowing() && ! dialog && ! busy)
    {
        auto* settings = services.settings;
        const auto valuePeriod = periodOf (settings != nullptr ? &settings->panelPollMs : nullptr, 100);
        const auto modifierPeriod = periodOf (settings != nullptr ? &settings->slowPollMs : nullptr, 600);
        // With a period of 100 and the last poll at 5000, a tick at 5099 does nothing and one at
        // 5100 polls. The value and modifier polls keep separate times, so both can fall on one
        // tick.
        if (valuePeriod != 0 && now - lastValuePoll >= valuePeriod)
        {
            lastValuePoll = now;
            valuePoll();
        }
        if (modifierPeriod != 0 && now - lastModifierPoll >= modifierPeriod)
        {
            lastModifierPoll = now;
            forEachSlot ([] (PerformCtrl& slot) { slot.pollModifier(); });
        }
    }

    // Comes after the polls so that requests queued by them can go out on the same tick.
    forEachSlot ([] (PerformCtrl& slot) { slot.serviceRequests(); });
    if (isVisible())
        updateButtons();
    serviceRequests();
}

// Turns the change counters into refreshes. A group is refreshed as a whole when its own block has
// changed, while the request for value texts goes to the slots of both groups.
void PerformCtrlsPanel::valuePoll()
{
    auto& watched = getWatchedBlocks();
    // Both flags are taken before anything is acknowledged; acknowledgeAll further down would wipe
    // out the difference they test for.
    const bool presetChanged = watched.hasUnacknowledgedSets ((juce::int16) ID_PERFORMANCE);
    const bool globalChanged = watched.hasUnacknowledgedSets ((juce::int16) ID_GLOBAL);
    for (auto& slot : presetSlots)
        if (presetChanged && slot != nullptr)
            slot->refresh();
    for (auto& slot : globalSlots)
        if (globalChanged && slot != nullptr)
            slot->refresh();
    forEachSlot ([&watched] (PerformCtrl& slot) { slot.requestValueText (watched); });
    // Has to follow the refreshes and requestValueText, which still need the unacknowledged state.
    // The next poll of the blocks then starts from an acknowledged list.
    watched.acknowledgeAll();
    pollWatchedBlocks();
}

void PerformCtrlsPanel::updateButtons()
{
    auto* selected = getSelectedSlot();
    // Only a target for getSlotData, whose return value says whether the slot has something to
    // copy.
    PerformSlotData unused;
    if (auto* b = getButton (reset))
        b->setEnabled (selected != nullptr);
    if (auto* b = getButton (copy))
        b->setEnabled (selected != nullptr && selected->getSlotData (unused));
    if (auto* b = getButton (paste))
        b->setEnabled (selected != nullptr && clipboardValid);
}

// Calling this again while busy restarts the waiting time. The wait cursor itself follows on the
// next poll.
void PerformCtrlsPanel::setBusy()
{
    busy = true;
    busySince = platform::getMillisecondCounter();
}

// Puts a single block back to its starting state, with the two counters unequal and no request
// outstanding. A block that is not on the watch list is ignored.
void PerformCtrlsPanel::resetWatchedEntry (juce::uint16 block)
{
    if (auto* c = getWatchedBlocks().find ((juce::int16) block))
    {
        c->setCount = 0;
        c->ackCount = -1;
        c->request.clear();
    }
}

void PerformCtrlsPanel::resetAllWatched() { getWatchedBlocks().resetAll(); }

//==============================================================================
// Changes and buttons.

void PerformCtrlsPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* manager = getServices().deviceManager; manager != nullptr && source == manager)
    {
        // A block paste may have replaced the per-preset set.
        if (manager->getEvent() == blockPasteEvent)
        {
            // The block is asked for again and the watch list reset, so that the slots are read
            // anew instead of keeping what they showed before the paste.
            manager->sendBlockCommand (ID_PERFORMANCE);
            resetAllWatched();
        }
        return;
    }
    if (labelPresetArrow != nullptr && source == static_cast<juce::ChangeBroadcaster*> (labelPresetArrow.get()))
    {
        if (labelPresetArrow->getChangeCode() != VYXLabelComponent::pressCode)
            return;
        auto menu = buildLibraryMenu();
        // Stays 0, the value for a dismissed menu, when there is neither a showMenu service nor
        // permission for modal loops.
        int chosen = 0;
        if (services.showMenu)
            chosen = services.showMenu (menu, labelPresetArrow.get());
        else
        {
           #if JUCE_MODAL_LOOPS_PERMITTED
            chosen = menu.showMenu (juce::PopupMenu::Options().withTargetComponent (labelPresetArrow.get()));
           #endif
        }
        libraryMenuChosen (chosen);
        return;
    }
    for (int b = 0; b < buttonCount; ++b)
        if (auto* button = buttons[(size_t) b].get(); button != nullptr && source == static_cast<juce::ChangeBroadcaster*> (button))
        {
            if (button->getChangeCode() == VYXPaintedButton::clickCode)
                buttonClicked ((Button) b);
            return;
        }
}

// Carries out one button. The selection is tested again here and not taken from the enabled
// states, which are only brought up to date by poll.
void PerformCtrlsPanel::buttonClicked (Button which)
{
    auto* selected = getSelectedSlot();
    switch (which)
    {
        case reset:
            if (selected != nullptr)
                selected->resetNames();
            resetAllWatched();
            break;
        case resetAll:
            forEachSlot ([] (PerformCtrl& slot) { slot.resetNames(); });
            resetAllWatched();
            break;
        // Copying with nothing selected also marks the clipboard invalid, so an earlier copy can't
        // be pasted after a failed one.
        case copy:
            // A slot without a control leaves nothing to paste.
            clipboardValid = selected != nullptr && selected->getSlotData (clipboard);
            break;
        // The clipboard stays valid after a paste, so the same data can go into several slots, in
        // either group.
        case paste:
            if (selected != nullptr && clipboardValid)
                selected->writeSlotData (clipboard);
            resetAllWatched();
            break;
        case copyToGlobal:
        case copyToPP:
            copyGroup (which == copyToGlobal);
            resetAllWatched();
            setBusy();
            break;
        case clearPPs:
        case clearGlobals:
            askToClear (which == clearGlobals);
            break;
        case buttonCount:
            break;
    }
}

// Copies slot by slot at equal indexes: with toGlobal set, per-preset slot 3 goes to global slot
// 3. A source slot without data is skipped, which leaves its counterpart as it was and does not
// clear it.
void PerformCtrlsPanel::copyGroup (bool toGlobal)
{
    for (int i = 0; i < PerformCtrl::slotCount; ++i)
    {
        PerformSlotData data;
        auto* from = getSlot (! toGlobal, i);
        auto* to = getSlot (toGlobal, i);
        if (from != nullptr && to != nullptr && from->getSlotData (data))
            to->writeSlotData (data);
    }
}

void PerformCtrlsPanel::askToClear (bool globals)
{
    const auto text = globals ? "Clear Global Performance Controls?" : "Clear Per-Preset Performance Controls?";
    // The answer is the index of the button, so 0 is "Yes"; any other result leaves the slots
    // alone.
    if (platform::AlertService::get().askTitled (Icon::info, "TQ5-Edit", text, { "Yes", "Cancel" }) != 0)
        return;
    for (int i = 0; i < PerformCtrl::slotCount; ++i)
        if (auto* slot = getSlot (globals, i))
            slot->clearAssignment (true);
    resetAllWatched();
    setBusy();
}

//==============================================================================
// Listener operations.

void PerformCtrlsPanel::controlDropped (int slot, bool global, juce::Component* control)
{
    // Only effect parameters can be assigned; any other dropped component is ignored.
    auto* param = dynamic_cast<VYXEffectParam*> (control);
    if (param == nullptr || ! services.assignToSlot)
        return;
    services.assignToSlot (slot, global, (int) param->getBlockId(), (int) param->getParameterId());
}

void PerformCtrlsPanel::valueReceived (const ParamValue& v)
{
    // Values for the other knobs pass by here too; the bubble takes only those of the parameter it
    // was last opened for.
    if (bubble != nullptr && v.blockId == bubbleBlock && v.parameterId == bubbleParameter)
        bubble->setValueText (v.displayText);
}

void PerformCtrlsPanel::assignmentWriting (juce::uint16 block)
{
    if (block != 0)
        resetWatchedEntry (block);
}

void PerformCtrlsPanel::controlAdded (juce::uint16 block, juce::uint16)
{
    getWatchedBlocks().add ((juce::int16) block);
}

// Stops watching a block once no slot uses it. Several slots may show parameters of the same
// block, so one removal is not enough reason. The slot must have given up its assignment before it
// calls this, or the search would find it and keep the block.
void PerformCtrlsPanel::controlRemoved (juce::uint16 block, juce::uint16)
{
    if (block == ID_GLOBAL || block == ID_PERFORMANCE)
        return;
    bool stillShown = false;
    forEachSlot ([&] (PerformCtrl& slot) { stillShown = stillShown || slot.getAssignedBlock() == block; });
    if (! stillShown)
        getWatchedBlocks().remove ((juce::int16) block);
}

//==============================================================================
// The value bubble.

void PerformCtrlsPanel::mouseEnter (const juce::MouseEvent& e)
{
    auto* knob = dynamic_cast<VYXRotaryKnob*> (e.eventComponent);
    auto* slot = slotOf (e.eventComponent);
    // An enter event within 10 ms of a knob's release is ignored: after a release at 5000, one at
    // 5008 does nothing and one at 5011 opens the bubble.
    if (knob == nullptr || slot == nullptr || bubble == nullptr
        || platform::getMillisecondCounter() - lastKnobRelease <= (juce::uint32) knobReleaseMs)
        return;
    // Centres the bubble just above the slot. For a slot at x 200, 100 wide, and a bubble 60 wide,
    // x becomes 200 + 50 - 30 = 220.
    bubble->setTopLeftPosition (slot->getX() + slot->getWidth() / 2 - bubble->getWidth() / 2, slot->getY() - bubble->getHeight());
    bubble->setAlwaysOnTop (true);
    bubble->toFront (false);
    bubble->setParameterName ({});
    auto* readout = knob->getReadout();
    bubble->setValueText (readout != nullptr ? readout->getDisplayText() : knob->getValueText());
    // Remembered so that valueReceived can keep the text current while the bubble is open.
    bubbleBlock = knob->getBlockId();
    bubbleParameter = knob->getParameterId();
    bubble->setShownParameter (bubbleParameter);
    // Only a knob whose readout shows while typing has its value hidden.
    bubble->scheduleVisibility (readout != nullptr && readout->getHideAfterEdit() && ! readout->isEditing());
}

void PerformCtrlsPanel::mouseExit (const juce::MouseEvent& e)
{
    if (bubble != nullptr && dynamic_cast<VYXRotaryKnob*> (e.eventComponent) != nullptr)
        bubble->scheduleVisibility (false);
}

void PerformCtrlsPanel::mouseUp (const juce::MouseEvent& e)
{
    // A release on anything but a knob sets the time to 0, which in practice lifts the waiting
    // time tested in mouseEnter.
    lastKnobRelease = dynamic_cast<VYXRotaryKnob*> (e.eventComponent) != nullptr ? platform::getMillisecondCounter() : 0;
}

void PerformCtrlsPanel::paint (juce::Graphics& g)
{
    // The grid field is painted before the two group fields, so these lie over it where they
    // overlap.
    g.fillAll (juce::Colour (0xff2a2a2a));
    paintSkinPanel (g, fieldGrid);
    paintSkinPanel (g, fieldPreset);
    paintSkinPanel (g, fieldGlobal);
}
