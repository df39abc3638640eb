/*
 * Checks how the text of a .nam file becomes a model record and a SysEx stream, and which files
 * are refused with which code. The helpers build a valid A2 file with one part replaced, and parse
 * runs it through parseNamJson and keeps the record, the result and the code together. Later tests
 * cover the content id, which serves as the model's hash when the file gives no usable one, and
 * then convertNamFile, which reads a file from disk and appends the stream to a block. Throughout,
 * a refused file must leave its output empty or unchanged.
 */
#include "NamTestFiles.h"

#include "files/nam/NamModelJson.h"

#include <juce_cryptography/juce_cryptography.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namtest::NamFile;
using namtest::Submodel;

// The code starts at -1, a value no case expects, so a parse that forgets to set it fails the
// comparison.
struct Parsed
{
    std::unique_ptr<NamModelData> model = std::make_unique<NamModelData>();
    bool ok = false;
    int code = -1;
};

Parsed parse (const juce::String& text)
{
    Parsed p;
    p.ok = NamModel::parseNamJson (text, *p.model, &p.code);
    return p;
}

Parsed parse (const NamFile& f) { return parse (namtest::makeNamText (f)); }

// Compares bits, not values, so the rule that a NaN never equals itself cannot affect the answer.
bool isAbsent (float f)
{
    juce::uint32 bits;
    std::memcpy (&bits, &f, 4);
    return bits == NamModelRecord::absentFloatBits;
}

// The text goes into the JSON as it stands, so it can be a number out of range, null or a quoted
// string. The lambda keeps only the pointer, so the text must outlive the returned NamFile; the
// string literals passed here do.
NamFile withWeight (int submodel, int index, const char* text)
{
    NamFile f;
    f.weight = [=] (int s, int i) {
        return s == submodel && i == index ? juce::String (text) : juce::String (NamFile::weightValue (s, i), 10);
    };
    return f;
}

NamFile withSubmodels (std::vector<Submodel> submodels)
{
    NamFile f;
    f.submodels = std::move (submodels);
    return f;
}

// Replaces the whole metadata body. The text must therefore bring its own loudness and gain if the
// file is to be taken, because a model lacking either is refused with code 1.
NamFile withMetadata (const char* metadata)
{
    NamFile f;
    f.metadata = metadata;
    return f;
}

// The argument is a JSON value, so a string needs its own quotes inside the literal.
NamFile withArchitecture (const char* architecture)
{
    NamFile f;
    f.architecture = architecture;
    return f;
}

TEST (NamModelJson, CodesOfTheParse)
{
    const auto nested = juce::String::repeatedString ("[", 10000) + juce::String::repeatedString ("]", 10000);
    // The root object and the metadata object add two levels: depth (61) is 63 deep and is taken,
    // depth (63) is 65 deep and is refused.
    const auto depth = [] (int levels) {
        // An A2 file whose metadata carries a value nested `levels` deep.
        NamFile f;
        f.metadata = "\"loudness\": 1, \"gain\": 2, \"deep\": " + juce::String::repeatedString ("[", levels)
                     + juce::String::repeatedString ("]", levels);
        return namtest::makeNamText (f);
    };
    struct Case { const char* what; juce::String text; int code; };
    // Code 0 means taken, 2 an architecture other than the expected one, and 1 everything else
    // that is refused. The name is matched with its case, and a number as architecture counts as
    // another architecture, while an empty string or an object gives 1. The submodels need at
    // least 1,871 and 12,146 weights; more are allowed. 1e39 is refused because the largest
    // float32 is about 3.4e38.
    const Case cases[] = {
        { "A2 of exactly the sizes", namtest::makeNamText ({}), 0 },
        { "WaveNet", namtest::makeNamText (withArchitecture ("\"WaveNet\"")), 2 },
        { "Sequential", namtest::makeNamText (withArchitecture ("\"Sequential\"")), 2 },
        { "architecture is a number", namtest::makeNamText (withArchitecture ("5")), 2 },
        { "architecture of the wrong case", namtest::makeNamText (withArchitecture ("\"slimmablecontainer\"")), 2 },
        { "empty architecture", namtest::makeNamText (withArchitecture ("\"\"")), 1 },
        { "architecture is an object", namtest::makeNamText (withArchitecture ("{}")), 1 },
        { "no architecture", "{\"config\": {}}", 1 },
        { "not JSON", "SlimmableContainer", 1 },
        { "cut short", namtest::makeNamText ({}).dropLastCharacters (3), 1 },
        { "root is an array", "[\"SlimmableContainer\"]", 1 },
        { "smaller submodel of 1,870", namtest::makeNamText (withSubmodels ({ { "0.5", 1870 }, { "1", 12146 } })), 1 },
        { "larger submodel of 12,145", namtest::makeNamText (withSubmodels ({ { "0.5", 1871 }, { "1", 12145 } })), 1 },
        { "extra weights", namtest::makeNamText (withSubmodels ({ { "0.5", 1900 }, { "1", 12200 } })), 0 },
        { "single submodel of 12,146", namtest::makeNamText (withSubmodels ({ { "1", 12146 } })), 0 },
        { "no submodels", namtest::makeNamText (withSubmodels ({})), 1 },
        { "no gain", namtest::makeNamText (withMetadata ("\"loudness\": -18")), 1 },
        { "null gain", namtest::makeNamText (withMetadata ("\"loudness\": -18, \"gain\": null")), 1 },
        { "no loudness", namtest::makeNamText (withMetadata ("\"gain\": 1")), 1 },
        { "no metadata", namtest::makeNamText (withMetadata ("")), 1 },
        { "1e39 in A", namtest::makeNamText (withWeight (0, 5, "1e39")), 1 },
        { "1e39 in B", namtest::makeNamText (withWeight (1, 12145, "-1e39")), 1 },
        { "text weight in A", namtest::makeNamText (withWeight (0, 0, "\"0.5\"")), 1 },
        { "null weight in B", namtest::makeNamText (withWeight (1, 3, "null")), 1 },
        { "nested 10,000 deep", nested, 1 },
        { "metadata nested 63 deep", depth (61), 0 },
        { "metadata nested 65 deep", depth (63), 1 },
    };
    for (const auto& c : cases)
    {
        const auto p = parse (c.text);
        EXPECT_EQ (p.code, c.code) << c.what;
        EXPECT_EQ (p.ok, c.code == 0) << c.what;
        EXPECT_EQ (p.model->valid, c.code == 0 ? 1u : 0u) << c.what;
        if (c.code != 0)
        {
            // A failure found late, such as a bad last weight in B, must not leave the parts read
            // before it in the record.
            EXPECT_TRUE (namtest::isEmptyRecord (*p.model)) << c.what;
        }
    }
}

TEST (NamModelJson, WeightsComeFromTheSmallestAndTheLargestSubmodel)
{
    struct Case { const char* what; std::vector<Submodel> submodels; int a, b; };
    // a and b are positions in the file, not sizes. Among equal max_value entries the first one is
    // the smallest and the last one the largest, hence 0 and 3 in the tied case. With a single
    // submodel both sets come from it, A being its first 1,871 weights.
    const Case cases[] = {
        { "in file order", { { "0.25", 1871 }, { "1", 12146 } }, 0, 1 },
        { "largest first", { { "1", 12146 }, { "0.25", 1871 } }, 1, 0 },
        { "three, middle ignored", { { "0.5", 12146 }, { "0.1", 1871 }, { "0.9", 12146 } }, 1, 2 },
        { "tied smallest and largest", { { "0.5", 12146 }, { "0.5", 12146 }, { "1", 12146 }, { "1", 12146 } }, 0, 3 },
        { "single", { { "1", 12146 } }, 0, 0 },
        { "extra weights ignored", { { "0.5", 1900 }, { "1", 12200 } }, 0, 1 },
        { "missing max_value counts as 0", { { "1", 12146 }, { "null", 1871 } }, 1, 0 },
    };
    for (const auto& c : cases)
    {
        const auto p = parse (withSubmodels (c.submodels));
        ASSERT_TRUE (p.ok) << c.what;
        // Both ends of each set are checked, so a copy that starts late or stops early is noticed.
        EXPECT_EQ (p.model->weightsA[0], (float) NamFile::weightValue (c.a, 0)) << c.what;
        EXPECT_EQ (p.model->weightsA[1870], (float) NamFile::weightValue (c.a, 1870)) << c.what;
        EXPECT_EQ (p.model->weightsB[0], (float) NamFile::weightValue (c.b, 0)) << c.what;
        EXPECT_EQ (p.model->weightsB[12145], (float) NamFile::weightValue (c.b, 12145)) << c.what;
    }
}

TEST (NamModelJson, MetadataTakesTextsAndNumbersInTheirForms)
{
    // The fields mix JSON types on purpose: text fields receive numbers, booleans, null and
    // containers, and number fields receive text.
    const auto p = parse (withMetadata (
        "\"name\": 12.5, \"modeled_by\": true, \"gear_make\": null, \"gear_model\": {\"a\": 1}, \"gear_type\": [1],"
        " \"tone_type\": \"T\\u00f6\", \"trainer\": \"0123456789012345678901234567890123456789\", \"channel\": \"lead\","
        " \"options\": false, \"loudness\": \"-12.5 dB\", \"gain\": \"loud\", \"output_level_dbu\": true,"
        " \"drive1\": false, \"sens\": 4, \"bass\": null, \"mid\": [], \"treble\": \"  +2e1x\""));
    ASSERT_TRUE (p.ok);
    const auto& h = p.model->head;
    // Numbers and booleans are written out as text, whereas null, objects and arrays give an empty
    // text. The 40 digits of the trainer are cut to 31 characters.
    EXPECT_EQ (h.getName(), "12.5");
    EXPECT_EQ (h.getModeledBy(), "true");
    EXPECT_EQ (h.getGearMake(), "");
    EXPECT_EQ (h.getGearModel(), "");
    EXPECT_EQ (h.getGearType(), "");
    EXPECT_EQ (h.getToneType(), "T?");
    EXPECT_EQ (h.getTrainer(), "0123456789012345678901234567890");
    EXPECT_EQ (juce::String ((const char*) p.model->channel), "lead");
    EXPECT_EQ (juce::String ((const char*) p.model->options), "false");

    // A text gives the number it starts with, after white space and a sign: "-12.5 dB" is -12.5
    // and "  +2e1x" is 20. A text without a number is 0, and true and false are 1 and 0. Null, an
    // array or a missing key is stored as absent, which is different from 0.
    EXPECT_EQ (h.getLoudness(), -12.5f);
    EXPECT_EQ (h.getGain(), 0.0f);
    EXPECT_TRUE (isAbsent (h.getInputLevelDbu()));
    EXPECT_EQ (h.getOutputLevelDbu(), 1.0f);
    EXPECT_EQ (p.model->optionValues[NamModelData::drive1], 0.0f);
    EXPECT_EQ (p.model->optionValues[NamModelData::sens], 4.0f);
    EXPECT_TRUE (isAbsent (p.model->optionValues[NamModelData::bass]));
    EXPECT_TRUE (isAbsent (p.model->optionValues[NamModelData::mid]));
    EXPECT_EQ (p.model->optionValues[NamModelData::treble], 20.0f);
    EXPECT_TRUE (isAbsent (p.model->optionValues[NamModelData::drive2]));
}

TEST (NamModelJson, NumbersNoFloat32HoldsAreStoredAsAbsentNeverAsInfinities)
{
    // 1e39 fits a double but would become infinity as a float32. 1e400 does not fit a double
    // either, and simdjson fails on such a number, so it appears here only within quotes.
    const auto p = parse (withMetadata (
        "\"loudness\": 1e39, \"gain\": \"1e400\", \"input_level_dbu\": -1e39, \"output_level_dbu\": \"-1e400 dB\","
        " \"drive1\": 1e39, \"sens\": \"1e400\", \"depth\": \"-1e39\", \"bass\": -3.4e38, \"mid\": \"3.4e38\""));
    // The A2 check asks whether loudness and gain are given, not whether their values can be
    // stored.
    ASSERT_TRUE (p.ok) << "present levels keep the model an A2 one";
    for (int i = 0; i < NamModelRecord::numLevels; ++i)
        EXPECT_EQ (p.model->head.getLevelBits ((NamModelRecord::Level) i), NamModelRecord::absentFloatBits) << "level " << i;
    for (const auto option : { NamModelData::drive1, NamModelData::sens, NamModelData::depth })
        EXPECT_TRUE (isAbsent (p.model->optionValues[option])) << option;
    // The largest magnitudes float32 holds are kept as they are.
    EXPECT_EQ (p.model->optionValues[NamModelData::bass], (float) -3.4e38);
    EXPECT_EQ (p.model->optionValues[NamModelData::mid], (float) 3.4e38);
}

TEST (NamModelJson, AByteOrderMarkAtTheStartIsSkipped)
{
    const auto text = namtest::makeNamText ({}).toStdString();
    const std::string bom ("\xEF\xBB\xBF");
    struct Case { const char* what; std::string bytes; int code; };
    // Only one mark at the very first byte is dropped. A second one, or one after a space, stays
    // in the text and is not valid JSON there.
    const Case cases[] = {
        { "one mark at the start", bom + text, 0 },
        { "two marks", bom + bom + text, 1 },
        { "a mark after white space", " " + bom + text, 1 },
    };
    for (const auto& c : cases)
    {
        auto model = std::make_unique<NamModelData>();
        int code = -1;
        // This overload takes raw bytes and a size, so the mark reaches the parser without passing
        // through a juce::String.
        EXPECT_EQ (NamModel::parseNamJson (c.bytes.data(), c.bytes.size(), *model, &code), c.code == 0) << c.what;
        EXPECT_EQ (code, c.code) << c.what;
        if (c.code == 0)
        {
            EXPECT_EQ (model->head.getName(), "Clean") << c.what;
        }
    }

    // A file that starts with the mark converts as the same file without it.
    const juce::TemporaryFile file (".nam");
    ASSERT_TRUE (file.getFile().replaceWithData (cases[0].bytes.data(), cases[0].bytes.size()));
    juce::MemoryBlock out;
    int code = -1;
    ASSERT_TRUE (NamModel::convertNamFile (file.getFile(), 0, 0x11, out, &code));
    EXPECT_EQ (code, 0);
    juce::String name;
    ASSERT_TRUE (NamModel::readNameFromSysEx (out, name));
    EXPECT_EQ (name, "Clean");
}

TEST (NamModelJson, NamesAreAsciiOfAtMost31Characters)
{
    struct Case { juce::String in; const char* out; };
    // Each character outside ASCII becomes one question mark however many UTF-8 bytes it has: the
    // three-byte and the four-byte character give two. The expected text is split into two
    // literals because two question marks followed by an exclamation mark form a trigraph.
    const Case cases[] = {
        { "Clean", "Clean" },
        { juce::String::repeatedString ("abcd", 10), "abcdabcdabcdabcdabcdabcdabcdabc" },
        { juce::String::fromUTF8 ("T\xc3\xb6"), "T?" },
        { juce::String::fromUTF8 ("\xe2\x82\xac\xf0\x9f\x8e\xb8!"), "?" "?!" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        juce::uint8 field[32];
        // The non-zero fill shows that the function itself clears the bytes after the name, up to
        // the end of the 32-byte field.
        std::memset (field, 0xAA, sizeof (field));
        NamModel::copyAsciiName (c.in, field);
        EXPECT_EQ (juce::String ((const char*) field), c.out) << c.in;
        for (auto i = std::strlen (c.out); i < 32; ++i)
            EXPECT_EQ (field[i], 0) << c.in << " at " << (int) i;
    }
}

// Gives 32 consecutive byte values as 64 digits; from 0xA0 they run to 0xBF, so a wrong order or
// offset changes the bytes.
juce::String upperHex (int first)
{
    juce::String s;
    for (int i = 0; i < 32; ++i)
        s += juce::String::toHexString ((first + i) & 0xFF).paddedLeft ('0', 2).toUpperCase();
    return s;
}

TEST (NamModelJson, WeightsHashIsTakenWhenItEndsInSixtyFourHexDigits)
{
    const auto hex = upperHex (0xA0);
    struct Case { juce::String hash; bool taken; };
    // What stands before the last colon does not matter, and neither does the case of the digits.
    // 63 digits, 65 digits or a letter G make the hash unusable.
    const Case cases[] = {
        { "sha256:" + hex, true },
        { hex.toLowerCase(), true },
        { "a:b:" + hex, true },
        { "sha256:" + hex.substring (1), false },
        { "sha256:" + hex + "0", false },
        { "sha256:" + hex.replaceCharacter ('A', 'G'), false },
    };
    // The same file without a weights_hash gives the hash that must appear when the given one is
    // not taken. The comparison also relies on metadata having no part in the computed hash.
    const auto computed = parse (NamFile {});
    ASSERT_TRUE (computed.ok);
    for (const auto& c : cases)
    {
        NamFile f;
        f.metadata << ", \"weights_hash\": \"" << c.hash << "\"";
        const auto p = parse (f);
        ASSERT_TRUE (p.ok) << c.hash;
        const auto* h = p.model->head.hash();
        if (c.taken)
            for (int i = 0; i < 32; ++i)
                EXPECT_EQ (h[i], (juce::uint8) (0xA0 + i)) << c.hash;
        else
            EXPECT_EQ (std::memcmp (h, computed.model->head.hash(), 32), 0) << c.hash;
    }
}

// "unparsed" keeps a JSON error apart from the empty id that computeContentId returns for a model
// it cannot identify. The element refers to memory the parser owns, so the parser has to live
// until the id is computed.
juce::String contentId (const juce::String& json)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse (json.toStdString()).get (root) != simdjson::SUCCESS)
        return "unparsed";
    return NamModel::computeContentId (root);
}

TEST (NamModelJson, ContentIdHashesTheLeavesCountsAndWeights)
{
    // Two leaves in a Sequential: count 2 then 1.5f, -2.0f; count 1 then 0.25f.
    juce::MemoryOutputStream expected;
    // The tag has 14 characters; the length of 15 takes in its terminating zero, which is part of
    // the hashed bytes. Counts follow as 8 bytes and weights as 4, both little-endian, which makes
    // 15 + 16 + 8 + 4 = 43 bytes here.
    expected.write ("nam-content-v1", 15);
    expected.writeInt64 (2);
    expected.writeFloat (1.5f);
    expected.writeFloat (-2.0f);
    expected.writeInt64 (1);
    expected.writeFloat (0.25f);
    const juce::String expectedId = "nam-content-v1:" + juce::SHA256 (expected.getData(), expected.getDataSize()).toHexString();

    const auto sequential = juce::String ("{\"architecture\": \"Sequential\", \"config\": {\"models\": [")
                            + "{\"architecture\": \"Linear\", \"weights\": [1.5, -2]},"
                              "{\"architecture\": \"Linear\", \"name\": \"ignored\", \"weights\": [0.25]}]}}";
    EXPECT_EQ (contentId (sequential), expectedId);
    // The prefix with its colon is 15 characters, and a SHA-256 in hex is 64.
    EXPECT_EQ (contentId (sequential).length(), 15 + 64);

    // The leaf with 0.25 comes first in the file. With max_value 1 and 0.5 the ascending order
    // puts 1.5, -2 before it, the same sequence of leaves as in the Sequential, so both give the
    // same id.
    const auto container = [] (const char* first, const char* second) {
        return juce::String ("{\"architecture\": \"SlimmableContainer\", \"config\": {\"submodels\": [")
               + "{\"max_value\": " + first + ", \"model\": {\"weights\": [0.25]}},"
               + "{\"max_value\": " + second + ", \"model\": {\"weights\": [1.5, -2.0]}}]}}";
    };
    const auto leaf = [] (const char* weights) { return "{\"architecture\": \"WaveNet\", \"weights\": [" + juce::String (weights) + "]}"; };

    struct Case { const char* what; juce::String json; juce::String id; };
    // Equal or non-numeric max_value entries give no order to hash in, so the id is empty. Minus
    // zero counts as zero, although the two differ in their bits. Weights that are missing, are
    // text or exceed float32 also leave the id empty.
    const Case cases[] = {
        { "submodels in ascending max_value", container ("1", "0.5"), expectedId },
        { "integer and floating max_value", container ("2", "1.5"), expectedId },
        { "tied max_value", container ("1", "1"), "" },
        { "text max_value", container ("\"1\"", "0.5"), "" },
        { "minus zero", leaf ("-0.0, 1"), contentId (leaf ("0.0, 1")) },
        { "1e39", leaf ("1e39"), "" },
        { "text weight", leaf ("\"1\""), "" },
        { "no weights", leaf (""), "" },
        { "a leaf that is no object", "[1, 2]", "" },
        { "empty Sequential", "{\"architecture\": \"Sequential\", \"config\": {\"models\": []}}", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (contentId (c.json), c.id) << c.what;
    // The order of the weights is part of the id.
    EXPECT_NE (contentId (leaf ("0.0, 1")), contentId (leaf ("1, 0.0")));
}

TEST (NamModelJson, HashIsTheContentIdUnlessTheFileGivesOne)
{
    const auto text = namtest::makeNamText ({});
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ (parser.parse (text.toStdString()).get (root), simdjson::SUCCESS);
    juce::uint8 expected[32] {};
    // parseContentHash turns the 64 hex digits at the end of the id into the 32 bytes that the
    // record stores.
    ASSERT_TRUE (NamModel::parseContentHash (NamModel::computeContentId (root), expected));

    const auto p = parse (text);
    ASSERT_TRUE (p.ok);
    EXPECT_EQ (std::memcmp (p.model->head.hash(), expected, 32), 0);

    // Tied submodels have no content id: the hash stays zero and the file is still taken.
    const auto tied = parse (withSubmodels ({ { "1", 12146 }, { "1", 12146 } }));
    ASSERT_TRUE (tied.ok);
    const juce::uint8 zero[32] {};
    EXPECT_EQ (std::memcmp (tied.model->head.hash(), zero, 32), 0);

    // So has a model with 1e39 among the weights the unit never gets.
    auto f = withWeight (1, 12146, "1e39");
    f.submodels[1].weights = 12147;
    const auto ignored = parse (f);
    ASSERT_TRUE (ignored.ok);
    EXPECT_EQ (std::memcmp (ignored.model->head.hash(), zero, 32), 0);
}

juce::File writeFile (const juce::File& dir, const juce::String& name, const juce::String& text)
{
    const auto f = dir.getChildFile (name);
    // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE (f.replaceWithText (text));
    return f;
}

TEST (NamModelJson, ConvertingAFileNamesTheModelAfterItWhenItHasNoName)
{
    const juce::TemporaryFile dir;
    ASSERT_TRUE (dir.getFile().createDirectory());
    const auto unnamed = namtest::makeNamText (withMetadata ("\"loudness\": 1, \"gain\": 2"));
    struct Case { const char* file; const char* name; };
    // Only the last extension is removed, and a name that is nothing but an extension stays whole.
    // On Linux and macOS a backslash is an ordinary character in a file name and must not be taken
    // for a folder separator.
    const Case cases[] = {
        { "Clean Amp.nam", "Clean Amp" },
        { "Plexi.v2.nam", "Plexi.v2" },
        { ".nam", ".nam" },
        { "back\\slash.nam", "back\\slash" },
        { "no extension", "no extension" },
    };
    for (const auto& c : cases)
    {
        // The two bytes already in the block show that the stream is appended; it is read back
        // from offset 2.
        juce::MemoryBlock out ("ab", 2);
        int code = -1;
        ASSERT_TRUE (NamModel::convertNamFile (writeFile (dir.getFile(), c.file, unnamed), 4, 0x11, out, &code)) << c.file;
        EXPECT_EQ (code, 0);
        ASSERT_EQ (out.getSize(), 2u + 83227u);
        const juce::MemoryBlock stream (static_cast<const char*> (out.getData()) + 2, out.getSize() - 2);
        juce::String name;
        ASSERT_TRUE (NamModel::readNameFromSysEx (stream, name));
        EXPECT_EQ (name, c.name);
        const auto back = namtest::readStream (stream);
        ASSERT_TRUE (back.ok);
        EXPECT_EQ (back.bank, 4);
        EXPECT_EQ (back.slot, 0);
    }

    // A named model keeps its name.
    juce::MemoryBlock out;
    ASSERT_TRUE (NamModel::convertNamFile (writeFile (dir.getFile(), "file.nam", namtest::makeNamText ({})), 0, 0x11, out, nullptr));
    juce::String name;
    ASSERT_TRUE (NamModel::readNameFromSysEx (out, name));
    EXPECT_EQ (name, "Clean");
}

TEST (NamModelJson, FilesThatAreNotTakenAppendNothing)
{
    const juce::TemporaryFile dir;
    ASSERT_TRUE (dir.getFile().createDirectory());
    const auto wavenet = writeFile (dir.getFile(), "amp.nam", namtest::makeNamText (withArchitecture ("\"WaveNet\"")));

    // Over 64 MB: refused before it is read, although its text is an A2 model
    // followed by nothing but white space.
    const auto large = dir.getFile().getChildFile ("large.nam");
    {
        // The inner block closes the stream, so everything is written before the file is read
        // below.
        juce::FileOutputStream out (large);
        ASSERT_TRUE (out.openedOk());
        out << namtest::makeNamText ({});
        const juce::String spaces = juce::String::repeatedString (" ", 1 << 20);
        // Adds 1 MiB at a time and stops at the first size above the limit, so the file is over it
        // by 1 MiB at most.
        while (out.getPosition() <= NamModel::maxNamFileSize)
            out << spaces;
    }
    // Parses the same content directly, without the size check of convertNamFile. This shows that
    // size is the only reason for the refusal below; a text that failed to parse would give code 1
    // as well.
    const auto exactlyLarge = [&] {
        juce::MemoryBlock b;
        return large.loadFileAsData (b) && parse (juce::String::fromUTF8 ((const char*) b.getData(), (int) b.getSize())).ok;
    };
    ASSERT_TRUE (exactlyLarge()) << "the large file would be taken if it were read";

    struct Case { const char* what; juce::File file; int code; };
    const Case cases[] = {
        { "WaveNet", wavenet, 2 },
        { "missing", dir.getFile().getChildFile ("missing.nam"), 1 },
        { "a folder", dir.getFile(), 1 },
        { "over 64 MB", large, 1 },
    };
    for (const auto& c : cases)
    {
        // The block must still hold just these two bytes after a refusal, so a partly written
        // stream would be noticed.
        juce::MemoryBlock out ("ab", 2);
        int code = -1;
        EXPECT_FALSE (NamModel::convertNamFile (c.file, 127, 0x11, out, &code)) << c.what;
        EXPECT_EQ (code, c.code) << c.what;
        EXPECT_EQ (out.getSize(), 2u) << c.what;
    }
    large.deleteFile();
}

TEST (NamModelJson, RejectionTextNamesTheFileWithoutItsFolder)
{
    // A juce::File only holds a path, so the file need not exist. The folders before the last
    // slash are dropped, and the backslash stays as part of the name.
    EXPECT_EQ (makeNotNamA2Message (juce::File ("/models/amps/back\\slash Amp.nam")),
               "\"back\\slash Amp.nam\" is not a NAM A2 model.\nOnly NAM A2 files are accepted.");
}
} // namespace
