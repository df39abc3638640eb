/*
 * Supplies the unit-specific side of the layout manager: it fills the name tables, maps blocks to
 * effect types and builds a QvEditorControl from a control's XML element. readEditorControl
 * resolves the block first, since that fixes the effect type under which the element's parameter
 * names are looked up. It then drops elements that lack a usable type or a required parameter, and
 * only after that reads placement, version, graph and colour settings.
 */
#include "model/layouts/TQ5EffectLayoutManager.h"

#include "model/vocabulary/BlockVocabulary.h"
#include "model/layouts/EditorControlType.h"
#include "model/layouts/LayoutValueForms.h"
#include "model/layouts/PageLayoutId.h"
#include "model/vocabulary/ParameterNameTables.h"

using namespace layoutvalues;

namespace
{
// Copies rows up to the end mark, id -1. A table without that row would be read past its end; rows
// with a null name are skipped.
void addAll (NameIdTable& table, const IdTextEntry* rows)
{
    for (auto* row = rows; row->id != -1; ++row)
        if (row->text != nullptr)
            table.add (row->text, row->id);
}
} // namespace

// Appends without clearing, so a second call would store each row twice.
void TQ5EffectLayoutManager::registerNameTables()
{
    addAll (getEffectTypeNames(), effectTypeKeyNames);
    addAll (getBlockNames(), blockIdNames);
    addAll (getPageLayoutNames(), pageLayoutIdNames);
}

int TQ5EffectLayoutManager::typeIndexOfBlock (juce::uint16 blockId) const
{
    return effectTypeOfBlock ((int) blockId);
}

int TQ5EffectLayoutManager::parameterIdOfName (juce::uint32 effectTypeIndex, const juce::String& name) const
{
    return ParameterNameTables::parameterIdOfName (effectTypeIndex, name);
}

std::unique_ptr<EditorControl> TQ5EffectLayoutManager::readEditorControl (int effectTypeIndex,
                                                                          const juce::XmlElement* element) const
{
    if (element == nullptr)
        return {};

    const auto& e = *element;
    // A missing attribute comes back as an empty string, which is how the code below tells absent
    // settings from given ones.
    const auto text = [&e] (const char* name) { return e.getStringAttribute (name); };
    auto control = std::make_unique<QvEditorControl>();

    control->name = text ("name");
    control->nameLong = text ("nameLong");
    control->type = editorControlTypeOfName (text ("type"));

    // Starts as the caller's type and switches to the element's own block if it names one. Later
    // name lookups use this type, so moving one above this step would resolve it against the wrong
    // effect.
    auto type = effectTypeIndex;
    const auto block = resolveBlockName (text ("effectName"));
    if (block != -1)
    {
        control->hasBlock = true;
        control->block = (juce::uint16) block;
        type = typeIndexOfBlock ((juce::uint16) block);
    }

    const auto parameter = resolveParameterName (type, text ("parameterName"));
    if (parameter != -1)
    {
        control->hasParameter = true;
        // Ids are stored as int16, so 40000 is kept as -25536; arithmetic on them has to go
        // through uint16 first.
        control->parameterId = (juce::int16) parameter;
    }

    // Kept apart from parameterId and added where the full id is needed, as in
    // collectLayoutParameterUses. A negative number is ignored and leaves 0.
    if (const auto offset = text ("parameterOffset"); offset.isNotEmpty())
        if (const auto value = readNumber (offset); value >= 0)
            control->parameterOffset = (juce::int16) value;

    if (const auto id = resolveParameterName (type, text ("secondaryParameterName")); id != -1)
    {
        control->hasSecondaryParameter = true;
        control->secondaryParameterId = (juce::int16) id;
    }
    if (const auto id = resolveParameterName (type, text ("modifierName")); id != -1)
    {
        control->hasModifierParameter = true;
        control->modifierParameterId = (juce::int16) id;
    }

    const auto direction = text ("knobDirection");
    if (direction.equalsIgnoreCase ("reverse"))
        control->knobDirection = QvEditorControl::knobReverse;
    else if (direction.equalsIgnoreCase ("bipolar"))
        control->knobDirection = QvEditorControl::knobBipolar;

    // Type 0 is dropped in every case, and other types need a resolved parameter unless
    // editorControlTypeNeedsNoParameter exempts them. The test must follow the parameter lookup,
    // because it relies on hasParameter.
    const bool keep = control->type != 0
                      && (editorControlTypeNeedsNoParameter (control->type) || control->hasParameter);
    if (! keep)
        return {};

    // The flag records that the attribute was given, so an explicit 0 differs from an absent
    // offset.
    if (const auto v = text ("offsetX"); v.isNotEmpty())
    {
        control->hasOffsetX = true;
        control->offsetX = readCoordinate (v);
    }
    if (const auto v = text ("offsetY"); v.isNotEmpty())
    {
        control->hasOffsetY = true;
        control->offsetY = readCoordinate (v);
    }
    if (const auto v = text ("positionExact"); v.isNotEmpty())
    {
        control->hasExactPosition = true;
        readCoordinatePair (v, control->exactX, control->exactY);
    }
    // A bound is set only when its attribute is present; "8,00" gives major 8, minor 0.
    if (const auto lower = text ("version_gtet"); lower.isNotEmpty())
    {
        int major = 0, minor = 0;
        readPair (lower, major, minor);
        control->setLowerBound ((juce::uint32) major, (juce::uint32) minor);
    }
    if (const auto upper = text ("version_lt"); upper.isNotEmpty())
    {
        int major = 0, minor = 0;
        readPair (upper, major, minor);
        control->setUpperBound ((juce::uint32) major, (juce::uint32) minor);
    }
    if (const auto v = text ("col"); v.isNotEmpty())
        control->column = readNumber (v);

    // The value lists are read only if the controlling parameter resolves; without it they would
    // have nothing to be compared with. "1, 2,,3" gives 1, 2 and 3.
    if (const auto id = resolveParameterName (type, text ("controllingParamName")); id != -1)
    {
        control->hasControllingParameter = true;
        control->controllingParameterId = (juce::int16) id;
        for (auto& token : splitList (text ("controllingParamValue"), ","))
            control->controllingValues.push_back ((juce::int16) readNumber (token));
        control->controllingStringValues = splitStringValues (text ("controllingParamStrValue"));
    }

    // Names that do not resolve are left out, so the list may be shorter than the attribute.
    for (auto& name : splitList (text ("lock"), ","))
        if (const auto id = resolveParameterName (type, name); id != -1)
            control->lockParameters.push_back ((juce::int16) id);

    for (auto& token : splitList (text ("graphIndex"), ","))
        control->graphIndices.push_back (readNumber (token));

    control->graphOScope = readBoolean (text ("graphOScope"));
    if (const auto id = resolveParameterName (type, text ("graphMarkerX")); id != -1)
        control->graphMarkerX = (juce::int16) id;
    if (const auto id = resolveParameterName (type, text ("graphMarkerY")); id != -1)
        control->graphMarkerY = (juce::int16) id;
    control->minDb = text ("min_dB").getFloatValue();
    control->maxDb = text ("max_dB").getFloatValue();
    control->useMarker = readBoolean (text ("useMarker"));
    if (const auto v = text ("markerColor"); v.isNotEmpty())
        control->markerColour = readSkinColour (v);
    control->sectionLabelColumnCount = readNumber (text ("sectionLabel_col_count"));
    control->sectionLabelPixelCount = readNumber (text ("sectionLabel_pixel_count"));
    control->separatorHeight = readNumber (text ("seperator_height"));
    control->disabledText = text ("disabledText");
    control->dynamicParamInfo = readBoolean (text ("dynamicParamInfo"));

    control->dynamicParamId = readBoolean (text ("dynamicParamId"));
    // The sum wraps as unsigned 16-bit before going back to int16: a stored -25536 with offset 3
    // is 40003, kept as -25533. It is fixed here, so parameterId and parameterOffset must already
    // be set.
    if (control->dynamicParamId)
        control->dynamicParameterId = (juce::int16) (juce::uint16) ((juce::uint16) control->parameterId
                                                                    + (juce::uint16) control->parameterOffset);

    if (const auto v = text ("ctrl_label_color"); v.isNotEmpty())
    {
        control->hasLabelColour = true;
        control->labelColour = readSkinColour (v);
    }

    // Names match exactly, letter case included; other text gives noMessage, the same as an absent
    // attribute.
    if (const auto v = text ("message"); v.isNotEmpty())
        control->message = v == "MESSAGE_TOGGLE"    ? QvEditorControl::MESSAGE_TOGGLE
                           : v == "MESSAGE_EXECUTE" ? QvEditorControl::MESSAGE_EXECUTE
                                                    : QvEditorControl::noMessage;

    return control;
}
