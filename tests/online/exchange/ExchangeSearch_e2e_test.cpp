/*
 * Checks both directions of an exchange search: the form body the client posts, and the records it
 * makes from the reply. The search tests set the inputs, run searchExchange against the loopback
 * server and read back the posted body or the client's records. Others hand a reply straight to
 * parseSearchReply, which needs no request. Presets and cabs have their own request, records and
 * results within a client, so a search of one kind must leave the other's alone. The last test
 * needs no server and pins the starting values.
 */
#include "online/exchange/ExchangeClient.h"
#include "online/exchange/ExchangeReply.h"

#include "ExchangeTestSupport.h"
#include "online/LoopbackTest.h"

#include <gtest/gtest.h>

namespace
{
using exchangefiles::NotedResults;

constexpr const char* searchPath = "/tolm-edit/search2.php";

// The total and the number of objects are set apart, so a reply can claim one and carry another:
// resultsReply (0, 3) says there are no results but lists three.
juce::String resultsReply (int total, int objects, const juce::String& object = "{\"id\":1,\"name\":\"n\"}")
{
    juce::StringArray items;
    for (int i = 0; i < objects; ++i)
        items.add (object);
    return "{\"totalPages\":1,\"totalResults\":" + juce::String (total) + ",\"results\":[" + items.joinIntoString (",") + "]}";
}

class ExchangeSearchE2E : public LoopbackTest
{
protected:
    void SetUp() override
    {
        LoopbackTest::SetUp();
        client.setListener (&noted);
        inputs.productModel = 17;
        // An empty but readable page is served from the start, so tests that look only at the
        // posted body need no reply of their own.
        server.putFile ("tolm-edit/search2.php", resultsReply (0, 0));
    }

    // Joins the bodies with line breaks and keeps what follows the last one. After a single search
    // there is no break to find, and fromLastOccurrenceOf then returns the whole text, which is
    // that one body.
    juce::String lastSearchBody() const { return server.bodiesPostedTo (searchPath).joinIntoString ("\n").fromLastOccurrenceOf ("\n", false, false); }

    ExchangeClient client;
    ExchangeSearchInputs inputs;
    NotedResults noted;
};

// Encoding once turns the & of a value into %26; a second pass would make that %2526. The whole
// body is compared, so the order of the fields counts as well.
TEST_F (ExchangeSearchE2E, TheSearchBodyCarriesTheFormInItsOrderEncodedOncePerValue)
{
    struct Case
    {
        const char* what;
        ExchangeKind kind;
        int perPage;
        const char* terms;
        const char* sortBy;
        bool forwards;
        const char* filter;
        const char* body;
    };
    // Empty inputs differ by field: terms is sent with no value, while sortBy and filterText are
    // left out altogether, and isSortedForwards goes only together with a sortBy. All is sent as
    // itemsPerPage=0. Model 17 gives product=12 for presets and 0 for cabs.
    const Case cases[] = {
        { "first preset search", exchangePresets, 15, "", "", false, "",
          "terms=&field=1&setup=1&product=12&searchType=preset&itemsPerPage=15&pageNumber=1" },
        { "All", exchangePresets, ExchangeRequest::allPerPage, "", "", false, "",
          "terms=&field=1&setup=1&product=12&searchType=preset&itemsPerPage=0&pageNumber=1" },
        { "a sort chosen in the cabs table", exchangePresets, 15, "", "date", false, "",
          "terms=&field=1&setup=1&product=12&searchType=preset&itemsPerPage=15&pageNumber=1&sortBy=date&isSortedForwards=0" },
        { "a filter", exchangePresets, 15, "", "", false, "x",
          "terms=&field=1&setup=1&product=12&searchType=preset&itemsPerPage=15&pageNumber=1&filterText=x" },
        { "terms that hold the form's own signs", exchangePresets, 30, "a&b=c+d%", "", false, "",
          "terms=a%26b%3Dc%2Bd%25&field=1&setup=1&product=12&searchType=preset&itemsPerPage=30&pageNumber=1" },
        { "the cab search", exchangeCabs, 15, "", "name", true, "",
          "terms=&field=1&setup=1&product=0&searchType=cab&itemsPerPage=15&pageNumber=1&sortBy=name&isSortedForwards=1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // itemsPerPage lives in the client's request, so a new client keeps one case from reaching
        // the next. It has no listener, which leaves the noted events empty for the searches after
        // the loop.
        ExchangeClient fresh;
        fresh.getRequest (c.kind).itemsPerPage = c.perPage;
        inputs.terms = c.terms;
        inputs.sortBy = c.sortBy;
        inputs.sortForwards = c.forwards;
        inputs.filterText = c.filter;
        fresh.searchExchange (1, c.kind, true, inputs);
        EXPECT_EQ (lastSearchBody(), c.body);
    }

    // Page 0 keeps the last page; a negative one asks nothing.
    inputs = {};
    // Resetting the inputs dropped the last case's sort, which would otherwise follow pageNumber
    // and break the endsWith check; it dropped the model too, so that is set again.
    inputs.productModel = 17;
    client.searchExchange (3, exchangePresets, true, inputs);
    client.searchExchange (0, exchangePresets, true, inputs);
    EXPECT_TRUE (lastSearchBody().endsWith ("&pageNumber=3"));
    const int asked = server.bodiesPostedTo (searchPath).size();
    client.searchExchange (-1, exchangePresets, true, inputs);
    // The number of posts is compared because the last body would look the same if nothing had
    // been asked.
    EXPECT_EQ (server.bodiesPostedTo (searchPath).size(), asked);
    // Kind 0 is the current tab's.
    inputs.currentKind = exchangeCabs;
    client.searchExchange (1, exchangeCurrentKind, false, inputs);
    EXPECT_TRUE (lastSearchBody().contains ("&searchType=cab&"));
    // Four searches note three events, as the negative page notes none. The third argument decides
    // the ending: true gives "first", false gives "keep".
    EXPECT_EQ (noted.events.joinIntoString (","), "results preset first,results preset first,results cab keep");
}

// A total of 0 drops the objects that came with it. The page size does not cut the list, so 40
// objects stay 40 on a page of 15, but ExchangeReply::maxResults does. A reply that can't be used
// leaves a total of 0 and no records.
TEST_F (ExchangeSearchE2E, RepliesBecomeRecordsByTheLimitRuleAndAnUnreadableOneIsAnEmptyPage)
{
    // The brackets are never closed. The total of 5 stands before them, so the expected 0 shows
    // that nothing read ahead of the failure is kept.
    juce::String deep = "{\"totalResults\":5,\"results\":[";
    for (int i = 0; i < 100000; ++i)
        deep << "[";
    struct Case
    {
        const char* what;
        // Goes between the host and the search path. The last two cases carry a readable reply of
        // five objects, so it is the base that makes them fail.
        const char* base;
        juce::String reply;
        int perPage;
        int total, records;
    };
    const Case cases[] = {
        { "total 0 with three objects", "/", resultsReply (0, 3), 15, 0, 0 },
        { "40 objects for a page of 15", "/", resultsReply (100, 40), 15, 100, 40 },
        { "All, the whole array", "/", resultsReply (3, 3), ExchangeRequest::allPerPage, 3, 3 },
        { "20,000 objects", "/", resultsReply (20000, 20000), 200, 20000, ExchangeReply::maxResults },
        { "no JSON", "/", "<!DOCTYPE html><html><body>Search</body></html>", 15, 0, 0 },
        { "a JSON array", "/", "[{\"totalResults\":3}]", 15, 0, 0 },
        { "an empty body", "/", "", 15, 0, 0 },
        { "nesting 100,000 deep", "/", deep, 15, 0, 0 },
        { "a 500 page", "/status/500/", resultsReply (5, 5), 15, 0, 0 },
        { "a stalled service", "/stall-headers/", resultsReply (5, 5), 15, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A page is there before, so that clearing it shows.
        const auto before = resultsReply (3, 3);
        // Parsing directly fills the page without posting a search or noting an event.
        client.parseSearchReply (before.toRawUTF8(), before.getNumBytesAsUTF8(), exchangePresets);
        ASSERT_EQ (client.getRecords (exchangePresets).size(), 3);

        server.putFile ("tolm-edit/search2.php", c.reply);
        OnlineEndpoints::setExchangeBaseUrlForTests (server.url (c.base));
        client.getRequest (exchangePresets).itemsPerPage = c.perPage;
        client.searchExchange (1, exchangePresets, true, inputs);

        EXPECT_EQ (client.getTotalResults (exchangePresets), c.total);
        const auto& records = client.getRecords (exchangePresets);
        ASSERT_EQ (records.size(), c.records);
        // The results are read under the client's lock. It is held to the end of the loop body and
        // so is free again before the next case searches.
        const juce::ScopedLock lock (client.getResultsLock());
        const auto& results = client.getResults (exchangePresets);
        // A cleared page may be an empty array or no array at all; both count as 0.
        EXPECT_EQ (results.isArray() ? results.size() : 0, c.records);
        if (c.records > 0)
        {
            // index is the record's place on the page, counted from 0: with 40 records the last
            // has 39. An empty page has no last record to read, hence the check on the count.
            EXPECT_EQ (records.getLast()->index, c.records - 1);
        }
    }
    // One event per search, failed ones included, so a listener hears of an emptied page too.
    EXPECT_EQ (noted.events.size(), (int) std::size (cases));
}

TEST_F (ExchangeSearchE2E, RecordsReadTheKeysOfTheSearchKind)
{
    // The first object carries the keys of both kinds, to show which ones a preset search reads.
    // The second has values of an awkward size or type: numbers beyond an int, a number as the
    // name and a null file name.
    const juce::String preset = "{\"totalResults\":2,\"results\":[{\"author\":\"amy\",\"name\":\"Lead\",\"date\":\"2026-01-02\","
                                "\"downloads\":1234,\"fw\":\"9.01\",\"genre\":\"Rock\",\"artist\":\"A\",\"song\":\"S\","
                                "\"instrument\":\"G\",\"cabtype\":\"4x12\",\"densiq\":true,\"vosmer\":1,\"live\":true,"
                                "\"description\":\"d\",\"filename\":\"lead.syx\",\"nested\":{\"id\":5}},"
                                "{\"id\":99999999999,\"downloads\":-1e300,\"name\":12,\"vosmer\":0,\"filename\":null}]}";
    client.parseSearchReply (preset.toRawUTF8(), preset.getNumBytesAsUTF8(), exchangePresets);
    const auto& p = client.getRecords (exchangePresets);
    ASSERT_EQ (p.size(), 2);
    // A missing id reads 0; the cab keys of a preset search are not read.
    EXPECT_EQ (p[0]->id, 0);
    EXPECT_EQ (p[0]->downloads, 1234);
    EXPECT_EQ (p[0]->genre, "Rock");
    EXPECT_EQ (p[0]->instrument, "G");
    EXPECT_EQ (p[0]->filename, "lead.syx");
    // The flag is sent as the number 1 and reads as true; the second object's 0 reads as false.
    EXPECT_TRUE (p[0]->vosmer);
    EXPECT_EQ (p[0]->cabtype, "");
    EXPECT_FALSE (p[0]->densiq);
    EXPECT_FALSE (p[0]->live);
    // Numbers out of range are cut to the int's ends; a number read as text is its decimal form.
    EXPECT_EQ (p[1]->id, std::numeric_limits<juce::int32>::max());
    // In C++ a direct cast of -1e300 to int is undefined, so the value has to be cut to
    // -2147483648 before it is converted.
    EXPECT_EQ (p[1]->downloads, std::numeric_limits<juce::int32>::min());
    EXPECT_EQ (p[1]->name, "12");
    EXPECT_FALSE (p[1]->vosmer);
    EXPECT_EQ (p[1]->filename, "");
    {
        // Only the scalars of an object are kept.
        const juce::ScopedLock lock (client.getResultsLock());
        // This object has no id of its own, so the record's id of 0 also shows that the 5 inside
        // nested was not taken for it.
        EXPECT_FALSE (client.getResults (exchangePresets)[0].hasProperty ("nested"));
    }

    const juce::String cab = "{\"totalResults\":1,\"results\":[{\"id\":\"7\",\"genre\":\"Rock\",\"cabtype\":\"2x12\",\"densiq\":1,"
                             "\"live\":0}]}";
    client.parseSearchReply (cab.toRawUTF8(), cab.getNumBytesAsUTF8(), exchangeCabs);
    const auto& c = client.getRecords (exchangeCabs);
    ASSERT_EQ (c.size(), 1);
    // The id was sent as the text "7" and is still read as a number.
    EXPECT_EQ (c[0]->id, 7);
    EXPECT_EQ (c[0]->genre, "");
    EXPECT_EQ (c[0]->cabtype, "2x12");
    EXPECT_TRUE (c[0]->densiq);
    EXPECT_FALSE (c[0]->live);
    // A key missing from the reply reads 0, not the -1 a record starts with.
    EXPECT_EQ (c[0]->downloads, 0);
    // The presets are the presets' still.
    EXPECT_EQ (client.getRecords (exchangePresets).size(), 2);
}

// id and downloads begin at -1, while a record read from a reply without them has 0, so the two
// states can be told apart.
TEST (ExchangeRecords, StartWithTheirInitialValues)
{
    const ExchangeResult r;
    EXPECT_EQ (r.id, -1);
    EXPECT_EQ (r.downloads, -1);
    EXPECT_TRUE (r.name.isEmpty() && r.filename.isEmpty());
    EXPECT_FALSE (r.densiq || r.vosmer || r.live);
    ExchangeClient client;
    EXPECT_EQ (client.getRequest (exchangePresets).searchType, "preset");
    EXPECT_EQ (client.getRequest (exchangeCabs).searchType, "cab");
    EXPECT_EQ (client.getRequest (exchangeCabs).itemsPerPage, 15);
    EXPECT_EQ (client.getRequest (exchangeCabs).pageNumber, 0);
    // The code depends on both arguments: model 17 gives 12 for presets but 0 for cabs, and model
    // 16 gives 0 for presets.
    EXPECT_EQ (exchangeProductCode (17, exchangePresets), 12);
    EXPECT_EQ (exchangeProductCode (17, exchangeCabs), 0);
    EXPECT_EQ (exchangeProductCode (16, exchangePresets), 0);
}
} // namespace
