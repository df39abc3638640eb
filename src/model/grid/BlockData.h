#pragma once

#include "model/library/BlockLibraryResult.h"

#include <juce_core/juce_core.h>

#include <vector>

/** The data of one parameter kept beside a block: for a block copied from the
    unit, a chunk's channel field holds the parameter id and its bytes the dump
    of the modifier block attached to that parameter. */
struct BlockChannelChunk
{
    juce::uint16 kind = 0;      // always 0 when this system makes one
    juce::uint16 channel = 0;   // channel index, or parameter id for modifiers
    juce::MemoryBlock bytes;
};

/** One stored effect block: the data of a block of the unit (or of one channel
    of it) as the unit sent it, with its origin, identity and name.

    The block and channel clipboards, the block-library items and the device
    jobs that copy and paste blocks carry it. The first data chunk is the
    message sequence of a block-data transfer (header, data and end messages)
    exactly as the unit sent it; the channel chunks hold per-parameter modifier
    dumps. Every byte of it may come from a file and is not to be trusted.

    Plain value type with deep copies; one thread at a time.
*/
class BlockData
{
public:
    BlockData();
    explicit BlockData (juce::int32 effectType);
    BlockData (const BlockData& other);
    /** Copies every field, chunks deep, and marks this record modified. */
    BlockData& operator= (const BlockData& other);
    ~BlockData();

    /** Replaces both chunk lists with copies of the other record's; leaves
        `modified` alone. */
    void copyChunksFrom (const BlockData& other);

    //==============================================================================
    int getNumDataChunks() const noexcept { return (int) dataChunks.size(); }
    /** Copies chunk n into out; false (out untouched) when absent or empty. */
    bool getDataChunk (int n, juce::MemoryBlock& out) const;
    bool getDataChunk (juce::MemoryBlock& out) const { return getDataChunk (0, out); }
    void addDataChunk (const juce::MemoryBlock& bytes, bool markModified);
    void setDataChunk (const juce::MemoryBlock& bytes, bool markModified);
    void clearDataChunks (bool markModified);

    int getNumChannelChunks() const noexcept { return (int) channelChunks.size(); }
    void addChannelChunk (int channel, const juce::MemoryBlock& bytes);
    /** Chunk n, or nullptr when there is none. */
    const BlockChannelChunk* getChannelChunk (int n) const;
    void clearChannelChunks();

    //==============================================================================
    const juce::String& getName() const noexcept { return name; }
    void setName (const juce::String& newName);
    bool isChannelOnly() const noexcept { return channelOnly; }
    juce::int32 getChannel() const noexcept { return channel; }
    void setChannelOnly (bool isOnly, juce::int32 channelIndex);
    juce::uint16 getDeviceModel() const noexcept { return deviceModel; }
    juce::uint8 getFirmwareMajor() const noexcept { return firmwareMajor; }
    juce::uint8 getFirmwareMinor() const noexcept { return firmwareMinor; }
    void setDeviceModel (juce::uint16 model, juce::uint8 major, juce::uint8 minor);

    juce::uint16 getItemNumber() const noexcept { return itemNumber; }
    void setItemNumber (juce::uint16 n) noexcept { itemNumber = n; }
    juce::int32 getEffectType() const noexcept { return effectType; }
    void setEffectType (juce::int32 type) noexcept { effectType = type; }
    juce::uint16 getSourceBlockId() const noexcept { return sourceBlockId; }
    void setSourceBlockId (juce::uint16 id) noexcept { sourceBlockId = id; }
    const juce::String& getSubfolder() const noexcept { return subfolder; }
    void setSubfolder (const juce::String& s) { subfolder = s; }

    const juce::Uuid& getUuid() const noexcept { return uuid; }
    /** A fresh random (version 4) identity. */
    void renewUuid();
    bool getAppendTimestamp() const noexcept { return appendTimestamp; }
    void clearAppendTimestamp() noexcept { appendTimestamp = false; }
    const juce::String& getPath() const noexcept { return path; }

    /** The item differs from its file (read and written directly). */
    bool modified = false;

    /** The item was read from a file outside the library folder (a dropped
        file): the library never writes back to it or deletes it; a save
        gives the item a file of its own in the library. */
    bool external = false;

    //==============================================================================
    // The block file (".blk"): versions 1 to 5 are read, 1 and 5 written.

    /** Fills this record from a block file; `path` is set first, so a record
        that fails still names its file. A failed record is partly filled and
        must be discarded. */
    BlockLibraryResult readFile (const juce::String& filePath);
    /** The same over an image already in memory. Every count and length is
        bounded by the bytes that remain, so no image makes it allocate more
        than a small multiple of its own size. */
    BlockLibraryResult parse (const juce::MemoryBlock& image);

    /** Writes the version this record's model calls for (1 for models 3, 5,
        6, 7, 8 and 10, else 5) through the atomic writer, so a failed write
        leaves an existing file as it was. When the file cannot be opened a
        "Library Write" box gives the system's reason; any failure returns
        false and, when given, the reason in `errorText`. `path` is set only
        on success; `modified` is never touched. */
    bool writeFile (const juce::String& filePath, juce::String* errorText = nullptr);
    bool writeFileV1 (const juce::String& filePath, juce::String* errorText = nullptr);
    bool writeFileV5 (const juce::String& filePath, juce::String* errorText = nullptr);

    /** The version the writer uses for a model. */
    static int fileVersionForModel (int model) noexcept;
    /** The file images the writers store. */
    juce::MemoryBlock makeImageV1() const;
    juce::MemoryBlock makeImageV5() const;

private:
    class Reader;
    BlockLibraryResult readV1 (Reader&);
    BlockLibraryResult readV2 (Reader&);
    BlockLibraryResult readV3 (Reader&);
    BlockLibraryResult readV4 (Reader&);
    BlockLibraryResult readV5 (Reader&);
    BlockLibraryResult readHead (Reader&, bool withChannel);
    BlockLibraryResult readV3Tail (Reader&);
    BlockLibraryResult readV4Body (Reader&);
    BlockLibraryResult readChannelChunks (Reader&, bool withKind);
    bool writeImage (const juce::String& filePath, const juce::MemoryBlock& image, juce::String* errorText);

    juce::uint16 deviceModel = 0;
    juce::uint8 firmwareMajor = 0;
    juce::uint8 firmwareMinor = 0;
    juce::Uuid uuid;
    juce::uint16 itemNumber = 0;
    bool appendTimestamp = true;
    juce::String path;
    juce::int32 effectType = 0;
    juce::uint16 sourceBlockId = 0;
    std::vector<juce::int32> extraValues;
    bool channelOnly = false;
    juce::int32 channel = 0;
    juce::String name;
    juce::String secondText;
    juce::String subfolder;
    std::vector<juce::MemoryBlock> dataChunks;
    std::vector<BlockChannelChunk> channelChunks;
};
