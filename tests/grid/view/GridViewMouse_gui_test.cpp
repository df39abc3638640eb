// The tiles, cables and handles on a real window: the mouse paths that need
// a component on screen (button states, drags, the context menu).

#include "grid/view/CableComponent.h"
#include "view/GridViewFixture.h"

using namespace gridview;

namespace
{
/** Puts the component on the desktop for the test's lifetime. */
struct OnScreen
{
    // Keeps only a reference, so the component must be declared first. It is then destroyed last,
    // after the destructor here has taken it off the desktop. The style flags of 0 ask for a plain
    // window without a title bar or buttons.
    explicit OnScreen (juce::Component& c) : component (c)
    {
        component.setTopLeftPosition (40, 40);
        component.addToDesktop (0);
        component.setVisible (true);
    }
    ~OnScreen() { component.removeFromDesktop(); }
    juce::Component& component;
};

// Counts only the start and the end of a drag; where the handle went is read from the handle
// itself.
struct SliderLog : GridSliderComponent::Listener
{
    int started = 0, ended = 0;
    void gridSliderDragStarted (GridSliderButton&) override { ++started; }
    void gridSliderDragged (GridSliderButton&) override {}
    void gridSliderDragEnded (GridSliderButton&) override { ++ended; }
};
} // namespace

TEST (GridViewMouse, AClickSelectsACable)
{
    const auto& grid = embeddedSkin().grid;
    CableComponent cable (grid.cableThickness, grid.cableColour, grid.cableColourSelected, 8);
    cable.setClickingTogglesState (true);
    // Makes the press itself the click, which is why the test can check the toggle state without
    // sending a mouseUp.
    cable.setTriggeredOnMouseDown (true);
    cable.setEndPoints ({ 0, 10 }, { 40, 10 });
    OnScreen screen (cable);

    cable.mouseDown (mouseAt (cable, { 20.0f, 2.0f }, juce::ModifierKeys::leftButtonModifier, 1));
    EXPECT_TRUE (cable.getToggleState());
    EXPECT_FALSE (cable.wasDoubleClicked());
}

TEST (GridViewMouse, ARightClickOpensTheBlockMenuUnlessItIsDisabled)
{
    auto& skin = embeddedSkin();
    Recorder recorder;
    QvBlockComponent tile (0, 2, { 0, 0, 66, 49 }, &skin.depot, { nullptr, &recorder, &recorder });
    tile.setBlockId (58);
    OnScreen screen (tile);

    // The upper 16 bits carry the block id, so the faked choice must reach the command target as
    // 70, not as the 58 the tile already holds.
    recorder.menuResult = 2000 | (70 << 16);
    // The release of the right button opens the menu; no press is sent before it.
    tile.mouseUp (mouseAt (tile, { 10.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (recorder.menusShown, 1);
    EXPECT_EQ (recorder.log, std::vector<juce::String> { "insert block 70" });

    // A left release must open nothing either. The one check at the end covers this and the
    // disabled menu, as the count has to stay at 1 through both.
    tile.mouseUp (mouseAt (tile, { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
    tile.disableContextMenu();
    tile.mouseUp (mouseAt (tile, { 10.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (recorder.menusShown, 1);
}

TEST (GridViewMouse, AHandleStaysOnItsStripAndASecondPressDoesNotRestartTheDrag)
{
    GridSliderComponent slider ("rowSelector", true, embeddedSkin().grid.rowSelector.handleImage, { 0, 0, 16, 49 });
    slider.setSize (16, 358);
    juce::Array<juce::Rectangle<int>> slots;
    // The last slot ends at 19 + 270 + 49 = 338, so the strip of 358 leaves 20 pixels below it for
    // the handle to run into.
    for (int j = 0; j < 4; ++j)
        slots.add ({ 0, 19 + 90 * j, 66, 49 });
    slider.setSlots (slots);
    SliderLog log;
    slider.addListener (&log);
    OnScreen screen (slider);
    auto& handle = *slider.getHandle (1);

    handle.mouseDown (mouseAt (handle, { 8.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier));
    // The handle is already being dragged, so this press must not tell the listener of a second
    // start.
    handle.mouseDown (mouseAt (handle, { 8.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (log.started, 1);

    // Far to the right and below the strip: held at x 0 and the strip's end.
    const auto far = juce::Point<float> (60.0f, 20.0f + 600.0f);
    const auto now = juce::Time::getCurrentTime();
    // Built by hand because mouseAt uses one point for both positions. Here the press was at (8,
    // 20) and the mouse is now at (60, 620), so the drag is 52 to the right and 600 down.
    const juce::MouseEvent drag (juce::Desktop::getInstance().getMainMouseSource(), far,
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &handle, &handle,
                                 now, { 8.0f, 20.0f }, now, 1, false);
    handle.mouseDrag (drag);
    EXPECT_EQ (handle.getX(), 0);
    EXPECT_EQ (handle.getBottom(), 358);
    // Held with its bottom at 358, the handle has its top at 309, which is inside slot 3 at 289 to
    // 338.
    EXPECT_EQ (handle.getCurrentIndex(), 3);

    handle.mouseUp (mouseAt (handle, { 8.0f, 20.0f }, juce::ModifierKeys()));
    EXPECT_EQ (log.ended, 1);
    EXPECT_EQ (handle.getCurrentIndex(), 1);
    EXPECT_FALSE (handle.isBeingDragged());
}
