#pragma once

#include <juce_core/juce_core.h>

/** Reads the XML form of JUCE's properties files (a PROPERTIES element with
    one VALUE element per key, the value in its "val" attribute or as its
    first child element), as juce::PropertiesFile does, for the settings and
    the language file.

    The text is parsed from memory, so a document cannot make the parser
    open other files. Bytes that are not strict UTF-8 are refused before they
    become a juce::String (see Utf8Text), and so is a text that JUCE's parser would never finish
    (a processing instruction inside the content followed by text). Any
    thread.
*/
struct PropertiesText
{
    /** Settings and language files are small; a far larger one is not ours. */
    static constexpr size_t largestDocument = 64u << 20;

    /** Adds the document's values to the set. False when the bytes are not
        a UTF-8 properties document; the set is then unchanged. */
    static bool read (const void* data, size_t size, juce::PropertySet& into);

    /** The same for a text already held as a string. */
    static bool read (const juce::String& text, juce::PropertySet& into);

    /** The same for a file of at most `maxBytes` (read as every outside
        file is); false also when it cannot be read or is larger. */
    static bool readFile (const juce::File& file, juce::PropertySet& into, size_t maxBytes);

    /** What can still be read of a properties document that read() refused
        (one with a PROPERTIES element): each
        VALUE element is read on its own (from its "<VALUE" to the next one
        or to the end), through the same checks, and one that is damaged
        (bytes that are not UTF-8, cut short, not well-formed) is left out.
        Returns how many values were read. */
    static int salvage (const void* data, size_t size, juce::PropertySet& into);

    /** True for a text JUCE's XML parser is safe to be given. */
    static bool isSafeToParse (const juce::String& text);
};
