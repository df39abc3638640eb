#include "editor/import/ParamImportScript.h"

#include "model/definitions/ParameterDefinition.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/** Parameters "GAIN" (id 3, -20..20 dB in tenths of the internal unit),
    "MODE" (id 4, a list of three) and "UNDEFINED" (id 5, named but never
    defined by the unit); blocks of the second instance of a type are missing. */
struct Definitions final : ParamImportScript::Definitions
{
    bool hasInstance (int blockId) const override { return blockId != 59; }
    int parameterIdOfName (int, const juce::String& name) const override
    {
        static const std::map<juce::String, int> ids { { "GAIN", 3 }, { "MODE", 4 }, { "UNDEFINED", 5 } };
        const auto it = ids.find (name);
        return it != ids.end() ? it->second : -1;
    }
    std::shared_ptr<ParameterDefinition> find (juce::uint16, juce::uint16 p) const override
    {
        if (p != 3 && p != 4)
            return nullptr;
        auto d = std::make_shared<ParameterDefinition> (p);
        ParameterDefinition::Values v;
        if (p == 3)
        {
            v.minimum = -200.0f;
            v.maximum = 200.0f;
            v.displayScale = 0.1f;
        }
        else
            for (auto* s : { "Low", "Mid", "High" })
                d->appendValueString (s);
        d->setValues (v);
        return d;
    }
};

juce::String script (const juce::String& body) { return "<PARAM_IMPORT_SCRIPT>" + body + "</PARAM_IMPORT_SCRIPT>"; }

juce::String entry (const char* effect, const char* param, const char* value)
{
    juce::String e ("<PARAMETER effect=\"");
    e << effect << "\" param=\"" << param << "\"";
    if (value != nullptr)
        e << " value=\"" << value << "\"";
    return e + "/>";
}
} // namespace

TEST (ParamImportScript, OnlyAParamImportScriptRootIsAScript)
{
    const Definitions d;
    struct Case { const char* text; bool isScript; };
    for (auto c : { Case { "<PARAM_IMPORT_SCRIPT/>", true }, Case { "<OTHER/>", false }, Case { "not xml", false },
                    Case { "", false }, Case { "<PARAM_IMPORT_SCRIPT><PARAMETER", false } })
    {
        const auto plan = ParamImportScript::read (c.text, d);
        EXPECT_EQ (plan.isScript, c.isScript) << c.text;
        EXPECT_TRUE (plan.sets.empty()) << c.text;
    }
}

TEST (ParamImportScript, KeepsTheValidEntriesInOrderAndSaysWhyEachOtherIsSkipped)
{
    const Definitions d;
    const auto text = script (entry ("ID_DISTORT1", "GAIN", "12.5")        // kept
                              + entry ("ID_GLOBAL", "GAIN", "1")           // block 1: not for scripts
                              + entry ("ID_NOPE", "GAIN", "1")             // no such block
                              + entry ("ID_DISTORT2", "GAIN", "1")         // not on this unit
                              + entry ("ID_CAB1", "NOPE", "1")             // no such parameter
                              + entry ("ID_CAB1", "UNDEFINED", "1")        // not defined by the unit
                              + entry ("ID_CAB1", "GAIN", "20.5")          // out of range
                              + entry ("ID_CAB1", "GAIN", "1.5x")          // not a number
                              + entry ("ID_CAB1", "GAIN", "nan")           // not a number
                              + entry ("ID_CAB1", "MODE", "1.5")           // not a list entry
                              + entry ("ID_CAB1", "MODE", "3")             // past the list
                              + entry ("ID_CAB1", "MODE", "2")             // kept
                              + entry ("ID_CAB1", "GAIN", nullptr)         // kept: no value is 0
                              + entry ("ID_CAB1", "GAIN", "-20"));         // kept, the range's end
    const auto plan = ParamImportScript::read (text, d);
    ASSERT_TRUE (plan.isScript);
    ASSERT_EQ (plan.sets.size(), 4u);
    struct Expected { int block, parameter; float value; };
    const Expected expected[] = { { 58, 3, 12.5f }, { 62, 4, 2.0f }, { 62, 3, 0.0f }, { 62, 3, -20.0f } };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (plan.sets[i].blockId, expected[i].block) << i;
        EXPECT_EQ (plan.sets[i].parameterId, expected[i].parameter) << i;
        EXPECT_FLOAT_EQ (plan.sets[i].displayValue, expected[i].value) << i;
    }
    ASSERT_EQ (plan.refused.size(), 10);
    EXPECT_TRUE (plan.refused[0].startsWith ("entry 2 (ID_GLOBAL GAIN)")) << plan.refused[0];
    EXPECT_TRUE (plan.refused[5].contains ("outside -20 to 20")) << plan.refused[5];
    EXPECT_EQ (plan.countBlocks(), 2);

    const auto summary = plan.describe ([] (juce::uint16 b) { return b == 58 ? juce::String ("Amp") : juce::String ("Cab"); });
    EXPECT_TRUE (summary.startsWith ("The script sets 4 parameters in 2 blocks: Amp (1), Cab (3).")) << summary;
    EXPECT_TRUE (summary.contains ("10 entries are skipped")) << summary;
}

TEST (ParamImportScript, StrictNumbers)
{
    struct Case { const char* text; bool ok; double value; };
    for (auto c : { Case { "2.5", true, 2.5 }, Case { " -3 ", true, -3.0 }, Case { "1e2", true, 100.0 },
                    Case { "", false, 0 }, Case { "0x10", false, 0 }, Case { "inf", false, 0 }, Case { "1,5", false, 0 },
                    Case { "1e999", false, 0 }, Case { "--1", false, 0 }, Case { "4e38", false, 0 } })
    {
        double v = 0.0;
        EXPECT_EQ (ParamImportScript::parseValue (c.text, v), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ (v, c.value) << c.text;
        }
    }
}

TEST (ParamImportScript, AScriptTooLongIsNoScript)
{
    const Definitions d;
    juce::String body;
    for (int i = 0; i <= ParamImportScript::maxEntries; ++i)
        body << entry ("ID_CAB1", "MODE", "1");
    EXPECT_FALSE (ParamImportScript::read (script (body), d).isScript);
    EXPECT_TRUE (ParamImportScript::read (script ({}), d).isScript) << "an empty script is one";
}

TEST (ParamImportScript, HostileMarkupIsNoScriptAndReturns)
{
    const Definitions d;
    const char* const texts[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE PARAM_IMPORT_SCRIPT [<!ENTITY a \"&a;\">]>\n"
        "<PARAM_IMPORT_SCRIPT><PARAMETER effect=\"ID_DISTORT1\" param=\"GAIN\" value=\"&a;\"/></PARAM_IMPORT_SCRIPT>",
        "<PARAM_IMPORT_SCRIPT><?pi x?>t</PARAM_IMPORT_SCRIPT>",
    };
    const auto dir = juce::File::createTempFile ("hostile-scripts");
    dir.createDirectory();
    for (auto* text : texts)
    {
        EXPECT_FALSE (ParamImportScript::read (text, d).isScript) << text;
        const auto file = dir.getChildFile ("script.xml");
        file.replaceWithText (text);
        EXPECT_FALSE (ParamImportScript::readFile (file, d).isScript) << text;
    }
    dir.deleteRecursively();
}
