/*
 * Builds a page of controls as an overlay, keeps them in step with the unit by polling, and turns
 * what the user does to them into parameter changes, modifier edits or menu commands. Opening sets
 * the block and device data and then creates the controls; closing deletes them. While the overlay
 * is visible, poll sends requests, and the replies come back through onParameterValue and
 * onModifierValue, which update the matching control. Edits arrive in changeListenerCallback and
 * are sorted by sendChange, where controls with an editor-only id are handled locally instead of
 * being read from the unit.
 */
#include "performance/tools/SequencerDialog.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/ControlChange.h"
#include "controls/LayoutControls.h"
#include "controls/TrevControlManager.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/modifier/ModifierDialog.h"
#include "model/definitions/EffectManager.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "skin/CommandTableMenu.h"
#include "skin/SkinManager.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderComponent.h"
#include "controls/QvToggleCtrl.h"

#include <cstdlib>

namespace
{
// Indices of a control's two request trackers. A tracker is set when a request goes out and
// cleared when its reply arrives, so values and modifiers are tracked apart.
constexpr int valueTracker = 0, modifierTracker = 1;
// Where the page's controls start: x at the frame's left edge, y directly below the 28-pixel title
// that begins at 229 (229 + 28 = 257).
constexpr int controlsX = 38, controlsY = 257;
constexpr juce::uint32 setValueCommand = 9;

// The distance between two clock readings in either order. Widening to 64 bits keeps the
// difference signed: for now = 50 just after the counter wraps and a last poll at 4294967000 it
// gives 4294966950, so the poll runs at once and its new time stamp restores normal spacing.
juce::uint32 clockDistance (juce::uint32 a, juce::uint32 b) noexcept
{
    return (juce::uint32) std::abs ((juce::int64) a - (juce::int64) b);
}

// Gives null for a null control as well as for one that is no component; stepComponent relies on
// this when a step has no control.
juce::Component* asComponent (VYXEffectParam* control) { return dynamic_cast<juce::Component*> (control); }

/** Ids from 0xFF00 on name what the editor does itself; the unit has no such parameter. */
bool isEditorOnly (juce::uint16 parameterId) noexcept { return parameterId >= 0xFF00; }

// Negative settings become 0, and poll takes a period of 0 as "do not poll". The fallback serves
// only when there are no settings at all.
juce::uint32 periodOf (const std::atomic<int>* period, int fallback)
{
    return (juce::uint32) juce::jmax (0, period != nullptr ? period->load() : fallback);
}
} // namespace

SequencerDialog::SequencerDialog (const Services& s) : QvComponentComm (s.comm), services (s)
{
    // The overlay is larger than its frame because paint also dims the area around the frame.
    setBounds (0, 0, 1280, 932);
    setUnscaledBounds (0, 0, 1280, 932);
    readSkin();
}

SequencerDialog::~SequencerDialog()
{
    // The controls go first, while the dialog they have as parent and mouse listener is still
    // whole.
    removeControls();
    btnClose.reset();
    labelTitle.reset();
}

// Creates the close button and the title from the skin. Without a skin or its section both stay
// null, so their users must allow for that; Escape still closes the dialog.
void SequencerDialog::readSkin()
{
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("SequencerDialog") : nullptr;
    if (section == nullptr)
        return;
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "btnClose")
        {
            DrawableButtonProperties p;
            VYXDrawableButton::readSkinSettings (services.skin, w, p);
            // The skin places the button relative to the frame, so a position of (10, 5) becomes
            // (48, 234) in the dialog.
            p.bounds.translate (frameBounds.getX(), frameBounds.getY());
            if ((btnClose = VYXDrawableButton::createFromSettings (p)) != nullptr)
            {
                btnClose->addListener (this);
                btnClose->setWantsKeyboardFocus (false);
                btnClose->setAlwaysOnTop (true);
                addAndMakeVisible (*btnClose);
            }
        }
        else if (name == "labelTitle")
        {
            LabelProperties p;
            VYXLabelComponent::readSkinSettings (services.skin, w, p);
            // The label's place is fixed here and overrides what the skin gave: the full width of
            // the frame, ending at y = 257 where the controls begin.
            p.x = frameBounds.getX();
            p.y = frameBounds.getY();
            p.width = frameBounds.getWidth();
            p.height = 28;
            labelTitle = std::make_unique<VYXLabelComponent>();
            VYXLabelComponent::applySettings (*labelTitle, p);
            labelTitle->setBounds (p.x, p.y, p.width, p.height);
            labelTitle->setInterceptsMouseClicks (false, false);
            labelTitle->setWantsKeyboardFocus (false);
            addAndMakeVisible (*labelTitle);
        }
    }
}

//==============================================================================
// Opening and closing.

void SequencerDialog::showSequencerPage (const EffectPage& page, const PageLayout& layout, juce::uint8 model, bool modelValid)
{
    // The caller's model is a fallback: open replaces it when the device manager can supply the
    // device's data.
    if (modelValid)
        setModelByte (model);
    open (controllersBlock, page, layout);
}

// The order matters: createControls reads blockId and the firmware in device, and it hands out
// keyboard focus only if the dialog is already showing.
void SequencerDialog::open (juce::uint16 block, const EffectPage& page, const PageLayout& layout)
{
    // Cleared first, so that a failed query leaves no firmware version from an earlier opening.
    device = {};
    if (auto* manager = getServices().deviceManager; manager != nullptr && manager->getDeviceInfo (device, true))
        setModelByte ((juce::uint8) device.model);
    blockId = block;
    // Zero time stamps make both polls due on the next tick, once the clock itself is past their
    // periods.
    lastValuePoll = lastModifierPoll = 0;
    setVisible (true);
    setWantsKeyboardFocus (true);
    if (isShowing())
        grabKeyboardFocus();
    createControls (page, layout);
}

bool SequencerDialog::close()
{
    // All readouts are checked before anything changes, so a refused close leaves the dialog
    // exactly as it was.
    for (auto* control : controls)
        if (control->isReadoutBeingEdited())
            return false;
    closeFromContent();
    return true;
}

void SequencerDialog::closeFromContent()
{
    setVisible (false);
    setWantsKeyboardFocus (false);
    removeControls();
}

void SequencerDialog::removeControls()
{
    // The dialog stops listening to each control before clearLayoutControls disposes of them;
    // afterwards no pointer taken from the list may be used.
    for (auto* control : controls)
        if (auto* c = asComponent (control))
            c->removeMouseListener (this);
    clearLayoutControls (controls, *this);
    // The marks belong to the deleted steps. Left in place they would be painted behind the next
    // page's controls.
    stepHighlight.fill (0);
}

//==============================================================================
// Controls.

void SequencerDialog::createControls (const EffectPage& page, const PageLayout& layout)
{
    // Old controls and their watched blocks must go before the build refills both lists. Without a
    // control manager the dialog stays open but empty.
    removeControls();
    getWatchedBlocks().clear();
    if (services.controls == nullptr)
        return;
    auto* picker = services.picker ? services.picker() : nullptr;
    // The beta flag is stored inside the major number; masking it off lets a beta match the same
    // layouts as the release with that number.
    const auto major = device.firmwareMajor & ~DeviceInfo::betaBit, minor = device.firmwareMinor;

    LayoutControlsSpec spec;
    spec.block = blockId;
    spec.layout = &layout;
    spec.picker = picker;
    spec.firmware = juce::Point<juce::uint32> (major, minor);
    spec.scale = getScaleFactor();
    spec.focusOutline = true;
    spec.origin = { controlsX, controlsY };
    spec.watched = &getWatchedBlocks();
    // Called back for the controls being built. Listening with nested children included lets
    // mouseUp see a release over any part of a control.
    spec.adjust = [this] (VYXEffectParam& control, juce::Component& component)
    {
        // The page's one worded button comes from a square template.
        if (auto* button = dynamic_cast<VYXPaintedButton*> (&component); button != nullptr && control.getParameterId() == setAllParameter)
            button->fitWidthToLabel (setAllSideRoom);
        component.addMouseListener (this, true);
    };
    buildLayoutControls (*services.controls, { &page.parameterControls, &page.mixerControls }, spec, *this, *this,
                         controls);

    // Tab order follows the list and starts at 1, because JUCE treats 0 as "no explicit order".
    // The first control that is not a label gets the focus.
    int order = 1;
    bool focused = false;
    for (auto* control : controls)
    {
        auto* component = asComponent (control);
        component->setExplicitFocusOrder (order++);
        if (! focused && dynamic_cast<VYXLabelComponent*> (component) == nullptr && isShowing())
        {
            component->grabKeyboardFocus();
            focused = true;
        }
    }
}

// A linear search in which the first match wins; null when the page has no such control.
VYXEffectParam* SequencerDialog::findControl (juce::uint16 parameterId) const
{
    for (auto* control : controls)
        if (control->getParameterId() == parameterId)
            return control;
    return nullptr;
}

// Steps count from 0 here: step 0 is parameter 38 and step 31 is parameter 69.
juce::Component* SequencerDialog::stepComponent (int step) const
{
    return asComponent (findControl ((juce::uint16) (firstStep + step)));
}

// Falls back to channel 0 without a device manager or when the block's channel is unknown, so
// cached values always have a channel to be filed under.
int SequencerDialog::currentChannel() const
{
    int channel = 0;
    if (auto* manager = getServices().deviceManager; manager == nullptr || ! manager->getBlockChannel (blockId, channel))
        channel = 0;
    return channel;
}

//==============================================================================
// The poll.

void SequencerDialog::poll()
{
    if (isVisible())
    {
        const auto now = platform::getMillisecondCounter();
        auto* settings = services.settings;
        const auto valuePeriod = periodOf (settings != nullptr ? &settings->panelPollMs : nullptr, 100);
        const auto modifierPeriod = periodOf (settings != nullptr ? &settings->slowPollMs : nullptr, 600);
        if (valuePeriod != 0 && clockDistance (now, lastValuePoll) > valuePeriod)
        {
            pollTexts();
            lastValuePoll = now;
        }
        if (modifierPeriod != 0 && clockDistance (now, lastModifierPoll) > modifierPeriod)
        {
            pollModifiers();
            lastModifierPoll = now;
        }
    }
    // Runs even while the dialog is hidden, when no new polls are started.
    serviceRequests();
}

void SequencerDialog::pollTexts()
{
    auto& watched = getWatchedBlocks();
    for (auto* control : controls)
    {
        // The editor's own controls (Set All, its value, the highlight) have
        // nothing on the unit to read.
        if (isEditorOnly (control->getParameterId()) || ! watched.shouldRequestParam (control))
            continue;
        requestParameterText (blockId, control->getParameterId());
        control->getRequestTracker (valueTracker).set();
    }
    // Acknowledged only after the loop, so that every control has been judged against the same set
    // of changes.
    watched.acknowledgeAll();
    pollWatchedBlocks();
}

// A control whose last modifier request is still unanswered is passed over, so slow replies do not
// pile up requests.
void SequencerDialog::pollModifiers()
{
    for (auto* control : controls)
    {
        if (isEditorOnly (control->getParameterId()) || ! control->isModifierAttached())
            continue;
        auto& tracker = control->getRequestTracker (modifierTracker);
        if (tracker.isSet())
            continue;
        requestModifierValue (blockId, control->getParameterId());
        tracker.set();
    }
}

//==============================================================================
// Replies.

void SequencerDialog::onParameterValue (const ParamValue& v)
{
    if (v.blockId != blockId)
        return;
    // The value is cached before the control is looked up, so it is kept even when the page has no
    // control for it.
    if (auto* effects = getServices().effectManager)
        effects->storeParameterValue (currentChannel(), v);

    if (auto* control = findControl (v.parameterId))
    {
        // Marks the request as answered, and takes the units from the reply's text before the
        // value is shown.
        control->getRequestTracker (valueTracker).clear();
        control->setUnits (unitsCodeOfText (v.displayText));
        if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
            knob->setValue (v.normalisedValue, v.displayText);
        else if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (control))
            dropDown->selectValue (v.intValue, false);
        else if (auto* slider = dynamic_cast<VYXSliderComponent*> (control))
            slider->setValue (v.normalisedValue, v.displayText);
        else if (dynamic_cast<QvToggleCtrl*> (control) != nullptr)
            control->showValue ((juce::uint16) v.intValue, 0, v.displayText);
    }
    // Parameter 36 is the stage count only in the Controllers block, and open accepts other blocks
    // too. This stands outside the lookup above, so the steps fade even if the page has no control
    // for the stage count.
    if (v.blockId == controllersBlock && v.parameterId == stagesParameter)
    {
        // Without the parameter's definition the reply's integer reads 0,
        // which would fade every step: the unit's text gives the count then.
        auto* effects = getServices().effectManager;
        // In the fallback a text such as "16.0" gives 16, while one with other characters leaves
        // the fading unchanged.
        if (effects != nullptr && effects->findParameterDefinition (v.blockId, v.parameterId) != nullptr)
            showStages (v.intValue);
        else if (v.displayText.trim().containsOnly ("0123456789.") && v.displayText.trim().isNotEmpty())
            showStages (v.displayText.trim().getIntValue());
    }
}

// With 16 stages, steps 0 to 15 are opaque and 16 to 31 faded. A count of 0 fades them all, and 32
// or more fades none.
void SequencerDialog::showStages (int stages)
{
    for (int i = 0; i < stepCount; ++i)
        if (auto* step = stepComponent (i))
            step->setAlpha (i < stages ? 1.0f : (float) fadedAlpha / 255.0f);   // repaints only on a change
}

// Any nonzero value counts as an enabled modifier. The cleared tracker lets pollModifiers ask
// again.
void SequencerDialog::onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value)
{
    if (block != blockId)
        return;
    if (auto* control = findControl (parameter))
    {
        control->setModifierEnabled (value != 0);
        control->getRequestTracker (modifierTracker).clear();
    }
}

//==============================================================================
// Changes.

void SequencerDialog::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The control is converted to its broadcaster base before comparing, since with several base
    // classes the two addresses may differ.
    for (auto* control : controls)
        if (static_cast<juce::ChangeBroadcaster*> (control) == source)
        {
            // sendChange can open a menu during which the dialog closes and the list is emptied,
            // so the loop must return straight afterwards and not go on iterating.
            if (control->getParameterId() != noParameter)
                sendChange (*control);
            return;
        }
}

// Codes 3 and 13 open the modifier editor and the context menu for whichever control sent them, so
// they are tested before the parameter id. Next come the editor's own controls, and what is left
// becomes a parameter change recorded in the undo manager.
void SequencerDialog::sendChange (VYXEffectParam& control)
{
    const int code = control.getChangeCode();
    const auto parameter = control.getParameterId();
    if (code == 3)
    {
        editModifier (control);
        return;
    }
    if (code == 13)
    {
        showControlMenu (control);
        return;
    }
    // Code 9 resets the highlight to 0, codes 2 and 4 carry the new number in the change value,
    // and 5 to 8 use the control's current value. A code 2 with change value 4 therefore
    // highlights every fourth step.
    if (parameter == highlightParameter && code >= 2 && code <= 9)
    {
        // A pick asks for its item's value; the list moves only when told.
        const int n = code == 9 ? 0 : (code == 2 || code == 4) ? control.getChangeValue() : (int) control.getValue();
        setGridHighlight (n);
        return;
    }
    if ((code == 2 || code == 4) && parameter == setAllParameter)
    {
        setAllSteps();
        return;
    }
    if (code == 10 && parameter == setAllValueParameter)
    {
        storeSetAllValue (control);
        return;
    }
    ParamChange change;
    bool coalesce = true;
    if (parameterChangeOf (control, code, blockId, blockId, getServices().effectManager, change, coalesce))
        setParameter (change, coalesce, &getUndoManager());
}

// Typing the value sends nothing to the unit. It only goes into the cache, where setAllSteps finds
// it under the same block, parameter and channel.
void SequencerDialog::storeSetAllValue (VYXEffectParam& control)
{
    ParamChange change;
    bool coalesce = false;
    if (! parameterChangeOf (control, 10, blockId, blockId, getServices().effectManager, change, coalesce))
        return;
    auto* effects = getServices().effectManager;
    if (effects == nullptr)
        return;
    ParamValue v;
    v.blockId = blockId;
    v.parameterId = setAllValueParameter;
    // A change value of 50 is stored as 0.5, the form in which setAllSteps sends it to each step.
    v.normalisedValue = change.value / 100.0f;
    effects->storeParameterValue (currentChannel(), v);
}

void SequencerDialog::setAllSteps()
{
    ParamValue stored;
    auto* effects = getServices().effectManager;
    const float value = effects != nullptr && effects->getParameterInfo (blockId, setAllValueParameter, currentChannel(), stored)
                            ? stored.normalisedValue
                            : 0.0f;
    // One undo step puts all 32 back.
    beginUndoGroup (getUndoManager(), "Set All");
    // Coalescing is off, so each of the 32 sets goes out separately instead of being merged with
    // another.
    for (int i = 0; i < stepCount; ++i)
        setParameter ({ blockId, (juce::uint16) (firstStep + i), setValueCommand, value }, false, &getUndoManager());
    // Must follow the loop, or later edits would join the "Set All" undo step.
    endUndoGroup();
}

// Brings the list, the cached value and the marks to the same n. It is the one place where marks
// are set, and they last until removeControls clears them.
void SequencerDialog::setGridHighlight (int n)
{
    if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (findControl (highlightParameter)))
        dropDown->selectValue (n, false);
    // Filed under channel 0 whatever the block's channel is, unlike the set-all value, so a
    // channel change does not alter the stored highlight.
    if (auto* effects = getServices().effectManager)
    {
        ParamValue v;
        v.blockId = controllersBlock;
        v.parameterId = highlightParameter;
        v.intValue = n;
        v.normalisedValue = (float) n;
        effects->storeParameterValue (0, v);
    }
    // The counter runs from 0 to n - 1 and marks a step whenever it is 0. For n = 4 it reads 0, 1,
    // 2, 3, 0 and so on, marking indices 0, 4, 8 up to 28; n = 1 marks every step, and n = 0
    // removes all marks.
    int counter = 0;
    for (int i = 0; i < stepCount; ++i)
    {
        const juce::uint32 colour = counter == 0 && n > 0 ? highlightColour : 0u;
        if (n > 0)
            counter = counter + 1 >= n ? 0 : counter + 1;
        // Only steps whose mark changes are repainted. The dialog repaints its own area there,
        // because it draws the marks and not the faders.
        if (stepHighlight[(size_t) i] == colour)
            continue;
        stepHighlight[(size_t) i] = colour;
        if (auto* step = stepComponent (i))
            repaint (step->getBounds());
    }
}

//==============================================================================
// Menus and modifiers.

juce::PopupMenu SequencerDialog::buildControlMenu (VYXEffectParam& control) const
{
    juce::PopupMenu menu;
    if (services.performMenuTable != nullptr)
        buildPopupMenuFromCommandTable (menu, services.performMenuTable, services.commandManager);
    menu.addSeparator();
    // This id shares the menu with the command table's entries, and showControlMenu treats every
    // other nonzero id as a command, so no command may use the same number.
    menu.addItem (itemEditModifier, "Edit Modifier...", control.isModifierAttached());
    return menu;
}

void SequencerDialog::showControlMenu (VYXEffectParam& control)
{
    auto* component = asComponent (&control);
    if (component == nullptr)
        return;
    auto menu = buildControlMenu (control);
    // The control may be deleted while the menu is open. Afterwards only its address may be
    // compared, until it has been found in the list again. Without a menu service the result is 0
    // and nothing happens.
    const int chosen = services.showMenu ? services.showMenu (menu, component) : 0;
    if (chosen == itemEditModifier)
    {
        // The dialog may have been closed while the menu was up.
        if (std::find (controls.begin(), controls.end(), &control) != controls.end())
            editModifier (control);
    }
    else if (chosen != 0 && services.invokeCommand)
        services.invokeCommand (chosen);
}

// With both names known the title has the form "Edit Modifier: Block - Parameter"; a name that
// cannot be found is left out together with its separator.
juce::String SequencerDialog::modifierTitle (VYXEffectParam& control) const
{
    juce::String title ("Edit Modifier");
    juce::String blockName;
    if (blockDisplayName (blockId, blockName) && blockName.isNotEmpty())
        title << ": " << blockName;
    juce::String parameterName;
    if (auto* effects = getServices().effectManager)
        effects->getParameterDisplayName (blockId, control.getParameterId(), false, services.layouts, parameterName);
    if (parameterName.isNotEmpty())
        title << " - " << parameterName;
    return title;
}

// Does nothing for a control without a parameter or when no modifier dialog is supplied. The model
// byte is the one set on opening.
void SequencerDialog::editModifier (VYXEffectParam& control)
{
    if (control.getParameterId() == noParameter)
        return;
    if (auto* dialog = services.modifierDialog ? services.modifierDialog() : nullptr)
        dialog->openFor (getModelByte(), blockId, control.getParameterId(), modifierTitle (control));
}

//==============================================================================
// Input and painting.

void SequencerDialog::buttonClicked (juce::Button* button)
{
    if (button == btnClose.get())
        close();
}

bool SequencerDialog::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    // Escape counts as handled even when an edited readout keeps the dialog open, so the key does
    // not travel on to a parent component.
    close();
    return true;
}

void SequencerDialog::mouseUp (const juce::MouseEvent&)
{
    // Releases over the controls arrive here through the listener added in createControls, so the
    // changes of one drag stay in one transaction and the next edit starts another.
    getUndoManager().beginNewTransaction();
}

// The transform scales the dialog together with its children, so bounds and painting stay in
// unscaled 1280 x 932 coordinates. The close button is also told the factor itself.
void SequencerDialog::applyScaleFactor (bool apply)
{
    setUnscaledBoundsIfEmpty (getBounds());
    if (apply)
        setTransform (juce::AffineTransform::scale ((float) getScaleFactor()));
    if (auto* scalable = dynamic_cast<VYXResizableComponent*> (btnClose.get()))
        scalable->setScaleFactor (getScaleFactor(), apply);
}

void SequencerDialog::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;
    g.fillAll (juce::Colour (0x7f000000));
    g.setColour (juce::Colour (0xff444444));
    g.fillRoundedRectangle (frameBounds.toFloat(), 6.0f);
    g.setColour (juce::Colour (0xff191919));
    g.fillRoundedRectangle (contentBounds.toFloat(), 6.0f);
    // Squares off the upper corners of the content, leaving only the lower two rounded. The
    // content starts 27 pixels below the frame's top, which leaves the title strip, and is inset
    // by one pixel on the other sides, which shows as a border.
    g.fillRect (contentBounds.withHeight (100));

    // The grid highlight lies behind the step's fader.
    for (int i = 0; i < stepCount; ++i)
        if (stepHighlight[(size_t) i] != 0)
            if (auto* step = stepComponent (i))
            {
                // A component paints before its children, so the fader is drawn over this mark,
                // and a step's bounds are already in the dialog's coordinates.
                g.setColour (juce::Colour (stepHighlight[(size_t) i]));
                g.fillRoundedRectangle (step->getBounds().toFloat(), 4.0f);
            }
}
