#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>
#include <vector>

/** One parameter as the unit defines it: id, type word (kind in bits 4-7),
    range, display scale, a fifth value, flags (bit 15: values named by
    strings), the value strings and, for the cabinet pseudo parameters, value
    codes parallel to them.

    Shared between the definitions job (which fills it on the job thread) and
    the message thread (which reads it for controls and texts): the numbers are
    guarded by valuesLock, the strings by stringsLock, the codes by codesLock,
    and every operation holds its lock for its whole duration. Owned through
    std::shared_ptr, so a reader's reference stays valid across a clear.
*/
class ParameterDefinition
{
public:
    struct Values
    {
        juce::int32 typeWord = 0;
        float minimum = 0.0f;
        float maximum = 0.0f;
        float displayScale = 0.0f;
        float fifthValue = 0.0f;
        juce::uint16 flags = 0;
    };

    static constexpr juce::uint16 namedValuesFlag = 0x8000;
    static constexpr int maxValueStringBytes = 65536;

    explicit ParameterDefinition (juce::uint16 id);

    juce::uint16 getId() const noexcept { return id; }

    Values getValues() const;
    /** Stores every number; sets dirty. */
    void setValues (const Values& values);

    /** Bits 4-7 of the type word. */
    int getKind() const;
    /** Flag bit 15. */
    bool hasNamedValues() const;

    // Value strings (index = value).
    bool getValueString (int index, juce::String& out) const;
    bool setValueString (int index, const juce::String& text);
    void appendValueString (const juce::String& text);
    void clearValueStrings();
    int valueStringCount() const;
    juce::StringArray getValueStrings() const;

    // Value codes.
    bool getValueCode (int index, juce::int32& out) const;
    bool setValueCode (int index, juce::int32 code);
    void appendValueCode (juce::int32 code);
    void clearValueCodes();
    int valueCodeCount() const;

    bool isDirty() const noexcept { return dirty.load(); }
    void setDirty() noexcept { dirty = true; }
    void clearDirty() noexcept { dirty = false; }

    /** One parameter record of the cache file (format 4). False on a short write. */
    bool writeTo (juce::OutputStream& out) const;

    /** Reads one record of the given format version (1-4) into this object,
        which must not be shared yet (its id, which is not locked, is replaced
        by the record's). Every count and length is bounded by the bytes left
        in the stream; false as soon as the record is short or inconsistent,
        a value string exceeds 65,536 bytes or is not valid UTF-8. A record
        read whole leaves the definition clean (not dirty). */
    bool readFrom (juce::InputStream& in, int formatVersion);

private:
    juce::uint16 id;

    mutable std::mutex valuesLock; // guards values
    Values values;

    mutable std::mutex stringsLock; // guards valueStrings
    juce::StringArray valueStrings;

    mutable std::mutex codesLock; // guards valueCodes
    std::vector<juce::int32> valueCodes;

    std::atomic<bool> dirty { true };

    JUCE_DECLARE_NON_COPYABLE (ParameterDefinition)
};
