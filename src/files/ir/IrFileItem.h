#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The kind of an IR source file, by its extension. */
enum IrFileType : int
{
    IR_FILE_SYX = 1,
    IR_FILE_IR = 2,
    IR_FILE_WAV = 3,
    IR_FILE_OTHER = 4,
};

/** Why a source was not read (0 after a reset). */
enum IrLoadCode : juce::uint32
{
    IR_LOAD_NO_FILE = 1,          // empty path, a folder, or nothing there
    IR_LOAD_UNSUPPORTED = 2,      // not a .syx, .ir or .wav file
    IR_LOAD_DENSIQ_CABINET = 4,   // a Densiq cabinet dump: passed through as it is (rawSysEx)
    IR_LOAD_NOT_CAB_SYSEX = 5,    // not a cabinet or capture dump (or .ir container), or one that does not decode
    IR_LOAD_WAV_CHANNELS = 6,     // a WAV file of other than 1 or 2 channels
    IR_LOAD_WAV_UNREADABLE = 7,   // a WAV file that cannot be opened or read
};

/** What a caller asks the conversion for. */
enum IrOutputFormat : int
{
    IR_FORMAT_STANDARD = 1,   // 2,048 words, tag 0x80
    IR_FORMAT_DENSIQ = 2,     // 2,048 words, tag 0xA0, scrambled from byte 32
    IR_FORMAT_PLENIX = 3,     // 65,536 words, tag 0xB0
};

enum IrProcessingMode : int
{
    IR_MODE_NONE = 1,
    IR_MODE_AUTO_TRIM = 2,
    IR_MODE_MINIMUM_PHASE = 3,   // never applied to the Plenix format
};

/** One IR source as the IR converter loaded it: where it came from, whether it
    was read (and why not), and its samples in double precision. Owned by the
    converter's item list or by a caller; one thread at a time. */
struct IrFileItem
{
    juce::String path;
    /** The IR's name; after a failed load the file's name with its extension. */
    juce::String name;
    int fileType = IR_FILE_OTHER;
    bool ok = false;
    juce::uint32 code = 0;
    bool fromFile = false;    // samples from a WAV or capture file
    bool processed = false;   // a capture file's IR needs no trim or minimum phase
    bool sysexRead = false;   // a .syx or .ir file was read, whatever the outcome
    bool stereo = false;
    bool capture = false;     // the .syx file is a capture dump
    int channelChoice = 1;    // 1 left, 2 right, 3 both (conversion takes right unless 1)
    int sourceLength = 0;     // samples the source format holds
    int sampleCount = 0;      // a WAV file's frames as stored, before resampling
    int channelCount = 0;
    std::vector<double> left, right;
    juce::MemoryBlock rawSysEx;   // the whole .syx image of a pass-through (code 4)

    void reset()
    {
        *this = IrFileItem();
    }
};
