#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

class EffectManager;

namespace sim
{

/** One parameter as the simulated unit defines it: what command 28 reports
    (kind, range, display scale, flags), the units it shows in display texts,
    its value strings (command 31) and its value after a reset.

    Kinds used by the simulated unit (bits 4-7 of the type word): 0 a
    continuous control, 1 a list named by value strings (flag bit 15 set),
    2 a whole number. The units code (ParamUnits) rides in bits 0-3 of the
    type word, which the editor stores without reading.
*/
struct SimParameterDefinition
{
    static constexpr int kindContinuous = 0;
    static constexpr int kindList = 1;
    static constexpr int kindInteger = 2;
    static constexpr juce::uint16 flagNamedValues = 0x8000;
    static constexpr juce::uint16 flagModifiable = 0x0001;

    int id = 0;
    int kind = kindContinuous;
    int units = 0;
    float minimum = 0.0f;
    float maximum = 10.0f;
    float displayScale = 1.0f;
    float fifthValue = 0.0f;
    juce::uint16 flags = 0;
    float defaultValue = 0.0f;          // in the parameter's own units (min .. max)
    std::vector<juce::String> valueStrings;

    juce::int32 typeWord() const noexcept { return (juce::int32) (((kind & 0x0F) << 4) | (units & 0x0F)); }
    bool hasValueStrings() const noexcept { return (flags & flagNamedValues) != 0; }

    /** A value of the parameter's range from a normalised 0..1 value, and back. */
    float fromNormalised (float normalised) const noexcept;
    float toNormalised (float value) const noexcept;
    float clamp (float value) const noexcept;

    /** The display text of a value: its value string for lists, else the
        number with the units text ("-12.0 dB"). */
    juce::String displayText (float value) const;

    /** The 32-byte definition payload of command 28 (little-endian):
        0 id, 4 type word, 8 minimum, 12 maximum, 16 display scale,
        20 fifth value, 24 named-values word, 28 flags, 30 two zero bytes. */
    std::array<juce::uint8, 32> definitionPayload() const;
};

/** The authored definitions of every effect type of the unit.

    Parameter ids are those of the unit's parameter-name tables; the range,
    units and value strings of each are derived from its name by a fixed set
    of rules (levels in dB, frequencies in Hz, times in ms, mixes in %, types,
    modes and sources as lists ...). Effect types without a name table get
    generic parameters 0 .. parameterCount - 1 of their type row. Blocks 1,
    199, 200 and 201 also accept any id below 16,384 that their table lacks,
    as whole numbers (their stores are sparse).

    Built once on first use; immutable afterwards, so any thread may read it.
*/
class SimParameterDefinitions
{
public:
    /** The single shared table. */
    static const SimParameterDefinitions& get();

    /** The Pitch block's tonic (a list of the twelve notes C .. B) and its
        seven custom notes, each a list of the twelve notes from the tonic up. */
    static constexpr int pitchTonic = 107, firstPitchNote = 64, lastPitchNote = 70;
    /** The twelve note names from a tonic (0 C .. 11 B) up. */
    static std::vector<juce::String> pitchNotesFrom (int tonic);

    /** The definition of a parameter of a block; nullptr when the block or
        the parameter is unknown to the unit. */
    const SimParameterDefinition* find (int blockId, int parameterId) const;

    /** Every definition of an effect type, in id order. */
    const std::vector<SimParameterDefinition>& ofType (int effectType) const;

    /** The number of values per channel a block dump carries for the block
        (its type's parameter count, at least 1 for real blocks). */
    int valuesPerChannel (int blockId) const;

    /** Blocks whose parameters form a sparse store of any id. */
    static bool hasSparseStore (int blockId) noexcept;
    /** The ids of the ten performance slots: 0..349 of block 201 and
        8295..8644 of block 1 (whole numbers 0..65535: kinds, block and
        parameter ids, character codes). */
    static bool isPerformSlotParameter (int blockId, int parameterId) noexcept;

    /** Gives the editor's effect manager the unit's definition of a
        parameter, as the definitions job would after asking the unit; false
        when the unit has none. For in-process tests and the gallery. */
    bool storeInto (EffectManager& effects, int blockId, int parameterId) const;

    /** storeInto for every parameter of the block's type; withResetValues:
        each one's reset value is cached too (channel 0), as if read from the
        unit. */
    void storeBlockInto (EffectManager& effects, int blockId, bool withResetValues) const;

private:
    SimParameterDefinitions();

    std::vector<std::vector<SimParameterDefinition>> byType;
    SimParameterDefinition sparseDefinition;
    SimParameterDefinition performDefinition;
    std::vector<SimParameterDefinition> empty;
};

} // namespace sim
