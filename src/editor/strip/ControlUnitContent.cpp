/*
 * Builds the control strip from the skin and keeps it in step with the unit. Skin widgets fill
 * member slots, and a slot stays null when the skin does not name it, which is why slots are
 * tested before use. User input arrives through buttonClicked and changeListenerCallback and
 * leaves as host commands or device manager requests, while device events switch the controls on
 * and off. The displays draw from cached status, identity and amp fields, so the cache has to
 * change before a display is refreshed.
 */
#include "editor/strip/ControlUnitContent.h"

#include <algorithm>
#include <cstring>

#include "settings/LanguageFile.h"
#include "settings/TrevGlobalConfiguration.h"
#include "controls/TrevControlManager.h"
#include "device/link/messages/DeviceModels.h"
#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/strip/ControlStripHost.h"
#include "model/definitions/EffectManager.h"
#include "platform/Clock.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXMeter.h"
#include "model/vocabulary/CommandId.h"

namespace
{
constexpr int aboutCommand = CMD_ABOUT;
constexpr int firstSceneCommand = CMD_SELECT_SCENE_1;   // scene n is this + n - 1

/** The painted buttons that invoke one command, with their tooltip command (0: none). */
struct CommandButton
{
    // Compared with the skin widget's name attribute, so the spelling has to match the skin.
    const char* name;
    int command;
    int tooltip;
};
// A new row also needs its member in the chain of readCommandButtonWidget, whose final else hands
// out btnSceneManager, and an entry in widgetChanged, where clicks are mapped to commands.
constexpr CommandButton commandButtons[] = {
    { "btnTuner", CMD_TUNER, CMD_TUNER },
    { "btnSnapshot", CMD_SAVE_SNAPSHOT, CMD_SAVE_SNAPSHOT },
    { "btnSave", CMD_SAVE_PRESET, CMD_SAVE_PRESET },
    { "btnControllers", CMD_CONTROLLERS, 0 },
    { "btnQuickBuild", CMD_QUICK_BUILD, CMD_QUICK_BUILD },
    { "btnBlockInfo", CMD_BLOCK_INFORMATION, CMD_BLOCK_INFORMATION },
    { "btnSetup", CMD_SETUP, 0 },
    { "btnPerform", CMD_PERFORMANCE_CONTROLS, 0 },
    { "btnPerPresetKp", CMD_KP_PER_PRESET, 0 },
    { "btnSetlists", CMD_KP_SETS_SONGS, 0 },
    { "btnFootControl", CMD_KP_EDIT, 0 },
    { "btnSceneManager", CMD_SCENE_MANAGER, 0 },
};

juce::String digits() { return "0123456789"; }
} // namespace

//==============================================================================
ControlUnitContent::ControlUnitContent (const Services& s) : QvComponentComm (s.comm), services (s)
{
    // Comes first because the steps below set up the widgets it creates.
    readSkin();

    setUnscaledBounds (0, 0, stripWidth, stripHeight);
    setBounds (0, 0, stripWidth, stripHeight);
    addChildComponent (bubble);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    // The first CPU state: a load of 0 on the meter, the warnings hidden.
    if (labelCpu != nullptr)
        labelCpu->setText (juce::String::formatted ("CPU %.1f%%", 0.0), juce::dontSendNotification);
    // The meter starts visible and the warning widgets hidden, the same split updateCpu makes for
    // a load without a warning.
    if (meterCpu != nullptr)
    {
        meterCpu->setLevel (0.0f);
        meterCpu->setVisible (true);
    }
    for (auto* hidden : { static_cast<juce::Component*> (labelCpuWarning.get()), static_cast<juce::Component*> (labelCpuOverload.get()),
                          static_cast<juce::Component*> (btnCpuInfo.get()) })
        if (hidden != nullptr)
            hidden->setVisible (false);

    // An empty given text blanks the device label, since no unit has identified itself yet.
    setConnectedDeviceText (true, {});
    updateToolButtons();
    // The strip starts switched off; a device event or the host's broadcast turns the controls on
    // later.
    setControlsEnabled (false);
}

ControlUnitContent::~ControlUnitContent()
{
    // Both calls run in the destructor body, while the widgets and other members still exist.
    closeEditors();
    cancelAll();
    // The save LED lives inside the save button: take it out before either goes.
    if (ledSave != nullptr)
        if (auto* parent = ledSave->getParentComponent())
            parent->removeChildComponent (ledSave.get());
}

//==============================================================================
// Skin.

void ControlUnitContent::readSkin()
{
    // Without a skin manager, a skin document or the strip's section, no widget is made and the
    // strip stays empty but usable by the code below.
    auto* root = services.skinManager != nullptr ? services.skinManager->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("ControlUnitSkin") : nullptr;
    if (section == nullptr)
        return;

    // Widgets are read in document order. A second widget of the same name replaces the first, and
    // createSceneButtons depends on a widget read before it.
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
        readWidget (*w);

    // The snapshot menu's arrow sits right behind its button; the save LED inside the save button.
    if (labelSnapshotArrow != nullptr && btnSnapshot != nullptr)
        labelSnapshotArrow->toBehind (btnSnapshot.get());
    // Done after the loop because the skin may list the LED and the button in either order. The
    // LED keeps its bounds when it moves, so its skin position is relative to the save button.
    if (ledSave != nullptr && btnSave != nullptr)
    {
        removeChildComponent (ledSave.get());
        btnSave->addAndMakeVisible (ledSave.get());
    }
}

void ControlUnitContent::setTooltipCommand (juce::SettableTooltipClient& widget, int commandId)
{
    if (services.host == nullptr || commandId == 0)
        return;
    const auto tip = services.host->getCommandTooltip (commandId);
    // An empty answer keeps the tooltip the widget already has from the skin.
    if (tip.isNotEmpty())
        widget.setTooltip (tip);
}

// Builds a button from its skin entry and puts it in slot, replacing what was there. When the
// factory gives nothing, the slot ends up null and so does the result, so callers test it before
// adding a tooltip or toggle behaviour.
VYXPaintedButton* ControlUnitContent::makePaintedButton (const juce::XmlElement& w, std::unique_ptr<VYXPaintedButton>& slot,
                                                         bool visible)
{
    PaintedButtonProperties p;
    VYXPaintedButton::readSkinSettings (services.skinManager, &w, p);
    std::unique_ptr<VYXPaintedButton> button (VYXPaintedButton::createFromSettings (p));
    if (slot != nullptr)
        removeChildComponent (slot.get());
    // The previous button, if there was one, is destroyed by this assignment, after it has left
    // the strip.
    slot = std::move (button);
    if (slot == nullptr)
        return nullptr;
    slot->setComponentID (w.getStringAttribute ("name"));
    // Clicks reach the strip as change messages and end in widgetChanged, not in buttonClicked.
    slot->addChangeListener (this);
    addChildComponent (slot.get());
    slot->setVisible (visible);
    return slot.get();
}

// Drawable buttons report as plain juce buttons, so their clicks are handled in buttonClicked. The
// strip is handed to the builder for this instead of being added as a change listener here.
VYXDrawableButton* ControlUnitContent::makeDrawableButton (const juce::XmlElement& w, std::unique_ptr<VYXDrawableButton>& slot)
{
    const auto name = w.getStringAttribute ("name");
    std::unique_ptr<VYXDrawableButton> button (createDrawableButtonFromSkin (services.skinManager, &w, name, this, false));
    if (slot != nullptr)
        removeChildComponent (slot.get());
    slot = std::move (button);
    if (slot == nullptr)
        return nullptr;
    slot->setComponentID (name);
    // Clicking one of these buttons does not take the keyboard focus from another widget.
    slot->setWantsKeyboardFocus (false);
    const auto title = w.getStringAttribute ("accessibilityLabel");
    // The screen reader title falls back to the tooltip the skin gave. A command tooltip is set by
    // the caller only afterwards and does not change this title.
    slot->setTitle (title.isNotEmpty() ? title : slot->getTooltip());
    addAndMakeVisible (slot.get());
    return slot.get();
}

// Builds a label from its skin entry. Only a clickable label registers the strip as listener, so
// presses on the purely informative ones never reach widgetChanged.
VYXLabelComponent* ControlUnitContent::makeLabel (const juce::XmlElement& w, std::unique_ptr<VYXLabelComponent>& slot,
                                                  bool visible, bool clickable)
{
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (services.skinManager, &w, p);
    std::unique_ptr<VYXLabelComponent> label (VYXLabelComponent::createFromSettings (p));
    if (slot != nullptr)
        removeChildComponent (slot.get());
    slot = std::move (label);
    if (slot == nullptr)
        return nullptr;
    slot->setComponentID (w.getStringAttribute ("name"));
    if (clickable)
    {
        slot->enableClickEvents (false);
        slot->addChangeListener (this);
    }
    addChildComponent (slot.get());
    // Set explicitly because addChildComponent does not make the label visible; warning and edited
    // labels start hidden and are shown by their update methods.
    slot->setVisible (visible);
    return slot.get();
}

// Builds an editable field. maxLength and allowed limit what can be typed, so the commit methods
// receive text of that shape, and wheel adds changing the value by mouse wheel.
TolmFxReadout* ControlUnitContent::makeReadout (const juce::XmlElement& w, std::unique_ptr<TolmFxReadout>& slot,
                                                int maxLength, const juce::String& allowed, bool wheel)
{
    ReadoutProperties p;
    TolmFxReadout::readSkinSettings (services.skinManager, &w, p);
    std::unique_ptr<TolmFxReadout> readout (TolmFxReadout::createFromSettings (p));
    if (slot != nullptr)
        removeChildComponent (slot.get());
    slot = std::move (readout);
    if (slot == nullptr)
        return nullptr;
    // The qualified call picks the component's name, since the parameter binding has a setName of
    // its own.
    slot->juce::Component::setName (w.getStringAttribute ("name"));
    slot->setComponentID (w.getStringAttribute ("name"));
    slot->setInputRestrictions (maxLength, allowed);
    if (wheel)
        slot->enableWheelEditing();
    // The cast selects the binding's listener list, the one whose messages changeListenerCallback
    // recognises by its cast to VYXEffectParam.
    static_cast<VYXEffectParam&> (*slot).addChangeListener (this);
    addAndMakeVisible (slot.get());
    return slot.get();
}

// Makes the whole row of scene buttons from a single skin entry: they share its look and size and
// differ in position, name and component id.
void ControlUnitContent::createSceneButtons (const juce::XmlElement& w)
{
    PaintedButtonProperties p;
    VYXPaintedButton::readSkinSettings (services.skinManager, &w, p);
    // Settings that did not load leave the existing scene buttons in place.
    if (! p.loaded)
        return;

    for (int i = 0; i < sceneCount; ++i)
    {
        auto& slot = sceneButtons[(size_t) i];
        if (slot != nullptr)
            removeChildComponent (slot.get());
        slot = VYXPaintedButton::createFromSettings (p);
        if (slot == nullptr)
            continue;
        // Four buttons to a row: index 5 lands in row 1, column 1, one step right of and one step
        // below the first button.
        const int row = i / 4, column = i % 4;
        // The steps come from slotSceneButton as it stands at this moment, so the skin has to list
        // that widget before btnScene for its steps to count here.
        slot->setBounds (p.x + column * slotSceneButton.deltaX, p.y + row * slotSceneButton.deltaY, p.width, p.height);
        // Names, titles and ids count from 1 while the array counts from 0: index 0 becomes "Scene
        // 1" with the id scene1.
        static_cast<VYXEffectParam&> (*slot).setName (juce::String (i + 1));
        slot->setLongName ("Scene " + juce::String (i + 1));
        slot->setTitle ("Scene " + juce::String (i + 1));
        slot->setComponentID ("scene" + juce::String (i + 1));
        slot->addChangeListener (this);
        addAndMakeVisible (slot.get());
    }
    // New buttons start untoggled, so the current scene is marked again.
    updateSceneButtons();
}

void ControlUnitContent::readWidget (const juce::XmlElement& w)
{
    // The readers are tried in turn and the chain stops at the first that knows the name. A name
    // none of them knows is ignored, so a skin may hold extra widgets.
    const auto name = w.getStringAttribute ("name");
    readPictureWidget (w, name) || readButtonWidget (w, name) || readLabelWidget (w, name)
        || readReadoutWidget (w, name) || readIndicatorWidget (w, name) || readCommandButtonWidget (w, name);
}

/** The pictures, slots, fields, the snapshot bubble and the drop colour. */
bool ControlUnitContent::readPictureWidget (const juce::XmlElement& w, const juce::String& name)
{
    auto* skin = services.skinManager;

    // Replaces one picture. Only a picture with child set becomes a component of the strip; the
    // background stays outside the tree, because paint draws it beneath everything else.
    const auto drawable = [&] (std::unique_ptr<juce::Drawable>& slot, bool visible, bool child)
    {
        if (slot != nullptr)
            removeChildComponent (slot.get());
        slot = createSkinDrawable (skin, &w);
        if (slot != nullptr && child)
        {
            // The picture lets mouse clicks through to what lies under it.
            slot->setInterceptsMouseClicks (false, false);
            addChildComponent (slot.get());
            slot->setVisible (visible);
        }
    };

    if (name == "svgBackground")
        drawable (svgBackground, false, false);   // painted by the strip itself
    else if (name == "svgConnected")
        drawable (svgConnected, false, true);
    else if (name == "svgDisonnected")
        drawable (svgDisconnected, true, true);
    else if (name == "svgInfo")
        drawable (svgInfo, true, true);
    else if (name == "slotSceneButton")
        readRoundedRectSkinSettings (&w, slotSceneButton);
    else if (name == "slotSnapshot")
        readRoundedRectSkinSettings (&w, slotSnapshot);
    else if (name == "slotSave")
        readRoundedRectSkinSettings (&w, slotSave);
    else if (name == "slotDivider")
        readRoundedRectSkinSettings (&w, slotDivider);
    else if (name == "fieldPreset")
        readPanelSkinSettings (&w, fieldPreset);
    else if (name == "fieldScene")
        readPanelSkinSettings (&w, fieldScene);
    else if (name == "fieldInfo")
        readPanelSkinSettings (&w, fieldInfo);
    else if (name == "snapshotBubble")
    {
        // An unknown font name keeps the bubble's present typeface; height and weight are applied
        // to either one.
        if (skin != nullptr)
            if (auto typeface = skin->getTypeface (w.getStringAttribute ("font")))
                bubbleFont = juce::Font (typeface);
        bubbleFont.setHeight ((float) skinDecimal (w, "fontSize", 15.0));
        bubbleFont.setBold (skinInteger (w, "fontBold") != 0);
        // The present colour serves as the default, so a skin that leaves the attribute out keeps
        // it.
        bubbleTextColour = skinColour (w, "fontColor", juce::Colour (bubbleTextColour)).getARGB();
        bubbleBackgroundColour = skinColour (w, "backgroundColor", juce::Colour (bubbleBackgroundColour)).getARGB();
        bubblePopMs = skinInteger (w, "bubblePopTime", 0);
    }
    else if (name == "fileDropTarget")
        dropColour = skinColour (w, "color", juce::Colour (dropColour)).getARGB();
    else
        return false;
    return true;
}

/** The strip's own buttons and the scene buttons. */
bool ControlUnitContent::readButtonWidget (const juce::XmlElement& w, const juce::String& name)
{
    if (name == "btnLogo")
        makeDrawableButton (w, btnLogo);
    else if (name == "btnPresetUp")
    {
        // The tooltip is set only on a button that was really made, since the builder may give
        // null.
        if (auto* b = makeDrawableButton (w, btnPresetUp))
            setTooltipCommand (*b, CMD_NEXT_PRESET);
    }
    else if (name == "btnPresetDown")
    {
        if (auto* b = makeDrawableButton (w, btnPresetDown))
            setTooltipCommand (*b, CMD_PREVIOUS_PRESET);
    }
    else if (name == "btnSceneUp")
        makeDrawableButton (w, btnSceneUp);
    else if (name == "btnSceneDown")
        makeDrawableButton (w, btnSceneDown);
    else if (name == "btnPresetPicker")
        makeDrawableButton (w, btnPresetPicker);
    else if (name == "btnScenePicker")
        makeDrawableButton (w, btnScenePicker);
    else if (name == "btnTap")
        makePaintedButton (w, btnTap, true);
    else if (name == "btnKpMasking")
    {
        // The button flips its own state on a click, so widgetChanged reads the new masking state
        // from it instead of tracking one.
        if (auto* b = makePaintedButton (w, btnKpMasking, true))
            b->setClickingTogglesState (true);
    }
    else if (name == "btnCpuInfo")
        makePaintedButton (w, btnCpuInfo, false);
    else if (name == "btnScene")
        createSceneButtons (w);
    else
        return false;
    return true;
}

/** The logo, CPU, connection, scene, snapshot, edited and amp labels. */
bool ControlUnitContent::readLabelWidget (const juce::XmlElement& w, const juce::String& name)
{
    if (name == "labelLogo")
        makeLabel (w, labelLogo, true, true);
    else if (name == "labelCpu")
        makeLabel (w, labelCpu, true, false);
    else if (name == "labelCpuWarning")
        makeLabel (w, labelCpuWarning, false, false);
    else if (name == "labelCpuOverload")
        makeLabel (w, labelCpuOverload, false, false);
    else if (name == "labelConnectedStatus")
        makeLabel (w, labelConnectedStatus, true, false);
    else if (name == "labelConnectedDevice")
        makeLabel (w, labelConnectedDevice, true, false);
    else if (name == "labelSceneSelect")
        makeLabel (w, labelSceneSelect, true, false);
    else if (name == "labelSnapshotArrow")
    {
        if (auto* label = makeLabel (w, labelSnapshotArrow, true, true))
        {
            label->setAlwaysOnTop (true);
            // The arrow is one glyph of the skin's symbol font; a skin whose
            // font keeps it elsewhere names the glyph as the label's text.
            if (! w.hasAttribute ("text"))
                label->setText (juce::String::charToString ((juce::juce_wchar) 0xC9), juce::dontSendNotification);
        }
    }
    else if (name == "labelEdited")
        makeLabel (w, labelEdited, false, false);
    else if (name == "labelInfoAmp1" || name == "labelInfoAmp2")
    {
        // Both amp labels share one code path and one component name, and a press on either
        // toggles the same popup.
        if (auto* label = makeLabel (w, name == "labelInfoAmp1" ? labelInfoAmp1 : labelInfoAmp2, true, true))
            label->juce::Component::setName ("AmpInfoPopopLauncher");
    }
    else
        return false;
    return true;
}

/** The preset and scene number and name fields and the tempo. */
bool ControlUnitContent::readReadoutWidget (const juce::XmlElement& w, const juce::String& name)
{
    if (name == "editPresetNumber")
    {
        // Up to four digits; the numeric range is set later by setPresetNumberRange, once the unit
        // is identified.
        if (auto* r = makeReadout (w, editPresetNumber, 4, digits(), true))
            setTooltipCommand (*r, CMD_CHANGE_PRESET);
    }
    else if (name == "editPresetName")
    {
        if (auto* r = makeReadout (w, editPresetName, 31, ReadoutProperties::printableAscii(), false))
            setTooltipCommand (*r, CMD_RENAME_PRESET);
    }
    else if (name == "editSceneNumber")
    {
        // The letter is allowed because the field shows scenes as S01 and the like, and three
        // characters hold exactly that form.
        if (auto* r = makeReadout (w, editSceneNumber, 3, "sS012345678", true))
            setTooltipCommand (*r, CMD_CHANGE_SCENE);
    }
    else if (name == "editSceneName")
    {
        if (auto* r = makeReadout (w, editSceneName, 31, ReadoutProperties::printableAscii(), false))
            setTooltipCommand (*r, CMD_RENAME_SCENE);
    }
    else if (name == "editTempo")
    {
        if (auto* r = makeReadout (w, editTempo, 3, digits(), false))
            r->setNumericInput (false, false, false, 0.0f, 0.0f);
    }
    else
        return false;
    return true;
}

/** The save and tempo LEDs and the CPU meter. */
bool ControlUnitContent::readIndicatorWidget (const juce::XmlElement& w, const juce::String& name)
{
    auto* skin = services.skinManager;
    if (name == "ledSave" || name == "ledTempo")
    {
        // A reference to the member itself, so the assignment below fills ledSave or ledTempo.
        auto& slot = name == "ledSave" ? ledSave : ledTempo;
        if (slot != nullptr)
            removeChildComponent (slot.get());
        slot = createLedFromSkin (skin, &w, name);
        if (slot != nullptr)
        {
            slot->setComponentID (name);
            // Starts disabled; for ledSave, refreshPresetAndScene enables it while the preset is
            // edited.
            slot->setEnabled (false);
            // The save LED sits on the save button, so it has to let clicks through to reach that
            // button.
            slot->setInterceptsMouseClicks (false, false);
            addAndMakeVisible (slot.get());
        }
    }
    else if (name == "meterCpu")
    {
        MeterProperties p;
        VYXMeter::readSkinSettings (&w, p);
        if (meterCpu != nullptr)
            removeChildComponent (meterCpu.get());
        meterCpu = VYXMeter::createFromSettings (p);
        if (meterCpu != nullptr)
        {
            meterCpu->setComponentID (name);
            addAndMakeVisible (meterCpu.get());
        }
    }
    else
        return false;
    return true;
}

/** The buttons that run a command (tuner, snapshot, save, the panels). */
bool ControlUnitContent::readCommandButtonWidget (const juce::XmlElement& w, const juce::String& name)
{
    for (const auto& row : commandButtons)
        if (name == row.name)
        {
            // Points at the member that belongs to the name. The final else is reached only by
            // btnSceneManager, the one table name the chain does not test.
            std::unique_ptr<VYXPaintedButton>* slot = nullptr;
            if (name == "btnTuner") slot = &btnTuner;
            else if (name == "btnSnapshot") slot = &btnSnapshot;
            else if (name == "btnSave") slot = &btnSave;
            else if (name == "btnControllers") slot = &btnControllers;
            else if (name == "btnQuickBuild") slot = &btnQuickBuild;
            else if (name == "btnBlockInfo") slot = &btnBlockInfo;
            else if (name == "btnSetup") slot = &btnSetup;
            else if (name == "btnPerform") slot = &btnPerform;
            else if (name == "btnPerPresetKp") slot = &btnPerPresetKp;
            else if (name == "btnSetlists") slot = &btnSetlists;
            else if (name == "btnFootControl") slot = &btnFootControl;
            else slot = &btnSceneManager;
            // A tooltip command of 0 in the table leaves the skin's tooltip alone, as for
            // btnSetup.
            if (auto* b = makePaintedButton (w, *slot, true))
                setTooltipCommand (*b, row.tooltip);
        }
    return false;
}

juce::Component* ControlUnitContent::findWidget (const juce::String& name) const
{
    // Searches direct children only, by the component id set when the widget was made. The first
    // match wins.
    for (auto* child : getChildren())
        if (child->getComponentID() == name)
            return child;
    // The save LED is a child of the save button and so is not found by the loop.
    if (ledSave != nullptr && name == "ledSave")
        return ledSave.get();
    return nullptr;
}

VYXPaintedButton* ControlUnitContent::getSceneButton (int index) const
{
    // The index counts from 0; an index outside the range gives null, as does a button the skin
    // did not provide.
    return juce::isPositiveAndBelow (index, sceneCount) ? sceneButtons[(size_t) index].get() : nullptr;
}

TolmFxReadout* ControlUnitContent::getReadout (const juce::String& name) const
{
    // Gives null both for an unknown name and for a widget of another type.
    return dynamic_cast<TolmFxReadout*> (findWidget (name));
}

VYXLabelComponent* ControlUnitContent::getLabel (const juce::String& name) const
{
    return dynamic_cast<VYXLabelComponent*> (findWidget (name));
}

juce::Drawable* ControlUnitContent::getConnectionDrawable (bool connectedOne) const noexcept
{
    return connectedOne ? svgConnected.get() : svgDisconnected.get();
}

//==============================================================================
// Painting and scaling.

void ControlUnitContent::paint (juce::Graphics& g)
{
    // Drawn from back to front: background, field panels, scene slots, single shapes, then the
    // drop outline. Child widgets are painted by JUCE on top of all of it.
    if (svgBackground != nullptr)
        svgBackground->draw (g, getAlpha());

    for (const auto* panel : { &fieldPreset, &fieldScene, &fieldInfo })
        if (! panel->bounds.isEmpty())
            paintSkinPanel (g, *panel);

    // A fill colour of 0 means the skin gave none, and the shape is left out.
    if (slotSceneButton.fillColour != 0)
    {
        // Uses the same steps as createSceneButtons, two rows of four, so that slots and buttons
        // line up.
        g.setColour (juce::Colour (slotSceneButton.fillColour));
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column)
                g.fillRoundedRectangle (slotSceneButton.bounds.translated ((float) (column * slotSceneButton.deltaX),
                                                                           (float) (row * slotSceneButton.deltaY)),
                                        slotSceneButton.radius);
    }

    for (const auto* shape : { &slotSnapshot, &slotSave, &slotDivider })
        if (shape->fillColour != 0)
            paintSkinRoundedRect (g, *shape);

    if (dropHighlight)
    {
        // The outline stands two pixels outside the target on each side, so it frames the field
        // instead of covering its edge.
        const auto area = dropRectangle.expanded (2).toFloat();
        juce::Path outline;
        outline.addRectangle (area);
        juce::Path dashed;
        const float dashes[] = { 3.0f, 3.0f };
        // createDashedStroke produces the outline of the finished dashes, three units on and three
        // off, which is why the result is filled and not stroked.
        juce::PathStrokeType (0.5f).createDashedStroke (dashed, outline, dashes, 2);
        g.setColour (juce::Colour (dropColour));
        g.fillPath (dashed);
    }
}

void ControlUnitContent::applyScaleFactor (bool apply) { applyScaleFactorTo (*this, apply); }

//==============================================================================
// Events.

void ControlUnitContent::invoke (int commandId)
{
    // Without a host, commands go nowhere and the click has no effect.
    if (services.host != nullptr)
        services.host->invokeCommand (commandId);
}

void ControlUnitContent::buttonClicked (juce::Button* b)
{
    // A missing button's slot is null too, so a null argument would match the first absent one
    // below.
    if (b == nullptr)
        return;
    if (b == btnPresetUp.get())
        invoke (CMD_NEXT_PRESET);
    else if (b == btnPresetDown.get())
        invoke (CMD_PREVIOUS_PRESET);
    else if (b == btnSceneUp.get())
        stepScene (true);
    else if (b == btnSceneDown.get())
        stepScene (false);
    else if (b == btnScenePicker.get())
        showSceneMenu();
    else if (b == btnPresetPicker.get())
        showPresetPicker();
    else if (b == btnLogo.get())
        invoke (aboutCommand);
}

// Sorts the sender into one of three kinds, in this order: the device manager, a widget, or else
// the main window. The device manager is tested by identity, the widgets by their parameter
// binding.
void ControlUnitContent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr)
        return;

    if (auto* dm = deviceManager(); dm != nullptr && source == dm)
    {
        // The message itself carries no data, so the event code is read from the manager at this
        // point.
        deviceEvent (dm->getEvent());
        return;
    }

    // The widgets report through their bindings; anything else is the main window.
    const auto* param = dynamic_cast<VYXEffectParam*> (source);
    if (param != nullptr)
    {
        widgetChanged (source);
        return;
    }

    // A change of the connection or the pause state; a strip without its
    // unit stays off whatever the pause state says.
    if (services.host != nullptr && services.host->getBroadcastEvent() == 1)
        setControlsEnabled (connected && ! services.host->isCommunicationPaused());
}

// Turns device manager events into strip state. Most work follows one pattern: some codes switch
// the controls off, others switch them on again, and a few do an extra step such as writing a file
// on the way.
void ControlUnitContent::deviceEvent (int code)
{
    switch (code)
    {
        // These codes switch the controls off, and they stay off until one of the codes below
        // arrives.
        case 3: case 7: case 9: case 15: case 19: case 21: case 33: case 35: case 37: case 39: case 41:
        case 43: case 45: case 47: case 49: case 55: case 65: case 115:
            setControlsEnabled (false);
            break;
        case DME_IDLE: case 10: case 20: case 22: case 40: case 46: case 50: case 66: case 116:
            setControlsEnabled (true);
            break;
        case DME_QUERY_DEVICE_VERSION_FINISHED:
            // The identity is read first, so the device label and preset range are right when the
            // controls come on.
            refreshDeviceInfo();
            setControlsEnabled (true);
            break;
        case DME_QUERY_DEVICE_NAME_FINISHED:
            setConnectedDeviceText (false, {});
            break;
        case DME_INITIALIZATION_FINISHED:
            if (services.host != nullptr)
                services.host->refreshAmpInfoIdentity();
            // Remembered here for updateAmpInfoLabels, which leaves the second label empty when
            // the unit has no second amp block.
            if (auto* dm = deviceManager())
                secondAmp = dm->isEffectAvailable (ampBlock2);
            if (services.host != nullptr)
                services.host->dropCachedMenus();
            setControlsEnabled (true);
            break;
        case DME_QUERY_ALL_PARAM_DEFS_FINISHED:
            if (services.host != nullptr)
                services.host->refreshAmpInfoIdentity();
            setControlsEnabled (true);
            break;
        case 34:
            if (btnSave != nullptr)
            {
                // The English text serves when no language file is loaded.
                juce::String text ("Preset saved.");
                if (services.languageFile != nullptr)
                    services.languageFile->getText (42, text);
                showBubble (*btnSave, text);
            }
            setControlsEnabled (true);
            break;
        case DME_FILE_SNAPSHOT_FINISHED:
            // The controls come on before the file is written, so they are already enabled
            // whatever happens during the writing.
            setControlsEnabled (true);
            writeSnapshotFile();
            break;
        case DME_FILE_EXPORT_SYSEX_FINISHED:
            setControlsEnabled (true);
            // The flag tells the two exports apart: false after the SysEx event, true after the
            // templates event below.
            savePresetFile (false);
            break;
        case DME_FILE_EXPORT_TEMPLATES_FINISHED:
            setControlsEnabled (true);
            savePresetFile (true);
            break;
        case 44: case 56:
            // The cached status is dropped, so until copyStatus brings a new one the displays
            // count it as invalid and show blanks.
            resetStatusCache();
            setControlsEnabled (true);
            break;
        case 48:
            setControlsEnabled (true);
            if (services.host != nullptr)
                services.host->exportPresetBundle();
            break;
        default:
            break;
    }
}

// Finds which widget sent the message and acts on its change code. The groups are tried in turn:
// scene buttons, save, command buttons, other clicks, committed fields, then pressed labels.
void ControlUnitContent::widgetChanged (juce::ChangeBroadcaster* source)
{
    // Not null here: the caller enters only after the same cast has succeeded.
    const auto* param = dynamic_cast<VYXEffectParam*> (source);
    const int code = param->getChangeCode();
    // Compares base pointers, because source is the ChangeBroadcaster part of the widget and the
    // cast adjusts the address to match. A null slot matches nothing.
    const auto is = [source] (const auto& widget)
    { return widget != nullptr && source == static_cast<juce::ChangeBroadcaster*> (widget.get()); };

    for (int i = 0; i < sceneCount; ++i)
        if (is (sceneButtons[(size_t) i]))
        {
            // The scene commands are consecutive, so index 0 invokes the command of scene 1 and
            // index 7 that of scene 8.
            if (code == VYXPaintedButton::clickCode)
                invoke (firstSceneCommand + i);
            // Returns for other codes too, since the sender is already identified and no later
            // group can match it.
            return;
        }

    if (is (btnSave))
    {
        if (code == VYXPaintedButton::clickCode)
            invoke (CMD_SAVE_PRESET);
        else if (code == VYXPaintedButton::rightPressCode)
            showSaveMenu();
        return;
    }

    // Holds pointers to the slots, not to the buttons, so an absent button stays in the table as a
    // null slot that never matches.
    const std::pair<const std::unique_ptr<VYXPaintedButton>*, int> commands[] = {
        { &btnTuner, CMD_TUNER },       { &btnSnapshot, CMD_SAVE_SNAPSHOT }, { &btnControllers, CMD_CONTROLLERS }, { &btnQuickBuild, CMD_QUICK_BUILD },
        { &btnBlockInfo, CMD_BLOCK_INFORMATION },   { &btnSetup, CMD_SETUP },    { &btnPerform, CMD_PERFORMANCE_CONTROLS },     { &btnFootControl, CMD_KP_EDIT },
        { &btnSceneManager, CMD_SCENE_MANAGER }, { &btnPerPresetKp, CMD_KP_PER_PRESET }, { &btnSetlists, CMD_KP_SETS_SONGS },
    };
    for (const auto& [button, command] : commands)
        if (is (*button))
        {
            if (code == VYXPaintedButton::clickCode)
                invoke (command);
            return;
        }

    if (code == VYXPaintedButton::clickCode)
    {
        // The time is taken when the message is handled, and tapTempo works from that count of
        // milliseconds.
        if (is (btnTap))
            tapTempo ((double) platform::getMillisecondCounter());
        else if (is (btnKpMasking))
            setNameMasking (btnKpMasking->getToggleState());
        else if (is (btnCpuInfo))
            showCpuInfo();
    }

    // Only finished edits count; the commit methods then read the text from the field itself.
    if (code == TolmFxReadout::committedCode)
        for (auto* readout : { editPresetNumber.get(), editPresetName.get(), editSceneNumber.get(), editSceneName.get(),
                               editTempo.get() })
            if (readout != nullptr && source == static_cast<juce::ChangeBroadcaster*> (readout))
            {
                commitReadout (*readout);
                return;
            }

    // Only labels that were made clickable can send this, since the others have no listener.
    if (code == VYXLabelComponent::pressCode)
    {
        if (is (labelSnapshotArrow))
            showSnapshotMenu();
        else if (is (labelInfoAmp1) || is (labelInfoAmp2))
        {
            if (services.host != nullptr)
                services.host->toggleAmpInfo();
        }
        else if (is (labelLogo))
            invoke (aboutCommand);
    }
}

// Routes a finished edit by field. Numbers and tempo go through their own commit methods, while
// names are queued to the device manager as typed and dropped when there is none.
void ControlUnitContent::commitReadout (TolmFxReadout& readout)
{
    const auto text = readout.getReadoutText();
    auto* dm = deviceManager();
    if (&readout == editPresetNumber.get())
        commitPresetNumber (text);
    else if (&readout == editPresetName.get())
    {
        if (dm != nullptr)
            dm->queueSetPresetName (text);
    }
    else if (&readout == editSceneNumber.get())
        commitSceneNumber (text);
    else if (&readout == editSceneName.get())
    {
        // The name belongs to the current scene of the cached status, so without a valid status
        // there is no scene to name.
        if (dm != nullptr && statusValid)
            dm->queueSetSceneName (status.getCurrentScene(), text);
    }
    else if (&readout == editTempo.get())
        commitTempo (text);
}

//==============================================================================
// Displays.

int ControlUnitContent::displayOffset() const noexcept
{
    // Added to the unit's 0-based preset number for display; 0 without settings.
    return services.settings != nullptr ? services.settings->commSettings.presetNumberOffset : 0;
}

void ControlUnitContent::updatePresetNumber()
{
    if (editPresetNumber == nullptr)
        return;
    // Preset 4 with an offset of 1 is shown as 005. An invalid status counts as 0 here and is
    // shown as an empty field.
    const int number = statusValid ? status.getPresetNumber() + displayOffset() : 0;
    // The field is left alone when validity, number and text all match the last update. An open
    // edit or a text changed by something else leads to a new write.
    auto& shown = shownInputs;
    if (shown.presetValid == statusValid && shown.presetShown == number && ! editPresetNumber->isEditing()
        && editPresetNumber->getDisplayText() == shown.presetText)
        return;
    shown.presetText = statusValid ? juce::String::formatted ("%03d", number) : juce::String();
    shown.presetValid = statusValid;
    shown.presetShown = number;
    editPresetNumber->setDisplayText (shown.presetText);
}

// Gives the trimmed names of the preset and of one scene, decoding them again only when their
// bytes change. A negative scene means none. Other scenes must lie in range, as the byte offset is
// taken from the number unchecked. The result refers to a member that the next call may overwrite.
const ControlUnitContent::StatusNames& ControlUnitContent::namesOfStatus (int scene)
{
    constexpr int n = StatusNames::nameBytes;
    // The key holds the preset's raw name bytes, then the scene's; the second half stays zero when
    // no scene is asked for.
    std::array<juce::uint8, 2 * n> key {};
    std::memcpy (key.data(), status.bytes.data() + 16, (size_t) n);
    if (scene >= 0)
        std::memcpy (key.data() + n, status.bytes.data() + 48 + n * scene, (size_t) n);
    // The scene number is compared as well as the bytes, which tells no scene from a scene whose
    // name bytes are all zero.
    if (shownNames.made && shownNames.scene == scene && shownNames.key == key)
        return shownNames;

    shownNames.made = true;
    shownNames.scene = scene;
    shownNames.key = key;
    shownNames.preset = status.getPresetName().trimEnd();
    shownNames.sceneName = scene >= 0 ? status.getSceneName (scene).trimEnd() : juce::String();
    return shownNames;
}

// Redraws the preset and scene fields from the cached status. With an invalid status the fields go
// blank and the edited marks go off, so it also serves to clear the strip after a disconnect.
void ControlUnitContent::refreshPresetAndScene()
{
    updatePresetNumber();
    const int scene = status.getCurrentScene();
    const bool edited = statusValid && status.isEdited();

    // A scene number outside the range counts as none, which keeps namesOfStatus from reading at
    // an offset beyond the scene names.
    const bool sceneShown = statusValid && juce::isPositiveAndBelow (scene, sceneCount);
    const auto& names = namesOfStatus (sceneShown ? scene : -1);
    if (editPresetName != nullptr)
        editPresetName->setDisplayText (statusValid ? names.preset : juce::String());
    if (editSceneName != nullptr)
        editSceneName->setDisplayText (sceneShown ? names.sceneName : juce::String());
    if (auto& shown = shownInputs; editSceneNumber != nullptr
        && ! (shown.sceneValid == statusValid && shown.sceneShown == scene && ! editSceneNumber->isEditing()
              && editSceneNumber->getDisplayText() == shown.sceneText))
    {
        // Scenes are shown from 1: scene 0 becomes S01.
        shown.sceneText = statusValid ? juce::String::formatted ("S%02d", scene + 1) : juce::String();
        shown.sceneValid = statusValid;
        shown.sceneShown = scene;
        editSceneNumber->setDisplayText (shown.sceneText);
    }
    // The label and the save LED show the same fact, so they are updated together.
    if (labelEdited != nullptr)
        labelEdited->setVisible (edited);
    if (ledSave != nullptr)
        ledSave->setEnabled (edited);
}

void ControlUnitContent::updateSceneButtons()
{
    // -1 matches no button, so an invalid status leaves them all off.
    const int scene = statusValid ? status.getCurrentScene() : -1;
    for (int i = 0; i < sceneCount; ++i)
        if (auto* b = sceneButtons[(size_t) i].get())
            b->setToggleState (i == scene, juce::dontSendNotification);
}

void ControlUnitContent::updateToolButtons()
{
    using Panel = ControlStripHost::ToolPanel;
    auto* host = services.host;
    const auto shown = [host] (Panel p) { return host != nullptr && host->isToolPanelShown (p); };

    // At most one of the eight tool buttons is lit. The panels are tested in order and the first
    // one shown wins; the block in the effect editor counts only when none of them is.
    VYXPaintedButton* lit = nullptr;
    if (shown (Panel::quickBuild)) lit = btnQuickBuild.get();
    else if (shown (Panel::performControls)) lit = btnPerform.get();
    else if (shown (Panel::switchEditor)) lit = btnFootControl.get();
    else if (shown (Panel::perPresetSwitchEditor)) lit = btnPerPresetKp.get();
    else if (shown (Panel::sceneManager)) lit = btnSceneManager.get();
    else if (shown (Panel::setLists)) lit = btnSetlists.get();
    else
    {
        const int block = host != nullptr ? host->getEditorBlockId() : 0;
        if (block == controlBlock) lit = btnControllers.get();
        else if (block == globalBlock) lit = btnSetup.get();
        else if (block == 201) lit = btnPerform.get();
    }

    for (auto* b : { btnQuickBuild.get(), btnPerform.get(), btnFootControl.get(), btnPerPresetKp.get(),
                     btnSceneManager.get(), btnSetlists.get(), btnControllers.get(), btnSetup.get() })
        if (b != nullptr)
            b->setToggleState (b == lit, juce::dontSendNotification);

    // Independent of the choice above: the block information can be on together with any panel.
    if (btnBlockInfo != nullptr)
        btnBlockInfo->setToggleState (host != nullptr && host->isBlockInfoShown(), juce::dontSendNotification);
}

// Takes the load in percent: 42.5 reads "CPU 42.5%" and puts the meter at 0.425. The meter and the
// info button take turns by the warning state, and at most one of the two warning labels shows.
void ControlUnitContent::updateCpu (float percent)
{
    const bool over = isCpuOverLimit();
    // An overload counts as a warning too, so the meter gives way in both cases.
    const bool warning = over || isCpuWarning (percent / 100.0f);

    auto& shown = shownInputs;
    // While over the limit the text is fixed, so a change of percent alone does not count. The
    // comparison with the label itself catches text set elsewhere, as the constructor does.
    if (labelCpu != nullptr
        && (shown.cpuText.isEmpty() || shown.cpuOver != over || (! over && shown.cpuPercent != percent)
            || labelCpu->getText() != shown.cpuText))
    {
        shown.cpuText = over ? juce::String ("CPU 100%") : juce::String::formatted ("CPU %.1f%%", (double) percent);
        shown.cpuOver = over;
        shown.cpuPercent = percent;
        labelCpu->setText (shown.cpuText, juce::dontSendNotification);
    }
    if (meterCpu != nullptr)
    {
        meterCpu->setLevel (percent / 100.0f);
        meterCpu->setVisible (! warning);
    }
    if (btnCpuInfo != nullptr)
        btnCpuInfo->setVisible (warning);
    if (labelCpuWarning != nullptr)
        labelCpuWarning->setVisible (warning && ! over);
    if (labelCpuOverload != nullptr)
        labelCpuOverload->setVisible (over);
}

void ControlUnitContent::updateAmpInfoLabels()
{
    auto& shown = shownInputs;
    // A label the skin does not have counts as up to date, so it cannot force an update each time.
    const auto stillShown = [] (VYXLabelComponent* label, const juce::String& text)
    {
        return label == nullptr || label->getText() == text;
    };
    // All inputs of the two texts are compared with those of the last update, so a new input to
    // textOf needs a copy and a comparison here as well.
    if (shown.ampsMade && shown.ampsSecond == secondAmp
        && std::equal (std::begin (ampPosition), std::end (ampPosition), std::begin (shown.ampsPosition))
        && std::equal (std::begin (ampChannel), std::end (ampChannel), std::begin (shown.ampsChannel))
        && std::equal (std::begin (ampText), std::end (ampText), std::begin (shown.ampsText))
        && stillShown (labelInfoAmp1.get(), shown.ampsLabel[0]) && stillShown (labelInfoAmp2.get(), shown.ampsLabel[1]))
        return;

    // A negative position gives "Amp 1: Not Used". Otherwise the channel becomes a letter: amp 0
    // on channel 1 with the text Clean gives "Amp 1: (B) Clean".
    const auto textOf = [this] (int amp)
    {
        const auto prefix = juce::String ("Amp ") + juce::String (amp + 1) + ": ";
        if (ampPosition[amp] < 0)
            return prefix + "Not Used";
        return prefix + "(" + juce::String::charToString ((juce::juce_wchar) ('A' + ampChannel[amp])) + ") " + ampText[amp];
    };
    shown.ampsMade = true;
    shown.ampsSecond = secondAmp;
    std::copy (std::begin (ampPosition), std::end (ampPosition), std::begin (shown.ampsPosition));
    std::copy (std::begin (ampChannel), std::end (ampChannel), std::begin (shown.ampsChannel));
    std::copy (std::begin (ampText), std::end (ampText), std::begin (shown.ampsText));
    shown.ampsLabel[0] = textOf (0);
    // Empty, not "Not Used", when the unit has no second amp block.
    shown.ampsLabel[1] = secondAmp ? textOf (1) : juce::String();
    if (labelInfoAmp1 != nullptr)
        labelInfoAmp1->setText (shown.ampsLabel[0], juce::dontSendNotification);
    if (labelInfoAmp2 != nullptr)
        labelInfoAmp2->setText (shown.ampsLabel[1], juce::dontSendNotification);
}

// With useGiven the text is shown as it is, and an empty one clears the label. Without it the
// argument is ignored and the label is built from the cached identity, or left empty while there
// is none.
void ControlUnitContent::setConnectedDeviceText (bool useGiven, const juce::String& text)
{
    if (labelConnectedDevice == nullptr)
        return;

    juce::String shown;
    if (useGiven)
        shown = text;
    else if (connected && identityConnected)
    {
        juce::String modelName, version;
        // The system information is optional, and null is passed while it has not been read.
        if (formatDeviceNameAndVersion (deviceInfo, modelName, version, systemInfoValid ? &systemInfo : nullptr))
        {
            if (auto* dm = deviceManager())
                unitName = dm->getDeviceName();
            // A unit named Stage gives "Stage: " before model and firmware; an unnamed one starts
            // with the model.
            shown = (unitName.isNotEmpty() ? unitName + ": " : juce::String()) + modelName + " FW: " + version;
        }
    }
    labelConnectedDevice->setText (shown, juce::dontSendNotification);
}

//==============================================================================
// Enablement.

std::array<TolmFxReadout*, 5> ControlUnitContent::readouts() const noexcept
{
    // Entries are null for fields the skin does not have, so callers test each one.
    return { editPresetNumber.get(), editPresetName.get(), editSceneNumber.get(), editSceneName.get(), editTempo.get() };
}

// Calls f on the buttons that follow the strip's enabled state, skipping absent ones. The logo
// button is not among them and so stays usable while the rest is off.
template <typename Function>
void ControlUnitContent::forEachEnabledButton (Function&& f) const
{
    // The casts give the list one element type, as painted and drawable buttons are different
    // classes.
    for (auto* b : { static_cast<juce::Component*> (btnTuner.get()), static_cast<juce::Component*> (btnTap.get()),
                     static_cast<juce::Component*> (btnPresetPicker.get()), static_cast<juce::Component*> (btnScenePicker.get()),
                     static_cast<juce::Component*> (btnPresetUp.get()), static_cast<juce::Component*> (btnPresetDown.get()),
                     static_cast<juce::Component*> (btnSceneUp.get()), static_cast<juce::Component*> (btnSceneDown.get()),
                     static_cast<juce::Component*> (btnSnapshot.get()), static_cast<juce::Component*> (btnSave.get()),
                     static_cast<juce::Component*> (btnControllers.get()), static_cast<juce::Component*> (btnQuickBuild.get()),
                     static_cast<juce::Component*> (btnBlockInfo.get()), static_cast<juce::Component*> (btnSetup.get()),
                     static_cast<juce::Component*> (btnPerform.get()), static_cast<juce::Component*> (btnSceneManager.get()),
                     static_cast<juce::Component*> (btnKpMasking.get()), static_cast<juce::Component*> (btnFootControl.get()),
                     static_cast<juce::Component*> (btnPerPresetKp.get()), static_cast<juce::Component*> (btnSetlists.get()),
                     static_cast<juce::Component*> (btnCpuInfo.get()) })
        if (b != nullptr)
            f (*b);
    for (const auto& b : sceneButtons)
        if (b != nullptr)
            f (*b);
}

// The main switch for buttons, fields and amp labels. It also drops the host's cached menus, so
// they are rebuilt with the new command states.
void ControlUnitContent::setControlsEnabled (bool enabled)
{
    forEachEnabledButton ([enabled] (juce::Component& c) { c.setEnabled (enabled); });
    setReadoutsEnabled (enabled);
    for (auto* label : { labelInfoAmp1.get(), labelInfoAmp2.get() })
        if (label != nullptr)
            label->setEnabled (enabled);
    if (services.host != nullptr)
        services.host->dropCachedMenus();
    // Remembered for updateButtonEnablement, which must not switch buttons on while the strip as a
    // whole is off.
    controlsEnabled = enabled;
}

bool ControlUnitContent::isAnyEditorOpen() const
{
    for (auto* r : readouts())
        if (r != nullptr && r->isEditing())
            return true;
    return false;
}

// Blocks the buttons while a field is being edited or the amp popup is open, and frees them
// afterwards. The fields are not touched, so the open editor keeps working.
void ControlUnitContent::updateButtonEnablement()
{
    // The main switch wins: closing an editor on a strip that is off leaves its buttons off.
    if (! controlsEnabled)
        return;
    const bool enabled = ! isAnyEditorOpen() && ! (services.host != nullptr && services.host->isAmpInfoShown());
    forEachEnabledButton ([enabled] (juce::Component& c) { c.setEnabled (enabled); });
}

void ControlUnitContent::setReadoutsEnabled (bool enabled)
{
    for (auto* r : readouts())
        if (r != nullptr)
            r->setEnabled (enabled);
}

//==============================================================================
// Connection and identity.

void ControlUnitContent::resetStatusCache()
{
    // Only the cached data is cleared; callers that want the displays to follow refresh them
    // afterwards, as setConnectionState does.
    statusValid = false;
    status.clear();
    // -1 makes the amp labels read "Not Used". The channels can stay, because they are not shown
    // for a negative position.
    ampPosition[0] = ampPosition[1] = -1;
    ampText[0].clear();
    ampText[1].clear();
}

// Stores a new status and the two amp positions without drawing; a negative position means the amp
// is not used.
void ControlUnitContent::copyStatus (const DeviceStatus& copied, int amp1Position, int amp2Position)
{
    statusValid = true;
    ampPosition[0] = amp1Position;
    ampPosition[1] = amp2Position;
    status = copied;
}

void ControlUnitContent::setConnectionState (bool isConnected)
{
    // A repeated report of the same state does nothing, so the reset below runs once per
    // disconnect.
    if (isConnected == connected)
        return;
    // Set before the rest, because the device label and the connection label both read it.
    connected = isConnected;

    if (! connected)
    {
        // Pending work is cancelled and the cached data cleared before the displays are redrawn,
        // since they draw from that data. Reversed, they would show the lost unit's values again.
        cancelAll();
        unitDisconnected();
        unitName.clear();
        identityConnected = false;
        resetStatusCache();
        updateCpu (0.0f);
        setConnectedDeviceText (true, {});
        refreshPresetAndScene();
        updateSceneButtons();
        updateToolButtons();
        updateAmpInfoLabels();
        setControlsEnabled (false);
    }

    // Runs for both directions. A new connection changes nothing else here; the controls come on
    // with the device events.
    updateConnectionLabel();
}

void ControlUnitContent::updateConnectionLabel()
{
    // Open ports alone say nothing: the unit counts as there once it has told
    // its version, and as gone as soon as an operation ends by a time-out.
    auto* dm = deviceManager();
    const bool answering = connected && dm != nullptr && dm->isUnitAnswering();
    // Both pictures are needed: if the skin lacks one, the other and the status text keep their
    // state.
    if (svgConnected != nullptr && svgDisconnected != nullptr)
    {
        svgConnected->setVisible (answering);
        svgDisconnected->setVisible (! answering);
        if (labelConnectedStatus != nullptr)
            labelConnectedStatus->setText (answering ? "Connected!" : "Disconnected!", juce::dontSendNotification);
    }
}

// Copies the unit's identity from the device manager, then updates what depends on it: the device
// label, the CPU threshold and the preset range. Without a device manager these are updated from
// the old copy.
void ControlUnitContent::refreshDeviceInfo()
{
    if (auto* dm = deviceManager())
    {
        identityConnected = dm->isConnected();
        dm->getDeviceInfo (deviceInfo);
        systemInfoValid = dm->getSysInfo (systemInfo);
        identityValid = dm->isDeviceInfoValid();
        model = deviceInfo.model;
        unitName = dm->getDeviceName();
        // Requests carry the identified unit's model byte.
        if (identityValid && (identityConnected || connected))
            setModelByte (model);
    }

    setConnectedDeviceText (false, {});
    applyCpuThreshold();

    setPresetNumberRange();
}

int ControlUnitContent::presetCount() const
{
    // An unidentified unit has 0 presets, and a negative count is raised to 0.
    const int count = identityConnected ? presetCountForModel (deviceInfo, systemInfoValid ? &systemInfo : nullptr) : 0;
    return juce::jmax (0, count);
}

void ControlUnitContent::setPresetNumberRange()
{
    if (editPresetNumber == nullptr)
        return;
    const auto offset = (float) displayOffset();
    // The range is in displayed numbers: 512 presets with an offset of 1 allow 1 to 512. It has to
    // be set again whenever the offset or the unit changes.
    editPresetNumber->setNumericInput (false, false, true, offset, (float) presetCount() + offset - 1.0f);
}

//==============================================================================
// Replies.

void ControlUnitContent::handleParameterText (const ParamValue& value)
{
    // Sorts a reply by block and parameter. Amp types and tempo are kept by the strip and recorded
    // in their trackers; any other value goes to the effect manager's store.
    if (value.blockId == ampBlock1 && value.parameterId == ampTypeParameter)
    {
        amp1Tracker.take (value.intValue);
        // Only the text is stored here; the label changes with the next updateAmpInfoLabels.
        ampText[0] = value.displayText;
    }
    else if (value.blockId == ampBlock2 && value.parameterId == ampTypeParameter)
    {
        amp2Tracker.take (value.intValue);
        ampText[1] = value.displayText;
    }
    else if (value.blockId == controlBlock && value.parameterId == tempoParameter)
    {
        tempoTracker.take (value.intValue);
        if (editTempo != nullptr)
            editTempo->setDisplayText (value.displayText.toUpperCase());
        // The period is recalculated only when the tempo changes.
        if (value.intValue != tempoBpm)
        {
            tempoBpm = value.intValue;
            // A tempo of 0 keeps the beat it had.
            if (tempoBpm > 0)
                beatPeriodMs = 60000 / tempoBpm;
        }
    }
    else if (auto* manager = services.comm.effectManager)
    {
        // Stored under the block's current channel, or channel 0 without a device manager.
        int channel = 0;
        if (auto* dm = deviceManager())
            dm->getBlockChannel (value.blockId, channel);
        manager->storeParameterValue (channel, value);
    }
}

void ControlUnitContent::handleParameterInt (const ParamValue& value)
{
    // Only two parameters of the global block matter here, and both end up in the settings;
    // replies from other blocks are ignored.
    if (value.blockId != globalBlock)
        return;
    if (value.parameterId == bankSizeParameter)
    {
        bankSizeTracker.take (value.intValue);
        // Only the low 16 bits are kept, as for the display offset below.
        if (services.settings != nullptr)
            services.settings->unitCommand67Value = value.intValue & 0xFFFF;
    }
    else if (value.parameterId == displayOffsetParameter)
    {
        displayOffsetTracker.take (value.intValue);
        // The stored offset is compared with the masked value, so a repeated reply does not set
        // the range again. The shown number picks up the new offset at the next
        // updatePresetNumber.
        if (services.settings != nullptr && services.settings->commSettings.presetNumberOffset != (value.intValue & 0xFFFF))
        {
            services.settings->commSettings.presetNumberOffset = value.intValue & 0xFFFF;
            // The readout's range starts at the number shown for preset 0.
            setPresetNumberRange();
        }
    }
}
