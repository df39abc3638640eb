// Quick Build: the order of its tiles, the availability check and its
// interval, and what its tiles refuse. Headless, on the embedded skin, with
// a fake unit and the manual clock.
#include "QuickBuildFixture.h"

#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "widgets/VYXLabelComponent.h"

#include <gtest/gtest.h>

namespace
{
using quickbuild::PanelFixture;

// Follows Quick Build from the blocks a unit offers to the state of its tiles. The panel collects
// and sorts the offered blocks, showAvailableBlocks puts them on the tiles in that order, and
// refreshAvailability then compares them with the unit's grid. Tests steer this by changing the
// fake unit's offered, placed and refused sets and moving the manual clock. The offered set must
// be filled before the panel is shown, and a later change to the grid is noticed only by a refresh
// made after the interval has passed.
juce::String nameOf (int id)
{
    juce::String name;
    blockDisplayName (id, name);
    return name;
}

TEST (QuickBuildOrder, InputsAndOutputsByIdFirstThenTheRestByName)
{
    struct Case { QuickBuildPanel::Entry a, b; bool before; };
    const Case cases[] = {
        { { "Output 1", 42 }, { "Input 1", 37 }, false },   // both in 37..45: by id
        { { "Zeta", 40 }, { "Alpha", 100 }, true },         // one of them: by id
        { { "Alpha", 100 }, { "Zeta", 44 }, false },
        { { "Amp", 58 }, { "Cab", 62 }, true },             // otherwise by name
        { { "Reverb", 66 }, { "Cab", 62 }, false },
        { { "amp", 58 }, { "Zeta", 62 }, false },           // by character code: lower case after upper
    };
    for (const auto& c : cases)
        EXPECT_EQ (QuickBuildPanel::comesBefore (c.a, c.b), c.before) << c.a.name << " / " << c.b.name;

    PanelFixture f;
    // 46 lies just above the range sorted by id, so it must appear among the named blocks although
    // its number is close to the others.
    f.unit.offered = { 66, 42, 58, 37, 62, 46, 38, 999 };
    f.panel->collectBlockTypes();
    std::vector<int> ids;
    for (const auto& e : f.panel->getBlockList())
        ids.push_back (e.blockId);
    ASSERT_EQ (ids.size(), 7u);   // 999 is beyond the block ids Quick Build offers
    EXPECT_EQ (std::vector<int> (ids.begin(), ids.begin() + 3), (std::vector<int> { 37, 38, 42 }));
    // The first three entries are in id order, so the name check starts with the pair at positions
    // 3 and 4. The comparison is case-sensitive, matching the order by character code above.
    for (size_t i = 4; i < ids.size(); ++i)
        EXPECT_LT (nameOf (ids[i - 1]).compare (nameOf (ids[i])), 0) << ids[i - 1] << " " << ids[i];
}

TEST (QuickBuildPanel, MoreBlocksThanTilesLeavesTheRestUnshownAndEmptyTilesStayDisabled)
{
    PanelFixture f;
    // Offers 173 ids, more than the 6 x 18 = 108 tiles can show.
    for (int id = 37; id <= 209; ++id)
        f.unit.offered.insert (id);
    f.panel->showAvailableBlocks();
    const auto& list = f.panel->getBlockList();
    ASSERT_GT (list.size(), (size_t) QuickBuildPanel::tileCount);
    for (int n = 0; n < QuickBuildPanel::tileCount; ++n)
        ASSERT_EQ (f.tile (n).getBlockId(), list[(size_t) n].blockId) << n;

    PanelFixture few;
    platform::ManualClock clock;
    few.unit.offered = { 37, 58, 62 };
    few.panel->showAvailableBlocks();
    EXPECT_TRUE (few.panel->isVisible());
    few.panel->refreshAvailability();
    // Three blocks are offered, so tiles 0 to 2 are in use and the others must remain disabled
    // after a refresh too.
    for (int n = 0; n < QuickBuildPanel::tileCount; ++n)
    {
        EXPECT_EQ (few.tile (n).isEnabled(), n < 3) << n;
        EXPECT_EQ (few.tile (n).isActive(), n < 3) << n;
    }
    // A shown block carries its instance number: Cab (62) is the first cab.
    EXPECT_EQ (few.tile (2).getBlockState().readInt32 (8), 0);
    EXPECT_EQ (few.tile (2).getBlockInfoMode(), 1);
}

TEST (QuickBuildPanel, APlacedBlockIsDisabledAfterTheIntervalAndEnabledWhenRemoved)
{
    // Rate r: the check runs only once more than r x 100 ms have passed.
    for (int rate : { 1, 2, 3 })
    {
        platform::ManualClock clock;
        PanelFixture f (rate);
        // Rate 2 gives 200 ms: a refresh at exactly 200 still leaves the tile as it was, one at
        // 201 updates it.
        const juce::uint32 interval = (juce::uint32) rate * 100;
        f.unit.offered = { 58, 62 };
        f.panel->showAvailableBlocks();
        f.panel->refreshAvailability();
        // Sorted by name, 58 takes tile 0 and 62 takes tile 1.
        auto& amp = f.tile (0);
        ASSERT_EQ (amp.getBlockId(), 58);
        EXPECT_TRUE (amp.isEnabled());

        f.unit.placed = { 58 };
        clock.advance (interval);
        f.panel->refreshAvailability();
        EXPECT_TRUE (amp.isEnabled()) << rate;   // not more than the interval yet
        clock.advance (1);
        f.panel->refreshAvailability();
        EXPECT_FALSE (amp.isEnabled()) << rate;
        EXPECT_FALSE (amp.isActive()) << rate;   // the bypassed look
        EXPECT_TRUE (f.tile (1).isEnabled()) << rate;

        f.unit.placed.clear();
        // The two tiles swap roles in one refresh: 58 has left the grid and comes back, while 62
        // is refused without being placed.
        f.unit.refused = { 62 };   // the device manager may say no as well
        // The previous check restarted the wait, so the full interval and one more millisecond
        // must pass again.
        clock.advance (interval + 1);
        f.panel->refreshAvailability();
        // The fake unit accepts a block only for option -1, so an enabled tile also shows which
        // option the panel asks with.
        EXPECT_TRUE (amp.isEnabled()) << rate;
        EXPECT_TRUE (amp.isActive()) << rate;
        EXPECT_FALSE (f.tile (1).isEnabled()) << rate;
    }
}

TEST (QuickBuildPanel, AHiddenPanelDoesNoRefreshWork)
{
    platform::ManualClock clock;
    PanelFixture f;
    f.unit.offered = { 58 };
    f.panel->showAvailableBlocks();
    f.panel->hide();
    EXPECT_FALSE (f.panel->isVisible());
    EXPECT_FALSE (f.panel->getWantsKeyboardFocus());
    // Far beyond the 100 ms of rate 1, so being hidden is the sole reason for doing nothing.
    clock.advance (1000);
    f.panel->refreshAvailability();
    // The fake unit counts each time its grid is read, which makes skipped work visible.
    EXPECT_EQ (f.unit.gridReads, 0);

    // While communication is suspended the interval reads 0: no work either.
    f.panel->showAvailableBlocks();
    // The panel is visible again here, so the cleared interval alone must stop the check. The
    // counter has stayed at 0 throughout and needs no reset.
    f.settings.clearPollIntervals();
    clock.advance (1000);
    f.panel->refreshAvailability();
    EXPECT_EQ (f.unit.gridReads, 0);
}

TEST (QuickBuildPanel, TilesTakeNoDropsFilesOrContextMenuAndDragAsQuickBlocks)
{
    PanelFixture f;
    f.unit.offered = { 58 };
    f.panel->showAvailableBlocks();
    auto& tile = f.tile (0);
    // A plain tile outside the panel acts as the drag source.
    QvBlockComponent other (0, 0, { 0, 0, 66, 49 }, nullptr);

    for (const char* description : { QvBlockComponent::quickBlockDrag, QvBlockComponent::gridBlockDrag })
    {
        const juce::DragAndDropTarget::SourceDetails details (description, &other, {});
        EXPECT_FALSE (tile.isInterestedInDragSource (details)) << description;
    }
    EXPECT_FALSE (tile.isInterestedInFileDrag ({ "/tmp/a.blk" }));
    EXPECT_FALSE (tile.isContextMenuEnabled());
    EXPECT_EQ (tile.getDragDescription(), QvBlockComponent::quickBlockDrag);
    EXPECT_EQ (tile.getRadioGroupId(), 2);
    // Together with the shared radio group, a click selects this tile and deselects the others in
    // its group.
    EXPECT_TRUE (tile.getClickingTogglesState());
}

TEST (QuickBuildPanel, TilesArePlacedFromTheSkinAtTheirSpacing)
{
    PanelFixture f;
    EXPECT_EQ (f.panel->getBounds(), juce::Rectangle<int> (0, 522, 1280, 410));
    EXPECT_EQ (f.panel->getUnscaledBounds(), juce::Rectangle<int> (0, 522, 1280, 410));
    juce::Rectangle<int> first, last, out;
    ASSERT_TRUE (f.panel->getTileBounds (0, 0, first));
    // Row 5 and column 17 are the last valid ones; the next row, the next column and a negative
    // row are refused with false.
    ASSERT_TRUE (f.panel->getTileBounds (5, 17, last));
    EXPECT_FALSE (f.panel->getTileBounds (6, 0, out));
    EXPECT_FALSE (f.panel->getTileBounds (0, 18, out));
    EXPECT_FALSE (f.panel->getTileBounds (-1, 0, out));
    ASSERT_TRUE (f.panel->getTileBounds (1, 2, out));
    // Column 2 must lie exactly twice as far from column 0 as column 1 does, so the horizontal
    // spacing is even and free of rounding drift.
    EXPECT_EQ (out.getX() - first.getX(), 2 * (f.panel->getTile (0, 1)->getX() - first.getX()));
    // The calculated bounds must agree with where the tile component really sits.
    EXPECT_EQ (f.panel->getTile (1, 2)->getBounds(), out);
    // Every tile lies inside the panel and no two overlap.
    EXPECT_TRUE (f.panel->getLocalBounds().contains (first.getUnion (last)));
    // One neighbour to the right and one below are enough, given that the tiles are evenly spaced.
    EXPECT_FALSE (first.intersects (f.panel->getTile (0, 1)->getBounds()));
    EXPECT_FALSE (first.intersects (f.panel->getTile (1, 0)->getBounds()));
    ASSERT_NE (f.panel->getTitleLabel(), nullptr);
    EXPECT_EQ (f.panel->getTitleLabel()->getText(), "Quick Build");
    ASSERT_NE (f.panel->getDescriptionLabel(), nullptr);
}
} // namespace
