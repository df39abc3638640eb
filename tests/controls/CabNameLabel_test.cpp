/*
 * Tests CabNameLabel without a unit: the name it shows, the checks and conversion of an import,
 * dropped files, saving an export, and its menu. Each test gets a fresh fake device, settings,
 * alerts and file chooser from the fixture, and makes its labels with makeLabel. A test plays the
 * unit's part by setting fields of the fake device and publishing event codes, which reach the
 * labels before publish returns. Answers for the chooser and the alerts therefore have to be
 * queued before the event that asks for them.
 */
#include "controls/CabNameLabel.h"

#include "settings/TrevGlobalConfiguration.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "support/TempFolder.h"
#include "widgets/ValueWidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
/** A device manager of this unit's bank rules with names set by the test
    and a scripted export. */
struct FakeCabDevice : public CabLabelDevice
{
    // A slot that a test doesn't set has an empty name and kind 0.
    struct Slot
    {
        juce::String name;
        int kind = 0;
    };
    std::map<std::pair<int, int>, Slot> names;
    juce::ChangeBroadcaster events;
    int event = 0;
    bool exportAccepted = true;
    // Set by the tests alone: requestCabExport doesn't touch it, so a test decides whether an
    // export still counts as queued.
    bool exportPending = false;
    // The initial pair matches no slot, so no label takes an export for its own until a test sets
    // this.
    std::pair<int, int> exportedSlot { -1, -1 };
    juce::MemoryBlock dump;
    struct Import
    {
        int bank, number;
        juce::MemoryBlock data;
    };
    std::vector<Import> imports;

    bool getCabName (int bank, int number, juce::String& name, int& kind) override
    {
        // Only banks 0 to 4 exist. A label with no bank set asks with -1 and is refused here.
        if (bank < 0 || bank > 4)
            return false;
        // Looking up a slot that isn't in the map adds an empty one, so any number in a valid bank
        // succeeds.
        const auto& slot = names[{ bank, number }];
        name = slot.name;
        kind = slot.kind;
        return true;
    }
    // Bank 2 is the User bank and bank 4 the scratchpad. Both can be written, but only bank 2 can
    // be exported.
    bool isCabBankWritable (int bank) override { return bank == 2 || bank == 4; }
    bool isCabBankExportable (int bank) override { return bank == 2; }
    bool isScratchpadCabBank (int bank) override { return bank == 4; }
    bool isPlenixCabBank (int) override { return false; }
    bool scratchpadTakesPlenix() override { return false; }
    void getCabImportBanks (bool plenix, juce::Array<int>& banks) override
    {
        // A Plenix import may go to the scratchpad only, so the list is { 4 } for it and { 2, 4 }
        // otherwise.
        if (! plenix)
            banks.add (2);
        banks.add (4);
    }
    // Accepts everything and records it, so a test can tell that an import got past the label's
    // own checks.
    bool importCab (int bank, int number, const juce::MemoryBlock& data) override
    {
        imports.push_back ({ bank, number, data });
        return true;
    }
    bool requestCabExport (int, int) override { return exportAccepted; }
    bool isCabExportPending() override { return exportPending; }
    bool isExportedCabFrom (int bank, int number) override { return exportedSlot == std::make_pair (bank, number); }
    juce::MemoryBlock getExportedCab() override { return dump; }
    juce::ChangeBroadcaster& getEventBroadcaster() override { return events; }
    int getEventCode() override { return event; }

    // The code is stored before the message goes out, because a listener asks for it through
    // getEventCode while it is being called.
    void publish (int code)
    {
        event = code;
        events.sendSynchronousChangeMessage();
    }
};

/** A converter that reports a scripted item and records the conversion it is asked for. */
struct FakeConverter : public CabImportConverter
{
    CabImportItem item;
    bool converts = true;
    juce::StringArray files;
    // Both stay -1 until convertItem is called.
    int mode = -1, format = -1;

    void clearItems() override { files.clear(); }
    void addFile (const juce::String& path) override { files.add (path); }
    bool loadNextItem (CabImportItem& out) override
    {
        // The item is handed over even when loading fails, since the label still needs its result
        // code: the "Densiq cabinet already" case fails to load and is imported all the same.
        out = item;
        return item.ok;
    }
    bool convertItem (const CabImportItem&, int processingMode, int outputFormat, juce::MemoryBlock& cabinet) override
    {
        mode = processingMode;
        format = outputFormat;
        cabinet.append ("cab", 3);
        return converts;
    }
};

struct LabelFixture : public ::testing::Test
{
    LabelFixture()
    {
        // Two different numbers, so that mode and format swapped on their way to the converter
        // would be noticed.
        settings.irProcessingMode = 3;
        settings.irOutputFormat = 2;
    }

    // The label gets plain pointers to the fixture's device and settings. Labels are local to a
    // test body, so they are gone before the fixture is.
    std::unique_ptr<CabNameLabel> makeLabel()
    {
        LabelProperties p;
        p.valid = true;
        p.width = 200;
        p.height = 24;
        return std::unique_ptr<CabNameLabel> (CabNameLabel::createFromSettings (p, { &device, &settings, nullptr }));
    }

    FakeCabDevice device;
    TrevGlobalConfiguration settings { "", "", "" };
    platform::ScriptedAlertService alerts;
    platform::ScriptedFileChooserService chooser;
};
} // namespace

// The name is shown trimmed. With colouring on, kind 0 is green and the other kinds share one
// purple, while only kinds 1 and 2 have a caption in the tooltip; with it off, the text is white.
TEST_F (LabelFixture, NameColouredAndCaptionedByResolutionKind)
{
    device.names[{ 2, 5 }] = { "  Greenback 4x12 ", 0 };
    device.names[{ 2, 6 }] = { "Densiq Room", 1 };
    device.names[{ 2, 7 }] = { "Plenix Hall", 2 };
    device.names[{ 2, 8 }] = { "Unread", 255 };
    const struct
    {
        int number;
        bool byKind;
        const char* text;
        juce::uint32 colour;
        const char* tooltip;
    } cases[] = {
        { 5, true, "Greenback 4x12", 0xFF008000, "" },
        { 6, true, "Densiq Room", 0xFF9361E6, "Densiq (tm)" },
        { 7, true, "Plenix Hall", 0xFF9361E6, "Plenix (tm)" },
        { 8, true, "Unread", 0xFF9361E6, "" },
        { 5, false, "Greenback 4x12", 0xFFFFFFFF, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        auto label = makeLabel();
        label->setColourByKind (c.byKind);
        label->setCabBank (2);
        label->setCabNumber (c.number);
        EXPECT_EQ (label->getText(), c.text);
        EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), c.colour);
        EXPECT_EQ (label->getTooltip(), c.tooltip);
    }

    // Without a bank the device finds no name, and the label has to leave its text alone.
    auto unset = makeLabel();
    unset->setText ("kept", juce::dontSendNotification);
    unset->setCabNumber (5); // bank still -1
    EXPECT_EQ (unset->getText(), "kept");
}

// Each row scripts what the converter reports for a file, then checks that the label either
// imports it or shows exactly one warning. The path is never opened, as the fake converter only
// notes it.
TEST_F (LabelFixture, ImportsPassTheBankChecksAndConvertWithTheSettings)
{
    const char* const bankText = "To import a Cab IR, please select a User or Scratchpad bank.";
    const char* const plenixText = "Unable to import.\nPlease select a Plenix User or Scratchpad bank when importing a Plenix IR.";
    const char* const invalidText = "Unable to import.\nNot a valid Cab IR file.";
    const struct
    {
        const char* what;
        int bank;
        // The sample count tells a Plenix syx from an ordinary one: the rows with 65536 are
        // treated as Plenix, those with 2048 are not.
        int kind, samples;
        bool ok;
        // Matters when ok is false: result 4 marks a file that is already a Densiq cabinet and is
        // still imported, while 0 means that it could not be read.
        int result;
        const char* alert; // nullptr: imported
        // What the converter should be asked for, compared only in rows that import. It is
        // normally the 3 and 2 of the settings, but a Plenix file on the scratchpad is converted
        // with 2 and 3 instead.
        int mode, format;
    } cases[] = {
        { "a wav on the User bank", 2, CabImportItem::wav, 2048, true, 0, nullptr, 3, 2 },
        { "a Factory bank", 0, CabImportItem::wav, 2048, true, 0, bankText, -1, -1 },
        { "the Legacy bank", 3, CabImportItem::syx, 2048, true, 0, bankText, -1, -1 },
        { "a Plenix syx on the User bank", 2, CabImportItem::syx, 65536, true, 0, plenixText, -1, -1 },
        { "a Plenix syx on the scratchpad", 4, CabImportItem::syx, 65536, true, 0, nullptr, 2, 3 },
        { "a Densiq cabinet already", 2, CabImportItem::syx, 2048, false, 4, nullptr, 3, 2 },
        { "a file that cannot be read", 2, CabImportItem::other, 0, false, 0, invalidText, -1, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The device is shared by the rows, so earlier imports have to go before this one is
        // counted.
        device.imports.clear();
        auto label = makeLabel();
        auto converter = std::make_unique<FakeConverter>();
        // The label takes over the converter, so this pointer is kept to read what it recorded; it
        // is valid while the label holds the converter.
        auto* conv = converter.get();
        conv->item = { c.kind, c.samples, c.ok, c.result };
        label->setConverter (std::move (converter));
        label->setCabBank (c.bank);
        label->setCabNumber (9);
        // Alerts add up over the rows, so each row compares the count with the one before it.
        const auto before = alerts.shown().size();

        label->importFile ("/tmp/some.file");

        const auto shown = alerts.shown();
        if (c.alert == nullptr)
        {
            EXPECT_EQ (shown.size(), before);
            ASSERT_EQ (device.imports.size(), 1u);
            EXPECT_EQ (device.imports[0].bank, c.bank);
            EXPECT_EQ (device.imports[0].number, 9);
            EXPECT_EQ (conv->mode, c.mode);
            EXPECT_EQ (conv->format, c.format);
        }
        else
        {
            ASSERT_EQ (shown.size(), before + 1);
            EXPECT_EQ (shown.back().message, c.alert);
            EXPECT_EQ (shown.back().icon, platform::AlertService::Icon::warning);
            EXPECT_TRUE (device.imports.empty());
        }
    }
}

TEST_F (LabelFixture, WithoutAConverterImportIsNotAvailableAndNoFileIsCalledBad)
{
    auto label = makeLabel();
    // A bank that accepts imports, so the missing converter is the only reason left to refuse.
    label->setCabBank (2);
    label->importFile ("/tmp/some.wav");
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "Unable to import.\nImporting cabinet IR files is not available in this build.");
    EXPECT_TRUE (device.imports.empty());
}

TEST_F (LabelFixture, OneDroppedFileIsImportedTwoAreRefused)
{
    auto label = makeLabel();
    // Bank 0 takes no imports, so the warning about the bank at the end shows that the dropped
    // file reached the import. It also shows that the bank is checked before the converter, as
    // none is set here.
    label->setCabBank (0);
    EXPECT_FALSE (label->isInterestedInFileDrag ({ "/a.syx", "/b.syx" }));
    // Entering with two files must not mark the label as a drop target either.
    label->fileDragEnter ({ "/a.syx", "/b.syx" }, 1, 1);
    EXPECT_FALSE (label->isDragOver());

    EXPECT_TRUE (label->isInterestedInFileDrag ({ "/a.syx" }));
    label->fileDragEnter ({ "/a.syx" }, 1, 1);
    EXPECT_TRUE (label->isDragOver());
    label->filesDropped ({ "/a.syx" }, 1, 1);
    EXPECT_FALSE (label->isDragOver());
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "To import a Cab IR, please select a User or Scratchpad bank.");
}

// Goes through three ways for an export to end: the queue goes idle without it, it finishes, or
// the device refuses it at once. In each, the label has to stop waiting, or a later export could
// be taken for its own.
TEST_F (LabelFixture, AnAbortedExportLeavesNoLabelWaiting)
{
    testsupport::TempFolder temp;
    device.dump.append ("dump", 4);

    auto first = makeLabel();
    first->setCabBank (2);
    first->setCabNumber (1);
    first->startExport();
    EXPECT_TRUE (first->isWaitingForExport());
    device.publish (CabNameLabel::idleEvent); // the export failed: the queue went idle without it
    EXPECT_FALSE (first->isWaitingForExport());

    auto second = makeLabel();
    second->setCabBank (2);
    second->setCabNumber (2);
    // Tells the label that its export is still queued, so the idle event below must not end the
    // wait.
    device.exportPending = true;
    second->startExport();
    device.publish (CabNameLabel::idleEvent); // an idle event while its own export is still queued
    EXPECT_TRUE (second->isWaitingForExport());
    device.exportPending = false;
    // The finished event names no slot; the label compares its own bank and number with this one,
    // here bank 2, number 2.
    device.exportedSlot = { 2, 2 };
    chooser.queueResult ({ temp.folder.getChildFile ("second") });
    device.publish (CabNameLabel::exportFinishedEvent);

    const auto requests = chooser.requests();
    ASSERT_EQ (requests.size(), 1u) << "only the label whose slot was exported asks where to save";
    EXPECT_EQ (requests[0].title, "Export Cab");
    EXPECT_FALSE (second->isWaitingForExport());
    EXPECT_TRUE (temp.folder.getChildFile ("second.syx").existsAsFile());

    // The first label is used again, so this also shows that an aborted export doesn't keep it
    // from asking anew.
    device.exportAccepted = false;
    first->startExport();
    EXPECT_FALSE (first->isWaitingForExport()) << "a refused request unregisters at once";
}

TEST_F (LabelFixture, AnExportNamedWithoutItsExtensionAsksBeforeReplacingTheFile)
{
    testsupport::TempFolder temp;
    // The file that exists is "Room.syx", while the chooser returns "Room". The question comes up
    // only if the label looks for the file after adding the extension.
    const auto room = temp.folder.getChildFile ("Room.syx");
    ASSERT_TRUE (room.replaceWithText ("keep me"));
    device.dump.append ("dump", 4);
    device.exportedSlot = { 2, 1 };

    // The answer is the index of the button: 0 for "Replace", 1 for "Cancel".
    struct Case { const char* what; int answer; const char* expected; };
    // The declined case has to come first, because the other one overwrites the text it checks
    // for.
    const Case cases[] = {
        { "declined", 1, "keep me" },
        { "replaced", 0, "dump" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Drops the previous case's question, so that exactly one alert is expected each time.
        alerts.clear();
        alerts.queueAnswer (c.answer);
        auto label = makeLabel();
        label->setCabBank (2);
        label->setCabNumber (1);
        label->startExport();
        chooser.queueResult ({ temp.folder.getChildFile ("Room") });
        device.publish (CabNameLabel::exportFinishedEvent);

        const auto shown = alerts.shown();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_TRUE (shown[0].message.contains ("Room.syx already exists")) << shown[0].message;
        EXPECT_EQ (shown[0].buttons, juce::StringArray ({ "Replace", "Cancel" }));
        EXPECT_EQ (room.loadFileAsString(), c.expected);
    }
}

TEST_F (LabelFixture, TheMenuImportsAndExportsOnlyOnTheExportableBank)
{
    // -1 stands for a label whose bank was never set. Bank 4 is worth a look: it can be written,
    // yet its menu items are disabled because it can't be exported.
    for (int bank : { -1, 0, 1, 2, 3, 4 })
    {
        SCOPED_TRACE (bank);
        auto label = makeLabel();
        label->setCabBank (bank);
        const auto menu = label->makeMenu();
        juce::StringArray texts;
        int usable = 0;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            texts.add (it.getItem().text);
            // Counts the enabled items. Comparing with 2 or 0 shows that import and export are
            // enabled or disabled together.
            usable += it.getItem().isEnabled ? 1 : 0;
        }
        EXPECT_EQ (texts, juce::StringArray ({ "Import Cab...", "Export Cab..." }));
        EXPECT_EQ (usable, bank == 2 ? 2 : 0) << "only the User bank exports (and imports through the menu)";
    }
}
