/*
 * Turns the bytes of a search reply into plain JUCE values that keep no pointer into the parser.
 * read checks the size, parses under the depth limit and then takes the total and the rows
 * separately, so a missing total does not cost the rows. Each row goes through flattened, which
 * asks scalarOf for every property. A reply refused early comes back as the default one.
 */
#include "online/exchange/ExchangeReply.h"

#include "online/exchange/ExchangeValues.h"

#include <simdjson.h>

#include <memory>

namespace
{
using simdjson::dom::element;
using simdjson::dom::element_type;

/** A scalar as the value the records and the table read; void for anything else. */
juce::var scalarOf (element e)
{
    switch (e.type())
    {
        case element_type::STRING:
        {
            const auto s = e.get_string().value_unsafe();
            // Copied, because the view points into the parser's memory, which is gone once read
            // returns.
            return juce::String::fromUTF8 (s.data(), (int) s.size());
        }
        case element_type::INT64:
            return (juce::int64) e.get_int64().value_unsafe();
        case element_type::UINT64:
            // simdjson reports this type only above the int64 range, so a double keeps the size
            // but not the last digits.
            return (double) e.get_uint64().value_unsafe();
        case element_type::DOUBLE:
            return e.get_double().value_unsafe();
        case element_type::BOOL:
            return e.get_bool().value_unsafe();
        default:
            return {};
    }
}

juce::var flattened (element e)
{
    auto* object = new juce::DynamicObject();
    // The holder owns the object from here on, so the early return below does not leak it.
    juce::var holder (object);
    simdjson::dom::object fields;
    if (e.get (fields) != simdjson::SUCCESS)
        return holder;
    for (auto field : fields)
    {
        // A property needs a name (an identifier cannot be empty).
        auto value = scalarOf (field.value);
        // Nulls and nested values came back void and are dropped here. A repeated key keeps its
        // last scalar value.
        if (! value.isVoid() && ! field.key.empty())
            object->setProperty (juce::Identifier (juce::String::fromUTF8 (field.key.data(), (int) field.key.size())),
                                 std::move (value));
    }
    return holder;
}
} // namespace

ExchangeReply ExchangeReply::read (const void* data, size_t size)
{
    ExchangeReply reply;
    if (data == nullptr || size == 0 || size > maxReplyBytes)
        return reply;

    // The depth limit refuses a deeply nested reply before it is walked.
    auto parser = std::make_unique<simdjson::dom::parser>();
    element root;
    if (parser->allocate (std::max<size_t> (size, 64), maxDepth) != simdjson::SUCCESS
        || parser->parse (static_cast<const char*> (data), size).get (root) != simdjson::SUCCESS
        || root.type() != element_type::OBJECT)
        return reply;

    element total;
    // get gives zero for success, hence the negation. A total sent as the text "37" reads as 37,
    // and -5 becomes 0.
    if (! root["totalResults"].get (total))
        reply.totalResults = juce::jmax (0, ExchangeValues::toInt32 (scalarOf (total)));

    simdjson::dom::array results;
    if (! root["results"].get (results))
    {
        juce::Array<juce::var> rows;
        rows.ensureStorageAllocated ((int) juce::jmin (results.size(), (size_t) maxResults));
        for (auto e : results)
        {
            // Rows past the limit are dropped, while totalResults keeps the number the service
            // sent.
            if (rows.size() == maxResults)
                break;
            rows.add (flattened (e));
        }
        reply.results = std::move (rows);
    }
    return reply;
}
