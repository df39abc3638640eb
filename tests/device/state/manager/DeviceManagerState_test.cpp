/*
 * Checks what the manager knows and keeps between operations: its identity, the grid and blocks
 * from the polled status, cached names, polling holds, and the conversion and retargeting of
 * preset dumps. Tests that need no unit build a manager alone and hand it an identity or a polling
 * area directly. The others follow a change from the unit's front panel through a published poll
 * to the manager's copy, which has to be ticked for before it can be read. Polled state is taken
 * only with the results enabled and the unit identified, so both are set up before a test looks at
 * it.
 */
#include "StateSim.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/framing/SysExMessage.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"

#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using statetest::StateSim;

// An identity of the given model with firmware major 12 and the other fields at their defaults,
// enough for adoptIdentity to tell the manager what it is connected to.
DeviceInfo modelInfo (int model)
{
    DeviceInfo info;
    info.model = (juce::uint8) model;
    info.firmwareMajor = 12;
    return info;
}

// Builds the messages of a preset holding a single block by way of the real translator. A failed
// translation or build gives an empty block and no partial image, so a caller can tell by the
// size.
juce::MemoryBlock presetSysEx (int model, const juce::String& name)
{
    PresetTranslatorTrev translator { juce::File() };
    translator.setImage (buildTrevPresetImage (model, name, { { ID_DISTORT1, 0, 0, {} } }), model);
    juce::MemoryBlock out;
    if (! translator.translate (model) || ! translator.buildSysExMessages (out))
        out.reset();
    return out;
}

TEST (DeviceManagerState, ConvertPresetDumpTakesOnlyRelatedModels)
{
    PresetTranslatorTrev translator { juce::File() };
    TrevDeviceManager::Services services;
    // The translator is handed over by address. It is declared before the manager and therefore
    // outlives it.
    services.translator = &translator;
    TQ5DeviceManager manager (services);
    manager.adoptIdentity (modelInfo (17), {});

    auto own = presetSysEx (17, "Own");
    ASSERT_GT (own.getSize(), 6u);
    // The conversion works on the block it is given, so the copy to compare with has to be taken
    // before the call.
    const auto before = own;
    EXPECT_TRUE (manager.convertPresetDump (own));
    EXPECT_EQ (own, before);   // accepted unchanged

    auto related = presetSysEx (16, "Cousin");
    ASSERT_GT (related.getSize(), 6u);
    EXPECT_TRUE (manager.convertPresetDump (related));
    // Byte 4 of a message is its model: the preset built for model 16 comes out addressed to 17.
    EXPECT_EQ (static_cast<const juce::uint8*> (related.getData())[4], 17);

    // Three images are refused, each for its own reason: model 5 is not related to 17, the second
    // carries the id 00 02 74 where the unit's messages have 00 01 74, and the third ends before
    // its model byte.
    juce::MemoryBlock unrelated ("\xF0\x00\x01\x74\x05\x77\x00\xF7", 8);
    EXPECT_FALSE (manager.convertPresetDump (unrelated));
    juce::MemoryBlock foreign ("\xF0\x00\x02\x74\x11\x77\x00\xF7", 8);
    EXPECT_FALSE (manager.convertPresetDump (foreign));
    juce::MemoryBlock tooShort ("\xF0\x00\x01", 3);
    EXPECT_FALSE (manager.convertPresetDump (tooShort));

    // An image of the connected model goes on only as one sound preset run.
    auto withCommand = presetSysEx (17, "Own");
    withCommand.append ("\xF0\x00\x01\x74\x11\x1B\x00\x0F\xF7", 9);   // clear a cabinet
    auto flipped = presetSysEx (17, "Own");
    // One flipped bit leaves the size as it was, so a look at the length or the model alone would
    // let this image through.
    static_cast<juce::uint8*> (flipped.getData())[30] ^= 0x01;
    auto two = presetSysEx (17, "One");
    // Both halves are sound presets for the right model. It is their number that makes the image
    // unacceptable.
    two.append (before.getData(), before.getSize());
    for (auto* image : { &withCommand, &flipped, &two })
        EXPECT_FALSE (manager.convertPresetDump (*image));
}

TEST (DeviceManagerState, RetargetRewritesOnlyTheHeaderLocation)
{
    // Retargeting works here without a translator and without an identity, since bank and number
    // come in as arguments.
    TQ5DeviceManager manager ({});
    auto image = presetSysEx (17, "Move Me");
    ASSERT_GT (image.getSize(), 6u);
    const auto size = image.getSize();
    ASSERT_TRUE (manager.retargetPresetDump (0, 42, image));
    EXPECT_EQ (image.getSize(), size);
    const auto* d = static_cast<const juce::uint8*> (image.getData());
    int end = 0;
    // Finds the end of the first frame so that the parser gets the header alone. Passing end + 1
    // as the length takes in the closing 0xF7.
    while (d[end] != 0xF7)
        ++end;
    PresetHeaderFields fields;
    ASSERT_TRUE (parsePresetHeader (juce::MidiMessage (d, end + 1), fields));
    EXPECT_EQ (fields.bank, 0);
    EXPECT_EQ (fields.number, 42);

    // A header frame of another length is replaced whole: the data frames
    // after it stay as they were.
    for (int extra : { -3, 4 })
    {
        auto original = presetSysEx (17, "Odd Header");
        const auto* o = static_cast<const juce::uint8*> (original.getData());
        int headerEnd = 0;
        while (o[headerEnd] != 0xF7)
            ++headerEnd;
        // Takes the header without its last two bytes, the checksum and 0xF7. With 0xF7 at index
        // 12 these are the 11 bytes 0 to 10.
        juce::MemoryBlock odd (o, (size_t) (headerEnd - 1));
        if (extra < 0)
            odd.setSize (odd.getSize() + (size_t) extra);
        else
            for (int i = 0; i < extra; ++i)
                odd.append ("\x00", 1);
        // The header is now three bytes shorter or four longer than usual. Closing it again with a
        // checksum that fits leaves its length as the only odd thing about it.
        appendChecksumAndEnd (odd, (int) odd.getSize());
        const juce::MemoryBlock rest (o + headerEnd + 1, original.getSize() - (size_t) headerEnd - 1);
        odd.append (rest.getData(), rest.getSize());

        ASSERT_TRUE (manager.retargetPresetDump (0, 7, odd)) << extra;
        const auto* r = static_cast<const juce::uint8*> (odd.getData());
        // The header is back at its regular length, headerEnd + 1 bytes counting the 0xF7, whether
        // it had been too short or too long.
        EXPECT_EQ (odd.getSize(), (size_t) headerEnd + 1 + rest.getSize()) << extra;
        EXPECT_EQ (std::memcmp (r + headerEnd + 1, rest.getData(), rest.getSize()), 0) << extra;
    }

    juce::MemoryBlock notAHeader ("\xF0\x00\x01\x74\x11\x78\x00\xF7", 8);
    const auto kept = notAHeader;
    // The first frame has opcode 0x78 and is no preset header, so there is no location to rewrite.
    // The refusal must leave the block untouched.
    EXPECT_FALSE (manager.retargetPresetDump (0, 1, notAHeader));
    EXPECT_EQ (notAHeader, kept);
}

TEST (DeviceManagerState, WithoutAValidStatusTheGridIsEmpty)
{
    TQ5DeviceManager manager ({});
    // An empty cell holds block id 0, so a search for 0 has to fail as well and must not come back
    // with a position.
    EXPECT_EQ (manager.findGridPosition (0), -1);
    EXPECT_EQ (manager.findGridPosition (46), -1);
    juce::Array<int> previous, next;
    EXPECT_FALSE (manager.getGridConnections (4, previous, next));
    BlockState state;
    // 48 = 12 * 4 would be the first position of column 12, one beyond the column 11 that the edge
    // test below uses. Together with -1 it tries both ends of the range.
    EXPECT_FALSE (manager.getBlockStateAt (48, state));
    EXPECT_FALSE (manager.getBlockStateAt (-1, state));
    // These two ids answer true even without a status, so a true from getBlockState does not prove
    // that a block stands on the grid. The edge test below shows an id that is refused.
    EXPECT_TRUE (manager.getBlockState (0, state));
    EXPECT_TRUE (manager.getBlockState (199, state));
    int channel = 0;
    EXPECT_FALSE (manager.getBlockChannel (46, channel));
    EXPECT_FALSE (manager.isEffectAvailable (210));
}

TEST (DeviceManagerState, GridConnectionsAtTheEdges)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.manager.setPollingPublishArea (&s.pollArea);
    s.manager.setPollingResultsEnabled (true);
    s.unit.frontPanelClearGrid();
    s.unit.frontPanelSetGridCell (1, 46, 0);      // column 0, row 1
    // Position is column * 4 + row, so 6 is row 2 of column 1. The mask has one bit for each row
    // of the column before: 0x2 is bit 1, which means row 1 of column 0, position 1.
    s.unit.frontPanelSetGridCell (6, 62, 0x2);    // column 1, fed by row 1 of column 0
    s.unit.frontPanelSetGridCell (45, 58, 0);     // column 11
    s.publishPoll();
    ASSERT_TRUE (s.tickUntil ([&] { return s.manager.findGridPosition (58) == 45; }));

    juce::Array<int> previous, next;
    // The result is true when there is a neighbour on at least one side. Position 1 has nothing
    // before it but feeds 6; position 45 below has none on either side and gives false.
    EXPECT_TRUE (s.manager.getGridConnections (1, previous, next));
    EXPECT_TRUE (previous.isEmpty());
    EXPECT_EQ (next, juce::Array<int> ({ 6 }));
    // Emptying the lists keeps an entry of the first query from being taken for a result of the
    // second.
    previous.clear();
    next.clear();
    EXPECT_FALSE (s.manager.getGridConnections (45, previous, next));
    EXPECT_TRUE (next.isEmpty());

    BlockState state;
    EXPECT_TRUE (s.manager.getBlockState (62, state));
    EXPECT_EQ (state.getBlockId(), 62);
    EXPECT_FALSE (s.manager.getBlockState (70, state));

    s.manager.setPollingResultsEnabled (false);
    // Turning the results off drops the grid at once; no tick is needed in between.
    EXPECT_EQ (s.manager.findGridPosition (58), -1);
}

TEST (DeviceManagerState, VersionQueryAskedAgainWhileRunningStartsOverWithoutAlert)
{
    StateSim s;
    // By step 3 the model query has gone out once. Starting over sends it again, which makes the
    // two requests counted below.
    ASSERT_TRUE (s.tickUntil ([&] { return s.manager.opQueryDeviceVersion.getStepIndex() >= 3; }));
    EXPECT_TRUE (s.manager.queueQueryDeviceVersion());   // only marks it
    // The repeated call adds no second entry to the queue; the running operation is the one that
    // starts over.
    EXPECT_EQ (s.manager.getQueueLength(), 1);
    ASSERT_TRUE (s.connect());
    EXPECT_EQ (s.unit.countRequests (OP_QUERY_MODEL), 2);
    EXPECT_TRUE (s.alerts.shown().empty());
    EXPECT_TRUE (s.manager.isIdentified());
}

TEST (DeviceManagerState, PausedCommunicationHoldsAnOperationThatHasNotBegun)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.midi.setPaused (true);
    ASSERT_TRUE (s.manager.queueChangeScene (6));
    for (int i = 0; i < 10; ++i)
        s.tick();
    // Step index 0 means that not even the first step has run, so no started event is waiting and
    // the operation can begin normally once the pause ends.
    EXPECT_EQ (s.manager.opChangeScene.getStepIndex(), 0);
    // An interval of 0 stands for no polling, so a pause stops the status polls along with the
    // queue.
    EXPECT_EQ (s.intervals.statusPollIntervalMs.load(), 0u);
    s.midi.setPaused (false);
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.unit.getCurrentScene(), 6);
}

TEST (DeviceManagerState, ChangingAwayFromAnEditedPresetAsksFirst)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.manager.setPollingPublishArea (&s.pollArea);
    s.manager.setPollingResultsEnabled (true);
    s.unit.frontPanelRenamePreset ("Edited");   // marks the preset edited
    s.publishPoll();
    // The manager learns of the edit through the poll. Without this wait it would have no edited
    // state to ask about.
    ASSERT_TRUE (s.tickUntil ([&] { DeviceStatus st; return s.manager.getStatus (st) && st.isEdited(); }));

    // The question is put and answered inside queueChangePreset, so the answer has to be lined up
    // before the call.
    s.alerts.queueAnswer (1);   // Cancel
    EXPECT_FALSE (s.manager.queueChangePreset (9, true));
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_EQ (s.alerts.shown()[0].message, "The current preset is edited.\nDo you want to change preset?");
    EXPECT_FALSE (s.manager.opChangePreset.isActive());

    s.alerts.queueAnswer (0);   // OK
    EXPECT_TRUE (s.manager.queueChangePreset (9, true));
    EXPECT_TRUE (s.manager.queueChangePreset (9, false) == false);   // already queued
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.unit.getCurrentPreset(), 9);
}
TEST (DeviceManagerState, FreeBlockOfATypeAndTheDefinitionsCache)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.manager.setPollingPublishArea (&s.pollArea);
    s.manager.setPollingResultsEnabled (true);
    s.unit.frontPanelClearGrid();
    s.unit.frontPanelSetGridCell (0, 46, 0);
    s.publishPoll();
    ASSERT_TRUE (s.tickUntil ([&] { return s.manager.findGridPosition (46) == 0; }));
    int block = 0;
    // Block 46 is on the grid, so both searches must pass it over and offer 47, the next one of
    // its type.
    ASSERT_TRUE (s.manager.findUnplacedEffectId (effectTypeOfBlock (46), block));
    EXPECT_EQ (block, 47);
    ASSERT_TRUE (s.manager.findInsertableEffectId (effectTypeOfBlock (46), block, 0));
    EXPECT_EQ (block, 47);

    // A folder of its own keeps files from other runs out of the count at the end.
    const auto folder = testsupport::uniqueChildFolder (testsupport::outputFolder(), "state-definitions");
    folder.createDirectory();
    EXPECT_FALSE (s.manager.saveDefinitionsCacheIfDirty (folder));   // nothing changed
    s.manager.setCachedPresetNames ({ "A", "B" });
    // Index 1 holds "B", so this is a real change, and it is what makes the cache worth writing.
    ASSERT_TRUE (s.manager.setCachedPresetName (1, "Renamed"));
    EXPECT_TRUE (s.manager.saveDefinitionsCacheIfDirty (folder));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);
}
} // namespace

TEST (DeviceRecords, NamesAreReadToTheirZeroButNeverPastTheirField)
{
    // Fields filled to the brim with no zero must not run into the next one.
    struct Case { int offset; int width; const char* text; const char* expected; };
    // The preset name starts at byte 16 and the scene names at 48, 32 bytes each, so 48 + 32 * 7 =
    // 272 is scene 7. The second text has 35 characters and the third 36: their last 3 and 4 spill
    // into the bytes behind the field and must not be read.
    const Case cases[] = {
        { 16, 32, "Clean", "Clean" },
        { 16, 32, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345+++", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345" },
        { 48 + 32 * 7, 32, "abcdefghijklmnopqrstuvwxyz012345@@@@", "abcdefghijklmnopqrstuvwxyz012345" },
    };
    for (const auto& c : cases)
    {
        DeviceStatus status;
        // With no zero anywhere in the record, a read that runs past its field brings '#' or
        // spilled characters into the name and is noticed.
        status.bytes.fill ('#');
        const juce::String text (c.text);
        // The copy is limited to the bytes left in the record from the offset on, since the longer
        // texts are meant to overrun their field but not the array.
        std::memcpy (status.bytes.data() + c.offset, text.toRawUTF8(), (size_t) juce::jmin (text.length(), DeviceStatus::size - c.offset));
        // Only a text shorter than its field gets a closing zero: "Clean" at 16 is ended at byte
        // 21. A text that fills the field has to be ended by the field's width.
        if (text.length() < c.width)
            status.bytes[(size_t) (c.offset + text.length())] = 0;
        const auto read = c.offset == 16 ? status.getPresetName() : status.getSceneName ((c.offset - 48) / 32);
        EXPECT_EQ (read, juce::String (c.expected)) << c.text;
    }

    BlockState state;
    state.bytes.fill ('#');
    std::memcpy (state.bytes.data() + 64, "AMPLIFIX", 8);   // 8 bytes, no zero, then the global block number
    std::memcpy (state.bytes.data() + 32, "0123456789ABCDEF", 16);
    EXPECT_EQ (state.getShortText(), "AMPLIFIX");
    EXPECT_EQ (state.getText(), "0123456789ABCDEF");
    // Byte 67 is the fourth of the field that starts at 64, so the name now stops after three
    // characters.
    state.bytes[67] = 0;
    EXPECT_EQ (state.getShortText(), "AMP");
}

// A reconnect drops the identity and asks the unit again; until it answers,
// the status the polling loop still holds from before is not taken, so no
// panel polls on it with a model byte nobody has confirmed.
TEST (DeviceManagerState, ThePolledStatusWaitsForTheUnitToSayWhatItIs)
{
    TQ5DeviceManager manager ({});
    manager.adoptIdentity (modelInfo (17), {});
    PollingPublishArea area;
    // The test fills the area by hand in place of the polling loop and calls copyPollingResults
    // itself, so it decides exactly when a copy is taken.
    area.publishedStatusValid = true;
    area.publishedStatus.bytes[8] = 3;
    manager.setPollingPublishArea (&area);
    manager.setPollingResultsEnabled (true);

    DeviceStatus status;
    manager.copyPollingResults();
    ASSERT_TRUE (manager.getStatus (status));

    // The identity goes as soon as the query is queued, before anything is sent, so the very next
    // copy must already leave the published status alone.
    manager.queueQueryDeviceVersion();
    manager.copyPollingResults();
    EXPECT_FALSE (manager.isDeviceInfoValid());
    EXPECT_FALSE (manager.getStatus (status));

    // The published status has not changed in the meantime. Knowing the model again is enough for
    // the next copy to accept it.
    manager.adoptIdentity (modelInfo (17), {});
    manager.copyPollingResults();
    EXPECT_TRUE (manager.getStatus (status));
}

TEST (DeviceManagerState, PollingPausesWhileAnyHolderHoldsItAndEachReleasesOnlyItsOwn)
{
    TQ5DeviceManager manager ({});
    PollingPublishArea area;
    manager.setPollingPublishArea (&area);
    // Holders are told apart by address, so these have to be two separate variables that live
    // through the whole test. That both contain 0 does not matter.
    const int editor = 0, memoryManager = 0;  // two holders, by their addresses
    const auto paused = [&] { return std::make_pair (area.statusPollingPaused, area.blockPollingPaused); };
    // The calls take an enabled flag, so holding is the opposite of what is passed: hold (who,
    // true) disables both kinds of polling on behalf of who.
    const auto hold = [&] (const void* who, bool on) {
        manager.setStatusPollingEnabled (! on, who);
        manager.setBlockPollingEnabled (! on, who);
    };

    // The layout editor holds, the manager opens and closes: still paused.
    hold (&editor, true);
    hold (&memoryManager, true);
    hold (&memoryManager, false);
    EXPECT_EQ (paused(), std::make_pair (true, true));
    // A second release of the manager's (its window and content both close) frees nothing more.
    hold (&memoryManager, false);
    EXPECT_EQ (paused(), std::make_pair (true, true));
    // A holder holds once: holding twice is undone by one release.
    hold (&editor, true);
    hold (&editor, false);
    EXPECT_EQ (paused(), std::make_pair (false, false));
    EXPECT_FALSE (manager.isBlockPollingHeld());

    // The two kinds are held apart.
    manager.setBlockPollingEnabled (false, &editor);
    manager.setStatusPollingEnabled (false, &memoryManager);
    // The editor holds block polling only, so its release of status polling has nothing to free
    // and the other holder's hold stays in force.
    manager.setStatusPollingEnabled (true, &editor);
    EXPECT_EQ (paused(), std::make_pair (true, true));
    manager.setStatusPollingEnabled (true, &memoryManager);
    EXPECT_EQ (paused(), std::make_pair (false, true));

    // A new polling loop (a reconnect) starts with the holds still in force.
    PollingPublishArea next;
    manager.setPollingPublishArea (&next);
    EXPECT_FALSE (next.statusPollingPaused);
    EXPECT_TRUE (next.blockPollingPaused);
    manager.setBlockPollingEnabled (true, &editor);
    EXPECT_FALSE (next.blockPollingPaused);
    // next is declared after the manager and destroyed before it, so it is detached first. A hold
    // taken with no area attached must be accepted too.
    manager.setPollingPublishArea (nullptr);
    manager.setBlockPollingEnabled (false, &editor);
}
