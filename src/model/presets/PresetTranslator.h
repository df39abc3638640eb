#pragma once

#include <juce_core/juce_core.h>

/*  PresetTranslator: holds one preset image, tagged with the model byte of the
    model it belongs to (its kind), reads it from a run of preset messages
    (start 0x77, data 0x78, end 0x79), writes it back as messages, names it,
    builds empty images and converts between the stored forms of related models.

    The base class handles the kinds 3, 5, 6, 7, 8 and 10 of older models;
    PresetTranslatorTrev overrides conversion, empty images and analysis for the
    kinds 16 to 21.

    Images (16-bit little-endian words):
        kind 3      4,096 bytes: word 0 format number, word 1 compressed byte
                    count c (0 = not compressed), words 2-33 the name (one
                    character in each low byte, 0xFF = none), from byte 68 the
                    Huffman-coded parameter data when c is not 0
        kinds 6, 7  8,192 bytes, the expanded form of kind 3
        kinds 5, 10 4,096 bytes, name as kind 3
        kind 8      8,192 bytes
        16 and up   see PresetImage.h

    Failures are an (errorCode, errorStage) pair:
        1/0 no input bytes;  2/0 a message too short or of an unexpected
        function;  2/1 a second start message;  2/3 a second end message;
        3/0 a message checksum byte is wrong;  3/4 the data does not match the
        end message's checksum;  4/0 wrong model byte, no data, or an unknown
        kind for an empty image;  4/4 the image kind cannot be converted to the
        target;  5/1, 5/2, 5/3 a start, data or end message could not be read or
        built;  6/4 the data length differs from the start message's word
        count;  7/4 the image has the wrong size for the conversion;  8/4 the
        compressed data of a kind-3 image is too long or unreadable.
    Every failure leaves the object usable; the next loadFromSysEx resets it.

    A translator belongs to one thread at a time; different translators may run
    on different threads (message building passes the output kind's model to
    the builders).
*/
class PresetTranslator
{
public:
    PresetTranslator();
    virtual ~PresetTranslator();

    /** Converts the image into the output for the target kind. An unknown
        target gives false without an error code. */
    virtual bool translate (int targetKind);

    /** Replaces the image with the empty image of a kind. */
    virtual bool makeEmptyImage (int kind);

    /** Appends a summary of the image (its grid cells) to out; the base has
        none and returns false. */
    virtual bool analyseImage (juce::Array<juce::int32>& out);

    /** Resets the object and reads a run of preset messages of model `kind`
        into the image. */
    bool loadFromSysEx (const void* data, size_t size, int kind);
    bool loadFromSysEx (const juce::MemoryBlock& bytes, int kind) { return loadFromSysEx (bytes.getData(), bytes.getSize(), kind); }

    /** Appends the output image as start, data and end messages for the output
        kind's model. False for an empty output or a message that cannot be built. */
    bool buildSysExMessages (juce::MemoryBlock& out);

    /** The name of the image: "EMPTY" when it has none, otherwise the stored
        text with white space trimmed (which may leave it empty). */
    juce::String getPresetName() const;

    /** Sets the image directly (a file or another translator's output). */
    void setImage (const juce::MemoryBlock& newImage, int kind);

    const juce::MemoryBlock& getImage() const noexcept { return image; }
    int getImageKind() const noexcept { return imageKind; }
    const juce::MemoryBlock& getOutput() const noexcept { return output; }
    int getOutputKind() const noexcept { return outputKind; }
    juce::uint16 getHeaderWordA() const noexcept { return headerWordA; }
    juce::uint16 getHeaderWordB() const noexcept { return headerWordB; }
    void setHeaderWords (juce::uint16 a, juce::uint16 b) noexcept { headerWordA = a; headerWordB = b; }
    juce::uint16 getWordCount() const noexcept { return wordCount; }
    juce::int32 getErrorCode() const noexcept { return errorCode; }
    juce::int32 getErrorStage() const noexcept { return errorStage; }

    /** Bytes of the 448- and 704-byte default blocks of the older empty images. */
    static constexpr int compressedDefaultBlockBytes = 448;
    static constexpr int plainDefaultBlockBytes = 704;
    /** The largest image a run of messages may fill (twice the largest form). */
    static constexpr size_t maxImageBytes = 65536;

protected:
    void setError (juce::int32 code, juce::int32 stage) noexcept { errorCode = code; errorStage = stage; }
    void clearError() noexcept { errorCode = 0; errorStage = 0; }
    void setOutput (const juce::MemoryBlock& newOutput, int kind) { output = newOutput; outputKind = kind; }

    juce::MemoryBlock image;
    int imageKind = 0;
    juce::MemoryBlock output;
    int outputKind = 0;

private:
    bool expandKind3 (int targetKind);

    juce::uint16 headerWordA = 0, headerWordB = 0;
    juce::uint16 wordCount = 0;
    juce::int32 errorCode = 0, errorStage = 0;

    JUCE_DECLARE_NON_COPYABLE (PresetTranslator)
};
