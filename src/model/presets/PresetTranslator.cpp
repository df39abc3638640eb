/*
 * Holds one preset image together with its kind and turns it into another kind. The image comes
 * from loadFromSysEx, setImage or makeEmptyImage; translate converts it and passes the result to
 * setOutput, and buildSysExMessages cuts the output into a header, data messages and an end
 * message. An image must therefore be in place before translate, and translate has to succeed
 * before messages are built. The header words read on loading are kept and sent again on building.
 * Loading failures are recorded through setError as a code and a stage.
 */
#include "model/presets/PresetTranslator.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/framing/SysExFileScanner.h"
#include "device/link/framing/SysExMessage.h"
#include "model/presets/HuffmanCodec.h"
#include "model/presets/PresetImage.h"
#include "platform/GuardedXml.h"

#include <vector>

namespace
{
constexpr int oldImageBytes = 4096;
constexpr int expandedImageBytes = 8192;
constexpr int oldNameOffset = 4;      // words 2-33
// Follows the 32 name words: 4 + 32 x 2 = 68. The 8,124 decoded symbols placed here fill the
// expanded image exactly, 68 + 8,124 = 8,192.
constexpr int oldDataOffset = 68;
constexpr int kind3FormatNumber = 523;
constexpr int plainFormatNumber = 256;

juce::uint16 wordAt (const juce::MemoryBlock& block, int wordIndex)
{
    const auto offset = (size_t) wordIndex * 2;
    if (offset + 2 > block.getSize())
        return 0;
    return readImageWord (static_cast<const juce::uint8*> (block.getData()), (int) offset);
}

// Folds little-endian words, so 01 02 03 04 gives 0x0201 ^ 0x0403 = 0x0602; a lone last byte is
// left out. Loading and building both use it, so a change here alters which messages are accepted
// as well as those sent.
juce::uint32 xorOfWords (const juce::uint8* bytes, size_t size)
{
    juce::uint32 x = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        x ^= readImageWord (bytes, (int) i);
    return x;
}

// Default block of the older empty images: format number, a zero compressed
// count and a name of 32 blanks, one per word; the rest of the block is zero.
juce::MemoryBlock defaultOldImage (int formatNumber, int blockBytes)
{
    juce::MemoryBlock block ((size_t) oldImageBytes, true);
    auto* p = static_cast<juce::uint8*> (block.getData());
    writeImageWord (p, 0, (juce::uint16) formatNumber);
    writeImageWord (p, 2, 0);
    for (int i = 0; i < 32; ++i)
        writeImageWord (p, oldNameOffset + 2 * i, 0x20);
    juce::ignoreUnused (blockBytes);   // bytes beyond the block are the zero padding
    return block;
}
} // namespace

PresetTranslator::PresetTranslator() = default;
PresetTranslator::~PresetTranslator() = default;

// Replaces only the image and its kind; an earlier output, the header words and the last error
// stay as they are.
void PresetTranslator::setImage (const juce::MemoryBlock& newImage, int kind)
{
    image = newImage;
    imageKind = kind;
}

// Collects the data chunks into image and checks them as a whole at the end message. Results of
// earlier work are cleared first, so a failed load leaves no old output to send.
bool PresetTranslator::loadFromSysEx (const void* data, size_t size, int kind)
{
    image.reset();
    output.reset();
    imageKind = kind;
    outputKind = 0;
    headerWordA = headerWordB = 0;
    wordCount = 0;
    clearError();

    if (data == nullptr || size == 0)
    {
        setError (1, 0);
        return false;
    }

    // A failed load leaves no part image behind to be named or translated.
    const auto fail = [this] (int code, int stage)
    {
        setError (code, stage);
        image.reset();
        return false;
    };

    SysExFileScanner scanner;
    scanner.init (data, size, kind);

    bool haveStart = false, haveEnd = false;
    juce::MemoryBlock message;
    while ((message.reset(), scanner.next (message)))
    {
        const auto* bytes = static_cast<const juce::uint8*> (message.getData());
        const int length = (int) message.getSize();
        // A message cut short has no F7 where it ends, and its second-last
        // byte is data, not a checksum.
        if (length < 6 || bytes[length - 1] != 0xF7)
            return fail (2, 0);
        if (bytes[length - 2] != sysExChecksum (bytes, length - 2))
            return fail (3, 0);
        if (bytes[4] != (juce::uint8) kind)
            return fail (4, 0);

        const juce::MidiMessage midi (bytes, length);
        switch (bytes[5])
        {
            case OP_PRESET_HEADER:
            {
                if (haveStart)
                    return fail (2, 1);
                PresetHeaderFields fields;
                if (! parsePresetHeader (midi, fields))
                    return fail (5, 1);
                haveStart = true;
                headerWordA = fields.bank;
                headerWordB = fields.number;
                wordCount = fields.valueCount;
                break;
            }
            case OP_PRESET_DATA:
            {
                PresetDataChunk chunk;
                if (! parsePresetData (midi, chunk))
                    return fail (5, 2);
                // Tested before appending, so a long run of data messages cannot grow the image
                // past maxImageBytes.
                if (image.getSize() + chunk.values.getSize() > maxImageBytes)
                    return fail (6, 4);
                image.append (chunk.values.getData(), chunk.values.getSize());
                break;
            }
            case OP_PRESET_END:
            {
                if (haveEnd)
                    return fail (2, 3);
                haveEnd = true;
                juce::uint32 checksum = 0;
                if (! parsePresetEnd (midi, checksum))
                    return fail (5, 3);
                // The header counts words, so 2,048 stands for 4,096 bytes. If no header has come,
                // wordCount is still 0 and any collected data fails here.
                if (image.getSize() != (size_t) wordCount * 2)
                    return fail (6, 4);
                if (xorOfWords (static_cast<const juce::uint8*> (image.getData()), image.getSize())
                    != (checksum & 0xffffu))
                    return fail (3, 4);
                break;
            }
            default:
                return fail (2, 0);
        }
    }

    if (image.getSize() == 0)
        return fail (4, 0);
    // Without its end message the image is unchecked and may be cut short.
    if (! haveEnd)
        return fail (6, 4);
    return true;
}

// Appends to out without clearing it: content already there stays in front, and messages added
// before a failure remain.
bool PresetTranslator::buildSysExMessages (juce::MemoryBlock& out)
{
    if (output.getSize() < 2)
        return false;

    const auto model = (juce::uint8) outputKind;
    // A 4,096-byte output of a kind below 16 is 2,048 words in 32 data messages; 16,384 bytes of a
    // higher kind are 8,192 words in 8.
    const int wordsPerMessage = outputKind < 16 ? 64 : 1024;
    const auto* words = static_cast<const juce::uint8*> (output.getData());
    const int totalWords = (int) (output.getSize() / 2);

    // A fresh message object for every build: assigning a long message over
    // another one must not depend on how the message class frees its buffer.
    PresetHeaderFields header;
    header.bank = headerWordA;
    header.number = headerWordB;
    header.valueCount = (juce::uint16) totalWords;
    juce::MidiMessage message;
    if (! buildPresetHeader (&message, header, model))
    {
        setError (5, 1);
        return false;
    }
    out.append (message.getRawData(), (size_t) message.getRawDataSize());

    for (int first = 0; first < totalWords; first += wordsPerMessage)
    {
        PresetDataChunk chunk;
        chunk.count = (juce::uint16) juce::jmin (wordsPerMessage, totalWords - first);
        chunk.values.append (words + first * 2, (size_t) chunk.count * 2);
        juce::MidiMessage data;
        if (! buildPresetData (&data, chunk, model))
        {
            setError (5, 2);
            return false;
        }
        out.append (data.getRawData(), (size_t) data.getRawDataSize());
    }

    juce::MidiMessage end;
    // Covers the same words that were sent, as loadFromSysEx compares this value with the XOR of
    // the data it has collected.
    if (! buildPresetEnd (&end, xorOfWords (words, (size_t) totalWords * 2), model))
    {
        setError (5, 3);
        return false;
    }
    out.append (end.getRawData(), (size_t) end.getRawDataSize());
    return true;
}

juce::String PresetTranslator::getPresetName() const
{
    const auto* bytes = static_cast<const juce::uint8*> (image.getData());
    juce::String raw;

    if (imageKind > 15)
    {
        // The name field ends at byte 8 + 32 = 40. Without the marker raw stays empty and the
        // result is EMPTY.
        if (image.getSize() >= 40 && wordAt (image, 1) == presetImageMarker)
        {
            int length = 0;
            while (length < 31 && bytes[PresetImageField::name + length] != 0)
                ++length;
            const auto* text = reinterpret_cast<const char*> (bytes + PresetImageField::name);
            if (GuardedXml::isStrictUtf8 (text, (size_t) length))
                raw = juce::String (juce::CharPointer_UTF8 (text), (size_t) length);
            else   // not UTF-8: one character per byte
                for (int i = 0; i < length; ++i)
                    raw += juce::String::charToString ((juce::juce_wchar) bytes[PresetImageField::name + i]);
        }
    }
    else if (image.getSize() >= 68)
    {
        // Old names keep one character in the low byte of each word. 0xFF is skipped, so the kind
        // 8 image of makeEmptyImage, filled with 0xFF, comes out as EMPTY.
        for (int w = 2; w <= 33; ++w)
        {
            const auto low = bytes[2 * w];
            if (low != 0xFF)
                raw += juce::String::charToString ((juce::juce_wchar) low);
        }
    }

    if (raw.isEmpty())
        return "EMPTY";
    return raw.trim();
}

bool PresetTranslator::makeEmptyImage (int kind)
{
    switch (kind)
    {
        // Kinds 6 and 7 also start as a kind 3 image, and imageKind says so; translate then
        // expands it to the kind wanted.
        case 3: case 6: case 7:
            image = defaultOldImage (kind3FormatNumber, compressedDefaultBlockBytes);
            imageKind = 3;
            return true;
        case 5: case 10:
            image = defaultOldImage (plainFormatNumber, plainDefaultBlockBytes);
            imageKind = kind;
            return true;
        case 8:
            image.setSize ((size_t) expandedImageBytes);
            image.fillWith (0xFF);
            imageKind = 8;
            return true;
        default:
            setError (4, 0);
            return false;
    }
}

bool PresetTranslator::analyseImage (juce::Array<juce::int32>&)
{
    return false;
}

// Converts without changing image. Kinds 6 and 7 are treated as one form, as are 5 and 10, and
// pass through unaltered; only 3 to 6 or 7 and the way back move bytes.
bool PresetTranslator::translate (int targetKind)
{
    const auto size = image.getSize();
    auto unconvertible = [this] { setError (4, 4); return false; };
    auto wrongSize = [this] { setError (7, 4); return false; };

    switch (targetKind)
    {
        case 3:
            if (imageKind == 3)
            {
                setOutput (image, 3);
                return true;
            }
            if (imageKind == 6 || imageKind == 7)
            {
                if (size != (size_t) expandedImageBytes)
                    return wrongSize();
                // Joins the first 2,048 bytes to those from 4096, where expandKind3 puts the
                // second half of a kind 3 image. The exact size test above keeps both ranges
                // inside the image.
                juce::MemoryBlock out (static_cast<const char*> (image.getData()), 2048);
                out.append (static_cast<const char*> (image.getData()) + 4096, 2048);
                setOutput (out, 3);
                return true;
            }
            return unconvertible();

        case 5: case 10:
            if (imageKind == 5 || imageKind == 10)
            {
                setOutput (image, targetKind);
                return true;
            }
            return unconvertible();

        case 6: case 7:
            if (imageKind == 3)
            {
                // expandKind3 reads the source up to byte 4095 and has no size check of its own.
                if (size != (size_t) oldImageBytes)
                    return wrongSize();
                return expandKind3 (targetKind);
            }
            if (imageKind == 6 || imageKind == 7)
            {
                setOutput (image, targetKind);
                return true;
            }
            return unconvertible();

        case 8:
            if (imageKind == 8)
            {
                setOutput (image, 8);
                return true;
            }
            return unconvertible();

        default:
            return false;
    }
}

bool PresetTranslator::expandKind3 (int targetKind)
{
    const auto* src = static_cast<const juce::uint8*> (image.getData());
    // Word 1 is the byte length of the coded data; 0 means the data is not coded, and the block is
    // then taken over as it stands.
    const auto c = wordAt (image, 1);

    juce::MemoryBlock block;
    if (c != 0)
    {
        // The stream is loaded two bytes at a time, so one or two bytes past c
        // are read along; the decoder is bounded by the bytes loaded.
        const int pairs = c / 2 + 1;
        // The limit is the space after the header: 68 + 2,014 x 2 = 4,096. A c of 4 or 5 loads 3
        // pairs, 6 bytes; 4,027 is the largest c accepted, as 4,028 needs 2,015 pairs.
        if (pairs > 2014)
        {
            setError (8, 4);
            return false;
        }
        const auto loaded = (juce::uint32) (pairs * 2);
        // A local buffer is used instead of the shared work buffers, so huffmanWorkBufferLock is
        // not needed.
        std::vector<juce::uint8> symbols (huffmanWorkSymbolCount);
        if (huffmanDecodeBytes (src + oldDataOffset, symbols.data(), loaded, huffmanWorkSymbolCount) != HuffmanResult::ok)
        {
            setError (8, 4);
            return false;
        }
        block.append (src, (size_t) oldDataOffset);
        block.append (symbols.data(), symbols.size());
    }
    else
    {
        block = image;
    }

    juce::MemoryBlock out ((size_t) expandedImageBytes, true);
    out.copyFrom (block.getData(), 0, juce::jmin (block.getSize(), (size_t) expandedImageBytes));
    // Has to follow the copy above, because it overwrites bytes 4096 to 6143 with the second half
    // of the source. After an uncoded source, the bytes from 6144 on keep their zero fill.
    out.copyFrom (src + 2048, 4096, 2048);
    setOutput (out, targetKind);
    return true;
}
