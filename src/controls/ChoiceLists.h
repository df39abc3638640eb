#pragma once

#include "model/definitions/ParameterDefinition.h"

#include <juce_core/juce_core.h>

#include <memory>

/** What a choice list is made from: the parameter, its definition (may be
    absent) and, for the Pitch block's note lists, the key its tonic
    parameter holds on the block's current channel. */
struct ChoiceListInput
{
    juce::uint16 blockId = 0;
    juce::uint16 parameterId = 0;
    std::shared_ptr<const ParameterDefinition> definition;
    int pitchKey = 0;
};

/** The rules that decide how a parameter's drop-down list reads: the unit's
    own order, sorted texts, made-up number lists, note names, controller
    sources and the fixed lists of the Global, Controllers, Modifier and Scene
    MIDI blocks. Pure functions: any thread.

    Definitions come from the unit or from a cache file, so they are not
    trusted: a made-up list looks at no more than maxItems candidate values
    and a list of texts takes no more than maxItems of them, a non-finite minimum, maximum or
    multiplier gives no numbers (and an offset of 0 for sorted values), and
    numbers beyond the int range are skipped.
*/
struct ChoiceLists
{
    static constexpr int maxItems = 4096;
    static constexpr juce::uint16 pitchTonicParameter = 107;

    /** Appends the list of the input's parameter; see
        TrevControlManager::buildChoiceList. */
    static bool build (const ChoiceListInput& input, juce::StringArray& shortTexts, juce::StringArray& names,
                       juce::Array<int>& values);

    /** The tempo-synchronised parameters, whose lists keep the unit's order. */
    static bool isTempoParameter (int effectType, int parameterId);

    /** "CC #0" .. "CC #127", "None", the pedal and switch names: 149 texts. */
    static const juce::StringArray& controllerSourceNames();

    /** "C" .. "B" for 0 .. 11; empty for anything else. */
    static juce::String noteName (int index);
};
