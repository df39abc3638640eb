#pragma once

#include "model/definitions/EffectManager.h"

/** This unit's effect manager: decodes the unit's definition payloads, folds
    the parameter ids that share one definition (foot-controller and
    per-preset switches, the Global block's controller-switch runs) and builds
    the modifier texts from the value cache. Threads as EffectManager.
*/
class TQ5EffectManager : public EffectManager
{
public:
    static constexpr juce::uint16 modChannelParameter = 17; // MOD_CHANNEL
    static constexpr juce::uint16 modCtrlIdParameter = 0;   // MOD_CTRLID
    static constexpr juce::uint16 modEffectIdParameter = 8; // MOD_EFFECTID
    static constexpr juce::uint16 modParamParameter = 9;    // MOD_PARAM

    TQ5EffectManager() = default;

    /** Payloads of 32 or 36 bytes (little-endian); any other length is
        ignored (false). Any thread. */
    bool parseParameterDefinition (juce::uint16 blockId, juce::uint16 parameterId, const void* payload,
                                   size_t size) override;

    ParameterPtr findParameterDefinition (juce::uint16 blockId, juce::uint16 parameterId) const override;

    /** "NN : source : target block (parameter)"; always true. */
    bool getModifierDescription (juce::uint16 modifierBlockId, const EffectLayoutManager* layouts,
                                 juce::String& out) override;

    /** This unit keeps no modifier records: false, nothing written. */
    bool exportModifiersCsv (const juce::File& file) override;

    /** The id a parameter's definition is stored under. */
    static juce::uint16 foldParameterId (juce::uint16 blockId, juce::uint16 parameterId) noexcept;
};
