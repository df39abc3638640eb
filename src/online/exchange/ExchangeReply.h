#pragma once

#include <juce_core/juce_core.h>

/*  The reader of a search reply: a JSON object with "totalResults" and the
    page's "results" array, read with simdjson under a depth limit, so that
    nothing of the reply reaches JUCE's JSON parser.

    The results come out flattened: one juce::DynamicObject per element of
    "results" (at most maxResults, the first ones) holding only its scalar
    properties (texts, numbers as int64 or double, flags); nested objects,
    arrays and nulls are left out, and an element that is no object becomes
    an empty object. A reply that is no JSON object, too large or too deep
    reads as an object without keys: total 0 and no results.

    Stateless; any thread.
*/
struct ExchangeReply
{
    static constexpr size_t maxReplyBytes = 8 * 1024 * 1024;
    static constexpr size_t maxDepth = 8;
    static constexpr int maxResults = 10000;

    /** "totalResults" as a 32-bit number; never below 0. */
    juce::int32 totalResults = 0;
    /** An array of the flattened result objects (void without "results"). */
    juce::var results;

    static ExchangeReply read (const void* data, size_t size);
    static ExchangeReply read (const juce::MemoryBlock& bytes) { return read (bytes.getData(), bytes.getSize()); }
};
