// Kind 9 of the manager worker against the simulated unit: every block of a
// preset read into the block library, in the run's sub-folder.
#include "WorkerSim.h"

using workertest::WorkerSim;

namespace
{
struct BlockWorker : WorkerSim
{
    /** Preset 5 named `name`, with an amp, a shunt and a delay on its grid. */
    void storeGridPreset (const juce::String& name)
    {
        // The edits go to the current preset, so 5 is selected first and saved last. The grid is
        // cleared so that these three blocks are the only ones on it.
        sim.unit.frontPanelChangePreset (5);
        sim.unit.frontPanelClearGrid();
        sim.unit.frontPanelSetGridCell (0, (juce::uint16) ID_DISTORT1, 0);
        sim.unit.frontPanelSetGridCell (4, (juce::uint16) ID_SHUNT, 1);
        sim.unit.frontPanelSetGridCell (8, (juce::uint16) ID_DELAY1, 1);
        sim.unit.frontPanelRenamePreset (name);
        sim.unit.frontPanelSavePreset (5);
    }

    TolmManageThread& exportPreset5()
    {
        auto& worker = newWorker();
        worker.addJob (0, 5);
        EXPECT_TRUE (worker.startJob (TolmManageJobKind::ExportPresetBlocks));
        EXPECT_TRUE (runToEnd());
        return worker;
    }

    juce::Array<juce::File> libraryFiles() const
    {
        // Searches sub-folders too, because an export is stored two folders below the library
        // folder.
        return libraryFolder.findChildFiles (juce::File::findFiles, true, "*.blk");
    }
};
} // namespace

TEST_F (BlockWorker, ExportPresetBlocksPutsEveryBlockButShuntsInOneFolderOfThePreset)
{
    connect();
    storeGridPreset ("../x");
    auto& worker = exportPreset5();
    EXPECT_TRUE (worker.isJobDone (0));

    // The worker only collects the blocks; the items and files appear when the owner stores them,
    // after the run has ended.
    const auto outcome = owner.storeExportedBlocks (library);
    EXPECT_TRUE (outcome.succeeded());
    // Amp and delay from the grid plus Control and Performance, which are exported without being
    // placed there. The shunt is left out.
    EXPECT_EQ (outcome.written, 4);
    EXPECT_TRUE (sim.alerts.shown().empty());

    juce::StringArray names;
    for (int i = 0; i < library.getNumItems(); ++i)
    {
        const auto* item = library.getItem (i);
        names.add (item->getName());
        EXPECT_NE (item->getEffectType(), EFFECT_TYPE_SHUNT);
        EXPECT_TRUE (item->getNumDataChunks() > 0) << item->getName();
    }
    // Preset 5 is numbered from 1 with four digits, hence 0006. The item names keep "../x" as it
    // is; the folder name below loses the slash, so the preset's name cannot lead out of the
    // library.
    const juce::StringArray expected { "0006_../x-Amp", "0006_../x-Delay 1", "0006_../x-Control", "0006_../x-Performance" };
    EXPECT_EQ (names, expected) << names.joinIntoString (", ");

    const auto files = libraryFiles();
    ASSERT_EQ (files.size(), 4);
    for (const auto& file : files)
    {
        EXPECT_EQ (file.getParentDirectory().getFileName(), "0006_..x") << file.getFullPathName();
        // The path is the library folder, the run's folder, the preset's folder, then the file.
        EXPECT_EQ (file.getParentDirectory().getParentDirectory().getParentDirectory(), libraryFolder) << file.getFullPathName();
        EXPECT_TRUE (file.getParentDirectory().getParentDirectory().getFileName().matchesWildcard (juce::String ("????????") + "-??????", false));
    }
}

TEST_F (BlockWorker, ExportPresetBlocksMakesNothingWhenTheStatusTimesOut)
{
    connect();
    storeGridPreset ("Clean");
    sim.setReplyFilter ([] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        TrevCommand q;
        // The request still reaches the unit, but its answer is dropped, which to the manager
        // looks like a timeout.
        if (parseCommandMessage (request, q) && q.command == TREV_GET_STATUS)
            replies.clear();
    });
    auto& worker = exportPreset5();
    EXPECT_FALSE (worker.isJobDone (0));
    // The status comes before any block request, so without it not a single dump is asked for.
    EXPECT_EQ (sim.unit.countRequests (OP_REQUEST_BLOCK), 0);
    owner.storeExportedBlocks (library);
    EXPECT_EQ (library.getNumItems(), 0);
    EXPECT_TRUE (libraryFiles().isEmpty());
}

TEST_F (BlockWorker, ExportPresetBlocksWithABlockThatCannotBeReadIsNotDone)
{
    connect();
    storeGridPreset ("Clean");
    // Every dump of the delay is lost: its three tries fail.
    sim.setReplyFilter ([] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        const auto* d = request.getRawData();
        // The length check comes first, since bytes 5 to 7 are read. The block id is split into
        // two 7-bit bytes, low part first: 72 and 1 give 72 + 128 = 200.
        if (request.getRawDataSize() > 8 && d[5] == OP_REQUEST_BLOCK && (int) (d[6] | d[7] << 7) == ID_DELAY1)
            replies.clear();
    });
    auto& worker = exportPreset5();
    EXPECT_FALSE (worker.isJobDone (0));
    owner.storeExportedBlocks (library);
    juce::StringArray names;
    for (int i = 0; i < library.getNumItems(); ++i)
        names.add (library.getItem (i)->getName());
    // The run goes on past the lost block: the job is not done, yet the amp that was read is still
    // handed over and stored.
    EXPECT_FALSE (names.contains ("0006_Clean-Delay 1"));
    EXPECT_TRUE (names.contains ("0006_Clean-Amp"));
}

TEST_F (BlockWorker, WithoutALibraryNothingIsHandedOver)
{
    // Set before the worker is made in exportPreset5. The job then still counts as done, but there
    // is nothing to take from the worker.
    withLibrary = false;
    connect();
    storeGridPreset ("Clean");
    auto& worker = exportPreset5();
    EXPECT_TRUE (worker.isJobDone (0));
    EXPECT_TRUE (worker.takeExportedBlocks().empty());
}
