#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*  The preset image of the models 16 to 21 (this unit is 17) and its parameter
    stream.

    Image (little-endian 16-bit words):
        bytes 0-1    data version of the firmware that wrote it (327 for current
                     model-17 firmware)
        bytes 2-3    0xAA55, also the initial value of the image check
        bytes 4-5    image check: CRC-16, polynomial 0x1021, most significant bit
                     first, no final XOR, over the whole image with bytes 4-5
                     taken as 0
        bytes 8-39   preset name, text up to the first zero byte
        bytes 72-73  length in bytes of the parameter stream
        bytes 74-75  length in bytes of its Huffman-coded form
        bytes 76 on  the coded parameter stream; the rest is filler

    Parameter stream (16-bit words): a 32-bit value and 256 bytes carried over
    unchanged; the grid, one {block id, data word} cell per position, column
    after column, each column from the top row down; the block sections (block
    id, 20 header words, P = parameter words per channel, C = channels, then C
    runs of P words; block id 0 ends the list); a final 0 word.

    PresetImage functions are pure and may be called from any thread. Images and
    streams from files or the unit are untrusted: the readers bound every length
    by the bytes present and report a malformed image as false.
*/

/** The stored form of one model of the family. */
struct TrevModelLayout
{
    int model;
    int imageBytes;
    int streamCapacity;    // bytes of the decoded parameter stream
    int gridCells;
    int gridColumns;
    int gridRows;
    int fixedPartConstant; // words of the stream every preset spends outside its effect blocks
};

/** The layout of models 16, 17, 18, 20 and 21; nullptr for any other model. */
const TrevModelLayout* trevModelLayout (int model);

namespace PresetImageField
{
constexpr int dataVersion = 0;
constexpr int marker = 2;
constexpr int check = 4;
constexpr int name = 8;
constexpr int nameBytes = 32;
constexpr int streamLength = 72;
constexpr int compressedLength = 74;
constexpr int stream = 76;
} // namespace PresetImageField

constexpr juce::uint16 presetImageMarker = 0xAA55;

/** Header and section sizes of the parameter stream. */
constexpr int presetStreamHeadBytes = 4 + 256;
constexpr int presetSectionHeaderWords = 23;   // id, 20 header words, P, C
constexpr int presetGridBytesOfModels20And21 = 16;

inline juce::uint16 readImageWord (const juce::uint8* image, int byteOffset) noexcept
{
    return (juce::uint16) (image[byteOffset] | (image[byteOffset + 1] << 8));
}

inline void writeImageWord (juce::uint8* image, int byteOffset, juce::uint16 value) noexcept
{
    image[byteOffset] = (juce::uint8) value;
    image[byteOffset + 1] = (juce::uint8) (value >> 8);
}

/** The image check of `size` bytes (bytes 4-5 taken as 0; initial value = the
    word at bytes 2-3). 0 for an image of fewer than 6 bytes. */
juce::uint16 presetImageCheck (const juce::uint8* image, size_t size) noexcept;

/** True when the image holds at least 6 bytes and its word 2 equals its check. */
bool isPresetImageCheckValid (const juce::uint8* image, size_t size) noexcept;

/** Writes the check into word 2. */
void sealPresetImage (juce::uint8* image, size_t size) noexcept;

//==============================================================================
/** One grid cell of the parameter stream. */
struct PresetGridCell
{
    juce::uint16 blockId = 0;
    juce::uint16 data = 0;
};

/** One block section: words 0-20 (id and header), then `channels` runs of
    `wordsPerChannel` parameter words. */
struct PresetBlockSection
{
    juce::uint16 header[21] {};
    int wordsPerChannel = 0;
    int channels = 0;
    std::vector<juce::uint16> params;   // channels x wordsPerChannel

    juce::uint16 blockId() const noexcept { return header[0]; }
};

/** A decoded parameter stream. */
struct PresetStream
{
    juce::uint32 head = 0;
    juce::uint8 bytes[256] {};
    std::vector<PresetGridCell> grid;
    std::vector<PresetBlockSection> sections;
};

/** Grid bytes of a model's stream: cells x 4, 16 for models 20 and 21. */
int presetGridBytes (int model);

/** Reads a stream of `size` bytes with the grid of `model`. False when the grid
    or a section runs past the bytes present; sections read before that stay. */
bool readPresetStream (const juce::uint8* stream, size_t size, int model, PresetStream& out);

/** Writes a stream (grid cells as given); false, leaving `out` empty, when it
    would be longer than `capacity` bytes. */
bool writePresetStream (const PresetStream& stream, size_t capacity, std::vector<juce::uint8>& out);

/** Decodes the parameter stream of an image of a model: lengths from words 36
    and 37, bounded by the image and the model's stream capacity. False when the
    image is too short, a length is out of bounds or the code is malformed. */
bool decodePresetImageStream (const juce::uint8* image, size_t size, int model, std::vector<juce::uint8>& stream);

/** Codes `stream` into a model's image at byte 76 and sets words 36 and 37;
    false when the coded form does not fit the image. */
bool encodePresetImageStream (juce::uint8* image, size_t size, const std::vector<juce::uint8>& stream);

//==============================================================================
/** A block to place in a preset built by buildTrevPresetImage. */
struct PresetImageBlock
{
    juce::uint16 blockId = 0;
    int column = 0;
    int row = 0;
    /** Parameter words, channel after channel; missing words are 0. The
        section takes the channels and parameter count of the block's type on
        the model. */
    std::vector<juce::uint16> params;
};

/** A complete, sealed image of a model (16, 17 or 18) with a name, a data
    version and the given blocks in its grid and sections. Cells of blocks that
    do not lie in the grid are left out. Returns an empty block when the model
    is not one of the three or the stream does not fit. */
juce::MemoryBlock buildTrevPresetImage (int model, const juce::String& name,
                                        const std::vector<PresetImageBlock>& blocks,
                                        juce::uint16 dataVersion = 327);
