#pragma once

#include "model/vocabulary/IdText.h"

#include <juce_core/juce_core.h>

/*  The unit's symbolic parameter names (GLOBAL_EQ1_TYPE, REVERB_QUALITY ...),
    one table per effect type, and the lookup that turns a name into the 16-bit
    parameter id within the scope of one effect type.

    The layout manager's parameterIdOfName calls this. Pure functions over
    compiled-in tables: any thread.

    Result values of parameterIdOfName:
      - the parameter id (ids from 65280 up are editor-side actions the unit
        does not define, see isEditorAction);
      - -1 for a name the type's table lacks, and for every name of types 4
        (Tuner), 6 (Shunt), 27 (EffectsLoop) and 58 (Performance), whose tables
        are empty;
      - noNameTable (666) for an effect type that has no table at all (0, 44,
        45, 48, 49 and every type above 58).
    666 is a valid-looking parameter id, so callers that bind controls must use
    resolveParameterName (or isResolved), which treats it as unresolved.
*/
struct ParameterNameTables
{
    static constexpr int unknownName = -1;
    static constexpr int noNameTable = 666;
    static constexpr int firstEditorActionId = 65280;

    /** The raw lookup: an id, -1 or 666 as described above. */
    static int parameterIdOfName (juce::uint32 effectType, const juce::String& name);

    /** As parameterIdOfName, but -1 whenever the name did not resolve to a
        parameter (including a type without a table). */
    static int resolveParameterName (juce::uint32 effectType, const juce::String& name);

    /** True for a result of parameterIdOfName that names a parameter. */
    static bool isResolved (int result) noexcept { return result >= 0 && result != noNameTable; }

    static bool isEditorAction (int parameterId) noexcept { return parameterId >= firstEditorActionId; }

    /** The type's table (rows {id, name}, ended by id -1), or nullptr when the
        type has none (the 666 types). Types 41-43 share one table, 46-47 one. */
    static const IdTextEntry* tableOfType (juce::uint32 effectType);

    /** Rows of the type's table; 0 for empty or missing tables. */
    static int rowCount (juce::uint32 effectType);

    /** The first name of a parameter id in the type's table; empty when none. */
    static juce::String nameOfParameter (juce::uint32 effectType, int parameterId);
};

// The tables themselves, by effect type.
extern const IdTextEntry parameterNamesGlobal[];
extern const IdTextEntry parameterNamesControllers[];
extern const IdTextEntry parameterNamesModifier[];
extern const IdTextEntry parameterNamesIRCapture[];
extern const IdTextEntry parameterNamesCompressor[];
extern const IdTextEntry parameterNamesGraphicEQ[];
extern const IdTextEntry parameterNamesParametricEQ[];
extern const IdTextEntry parameterNamesAmp[];
extern const IdTextEntry parameterNamesCab[];
extern const IdTextEntry parameterNamesReverb[];
extern const IdTextEntry parameterNamesDelay[];
extern const IdTextEntry parameterNamesMultiDelay[];
extern const IdTextEntry parameterNamesPlexDelay[];
extern const IdTextEntry parameterNamesChorus[];
extern const IdTextEntry parameterNamesFlanger[];
extern const IdTextEntry parameterNamesRotary[];
extern const IdTextEntry parameterNamesPhaser[];
extern const IdTextEntry parameterNamesWah[];
extern const IdTextEntry parameterNamesFormant[];
extern const IdTextEntry parameterNamesTremolo[];
extern const IdTextEntry parameterNamesPitch[];
extern const IdTextEntry parameterNamesFilter[];
extern const IdTextEntry parameterNamesDrive[];
extern const IdTextEntry parameterNamesEnhancer[];
extern const IdTextEntry parameterNamesMixer[];
extern const IdTextEntry parameterNamesFeedbackSend[];
extern const IdTextEntry parameterNamesFeedbackReturn[];
extern const IdTextEntry parameterNamesSynth[];
extern const IdTextEntry parameterNamesVocoder[];
extern const IdTextEntry parameterNamesMegaTap[];
extern const IdTextEntry parameterNamesCrossover[];
extern const IdTextEntry parameterNamesGateExpander[];
extern const IdTextEntry parameterNamesRingMod[];
extern const IdTextEntry parameterNamesMultibandComp[];
extern const IdTextEntry parameterNamesTenTapDelay[];
extern const IdTextEntry parameterNamesResonator[];
extern const IdTextEntry parameterNamesVolPan[];
extern const IdTextEntry parameterNamesInput1Instr[];
extern const IdTextEntry parameterNamesOutput[];
extern const IdTextEntry parameterNamesLooper[];
extern const IdTextEntry parameterNamesEQMatch[];
extern const IdTextEntry parameterNamesRTA[];
extern const IdTextEntry parameterNamesMidiBlock[];
extern const IdTextEntry parameterNamesMultiplexer[];
extern const IdTextEntry parameterNamesIRPlayer[];
extern const IdTextEntry parameterNamesFootController[];
extern const IdTextEntry parameterNamesPresetKP[];
extern const IdTextEntry parameterNamesPerformance[];
