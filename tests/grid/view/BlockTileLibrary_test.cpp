// A block file dropped on a tile goes through the program's block library.

#include "model/library/LibraryFixtures.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "support/TempFolder.h"
#include "view/GridViewFixture.h"

using namespace gridview;

namespace
{
struct LibraryDrop : ::testing::Test
{
    // The library is pointed at its folder before put() or a test writes a file there, so both
    // tests begin without the dropped file as an item and the drop itself has to bring it in.
    void SetUp() override
    {
        library.configureForStartup ({ folder });
        library.setDevice (17, 13, 0);
    }

    // Writes a stored block into the library's own folder and hands back the full path, which the
    // tests use both as the dropped path and as the key for findItemByPath().
    juce::String put (int effectType, const juce::String& name, const juce::String& file)
    {
        const auto path = folder.getChildFile (file).getFullPathName();
        EXPECT_TRUE (librarytest::storedBlock (effectType, name)->writeFile (path));
        return path;
    }

    // Declaration order matters from here on: folder is built from temp, files holds the library,
    // and tile takes the addresses of recorder and files, so each must exist before its user and
    // outlive it.
    platform::ScriptedAlertService alerts;
    testsupport::TempFolder temp;
    juce::File folder = temp.folder.getChildFile ("Library");
    TQ5BlockLibraryManager library;
    LibraryTileFiles files { library };
    Recorder recorder;
    QvBlockComponent tile { 2, 6, { 0, 0, 66, 49 }, &embeddedSkin().depot, { nullptr, &recorder, &files } };
};
} // namespace

TEST_F (LibraryDrop, OneBlockFileBecomesAnItemAndIsInsertedAtTheCell)
{
    tile.setListener (&recorder);
    const auto path = put (10, "Lead", "lead.blk");

    tile.filesDropped ({ path }, 5, 5);

    ASSERT_EQ (library.getNumItems(), 1);
    const auto* item = library.findItemByPath (path);
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->getName(), "Lead");
    // The expected number is read from the item the drop created, so the test does not depend on
    // how the library numbers its items.
    EXPECT_EQ (recorder.log, (std::vector<juce::String> { "select cell 2,6 now",
                                                          "library insert " + juce::String (item->getItemNumber()) }));
    EXPECT_TRUE (alerts.shown().empty());
}

TEST_F (LibraryDrop, AFileTheLibraryRefusesIsReportedAndInsertsNothing)
{
    tile.setListener (&recorder);
    const auto path = folder.getChildFile ("broken.blk");
    ASSERT_TRUE (path.replaceWithText ("broken"));

    tile.filesDropped ({ path.getFullPathName() }, 5, 5);

    // The log stays empty altogether: a refused file must not even move the selection to the cell,
    // which a successful drop does first.
    EXPECT_TRUE (recorder.log.empty());
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].title, "Block Libary Insert");
    EXPECT_EQ (alerts.shown()[0].message, path.getFullPathName() + ": Not a valid block file (bad checksum)");
    EXPECT_EQ (library.getNumItems(), 0);
}
