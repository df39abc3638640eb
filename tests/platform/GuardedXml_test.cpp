#include "platform/GuardedXml.h"

#include <gtest/gtest.h>

#include <cstring>

TEST (GuardedXml, RefusesWhatTheParserWouldExpandHangOnOrMisread)
{
    using R = GuardedXml::Refusal;
    struct Case { const char* what; std::string bytes; R refusal; };
    const Case cases[] = {
        { "plain document", "<A b=\"1\"><C/>text &amp; more</A>", R::none },
        { "declaration and comment", "<?xml version=\"1.0\"?>\n<!-- c --><A/>", R::none },
        { "self-referencing entity",
          "<?xml version=\"1.0\"?><!DOCTYPE A [<!ENTITY a \"&a;\">]><A v=\"&a;\"/>", R::declaration },
        { "entity without doctype", "<!ENTITY a \"x\"><A/>", R::declaration },
        { "instruction in content", "<PARAM_IMPORT_SCRIPT><?pi x?>t</PARAM_IMPORT_SCRIPT>", R::processingInstruction },
        { "declaration never closed", "<?xml version=\"1.0\"", R::unterminated },
        { "comment never closed", "<A><!-- open</A>", R::unterminated },
        { "overlong slash", std::string ("<A>\xC0\xAF</A>"), R::notUtf8 },
        { "surrogate", std::string ("<A>\xED\xA0\x80</A>"), R::notUtf8 },
        { "truncated sequence", std::string ("<A/>\xE2\x82"), R::notUtf8 },
        { "zero byte", std::string ("<A/>\0<B/>", 9), R::notUtf8 },
        { "references of every form", "<A b=\"&#65;&#x42;&quot;\">&lt;&amp;&#x1F600;</A>", R::none },
        { "raw ampersand in a CDATA section and a comment", "<A><![CDATA[a & b]]><!-- & --></A>", R::none },
        { "reference the text ends inside", "<A b=\"&#X", R::unterminated },
        { "number reference without its semicolon", "<A>&#65 and more</A>", R::unterminated },
        { "named reference without its semicolon", "<A>fish & chips</A>", R::unterminated },
        { "empty hex reference", "<A>&#x;</A>", R::unterminated },
        { "not xml", "hello", R::notXml },
        { "empty", "", R::notXml },
    };
    for (const auto& c : cases)
    {
        R refusal = R::none;
        const auto root = GuardedXml::parse (c.bytes.data(), c.bytes.size(), 1024, &refusal);
        EXPECT_EQ (refusal, c.refusal) << c.what;
        EXPECT_EQ (root != nullptr, c.refusal == R::none) << c.what;
    }

    const std::string big = "<A>" + std::string (2000, 'x') + "</A>";
    GuardedXml::Refusal refusal = GuardedXml::Refusal::none;
    EXPECT_EQ (GuardedXml::parse (big.data(), big.size(), 1024, &refusal), nullptr);
    EXPECT_EQ (refusal, GuardedXml::Refusal::tooLarge);
    EXPECT_EQ (GuardedXml::parse (juce::String (big), 1024, &refusal), nullptr) << "a string counts its UTF-8 size";
    EXPECT_NE (GuardedXml::parse (juce::String (big), 4096), nullptr);

    const char bom[] = "\xEF\xBB\xBF<A/>";
    EXPECT_NE (GuardedXml::parse (bom, std::strlen (bom), 1024), nullptr) << "a byte-order mark is skipped";
}
