#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The one way XML from outside the program (a file, a drop, a download)
    becomes a tree.

    JUCE's parser trusts its input: an entity that names itself recurses
    until the stack runs out, a processing instruction inside an element's
    content makes it loop for ever, and bytes that are not UTF-8 make later
    string functions count wrongly. So a document is parsed only when it is
    within a size bound, is strict UTF-8 (no overlong forms, no surrogates,
    nothing above U+10FFFF, no zero byte) and carries no document type or
    entity declaration, no processing instruction after the XML
    declaration and no reference ('&') left open (the parser reads one the
    text ends inside past its end). A refused document gives no tree; the
    caller says why in its own words. Any thread.
*/
struct GuardedXml
{
    /** Why a document was refused, for callers that show or log it. */
    enum class Refusal
    {
        none,
        tooLarge,
        notUtf8,
        declaration,
        processingInstruction,
        unterminated,
        notXml
    };

    static bool isStrictUtf8 (const char* bytes, size_t size) noexcept;

    /** The markup checks alone, for text that already is a string. */
    static Refusal checkMarkup (const juce::String& text);

    /** Parses bytes (a leading byte-order mark is skipped). */
    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t size, size_t maxBytes,
                                                    Refusal* refusal = nullptr);

    /** Parses text; its UTF-8 size counts against the bound. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text, size_t maxBytes,
                                                    Refusal* refusal = nullptr);

    /** A short English phrase for a refusal ("it declares entities"). */
    static juce::String describe (Refusal refusal);
};
