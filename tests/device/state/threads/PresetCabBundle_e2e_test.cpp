// The preset bundle end to end: the device manager's two bundle operations
// run the bundle worker against simulated units on their ptys.
#include "BundleRig.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/CabDumpImage.h"
#include "files/nam/NamModel.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

using bundletest::BundleRig;

namespace
{
constexpr int cab = ID_CAB1;

/** The edited preset holds the Cab block with the slots given (bank,
    number) per channel and slot; every other slot plays F1:0001. */
void placeCab (sim::SimulatedUnit& unit, const std::vector<std::tuple<int, int, int, int>>& slots)
{
    // Clearing the grid first leaves the Cab as the only block placed, which is what lets the
    // tests expect exactly eight slot items and a single source of cabinet reads.
    unit.frontPanelClearGrid();
    unit.frontPanelSetGridCell (0, (juce::uint16) cab, 0);
    for (const auto& [channel, slot, bank, number] : slots)
    {
        // The parameter calls carry no channel of their own, so the channel has to be selected
        // before them. The bank sits at parameter `slot` and the number at `4 + slot`: { 1, 1, 2,
        // 5 } puts 2 into parameter 1 and 5 into parameter 5 of channel 1.
        unit.frontPanelSetChannel (cab, channel);
        unit.frontPanelSetParameter (cab, slot, (float) bank);
        unit.frontPanelSetParameter (cab, 4 + slot, (float) number);
    }
    // Going back to channel 0 gives every test the same starting channel, whatever the slot list
    // ended on. The import tests rely on it when they expect channel 0 to be selected again.
    unit.frontPanelSetChannel (cab, 0);
}

juce::StringArray factoryNames()
{
    juce::StringArray names;
    // Names count from one while cabinet numbers count from zero, so number 2 is called "Factory
    // Cab 3".
    for (int i = 0; i < 16; ++i)
        names.add ("Factory Cab " + juce::String (i + 1));
    return names;
}

/** An exported map whose preset goes to `location` and whose first two user
    cabinets go to numbers `first` and `first + 1` of the user bank. */
void targetMap (PresetBundleMap& map, int location, int first)
{
    map.importPreset = true;
    map.preset.location = location;
    // Only items that carry a dump of their own take a number. Factory items have no data and
    // shared items repeat an earlier cabinet, so both keep their old target. With `first` at 9,
    // two user cabinets get 9 and 10; with one user cabinet, the second number is not used.
    int next = first;
    for (auto& c : map.cabs)
        if (! c.data.isEmpty() && ! c.sharedData && next < first + 2)
        {
            c.selected = true;
            c.bank = 2;
            c.number = next++;
        }
}

// The fixture holds nothing. Each test builds its own rig, so no unit state, request log or
// manager carries over from one test to the next.
struct PresetBundleE2E : ::testing::Test
{
};
} // namespace

TEST_F (PresetBundleE2E, ExportReadsThePresetAndEachUserCabinetOnce)
{
    BundleRig rig;
    rig.unit.setCabinetName (2, 4, "Studio 412");
    // The padding must be gone from the exported name and from the file name derived from it.
    rig.unit.frontPanelRenamePreset ("  Big Room  ");
    // Both slots of channel 0 point at the same user cabinet to bring out the sharing, and channel
    // 1 points at factory cabinet 2, which should be named but not read.
    placeCab (rig.unit, { { 0, 0, 2, 4 }, { 0, 1, 2, 4 }, { 1, 0, 0, 2 } });
    ASSERT_TRUE (rig.connect());
    rig.knowFactoryNames (factoryNames());

    ASSERT_TRUE (rig.runExport());
    EXPECT_EQ (rig.count (DME_EXPORT_BUNDLE_STARTED), 1);
    EXPECT_FALSE (rig.manager->isBundleWorkerAlive());
    const auto& map = rig.manager->getBundleMap();
    EXPECT_EQ (map.deviceId, 17);
    EXPECT_EQ (map.deviceMajor, 12);
    EXPECT_EQ (map.preset.name, "Big Room");
    EXPECT_EQ (map.preset.file, "Big Room.syx");
    EXPECT_EQ (map.preset.location, rig.unit.getCurrentPreset());
    EXPECT_FALSE (map.preset.data.isEmpty());

    // Two slots per block on this unit, in every one of the four channels.
    ASSERT_EQ (map.cabs.size(), 8u);
    // Items are ordered by channel, then slot, so with two slots an item sits at channel * 2 +
    // slot: channel 1 slot 0 is item 2, and channel 2 slot 0 is item 4.
    const auto& a1 = map.cabs[0];
    const auto& a2 = map.cabs[1];
    EXPECT_EQ (a1.cabId, cab);
    EXPECT_EQ (std::make_tuple (a1.channel, a1.slotIndex, a1.bank, a1.number), std::make_tuple (0, 0, 2, 4));
    EXPECT_EQ (a1.name, "Studio 412");
    EXPECT_EQ (a1.file, "cabs/Studio 412.syx");
    EXPECT_FALSE (a1.data.isEmpty());
    EXPECT_FALSE (a1.sharedData);
    EXPECT_EQ (std::make_tuple (a2.channel, a2.slotIndex, a2.bank, a2.number), std::make_tuple (0, 1, 2, 4));
    EXPECT_TRUE (a2.sharedData);
    EXPECT_EQ (a2.data, a1.data);
    EXPECT_EQ (a2.file, a1.file);
    // Two slots use the cabinet, yet one request goes out: the second item takes over the data of
    // the first. The factory slots add no request either.
    EXPECT_EQ (rig.countRequests (OP_REQUEST_CAB), 1);

    const auto& b1 = map.cabs[2];
    EXPECT_EQ (std::make_tuple (b1.channel, b1.bank, b1.number), std::make_tuple (1, 0, 2));
    EXPECT_EQ (b1.name, "Factory Cab 3");
    // A factory cabinet travels as bank, number and name only. Empty data is also how `targetMap`
    // recognises the items it has to pass over.
    EXPECT_TRUE (b1.data.isEmpty());
    EXPECT_TRUE (b1.file.isEmpty());

    // The file holds the cabinet once and leaves the factory ones out.
    testsupport::TempFolder temp { "tq5-bundle-e2e" };
    PresetBundleMap copy;
    // The manager hands out its map as const, so the file is written from a copy that belongs to
    // the test.
    copy.assign (map);
    juce::String error;
    const auto file = temp.folder.getChildFile ("b.vyxBundle");
    ASSERT_TRUE (copy.writeBundleZip (file, error)) << error;
    juce::ZipFile zip (file);
    // Eight items make no more than three entries, because the two user items share one cabinet
    // file and the six factory items have nothing to store.
    EXPECT_EQ (zip.getNumEntries(), 3);
    PresetBundleMap back;
    ASSERT_TRUE (back.readBundleFile (file, error)) << error;
    // Both references to the shared cabinet survive the round trip, although its dump is stored
    // once; the six factory items do not come back.
    EXPECT_EQ (back.cabs.size(), 2u);
}

TEST_F (PresetBundleE2E, AVelkorChannelGivesNoBankAndItsValueTextsName)
{
    BundleRig rig (7);
    rig.unit.frontPanelRenamePreset ("   ");
    placeCab (rig.unit, {});
    rig.unit.frontPanelSetChannel (cab, 2);
    // These two values are set in channel 2 alone. The export should then report the value of
    // parameter 85 as the cabinet number, with -1 for the bank, instead of reading parameters 0
    // and 4.
    rig.unit.frontPanelSetParameter (cab, 31, 1.0f);
    rig.unit.frontPanelSetParameter (cab, 85, 3.0f);
    rig.unit.frontPanelSetChannel (cab, 0);
    ASSERT_TRUE (rig.connect());
    rig.knowFactoryNames (factoryNames());
    // The Velkor names are the value texts of the unit's definition.
    ASSERT_TRUE (rig.manager->queueQueryParamDefinition (cab, 85));
    // The export has to wait for this query to finish, since the name expected for the item comes
    // from the texts it fetches.
    ASSERT_TRUE (rig.tickUntil ([&] { return rig.idle() && ! rig.manager->opQueryParamDefinition.isActive(); }));
    // Connecting and querying also leave requests in the log; clearing it makes the count at the
    // end cover the export alone.
    rig.unit.clearRequestLog();

    ASSERT_TRUE (rig.runExport());
    const auto& map = rig.manager->getBundleMap();
    // A preset without a name is stored under ".syx".
    EXPECT_TRUE (map.preset.name.isEmpty());
    EXPECT_EQ (map.preset.file, ".syx");
    EXPECT_FALSE (map.preset.data.isEmpty());
    ASSERT_EQ (map.cabs.size(), 8u);
    const auto& c1 = map.cabs[4];
    EXPECT_EQ (std::make_tuple (c1.channel, c1.slotIndex, c1.bank, c1.number), std::make_tuple (2, 0, -1, 3));
    EXPECT_EQ (c1.name, "VK 4x12 Modern");
    EXPECT_TRUE (c1.data.isEmpty());
    EXPECT_EQ (rig.countRequests (OP_REQUEST_CAB), 0);
}

TEST_F (PresetBundleE2E, AUnitSilentToThePresetRequestLeavesOnlyTheHeader)
{
    BundleRig rig;
    placeCab (rig.unit, { { 0, 0, 2, 4 } });
    ASSERT_TRUE (rig.connect());
    // The fault is armed after connecting, so that the dropped reply is the one the export waits
    // for.
    rig.unit.aimFaultsAt (OP_REQUEST_PRESET);
    rig.unit.dropNextReplies (1);

    // The export still runs to its end when the preset cannot be read. A caller can tell the
    // failure only by the empty preset data, not by a missing finish.
    ASSERT_TRUE (rig.runExport());
    const auto& map = rig.manager->getBundleMap();
    EXPECT_EQ (map.deviceId, 17);
    EXPECT_TRUE (map.preset.data.isEmpty());
    EXPECT_TRUE (map.preset.name.isEmpty());
    EXPECT_TRUE (map.cabs.empty());
    EXPECT_EQ (rig.countRequests (OP_REQUEST_BLOCK), 0);
}

TEST_F (PresetBundleE2E, AStopMidExportEndsTheWorkerWithinTheWait)
{
    BundleRig rig;
    rig.unit.setCabinetName (2, 4, "Slow");
    placeCab (rig.unit, { { 0, 0, 2, 4 } });
    ASSERT_TRUE (rig.connect());
    // Slow replies keep the worker busy long enough for the stop to reach it mid-export. They are
    // switched on after connecting so that only the export is slowed.
    rig.unit.setReplyDelay (40);

    ASSERT_TRUE (rig.manager->queueExportPresetBundle());
    // A logged block request proves that the worker is past the preset and in the middle of its
    // reads; being alive alone would not show that.
    ASSERT_TRUE (rig.tickUntil ([&] { return rig.manager->isBundleWorkerAlive() && rig.countRequests (OP_REQUEST_BLOCK) > 0; }));
    const auto before = juce::Time::getMillisecondCounter();
    // No tick follows before the checks, so the worker must be gone and the queue empty by the
    // time this call returns.
    rig.manager->runQueue (true);
    EXPECT_FALSE (rig.manager->isBundleWorkerAlive());
    // The difference is taken in unsigned arithmetic, so it stays right even if the millisecond
    // counter wraps between the two readings.
    EXPECT_LT (juce::Time::getMillisecondCounter() - before, 3000u);
    EXPECT_EQ (rig.manager->getQueueLength(), 0);
    rig.unit.setReplyDelay (0);
}

TEST_F (PresetBundleE2E, ImportIntoASecondUnitPointsThePresetAtTheNewCabinets)
{
    PresetBundleMap map;
    {
        BundleRig source;
        source.unit.frontPanelRenamePreset ("Carried");
        placeCab (source.unit, { { 1, 0, 2, 4 }, { 1, 1, 2, 5 } });
        ASSERT_TRUE (source.connect());
        ASSERT_TRUE (source.storeCab (4, "Studio 412"));
        ASSERT_TRUE (source.storeCab (5, "Room 212"));
        source.knowFactoryNames (factoryNames());
        ASSERT_TRUE (source.runExport());
        // The source rig and its manager end with this scope, so the map has to be copied out
        // before the second unit is set up.
        map.assign (source.manager->getBundleMap());
    }
    targetMap (map, 20, 9);
    ASSERT_EQ (map.cabs[2].number, 9);
    ASSERT_EQ (map.cabs[3].number, 10);

    BundleRig target;
    placeCab (target.unit, {});
    ASSERT_TRUE (target.connect());
    ASSERT_TRUE (target.runImport (map));
    EXPECT_EQ (target.count (DME_IMPORT_BUNDLE_STARTED), 1);
    EXPECT_TRUE (target.manager->getBundleNotWritten().isEmpty()) << target.manager->getBundleNotWritten().joinIntoString (", ");

    EXPECT_EQ (target.unit.getCurrentPreset(), 20);
    // An unedited preset shows that the save came after the cabinet slots were changed; a set made
    // after the save would leave the edited mark.
    EXPECT_FALSE (target.unit.isEdited());
    EXPECT_EQ (target.unit.getPresetName (20), "Carried");
    EXPECT_EQ (target.unit.getParameterInChannel (cab, 1, 0), 2.0f);
    EXPECT_EQ (target.unit.getParameterInChannel (cab, 1, 4), 9.0f);
    EXPECT_EQ (target.unit.getParameterInChannel (cab, 1, 1), 2.0f);
    EXPECT_EQ (target.unit.getParameterInChannel (cab, 1, 5), 10.0f);
    // Each item's channel is selected for its sets, then the channel the
    // preset had is selected again.
    std::vector<juce::uint32> channels;
    for (const auto& e : target.commandsOn (cab))
        if (e.command == 22)
            channels.push_back (e.value);
    // Both carried items belong to channel 1, and each one selects it and then restores channel 0,
    // which gives two pairs. The factory items select nothing.
    EXPECT_EQ (channels, (std::vector<juce::uint32> { 1, 0, 1, 0 }));
    EXPECT_EQ (target.unit.getChannel (cab), 0);
    EXPECT_EQ (target.unit.getCabinetName (2, 9), "Studio 412");
    EXPECT_EQ (target.unit.getCabinetName (2, 10), "Room 212");

    // The sets are command 9 with float values.
    int sets = 0;
    for (const auto& e : target.commandsOn (cab))
        if (e.command == 9)
        {
            ++sets;
            EXPECT_TRUE (e.valueAsFloat() == 2.0f || e.valueAsFloat() == 9.0f || e.valueAsFloat() == 10.0f) << e.valueAsFloat();
        }
    // Two items with a bank and a number each make four sets.
    EXPECT_EQ (sets, 4);
}

TEST_F (PresetBundleE2E, ACabinetReadFromOneUnitArrivesInAnotherAsItWasRead)
{
    // The cabinet is the unit's own (user 2, "Cab 2-2"); whatever its words
    // hold, the second unit's slot gets them as they were read.
    PresetBundleMap map;
    {
        BundleRig source;
        placeCab (source.unit, { { 0, 0, 2, 1 } });
        ASSERT_TRUE (source.connect());
        ASSERT_TRUE (source.runExport());
        map.assign (source.manager->getBundleMap());
    }
    targetMap (map, 12, 6);
    const auto* carried = map.findCabByLocation (2, 6);
    ASSERT_NE (carried, nullptr);
    ASSERT_EQ (carried->name, "Cab 2-2");
    juce::MemoryBlock words;
    ASSERT_TRUE (decodeBulkDump (carried->data, words));

    BundleRig target;
    placeCab (target.unit, {});
    // With every user slot of the target renamed, "Cab 2-2" can turn up in slot 6 only through the
    // import.
    for (int slot = 0; slot < target.unit.getCabinetBankSize (2); ++slot)
        target.unit.setCabinetName (2, slot, "<EMPTY>");
    ASSERT_TRUE (target.connect());
    ASSERT_TRUE (target.runImport (map));
    EXPECT_TRUE (target.manager->getBundleNotWritten().isEmpty()) << target.manager->getBundleNotWritten().joinIntoString (", ");

    const auto image = target.unit.getCabinetImage (2048 + 6);
    // The image is counted in 32-bit words and the decoded dump in bytes. The sizes must match
    // before `memcmp`, or it could read past the shorter one.
    ASSERT_EQ (image.size() * 4, words.getSize());
    EXPECT_EQ (std::memcmp (image.data(), words.getData(), words.getSize()), 0);
    EXPECT_EQ (target.unit.getCabinetName (2, 6), "Cab 2-2");

    // The cabinet is in its slot before the preset is pointed at it.
    const auto& log = target.unit.getRequestLog();
    // -1 stands for "not seen", and only the first match of each kind is kept. Both are asserted
    // to be found before they are compared, because a missing upload at -1 would otherwise pass as
    // earlier than the set.
    int upload = -1, firstSet = -1;
    for (int i = 0; i < (int) log.size(); ++i)
    {
        if (upload < 0 && log[(size_t) i].opcode == OP_CAB_HEADER)
            upload = i;
        if (firstSet < 0 && log[(size_t) i].isCommand && log[(size_t) i].block == (juce::uint32) cab && log[(size_t) i].command == 9)
            firstSet = i;
    }
    ASSERT_GE (upload, 0);
    ASSERT_GE (firstSet, 0);
    EXPECT_LT (upload, firstSet);
    EXPECT_EQ (target.unit.getParameterInChannel (cab, 0, 4), 6.0f);
}

TEST_F (PresetBundleE2E, ThePresetGoesOnlyToAUnitOfARelatedModel)
{
    struct Case
    {
        int model;
        bool presetWritten;
    };
    for (const auto c : { Case { 16, true }, Case { 3, false } })
    {
        BundleRig rig;
        placeCab (rig.unit, {});
        ASSERT_TRUE (rig.connect());
        rig.unit.setCabinetName (2, 0, "Old");

        PresetBundleMap map;
        map.deviceId = (juce::uint16) c.model;
        map.importPreset = true;
        map.preset.location = 30;
        // The bundle's model decides; the stream of a model-3 bundle is never looked at.
        map.preset.data = bundletest::presetSysEx (c.model == 3 ? 17 : c.model, "From " + juce::String (c.model));
        ASSERT_FALSE (map.preset.data.isEmpty());
        CabData item;
        item.cabId = cab;
        item.bank = 2;
        item.number = 12;
        item.name = "Moved";
        item.selected = true;
        ASSERT_TRUE (rig.manager->buildCabinetImport (4, 0, bundletest::cabBlock ("Moved"), false, item.data));
        map.cabs.push_back (item);
        // The same target and file once more: written once.
        map.cabs.push_back (item);

        ASSERT_TRUE (rig.runImport (map));
        EXPECT_EQ (rig.countRequests (OP_COMMAND, 38), c.presetWritten ? 1 : 0) << c.model;
        EXPECT_EQ (rig.countRequests (OP_COMMAND, 39), c.presetWritten ? 1 : 0) << c.model;
        if (c.presetWritten)
        {
            EXPECT_EQ (rig.unit.getPresetName (30), "From 16");
        }
        // The cabinet is written in both cases: a refused preset does not hold back the other
        // items.
        EXPECT_EQ (rig.unit.getCabinetName (2, 12), "Moved") << c.model;
        EXPECT_EQ (rig.countRequests (OP_CAB_HEADER), 1) << c.model;
        EXPECT_EQ (rig.manager->getBundleNotWritten().contains ("Preset"), ! c.presetWritten) << c.model;
    }
}

TEST_F (PresetBundleE2E, FaultyItemsAndStreamsAreSkippedAndListed)
{
    BundleRig rig;
    placeCab (rig.unit, {});
    ASSERT_TRUE (rig.connect());

    // An item of a block that is neither a Cab nor an IR Player sets nothing,
    // and the preset is still saved.
    {
        PresetBundleMap map;
        map.deviceId = 17;
        map.importPreset = true;
        map.preset.location = 40;
        map.preset.data = bundletest::presetSysEx (17, "Amp only");
        CabData odd;
        // Bank, number and selection are all filled in, so the block id is the one thing that
        // keeps this item from being set.
        odd.cabId = ID_DISTORT1;
        odd.bank = 2;
        odd.number = 3;
        odd.selected = true;
        map.cabs.push_back (odd);
        NamData nam;
        nam.namId = 300;
        nam.slot = 2;
        nam.name = "Never";
        nam.selected = true;
        nam.data = juce::MemoryBlock (16, true);
        map.nams.push_back (nam);
        ASSERT_TRUE (rig.runImport (map));
        EXPECT_TRUE (rig.commandsOn (ID_DISTORT1).empty());
        EXPECT_EQ (rig.countRequests (OP_COMMAND, 38), 1);
        EXPECT_EQ (rig.unit.getPresetName (40), "Amp only");
        // This unit has no NAM slots: the model is not written, and says so.
        EXPECT_EQ (rig.countRequests (0x54), 0);
        EXPECT_TRUE (rig.manager->getBundleNotWritten().contains ("\"Never\""));
    }

    // A stream without a preset header, or one of an unrelated model, loads,
    // sends and saves nothing.
    for (const auto& data : { juce::MemoryBlock ("\xF0\x00\x01\x74\x11\x01\xF7", 7), bundletest::withModelByte (bundletest::presetSysEx (17, "Other"), 5) })
    {
        rig.unit.clearRequestLog();
        PresetBundleMap map;
        // The bundle's model matches the unit here, so the check on the bundle passes and the
        // stream itself has to be refused.
        map.deviceId = 17;
        map.importPreset = true;
        map.preset.location = 41;
        map.preset.data = data;
        CabData broken;
        broken.cabId = cab;
        broken.bank = 2;
        broken.number = 14;
        broken.name = "Broken";
        broken.selected = true;
        // This is a framed SysEx message with one byte inside: not empty, so the item does claim
        // to carry a cabinet, but there is none to decode.
        broken.data = juce::MemoryBlock ("\xF0\x00\xF7", 3);
        map.cabs.push_back (broken);
        ASSERT_TRUE (rig.runImport (map));
        EXPECT_EQ (rig.countRequests (OP_COMMAND, 39), 0);
        EXPECT_EQ (rig.countRequests (OP_COMMAND, 38), 0);
        // The cabinet item is selected, yet without a loaded preset no slot may be pointed
        // anywhere, or the sets would change whatever preset the unit has open.
        EXPECT_EQ (rig.countRequests (OP_COMMAND, 9), 0);
        EXPECT_EQ (rig.countRequests (OP_PRESET_HEADER), 0);
        const auto notWritten = rig.manager->getBundleNotWritten();
        EXPECT_TRUE (notWritten.contains ("Preset")) << notWritten.joinIntoString (", ");
        EXPECT_TRUE (notWritten.contains ("\"Broken\"")) << notWritten.joinIntoString (", ");
    }
}

TEST_F (PresetBundleE2E, NamModelsOfAUnitWithSlotsAreReadOnceAndWrittenToTheirTarget)
{
    BundleRig rig;
    rig.unit.setNamSlotCount (64);
    rig.manager->slots = 64;
    ASSERT_TRUE (rig.connect());

    std::vector<NamModelRecord> list (64, NamModelRecord::cleared());
    rig.manager->setNamModels (list);

    // A model imported into slot 3 (from a stream addressed elsewhere).
    auto model = std::make_unique<NamModelData>();
    model->reset();
    NamModel::copyAsciiName ("Plexi", model->head.text (NamModelRecord::name));
    model->valid = 1;
    // Each weight differs from its neighbours (index 5 holds 0.005), so shifted or swapped data
    // would show up in a comparison.
    for (int i = 0; i < NamModelData::numWeightsA; ++i)
        model->weightsA[i] = (float) i / 1000.0f;
    PresetBundleMap first;
    first.deviceId = 17;
    NamData source;
    source.namId = 300;
    source.slot = 3;
    source.name = "Plexi";
    source.selected = true;
    NamModel::appendSysExStream (*model, 127, 0, 17, source.data);
    first.nams.push_back (source);
    ASSERT_TRUE (rig.runImport (first));
    ASSERT_FALSE (rig.unit.getNamSlotImage (3).empty());

    // The export's reading of a slot, twice for the same slot.
    DeviceInfo info;
    rig.manager->getDeviceInfo (info);
    DeviceManagerThread::Services s;
    s.midi = &rig.midi;
    s.deviceManager = rig.manager.get();
    // The worker is built directly and not started, so its slot reading runs on the test's own
    // thread and can be called twice for one slot.
    PresetCabBundleThread worker (info, s, {});
    rig.unit.clearRequestLog();
    ASSERT_TRUE (worker.exportNamSlot (300, 0, 3));
    ASSERT_TRUE (worker.exportNamSlot (300, 1, 3));
    PresetBundleMap read;
    ASSERT_TRUE (worker.getBundleMap (read));
    ASSERT_EQ (read.nams.size(), 2u);
    EXPECT_EQ (read.nams[0].name, "Plexi");
    EXPECT_EQ (read.nams[0].file, "nam/Plexi.syx");
    EXPECT_FALSE (read.nams[0].sharedData);
    EXPECT_TRUE (read.nams[1].sharedData);
    EXPECT_EQ (read.nams[1].data, read.nams[0].data);
    EXPECT_EQ (rig.countRequests (OP_REQUEST_NAM), 1);

    // The import writes it re-addressed to slot 7 and keeps the head the unit reports.
    rig.unit.clearRequestLog();
    PresetBundleMap map;
    map.deviceId = 17;
    NamData item = read.nams[0];
    // Only the item's slot changes; its data is still the stream read from slot 3. The import has
    // to go by the item.
    item.slot = 7;
    item.selected = true;
    map.nams.push_back (item);
    ASSERT_TRUE (rig.runImport (map));
    EXPECT_EQ (rig.unit.getNamSlotImage (7), rig.unit.getNamSlotImage (3));
    NamModelRecord head;
    // The manager's list began with cleared records, so a name in slot 7 shows that the import
    // updated the list as well as the unit.
    ASSERT_TRUE (rig.manager->getNamModelMetadata (7, head));
    EXPECT_EQ (head.getName(), "Plexi");
    EXPECT_EQ (rig.countRequests (OP_COMMAND, 166), 1);
    EXPECT_TRUE (rig.manager->getBundleNotWritten().isEmpty());
}

TEST_F (PresetBundleE2E, TheImportIsQueuedOnceWithTheManagersOwnCopyOfTheMap)
{
    BundleRig rig;
    placeCab (rig.unit, {});
    ASSERT_TRUE (rig.connect());

    PresetBundleMap map;
    map.deviceId = 17;
    map.importPreset = true;
    map.preset.location = 33;
    map.preset.data = bundletest::presetSysEx (17, "Queued");
    rig.events.clear();
    ASSERT_TRUE (rig.manager->queueBundleImport (map));
    // No tick runs between the two calls, so the first import is still pending and the second is
    // turned away.
    EXPECT_FALSE (rig.manager->queueBundleImport (map));
    // The caller's map may change at once: the manager holds its own.
    map.preset.location = 34;
    map.preset.data.reset();
    // The finish event alone is not enough: the rig must also be idle before the manager's map and
    // the worker's state are checked.
    ASSERT_TRUE (rig.tickUntil ([&] { return rig.count (DME_IMPORT_BUNDLE_FINISHED) > 0 && rig.idle(); }));
    EXPECT_EQ (rig.manager->getBundleMap().preset.location, 33);
    EXPECT_EQ (rig.unit.getPresetName (33), "Queued");
    EXPECT_FALSE (rig.manager->isBundleWorkerAlive());
}
