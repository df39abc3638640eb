/*
 * Finds the name table of an effect type by direct array indexing, then scans its rows in order
 * until the row with id -1. The other lookups go through tableOfType, so the bounds check and the
 * meaning of a missing table live in one place. The data is constant and nothing is cached, so
 * each lookup costs a linear scan.
 */
#include "model/vocabulary/ParameterNameTables.h"

namespace
{
// Holds just the end row. Types that point here have a table without names, so a lookup gives
// unknownName; a nullptr entry gives noNameTable instead. Swapping one for the other changes the
// result callers see.
const IdTextEntry emptyNameTable[] = {
    { -1, nullptr },
};

// Indexed by effect type 0..58; nullptr = the type has no table.
const IdTextEntry* const tablesByType[] = {
    nullptr,                        // 0
    parameterNamesGlobal,           // 1
    parameterNamesControllers,      // 2
    parameterNamesModifier,         // 3
    emptyNameTable,                 // 4 Tuner
    parameterNamesIRCapture,        // 5
    emptyNameTable,                 // 6 Shunt
    parameterNamesCompressor,       // 7
    parameterNamesGraphicEQ,        // 8
    parameterNamesParametricEQ,     // 9
    parameterNamesAmp,              // 10
    parameterNamesCab,              // 11
    parameterNamesReverb,           // 12
    parameterNamesDelay,            // 13
    parameterNamesMultiDelay,       // 14
    parameterNamesPlexDelay,        // 15
    parameterNamesChorus,           // 16
    parameterNamesFlanger,          // 17
    parameterNamesRotary,           // 18
    parameterNamesPhaser,           // 19
    parameterNamesWah,              // 20
    parameterNamesFormant,          // 21
    parameterNamesTremolo,          // 22
    parameterNamesPitch,            // 23
    parameterNamesFilter,           // 24
    parameterNamesDrive,            // 25
    parameterNamesEnhancer,         // 26
    emptyNameTable,                 // 27 EffectsLoop
    parameterNamesMixer,            // 28
    parameterNamesFeedbackSend,     // 29
    parameterNamesFeedbackReturn,   // 30
    parameterNamesSynth,            // 31
    parameterNamesVocoder,          // 32
    parameterNamesMegaTap,          // 33
    parameterNamesCrossover,        // 34
    parameterNamesGateExpander,     // 35
    parameterNamesRingMod,          // 36
    parameterNamesMultibandComp,    // 37
    parameterNamesTenTapDelay,      // 38
    parameterNamesResonator,        // 39
    parameterNamesVolPan,           // 40
    parameterNamesInput1Instr,      // 41
    parameterNamesInput1Instr,      // 42
    parameterNamesInput1Instr,      // 43
    nullptr,                        // 44
    nullptr,                        // 45
    parameterNamesOutput,           // 46
    parameterNamesOutput,           // 47
    nullptr,                        // 48
    nullptr,                        // 49
    parameterNamesLooper,           // 50
    parameterNamesEQMatch,          // 51
    parameterNamesRTA,              // 52
    parameterNamesMidiBlock,        // 53
    parameterNamesMultiplexer,      // 54
    parameterNamesIRPlayer,         // 55
    parameterNamesFootController,   // 56
    parameterNamesPresetKP,         // 57
    parameterNamesPerformance,      // 58
};
} // namespace

const IdTextEntry* ParameterNameTables::tableOfType (juce::uint32 effectType)
{
    // The index is unsigned, so this one comparison covers every out-of-range value. The entries
    // are found by position: a new type has to be added at the end, and removing a line would
    // shift the types after it.
    if (effectType >= (juce::uint32) juce::numElementsInArray (tablesByType))
        return nullptr;
    return tablesByType[effectType];
}

int ParameterNameTables::parameterIdOfName (juce::uint32 effectType, const juce::String& name)
{
    auto* table = tableOfType (effectType);
    if (table == nullptr)
        return noNameTable;
    // Rows without text are skipped but do not end the scan; only id -1 does. The comparison is
    // case-sensitive, and the first matching row wins if a name occurs twice.
    for (auto* row = table; idTextId (*row) != -1; ++row)
        if (auto* text = idTextText (*row); text != nullptr && name == text)
            return idTextId (*row);
    return unknownName;
}

int ParameterNameTables::resolveParameterName (juce::uint32 effectType, const juce::String& name)
{
    const auto id = parameterIdOfName (effectType, name);
    // Folds noNameTable into unknownName, so a caller has one failure value to test: type 44 gives
    // 666 from the raw lookup and -1 here.
    return isResolved (id) ? id : unknownName;
}

int ParameterNameTables::rowCount (juce::uint32 effectType)
{
    int n = 0;
    if (auto* table = tableOfType (effectType))
        while (idTextId (table[n]) != -1)
            ++n;
    return n;
}

juce::String ParameterNameTables::nameOfParameter (juce::uint32 effectType, int parameterId)
{
    if (auto* table = tableOfType (effectType))
        for (auto* row = table; idTextId (*row) != -1; ++row)
            if (idTextId (*row) == parameterId && idTextText (*row) != nullptr)
                return idTextText (*row);
    return {};
}
