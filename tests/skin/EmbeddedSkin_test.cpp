/*
 * Loads the skin archive built into the program and checks that what its XML document asks for can
 * be delivered. Recursive walks collect resource names, labels with a text and painted buttons
 * with alpha; the tests look the findings up in the skin manager or report them by element path.
 * The walks also count what they looked at, since one that found nothing would pass unnoticed, and
 * each is tried on a small hand-written document. Further tests cover registering without
 * decoding, the alert for an unreadable archive and the glyphs of the serialised typefaces.
 */
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include "platform/AlertService.h"

#include <gtest/gtest.h>

namespace
{
/** Every attribute value in the document that names an archive entry, by the
    kind of resource its name ends in, with the element path it was found at.
    The walk covers every section, so a section added later is checked too. */
struct Reference
{
    // The element path and the attribute, for example "/SKIN/SomeSection/Widget[w]@image".
    juce::String where;
    juce::String name;
};

bool namesResource (const juce::String& value)
{
    // The value is trimmed for this test alone. collectReferences passes it on as written, so a
    // name with stray blanks is looked up with them.
    for (auto* suffix : { ".png", ".jpg", ".jpeg", ".gif", ".svg", ".stf", ".ttf", ".otf" })
        if (value.trim().endsWithIgnoreCase (suffix))
            return true;

    return false;
}

void collectReferences (const juce::XmlElement& element, const juce::String& path, std::vector<Reference>& out)
{
    const auto here = path + "/" + element.getTagName()
                      + (element.hasAttribute ("name") ? "[" + element.getStringAttribute ("name") + "]" : juce::String());

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        // A value counts by its ending or by its key. font="Roboto" counts although it has no
        // ending, while fontSize="12" and fontColour="ffffffff" are ruled out by their keys,
        // "colo" covering both spellings of colour. A font key whose value is only digits and dots
        // is left out as a number.
        const auto key = element.getAttributeName (i);
        const auto value = element.getAttributeValue (i);

        // The root's archive name is the file of a skin loaded from files.
        if (element.getTagName() == "SKIN" && key == "skin")
            continue;

        // `font`-like keys always name a typeface, whatever their value.
        if (namesResource (value) || (key.containsIgnoreCase ("font") && ! key.containsIgnoreCase ("size")
                                      && ! key.containsIgnoreCase ("colo") && value.isNotEmpty()
                                      && ! value.containsOnly ("0123456789.")))
            out.push_back ({ here + "@" + key, value });
    }

    // An element's own attributes are collected before its children, so the list follows document
    // order. The test with absent resources compares the joined names and relies on this.
    for (auto* child : element.getChildIterator())
        collectReferences (*child, here, out);
}

/** Empty when the name is a registered resource of the kind its name says. */
juce::String unresolved (const SkinManager& skin, const juce::String& name)
{
    const auto lower = name.toLowerCase();

    if (lower.endsWith (".svg"))
        return skin.getDrawable (name, false) != nullptr ? juce::String() : "no drawable";

    // Uses findImage rather than getImage, because getImage answers an unknown name with the
    // placeholder, a valid image that would hide the gap.
    if (lower.endsWith (".png") || lower.endsWith (".jpg") || lower.endsWith (".jpeg") || lower.endsWith (".gif"))
        return skin.findImage (name.hashCode64()).isValid() ? juce::String() : "no image";

    // What is left is looked up as a typeface: the .stf, .ttf and .otf names, and values that were
    // collected for their font key alone.
    return skin.findTypeface (name) != nullptr ? juce::String() : "no typeface";
}

/** The references that do not resolve; `checked` counts every reference looked up. */
std::vector<Reference> unresolvedReferences (const SkinManager& skin, size_t& checked)
{
    std::vector<Reference> references, missing;
    // Dereferences the document, so the skin must have been loaded before.
    collectReferences (*skin.getSkinXml(), {}, references);
    checked = references.size();

    for (auto& reference : references)
        if (auto why = unresolved (skin, reference.name); why.isNotEmpty())
            missing.push_back ({ reference.where + " (" + why + ")", reference.name });

    return missing;
}

/** Whether the element is read as a skinned label: a `Label` or
    `Widget-label` element, or a widget whose name says it is one ("label",
    "labelTitle", "sectionLabel"; "emptyControl" is the empty label template
    of the parameter controls). */
bool isLabelElement (const juce::XmlElement& element)
{
    // The name matching is case-sensitive. "labelHint" and "sectionLabel" count as labels,
    // "LabelHint" and "btnExport" do not.
    const auto tag = element.getTagName();
    const auto name = element.getStringAttribute ("name");
    return tag == "Label" || tag == "Widget-label" || name.startsWith ("label") || name.endsWith ("Label")
           || name == "emptyControl";
}

/** Labels that show a text (or a placeholder) but give it no colour: the
    label's text colour is then transparent and the text invisible. Labels
    without text (a background picture only) need no colour key. */
void collectLabelsWithInvisibleText (const juce::XmlElement& element, const juce::String& path, juce::StringArray& out,
                                     int& labelsWithText)
{
    const auto here = path + "/" + element.getTagName()
                      + (element.hasAttribute ("name") ? "[" + element.getStringAttribute ("name") + "]" : juce::String());
    // An attribute that is present but empty reads the same as an absent one, both here and for
    // the colours. Either text key makes the label count, and either colour key is enough for it
    // to pass.
    const auto hasText = element.getStringAttribute ("text").isNotEmpty()
                         || element.getStringAttribute ("emptyText").isNotEmpty();
    const auto hasColour = element.getStringAttribute ("fontColor").isNotEmpty()
                           || element.getStringAttribute ("normalTextColor").isNotEmpty();

    if (isLabelElement (element) && hasText)
    {
        // Counted before the colour is looked at, so the total includes the labels that pass and
        // shows how much the walk covered.
        ++labelsWithText;
        if (! hasColour)
            out.add (here);
    }

    for (auto* child : element.getChildIterator())
        collectLabelsWithInvisibleText (*child, here, out, labelsWithText);
}

/** The labels whose text would not show; `labelsWithText` counts every label with a text looked at. */
juce::StringArray labelsWithInvisibleText (const juce::XmlElement& root, int& labelsWithText)
{
    juce::StringArray found;
    // The walk only adds to the counter, so it starts from zero here; whatever the caller had in
    // it is overwritten.
    labelsWithText = 0;
    collectLabelsWithInvisibleText (root, {}, found, labelsWithText);
    return found;
}

juce::StringArray labelsWithInvisibleText (const juce::XmlElement& root)
{
    int labelsWithText = 0;
    return labelsWithInvisibleText (root, labelsWithText);
}

/** Painted buttons that switch their alpha to follow enablement but do not
    give both alphas: a missing one reads 0, so at the first enablement change
    the button turns fully transparent. Painted buttons are known by the keys
    only they read. */
bool isPaintedButtonElement (const juce::XmlElement& element)
{
    // One of these keys is enough, whatever its value. useAlpha is not among them: a label that
    // carries it is no painted button and must not be reported for lacking alphas.
    for (auto* key : { "labelText", "fillNormalColor1", "borderNormalColor", "labelNormalColor", "toggleMode",
                       "alphaEnabled", "alphaDisabled", "buttonCornerSize" })
        if (element.hasAttribute (key))
            return true;
    return false;
}

void collectButtonsHiddenByAlpha (const juce::XmlElement& element, const juce::String& path, juce::StringArray& out,
                                  int& alphaButtons)
{
    const auto here = path + "/" + element.getTagName()
                      + (element.hasAttribute ("name") ? "[" + element.getStringAttribute ("name") + "]" : juce::String());

    // getBoolAttribute takes "1" as well as "true", and an absent useAlpha reads as false. Such a
    // button is neither counted nor reported.
    if (isPaintedButtonElement (element) && element.getBoolAttribute ("useAlpha"))
    {
        ++alphaButtons;
        // One alpha alone is not enough: a button with alphaEnabled="1" and no alphaDisabled is
        // reported as well.
        if (element.getStringAttribute ("alphaEnabled").isEmpty() || element.getStringAttribute ("alphaDisabled").isEmpty())
            out.add (here);
    }

    for (auto* child : element.getChildIterator())
        collectButtonsHiddenByAlpha (*child, here, out, alphaButtons);
}

/** The painted buttons that would turn transparent; `alphaButtons` counts
    every painted button with useAlpha looked at. */
juce::StringArray buttonsHiddenByAlpha (const juce::XmlElement& root, int& alphaButtons)
{
    juce::StringArray found;
    alphaButtons = 0;
    collectButtonsHiddenByAlpha (root, {}, found, alphaButtons);
    return found;
}

juce::StringArray buttonsHiddenByAlpha (const juce::XmlElement& root)
{
    int alphaButtons = 0;
    return buttonsHiddenByAlpha (root, alphaButtons);
}

class EmbeddedSkin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without embedded bytes each later check would fail for an unrelated reason, so this
        // stops first.
        ASSERT_GT (skinArchiveSize(), 0u);
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        ASSERT_TRUE (loadApplicationResources (&skin, *archive, "__components.xml", 2.0));
    }

    // Declared ahead of the skin so that it already records when SetUp loads; the first test
    // relies on that to see whether loading raised an alert.
    platform::ScriptedAlertService alerts;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
};

TEST_F (EmbeddedSkin, LoadsWithoutAWarningAsTheDefaultSkin)
{
    // The alerts looked at here are those from the load in SetUp.
    EXPECT_TRUE (alerts.shown().empty());
    ASSERT_TRUE (skin.isLoaded());
    EXPECT_EQ (skin.getSkinXml()->getStringAttribute ("name"), "TQ5-Edit Default");
    EXPECT_EQ (skin.getSkinXml()->getStringAttribute ("version"), "3.00");
    EXPECT_EQ (skin.getSkinXml()->getStringAttribute ("skin"), "resources.zip");
}

TEST_F (EmbeddedSkin, EveryResourceTheDocumentNamesIsInTheArchive)
{
    size_t checked = 0;
    // ADD_FAILURE does not end the test, so one run lists every name that does not resolve, each
    // with its place in the document.
    for (const auto& missing : unresolvedReferences (skin, checked))
        ADD_FAILURE() << missing.where << " names " << missing.name;
    // A walk that finds nothing checks nothing: the skin names some 1,200 resources.
    EXPECT_GE (checked, 1000u);
}

/** Empty when the name is registered as the kind its name says, looked up
    in the registry alone. */
juce::String unregistered (const SkinManager& skin, const juce::String& name)
{
    using Kind = SkinManager::ResourceKind;
    const auto info = skin.findResource (name);
    if (! info.has_value())
        return "not in the archive";
    const auto lower = name.toLowerCase();
    // Serialised typefaces and font files are separate kinds, so a .ttf entry registered as a
    // serialised typeface is reported, even though both are typefaces in the end.
    const auto wanted = lower.endsWith (".svg") ? Kind::drawable
                        : lower.endsWith (".stf") ? Kind::serialisedTypeface
                        : (lower.endsWith (".ttf") || lower.endsWith (".otf")) ? Kind::fontFile
                                                                                 : Kind::image;
    return info->kind == wanted ? juce::String() : "of another kind";
}

TEST (EmbeddedSkinRegistry, EveryResourceTheDocumentNamesIsRegisteredWithoutDecodingIt)
{
    platform::ScriptedAlertService alerts;
    juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
    TQ5SkinManager skin;
    ASSERT_TRUE (loadApplicationResources (&skin, archive, "__components.xml", 2.0));
    // Start-up registers the archive from its bytes, inflating nothing.
    TQ5SkinManager fromBytes;
    // This overload takes the raw bytes instead of an opened archive. The rest of the test holds
    // the two ways of loading against each other.
    ASSERT_TRUE (loadApplicationResources (&fromBytes, juce::MemoryBlock (skinArchiveData(), skinArchiveSize()),
                                           "__components.xml", 2.0));
    ASSERT_NE (fromBytes.getSkinXml(), nullptr);
    // The false makes the order of attributes count too, so both loads must have read the same
    // document down to that detail.
    EXPECT_TRUE (fromBytes.getSkinXml()->isEquivalentTo (skin.getSkinXml(), false));

    std::vector<Reference> references;
    collectReferences (*skin.getSkinXml(), {}, references);
    ASSERT_GT (references.size(), 100u);

    // Only the registry is asked in this loop. Fetching an image or typeface first would make the
    // decoded flag say nothing about what loading itself did.
    for (const auto* loaded : { &skin, &fromBytes })
        for (const auto& reference : references)
        {
            // An empty reason also means that the name was found, so the else branch can
            // dereference the optional that findResource returns.
            if (auto why = unregistered (*loaded, reference.name); why.isNotEmpty())
                ADD_FAILURE() << reference.where << " names " << reference.name << " (" << why << ")";
            else
                EXPECT_FALSE (loaded->findResource (reference.name)->decoded) << reference.name;
        }

    // Both loads register every entry alike, by the same kind and size.
    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto name = archive.getEntry (i)->filename;
        const auto whole = skin.findResource (name);
        const auto lazy = fromBytes.findResource (name);
        ASSERT_EQ (whole.has_value(), lazy.has_value()) << name;
        // An entry that neither load registers is passed over. The assert above has made the two
        // optionals agree, so testing one covers both.
        if (whole.has_value())
        {
            EXPECT_EQ (whole->kind, lazy->kind) << name;
            EXPECT_EQ (whole->size, lazy->size) << name;
        }
    }
}

TEST_F (EmbeddedSkin, EveryLabelWithTextGivesItAColour)
{
    int labelsWithText = 0;
    for (const auto& where : labelsWithInvisibleText (*skin.getSkinXml(), labelsWithText))
        ADD_FAILURE() << where << " has a text but neither fontColor nor normalTextColor: it would not show";
    // Some 120 labels show a text; a walk that finds none checks nothing.
    EXPECT_GE (labelsWithText, 100);
}

TEST (EmbeddedSkinLabels, ALabelWithTextAndNoColourIsFoundAndAPictureOnlyLabelIsNot)
{
    // Three labels must be found: labelHint has no colour, sectionLabel has only an emptyText but
    // that shows as well, and the inner label lies one level deeper. Passed over are the labels
    // with either colour key, labelIcon because it has no text, and btnExport because its name
    // does not make it a label.
    const auto document = juce::parseXML (R"xml(<SKIN>
          <Dialog>
            <Widget name="labelTitle" text="Export" fontColor="white"/>
            <Widget name="labelHint" text="Pick a slot"/>
            <Widget name="sectionLabel" emptyText="(No Scene Name)"/>
            <Widget name="labelIcon" backgroundSvg="svg/icon_lock.svg"/>
            <Widget name="labelValue" text="5.0" normalTextColor="vyxUniversalBlue"/>
            <Widget name="btnExport" text="Export"/>
            <Widget name="field"><Widget name="label" text="Drive"/><Label text="Level" fontColor="white"/></Widget>
          </Dialog>
        </SKIN>)xml");
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (labelsWithInvisibleText (*document).joinIntoString (" "),
               "/SKIN/Dialog/Widget[labelHint] /SKIN/Dialog/Widget[sectionLabel] "
               "/SKIN/Dialog/Widget[field]/Widget[label]");
}

TEST_F (EmbeddedSkin, NoPaintedButtonTurnsInvisibleWithItsAlpha)
{
    int alphaButtons = 0;
    for (const auto& where : buttonsHiddenByAlpha (*skin.getSkinXml(), alphaButtons))
        ADD_FAILURE() << where << " has useAlpha without alphaEnabled and alphaDisabled: it would turn transparent";
    // Some 110 painted buttons follow enablement with their alpha.
    EXPECT_GE (alphaButtons, 100);
}

TEST (EmbeddedSkinButtons, UseAlphaWithoutBothAlphasIsFound)
{
    // btnOk lacks both alphas and btnCancel one of them, so both are found. btnHelp gives both,
    // btnTab has useAlpha switched off, and labelTitle has none of the keys that mark a painted
    // button.
    const auto document = juce::parseXML (R"xml(<SKIN>
          <Dialog>
            <Widget name="btnOk" labelText="OK" useAlpha="true"/>
            <Widget name="btnCancel" labelText="Cancel" useAlpha="true" alphaEnabled="1"/>
            <Widget name="btnHelp" labelText="Help" useAlpha="1" alphaEnabled="1" alphaDisabled="0.4"/>
            <Widget name="btnTab" fillNormalColor1="ff303136" useAlpha="false"/>
            <Widget name="labelTitle" text="Export" fontColor="white" useAlpha="true"/>
          </Dialog>
        </SKIN>)xml");
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (buttonsHiddenByAlpha (*document).joinIntoString (" "),
               "/SKIN/Dialog/Widget[btnOk] /SKIN/Dialog/Widget[btnCancel]");
}

TEST_F (EmbeddedSkin, HoldsThePlaceholderAndTheTypefacesOfTheSkinFormat)
{
    const auto placeholder = skin.findImage (juce::String (SkinManager::placeholderImageName).hashCode64());
    ASSERT_TRUE (placeholder.isValid());
    EXPECT_EQ (placeholder.getBounds(), juce::Rectangle<int> (0, 0, 24, 24));
    // An unknown name must give the placeholder. One pixel at the centre of the 24 by 24 picture
    // stands for the whole.
    EXPECT_EQ (skin.getImage (juce::String ("png/not-there.png").hashCode64()).getPixelAt (12, 12),
               placeholder.getPixelAt (12, 12));

    // Each face is tried with a character it is expected to hold: a letter for some, and for
    // _luSym.stf a code from the Unicode private use area, where a letter would prove nothing
    // about its symbols.
    const struct { const char* name; juce::juce_wchar sample; } typefaces[] = {
        { "_klr_regular.stf", 'g' }, { "_lug.stf", 'g' }, { "_s.stf", 0xb0 }, { "_sb.stf", 0xb5 },
        { "_luSym.stf", 0xe8b8 }, { "Fonts/Roboto-Regular.ttf", 'g' }, { "Fonts/Roboto-Medium.ttf", 'g' },
    };

    for (const auto& t : typefaces)
    {
        auto typeface = skin.findTypeface (t.name);
        ASSERT_NE (typeface, nullptr) << t.name;

        // A glyph with an outline, not an empty box.
        juce::Array<int> glyphs;
        // Not looked at here, but getGlyphPositions fills both arrays.
        juce::Array<float> offsets;
        typeface->getGlyphPositions (juce::String::charToString (t.sample), glyphs, offsets);
        ASSERT_FALSE (glyphs.isEmpty()) << t.name;
        juce::Path outline;
        EXPECT_TRUE (typeface->getOutlineForGlyph (glyphs[0], outline)) << t.name;
        EXPECT_FALSE (outline.isEmpty()) << t.name;
    }
}

TEST_F (EmbeddedSkin, TheSymbolTypefaceDrawsTheMenuArrowAtD6Too)
{
    auto typeface = skin.findTypeface ("_luSym.stf");
    ASSERT_NE (typeface, nullptr);
    const auto glyphOf = [&typeface] (juce::juce_wchar c, juce::Path& outline, float& advance)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
        // For one character the offsets are its start and the end of the text, so two are needed.
        // With fewer the lambda returns false and the ASSERT_TRUE around it ends the test.
        if (glyphs.isEmpty() || offsets.size() < 2)
            return false;
        // The end of a one-glyph text is that glyph's advance.
        advance = offsets[1];
        return typeface->getOutlineForGlyph (glyphs[0], outline);
    };
    juce::Path arrow, moved;
    // The two start values differ, so advances that were never filled in could not compare equal.
    float arrowAdvance = 0, movedAdvance = -1;
    ASSERT_TRUE (glyphOf (0xE5C5, arrow, arrowAdvance));
    ASSERT_TRUE (glyphOf (0xD6, moved, movedAdvance));
    EXPECT_FALSE (arrow.isEmpty());
    // The icon's own outline and advance, not a letter of another typeface.
    EXPECT_EQ (moved.toString(), arrow.toString());
    EXPECT_FLOAT_EQ (movedAdvance, arrowAdvance);
}

TEST (EmbeddedSkinReferences, AMissingResourceOfAnyKindIsFound)
{
    SkinManager skin;
    // Four values name resources: one by each of font, image, svgNormal and labelFont. fontSize
    // and fontColour must not be counted, nor the archive name on the root element.
    const juce::String document = "<SKIN skinEngineVersion=\"2.0\" skin=\"r.zip\">"
                                  "<SomeSection font=\"_absent.stf\"><Widget name=\"w\" image=\"png/absent.png\" "
                                  "svgNormal=\"svg/absent.svg\" labelFont=\"Fonts/Absent.ttf\" fontSize=\"12\" "
                                  "fontColour=\"ffffffff\"/></SomeSection></SKIN>";
    // Only the document is loaded, with no archive behind it, so none of the four names can
    // resolve.
    ASSERT_TRUE (skin.loadFromXmlData ({ document.toRawUTF8(), document.getNumBytesAsUTF8() }, 2.0).wasOk());

    juce::StringArray names;
    size_t checked = 0;

    for (const auto& missing : unresolvedReferences (skin, checked))
        names.add (missing.name);

    // The names come in document order, the section's own font before the widget's attributes, and
    // cover a typeface, an image, a drawable and a font file.
    EXPECT_EQ (names.joinIntoString (" "), "_absent.stf png/absent.png svg/absent.svg Fonts/Absent.ttf");
    EXPECT_EQ (checked, 4u);
}

TEST (EmbeddedSkinStart, AnUnreadableArchiveIsReportedOnce)
{
    const struct
    {
        juce::String what;
        juce::MemoryBlock bytes;
    } cases[] = {
        { "no archive", {} },
        { "garbage", juce::MemoryBlock ("garbage", 7) },
        // The embedded archive cut in half: its directory is gone.
        { "cut", juce::MemoryBlock (skinArchiveData(), skinArchiveSize() / 2) },
    };

    for (const auto& c : cases)
    {
        // A new service for each case, so that the count of alerts below starts from zero and
        // belongs to this archive alone.
        platform::ScriptedAlertService alerts;
        // The stream reads c.bytes without copying them, which works because the table of cases
        // outlives the archive.
        juce::ZipFile archive (new juce::MemoryInputStream (c.bytes, false), true);
        TQ5SkinManager skin;
        EXPECT_FALSE (loadApplicationResources (&skin, archive, "__components.xml", 2.0)) << c.what;
        // Fatal, because the lines below read the first alert. Exactly one is allowed: a second
        // would mean that the same failure was reported at two levels.
        ASSERT_EQ (alerts.shown().size(), 1u) << c.what;
        EXPECT_EQ (alerts.shown()[0].icon, platform::AlertService::Icon::warning);
        EXPECT_EQ (alerts.shown()[0].title, "TQ5-Edit");
        EXPECT_EQ (alerts.shown()[0].message, "Unable to load application resources.");
    }

    platform::ScriptedAlertService alerts;
    juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
    // With no skin manager to fill, the call reports success and shows no alert.
    EXPECT_TRUE (loadApplicationResources (nullptr, archive, "__components.xml", 2.0));
    EXPECT_TRUE (alerts.shown().empty());
}
} // namespace

TEST_F (EmbeddedSkin, EachSerialisedTypefaceIsTheOneJuceReadsFromItsEntry)
{
    int faces = 0;
    for (int i = 0; i < archive->getNumEntries(); ++i)
    {
        const auto name = archive->getEntry (i)->filename;
        if (! name.endsWithIgnoreCase (".stf"))
            continue;
        SCOPED_TRACE (name.toStdString());
        // Counted so that the total can be checked at the end; if no entry matched the ending, the
        // loop would compare nothing and pass.
        ++faces;

        std::unique_ptr<juce::InputStream> entry (archive->createStreamForEntry (i));
        ASSERT_NE (entry, nullptr);
        juce::MemoryBlock bytes;
        entry->readIntoMemoryBlock (bytes);
        juce::MemoryInputStream compressed (bytes, false);
        // The reference face. The entry's bytes, already unpacked from the zip, are JUCE's
        // serialised form, which has a compression of its own that CustomTypeface undoes while
        // reading.
        const juce::Typeface::Ptr expected (new juce::CustomTypeface (compressed));
        const auto actual = skin.findTypeface (name);
        ASSERT_NE (actual, nullptr);

        EXPECT_EQ (actual->getName(), expected->getName());
        EXPECT_EQ (actual->getStyle(), expected->getStyle());
        // The float values are compared without a tolerance, here and for widths and offsets
        // below, so even a small rounding difference fails.
        EXPECT_EQ (actual->getAscent(), expected->getAscent());
        EXPECT_EQ (actual->getDescent(), expected->getDescent());

        // Every character the faces may hold, with the character after it:
        // the advances and every glyph's outline.
        for (juce::juce_wchar c = 0x20; c < 0x2270; ++c)
        {
            // Leaves out 0x180 to 0x200f, so the loop covers 0x20 to 0x17f and then 0x2010 to
            // 0x226f.
            if (c == 0x180)
                c = 0x2010;
            // Two characters, so that the second offset and any kerning take part: 'a' gives "ab".
            // After '~' would come the control character 0x7f, so 'A' takes its place.
            const juce::String text = juce::String::charToString (c) + juce::String::charToString (c == 0x7e ? 'A' : c + 1);
            ASSERT_EQ (actual->getStringWidth (text), expected->getStringWidth (text)) << (int) c;
            juce::Array<int> actualGlyphs, expectedGlyphs;
            juce::Array<float> actualOffsets, expectedOffsets;
            actual->getGlyphPositions (text, actualGlyphs, actualOffsets);
            expected->getGlyphPositions (text, expectedGlyphs, expectedOffsets);
            // Fatal, since the outlines below are fetched by these glyph numbers and comparing
            // different glyphs would say nothing.
            ASSERT_EQ (actualGlyphs, expectedGlyphs) << (int) c;
            ASSERT_EQ (actualOffsets, expectedOffsets) << (int) c;
            juce::Path actualOutline, expectedOutline;
            EXPECT_EQ (actual->getOutlineForGlyph (actualGlyphs[0], actualOutline),
                       expected->getOutlineForGlyph (expectedGlyphs[0], expectedOutline)) << (int) c;
            ASSERT_TRUE (actualOutline == expectedOutline) << (int) c;
        }
        // Every pair of printable ASCII characters, where the kerning lies.
        for (juce::juce_wchar first = 0x20; first < 0x7f; ++first)
            for (juce::juce_wchar second = 0x20; second < 0x7f; ++second)
            {
                // The width of a pair includes the kerning between its characters. 0x20 to 0x7e
                // are 95 characters, which makes 95 * 95 = 9025 pairs for each face.
                const auto pair = juce::String::charToString (first) + juce::String::charToString (second);
                ASSERT_EQ (actual->getStringWidth (pair), expected->getStringWidth (pair)) << pair;
            }
        for (juce::juce_wchar c = 0xe000; c < 0xe900; ++c)
        {
            juce::Path actualOutline, expectedOutline;
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            // The glyph number comes from the reference face and is used for both, so the two must
            // number their glyphs alike. juce::Array answers an index past its end with a default
            // value, so glyphs[0] is 0 when the list is empty.
            expected->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
            actual->getOutlineForGlyph (glyphs[0], actualOutline);
            expected->getOutlineForGlyph (glyphs[0], expectedOutline);
            ASSERT_TRUE (actualOutline == expectedOutline) << (int) c;
        }
    }
    // A typeface added to the archive or taken out of it changes this number, as it does the list
    // in the test of the skin format's typefaces.
    EXPECT_EQ (faces, 7);
}
