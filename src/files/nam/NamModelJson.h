#pragma once

#include "files/nam/NamModelData.h"

#include <simdjson.h>

/*  The parts of the .nam reader that work on a parsed document (simdjson's
    DOM), for the reader itself and for tests and fuzzers that look at one
    step. The document belongs to the caller's parser; nothing here keeps it.

    The content id names a model by its numbers alone: "nam-content-v1", a
    zero byte, then for every leaf model, in a fixed order, its weight count
    as int64 little-endian and its weights as float32 little-endian (-0.0 as
    +0.0), hashed with SHA-256. A container ("SlimmableContainer") gives its
    submodels in ascending max_value, a "Sequential" its models in array
    order; every other architecture is a leaf with "weights". So two files
    that differ only in names, keys, spacing or metadata share one id.
*/
namespace NamModel
{
/** Copies the metadata object's texts and numbers into the record (texts in
    their text form, numbers as float32; absent or null numbers stay NaN). */
void readMetadata (simdjson::dom::element metadata, NamModelData& out);

/** "nam-content-v1:" and the 64 lower-case hexadecimal digits of the model's
    content hash, or empty when the model cannot be serialised. */
juce::String computeContentId (simdjson::dom::element model);

/** Appends the canonical serialisation of the model (without the
    "nam-content-v1" prefix); false when any part of it fails. Recurses once
    per nested model, so never deeper than the parsed document. */
bool writeCanonicalJson (simdjson::dom::element model, juce::MemoryOutputStream& out);

/** The text form of a value: a string as it is, a number or boolean in its
    JSON spelling, anything else empty. */
juce::String textForm (simdjson::dom::element value);

/** The number a value gives: a number, a text by the number it begins with
    (0 when none), true 1 and false 0. False for null, an object or an array. */
bool numberForm (simdjson::dom::element value, double& number);
} // namespace NamModel
