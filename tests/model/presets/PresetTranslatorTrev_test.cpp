/*
 * Feeds preset images of one model to PresetTranslatorTrev and compares what comes out for
 * another: grid cells, parameter sections, head words and log text. The usual path is that
 * buildTrevPresetImage makes a source, setImage holds it, translate fills the output and the log,
 * and streamOf unpacks the output so that single cells and sections can be compared. The log is a
 * file on disk, so tests that count its lines start from an emptied folder. The held source has to
 * survive a translation unchanged.
 */
#include "model/presets/BlockParamTranslation.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// The folder is wiped before it is made, so lines left by an earlier run cannot add to the exact
// line counts the tests expect.
juce::File freshLogFolder (const juce::String& name)
{
    auto folder = testsupport::outputFolder().getChildFile ("preset_translator").getChildFile (name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

juce::StringArray logLines (const PresetTranslatorTrev& t)
{
    juce::StringArray lines;
    lines.addLines (t.getLogFile().loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

// Works in two steps: the image is decoded to plain stream bytes, then those are parsed into grid
// and sections. Both use EXPECT, so after a failure an empty or partial stream is still returned;
// assert the grid size before indexing into it.
PresetStream streamOf (const juce::MemoryBlock& image, int model)
{
    std::vector<juce::uint8> bytes;
    PresetStream stream;
    EXPECT_TRUE (decodePresetImageStream (static_cast<const juce::uint8*> (image.getData()), image.getSize(), model, bytes));
    EXPECT_TRUE (readPresetStream (bytes.data(), bytes.size(), model, stream));
    return stream;
}

// The pointer refers into the stream passed in, so that stream has to outlive it. A temporary
// stream is good only for a comparison within the same expression.
const PresetBlockSection* sectionOf (const PresetStream& stream, int blockId)
{
    for (const auto& s : stream.sections)
        if (s.blockId() == blockId)
            return &s;
    return nullptr;
}

// Model-16 grid index of (column, row): 6 rows a column.
int cell16 (int column, int row) { return column * 6 + row; }
// Four rows a column here, so (2, 0) is index 8 where cell16 gives 12.
int cell17 (int column, int row) { return column * 4 + row; }
} // namespace

TEST (PresetTranslatorTrev, SixteenToSeventeenRemovesSecondAmpIntoFirstFreeShunt)
{
    // Each block is an id, a column, a row and its first parameter values. The shunt carries
    // number 5, so finding plain ID_SHUNT in the output shows that the numbering restarts.
    const auto source = buildTrevPresetImage (16, "Two Amps",
                                              { { ID_SHUNT + 5, 0, 1, {} },
                                                { ID_DISTORT1, 0, 0, { 7, 8, 9 } },
                                                { (juce::uint16) (ID_DISTORT1 + 1), 1, 0, {} },
                                                { ID_CHORUS1, 2, 0, { 11, 12 } } },
                                              327);
    ASSERT_GT (source.getSize(), 0u);

    PresetTranslatorTrev t (freshLogFolder ("two_amps"));
    t.setImage (source, 16);
    ASSERT_TRUE (t.translate (17));
    EXPECT_EQ (t.getOutputKind(), 17);
    ASSERT_EQ (t.getOutput().getSize(), 16384u);

    const auto* out = static_cast<const juce::uint8*> (t.getOutput().getData());
    EXPECT_TRUE (isPresetImageCheckValid (out, 16384));
    EXPECT_EQ (readImageWord (out, 0), targetDataVersion (17, 16, 327));
    EXPECT_EQ (readImageWord (out, 2), presetImageMarker);

    const auto stream = streamOf (t.getOutput(), 17);
    ASSERT_EQ (stream.grid.size(), 48u);
    EXPECT_EQ (stream.grid[(size_t) cell17 (0, 0)].blockId, ID_DISTORT1);
    EXPECT_EQ (stream.grid[(size_t) cell17 (0, 1)].blockId, ID_SHUNT);       // the source's shunt, renumbered
    EXPECT_EQ (stream.grid[(size_t) cell17 (1, 0)].blockId, ID_SHUNT + 1);   // Amp 2's cell: first free shunt
    EXPECT_EQ (stream.grid[(size_t) cell17 (2, 0)].blockId, ID_CHORUS1);

    EXPECT_EQ (sectionOf (stream, ID_DISTORT1 + 1), nullptr);
    ASSERT_NE (sectionOf (stream, ID_CHORUS1), nullptr);
    EXPECT_EQ (sectionOf (stream, ID_CHORUS1)->params[0], 11);   // Chorus keeps its layout

    const auto lines = logLines (t);
    ASSERT_EQ (lines.size(), 2);
    EXPECT_EQ (lines[0], "Translating Vantrel Model 16 preset: Two Amps");
    EXPECT_EQ (lines[1], "- Removing Amp 2: not compatible with device.");

    // The held source keeps its check word: translating again works and gives the same.
    EXPECT_EQ (t.getImage(), source);
    const auto first = t.getOutput();
    ASSERT_TRUE (t.translate (17));
    EXPECT_EQ (t.getOutput(), first);

    juce::Array<juce::int32> cells;
    // analyseImage appends: two calls leave 168 values, 84 (14 columns of 6 rows) from each. It
    // reads the held source and not the output, so index 6, cell (1, 0), still shows Amp 2.
    ASSERT_TRUE (t.analyseImage (cells));
    ASSERT_TRUE (t.analyseImage (cells));
    EXPECT_EQ (cells.size(), 2 * 84);
    EXPECT_EQ (cells[cell16 (1, 0)], ID_DISTORT1 + 1);
    EXPECT_EQ (t.getImage(), source);
}

TEST (PresetTranslatorTrev, BlocksOutsideTheSmallerGridMoveOrAreLogged)
{
    // Row 5 (outside the 4 rows of model 17) and column 13 (outside its 12).
    std::vector<PresetImageBlock> blocks = { { ID_PHASER1, 0, 5, { 1 } }, { ID_FLANGER1, 13, 0, {} } };
    // Fill every cell of the model-17 area so that the second one finds no room.
    PresetTranslatorTrev t (freshLogFolder ("outside"));
    t.setImage (buildTrevPresetImage (16, "Outside", blocks), 16);
    ASSERT_TRUE (t.translate (17));
    auto stream = streamOf (t.getOutput(), 17);
    // The index runs down a column first, so the two displaced blocks take rows 0 and 1 of column
    // 0. Such a move is not logged; the single line counted below is the heading.
    EXPECT_EQ (stream.grid[0].blockId, ID_PHASER1);   // the first empty cell
    EXPECT_EQ (stream.grid[0].data, 0);
    EXPECT_EQ (stream.grid[1].blockId, ID_FLANGER1);
    EXPECT_EQ (logLines (t).size(), 1);

    // A full model-17 area: the block that fits finds no free cell and is logged.
    std::vector<PresetImageBlock> full;
    // Shunts count as occupied cells: 48 of them with distinct ids fill the 12 by 4 area.
    for (int col = 0; col < 12; ++col)
        for (int row = 0; row < 4; ++row)
            full.push_back ({ (juce::uint16) (ID_SHUNT + col * 4 + row), col, row, {} });
    full.push_back ({ ID_PHASER1, 0, 5, {} });
    PresetTranslatorTrev u (freshLogFolder ("no_free_cell"));
    u.setImage (buildTrevPresetImage (16, "Full", full), 16);
    ASSERT_TRUE (u.translate (17));
    const auto lines = logLines (u);
    ASSERT_EQ (lines.size(), 2);
    EXPECT_EQ (lines[1], "- Removing Phaser 1: no free cell in the grid.");
    EXPECT_EQ (sectionOf (streamOf (u.getOutput(), 17), ID_PHASER1), nullptr);
}

TEST (PresetTranslatorTrev, BlocksBeyondTheParameterSpaceAreRemoved)
{
    // Model 17: 8,192 words, 4,226 fixed. Pitch (116 x 4 + 23 = 487), Multi Delay
    // (121 x 4 + 23 = 507), Plex Delay (96 x 4 + 23 = 407) and more fill it.
    std::vector<PresetImageBlock> blocks = {
        { ID_MULTITAP1, 0, 0, {} }, { ID_PITCH1, 0, 1, {} },   { ID_PLEX1, 0, 2, {} },    { ID_SYNTH1, 0, 3, {} },
        { ID_DISTORT1, 1, 0, {} },  { ID_CAB1, 1, 1, {} },     { ID_REVERB1, 1, 2, {} },  { ID_DELAY1, 1, 3, {} },
        { ID_COMP1, 2, 0, {} },     { ID_MEGATAP1, 2, 1, {} },  { ID_TENTAP1, 2, 2, {} },  { ID_MULTICOMP1, 2, 3, {} },
    };
    PresetTranslatorTrev t (freshLogFolder ("space"));
    t.setImage (buildTrevPresetImage (16, "Big", blocks), 16);
    ASSERT_TRUE (t.translate (17));

    // The loop below repeats the translator's budget. After the fixed part 8,192 - 4,226 = 3,966
    // words remain, and as the sum has to stay below 8,192 the blocks can share at most 3,965. A
    // block that does not fit leaves the sum alone, so a smaller one after it may still be kept.
    int used = PresetTranslatorTrev::fixedPartOf (17);
    EXPECT_EQ (used, 4226);
    juce::StringArray expected { "Translating Vantrel Model 16 preset: Big" };
    for (const auto& b : blocks)
    {
        const int cost = PresetTranslatorTrev::blockCostOn (17, b.blockId);
        if (used + cost < 8192)
            used += cost;
        else
        {
            juce::String name;
            // Removed blocks are logged under the source model's name, which can differ from the
            // target's: block 58 is Amp 1 on model 16 and Amp on model 17.
            ModelVocabulary::forModel (16)->blockDisplayName (b.blockId, name);
            expected.add ("- Removing " + name + ": effect exceeds parameter space.");
        }
    }
    // Without at least one removal the comparison would only test the heading.
    ASSERT_GT (expected.size(), 1);
    EXPECT_EQ (logLines (t), expected);
}

TEST (PresetTranslatorTrev, RefusesBadSourcesAndCopiesSameModel)
{
    const auto good = buildTrevPresetImage (17, "Good", { { ID_CHORUS1, 0, 0, {} } });
    auto bad = good;
    static_cast<juce::uint8*> (bad.getData())[5000] ^= 0x40;

    struct Case
    {
        const char* name;
        juce::MemoryBlock image;
        int kind, target;
        bool ok;
        int code;
    };
    // The damaged image is refused for model 16 but copied for model 17, as a copy is made without
    // testing the check word. Models 20 and 21 count as the same here. The first two refusals show
    // only in the return value, with error code 0, while 17 into 20 also sets code 4.
    const Case cases[] = {
        { "wrong check", bad, 17, 16, false, 0 },
        { "too short", juce::MemoryBlock (good.getData(), 8000), 17, 18, false, 0 },
        { "same model", bad, 17, 17, true, 0 },
        { "into model 20", good, 17, 20, false, 4 },
        { "model 20 copied", juce::MemoryBlock (8192, true), 20, 21, true, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetTranslatorTrev t (freshLogFolder ("refuse"));
        t.setImage (c.image, c.kind);
        EXPECT_EQ (t.translate (c.target), c.ok);
        EXPECT_EQ (t.getErrorCode(), c.code);
        if (c.ok)
        {
            EXPECT_EQ (t.getOutput(), c.image);
        }
        EXPECT_EQ (t.getImage(), c.image);
    }
}

TEST (PresetTranslatorTrev, SeventeenToSixteenFillsTheCornerOfTheLargerGrid)
{
    PresetTranslatorTrev t (freshLogFolder ("to16"));
    t.setImage (buildTrevPresetImage (17, "Small", { { ID_CHORUS1, 11, 3, { 5 } }, { ID_DISTORT1, 0, 0, {} } }, 315), 17);
    ASSERT_TRUE (t.translate (16));
    ASSERT_EQ (t.getOutput().getSize(), 32768u);
    const auto* out = static_cast<const juce::uint8*> (t.getOutput().getData());
    EXPECT_EQ (readImageWord (out, 0), 315);   // targetDataVersion (16, 17, 315)
    const auto stream = streamOf (t.getOutput(), 16);
    ASSERT_EQ (stream.grid.size(), 84u);
    // Blocks keep their column and row, not their index: (11, 3) is 47 in the model-17 grid and 69
    // in this one. The last of the cells gained, (13, 5), stays 0 and gets no shunt.
    EXPECT_EQ (stream.grid[(size_t) cell16 (11, 3)].blockId, ID_CHORUS1);
    EXPECT_EQ (stream.grid[(size_t) cell16 (0, 0)].blockId, ID_DISTORT1);
    EXPECT_EQ (stream.grid[(size_t) cell16 (13, 5)].blockId, 0);
    ASSERT_NE (sectionOf (stream, ID_CHORUS1), nullptr);
    EXPECT_EQ (sectionOf (stream, ID_CHORUS1)->params[0], 5);
    EXPECT_EQ (sectionOf (stream, ID_CHORUS1)->channels, 4);
}

TEST (PresetTranslatorTrev, OversizedStreamsAreBoundedByTheTargetCapacity)
{
    // A model-16 stream with far more sections than model 17's 16,384 bytes
    // hold: Controllers and modifiers are always kept, so the writer must stop.
    PresetStream big;
    big.grid.resize (84);
    for (int i = 0; i < 40; ++i)
    {
        PresetBlockSection s;
        // Ids run from 3 to 34 and then repeat from 3 to 10. With 25 x 8 = 200 parameter words a
        // section, 40 sections take 16,000 bytes, and their heads and the grid push the stream
        // past 16,384.
        s.header[0] = (juce::uint16) (3 + (i % 32));
        s.wordsPerChannel = 25;
        s.channels = 8;
        s.params.assign (200, (juce::uint16) i);
        big.sections.push_back (s);
    }
    std::vector<juce::uint8> bytes;
    ASSERT_TRUE (writePresetStream (big, 65536, bytes));
    ASSERT_GT (bytes.size(), 16384u);

    juce::MemoryBlock image (32768, true);
    auto* p = static_cast<juce::uint8*> (image.getData());
    writeImageWord (p, 0, 327);
    writeImageWord (p, 2, presetImageMarker);
    // Sealing comes last: the check word covers the image, so version, marker and stream have to
    // be in place before it is computed.
    ASSERT_TRUE (encodePresetImageStream (p, image.getSize(), bytes));
    sealPresetImage (p, image.getSize());

    PresetTranslatorTrev t (freshLogFolder ("bounded"));
    t.setImage (image, 16);
    ASSERT_TRUE (t.translate (17));
    const auto stream = streamOf (t.getOutput(), 17);
    EXPECT_LT (stream.sections.size(), big.sections.size());
    EXPECT_GT (logLines (t).size(), 1);
}

TEST (PresetTranslatorTrev, SixteenToEighteenGoesCellByCell)
{
    PresetTranslatorTrev t (freshLogFolder ("to18"));
    // Input USB has no instance on model 18.
    t.setImage (buildTrevPresetImage (16, "Usb", { { 41, 13, 5, {} }, { ID_CHORUS1, 13, 4, {} } }), 16);
    ASSERT_TRUE (t.translate (18));
    const auto stream = streamOf (t.getOutput(), 18);
    ASSERT_EQ (stream.grid.size(), 84u);
    // Both grids have 14 columns of 6 rows, so cell16 serves for model 18 too. With no shunt in
    // the source, the one replacing Input USB gets the first number.
    EXPECT_EQ (stream.grid[(size_t) cell16 (13, 4)].blockId, ID_CHORUS1);
    EXPECT_EQ (stream.grid[(size_t) cell16 (13, 5)].blockId, ID_SHUNT);
    const auto lines = logLines (t);
    ASSERT_EQ (lines.size(), 2);
    EXPECT_EQ (lines[1], "- Removing Input USB: not compatible with device.");
}

TEST (PresetTranslatorTrev, AnalysesModel20ImagesBySection206)
{
    // Head words 0..161, a section 5 of 2 x 3 + 7 words, then section 206.
    std::vector<juce::uint16> words (162, 0);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = (juce::uint16) (100 + i);
    // A section takes 7 head words plus word 5 times word 6: 7 + 2 x 3 = 13 here and 7 + 1 x 19 =
    // 26 below. Section 5 stands in front, so the reader has to get past it to reach 206.
    std::vector<juce::uint16> s5 (13, 0);
    s5[0] = 5; s5[5] = 2; s5[6] = 3;
    std::vector<juce::uint16> s206 (26, 0);
    s206[0] = 206; s206[5] = 1; s206[6] = 19;
    s206[22] = 7; s206[23] = 8; s206[24] = 9; s206[25] = 10;
    words.insert (words.end(), s5.begin(), s5.end());
    words.insert (words.end(), s206.begin(), s206.end());
    words.push_back (0);

    std::vector<juce::uint8> stream (words.size() * 2);
    for (size_t i = 0; i < words.size(); ++i)
        writeImageWord (stream.data(), (int) (2 * i), words[i]);
    juce::MemoryBlock image (8192, true);
    auto* p = static_cast<juce::uint8*> (image.getData());
    writeImageWord (p, 2, presetImageMarker);
    ASSERT_TRUE (encodePresetImageStream (p, image.getSize(), stream));
    sealPresetImage (p, image.getSize());

    PresetTranslatorTrev t (juce::File {});
    t.setImage (image, 20);
    juce::Array<juce::int32> values;
    ASSERT_TRUE (t.analyseImage (values));
    ASSERT_EQ (values.size(), 4);
    // Each value joins two words, the low half from section word 22 + i and the high half from
    // head word i. For i = 0 that is 7 + 100 x 65,536 = 6,553,607.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (values[i], (juce::int32) ((juce::uint32) (7 + i) | ((juce::uint32) (100 + i) << 16)));

    PresetTranslator base;
    base.setImage (image, 20);
    EXPECT_FALSE (base.analyseImage (values));
}
