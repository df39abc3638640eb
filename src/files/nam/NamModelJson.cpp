/*
 * Turns the JSON text of a .nam file into a NamModelData record and names a model by a hash of its
 * weights. parseNamJson takes only a container at the root, copies the weights of two submodels,
 * fills in metadata and hash, and marks the record valid last. The hash comes from the metadata
 * when it parses there, otherwise from the bytes writeCanonicalJson gathers by recursion through
 * containers and sequences. Elements handed between the helpers point into the parser's document,
 * so the parser must outlive them.
 */
#include "files/nam/NamModelJson.h"

#include "files/nam/NamModel.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using simdjson::dom::element;
using simdjson::dom::element_type;

constexpr const char* contentIdPrefix = "nam-content-v1";

// A key whose value is null still counts as found; a caller that must tell null apart uses
// hasValue or looks at the type.
bool child (element parent, const char* key, element& out)
{
    return parent.type() == element_type::OBJECT && ! parent[key].get (out);
}

bool isNumber (element e)
{
    const auto t = e.type();
    return t == element_type::INT64 || t == element_type::UINT64 || t == element_type::DOUBLE;
}

double numberOf (element e)
{
    // Call only when isNumber is true: value_unsafe skips the error check, and the default branch
    // takes everything else for a double.
    switch (e.type())
    {
        case element_type::INT64:  return (double) e.get_int64().value_unsafe();
        case element_type::UINT64: return (double) e.get_uint64().value_unsafe();
        default:                   return e.get_double().value_unsafe();
    }
}

/** The float32 nearest a double, or false when that is no finite float32
    (an infinity, or a value beyond float's range). */
bool finiteFloat32 (double d, float& out)
{
    // Tested before the cast, since converting a double outside float's range is undefined. 1e39
    // is above FLT_MAX (about 3.4e38) and is refused; isfinite also stops NaN.
    if (! std::isfinite (d) || std::fabs (d) > (double) FLT_MAX)
        return false;
    out = (float) d;
    return true;
}

/** A weight as the unit takes it: a number whose float32 value is finite. */
bool weightOf (element e, float& out)
{
    return isNumber (e) && finiteFloat32 (numberOf (e), out);
}

/** The decimal number a text begins with (after white space), 0 when none. */
double leadingNumber (std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
        ++i;
    // from_chars takes neither leading white space nor a plus sign, so both are stepped over by
    // hand and the sign is applied at the end.
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    const auto digitAt = [&s] (size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    // Stops "inf" and "nan", which from_chars would accept, and a second sign; they give 0. "-.5
    // dB" passes with i at the point, parses as 0.5 and returns -0.5.
    if (! digitAt (i) && ! (i < s.size() && s[i] == '.' && digitAt (i + 1)))
        return 0.0;

    double v = 0.0;
    const auto r = std::from_chars (s.data() + i, s.data() + s.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
    {
        // Too large or too small for a double: the exponent's sign tells which.
        const auto e = s.find_first_of ("eE", i);
        const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        // from_chars leaves v as it was in this case. "1e400" becomes infinity, which
        // finiteFloat32 later refuses, and "1e-400" becomes 0.
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    else if (r.ec != std::errc())
    {
        v = 0.0;
    }
    return negative ? -v : v;
}

bool readArray (element parent, const char* key, simdjson::dom::array& out)
{
    element e;
    return child (parent, key, e) && ! e.get_array().get (out);
}

/** config.<key> of a model when it is a non-empty array. */
bool configArray (element model, const char* key, simdjson::dom::array& out)
{
    element config;
    return child (model, "config", config) && readArray (config, key, out) && out.size() > 0;
}

/** The first count weights of a model, or false when it has fewer or one is no finite float32. */
bool copyWeights (element model, float* target, int count)
{
    simdjson::dom::array weights;
    // Extra weights are allowed and ignored: of 1900 weights with a count of 1871, the last 29 are
    // not looked at.
    if (! readArray (model, "weights", weights) || weights.size() < (size_t) count)
        return false;
    int n = 0;
    for (auto w : weights)
    {
        if (n == count)
            break;
        if (! weightOf (w, target[n++]))
            return false;
    }
    return n == count;
}

/** The submodels of an A2 container: A the first of the smallest max_value, B the last of the largest. */
bool pickSubmodels (element root, element& a, element& b)
{
    simdjson::dom::array submodels;
    if (! configArray (root, "submodels", submodels))
        return false;

    double smallest = 0, largest = 0;
    bool first = true;
    for (auto s : submodels)
    {
        element maxValue;
        double v = 0;
        if (! child (s, "max_value", maxValue) || ! NamModel::numberForm (maxValue, v))
            v = 0;
        // The strict test keeps the first of equal minima, the >= below the last of equal maxima.
        // For 0.5, 1, 1, 0.5 A is the first entry and B the third; a single submodel serves as
        // both.
        if (first || v < smallest)
        {
            smallest = v;
            a = s;
        }
        if (first || v >= largest)
        {
            largest = v;
            b = s;
        }
        first = false;
    }
    return true;
}

bool hasValue (element parent, const char* key)
{
    element e;
    return child (parent, key, e) && e.type() != element_type::NULL_VALUE;
}

bool readA2 (element root, NamModelData& out)
{
    element a, b, modelA, modelB, metadata;
    if (! pickSubmodels (root, a, b) || ! child (a, "model", modelA) || ! child (b, "model", modelB)
        || ! child (root, "metadata", metadata) || ! hasValue (metadata, "loudness") || ! hasValue (metadata, "gain"))
        return false;
    return copyWeights (modelA, out.weightsA, NamModelData::numWeightsA)
           && copyWeights (modelB, out.weightsB, NamModelData::numWeightsB);
}

void readHash (element root, NamModelData& out)
{
    element metadata, hash;
    if (child (root, "metadata", metadata) && child (metadata, "weights_hash", hash)
        && NamModel::parseContentHash (NamModel::textForm (hash), out.head.hash()))
        return;
    // Failure here does not refuse the model. Two submodels with equal max_value, for instance,
    // pass pickSubmodels but make the computed id empty.
    NamModel::parseContentHash (NamModel::computeContentId (root), out.head.hash());
}

juce::String architectureOf (element model)
{
    element a;
    return child (model, "architecture", a) ? NamModel::textForm (a) : juce::String();
}

bool writeLeaf (element model, juce::MemoryOutputStream& out)
{
    simdjson::dom::array weights;
    if (! readArray (model, "weights", weights) || weights.size() == 0)
        return false;
    // Eight bytes for the count and four per weight, on top of what the stream already holds: 1871
    // weights need 7492 more.
    out.preallocate (out.getDataSize() + 8 + 4 * weights.size());
    if (! out.writeInt64 ((juce::int64) weights.size()))
        return false;
    for (auto w : weights)
    {
        float f = 0;
        if (! weightOf (w, f))
            return false;
        // -0.0 compares equal to 0.0, so both are written as +0.0. So is a tiny negative such as
        // -1e-60, which the cast turns into -0.0.
        if (! out.writeFloat (f == 0.0f ? 0.0f : f))
            return false;
    }
    return true;
}

bool writeContainer (element model, juce::MemoryOutputStream& out)
{
    simdjson::dom::array submodels;
    if (! configArray (model, "submodels", submodels))
        return false;

    struct Entry { double maxValue; element model; };
    std::vector<Entry> entries;
    entries.reserve (submodels.size());
    for (auto s : submodels)
    {
        element maxValue, nested;
        // Stricter than pickSubmodels: max_value must be a JSON number, so the text "0.5" fails
        // here.
        if (s.type() != element_type::OBJECT || ! child (s, "max_value", maxValue) || ! isNumber (maxValue)
            || ! child (s, "model", nested))
            return false;
        entries.push_back ({ numberOf (maxValue), nested });
    }
    std::stable_sort (entries.begin(), entries.end(), [] (const Entry& x, const Entry& y) { return x.maxValue < y.maxValue; });
    // Equal values stand side by side after the sort and would leave the order to the file, so 0.5
    // and 0.5 fail. 1 and 0.5 pass and are written as 0.5, then 1.
    for (size_t i = 1; i < entries.size(); ++i)
        if (! (entries[i - 1].maxValue < entries[i].maxValue))
            return false;
    // Only the nested models' bytes are appended; max_value decides their order but is not hashed
    // itself.
    for (const auto& e : entries)
        if (! NamModel::writeCanonicalJson (e.model, out))
            return false;
    return true;
}

bool writeSequence (element model, juce::MemoryOutputStream& out)
{
    simdjson::dom::array models;
    if (! configArray (model, "models", models))
        return false;
    for (auto m : models)
        if (! NamModel::writeCanonicalJson (m, out))
            return false;
    return true;
}
} // namespace

namespace NamModel
{
juce::String textForm (element value)
{
    switch (value.type())
    {
        case element_type::STRING:
        {
            const auto s = value.get_string().value_unsafe();
            return juce::String::fromUTF8 (s.data(), (int) s.size());
        }
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
        case element_type::BOOL:
            return juce::String (simdjson::to_string (value));
        default:
            return {};
    }
}

bool numberForm (element value, double& number)
{
    switch (value.type())
    {
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: number = numberOf (value); return true;
        case element_type::BOOL:   number = value.get_bool().value_unsafe() ? 1.0 : 0.0; return true;
        // "-18.5 dBu" gives -18.5. A text without a leading number, such as "n/a", gives 0 and
        // still returns true, so the field does not stay absent.
        case element_type::STRING: number = leadingNumber (value.get_string().value_unsafe()); return true;
        default:                   return false;
    }
}

// A missing or unusable key leaves its field untouched, so the record has to be reset before the
// call.
void readMetadata (element metadata, NamModelData& out)
{
    // The index alone picks the target, so each list must keep the order of its enum. The asserts
    // check only the counts; two swapped keys would compile and fill the wrong fields.
    static constexpr const char* levels[] = { "loudness", "gain", "input_level_dbu", "output_level_dbu" };
    static constexpr const char* options[] = { "drive1", "drive2", "bass", "mid", "treble",
                                               "depth", "presence", "master", "bright", "sens" };
    static constexpr const char* texts[] = { "name", "modeled_by", "gear_make", "gear_model", "gear_type",
                                             "tone_type", "trainer", "channel", "options" };
    static_assert (std::size (levels) == NamModelRecord::numLevels, "one key per level");
    static_assert (std::size (options) == NamModelData::numOptionValues, "one key per option value");

    // A number no float32 can hold (1e39, or the text "1e400") is no value
    // the unit can use: the field keeps its absent NaN, never an infinity.
    element e;
    double v = 0;
    float f = 0;
    for (int i = 0; i < NamModelRecord::numLevels; ++i)
        if (child (metadata, levels[i], e) && numberForm (e, v) && finiteFloat32 (v, f))
            out.head.setLevel ((NamModelRecord::Level) i, f);
    for (int i = 0; i < NamModelData::numOptionValues; ++i)
        if (child (metadata, options[i], e) && numberForm (e, v) && finiteFloat32 (v, f))
            out.optionValues[i] = f;

    for (int i = 0; i < (int) std::size (texts); ++i)
    {
        if (! child (metadata, texts[i], e))
            continue;
        const auto text = textForm (e);
        if (text.isEmpty())
            continue;
        // Indexes 0 to 6 are texts in the head; 7 is channel and 8 is options, which lie behind
        // the weights.
        auto* field = i < NamModelRecord::numTextFields ? out.head.text ((NamModelRecord::TextField) i)
                                                        : (i == NamModelRecord::numTextFields ? out.channel : out.options);
        copyAsciiName (text, field);
    }
}

// Failure can come after bytes have been appended, so the caller must drop the stream, as
// computeContentId does.
bool writeCanonicalJson (element model, juce::MemoryOutputStream& out)
{
    if (model.type() != element_type::OBJECT)
        return false;
    const auto architecture = architectureOf (model);
    if (architecture == "SlimmableContainer")
        return writeContainer (model, out);
    if (architecture == "Sequential")
        return writeSequence (model, out);
    return writeLeaf (model, out);
}

juce::String computeContentId (element model)
{
    juce::MemoryOutputStream stream (256);
    // The + 1 takes in the terminating zero, 15 bytes in all. A leaf with two weights thus hashes
    // 15 + 8 + 2 * 4 = 31 bytes.
    stream.write (contentIdPrefix, std::strlen (contentIdPrefix) + 1);
    if (! writeCanonicalJson (model, stream))
        return {};
    const juce::SHA256 digest (stream.getData(), stream.getDataSize());
    return juce::String (contentIdPrefix) + ":" + digest.toHexString();
}

bool parseNamJson (const char* text, size_t size, NamModelData& out, int* code)
{
    out.reset();
    if (code != nullptr)
        *code = notAccepted;

    // The depth limit keeps a deeply nested file from being taken at all, so
    // nothing that walks the document later can recurse without bound.
    // Some editors begin a UTF-8 file with a byte-order mark; it is no part
    // of the JSON text.
    if (text != nullptr && size >= 3 && std::memcmp (text, "\xEF\xBB\xBF", 3) == 0)
    {
        text += 3;
        size -= 3;
    }
    auto parser = std::make_unique<simdjson::dom::parser>();
    element root;
    // allocate has to run before parse, as it sets the depth limit parse works under; the minimum
    // of 64 gives even a zero size some capacity. parse copies a text that lacks simdjson's
    // padding, so the caller need not add any.
    if (text == nullptr || parser->allocate (std::max<size_t> (size, 64), (size_t) maxJsonDepth) != simdjson::SUCCESS
        || parser->parse (text, size).get (root) != simdjson::SUCCESS)
        return false;

    const auto architecture = architectureOf (root);
    if (architecture != "SlimmableContainer")
    {
        // Only a named architecture of another kind, such as "Sequential", is reported as
        // notA2Model; a root without one keeps notAccepted.
        if (code != nullptr && architecture.isNotEmpty())
            *code = notA2Model;
        return false;
    }
    element metadata;
    if (! readA2 (root, out) || ! child (root, "metadata", metadata))
    {
        // Weights A may already be copied when weights B fail, so the record is emptied again.
        out.reset();
        return false;
    }
    readMetadata (metadata, out);
    readHash (root, out);
    out.valid = 1;
    if (code != nullptr)
        *code = accepted;
    return true;
}

bool parseNamJson (const juce::String& text, NamModelData& out, int* code)
{
    // The string's own byte count walks it character by character; its bytes
    // end at the first zero either way.
    const auto* bytes = text.toRawUTF8();
    return parseNamJson (bytes, std::strlen (bytes), out, code);
}
} // namespace NamModel
