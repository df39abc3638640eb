#include "performance/tools/LevelingPanel.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/ControlChange.h"
#include "controls/LayoutControls.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/TrevControlManager.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "skin/SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/VYXMeter.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"

#include <cstdlib>

namespace
{
// The request trackers of a control: its text, its modifier, its meter level.
constexpr int textTracker = 0, modifierTracker = 1, meterTracker = 2;

juce::uint32 clockDistance (juce::uint32 a, juce::uint32 b) noexcept
{
    return (juce::uint32) std::abs ((juce::int64) a - (juce::int64) b);
}

juce::Component* asComponent (VYXEffectParam* control) { return dynamic_cast<juce::Component*> (control); }

juce::uint32 periodOf (const std::atomic<int>* period, int fallback)
{
    return (juce::uint32) juce::jmax (0, period != nullptr ? period->load() : fallback);
}
} // namespace

LevelingPanel::LevelingPanel (const Services& s) : QvComponentComm (s.comm), services (s)
{
    readSkin();
    setBounds (panelBounds);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    setWantsKeyboardFocus (true);
    // The definitions read ending gives the controls their ranges and lists.
    if (auto* manager = getServices().deviceManager)
        manager->addChangeListener (this);
}

LevelingPanel::~LevelingPanel()
{
    if (auto* manager = getServices().deviceManager)
        manager->removeChangeListener (this);
    clearControls();
    if (saveButton != nullptr)
        saveButton->removeChangeListener (this);
    saveLed.reset();
}

void LevelingPanel::readSkin()
{
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("LevelingPanel") : nullptr;
    if (section == nullptr)
        return;
    panelBounds = { 0, 0, section->getIntAttribute ("width"), section->getIntAttribute ("height") };

    const juce::XmlElement* ledElement = nullptr;
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "btnSave")
        {
            PaintedButtonProperties p;
            VYXPaintedButton::readSkinSettings (services.skin, w, p);
            saveButton = VYXPaintedButton::createFromSettings (p);
            if (saveButton != nullptr)
            {
                saveBounds = saveButton->getBounds();
                saveButton->addChangeListener (this);
                saveButton->setEnabled (false);
                addAndMakeVisible (*saveButton);
            }
        }
        else if (name == "slotSave")
            readRoundedRectSkinSettings (w, saveSlot = {});
        else if (name == "ledSave")
            ledElement = w;
    }

    // The LED sits on the button and lights while it is enabled.
    if (saveButton != nullptr && ledElement != nullptr)
        if ((saveLed = createLedFromSkin (services.skin, ledElement, "ledSave"), saveLed != nullptr))
        {
            saveLed->setEnabled (false);
            saveLed->setInterceptsMouseClicks (false, false);
            saveButton->addAndMakeVisible (*saveLed);
        }
}

void LevelingPanel::showFor (juce::uint8 model)
{
    setModelByte (model);
    lastTextRequest = 0;
    // The command's keys are known once the application has mapped them.
    if (saveButton != nullptr && services.commandTooltip)
        if (const auto tip = services.commandTooltip (saveCommand); tip.isNotEmpty())
            saveButton->setTooltip (tip);
    applyLayout();
    setVisible (true);
    buildControls();
}

void LevelingPanel::applyLayout()
{
    setBounds (panelBounds);
    if (saveButton != nullptr)
        saveButton->setBounds (saveBounds);
    repaint();
}

void LevelingPanel::invokeCommand (int commandId) const
{
    if (services.invokeCommand)
        services.invokeCommand (commandId);
}

//==============================================================================
// Controls.

void LevelingPanel::clearControls()
{
    clearLayoutControls (controls, *this);
}

void LevelingPanel::buildControls()
{
    clearControls();
    getWatchedBlocks().clear();
    if (services.layouts == nullptr || services.controls == nullptr)
        return;

    const auto firmware = layoutFirmwareOf (getServices().deviceManager);
    const auto [page, layout] = findLayoutPage (*services.layouts, outputType, "LevelingPanel", firmware);
    if (layout == nullptr)
        return;

    // Every entry of the page is built, whatever its firmware range, and
    // none is given a scale factor.
    LayoutControlsSpec spec;
    spec.layout = layout;
    spec.picker = services.picker;
    spec.focusOutline = true;
    spec.origin = panelBounds.getPosition().translated (0, titleBand);
    spec.watched = &getWatchedBlocks();
    spec.adjust = [] (VYXEffectParam&, juce::Component& component)
    {
        // The levels stay adjustable whatever the block's other settings say.
        if (auto* knob = dynamic_cast<VYXRotaryKnob*> (&component))
            knob->setEnableCondition (false, 0);
    };
    buildLayoutControls (*services.controls, { &page->parameterControls }, spec, *this, *this, controls);
}

//==============================================================================
// The poll.

bool LevelingPanel::isPlaced (juce::uint16 block) const
{
    if (block == output1)
        return output1Position != -1;
    if (block == output2)
        return output2Position != -1;
    auto* manager = getServices().deviceManager;
    return statusValid && manager != nullptr && manager->findGridPosition (block) != -1;
}

void LevelingPanel::poll()
{
    const bool showing = isShowing();
    auto* manager = getServices().deviceManager;
    if (showing && manager != nullptr)
    {
        statusValid = manager->getStatus (status);
        if (statusValid)
        {
            output1Position = manager->findGridPosition (output1);
            output2Position = manager->findGridPosition (output2);
        }
    }

    auto* midi = getServices().midi;
    const int queued = midi != nullptr ? midi->getQueueLength() : 0;

    if (showing)
    {
        const auto now = platform::getMillisecondCounter();
        auto* settings = services.settings;
        const auto textPeriod = periodOf (settings != nullptr ? &settings->panelPollMs : nullptr, 100);
        const auto modifierPeriod = periodOf (settings != nullptr ? &settings->slowPollMs : nullptr, 600);
        const auto meterPeriod = periodOf (settings != nullptr ? &settings->meterPollMs : nullptr, 33);

        if (textPeriod != 0 && clockDistance (now, lastTextRequest) > textPeriod)
        {
            if (queued < queueLimit)
            {
                sendTextRequests (now);
                lastTextRequest = now;
            }
        }
        if (modifierPeriod != 0 && clockDistance (now, lastModifierRequest) > modifierPeriod && queued < queueLimit)
        {
            sendModifierRequests();
            lastModifierRequest = now;
        }
        if (meterPeriod != 0 && clockDistance (now, lastMeterRequest) > meterPeriod)
        {
            lastMeterRequest = now;
            sendMeterRequests();
        }
        // The controls follow the status of every tick: placed blocks and
        // a valid status can change between two text rounds.
        updateEnabledStates();
        if (statusValid && saveLed != nullptr)
            saveLed->setEnabled (status.isEdited());
    }

    serviceRequests();
}

void LevelingPanel::sendTextRequests (juce::uint32)
{
    auto& watched = getWatchedBlocks();
    for (auto* control : controls)
    {
        if (control->getParameterId() == noParameter)
            continue;
        if (! watched.shouldRequestParam (control))
            continue;
        control->getRequestTracker (textTracker).set();
        requestParameterText (control->getBlockId(), control->getParameterId());
    }
    watched.acknowledgeAll();
    pollWatchedBlocks();
}

void LevelingPanel::sendModifierRequests()
{
    for (auto* control : controls)
    {
        if (control->getParameterId() == noParameter || ! control->isModifierAttached())
            continue;
        auto& tracker = control->getRequestTracker (modifierTracker);
        if (tracker.isSet())
            continue;
        requestModifierValue (control->getBlockId(), control->getParameterId());
        tracker.set();
    }
}

void LevelingPanel::sendMeterRequests()
{
    for (auto* control : controls)
    {
        if (dynamic_cast<QvMeterCtrl*> (control) == nullptr)
            continue;
        // A pending flag clears itself once its time-out has passed.
        auto& tracker = control->getRequestTracker (meterTracker);
        if (tracker.isSet())
            continue;
        requestParameterFloat (control->getBlockId(), control->getParameterId());
        tracker.set();
    }
}

void LevelingPanel::updateEnabledStates()
{
    for (auto* control : controls)
        if (control->getBlockId() != 0)
            if (auto* c = asComponent (control))
                c->setEnabled (isPlaced (control->getBlockId()));
    if (saveButton != nullptr)
        saveButton->setEnabled (statusValid);
}

//==============================================================================
// Replies.

void LevelingPanel::showParameterValue (const ParamValue& v)
{
    VYXEffectParam* control = nullptr;
    for (auto* c : controls)
    {
        if (c->getBlockId() != v.blockId)
            continue;
        if (c->getParameterId() == v.parameterId)
            control = c;
        else if (c->getSecondaryParameterId() == v.parameterId && c->getSecondaryControl() != nullptr)
            control = c->getSecondaryControl();
        if (control != nullptr)
            break;
    }
    if (control == nullptr)
        return;

    control->getRequestTracker (textTracker).clear();
    control->setValueText (v.displayText);
    control->setUnits (unitsCodeOfText (v.displayText));
    if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
        knob->setValue (v.normalisedValue, v.displayText);
    else if (auto* meter = dynamic_cast<QvMeterCtrl*> (control))
    {
        meter->getRequestTracker (meterTracker).clear();
        const bool unplaced = (v.blockId == output1 && output1Position == -1) || (v.blockId == output2 && output2Position == -1);
        meter->setMeterValue (unplaced ? 0.0f : v.normalisedValue, {});
    }
    else if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (control))
        dropDown->selectValue (v.intValue, false);
    else
        control->showValue ((juce::uint16) v.intValue, 0, v.displayText);
}

void LevelingPanel::onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value)
{
    for (auto* control : controls)
        if (control->getBlockId() == block && control->getParameterId() == parameter)
        {
            control->setModifierEnabled (value != 0);   // repaints when it changes
            control->getRequestTracker (modifierTracker).clear();
            return;
        }
}

//==============================================================================
// Changes.

void LevelingPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* manager = getServices().deviceManager; manager != nullptr && source == manager)
    {
        // Controls built while the definitions were unknown have no range
        // or list: the shown page is built again from the definitions read.
        bool fromStep = false, starting = false;
        if (manager->getEvent (fromStep, starting) == definitionsReadEvent && ! starting && isShowing())
            buildControls();
        return;
    }
    if (saveButton != nullptr && source == static_cast<juce::ChangeBroadcaster*> (saveButton.get()))
    {
        if (saveButton->getChangeCode() == VYXPaintedButton::clickCode)
            invokeCommand (saveCommand);
        return;
    }
    for (auto* control : controls)
        if (static_cast<juce::ChangeBroadcaster*> (control) == source)
        {
            if (control->getParameterId() != noParameter)
                sendControlChange (*control);
            return;
        }
}

void LevelingPanel::sendControlChange (VYXEffectParam& control)
{
    ParamChange change;
    bool coalesce = true;
    const auto block = control.getBlockId();
    if (parameterChangeOf (control, control.getChangeCode(), block, block, getServices().effectManager, change, coalesce))
        setParameter (change, coalesce, nullptr);
}

bool LevelingPanel::keyPressed (const juce::KeyPress& key)
{
    if (key.getModifiers().isCtrlDown() && juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode()) == 'S')
    {
        invokeCommand (saveCommand);
        return true;
    }
    return false;
}

void LevelingPanel::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;
    g.fillAll (juce::Colour (0xff2a2a2a));
    paintSkinRoundedRect (g, saveSlot);
}
