/*
 * Exercises an image depot, the store of picture families that a block id or effect type is looked
 * up in. One group of tests fills a depot by hand and checks the lookups, another builds a small
 * skin from XML and a zip in memory and checks what the fill takes from it, and the last checks a
 * fill that waits until first use. Lookups go by the ids that assignEffectIds hands out, so
 * families are added first, then ids assigned, then families searched for. Fixture tests each get
 * a fresh depot, so what one test adds or assigns never reaches another.
 */
#include "SkinArchiveFixture.h"
#include "skin/ImageDepotSkin.h"
#include "skin/QvBLOCK_IMAGES.h"
#include "skin/TQ5ImageDepot.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** A depot with one family of each name, given this unit's blocks. */
void addFamilies (ImageDepot& depot, std::initializer_list<const char*> names)
{
    // Families are added in the order given, and that order is what getGroup indexes. ASSERT_TRUE
    // needs a function returning void, so the helper reports a refused family itself instead of
    // returning a result.
    for (auto* name : names)
    {
        auto family = std::make_unique<QvBLOCK_IMAGES>();
        family->name = name;
        ASSERT_TRUE (depot.addGroup (std::move (family)));
    }
}

// Turns a failed lookup into the text "(none)", so the case tables can list hits and misses in one
// column and a failure prints a readable name.
juce::String nameOf (const BLOCK_IMAGES* family) { return family != nullptr ? family->name : "(none)"; }

class ImageDepotLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Positions matter here: later tests take "shunt" as group 0, "Amp" as group 1 and the
        // repeated "Amp" as the last group. A name added at either end would shift what they look
        // at.
        addFamilies (depot, { "shunt", "Amp", "Cab", "Chorus", "Compressor", "Delay", "Drive", "Enhancer",
                              "FeedbackSend", "FeedbackReturn", "Filter", "Flanger", "Formant", "GateExpander",
                              "Global", "GraphicEQ", "MegaTap", "MidiBlock", "Mixer", "MultibandComp", "MultiDelay",
                              "Multiplexer", "ParametricEQ", "Perform", "Phaser", "Pitch", "PlexDelay", "Resonator",
                              "Reverb", "RingMod", "Rotary", "Synth", "TenTapDelay", "VolPan", "PanTrem", "Wah",
                              "Looper", "Input1", "Input2", "Input3", "Input4", "InputUSB", "Output1", "Output2",
                              "Output3", "Output4", "Controllers",
                              // Families the unit has no blocks for, and a name in other capitals.
                              "Crossover", "IRPlayer", "RTA", "Vocoder", "Vosmer", "amp", "Amp" });
        depot.assignEffectIds();
    }

    TQ5ImageDepot depot;
};

TEST_F (ImageDepotLookup, FindsTheFamilyOfEachBlockOfTheUnit)
{
    // Ranges are probed at their edges. The shunts run from 1024 to 1087, so both ends must be
    // found and 1088 must not; likewise 117 is still a Filter while 118 is already a Drive. An id
    // of no block and an id whose block has no family give the same "(none)".
    const struct
    {
        int blockId;
        const char* family;
    } cases[] = {
        { 1030, "shunt" }, { 1024, "shunt" }, { 1087, "shunt" }, { 1088, "(none)" },
        { 2, "Controllers" }, { 1, "Global" }, { 0, "(none)" }, { 3, "(none)" }, // modifiers have no tile
        { 58, "Amp" }, { 59, "(none)" }, // the unit has one amp
        { 78, "Chorus" }, { 79, "Chorus" }, { 80, "(none)" },
        { 114, "Filter" }, { 117, "Filter" }, { 118, "Drive" },
        { 126, "Mixer" }, { 129, "Mixer" }, { 130, "Synth" }, { 134, "(none)" }, // vocoder
        { 142, "(none)" }, { 170, "(none)" }, { 174, "(none)" }, { 195, "(none)" },
        { 190, "MidiBlock" }, { 191, "Multiplexer" }, { 192, "Multiplexer" }, { 193, "(none)" },
        { 201, "Perform" }, { 37, "Input1" }, { 41, "InputUSB" }, { 42, "Output1" }, { 45, "Output4" },
        { 106, "PanTrem" }, { 102, "VolPan" }, { 5000, "(none)" }, { 65535, "(none)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (nameOf (depot.findGroupById ((BlockId) c.blockId)), c.family) << c.blockId;
}

TEST_F (ImageDepotLookup, FindsTheFamilyOfTheFirstBlockOfAnEffectType)
{
    // These numbers are effect types, not block ids, and the two must not be mixed: 45 is InputUSB
    // here but Output4 as a block id in the table above. Values outside the known types, such as
    // -1 and 99, must give no family rather than read past a table.
    const struct
    {
        EffectTypeIndex effectType;
        const char* family;
    } cases[] = {
        { EFFECT_TYPE_AMP, "Amp" }, { EFFECT_TYPE_CAB, "Cab" }, { EFFECT_TYPE_SHUNT, "shunt" },
        { EFFECT_TYPE_CONTROLLERS, "Controllers" }, { EFFECT_TYPE_GLOBAL, "Global" }, { 22, "PanTrem" },
        { EFFECT_TYPE_PERFORMANCE, "Perform" }, { 45, "InputUSB" }, { 49, "Output4" },
        { 4, "(none)" },  // the tuner has a block but no family
        { 32, "(none)" }, // the vocoder's family draws no block on this unit
        { EFFECT_TYPE_NONE, "(none)" }, { 59, "(none)" }, { 99, "(none)" }, { -1, "(none)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (nameOf (depot.findGroupForEffect (c.effectType)), c.family) << c.effectType;
}

TEST_F (ImageDepotLookup, NamesAreExactAndUnknownFamiliesKeepNoIds)
{
    for (int i = 0; i < depot.getNumGroups(); ++i)
    {
        const auto* family = depot.getGroup (i);

        // StringArray::contains heeds capitals unless told otherwise, so "amp" counts as unknown
        // while both "Amp" families do not. The comparison below works both ways: unknown families
        // have to be empty, and every other one needs at least one id.
        const bool unknown = juce::StringArray { "Crossover", "IRPlayer", "RTA", "Vocoder", "Vosmer", "amp" }.contains (family->name);
        EXPECT_EQ (family->blockIds.isEmpty(), unknown) << family->name;
    }

    // Two families of one name both get the ids; the first in the list is found.
    const auto* first = depot.getGroup (1);
    const auto* second = depot.getGroup (depot.getNumGroups() - 1);
    ASSERT_EQ (first->name, "Amp");
    ASSERT_EQ (second->name, "Amp");
    EXPECT_EQ (second->blockIds, first->blockIds);
    // Compares pointers, since both families would give the same name and a name check could not
    // tell which one was found.
    EXPECT_EQ (depot.findGroupById (58), first);
}

TEST_F (ImageDepotLookup, AssigningTwiceListsIdsTwiceAndFindsTheSame)
{
    // SetUp has already assigned the ids once. A second call appends without clearing, so the 64
    // shunt ids become 128 entries, while lookups still give the same answers.
    depot.assignEffectIds();
    const auto* shunt = depot.getGroup (0);
    EXPECT_EQ (shunt->blockIds.size(), 128);
    EXPECT_EQ (depot.findGroupById (1087), shunt);
    EXPECT_EQ (nameOf (depot.findGroupById (80)), "(none)");
}

// A refused family leaves the count at 0, and both assigning ids and searching must cope with an
// empty list.
TEST (ImageDepot, RefusesANullFamilyAndFindsNothingWhenEmpty)
{
    TQ5ImageDepot depot;
    EXPECT_FALSE (depot.addGroup (nullptr));
    EXPECT_EQ (depot.getNumGroups(), 0);
    depot.assignEffectIds();
    EXPECT_EQ (depot.findGroupById (1030), nullptr);
    EXPECT_EQ (depot.findGroupForEffect (EFFECT_TYPE_AMP), nullptr);
}

TEST (ImageDepot, HoldsThePicturesOtherPartsLeaveThere)
{
    TQ5ImageDepot depot;
    juce::Image drag (juce::Image::ARGB, 3, 3, true);
    depot.setImage ("dragImage", drag);
    depot.setDrawable ("dragBadge", std::make_unique<juce::DrawableRectangle>());

    // juce::Image compares by shared pixel data, not by pixel values, so this passes only if the
    // depot hands back the very picture it was given. The image checks against the skin further
    // down rest on the same rule.
    EXPECT_EQ (depot.getImage ("dragImage"), drag);
    EXPECT_FALSE (depot.getImage ("other").isValid());
    EXPECT_NE (dynamic_cast<juce::DrawableRectangle*> (depot.getDrawable ("dragBadge")), nullptr);
    EXPECT_EQ (depot.getDrawable ("other"), nullptr);

    // Setting null under a name that is in use clears it, and the name then answers like one that
    // was never set.
    depot.setDrawable ("dragBadge", nullptr);
    EXPECT_EQ (depot.getDrawable ("dragBadge"), nullptr);
}

//==============================================================================
class ImageDepotFilling : public ::testing::Test
{
protected:
    // Wraps one section in a complete skin and runs the whole path: XML first, then the pictures
    // from the archive, then the fill, which needs both. Each test calls it once, before looking
    // at the depot.
    void load (const juce::String& gridUnitSkin)
    {
        const auto document = "<SKIN skinEngineVersion=\"2.0\" skin=\"r.zip\">" + gridUnitSkin + "</SKIN>";
        ASSERT_TRUE (skin.loadFromXmlData (textBytes (document), 2.0).wasOk());

        archiveBytes = zipBytes ({ { "missing_image_release.png", pngBytes (juce::Colours::magenta) },
                                   { "i/a.png", pngBytes (juce::Colours::red) },
                                   { "t/a.png", pngBytes (juce::Colours::green) },
                                   { "t/ab.png", pngBytes (juce::Colours::blue) },
                                   { "t/s.png", pngBytes (juce::Colours::grey) },
                                   { "c/m.png", pngBytes (juce::Colours::white, 4, 4) },
                                   { "o/a.svg", svgBytes (juce::Colours::orange) } });
        // The stream is told not to copy, so it reads straight from archiveBytes, which must stay
        // alive and unchanged as long as the archive is. The zip owns the stream and deletes it.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (archiveBytes, false), true);
        ASSERT_TRUE (skin.loadResources (*archive).wasOk());

        // getChildByName gives null when the skin has no such section, and the fill has to accept
        // that.
        fillImageDepotFromSkin (depot, skin, skin.getSkinXml()->getChildByName ("GridUnitSkin"));
    }

    // The skin keeps its pictures under the 64-bit hash of their archive name, so the name has to
    // match the zip entry exactly, folder included.
    juce::Image registered (const char* name) const { return skin.findImage (juce::String (name).hashCode64()); }

    // Members are destroyed in reverse order, so this order is needed: the depot goes before the
    // skin whose drawables it shares, and the archive before the bytes it reads.
    juce::MemoryBlock archiveBytes;
    std::unique_ptr<juce::ZipFile> archive;
    SkinManager skin;
    TQ5ImageDepot depot;
};

TEST_F (ImageDepotFilling, ReadsEachBlockIconInOrderAndAssignsTheIds)
{
    // The background key is spelled bgBypasssed, with three s, while svgBypassed has two. The
    // check on "t/ab.png" below depends on that exact spelling.
    load ("<GridUnitSkin><BlockIcons>"
          "<BlockIcon name=\"shunt\" bgNormal=\"t/s.png\" bgBypasssed=\"\" svgNormal=\"o/a.svg\" svgBypassed=\"\"/>"
          "<BlockIcon name=\"Amp\" iconMenu=\"i/a.png\" bgNormal=\"t/a.png\" bgBypasssed=\"t/ab.png\""
          " svgNormal=\"o/a.svg\" svgBypassed=\"i/a.png\"/>"
          "<NotABlockIcon name=\"Drive\"/>"
          "<BlockIcon name=\"Cab\" iconMenu=\"i/absent.png\" svgNormal=\"o/absent.svg\"/>"
          "</BlockIcons></GridUnitSkin>");

    // Three and not four: the NotABlockIcon element is passed over by its tag, although it carries
    // a valid family name, so Cab follows Amp directly.
    ASSERT_EQ (depot.getNumGroups(), 3);
    const auto* shunt = depot.getGroup (0);
    const auto* amp = depot.getGroup (1);
    const auto* cab = depot.getGroup (2);
    ASSERT_NE (dynamic_cast<const QvBLOCK_IMAGES*> (amp), nullptr);

    EXPECT_EQ (shunt->name, "shunt");
    EXPECT_EQ (shunt->blockIds.size(), 64);
    EXPECT_EQ (shunt->normalBackground, registered ("t/s.png"));
    EXPECT_FALSE (shunt->bypassedBackground.isValid()); // an empty key: no bypassed tile
    EXPECT_FALSE (shunt->menuIcon.isValid());
    EXPECT_EQ (shunt->bypassedOverlay, nullptr);

    EXPECT_EQ (amp->blockIds, juce::Array<BlockId> ({ 58 }));
    EXPECT_EQ (amp->menuIcon, registered ("i/a.png"));
    EXPECT_EQ (amp->normalBackground, registered ("t/a.png"));
    EXPECT_EQ (amp->bypassedBackground, registered ("t/ab.png"));
    EXPECT_EQ (amp->normalOverlay, skin.getDrawable ("o/a.svg", false)); // the skin's own, shared
    EXPECT_EQ (amp->normalOverlay, shunt->normalOverlay);
    EXPECT_EQ (amp->normalOverlay->getBoundingBox(), juce::Parallelogram<float> (amp->normalOverlay->getDrawableBounds()));
    EXPECT_EQ (amp->bypassedOverlay, nullptr); // a key that names no drawable

    // A name the archive lacks is drawn as the placeholder; a missing key leaves the picture out.
    EXPECT_EQ (cab->menuIcon, registered ("missing_image_release.png"));
    EXPECT_FALSE (cab->normalBackground.isValid());
    // Here the key is present but names a missing file. Drawables get no placeholder, so the
    // result is null, unlike the menu icon above.
    EXPECT_EQ (cab->normalOverlay, nullptr);
    EXPECT_EQ (cab->blockIds, juce::Array<BlockId> ({ 62 }));
}

TEST_F (ImageDepotFilling, ReadsTheDragCursorsByName)
{
    load ("<GridUnitSkin><MouseCursors>"
          "<Cursor name=\"Move\" image=\"c/m.png\" hotspotX=\"1\" hotspotY=\"2\"/>"
          "<Cursor name=\"Copy\" image=\"c/m.png\" hotspotX=\"99\" hotspotY=\"-5\"/>"
          "<Cursor name=\"swap\" image=\"c/m.png\"/>"
          "<Cursor name=\"Hand\" image=\"c/m.png\"/>"
          "</MouseCursors></GridUnitSkin>");

    using C = ImageDepot::DragCursor;
    EXPECT_EQ (depot.getDragCursorImage (C::move), registered ("c/m.png"));
    EXPECT_EQ (depot.getDragCursorHotspot (C::move), juce::Point<int> (1, 2));
    // A hotspot off the picture is brought onto its edge.
    EXPECT_EQ (depot.getDragCursorImage (C::copy), registered ("c/m.png"));
    // The picture is 4 by 4, so valid positions run from 0 to 3 on each axis: 99 becomes 3 and -5
    // becomes 0.
    EXPECT_EQ (depot.getDragCursorHotspot (C::copy), juce::Point<int> (3, 0));
    // Names are exact; a mode without a Cursor keeps the system's cursor.
    EXPECT_FALSE (depot.getDragCursorImage (C::swap).isValid());
    EXPECT_FALSE (depot.getDragCursorImage (C::notAllowed).isValid());
    EXPECT_EQ (depot.getDragCursor (C::swap), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    EXPECT_EQ (depot.getDragCursor (C::notAllowed), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    // Uses a new, empty depot because the fixture's own already has a picture for copy, which
    // would hide the fallback.
    EXPECT_EQ (TQ5ImageDepot().getDragCursor (C::copy), juce::MouseCursor (juce::MouseCursor::CopyingCursor));
    EXPECT_EQ (depot.getNumGroups(), 0);
}

TEST_F (ImageDepotFilling, ASectionWithoutPicturesFillsNothing)
{
    load ("<OtherSkin/>");
    EXPECT_EQ (depot.getNumGroups(), 0);
    // The load above already reached the fill without a section; this passes null directly, so the
    // result does not hang on how the section was looked up.
    fillImageDepotFromSkin (depot, skin, nullptr);
    EXPECT_EQ (depot.getNumGroups(), 0);
    EXPECT_FALSE (depot.getDragCursorImage (ImageDepot::DragCursor::move).isValid());
}
} // namespace

namespace
{
TEST (ImageDepotWaitingFill, RunsOnceWhenTheFamiliesOrCursorsAreFirstAskedFor)
{
    using Ask = std::function<void (const ImageDepot&)>;
    // Each entry is one way of asking that must set off the waiting fill by itself, even through a
    // const depot. The answers are thrown away, as only the side effect counts.
    const struct { const char* what; Ask ask; } cases[] = {
        { "count", [] (const ImageDepot& d) { d.getNumGroups(); } },
        { "family", [] (const ImageDepot& d) { d.getGroup (0); } },
        { "block", [] (const ImageDepot& d) { d.findGroupById (ID_DISTORT1); } },
        { "effect", [] (const ImageDepot& d) { d.findGroupForEffect (EFFECT_TYPE_AMP); } },
        { "cursor", [] (const ImageDepot& d) { d.getDragCursorImage (ImageDepot::DragCursor::move); } },
        { "hotspot", [] (const ImageDepot& d) { d.getDragCursorHotspot (ImageDepot::DragCursor::copy); } },
    };

    for (const auto& c : cases)
    {
        TQ5ImageDepot depot;
        int fills = 0;
        // The fill calls addGroup and assignEffectIds on the depot that is running it, and these
        // must not start it again; a nested run would push the count past 1.
        depot.fillWhenFirstAsked ([&fills] (ImageDepot& d)
                                  {
                                      ++fills;
                                      auto family = std::make_unique<QvBLOCK_IMAGES>();
                                      family->name = "Amp";
                                      d.addGroup (std::move (family));
                                      d.assignEffectIds();
                                  });
        // A second fill, or one offered once families are there, is not taken.
        depot.fillWhenFirstAsked ([&fills] (ImageDepot&) { fills += 100; });
        EXPECT_EQ (fills, 0) << c.what;

        c.ask (depot);
        EXPECT_EQ (fills, 1) << c.what;
        EXPECT_EQ (depot.getNumGroups(), 1) << c.what;
        EXPECT_NE (depot.findGroupById (ID_DISTORT1), nullptr) << c.what;
        // Offers a fill after the families exist, then asks for the count so that it would run if
        // it had been kept. Adding 100 makes a wrongly taken fill show up as 101 rather than pass
        // for a repeat of the first.
        depot.fillWhenFirstAsked ([&fills] (ImageDepot&) { fills += 100; });
        depot.getNumGroups();
        EXPECT_EQ (fills, 1) << c.what;
    }
}
} // namespace
