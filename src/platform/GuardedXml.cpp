#include "platform/GuardedXml.h"

#include <cstring>

bool GuardedXml::isStrictUtf8 (const char* text, size_t size) noexcept
{
    const auto* p = reinterpret_cast<const juce::uint8*> (text);
    const auto* end = p + size;
    auto continuation = [] (juce::uint8 c, juce::uint8 low = 0x80, juce::uint8 high = 0xbf) {
        return c >= low && c <= high;
    };

    while (p < end)
    {
        const auto c = *p;
        if (c == 0)
            return false;
        if (c < 0x80)
        {
            ++p;
            continue;
        }

        int length = 0;
        juce::uint8 low = 0x80, high = 0xbf; // the range of the second byte
        if (c >= 0xc2 && c <= 0xdf)       length = 2;
        else if (c == 0xe0)               { length = 3; low = 0xa0; }
        else if (c == 0xed)               { length = 3; high = 0x9f; }
        else if (c >= 0xe1 && c <= 0xef)  length = 3;
        else if (c == 0xf0)               { length = 4; low = 0x90; }
        else if (c == 0xf4)               { length = 4; high = 0x8f; }
        else if (c >= 0xf1 && c <= 0xf3)  length = 4;
        else
            return false;

        if (end - p < length || ! continuation (p[1], low, high))
            return false;
        for (int i = 2; i < length; ++i)
            if (! continuation (p[i]))
                return false;
        p += length;
    }
    return true;
}

namespace
{
/** Whether every '&' outside comments and CDATA sections starts a whole
    reference: "&name;", "&#digits;" or "&#xhexdigits;". JUCE's parser reads a
    reference that the text ends inside past the end of the text. */
bool referencesAreWhole (const char* text)
{
    auto skipTo = [] (const char* p, const char* close) {
        const auto* end = std::strstr (p, close);
        return end != nullptr ? end + std::strlen (close) : nullptr;
    };
    for (const char* p = text; *p != 0;)
    {
        if (std::strncmp (p, "<!--", 4) == 0 || std::strncmp (p, "<![CDATA[", 9) == 0)
        {
            p = skipTo (p, p[1] == '!' && p[2] == '-' ? "-->" : "]]>");
            if (p == nullptr)
                return false;
            continue;
        }
        if (*p++ != '&')
            continue;
        const bool number = *p == '#';
        const bool hex = number && (p[1] == 'x' || p[1] == 'X');
        p += hex ? 2 : (number ? 1 : 0);
        const char* start = p;
        auto isNameChar = [] (char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                   || c == '-' || c == '.' || c == ':' || (juce::uint8) c >= 0x80;
        };
        auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };
        auto isHexDigit = [isDigit] (char c) { return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
        while (*p != 0 && (hex ? isHexDigit (*p) : number ? isDigit (*p) : isNameChar (*p)))
            ++p;
        if (p == start || *p != ';')
            return false;
    }
    return true;
}
} // namespace

GuardedXml::Refusal GuardedXml::checkMarkup (const juce::String& text)
{
    // Walked in place over the UTF-8 bytes (every mark looked for is ASCII):
    // this runs on each layout document, a few hundred kilobytes, at start-up.
    const char* const all = text.toRawUTF8();

    // A document type declaration is where entities come from; refusing it
    // (and a stray entity declaration) leaves only the five predefined ones.
    auto startsWithIgnoringCase = [] (const char* p, const char* upper) {
        for (; *upper != 0; ++p, ++upper)
            if (*p == 0 || (*p & ~0x20) != *upper)
                return false;
        return true;
    };
    for (const char* p = std::strstr (all, "<!"); p != nullptr; p = std::strstr (p + 2, "<!"))
        if (startsWithIgnoringCase (p + 2, "DOCTYPE") || startsWithIgnoringCase (p + 2, "ENTITY"))
            return Refusal::declaration;

    const char* body = all;
    while (juce::CharacterFunctions::isWhitespace (*body))
        ++body;
    if (std::strncmp (body, "<?xml", 5) == 0)
    {
        const auto* end = std::strstr (body, "?>");
        if (end == nullptr)
            return Refusal::unterminated;
        body = end + 2;
    }
    if (std::strstr (body, "<?") != nullptr)
        return Refusal::processingInstruction;

    // A comment or CDATA section that never ends makes the parser scan to
    // the end once per nesting level; none of our documents needs one open.
    struct Pair { const char* open; const char* close; };
    for (auto pair : { Pair { "<!--", "-->" }, Pair { "<![CDATA[", "]]>" } })
        for (const char* at = std::strstr (body, pair.open); at != nullptr; at = std::strstr (at, pair.open))
        {
            const auto* end = std::strstr (at + std::strlen (pair.open), pair.close);
            if (end == nullptr)
                return Refusal::unterminated;
            at = end + std::strlen (pair.close);
        }
    if (! referencesAreWhole (body))
        return Refusal::unterminated;
    return Refusal::none;
}

namespace
{
/** Walks a text the way juce::XmlDocument reads it (readNextElement,
    readChildElements, skipNextWhiteSpace, readQuotedString, readEntity),
    keeping only where it is and how many levels it has opened. Once the
    parser runs out of data it opens no further level, so the walk ends
    there. Each step moves as the parser moves, including where it skips a
    character after a broken reference. */
class NestingWalk
{
public:
    NestingWalk (const char* text, int limit) noexcept : p (text), limit (limit) {}

    int run() noexcept
    {
        if (! header())
            return failed ? -1 : 0;
        // The root: an element whose content is read opens a level, and the
        // content's end (or a child the parser gives up on) closes it.
        int open = 0;
        for (;;)
        {
            const auto element = readElement (open + 1);
            if (failed)
                return -1;
            if (deepest > limit)
                return limit + 1;
            if (element == Element::withContent)
                ++open;
            else if (element == Element::none)
            {
                if (open == 0)
                    return deepest;
                --open;  // the parent stops reading its content
            }
            // Read the content of the innermost open element up to its next
            // child start tag; each close tag ends one level.
            while (open > 0 && ! outOfData)
            {
                const auto next = content();
                if (failed)
                    return -1;
                if (next == Content::childTag)
                    break;
                --open;
            }
            if (open == 0 || outOfData)
                return deepest;
        }
    }

private:
    enum class Element { none, empty, withContent };
    enum class Content { childTag, closed };

    const char* p;
    const int limit;
    int deepest = 0;
    bool outOfData = false, failed = false;

    static bool isSpace (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }
    static bool isAscii (char c) noexcept { return (juce::uint8) c < 0x80; }
    static bool isNameChar (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == ':' || c == '.';
    }
    bool startsWith (const char* at, const char* what) const noexcept { return std::strncmp (at, what, std::strlen (what)) == 0; }

    /** Moves past `what` from `from`; false (and out of data) when it never comes. */
    bool skipPast (const char* from, const char* what) noexcept
    {
        if (const auto* at = std::strstr (from, what))
        {
            p = at + std::strlen (what);
            return true;
        }
        outOfData = true;
        return false;
    }

    void skipSpace() noexcept
    {
        for (;;)
        {
            while (isSpace (*p))
                ++p;
            if (*p == 0)
            {
                outOfData = true;
                return;
            }
            if (startsWith (p, "<!--"))
            {
                if (! skipPast (p + 4, "-->"))
                    return;
                continue;
            }
            if (startsWith (p, "<?"))
            {
                if (! skipPast (p + 2, "?>"))
                    return;
                continue;
            }
            return;
        }
    }

    /** The end of the name at `at`; fails the walk on a character outside ASCII. */
    const char* nameEnd (const char* at) noexcept
    {
        while (isNameChar (*at))
            ++at;
        if (! isAscii (*at))
            failed = true;
        return at;
    }

    /** The declaration (the parser skips it as it skips any instruction);
        a document type, which the parser would read, is not walked. */
    bool header() noexcept
    {
        skipSpace();
        if (startsWith (p, "<!DOCTYPE"))
            failed = true;
        return ! outOfData && ! failed;
    }

    /** A reference from its '&', moved past as the parser moves; true when
        the parser would read its text as markup. */
    bool reference() noexcept
    {
        ++p;
        for (const char* predefined : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            if (juce::CharacterFunctions::compareIgnoreCaseUpTo (juce::CharPointer_UTF8 (p),
                                                                 juce::CharPointer_ASCII (predefined),
                                                                 (int) std::strlen (predefined)) == 0)
            {
                p += std::strlen (predefined);
                return false;
            }
        if (*p == '#')
            return number();
        const auto* semicolon = std::strchr (p, ';');
        if (semicolon == nullptr)
        {
            outOfData = true;
            return false;
        }
        // Without a document type the parser expands an unknown name to the
        // name itself, and reads that as markup when it starts with '<'.
        const bool markup = *p == '<' && semicolon - p > 1;
        p = semicolon + 1;
        return markup;
    }

    /** One character on, as the parser steps: a whole UTF-8 sequence. */
    static const char* nextCharacter (const char* at) noexcept
    {
        ++at;
        while (((juce::uint8) *at & 0xc0) == 0x80)
            ++at;
        return at;
    }

    bool number() noexcept
    {
        ++p;
        if (*p == 'x' || *p == 'X')
        {
            ++p;
            for (int digits = 0; *p != ';'; ++p)
                if (juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (juce::uint8) *p) < 0 || ++digits > 8)
                    break;
        }
        else if (*p >= '0' && *p <= '9')
        {
            for (int digits = 0; *p != ';'; p = nextCharacter (p))
            {
                if (*p == 0)
                    return false;
                if (++digits > 12)
                    break;
            }
        }
        else
            return false;
        // The parser steps over the character that ended the number, even a
        // terminating zero: it would read on past the text's end.
        if (*p == 0)
            failed = true;
        else
            p = nextCharacter (p);
        return false;
    }

    void quoted() noexcept
    {
        const char quote = *p++;
        while (! outOfData && ! failed)
        {
            if (*p == quote)
            {
                ++p;
                return;
            }
            if (*p == 0)
            {
                outOfData = true;
                return;
            }
            if (*p == '&')
                reference();
            else
                ++p;
        }
    }

    /** A start tag from its '<'; `depth` is the level its element sits at. */
    Element readElement (int depth) noexcept
    {
        skipSpace();
        if (outOfData || *p != '<')
            return Element::none;
        ++p;
        auto* end = nameEnd (p);
        if (end == p && ! failed)
        {
            skipSpace();
            end = nameEnd (p);
        }
        if (end == p || failed)
            return Element::none;
        deepest = std::max (deepest, depth);
        p = end;
        for (;;)
        {
            skipSpace();
            if (! isAscii (*p))
            {
                failed = true;
                return Element::none;
            }
            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                return Element::empty;
            }
            if (*p == '>')
            {
                ++p;
                return outOfData ? Element::empty : Element::withContent;
            }
            if (! isNameChar (*p))
                return Element::empty;  // an illegal character: the tag is abandoned
            p = nameEnd (p);
            if (failed)
                return Element::none;
            skipSpace();
            if (*p == 0 || *p++ != '=')
                return Element::empty;  // no '=': abandoned
            skipSpace();
            if (*p != '"' && *p != '\'')
                return Element::empty;  // a value without quotes: abandoned
            quoted();
            if (failed)
                return Element::none;
        }
    }

    /** Content up to the next child start tag, or past the close tag. */
    Content content() noexcept
    {
        for (;;)
        {
            const auto* before = p;
            skipSpace();
            if (outOfData)
                return Content::closed;
            if (*p == '<')
            {
                if (p[1] == '/')
                {
                    if (const auto* close = std::strchr (p, '>'))
                        p = close + 1;
                    else
                        outOfData = true;  // every level stops here, none opens
                    return Content::closed;
                }
                if (startsWith (p + 1, "![CDATA["))
                {
                    if (! skipPast (p + 9, "]]>"))
                        return Content::closed;
                    continue;
                }
                return Content::childTag;
            }
            p = before;
            if (! text())
                return Content::closed;
            if (p == before)
            {
                // An instruction the parser skips, then steps back before and
                // reads as empty text: it would go round for ever.
                failed = true;
                return Content::closed;
            }
        }
    }

    /** A run of character data; false when the parser runs out of data in it. */
    bool text() noexcept
    {
        for (;;)
        {
            if (*p == '<')
            {
                if (! startsWith (p, "<!--"))
                    return true;
                if (! skipPast (p + 4, "-->"))
                    return false;
                continue;
            }
            if (*p == 0)
            {
                outOfData = true;
                return false;
            }
            if (*p == '&')
            {
                if (reference())
                    failed = true;
                if (failed)
                    return false;
            }
            else
                ++p;
        }
    }
};
} // namespace

int GuardedXml::nestingDepth (const char* text, int limit) noexcept
{
    return NestingWalk (text, limit).run();
}

namespace
{
std::unique_ptr<juce::XmlElement> parseChecked (const juce::String& text, GuardedXml::Refusal* refusal, int maxDepth)
{
    auto set = [refusal] (GuardedXml::Refusal r) { if (refusal != nullptr) *refusal = r; };
    const auto markup = GuardedXml::checkMarkup (text);
    if (markup != GuardedXml::Refusal::none)
    {
        set (markup);
        return nullptr;
    }
    const auto depth = GuardedXml::nestingDepth (text.toRawUTF8(), maxDepth);
    if (depth < 0 || depth > maxDepth)
    {
        set (depth < 0 ? GuardedXml::Refusal::notXml : GuardedXml::Refusal::tooDeep);
        return nullptr;
    }
    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();
    set (root != nullptr ? GuardedXml::Refusal::none : GuardedXml::Refusal::notXml);
    return root;
}
} // namespace

std::unique_ptr<juce::XmlElement> GuardedXml::parse (const void* data, size_t size, size_t maxBytes, Refusal* refusal, int maxDepth)
{
    auto set = [refusal] (Refusal r) { if (refusal != nullptr) *refusal = r; };
    auto* bytes = static_cast<const char*> (data);
    if (bytes != nullptr && size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }
    if (size > maxBytes || size > (size_t) std::numeric_limits<int>::max() / 2)
    {
        set (Refusal::tooLarge);
        return nullptr;
    }
    if (bytes == nullptr || size == 0)
    {
        set (Refusal::notXml);
        return nullptr;
    }
    if (! isStrictUtf8 (bytes, size))
    {
        set (Refusal::notUtf8);
        return nullptr;
    }
    return parseChecked (juce::String::fromUTF8 (bytes, (int) size), refusal, maxDepth);
}

std::unique_ptr<juce::XmlElement> GuardedXml::parse (const juce::String& text, size_t maxBytes, Refusal* refusal, int maxDepth)
{
    // A juce::String may have been made from unchecked bytes elsewhere: its
    // bytes are counted and checked as bytes, since JUCE's own counting walks
    // a broken sequence past the end of the text.
    const auto* utf8 = text.toRawUTF8();
    const auto size = std::strlen (utf8);
    if (size > maxBytes)
    {
        if (refusal != nullptr)
            *refusal = Refusal::tooLarge;
        return nullptr;
    }
    if (! isStrictUtf8 (utf8, size))
    {
        if (refusal != nullptr)
            *refusal = Refusal::notUtf8;
        return nullptr;
    }
    return parseChecked (text, refusal, maxDepth);
}

juce::String GuardedXml::describe (Refusal refusal)
{
    switch (refusal)
    {
        case Refusal::none:                  return {};
        case Refusal::tooLarge:              return "it is too large";
        case Refusal::notUtf8:               return "it is not UTF-8 text";
        case Refusal::declaration:           return "it declares a document type or entities";
        case Refusal::processingInstruction: return "it holds a processing instruction";
        case Refusal::unterminated:          return "a declaration, comment, section or reference is not closed";
        case Refusal::tooDeep:               return "its elements nest too deeply";
        case Refusal::notXml:                return "it is not XML";
    }
    return {};
}
