#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstring>

/** The 272-byte metadata head of one NAM model, kept byte for byte as the
    unit reports it and as every model record starts:

        0    seven 32-byte ASCII texts (NUL-ended, zero-filled): name,
             modeled_by, gear_make, gear_model, gear_type, tone_type, trainer
        224  the 32 raw bytes of the model's SHA-256 hash
        256  four float32: loudness, gain, input_level_dbu, output_level_dbu

    A float the model does not give is the quiet NaN 0x7FC00000. Plain data:
    copied with memcpy, no invariant beyond its bytes; any thread. The device
    manager keeps one per stored model and one for the scratchpad. */
struct NamModelRecord
{
    static constexpr int size = 272;
    static constexpr int textSize = 32;
    static constexpr int hashOffset = 224;
    static constexpr int levelsOffset = 256;
    /** The bit pattern of an absent float value. */
    static constexpr juce::uint32 absentFloatBits = 0x7FC00000u;

    /** The seven text fields, in their order in the record. */
    enum TextField { name, modeledBy, gearMake, gearModel, gearType, toneType, trainer, numTextFields };
    /** The four level floats, in their order in the record. */
    enum Level { loudness, gain, inputLevelDbu, outputLevelDbu, numLevels };

    std::array<juce::uint8, size> bytes {};

    /** All bytes 0 and the four level floats NaN. */
    static NamModelRecord cleared() noexcept
    {
        NamModelRecord r;
        for (int i = 0; i < numLevels; ++i)
            r.setLevelBits ((Level) i, absentFloatBits);
        return r;
    }

    /** The 32 bytes of a text field. */
    juce::uint8* text (TextField field) noexcept { return bytes.data() + textSize * (int) field; }
    const juce::uint8* text (TextField field) const noexcept { return bytes.data() + textSize * (int) field; }

    /** A text field up to its first 0 (all 32 bytes when none), one character per byte. */
    juce::String getText (TextField field) const
    {
        const auto* t = text (field);
        juce::String s;
        for (int n = 0; n < textSize && t[n] != 0; ++n)
            s += juce::String::charToString ((juce::juce_wchar) t[n]);
        return s;
    }

    juce::String getName() const { return getText (name); }
    juce::String getModeledBy() const { return getText (modeledBy); }
    juce::String getGearMake() const { return getText (gearMake); }
    juce::String getGearModel() const { return getText (gearModel); }
    juce::String getGearType() const { return getText (gearType); }
    juce::String getToneType() const { return getText (toneType); }
    juce::String getTrainer() const { return getText (trainer); }

    /** The 32 hash bytes. */
    juce::uint8* hash() noexcept { return bytes.data() + hashOffset; }
    const juce::uint8* hash() const noexcept { return bytes.data() + hashOffset; }

    juce::uint32 getLevelBits (Level level) const noexcept
    {
        juce::uint32 v;
        std::memcpy (&v, bytes.data() + levelsOffset + 4 * (int) level, 4);
        return v;
    }
    void setLevelBits (Level level, juce::uint32 v) noexcept
    {
        std::memcpy (bytes.data() + levelsOffset + 4 * (int) level, &v, 4);
    }
    float getLevel (Level level) const noexcept
    {
        float f;
        const auto v = getLevelBits (level);
        std::memcpy (&f, &v, 4);
        return f;
    }
    void setLevel (Level level, float f) noexcept
    {
        juce::uint32 v;
        std::memcpy (&v, &f, 4);
        setLevelBits (level, v);
    }

    float getLoudness() const noexcept { return getLevel (loudness); }
    float getGain() const noexcept { return getLevel (gain); }
    float getInputLevelDbu() const noexcept { return getLevel (inputLevelDbu); }
    float getOutputLevelDbu() const noexcept { return getLevel (outputLevelDbu); }
};

static_assert (sizeof (NamModelRecord) == NamModelRecord::size, "the head is the unit's 272 bytes");

namespace VYX_NAM
{
/** The NAM windows' name for the same record. */
using NAM_METADATA = NamModelRecord;
} // namespace VYX_NAM
