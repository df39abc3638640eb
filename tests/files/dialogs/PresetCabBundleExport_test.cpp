// The bundle export dialog on the embedded skin: what each row shows for the
// items of a bundle map, the summary, and what Export writes (read back with
// the bundle reader). Headless: the chooser and alert services are scripted,
// clicks go straight to the boxes.
#include "files/dialogs/PresetCabBundleExport.h"

#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include "DialogTestSkin.h"

#include <gtest/gtest.h>

namespace
{
using dialogtest::embeddedSkin;

// Builds a cabinet block that carries a name: an empty block whose first 31 bytes are replaced.
// The name must be plain ASCII and at most 31 long, because length() counts characters while
// memcpy copies bytes.
juce::MemoryBlock cabBlock (const juce::String& name)
{
    auto block = PresetBundleMap::emptyCabBlock();
    auto* bytes = static_cast<char*> (block.getData());
    // The empty block already holds <EMPTY> in this field. Without the spaces, Room would
    // overwrite four characters of it and read as RoomTY>.
    std::fill (bytes, bytes + 31, ' ');
    std::memcpy (bytes, name.toRawUTF8(), (size_t) name.length());
    return block;
}

// The file name follows from the name, so two items with the same name share a file; the sharing
// test builds on that. An item without data still gets a file name, and it is the missing data
// that marks a factory cabinet here.
CabData cab (int channel, int slot, int bank, int number, const juce::String& name, bool withData, int mute = 0)
{
    CabData c;
    c.cabId = ID_CAB1;
    c.channel = channel;
    c.slotIndex = slot;
    c.bank = bank;
    c.number = number;
    c.mute = mute;
    c.name = name;
    c.file = "cabs/" + name + ".syx";
    if (withData)
        c.data = cabBlock (name);
    return c;
}

struct ExportDialog : ::testing::Test
{
    // Declared before the dialog, which holds a pointer to it, so it is built first and destroyed
    // last.
    TrevGlobalConfiguration settings { "", "", "" };
    PresetCabBundleExport dialog { { &embeddedSkin(), nullptr, &settings } };
    platform::ScriptedFileChooserService chooser;
    platform::ScriptedAlertService alerts;
    // Supplies an unused path; SetUp turns it into a directory instead of a file.
    juce::TemporaryFile folder;
    PresetBundleMap map;
    // The blocks that are on the grid. A test passes an empty list to take the cabinet block off
    // it.
    const std::vector<int> cabPlaced { ID_CAB1 };

    void SetUp() override
    {
        ASSERT_TRUE (folder.getFile().createDirectory());
        map.deviceId = 17;
        map.preset.location = 4;
        map.preset.name = "Clean Verse";
        map.preset.file = "Clean Verse.syx";
        // The length is given because the bytes include a zero, at which a string function would
        // stop.
        map.preset.data.append ("\xF0\x00\x01\xF7", 4);
    }
    // Must run before the TemporaryFile goes, since that removes a single file or an empty
    // directory and the tests leave bundles inside.
    void TearDown() override { folder.getFile().deleteRecursively(); }

    PresetCabBundleExport::Row& row (int channel, int slot)
    {
        auto* r = dialog.findRow (ID_CAB1, channel, slot);
        EXPECT_NE (r, nullptr);
        return *r;
    }

    /** Exports to the file given the chooser and reads the bundle back. */
    bool exportTo (const juce::File& chosen, PresetBundleMap& back)
    {
        // The answer has to be queued before exportBundle asks for it; with nothing queued the
        // chooser counts as cancelled.
        chooser.queueResult ({ chosen });
        if (! dialog.exportBundle())
            return false;
        juce::String error;
        // Works out the name the dialog should have written. Pass a name without any other
        // extension: withFileExtension would swap it, while the dialog appends its own.
        const auto written = chosen.hasFileExtension (".vyxBundle") ? chosen : chosen.withFileExtension (".vyxBundle");
        EXPECT_TRUE (back.readBundleFile (written, error)) << error;
        return true;
    }
};

TEST_F (ExportDialog, ItsSectionMakesTheNamedWidgetsAndOneGroupOfEightBoxes)
{
    dialog.fillFromPreset (&map, cabPlaced);
    EXPECT_EQ (dialog.getSectionName(), "PresetCabBundleExport");
    // Centred on the same 1280 x 932 window: (1280 - 980) / 2 = 150 and (932 - 490) / 2 = 221.
    EXPECT_EQ (dialog.getPanelBounds(), juce::Rectangle<int> (150, 221, 980, 490));
    ASSERT_EQ (dialog.getGroups().size(), 1u);
    EXPECT_EQ (dialog.getGroups()[0]->rows.size(), 8u);
    for (const char* name : { "labelTitle", "labelDescription", "labelPreset", "labelCabs", "labelPresetName",
                              "labelCabsInfo", "labelExportInfo", "labelWarning", "iconWarning" })
    {
        ASSERT_NE (dialog.getLabel (name), nullptr) << name;
        EXPECT_TRUE (dialog.getPanelBounds().contains (dialog.getLabel (name)->getBounds())) << name;
    }
    ASSERT_NE (dialog.getExportButton(), nullptr);
    EXPECT_EQ (dialog.getExportButton()->getBounds(), juce::Rectangle<int> (150 + 867, 221 + 408, 83, 35));
    // Row k of the group: the template box moved down by k rows.
    EXPECT_EQ (row (0, 0).box->getBounds(), juce::Rectangle<int> (150 + 310 + 10, 221 + 200 + 55, 340, 24));
    // Rows run by channel and then slot, two to a channel, so channel 3, slot 1 is row 3 * 2 + 1 =
    // 7, and rows are 26 pixels apart.
    EXPECT_EQ (row (3, 1).box->getBounds().getY(), 221 + 200 + 55 + 7 * 26);
    EXPECT_TRUE (dialog.isVisible());
}

TEST_F (ExportDialog, ABlockNotOnTheGridLeavesEveryBoxUntickedAndDisabled)
{
    map.cabs.push_back (cab (0, 0, 2, 4, "Room", true));
    // The item has data and would be ticked if its block were placed. With no block on the grid it
    // is neither offered nor counted.
    dialog.fillFromPreset (&map, {});
    for (auto& r : dialog.getGroups()[0]->rows)
    {
        EXPECT_FALSE (r->box->getToggleState());
        EXPECT_FALSE (r->box->isEnabled());
        EXPECT_FALSE (r->locked);
    }
    EXPECT_EQ (dialog.getLabel ("labelExportInfo")->getText(), "To Export: Preset with 0 IRs, 0 NAM models");
}

TEST_F (ExportDialog, RowsShowTheirSlotNameAndStateByWhatTheItemCarries)
{
    map.cabs.push_back (cab (0, 0, 2, 4, "Room", true));          // used
    map.cabs.push_back (cab (1, 0, 2, 9, "Muted Stack", true, 1)); // muted
    map.cabs.push_back (cab (2, 1, 0, 2, "Factory Green", false)); // factory: no data
    map.cabs.push_back (cab (3, 0, -1, 0, "Velkor 2", true));      // Velkor
    // Shifts the numbers shown by one, for cabinets and preset alike: cabinet 4 reads 0005, 9
    // reads 0010, and the preset at location 4 reads 0005 as well. The items keep their own
    // numbers.
    settings.commSettings.presetNumberOffset = 1;
    dialog.fillFromPreset (&map, cabPlaced);

    struct Case { int channel, slot; const char* text; bool ticked, enabled, locked; };
    // A muted cabinet starts unticked but can be chosen. One without data is locked, because there
    // is nothing to write. The last row is a slot with no item and shows just its label.
    const Case cases[] = {
        { 0, 0, "A1: U:0005: Room", true, true, false },
        { 1, 0, "B1: U:0010: Muted Stack", false, true, false },
        { 2, 1, "C2: F1:0003: Factory Green", false, false, true },
        { 3, 0, "D1: Velkor: Velkor 2", true, true, false },
        { 0, 1, "A2: ", false, false, false },
    };
    for (const auto& c : cases)
    {
        auto& r = row (c.channel, c.slot);
        SCOPED_TRACE (c.text);
        EXPECT_EQ (r.locked, c.locked);
        EXPECT_EQ (r.box->getToggleState(), c.ticked);
        EXPECT_EQ (r.box->isEnabled(), c.enabled);
        EXPECT_EQ (r.box->isVisible(), ! c.locked);
        EXPECT_EQ (r.lockIcon->isVisible(), c.locked);
        EXPECT_EQ (r.lockedLabel->isVisible(), c.locked);
        // A locked row hides its box and shows the same kind of text in a label next to the lock,
        // so the text has to be read from whichever is visible.
        EXPECT_EQ (c.locked ? r.lockedLabel->getText() : r.box->getButtonText(), c.text);
    }
    EXPECT_EQ (dialog.getLabel ("labelPresetName")->getText(), "0005 - Clean Verse");
    // Two of the four items count as used: Room and Velkor 2. The muted and the factory cabinet
    // are left out.
    EXPECT_EQ (dialog.getLabel ("labelCabsInfo")->getText(), "(This preset uses 2 Cabs, detailed below)");
    EXPECT_EQ (dialog.getLabel ("labelExportInfo")->getText(), "To Export: Preset with 2 IRs, 0 NAM models");
    EXPECT_FALSE (dialog.getLabel ("labelWarning")->isVisible());
    EXPECT_TRUE (dialog.getExportButton()->isEnabled());
}

TEST_F (ExportDialog, OneIrReadsWithoutPluralAndAMutedCabTickedIsCountedAndWritten)
{
    map.cabs.push_back (cab (0, 0, 2, 4, "Room", true));
    map.cabs.push_back (cab (1, 0, 2, 9, "Muted Stack", true, 1));
    dialog.fillFromPreset (&map, cabPlaced);
    EXPECT_EQ (dialog.getLabel ("labelExportInfo")->getText(), "To Export: Preset with 1 IR, 0 NAM models");

    row (1, 0).box->triggerClick();
    // triggerClick posts the click as a message, so the state changes once the loop has run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (row (1, 0).box->getToggleState());
    EXPECT_EQ (dialog.getLabel ("labelExportInfo")->getText(), "To Export: Preset with 2 IRs, 0 NAM models");
    // Ticks change what is exported, not what the preset uses, so this count stays at 1.
    EXPECT_EQ (dialog.getLabel ("labelCabsInfo")->getText(), "(This preset uses 1 Cabs, detailed below)");

    PresetBundleMap back;
    ASSERT_TRUE (exportTo (folder.getFile().getChildFile ("verse"), back));
    ASSERT_EQ (back.cabs.size(), 2u);
    EXPECT_EQ (back.cabs[1].name, "Muted Stack");
    // The block starts with the name, so comparing the bytes also shows that the data belongs to
    // this cabinet and not to Room.
    EXPECT_EQ (back.cabs[1].data, cabBlock ("Muted Stack"));
    EXPECT_EQ (back.preset.data, map.preset.data);
}

TEST_F (ExportDialog, AFactoryCabIsNeverWritten)
{
    map.cabs.push_back (cab (0, 0, 2, 4, "Room", true));
    map.cabs.push_back (cab (0, 1, 0, 2, "Factory Green", false));
    dialog.fillFromPreset (&map, cabPlaced);
    PresetBundleMap back;
    ASSERT_TRUE (exportTo (folder.getFile().getChildFile ("verse"), back));
    // Its box is locked and unticked, and the bundle gets no record of it either; one without data
    // could not be read back.
    ASSERT_EQ (back.cabs.size(), 1u);
    EXPECT_EQ (back.cabs[0].name, "Room");
}

TEST_F (ExportDialog, UntickingTheFirstOfTwoSlotsSharingACabStillWritesItOnce)
{
    map.cabs.push_back (cab (0, 0, 2, 4, "Room", true));
    map.cabs.push_back (cab (0, 1, 2, 4, "Room", true));
    map.markSharedData();
    ASSERT_TRUE (map.cabs[1].sharedData);
    dialog.fillFromPreset (&map, cabPlaced);
    // The synchronous notification lets the dialog take in the change before the export below
    // starts.
    row (0, 0).box->setToggleState (false, juce::sendNotificationSync);

    PresetBundleMap back;
    ASSERT_TRUE (exportTo (folder.getFile().getChildFile ("shared"), back));
    ASSERT_EQ (back.cabs.size(), 1u);
    EXPECT_EQ (back.cabs[0].slotIndex, 1);
    // In the full map slot 1 was marked as sharing the entry of slot 0. With slot 0 left out it is
    // the first to name the file, so it has to bring the data itself.
    EXPECT_FALSE (back.cabs[0].sharedData);
    EXPECT_EQ (back.cabs[0].data, cabBlock ("Room"));
}

TEST_F (ExportDialog, TheBundleExtensionIsAddedOnlyWhenMissing)
{
    struct Case { const char* chosen; const char* written; };
    // The extension is compared without regard to case, and a different one is kept: z.syx gets
    // the new one appended.
    const Case cases[] = { { "x", "x.vyxBundle" }, { "x.VYXBUNDLE", "x.VYXBUNDLE" }, { "y.vyxBundle", "y.vyxBundle" },
                           { "z.syx", "z.syx.vyxBundle" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        // A successful export hides the dialog, so it is filled and shown again for each case.
        dialog.fillFromPreset (&map, cabPlaced);
        chooser.queueResult ({ folder.getFile().getChildFile (c.chosen) });
        ASSERT_TRUE (dialog.exportBundle());
        EXPECT_TRUE (folder.getFile().getChildFile (c.written).existsAsFile());
        EXPECT_FALSE (dialog.isVisible());
        EXPECT_EQ (settings.mruDirectory, folder.getFile().getFullPathName());
    }
    // One file for each case, so no export left a second file or a temporary one behind.
    EXPECT_EQ (folder.getFile().getNumberOfChildFiles (juce::File::findFiles), 4);
}

TEST_F (ExportDialog, TheChooserStartsInTheRememberedFolderWithThePresetsName)
{
    settings.mruDirectory = folder.getFile().getFullPathName();
    // The spaces at the ends are trimmed before the illegal characters are dealt with, and the
    // suggested name carries no extension.
    map.preset.name = "  Lead: Solo/2 ";
    dialog.fillFromPreset (&map, cabPlaced);
    EXPECT_FALSE (dialog.exportBundle());   // the script cancels
    ASSERT_EQ (chooser.requests().size(), 1u);
    const auto request = chooser.requests()[0];
    EXPECT_EQ (request.mode, platform::FileChooserService::Mode::saveFile);
    EXPECT_EQ (request.title, "Export Preset");
    EXPECT_EQ (request.patterns, "*.vyxBundle");
    EXPECT_EQ (request.initial, folder.getFile().getChildFile (juce::File::createLegalFileName ("Lead: Solo/2")));
    EXPECT_TRUE (dialog.isVisible());
}

TEST_F (ExportDialog, WithoutPresetDataExportIsDisabledAndTheWarningSaysWhy)
{
    // An empty data block is how the dialog learns that the preset could not be read. The cabinet
    // added below has data, yet cannot be exported without it.
    map.preset.data.reset();
    map.cabs.push_back (cab (0, 0, 2, 4, "Room", true));
    dialog.fillFromPreset (&map, cabPlaced);
    EXPECT_FALSE (dialog.getExportButton()->isEnabled());
    EXPECT_LT (dialog.getExportButton()->getAlpha(), 0.5f);   // and looks it
    EXPECT_TRUE (dialog.getLabel ("labelWarning")->isVisible());
    EXPECT_TRUE (dialog.getLabel ("iconWarning")->isVisible());
    EXPECT_EQ (dialog.getLabel ("labelWarning")->getText(),
               "The preset could not be read from the TQ5, so there is nothing to export.");

    // An answer is ready and would lead to a file, so the empty request list shows that the export
    // stopped before asking.
    chooser.queueResult ({ folder.getFile().getChildFile ("empty") });
    EXPECT_FALSE (dialog.exportBundle());
    EXPECT_TRUE (chooser.requests().empty());
    EXPECT_EQ (folder.getFile().getNumberOfChildFiles (juce::File::findFiles), 0);

    // A later fill with a preset takes the warning away again.
    map.preset.data.append ("\xF0\xF7", 2);
    dialog.fillFromPreset (&map, cabPlaced);
    EXPECT_TRUE (dialog.getExportButton()->isEnabled());
    EXPECT_EQ (dialog.getExportButton()->getAlpha(), 1.0f);
    EXPECT_FALSE (dialog.getLabel ("labelWarning")->isVisible());
}

TEST_F (ExportDialog, AFailedWriteIsAnAlertAndTheDialogStaysOpen)
{
    const auto remembered = settings.mruDirectory;
    dialog.fillFromPreset (&map, cabPlaced);
    // A plain file in the place of a directory: nothing can be created below it, so the write
    // fails without relying on access rights.
    const auto blocker = folder.getFile().getChildFile ("file");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    chooser.queueResult ({ blocker.getChildFile ("sub").getChildFile ("x.vyxBundle") });
    EXPECT_FALSE (dialog.exportBundle());
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].title, "TQ5-Edit");
    EXPECT_EQ (alerts.shown()[0].icon, platform::AlertService::Icon::warning);
    EXPECT_TRUE (alerts.shown()[0].message.isNotEmpty());
    EXPECT_TRUE (dialog.isVisible());
    // The folder is remembered after a successful export and not after a failed one.
    EXPECT_EQ (settings.mruDirectory, remembered);
}

TEST_F (ExportDialog, EscapeCancelAndCloseHideIt)
{
    dialog.fillFromPreset (&map, cabPlaced);
    EXPECT_TRUE (dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (dialog.isVisible());
    // Filling also shows the dialog again, so each way of closing starts from a visible one.
    dialog.fillFromPreset (&map, cabPlaced);
    EXPECT_FALSE (dialog.keyPressed (juce::KeyPress ('a')));
    dialog.buttonClicked (dialog.getCancelButton());
    EXPECT_FALSE (dialog.isVisible());
    dialog.fillFromPreset (&map, cabPlaced);
    dialog.buttonClicked (reinterpret_cast<juce::Button*> (dialog.getCloseButton()));
    EXPECT_FALSE (dialog.isVisible());
}
} // namespace
