/*
 * Runs tables of small documents through GuardedXml::parse and GuardedXml::nestingDepth and
 * compares the refusal, the returned root or the counted depth with the row. The first test covers
 * size, encoding and markup, the second the depth count by itself, the third that count used as a
 * bound by parse. A refusal and a null root must go together, so the parse loops check both.
 * Inputs meant to fail on depth are kept under the size limit, or tooLarge could hide the result
 * wanted.
 */
#include "platform/GuardedXml.h"

#include <gtest/gtest.h>

#include <cstring>

TEST (GuardedXml, RefusesWhatTheParserWouldExpandHangOnOrMisread)
{
    using R = GuardedXml::Refusal;
    struct Case { const char* what; std::string bytes; R refusal; };
    // The bytes matter here. C0 AF decodes to 0x2F, a slash that fits in one byte, ED A0 80
    // decodes to the surrogate U+D800, and E2 announces three bytes where two are left. The zero
    // byte row passes its length, 4 + 1 + 4 = 9, because a plain literal would end at the zero and
    // leave a valid document.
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

    // 3 + 2000 + 4 = 2007 bytes, so the same text is over the 1024 limit and under the 4096 one
    // used last.
    const std::string big = "<A>" + std::string (2000, 'x') + "</A>";
    GuardedXml::Refusal refusal = GuardedXml::Refusal::none;
    EXPECT_EQ (GuardedXml::parse (big.data(), big.size(), 1024, &refusal), nullptr);
    EXPECT_EQ (refusal, GuardedXml::Refusal::tooLarge);
    EXPECT_EQ (GuardedXml::parse (juce::String (big), 1024, &refusal), nullptr) << "a string counts its UTF-8 size";
    EXPECT_NE (GuardedXml::parse (juce::String (big), 4096), nullptr);

    // The mark takes three bytes and the element four, so parse gets seven bytes and has to find
    // the element behind the mark.
    const char bom[] = "\xEF\xBB\xBF<A/>";
    EXPECT_NE (GuardedXml::parse (bom, std::strlen (bom), 1024), nullptr) << "a byte-order mark is skipped";
}

TEST (GuardedXml, NestingIsCountedAsTheParserNests)
{
    struct Case { const char* what; const char* text; int depth; };
    // Depth is the deepest level reached, and -1 stands for text the walk gives no depth for. In
    // the row with <!x>, r is 1 and a is 2, the nameless tag drops back to 1, and the two b
    // elements reach 3. In the row with </b>, the wrong name still closes a, so c sits at 2 and
    // not 3.
    const Case cases[] = {
        { "empty", "", 0 },
        { "one element", "<a/>", 1 },
        { "written file", "<?xml version=\"1.0\"?><r><l><s><t><p value=\"1\"/></t></s></l></r>", 5 },
        { "siblings", "<r><a/><b></b><c/></r>", 2 },
        { "markup in a comment", "<r><!-- <a><b><c> --></r>", 1 },
        { "markup in CDATA", "<r><![CDATA[<a><b>]]></r>", 1 },
        { "markup in a value", "<r v=\"<a><b>\" w='/>'><c/></r>", 2 },
        { "unterminated", "<r><a><b", 3 },
        // A tag the parser abandons does not nest, but what follows it does.
        { "a quote never closed", "<r><x a\"<a><a><a>", 4 },
        { "an attribute without its '='", "<r><x a b=\"1\"><a><a>", 3 },
        { "a value without quotes", "<r><x a=1><a><a>", 3 },
        { "an illegal character in a tag", "<r><x $><a><a>", 3 },
        { "a tag without a name ends its parent", "<r><a><!x><b><b>", 3 },
        { "a close tag for another element", "<r><a></b><c/></r>", 2 },
        { "a number reference swallows the quote", "<r><x a=\"&#x\"<a><a>\"><b/></x></r>", 3 },
        { "a name outside ASCII", "<r><\xC3\xA9/></r>", -1 },
        { "a reference read as markup", "<r>&<a><a>;</r>", -1 },
        { "a document type", "<!DOCTYPE r><r/>", -1 },
        { "an instruction in content, which the parser loops on", "<r><?b?>x</r>", -1 },
    };
    // The deepest row counts 5, so a bound of 8 cuts none of them short.
    for (const auto& c : cases)
        EXPECT_EQ (GuardedXml::nestingDepth (c.text, 8), c.depth) << c.what;

    // The walk stops once it is past the bound.
    std::string deep (100000 * 3, ' ');
    // Each step swaps three spaces for a three-character tag, so the length stays the same and the
    // loop ends after 100,000 open tags.
    for (size_t i = 0; i < deep.size(); i += 3)
        deep.replace (i, 3, "<a>");
    // 9 is the bound plus one: enough to tell that the text is too deep, without counting the
    // other levels.
    EXPECT_EQ (GuardedXml::nestingDepth (deep.c_str(), 8), 9);
}

TEST (GuardedXml, EveryCallerGetsADepthBoundAndMayNameATighterOne)
{
    using R = GuardedXml::Refusal;
    // Leaves its tags open, so a head of <map> and a depth of 50,000 make 50,001 levels. The depth
    // has to be refused before the missing close tags matter.
    auto nested = [] (const std::string& head, int depth) {
        std::string text = head;
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        return text;
    };
    // Builds a well-formed document exactly depth levels deep, the innermost being <b/>. A depth
    // of 3 gives <a><a><b/></a></a>, so at the bound and one past it nothing but the depth can
    // decide.
    auto closed = [] (int depth) {
        std::string text;
        for (int i = 1; i < depth; ++i)
            text += "<a>";
        text += "<b/>";
        for (int i = 1; i < depth; ++i)
            text += "</a>";
        return text;
    };
    struct Case { const char* what; std::string text; int maxDepth; R refusal; };
    // The longest text is a little over 300,000 bytes, well within the 1 << 20 passed below, so
    // tooDeep cannot be mistaken for tooLarge. The last row shows that a name the depth walk
    // answers with -1 comes out of parse as notXml.
    const Case cases[] = {
        { "one past the default bound", closed (GuardedXml::defaultMaxDepth + 1), GuardedXml::defaultMaxDepth, R::tooDeep },
        { "50,000 levels", nested ("<map>", 50000), GuardedXml::defaultMaxDepth, R::tooDeep },
        { "behind a quote never closed", nested ("<KP-Layouts version=\"2\"><x a\"", 100000),
          GuardedXml::defaultMaxDepth, R::tooDeep },
        { "at the default bound", closed (GuardedXml::defaultMaxDepth), GuardedXml::defaultMaxDepth, R::none },
        { "one past a named bound", "<a><a><a/></a></a>", 2, R::tooDeep },
        { "within a named bound", "<a><a/></a>", 2, R::none },
        { "a name outside ASCII", "<r><\xC3\xA9/></r>", 8, R::notXml },
    };
    for (const auto& c : cases)
    {
        R refusal = R::none;
        const auto root = GuardedXml::parse (c.text.data(), c.text.size(), 1 << 20, &refusal, c.maxDepth);
        EXPECT_EQ (refusal, c.refusal) << c.what;
        EXPECT_EQ (root != nullptr, c.refusal == R::none) << c.what;
    }
    R refusal = R::none;
    // No depth is passed here, so the refusal has to come from the default argument of the
    // overload that takes a string.
    EXPECT_EQ (GuardedXml::parse (juce::String (nested ("<map>", 50000)), 1 << 20, &refusal), nullptr);
    EXPECT_EQ (refusal, R::tooDeep) << "text gets the same default";
}
