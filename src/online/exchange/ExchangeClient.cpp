/*
 * Runs the exchange's searches and downloads as blocking calls and keeps separate search state for
 * presets and cabs. A search copies page, sort and filter from the browser's inputs into the
 * kind's request, builds the form body from both, posts it, and parses the reply into that kind's
 * state before the listener is told. A download takes its file name from the stored records,
 * checks the received bytes, then sends the count and repeats the search. Records and totals carry
 * no lock; only the results value does.
 */
#include "online/exchange/ExchangeClient.h"

#include "device/link/messages/CabDumpImage.h"
#include "model/presets/PresetTranslator.h"
#include "online/exchange/ExchangeReply.h"
#include "online/exchange/ExchangeValues.h"
#include "online/net/OnlineEndpoints.h"

namespace
{
/** The reply of a download notice is not read; a small cap is enough. */
constexpr juce::int64 maxCountReplyBytes = 64 * 1024;

// Escapes as a parameter value, so that & and = within the text cannot start another form field:
// "R&B" is sent as R%26B.
juce::String formValue (const juce::String& text)
{
    return juce::URL::addEscapeChars (text, true);
}

// Fields of the other kind keep their defaults. The index is not set here, as it comes from the
// position in the reply, which parseSearchReply knows.
void fillRecord (ExchangeResult& r, const juce::var& object, ExchangeKind kind)
{
    using namespace ExchangeValues;
    const auto text = [&object] (const char* key) { return toText (object[key]); };
    r.id = toInt32 (object["id"]);
    r.author = text ("author");
    r.name = text ("name");
    r.date = text ("date");
    r.downloads = toInt32 (object["downloads"]);
    r.description = text ("description");
    r.filename = text ("filename");
    r.vosmer = toFlag (object["vosmer"]);
    // The keys are those of the search's kind, whatever the object holds.
    if (kind == exchangePresets)
    {
        r.fw = text ("fw");
        r.genre = text ("genre");
        r.artist = text ("artist");
        r.song = text ("song");
        r.instrument = text ("instrument");
    }
    else
    {
        r.cabtype = text ("cabtype");
        r.densiq = toFlag (object["densiq"]);
        r.live = toFlag (object["live"]);
    }
}
} // namespace

ExchangeClient::ExchangeClient()
{
    resetSearchState();
}

void ExchangeClient::resetSearchState()
{
    // Assigning {} also wipes searchType, which searchBody sends, so it has to be set again right
    // after.
    presets.request = {};
    presets.request.searchType = exchangeKindText (exchangePresets);
    cabs.request = {};
    cabs.request.searchType = exchangeKindText (exchangeCabs);
    presets.totalResults = cabs.totalResults = 0;
}

HttpLimits ExchangeClient::limitsFor (juce::int64 maxBytes)
{
    HttpLimits limits;
    limits.connectTimeoutMs = 5000;
    limits.stallLimitMs = 5000;
    limits.totalTimeoutMs = 20000;
    limits.maxBytes = maxBytes;
    return limits;
}

// A kind that is neither presets nor cabs becomes the current tab's, with presets as the fallback,
// so the result is one of the two.
ExchangeKind ExchangeClient::resolve (ExchangeKind kind, const ExchangeSearchInputs& inputs) const noexcept
{
    if (kind == exchangePresets || kind == exchangeCabs)
        return kind;
    return inputs.currentKind == exchangeCabs ? exchangeCabs : exchangePresets;
}

// Whatever is not exchangeCabs maps to presets. exchangeCurrentKind therefore has to pass through
// resolve first, or a call meant for the cab tab would reach the preset state.
ExchangeClient::KindState& ExchangeClient::stateOf (ExchangeKind kind) noexcept
{
    return kind == exchangeCabs ? cabs : presets;
}

const ExchangeClient::KindState& ExchangeClient::stateOf (ExchangeKind kind) const noexcept
{
    return kind == exchangeCabs ? cabs : presets;
}

ExchangeRequest& ExchangeClient::getRequest (ExchangeKind kind)
{
    return stateOf (kind).request;
}

juce::int32 ExchangeClient::getTotalResults (ExchangeKind kind) const
{
    return stateOf (kind).totalResults;
}

const juce::OwnedArray<ExchangeResult>& ExchangeClient::getRecords (ExchangeKind kind) const
{
    return stateOf (kind).records;
}

const juce::var& ExchangeClient::getResults (ExchangeKind kind) const
{
    return stateOf (kind).results;
}

juce::String ExchangeClient::searchBody (ExchangeKind kind, const ExchangeSearchInputs& inputs) const
{
    // Resolved before anything else because both the request and the product code depend on the
    // kind. Resolving an already resolved kind changes nothing.
    kind = resolve (kind, inputs);
    const auto& request = stateOf (kind).request;
    // The service is sent 0 for "all on one page"; the request itself keeps allPerPage, which
    // parseSearchReply tests again.
    const int perPage = request.itemsPerPage == ExchangeRequest::allPerPage ? 0 : request.itemsPerPage;
    auto body = "terms=" + formValue (inputs.terms) + "&field=" + juce::String (inputs.field)
                + "&setup=" + juce::String (inputs.setup)
                + "&product=" + juce::String (exchangeProductCode (inputs.productModel, kind))
                + "&searchType=" + formValue (request.searchType) + "&itemsPerPage=" + juce::String (perPage)
                + "&pageNumber=" + juce::String (request.pageNumber);
    if (inputs.sortBy.isNotEmpty())
        body << "&sortBy=" << formValue (request.sortBy) << "&isSortedForwards=" << (request.isSortedForwards ? "1" : "0");
    if (request.filterText.isNotEmpty())
        body << "&filterText=" << formValue (request.filterText);
    return body;
}

void ExchangeClient::searchExchange (int pageNumber, ExchangeKind kind, bool selectFirst, const ExchangeSearchInputs& inputs)
{
    if (pageNumber < 0)
        return;
    kind = resolve (kind, inputs);
    auto& request = stateOf (kind).request;
    // Stored before the request goes out, so the new page stays the kind's current one even if the
    // request fails.
    if (pageNumber > 0)
        request.pageNumber = pageNumber;
    if (inputs.sortBy.isNotEmpty())
    {
        request.sortBy = inputs.sortBy;
        request.isSortedForwards = inputs.sortForwards;
    }
    // Unlike the sort, an empty filter is stored too, so clearing the filter box takes effect with
    // the next search.
    request.filterText = inputs.filterText;

    // A request that does not complete (refused, failed, timed out) hands
    // over no bytes, which read as an empty page.
    const HttpClient client (OnlineEndpoints::exchangeBaseUrl(), limitsFor ((juce::int64) ExchangeReply::maxReplyBytes));
    const auto answer = client.postForm (searchPath, searchBody (kind, inputs));
    parseSearchReply (answer.body.getData(), answer.body.getSize(), kind);

    if (listener != nullptr)
        listener->exchangeResultsChanged (kind, selectFirst);
}

void ExchangeClient::parseSearchReply (const void* data, size_t size, ExchangeKind kind)
{
    auto& state = stateOf (kind == exchangeCabs ? exchangeCabs : exchangePresets);
    auto reply = ExchangeReply::read (data, size);
    state.totalResults = reply.totalResults;
    // With allPerPage the total serves as the page size. A total of 40 with 25 per page gives 25
    // and goes on to fill the records; a total of 0 takes the empty branch.
    const auto perPage = state.request.itemsPerPage == ExchangeRequest::allPerPage ? reply.totalResults
                                                                                  : state.request.itemsPerPage;
    if (juce::jmin (reply.totalResults, perPage) <= 0)
    {
        {
            // The lock is held only for the swap of the value, so a reader under getResultsLock()
            // sees either the old or the new results.
            const juce::ScopedLock lock (resultsLock);
            state.results = juce::var();
        }
        state.records.clear();
        return;
    }

    {
        const juce::ScopedLock lock (resultsLock);
        state.results = reply.results;
    }
    // Deletes the old records, so pointers taken from getRecords do not outlive a search. If the
    // reply's results are not an array, the list stays empty although the total may be above 0.
    state.records.clear();
    if (const auto* objects = reply.results.getArray())
    {
        state.records.ensureStorageAllocated (objects->size());
        for (int i = 0; i < objects->size(); ++i)
        {
            auto* r = state.records.add (new ExchangeResult());
            fillRecord (*r, objects->getReference (i), kind);
            r->index = i;
        }
    }
}

void ExchangeClient::countDownload (ExchangeKind kind, const ExchangeSearchInputs& inputs)
{
    kind = kind == exchangeCabs ? exchangeCabs : exchangePresets;
    const auto& records = stateOf (kind).records;
    // A row below 0 is no selection, not a record.
    const int row = inputs.selectedRow;
    // No selection, a row past the end and a record with a negative id all end as -1 or below, and
    // nothing is sent. An id of 0 is sent.
    const int id = row >= 0 && row < records.size() ? records[row]->id : -1;
    if (id < 0)
        return;
    const HttpClient client (OnlineEndpoints::exchangeBaseUrl(), limitsFor (maxCountReplyBytes));
    client.postForm (countPath, "id=" + juce::String (id) + "&searchType=" + exchangeKindText (kind));
}

bool ExchangeClient::isSafeFileName (const juce::String& name)
{
    // "." and ".." would be taken as the folder itself or its parent.
    if (name.isEmpty() || name == "." || name.containsAnyOf ("/\\") || name.contains (".."))
        return false;
    for (auto c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool ExchangeClient::isFileOfKind (const juce::MemoryBlock& data, ExchangeKind kind)
{
    if (kind == exchangeCabs)
    {
        juce::MemoryBlock words;
        return decodeBulkDump (data, words);
    }
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    // The size test has to come first, as it keeps the byte reads here and bytes[4] below within
    // the block.
    if (data.getSize() < 6 || bytes[0] != 0xF0 || bytes[1] != 0x00 || bytes[2] != 0x01 || bytes[3] != 0x74)
        return false;
    PresetTranslator translator;
    return translator.loadFromSysEx (data, bytes[4]);
}

bool ExchangeClient::download (ExchangeKind kind, juce::MemoryBlock& data, juce::String& fileName,
                               const ExchangeSearchInputs& inputs)
{
    data.reset();
    const bool audition = inputs.autoAudition;
    auto& state = stateOf (kind);
    const int row = inputs.selectedRow;
    if (row < 0 || row >= state.records.size())
        return false;
    fileName = state.records[row]->filename;
    if (! isSafeFileName (fileName))
        return false;

    const HttpClient client (OnlineEndpoints::exchangeBaseUrl(), limitsFor (maxFileBytes));
    const auto folder = kind == exchangeCabs ? "cabs/" : "presets/";
    auto answer = client.get (folder + juce::URL::addEscapeChars (fileName, false));
    if (! answer.isComplete() || ! isFileOfKind (answer.body, kind))
        return false;
    // Moved only after the checks, so a failed download leaves data empty, though fileName may
    // already be set.
    data = std::move (answer.body);

    // Has to run before the refresh, which replaces the records that the selected row points into.
    countDownload (kind, inputs);
    // Told before the refresh, because searchExchange calls exchangeResultsChanged before it
    // returns.
    if (audition && listener != nullptr)
        listener->exchangeSkipNextAudition();
    searchExchange (state.request.pageNumber, exchangeCurrentKind, false, inputs);
    // The file alone decides the result: a failed count or refresh still returns true.
    return true;
}

bool ExchangeClient::downloadPreset (juce::MemoryBlock& data, juce::String& fileName, const ExchangeSearchInputs& inputs)
{
    return download (exchangePresets, data, fileName, inputs);
}

bool ExchangeClient::downloadCab (juce::MemoryBlock& data, juce::String& fileName, const ExchangeSearchInputs& inputs)
{
    return download (exchangeCabs, data, fileName, inputs);
}
