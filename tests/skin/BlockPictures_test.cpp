/*
 * Loads the embedded skin, fills an image depot from it and checks the pictures the routing grid
 * draws with. The fixture loads afresh before each test, so the tests share only the constant
 * table from effect type to family name. That table is the expectation both ways: the depot's
 * groups must be exactly its families, and a lookup by block id or effect type must give the
 * family it lists. The last two tests look at pixels of the normal and bypassed tiles and at the
 * drag cursors.
 */
#include "skin/ApplicationResources.h"
#include "skin/ImageDepotSkin.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

#include "platform/AlertService.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/** The routing grid's pictures as the program carries them: the embedded
    skin, and a depot filled from its GridUnitSkin section. */
class BlockPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stream reads the embedded bytes in place (false: no copy of its own), and the
        // archive owns the stream and deletes it (true).
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        // A fatal failure in SetUp keeps the test body from running, so the tests use skin and
        // depot without checking the load again. The depot is filled second because it reads the
        // document this call loads.
        ASSERT_TRUE (loadApplicationResources (&skin, *archive, "__components.xml", 2.0));
        fillImageDepotFromSkin (depot, skin, skin.getSkinXml()->getChildByName ("GridUnitSkin"));
        placeholder = skin.findImage (juce::String (SkinManager::placeholderImageName).hashCode64());
        ASSERT_TRUE (placeholder.isValid());
    }

    /** A picture of its own: there, not the placeholder, of the given size. */
    void expectPicture (const juce::Image& image, int width, int height, const juce::String& what) const
    {
        ASSERT_TRUE (image.isValid()) << what;
        // Comparing two juce::Image objects asks whether they share the same pixel data, not
        // whether their pixels look alike. This therefore catches a lookup that fell back to the
        // placeholder.
        EXPECT_NE (image, placeholder) << what;
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (width, height)) << what;
    }

    // Members are built in this order and destroyed in reverse, so the alert service is there
    // before anything loads and outlives the skin and the depot.
    platform::ScriptedAlertService alerts;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    TQ5ImageDepot depot;
    juce::Image placeholder;
};

// The family of each effect type of the unit that is drawn on the grid.
const std::map<int, juce::String> familyOfEffectType = {
    { 1, "Global" }, { 2, "Controllers" }, { 6, "shunt" }, { 7, "Compressor" }, { 8, "GraphicEQ" },
    { 9, "ParametricEQ" }, { 10, "Amp" }, { 11, "Cab" }, { 12, "Reverb" }, { 13, "Delay" }, { 14, "MultiDelay" },
    { 15, "PlexDelay" }, { 16, "Chorus" }, { 17, "Flanger" }, { 18, "Rotary" }, { 19, "Phaser" }, { 20, "Wah" },
    { 21, "Formant" }, { 22, "PanTrem" }, { 23, "Pitch" }, { 24, "Filter" }, { 25, "Drive" }, { 26, "Enhancer" },
    { 28, "Mixer" }, { 29, "FeedbackSend" }, { 30, "FeedbackReturn" }, { 31, "Synth" }, { 33, "MegaTap" },
    { 35, "GateExpander" }, { 36, "RingMod" }, { 37, "MultibandComp" }, { 38, "TenTapDelay" }, { 39, "Resonator" },
    { 40, "VolPan" }, { 41, "Input1" }, { 42, "Input2" }, { 43, "Input3" }, { 44, "Input4" }, { 45, "InputUSB" },
    { 46, "Output1" }, { 47, "Output2" }, { 48, "Output3" }, { 49, "Output4" }, { 50, "Looper" },
    { 53, "MidiBlock" }, { 54, "Multiplexer" }, { 58, "Perform" },
};

// In the table above, 41 to 45 are the inputs and 46 to 49 the outputs; 40 (VolPan) and 50
// (Looper) lie just outside.
bool isInputOrOutput (int effectType) { return effectType >= 41 && effectType <= 49; }

TEST_F (BlockPictures, EveryFamilyHasAllItsPictures)
{
    juce::StringArray names;

    for (int i = 0; i < depot.getNumGroups(); ++i)
    {
        const auto* family = depot.getGroup (i);
        const auto& name = family->name;
        names.add (name);

        expectPicture (family->menuIcon, 24, 24, name + " iconMenu");
        expectPicture (family->normalBackground, 80, 56, name + " bgNormal");
        EXPECT_NE (family->normalOverlay, nullptr) << name;
        EXPECT_NE (family->bypassedOverlay, nullptr) << name;
        // Compares pointers: the two states must not share one drawable.
        EXPECT_NE (family->normalOverlay, family->bypassedOverlay) << name;

        if (name == "shunt")
        {
            EXPECT_FALSE (family->bypassedBackground.isValid()) << "an empty cell has no bypassed tile";
        }
        else
        {
            expectPicture (family->bypassedBackground, 80, 56, name + " bgBypasssed");
        }

        // Every overlay covers the whole tile, so the grid places it as the tile.
        if (family->normalOverlay != nullptr)
        {
            EXPECT_EQ (family->normalOverlay->getDrawableBounds(), juce::Rectangle<float> (80.0f, 56.0f)) << name;
        }
    }

    // Each family once, and none the grid cannot use.
    juce::StringArray expected;
    for (const auto& [type, name] : familyOfEffectType)
        expected.add (name);
    // Sorting both lists makes the order of the groups irrelevant, while the comparison still
    // counts: a family that appears twice leaves the depot's list one string longer and fails.
    expected.sort (false);
    names.sort (false);
    EXPECT_EQ (names, expected);
}

TEST_F (BlockPictures, EveryBlockOfTheUnitIsDrawnByTheFamilyOfItsType)
{
    for (auto* pair = blockTypesModel17; pair->effectType != -1; ++pair)
    {
        const auto family = familyOfEffectType.find (pair->effectType);
        // One table row stands for all shunts, so it is widened to every id from ID_SHUNT to
        // ID_SHUNT_LAST. A juce::Range leaves out its end, hence the + 1; any other row covers the
        // single id pair->blockId.
        const auto blocks = pair->effectType == EFFECT_TYPE_SHUNT ? juce::Range<int> (ID_SHUNT, ID_SHUNT_LAST + 1)
                                                                  : juce::Range<int> (pair->blockId, pair->blockId + 1);

        for (int blockId = blocks.getStart(); blockId < blocks.getEnd(); ++blockId)
        {
            // Blocks beyond the unit's instances of a type are never on its grid;
            // every input and output has its tile.
            const bool onTheUnit = family != familyOfEffectType.end()
                                   && (isShuntId (blockId) || isBlockInstanceAvailable (blockId) || isInputOrOutput (pair->effectType));
            const auto* found = depot.findGroupById ((BlockId) blockId);

            // family->second is read only in this branch, where onTheUnit has already ruled out
            // the end iterator. In the other branch the depot must find nothing at all, as a wrong
            // family's picture would be worse than none.
            if (onTheUnit)
            {
                ASSERT_NE (found, nullptr) << blockId;
                EXPECT_EQ (found->name, family->second) << blockId;
            }
            else
            {
                EXPECT_EQ (found, nullptr) << blockId << " is drawn by " << (found != nullptr ? found->name : "");
            }
        }
    }

    // The lookup by effect type is checked for the whole table, independent of which types have a
    // row in blockTypesModel17.
    for (const auto& [type, name] : familyOfEffectType)
    {
        const auto* found = depot.findGroupForEffect (type);
        ASSERT_NE (found, nullptr) << type;
        EXPECT_EQ (found->name, name) << type;
    }
}

TEST_F (BlockPictures, BypassedTilesAreTheNormalOnesGreyAndDimmed)
{
    for (int i = 0; i < depot.getNumGroups(); ++i)
    {
        const auto* family = depot.getGroup (i);

        if (! family->bypassedBackground.isValid())
            continue;

        // Inside the tile's border, where the hue fills it.
        const auto normal = family->normalBackground.getPixelAt (40, 28);
        // (40, 28) is the centre of the 80 by 56 tile, the same point as for the normal tile.
        const auto bypassed = family->bypassedBackground.getPixelAt (40, 28);
        EXPECT_LT (bypassed.getSaturation(), 0.02f) << family->name;
        // A normal brightness of 0.5 must come out near 0.2, give or take 0.05. The dimming is in
        // the colour, as the alpha has to stay the same.
        EXPECT_NEAR (bypassed.getPerceivedBrightness(), normal.getPerceivedBrightness() * 0.4f, 0.05f) << family->name;
        EXPECT_EQ (bypassed.getAlpha(), normal.getAlpha()) << family->name;
    }
}

TEST_F (BlockPictures, TheFourDragCursorsAreOurs)
{
    const struct
    {
        ImageDepot::DragCursor which;
        juce::Point<int> hotspot;
    } cases[] = {
        { ImageDepot::DragCursor::move, { 16, 16 } },
        { ImageDepot::DragCursor::swap, { 2, 2 } },
        { ImageDepot::DragCursor::copy, { 2, 2 } }, // the pointer's tip, beside its badge
        { ImageDepot::DragCursor::notAllowed, { 16, 16 } },
    };

    for (const auto& c : cases)
    {
        const juce::String name = ImageDepot::dragCursorName (c.which);
        expectPicture (depot.getDragCursorImage (c.which), 32, 32, name);
        EXPECT_EQ (depot.getDragCursorHotspot (c.which), c.hotspot) << name;
        // The hotspot is on the drawn part of the picture, never on a clear pixel.
        EXPECT_GT (depot.getDragCursorImage (c.which).getPixelAt (c.hotspot.x, c.hotspot.y).getAlpha(), 0) << name;
        // The skin's own cursor, not the system's for that mode.
        EXPECT_NE (depot.getDragCursor (c.which), TQ5ImageDepot().getDragCursor (c.which)) << name;
        // Two calls must give equal cursors. One built afresh from the picture at each call would
        // have its own handle and compare unequal.
        EXPECT_EQ (depot.getDragCursor (c.which), depot.getDragCursor (c.which)) << name;
    }
}
} // namespace
