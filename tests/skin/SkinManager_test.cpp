/*
 * Tests the loading of a skin, from its document to its decoded pictures, drawables and typefaces.
 * A document is checked first and names the archive; loading the archive registers entries by
 * name, and a lookup decodes an entry when it is first needed, or a pool does so ahead.
 * SkinResources and SkinRegistry hold a manager and its archive, and their tests run for both load
 * paths, so what they expect must hold for either. The file tests go through loadDocument with
 * real files in a temporary folder, and the last tests edit zip bytes by hand.
 */
#include "SkinArchiveFixture.h"
#include "skin/SkinManager.h"
#include "skin/TQ5SkinManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <sys/stat.h>

namespace
{
/** The bytes of a literal as written, NULs included, without its terminator. */
template <size_t size>
juce::MemoryBlock rawBytes (const char (&text)[size])
{
    // Taking the array by reference keeps the full length, where strlen would stop at the first
    // NUL.
    return { text, size - 1 };
}

juce::MemoryBlock documentWith (const juce::String& rootAttributes, const juce::String& tag = "SKIN")
{
    return textBytes ("<?xml version=\"1.0\"?><" + tag + " " + rootAttributes + "><TitlebarSkin height=\"30\"/></" + tag + ">");
}

TEST (SkinManagerDocument, ChecksRootVersionAndArchiveName)
{
    struct Case
    {
        juce::String document;
        bool ok;
        juce::String message;
    };

    const juce::String skin = " skin=\"resources.zip\"";
    const Case cases[] = {
        { "<SKIN skinEngineVersion=\"2\"" + skin + "/>", true, {} },
        { "<SKIN skinEngineVersion=\"2.0\"" + skin + "/>", true, {} },
        { "<SKIN skinEngineVersion=\"2.00\"" + skin + "/>", true, {} },
        { "<SKIN skinEngineVersion=\" 2.0abc\"" + skin + "/>", true, {} },
        { "<SKIN skinEngineVersion=\"2.1\"" + skin + "/>", false, "Wrong Skin Engine Version; 2.1 != 2" },
        { "<SKIN skinEngineVersion=\"1.5\"" + skin + "/>", false, "Wrong Skin Engine Version; 1.5 != 2" },
        { "<SKIN" + skin + "/>", false, "Wrong Skin Engine Version; 0 != 2" },
        { "<SKIN skinEngineVersion=\"nan\"" + skin + "/>", false, "Wrong Skin Engine Version; nan != 2" },
        { "<skin skinEngineVersion=\"2.0\"" + skin + "/>", false, "Not a valid Skin file" },
        { "<SKIN skinEngineVersion=\"2.0\"/>", false, "Not a valid Skin file" },
        { "<SKIN skinEngineVersion=\"2.0\" skin=\"\"/>", false, "Not a valid Skin file" },
        { "not xml at all", false, "Not a valid Skin file" },
        { "", false, "Not a valid Skin file" },
        { "<SKIN skinEngineVersion=\"2.0\"" + skin + ">", false, "Not a valid Skin file" },
    };

    for (const auto& c : cases)
    {
        SkinManager skinManager;
        // A good document first: a failure must not leave it behind.
        ASSERT_TRUE (skinManager.loadFromXmlData (documentWith ("skinEngineVersion=\"2.0\" skin=\"a.zip\""), 2.0).wasOk());

        const auto result = skinManager.loadFromXmlData (textBytes (c.document), 2.0);
        EXPECT_EQ (result.wasOk(), c.ok) << c.document;
        EXPECT_EQ (result.getErrorMessage(), c.message) << c.document;
        EXPECT_EQ (skinManager.isLoaded(), c.ok) << c.document;
        EXPECT_EQ (skinManager.getSkinXml() != nullptr, c.ok) << c.document;
    }
}

TEST (SkinManagerDocument, BytesThatAreNotUtf8AreNoDocumentAndANulEndsTheText)
{
    const juce::String good = "<SKIN skinEngineVersion=\"2\" skin=\"a.zip\"/>";
    // The first text ends in bytes that UTF-8 does not allow, and the second stops after two bytes
    // of a three-byte character. The third adds a NUL and then bad bytes to a good document: 1 + 2
    // + 8 = 11 bytes, which must do no harm because the text ends at the NUL.
    const struct
    {
        juce::MemoryBlock bytes;
        bool ok;
    } cases[] = {
        { rawBytes ("<SKIN skinEngineVersion=\"2\xff\xff\xff\xff\xff\xbf\xff\""), false },
        { rawBytes ("<SKIN skin=\"\xe2\x82\"/>"), false },
        { [&] { auto b = textBytes (good); b.append (rawBytes ("\0\xff\xff garbage").getData(), 11); return b; }(), true },
    };

    for (const auto& c : cases)
    {
        SkinManager skinManager;
        EXPECT_EQ (skinManager.loadFromXmlData (c.bytes, 2.0).wasOk(), c.ok);
    }
}

TEST (SkinManagerDocument, KeepsTheDocumentForItsSections)
{
    TQ5SkinManager skinManager;
    EXPECT_FALSE (skinManager.isLoaded());
    EXPECT_EQ (skinManager.getSkinXml(), nullptr);

    ASSERT_TRUE (skinManager.loadFromXmlData (documentWith ("skinEngineVersion=\"2.0\" skin=\"resources.zip\""), 2.0).wasOk());
    ASSERT_NE (skinManager.getSkinXml(), nullptr);
    EXPECT_EQ (skinManager.getSkinXml()->getChildByName ("TitlebarSkin")->getIntAttribute ("height"), 30);
    EXPECT_EQ (skinManager.getArchiveName(), "resources.zip");
}

/** How the archive is registered: read whole through an open archive, or
    from its bytes, each entry inflated when it is first decoded. */
enum class LoadPath { openArchive, archiveBytes };

// Gives a test a fresh manager and one archive. A test builds its entries, calls load once and
// then asks skinManager; the test of single resources skips load. The tests run once for each
// LoadPath, so a test body must not depend on which path was taken.
class SkinResources : public ::testing::TestWithParam<LoadPath>
{
protected:
    // An ASSERT in here ends just this method, not the test that called it, so after a failed load
    // the lookups that follow may report failures too.
    void load (const std::vector<FixtureEntry>& entries)
    {
        archiveBytes = zipBytes (entries);
        if (GetParam() == LoadPath::archiveBytes)
        {
            ASSERT_TRUE (skinManager.loadResources (archiveBytes).wasOk());
            return;
        }
        // The stream reads archiveBytes in place without a copy, and the ZipFile owns the stream.
        // The member must therefore stay unchanged as long as the archive is in use.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (archiveBytes, false), true);
        ASSERT_TRUE (skinManager.loadResources (*archive).wasOk());
    }

    // Members are destroyed from the last to the first: the manager goes before the archive it was
    // loaded from, and the archive before the bytes its stream reads. Keep this order.
    juce::MemoryBlock archiveBytes;
    std::unique_ptr<juce::ZipFile> archive;
    SkinManager skinManager;
};

// For a null image getPixelAt gives transparent black, so a comparison with a real colour fails
// instead of crashing.
juce::Colour pixelOf (const juce::Image& image) { return image.getPixelAt (0, 0); }

// The key is the hash of the full entry name with its folder, so "knob.png" alone is unknown.
// getImage answers an unknown or unreadable picture with the entry missing_image_release.png, here
// magenta; findImage gives an invalid image instead. Of two entries with one name the first, red,
// is kept.
TEST_P (SkinResources, ImagesGoByTheHashOfTheirNameAndTheFirstOfANameWins)
{
    load ({ { "missing_image_release.png", pngBytes (juce::Colours::magenta) },
            { "png/knob.png", pngBytes (juce::Colours::red) },
            { "png/knob.png", pngBytes (juce::Colours::blue) },
            { "png/not-a-png.png", textBytes ("hello") } });

    EXPECT_EQ (pixelOf (skinManager.getImage (juce::String ("png/knob.png").hashCode64())), juce::Colours::red);
    EXPECT_EQ (pixelOf (skinManager.getImage (juce::String ("knob.png").hashCode64())), juce::Colours::magenta);
    EXPECT_EQ (pixelOf (skinManager.getImage (juce::String ("png/not-a-png.png").hashCode64())), juce::Colours::magenta);
    EXPECT_FALSE (skinManager.findImage (juce::String ("knob.png").hashCode64()).isValid());
}

TEST_P (SkinResources, DamagedJpegsAreRefusedAndGoodOnesRead)
{
    auto cut = jpegBytes (juce::Colours::blue);
    cut.setSize (200);
    auto scrambled = jpegBytes (juce::Colours::blue);

    // The first 100 bytes stay whole, so the file still begins as a JPEG; after that every seventh
    // byte is changed.
    for (size_t i = 100; i < scrambled.getSize(); i += 7)
        static_cast<juce::uint8*> (scrambled.getData())[i] ^= 0x5a;

    // JUCE's own JPEG reader on Linux crashes on both damaged ones.
    load ({ { "cut.jpg", cut }, { "scrambled.jpg", scrambled }, { "good.jpg", jpegBytes (juce::Colours::blue) } });

    for (auto* name : { "cut.jpg", "scrambled.jpg" })
    {
        const auto image = skinManager.findImage (juce::String (name).hashCode64());

        // A decoder may give up or fill in what it could not read, so both outcomes pass. What is
        // ruled out is a crash or an image of another size than the 64 x 64 of the source.
        if (image.isValid())
        {
            EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 64, 64)) << name;
        }
    }

    const auto good = skinManager.findImage (juce::String ("good.jpg").hashCode64());
    ASSERT_TRUE (good.isValid());
    EXPECT_EQ (good.getBounds(), juce::Rectangle<int> (0, 0, 64, 64));
    EXPECT_NEAR (good.getPixelAt (10, 10).getBlue(), 0xff, 4);
    EXPECT_NEAR (good.getPixelAt (10, 10).getRed(), 0, 4);
}

TEST_P (SkinResources, ADamagedPngIsRefusedAndTheRestStillLoads)
{
    // A picture whose end chunk is damaged: the reader fails at its very end
    // (JUCE's own PNG reader on Linux crashes here).
    auto damaged = pngBytes (juce::Colours::red);
    // The last byte belongs to the checksum of the closing IEND chunk, so the pixel data before it
    // stays whole.
    static_cast<juce::uint8*> (damaged.getData())[damaged.getSize() - 1] ^= 0xff;
    // One that stops in the middle of its pixels.
    auto cut = pngBytes (juce::Colours::red, 64, 64);
    cut.setSize (cut.getSize() / 2);

    load ({ { "damaged.png", damaged }, { "cut.png", cut }, { "good.png", pngBytes (juce::Colour (0x80ff0000)) } });

    // Its pixels are all there, so it may be kept; if it is, it is the picture.
    const auto damagedImage = skinManager.findImage (juce::String ("damaged.png").hashCode64());

    if (damagedImage.isValid())
    {
        EXPECT_EQ (damagedImage.getPixelAt (0, 0), juce::Colours::red);
    }

    EXPECT_FALSE (skinManager.findImage (juce::String ("cut.png").hashCode64()).isValid());

    // Half-transparent red survives the premultiplied store within rounding.
    const auto good = skinManager.findImage (juce::String ("good.png").hashCode64());
    ASSERT_TRUE (good.isValid());
    const auto pixel = good.getPixelAt (1, 1);
    EXPECT_EQ (pixel.getAlpha(), 0x80);
    EXPECT_NEAR (pixel.getRed(), 0xff, 4);
    EXPECT_EQ (pixel.getGreen(), 0);
}

TEST_P (SkinResources, AGifWhoseFrameIsLargerThanItsScreenIsRefused)
{
    using Bytes = std::vector<juce::uint8>;
    // A 1 x 1 screen with a two-colour palette (red, black).
    const Bytes screen { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0 };
    // Puts middle between the screen and a closing frame whose width and height are given as low
    // byte, then high byte: 0x20, 0x4E is 0x4E20, or 20000. The frame's data are the same whatever
    // the size, so the file stays a few dozen bytes long even where it claims 65535 x 65535.
    auto gif = [&screen] (Bytes middle, juce::uint8 w0, juce::uint8 w1, juce::uint8 h0, juce::uint8 h1) {
        Bytes b = screen;
        b.insert (b.end(), middle.begin(), middle.end());
        for (auto x : Bytes { ',', 0, 0, 0, 0, w0, w1, h0, h1, 0, 2, 2, 0x44, 0x01, 0, ';' })
            b.push_back (x);
        return juce::MemoryBlock (b.data(), b.size());
    };
    const Bytes transparency { '!', 0xF9, 4, 1, 0, 0, 0, 0 };
    Bytes wideCodes = screen;   // a 1 x 1 frame whose codes are 14 bits: past the palette
    for (auto x : Bytes { ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 14, 2, 0xFF, 0xFF, 0, ';' })
        wideCodes.push_back (x);
    Bytes twoFrames { ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0 };

    // A later frame is checked too: second.gif is refused although its first frame is good.
    // empty.gif has a frame of width 0.
    load ({ { "wide.gif", gif ({}, 0x20, 0x4E, 0xA0, 0x0F) },                // 20000 x 4000
            { "huge.gif", gif (transparency, 0xFF, 0xFF, 0xFF, 0xFF) },      // 65535 x 65535
            { "second.gif", gif (twoFrames, 0xFF, 0xFF, 0xFF, 0xFF) },       // a good frame, then a huge one
            { "empty.gif", gif ({}, 0, 0, 1, 0) },
            { "wide-codes.gif", juce::MemoryBlock (wideCodes.data(), wideCodes.size()) },
            { "good.gif", gif ({}, 1, 0, 1, 0) } });

    for (auto* name : { "wide.gif", "huge.gif", "second.gif", "empty.gif", "wide-codes.gif" })
        EXPECT_FALSE (skinManager.findImage (juce::String (name).hashCode64()).isValid()) << name;

    const auto good = skinManager.findImage (juce::String ("good.gif").hashCode64());
    ASSERT_TRUE (good.isValid());
    EXPECT_EQ (good.getBounds(), juce::Rectangle<int> (0, 0, 1, 1));
    EXPECT_EQ (good.getPixelAt (0, 0), juce::Colours::red);
}

// Only the guarded PNG, JPEG and GIF decoders read a skin's pictures: bytes
// that JUCE's own loaders would still take (they look only at a few leading
// bytes) are no picture, and never reach those loaders.
TEST_P (SkinResources, APictureNoGuardedDecoderReadsIsRefused)
{
    auto pngSignatureDamaged = pngBytes (juce::Colours::red);
    static_cast<juce::uint8*> (pngSignatureDamaged.getData())[0] = 'x';   // "xPNG..."
    // The text holds NULs, so its length comes from sizeof less the terminator; a string length
    // would stop after a few bytes.
    const char gifWithoutVersion[] = "GIF7a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    load ({ { "signature.png", pngSignatureDamaged },
            { "version.gif", juce::MemoryBlock (gifWithoutVersion, sizeof (gifWithoutVersion) - 1) },
            { "good.png", pngBytes (juce::Colours::red) } });

    for (auto* name : { "signature.png", "version.gif" })
        EXPECT_FALSE (skinManager.findImage (juce::String (name).hashCode64()).isValid()) << name;
    EXPECT_TRUE (skinManager.findImage (juce::String ("good.png").hashCode64()).isValid());
}

TEST_P (SkinResources, WithoutThePlaceholderAnUnknownImageIsNull)
{
    // No missing_image_release.png is loaded, so getImage has nothing to fall back on and gives an
    // invalid image.
    load ({ { "a.png", pngBytes (juce::Colours::red) } });
    EXPECT_FALSE (skinManager.getImage (juce::String ("b.png").hashCode64()).isValid());
}

TEST_P (SkinResources, DrawablesAreCopiedOnlyWhenAskedAndUnreadableOnesAreNone)
{
    load ({ { "svg/a.svg", svgBytes (juce::Colours::red) },
            { "svg/broken.SVG", textBytes ("not a picture") },
            { "svg/b.svg", svgBytes (juce::Colours::green) } });

    // With false the manager keeps ownership and hands out the same pointer on repeated calls, so
    // it must not be deleted. With true the caller gets a new copy and owns it, which is why those
    // go into a unique_ptr.
    auto* own = skinManager.getDrawable ("svg/a.svg", false);
    ASSERT_NE (own, nullptr);
    EXPECT_EQ (skinManager.getDrawable ("svg/a.svg", false), own);

    std::unique_ptr<juce::Drawable> first (skinManager.getDrawable ("svg/a.svg", true));
    std::unique_ptr<juce::Drawable> second (skinManager.getDrawable ("svg/a.svg", true));
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first.get(), second.get());
    EXPECT_NE (first.get(), own);

    EXPECT_EQ (skinManager.getDrawable ("svg/broken.SVG", false), nullptr);
    EXPECT_EQ (skinManager.getDrawable ("svg/broken.SVG", true), nullptr);
    EXPECT_NE (skinManager.getDrawable ("svg/b.svg", false), nullptr);
    EXPECT_EQ (skinManager.getDrawable ("SVG/A.SVG", false), nullptr);
}

TEST_P (SkinResources, TypefacesAreFoundByTheirExactName)
{
    juce::MemoryBlock roboto;
    ASSERT_TRUE (robotoRegular().loadFileAsData (roboto)) << "fonts-roboto is missing: run scripts/setup";

    load ({ { "_s.stf", stfBytes ("First") },
            { "_s.stf", stfBytes ("Second") },
            { "Fonts/Upper.TTF", roboto },
            { "notes.txt", textBytes ("not a resource") },
            { "__components.xml", documentWith ("") } });

    ASSERT_NE (skinManager.findTypeface ("_s.stf"), nullptr);
    EXPECT_EQ (skinManager.findTypeface ("_s.stf")->getName(), "First");
    // The extension is recognised in capitals, but the lookup still needs the exact name:
    // Upper.TTF is found and Upper.ttf is not.
    EXPECT_NE (skinManager.findTypeface ("Fonts/Upper.TTF"), nullptr);
    EXPECT_EQ (skinManager.findTypeface ("Fonts/Upper.ttf"), nullptr);
    EXPECT_EQ (skinManager.findTypeface ("notes.txt"), nullptr);
    EXPECT_EQ (skinManager.getTypeface ("_unknown.stf"), nullptr);
}

TEST_P (SkinResources, ASerialisedTypefaceIsReadAsJuceReadsItsBytes)
{
    // Every field the format carries: style, default character, curves,
    // a character beyond the basic plane and kerning pairs.
    juce::CustomTypeface written;
    written.setCharacteristics ("Kerned", 0.75f, true, true, 'x');
    juce::Path box, curve;
    box.addRectangle (0.1f, -0.7f, 0.5f, 0.7f);
    curve.startNewSubPath (0.0f, 0.0f);
    curve.quadraticTo (0.2f, -0.6f, 0.4f, 0.0f);
    curve.cubicTo (0.5f, -0.3f, 0.6f, -0.2f, 0.7f, 0.0f);
    curve.closeSubPath();
    written.addGlyph ('A', box, 0.7f);
    written.addGlyph ('V', curve, 0.65f);
    written.addGlyph ('x', box, 0.5f);
    written.addGlyph (0x1f3b8, curve, 0.9f);
    // The kerning is given in both directions with different amounts, so mixing up the pair's
    // order would change the widths compared below.
    written.addKerningPair ('A', 'V', -0.12f);
    written.addKerningPair ('V', 'A', -0.08f);
    juce::MemoryBlock bytes;
    {
        juce::MemoryOutputStream out (bytes, false);
        ASSERT_TRUE (written.writeToStream (out));
    }
    load ({ { "_kerned.stf", bytes }, { "__components.xml", documentWith ("") } });

    // JUCE's own reader gives the reference from the very same bytes, so the floats below are
    // compared for exact equality.
    juce::MemoryInputStream in (bytes, false);
    const juce::Typeface::Ptr expected (new juce::CustomTypeface (in));
    const auto actual = skinManager.findTypeface ("_kerned.stf");
    ASSERT_NE (actual, nullptr);
    EXPECT_EQ (actual->getName(), "Kerned");
    EXPECT_EQ (actual->getStyle(), expected->getStyle());
    EXPECT_EQ (actual->getAscent(), expected->getAscent());
    // "q" has no glyph and so tests the default character x. The last text puts the character
    // 0x1f3b8, four bytes in UTF-8, between two plain letters.
    for (const auto* text : { "AV", "VA", "AA", "xV", "q", "A\xf0\x9f\x8e\xb8V" })
    {
        const auto string = juce::String::fromUTF8 (text);
        // For AV the numbers written above give 0.7 - 0.12 + 0.65 = 1.23; a kerning pair read
        // wrongly would show here.
        EXPECT_EQ (actual->getStringWidth (string), expected->getStringWidth (string)) << text;
        juce::Array<int> actualGlyphs, expectedGlyphs;
        juce::Array<float> actualOffsets, expectedOffsets;
        actual->getGlyphPositions (string, actualGlyphs, actualOffsets);
        expected->getGlyphPositions (string, expectedGlyphs, expectedOffsets);
        EXPECT_EQ (actualGlyphs, expectedGlyphs) << text;
        EXPECT_EQ (actualOffsets, expectedOffsets) << text;
        for (auto glyph : expectedGlyphs)
        {
            juce::Path actualOutline, expectedOutline;
            actual->getOutlineForGlyph (glyph, actualOutline);
            expected->getOutlineForGlyph (glyph, expectedOutline);
            EXPECT_TRUE (actualOutline == expectedOutline) << text << " " << glyph;
        }
    }
    EXPECT_LT (actual->getStringWidth ("AV"), actual->getStringWidth ("AA") - 0.02f);
}

TEST_P (SkinResources, DamagedTypefacesAreRefusedNotReadForEver)
{
    // A serialised typeface whose glyph count says two thousand million.
    juce::MemoryBlock inflated;
    {
        // The fields follow the order of a serialised typeface up to the glyph count: name, two
        // style flags, ascent, default character, count. No glyphs follow, so a reader that
        // believed the count would go on looking for 2147483647 of them.
        juce::MemoryOutputStream out (inflated, false);
        out.writeString ("Liar");
        out.writeBool (false);
        out.writeBool (false);
        out.writeFloat (0.8f);
        out.writeShort (' ');
        out.writeInt (0x7fffffff);
    }
    juce::MemoryBlock lying;
    {
        juce::MemoryOutputStream out (lying, false);
        // gzip is declared after out, so it is destroyed first and can still write its last
        // compressed bytes into out.
        juce::GZIPCompressorOutputStream gzip (out);
        gzip.write (inflated.getData(), inflated.getSize());
    }

    load ({ { "lying.stf", lying }, { "garbage.stf", textBytes ("garbage") }, { "empty.ttf", {} },
            { "garbage.otf", textBytes ("garbage") }, { "good.stf", stfBytes ("Good") } });

    EXPECT_EQ (skinManager.findTypeface ("lying.stf"), nullptr);
    EXPECT_EQ (skinManager.findTypeface ("garbage.stf"), nullptr);
    EXPECT_EQ (skinManager.findTypeface ("empty.ttf"), nullptr);
    EXPECT_NE (skinManager.findTypeface ("good.stf"), nullptr);
}

TEST_P (SkinResources, TypefacesWithNumbersThatAreNotFiniteAreRefused)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // Builds a typeface that varies in just three numbers: the ascent, the width of A and one
    // corner of its outline. The bad files below differ from fine.stf in one of them, so a refusal
    // can be traced to that number.
    auto face = [] (float ascent, float width, juce::Point<float> corner) {
        juce::CustomTypeface typeface;
        typeface.setCharacteristics ("Odd", ascent, false, false, ' ');
        juce::Path glyph;
        glyph.startNewSubPath (0.1f, -0.7f);
        glyph.lineTo (corner);
        glyph.lineTo (0.1f, 0.0f);
        glyph.closeSubPath();
        typeface.addGlyph ('A', glyph, width);
        juce::MemoryBlock bytes;
        juce::MemoryOutputStream out (bytes, false);
        typeface.writeToStream (out);
        return bytes;
    };
    const juce::Point<float> fine { 0.6f, -0.7f };

    load ({ { "nan-ascent.stf", face (nan, 0.7f, fine) },
            { "infinite-width.stf", face (0.8f, inf, fine) },
            { "nan-point.stf", face (0.8f, 0.7f, { nan, -0.7f }) },
            { "infinite-point.stf", face (0.8f, 0.7f, { 0.6f, -inf }) },
            { "fine.stf", face (0.8f, 0.7f, fine) } });

    for (auto* name : { "nan-ascent.stf", "infinite-width.stf", "nan-point.stf", "infinite-point.stf" })
        EXPECT_EQ (skinManager.findTypeface (name), nullptr) << name;
    EXPECT_NE (skinManager.findTypeface ("fine.stf"), nullptr);
}

TEST_P (SkinResources, SingleResourcesRegisterAsTheArchiveDoes)
{
    juce::MemoryInputStream png (pngBytes (juce::Colours::red), true);
    juce::MemoryInputStream svg (svgBytes (juce::Colours::red), true);
    juce::MemoryInputStream stf (stfBytes ("One"), true);

    // The streams live on the stack and are passed by pointer, so they stay the caller's. A null
    // stream registers nothing and must not crash. load is not called here, so the manager has to
    // work without an archive.
    skinManager.addImage ("one.png", &png);
    skinManager.addDrawable ("one.svg", &svg);
    skinManager.addTypeface ("one.stf", &stf, true);
    skinManager.addImage ("none.png", nullptr);
    skinManager.addDrawable ("none.svg", nullptr);
    skinManager.addTypeface ("none.stf", nullptr, true);

    EXPECT_TRUE (skinManager.findImage (juce::String ("one.png").hashCode64()).isValid());
    EXPECT_NE (skinManager.getDrawable ("one.svg", false), nullptr);
    EXPECT_NE (skinManager.findTypeface ("one.stf"), nullptr);
    EXPECT_FALSE (skinManager.findImage (juce::String ("none.png").hashCode64()).isValid());
    EXPECT_EQ (skinManager.getDrawable ("none.svg", false), nullptr);
    EXPECT_EQ (skinManager.findTypeface ("none.stf"), nullptr);
}

TEST (SkinManagerArchive, AnArchiveWithoutEntriesIsNotASkin)
{
    // zipBytes with no entries makes a well-formed archive that holds nothing. It gets the same
    // error as bytes that are no archive, so callers need not tell the two apart.
    juce::MemoryBlock empty = zipBytes ({});
    juce::ZipFile archive (new juce::MemoryInputStream (empty, false), true);
    SkinManager skinManager;
    EXPECT_EQ (skinManager.loadResources (archive).getErrorMessage(), "Not a valid Skin file");

    juce::MemoryBlock garbage = textBytes ("PK not really");
    juce::ZipFile notAnArchive (new juce::MemoryInputStream (garbage, false), true);
    EXPECT_EQ (skinManager.loadResources (notAnArchive).getErrorMessage(), "Not a valid Skin file");
}

//==============================================================================
// The document interface: a skin document and its archive loaded from files.

juce::Result loadSkinFiles (SkinManager& skinManager, const juce::File& document)
{
    return skinManager.loadDocument (document);
}

TEST (SkinManagerFiles, OpensOnlyAnArchiveBesideTheDocument)
{
    testsupport::TempFolder temp;
    const auto outside = temp.folder;
    const auto skinFolder = outside.getChildFile ("skin");
    ASSERT_TRUE (skinFolder.getChildFile ("a").createDirectory());

    // Every archive that a bad name could reach holds an image, so a lookup
    // shows whether it was opened.
    const auto archive = zipBytes ({ { "reached.png", pngBytes (juce::Colours::red) } });
    ASSERT_TRUE (outside.getChildFile ("x.zip").replaceWithData (archive.getData(), archive.getSize()));
    ASSERT_TRUE (skinFolder.getChildFile ("a/b.zip").replaceWithData (archive.getData(), archive.getSize()));
    ASSERT_TRUE (skinFolder.getChildFile ("good.zip").replaceWithData (archive.getData(), archive.getSize()));

    struct Case
    {
        juce::String archiveName;
        bool ok;
    };

    // The names try a parent folder, absolute paths, a subfolder with either slash, the folder
    // itself and a file that is absent. The last name is 8 + 248 = 256 characters long before its
    // path begins; after the cut it is good.zip followed by 248 spaces, which is no file here.
    const Case cases[] = {
        { "../x.zip", false },
        { outside.getChildFile ("x.zip").getFullPathName(), false },
        { "/etc/x.zip", false },
        { "a/b.zip", false },
        { "a\\b.zip", false },
        { "..\\x.zip", false },
        { "..", false },
        { ".", false },
        { "missing.zip", false },
        { "good.zip", true },
        // The name is cut at 256 characters, so what follows never counts.
        { "good.zip" + juce::String::repeatedString (" ", 248) + "/../../x.zip", false },
    };

    for (const auto& c : cases)
    {
        const auto document = skinFolder.getChildFile ("__components.xml");
        ASSERT_TRUE (document.replaceWithText ("<SKIN skinEngineVersion=\"2.0\" skin=\"" + c.archiveName + "\"/>"));

        SkinManager skinManager;
        // The document interface checks against the version last asked for.
        skinManager.loadFromXmlData (documentWith ("skinEngineVersion=\"2.0\" skin=\"r.zip\""), 2.0);
        const auto result = loadSkinFiles (skinManager, document);
        EXPECT_EQ (result.wasOk(), c.ok) << c.archiveName;

        if (! c.ok)
        {
            EXPECT_EQ (result.getErrorMessage(), "Not a valid Skin file") << c.archiveName;
        }

        // The image is found exactly when the archive was opened and loaded, which the result
        // alone would not prove.
        EXPECT_EQ (skinManager.findImage (juce::String ("reached.png").hashCode64()).isValid(), c.ok) << c.archiveName;
    }
}

TEST (SkinManagerFiles, ADocumentThatIsNotUtf8OrNoRegularFileIsNoSkin)
{
    testsupport::TempFolder temp;
    // A good archive lies beside the documents, so a refusal is due to the document itself.
    const auto archive = zipBytes ({ { "reached.png", pngBytes (juce::Colours::red) } });
    ASSERT_TRUE (temp.folder.getChildFile ("r.zip").replaceWithData (archive.getData(), archive.getSize()));

    const auto broken = temp.folder.getChildFile ("broken.xml");
    // The byte 0xc5 starts a two-byte UTF-8 character, but a quote follows it.
    const std::string text = "<SKIN skinEngineVersion=\"2.0\" skin=\"r.zip\" name=\"\xc5\"/>";
    ASSERT_TRUE (broken.replaceWithData (text.data(), text.size()));
    const auto fifo = temp.folder.getChildFile ("fifo.xml");
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // does here. The manager has to refuse it without such a wait, or the test would hang.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto& document : { broken, fifo })
    {
        SkinManager skinManager;
        skinManager.loadFromXmlData (documentWith ("skinEngineVersion=\"2.0\" skin=\"r.zip\""), 2.0);
        EXPECT_EQ (loadSkinFiles (skinManager, document).getErrorMessage(), "Not a valid Skin file")
            << document.getFileName();
        EXPECT_FALSE (skinManager.findImage (juce::String ("reached.png").hashCode64()).isValid());
    }
}

TEST (SkinManagerFiles, ChecksTheDocumentLikeTheEmbeddedOneAndNeverSaves)
{
    testsupport::TempFolder temp;
    const auto document = temp.folder.getChildFile ("mySkin.xml");
    ASSERT_TRUE (document.replaceWithText ("<SKIN skinEngineVersion=\"2.1\" skin=\"r.zip\"/>"));

    SkinManager skinManager;
    skinManager.loadFromXmlData (documentWith ("skinEngineVersion=\"2.0\" skin=\"r.zip\""), 2.0);
    // The message shows that the wanted version, 2.0, was kept from the earlier loadFromXmlData
    // call. The refused document also removes the one that call had loaded.
    EXPECT_EQ (loadSkinFiles (skinManager, document).getErrorMessage(), "Wrong Skin Engine Version; 2.1 != 2");
    EXPECT_EQ (skinManager.getSkinXml(), nullptr);

    // Loading did not set the manager's file, so the title is the default until setFile; then it
    // is the file name without its extension.
    EXPECT_EQ (skinManager.getDocumentTitle(), "Unnamed");
    skinManager.setFile (document);
    EXPECT_EQ (skinManager.getDocumentTitle(), "mySkin");
    // Saving is refused with a message even for a file that exists.
    EXPECT_EQ (skinManager.saveDocument (document).getErrorMessage(), "Couldn't create Skin file.");
    EXPECT_EQ (skinManager.getLastDocumentOpened(), juce::File());
}
} // namespace

namespace
{
// Adds one query to the shared fixture, so that tests can see whether an entry has been decoded
// without a lookup that would itself decode it.
class SkinRegistry : public SkinResources
{
protected:
    // False also covers a name that is not registered, so a test that needs the entry to exist has
    // to check findResource as well.
    bool decoded (const char* name) const
    {
        const auto info = skinManager.findResource (name);
        return info.has_value() && info->decoded;
    }
};

TEST_P (SkinRegistry, LoadingRegistersNamesKindsAndSizesAndDecodesOnFirstUse)
{
    const auto png = pngBytes (juce::Colours::red);
    load ({ { "png/a.png", png },
            { "svg/b.svg", svgBytes (juce::Colours::green) },
            { "_s.stf", stfBytes ("Face") },
            { "looks-like.svg", pngBytes (juce::Colours::blue) },
            { "notes.txt", textBytes ("not a resource") } });

    using Kind = SkinManager::ResourceKind;
    const struct { const char* name; Kind kind; } cases[] = {
        { "png/a.png", Kind::image }, { "svg/b.svg", Kind::drawable },
        { "_s.stf", Kind::serialisedTypeface }, { "looks-like.svg", Kind::image },   // pictures go by content
    };
    for (const auto& c : cases)
    {
        const auto info = skinManager.findResource (c.name);
        ASSERT_TRUE (info.has_value()) << c.name;
        EXPECT_EQ (info->kind, c.kind) << c.name;
        EXPECT_FALSE (info->decoded) << c.name;
    }
    // The size is that of the unpacked entry, not of its deflated bytes.
    EXPECT_EQ (skinManager.findResource ("png/a.png")->size, (juce::int64) png.getSize());
    EXPECT_FALSE (skinManager.findResource ("notes.txt").has_value());
    EXPECT_FALSE (skinManager.findResource ("PNG/A.PNG").has_value());

    EXPECT_EQ (pixelOf (skinManager.getImage (juce::String ("png/a.png").hashCode64())), juce::Colours::red);
    EXPECT_TRUE (decoded ("png/a.png"));
    EXPECT_FALSE (decoded ("svg/b.svg"));
    EXPECT_NE (skinManager.getDrawable ("svg/b.svg", false), nullptr);
    EXPECT_TRUE (decoded ("svg/b.svg"));
    EXPECT_NE (skinManager.findTypeface ("_s.stf"), nullptr);
    EXPECT_TRUE (decoded ("_s.stf"));
}

TEST_P (SkinRegistry, ADamagedPictureFoundOnFirstUseGivesThePlaceholderAndTheNextOfItsNameServes)
{
    auto cut = pngBytes (juce::Colours::red, 64, 64);
    cut.setSize (cut.getSize() / 2);
    // Its header names a picture far larger than any skin's.
    auto huge = pngBytes (juce::Colours::red);
    // Byte 18 is the third of the four width bytes, which start at 16 after the 8-byte signature
    // and the 8 bytes of chunk length and type. The width 2 becomes 0x7f02, or 32514.
    static_cast<juce::uint8*> (huge.getData())[18] = 0x7f;

    load ({ { "missing_image_release.png", pngBytes (juce::Colours::magenta) },
            { "cut.png", cut }, { "huge.png", huge },
            { "twice.png", cut }, { "twice.png", pngBytes (juce::Colours::green) } });

    for (auto* name : { "cut.png", "huge.png" })
    {
        EXPECT_FALSE (decoded (name)) << name;
        EXPECT_EQ (pixelOf (skinManager.getImage (juce::String (name).hashCode64())), juce::Colours::magenta) << name;
        EXPECT_FALSE (skinManager.findImage (juce::String (name).hashCode64()).isValid()) << name;
        // decoded says that the bytes were tried, not that they gave a picture: a refused entry is
        // marked too.
        EXPECT_TRUE (decoded (name)) << name;
    }

    // The first twice.png fails when decoded, and the green one after it takes over. An intact
    // first entry would have won, as in the test of duplicate names above.
    EXPECT_EQ (pixelOf (skinManager.getImage (juce::String ("twice.png").hashCode64())), juce::Colours::green);
}

TEST_P (SkinRegistry, DecodingAheadTakesTheNamedPicturesAndTypefacesAndLeavesTheRest)
{
    load ({ { "a.png", pngBytes (juce::Colours::red) }, { "b.png", pngBytes (juce::Colours::blue) },
            { "c.png", pngBytes (juce::Colours::green) }, { "_s.stf", stfBytes ("Face") },
            { "d.svg", svgBytes (juce::Colours::green) }, { "e.png", pngBytes (juce::Colours::white) } });

    // decodeAhead returns when the work is finished, so the checks can follow at once. A name that
    // is not registered is passed over.
    skinManager.decodeAhead ({ "a.png", "b.png", "c.png", "_s.stf", "d.svg", "not-there.png" });

    for (auto* name : { "a.png", "b.png", "c.png", "_s.stf" })
        EXPECT_TRUE (decoded (name)) << name;
    // A drawable is a component: it is made on the message thread when asked for.
    EXPECT_FALSE (decoded ("d.svg"));
    EXPECT_FALSE (decoded ("e.png"));

    EXPECT_EQ (pixelOf (skinManager.findImage (juce::String ("b.png").hashCode64())), juce::Colours::blue);
    ASSERT_NE (skinManager.findTypeface ("_s.stf"), nullptr);
    EXPECT_EQ (skinManager.findTypeface ("_s.stf")->getName(), "Face");
}

TEST_P (SkinRegistry, LookupsWhileThePoolDecodesAheadFindEachResourceDecodedOnceAndWhole)
{
    // Enough pictures that the caller's lookups meet the pool's threads on
    // the same ones; a damaged one among them, and a typeface.
    std::vector<FixtureEntry> entries { { "missing_image_release.png", pngBytes (juce::Colours::magenta) } };
    juce::StringArray names;
    for (int i = 0; i < 48; ++i)
    {
        const auto name = "p" + juce::String (i) + ".png";
        // i * 5 stays within a byte, 47 * 5 = 235, so the 48 reds differ and a picture given for
        // the wrong name is noticed.
        entries.push_back ({ name, pngBytes (juce::Colour ((juce::uint8) (i * 5), 40, 200), 96, 96) });
        names.add (name);
    }
    auto cut = pngBytes (juce::Colours::red, 64, 64);
    cut.setSize (cut.getSize() / 2);
    entries.push_back ({ "cut.png", cut });
    entries.push_back ({ "_s.stf", stfBytes ("Face") });
    entries.push_back ({ "late.png", pngBytes (juce::Colours::white) });
    load (entries);
    // These two come after the pictures, so names[47] is still p47.png in the loop below. late.png
    // is left out so that it can show what was not asked for.
    names.addArray ({ "cut.png", "_s.stf" });

    // Returns while the pool may still be at work, unlike decodeAhead; finishDecodingAhead is what
    // waits for it.
    skinManager.startDecodingAhead (names);
    // Asked for from the last, so that the caller and the pool meet midway.
    for (int i = 47; i >= 0; --i)
        EXPECT_EQ (pixelOf (skinManager.findImage (names[i].hashCode64())), juce::Colour ((juce::uint8) (i * 5), 40, 200)) << i;
    EXPECT_EQ (pixelOf (skinManager.getImage (juce::String ("cut.png").hashCode64())), juce::Colours::magenta);
    ASSERT_NE (skinManager.findTypeface ("_s.stf"), nullptr);
    // Called twice because a second call, with nothing left to wait for, has to return as well.
    skinManager.finishDecodingAhead();
    skinManager.finishDecodingAhead();

    for (const auto& name : names)
        EXPECT_TRUE (decoded (name.toRawUTF8())) << name;
    EXPECT_FALSE (decoded ("late.png"));
    EXPECT_EQ (skinManager.findTypeface ("_s.stf")->getName(), "Face");

    // A pool the manager still runs is joined by the next start and by the manager's end.
    skinManager.startDecodingAhead ({ "late.png" });
    // An empty list names no new work but still waits for the decoding of late.png, which is why
    // the next check holds.
    skinManager.startDecodingAhead ({});
    EXPECT_TRUE (decoded ("late.png"));
}

TEST_P (SkinRegistry, TheResourcesAnElementNamesLeaveOutTheGivenTags)
{
    load ({ { "a.png", pngBytes (juce::Colours::red) }, { "b.svg", svgBytes (juce::Colours::green) },
            { "c.png", pngBytes (juce::Colours::blue) }, { "_s.stf", stfBytes ("Face") } });
    // a.png appears twice and must be listed once, while Hello, w and not-there.png match no
    // resource and drop out. The skipped tag takes its children with it: c.png is named by a
    // BlockIcon inside BlockIcons.
    const auto section = juce::parseXML (R"xml(<Section image="a.png" font="_s.stf" text="Hello">
          <Widget name="w" svgNormal="b.svg" image="a.png" other="not-there.png"/>
          <BlockIcons><BlockIcon bgNormal="c.png"/></BlockIcons>
        </Section>)xml");
    ASSERT_NE (section, nullptr);

    EXPECT_EQ (skinManager.namedResources (*section, { "BlockIcons" }).joinIntoString (" "), "a.png _s.stf b.svg");
    EXPECT_EQ (skinManager.namedResources (*section, {}).joinIntoString (" "), "a.png _s.stf b.svg c.png");
}

std::string loadPathName (const ::testing::TestParamInfo<LoadPath>& info)
{
    // The text becomes part of the test's name, where GoogleTest takes letters, digits and
    // underscores but no spaces.
    return info.param == LoadPath::openArchive ? "OpenArchive" : "ArchiveBytes";
}

INSTANTIATE_TEST_SUITE_P (BothLoads, SkinResources, ::testing::Values (LoadPath::openArchive, LoadPath::archiveBytes), loadPathName);
// SkinRegistry inherits the fixture but not its tests or its parameters, so it needs an
// instantiation of its own.
INSTANTIATE_TEST_SUITE_P (BothLoads, SkinRegistry, ::testing::Values (LoadPath::openArchive, LoadPath::archiveBytes), loadPathName);

/** The archive's bytes with the stored bytes of its one entry changed from
    the given offset on, and the entry's sizes as the directory gives them. */
juce::MemoryBlock withEntryBytesDamagedFrom (const juce::MemoryBlock& archive, size_t from)
{
    auto damaged = archive;
    auto* data = static_cast<juce::uint8*> (damaged.getData());
    // The offsets are those of a zip local file header, little-endian, at the very start of the
    // archive: name length at 26, extra length at 28, stored size at 18, and 30 fixed bytes before
    // the name. With the nine characters of noise.png and no extra field the stored bytes begin at
    // 39, and damage from 100 begins at 139.
    const size_t nameLength = (size_t) (data[26] | (data[27] << 8));
    const size_t extraLength = (size_t) (data[28] | (data[29] << 8));
    const size_t stored = (size_t) (data[18] | (data[19] << 8) | (data[20] << 16) | ((size_t) data[21] << 24));
    // If from is not below the stored size, the loop does nothing and the copy stays whole.
    for (size_t i = 30 + nameLength + extraLength + from; i < 30 + nameLength + extraLength + stored; ++i)
        data[i] ^= 0x5a;
    return damaged;
}

TEST (SkinArchiveBytes, AnEntryDamagedPastItsFirstBytesIsRegisteredAndRefusedOnFirstUse)
{
    // A picture of noise barely deflates, so its stored bytes past the first
    // hundred are its pixels: the load reads only the head, the decode all.
    juce::Image noise (juce::Image::ARGB, 64, 64, true);
    juce::Random random (7);
    // The alpha is forced to 0xff so that the colours are stored without rounding and can be
    // compared exactly at the end.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000));
    juce::MemoryBlock png;
    {
        juce::MemoryOutputStream out (png, false);
        juce::PNGImageFormat().writeImageToStream (noise, out);
    }
    const auto archive = zipBytes ({ { "noise.png", png } });

    SkinManager skin;
    // The load succeeds although the entry is damaged, because its kind and size can be told from
    // the head and the directory.
    ASSERT_TRUE (skin.loadResources (withEntryBytesDamagedFrom (archive, 100)).wasOk());
    const auto info = skin.findResource ("noise.png");
    ASSERT_TRUE (info.has_value());
    EXPECT_EQ (info->kind, SkinManager::ResourceKind::image);
    EXPECT_EQ (info->size, (juce::int64) png.getSize());
    EXPECT_FALSE (info->decoded);
    // The refusal comes with the first lookup, which has to read the whole entry; after it the
    // entry counts as decoded.
    EXPECT_FALSE (skin.findImage (juce::String ("noise.png").hashCode64()).isValid());
    EXPECT_TRUE (skin.findResource ("noise.png")->decoded);

    SkinManager intact;
    ASSERT_TRUE (intact.loadResources (archive).wasOk());
    EXPECT_EQ (intact.findImage (juce::String ("noise.png").hashCode64()).getPixelAt (5, 9), noise.getPixelAt (5, 9));
}

TEST (SkinArchiveBytes, AnEntryThatInflatesToFewerBytesThanItsDirectorySaysIsRefusedAndBytesThatAreNoArchiveAreNoSkin)
{
    auto archive = zipBytes ({ { "a.png", pngBytes (juce::Colours::red, 16, 16) } });
    // The central directory's inflated size of the one entry, one byte more
    // than its bytes give (a reading never goes past the size it gives).
    auto* data = static_cast<juce::uint8*> (archive.getData());
    size_t directory = 0;
    // Searches backwards for the signature of a central directory entry, starting before the 22
    // bytes of the end record. Zero serves as not found, since offset 0 holds the local header.
    for (size_t i = archive.getSize() - 22; i-- > 0;)
        if (data[i] == 0x50 && data[i + 1] == 0x4b && data[i + 2] == 0x01 && data[i + 3] == 0x02)
        {
            directory = i;
            break;
        }
    ASSERT_NE (directory, (size_t) 0);
    // Offset 24 is the lowest byte of the inflated size; adding 1 gives a size one too large as
    // long as that byte is below 0xff.
    ++data[directory + 24];

    SkinManager skin;
    // The load takes the directory's word for the size; the mismatch comes out when the entry is
    // inflated for the lookup.
    ASSERT_TRUE (skin.loadResources (archive).wasOk());
    ASSERT_TRUE (skin.findResource ("a.png").has_value());
    EXPECT_FALSE (skin.findImage (juce::String ("a.png").hashCode64()).isValid());

    const struct { const char* what; juce::MemoryBlock bytes; } notArchives[] = {
        { "empty", {} },
        { "text", textBytes ("not an archive at all, only words") },
        { "cut before its directory", juce::MemoryBlock (archive.getData(), archive.getSize() / 2) },
    };
    for (const auto& c : notArchives)
    {
        SkinManager none;
        EXPECT_EQ (none.loadResources (c.bytes).getErrorMessage(), "Not a valid Skin file") << c.what;
    }
}
} // namespace
