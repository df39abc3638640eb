#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*  Walks a byte image of many SysEx messages (a .syx file, a dump held in
    memory) message by message, and the tools built on the same search: the
    splitter that cuts an image at headers and the retargeter that readdresses
    every message to another model.

    A scanner looks for a pattern chosen by its model selector:
        m below 254   F0 00 01 74 m  (messages for model m)
        254           F0 00 01 74    (messages of any model)
        255           F0             (any system-exclusive message)
    A message runs from an occurrence of the pattern to the first F7 that is
    directly followed by another complete occurrence; without one it runs to
    the end of the image. So an F7 inside a payload does not end a message,
    bytes between messages are skipped, and a truncated last message is
    returned as it is.

    A scanner keeps its own copy of the image and belongs to one thread.
    The free functions keep no state.
*/
class SysExFileScanner
{
public:
    SysExFileScanner() = default;

    /** Copies the image, chooses the pattern and counts the messages (the
        non-overlapping occurrences of the pattern followed by at least one
        more byte). False for a null image, or one too large for an int
        position (over 2 GB). */
    bool init (const void* data, size_t size, int modelSelector);

    /** Appends the next message's bytes to out (out is not cleared) and
        moves past it; false when no further occurrence of the pattern exists. */
    bool next (juce::MemoryBlock& out);

    /** Starts again from byte 0 without recounting. */
    void rewind() noexcept { position = 0; }

    int getPosition() const noexcept { return position; }
    size_t getDataSize() const noexcept { return image.size(); }
    int getMessageCount() const noexcept { return messageCount; }

    /** Counts again, as init does, on the current copy. */
    int countMatches() const noexcept;

private:
    std::vector<juce::uint8> pattern;
    std::vector<juce::uint8> image;
    int messageCount = 0;
    int position = 0;

    JUCE_DECLARE_NON_COPYABLE (SysExFileScanner)
};

/** Knuth-Morris-Pratt failure table of a pattern (length entries). */
void buildPrefixTable (const juce::uint8* pattern, int* table, int length);

/** First offset of the pattern in the data, or -1 (also for an empty
    pattern or null arguments). */
int findBytes (const juce::uint8* data, int dataLength, const juce::uint8* pattern, int patternLength);

/** Cuts an image at every header F0 00 01 74 model opcodeSelector (or
    F0 00 01 74 model when opcodeSelector is 0xFF): each occurrence starts a
    piece that runs to the byte before the next one, bytes before the first
    occurrence form a piece of their own, an image without any occurrence
    is one piece and an empty image gives none. Appends the pieces. */
void splitSysExMessages (const juce::MemoryBlock& image, juce::uint8 opcodeSelector, juce::uint8 model,
                         juce::OwnedArray<juce::MemoryBlock>& pieces);

/** Copies every message of the image (of any model, walked as the scanner
    does) into out with byte 4 set to model and the checksum recomputed where
    byte 4 changed; drops pieces shorter than 5 bytes. Returns the model byte
    the last message carried, 0 when the image held none. */
juce::uint8 retargetSysExImage (const juce::MemoryBlock& image, juce::uint8 model, juce::MemoryBlock& out);
