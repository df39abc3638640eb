/*
 * Tests how TQ5GlobalConfiguration reads, corrects, holds and writes the settings, using files in
 * the folders that SettingsEnvironment supplies. The usual path is to write a settings file, load
 * it into a Config, look at the members, then save and read the file back. save does not write the
 * settings file at once: it leaves a pending write, which flush, the destructor or the end of a
 * three-second delay carries out. The colour table lies in a file of its own beside the settings.
 * Further tests cover damaged files, failing writes, poll periods, the busy count and folder
 * fallbacks.
 */
#include "settings/TQ5GlobalConfiguration.h"

#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "support/FileSizeLimit.h"
#include "support/MessageLoop.h"

#include "SettingsEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace
{
using Config = TQ5GlobalConfiguration;
using Str = juce::String;

// Booleans are stored as 1 and 0, so the result can be compared with the file's text directly.
Str b (bool v) { return v ? "1" : "0"; }
Str i (int v) { return Str (v); }
Str f (double v)
{
    // 17 significant digits are enough to tell any two doubles apart. The price is that 0.1 would
    // print as 0.10000000000000001, so the splitter values in everyKey are ones that binary holds
    // exactly: 0.25, 0.5 and 0.75. The longest result has 24 characters, which fits the buffer.
    char text[40];
    std::snprintf (text, sizeof (text), "%.17g", v);
    return text;
}

/** Every key with a stored value unlike its default, and the member it lands in. */
struct KeyCase
{
    const char* key;
    // Must be in the form that member prints, since the tests compare the two as text.
    const char* stored;
    std::function<Str (const Config&)> member;
};

// Built on the first call and shared after that. A new setting needs a row here, a place in the
// expected save order further down and a new total in the first test. The value for EDITOR_VERSION
// has to be the number that save writes, because save ignores what was read for that key.
const std::vector<KeyCase>& everyKey()
{
    static const std::vector<KeyCase> cases = {
        // device family
        { "EXPORT_STRIP_GLOBALS", "1", [] (const Config& c) { return b (c.exportStripGlobals); } },
        { "SNAPSHOT_STRIP_GLOBALS", "1", [] (const Config& c) { return b (c.snapshotStripGlobals); } },
        { "PROMPT_EDITED", "1", [] (const Config& c) { return b (c.promptEdited); } },
        { "DEFAULT_ALL_BANKS", "0", [] (const Config& c) { return b (c.defaultAllBanks); } },
        { "KP_DEVICE", "7", [] (const Config& c) { return i (c.kpDevice); } },
        { "PROMPT_KP_MLM", "0", [] (const Config& c) { return b (c.promptKpMlm); } },
        { "PROMPT_MANAGER_SAVE", "0", [] (const Config& c) { return b (c.promptManagerSave); } },
        { "DEFAULT_AMP_IDEAL", "1", [] (const Config& c) { return b (c.defaultAmpIdeal); } },
        { "REFRESH_SCRATCHPADS", "0", [] (const Config& c) { return b (c.refreshScratchpads); } },
        { "READ_PRESETS_AT_STARTUP", "1", [] (const Config& c) { return b (c.readPresetsAtStartup); } },
        { "READ_CABS_AT_STARTUP", "1", [] (const Config& c) { return b (c.readCabsAtStartup); } },
        { "GLOBAL_REFRESH_RATE", "2", [] (const Config& c) { return i (c.globalRefreshRate); } },
        { "LEVELING_WINDOW_STATE", "10 20 300 400", [] (const Config& c) { return c.levelingWindowState; } },
        { "METERS_WINDOW_STATE", "11 21 301 401", [] (const Config& c) { return c.metersWindowState; } },
        { "METERS_ENABLED_SECTIONS", "5", [] (const Config& c) { return i (c.metersEnabledSections); } },
        { "PRESET_MRU", "12,5,0,", [] (const Config& c) { return c.presetMru; } },
        { "PRESET_PICKER_SORT", "1", [] (const Config& c) { return b (c.presetPickerSort); } },
        { "PRESET_PICKER_KP_BANKS", "1", [] (const Config& c) { return b (c.presetPickerKpBanks); } },
        { "KNOB_CONTRAST", "2", [] (const Config& c) { return i (c.knobContrast); } },
        // application
        { "MRU_DIRECTORY", "/exports/", [] (const Config& c) { return c.mruDirectory; } },
        { "MRU_DIR_IMPORT", "/imports/", [] (const Config& c) { return c.mruDirImport; } },
        { "MRU_SYSEX_INFO", "/sysex/", [] (const Config& c) { return c.mruSysexInfo; } },
        { "MAIN_WINDOW_STATE", "1 2 1280 932", [] (const Config& c) { return c.mainWindowState; } },
        { "TOLMCHANGE_WINDOW_STATE", "3 4 800 600", [] (const Config& c) { return c.tolmchangeWindowState; } },
        { "TONE_SERVICE_WINDOW_STATE", "5 6 700 500", [] (const Config& c) { return c.toneServiceWindowState; } },
        { "NAM_CAPTURE_WINDOW_STATE", "7 8 600 400", [] (const Config& c) { return c.namCaptureWindowState; } },
        { "TONE_SERVICE_AUDITION_GUIDANCE", "seen", [] (const Config& c) { return c.toneServiceAuditionGuidance; } },
        { "SNAPSHOTS_DIR", "/snap/", [] (const Config& c) { return c.snapshotsDir; } },
        { "EFFECT_DEFS_DIR", "/defs/", [] (const Config& c) { return c.effectDefsDir; } },
        { "BLOCKS_DEFS_DIR", "/blocks/", [] (const Config& c) { return c.blocksDefsDir; } },
        { "TEMPLATES_DIR", "", [] (const Config& c) { return c.templatesDir; } }, // set by the test
        { "MIDI_IN", "TQ5 In 2", [] (const Config& c) { return c.midiIn; } },
        { "MIDI_OUT", "TQ5 Out 2", [] (const Config& c) { return c.midiOut; } },
        { "MOUSE_SCROLLING", "3", [] (const Config& c) { return i (c.mouseScrolling); } },
        { "KNOB_TRACKING", "2", [] (const Config& c) { return i (c.knobTracking); } },
        { "LANGUAGE", "1", [] (const Config& c) { return i (c.language); } },
        { "PROMPT_MANAGER_LOAD", "0", [] (const Config& c) { return b (c.promptManagerLoad); } },
        { "PROMPT_MANAGER_WAIT_TIME", "0", [] (const Config& c) { return b (c.promptManagerWaitTime); } },
        { "PROMPT_MANAGER_RESYNC", "0", [] (const Config& c) { return b (c.promptManagerResync); } },
        { "SHOW_TOOLTIPS", "0", [] (const Config& c) { return b (c.showTooltips); } },
        { "CHECK_FOR_UPDATE", "0", [] (const Config& c) { return b (c.checkForUpdate); } },
        { "ALLOW_MORE_THAN_ONE", "1", [] (const Config& c) { return b (c.allowMoreThanOne); } },
        { "SEARCH_NUMBER_AND_NAME", "0", [] (const Config& c) { return b (c.searchNumberAndName); } },
        { "BROWSER_RECURSE_DIRECTORIES", "0", [] (const Config& c) { return b (c.browserRecurseDirectories); } },
        { "BROWSER_PRESET_CLEAR_LIST", "0", [] (const Config& c) { return b (c.browserPresetClearList); } },
        { "BROWSER_CAB_CLEAR_LIST", "0", [] (const Config& c) { return b (c.browserCabClearList); } },
        { "BROWSER_SCRATCHPAD", "2", [] (const Config& c) { return i (c.browserScratchpad); } },
        { "BROWSER_SPLITTER_PRESET", "0.25", [] (const Config& c) { return f (c.browserSplitterPreset); } },
        { "BROWSER_SPLITTER_CAB", "0.5", [] (const Config& c) { return f (c.browserSplitterCab); } },
        { "BROWSER_SPLITTER_NAM", "0.75", [] (const Config& c) { return f (c.browserSplitterNam); } },
        { "CHECK_AUTO_PAUSE_ON_RESYNC", "0", [] (const Config& c) { return b (c.checkAutoPauseOnResync); } },
        { "IR_PROCESSING_MODE", "2", [] (const Config& c) { return i (c.irProcessingMode); } },
        { "IR_OUTPUT_FORMAT", "1", [] (const Config& c) { return i (c.irOutputFormat); } },
        { "WAV_IMPORT_FORMAT", "1", [] (const Config& c) { return i (c.wavImportFormat); } },
        { "EDITOR_VERSION", "67346", [] (const Config& c) { return i (c.editorVersion); } },
        { "PRESETS_PROMPT", "1", [] (const Config& c) { return b (c.presetsPrompt); } },
        { "PRESETS_VERSION_MAJOR", "3", [] (const Config& c) { return i (c.presetsVersionMajor); } },
        { "PRESETS_VERSION_MINOR", "4", [] (const Config& c) { return i (c.presetsVersionMinor); } },
        { "SONGS_HELP_URL", "https://example.org/songs", [] (const Config& c) { return c.songsHelpUrl; } },
        { "FIRMWARE_UPDATE_DIR", "/firmware/", [] (const Config& c) { return c.firmwareUpdateDir; } },
        { "FIRMWARE_UPDATE_SKIP_CHECK", "1", [] (const Config& c) { return b (c.firmwareUpdateSkipCheck); } },
        { "AUTO_UPDATE_DIR", "/installers/", [] (const Config& c) { return c.autoUpdateDir; } },
        { "AUTO_UPDATE_SKIP_CHECK", "1", [] (const Config& c) { return b (c.autoUpdateSkipCheck); } },
    };
    return cases;
}

/** The settings file's keys and values, in file order. */
juce::StringPairArray readFile (const juce::File& file)
{
    juce::StringPairArray values;
    // A file that does not parse, or has another root tag, gives an empty array. A missing key
    // later reads as an empty string, so a test that must tell absent from empty has to compare
    // sizes or key lists as well.
    if (auto doc = juce::parseXMLIfTagMatches (file, "PROPERTIES"))
        for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
            values.set (e->getStringAttribute ("name"), e->getStringAttribute ("val"));
    return values;
}

// GoogleTest makes a new fixture for each test, so no files or alerts carry over. Config objects
// local to a test body are destroyed before these members, so a write made by a Config destructor
// still finds env in place.
struct Settings : ::testing::Test
{
    SettingsEnvironment env;
    platform::ScriptedAlertService alerts;
};
} // namespace

TEST_F (Settings, EveryKeyIsReadIntoItsMemberAndWrittenBack)
{
    // load creates the templates folder, so the path has to be one that can be made. It lies in
    // the temporary folder for that reason and cannot be a fixed text in the table.
    const auto templates = env.temp.folder.getChildFile ("templates").getFullPathName() + "/";
    juce::StringPairArray stored;
    for (const auto& c : everyKey())
        stored.set (c.key, Str (c.key) == "TEMPLATES_DIR" ? templates : Str (c.stored));
    // 19 keys of the device family and 44 of the application. Setting a key twice overwrites it,
    // so a duplicate row in everyKey shows up here as a smaller size.
    ASSERT_EQ (stored.size(), 19 + 44);
    env.writeSettings (stored);

    {
        Config config;
        config.load();
        for (const auto& c : everyKey())
            EXPECT_EQ (c.member (config), stored[c.key]) << c.key;
        config.save();
    } // the destructor writes the pending change

    const auto written = readFile (env.settingsFile());
    // Catches keys that were added in writing, which the loop below would not notice.
    EXPECT_EQ (written.size(), stored.size());
    for (const auto& c : everyKey())
        EXPECT_EQ (written[c.key], stored[c.key]) << c.key;
}

// An absent value and a wrong one need not end up the same: IR_PROCESSING_MODE becomes 3 when
// absent but 1 when it is 7. Nor is every range clamped: the refresh rate goes to the nearer end
// of 1 to 3, while a knob contrast of 0 or 4 becomes 3 in both cases.
TEST_F (Settings, StoredValuesOutOfRangeAreCorrected)
{
    struct Case
    {
        const char* key;
        const char* stored; // nullptr: absent from the file
        std::function<Str (const Config&)> member;
        const char* expected;
    };
    // Borrows the getter from everyKey, so a key and its member are paired in one place.
    auto member = [] (const char* key) {
        for (const auto& c : everyKey())
            if (Str (c.key) == key)
                return c.member;
        ADD_FAILURE() << key;
        // The type is spelled out because all returns of the lambda must agree on one. Calling
        // this empty function would throw, after the failure above has named the key.
        return std::function<Str (const Config&)>();
    };
    // 0.30000001192092896 is the float 0.3 widened to double, which is the splitters' default. NaN
    // and numbers too large for a double fall back to it, whereas text without any number reads as
    // 0 and a number followed by text counts as the number.
    const Case cases[] = {
        { "IR_PROCESSING_MODE", "7", member ("IR_PROCESSING_MODE"), "1" },
        { "IR_PROCESSING_MODE", nullptr, member ("IR_PROCESSING_MODE"), "3" },
        { "IR_OUTPUT_FORMAT", "0", member ("IR_OUTPUT_FORMAT"), "2" },
        { "WAV_IMPORT_FORMAT", "4", member ("WAV_IMPORT_FORMAT"), "3" },
        { "MOUSE_SCROLLING", "4", member ("MOUSE_SCROLLING"), "1" },
        { "KNOB_TRACKING", "3", member ("KNOB_TRACKING"), "1" },
        { "LANGUAGE", "5", member ("LANGUAGE"), "1" },
        { "GLOBAL_REFRESH_RATE", "0", member ("GLOBAL_REFRESH_RATE"), "1" },
        { "GLOBAL_REFRESH_RATE", "-4", member ("GLOBAL_REFRESH_RATE"), "1" },
        { "GLOBAL_REFRESH_RATE", "9", member ("GLOBAL_REFRESH_RATE"), "3" },
        { "KNOB_CONTRAST", "0", member ("KNOB_CONTRAST"), "3" },
        { "KNOB_CONTRAST", "4", member ("KNOB_CONTRAST"), "3" },
        { "MIDI_IN", "   ", member ("MIDI_IN"), "TQ5" },
        { "MIDI_OUT", "  Port B \t", member ("MIDI_OUT"), "Port B" },
        { "KP_DEVICE", nullptr, member ("KP_DEVICE"), "0" },
        { "PRESETS_PROMPT", nullptr, member ("PRESETS_PROMPT"), "0" },
        { "BROWSER_SPLITTER_CAB", nullptr, member ("BROWSER_SPLITTER_CAB"), "0.30000001192092896" },
        { "BROWSER_SPLITTER_NAM", "nan", member ("BROWSER_SPLITTER_NAM"), "0.30000001192092896" },
        { "BROWSER_SPLITTER_NAM", "1e999", member ("BROWSER_SPLITTER_NAM"), "0.30000001192092896" },
        // what the writer wrote reads back to the same value (JUCE's own reader rounds this one off)
        { "BROWSER_SPLITTER_PRESET", "0.00030011920928959998", member ("BROWSER_SPLITTER_PRESET"),
          "0.00030011920928959998" },
        { "BROWSER_SPLITTER_PRESET", "0.5 and text", member ("BROWSER_SPLITTER_PRESET"), "0.5" },
        { "BROWSER_SPLITTER_PRESET", "not a number", member ("BROWSER_SPLITTER_PRESET"), "0" },
        // kept as text: the recent-preset list decides what is a preset
        { "PRESET_MRU", "40000,-3,5,", member ("PRESET_MRU"), "40000,-3,5," },
    };
    for (const auto& c : cases)
    {
        juce::StringPairArray stored;
        // An existing folder, so that load has none to create and raises no alert.
        stored.set ("TEMPLATES_DIR", env.temp.folder.getFullPathName() + "/");
        if (c.stored != nullptr)
            stored.set (c.key, c.stored);
        env.writeSettings (stored);

        // A new object for each case, since some defaults are the member's present value and would
        // carry over from the case before.
        Config config;
        config.load();
        EXPECT_EQ (c.member (config), c.expected) << c.key << " " << (c.stored ? c.stored : "absent");
    }
}

// The values expected are those load gives to absent keys. kpDevice shows that load ran: it is 12
// in a new object, 7 in the damaged text and 0 here.
TEST_F (Settings, DamagedFileReadsAsNoFile)
{
    const std::string texts[] = {
        "not xml at all",
        "<OTHER><VALUE name=\"KP_DEVICE\" val=\"7\"/></OTHER>",
        // not UTF-8: JUCE's string functions would overrun on it
        "<PROPERTIES><VALUE name=\"KP_DEVICE\" val=\"7\xc5\xc5\"/></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"KP_DEVICE\" val=\"7\xe0\x89\x9e\"/></PROPERTIES>", // overlong form
    };
    for (const auto& text : texts)
    {
        // The raw bytes go straight to the file, without env.writeSettings, because some of them
        // are not valid text. The folder has to exist first.
        env.appFolder().createDirectory();
        env.settingsFile().replaceWithData (text.data(), text.size());
        Config config;
        config.load();
        EXPECT_EQ (config.kpDevice, 0) << text;
        EXPECT_EQ (config.knobContrast, 3) << text;
    }

    // A value held as XML reads as its text, however it nests.
    const std::string nested = "<PROPERTIES><VALUE name=\"MAIN_WINDOW_STATE\"><W>text<X><Y/></X></W></VALUE></PROPERTIES>";
    env.settingsFile().replaceWithData (nested.data(), nested.size());
    {
        Config config;
        config.load();
        EXPECT_TRUE (config.mainWindowState.startsWith ("<W>text<X>")) << config.mainWindowState;
    }

    // A byte-order mark and a zero byte that ends the text are no damage.
    const std::string marked = "\xef\xbb\xbf<PROPERTIES><VALUE name=\"KP_DEVICE\" val=\"7\"/></PROPERTIES>";
    // The zero is appended as a character, as a string literal would end at it. size() counts the
    // zero and the byte 0xc5 behind it, so both reach the file. That last byte is not valid UTF-8,
    // and the load must still succeed because the text ends before it.
    std::string withZero = marked;
    withZero += '\0';
    withZero += "\xc5";
    env.settingsFile().replaceWithData (withZero.data(), withZero.size());
    Config config;
    config.load();
    EXPECT_EQ (config.kpDevice, 7);
}

// Damage to one value must not cost the user the others. load reads what is sound, gives the
// damaged key its default and keeps the original bytes in a second file, so that the next write
// does not destroy them.
TEST_F (Settings, ADamagedFileIsKeptAsBadAndItsSoundValuesAreRead)
{
    const std::string sound = "<VALUE name=\"KP_DEVICE\" val=\"7\"/><VALUE name=\"KNOB_CONTRAST\" val=\"2\"/>";
    struct Case { const char* what; std::string text; };
    const Case cases[] = {
        { "a value that is not UTF-8",
          "<PROPERTIES>" + sound + "<VALUE name=\"MIDI_IN\" val=\"TQ5 \xc5\"/></PROPERTIES>" },
        { "a value that is not UTF-8 before the sound ones",
          "<PROPERTIES><VALUE name=\"MIDI_IN\" val=\"\xe0\x89\x9e\"/>" + sound + "</PROPERTIES>" },
        { "a processing instruction in a value",
          "<PROPERTIES>" + sound + "<VALUE name=\"MIDI_IN\" val=\"x\"/><?\?>x</PROPERTIES>" },
        { "a file cut short", "<PROPERTIES>" + sound + "<VALUE name=\"MIDI_IN\" va" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        env.appFolder().createDirectory();
        env.settingsFile().replaceWithData (c.text.data(), c.text.size());
        Config config;
        config.load();
        EXPECT_EQ (config.kpDevice, 7);
        EXPECT_EQ (config.knobContrast, 2);
        // A new Config supplies the default, so the test need not repeat it.
        EXPECT_EQ (config.midiIn, Config().midiIn) << "the damaged value takes its default";

        const auto bad = env.settingsFile().getSiblingFile ("TQ5-Edit.settings.bad");
        EXPECT_EQ (config.getRejectedSettingsFile(), bad);
        juce::MemoryBlock kept;
        ASSERT_TRUE (bad.loadFileAsData (kept));
        // The copy must match byte for byte, damage included.
        EXPECT_EQ (kept, juce::MemoryBlock (c.text.data(), c.text.size()));

        // The rewrite holds the sound values.
        config.save();
        // flush writes now and does not wait for the delay, so the file can be read on the next
        // line.
        ASSERT_TRUE (config.flush());
        EXPECT_EQ (readFile (env.settingsFile())["KP_DEVICE"], "7");
        // Without this, the next round could find the copy left by this one.
        bad.deleteFile();
    }
}

// There are two sets of defaults: what the constructor puts into the members and what load uses
// for an absent key. They differ for kpDevice (12 and 0) and browserSplitterPreset (0.0 and about
// 0.3). No settings file exists here, so load takes the second set for all keys.
TEST_F (Settings, AbsentKeysTakeTheirDefaultsNotTheMembersValue)
{
    Config config;
    EXPECT_EQ (config.kpDevice, 12);
    EXPECT_EQ (config.browserSplitterPreset, 0.0);
    // Set to something else than the default, to show that load clears it. presetPickerSort below
    // is the opposite case and keeps what it held.
    config.presetMru = "3,2,1,";
    config.presetPickerSort = true;
    config.load();
    EXPECT_EQ (config.kpDevice, 0);
    EXPECT_EQ (config.browserSplitterPreset, 0.30000001192092896);
    EXPECT_EQ (config.presetMru, "");
    EXPECT_TRUE (config.presetPickerSort); // its default is the member's value
    EXPECT_EQ (config.irProcessingMode, 3);
    EXPECT_EQ (config.midiIn, "TQ5");
}

// Differs from a missing file, for which load applies the key defaults. With a folder in the
// file's place the members keep their constructor values, and save neither leaves a write pending
// nor creates the colour file.
TEST_F (Settings, WithoutAUsableFileNothingIsReadOrWritten)
{
    env.settingsFile().createDirectory(); // the settings file's place is a folder
    Config config;
    config.load();
    EXPECT_EQ (config.browserSplitterPreset, 0.0);
    EXPECT_EQ (config.kpDevice, 12);
    EXPECT_EQ (config.statusPollMs(), 750); // the periods still follow the rate
    config.save();
    EXPECT_FALSE (config.hasPendingWrite());
    EXPECT_FALSE (env.colourFile().exists());
}

TEST_F (Settings, SavedFileHoldsEditorVersionLanguageOneAndTheSaveOrder)
{
    // Stored in an order unlike the one expected below, so the test shows that saving sorts the
    // keys and does not keep the file's order.
    juce::StringPairArray stored;
    stored.set ("EDITOR_VERSION", "5");
    stored.set ("LANGUAGE", "5");
    stored.set ("SOME_LATER_KEY", "kept");
    stored.set ("TEMPLATES_DIR", env.temp.folder.getFullPathName() + "/");
    env.writeSettings (stored);

    Config config;
    config.load();
    // The number is read as stored. Only writing replaces it.
    EXPECT_EQ (config.editorVersion, 5);
    config.save();
    ASSERT_TRUE (config.flush());

    const auto written = readFile (env.settingsFile());
    EXPECT_EQ (written["EDITOR_VERSION"], "67346");
    EXPECT_EQ (written["LANGUAGE"], "1");
    EXPECT_EQ (written["SOME_LATER_KEY"], "kept");

    // Device keys come first, then the application's, and a key this program does not know comes
    // last with its value kept.
    const juce::StringArray order {
        "EXPORT_STRIP_GLOBALS", "SNAPSHOT_STRIP_GLOBALS", "PROMPT_EDITED", "DEFAULT_ALL_BANKS", "KP_DEVICE",
        "PROMPT_KP_MLM", "PROMPT_MANAGER_SAVE", "DEFAULT_AMP_IDEAL", "REFRESH_SCRATCHPADS",
        "READ_PRESETS_AT_STARTUP", "READ_CABS_AT_STARTUP", "GLOBAL_REFRESH_RATE", "LEVELING_WINDOW_STATE",
        "METERS_WINDOW_STATE", "METERS_ENABLED_SECTIONS", "PRESET_MRU", "PRESET_PICKER_SORT",
        "PRESET_PICKER_KP_BANKS", "KNOB_CONTRAST",
        "MRU_DIRECTORY", "MRU_DIR_IMPORT", "MRU_SYSEX_INFO", "MAIN_WINDOW_STATE", "TOLMCHANGE_WINDOW_STATE",
        "TONE_SERVICE_WINDOW_STATE", "NAM_CAPTURE_WINDOW_STATE", "TONE_SERVICE_AUDITION_GUIDANCE",
        "SNAPSHOTS_DIR", "EFFECT_DEFS_DIR", "BLOCKS_DEFS_DIR", "TEMPLATES_DIR", "MIDI_IN", "MIDI_OUT",
        "MOUSE_SCROLLING", "KNOB_TRACKING", "LANGUAGE", "PROMPT_MANAGER_LOAD", "PROMPT_MANAGER_WAIT_TIME",
        "PROMPT_MANAGER_RESYNC", "SHOW_TOOLTIPS", "CHECK_FOR_UPDATE", "ALLOW_MORE_THAN_ONE",
        "SEARCH_NUMBER_AND_NAME", "BROWSER_RECURSE_DIRECTORIES", "BROWSER_PRESET_CLEAR_LIST",
        "BROWSER_CAB_CLEAR_LIST", "BROWSER_SCRATCHPAD", "BROWSER_SPLITTER_PRESET", "BROWSER_SPLITTER_CAB",
        "BROWSER_SPLITTER_NAM", "CHECK_AUTO_PAUSE_ON_RESYNC", "IR_PROCESSING_MODE", "IR_OUTPUT_FORMAT",
        "WAV_IMPORT_FORMAT", "EDITOR_VERSION", "PRESETS_PROMPT", "PRESETS_VERSION_MAJOR",
        "PRESETS_VERSION_MINOR", "SONGS_HELP_URL", "FIRMWARE_UPDATE_DIR", "FIRMWARE_UPDATE_SKIP_CHECK",
        "AUTO_UPDATE_DIR", "AUTO_UPDATE_SKIP_CHECK", "SOME_LATER_KEY",
    };
    // Compares the order as well as the names, so moving a key in the save order fails here.
    EXPECT_EQ (written.getAllKeys(), order);
}

TEST_F (Settings, FreshObjectHoldsItsConstructorValues)
{
    Config config;
    // Folder members are texts that end in a slash, so a file name can be appended directly.
    const auto data = env.documentsText() + "Vantrel/TQ5-Edit/";
    EXPECT_EQ (config.dataFolder, data);
    EXPECT_EQ (config.mruDirectory, data);
    EXPECT_EQ (config.mruDirImport, env.documentsText());
    EXPECT_EQ (config.snapshotsDir, data + "presets/snapshots/");
    EXPECT_EQ (config.blocksDefsDir, data + "blocks/");
    EXPECT_EQ (config.templatesDir, data + "presets/templates/");
    EXPECT_EQ (config.effectDefsDir, env.appFolder().getFullPathName() + "/");
    EXPECT_EQ (config.colourFileName, "color-assignments_iii.dat");
    EXPECT_EQ (config.midiInIndex, -1);
    EXPECT_FALSE (config.openPortsByIndex);
    EXPECT_EQ (config.commSettings.midiChannel, 1);
    // A pointer into the Config itself: both sides count in one place, and the pointer is good for
    // only as long as this Config lives.
    EXPECT_EQ (config.commSettings.busyCounter, &config.getBusyCounter());
    EXPECT_EQ (config.statusPollMs(), 0); // 0 until the first load
    EXPECT_EQ (config.getSettingsFile(), env.settingsFile());
}

TEST_F (Settings, PollPeriodsFollowTheRefreshRate)
{
    struct Case
    {
        int rate;
        // The first two periods are the same for all rates and the other six are the rate times a
        // base. For rate 2, slow is 2 * 600 = 1200 and switch is 2 * 500 = 1000.
        int periods[8]; // status, block state, copy, meter, fast, slow, panel, switch
    };
    const Case cases[] = {
        { 1, { 750, 500, 100, 33, 33, 600, 100, 500 } },
        { 2, { 750, 500, 200, 66, 66, 1200, 200, 1000 } },
        { 3, { 750, 500, 300, 99, 99, 1800, 300, 1500 } },
    };
    Config config;
    auto periods = [&config] {
        // The last five are read with load() from the members themselves, the first three through
        // getters.
        return std::vector<int> { config.statusPollMs(), config.blockStatePollMs(), config.pollCopyMs(),
                                  config.meterPollMs.load(), config.fastPollMs.load(), config.slowPollMs.load(),
                                  config.panelPollMs.load(), config.switchPollMs.load() };
    };
    for (const auto& c : cases)
    {
        // Back to zero first, so that a period computePollIntervals failed to set could not pass
        // with the number from the rate before.
        config.clearPollIntervals();
        config.globalRefreshRate = c.rate;
        config.computePollIntervals();
        EXPECT_EQ (periods(), std::vector<int> (c.periods, c.periods + 8)) << "rate " << c.rate;
        // The same copy period must also be seen through the shared intervals object.
        EXPECT_EQ (config.getPollingIntervals().pollingCopyIntervalMs.load(), (juce::uint32) c.periods[2]);
    }
    config.clearPollIntervals();
    EXPECT_EQ (periods(), std::vector<int> (8, 0));

    // load works the periods out by itself: a stored rate of 2 gives 1200 without a call to
    // computePollIntervals.
    juce::StringPairArray stored;
    stored.set ("GLOBAL_REFRESH_RATE", "2");
    stored.set ("TEMPLATES_DIR", env.temp.folder.getFullPathName() + "/");
    env.writeSettings (stored);
    Config loaded;
    loaded.load();
    EXPECT_EQ (loaded.slowPollMs.load(), 1200);
}

// The argument reads backwards at first sight: false raises the count and true lowers it. Here it
// goes 0, 0, 1, 2, then 1 through the panels' counter, then 0 and 0 again.
TEST_F (Settings, BusyCountNeverGoesBelowZero)
{
    Config config;
    config.adjustBusy (true);
    // A lowering without a raise before it is dropped and not remembered. Otherwise the next raise
    // would only bring the count back to 0 and isBusy would miss it.
    EXPECT_EQ (config.getBusyCount(), 0);
    config.adjustBusy (false);
    config.adjustBusy (false);
    EXPECT_TRUE (config.isBusy());
    config.commSettings.busyCounter->lower(); // the panels' side counts in the same place
    config.adjustBusy (true);
    config.adjustBusy (true);
    EXPECT_EQ (config.getBusyCount(), 0);
    EXPECT_FALSE (config.isBusy());
}

// Runs in real time and needs the message loop pumped for the delayed write to happen. The upper
// limit is 4.5 s after the save (1500 + 3000 ms), which leaves slack on a slow machine.
TEST_F (Settings, FileIsWrittenThreeSecondsAfterTheLastChange)
{
    Config config;
    config.load();
    config.save();
    EXPECT_TRUE (config.hasPendingWrite());
    EXPECT_FALSE (env.settingsFile().exists());

    testsupport::pumpFor (1500);
    EXPECT_FALSE (env.settingsFile().exists());
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return env.settingsFile().exists(); }, 3000));
    EXPECT_FALSE (config.hasPendingWrite());

    // Saving unchanged settings writes nothing.
    config.save();
    // The settings equal what was last written, so no new delay is started.
    EXPECT_FALSE (config.hasPendingWrite());
}

// Here members are changed without a call to save. writeWhenDue, called at each tick, has to
// notice the difference, start the delay and write when it is over. The manual clock makes the
// limit exact to the millisecond.
TEST_F (Settings, AChangedMemberReachesTheFileThreeSecondsAfterTheLastChangeOnTheProgramsClock)
{
    platform::ManualClock clock;
    Config config;
    config.load();
    config.save();
    // Gives the later calls a written state to compare with. Without it the first tick could find
    // something to write.
    ASSERT_TRUE (config.flush());
    // Reads the file anew at each call, so it shows what is on disk at that moment.
    const auto written = [&] { return env.settingsFile().loadFileAsString(); };

    // Nothing changed: the tick's call writes nothing, however long it waits.
    config.writeWhenDue();
    clock.advance (10000);
    config.writeWhenDue();
    EXPECT_FALSE (config.hasPendingWrite());

    // A port chosen, then an option toggled 2 s later: the delay counts from the toggle.
    config.midiIn = "/dev/ttyTQ5";
    config.writeWhenDue();
    EXPECT_TRUE (config.hasPendingWrite());
    clock.advance (2000);
    config.writeWhenDue();
    // Toggled rather than set, so it is a change whatever the value was.
    config.promptEdited = ! config.promptEdited;
    config.writeWhenDue();
    // 4999 ms since the port was chosen but 2999 since the toggle, so nothing may be written yet.
    // The single millisecond below completes the 3000.
    clock.advance (2999);
    config.writeWhenDue();
    EXPECT_FALSE (written().contains ("/dev/ttyTQ5")) << "written before 3,000 ms had passed since the last change";
    clock.advance (1);
    config.writeWhenDue();
    EXPECT_FALSE (config.hasPendingWrite());
    EXPECT_TRUE (written().contains ("/dev/ttyTQ5"));

    Config reloaded;
    reloaded.load();
    EXPECT_EQ (reloaded.midiIn, "/dev/ttyTQ5");
    EXPECT_EQ (reloaded.promptEdited, config.promptEdited);

    // A change undone before the delay ends leaves nothing to write.
    config.midiOut = "elsewhere";
    // This call sees the change and leaves it pending. The next one finds the old value again and
    // must drop the write.
    config.writeWhenDue();
    config.midiOut = reloaded.midiOut;
    config.writeWhenDue();
    EXPECT_FALSE (config.hasPendingWrite());
}

// The tick notices a change of every kind of member, however small, and
// only a change: an unchanged tick leaves nothing to write.
TEST_F (Settings, EveryKindOfMemberChangeReachesTheFileFromTheTick)
{
    // The cases share one Config and one clock, and each starts from what the case before it
    // wrote.
    platform::ManualClock clock;
    Config config;
    config.load();
    config.save();
    ASSERT_TRUE (config.flush());

    struct Case
    {
        const char* key;
        std::function<void (Config&)> change;
        // Null where the exact text is not checked. Those cases rest on the reload further down.
        const char* written;
    };
    // The last case moves the splitter by the smallest possible step, about 5.6e-17 above 0.25. A
    // comparison by rounded text, or a writer with too few digits, would lose it.
    const Case cases[] = {
        { "MIDI_IN", [] (Config& c) { c.midiIn = c.midiIn + "x"; }, nullptr },
        { "MOUSE_SCROLLING", [] (Config& c) { c.mouseScrolling = 2; }, "2" },
        { "BROWSER_SPLITTER_PRESET", [] (Config& c) { c.browserSplitterPreset = 0.25; }, "0.25" },
        { "BROWSER_SPLITTER_PRESET", [] (Config& c) { c.browserSplitterPreset = std::nextafter (0.25, 1.0); }, nullptr },
    };
    for (const auto& c : cases)
    {
        c.change (config);
        // The first tick notices the change and starts the delay. The one after the clock has
        // moved 3000 ms writes.
        config.writeWhenDue();
        EXPECT_TRUE (config.hasPendingWrite()) << c.key;
        clock.advance (3000);
        config.writeWhenDue();
        EXPECT_FALSE (config.hasPendingWrite()) << c.key;

        if (c.written != nullptr)
        {
            // Looked up in the raw text of the file, so it also fixes that name comes before val
            // and that 0.25 is written without further digits.
            const auto entry = "name=\"" + juce::String (c.key) + "\" val=\"" + c.written + "\"";
            EXPECT_TRUE (env.settingsFile().loadFileAsString().contains (entry)) << entry;
        }
        Config reloaded;
        reloaded.load();
        EXPECT_EQ (reloaded.midiIn, config.midiIn) << c.key;
        // Compared exactly, with no tolerance: the value has to survive as text down to the last
        // bit.
        EXPECT_EQ (reloaded.browserSplitterPreset, config.browserSplitterPreset) << c.key;

        config.writeWhenDue();
        EXPECT_FALSE (config.hasPendingWrite()) << c.key << ": nothing changed since";
    }
}

TEST_F (Settings, FailedWriteKeepsThePreviousFile)
{
    Config config;
    config.load();
    config.save();
    ASSERT_TRUE (config.flush());
    // The file needs sound contents before the failing write, or there would be nothing to show as
    // preserved.
    const auto before = env.settingsFile().loadFileAsString();

    // A file-size limit cuts the next write short, as a full disk would.
    config.mainWindowState = juce::String::repeatedString ("9", 20000);
    // Declared outside the block so that the result can be checked once the limit is lifted.
    bool flushed = true;
    {
        testsupport::FileSizeLimit limit ((size_t) before.length() + 100);
        // If the limit could not be set, the write would succeed and the test would prove nothing,
        // so it stops here.
        ASSERT_TRUE (limit.active);
        config.save();
        flushed = config.flush();
    }

    EXPECT_FALSE (flushed);
    // The write stays pending after the failure. This is why the second flush below needs no new
    // save.
    EXPECT_TRUE (config.hasPendingWrite());
    EXPECT_EQ (env.settingsFile().loadFileAsString(), before);
    EXPECT_TRUE (config.getWriteError().isNotEmpty());
    EXPECT_TRUE (config.getWriteFailureText().contains (env.settingsFile().getFullPathName()))
        << config.getWriteFailureText();

    // The change is written once the disk takes it again.
    EXPECT_TRUE (config.flush());
    // A successful write clears the error of the one before.
    EXPECT_TRUE (config.getWriteError().isEmpty());
    Config reloaded;
    reloaded.load();
    EXPECT_EQ (reloaded.mainWindowState.length(), 20000);
}

TEST_F (Settings, ColourAssignmentsAreSavedAndLoadedBesideTheSettings)
{
    {
        Config config;
        config.load();
        // The colour table is a public member that is changed directly. save is what takes it to
        // its file.
        config.colourAssignments.setColor (0, "Crunch", 0xff336699);
        config.save();
    }
    Config config;
    config.load();
    EXPECT_EQ (config.colourAssignments.getColor (0, "Crunch"), 0xff336699u);
    // The communication settings find the same colour by name, with no kind given.
    EXPECT_EQ (config.commSettings.colourOfName ("Crunch"), 0xff336699u); // ARGB
    // A file that loads properly must leave no rejected copy behind.
    EXPECT_FALSE (config.getRejectedColourFile().exists());
}

// load gives up a damaged colour file and starts with an empty table, so the next save replaces
// the file. The copy is looked for after the save, when it is the last place that still has the
// user's assignments.
TEST_F (Settings, RejectedColourFileIsKeptBeforeItIsWrittenOver)
{
    ColorAssignmentTable table;
    table.setColor (0, "Crunch", 0xff336699);
    auto image = table.toImage();
    // Flipping one bit of the last byte breaks the file checksum. image keeps the change, so it
    // can be compared with the rejected copy below.
    static_cast<char*> (image.getData())[image.getSize() - 1] ^= 1;
    env.appFolder().createDirectory();
    ASSERT_TRUE (env.colourFile().replaceWithData (image.getData(), image.getSize()));

    Config config;
    config.load();
    EXPECT_EQ (config.colourAssignments.getGroupCount(), 0);
    config.save();

    juce::MemoryBlock kept;
    ASSERT_TRUE (config.getRejectedColourFile().loadFileAsData (kept));
    EXPECT_EQ (kept, image);
    EXPECT_EQ (config.getRejectedColourFile().getFileName(), "color-assignments_iii.dat.bad");

    juce::MemoryBlock now;
    ASSERT_TRUE (env.colourFile().loadFileAsData (now));
    // The file now holds the image of an empty table.
    EXPECT_EQ (now, ColorAssignmentTable().toImage());
}

// load creates the templates folder when it is missing. If that fails, the user gets an alert and
// the path stays as stored.
TEST_F (Settings, TemplatesFolderIsMadeOrTheUserIsWarned)
{
    Config config;
    config.load();
    EXPECT_TRUE (juce::File (config.templatesDir).isDirectory());
    EXPECT_TRUE (alerts.shown().empty());

    // A plain file stands where a parent folder would have to be, so the templates folder cannot
    // be created.
    const auto blocker = env.temp.folder.getChildFile ("plain-file");
    blocker.replaceWithText ("x");
    juce::StringPairArray stored;
    stored.set ("TEMPLATES_DIR", blocker.getFullPathName() + "/templates/");
    env.writeSettings (stored);
    Config blocked;
    blocked.load();
    const auto shown = alerts.shown();
    // Exactly one alert. It is asserted because the lines below read its first element.
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Preset Templates");
    EXPECT_TRUE (shown[0].message.startsWith ("Unable to create Templates directory: "));
    EXPECT_TRUE (shown[0].message.endsWith ("\nPlease correct the Preset Templates path in the Preferences::Workspace."));
    EXPECT_EQ (blocked.templatesDir, blocker.getFullPathName() + "/templates/"); // kept for the user to correct
}

TEST_F (Settings, FolderGettersFallBackToDocuments)
{
    Config config;
    const auto existing = env.temp.folder.getFullPathName() + "/";
    // This path is never created, so it stands for a folder that has since been removed.
    const auto gone = env.temp.folder.getChildFile ("gone").getFullPathName() + "/";
    struct Case
    {
        juce::String value;
        juce::String expected;
    };
    // An empty, missing or relative path gives the documents folder. A folder that exists is
    // returned unchanged.
    const Case cases[] = {
        { "", env.documentsText() },
        { gone, env.documentsText() },
        { "relative/folder", env.documentsText() },
        { existing, existing },
    };
    for (const auto& c : cases)
    {
        // The getters change their members, so all four are set again for each case.
        config.mruDirectory = config.mruDirImport = config.mruSysexInfo = config.templatesDir = c.value;
        EXPECT_EQ (config.getMruFolder(), c.expected) << c.value;
        EXPECT_EQ (config.getImportFolder(), c.expected) << c.value;
        EXPECT_EQ (config.getSysexInfoFolder(), c.expected) << c.value;
        EXPECT_EQ (config.getTemplatesFolder(), c.expected) << c.value;
        // The getter also stores the fallback in the member, so a later save would write the
        // documents folder and not the path that was lost.
        EXPECT_EQ (config.mruDirectory, c.expected) << c.value;
    }

    config.midiIn = "x";
    config.restoreDefaultPorts();
    juce::String in, out;
    config.getDefaultPorts (in, out);
    EXPECT_EQ (config.midiIn, "TQ5");
    // Joined so that one comparison covers both ports.
    EXPECT_EQ (in + out, "TQ5TQ5");
}
