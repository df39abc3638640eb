// "Library Load" end to end: the operation's step starts job 12 on the real
// job thread, which reads the library folder while this (message) thread keeps
// ticking and using the library; the items change only when the job hands its
// list back.
#include "ThreadSim.h"

#include "device/state/manager/DeviceManagerEvent.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using statetest::ThreadSim;

namespace
{
// The job threads are given the same library object that the tests use, so each test sees directly
// what a reload does to it.
struct LibraryReload : ::testing::Test
{
    ThreadSim sim;
    testsupport::TempFolder temp;
    juce::File folder = temp.folder.getChildFile ("Library");
    TQ5BlockLibraryManager library;

    void SetUp() override
    {
        library.configureForStartup ({ folder });
        library.setDevice (17, 13, 0);
        sim.threads.setBlockLibrary (&library);
    }

    // Even numbers become blocks of type 10 and odd ones of type 13, spread over three subfolders:
    // B119 is of type 13 and lies in sub2. A failed assertion here leaves only this helper, and
    // the calling test goes on.
    void writeBlocks (int count, const juce::String& prefix)
    {
        for (int i = 0; i < count; ++i)
        {
            BlockData block (i % 2 == 0 ? 10 : 13);
            block.setName (prefix + juce::String (i));
            block.setDeviceModel (17, 13, 0);
            ASSERT_TRUE (block.writeFile (folder.getChildFile ("sub" + juce::String (i % 3))
                                              .getChildFile (prefix + juce::String (i) + ".blk").getFullPathName()));
        }
    }
};
} // namespace

TEST_F (LibraryReload, TheJobReadsTheFolderWhileTheMessageThreadKeepsUsingTheLibrary)
{
    ASSERT_TRUE (sim.connect());
    writeBlocks (120, "B");
    // Two bytes are no valid block: the file must show up as a logged error and not among the 120
    // items.
    ASSERT_TRUE (folder.getChildFile ("broken.blk").replaceWithText ("xy"));
    // This item and the link below exist only in memory. The finished load replaces the whole
    // list, so neither may be left at the end.
    library.addItemUnchecked (std::make_unique<BlockData> (10), true, false);
    library.setLink (70, -1, 1);
    // Lies beside the library folder, not in it, so the reload does not pick it up.
    const auto outside = temp.folder.getChildFile ("drop.blk");
    {
        BlockData drop (10);
        drop.setDeviceModel (17, 13, 0);
        ASSERT_TRUE (drop.writeFile (outside.getFullPathName()));
    }

    ASSERT_TRUE (sim.manager.queueLibraryLoad());
    ASSERT_TRUE (sim.tickUntil ([&]
    {
        // What the tick, a tile drop and the editor do meanwhile.
        library.findLink (70, -1);
        library.findItemByName (10, "B0");
        library.hasLoggedErrors();
        // This condition runs between ticks on the message thread. Whenever it finds the reload
        // under way, loading a file and saving must both be refused.
        if (library.isReloading())
        {
            BlockLibraryResult result;
            juce::String message;
            EXPECT_EQ (library.loadBlockFile (outside.getFullPathName(), result, message), 0);
            EXPECT_EQ (result, blockLibraryBusy);
            EXPECT_TRUE (library.saveModifiedItems().refusedWhileReloading);
        }
        // The event alone does not end the wait; the queue must be empty too and no event pending.
        return sim.countEvents (DME_LIBRARY_LOAD_FINISHED) > 0 && sim.idle();
    }));

    EXPECT_FALSE (library.isReloading());
    EXPECT_EQ (library.getNumItems(), 120);
    EXPECT_TRUE (library.getLinks().empty());
    EXPECT_TRUE (library.hasLoggedErrors());
    EXPECT_NE (library.findItemByName (13, "B119"), nullptr);
    EXPECT_EQ (sim.countEvents (DME_LIBRARY_LOAD_STARTED), 1);
}

TEST_F (LibraryReload, AStoppedReloadLeavesTheItemsAndTheirEdits)
{
    ASSERT_TRUE (sim.connect());
    writeBlocks (300, "S");
    auto edited = std::make_unique<BlockData> (10);
    edited->setName ("Unsaved");
    const int n = library.addItemUnchecked (std::move (edited), true, false);

    // As the editor's teardown does: the job is joined before the last save.
    PresetStateMachine op;
    // Starts the job directly, without the manager's queue. The operation object is local, so the
    // job has to be joined before the test returns.
    ASSERT_TRUE (sim.threads.startJob (VyxStepCode::block_lib_read, 12, 0, op));
    EXPECT_TRUE (library.isReloading());
    ASSERT_TRUE (sim.threads.stopJob (4000));
    EXPECT_FALSE (library.isReloading());
    // The test runs no tick between start and stop, so the 300 files on disk must not have
    // replaced the one item in memory.
    ASSERT_EQ (library.getNumItems(), 1);
    ASSERT_NE (library.findItemByNumber (n), nullptr);
    // The edit mark has to survive the stopped reload, since the save that follows depends on it;
    // that save then clears it.
    EXPECT_TRUE (library.findItemByNumber (n)->modified);
    EXPECT_TRUE (library.saveModifiedItems().succeeded());
    EXPECT_FALSE (library.findItemByNumber (n)->modified);
}
