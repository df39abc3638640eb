/*
 * Checks how the layout reader turns XML into sets, variants, pages and controls, and how names
 * and loosely written values are resolved. Most tests wrap a small piece of XML in a whole
 * document, load it through a fixture and compare the objects the manager then holds. Names are
 * looked up in the tables of the effect type in force, so the name tables have to be registered
 * before loading. Later tests check the model classes, the name lists and the value parsers
 * directly.
 */
#include "model/layouts/EditorControlType.h"
#include "model/layouts/LayoutValueForms.h"
#include "model/layouts/PageLayoutId.h"
#include "model/layouts/QvEditorControl.h"
#include "model/layouts/TQ5EffectLayoutManager.h"

#include <gtest/gtest.h>

namespace
{
/** A manager with the unit's name tables, reading documents given as text. */
struct Layouts
{
    TQ5EffectLayoutManager manager;

    // Registers the tables at once, so each load in a test can resolve names.
    Layouts() { manager.registerNameTables(); }

    // Can be called several times; each call adds to what the manager already holds. The XML tree
    // is destroyed when this returns, so the tests see only what the reader took out of it.
    void load (const juce::String& body)
    {
        auto root = juce::parseXML ("<CONFIG name=\"TQ5-Edit\" version=\"1\"><EffectLayouts>" + body
                                    + "</EffectLayouts></CONFIG>");
        // Leaves only this function, not the calling test; the callers notice a failed load by the
        // page or set they then miss.
        ASSERT_NE (root, nullptr);
        manager.loadLayouts (root.get());
    }

    /** A one-page document for a type; rows is the inside of <Parameters>. */
    void loadPage (const char* type, const juce::String& parameters, const juce::String& pageAttributes = {})
    {
        // The layout name has to be a known one, since a page with an unknown layout keeps no
        // controls.
        load (juce::String ("<EditorControls name=\"") + type + "\"><EffectVariants><EffectVariant name=\"V\">"
              + "<Page name=\"P\" layout=\"LAYOUT_MIXER1\" " + pageAttributes + "><Parameters>" + parameters
              + "</Parameters></Page></EffectVariant></EffectVariants></EditorControls>");
    }

    // Gives null when the type has no set or the set has no variant, so that a test can assert on
    // it before using the page.
    EffectPage* firstPage (int type) const
    {
        auto* set = manager.findEffectLayout (type);
        if (set == nullptr || set->variants.isEmpty())
            return nullptr;
        return set->variants.getFirst()->pageAt (0);
    }
};

// Reaches the attributes held only by the derived class; the control passed in must be a
// QvEditorControl.
const QvEditorControl& qv (const EditorControl* c)
{
    return *dynamic_cast<const QvEditorControl*> (c);
}
} // namespace

TEST (LayoutReader, NumbersColumnsByCounterThatOnlyUnplacedEntriesAdvance)
{
    struct Case
    {
        const char* row;
        std::vector<int> columns;
    };
    // In the second case the entry with col 0 leaves the counter at 0, so DELAY_TIME gets column 0
    // too. DELAY_FEED is placed at 5, again without moving the counter, and DELAY_LEVEL takes the
    // next number, 1.
    const Case cases[] = {
        { "<EditorControl type=\"knob\" parameterName=\"DELAY_MIX\"/>"
          "<EditorControl type=\"knob\" parameterName=\"DELAY_TIME\"/>"
          "<EditorControl type=\"knob\" parameterName=\"DELAY_FEED\"/>",
          { 0, 1, 2 } },
        { "<EditorControl type=\"knob\" parameterName=\"DELAY_MIX\" col=\"0\"/>"
          "<EditorControl type=\"knob\" parameterName=\"DELAY_TIME\"/>"
          "<EditorControl type=\"knob\" parameterName=\"DELAY_FEED\" col=\"5\"/>"
          "<EditorControl type=\"knob\" parameterName=\"DELAY_LEVEL\"/>",
          { 0, 0, 5, 1 } },
        // an exact position without col still takes a column
        { "<EditorControl type=\"knob\" parameterName=\"DELAY_MIX\" positionExact=\"4,4\"/>"
          "<EditorControl type=\"knob\" parameterName=\"DELAY_TIME\"/>",
          { 0, 1 } },
        // a dropped entry (unknown name) does not advance the counter
        { "<EditorControl type=\"knob\" parameterName=\"DELAY_NOPE\"/>"
          "<EditorControl type=\"knob\" parameterName=\"DELAY_TIME\"/>",
          { 0 } },
    };
    for (const auto& c : cases)
    {
        Layouts l;
        // The empty first Row is there to show that rows are numbered even when they hold nothing.
        l.loadPage ("Delay", juce::String ("<Row/><Row>") + c.row + "</Row>");
        auto* page = l.firstPage (13);
        ASSERT_NE (page, nullptr) << c.row;
        std::vector<int> columns;
        for (auto* control : page->parameterControls)
        {
            columns.push_back (control->column);
            EXPECT_EQ (control->row, 1) << c.row; // second Row of the Parameters element
        }
        EXPECT_EQ (columns, c.columns) << c.row;
    }
}

TEST (LayoutReader, XOffsetCarriesToLaterEntriesUntilAnEntrySetsItsOwn)
{
    Layouts l;
    // DELAY_TIME sets -20, which the next two entries inherit. DELAY_PAN sets 0 itself and so has
    // an offset, but a 0 isn't handed on: the entries after it have none.
    l.loadPage ("Delay", "<Row>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_MIX\"/>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_TIME\" offsetX=\"-20\"/>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_FEED\"/>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_LEVEL\"/>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_PAN\" offsetX=\"0\"/>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_RATE1\"/>"
                         "</Row><Row><EditorControl type=\"knob\" parameterName=\"DELAY_DEPTH1\"/></Row>");
    struct Expect
    {
        bool has;
        int offset;
    };
    // The flag is checked apart from the number, because an offset of 0 that was set and no offset
    // at all give the same number.
    const Expect expected[] = { { false, 0 }, { true, -20 }, { true, -20 }, { true, -20 },
                                { true, 0 },  { false, 0 },  { false, 0 } };
    auto* page = l.firstPage (13);
    ASSERT_NE (page, nullptr);
    // Must match before the loop, which indexes the expected values by the page's controls.
    ASSERT_EQ (page->parameterControls.size(), (int) std::size (expected));
    for (int i = 0; i < page->parameterControls.size(); ++i)
    {
        EXPECT_EQ (page->parameterControls[i]->hasOffsetX, expected[i].has) << i;
        EXPECT_EQ (page->parameterControls[i]->offsetX, expected[i].offset) << i;
    }
}

TEST (LayoutReader, PlacesTableEntriesDownFromItsPosition)
{
    Layouts l;
    l.loadPage ("Delay", "<Table position=\"10,20\" vSpacing=\"30\">"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_MIX\"/>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_TIME\" offsetY=\"5\"/>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_PAN\" positionExact=\"300,400\"/>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_FEED\"/>"
                         "<EditorControl type=\"knob\" parameterName=\"DELAY_LEVEL\" offsetX=\"7\"/>"
                         "</Table>");
    struct Expect
    {
        int x, y;
    };
    // An entry's y is 20 + 30 * row + its own offset. DELAY_TIME in row 1 gives 20 + 30 + 5 = 55.
    // DELAY_PAN stands at its own position and takes no row, so DELAY_FEED is in row 2 at 80 and
    // DELAY_LEVEL in row 3 at 110. An offsetY applies to its own entry alone.
    const Expect expected[] = { { 10, 20 }, { 10, 55 }, { 300, 400 }, { 10, 80 }, { 17, 110 } };
    auto* page = l.firstPage (13);
    ASSERT_NE (page, nullptr);
    ASSERT_EQ (page->tables.size(), 1);
    auto& controls = page->tables[0]->controls;
    ASSERT_EQ (controls.size(), (int) std::size (expected));
    for (int i = 0; i < controls.size(); ++i)
    {
        // Table entries get their position worked out while reading and then look like entries
        // with an exact one.
        EXPECT_TRUE (controls[i]->hasExactPosition) << i;
        EXPECT_EQ (controls[i]->exactX, expected[i].x) << i;
        EXPECT_EQ (controls[i]->exactY, expected[i].y) << i;
    }
    EXPECT_EQ (controls[0]->column, 0);
    EXPECT_EQ (controls[2]->row, -1); // its own position: no row taken
}

// A document's positions, offsets and spacing are bounded before they are
// added up: absurd ones place a control at the bound, and no sum overflows.
TEST (LayoutReader, TablePositionsOffsetsAndSpacingAreBounded)
{
    // Taken from the code under test, so the cases follow if the limit is changed.
    constexpr int bound = layoutvalues::maxCoordinate;
    struct Case
    {
        const char* what;
        const char* table;
        const char* entry;
        int x, y;
    };
    // The huge cases would overflow an int if they were added or multiplied as written. In the
    // last, ordinary case the third entry is two spacings down: 20 + 2 * 30 = 80, and 10 + 3 = 13
    // across.
    const Case cases[] = {
        { "huge spacing times the third row", "position=\"0,0\" vSpacing=\"2147483647\"", "", 0, bound },
        { "huge position plus huge offsets", "position=\"2147483000,2147483000\" vSpacing=\"1\"",
          "offsetX=\"2147483647\" offsetY=\"2147483647\"", bound, bound },
        { "most negative everything", "position=\"-2147483648,-2147483648\" vSpacing=\"-2147483648\"",
          "offsetX=\"-2147483648\" offsetY=\"-2147483648\"", -bound, -bound },
        { "huge exact position", "position=\"0,0\" vSpacing=\"30\"", "positionExact=\"99999999999,-99999999999\"",
          bound, -bound },
        { "ordinary numbers stay as they are", "position=\"10,20\" vSpacing=\"30\"", "offsetX=\"3\"", 13, 80 },
    };
    for (const auto& c : cases)
    {
        // The third of three entries: the one two spacings down.
        juce::String entries;
        // All three entries carry the same attributes; the offset of 3 still counts only once in
        // the third.
        for (auto* name : { "DELAY_MIX", "DELAY_TIME", "DELAY_FEED" })
            entries << "<EditorControl type=\"knob\" parameterName=\"" << name << "\" " << c.entry << "/>";
        Layouts l;
        l.loadPage ("Delay", juce::String ("<Table ") + c.table + ">" + entries + "</Table>");
        auto* page = l.firstPage (13);
        ASSERT_NE (page, nullptr) << c.what;
        ASSERT_EQ (page->tables.size(), 1) << c.what;
        ASSERT_EQ (page->tables[0]->controls.size(), 3) << c.what;
        const auto* control = page->tables[0]->controls[2];
        EXPECT_EQ (control->exactX, c.x) << c.what;
        EXPECT_EQ (control->exactY, c.y) << c.what;
    }
}

TEST (LayoutReader, ReadsPagesNumbersLayoutsAndBounds)
{
    Layouts l;
    // Mixes the ways of writing that the reader has to cope with: a repeated value, spaces after
    // commas, versions with a comma and with a dot, and a PAGE tag in capitals.
    l.load ("<EditorControls name=\"Reverb\"><EffectVariants><EffectVariant name=\"Main\" value=\"3, 1,3\" "
            "version_gtet=\"8,00\" version_lt=\"11.3\">"
            "<Page name=\"A\" layout=\"LAYOUT_MIXER1\"/>"
            "<Page name=\"B\" layout=\"LAYOUT_MIXER1\" pageNum=\"7\" graphIndex=\"3\" show_block_library=\"no\"/>"
            "<PAGE name=\"C\" layout=\"LAYOUT_MIXER2\" version_gtet=\"5,03\"/>"
            "<Page name=\"D\" layout=\"NO_SUCH_LAYOUT\" version_gtet=\"9,0\" pageNum=\"4\">"
            "  <Parameters><Row><EditorControl type=\"knob\" parameterName=\"REVERB_MIX\"/></Row></Parameters>"
            "</Page>"
            "</EffectVariant></EffectVariants></EditorControls>");
    auto* set = l.manager.findEffectLayout (12);
    ASSERT_NE (set, nullptr);
    auto* v = set->variants.getFirst();
    // The second 3 is dropped and the order of first appearance stays.
    EXPECT_EQ (v->values, (std::vector<juce::int32> { 3, 1 }));
    EXPECT_TRUE (v->hasLowerBound() && v->hasUpperBound());
    EXPECT_EQ (v->lowerMajor, 8u);
    EXPECT_EQ (v->lowerMinor, 0u);
    EXPECT_EQ (v->upperMajor, 11u);
    // Only a comma separates major from minor in these attributes; in "11.3" the dot ends the
    // first number and the second becomes 0.
    EXPECT_EQ (v->upperMinor, 0u);

    struct Expect
    {
        const char* name;
        int number, layout;
        bool lowerBound;
        int controls;
    };
    // A page without pageNum takes its place in the reading order, counted from 0. Page B's own
    // number 7 doesn't disturb that count, so C still gets 2. D keeps its name and number, but its
    // control and its version bound are not taken over.
    const Expect expected[] = {
        { "A", 0, LAYOUT_MIXER1, false, 0 },
        { "B", 7, LAYOUT_MIXER1, false, 0 },
        { "C", 2, LAYOUT_MIXER2, true, 0 },  // the third page read: ordinal 2
        { "D", 4, 0, false, 0 },             // unknown layout: kept, empty, no bounds
    };
    ASSERT_EQ (v->pageCount(), (int) std::size (expected));
    for (int i = 0; i < v->pageCount(); ++i)
    {
        auto* p = v->pageAt (i);
        EXPECT_EQ (p->name, expected[i].name);
        EXPECT_EQ (p->pageNumber, expected[i].number) << p->name;
        EXPECT_EQ (p->layout, expected[i].layout) << p->name;
        EXPECT_EQ (p->hasLowerBound(), expected[i].lowerBound) << p->name;
        EXPECT_EQ (p->parameterControls.size(), expected[i].controls) << p->name;
    }
    EXPECT_EQ (v->pageAt (1)->graphIndex, 3);
    EXPECT_FALSE (v->pageAt (1)->showBlockLibrary);
    // The block library is shown unless the page turns it off.
    EXPECT_TRUE (v->pageAt (0)->showBlockLibrary);
    EXPECT_EQ (v->pageAt (2)->lowerMinor, 3u);
    // pageAt goes by place in the list, which ends at 3 here; the page numbered 4 is found by
    // number below.
    EXPECT_EQ (v->pageAt (4), nullptr);

    juce::Array<EffectPage*> tab;
    // Collects the pages that share a number, which is what makes up one tab.
    v->collectPages (4, tab);
    ASSERT_EQ (tab.size(), 1);
    EXPECT_EQ (tab[0]->name, "D");
}

TEST (LayoutReader, KeepsEntriesByTypeAndResolvedParameter)
{
    struct Case
    {
        const char* entry;
        bool kept;
    };
    // Labels, graphs and spacers are kept without a parameter. A knob needs a known type name and
    // a parameter that resolves within the effect type in force, which is the set's own unless
    // effectName names a block of another type.
    const Case cases[] = {
        { "<EditorControl type=\"sectionLabel\" name=\"TIME\"/>", true },
        { "<EditorControl type=\"labelBold\" name=\"x\"/>", true },
        { "<EditorControl type=\"graph_reverb\"/>", true },
        { "<EditorControl type=\"spacer\"/>", true },
        { "<EditorControl type=\"knob\" parameterName=\"REVERB_NOPE\"/>", false },
        { "<EditorControl type=\"knob\"/>", false },
        { "<EditorControl type=\"Knob\" parameterName=\"REVERB_MIX\"/>", false },   // type names are exact
        { "<EditorControl type=\"wheel\" parameterName=\"REVERB_MIX\"/>", false },
        { "<EditorControl parameterName=\"REVERB_MIX\"/>", false },
        { "<EditorControl type=\"knob\" parameterName=\"REVERB_MIX\"/>", true },
        { "<EditorControl type=\"knob\" parameterName=\"DELAY_MIX\"/>", false },   // another type's name
        { "<EditorControl type=\"knob\" effectName=\"ID_DELAY1\" parameterName=\"DELAY_MIX\"/>", true },
        // a block of type 0 has no name table: its lookup gives 666, which must not bind
        { "<EditorControl type=\"knob\" effectName=\"ID_NULL\" parameterName=\"REVERB_MIX\"/>", false },
        { "<EditorControl type=\"sectionLabel\" effectName=\"ID_NULL\" parameterName=\"REVERB_MIX\"/>", true },
    };
    for (const auto& c : cases)
    {
        Layouts l;
        l.loadPage ("Reverb", juce::String ("<Row>") + c.entry + "</Row>");
        auto* page = l.firstPage (12);
        ASSERT_NE (page, nullptr);
        // Stops before the control is read, as the list is empty in the cases that aren't kept.
        ASSERT_EQ (page->parameterControls.size(), c.kept ? 1 : 0) << c.entry;
        if (c.kept)
        {
            auto* control = page->parameterControls[0];
            // 666 is the lookup's answer for a type without a name table; taken as an id, it would
            // bind the control to a parameter it doesn't name.
            EXPECT_NE (control->parameterId, 666) << c.entry;
            // A label whose parameter didn't resolve must look just like one that named none, with
            // id -1.
            if (! control->hasParameter)
            {
                EXPECT_EQ (control->parameterId, -1) << c.entry;
            }
        }
    }
}

TEST (LayoutReader, ReadsEntryAttributes)
{
    Layouts l;
    // The first entry sets nearly everything at once; the other two hold the values that are
    // ignored or fall back to a default.
    l.loadPage ("Reverb", "<Row>"
                          "<EditorControl type=\"knob\" parameterName=\"REVERB_MIX\" knobDirection=\"BIPOLAR\""
                          " name=\"Mix\" nameLong=\"Wet mix\" lock=\"REVERB_BYPASS, REVERB_NOPE,REVERB_KILLDRY\""
                          " controllingParamName=\"REVERB_TYPE\" controllingParamValue=\"1, 2,2\""
                          " controllingParamStrValue=\"Hall, Room\" graphIndex=\"1,4\" min_dB=\"-12.5\""
                          " markerColor=\"vyxAqua\" ctrl_label_color=\"ff00ff\" message=\"MESSAGE_EXECUTE\""
                          " parameterOffset=\"3\" dynamicParamId=\"yes\" modifierName=\"REVERB_TIME\""
                          " secondaryParameterName=\"REVERB_LEVEL\" version_lt=\"8,0\" graphOScope=\"true\"/>"
                          "<EditorControl type=\"knob\" parameterName=\"REVERB_TIME\" knobDirection=\"reverse\""
                          " parameterOffset=\"-2\" message=\"MESSAGE_OTHER\"/>"
                          "<EditorControl type=\"knob\" parameterName=\"REVERB_TIME\" knobDirection=\"sideways\"/>"
                          "</Row>");
    auto* page = l.firstPage (12);
    ASSERT_NE (page, nullptr);
    ASSERT_EQ (page->parameterControls.size(), 3);
    const auto& a = qv (page->parameterControls[0]);
    // Direction is 1 for bipolar, -1 for reverse and 0 for a word not known; capitals make no
    // difference here.
    EXPECT_EQ (a.knobDirection, 1);
    EXPECT_EQ (a.nameLong, "Wet mix");
    EXPECT_EQ (a.parameterId, 13);
    // The unknown name in the middle is left out and the others keep their order.
    EXPECT_EQ (a.lockParameters, (std::vector<juce::int16> { 22, 52 }));
    EXPECT_TRUE (a.hasControllingParameter);
    EXPECT_EQ (a.controllingParameterId, 0);
    // Unlike the values of variants and pages, these keep their repeats.
    EXPECT_EQ (a.controllingValues, (std::vector<juce::int16> { 1, 2, 2 }));
    // The text is split at the commas without trimming, so the second string starts with a space.
    EXPECT_EQ (a.controllingStringValues, juce::StringArray ({ "Hall", " Room" }));
    EXPECT_EQ (a.graphIndices, (std::vector<juce::int32> { 1, 4 }));
    EXPECT_FLOAT_EQ (a.minDb, -12.5f);
    // A named colour brings its own alpha. The plain six digits given for the label colour below
    // leave alpha at 0, so the separate flag says that a colour was set.
    EXPECT_EQ (a.markerColour, 0xff00ffffu);
    EXPECT_TRUE (a.hasLabelColour);
    EXPECT_EQ (a.labelColour, 0x00ff00ffu);
    EXPECT_EQ (a.message, QvEditorControl::MESSAGE_EXECUTE);
    EXPECT_EQ (a.parameterOffset, 3);
    // REVERB_MIX is 13 and the offset 3, which makes 16.
    EXPECT_EQ (a.dynamicParameterId, 16);
    EXPECT_EQ (a.modifierParameterId, 1);
    EXPECT_EQ (a.secondaryParameterId, 14);
    EXPECT_TRUE (a.hasUpperBound());
    EXPECT_TRUE (a.graphOScope);

    const auto& b = qv (page->parameterControls[1]);
    EXPECT_EQ (b.knobDirection, -1);
    EXPECT_EQ (b.parameterOffset, 0); // negative offsets are ignored
    // -1 stands for no message, and an unknown message name gives the same.
    EXPECT_EQ (b.message, -1);
    EXPECT_EQ (qv (page->parameterControls[2]).knobDirection, 0);
}

TEST (LayoutReader, ParametersListIsAppendedByEveryDocument)
{
    Layouts l;
    // Commas, semicolons and spaces all separate the names; NOPE isn't a parameter of this type
    // and is skipped.
    const juce::String doc = "<EditorControls name=\"Global\" parameters=\"GLOBAL_EQ1_TYPE,GLOBAL_EQ2_TYPE; NOPE\">"
                             "<EffectVariants><EffectVariant name=\"G\"/></EffectVariants></EditorControls>";
    l.load (doc);
    auto* set = l.manager.findEffectLayout (1);
    ASSERT_NE (set, nullptr);
    EXPECT_EQ (set->parameters, (std::vector<juce::int16> { 8647, 8648 }));
    l.load (doc);
    // The pointer from before the second load still serves, because the second document fills the
    // existing set and creates no new one. Its parameter list is appended without a check for
    // repeats.
    EXPECT_EQ (set->parameters, (std::vector<juce::int16> { 8647, 8648, 8647, 8648 }));
    EXPECT_EQ (set->variants.size(), 1); // the same variant name again is discarded
    EXPECT_TRUE (set->listsParameter (8648));
    EXPECT_FALSE (set->listsParameter (100));
}

TEST (LayoutReader, SharedTypeNamesFindTheSetReadFirst)
{
    Layouts l;
    // The second set has a type name that isn't in the tables and is dropped whole.
    l.load ("<EditorControls name=\"Input\"><EffectVariants><EffectVariant name=\"In\"/></EffectVariants>"
            "</EditorControls><EditorControls name=\"NoSuchType\"><EffectVariants><EffectVariant/>"
            "</EffectVariants></EditorControls>");
    ASSERT_EQ (l.manager.getLayoutSets().size(), 1);
    EXPECT_EQ (l.manager.getLayoutSets()[0]->effectTypeIndex, 42);
    // Types 42 to 45 share the name "Input". The set is stored under the first number, and a
    // lookup for the others leads to the same object.
    for (int type : { 42, 43, 44, 45 })
        EXPECT_EQ (l.manager.findEffectLayout (type), l.manager.getLayoutSets()[0]) << type;
    EXPECT_EQ (l.manager.findEffectLayout (41), nullptr);
    EXPECT_EQ (l.manager.findEffectLayout (46), nullptr);
}

TEST (LayoutReader, DiscardsVariantsOfAnExistingName)
{
    Layouts l;
    // Names compare without case, so CLASSIC repeats Classic. The unnamed variant is dropped
    // because the set isn't empty by then, and the second EffectVariants element is read like the
    // first.
    l.load ("<EditorControls name=\"Chorus\"><EffectVariants>"
            "<EffectVariant name=\"Classic\"/><EffectVariant name=\"CLASSIC\"/><EffectVariant/>"
            "<EffectVariant name=\"Wide\"/></EffectVariants><EffectVariants><EffectVariant name=\"Deep\"/>"
            "</EffectVariants></EditorControls>"
            "<EditorControls name=\"Phaser\"><EffectVariants><EffectVariant/><EffectVariant name=\"X\"/>"
            "</EffectVariants></EditorControls>");
    juce::StringArray chorus, phaser;
    for (auto* v : l.manager.findEffectLayout (16)->variants)
        chorus.add (v->name);
    for (auto* v : l.manager.findEffectLayout (19)->variants)
        phaser.add (v->name);
    EXPECT_EQ (chorus, juce::StringArray ({ "Classic", "Wide", "Deep" }));
    // an unnamed variant joins only an empty set; after it "X" is still added
    EXPECT_EQ (phaser, juce::StringArray ({ "", "X" }));
}

TEST (LayoutReader, ReadsModifierAssignmentsOncePerPair)
{
    TQ5EffectLayoutManager manager;
    manager.registerNameTables();
    // The root has neither name nor version here: loadLayouts doesn't check them, since that is
    // done before a document reaches it.
    auto root = juce::parseXML ("<CONFIG><ModifierAssignment>"
                                "<EffectParameter id=\"Reverb\" name=\"REVERB_MIX\"/>"
                                "<EffectParameter id=\"Reverb\" name=\"REVERB_MIX\"/>"
                                "<EffectParameter id=\"Reverb\" name=\"REVERB_NOPE\"/>"
                                "<EffectParameter id=\"Nope\" name=\"REVERB_MIX\"/>"
                                "<EffectParameter id=\"Delay\" name=\"DELAY_MIX\"/>"
                                "</ModifierAssignment></CONFIG>");
    manager.loadLayouts (root.get());
    // The repeated pair counts once, and entries with an unknown type or parameter are skipped,
    // which leaves two of five.
    ASSERT_EQ (manager.getModifierAssignments().size(), 2u);
    // The arguments are effect type and parameter number: 12 and 13 for REVERB_MIX, 13 and 0 for
    // DELAY_MIX.
    EXPECT_TRUE (manager.hasModifierAssignment (12, 13));
    EXPECT_TRUE (manager.hasModifierAssignment (13, 0));
    EXPECT_EQ (manager.getModifierAssignments()[0].flag, 1);
}

TEST (LayoutReader, ReadsImagesFieldsAndPageScope)
{
    Layouts l;
    // The set belongs to Delay, but the page names a Reverb block. From there on, every name
    // inside the page is looked up among Reverb's parameters.
    l.load ("<EditorControls name=\"Delay\"><EffectVariants><EffectVariant name=\"V\">"
            "<Page name=\"Rev\" layout=\"LAYOUT_MIXER1\" effectName=\"ID_REVERB1\" parameterName=\"REVERB_TYPE\""
            " value=\"2 4,2\">"
            "<Image image=\"bg\" placement=\"1.5,2,30,40\" controllingParamName=\"REVERB_TYPE\""
            " controllingParamValue=\"1,2\"/>"
            "<Image image=\"nope\" controllingParamName=\"DELAY_TYPE\" controllingParamValue=\"1\"/>"
            "<Field placement=\"0,0,10,10\" strokeColor=\"0xFF102030\" strokeWidth=\"1.5\" radius=\"4\"/>"
            "<EditorControl type=\"knob\" parameterName=\"REVERB_MIX\"/>"
            "<Parameters><Row><EditorControl type=\"knob\" parameterName=\"REVERB_TIME\"/></Row></Parameters>"
            "<Mixer><Row><EditorControl type=\"knob\" parameterName=\"REVERB_LEVEL\"/></Row></Mixer>"
            "<Mixer><Row><EditorControl type=\"knob\" parameterName=\"REVERB_PAN\"/></Row></Mixer>"
            "</Page></EffectVariant></EffectVariants></EditorControls>");
    auto* page = l.firstPage (13);
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->block, 66);
    EXPECT_EQ (page->controllingParameterId, 0);
    // Spaces and commas both separate the values, and the repeated 2 is dropped.
    EXPECT_EQ (page->values, (std::vector<juce::int16> { 2, 4 }));
    EXPECT_TRUE (page->isShownForValue (4));
    EXPECT_FALSE (page->isShownForValue (3));
    ASSERT_EQ (page->images.size(), 2);
    EXPECT_FLOAT_EQ (page->images[0]->x, 1.5f);
    EXPECT_FLOAT_EQ (page->images[0]->height, 40.0f);
    EXPECT_EQ (page->images[0]->controllingValues, (std::vector<juce::int16> { 1, 2 }));
    // The image itself is kept; it loses its condition, and with it the values, which would mean
    // nothing without a parameter.
    EXPECT_FALSE (page->images[1]->hasControllingParameter); // DELAY_ names are out of scope here
    EXPECT_TRUE (page->images[1]->controllingValues.empty());
    ASSERT_EQ (page->fields.size(), 1);
    EXPECT_EQ (page->fields[0]->strokeColour, 0xff102030u);
    EXPECT_FLOAT_EQ (page->fields[0]->strokeWidth, 1.5f);
    EXPECT_FLOAT_EQ (page->fields[0]->radius, 4.0f);
    // Controls are held by where they stood in the page: directly inside it, under Parameters or
    // under Mixer.
    EXPECT_EQ (page->controls.size(), 1);
    EXPECT_EQ (page->parameterControls.size(), 1);
    ASSERT_EQ (page->mixerControls.size(), 1); // only the first Mixer is read
    EXPECT_EQ (page->mixerControls[0]->parameterId, 14);
}

TEST (LayoutModel, PageShownOnlyWithControllingParameter)
{
    EffectPage page;
    EXPECT_FALSE (page.isShownForValue (0));
    // With a controlling parameter but an empty list of values, the page shows for whatever value
    // is passed.
    page.controllingParameterId = 3;
    EXPECT_TRUE (page.isShownForValue (0));
    EXPECT_TRUE (page.isShownForValue (-5));
}

TEST (LayoutModel, PageLayoutsAreHeldOncePerId)
{
    TQ5EffectLayoutManager manager;
    auto first = std::make_unique<PageLayout>();
    first->id = LAYOUT_MIXER1;
    first->mixerX = 1;
    auto second = std::make_unique<PageLayout>();
    second->id = LAYOUT_MIXER1;
    // A successful add hands the object over to the manager, hence the release.
    EXPECT_TRUE (manager.addPageLayout (first.release()));
    EXPECT_FALSE (manager.addPageLayout (second.get())); // the caller keeps and destroys it
    // The 1 belongs to the first layout, so the refused one hasn't replaced it.
    EXPECT_EQ (manager.findPageLayout (LAYOUT_MIXER1)->mixerX, 1);
    EXPECT_EQ (manager.findPageLayout (LAYOUT_GEQ), nullptr);
}

TEST (LayoutModel, ControlTypeAndPageLayoutNames)
{
    EXPECT_EQ (editorControlTypeOfName ("spacer"), 1);
    EXPECT_EQ (editorControlTypeOfName ("toggle-halfwidth"), 20);
    EXPECT_EQ (editorControlTypeOfName ("graph_cabZoom_mm"), 103);
    EXPECT_EQ (editorControlTypeOfName ("textNamNote"), 117);
    // The trailing space makes it another name; 0 stands for an unknown type.
    EXPECT_EQ (editorControlTypeOfName ("knob "), 0);
    EXPECT_EQ (editorControlTypeName (73), "sectionLabel");
    // The way there and back works for each id only if all 117 names are present and no two are
    // the same.
    for (int id = 1; id <= 117; ++id)
        EXPECT_EQ (editorControlTypeOfName (editorControlTypeName (id)), id) << id;
    EXPECT_EQ (lookupIdText (pageLayoutIdNames, 14), "SEQUENCER_DIALOG");
    TQ5EffectLayoutManager manager;
    manager.registerNameTables();
    EXPECT_EQ (manager.getPageLayoutNames().idOf ("LAYOUT_AMP_GEQ"), 9);
    EXPECT_EQ (manager.getBlockNames().idOf ("ID_REVERB1"), 66);
    // A name shared by several types gives the lowest of their numbers, though each number still
    // gives the name.
    EXPECT_EQ (manager.getEffectTypeNames().idOf ("Input"), 42);
    EXPECT_EQ (manager.getEffectTypeNames().nameOf (44), "Input");
    // Type names compare with case, unlike the names of variants.
    EXPECT_EQ (manager.getEffectTypeNames().idOf ("input"), -1);
}

namespace
{
/** A unit whose every name lookup says "this type has no name table". */
struct NoNameTables : TQ5EffectLayoutManager
{
    // The reader calls this through the base class, so every parameter lookup made while loading
    // gets the 666 answer.
    int parameterIdOfName (juce::uint32, const juce::String&) const override { return 666; }
};
} // namespace

TEST (LayoutReader, TypeWithoutNameTableBindsNothing)
{
    TQ5EffectLayoutManager unit;
    // The three possible answers are the parameter's number, 666 when the type has no name table,
    // and -1 when the name isn't found.
    EXPECT_EQ (unit.parameterIdOfName (42, "INPUT_MODE"), 9);
    EXPECT_EQ (unit.parameterIdOfName (44, "INPUT_MODE"), 666);
    EXPECT_EQ (unit.parameterIdOfName (6, "ANYTHING"), -1);

    NoNameTables manager;
    // This still registers the effect type names, so the Reverb set is found although none of its
    // parameters can be.
    manager.registerNameTables();
    // Uses a parameter name in each place that can hold one, so a place that takes 666 for a real
    // id shows up below.
    auto root = juce::parseXML (
        "<CONFIG><EffectLayouts><EditorControls name=\"Reverb\" parameters=\"REVERB_TYPE\"><EffectVariants>"
        "<EffectVariant name=\"V\"><Page name=\"P\" layout=\"LAYOUT_MIXER1\" parameterName=\"REVERB_TYPE\">"
        "<Image image=\"x\" controllingParamName=\"REVERB_TYPE\" controllingParamValue=\"1\"/>"
        "<Parameters><Row>"
        "<EditorControl type=\"knob\" parameterName=\"REVERB_MIX\"/>"
        "<EditorControl type=\"sectionLabel\" name=\"S\" parameterName=\"REVERB_MIX\" lock=\"REVERB_BYPASS\""
        " controllingParamName=\"REVERB_TYPE\" modifierName=\"REVERB_MIX\"/>"
        "</Row></Parameters></Page></EffectVariant></EffectVariants></EditorControls></EffectLayouts>"
        "<ModifierAssignment><EffectParameter id=\"Reverb\" name=\"REVERB_MIX\"/></ModifierAssignment></CONFIG>");
    manager.loadLayouts (root.get());

    auto* set = manager.findEffectLayout (12);
    ASSERT_NE (set, nullptr);
    EXPECT_TRUE (set->parameters.empty());
    auto* page = set->variants.getFirst()->pageAt (0);
    EXPECT_FALSE (page->hasControllingParameter());
    EXPECT_FALSE (page->images[0]->hasControllingParameter);
    // Must hold before the label is read as the first control.
    ASSERT_EQ (page->parameterControls.size(), 1); // the knob is dropped, the label stays
    auto* label = page->parameterControls[0];
    EXPECT_FALSE (label->hasParameter);
    EXPECT_FALSE (label->hasControllingParameter);
    EXPECT_FALSE (label->hasModifierParameter);
    EXPECT_TRUE (label->lockParameters.empty());
    EXPECT_TRUE (manager.getModifierAssignments().empty());
}

TEST (LayoutValueForms, ReadsNumbersPairsAndBooleansAsTheDocumentsWriteThem)
{
    struct NumberCase
    {
        const char* text;
        int value;
    };
    // Leading blanks and a sign are accepted, reading stops at the first character that isn't a
    // digit, and text without a number gives 0. Numbers too large stop at the limits of int; the
    // lowest is written as a subtraction because its digits alone don't fit an int.
    const NumberCase numbers[] = { { "12", 12 },   { "  -7x", -7 }, { "abc", 0 },  { "", 0 },
                                   { "+3", 3 },    { "2.9", 2 },    { "99999999999999", 2147483647 },
                                   { "-99999999999999", -2147483647 - 1 } };
    for (const auto& c : numbers)
        EXPECT_EQ (layoutvalues::readNumber (c.text), c.value) << c.text;

    struct PairCase
    {
        const char* text;
        int first, second;
    };
    // Comma, semicolon and tab separate, and "03" is read as decimal 3. In "10, 20" the blank
    // after the comma separates once more, so the second part is empty and gives 0. Whatever
    // follows the second number is ignored.
    const PairCase pairs[] = { { "8,00", 8, 0 }, { "5,03", 5, 3 }, { "11.3", 11, 0 }, { " 10;20", 10, 20 },
                               { "10, 20", 10, 0 }, { "", 0, 0 }, { "4\t5,6,7", 4, 5 } };
    for (const auto& c : pairs)
    {
        // Both start at -1 so that a missing part has to be written as 0 and can't simply be left
        // unset.
        int a = -1, b = -1;
        layoutvalues::readPair (c.text, a, b);
        EXPECT_EQ (a, c.first) << c.text;
        EXPECT_EQ (b, c.second) << c.text;
    }

    struct BoolCase
    {
        const char* text;
        bool value;
    };
    const BoolCase bools[] = { { "1", true }, { " true", true }, { "Yes", true }, { "T", true },
                               { "0", false }, { "no", false }, { "", false }, { "false", false } };
    for (const auto& c : bools)
        EXPECT_EQ (layoutvalues::readBoolean (c.text), c.value) << c.text;

    EXPECT_EQ (layoutvalues::readSkinColour ("vyxYellow"), 0xffffbc00u);
    EXPECT_EQ (layoutvalues::readSkinColour ("ff0000"), 0x00ff0000u);
    // An unknown colour name is read as hexadecimal and other letters are skipped: of "grey" only
    // the e remains, which is 14.
    EXPECT_EQ (layoutvalues::readSkinColour ("grey"), 0x0000000eu);
    EXPECT_EQ (layoutvalues::readHexColour ("0xFFBABDBD"), 0xffbabdbdu);
}
