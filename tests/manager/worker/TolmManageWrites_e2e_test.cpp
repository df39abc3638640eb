// The write kinds of the manager worker against the simulated unit: presets,
// cabinets and NAM models, as the memory manager's commit runs them.
#include "WorkerSim.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/CabDumpImage.h"
#include "files/nam/NamModel.h"

#include <cstring>

using workertest::presetSysEx;
using workertest::WorkerSim;

namespace
{
/** The preset location an upload's header addresses, from the request log. */
std::vector<std::pair<int, int>> uploadTargets (const sim::SimulatedUnit& unit)
{
    // A header that does not parse adds nothing, so a damaged upload shows up as a list shorter
    // than the number of uploads.
    std::vector<std::pair<int, int>> out;
    for (const auto& e : unit.getRequestLog())
        if (e.opcode == OP_PRESET_HEADER)
        {
            PresetHeaderFields h;
            if (parsePresetHeader (juce::MidiMessage (e.bytes.getData(), (int) e.bytes.getSize()), h))
                out.emplace_back (h.bank, h.number);
        }
    return out;
}

/** A cabinet data block: the 32-byte name header with its tag, then words. */
juce::MemoryBlock cabBlock (const juce::String& name, juce::uint8 tag, int words = 2048)
{
    // The block is zeroed and four bytes are counted per word: the default 2048 words give 8192
    // bytes, while 25 words give only 100.
    juce::MemoryBlock block ((size_t) words * 4, true);
    auto* b = static_cast<juce::uint8*> (block.getData());
    // Blanks go in first and the name over them, so a short name stays padded up to byte 30. A
    // longer one is cut at 31 bytes, which keeps byte 31 free for the tag.
    std::memset (b, ' ', 31);
    std::memcpy (b, name.toRawUTF8(), (size_t) juce::jmin (31, (int) name.getNumBytesAsUTF8()));
    b[31] = tag;
    // Starts behind the header so that name and tag survive. The pattern wraps at 256: byte 32
    // holds 224 and byte 37 holds 3.
    for (int i = 32; i < words * 4; ++i)
        b[i] = (juce::uint8) (i * 7);
    return block;
}

// Builds a complete model in memory and returns it as the SysEx stream a write job takes as its
// data. The weights rise by 0.001 per index, so they are not all alike.
juce::MemoryBlock namStream (const juce::String& name)
{
    auto model = std::make_unique<NamModelData>();
    model->reset();
    NamModel::copyAsciiName (name, model->head.text (NamModelRecord::name));
    // Marks the slot as holding a model; the read of a never written slot at the end of the NAM
    // test gives 0 here.
    model->valid = 1;
    for (int i = 0; i < NamModelData::numWeightsA; ++i)
        model->weightsA[i] = (float) i / 1000.0f;
    juce::MemoryBlock stream;
    NamModel::appendSysExStream (*model, 127, 0, 17, stream);
    return stream;
}
} // namespace

TEST_F (WorkerSim, WritePresetsStoresEachDumpWithItsNameAndCachesTheNames)
{
    connect();
    auto& worker = newWorker();
    worker.addJob (0, 10, presetSysEx (17, "First"), false, {});
    // The only job with the rename flag set: its text replaces the name inside the dump. The other
    // two pass false with an empty text and keep the dump's own name.
    worker.addJob (1, 11, presetSysEx (17, "Second"), true, "Renamed");
    worker.addJob (2, 12, presetSysEx (17, "Third"), false, {});
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::WritePresets));
    ASSERT_TRUE (runToEnd());

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (worker.isJobDone (i)) << i;
    EXPECT_EQ (sim.unit.getPresetName (10), "First");
    EXPECT_EQ (sim.unit.getPresetName (11), "Renamed");
    EXPECT_EQ (sim.unit.getPresetName (12), "Third");

    // Per job: 39, the dump to the edit buffer, 40 only for the rename, 38, 42.
    std::vector<int> commands;
    // commandSequence reports other opcodes as 1000 and up, so the first test drops the dump
    // messages. Status requests are dropped as well, since they are no part of a job's sequence.
    for (auto c : commandSequence())
        if (c < 1000 && c != TREV_GET_STATUS)
            commands.push_back (c);
    // Splits into 39 38 42 for the first job, 39 40 38 42 for the renamed one and 39 38 42 for the
    // last.
    const std::vector<int> expected { 39, 38, 42, 39, 40, 38, 42, 39, 38, 42 };
    EXPECT_EQ (commands, expected);
    // Each of the three dumps is addressed to 127/127 and not to its own location; locations 10 to
    // 12 do not appear in the upload headers at all.
    const std::vector<std::pair<int, int>> buffer (3, { 127, 127 });
    EXPECT_EQ (uploadTargets (sim.unit), buffer);

    juce::String name;
    for (const auto& [location, expectedName] : { std::pair<int, const char*> { 10, "First" }, { 11, "Renamed" }, { 12, "Third" } })
    {
        // Asks the device manager and not the unit, which shows that the run also updated the
        // names held on the editor's side.
        ASSERT_TRUE (sim.manager.getPresetName (location, name)) << location;
        EXPECT_EQ (name.trim(), expectedName);
    }
}

TEST_F (WorkerSim, WritePresetsCountsARefusedSaveOrRenameAsNotDone)
{
    connect();
    // The second job's save, or its rename, is refused with status 5.
    for (const auto refused : { TREV_SAVE_PRESET, TREV_SET_PRESET_NAME })
    {
        auto& worker = newWorker();
        // Only job 1 carries the rename flag, so a refused rename can hit no other job. Saves are
        // sent for every job and have to be counted.
        for (int i = 0; i < 3; ++i)
            worker.addJob (i, 10 + i, presetSysEx (17, "Preset " + juce::String (i)), i == 1, "Renamed");
        int seen = 0;
        sim.setReplyFilter ([&seen, refused] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
        {
            TrevCommand q;
            if (! parseCommandMessage (request, q) || q.command != (juce::uint32) refused || replies.empty())
                return;
            // The count moves only on saves that have an answer, because the left side is tested
            // first. The second save belongs to job 1.
            if (refused == TREV_SAVE_PRESET && ++seen != 2)
                return;
            // The decoded request is sent back as its own answer with just the status changed, so
            // the command number still matches what the worker waits for.
            q.status = 5;
            TrevCommandCodec codec;
            codec.setModel (17);
            juce::MidiMessage answer;
            codec.buildCommandMessage (answer, q);
            replies = { answer };
        });
        ASSERT_TRUE (worker.startJob (TolmManageJobKind::WritePresets));
        ASSERT_TRUE (runToEnd());
        // The filter holds seen by reference, and seen ends with this loop pass, so the filter is
        // taken out before that.
        sim.setReplyFilter (nullptr);
        EXPECT_TRUE (worker.isJobDone (0)) << refused;
        EXPECT_FALSE (worker.isJobDone (1)) << refused;
        EXPECT_TRUE (worker.isJobDone (2)) << refused;
    }
}

TEST_F (WorkerSim, WritePresetsRefusesAnUnrelatedDumpAndTranslatesARelatedOne)
{
    connect();
    auto& worker = newWorker();
    worker.addJob (0, 20, presetSysEx (6, "Stranger"), false, {});
    // The length is given explicitly because the literal contains zero bytes, at which a plain
    // string would end.
    juce::MemoryBlock headerless ("\xF0\x00\x01\x74\x11\x78\x00\x00\xF7", 9);
    worker.addJob (1, 21, headerless, false, {});
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::WritePresets));
    ASSERT_TRUE (runToEnd());
    EXPECT_FALSE (worker.isJobDone (0));
    EXPECT_FALSE (worker.isJobDone (1));
    // Both jobs fail before anything is sent, so the unit sees no request for a dump that cannot
    // be used.
    EXPECT_EQ (sim.unit.getRequestCount(), 0u);

    sim.unit.clearRequestLog();
    auto& second = newWorker();
    // Model 16 differs from the unit's 17 but can be translated, through the function the fixture
    // registers in SetUp. The headers counted below must therefore carry 17, not 16.
    second.addJob (0, 22, presetSysEx (16, "Cousin"), false, {});
    ASSERT_TRUE (second.startJob (TolmManageJobKind::WritePresets));
    ASSERT_TRUE (runToEnd());
    EXPECT_TRUE (second.isJobDone (0));
    EXPECT_EQ (sim.unit.getPresetName (22), "Cousin");
    int headers = 0;
    for (const auto& e : sim.unit.getRequestLog())
        if (e.opcode == OP_PRESET_HEADER)
        {
            ++headers;
            EXPECT_EQ (e.model, 17);
        }
    EXPECT_EQ (headers, 1);
    EXPECT_EQ (sim.unit.getPresetImage (22).size(), (size_t) sim::SimulatedUnit::defaultPresetValues);
}

TEST_F (WorkerSim, WriteCabsWritesTheBlocksAndCachesWhatTheUnitConfirms)
{
    connect();
    auto& worker = newWorker();
    // The location packs bank and slot as bank * 1024 + slot: 2 * 1024 + 3 = 2051 is bank 2, slot
    // 3, the pair used for the name lookups below.
    worker.addJob (0, 2 * 1024 + 3, cabBlock ("Densiq Room", cabTagHighResolution), false, {});
    worker.addJob (1, 2 * 1024 + 4, cabBlock ("<EMPTY>", cabTagStandard), false, {});
    worker.addJob (2, 2 * 1024 + 5, cabBlock ("Short", cabTagStandard, 25), false, {});
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::WriteCabs));
    ASSERT_TRUE (runToEnd());

    EXPECT_TRUE (worker.isJobDone (0));
    EXPECT_TRUE (worker.isJobDone (1));
    EXPECT_FALSE (worker.isJobDone (2));
    EXPECT_EQ (sim.unit.getCabinetName (2, 3), "Densiq Room");
    EXPECT_EQ (sim.unit.getCabinetName (2, 4), "<EMPTY>");
    // A block named <EMPTY> is uploaded like any other cabinet; no clear request is sent in its
    // place.
    EXPECT_EQ (sim.unit.countRequests (OP_CLEAR_CAB_BY_BANK), 0);
    // Two uploads (the short block sends nothing) and one name read each.
    EXPECT_EQ (sim.unit.countRequests (OP_CAB_HEADER), 2);
    EXPECT_EQ (countCommands (TREV_GET_CABINET_NAME), 2);

    juce::String name;
    int code = -1;
    ASSERT_TRUE (sim.manager.getCabinetName (2, 3, name, code));
    EXPECT_EQ (name, "Densiq Room");
    // The code follows the block written: 1 for the one tagged high resolution, 0 for the empty
    // standard one.
    EXPECT_EQ (code, 1);
    ASSERT_TRUE (sim.manager.getCabinetName (2, 4, name, code));
    EXPECT_EQ (name, "<EMPTY>");
    EXPECT_EQ (code, 0);
}

TEST_F (WorkerSim, WriteCabsLeavesTheCacheAloneWhenTheUploadIsRefused)
{
    connect();
    juce::String before;
    int code = -1;
    // Notes what the cache holds before the run. Only the text is compared later, so the result of
    // the call does not matter here.
    sim.manager.getCabinetName (2, 6, before, code);
    auto& worker = newWorker();
    worker.addJob (0, 2 * 1024 + 6, cabBlock ("Never There", cabTagStandard), false, {});
    // Aims the single fault at the message that ends the upload, so the refusal comes after the
    // header and the data have gone out.
    sim.unit.aimFaultsAt (OP_CAB_END);
    sim.unit.failNextRequests (1, RESULT_BAD_IMAGE_CHECKSUM);
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::WriteCabs));
    ASSERT_TRUE (runToEnd());
    EXPECT_FALSE (worker.isJobDone (0));
    // The name is read back only after an accepted upload; without that read nothing new reaches
    // the cache.
    EXPECT_EQ (countCommands (TREV_GET_CABINET_NAME), 0);
    juce::String after;
    sim.manager.getCabinetName (2, 6, after, code);
    EXPECT_EQ (after, before);
}

TEST_F (WorkerSim, WriteNamModelsStoresTheModelAndItsMetadata)
{
    sim.unit.setNamSlotCount (64);
    connect();
    // Starts with 64 cleared records, so the name found in slot 5 at the end can only come from
    // the job.
    sim.manager.setNamModels (std::vector<NamModelRecord> (64, NamModelRecord::cleared()));

    auto& worker = newWorker();
    worker.addJob (0, 4, juce::MemoryBlock ("\xF0\x00\x01\x74\x11\x54\xF7", 7), false, {});
    worker.addJob (1, 5, namStream ("Edge Of Breakup"), true, "Renamed Model");
    // The progress when the second job's stream starts: the unreadable first
    // job has still moved it by its three steps.
    double progressAtSecond = -1.0;
    sim.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&)
    {
        juce::String text;
        // Takes the progress once, at the first model header; the negative start value marks it as
        // not yet taken.
        if (progressAtSecond < 0.0 && request.getRawDataSize() > 6 && request.getRawData()[5] == OP_NAM_HEADER)
            progressAtSecond = owner.get()->getProgress (text);
    });
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::WriteNamModels));
    ASSERT_TRUE (runToEnd());
    sim.setReplyFilter (nullptr);

    EXPECT_FALSE (worker.isJobDone (0));
    EXPECT_TRUE (worker.isJobDone (1));
    // Two jobs of three steps make six. The failed job accounts for three and the second job has
    // begun its first, so 4 / 6.
    EXPECT_NEAR (progressAtSecond, 4.0 / 6.0, 1e-9);
    EXPECT_EQ (sim.unit.countRequests (OP_NAM_HEADER), 1);
    EXPECT_TRUE (sim.unit.getNamSlotImage (4).empty());
    EXPECT_EQ (sim.unit.getNamSlotImage (5).size(), 16384u);
    EXPECT_EQ (countCommands (166), 1);

    NamModelRecord stored;
    ASSERT_TRUE (sim.manager.getNamModelMetadata (5, stored));
    EXPECT_EQ (stored.getName(), "Renamed Model");

    // Read back (kind 6): the slot's stream, which the editor reads as the model.
    auto& reader = newWorker();
    // Job 0 reads slot 5, just written, and job 1 slot 9, which nothing has written.
    reader.addJob (0, 5);
    reader.addJob (1, 9);
    ASSERT_TRUE (reader.startJob (TolmManageJobKind::ExportNamModels));
    ASSERT_TRUE (runToEnd());
    juce::MemoryBlock data;
    ASSERT_TRUE (reader.getJobData (0, data));
    EXPECT_EQ (data.getSize(), (size_t) NamModel::streamSize);
    auto model = std::make_unique<NamModelData>();
    juce::uint8 bank = 0;
    juce::uint16 slot = 0;
    ASSERT_TRUE (NamModel::readFromSysEx (data, *model, bank, slot));
    EXPECT_EQ (model->head.getName(), "Renamed Model");
    EXPECT_EQ (slot, 5);
    // A slot never written reads as an empty model.
    ASSERT_TRUE (reader.getJobData (1, data));
    ASSERT_TRUE (NamModel::readFromSysEx (data, *model, bank, slot));
    // The job for an unwritten slot still succeeds and delivers a readable stream; only the valid
    // field tells that no model is in it.
    EXPECT_EQ (model->valid, 0);
}
