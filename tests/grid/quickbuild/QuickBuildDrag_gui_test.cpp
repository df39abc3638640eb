// Dragging a Quick Build tile: on screen, inside the drag container, a tile
// drags as "Quick Block", and the grid's tile that receives it from the
// Quick Build tile selects its cell and inserts that block there.
#include "QuickBuildFixture.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct Host : juce::Component, juce::DragAndDropContainer
{
};

TEST (QuickBuildDrag, ATileDragsAsQuickBlockWhichAGridTileInsertsAtItsCell)
{
    quickbuild::PanelFixture f;
    f.unit.offered = { 37, 58 };

    Host host;
    host.setBounds (0, 0, 1280, 932);
    host.addAndMakeVisible (*f.panel);
    host.addToDesktop (0);
    host.setVisible (true);
    f.panel->showAvailableBlocks();
    f.panel->refreshAvailability();

    // The grid's tile at row 2, column 5, as the grid sets it up.
    gridview::Recorder recorder;
    QvBlockComponent target (2, 5, { 500, 100, 66, 49 }, &gridview::embeddedSkin().depot,
                             BlockTileServices { nullptr, &recorder, nullptr });
    target.addAcceptedDragDescription (QvBlockComponent::gridBlockDrag);
    target.addAcceptedDragDescription (QvBlockComponent::quickBlockDrag);
    target.setListener (&recorder);
    host.addAndMakeVisible (target);

    auto& amp = f.tile (1);
    ASSERT_EQ (amp.getBlockId(), 58);
    // JUCE starts a drag only for a real mouse drag, which a test cannot
    // make: the drop is handed to the grid's tile as the container would.
    EXPECT_EQ (amp.getDragDescription(), QvBlockComponent::quickBlockDrag);
    EXPECT_EQ (juce::DragAndDropContainer::findParentDragContainerFor (&amp), &host);

    const juce::DragAndDropTarget::SourceDetails details (amp.getDragDescription(), &amp, { 10, 10 });
    EXPECT_TRUE (target.isInterestedInDragSource (details));
    target.itemDropped (details);
    EXPECT_EQ (recorder.log, (std::vector<juce::String> { "select cell 2,5 now", "insert block 58" }));

    host.removeFromDesktop();
}
} // namespace
