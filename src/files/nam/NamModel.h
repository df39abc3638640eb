#pragma once

#include "files/nam/NamModelData.h"

#include <juce_audio_basics/juce_audio_basics.h>

/*  The one place that knows NAM model formats: the .nam file (JSON, only
    the two-size "A2" shape is taken), its content hash, the unit's
    16,384-word image (NamDeviceModel) and the SysEx stream that carries it:

        header  F0 00 01 74 m 54  bank slot-lo slot-hi 00 00 01  cs F7   14 bytes
        data    F0 00 01 74 m 55  00 01  128 words of 5 septets  cs F7  650 bytes, 128 times
        end     F0 00 01 74 m 56  XOR of all words, 5 septets    cs F7   13 bytes

    130 messages, 83,227 bytes. Bank 127, slot 0 is the scratchpad, which a
    direct download replaces; stored models lie at bank n / 1,024, slot
    n mod 1,024.

    Every function works on the caller's inputs and outputs and keeps no
    state, so any thread may call them. The JSON side that works on parsed
    documents is in NamModelJson.h.
*/
namespace NamModel
{
/** The result codes of parseNamJson and convertNamFile. */
enum ParseCode
{
    accepted = 0,
    notAccepted = 1,   // not JSON, no architecture, too deep, too large, or an A2 container that fails the A2 test
    notA2Model = 2     // another architecture: makeNotNamA2Message says so
};

constexpr int streamMessageCount = 130;
constexpr int streamSize = 83227;
constexpr int headerMessageSize = 14;
constexpr int dataMessageSize = 650;
constexpr int endMessageSize = 13;
constexpr int wordsPerDataMessage = 128;
constexpr int scratchpadBank = 127;
/** Deepest nesting a .nam file may have. */
constexpr int maxJsonDepth = 64;
/** Largest .nam file that is read at all. */
constexpr juce::int64 maxNamFileSize = 64 * 1024 * 1024;

/** Parses a .nam text into out (reset to the empty record first). True, code
    0 and valid flag 1 for an A2 model; otherwise false with code 1 or 2 and
    the empty record. code may be null. */
bool parseNamJson (const juce::String& text, NamModelData& out, int* code);
bool parseNamJson (const char* text, size_t size, NamModelData& out, int* code);

/** Zero-fills the 32-byte field and copies at most 31 characters of the
    text; a character outside 1 to 127 becomes one "?". */
void copyAsciiName (const juce::String& text, juce::uint8* field);

/** Takes the text after its last ":" (all of it when there is none); when
    that is exactly 64 hexadecimal digits, either case, writes them as 32
    bytes into hash and returns true. Otherwise hash is left as it was. */
bool parseContentHash (const juce::String& text, juce::uint8* hash);

/** Appends the 130 messages of the model's stream for (bank, slot) on the model byte. */
void toSysExMessages (const NamModelData& model, int bank, int slot, juce::uint8 modelByte,
                      juce::Array<juce::MidiMessage>& out);

/** Appends the same 83,227 bytes to a block. */
void appendSysExStream (const NamModelData& model, int bank, int slot, juce::uint8 modelByte, juce::MemoryBlock& out);

/** Decodes a stream into out, reporting its header's bank and slot. True for
    a whole, consistent stream (an empty slot reads as "<EMPTY>" with valid
    flag 0); false, with the empty record and bank and slot untouched, for
    anything short, inconsistent or foreign. */
bool readFromSysEx (const void* data, size_t size, NamModelData& out, juce::uint8& bank, juce::uint16& slot);
bool readFromSysEx (const juce::MemoryBlock& stream, NamModelData& out, juce::uint8& bank, juce::uint16& slot);

/** The model name a stream carries (up to its first NUL); false when the
    stream does not read. */
bool readNameFromSysEx (const juce::MemoryBlock& stream, juce::String& name);

/** Re-addresses a stream: its header is replaced by one for (bank, slot,
    modelByte), and every other message gets the model byte (with its
    checksum made good) where it differs. False, with out empty, for a message
    that does not begin with F0, has no F7 or is shorter than 8 bytes, for a
    message that is none of the model's own (header, data, end), for a
    second header and for a stream without one. */
bool retargetSysEx (const juce::MemoryBlock& stream, int bank, int slot, juce::uint8 modelByte, juce::MemoryBlock& out);

/** Reads a .nam file and appends its stream for (bank, slot 0, modelByte) to
    out. An empty model name becomes the file's name without its last
    extension. A missing, unreadable or over-large file is code 1; nothing is
    appended on failure. code may be null. */
bool convertNamFile (const juce::File& file, int bank, juce::uint8 modelByte, juce::MemoryBlock& out, int* code);
} // namespace NamModel

/** The 14-byte header message of a stream for (bank, slot) on the model byte. */
juce::MidiMessage buildNamHeader (int bank, int slot, juce::uint8 modelByte);

/** What a user is told about a .nam file of another architecture. */
juce::String makeNotNamA2Message (const juce::File& file);
