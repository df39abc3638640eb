#pragma once

#include "model/definitions/EffectDefinition.h"
#include "model/definitions/ParamValue.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

class EffectLayoutManager;
struct DeviceInfo;

/** The unit's parameter definitions (asked of the unit by the definitions job
    and saved in a cache file per model and firmware), the last value received
    for every (block, parameter, channel), and the texts built from them.

    One instance exists, a TQ5EffectManager, owned by the application.

    Threads: the definitions job calls parseParameterDefinition,
    addParameterValueString, addCabinetValueCode, clearDefinitions and the
    ParameterDefinition list operations on the job thread while the message
    thread reads definitions. The definition list is guarded by
    definitionsLock (held only for list operations, never across I/O or a
    callback) and definitions are shared pointers, so a clear never frees an
    object a reader still holds. Lock order: definitionsLock, then an
    EffectDefinition's parametersLock, then a ParameterDefinition's own locks.
    The value cache, the firmware version and identity, and the cache file
    are used from the message thread only.
*/
class EffectManager
{
public:
    using EffectPtr = std::shared_ptr<EffectDefinition>;
    using ParameterPtr = std::shared_ptr<ParameterDefinition>;
    using Identity = std::array<juce::uint8, 32>;

    static constexpr int channelCount = 4;
    static constexpr int modifierEntries = 25;
    static constexpr juce::int16 cacheFormatVersion = 4;

    EffectManager();
    virtual ~EffectManager();

    //==============================================================================
    // Virtual operations.

    /** Decodes a definition payload (32- or 36-byte forms) into the block's
        effect type definition. Any thread (the definitions job). */
    virtual bool parseParameterDefinition (juce::uint16 blockId, juce::uint16 parameterId, const void* payload,
                                           size_t size) = 0;

    /** The definition of a parameter of a block; nullptr for block 0, shunts,
        effect type 0 and unknown parameters. Any thread. */
    virtual ParameterPtr findParameterDefinition (juce::uint16 blockId, juce::uint16 parameterId) const;

    /** The text of a modifier slot. Message thread. */
    virtual bool getModifierDescription (juce::uint16 modifierBlockId, const EffectLayoutManager* layouts,
                                         juce::String& out);

    /** Writes the modifier records as comma-separated text. Message thread. */
    virtual bool exportModifiersCsv (const juce::File& file);

    //==============================================================================
    // Definitions (any thread).

    EffectPtr findEffectDefinition (int effectType) const;
    EffectPtr addEffectDefinition (int effectType);
    /** The type's definition, created when absent, in one step. */
    EffectPtr findOrAddEffectDefinition (int effectType);
    bool hasDefinitions() const;
    /** A copy of the list, in order. */
    std::vector<EffectPtr> getDefinitions() const;

    bool addParameterValueString (juce::uint16 blockId, juce::uint16 parameterId, const juce::String& text);
    bool addCabinetValueCode (juce::uint16 parameterId, juce::int32 code);
    bool getValueString (juce::uint16 blockId, juce::uint16 parameterId, int index, juce::String& out) const;

    void clearDefinitions();
    bool isDirty() const;
    void clearDirty();

    //==============================================================================
    // Firmware and identity of the held definitions (message thread).

    /** Stores the version; clears the definitions when it differs. */
    void setFirmwareVersion (juce::uint32 major, juce::uint32 minor);
    juce::uint32 getFirmwareMajor() const;
    juce::uint32 getFirmwareMinor() const;

    /** nullptr means 32 zero bytes; new bytes are stored and clear the definitions. */
    void setDefinitionsIdentity (const juce::uint8* identity32);
    Identity getDefinitionsIdentity() const;

    /** The 31-character version text and the status byte after it. */
    static Identity identityOf (const DeviceInfo& info);

    //==============================================================================
    // The value cache (message thread).

    struct BlockValueRecord
    {
        juce::uint16 blockId = 0;
        std::vector<ParamValue> channels[channelCount];
    };

    bool storeParameterValue (int channel, const ParamValue& value);
    bool getParameterInfo (juce::uint16 blockId, juce::uint16 parameterId, int channel, ParamValue& out) const;
    const BlockValueRecord* findBlockValues (juce::uint16 blockId) const;
    bool getSelectorValueText (juce::uint16 blockId, juce::String& out) const;

    //==============================================================================
    // Texts (message thread).

    /** "Sequencer %d" for Control parameters 38-69 (result false); otherwise
        the name of the first layout entry that shows the parameter. Callers
        use out whatever the result. */
    bool getParameterDisplayName (juce::uint16 blockId, juce::uint16 parameterId, bool preferLong,
                                  const EffectLayoutManager* layouts, juce::String& out) const;

    //==============================================================================
    // The cache file (message thread).

    /** "effectDefinitions_%.2x_%dp%d.cache"; without the version part when both are 0. */
    static juce::String cacheFileName (juce::uint8 model, int major, int minor);
    static juce::String cacheFilePattern (juce::uint8 model);

    /** Writes the held definitions atomically. A folder that cannot be created
        is reported in a warning box. True when everything was written. */
    bool saveDefinitionsCache (const juce::String& folder, juce::uint8 model, int major, int minor);

    /** Replaces the held definitions by the file's; true when the whole file
        was read. A file of an unknown format is refused before anything is
        changed. */
    bool loadDefinitionsCache (const juce::String& folder, juce::uint8 model, int major, int minor);

    /** The file's bytes from the held definitions. */
    bool writeDefinitionsCache (juce::OutputStream& out) const;

    /** Reads cache-file bytes (untrusted) into the manager, as the loader does. */
    bool readDefinitionsCache (const void* data, size_t size);

    //==============================================================================
    // Modifier records (only the base class's texts read them).

    struct ModifierEntry
    {
        juce::int16 values[4] {};
        juce::String text;
    };
    struct ModifierRecord
    {
        juce::uint16 blockId = 0;
        std::vector<ModifierEntry> entries;
    };

    void resetModifierRecords();
    int getFirstModifierBlock() const noexcept { return firstModifierBlock; }
    int getModifierCount() const noexcept { return modifierCount; }

protected:
    /** The block's effect type definition's parameter, as the base looks it up. */
    ParameterPtr findParameterOfBlock (juce::uint16 blockId, juce::uint16 parameterId) const;

    BlockValueRecord* findBlockValuesForWrite (juce::uint16 blockId);

    std::vector<ModifierRecord> modifierRecords;
    juce::StringArray modifierSourceNames;

private:
    /** The definition of a type; definitionsLock held. */
    EffectPtr findDefinitionLocked (int effectType) const;

    mutable std::mutex definitionsLock; // guards definitions, firmware and identity
    std::vector<EffectPtr> definitions;
    juce::uint32 firmwareMajor = 0;
    juce::uint32 firmwareMinor = 0;
    Identity identity {};

    int firstModifierBlock = 3;
    int modifierCount = 32;

    std::vector<std::unique_ptr<BlockValueRecord>> valueCache;

    JUCE_DECLARE_NON_COPYABLE (EffectManager)
};
