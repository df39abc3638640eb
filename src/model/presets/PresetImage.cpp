/*
 * Moves preset data between three forms: the sealed image, the decoded stream bytes inside it, and
 * a PresetStream with grid and sections split out. Reading goes through decodePresetImageStream
 * and then readPresetStream. Building runs the other way: buildTrevPresetImage fills a
 * PresetStream, writePresetStream flattens it, encodePresetImageStream codes it into the image and
 * sealPresetImage adds the check. The check covers the whole image, so sealing has to be the last
 * write.
 */
#include "model/presets/PresetImage.h"

#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/HuffmanCodec.h"

#include <array>
#include <cstring>

namespace
{
// The 65,536 bytes of model 16 are one more than a 16-bit length word can state. Models 20 and 21
// have cells but no columns or rows.
const TrevModelLayout trevLayouts[] = {
    { 16, 32768, 65536, 84, 14, 6, 1103 },
    { 17, 16384, 16384, 48, 12, 4, 1031 },
    { 18, 16384, 32768, 84, 14, 6, 1103 },
    { 20, 8192, 8192, 4, 0, 0, 943 },
    { 21, 8192, 8192, 4, 0, 0, 943 },
};

// Each entry is the CRC of one byte placed in the high half of the register, so crcStep can take
// eight bits at a time. Entry 1 starts as 0x0100, shifts seven times to 0x8000, and the eighth
// shift drops the top bit and leaves 0x1021.
struct CrcTable
{
    std::array<juce::uint16, 256> entries {};
    CrcTable()
    {
        for (int i = 0; i < 256; ++i)
        {
            auto crc = (juce::uint16) (i << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = (juce::uint16) ((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
            entries[(size_t) i] = crc;
        }
    }
};

const CrcTable crcTable;

inline juce::uint16 crcStep (juce::uint16 crc, juce::uint8 byte) noexcept
{
    return (juce::uint16) ((crc << 8) ^ crcTable.entries[(size_t) (((crc >> 8) ^ byte) & 0xff)]);
}

struct StreamReader
{
    const juce::uint8* data;
    size_t size;
    size_t position = 0;

    bool word (juce::uint16& out)
    {
        if (position + 2 > size)
            return false;
        out = readImageWord (data, (int) position);
        position += 2;
        return true;
    }
};
} // namespace

const TrevModelLayout* trevModelLayout (int model)
{
    for (const auto& layout : trevLayouts)
        if (layout.model == model)
            return &layout;
    return nullptr;
}

juce::uint16 presetImageCheck (const juce::uint8* image, size_t size) noexcept
{
    if (image == nullptr || size < 6)
        return 0;
    // The marker word counts twice: it seeds the register here and passes through the loop again
    // as bytes 2 and 3. Bytes 4 and 5 run as zeros, so the result is the same before and after
    // sealing.
    auto crc = readImageWord (image, PresetImageField::marker);
    for (size_t i = 0; i < size; ++i)
        crc = crcStep (crc, (i == 4 || i == 5) ? (juce::uint8) 0 : image[i]);
    return crc;
}

bool isPresetImageCheckValid (const juce::uint8* image, size_t size) noexcept
{
    return image != nullptr && size >= 6 && readImageWord (image, PresetImageField::check) == presetImageCheck (image, size);
}

void sealPresetImage (juce::uint8* image, size_t size) noexcept
{
    if (image != nullptr && size >= 6)
        writeImageWord (image, PresetImageField::check, presetImageCheck (image, size));
}

int presetGridBytes (int model)
{
    const auto* layout = trevModelLayout (model);
    if (layout == nullptr)
        return 0;
    return (model == 20 || model == 21) ? presetGridBytesOfModels20And21 : layout->gridCells * 4;
}

bool readPresetStream (const juce::uint8* stream, size_t size, int model, PresetStream& out)
{
    out = {};
    const int gridBytes = presetGridBytes (model);
    if (stream == nullptr || size < (size_t) (presetStreamHeadBytes + gridBytes))
        return false;

    out.head = (juce::uint32) stream[0] | ((juce::uint32) stream[1] << 8) | ((juce::uint32) stream[2] << 16)
             | ((juce::uint32) stream[3] << 24);
    std::memcpy (out.bytes, stream + 4, 256);
    for (int i = 0; i < gridBytes / 4; ++i)
        out.grid.push_back ({ readImageWord (stream, presetStreamHeadBytes + 4 * i),
                              readImageWord (stream, presetStreamHeadBytes + 4 * i + 2) });

    StreamReader reader { stream, size, (size_t) (presetStreamHeadBytes + gridBytes) };
    // Ends with true only at a block id of 0; running out of bytes first is a failure, and bytes
    // after that 0 are ignored.
    for (;;)
    {
        juce::uint16 id = 0;
        if (! reader.word (id))
            return false;
        if (id == 0)
            return true;

        PresetBlockSection section;
        section.header[0] = id;
        for (int i = 1; i < 21; ++i)
            if (! reader.word (section.header[i]))
                return false;
        juce::uint16 p = 0, c = 0;
        if (! reader.word (p) || ! reader.word (c))
            return false;
        // Both factors are widened first, because 65535 x 65535 does not fit an int. The bytes are
        // checked before resize: P = 34 and C = 4 need 272 bytes left before 136 words are
        // allocated, which is why the reads below ignore their result.
        const size_t count = (size_t) p * (size_t) c;
        if (reader.position + count * 2 > size)
            return false;
        section.wordsPerChannel = p;
        section.channels = c;
        section.params.resize (count);
        for (auto& w : section.params)
            reader.word (w);
        out.sections.push_back (std::move (section));
    }
}

bool writePresetStream (const PresetStream& stream, size_t capacity, std::vector<juce::uint8>& out)
{
    out.clear();
    // Has to match the writes below word for word, as put does no bounds check of its own. A model
    // 17 stream without sections takes 260 + 192 + 2 = 454 bytes.
    size_t total = (size_t) presetStreamHeadBytes + stream.grid.size() * 4 + 2;
    for (const auto& s : stream.sections)
        total += (size_t) presetSectionHeaderWords * 2 + s.params.size() * 2;
    if (total > capacity)
        return false;

    out.resize (total);
    auto* p = out.data();
    for (int i = 0; i < 4; ++i)
        p[i] = (juce::uint8) (stream.head >> (8 * i));
    std::memcpy (p + 4, stream.bytes, 256);
    int at = presetStreamHeadBytes;
    auto put = [&] (juce::uint16 w) { writeImageWord (p, at, w); at += 2; };
    for (const auto& cell : stream.grid)
    {
        put (cell.blockId);
        put (cell.data);
    }
    for (const auto& s : stream.sections)
    {
        for (auto w : s.header)
            put (w);
        // The reader takes P x C words after these two, so params must hold exactly channels x
        // wordsPerChannel words or the sections that follow are misread.
        put ((juce::uint16) s.wordsPerChannel);
        put ((juce::uint16) s.channels);
        for (auto w : s.params)
            put (w);
    }
    put (0);
    return true;
}

bool decodePresetImageStream (const juce::uint8* image, size_t size, int model, std::vector<juce::uint8>& stream)
{
    stream.clear();
    const auto* layout = trevModelLayout (model);
    if (layout == nullptr || image == nullptr || size < (size_t) PresetImageField::stream)
        return false;

    const auto length = readImageWord (image, PresetImageField::streamLength);
    const auto compressed = readImageWord (image, PresetImageField::compressedLength);
    if (length > (size_t) layout->streamCapacity || (size_t) PresetImageField::stream + compressed > size)
        return false;

    stream.resize (length);
    // An empty stream is a valid result and returns before the decoder, which would report
    // emptyStream for a compressed length of 0.
    if (length == 0)
        return true;
    if (huffmanDecodeBytes (image + PresetImageField::stream, stream.data(), compressed, length) != HuffmanResult::ok)
    {
        stream.clear();
        return false;
    }
    return true;
}

bool encodePresetImageStream (juce::uint8* image, size_t size, const std::vector<juce::uint8>& stream)
{
    if (image == nullptr || size < (size_t) PresetImageField::stream || stream.size() > 0xffff)
        return false;
    const auto room = (juce::uint32) (size - (size_t) PresetImageField::stream);
    const auto coded = huffmanEncode (stream.data(), image + PresetImageField::stream, (juce::uint32) stream.size(), room);
    if (coded < 0 || coded > 0xffff)
        return false;
    // The length words change only once the code has fitted, though a failed attempt may already
    // have altered bytes from 76 on. The stored check no longer matches a changed image, so the
    // caller seals it afterwards.
    writeImageWord (image, PresetImageField::streamLength, (juce::uint16) stream.size());
    writeImageWord (image, PresetImageField::compressedLength, (juce::uint16) coded);
    return true;
}

juce::MemoryBlock buildTrevPresetImage (int model, const juce::String& name,
                                        const std::vector<PresetImageBlock>& blocks, juce::uint16 dataVersion)
{
    const auto* layout = trevModelLayout (model);
    const auto* vocabulary = ModelVocabulary::forModel (model);
    if (layout == nullptr || vocabulary == nullptr || model > 18)
        return {};

    PresetStream stream;
    stream.grid.resize ((size_t) layout->gridCells);
    for (const auto& block : blocks)
    {
        // Cells run column after column: on model 17, column 2 and row 1 give 2 x 4 + 1 = 9. A
        // later block at the same place replaces the cell; one outside the grid gets no cell but
        // still goes on to the section step below.
        if (block.column >= 0 && block.column < layout->gridColumns && block.row >= 0 && block.row < layout->gridRows)
            stream.grid[(size_t) (block.column * layout->gridRows + block.row)] = { block.blockId, 0 };

        // Shunts take a grid cell but no section. An id of 0 written as a section would be read
        // back as the end of the list.
        if (isShuntId (block.blockId) || block.blockId == 0)
            continue;
        const int type = vocabulary->effectTypeOfBlock (block.blockId);
        PresetBlockSection section;
        section.header[0] = block.blockId;
        section.channels = vocabulary->channelCountOfType (type);
        section.wordsPerChannel = vocabulary->parameterCountOfBlock (block.blockId);
        section.params.assign ((size_t) (section.channels * section.wordsPerChannel), 0);
        for (size_t i = 0; i < section.params.size() && i < block.params.size(); ++i)
            section.params[i] = block.params[i];
        stream.sections.push_back (std::move (section));
    }

    std::vector<juce::uint8> bytes;
    if (! writePresetStream (stream, (size_t) layout->streamCapacity, bytes))
        return {};

    // Zero-filled because the encoder leaves unwritten bits alone, and because the name copy stops
    // after 31 bytes and relies on byte 39 being 0.
    juce::MemoryBlock image ((size_t) layout->imageBytes, true);
    auto* p = static_cast<juce::uint8*> (image.getData());
    writeImageWord (p, PresetImageField::dataVersion, dataVersion);
    writeImageWord (p, PresetImageField::marker, presetImageMarker);
    const auto utf8 = name.toRawUTF8();
    for (int i = 0; i < PresetImageField::nameBytes - 1 && utf8[i] != 0; ++i)
        p[PresetImageField::name + i] = (juce::uint8) utf8[i];
    if (! encodePresetImageStream (p, image.getSize(), bytes))
        return {};
    sealPresetImage (p, image.getSize());
    return image;
}
