/*
 * Writes the vocabulary tables of five models and the block index lists of three as lines of text,
 * and compares them with the stored golden dump. dumpTables drives it: for each model it calls the
 * three table dumpers, then dumpKpLists with a lambda that hides how each model converts an index.
 * Every helper appends to the same string array, so the order of the calls is the order of the
 * dump.
 */
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/FootControllerIndex.h"
#include "support/GoldenDump.h"

#include <gtest/gtest.h>

#include <functional>

// Every per-model table, entry for entry, against a golden dump of them kept
// beside this test. The tables are written as model 17's rows and the other
// models' differences from them; a mistake in a difference or in its
// expansion changes an entry here.

namespace
{
// A null text prints as a bare null, which keeps it apart from an empty text, printed as two
// quotation marks.
juce::String quoted (const char* text)
{
    return text == nullptr ? juce::String ("null") : "\"" + juce::String (text) + "\"";
}

// A model may have no name table; it then adds one line ending in "none", so a table that appears
// or vanishes changes the dump.
void dumpDisplayNames (juce::StringArray& out, const juce::String& name, const IdTextEntry* table)
{
    if (table == nullptr)
        return out.add (name + " none");
    for (auto* row = table; row->id != -1; ++row)
        out.add (name + " " + juce::String (row->id) + " " + quoted (row->text));
}

// The table must not be null, as its first row is read at once; a typeIndex of -1 ends it.
void dumpTypeInfo (juce::StringArray& out, const juce::String& name, const EffectTypeInfo* table)
{
    for (auto* row = table; row->typeIndex != -1; ++row)
        out.add (name + " " + juce::String (row->typeIndex) + " " + juce::String (row->instances) + " "
                 + juce::String (row->channels) + " " + juce::String (row->parameterCount) + " "
                 + juce::String (row->typeParam) + " " + juce::String (row->bypassModeParam) + " "
                 + juce::String (row->bypassParam) + " " + juce::String (row->mixParam) + " "
                 + juce::String (row->globalMixParam) + " " + quoted (row->displayName));
}

// Effect type 3 paired with block 5 in model 17 would give the line "model17 pair 3 5". The order
// of the pairs shows in the dump too.
void dumpBlockTypes (juce::StringArray& out, const juce::String& name, const BlockTypePair* table)
{
    for (auto* pair = table; pair->effectType != -1; ++pair)
        out.add (name + " " + juce::String (pair->effectType) + " " + juce::String (pair->blockId));
}

// The newest firmware of each model uses its whole lists.
DeviceInfo newestFirmware()
{
    DeviceInfo info;
    info.firmwareMajor = 40;
    info.firmwareMinor = 0;
    return info;
}

// One count serves both lists, so entry must accept each index from 0 to count - 1 with bypassList
// false and true.
void dumpKpLists (juce::StringArray& out, const juce::String& name, int count,
                  const std::function<int (bool bypassList, int index)>& entry)
{
    for (const bool bypassList : { false, true })
        for (int i = 0; i < count; ++i)
            out.add (name + (bypassList ? " bypass " : " full ") + juce::String (i) + " "
                     + juce::String (entry (bypassList, i)));
}

juce::StringArray dumpTables()
{
    juce::StringArray out;
    for (const int model : { 16, 17, 18, 20, 21 })
    {
        const auto* vocabulary = ModelVocabulary::forModel (model);
        if (vocabulary == nullptr)
        {
            // A missing vocabulary becomes a line of its own, so the remaining models are still
            // dumped.
            out.add ("model " + juce::String (model) + " missing");
            continue;
        }
        const auto prefix = "model" + juce::String (model);
        dumpDisplayNames (out, prefix + " name", vocabulary->displayNameTable());
        dumpTypeInfo (out, prefix + " type", vocabulary->typeInfoTable());
        dumpBlockTypes (out, prefix + " pair", vocabulary->blockTypeTable());
    }
    const auto info = newestFirmware();
    // Model 17's list does not depend on the firmware, so its lambda captures nothing. The other
    // two refer to info, which outlives them because dumpKpLists calls them before it returns.
    dumpKpLists (out, "kp17", kpBlockIndexCountModel17(),
                 [] (bool bypass, int i) { return kpBlockIndexConvert (bypass, KP_INDEX_TO_BLOCK, i); });
    dumpKpLists (out, "kp16", kpBlockIndexCountModel16 (info), [&] (bool bypass, int i)
                 { return kpBlockIndexConvertModel16 (info, bypass, KP_INDEX_TO_BLOCK, i); });
    dumpKpLists (out, "kp18", kpBlockIndexCountModel18 (info), [&] (bool bypass, int i)
                 { return kpBlockIndexConvertModel18 (info, bypass, KP_INDEX_TO_BLOCK, i); });
    return out;
}
} // namespace

// An intended change to a table needs the golden dump changed along with it.
TEST (VocabularyTables, ExpandedTablesEqualTheGoldenDumpEntryForEntry)
{
    EXPECT_TRUE (testsupport::matchesGolden (dumpTables(), "tests/model/vocabulary/vocabulary_tables.golden",
                                             "vocabulary_tables.actual"));
}
