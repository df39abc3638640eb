#pragma once

#include "online/exchange/ExchangeRecords.h"
#include "online/net/HttpClient.h"

#include <juce_core/juce_core.h>

/** What the browser's controls hold at the moment of a call: the search
    form, the last sort chosen in either table, the filter box, the current
    tab and the selected row of its table, and the auto-audition switch. */
struct ExchangeSearchInputs
{
    juce::String terms;
    /** 1 to 6 and 1 to 8. */
    juce::int32 field = 1, setup = 1;
    /** The device model code of the product chooser; 0 while not set. */
    juce::int32 productModel = 0;
    /** Empty until a sort was chosen in either table. */
    juce::String sortBy;
    bool sortForwards = false;
    juce::String filterText;
    /** The kind of the current tab (exchangePresets or exchangeCabs). */
    ExchangeKind currentKind = exchangePresets;
    /** The selected row of the current tab's table; below 0 for none. */
    int selectedRow = -1;
    bool autoAudition = false;
};

/** The client side of the exchange's protocol: the search of one page of
    presets or cabs, the reading of its reply into records, the download of
    a result's file and the notice of a download.

    The browser owns one client for its whole life and calls it with its
    controls' inputs (ExchangeSearchInputs); the client keeps the search
    state of each kind (its ExchangeRequest, the reply's flattened "results"
    value for the result table, the records and the total) and tells its
    listener when a kind's results were replaced, so that the browser hands
    them to the kind's table under getResultsLock().

    Requests go to the exchange's base address (OnlineEndpoints) through
    HttpClient: https only, only a 2xx answer counts, and every request is
    bounded (connect and stall 5 s, the whole request 20 s; replies 8 MB,
    files 4 MB), so a stalled service ends as an empty page, never a frozen
    editor. A downloaded file counts only when it is a .syx of its kind.

    Message thread: every call blocks until its reply is read.
*/
class ExchangeClient
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A search of the kind (presets or cabs) replaced its results;
            selectFirst: the table is to select its first row. */
        virtual void exchangeResultsChanged (ExchangeKind kind, bool selectFirst) = 0;
        /** A download made with auto-audition on: the selection report of
            the refresh that follows is not to audition again. */
        virtual void exchangeSkipNextAudition() {}
    };

    static constexpr const char* searchPath = "tolm-edit/search2.php";
    static constexpr const char* countPath = "tolm-edit/dl-count.php";
    static constexpr juce::int64 maxFileBytes = 4 * 1024 * 1024;

    ExchangeClient();

    void setListener (Listener* newListener) noexcept { listener = newListener; }

    /** Both kinds back to their initial request state and totals 0; the
        stored results and records stay. */
    void resetSearchState();

    /** Asks for one page of results of the kind (0: the current tab's) and
        stores them; a pageNumber of 0 keeps the kind's last page, a negative
        one does nothing. A failed request reads as an empty page. */
    void searchExchange (int pageNumber, ExchangeKind kind, bool selectFirst, const ExchangeSearchInputs& inputs);

    /** The search's form body, as searchExchange sends it once it has stored
        the page, sort and filter into the kind's request. */
    juce::String searchBody (ExchangeKind kind, const ExchangeSearchInputs& inputs) const;

    /** Reads a search reply into the kind's total, stored results and records. */
    void parseSearchReply (const void* data, size_t size, ExchangeKind kind);

    /** Tells the service that the selected result of the kind was
        downloaded; nothing without a selected record with an id. */
    void countDownload (ExchangeKind kind, const ExchangeSearchInputs& inputs);

    /** The file of the selected preset (cab) into data, its name into
        fileName; then the count and a refresh of the current page that
        selects nothing. True only for a preset (a cab) .syx. */
    bool downloadPreset (juce::MemoryBlock& data, juce::String& fileName, const ExchangeSearchInputs& inputs);
    bool downloadCab (juce::MemoryBlock& data, juce::String& fileName, const ExchangeSearchInputs& inputs);

    /** A name the service's file may be asked for by: one path segment, not
        empty, not ".", without "/", "\\", "..", or a control character. */
    static bool isSafeFileName (const juce::String& name);

    /** Whether the bytes are a file of the kind: a preset that reads with
        its own model byte, a cab whose header, data and end messages
        reassemble. */
    static bool isFileOfKind (const juce::MemoryBlock& data, ExchangeKind kind);

    ExchangeRequest& getRequest (ExchangeKind kind);
    juce::int32 getTotalResults (ExchangeKind kind) const;
    const juce::OwnedArray<ExchangeResult>& getRecords (ExchangeKind kind) const;
    /** The kind's stored "results" value; read it under getResultsLock(). */
    const juce::var& getResults (ExchangeKind kind) const;
    juce::CriticalSection& getResultsLock() noexcept { return resultsLock; }

    /** The bounds of every request, with the given body cap. */
    static HttpLimits limitsFor (juce::int64 maxBytes);

private:
    struct KindState
    {
        ExchangeRequest request;
        juce::var results; // guarded by resultsLock
        juce::OwnedArray<ExchangeResult> records;
        juce::int32 totalResults = 0;
    };

    ExchangeKind resolve (ExchangeKind kind, const ExchangeSearchInputs& inputs) const noexcept;
    KindState& stateOf (ExchangeKind kind) noexcept;
    const KindState& stateOf (ExchangeKind kind) const noexcept;
    bool download (ExchangeKind kind, juce::MemoryBlock& data, juce::String& fileName, const ExchangeSearchInputs& inputs);

    KindState presets, cabs;
    juce::CriticalSection resultsLock;
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ExchangeClient)
};
