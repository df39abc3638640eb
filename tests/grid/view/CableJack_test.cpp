/*
 * Checks the two parts the grid is wired with: cables, which are curved buttons between two cells,
 * and jacks, which sit on a tile's edge and show what a click would do. Positions come from the
 * embedded skin, and the expected values are worked out separately from its spacing and from a
 * curve computed in the test. Mouse events are handed straight to the components, with no window
 * or grid involved. A jack reaches the grid's state through its tile's listener, which is the
 * recorder here, so the recorder's answers decide how the jack behaves.
 */
#include "grid/view/CableComponent.h"
#include "view/GridViewFixture.h"

#include <cmath>

using namespace gridview;

namespace
{
/** A cable as the grid makes it, between two cells of the embedded skin. */
std::unique_ptr<CableComponent> gridCable (int fromRow, int fromColumn, int toRow, int toColumn)
{
    const auto& grid = embeddedSkin().grid;
    // The last argument is the radius around each end that is left to the jacks: half of a 16
    // pixel jack, hence 8.
    auto cable = std::make_unique<CableComponent> (grid.cableThickness, grid.cableColour, grid.cableColourSelected,
                                                   grid.jackInput.jackWidth / 2);
    cable->setJacks ({ fromRow, fromColumn }, { toRow, toColumn });
    // A cable runs from the output side of its first cell (false) to the input side of its second
    // (true); swapping the flags would stretch it across both cells instead of the gap.
    cable->setEndPoints (grid.jackPoint (fromRow, fromColumn, false), grid.jackPoint (toRow, toColumn, true));
    return cable;
}

/** The cable's centre line, worked out independently: a cubic from start to
    end whose inner control points lie half the width in, at the ends' heights. */
juce::Point<float> onCurve (juce::Point<float> a, juce::Point<float> d, float t)
{
    // Half the width is rounded down to a whole pixel. For a 40 pixel gap m is 20, so both inner
    // points share the same x and the curve is steepest in the middle.
    const float m = std::floor ((d.x - a.x) / 2.0f);
    const juce::Point<float> b (a.x + m, a.y), c (d.x - m, d.y);
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}
} // namespace

TEST (Cable, SpansItsCellsWithRoomForItsThickness)
{
    const auto& grid = embeddedSkin().grid;
    auto cable = gridCable (0, 4, 3, 5);
    // With the skin's spacing these are (510, 44) and (550, 314). The cable is as wide as the 40
    // pixel gap and gets 2 pixels above and below for its thickness: 270 + 4 = 274 high, starting
    // at y 42.
    const auto start = grid.jackPoint (0, 4, false), end = grid.jackPoint (3, 5, true);

    EXPECT_EQ (start, juce::Point<int> (20 + 4 * 106 + 66, 20 + 24)); // 24.5 rounds to even
    EXPECT_EQ (end, juce::Point<int> (20 + 5 * 106, 20 + 3 * 90 + 24));
    EXPECT_EQ (cable->getBounds(), juce::Rectangle<int> (start.x, start.y - 2, 40, 3 * 90 + 4));

    // Upward cables take the same room.
    auto up = gridCable (3, 4, 0, 5);
    // The first jack is now the lower one, so the top edge has to come from the smaller of the two
    // heights and not from the start point.
    EXPECT_EQ (up->getHeight(), 3 * 90 + 4);
    EXPECT_EQ (up->getY(), start.y - 2);
}

TEST (Cable, TakesTheMouseOnlyAlongItsCurveAndAwayFromItsEnds)
{
    auto cable = gridCable (0, 4, 1, 5);
    const auto origin = cable->getPosition().toFloat();
    // End points are kept in the parent's coordinates while hitTest() works in the cable's own, so
    // the position is subtracted. Here a becomes (0, 2) and d becomes (40, 92).
    const auto a = cable->getStartPoint().toFloat() - origin, d = cable->getEndPoint().toFloat() - origin;
    const float endRadius = (float) cable->getEndRadius();
    ASSERT_EQ (cable->getEndRadius(), 8);

    // Points across the curve at its middle, along the normal.
    const auto middle = onCurve (a, d, 0.5f);
    // The direction at the middle is taken from two nearby points on the curve. Turning it by 90
    // degrees and dividing by its length gives a unit normal, so the offsets below are true
    // pixels.
    const auto tangent = onCurve (a, d, 0.51f) - onCurve (a, d, 0.49f);
    const auto normal = juce::Point<float> (tangent.y, -tangent.x) / tangent.getDistanceFromOrigin();
    const struct
    {
        float offset;
        bool hit;
    } across[] = { { 0.0f, true }, { 2.5f, true }, { -2.5f, true }, { 6.0f, false }, { -6.0f, false }, { 12.0f, false } };

    for (const auto& c : across)
    {
        // hitTest() takes whole pixels, so each point is rounded. Offsets of 2.5 and 6 stay far
        // enough from the edge of the band for that rounding not to change the answer.
        const auto p = middle + normal * c.offset;
        EXPECT_EQ (cable->hitTest (juce::roundToInt (p.x), juce::roundToInt (p.y)), c.hit) << "offset " << c.offset;
    }

    // Points on the curve: within the end radius of either end they belong to the jacks.
    for (const float t : { 0.0f, 0.02f, 0.05f, 0.1f, 0.2f, 0.5f, 0.8f, 0.9f, 0.95f, 0.98f, 1.0f })
    {
        const auto p = onCurve (a, d, t);
        const int x = juce::roundToInt (p.x), y = juce::roundToInt (p.y);
        const juce::Point<float> pixel ((float) x, (float) y);
        // The distance is cut to a whole number before the comparison: 8.9 becomes 8 and still
        // belongs to the jack, and the cable takes over from 9.
        const bool farFromEnds = (int) pixel.getDistanceFrom (a) > endRadius && (int) pixel.getDistanceFrom (d) > endRadius;
        if (! cable->getHitOutline().contains (pixel, 1.0f))
            continue; // a pixel that rounding put off the band says nothing about the ends
        EXPECT_EQ (cable->hitTest (x, y), farFromEnds) << "t " << t;
    }

    // The loop may skip points, so these fixed ones make sure that a hit and a miss at each end
    // are really tested. The last two lie one pixel from their end.
    EXPECT_TRUE (cable->hitTest (juce::roundToInt (middle.x), juce::roundToInt (middle.y)));
    EXPECT_FALSE (cable->hitTest (1, 2));  // at the start
    EXPECT_FALSE (cable->hitTest (39, 92)); // at the end
}

TEST (Cable, PaintsInItsColourAndTheSelectedColourWhenToggled)
{
    // Both cells are in row 1, so the cable is a level line, 40 wide and 4 high, and pixel (20, 2)
    // lies on its centre.
    auto cable = gridCable (1, 4, 1, 5);
    const int y = cable->getHeight() / 2;
    EXPECT_EQ (snapshot (*cable).getPixelAt (20, y), juce::Colour (0xffc6c6c6));
    cable->setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (snapshot (*cable).getPixelAt (20, y), juce::Colour (0xffffbc00));
}

TEST (Cable, ADoubleClickRaisesTheFlagAndBroadcastsOnce)
{
    struct Counter : juce::ChangeListener
    {
        int messages = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
    } counter;

    auto cable = gridCable (1, 4, 1, 5);
    cable->addChangeListener (&counter);

    cable->mouseDown (mouseAt (*cable, { 20.0f, 2.0f }, juce::ModifierKeys::leftButtonModifier, 1));
    // Change messages are normally delivered later by the message loop; this delivers any that are
    // waiting at once, so a count of 0 means none was sent.
    cable->dispatchPendingMessages();
    EXPECT_FALSE (cable->wasDoubleClicked());
    EXPECT_EQ (counter.messages, 0);

    // mouseUp() is protected in juce::Button but public in juce::Component. The call through the
    // base is virtual, so the button's own handling still runs and the first click is finished
    // before the second press.
    static_cast<juce::Component&> (*cable).mouseUp (mouseAt (*cable, { 20.0f, 2.0f }, juce::ModifierKeys(), 1));
    // The click count of 2 on the press is what raises the flag; no second release is needed.
    cable->mouseDown (mouseAt (*cable, { 20.0f, 2.0f }, juce::ModifierKeys::leftButtonModifier, 2));
    cable->dispatchPendingMessages();
    EXPECT_TRUE (cable->wasDoubleClicked());
    EXPECT_EQ (counter.messages, 1);
    cable->removeChangeListener (&counter);
}

namespace
{
// An input jack on the tile at row 1, column 4. The jack refers to the tile and the tile to the
// recorder, so they are declared in the reverse order of that dependence.
struct JackRig
{
    JackRig() : tile (1, 4, skin.grid.cellBounds (1, 4), &skin.depot), jack (tile, true)
    {
        tile.setListener (&recorder);
        jack.setBounds (skin.grid.jackBounds (1, 4, true));
        jack.applySettings (skin.grid.jackInput);
    }

    EmbeddedGridSkin& skin = embeddedSkin();
    Recorder recorder;
    QvBlockComponent tile;
    JackComponent jack;
};
} // namespace

TEST (Jack, SitsOnTheCellEdgeAndPaintsItsPlaceInTheGesture)
{
    JackRig r;
    const auto& s = r.skin.grid.jackInput;
    // The jack starts 15 pixels left of the cell and is 16 wide, so it overlaps the cell by one
    // pixel. The output jack mirrors this, starting on the cell's last column at 65 of 66.
    EXPECT_EQ (r.jack.getBounds(), juce::Rectangle<int> (20 + 4 * 106 - 15, 20 + 90 + 16, 16, 15));
    EXPECT_EQ (r.skin.grid.jackBounds (1, 4, false).getX(), 20 + 4 * 106 + 65);

    // The rows fix which state wins: breaking beats making when both are set, and hovering
    // replaces the state's colour but keeps its picture, so a hovered breaking jack still shows
    // the break image.
    const struct
    {
        const char* what;
        bool target, breaks, toggled, revealed, highlighted;
        juce::Colour colour;
        const juce::Drawable* picture;
    } cases[] = {
        { "idle", false, false, false, false, false, juce::Colours::transparentBlack, nullptr },
        { "revealed", false, false, false, true, false, s.normalColour, s.image },
        { "hovered", false, false, false, false, true, s.overColour, s.image },
        { "first jack", false, false, true, false, false, s.toggledColour, s.image },
        { "first jack, hovered", false, false, true, false, true, s.overToggledColour, s.image },
        { "makes a cable", true, false, false, true, false, s.makeColour, s.makeCableImage },
        { "breaks a cable", true, true, false, true, false, s.breakColour, s.breakCableImage },
        { "breaks a cable, hovered", true, true, false, false, true, s.overToggledColour, s.breakCableImage },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // One jack serves all rows, so every flag is set each time, false ones included; otherwise
        // a state would carry over from the row before.
        r.jack.setCableTarget (c.target);
        r.jack.setBreaksCable (c.breaks);
        r.jack.setRevealed (c.revealed);
        r.jack.setToggleState (c.toggled, juce::dontSendNotification);
        const auto [colour, picture] = r.jack.currentLook (c.highlighted, false);
        EXPECT_EQ (colour, c.colour);
        EXPECT_EQ (picture != nullptr, c.picture != nullptr);

        // The snapshot is taken with no mouse over the jack, so hovered rows are judged by
        // currentLook() alone.
        if (! c.highlighted)
        {
            const auto image = snapshot (r.jack);
            if (c.picture == nullptr)
                EXPECT_EQ (countNear (image, image.getBounds(), juce::Colours::black, 255), 0); // nothing at all
            else
            {
                EXPECT_EQ (image.getPixelAt (8, 1), c.colour); // the state colour above the socket
                EXPECT_GT (countNear (image, image.getBounds(), juce::Colour (0xff1c1d20), 20), 6); // the dark picture
            }
        }
    }
}

TEST (Jack, LeavingKeepsTheTileLitWhileItsJackIsACableTarget)
{
    JackRig r;
    r.tile.setJackHighlight (true);
    // On leaving, the jack has its tile's listener say whether a jack there is still part of a
    // gesture; this flag is the recorder's answer.
    r.recorder.jackSelected = true;
    r.jack.mouseExit (mouseAt (r.jack, { 3.0f, 3.0f }, {}));
    EXPECT_TRUE (r.tile.hasJackHighlight());

    r.recorder.jackSelected = false;
    r.jack.mouseExit (mouseAt (r.jack, { 3.0f, 3.0f }, {}));
    EXPECT_FALSE (r.tile.hasJackHighlight());

    // A tile that lost its listener does not stay lit.
    r.tile.setJackHighlight (true);
    // With no listener left there is nobody to ask, and the exit must then switch the light off
    // instead of leaving it on or following a null pointer.
    r.tile.clearListener();
    r.jack.mouseExit (mouseAt (r.jack, { 3.0f, 3.0f }, {}));
    EXPECT_FALSE (r.tile.hasJackHighlight());
}

TEST (Jack, TooltipsFollowTheGesture)
{
    JackRig r;
    const auto& s = r.skin.grid.jackInput;
    EXPECT_EQ (r.jack.getTooltip(), s.normalTooltip);
    // The flags are added and never taken back, so each step also shows the priority: selected
    // over break, break over make, make over normal. A mouseEnter() follows each change before the
    // tooltip is read.
    r.jack.setCableTarget (true);
    r.jack.mouseEnter (mouseAt (r.jack, { 3.0f, 3.0f }, {}));
    EXPECT_EQ (r.jack.getTooltip(), s.makeCableTooltip);
    r.jack.setBreaksCable (true);
    r.jack.mouseEnter (mouseAt (r.jack, { 3.0f, 3.0f }, {}));
    EXPECT_EQ (r.jack.getTooltip(), s.breakCableTooltip);
    r.jack.setToggleState (true, juce::dontSendNotification);
    r.jack.mouseEnter (mouseAt (r.jack, { 3.0f, 3.0f }, {}));
    EXPECT_EQ (r.jack.getTooltip(), s.selectedTooltip);
}
