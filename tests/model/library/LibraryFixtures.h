#pragma once

// Pieces the block-file and library tests share: hand-made file images, real
// block dumps of a model, and a folder that no one (root included) can write.

#include "device/link/messages/BulkTransfer.h"
#include "model/grid/BlockData.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace librarytest
{
inline juce::MemoryBlock bytesOf (std::initializer_list<int> list)
{
    juce::MemoryBlock b;
    for (const int v : list)
    {
        const auto c = (juce::uint8) v;
        b.append (&c, 1);
    }
    return b;
}

/** A block file image built field by field; finish() appends the checksum. */
struct Image
{
    juce::MemoryBlock bytes;

    Image& u8 (int v) { const auto b = (juce::uint8) v; bytes.append (&b, 1); return *this; }
    Image& u16 (int v) { return u8 (v & 0xFF).u8 ((v >> 8) & 0xFF); }
    Image& i32 (juce::int64 v)
    {
        const auto u = (juce::uint32) v;
        return u8 ((int) (u & 0xFF)).u8 ((int) ((u >> 8) & 0xFF)).u8 ((int) ((u >> 16) & 0xFF)).u8 ((int) (u >> 24));
    }
    Image& fill (int count, int value = 0)
    {
        for (int i = 0; i < count; ++i)
            u8 (value);
        return *this;
    }
    Image& text (const char* t)
    {
        i32 ((juce::int64) strlen (t));
        bytes.append (t, strlen (t));
        return *this;
    }
    /** Version, model, firmware and a UUID of 16 bytes (22 bytes). */
    Image& head (int version, int model = 17, int major = 1, int minor = 0)
    {
        return u16 (version).u16 (model).u8 (major).u8 (minor).fill (16, 0x11);
    }
    juce::MemoryBlock finish() const
    {
        juce::uint8 x = 0;
        for (size_t i = 0; i < bytes.getSize(); ++i)
            x ^= static_cast<const juce::uint8*> (bytes.getData())[i];
        auto out = bytes;
        const auto sum = (juce::uint8) (x & 0x7F);
        out.append (&sum, 1);
        return out;
    }
};

/** A whole block dump as the unit sends it: every channel of the first block
    of the type on `model`, value i = i + 1. */
inline juce::MemoryBlock blockDump (int model, int effectType, int* blockIdOut = nullptr)
{
    const int blockId = firstBlockOfType (effectType);
    const int count = PresetTranslatorTrev::channelCountOf (model, blockId)
                      * PresetTranslatorTrev::parameterCountOf (model, blockId);
    juce::Array<juce::int32> values;
    for (int i = 0; i < count; ++i)
        values.add (i + 1);
    juce::MemoryBlock image;
    buildBlockImage (blockId, values, (juce::uint8) model, image);
    if (blockIdOut != nullptr)
        *blockIdOut = blockId;
    return image;
}

/** A stored block of a type and model with a real dump as its data. */
inline std::unique_ptr<BlockData> storedBlock (int effectType, const juce::String& name, int model = 17, int major = 4,
                                               int minor = 2)
{
    auto b = std::make_unique<BlockData> (effectType);
    b->setName (name);
    b->setDeviceModel ((juce::uint16) model, (juce::uint8) major, (juce::uint8) minor);
    b->setDataChunk (blockDump (model, effectType), false);
    b->modified = false;
    return b;
}

/** While this lives the folder takes no new entries and loses none: the
    immutable flag holds for root as well, the mode bits for everyone else. */
struct ReadOnlyFolder
{
    explicit ReadOnlyFolder (const juce::File& f) : folder (f) { set (true); }
    ~ReadOnlyFolder() { set (false); }

    void set (bool on)
    {
        if (::geteuid() != 0)
        {
            ::chmod (folder.getFullPathName().toRawUTF8(), on ? 0555 : 0755);
            return;
        }
        const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0)
        {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            applied = ::ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close (fd);
    }

    /** True when a new file really cannot be made in the folder. */
    bool holds() const
    {
        const auto probe = folder.getChildFile ("probe");
        const bool made = probe.create().wasOk();
        if (made)
            probe.deleteFile();
        return ! made;
    }

    juce::File folder;
    bool applied = false;
};
} // namespace librarytest
