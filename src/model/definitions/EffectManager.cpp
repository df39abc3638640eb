/*
 * Maps blocks to effect types and keeps, per type, the parameter definitions that give values
 * their texts. Received values sit in a separate cache per block and channel; reading one back
 * fills a missing text from the definitions. A change of firmware version or identity empties the
 * definitions, since they belong to one firmware. The list can be saved to and reloaded from a
 * binary cache whose writer and reader must keep the same field order. Definition access copies
 * shared pointers under definitionsLock and works on them after releasing it.
 */
#include "model/definitions/EffectManager.h"

#include "model/vocabulary/BlockVocabulary.h"
#include "model/layouts/EffectLayoutManager.h"

#include "device/link/messages/DeviceMessages.h"
#include "platform/AlertService.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/RegularFile.h"

namespace
{
// Decides which blocks may get a value record: the null block and shunts are turned away by
// storeParameterValue.
bool isCachedBlock (juce::uint16 blockId)
{
    return blockId != ID_NULL && ! isShuntId (blockId);
}

juce::File folderOf (const juce::String& folder)
{
    // A relative folder is taken from the working folder; juce::File wants a full path.
    return juce::File::isAbsolutePath (folder) ? juce::File (folder)
                                               : juce::File::getCurrentWorkingDirectory().getChildFile (folder);
}

juce::String fileNameFor (juce::uint8 model, int major, int minor)
{
    return (major == 0 && minor == 0) ? EffectManager::cacheFilePattern (model)
                                      : EffectManager::cacheFileName (model, major, minor);
}

// Two 4-byte version numbers and the 2-byte format number: 4 + 4 + 2 = 10. The 32 identity bytes
// follow only in format 4.
constexpr juce::int64 headerBytesWithoutIdentity = 10;
constexpr int identityBytes = 32;
// An effect with no parameters still takes a 4-byte type index and a 4-byte parameter count.
constexpr juce::int64 minimumEffectRecordBytes = 8;
} // namespace

EffectManager::EffectManager()
{
    // Fills the modifier slots at once, since getModifierDescription refuses a block that has no
    // record. The first block and the slot count already hold their in-class values here.
    resetModifierRecords();
}

EffectManager::~EffectManager() = default;

//==============================================================================
EffectManager::ParameterPtr EffectManager::findParameterOfBlock (juce::uint16 blockId, juce::uint16 parameterId) const
{
    // The lookup goes from block to effect type to definition to parameter, so blocks of the same
    // type share one definition. A miss at one of these steps gives nullptr.
    if (blockId == ID_NULL)
        return nullptr;
    const auto type = effectTypeOfBlock (blockId);
    if (type == EFFECT_TYPE_NONE || type == EFFECT_TYPE_SHUNT)
        return nullptr;
    if (auto definition = findEffectDefinition (type))
        return definition->findParameter (parameterId);
    return nullptr;
}

// The overridable lookup. getValueString goes through it, while getParameterInfo calls
// findParameterOfBlock directly and so does not see an override.
EffectManager::ParameterPtr EffectManager::findParameterDefinition (juce::uint16 blockId, juce::uint16 parameterId) const
{
    return findParameterOfBlock (blockId, parameterId);
}

// The caller must already hold definitionsLock. This method cannot take it itself, because
// std::mutex is not recursive and findOrAddEffectDefinition calls it with the lock held.
EffectManager::EffectPtr EffectManager::findDefinitionLocked (int effectType) const
{
    for (const auto& d : definitions)
        if (d->getTypeIndex() == effectType)
            return d;
    return nullptr;
}

EffectManager::EffectPtr EffectManager::findEffectDefinition (int effectType) const
{
    if (effectType == EFFECT_TYPE_NONE)
        return nullptr;
    const std::lock_guard<std::mutex> lock (definitionsLock);
    return findDefinitionLocked (effectType);
}

// Appends without checking for the type. Lookups stop at the first match, so a second definition
// of a type would not be found by them, though getDefinitions and the cache file would include it.
EffectManager::EffectPtr EffectManager::addEffectDefinition (int effectType)
{
    auto d = std::make_shared<EffectDefinition> (effectType);
    const std::lock_guard<std::mutex> lock (definitionsLock);
    definitions.push_back (d);
    return d;
}

EffectManager::EffectPtr EffectManager::findOrAddEffectDefinition (int effectType)
{
    if (effectType == EFFECT_TYPE_NONE)
        return nullptr;
    // Search and append share one lock, so two threads asking for a new type get the same
    // definition.
    const std::lock_guard<std::mutex> lock (definitionsLock);
    if (auto found = findDefinitionLocked (effectType))
        return found;
    auto d = std::make_shared<EffectDefinition> (effectType);
    definitions.push_back (d);
    return d;
}

bool EffectManager::hasDefinitions() const
{
    const std::lock_guard<std::mutex> lock (definitionsLock);
    return ! definitions.empty();
}

std::vector<EffectManager::EffectPtr> EffectManager::getDefinitions() const
{
    const std::lock_guard<std::mutex> lock (definitionsLock);
    return definitions;
}

// Creates the definition and the parameter on first use, so strings can be stored before a
// definition payload has been parsed. False means the block is null or has no effect type.
bool EffectManager::addParameterValueString (juce::uint16 blockId, juce::uint16 parameterId, const juce::String& text)
{
    if (blockId == ID_NULL)
        return false;
    auto definition = findOrAddEffectDefinition (effectTypeOfBlock (blockId));
    if (definition == nullptr)
        return false;
    definition->findOrAddParameter (parameterId)->appendValueString (text);
    return true;
}

bool EffectManager::addCabinetValueCode (juce::uint16 parameterId, juce::int32 code)
{
    // No block is passed in: the codes are filed under the effect type of ID_CAB1, where lookups
    // for other blocks of that type find them too.
    auto definition = findOrAddEffectDefinition (effectTypeOfBlock (ID_CAB1));
    if (definition == nullptr)
        return false;
    definition->findOrAddParameter (parameterId)->appendValueCode (code);
    return true;
}

bool EffectManager::getValueString (juce::uint16 blockId, juce::uint16 parameterId, int index, juce::String& out) const
{
    if (auto p = findParameterDefinition (blockId, parameterId))
        return p->getValueString (index, out);
    return false;
}

void EffectManager::clearDefinitions()
{
    // Swapping only exchanges the vectors' contents, so the lock is held briefly. The old list is
    // released when this vector goes out of scope, after the inner block has unlocked.
    std::vector<EffectPtr> old;
    {
        const std::lock_guard<std::mutex> lock (definitionsLock);
        old.swap (definitions);
    }
    // Freed outside the lock; readers holding a definition keep it alive.
}

bool EffectManager::isDirty() const
{
    // Iterates over a copy, so definitionsLock is not held while the definitions take their own
    // locks.
    for (const auto& d : getDefinitions())
        if (d->isDirty())
            return true;
    return false;
}

void EffectManager::clearDirty()
{
    for (const auto& d : getDefinitions())
        d->clearDirty();
}

//==============================================================================
void EffectManager::setFirmwareVersion (juce::uint32 major, juce::uint32 minor)
{
    bool changed = false;
    {
        const std::lock_guard<std::mutex> lock (definitionsLock);
        // Compared before the assignments below, which would otherwise make both sides equal.
        // Going from 5.1 to 5.2 counts as a change; repeating 5.2 does not and keeps the
        // definitions.
        changed = major != firmwareMajor || minor != firmwareMinor;
        firmwareMajor = major;
        firmwareMinor = minor;
    }
    // Must run after the block above has unlocked: clearDefinitions takes the same mutex and would
    // deadlock inside it.
    if (changed)
        clearDefinitions();
}

juce::uint32 EffectManager::getFirmwareMajor() const
{
    const std::lock_guard<std::mutex> lock (definitionsLock);
    return firmwareMajor;
}

juce::uint32 EffectManager::getFirmwareMinor() const
{
    const std::lock_guard<std::mutex> lock (definitionsLock);
    return firmwareMinor;
}

void EffectManager::setDefinitionsIdentity (const juce::uint8* identity32)
{
    // Starts as zeros, so a null argument sets the all-zero identity. Otherwise the caller must
    // supply 32 readable bytes.
    Identity next {};
    if (identity32 != nullptr)
        std::memcpy (next.data(), identity32, next.size());
    {
        const std::lock_guard<std::mutex> lock (definitionsLock);
        // The same identity again leaves the definitions alone, so announcing it repeatedly costs
        // no reload.
        if (next == identity)
            return;
        identity = next;
    }
    clearDefinitions();
}

EffectManager::Identity EffectManager::getDefinitionsIdentity() const
{
    const std::lock_guard<std::mutex> lock (definitionsLock);
    return identity;
}

EffectManager::Identity EffectManager::identityOf (const DeviceInfo& info)
{
    Identity id {};
    std::memcpy (id.data(), info.text.data(), info.text.size());
    // The status byte takes the last place, so two units with equal version text but different
    // status bytes get different identities.
    id[31] = info.statusByte;
    return id;
}

//==============================================================================
EffectManager::BlockValueRecord* EffectManager::findBlockValuesForWrite (juce::uint16 blockId)
{
    for (auto& r : valueCache)
        if (r->blockId == blockId)
            return r.get();
    return nullptr;
}

const EffectManager::BlockValueRecord* EffectManager::findBlockValues (juce::uint16 blockId) const
{
    for (const auto& r : valueCache)
        if (r->blockId == blockId)
            return r.get();
    return nullptr;
}

// The result says whether the block may be cached, not whether the value was kept. Channel 4 for a
// new block creates an empty record and returns true, as only channels 0 to 3 hold values.
bool EffectManager::storeParameterValue (int channel, const ParamValue& value)
{
    if (! isCachedBlock (value.blockId))
        return false;
    auto* record = findBlockValuesForWrite (value.blockId);
    if (record == nullptr)
    {
        valueCache.push_back (std::make_unique<BlockValueRecord>());
        record = valueCache.back().get();
        record->blockId = value.blockId;
    }
    if (channel < 0 || channel >= channelCount)
        return true; // the record stays; nothing more is stored
    auto& list = record->channels[channel];
    // Replacing a match in place keeps one entry per parameter and channel, so getParameterInfo
    // finds the latest value.
    for (auto& entry : list)
        if (entry.parameterId == value.parameterId)
        {
            entry = value;
            return true;
        }
    list.push_back (value);
    return true;
}

bool EffectManager::getParameterInfo (juce::uint16 blockId, juce::uint16 parameterId, int channel, ParamValue& out) const
{
    auto* record = findBlockValues (blockId);
    if (record == nullptr || channel < 0 || channel >= channelCount)
        return false;
    for (const auto& entry : record->channels[channel])
        if (entry.parameterId == parameterId)
        {
            out = entry;
            // The text is filled in on the caller's copy only. The cached entry stays without one,
            // so a definition that arrives later can still supply it on the next call.
            if (out.displayText.isEmpty())
                if (auto p = findParameterOfBlock (blockId, parameterId))
                    p->getValueString (out.intValue, out.displayText);
            return true;
        }
    return false;
}

bool EffectManager::getSelectorValueText (juce::uint16 blockId, juce::String& out) const
{
    out.clear();
    const auto type = effectTypeOfBlock (blockId);
    if (type == EFFECT_TYPE_NONE || type == EFFECT_TYPE_SHUNT)
        return false;
    // Delay blocks use parameter 7 as selector; other types ask typeParamOfBlock, where a negative
    // result means there is none. The sign is tested before the cast below, which would turn -1
    // into 65535.
    const auto selector = type == EFFECT_TYPE_DELAY ? 7 : typeParamOfBlock (blockId);
    if (selector < 0)
        return false;
    ParamValue value;
    // The selector is read from channel 0 whatever channel the caller works with. If no value was
    // received for it yet, there is no text.
    if (! getParameterInfo (blockId, (juce::uint16) selector, 0, value))
        return false;
    out = value.displayText;
    return out.isNotEmpty();
}

//==============================================================================
void EffectManager::resetModifierRecords()
{
    // Clearing first lets this be called again without doubling the list. With the in-class values
    // it makes 32 records for blocks 3 to 34, each with 25 zeroed entries.
    modifierRecords.clear();
    for (int i = 0; i < modifierCount; ++i)
    {
        ModifierRecord r;
        r.blockId = (juce::uint16) (firstModifierBlock + i);
        r.entries.resize (modifierEntries);
        modifierRecords.push_back (std::move (r));
    }
}

bool EffectManager::getModifierDescription (juce::uint16 modifierBlockId, const EffectLayoutManager* layouts,
                                            juce::String& out)
{
    // Turns the block id into a record index: block 3 gives 0 and block 34 gives 31. The
    // subtraction is done in int, so ids below 3 go negative and are refused.
    const auto index = (int) modifierBlockId - firstModifierBlock;
    if (index < 0 || index >= (int) modifierRecords.size())
        return false;
    // Only the first of the slot's entries feeds the text: values[0] picks the source name,
    // values[1] the target block and values[2] its parameter.
    const auto& entry = modifierRecords[(size_t) index].entries.front();
    juce::String source ("Not Used"), target, parameter;
    // Index 0 and indexes past the end of the name list keep "Not Used".
    if (entry.values[0] > 0 && entry.values[0] < modifierSourceNames.size())
        source = modifierSourceNames[entry.values[0]];
    if (entry.values[1] != 0)
    {
        blockDisplayName ((juce::uint16) entry.values[1], target);
        // The result is ignored on purpose, because a sequencer name is delivered together with
        // false. An empty name simply leaves out the bracketed part.
        getParameterDisplayName ((juce::uint16) entry.values[1], (juce::uint16) entry.values[2], false, layouts, parameter);
    }
    // Slots are numbered from 1 with two digits: block 3 gives "01" and block 12 gives "10". An
    // unassigned slot reads "01 : Not Used".
    out = juce::String::formatted ("%0.2d", (int) modifierBlockId - 2) + " : " + source;
    if (target.isNotEmpty())
        out << " : " << target;
    if (parameter.isNotEmpty())
        out << " (" << parameter << ")";
    return true;
}

bool EffectManager::exportModifiersCsv (const juce::File& file)
{
    juce::String text ("Modifier Id, Effect Id, Parameter Id, Modifier Param, Modifier Value, Modifier String\n");
    // Writes one row per entry, unused ones included. The cast to uint16 keeps negative values to
    // four hex digits: -1 becomes ffff rather than ffffffff.
    for (const auto& r : modifierRecords)
        for (const auto& e : r.entries)
            text << (int) r.blockId << ", " << e.values[0] << ", " << e.values[1] << ", " << e.values[2] << ", "
                 << juce::String::toHexString ((int) (juce::uint16) e.values[3]) << ", " << e.text << "\n";
    return platform::AtomicFile::writeText (file, text);
}

//==============================================================================
juce::String EffectManager::cacheFileName (juce::uint8 model, int major, int minor)
{
    if (major == 0 && minor == 0)
        return cacheFilePattern (model);
    // The model is written as two hex digits and the version in decimal: model 5 with version 2.1
    // gives effectDefinitions_05_2p1.cache.
    return juce::String::formatted ("effectDefinitions_%.2x_%dp%d.cache", (unsigned) model, major, minor);
}

juce::String EffectManager::cacheFilePattern (juce::uint8 model)
{
    return juce::String::formatted ("effectDefinitions_%.2x.cache", (unsigned) model);
}

bool EffectManager::writeDefinitionsCache (juce::OutputStream& out) const
{
    std::vector<EffectPtr> list;
    juce::uint32 major = 0, minor = 0;
    Identity id {};
    {
        // Takes list, version and identity under one lock so they belong together, then writes
        // without it, so slow output does not block the job thread.
        const std::lock_guard<std::mutex> lock (definitionsLock);
        list = definitions;
        major = firmwareMajor;
        minor = firmwareMinor;
        id = identity;
    }
    // The format number sits after the version, at byte 8, where the reader expects it. With an
    // empty list the output is 10 + 32 + 4 = 46 bytes.
    if (! out.writeInt ((int) major) || ! out.writeInt ((int) minor) || ! out.writeShort (cacheFormatVersion)
        || ! out.write (id.data(), id.size()) || ! out.writeInt ((int) list.size()))
        return false;
    for (const auto& d : list)
        if (! d->writeTo (out))
            return false;
    return true;
}

bool EffectManager::saveDefinitionsCache (const juce::String& folder, juce::uint8 model, int major, int minor)
{
    const auto dir = folderOf (folder);
    juce::String folderError;
    if (! platform::Folders::ensureFolder (dir, &folderError))
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "Effect Definitions",
                                                       "Unable to create default directory: " + dir.getFullPathName()
                                                           + "\n" + folderError);
        return false;
    }
    // The arguments only choose between the two name forms. Unless both are 0, the name uses the
    // held version, which is also the one written in the header: asked for 3.2 while holding 4.1,
    // it saves a 4p1 file.
    const auto useHeld = ! (major == 0 && minor == 0);
    const auto name = useHeld ? cacheFileName (model, (int) getFirmwareMajor(), (int) getFirmwareMinor())
                              : cacheFilePattern (model);
    const auto target = dir.getChildFile (name);
    // A folder that already has the cache's name is not replaced; the save fails without an alert.
    if (target.isDirectory())
        return false;
    // Written beside the old file and renamed over it, so a failed write
    // leaves the previous cache intact. The dirty flags stay as they are.
    return platform::AtomicFile::write (target, [this] (juce::OutputStream& out) { return writeDefinitionsCache (out); });
}

bool EffectManager::loadDefinitionsCache (const juce::String& folder, juce::uint8 model, int major, int minor)
{
    // A cache holds the definitions of one firmware: a few megabytes at most.
    constexpr size_t largestCache = 64u << 20;
    juce::MemoryBlock data;
    if (! platform::readRegularFile (folderOf (folder).getChildFile (fileNameFor (model, major, minor)), largestCache,
                                     data))
        return false;
    return readDefinitionsCache (data.getData(), data.getSize());
}

bool EffectManager::readDefinitionsCache (const void* data, size_t size)
{
    if (data == nullptr && size > 0)
        return false;
    // The stream reads the caller's bytes without copying them, so they must stay valid until this
    // method returns.
    juce::MemoryInputStream in (data, size, false);

    // The header is checked whole before anything held is touched.
    if (in.getNumBytesRemaining() < headerBytesWithoutIdentity)
        return false;
    const auto major = (juce::uint32) in.readInt();
    const auto minor = (juce::uint32) in.readInt();
    const auto version = (int) in.readShort();
    // Formats 1 to 4 are accepted. The number goes on to the effect and parameter readers, since
    // the record layout can depend on it.
    if (version < 1 || version > cacheFormatVersion)
        return false;
    Identity id {};
    const bool hasIdentity = version == 4;
    if (hasIdentity && in.read (id.data(), identityBytes) != identityBytes)
        return false;

    {
        // From here on the held state changes: a later failure returns false with the file's
        // version already stored and the old definitions gone. Formats before 4 carry no identity,
        // so the held one stays.
        const std::lock_guard<std::mutex> lock (definitionsLock);
        firmwareMajor = major;
        firmwareMinor = minor;
        if (hasIdentity)
            identity = id;
    }
    clearDefinitions();

    char countBytes[4];
    if (in.read (countBytes, 4) != 4)
        return false;
    const auto count = (juce::int32) juce::ByteOrder::littleEndianInt (countBytes);
    // A count of 100 needs at least 800 more bytes. Multiplying in 64 bits keeps a huge count from
    // wrapping round to a small product and passing the test.
    if (count < 0 || (juce::int64) count * minimumEffectRecordBytes > in.getNumBytesRemaining())
        return false;

    // Built apart and installed at the end: the records completed before a
    // short or inconsistent one stay, the incomplete one is discarded.
    std::vector<EffectPtr> loaded;
    bool complete = true;
    for (juce::int32 i = 0; i < count; ++i)
    {
        // Type 0 is a placeholder that readFrom overwrites with the type index from the record.
        auto d = std::make_shared<EffectDefinition> (0);
        if (! d->readFrom (in, version))
        {
            complete = false;
            break;
        }
        loaded.push_back (std::move (d));
    }
    {
        // Adding the whole batch under one lock means readers on other threads do not see the list
        // half loaded.
        const std::lock_guard<std::mutex> lock (definitionsLock);
        for (auto& d : loaded)
            definitions.push_back (std::move (d));
    }
    // False can still leave usable definitions: if the third of five records is cut short, the
    // first two stay installed.
    return complete;
}

//==============================================================================
bool EffectManager::getParameterDisplayName (juce::uint16 blockId, juce::uint16 parameterId, bool preferLong,
                                             const EffectLayoutManager* layouts, juce::String& out) const
{
    // Parameter 38 becomes "Sequencer 1" and 69 "Sequencer 32". No layout is needed, so this comes
    // before the null check. The other paths that return false leave out as the caller passed it.
    if (blockId == ID_CONTROL && parameterId >= 38 && parameterId <= 69)
    {
        out = "Sequencer " + juce::String ((int) parameterId - 37);
        return false;
    }
    if (layouts == nullptr)
        return false;

    juce::String selector;
    // The result is ignored: without a selector text the string is empty, and findVariantByName is
    // still asked with it.
    getSelectorValueText (blockId, selector);
    const auto* variant = layouts->findVariantByName (blockId, selector);
    if (variant == nullptr)
        return false;

    // The beta bit is masked off so that a beta firmware is matched against pages by its plain
    // major number.
    const auto major = getFirmwareMajor() & ~DeviceInfo::betaBit;
    const auto minor = getFirmwareMinor();
    const auto blockType = layouts->typeIndexOfBlock (blockId);

    // An entry without its own block matches on the parameter id alone. One that names a block
    // must be of the same effect type, not the same block, so an entry for one block also serves
    // its siblings.
    const auto matches = [&] (const EditorControl* entry) {
        return entry->hasParameter && entry->parameterIdAsUnsigned() == (int) parameterId
               && (! entry->hasBlock || layouts->typeIndexOfBlock (entry->block) == blockType);
    };

    for (int i = 0; i < variant->pageCount(); ++i)
    {
        const auto* page = variant->pageAt (i);
        if (page == nullptr || ! page->isValidFor (major, minor))
            continue;
        // The order matters because the first match wins: pages in sequence, and within a page
        // controls, then parameterControls, then mixerControls.
        for (const auto* list : { &page->controls, &page->parameterControls, &page->mixerControls })
            for (const auto* entry : *list)
                if (matches (entry))
                {
                    // The long name is used only when asked for and present; otherwise the short
                    // one stands in. Line breaks in layout names become spaces, so the result fits
                    // on one line.
                    out = (preferLong && entry->nameLong.isNotEmpty()) ? entry->nameLong : entry->name;
                    out = out.replaceCharacter ('\r', ' ').replaceCharacter ('\n', ' ');
                    return true;
                }
    }
    return false;
}
