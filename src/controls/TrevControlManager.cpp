#include "controls/TrevControlManager.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/CabNameLabel.h"
#include "controls/ControlPlacement.h"
#include "controls/DeviceCabSource.h"
#include "controls/IrCabImportConverter.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvPaintedButton.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/EffectManager.h"
#include "model/layouts/EditorControl.h"
#include "model/layouts/EditorControlType.h"
#include "model/layouts/QvEditorControl.h"
#include "model/layouts/PageLayout.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "skin/ImageDepot.h"
#include "skin/SkinManager.h"
#include "widgets/list/SLC_ITEM.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include <cmath>

namespace
{
enum TypeIds
{
    firstKnob = 2,
    lastGlobalMixKnob = 3,
    lastKnob = 10,
    labelSliderTicks = 14,
    hslider = 15,
    firstSliderBar = 16,
    lastSliderBar = 17,
    firstToggle = 18,
    lastToggle = 28,
    firstPaintedButton = 29,
    lastPaintedButton = 31,
    btnBypass = 32,
    btnKillDry = 34,
    btnSquareReverse = 35,
    firstDropDown = 36,
    lastDropDown = 64,
    firstMeter = 66,
    meterRelHorzNoReadout = 71,
    lastMeter = 72,
    labelCabName = 75,
    sectionLabel = 73,
    labelBold = 74,
    labelModifier = 76,
    labelSeperator = 77,
    labelMenuArrow = 78,
    labelExpertHeader = 79,
    firstGraph = 81,
    lastGraph = 103,
    readoutCtrl = 104,
    readoutCtrl8 = 105,
    readoutCabNumber = 106,
    readoutValueFloat = 107,
    readoutValueInt = 108,
    readoutNameLong = 109,
    readoutNameShort = 110,
    readoutNameShortRO = 111,
    readoutMidiBlock = 112,
    readoutLeftLabel = 113,
    velkorControl = 114,
    emptyControl = 115,
    labelAttributed = 116,
    lastType = 117
};

constexpr int cabBlockType = 11;
constexpr int sceneMidiType = 53;

bool isReadoutCtrl (int type)
{
    return type == readoutCtrl || type == readoutCtrl8 || (type >= readoutNameLong && type <= readoutNameShortRO)
           || type == readoutLeftLabel;
}

template <typename Record>
const Record* find (const std::map<juce::String, Record>& records, const juce::String& name)
{
    const auto it = records.find (name);
    return it != records.end() ? &it->second : nullptr;
}
} // namespace

TrevControlManager::TrevControlManager (const Services& s) : services (s)
{
    if (auto* unit = dynamic_cast<TQ5DeviceManager*> (services.deviceManager))
        cabSource = std::make_unique<DeviceCabSource> (*unit);
}

TrevControlManager::~TrevControlManager() = default;

const juce::StringArray& TrevControlManager::knobTemplateNames()
{
    static const juce::StringArray names { "knob", "knobCompact", "knobSmall", "knobMini", "knobMiniWide",
                                           "knobMiniReadout", "knobMiniReadout2", "knobMiniTight", "knobPerform" };
    return names;
}

const juce::StringArray& TrevControlManager::sliderTemplateNames()
{
    static const juce::StringArray names { "slider", "sliderMiniA", "sliderMiniB", "hslider" };
    return names;
}

const juce::StringArray& TrevControlManager::sliderBarTemplateNames()
{
    static const juce::StringArray names { "sliderExpert", "sliderThin2Line" };
    return names;
}

const juce::StringArray& TrevControlManager::paintedButtonTemplateNames()
{
    static const juce::StringArray names { "btnRectangle", "btnRectangleLong", "btnSquare" };
    return names;
}

const juce::StringArray& TrevControlManager::labelTemplateNames()
{
    static const juce::StringArray names { "labelSliderTicks", "sectionLabel",   "labelBold",
                                           "labelCabName",     "labelModifier",  "labelSeperator",
                                           "emptyControl",     "labelMenuArrow", "labelExpertHeader" };
    return names;
}

const juce::StringArray& TrevControlManager::readoutTemplateNames()
{
    static const juce::StringArray names { "readoutValueFloat", "readoutValueInt", "readoutMidiBlock" };
    return names;
}

const juce::StringArray& TrevControlManager::toggleTemplateNames()
{
    static const juce::StringArray names { "toggle",
                                           "toggleHorz",
                                           "toggle-halfwidth",
                                           "toggleCompact",
                                           "toggle-looper-record",
                                           "toggle-looper-play",
                                           "toggle-looper-overdub",
                                           "toggle-looper-once",
                                           "toggle-looper-reverse",
                                           "toggle-looper-undo",
                                           "togglePerform" };
    return names;
}

const juce::StringArray& TrevControlManager::paramButtonTemplateNames()
{
    // btnKillDry has no template of its own: it is drawn as btnBypass.
    static const juce::StringArray names { "btnBypass", "btnIgnoreScene", "btnSquareReverse" };
    return names;
}

const juce::StringArray& TrevControlManager::dropDownTemplateNames()
{
    // dropdown1mhz is not read on its own: it copies dropdown1 (loadGenericControls).
    static const juce::StringArray names {
        "dropdown1",          "dropdown1LFO",           "dropdown1LFO-Off",      "dropdown1Tight",
        "dropdown1TightXtra", "dropdown1Tight1Line",    "dropdown1p5",           "dropdown1p5Tight",
        "dropdown1p5Tight1Line", "dropdown1p5ThinTight1Line", "dropdown1p5NoLabel", "dropdown1p5Mini",
        "dropdownThin1Line",  "dropdownThin2Line",      "dropdownCompact",       "dropdownCompact2",
        "dropdownCompact3",   "dropdownNoLabel",        "dropdownMini",          "dropdownMiniReadout",
        "dropdownCabBank",    "dropdownCabVelkor",      "dropdownPerform",       "dropdownLeftLabel",
        "dropdownLeftLabelShort", "dropdownLeftLabelLong", "dropdownExpert",     "dropdownExpertSmall",
        "dropdownNamType"
    };
    return names;
}

const juce::StringArray& TrevControlManager::meterTemplateNames()
{
    static const juce::StringArray names { "meterRelVertNoReadout", "meterVuVert",           "meterGainVert",
                                           "meterGainVertShort",    "meterGainVertNoReadout", "meterRelHorzNoReadout",
                                           "meterGainHeadroom" };
    return names;
}

const juce::StringArray& TrevControlManager::graphTemplateNames()
{
    static const juce::StringArray names {
        "graph3",      "graph4",        "graph_eq",          "graph_lfo",     "graph_trem",    "graph_phaser",
        "graph_reverb", "graph_filter", "graph_megatap",     "graph_modifier", "graph_comp_studio", "graph_peq",
        "graph_adsr",  "graph_adsr_marker", "graph_rta",     "graph_eqMatch", "graph_eqMatch2", "graph_eqMatch3",
        "graph_looper", "graph_cab",    "graph_cabZoom",     "graph_cab_mm",  "graph_cabZoom_mm"
    };
    return names;
}

const juce::StringArray& TrevControlManager::readoutCtrlTemplateNames()
{
    static const juce::StringArray names { "readoutCtrl",        "readoutCtrl8",    "readoutNameLong",
                                           "readoutNameShort",   "readoutNameShortRO", "readoutLeftLabel" };
    return names;
}

void TrevControlManager::loadGenericControls (const SkinManager* skin)
{
    auto* root = skin != nullptr ? skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("GenericControls") : nullptr;
    if (section == nullptr)
        return;

    for (auto* e : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = e->getStringAttribute ("name");
        if (knobTemplateNames().contains (name, false))
            QvRotaryKnob::readSkinSettings (skin, e, knobs[name]);
        else if (sliderTemplateNames().contains (name, false))
            QvSliderComponent::readSkinSettings (skin, e, sliders[name]);
        else if (sliderBarTemplateNames().contains (name, false))
            VYXSliderBar::readSkinSettings (skin, e, sliderBars[name]);
        else if (paintedButtonTemplateNames().contains (name, false))
            VYXPaintedButton::readSkinSettings (skin, e, paintedButtons[name]);
        else if (labelTemplateNames().contains (name, false))
            VYXLabelComponent::readSkinSettings (skin, e, labels[name]);
        else if (readoutTemplateNames().contains (name, false))
            TolmFxReadout::readSkinSettings (skin, e, readouts[name]);
        else if (toggleTemplateNames().contains (name, false))
            QvToggleCtrl::readSkinSettings (skin, e, toggles[name]);
        else if (paramButtonTemplateNames().contains (name, false))
            QvPaintedButton::readSkinSettings (skin, e, paramButtons[name]);
        else if (dropDownTemplateNames().contains (name, false))
            DropDownCtrl::readSkinSettings (skin, e, dropDowns[name]);
        else if (name == "dropdown1mhz")
        {
            // A copy of dropdown1 as it stands at this point of the document,
            // with a caption that may squeeze further.
            auto copy = dropDowns.count ("dropdown1") != 0 ? dropDowns["dropdown1"] : DropDownProperties();
            copy.label.minHorizontalScale = skinDecimal (*e, "minHorzScale", 0.7);
            dropDowns[name] = copy;
        }
        else if (meterTemplateNames().contains (name, false))
            QvMeterCtrl::readSkinSettings (skin, e, meters[name]);
        else if (graphTemplateNames().contains (name, false))
            QvGraphCtrl::readSkinSettings (skin, e, graphs[name]);
        else if (readoutCtrlTemplateNames().contains (name, false))
            QvReadoutCtrl::readSkinSettings (skin, e, readoutCtrls[name]);
        else if (name == "readoutCabNumber")
            CabNumReadout::readSkinSettings (skin, e, cabNumReadouts[name]);
        else if (name == "velkorControl")
            VelkorControl::readSkinSettings (skin, e, velkorControls[name]);
        else if (name == "labelAttributed")
            AttributedLabel::readSkinSettings (skin, e, attributedLabels[name]);
    }
}

bool TrevControlManager::hasTemplate (const juce::String& name) const
{
    return knobs.count (name) + sliders.count (name) + sliderBars.count (name) + paintedButtons.count (name)
               + labels.count (name) + readouts.count (name) + toggles.count (name) + paramButtons.count (name)
               + dropDowns.count (name) + meters.count (name) + graphs.count (name) + readoutCtrls.count (name)
               + cabNumReadouts.count (name) + velkorControls.count (name) + attributedLabels.count (name)
           > 0;
}

bool TrevControlManager::getItemKindCaption (int kind, ItemKindCaption& out) const
{
    out = ItemKindCaption();
    const auto* badge = services.imageDepot != nullptr ? services.imageDepot->getCabBadge (kind) : nullptr;
    if (badge == nullptr || badge->letter.isEmpty())
        return false;
    out.present = true;
    out.text = badge->letter;
    out.colour = badge->colour;
    out.word = badge->word;
    out.kind = kind;
    return true;
}

void TrevControlManager::applyItemKindBadge (SLC_ITEM* item, int kind) const
{
    if (item == nullptr)
        return;
    ItemKindCaption caption;
    if (getItemKindCaption (kind, caption))
    {
        item->badge.shown = true;
        item->badge.text = caption.text;
        item->badge.colour = juce::Colour (caption.colour);
        item->badge.accessibleText = caption.word;
        item->badge.value = caption.kind;
        item->showIcon = false;
        item->ownerFlag = false;
        return;
    }
    if (services.imageDepot != nullptr)
        if (auto* icon = services.imageDepot->getCabIcon (kind))
        {
            item->setIcon (icon);
            item->showIcon = true;
            item->iconWidth = services.imageDepot->getCabIconWidth();
            return;
        }
    // Neither badge nor icon: the owner's flag tells a standard item from the rest.
    item->ownerFlag = kind == 0;
}

VYXLabelComponent* TrevControlManager::createMenuArrowLabel (const LabelProperties* settings) const
{
    auto* label = new VYXLabelComponent();
    if (settings == nullptr)
        settings = find (labels, "labelMenuArrow");
    if (settings != nullptr)
        VYXLabelComponent::applySettings (*label, *settings);
    // The arrow is one glyph of the skin's symbol font; a skin whose symbol
    // font keeps the arrow at another code point names it as the text.
    const auto arrow = settings != nullptr && settings->text.isNotEmpty() ? settings->text
                                                                           : juce::String::charToString ((juce::juce_wchar) 0xC9);
    label->setText (arrow, juce::dontSendNotification);
    label->setAlwaysOnTop (true);
    label->enableClickEvents (false);
    return label;
}

VYXEffectParam* TrevControlManager::createControl (juce::uint16 argumentBlock, const EditorControl* entry,
                                                   const PageLayout* page, bool mixer, PickerWindow* picker)
{
    if (entry == nullptr)
        return nullptr;
    const auto* qv = dynamic_cast<const QvEditorControl*> (entry);

    const juce::uint16 blockId = entry->hasBlock ? entry->block : argumentBlock;
    const int type = entry->type;
    if (type < 1 || type > lastType)
        return nullptr;
    const auto templateName = editorControlTypeName (type);

    int scene = 0;
    if (services.deviceManager != nullptr && effectTypeOfBlock (blockId) == sceneMidiType)
    {
        DeviceStatus status;
        if (services.deviceManager->getStatus (status))
            scene = status.getCurrentScene();
    }
    const int parameterId = ControlPlacement::resolveParameterId (blockId, *entry, scene);
    const int modifierId = entry->hasModifierParameter ? (int) (juce::uint16) entry->modifierParameterId : parameterId;

    int units = 0;
    float rangeMin = 0.0f, rangeMax = 0.0f, rawMaximum = 0.0f;
    bool modifierFlag = false;
    if (services.effectManager != nullptr && parameterId >= 0)
        if (auto definition = services.effectManager->findParameterDefinition (blockId, (juce::uint16) parameterId))
        {
            const auto v = definition->getValues();
            units = definition->getKind();
            const float m = v.displayScale;
            rangeMin = v.minimum * m;
            rangeMax = v.maximum * m;
            rawMaximum = v.maximum;
            modifierFlag = (v.flags & 1) != 0;
        }

    const int globalMixId = ControlPlacement::globalMixParameterOf (blockId, parameterId);
    const auto position = ControlPlacement::positionOf (*entry, page, mixer);

    std::unique_ptr<juce::Component> widget;
    VYXEffectParam* binding = nullptr;
    QvRotaryKnob* knob = nullptr;
    VYXSliderBar* sliderBar = nullptr;
    QvDropDownCtrl* dropDown = nullptr;
    QvMeterCtrl* meter = nullptr;
    QvGraphCtrl* graph = nullptr;

    auto take = [&] (auto* made) {
        widget.reset (made);
        binding = made;
    };

    if (type >= firstKnob && type <= lastKnob)
    {
        if (const auto* record = find (knobs, templateName))
        {
            const bool globalMix = type <= lastGlobalMixKnob && globalMixId != -1;
            knob = QvRotaryKnob::createFromSettings (*record, entry->name, globalMix, (juce::uint16) globalMixId);
            take (knob);
        }
    }
    else if ((type >= 11 && type <= 13) || type == hslider)
    {
        if (const auto* record = find (sliders, templateName))
            take (QvSliderComponent::createFromSettings (*record, entry->name));
    }
    else if (type >= firstSliderBar && type <= lastSliderBar)
    {
        if (const auto* record = find (sliderBars, templateName))
        {
            sliderBar = VYXSliderBar::createFromSettings (*record);
            take (sliderBar);
        }
    }
    else if (type >= firstPaintedButton && type <= lastPaintedButton)
    {
        if (const auto* record = find (paintedButtons, templateName))
        {
            auto* button = VYXPaintedButton::createFromSettings (*record);
            if (button != nullptr)
                button->setWantsKeyboardFocus (true);
            take (button);
        }
    }
    else if (type == labelMenuArrow)
    {
        take (createMenuArrowLabel());
    }
    else if (type == labelSliderTicks || type == sectionLabel || type == labelBold || type == labelModifier
             || type == labelSeperator || type == labelExpertHeader || type == emptyControl)
    {
        if (const auto* record = find (labels, templateName))
            if (auto* label = VYXLabelComponent::createFromSettings (*record))
            {
                take (label);
                if (type == sectionLabel)
                {
                    // Columns need a page; without one, or without either count, the
                    // pixel count and then the template's own width hold.
                    int width = label->getWidth();
                    if (qv != nullptr && qv->sectionLabelColumnCount > 0 && page != nullptr)
                        width = qv->sectionLabelColumnCount * page->parametersSpacingX;
                    else if (qv != nullptr && qv->sectionLabelPixelCount > 0)
                        width = qv->sectionLabelPixelCount;
                    label->setSize (width, label->getHeight());
                    label->setText (entry->name, juce::dontSendNotification);
                }
                else if (type == labelBold || type == labelModifier || type == labelExpertHeader)
                {
                    label->setText (entry->name, juce::dontSendNotification);
                    fitLabelWidthToText (*label);
                    if (type != labelBold)
                        label->enableClickEvents (false);
                }
                else if (type == labelSeperator)
                {
                    if (qv != nullptr)
                        label->setSize (label->getWidth(), qv->separatorHeight);
                }
                else if (type == emptyControl)
                {
                    label->setVisible (false);
                }
            }
    }
    else if (type == readoutValueFloat || type == readoutValueInt || type == readoutMidiBlock)
    {
        if (const auto* record = find (readouts, templateName))
            if (auto* readout = TolmFxReadout::createFromSettings (*record))
            {
                take (readout);
                if (type == readoutMidiBlock)
                    readout->setInputRestrictions (3, "0123456789");
                else
                {
                    readout->setDisplayText ("0");
                    readout->setInputRestrictions (4, type == readoutValueFloat ? ".-0123456789" : "-0123456789");
                }
            }
    }

    else if (type >= firstToggle && type <= lastToggle)
    {
        static const ToggleProperties defaults;
        const auto* record = find (toggles, templateName);
        take (QvToggleCtrl::createFromSettings (record != nullptr ? *record : defaults));
    }
    else if (type >= btnBypass && type <= btnSquareReverse)
    {
        if (const auto* record = find (paramButtons, type == btnKillDry ? juce::String ("btnBypass") : templateName))
            take (QvPaintedButton::createFromSettings (*record));
    }
    else if (type >= firstDropDown && type <= lastDropDown)
    {
        const auto* record = find (dropDowns, templateName);
        dropDown = QvDropDownCtrl::createFromSettings (record != nullptr ? *record : DropDownProperties());
        take (dropDown);
    }
    else if (type >= firstMeter && type <= lastMeter)
    {
        const auto* record = find (meters, templateName);
        meter = QvMeterCtrl::createFromSettings (record != nullptr ? *record : MeterCtrlProperties());
        take (meter);
        if (type == meterRelHorzNoReadout)
            meter->setWantsKeyboardFocus (false);
        else if (qv != nullptr)
        {
            meter->setDbRange (qv->minDb, qv->maxDb);
            meter->setMarker (qv->useMarker, juce::Colour (qv->markerColour));
        }
    }
    else if (type == labelCabName)
    {
        if (const auto* record = find (labels, templateName))
            if (auto* label = CabNameLabel::createFromSettings (*record, { cabSource.get(), services.configuration, services.languageFile, makeIrCabImportConverter }))
            {
                take (label);
                label->juce::Component::setName (entry->name);
            }
    }
    else if (type >= firstGraph && type <= lastGraph)
    {
        const auto* record = find (graphs, templateName);
        graph = QvGraphCtrl::createFromSettings (record != nullptr ? *record : GraphProperties());
        take (graph);
    }
    else if (isReadoutCtrl (type))
    {
        const auto* record = find (readoutCtrls, templateName);
        auto* readout = QvReadoutCtrl::createFromSettings (record != nullptr ? *record : ReadoutCtrlProperties());
        take (readout);
        if (auto* field = readout->getField())
        {
            if (type == readoutNameLong || type == readoutNameShort)
                field->setInputRestrictions (31, ReadoutProperties::printableAscii());
            else if (type == readoutLeftLabel)
                field->setInputRestrictions (3, "-0123456789");
        }
    }
    else if (type == readoutCabNumber)
    {
        if (const auto* record = find (cabNumReadouts, templateName))
        {
            auto* readout = CabNumReadout::createFromSettings (*record);
            take (readout);
            // The slot's value counts cabinets from 0, so its range is the
            // bank: a typed number past it becomes the bank's last cabinet.
            if (std::isfinite (rawMaximum) && rawMaximum >= 0.0f && rawMaximum < 65535.0f)
                readout->setBankSize ((int) rawMaximum + 1);
        }
    }
    else if (type == velkorControl)
    {
        if (const auto* record = find (velkorControls, templateName))
            take (VelkorControl::createFromSettings (*record));
    }
    else if (type == labelAttributed)
    {
        if (const auto* record = find (attributedLabels, templateName); record != nullptr && qv != nullptr)
            take (AttributedLabel::createFromSettings (services.skinManager, *record, qv->attributedText,
                                                       qv->attributedWidth, qv->attributedHeight));
    }

    if (binding == nullptr)
        return nullptr;

    widget->setTopLeftPosition (position);

    if (dropDown != nullptr)
    {
        juce::StringArray shortTexts, names;
        juce::Array<int> values, extras;
        if (parameterId >= 0
            && buildChoiceList (blockId, (juce::uint16) parameterId, shortTexts, names, values, extras))
        {
            dropDown->closePicker();
            dropDown->setPickerAndItemsFromArrays (picker, shortTexts, names, values, extras, 0);
        }
    }

    // Binding.
    binding->setBlockId (blockId);
    if (parameterId >= 0)
        binding->setParameterId ((juce::uint16) parameterId);
    binding->setUnits (units);
    binding->setValueRange (rangeMin, rangeMax);
    binding->setDynamicParamInfo (entry->dynamicParamInfo);
    binding->setName (entry->name);
    binding->setModifierAttached (modifierFlag);
    binding->setModifierParamId ((juce::int16) modifierId);
    if (entry->hasControllingParameter)
    {
        binding->setControllingParameter (entry->controllingParameterId);
        for (auto v : entry->controllingValues)
            binding->addControllingValue ((juce::uint16) v);
        for (auto& s : entry->controllingStringValues)
            binding->addControllingStringValue (s);
    }
    if (knob != nullptr && knob->getPushButton() != nullptr)
        if (auto* secondary = binding->getSecondaryControl())
        {
            secondary->setBlockId (blockId);
            secondary->setParameterId ((juce::uint16) globalMixId);
        }
    if (qv != nullptr)
    {
        if (qv->message != QvEditorControl::noMessage)
            binding->setMessageId (qv->message);
        // A toggle message makes a push button keep its state (the Cab's
        // mute and solo buttons show and send it).
        if (qv->message == QvEditorControl::MESSAGE_TOGGLE)
            if (auto* button = dynamic_cast<VYXPaintedButton*> (binding))
                button->setToggleable (true);
        binding->setDisabledText (qv->disabledText);
        if (qv->hasSecondaryParameter)
            binding->setSecondaryParameterId ((juce::uint16) qv->secondaryParameterId);
        if (qv->dynamicParamId)
            binding->setDynamicParamId (qv->dynamicParameterId);
        if (knob != nullptr && qv->hasLabelColour && knob->getCaptionLabel() != nullptr)
            knob->getCaptionLabel()->setColour (juce::Label::textColourId, juce::Colour (qv->labelColour));
    }

    const auto* settings = services.configuration;

    if (knob != nullptr)
    {
        knob->setAngleRange (300.0f);
        if (settings != nullptr)
        {
            if (settings->knobTracking == 1)
                knob->setDragMode (0);
            else if (settings->knobTracking == 2)
                knob->setDragMode (1);
        }
        const int contrast = settings != nullptr ? settings->knobContrast : 3;
        knob->setArcOpacity (contrast == 1 ? 0.5f : contrast == 2 ? 0.75f : 1.0f);
        knob->setEnableCondition (true, '(');

        const int direction = qv != nullptr ? qv->knobDirection : QvEditorControl::knobForward;
        switch (ControlPlacement::arcStartOf (blockId, parameterId, direction))
        {
            case ControlPlacement::ArcStart::maximum: knob->setArcDirection (1); break;
            case ControlPlacement::ArcStart::centre: knob->setArcOriginToCentre(); break;
            case ControlPlacement::ArcStart::minimum: knob->setArcDirection (0); break;
        }
    }

    if (sliderBar != nullptr)
    {
        sliderBar->enableDisabledMarker();
        sliderBar->disableScrollWheel();
        const int direction = qv != nullptr ? qv->knobDirection : QvEditorControl::knobForward;
        sliderBar->setFillMode (direction == QvEditorControl::knobReverse ? 1 : direction == QvEditorControl::knobBipolar ? 2 : 0);
    }

    if (meter != nullptr)
    {
        const int contrast = settings != nullptr ? settings->knobContrast : 3;
        meter->setOpacity (contrast == 1 ? 0.5f : contrast == 2 ? 0.75f : 1.0f);
    }

    for (auto id : entry->lockParameters)
        if (! binding->isLockParam (id))
            binding->addLockParam ((juce::uint16) id);

    if (settings != nullptr)
    {
        if (settings->mouseScrolling == 1)
            binding->setWheelReversed (false);
        else if (settings->mouseScrolling == 2)
            binding->setWheelReversed (true);
        else if (settings->mouseScrolling == 3)
            binding->setWheelEnabled (false);
    }
    binding->setWheelStepMode (ControlPlacement::wheelStepModeOf (units, type));

    widget->setName (entry->name);

    if (graph != nullptr && qv != nullptr)
    {
        for (auto index : qv->graphIndices)
            if (index >= 0 && index < QvGraphCtrl::traceCount)
            {
                graph->enableTrace (index);
                if ((juce::uint16) qv->graphMarkerX != 0xffff)
                    graph->setMarkerParams (index, (juce::uint16) qv->graphMarkerX, (juce::uint16) qv->graphMarkerY);
            }
        graph->setOscilloscope (qv->graphOScope);
    }

    // The cab block's speaker-type lists show their number with the name.
    if (dropDown != nullptr && blockId != 0 && effectTypeOfBlock (blockId) == cabBlockType && parameterId >= 85
        && parameterId <= 88)
    {
        dropDown->setShortTextAndName (true);
        dropDown->setSelectedIndex (dropDown->getShownIndex(), false);
    }

    widget.release(); // the caller owns it from here
    return binding;
}

juce::DrawableComposite* createSkinDrawable (const SkinManager* skin, const juce::XmlElement* element)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;
    std::unique_ptr<juce::Drawable> copy (skin->getDrawable (element->getStringAttribute ("image"), true));
    auto* composite = dynamic_cast<juce::DrawableComposite*> (copy.get());
    if (composite == nullptr)
        return nullptr;
    copy.release();
    const auto x = (float) element->getIntAttribute ("positionX");
    const auto y = (float) element->getIntAttribute ("positionY");
    composite->setBoundingBox ({ x, y, (float) composite->getWidth(), (float) composite->getHeight() });
    return composite;
}
