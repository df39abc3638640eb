// Any bytes as an exchange search reply (deep nesting, huge arrays, numbers
// out of range, invalid UTF-8): the reader keeps its bounds, and the records
// built from what it read are as many as the results, each with its index.
#include "online/exchange/ExchangeClient.h"
#include "online/exchange/ExchangeReply.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto reply = ExchangeReply::read (data, size);
    if (reply.totalResults < 0 || reply.results.size() > ExchangeReply::maxResults)
        __builtin_trap();

    // The first byte picks the kind and the page size, the rest is the reply.
    static ExchangeClient client;
    const auto kind = size > 0 && (data[0] & 1) != 0 ? exchangeCabs : exchangePresets;
    client.getRequest (kind).itemsPerPage = size > 0 && (data[0] & 2) != 0 ? ExchangeRequest::allPerPage : 15;
    client.parseSearchReply (data, size, kind);
    const auto& records = client.getRecords (kind);
    const auto& results = client.getResults (kind);
    if (records.size() != (results.isArray() ? results.size() : 0))
        __builtin_trap();
    for (int i = 0; i < records.size(); ++i)
        if (records[i]->index != i || (kind == exchangeCabs && records[i]->genre.isNotEmpty()))
            __builtin_trap();
    return 0;
}
