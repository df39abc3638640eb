/*
 * Runs the modifier overlay as a polled exchange with the unit. openFor fixes the target
 * parameter, poll keeps asking which modifier block serves it, and onModifierValue keeps the
 * answer in modifierBlock. While that is 0, neither values nor curves are requested, and a source
 * the user picks waits in pendingSource. Replies return through the on... methods, which look up
 * the control by parameter id or by enabled trace. User edits travel the other way, from
 * changeListenerCallback through sendControlChange to setParameter, where the source parameter can
 * create or remove the modifier. Controls are deleted on closing and rebuilt by openFor, so no
 * pointer to one may be kept across those calls.
 */
#include "editor/modifier/ModifierDialog.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/ControlChange.h"
#include "controls/LayoutControls.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvGraphCtrl.h"
#include "controls/TrevControlManager.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/definitions/EffectManager.h"
#include "model/definitions/ParameterDefinition.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "skin/SkinManager.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXRotaryKnob.h"

#include <cstdlib>
#include <cstring>

const char* const ModifierDialog::minMaxTooltip =
    "Min and Max can not be edited through direct entry.\nTheir range of values are determined by the parameter "
    "being modified.\n\nPlease use the knob below to change the value.";

namespace
{
// takeValue puts off a forced curve read while the MIDI queue length is at or above this: 49 lets
// it go out, 50 makes it wait for a later reply.
constexpr int queueLimit = 50;
// The parameter kind for which poll asks a drop-down's number instead of its text.
constexpr int listKind = 1;

// Widening to 64 bits keeps the subtraction from wrapping, and the order of the arguments does not
// matter: 100 and 350 give 250 either way. When the 32-bit clock wraps, say from 4294967290 to 5,
// the distance is huge, so a poll comes early instead of stalling.
juce::uint32 clockDistance (juce::uint32 a, juce::uint32 b) noexcept
{
    return (juce::uint32) std::abs ((juce::int64) a - (juce::int64) b);
}

// A sideways cast between two bases of the same object; it gives null for a control that is not
// also a component.
juce::Component* asComponent (VYXEffectParam* control) { return dynamic_cast<juce::Component*> (control); }
} // namespace

ModifierDialog::ModifierDialog (const Services& s) : QvComponentComm (s.comm), services (s)
{
    // computeRectangles centres the box on 640, 466, the middle of this area, so the two must
    // change together.
    setBounds (0, 0, 1280, 932);
    setUnscaledBounds (0, 0, 1280, 932);
    readSkin();
}

ModifierDialog::~ModifierDialog()
{
    // The vector holds raw pointers, so its own destruction would free no control. They are
    // deleted here while the dialog is still whole.
    clearControls();
    closeButton.reset();
    titleLabel.reset();
}

void ModifierDialog::computeRectangles (int width, int height, juce::Rectangle<int>& dialog, juce::Rectangle<int>& inner)
{
    const int w = width != 0 ? width : defaultWidth;
    const int h = height != 0 ? height : defaultHeight;
    // Halves truncate towards zero, as C division does.
    dialog = { 640 - w / 2, 466 - h / 2, w, h };
    // With the default 760 by 408 the dialog is (260, 262, 760, 408) and the inner box (261, 289,
    // 758, 380). That leaves a border of one pixel at the left, right and bottom, and 27 pixels at
    // the top for the title strip.
    inner = { 641 - w / 2, 493 - h / 2, w - 2, h - titleHeight };
}

// Without a skin section this returns early, leaving both rectangles empty and no button or title,
// which is why other methods test those two for null.
void ModifierDialog::readSkin()
{
    auto* root = services.skinManager != nullptr ? services.skinManager->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("ModifierDialog") : nullptr;
    if (section == nullptr)
        return;

    // Must come before the widgets are read, as they are placed relative to dialogBounds. A
    // missing attribute reads as 0 and so selects the default size.
    computeRectangles (section->getIntAttribute ("width"), section->getIntAttribute ("height"), dialogBounds, innerBounds);

    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "btnClose")
        {
            DrawableButtonProperties p;
            VYXDrawableButton::readSkinSettings (services.skinManager, w, p);
            // The skin gives the button's place relative to the box; this moves it into the
            // overlay's coordinates.
            p.bounds.translate (dialogBounds.getX(), dialogBounds.getY());
            closeButton = VYXDrawableButton::createFromSettings (p);
            if (closeButton != nullptr)
            {
                closeButton->addListener (this);
                closeButton->setWantsKeyboardFocus (false);
                addAndMakeVisible (*closeButton);
            }
        }
        else if (name == "labelTitle")
        {
            LabelProperties p;
            VYXLabelComponent::readSkinSettings (services.skinManager, w, p);
            // The title takes the whole strip across the top of the box, whatever place the skin
            // settings held.
            p.x = dialogBounds.getX();
            p.y = dialogBounds.getY();
            p.width = dialogBounds.getWidth();
            p.height = titleHeight;
            titleLabel = std::make_unique<VYXLabelComponent>();
            VYXLabelComponent::applySettings (*titleLabel, p);
            titleLabel->setBounds (p.x, p.y, p.width, p.height);
            titleLabel->setWantsKeyboardFocus (false);
            addAndMakeVisible (*titleLabel);
        }
    }
}

//==============================================================================
// Opening and closing.

void ModifierDialog::openFor (juce::uint8 model, juce::uint16 blockId, juce::uint16 parameterId, const juce::String& title)
{
    setModelByte (model);
    targetBlock = blockId;
    targetParameter = parameterId;
    // Going back to 0 makes the next answer count as a change even if it names the same block as
    // last time, so the newly built controls still receive their block id.
    modifierBlock = 0;
    pendingSource = { 0, noParameter, 0, 0.0f };
    if (titleLabel != nullptr)
        titleLabel->setText (title, juce::dontSendNotification);
    // Zero stamps make each poll due as soon as the clock itself exceeds the period, normally on
    // the first tick.
    lastValuesPoll = lastGraphPoll = lastModifierQuery = 0;
    graphRefresh = false;
    // No trace has a known number yet, so the first reply other than -1 fetches the curve data.
    graphValues.fill (-1);

    // The channel selector offers as many channels as the modified block has.
    BlockState state;
    auto* manager = getServices().deviceManager;
    auto* effects = getServices().effectManager;
    // If the block's state can't be read, the definition keeps the maximum it had. The change is
    // made before buildControls, so the controls are created with the new maximum already in
    // place.
    if (manager != nullptr && effects != nullptr && manager->getBlockState (blockId, state))
        if (auto definition = effects->findParameterDefinition (firstModifierBlock, channelParameter))
        {
            auto values = definition->getValues();
            values.maximum = (float) state.getChannelCount();
            definition->setValues (values);
        }

    setVisible (true);
    setWantsKeyboardFocus (true);
    // JUCE expects a component to be on screen when it grabs the focus.
    if (isShowing())
        grabKeyboardFocus();

    buildControls();

    // Until the unit replies, the source control is set to 0, the value setParameter treats as no
    // source.
    if (auto* source = findControl (sourceParameter))
        source->showValue (0, 0, {});

    requestRefresh (openedCode);
}

bool ModifierDialog::close()
{
    // All readouts are checked before anything changes, so a refusal leaves the dialog as it was.
    for (auto* control : controls)
        if (control->isReadoutBeingEdited())
            return false;
    closeFromOutside();
    return true;
}

// pendingSource is kept. A source picked just before closing still goes out if the answer naming
// its block arrives afterwards, since poll services requests while hidden too.
void ModifierDialog::closeFromOutside()
{
    setWantsKeyboardFocus (false);
    setVisible (false);
    clearControls();
    requestRefresh (closedCode);
}

void ModifierDialog::connectionLost()
{
    // The unit may have made the modifier or not; a reply after the
    // reconnect must not carry the old choice to whatever block it names.
    pendingSource = { 0, noParameter, 0, 0.0f };
    cancelAll();
}

// Change messages are delivered later and merged, so a listener reads the latest code: opening and
// closing before delivery shows only closedCode. The lock is released before the message is
// posted.
void ModifierDialog::requestRefresh (int code)
{
    {
        const juce::ScopedLock sl (changeCodeLock);
        changeCode = code;
    }
    sendChangeMessage();
}

int ModifierDialog::getChangeCode() const
{
    const juce::ScopedLock sl (changeCodeLock);
    return changeCode;
}

void ModifierDialog::clearControls()
{
    for (auto* control : controls)
        control->refreshReadout();
    clearLayoutControls (controls, *this);
}

VYXEffectParam* ModifierDialog::findControl (juce::uint16 parameterId) const
{
    for (auto* control : controls)
        if (control->getParameterId() == parameterId)
            return control;
    return nullptr;
}

//==============================================================================
// Controls.

void ModifierDialog::buildControls()
{
    // The old controls and their watches go first, even if the checks below then end the method
    // with nothing built.
    clearControls();
    getWatchedBlocks().clear();

    if (services.layoutManager == nullptr || services.controlManager == nullptr)
        return;
    const auto firmware = layoutFirmwareOf (getServices().deviceManager);
    const auto [page, layout] = findLayoutPage (*services.layoutManager, modifierType, {}, firmware);
    if (layout == nullptr)
        return;

    LayoutControlsSpec spec;
    // The real block is not known yet, so the first modifier block stands in for it.
    // onModifierValue gives the controls their actual id later.
    spec.block = firstModifierBlock;
    spec.layout = layout;
    spec.picker = services.picker;
    spec.firmware = firmware;
    spec.scale = getScaleFactor();
    spec.applyScale = true;
    // Layout positions start below the title strip: with the default size, at (260, 290).
    spec.origin = dialogBounds.getPosition().translated (0, titleHeight);
    spec.watched = &getWatchedBlocks();
    spec.watches = [] (const VYXEffectParam&) { return true; };
    spec.adjust = [] (VYXEffectParam& control, juce::Component& component)
    {
        if (auto* knob = dynamic_cast<VYXRotaryKnob*> (&component))
        {
            const auto p = control.getParameterId();
            if (p == minParameter || p == maxParameter)
            {
                // Their range is the modified parameter's, which only the knob maps correctly.
                knob->disableValueEditing();
                knob->setReadoutOpacity (0.0f, 0.6f);
                knob->setReadoutTooltip (minMaxTooltip);
            }
            knob->setEnableCondition (false, 0);
        }
    };
    buildLayoutControls (*services.controlManager, { &page->parameterControls, &page->mixerControls }, spec, *this,
                         *this, controls);

    // Counting starts at 1 because JUCE reads an order of 0 as none set.
    int order = 1;
    bool focused = false;
    for (auto* control : controls)
    {
        auto* component = asComponent (control);
        component->setExplicitFocusOrder (order++);
        // Labels and graphs get a place in the order but not the initial focus. If no other
        // control exists, the focus stays where openFor put it.
        if (! focused && dynamic_cast<VYXLabelComponent*> (component) == nullptr
            && dynamic_cast<QvGraphCtrl*> (component) == nullptr && isShowing())
        {
            component->grabKeyboardFocus();
            focused = true;
        }
    }
}

void ModifierDialog::updateControlsEnabled()
{
    auto* source = findControl (sourceParameter);
    // With block 5 and source 0, everything but the source control is disabled; the source stays
    // usable because picking one is how a modifier is made. Without a source control, the block
    // alone decides.
    const bool live = modifierBlock != 0 && (source == nullptr || source->getValue() != 0);
    for (auto* control : controls)
        if (control != source)
            if (auto* c = asComponent (control))
                c->setEnabled (live);
}

//==============================================================================
// The poll.

juce::uint32 ModifierDialog::fastPeriod() const
{
    // Clamping comes before the cast, since -1 would otherwise turn into a period of 4294967295
    // ms. Missing settings give 0, which suspends the poll. The value is read again on each call,
    // so a new setting applies at the next tick.
    return services.settings != nullptr ? (juce::uint32) juce::jmax (0, services.settings->fastPollMs.load()) : 0u;
}

juce::uint32 ModifierDialog::panelPeriod() const
{
    return services.settings != nullptr ? (juce::uint32) juce::jmax (0, services.settings->panelPollMs.load()) : 0u;
}

void ModifierDialog::poll()
{
    if (isVisible())
    {
        const auto now = platform::getMillisecondCounter();
        for (auto* control : controls)
            if (auto* graph = dynamic_cast<QvGraphCtrl*> (control); graph != nullptr && graph->isTraceEnabled (0))
            {
                // Only the first graph showing trace 0 has the cursor, the same one
                // onParameterFloat moves.
                graph->setTraceCursorShown (0, modifierBlock != 0);
                break;
            }

        // A period of 0 means polling is suspended.
        const auto fast = fastPeriod();
        // Asked even without a modifier block, as the answer is how one becomes known. The period
        // must be exceeded: with 100 ms, a query made at 1000 is repeated at the first tick after
        // 1100.
        if (fast != 0 && clockDistance (now, lastModifierQuery) > fast)
        {
            requestModifierValue (targetBlock, targetParameter);
            lastModifierQuery = now;
        }

        if (modifierBlock != 0)
        {
            const auto slow = panelPeriod();
            if (slow != 0 && clockDistance (now, lastValuesPoll) > slow)
            {
                auto& watched = getWatchedBlocks();
                for (auto* control : controls)
                {
                    if (control->getParameterId() == noParameter || ! watched.shouldRequestParam (control))
                        continue;
                    // takeValue selects a list entry by its integer, while a knob needs the
                    // normalised value and the display text.
                    if (dynamic_cast<QvDropDownCtrl*> (control) != nullptr && control->getParameterKind() == listKind)
                        requestParameterValue (modifierBlock, control->getParameterId());
                    else
                        requestParameterText (modifierBlock, control->getParameterId());
                    // Marks the request as outstanding; takeValue clears it when the reply comes.
                    control->getRequestTracker (0).set();
                }
                // Acknowledged after the loop, once each control has been checked against the
                // watches.
                watched.acknowledgeAll();
                pollWatchedBlocks();
                lastValuesPoll = now;
            }
            if (fast != 0 && clockDistance (now, lastGraphPoll) > fast)
            {
                requestGraphs (false);
                requestParameterFloat (modifierBlock, xMarkParameter);
                lastGraphPoll = now;
            }
        }
    }

    serviceRequests();
    // Worked out anew each tick, so replies, source picks and block changes need no call of their
    // own to keep the controls right.
    updateControlsEnabled();
}

void ModifierDialog::requestGraphs (bool force)
{
    // Without a modifier block there is no graph to ask for: a request for
    // block 0 is one the unit refuses.
    if (modifierBlock == 0)
        return;
    for (auto* control : controls)
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (control))
            for (int t = 0; t < QvGraphCtrl::traceCount; ++t)
            {
                if (! graph->isTraceEnabled (t))
                    continue;
                // A reply still on its way may describe the curve as it was before an edit, so a
                // forced pass forgets it and asks again. Otherwise a trace has one unanswered
                // request at most.
                if (force)
                    graph->setRequestPending (t, 0, false);
                if (! graph->isRequestPending (t, 0))
                {
                    requestGraphValue (modifierBlock, (juce::uint16) t);
                    graph->setRequestPending (t, 0, true);
                }
            }
}

//==============================================================================
// Replies.

void ModifierDialog::onParameterValue (const ParamValue& v) { takeValue (v, false); }
void ModifierDialog::onParameterInteger (const ParamValue& v) { takeValue (v, true); }

void ModifierDialog::takeValue (const ParamValue& v, bool integerReply)
{
    auto* midi = getServices().midi;
    // An edit only sets the flag; the curve is read again when a later value reply arrives. This
    // comes before the control lookup, so a reply for a parameter without a control triggers it
    // too. A missing MIDI service counts as an empty queue.
    if (graphRefresh && (midi == nullptr || midi->getQueueLength() < queueLimit))
    {
        graphRefresh = false;
        requestGraphs (true);
    }

    auto* control = findControl (v.parameterId);
    if (control == nullptr)
        return;
    control->getRequestTracker (0).clear();
    control->setUnits (unitsCodeOfText (v.displayText));
    if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
    {
        // An integer reply does not move a knob, though its tracker and units above are updated.
        if (! integerReply)
            knob->setValue (v.normalisedValue, v.displayText);
    }
    else if (auto* dropDown = dynamic_cast<QvDropDownCtrl*> (control))
        dropDown->selectValue (v.intValue, false);
}

void ModifierDialog::onParameterFloat (const ParamValue& v)
{
    if (v.parameterId != xMarkParameter)
        return;
    for (auto* control : controls)
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (control); graph != nullptr && graph->isTraceEnabled (0))
        {
            graph->setTraceCursor (0, v.normalisedValue);
            return;
        }
}

// The first half of a two-step read: the number received shows whether the curve changed, and the
// data is fetched only if it did. If trace 0 last gave 7, another 7 ends here, while 8 is stored
// and leads to requestGraphData. The pending flag is cleared in both cases, so the next poll can
// ask again.
void ModifierDialog::onGraphValue (juce::uint16, juce::uint16 parameter, juce::int32 value)
{
    const int trace = (int) parameter;
    if (trace < 0 || trace >= QvGraphCtrl::traceCount)
        return;
    for (auto* control : controls)
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (control); graph != nullptr && graph->isTraceEnabled (trace))
        {
            graph->setRequestPending (trace, 0, false);
            if (graphValues[(size_t) trace] != value)
            {
                graphValues[(size_t) trace] = value;
                requestGraphData (modifierBlock, (juce::uint16) trace);
            }
            return;
        }
}

void ModifierDialog::onGraphData (juce::uint16, juce::uint16 parameter, const juce::int32* values, int count)
{
    const int trace = (int) parameter;
    if (values == nullptr || count <= 0 || trace < 0 || trace >= QvGraphCtrl::traceCount)
        return;
    juce::Array<float> points;
    // Points beyond the first 128 are ignored.
    for (int i = 0; i < juce::jmin (count, 128); ++i)
    {
        float f;
        // The integers carry the bits of floats, so they are copied and not converted: 0x3F800000
        // becomes 1.0, where a conversion would give 1065353216.0.
        std::memcpy (&f, values + i, sizeof (f));
        points.add (f);
    }
    for (auto* control : controls)
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (control); graph != nullptr && graph->isTraceEnabled (trace))
        {
            graph->setTraceData (trace, points.getRawDataPointer(), points.size());
            return;
        }
}

void ModifierDialog::onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value)
{
    // A late answer about the parameter the dialog showed before says
    // nothing about this one, and must not take a waiting source with it.
    if (block != targetBlock || parameter != targetParameter)
        return;
    // Only block ids of modifiers name one; anything else is "none".
    const auto named = value >= firstModifierBlock && value < firstModifierBlock + 32 ? (juce::uint16) value : (juce::uint16) 0;
    // Repeated answers naming the same block skip this part. A change to 0 leaves the old id in
    // the controls, but updateControlsEnabled then disables all except the source.
    if (named != modifierBlock)
    {
        modifierBlock = named;
        if (named != 0)
        {
            for (auto* control : controls)
                control->setBlockId (named);
            getWatchedBlocks().add ((juce::int16) named);
            if (auto* manager = getServices().deviceManager)
                manager->sendBlockCommand (named);
        }
    }

    // Tested on each matching answer, not just when the block changes, so a waiting source goes
    // out as soon as a block is known.
    if (modifierBlock != 0 && hasPendingSourceChange())
    {
        // Copied and cleared before sending, so the next poll's answer can't send it twice. If the
        // unit named block 7, the change leaves with block id 7, whatever id it was stored with.
        auto change = pendingSource;
        change.blockId = modifierBlock;
        pendingSource = { 0, noParameter, 0, 0.0f };
        QvComponentComm::setParameter (change, false, nullptr);
    }
}

//==============================================================================
// Sending.

void ModifierDialog::setParameter (const ParamChange& change, bool coalesce, juce::UndoManager* undo)
{
    // Only the source decides whether a modifier exists; every other parameter is an ordinary set.
    if (change.parameterId != sourceParameter)
    {
        QvComponentComm::setParameter (change, coalesce, undo);
        return;
    }

    if (change.value == 0.0f)
    {
        if (modifierBlock == 0)
            return;
        // A value still waiting for the modifier would reach it after the
        // removal and leave it with a source: it is dropped.
        for (int slot = 0; slot < 2; ++slot)
            if (getPendingChange (slot).blockId == modifierBlock)
                clearPendingSet (slot);
        pendingSource = { 0, noParameter, 0, 0.0f };
        // Sent at once, never held behind a set still in flight: the removal
        // goes out right after it and must not overtake it.
        QvComponentComm::setParameter (change, false, nullptr);
        // modifierBlock keeps its number here and returns to 0 when the unit's answer to the
        // regular query no longer names a block.
        requestRemoveModifier (modifierBlock);
        return;
    }

    if (modifierBlock != 0)
    {
        QvComponentComm::setParameter (change, coalesce, undo);
        return;
    }
    // There is no block to send to yet, so one is requested and the choice waits for
    // onModifierValue. A second pick before the answer replaces the first, so the latest one is
    // sent.
    requestSetModifier (targetBlock, targetParameter);
    pendingSource = change;
}

void ModifierDialog::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (auto* control : controls)
        if (static_cast<juce::ChangeBroadcaster*> (control) == source)
        {
            // Controls not bound to a parameter have nothing to send.
            if (control->getParameterId() == noParameter)
                return;
            sendControlChange (*control, control->getChangeCode());
            return;
        }
}

void ModifierDialog::sendControlChange (VYXEffectParam& control, int code)
{
    const auto p = control.getParameterId();
    if (p == sourceParameter)
        getWatchedBlocks().resetAll();

    ParamChange change;
    bool coalesce = true;
    // Before a modifier exists, block 3 takes the place of 0 as the second id, as it does in
    // openFor's definition lookup.
    if (! parameterChangeOf (control, code, modifierBlock, modifierBlock != 0 ? modifierBlock : firstModifierBlock,
                             getServices().effectManager, change, coalesce))
        return;
    setParameter (change, coalesce, nullptr);
    // The curve is not requested here: takeValue does it on a later reply, with the change already
    // handed on.
    graphRefresh = true;
}

//==============================================================================
// Component.

void ModifierDialog::mouseDown (const juce::MouseEvent& e)
{
    // A press on bare background inside the box does nothing. Scaling is done by a transform, so
    // local coordinates match dialogBounds at any scale.
    if (! dialogBounds.contains (e.getEventRelativeTo (this).getPosition()))
        close();
}

bool ModifierDialog::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    close();
    // Escape counts as handled even when close refuses, so it is not passed on to a parent.
    return true;
}

void ModifierDialog::buttonClicked (juce::Button* button)
{
    // The null test matters when the skin gave no close button: a null argument would otherwise
    // match the empty pointer and close the dialog.
    if (button != nullptr && button == closeButton.get())
        close();
}

void ModifierDialog::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;
    // Alpha 0x7f is 127 of 255, so the window behind shows through at about half brightness.
    g.fillAll (juce::Colour (0x7f000000));
    g.setColour (juce::Colour (0xff444444));
    g.fillRoundedRectangle (dialogBounds.toFloat(), 6.0f);
    g.setColour (juce::Colour (0xff2d2d2d));
    g.fillRoundedRectangle (innerBounds.toFloat(), 6.0f);
    // Squares off the rounded top corners where the inner box meets the title strip. The height is
    // capped so that a low box is not overdrawn.
    g.fillRect (innerBounds.withHeight (juce::jmin (100, innerBounds.getHeight())));
}

void ModifierDialog::applyScaleFactor (bool apply)
{
    // Recorded before the transform is set, and only if no unscaled bounds exist yet.
    setUnscaledBoundsIfEmpty (getBounds());
    if (apply)
        setTransform (juce::AffineTransform::scale ((float) getScaleFactor()));
    if (closeButton != nullptr)
        if (auto* scalable = dynamic_cast<VYXResizableComponent*> (closeButton.get()))
            scalable->setScaleFactor (getScaleFactor(), apply);
}
