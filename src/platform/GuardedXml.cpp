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
std::unique_ptr<juce::XmlElement> parseChecked (const juce::String& text, GuardedXml::Refusal* refusal)
{
    auto set = [refusal] (GuardedXml::Refusal r) { if (refusal != nullptr) *refusal = r; };
    const auto markup = GuardedXml::checkMarkup (text);
    if (markup != GuardedXml::Refusal::none)
    {
        set (markup);
        return nullptr;
    }
    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();
    set (root != nullptr ? GuardedXml::Refusal::none : GuardedXml::Refusal::notXml);
    return root;
}
} // namespace

std::unique_ptr<juce::XmlElement> GuardedXml::parse (const void* data, size_t size, size_t maxBytes, Refusal* refusal)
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
    return parseChecked (juce::String::fromUTF8 (bytes, (int) size), refusal);
}

std::unique_ptr<juce::XmlElement> GuardedXml::parse (const juce::String& text, size_t maxBytes, Refusal* refusal)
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
    return parseChecked (text, refusal);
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
        case Refusal::notXml:                return "it is not XML";
    }
    return {};
}
