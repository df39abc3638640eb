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
    text ends inside past its end), and when its elements nest no deeper
    than a bound (the parser recurses once per level, so a deep document
    runs the stack out): every caller gets defaultMaxDepth, a reader of a
    flat format names its own. The depth is counted as the parser itself
    will read the text, so a tag it abandons (an attribute without its '=',
    a quote never closed) counts as it nests: not at all, while what
    follows it still does. A refused document gives no tree; the caller
    says why in its own words. Any thread.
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
        tooDeep,
        notXml
    };

    /** Deeper than any document of ours, and far within any thread's stack. */
    static constexpr int defaultMaxDepth = 128;

    static bool isStrictUtf8 (const char* bytes, size_t size) noexcept;

    /** The markup checks alone, for text that already is a string. */
    static Refusal checkMarkup (const juce::String& text);

    /** How deep the parser would nest the elements of a zero-terminated
        UTF-8 text (the root is 1), walked as it reads them; stops once past
        `limit` and gives limit + 1. -1 for a text the walk cannot follow
        exactly: a name or the space in a tag holding a character outside
        ASCII (the parser's reading of those hangs on the locale), or a
        reference the parser would read as markup of its own. */
    static int nestingDepth (const char* text, int limit) noexcept;

    /** Parses bytes (a leading byte-order mark is skipped). */
    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t size, size_t maxBytes,
                                                    Refusal* refusal = nullptr, int maxDepth = defaultMaxDepth);

    /** Parses text; its UTF-8 size counts against the bound. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text, size_t maxBytes,
                                                    Refusal* refusal = nullptr, int maxDepth = defaultMaxDepth);

    /** A short English phrase for a refusal ("it declares entities"). */
    static juce::String describe (Refusal refusal);
};
