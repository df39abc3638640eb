/*
 * Builds the controls of the effect pages from skin templates and layout entries.
 * loadGenericControls sorts the skin's elements into one map of records per widget kind.
 * createControl then works in a fixed order: it describes the entry, makes the widget from its
 * record, places it, fills its list, binds the parameter, applies the user's settings and finishes
 * graphs and lists. A ControlSpec carries the facts about the entry, a MadeControl the widget
 * under construction. The type number leads to the template name, and that name to the record.
 */
#include "controls/TrevControlManager.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/CabNameLabel.h"
#include "controls/ControlPlacement.h"
#include "controls/DeviceCabSource.h"
#include "controls/IrCabImportConverter.h"
#include "controls/NamMetadataText.h"
#include "controls/NamModelDropdown.h"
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
// Type numbers as layout entries carry them. The first/last pairs bound ranges that the make
// methods test with >= and <=, so moving one bound hands a type to another widget class: slider
// bars end at 17 and toggles begin at 18. Types 11 to 13 have no name here and are tested as plain
// numbers in makeValueWidget.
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
    dropdownNamType = 65,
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
    textNamMetadata = 80,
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
    textNamNote = 117,
    lastType = 117
};

// Both are compared with the result of effectTypeOfBlock. The cab type matters to
// finishGraphAndList, the scene type to describeControl.
constexpr int cabBlockType = 11;
constexpr int sceneMidiType = 53;

// Covers 104, 105, 109 to 111 and 113. The numbers between them, 106 to 108 and 112, belong to
// other readout classes and have their own branches in makeReadoutWidget.
bool isReadoutCtrl (int type)
{
    return type == readoutCtrl || type == readoutCtrl8 || (type >= readoutNameLong && type <= readoutNameShortRO)
           || type == readoutLeftLabel;
}

// Looks a record up without creating it, unlike operator[], so a missing template stays missing.
// The pointer remains valid while the entry is in the map, since std::map does not move its
// elements.
template <typename Record>
const Record* find (const std::map<juce::String, Record>& records, const juce::String& name)
{
    const auto it = records.find (name);
    return it != records.end() ? &it->second : nullptr;
}
} // namespace

TrevControlManager::TrevControlManager (const Services& s) : services (s)
{
    // With another kind of device manager, or none, cabSource stays null, and the cab name labels
    // are handed that null source.
    if (auto* unit = dynamic_cast<TQ5DeviceManager*> (services.deviceManager))
        cabSource = std::make_unique<DeviceCabSource> (*unit);
}

TrevControlManager::~TrevControlManager() = default;

// This list and its siblings below decide which reader loadGenericControls gives an element. The
// comparison is case-sensitive, and a name must also equal what editorControlTypeName returns for
// the type, or createControl will not find the record. Each list is built on the first call and
// shared afterwards.
const juce::StringArray& TrevControlManager::knobTemplateNames()
{
    static const juce::StringArray names { "knob", "knobCompact", "knobSmall", "knobMini", "knobMiniWide",
                                           "knobMiniReadout", "knobMiniReadout2", "knobMiniTight", "knobPerform" };
    return names;
}

// "hslider" shares the record and class of the upright sliders, but its type number 15 stands
// apart from 11 to 13, so makeValueWidget tests for it separately.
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

// Separators and the empty control are plain labels too; shapeLabel gives them their form.
// "labelAttributed" is absent because it has a record type of its own.
const juce::StringArray& TrevControlManager::labelTemplateNames()
{
    static const juce::StringArray names { "labelSliderTicks", "sectionLabel",   "labelBold",
                                           "labelCabName",     "labelModifier",  "labelSeperator",
                                           "emptyControl",     "labelMenuArrow", "labelExpertHeader" };
    return names;
}

// These three are bare TolmFxReadout fields. The readouts in readoutCtrlTemplateNames use a
// different record and class, so a name must not move from one list to the other.
const juce::StringArray& TrevControlManager::readoutTemplateNames()
{
    static const juce::StringArray names { "readoutValueFloat", "readoutValueInt", "readoutMidiBlock" };
    return names;
}

// A toggle type without an element in the skin is still made, from a default record, so a gap here
// shows as a bare control and not as a missing one.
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
    // Without the section nothing is touched, and records from an earlier load stay in use.
    if (section == nullptr)
        return;

    for (auto* e : section->getChildWithTagNameIterator ("Widget"))
    {
        // operator[] creates the record on first sight of a name, and a later element of that name
        // is read into the same record. The maps are not cleared first, so a name that a second
        // skin lacks keeps its earlier record.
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
            // This is the one attribute taken from the element itself; without it the caption may
            // shrink to 0.7 of its width. The document order matters: a dropdown1 element that
            // follows no longer reaches this copy.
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
        else if (name == "textNamMetadata" || name == "textNamNote")
            NamMetadataText::readSkinSettings (skin, *e, namTexts[name]);
    }
}

// count gives 0 or 1 per map and, unlike operator[], adds nothing, so asking for a name has no
// side effect. A new record map has to join this sum, or its templates will be reported as absent.
bool TrevControlManager::hasTemplate (const juce::String& name) const
{
    return knobs.count (name) + sliders.count (name) + sliderBars.count (name) + paintedButtons.count (name)
               + labels.count (name) + readouts.count (name) + toggles.count (name) + paramButtons.count (name)
               + dropDowns.count (name) + meters.count (name) + graphs.count (name) + readoutCtrls.count (name)
               + cabNumReadouts.count (name) + velkorControls.count (name) + attributedLabels.count (name)
               + namTexts.count (name)
           > 0;
}

bool TrevControlManager::getItemKindCaption (int kind, ItemKindCaption& out) const
{
    // Resetting first means that a false result leaves a blank caption. A badge with an empty
    // letter counts as no badge, which sends applyItemKindBadge on to the icon.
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

// Tries three ways to mark the kind and stops at the first that works: a letter badge, an icon,
// then the owner flag alone.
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
        // The badge replaces the other two marks, so an item that carried an icon or the flag
        // before shows only its letter.
        item->showIcon = false;
        item->ownerFlag = false;
        return;
    }
    if (services.imageDepot != nullptr)
        if (auto* icon = services.imageDepot->getCabIcon (kind))
        {
            item->setIcon (icon);
            item->showIcon = true;
            // The width comes from the depot and not from this icon, so the items of a list share
            // one icon column.
            item->iconWidth = services.imageDepot->getCabIconWidth();
            return;
        }
    // Neither badge nor icon: the owner's flag tells a standard item from the rest.
    item->ownerFlag = kind == 0;
}

std::unique_ptr<VYXLabelComponent> TrevControlManager::createMenuArrowLabel (const LabelProperties* settings) const
{
    auto label = std::make_unique<VYXLabelComponent>();
    // Settings passed in win over the skin's template. With neither, the label keeps its default
    // looks and still gets its arrow text below.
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
    // The arrow stays above its siblings, and its own click events are switched off.
    label->enableClickEvents (false);
    return label;
}

// What the later steps need to know about one entry, gathered by describeControl and passed on as
// const. The pointers are borrowed from the layout, so a spec must not outlive the createControl
// call that made it.
struct TrevControlManager::ControlSpec
{
    const EditorControl* entry = nullptr;
    // Null when the entry is a plain EditorControl, so each use has to test it first.
    const QvEditorControl* qv = nullptr;
    const PageLayout* page = nullptr;
    juce::uint16 blockId = 0;
    int type = 0;
    juce::String templateName;
    // -1 stands for "none". Converted to an unsigned 16-bit id it would read 65535, which is why
    // parameterId is tested for >= 0 before it is converted.
    int parameterId = -1, modifierId = -1, globalMixId = -1;
    int units = 0;
    // The range is scaled for display, while rawMaximum keeps the definition's own number, from
    // which the cab number readout works out its bank size.
    float rangeMin = 0.0f, rangeMax = 0.0f, rawMaximum = 0.0f;
    bool modifierFlag = false;
    juce::Point<int> position;
};

// The widget under construction, owned through its component side. binding and the typed pointers
// refer to that same object; a typed pointer is null when the widget is of another class, and the
// later steps test these pointers instead of the type number.
struct TrevControlManager::MadeControl
{
    std::unique_ptr<juce::Component> widget;
    VYXEffectParam* binding = nullptr;
    QvRotaryKnob* knob = nullptr;
    VYXSliderBar* sliderBar = nullptr;
    QvDropDownCtrl* dropDown = nullptr;
    QvMeterCtrl* meter = nullptr;
    QvGraphCtrl* graph = nullptr;

    // Takes over a freshly made widget and notes its parameter side through the implicit
    // conversion to VYXEffectParam. The raw pointer is fetched before the move, which empties the
    // argument. A factory that returned nullptr leaves binding null, and createControl then gives
    // up on the entry.
    template <typename Widget>
    Widget* take (std::unique_ptr<Widget> made)
    {
        auto* raw = made.get();
        binding = raw;
        widget = std::move (made);
        return raw;
    }
};

std::unique_ptr<VYXEffectParam> TrevControlManager::createControl (juce::uint16 argumentBlock, const EditorControl* entry,
                                                                   const PageLayout* page, bool mixer, PickerWindow* picker)
{
    if (entry == nullptr)
        return nullptr;
    const int type = entry->type;
    // Numbers outside the enum stop here, before a template name is looked up for them. Type 1
    // passes, but none of the make methods claims it, so it ends as nullptr a few steps later.
    if (type < 1 || type > lastType)
        return nullptr;

    const auto spec = describeControl (argumentBlock, *entry, page, mixer);
    MadeControl made;
    // The chain stops at the first method that knows the type. A method also returns true when it
    // knows the type but found no template, so the result to test is the binding and not the
    // chain's value.
    makeValueWidget (spec, made) || makeLabelWidget (spec, made) || makeReadoutWidget (spec, made);
    if (made.binding == nullptr)
        return nullptr;

    made.widget->setTopLeftPosition (spec.position);
    // The list has to be filled before finishGraphAndList, which selects the shown item again. The
    // picker may be null.
    fillChoiceList (spec, made, picker);
    bindControl (spec, made);
    applyUserSettings (spec, made);
    // Through the Component pointer this sets the component's name; bindControl has already given
    // the parameter side its own.
    made.widget->setName (entry->name);
    finishGraphAndList (spec, made);

    // The binding is the widget's parameter side: the one object is handed
    // out through it.
    made.widget.release();
    // The caller deletes the whole widget through this base class, which therefore needs a virtual
    // destructor. Between the release above and this line nothing owns the object, so no step that
    // can fail may come between them.
    return std::unique_ptr<VYXEffectParam> (made.binding);
}

TrevControlManager::ControlSpec TrevControlManager::describeControl (juce::uint16 argumentBlock, const EditorControl& entry,
                                                                     const PageLayout* page, bool mixer) const
{
    ControlSpec spec;
    spec.entry = &entry;
    spec.qv = dynamic_cast<const QvEditorControl*> (&entry);
    spec.page = page;
    // A block named by the entry wins over the block of the page, so one page can mix controls of
    // several blocks.
    spec.blockId = entry.hasBlock ? entry.block : argumentBlock;
    spec.type = entry.type;
    spec.templateName = editorControlTypeName (spec.type);

    int scene = 0;
    // The scene is asked for only with this block type. For other blocks, and when the status
    // cannot be read, scene 0 goes into the parameter lookup.
    if (services.deviceManager != nullptr && effectTypeOfBlock (spec.blockId) == sceneMidiType)
    {
        DeviceStatus status;
        if (services.deviceManager->getStatus (status))
            scene = status.getCurrentScene();
    }
    spec.parameterId = ControlPlacement::resolveParameterId (spec.blockId, entry, scene);
    // Without a modifier parameter of its own the entry uses the control's parameter. The cast
    // keeps the low 16 bits, so a stored -1 becomes 65535 here and is not taken for the "none" of
    // a missing parameter.
    spec.modifierId = entry.hasModifierParameter ? (int) (juce::uint16) entry.modifierParameterId : spec.parameterId;

    if (services.effectManager != nullptr && spec.parameterId >= 0)
        if (auto definition = services.effectManager->findParameterDefinition (spec.blockId, (juce::uint16) spec.parameterId))
        {
            const auto v = definition->getValues();
            spec.units = definition->getKind();
            // A definition running from 0 to 1 with a display scale of 100 gives the range 0 to
            // 100, while rawMaximum stays 1. Without a definition the range and units stay zero.
            const float m = v.displayScale;
            spec.rangeMin = v.minimum * m;
            spec.rangeMax = v.maximum * m;
            spec.rawMaximum = v.maximum;
            // Only bit 0 counts: flags of 5 set it, flags of 4 do not. bindControl passes it on as
            // the modifier-attached state.
            spec.modifierFlag = (v.flags & 1) != 0;
        }

    spec.globalMixId = ControlPlacement::globalMixParameterOf (spec.blockId, spec.parameterId);
    spec.position = ControlPlacement::positionOf (entry, page, mixer);
    return spec;
}

/** Knobs, sliders, buttons, toggles, drop-downs, meters, graphs and the
    velkor control; false for a type of another kind. */
bool TrevControlManager::makeValueWidget (const ControlSpec& spec, MadeControl& made) const
{
    // A missing template is treated in two ways. Knobs, sliders, slider bars, painted and
    // parameter buttons, the velkor control and the NAM texts are then not made at all, while
    // toggles, drop-downs, meters and graphs are made from a default record.
    const int type = spec.type;
    const auto& name = spec.templateName;

    if (type >= firstKnob && type <= lastKnob)
    {
        if (const auto* record = find (knobs, name))
        {
            // Only types 2 and 3 can carry the global-mix button, and only if the parameter has a
            // global-mix partner. Type 4 with such a partner still becomes an ordinary knob.
            const bool globalMix = type <= lastGlobalMixKnob && spec.globalMixId != -1;
            made.knob = made.take (QvRotaryKnob::createFromSettings (*record, spec.entry->name, globalMix,
                                                                     (juce::uint16) spec.globalMixId));
        }
    }
    else if ((type >= 11 && type <= 13) || type == hslider)
    {
        // Reached for 11, 12, 13 and 15. Number 14 between them is the tick label, which
        // makeLabelWidget builds.
        if (const auto* record = find (sliders, name))
            made.take (QvSliderComponent::createFromSettings (*record, spec.entry->name));
    }
    else if (type >= firstSliderBar && type <= lastSliderBar)
    {
        if (const auto* record = find (sliderBars, name))
            made.sliderBar = made.take (VYXSliderBar::createFromSettings (*record));
    }
    else if (type >= firstPaintedButton && type <= lastPaintedButton)
    {
        // Focus is set only on a button that was really made, since the factory's result is tested
        // as well as the record.
        if (const auto* record = find (paintedButtons, name))
            if (auto* button = made.take (VYXPaintedButton::createFromSettings (*record)))
                button->setWantsKeyboardFocus (true);
    }
    else if (type >= firstToggle && type <= lastToggle)
    {
        static const ToggleProperties defaults;
        const auto* record = find (toggles, name);
        made.take (QvToggleCtrl::createFromSettings (record != nullptr ? *record : defaults));
    }
    else if (type >= btnBypass && type <= btnSquareReverse)
    {
        // Type 33 has no name in the enum but lies in this range, and is looked up under its own
        // template name.
        if (const auto* record = find (paramButtons, type == btnKillDry ? juce::String ("btnBypass") : name))
            made.take (QvPaintedButton::createFromSettings (*record));
    }
    else if (type >= firstDropDown && type <= lastDropDown)
    {
        const auto* record = find (dropDowns, name);
        // The conditional yields a temporary in both cases, a copy of the record or a default one.
        // It lasts until the end of this statement, so the factory must copy what it wants to
        // keep.
        made.dropDown = made.take (QvDropDownCtrl::createFromSettings (record != nullptr ? *record : DropDownProperties()));
    }
    else if (type == dropdownNamType)
    {
        made.dropDown = made.take (makeNamModelDropdown());
    }
    else if (type >= firstMeter && type <= lastMeter)
    {
        const auto* record = find (meters, name);
        auto* meter = made.meter = made.take (QvMeterCtrl::createFromSettings (record != nullptr ? *record : MeterCtrlProperties()));
        // Type 71 takes no keyboard focus, and it gets neither dB range nor marker even when the
        // entry holds them. The other meters get both from an extended entry.
        if (type == meterRelHorzNoReadout)
            meter->setWantsKeyboardFocus (false);
        else if (spec.qv != nullptr)
        {
            meter->setDbRange (spec.qv->minDb, spec.qv->maxDb);
            meter->setMarker (spec.qv->useMarker, juce::Colour (spec.qv->markerColour));
        }
    }
    else if (type >= firstGraph && type <= lastGraph)
    {
        const auto* record = find (graphs, name);
        made.graph = made.take (QvGraphCtrl::createFromSettings (record != nullptr ? *record : GraphProperties()));
    }
    else if (type == velkorControl)
    {
        if (const auto* record = find (velkorControls, name))
            made.take (VelkorControl::createFromSettings (*record));
    }
    else if (type == textNamMetadata || type == textNamNote)
    {
        if (const auto* record = find (namTexts, name))
            made.take (NamMetadataText::createFromSettings (*record));
    }
    else
    {
        return false;
    }
    // True says only that the type belongs to this method. The widget may still be absent, for
    // want of a template.
    return true;
}

std::unique_ptr<NamModelDropdown> TrevControlManager::makeNamModelDropdown() const
{
    // Made with the record's default looks when the skin has no template.
    const auto* record = find (dropDowns, "dropdownNamType");
    auto dropDown = NamModelDropdown::createFromSettings (record != nullptr ? *record : DropDownProperties());
    dropDown->showManageButton = true;
    dropDown->showCurrentMarker = true;
    dropDown->autoColumnWidths = true;
    dropDown->pickerButtonsEnabled = false;
    // The field shows the short text together with the name, the same mode finishGraphAndList
    // gives the cab block's lists.
    dropDown->setShortTextAndName (true);
    if (auto* unit = services.deviceManager)
    {
        dropDown->setDeviceModel ((juce::uint8) unit->getModelId());
        // The callback keeps the bare device manager pointer and is called after this method has
        // returned, so the manager must outlive the drop-down.
        dropDown->setMetadataSource ([unit] (int index, VYX_NAM::NAM_METADATA& out)
                                     { return unit->getNamModelMetadata (index, out); });
    }
    if (const auto* depot = services.imageDepot)
        dropDown->setSlotImages (depot->getDrawable (ImageDepot::namGearAmpKey), depot->getDrawable (ImageDepot::namGearCabKey),
                                 depot->getDrawable (ImageDepot::namGearPedalKey), depot->getDrawable (ImageDepot::namGearModelKey),
                                 depot->getNamBadgeCellSize(), depot->getNamBadgeCellGap());
    return dropDown;
}

/** The labels: captions, section titles, separators, the menu arrow, the
    cabinet name and the attributed text; false for a type of another kind. */
bool TrevControlManager::makeLabelWidget (const ControlSpec& spec, MadeControl& made) const
{
    const int type = spec.type;
    const auto* qv = spec.qv;

    if (type == labelMenuArrow)
    {
        // No template is needed here, since createMenuArrowLabel copes without one.
        made.take (createMenuArrowLabel());
    }
    else if (type == labelSliderTicks || type == sectionLabel || type == labelBold || type == labelModifier
             || type == labelSeperator || type == labelExpertHeader || type == emptyControl)
    {
        if (const auto* record = find (labels, spec.templateName))
            if (auto* label = made.take (VYXLabelComponent::createFromSettings (*record)))
                shapeLabel (spec, *label);
    }
    else if (type == labelCabName)
    {
        // The label is handed a bare pointer to cabSource, which this manager owns, so the label
        // must not use it once the manager is gone.
        if (const auto* record = find (labels, spec.templateName))
            if (auto* label = made.take (CabNameLabel::createFromSettings (
                    *record, { cabSource.get(), services.configuration, services.languageFile, makeIrCabImportConverter })))
                label->juce::Component::setName (spec.entry->name);
    }
    else if (type == labelAttributed)
    {
        // The text and its size live in the extended entry, so a plain entry makes no label even
        // when the template exists.
        if (const auto* record = find (attributedLabels, spec.templateName); record != nullptr && qv != nullptr)
            made.take (AttributedLabel::createFromSettings (services.skinManager, *record, qv->attributedText,
                                                            qv->attributedWidth, qv->attributedHeight));
    }
    else
    {
        return false;
    }
    return true;
}

void TrevControlManager::shapeLabel (const ControlSpec& spec, VYXLabelComponent& label) const
{
    // labelSliderTicks matches none of the branches below and keeps its template's size and text.
    const int type = spec.type;
    const auto* qv = spec.qv;
    if (type == sectionLabel)
    {
        // Columns need a page; without one, or without either count, the
        // pixel count and then the template's own width hold.
        int width = label.getWidth();
        // Three columns at a spacing of 80 give a width of 240, and a pixel count in the same
        // entry is then ignored.
        if (qv != nullptr && qv->sectionLabelColumnCount > 0 && spec.page != nullptr)
            width = qv->sectionLabelColumnCount * spec.page->parametersSpacingX;
        else if (qv != nullptr && qv->sectionLabelPixelCount > 0)
            width = qv->sectionLabelPixelCount;
        label.setSize (width, label.getHeight());
        label.setText (spec.entry->name, juce::dontSendNotification);
    }
    else if (type == labelBold || type == labelModifier || type == labelExpertHeader)
    {
        label.setText (spec.entry->name, juce::dontSendNotification);
        // The width follows the text, so the text has to be set first. Bold labels keep their
        // click events; modifier labels and expert headers lose them.
        fitLabelWidthToText (label);
        if (type != labelBold)
            label.enableClickEvents (false);
    }
    else if (type == labelSeperator)
    {
        // The width comes from the template and the height from the entry, so one template serves
        // separators of any length.
        if (qv != nullptr)
            label.setSize (label.getWidth(), qv->separatorHeight);
    }
    else if (type == emptyControl)
    {
        // The control is hidden, yet it is still placed and bound to its parameter like the
        // others.
        label.setVisible (false);
    }
}

/** The readouts: typed values, names, MIDI block numbers and the cabinet
    number; false for a type of another kind. */
bool TrevControlManager::makeReadoutWidget (const ControlSpec& spec, MadeControl& made) const
{
    const int type = spec.type;

    if (type == readoutValueFloat || type == readoutValueInt || type == readoutMidiBlock)
    {
        if (const auto* record = find (readouts, spec.templateName))
            if (auto* readout = made.take (TolmFxReadout::createFromSettings (*record)))
            {
                // A block number takes up to three digits. The value readouts take up to four
                // characters, sign and point included, so -999 fits, and 12.5 fits in the float
                // kind; the integer kind refuses the point.
                if (type == readoutMidiBlock)
                    readout->setInputRestrictions (3, "0123456789");
                else
                {
                    // A value readout shows 0 until a value arrives.
                    readout->setDisplayText ("0");
                    readout->setInputRestrictions (4, type == readoutValueFloat ? ".-0123456789" : "-0123456789");
                }
            }
    }
    else if (isReadoutCtrl (type))
    {
        const auto* record = find (readoutCtrls, spec.templateName);
        auto* readout = made.take (QvReadoutCtrl::createFromSettings (record != nullptr ? *record : ReadoutCtrlProperties()));
        if (auto* field = readout->getField())
        {
            // Names take up to 31 printable characters. The left-label kind takes three
            // characters, so it ranges from -99 to 999. The remaining kinds keep the limits they
            // were made with.
            if (type == readoutNameLong || type == readoutNameShort)
                field->setInputRestrictions (31, ReadoutProperties::printableAscii());
            else if (type == readoutLeftLabel)
                field->setInputRestrictions (3, "-0123456789");
        }
    }
    else if (type == readoutCabNumber)
    {
        if (const auto* record = find (cabNumReadouts, spec.templateName))
        {
            auto* readout = made.take (CabNumReadout::createFromSettings (*record));
            // The slot's value counts cabinets from 0, so its range is the
            // bank: a typed number past it becomes the bank's last cabinet.
            const float rawMaximum = spec.rawMaximum;
            // A raw maximum of 1023 gives a bank of 1024. The tests come before the cast because
            // converting NaN, infinity or a float too large for int is undefined; a value that
            // fails them leaves the readout's bank size as it was made.
            if (std::isfinite (rawMaximum) && rawMaximum >= 0.0f && rawMaximum < 65535.0f)
                readout->setBankSize ((int) rawMaximum + 1);
        }
    }
    else
    {
        return false;
    }
    return true;
}

void TrevControlManager::fillChoiceList (const ControlSpec& spec, MadeControl& made, PickerWindow* picker)
{
    // Only drop-downs have a list. buildChoiceList can be overridden, so each unit decides which
    // parameters have choices; when it returns false the drop-down keeps the items it was made
    // with.
    if (made.dropDown == nullptr)
        return;
    juce::StringArray shortTexts, names;
    juce::Array<int> values, extras;
    if (spec.parameterId >= 0
        && buildChoiceList (spec.blockId, (juce::uint16) spec.parameterId, shortTexts, names, values, extras))
    {
        // The picker is closed before the items are replaced, so it cannot go on showing the old
        // ones.
        made.dropDown->closePicker();
        made.dropDown->setPickerAndItemsFromArrays (picker, shortTexts, names, values, extras, 0);
    }
}

/** The binding's parameter, range, modifier, controlling parameter, lock
    parameters and the layout entry's extras. */
void TrevControlManager::bindControl (const ControlSpec& spec, MadeControl& made) const
{
    auto* binding = made.binding;
    const auto& entry = *spec.entry;
    binding->setBlockId (spec.blockId);
    // Without a parameter the binding keeps its initial id, where a converted -1 would have stored
    // 65535.
    if (spec.parameterId >= 0)
        binding->setParameterId ((juce::uint16) spec.parameterId);
    binding->setUnits (spec.units);
    binding->setValueRange (spec.rangeMin, spec.rangeMax);
    binding->setDynamicParamInfo (entry.dynamicParamInfo);
    binding->setName (entry.name);
    binding->setModifierAttached (spec.modifierFlag);
    // The signed argument carries -1 as "none". An id of 65535 arrives as -1 too, and ids from
    // 32768 up turn negative.
    binding->setModifierParamId ((juce::int16) spec.modifierId);
    // Number and text values are both handed over, since an entry may name the controlling states
    // either way.
    if (entry.hasControllingParameter)
    {
        binding->setControllingParameter (entry.controllingParameterId);
        for (auto v : entry.controllingValues)
            binding->addControllingValue ((juce::uint16) v);
        for (auto& s : entry.controllingStringValues)
            binding->addControllingStringValue (s);
    }
    // The push button comes with the global-mix flag, which makeValueWidget sets only for a
    // globalMixId other than -1, so the cast below works on a real id.
    if (made.knob != nullptr && made.knob->getPushButton() != nullptr)
        if (auto* secondary = binding->getSecondaryControl())
        {
            secondary->setBlockId (spec.blockId);
            secondary->setParameterId ((juce::uint16) spec.globalMixId);
        }
    if (const auto* qv = spec.qv)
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
        // The entry's colour replaces the one the template gave the caption, so this has to run
        // after the knob was made.
        if (made.knob != nullptr && qv->hasLabelColour && made.knob->getCaptionLabel() != nullptr)
            made.knob->getCaptionLabel()->setColour (juce::Label::textColourId, juce::Colour (qv->labelColour));
    }
}

/** What the user's settings and the entry's direction say of knobs, slider
    bars, meters and the wheel. */
void TrevControlManager::applyUserSettings (const ControlSpec& spec, MadeControl& made) const
{
    const auto* settings = services.configuration;
    const int contrast = settings != nullptr ? settings->knobContrast : 3;
    // Contrast 1 gives half opacity and 2 three quarters; other values, and the 3 used without
    // settings, give full opacity. Knob arcs and meters share the result.
    const float opacity = contrast == 1 ? 0.5f : contrast == 2 ? 0.75f : 1.0f;
    const int direction = spec.qv != nullptr ? spec.qv->knobDirection : QvEditorControl::knobForward;

    if (auto* knob = made.knob)
    {
        // The travel is set first because a centred arc, chosen below, starts from the middle of
        // that travel.
        knob->setAngleRange (300.0f);
        if (settings != nullptr)
        {
            // Setting 1 selects drag mode 0 and setting 2 drag mode 1; another value leaves the
            // knob's own mode.
            if (settings->knobTracking == 1)
                knob->setDragMode (0);
            else if (settings->knobTracking == 2)
                knob->setDragMode (1);
        }
        knob->setArcOpacity (opacity);
        knob->setEnableCondition (true, '(');

        // The start of the arc is asked for per block and parameter, with the entry's direction as
        // one input, whereas the slider bars below follow the direction alone.
        switch (ControlPlacement::arcStartOf (spec.blockId, spec.parameterId, direction))
        {
            case ControlPlacement::ArcStart::maximum: knob->setArcDirection (1); break;
            case ControlPlacement::ArcStart::centre: knob->setArcOriginToCentre(); break;
            case ControlPlacement::ArcStart::minimum: knob->setArcDirection (0); break;
        }
    }

    if (auto* sliderBar = made.sliderBar)
    {
        sliderBar->enableDisabledMarker();
        sliderBar->disableScrollWheel();
        // Reverse fills in mode 1 and bipolar in mode 2, the same numbers setArcDirection uses;
        // any other direction fills in mode 0.
        sliderBar->setFillMode (direction == QvEditorControl::knobReverse ? 1 : direction == QvEditorControl::knobBipolar ? 2 : 0);
    }

    if (made.meter != nullptr)
        made.meter->setOpacity (opacity);

    auto* binding = made.binding;
    // The test drops repeated ids: a list of 5, 5, 9 adds 5 and 9 once each.
    for (auto id : spec.entry->lockParameters)
        if (! binding->isLockParam (id))
            binding->addLockParam ((juce::uint16) id);

    if (settings != nullptr)
    {
        // 1 is the normal wheel direction, 2 the reversed one and 3 switches the wheel off. Other
        // values leave the binding as it was made.
        if (settings->mouseScrolling == 1)
            binding->setWheelReversed (false);
        else if (settings->mouseScrolling == 2)
            binding->setWheelReversed (true);
        else if (settings->mouseScrolling == 3)
            binding->setWheelEnabled (false);
    }
    // This stands outside the settings test because the step mode depends on units and type, and
    // is needed without a configuration too.
    binding->setWheelStepMode (ControlPlacement::wheelStepModeOf (spec.units, spec.type));
}

/** The graph's traces and the cab block's speaker-type lists, once named. */
void TrevControlManager::finishGraphAndList (const ControlSpec& spec, MadeControl& made) const
{
    if (made.graph != nullptr && spec.qv != nullptr)
    {
        const auto* qv = spec.qv;
        // Indices outside 0 to traceCount - 1 are skipped. The enabled traces all get the same
        // marker pair, and an X id of 0xffff means no marker; the comparison is made on 16 bits,
        // so a stored -1 matches as well.
        for (auto index : qv->graphIndices)
            if (index >= 0 && index < QvGraphCtrl::traceCount)
            {
                made.graph->enableTrace (index);
                if ((juce::uint16) qv->graphMarkerX != 0xffff)
                    made.graph->setMarkerParams (index, (juce::uint16) qv->graphMarkerX, (juce::uint16) qv->graphMarkerY);
            }
        made.graph->setOscilloscope (qv->graphOScope);
    }

    // The cab block's speaker-type lists show their number with the name.
    if (made.dropDown != nullptr && spec.blockId != 0 && effectTypeOfBlock (spec.blockId) == cabBlockType
        && spec.parameterId >= 85 && spec.parameterId <= 88)
    {
        made.dropDown->setShortTextAndName (true);
        // The shown item was chosen before the text mode changed, so it is selected again to
        // appear with its number.
        made.dropDown->setSelectedIndex (made.dropDown->getShownIndex(), false);
    }
}

std::unique_ptr<juce::DrawableComposite> createSkinDrawable (const SkinManager* skin, const juce::XmlElement* element)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;
    // The true asks for a copy, which belongs to this function; if it turns out not to be a
    // composite, it is deleted on the way out.
    std::unique_ptr<juce::Drawable> copy (skin->getDrawable (element->getStringAttribute ("image"), true));
    if (dynamic_cast<juce::DrawableComposite*> (copy.get()) == nullptr)
        return nullptr;
    // Ownership passes from one pointer to the other in a single step. The static cast is enough
    // because the dynamic cast above has already proved the type.
    std::unique_ptr<juce::DrawableComposite> composite (static_cast<juce::DrawableComposite*> (copy.release()));
    const auto x = (float) element->getIntAttribute ("positionX");
    const auto y = (float) element->getIntAttribute ("positionY");
    // The drawable moves without being scaled: one of 30 by 40 at position 10, 20 gets the box 10,
    // 20, 30, 40. Absent position attributes read as 0.
    composite->setBoundingBox ({ x, y, (float) composite->getWidth(), (float) composite->getHeight() });
    return composite;
}
