/*
 * Runs preset and cab downloads over HTTPS against the loopback server and checks what was asked,
 * what came back and what the listener heard. Each test puts files on the server, has showPage
 * search for a page that names them, then downloads the record of the selected row. A good
 * download leaves three traces: the file's GET, a post to the count path, and a new search for the
 * same page. The tests read these from the server's request lists and from the noted events.
 */
#include "online/exchange/ExchangeClient.h"

#include "ExchangeTestSupport.h"
#include "online/LoopbackTest.h"

#include <gtest/gtest.h>

namespace
{
using exchangefiles::NotedResults;

constexpr const char* searchPath = "/tolm-edit/search2.php";
constexpr const char* countPath = "/tolm-edit/dl-count.php";

class ExchangeDownloadE2E : public LoopbackTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since it points the HTTP client and the exchange address at the
        // loopback server.
        LoopbackTest::SetUp();
        client.setListener (&noted);
        inputs.productModel = 17;
    }

    /** A page of the kind with one result per file name (ids 7, 8, ...; "" leaves the id out). */
    void showPage (ExchangeKind kind, const juce::StringArray& fileNames, bool withIds = true)
    {
        // File names go into the JSON as they stand, so a case brings its own JSON escapes: the
        // C++ literal with four backslashes puts two in the reply, which parse to one in the name.
        juce::StringArray items;
        for (int i = 0; i < fileNames.size(); ++i)
            items.add ("{" + (withIds ? "\"id\":" + juce::String (7 + i) + "," : juce::String())
                       + "\"filename\":\"" + fileNames[i] + "\",\"downloads\":3}");
        const auto reply = "{\"totalResults\":" + juce::String (fileNames.size()) + ",\"results\":["
                           + items.joinIntoString (",") + "]}";
        server.putFile ("tolm-edit/search2.php", reply);
        inputs.currentKind = kind;
        // Page 2 and not 1, so that a refresh of the same page can be told from a search that
        // starts over.
        client.searchExchange (2, kind, true, inputs);
        ASSERT_EQ (client.getRecords (kind).size(), fileNames.size());
        // The search above notes an event of its own; clearing it leaves the tests with the events
        // of the download alone.
        noted.events.clear();
    }

    ExchangeClient client;
    ExchangeSearchInputs inputs;
    NotedResults noted;
};

TEST_F (ExchangeDownloadE2E, APresetIsFetchedByItsEscapedNameThenCountedAndItsPageRefreshed)
{
    const auto preset = exchangefiles::presetSyx ("Exchange Lead");
    ASSERT_GT (preset.getSize(), 0u);
    server.putFile ("presets/a b.syx", preset);
    showPage (exchangePresets, { "a b.syx" });
    // showPage has already posted a search, so the refresh is the body at this index.
    const int searches = server.bodiesPostedTo (searchPath).size();

    inputs.selectedRow = 0;
    inputs.autoAudition = true;
    juce::MemoryBlock data;
    juce::String name;
    ASSERT_TRUE (client.downloadPreset (data, name, inputs));
    EXPECT_EQ (data, preset);
    EXPECT_EQ (name, "a b.syx");
    // The space is escaped in the request only; the name handed back above keeps it.
    EXPECT_TRUE (server.requests().contains ("main GET /presets/a%20b.syx"));
    EXPECT_EQ (server.bodiesPostedTo (countPath), juce::StringArray ("id=7&searchType=preset"));
    // One refresh of the same page, selecting nothing, after the audition was skipped.
    const auto bodies = server.bodiesPostedTo (searchPath);
    ASSERT_EQ (bodies.size(), searches + 1);
    EXPECT_TRUE (bodies.getReference (searches).endsWith ("&pageNumber=2"));
    EXPECT_EQ (noted.events.joinIntoString (","), "skip audition,results preset keep");
}

// The refusals fall in two groups. A bad row or name is turned down before any request is made; a
// 404, an HTML page or a file of the other kind only after its GET. Both groups must leave the
// data empty, post no count and note no event.
TEST_F (ExchangeDownloadE2E, OnlyAFileOfItsKindFromASelectedRowWithASafeNameCounts)
{
    server.putFile ("presets/good.syx", exchangefiles::presetSyx ("Good"));
    server.putFile ("cabs/good.syx", exchangefiles::cabSyx ("Good Cab"));
    server.putFile ("presets/page.syx", "<!DOCTYPE html><html><body>Not here</body></html>");
    server.putFile ("presets/cab.syx", exchangefiles::cabSyx ("A Cab"));
    server.putFile ("cabs/preset.syx", exchangefiles::presetSyx ("A Preset"));
    struct Case
    {
        const char* what;
        ExchangeKind kind;
        const char* fileName;
        int row;
        const char* get; // the GET it makes, "" for none
        bool ok;
    };
    // Each page holds one record, so row 1 is the first past the end. good.syx lies in both
    // folders with different contents, so the kind has to choose the right folder.
    const Case cases[] = {
        { "no selection", exchangePresets, "good.syx", -1, "", false },
        { "a row past the records", exchangePresets, "good.syx", 1, "", false },
        { "a name that leaves its folder", exchangePresets, "../x.syx", 0, "", false },
        { "a name with a slash", exchangePresets, "x/y.syx", 0, "", false },
        { "a name with a backslash", exchangePresets, "x\\\\y.syx", 0, "", false },
        { "a control character", exchangePresets, "x\\u0001.syx", 0, "", false },
        { "no name", exchangePresets, "", 0, "", false },
        { "the folder itself", exchangeCabs, ".", 0, "", false },
        { "a 404", exchangePresets, "missing.syx", 0, "/presets/missing.syx", false },
        { "an HTML page with 200", exchangePresets, "page.syx", 0, "/presets/page.syx", false },
        { "a cab as a preset", exchangePresets, "cab.syx", 0, "/presets/cab.syx", false },
        { "a preset as a cab", exchangeCabs, "preset.syx", 0, "/cabs/preset.syx", false },
        { "a preset", exchangePresets, "good.syx", 0, "/presets/good.syx", true },
        { "a cab", exchangeCabs, "good.syx", 0, "/cabs/good.syx", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        showPage (c.kind, { c.fileName });
        // The server's lists grow from case to case, so both sizes are taken after showPage and
        // before the download.
        const int requests = server.requests().size();
        const int counts = server.bodiesPostedTo (countPath).size();
        inputs.selectedRow = c.row;
        // The block starts with the 9 bytes of "left over", so a failed download has to empty it
        // and cannot pass by leaving it alone.
        juce::MemoryBlock data ("left over", 9);
        juce::String name;
        const bool ok = c.kind == exchangeCabs ? client.downloadCab (data, name, inputs)
                                               : client.downloadPreset (data, name, inputs);
        EXPECT_EQ (ok, c.ok);
        EXPECT_EQ (data.getSize() > 0, c.ok);
        // The first new request sits at index requests. If none was made, StringArray gives an
        // empty string for that index, and the comparison fails without reading past the end.
        const auto asked = server.requests();
        if (juce::String (c.get).isEmpty())
            EXPECT_EQ (asked.size(), requests);
        else
            EXPECT_EQ (asked[requests], juce::String ("main GET ") + c.get);
        EXPECT_EQ (server.bodiesPostedTo (countPath).size(), counts + (c.ok ? 1 : 0));
        // A success notes one event here, against two in the test that turns autoAudition on.
        EXPECT_EQ (noted.events.size(), c.ok ? 1 : 0);
    }
}

// The fixture, and with it the server, is made anew for each test, so the count path can be
// expected to have no posts at all at first.
TEST_F (ExchangeDownloadE2E, TheCountGoesOnlyForASelectedRecordAndAMissingIdCountsAsZero)
{
    server.putFile ("cabs/good.syx", exchangefiles::cabSyx ("Good Cab"));
    showPage (exchangeCabs, { "good.syx" }, false);
    inputs.selectedRow = -1;
    // Called directly here; row -1 selects no record, so there is nothing to count and no post is
    // made.
    client.countDownload (exchangeCabs, inputs);
    EXPECT_TRUE (server.bodiesPostedTo (countPath).isEmpty());

    inputs.selectedRow = 0;
    juce::MemoryBlock data;
    juce::String name;
    ASSERT_TRUE (client.downloadCab (data, name, inputs));
    // The reply held no id, yet the count is still posted, with id=0.
    EXPECT_EQ (server.bodiesPostedTo (countPath), juce::StringArray ("id=0&searchType=cab"));
}
} // namespace
