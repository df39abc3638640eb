/*
 * Runs cabinet files through a real label and a real converter into a fake device, then compares
 * the recorded bytes with a conversion made separately. The fixture owns the device, settings,
 * scripted alerts and temporary folder, and the label borrows them through pointers, so a test's
 * label must go before its fixture. A drop or import passes from the label to the converter, which
 * the label gets from a factory, and ends either in the device's list of imports or in an alert.
 */
#include "controls/IrCabImportConverter.h"

#include "settings/TrevGlobalConfiguration.h"
#include "files/ir/IrConverter.h"
#include "files/ir/IrTestFiles.h"
#include "platform/AlertService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace irtest;

namespace
{
/** The device manager's side of the label: the user bank (2) and the
    scratchpad (4) take imports, bank 5 is a Plenix user bank. */
struct ImportingCabDevice : public CabLabelDevice
{
    struct Import
    {
        int bank, number;
        juce::MemoryBlock data;
    };
    // Each accepted import is kept with its target and a copy of its bytes, in call order, so a
    // test can check both the number of imports and their content.
    std::vector<Import> imports;
    juce::ChangeBroadcaster events;

    bool getCabName (int, int, juce::String& name, int& kind) override
    {
        // Every slot reads as empty, so these tests say nothing about importing over a named
        // cabinet.
        name = "<EMPTY>";
        kind = 0;
        return true;
    }
    bool isCabBankWritable (int bank) override { return bank == 2 || bank == 4 || bank == 5; }
    bool isCabBankExportable (int bank) override { return bank == 2; }
    bool isScratchpadCabBank (int bank) override { return bank == 4; }
    bool isPlenixCabBank (int bank) override { return bank == 5; }
    bool scratchpadTakesPlenix() override { return false; }
    void getCabImportBanks (bool plenix, juce::Array<int>& banks) override
    {
        // The first bank offered depends on the kind of import, while bank 4 is offered for both.
        banks.add (plenix ? 5 : 2);
        banks.add (4);
    }
    bool importCab (int bank, int number, const juce::MemoryBlock& data) override
    {
        imports.push_back ({ bank, number, data });
        return true;
    }
    bool requestCabExport (int, int) override { return false; }
    bool isCabExportPending() override { return false; }
    bool isExportedCabFrom (int, int) override { return false; }
    juce::MemoryBlock getExportedCab() override { return {}; }
    juce::ChangeBroadcaster& getEventBroadcaster() override { return events; }
    int getEventCode() override { return 0; }
};

struct ImportFixture : public ::testing::Test
{
    std::unique_ptr<CabNameLabel> makeLabel (int bank)
    {
        LabelProperties p;
        p.valid = true;
        p.width = 200;
        p.height = 24;
        // The factory counts its calls in made, which lets a test see when the converter is
        // created and whether it is reused. It captures the fixture, another reason the label must
        // not outlive it.
        std::unique_ptr<CabNameLabel> label (CabNameLabel::createFromSettings (
            p, { &device, &settings, nullptr, [this] { ++made; return makeIrCabImportConverter(); } }));
        label->setCabBank (bank);
        label->setCabNumber (7);
        return label;
    }

    juce::String wav (const juce::String& name, int channels)
    {
        const auto f = temp.folder.getChildFile (name);
        const auto bytes = wavBytes (48000, channels, 3000, decayingIr);
        f.replaceWithData (bytes.getData(), bytes.getSize());
        return f.getFullPathName();
    }

    /** The block a converter of our own makes of the file's left channel. */
    juce::MemoryBlock expectedBlock (const juce::String& path, int mode, int format)
    {
        IrConverter converter;
        converter.setFiles (path);
        converter.loadAllItems();
        // Items exist only after the files are set and loaded, so the order above matters. The
        // path names one file, hence item 0.
        auto* item = converter.getItems()[0];
        item->channelChoice = 1;
        juce::MemoryBlock out;
        EXPECT_TRUE (converter.convertItem (item, mode, format, out));
        return out;
    }

    ImportingCabDevice device;
    TrevGlobalConfiguration settings { "", "", "" };   // mode 3, format 2 by default
    platform::ScriptedAlertService alerts;
    testsupport::TempFolder temp { "tq5-cabimport" };
    int made = 0;
};
} // namespace

TEST_F (ImportFixture, ADroppedWavIsConvertedWithTheSettingsIntoTheSlot)
{
    // The expected blocks below are built with the literals 3 and 2, so the defaults are pinned
    // first; a changed default then fails here and not as a puzzling byte difference.
    ASSERT_EQ (settings.irProcessingMode, 3);
    ASSERT_EQ (settings.irOutputFormat, 2);
    auto label = makeLabel (2);
    EXPECT_EQ (made, 0) << "no converter until the first import";

    const auto mono = wav ("mono.wav", 1);
    label->filesDropped ({ mono }, 0, 0);
    ASSERT_EQ (device.imports.size(), 1u);
    const auto& block = device.imports[0].data;
    EXPECT_EQ (device.imports[0].bank, 2);
    EXPECT_EQ (device.imports[0].number, 7);
    EXPECT_EQ (block.getSize(), 8192u);
    EXPECT_EQ (byteAt (block, 31), 0xA0);
    EXPECT_EQ (block, expectedBlock (mono, 3, 2));
    EXPECT_TRUE (alerts.shown().empty());

    // A stereo file converts its left channel.
    const auto stereo = wav ("stereo.wav", 2);
    label->filesDropped ({ stereo }, 0, 0);
    ASSERT_EQ (device.imports.size(), 2u);
    EXPECT_EQ (device.imports[1].data, expectedBlock (stereo, 3, 2));
    // Still 1 after two drops: the second import used the converter made for the first.
    EXPECT_EQ (made, 1) << "one converter per label";
}

TEST_F (ImportFixture, APlenixBankTakesTheFullFormatWithoutMinimumPhase)
{
    auto label = makeLabel (5);
    label->setSecondaryParameterId (6);
    const auto mono = wav ("plenix.wav", 1);
    label->importFile (mono);
    ASSERT_EQ (device.imports.size(), 1u);
    const auto& block = device.imports[0].data;
    EXPECT_EQ (block.getSize(), 262144u);
    EXPECT_EQ (byteAt (block, 31), 0xB0);
    // The settings keep mode 3 and format 2, yet the block must equal one made with mode 2 and
    // format 3. The bank overrides both choices, and the block grows from 8192 to 262144 bytes.
    EXPECT_EQ (block, expectedBlock (mono, 2, 3));
}

TEST_F (ImportFixture, AFileTheConverterCannotReadIsRefused)
{
    auto label = makeLabel (2);
    const auto text = temp.folder.getChildFile ("notes.txt");
    text.replaceWithText ("not a cabinet");
    const auto silent = temp.folder.getChildFile ("silent.wav");
    // This is a well-formed WAV whose samples are all zero, so it is refused for its content,
    // whereas the text file is no audio at all. Both end in the same message.
    const auto bytes = wavBytes (48000, 1, 3000, [] (int, int) { return 0.0; });
    silent.replaceWithData (bytes.getData(), bytes.getSize());
    for (const auto& f : { text, silent })
    {
        label->importFile (f.getFullPathName());
        ASSERT_FALSE (alerts.shown().empty());
        EXPECT_EQ (alerts.shown().back().message, "Unable to import.\nNot a valid Cab IR file.");
    }
    EXPECT_TRUE (device.imports.empty());
    // Two files, two alerts: neither refusal is reported twice.
    EXPECT_EQ (alerts.shown().size(), 2u);
}
