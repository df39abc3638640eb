/*
 * Keeps one stored block in memory: its construction, copying, two chunk lists and identity. A new
 * record draws a random identity, while a copy keeps the source's until renewUuid is called. Calls
 * that change the data chunks take a flag for `modified`, so a record can be filled without being
 * marked as changed; the channel-chunk calls leave that mark alone.
 */
#include "model/grid/BlockData.h"

BlockData::BlockData() { renewUuid(); }

BlockData::BlockData (juce::int32 type) : effectType (type) { renewUuid(); }

// Unlike assignment, this carries `modified` over as it stands in the source.
BlockData::BlockData (const BlockData& other) = default;

BlockData& BlockData::operator= (const BlockData& other)
{
    // Self-assignment skips the copying but still sets `modified` below.
    if (this != &other)
    {
        deviceModel = other.deviceModel;
        firmwareMajor = other.firmwareMajor;
        firmwareMinor = other.firmwareMinor;
        uuid = other.uuid;
        itemNumber = other.itemNumber;
        appendTimestamp = other.appendTimestamp;
        path = other.path;
        effectType = other.effectType;
        sourceBlockId = other.sourceBlockId;
        extraValues = other.extraValues;
        channelOnly = other.channelOnly;
        channel = other.channel;
        name = other.name;
        secondText = other.secondText;
        subfolder = other.subfolder;
        external = other.external;
        dataChunks = other.dataChunks;
        channelChunks = other.channelChunks;
    }
    modified = true;
    return *this;
}

BlockData::~BlockData() = default;

void BlockData::copyChunksFrom (const BlockData& other)
{
    if (this == &other)
        return;
    dataChunks = other.dataChunks;
    channelChunks = other.channelChunks;
}

bool BlockData::getDataChunk (int n, juce::MemoryBlock& out) const
{
    // An empty chunk counts in getNumDataChunks yet reads as absent here, so a loop over that
    // count must check the result.
    if (n < 0 || n >= (int) dataChunks.size() || dataChunks[(size_t) n].isEmpty())
        return false;
    out = dataChunks[(size_t) n];
    return true;
}

void BlockData::addDataChunk (const juce::MemoryBlock& bytes, bool markModified)
{
    dataChunks.push_back (bytes);
    if (markModified)
        modified = true;
}

void BlockData::setDataChunk (const juce::MemoryBlock& bytes, bool markModified)
{
    dataChunks.clear();
    addDataChunk (bytes, markModified);
}

void BlockData::clearDataChunks (bool markModified)
{
    dataChunks.clear();
    if (markModified)
        modified = true;
}

void BlockData::addChannelChunk (int channelIndex, const juce::MemoryBlock& bytes)
{
    BlockChannelChunk chunk;
    chunk.kind = 0;
    // Only the low 16 bits are kept: 65536 would be stored as 0.
    chunk.channel = (juce::uint16) channelIndex;
    chunk.bytes = bytes;
    channelChunks.push_back (std::move (chunk));
}

// The pointer reaches into the vector, so adding or clearing channel chunks, or assigning to the
// record, can leave it dangling.
const BlockChannelChunk* BlockData::getChannelChunk (int n) const
{
    return n >= 0 && n < (int) channelChunks.size() ? &channelChunks[(size_t) n] : nullptr;
}

void BlockData::clearChannelChunks() { channelChunks.clear(); }

void BlockData::setName (const juce::String& newName)
{
    name = newName;
    modified = true;
}

void BlockData::setChannelOnly (bool isOnly, juce::int32 channelIndex)
{
    channelOnly = isOnly;
    channel = channelIndex;
    modified = true;
}

void BlockData::setDeviceModel (juce::uint16 model, juce::uint8 major, juce::uint8 minor)
{
    deviceModel = model;
    firmwareMajor = major;
    firmwareMinor = minor;
    modified = true;
}

void BlockData::renewUuid()
{
    juce::uint8 raw[16];
    // One generator per thread: records are made on the library's reload
    // thread and the message thread at once, and the shared system generator
    // is not safe for that.
    thread_local juce::Random random;
    for (auto& b : raw)
        b = (juce::uint8) random.nextInt (256);
    // Version nibble 4 here, variant bits 10 below: 0xAB becomes 0x4B in byte 6, and 0xFF becomes
    // 0xBF in byte 8.
    raw[6] = (juce::uint8) ((raw[6] & 0x0F) | 0x40);
    raw[8] = (juce::uint8) ((raw[8] & 0x3F) | 0x80);
    uuid = juce::Uuid (raw);
}
