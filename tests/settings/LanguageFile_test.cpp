#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
void writeLanguageFile (const juce::File& file, const juce::StringPairArray& values)
{
    juce::XmlElement doc ("PROPERTIES");
    for (int i = 0; i < values.size(); ++i)
    {
        auto* e = doc.createNewChildElement ("VALUE");
        e->setAttribute ("name", values.getAllKeys()[i]);
        e->setAttribute ("val", values.getAllValues()[i]);
    }
    file.replaceWithText (doc.toString());
}
} // namespace

TEST (LanguageFile, LooksUpOverridesDefaultsAndUnknownIds)
{
    testsupport::TempFolder temp;
    juce::StringPairArray values;
    values.set ("PROMPT_YES", "Ja");
    values.set ("PROMPT_NO", "");
    writeLanguageFile (temp.folder.getChildFile ("english.laxml"), values);

    LanguageFile file (temp.folder);
    EXPECT_EQ (file.getFile().getFileName(), "english.laxml");
    file.setTables (LanguageTexts::keys, LanguageTexts::defaults);

    struct Case
    {
        int id;
        bool found;
        const char* text;
    };
    const Case cases[] = {
        { 6, true, "Ja" },                                          // overridden
        { 7, false, "" },                                           // overridden with nothing
        { 103, true, "Communications paused.\nClick to resume..." }, // default
        { 136, false, "caller's" },                                 // no such id
        { -1, false, "caller's" },
    };
    for (const auto& c : cases)
    {
        juce::String text ("caller's");
        EXPECT_EQ (file.getText (c.id, text), c.found) << c.id;
        EXPECT_EQ (text, c.text) << c.id;
    }
}

TEST (LanguageFile, MissingOrDamagedFileGivesTheDefaults)
{
    testsupport::TempFolder temp;
    const juce::File damaged = temp.folder.getChildFile ("damaged");
    damaged.createDirectory();
    damaged.getChildFile ("english.laxml").replaceWithText ("not <xml at all");
    const juce::File endless = temp.folder.getChildFile ("endless");
    endless.createDirectory();
    endless.getChildFile ("english.laxml").replaceWithText ("<PROPERTIES><VALUE name=\"PROMPT_YES\" val=\"Ja\"/><?\?>x");

    for (const auto& folder : { temp.folder, damaged, endless })
    {
        LanguageFile file (folder);
        juce::String text;
        EXPECT_FALSE (file.getText (103, text)) << "no tables yet";
        EXPECT_TRUE (text.isEmpty());

        file.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        EXPECT_TRUE (file.getText (LanguageTextId::PROMPT_YES, text));
        EXPECT_EQ (text, "Yes");
        EXPECT_TRUE (file.getText (105, text));
        EXPECT_EQ (text, "Communications can only be paused from the TQ5-Edit home screen.");
    }
}

TEST (LanguageFile, OtherLanguagesReadTheDefaultFile)
{
    testsupport::TempFolder temp;
    juce::StringPairArray values;
    values.set ("PROMPT_YES", "Oui");
    writeLanguageFile (temp.folder.getChildFile ("default.laxml"), values);

    LanguageFile file (temp.folder);
    file.setTables (LanguageTexts::keys, LanguageTexts::defaults);
    file.setLanguage (2);
    EXPECT_EQ (file.getLanguage(), 2);
    EXPECT_EQ (file.getFile().getFileName(), "default.laxml");
    juce::String text;
    EXPECT_TRUE (file.getText (6, text));
    EXPECT_EQ (text, "Oui");
}

TEST (LanguageFile, TablesHoldEveryIdOnceAndTheShellsTexts)
{
    std::vector<int> keyIds, defaultIds;
    std::set<juce::String> keys;
    for (const auto* row = LanguageTexts::keys; row->id != -1; ++row)
    {
        keyIds.push_back (row->id);
        EXPECT_TRUE (keys.insert (row->text).second) << row->text;
    }
    for (const auto* row = LanguageTexts::defaults; row->id != -1; ++row)
        defaultIds.push_back (row->id);

    EXPECT_EQ (keyIds, defaultIds);
    ASSERT_EQ (keyIds.size(), 136u);
    EXPECT_EQ (std::set<int> (keyIds.begin(), keyIds.end()).size(), 136u);
    EXPECT_EQ (*std::min_element (keyIds.begin(), keyIds.end()), 0);
    EXPECT_EQ (*std::max_element (keyIds.begin(), keyIds.end()), 135);

    // The texts this program's shell shows itself all have a default.
    const int shellIds[] = { 4, 5, 6, 7, 17, 22, 23, 24, 31, 44, 45, 46, 48, 49, 50, 51, 52, 53, 55, 78, 79, 82,
                             83, 84, 85, 86, 87, 88, 91, 92, 93, 94, 95, 96, 97, 98, 99, 103, 104, 105, 106, 117,
                             118, 119, 120, 125, 131, 132, 133, 134, 135 };
    testsupport::TempFolder temp;
    LanguageFile file (temp.folder);
    file.setTables (LanguageTexts::keys, LanguageTexts::defaults);
    for (int id : shellIds)
    {
        juce::String text;
        EXPECT_TRUE (file.getText (id, text)) << id;
    }
    juce::String text;
    file.getText (LanguageTextId::PREFS_CHECK_DEFAULT_ALL_BANKS, text);
    EXPECT_EQ (text, "Default to <All Banks> when launching the Cabinet Picker.");
    file.getText (LanguageTextId::PROMPT_REPLACE_PRESET, text);
    EXPECT_EQ (text, "Are you sure you want to replace preset (<number>) \"<name>\" with \"<name2>\"?");
}

TEST (LanguageFile, TheLayoutEditorsWarningAndHelpTextsHaveDefaults)
{
    testsupport::TempFolder temp;
    LanguageFile file (temp.folder);
    file.setTables (LanguageTexts::keys, LanguageTexts::defaults);
    const struct { LanguageTextId id; const char* start; } texts[] = {
        { LanguageTextId::PROMPT_KP_MLM_WARNING, "Layout 9 is the \"Master Layout Menu\" used to access other layouts.\nDo not edit" },
        { LanguageTextId::PROMPT_KP_SWITCHES_HELP, "Any layout can be used on the TQ5 itself" },
        { LanguageTextId::PROMPT_KP_SHOWAS_HELP, "These options can be turned on" },
    };
    for (const auto& t : texts)
    {
        juce::String text;
        EXPECT_TRUE (file.getText (t.id, text)) << (int) t.id;
        EXPECT_TRUE (text.startsWith (t.start)) << (int) t.id << ": " << text;
    }
}
