// The memory manager's imports over the device-manager double (every tab,
// NAM models): which files each tab refuses and with which text, the items a
// dropped file makes, NAM files, and the conversion settings in effect.
#include "ImportFiles.h"
#include "ManageDialogRig.h"
#include "support/TempFolder.h"

#include "device/link/messages/CabDumpImage.h"
#include "files/ir/IrTestFiles.h"
#include "files/nam/NamModel.h"
#include "files/nam/NamTestFiles.h"
#include "platform/AlertService.h"

#include <gtest/gtest.h>

using namespace managetest;
using namespace importtest;

namespace
{
const juce::String bundleText ("You are importing one or more Preset Bundles.\n\nTo import Preset Bundles, please use "
                               "\"Import Preset\" from the editor's Preset menu.");
const juce::String text26 ("Unable to import.\nThe selected file is a System Bank.\nPlease use Vantrel-Bot to update the System Bank.");
const juce::String text27 ("Unable to import.\nThe selected file is a User Cab.\nPlease use Manage Cabs, found in the Tools menu "
                           "of the main TQ5-Edit window.");
const juce::String text28 ("Unable to import.\nThe selected file is a Preset.\nPlease use Manage Presets, found in the Tools "
                           "menu of the main TQ5-Edit window.");
const juce::String text29 ("Unable to import.\nThe selected file contains one or more NAM models.\nPlease use Manage NAM, found "
                           "in the Tools menu of the main TQ5-Edit window.");
const juce::String text31 ("Unable to import.\nThe selected file contains data for the Vantrel Model 6 and is not compatible "
                           "with this firmware.");
const juce::String text33 ("Please use the Browser pane to import bank files or non-sysex related files.");
// This text and the two after it are for a drop of several files, one for each kind of tab. The
// same file dropped by itself gets a text that names what it is.
const juce::String text34 ("Unable to import.\nOne or more selected files are not User Cabs.");
const juce::String text35 ("Unable to import.\nOne or more selected files are not Presets.");
const juce::String text36 ("Unable to import.\nOne or more selected files are not NAM models.");
const juce::String text67 ("Unable to import file.\nThe selected file format is not supported.");
const juce::String text76 ("You are importing one or more Preset Bundles.\n\nManage Presets ignores bundled Cabs.\n\nTo import "
                           "the Bundle's Preset data, please use the Manage Presets Browser.\n\nTo import complete bundles, "
                           "please use the IMPORT button in the main TQ5-Edit Window.");
const juce::String text77 ("You are importing one or more Preset Bundles.\n\nManage Cabs ignores bundled Presets.\n\nTo import "
                           "the Bundle's Cab data, please use the Manage Cabs Browser.\n\nTo import complete bundles, please "
                           "use the IMPORT button in the main TQ5-Edit Window.");
const juce::String plenixText ("Plenix(tm) IR files can not be loaded into the standard resolution User Cab bank.");
const juce::String standardText ("Standard resolution IR files can not be loaded into the Plenix(tm) Cab bank.");

// The parts follow each other with nothing in between. Two preset dumps or two NAM streams joined
// like this are expected to be taken for a bank.
juce::MemoryBlock joined (std::initializer_list<juce::MemoryBlock> parts)
{
    juce::MemoryBlock out;
    for (const auto& p : parts)
        out.append (p.getData(), p.getSize());
    return out;
}

// Unlike the cases with a bundle suffix, this file has a plain .syx name, so its first frame has
// to give it away. The presets tab answers it with text76, the cab and NAM tabs with text77.
juce::MemoryBlock bundleFile()
{
    auto out = sim::wire::frame (17, 0x46, std::vector<juce::uint8> { 0x01, 0x00 });
    const auto preset = browsertest::presetFile (17, "Bundled");
    out.append (preset.getData(), preset.getSize());
    return out;
}

// A well-formed user cab dump, but encoded for model 5. The user cabs tab must refuse it as an
// unsupported format.
juce::MemoryBlock foreignCab()
{
    DeviceInfo other;
    other.model = 5;
    juce::MemoryBlock image;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE (encodeCabDump (browsertest::cabBlock ("Foreign"), CAB_LOCATION_USER, 0, other, nullptr, image));
    return image;
}

// Fixture without a simulated unit behind it: nothing has to be ticked, and the results are read
// right after a drop. Tests open the tab they need, and slots() then follows the dialog's current
// tab.
struct ImportRig : ::testing::Test
{
    ManagerRig rig { fixtureSkin (0, true, true) };
    testsupport::TempFolder temp { "tq5-manager-import" };

    // Gathers the messages in the order in which they appeared. Comparing the whole array also
    // proves that no second alert came up.
    juce::StringArray shown()
    {
        juce::StringArray out;
        for (const auto& a : rig.alerts.shown())
            out.add (a.message);
        return out;
    }

    // Reads what the cell displays rather than what the slot stores, and takes off the blanks
    // around it.
    juce::String nameOf (int cell)
    {
        juce::String number, name;
        rig.list().getCell (cell)->getTexts (number, name);
        return name.trim();
    }

    DeviceSlotList& slots() { return rig.dialog->getTabState (rig.dialog->getCurrentTab()).slots; }
};
} // namespace

TEST_F (ImportRig, EachTabRefusesWhatDoesNotFitWithTheFirstTextOfItsTable)
{
    auto presetBank = joined ({ browsertest::presetFile (17, "B1", 0), browsertest::presetFile (17, "B2", 1) });
    auto namBank = joined ({ browsertest::namStream ("N1"), browsertest::namStream ("N2") });
    const auto preset = browsertest::presetFile (17, "Fine");
    const auto system = sim::wire::frame (17, 0x61, std::vector<juce::uint8> { 0x00 });
    juce::MemoryBlock wav;
    putWav (temp.folder, "wav source.wav", 1).loadFileAsData (wav);

    // `several` adds a second file to the drop, which changes the expected text. A cab dropped by
    // itself on the presets tab gives text27, with a second file beside it text35.
    struct Case
    {
        int tab;
        juce::String file;
        juce::MemoryBlock bytes;
        bool several;
        juce::String expected;
    };
    // The first four rows differ in the spelling of the suffix and hold a plain preset. The
    // presets tab would take those bytes under a .syx name, so the suffix alone must decide,
    // whatever its case. In the other rows the contents or the kind of file decide.
    const Case cases[] = {
        { presetsTab, "x.vyxBundle", preset, false, bundleText },
        { userCabsTab, "x.VYXBUNDLE", preset, false, bundleText },
        { plenixCabsTab, "x.vyxbundle", preset, false, bundleText },
        { namModelsTab, "x.VyxBundle", preset, false, bundleText },
        { presetsTab, "system.syx", system, false, text26 },
        { userCabsTab, "system.syx", system, false, text26 },
        { presetsTab, "cab.syx", browsertest::cabFile ("Cab"), false, text27 },
        { presetsTab, "cab.syx", browsertest::cabFile ("Cab"), true, text35 },
        { userCabsTab, "preset.syx", preset, false, text28 },
        { plenixCabsTab, "preset.syx", preset, false, text28 },
        { userCabsTab, "preset.syx", preset, true, text34 },
        { presetsTab, "bundle.syx", bundleFile(), false, text76 },
        { userCabsTab, "bundle.syx", bundleFile(), false, text77 },
        { namModelsTab, "bundle.syx", bundleFile(), false, text77 },
        { presetsTab, "nam.syx", browsertest::namStream ("N"), false, text29 },
        { userCabsTab, "nam.syx", browsertest::namStream ("N"), false, text29 },
        { userCabsTab, "nam.syx", browsertest::namStream ("N"), true, text34 },
        { presetsTab, "old6.syx", browsertest::presetFile (6, "Old Six"), false, text31 },
        { presetsTab, "old6.syx", browsertest::presetFile (6, "Old Six"), true, text35 },
        { presetsTab, "bank.syx", presetBank, false, text33 },
        { userCabsTab, "plenix.syx", browsertest::plenixCabFile ("Px"), false, plenixText },
        { plenixCabsTab, "standard.syx", browsertest::cabFile ("Std"), false, standardText },
        { userCabsTab, "foreign.syx", foreignCab(), false, text67 },
        { userCabsTab, "notes.txt", juce::MemoryBlock ("plain text", 10), false, text67 },
        { namModelsTab, "x.wav", wav, false, text67 },
        { namModelsTab, "nambank.syx", namBank, false, text33 },
        { namModelsTab, "preset.syx", preset, false, text28 },
        { namModelsTab, "cab.syx", browsertest::cabFile ("Cab"), false, text27 },
        { namModelsTab, "preset.syx", preset, true, text36 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.tab) + " " + c.file + (c.several ? " several" : ""));
        rig.dialog->openTab (&rig.listener, c.tab);
        rig.alerts.clear();
        // Several cases share a file name. The tab, an "s" for several files and the name make up
        // a folder for each, so that no case finds a file left by another.
        const auto folder = temp.folder.getChildFile (juce::String (c.tab) + (c.several ? "s" : "") + c.file);
        folder.createDirectory();
        // The refused file comes first in natural order; the second would fit.
        juce::StringArray paths (put (folder, "a " + c.file, c.bytes).getFullPathName());
        if (c.several)
            paths.add (put (folder, "b.syx", c.tab == presetsTab ? preset : browsertest::cabFile ("Fits")).getFullPathName());
        const auto before = nameOf (3);
        dropOnCell (rig.list(), 3, paths);
        // One text even when two files were dropped: the first refusal ends the drop.
        EXPECT_EQ (shown(), juce::StringArray (c.expected));
        // Has to be fatal, as the next line reads the first alert.
        ASSERT_FALSE (rig.alerts.shown().empty());
        EXPECT_EQ (rig.alerts.shown()[0].title, rig.dialog->getTitle());
        EXPECT_EQ (slots().firstChangedIndex(), -1);
        EXPECT_EQ (nameOf (3), before);
        EXPECT_FALSE (rig.dialog->isIrImportActive());
    }
}

TEST_F (ImportRig, ADroppedFileMakesTheItemsOfItsKind)
{
    // What one file should turn into. `names` and `types` run in parallel, one entry for each
    // item, and a stereo WAV may have two. `wavFormat` goes into the settings before the file is
    // prepared.
    struct Case
    {
        juce::String file;
        int bytes;       // -1: a WAV of `channels`; -2: a WAV whose `fmt ` chunk lies about its size
        bool plenix;
        int channels;
        int wavFormat;
        juce::StringArray names;
        juce::Array<int> types;   // empty: refused with `refusal`
        juce::String refusal;
    };
    // Of the IR sizes, 63, 64 and 67 bytes are refused and 68 is accepted. ".x.ir" loses just its
    // last suffix. For a stereo WAV, format 1 gives the left channel, 2 the right and 3 both,
    // while 7 is out of range and acts like 3. A mono WAV gives one item under format 3.
    const Case cases[] = {
        { "s63.ir", 63, false, 0, 3, {}, {}, "\"s63.ir\" is not a valid IR file." },
        { "s64.ir", 64, false, 0, 3, {}, {}, "\"s64.ir\" is not a valid IR file." },
        { "s67.ir", 67, true, 0, 3, {}, {}, "\"s67.ir\" is not a valid IR file." },
        { "plenix68.ir", 68, true, 0, 3, { "plenix68" }, { BROWSER_ITEM_IR_PLENIX }, {} },
        { "standard68.ir", 68, false, 0, 3, { "standard68" }, { BROWSER_ITEM_IR }, {} },
        { ".x.ir", 80, false, 0, 3, { ".x" }, { BROWSER_ITEM_IR }, {} },
        { "Mono.wav", -1, false, 1, 3, { "Mono" }, { BROWSER_ITEM_WAV_MONO }, {} },
        { "Room.wav", -1, false, 2, 3, { "Room (L)", "Room (R)" }, { BROWSER_ITEM_WAV_LEFT, BROWSER_ITEM_WAV_RIGHT }, {} },
        { "Room.wav", -1, false, 2, 1, { "Room (L)" }, { BROWSER_ITEM_WAV_LEFT }, {} },
        { "Room.wav", -1, false, 2, 2, { "Room (R)" }, { BROWSER_ITEM_WAV_RIGHT }, {} },
        { "Room.wav", -1, false, 2, 7, { "Room (L)", "Room (R)" }, { BROWSER_ITEM_WAV_LEFT, BROWSER_ITEM_WAV_RIGHT }, {} },
        { "Three.wav", -1, false, 3, 3, {}, {}, "\"Three.wav\" is not a mono or stereo WAV file." },
        { "Fake.wav", 100, false, 0, 3, {}, {}, "\"Fake.wav\" is not a mono or stereo WAV file." },
        { "Lying.wav", -2, false, 1, 3, {}, {}, "\"Lying.wav\" is not a mono or stereo WAV file." },
    };
    // Built once ahead of the loop, since a case carries just a number. The -2 in the table
    // selects it.
    const auto lyingWav = irtest::withFmtSize (irtest::wavBytes (48000, 1, 500, irtest::decayingIr), 14);
    rig.dialog->openTab (&rig.listener, userCabsTab);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file + " format " + juce::String (c.wavFormat));
        rig.alerts.clear();
        rig.settings.wavImportFormat = c.wavFormat;
        // The test for -2 has to come before the one for negative numbers, or the faulty WAV would
        // be replaced by a good one.
        const auto file = c.bytes == -2 ? put (temp.folder, c.file, lyingWav)
                          : c.bytes < 0 ? putWav (temp.folder, c.file, c.channels)
                                        : put (temp.folder, c.file, browsertest::irFile (c.bytes, c.plenix));
        BrowserItemArray items;
        // Calls the step that turns a file into items directly, without a drop, so that the items
        // can be looked at before they reach a slot.
        const bool accepted = rig.dialog->prepareDroppedFile (file.getFullPathName(), false, items);
        EXPECT_EQ (accepted, ! c.types.isEmpty());
        if (! accepted)
        {
            EXPECT_EQ (shown(), juce::StringArray (c.refusal));
            continue;
        }
        EXPECT_TRUE (shown().isEmpty()) << shown().joinIntoString ("|");
        // Has to be fatal, because the loop uses the same index for the expected names and types.
        ASSERT_EQ (items.size(), c.types.size());
        for (int i = 0; i < items.size(); ++i)
        {
            EXPECT_EQ (items[i]->name, c.names[i]);
            EXPECT_EQ (items[i]->type, c.types[i]);
            // Both channels of a stereo file keep the path of that one file, so the type is what
            // tells them apart.
            EXPECT_EQ (items[i]->path, file.getFullPathName());
        }
    }

    // A path that is not a file: refused before anything else.
    for (const auto& path : { juce::String(), juce::String ("relative.wav"), temp.folder.getFullPathName(),
                              temp.folder.getChildFile ("missing.syx").getFullPathName() })
    {
        rig.alerts.clear();
        BrowserItemArray items;
        // The folder does exist, so it is not enough that something is found at the path. The
        // empty and the relative path must be refused with the same text.
        EXPECT_FALSE (rig.dialog->prepareDroppedFile (path, false, items)) << path;
        EXPECT_EQ (shown(), juce::StringArray (text67)) << path;
        EXPECT_TRUE (items.isEmpty());
    }
}

TEST_F (ImportRig, FilesReadWholeAreRefusedUnreadAboveTheBound)
{
    // Each begins as a good file of its kind: only reading it could accept it.
    namtest::NamFile nam;
    const auto namText = namtest::makeNamText (nam);
    struct Case
    {
        int tab;
        juce::String name;
        juce::MemoryBlock head;
    };
    // Each head would pass on its tab if the file were short. The 68 bytes of the first, for
    // instance, are the size that the test above accepts.
    const Case cases[] = {
        { userCabsTab, "huge.ir", browsertest::irFile (68, false) },
        { userCabsTab, "huge.syx", browsertest::cabFile ("Huge Cab") },
        { namModelsTab, "huge.nam", juce::MemoryBlock (namText.toRawUTF8(), namText.getNumBytesAsUTF8()) },
        { namModelsTab, "huge.syx", browsertest::namStream ("Huge NAM") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.dialog->openTab (&rig.listener, c.tab);
        rig.alerts.clear();
        // One byte above 64 MiB, which is 67108865 bytes and the smallest size that must be
        // refused. The tab's number in the name keeps the two "huge.syx" files apart.
        const auto file = putSparse (temp.folder, juce::String (c.tab) + c.name, c.head, 64u * 1024u * 1024u + 1u);
        BrowserItemArray items;
        EXPECT_FALSE (rig.dialog->prepareDroppedFile (file.getFullPathName(), false, items));
        EXPECT_EQ (shown(), juce::StringArray (text67));
        EXPECT_TRUE (items.isEmpty());
        // Deleted inside the loop, so that there is at most one file of this size at a time.
        file.deleteFile();
    }
}

TEST_F (ImportRig, NamFilesBecomeTheModelsStreamOrSayWhyNot)
{
    rig.dialog->openTab (&rig.listener, namModelsTab);
    namtest::NamFile named;
    // The text goes into the model's JSON as it stands, which is why the quotes are part of it.
    // The second model differs from this one in having no "name" entry.
    named.metadata = "\"name\": \"Plexi Dream\", \"loudness\": -18.5, \"gain\": 0.75";
    namtest::NamFile nameless;
    nameless.metadata = "\"loudness\": -18.5, \"gain\": 0.75";
    namtest::NamFile wavenet;
    wavenet.architecture = "\"WaveNet\"";

    dropOnCell (rig.list(), 5, { putText (temp.folder, "a2.nam", namtest::makeNamText (named)).getFullPathName() });
    EXPECT_TRUE (shown().isEmpty()) << shown().joinIntoString ("|");
    // The name comes from the model's own data and not from the file, which is called "a2".
    EXPECT_EQ (nameOf (5), "Plexi Dream");
    juce::MemoryBlock data;
    ASSERT_TRUE (slots().getData (5, data));
    juce::String streamName;
    // The name is read back out of the stored stream, so the list and the data that a save would
    // send agree.
    EXPECT_TRUE (NamModel::readNameFromSysEx (data, streamName));
    EXPECT_EQ (streamName, "Plexi Dream");
    EXPECT_EQ (data.getSize(), (size_t) NamModel::streamSize);
    juce::uint32 flags = 0;
    slots().getFlags (5, flags);
    EXPECT_EQ (flags, (juce::uint32) SlotDataChanged);
    EXPECT_EQ (rig.dialog->getChangeMark (5), TolmManageDialog::SlotChangeMark::Pending);

    // A model without a name takes the file's.
    dropOnCell (rig.list(), 6, { putText (temp.folder, "Clean.nam", namtest::makeNamText (nameless)).getFullPathName() });
    EXPECT_EQ (nameOf (6), "Clean");

    const auto wavenetFile = putText (temp.folder, "wavenet.nam", namtest::makeNamText (wavenet));
    struct Case
    {
        juce::File file;
        juce::String expected;
    };
    // Three ways to fail: a model of another architecture, text that is no JSON, and JSON without
    // a model. The last has its suffix in capitals, so it must still be taken for a NAM file, and
    // the message must repeat the name as it is written.
    for (const auto& c : { Case { wavenetFile, makeNotNamA2Message (wavenetFile) },
                           Case { putText (temp.folder, "x.nam", "this is not JSON"), "\"x.nam\" does not contain a valid NAM model." },
                           Case { putText (temp.folder, "y.NAM", "{\"config\": {}}"), "\"y.NAM\" does not contain a valid NAM model." } })
    {
        rig.alerts.clear();
        const auto before = nameOf (7);
        dropOnCell (rig.list(), 7, { c.file.getFullPathName() });
        EXPECT_EQ (shown(), juce::StringArray (c.expected)) << c.file.getFileName();
        EXPECT_EQ (nameOf (7), before);
    }
    // Starts from a value that is not expected, so a 0 afterwards must have been written by the
    // call. It shows that none of the three refusals marked slot 7 as changed.
    flags = 0xFF;
    slots().getFlags (7, flags);
    EXPECT_EQ (flags, 0u);
}

TEST_F (ImportRig, ConversionSettingsReadOutOfRangeValuesAsTheirDefaultsAndThePlenixTabAsItsFormat)
{
    // `mode` and `format` are the stored settings. The others are what each tab should make of
    // them. There is no expected format for the Plenix tab, because it is 3 in every case.
    struct Case
    {
        int mode, format;
        int userMode, userFormat, plenixMode;
    };
    // Modes 1 to 3 are kept, while 0 and 4 turn into 1. Formats 1 and 2 are kept, while 7, 0 and
    // -1 turn into 2. The Plenix tab takes the same mode except that 3 becomes 2, so the settings
    // 3 and 2 give it mode 2 and format 3.
    for (const auto& c : { Case { 3, 2, 3, 2, 2 }, Case { 1, 1, 1, 1, 1 }, Case { 2, 7, 2, 2, 2 }, Case { 0, 0, 1, 2, 1 },
                           Case { 4, -1, 1, 2, 1 } })
    {
        SCOPED_TRACE (juce::String (c.mode) + "/" + juce::String (c.format));
        rig.settings.irProcessingMode = c.mode;
        rig.settings.irOutputFormat = c.format;
        // Zero is not a valid result for either value, so a call that left them alone would fail
        // the checks.
        int mode = 0, format = 0;
        rig.dialog->getConversionSettings (userCabsTab, mode, format);
        EXPECT_EQ (mode, c.userMode);
        EXPECT_EQ (format, c.userFormat);
        rig.dialog->getConversionSettings (plenixCabsTab, mode, format);
        EXPECT_EQ (mode, c.plenixMode);
        EXPECT_EQ (format, 3);
    }

    // Without settings: no processing, the standard format (Plenix on its tab).
    TolmManageDialog::Services bare;
    // The device manager is the one service given, so the dialog has no settings to read. The
    // format then falls back to 1, whereas a stored value out of range falls back to 2.
    bare.deviceManager = &rig.manager;
    TQ5TolmManageDialog d (bare);
    int mode = 0, format = 0;
    d.getConversionSettings (userCabsTab, mode, format);
    EXPECT_EQ (mode, 1);
    EXPECT_EQ (format, 1);
    d.getConversionSettings (plenixCabsTab, mode, format);
    EXPECT_EQ (mode, 1);
    EXPECT_EQ (format, 3);
    // The value under which a stereo WAV gives both of its channels, as the cases further up show.
    EXPECT_EQ (d.getWavImportFormat(), 3);
}
