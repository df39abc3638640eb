#pragma once

#include "files/ir/DensiqConverter.h"
#include "files/ir/IrFileItem.h"
#include "files/ir/IrShaping.h"
#include "files/ir/MinimumPhaseProcessor.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace juce
{
class AudioFormatReader;
}

/*  Turns every IR source the editor accepts into a cab data block: WAV files
    (mono or stereo, any rate, resampled to 48,000 Hz), cabinet and capture
    dumps (.syx) and our capture container (.ir), in the standard, Densiq or
    Plenix format, normalised, auto-trimmed or made minimum-phase on the way.

    A cab data block is 32-bit little-endian words: bytes 0-30 the name
    (space-padded), byte 31 the tag (0x80, 0xA0, 0xB0), then one
    single-precision sample per word. A Densiq block is scrambled from byte 32.

    Each owner (the cab name label, the memory manager and its import thread,
    the bundle worker) holds a converter of its own; its tables (the 1 MB
    resampling table among them) are built once, in the constructor, but for
    the downsampling table of a rate above 48,000 Hz, built when a file of
    that rate first needs it. A
    converter is used by one thread at a time and takes no lock. Bad files are
    recorded in their item (ok false and an IrLoadCode); nothing is thrown for
    them.
*/
class IrConverter
{
public:
    static constexpr int wavFrames = 65536;
    static constexpr int standardWords = 2048;
    static constexpr int plenixWords = 65536;
    static constexpr int headerWords = 8;
    static constexpr int captureWords = 8192;
    /** Bytes of the .ir container before its samples. */
    static constexpr int captureFileHeaderBytes = 72;
    /** The largest .syx file read (a full-resolution dump is about 330 kB). */
    static constexpr juce::int64 maxSysExFileBytes = 16 * 1024 * 1024;

    IrConverter();

    /** The list of files to load becomes the one path; every item is deleted. */
    void setFiles (const juce::String& path);
    /** One item per listed file, appended whether or not it was read. */
    void loadAllItems();
    /** Loads the next listed file into the item; false when none is left. */
    bool loadNextItem (IrFileItem& item);
    void clearItems();
    const juce::OwnedArray<IrFileItem>& getItems() const noexcept { return items; }

    /** 1 .syx, 2 .ir, 3 .wav (any case), 4 anything else. */
    static int fileTypeOf (const juce::String& path);

    void loadWavFile (const juce::String& path, IrFileItem& item);
    /** Whether JUCE's WAV reader of a file found its sample frames. A `fmt `
        chunk that lies about its size sends the reader's walk over the
        chunks past the data chunk (or into it), so it finds none and would
        read silence: such a file is refused as it is read, not later at
        conversion. */
    static bool foundWavFrames (const juce::AudioFormatReader& reader);
    /** Our .ir container held in memory (readCaptureFile); a bad one gives code 5. */
    void loadCaptureBytes (const juce::MemoryBlock& bytes, IrFileItem& item);
    /** A cabinet or capture dump held in memory; a bad one gives code 5. */
    void loadCabSysEx (const juce::MemoryBlock& image, IrFileItem& item);
    /** Our .ir container: name (64 bytes, zero-ended UTF-8), count n (uint32
        LE, 1 to 65,536), flags (bit 0 processed), n float32 LE samples, and
        not a byte more. False, and nothing filled, for anything else. */
    static bool readCaptureFile (const juce::MemoryBlock& bytes, std::vector<double>& left, int& sourceLength,
                                 bool& processed, juce::String& name);
    /** The .ir container readCaptureFile reads: the name cut to whole UTF-8
        characters within 63 bytes, the samples as float32. False, and out
        empty, for no samples, more than 65,536 or one that is not finite. */
    static bool writeCaptureFile (const std::vector<double>& samples, const juce::String& name, bool processed,
                                  juce::MemoryBlock& out);
    /** The 8,192 unscrambled words of a capture dump (header, data, end; the
        header must announce exactly 8,192 words and the end carry their XOR). */
    static bool decodeCaptureDump (const juce::MemoryBlock& image, juce::MemoryBlock& words);

    /** Appends the item's cab data block to out. False, and out as it was,
        when the item cannot be converted (not read, a silent channel, a
        pass-through that does not decode). */
    bool convertItem (const IrFileItem* item, int processingMode, int outputFormat, juce::MemoryBlock& out);

    /** One import item of the memory manager by its item type: 2 and 3 cab
        .syx bytes (loadCabSysEx), 4 and 5 .ir bytes (readCaptureFile), 6 and
        7 the WAV file at the path, its first channel, 8 its second channel
        (a WAV item is named with the display name). Appends the block to
        out; false, and out as it was, for another type or an item that does
        not load or convert. */
    bool convertBrowserItem (int itemType, const juce::String& path, const juce::String& displayName,
                             const juce::MemoryBlock& bytes, int processingMode, int outputFormat, juce::MemoryBlock& out);

    /** A non-empty name padded with spaces to (groups + 1) x 32 characters. */
    static juce::String padCabName (const juce::String& name, int groups);
    /** A block of `words` words: the name's low 8 bits per character (31 at
        most), the tag, then the samples as single-precision values (0 past
        them). False when there are no samples or one is not finite. */
    static bool buildCabDataBlock (const std::vector<double>& samples, juce::uint8 tag, const juce::String& name,
                                   int words, juce::MemoryBlock& out);

    /** The last block built (also the scratch of dump decoding). */
    const juce::MemoryBlock& getOutputBlock() const noexcept { return output; }

private:
    bool readCabinetBlock (IrFileItem& item);
    /** The table that resamples an input at `rate` Hz: the one built with the
        converter below 48,000 Hz, above it the downsampling table, built when
        a rate first needs it and again only for another rate. */
    const double* resampleTableFor (double rate);
    bool processSamples (const IrFileItem& item, int processingMode, int outputFormat, std::vector<double>& work);

    juce::StringArray files;
    int loadPosition = 0;
    juce::OwnedArray<IrFileItem> items;
    juce::MemoryBlock output;
    std::vector<double> resampleTable;
    std::vector<double> downsampleTable;
    double downsampleRate = 0.0;
    double fade[irFadeLength];
    MinimumPhaseProcessor minimumPhase;
    DensiqConverter densiq;

    JUCE_DECLARE_NON_COPYABLE (IrConverter)
};
