#pragma once

#include <juce_core/juce_core.h>

/** The unit identity a global-scale file records: model byte and firmware. */
struct GlobalScaleIdentity
{
    juce::uint8 deviceId = 0;
    juce::uint32 deviceMajor = 0;
    juce::uint32 deviceMinor = 0;
};

/** The `.glblscale` file: one custom scale's twelve shifts as the display
    texts the unit last reported, under a `Global-Scale` root that records
    the unit it came from. Plain functions over juce_core; any thread, one
    file at a time per caller. */
namespace globalscale
{
/** The extension, with its dot. */
extern const char* const extension;

/** Writes the root with version 1 and the identity, then one `param` child
    per text. Fails with "Unable to create file." when it cannot be written. */
juce::Result writeFile (const juce::File& file, const juce::StringArray& texts, const GlobalScaleIdentity& identity);

/** The document writeFile writes, as text. */
juce::String writeText (const juce::StringArray& texts, const GlobalScaleIdentity& identity);

/** Reads the texts of every `param` child in document order (an element
    without `value` gives an empty text) and the identity (0 when absent).
    Fails with "Unable to open file." (no such file, a folder, not XML) or
    "Bad file version." (a version other than 1, or none). The root's tag
    name is not checked. The texts are cleared only on success. */
juce::Result readFile (const juce::File& file, juce::StringArray& texts, GlobalScaleIdentity& identity);

/** As readFile over the bytes of a file: UTF-8 (a byte-order mark allowed),
    at most 1 MiB, no NUL; anything else fails with "Unable to open file.". */
juce::Result readData (const void* data, size_t size, juce::StringArray& texts, GlobalScaleIdentity& identity);

/** As readFile over a document already in memory (no file involved). */
juce::Result readText (const juce::String& document, juce::StringArray& texts, GlobalScaleIdentity& identity);

/** The leading decimal integer of a text: leading white space skipped, an
    optional sign, the digits up to the first other character; 0 without
    digits. Saturates at the 32-bit range. */
int leadingInteger (const juce::String& text);

/** "global-scale-%02d" for the 0-based scale number (shown 1-based). */
juce::String defaultBaseName (int scaleIndex);

/** The chosen path with ".glblscale" appended unless it already ends in it
    (any letter case). */
juce::File withExtension (const juce::File& chosen);
} // namespace globalscale
