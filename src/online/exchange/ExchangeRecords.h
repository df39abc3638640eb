#pragma once

#include <juce_core/juce_core.h>

/*  The records of the exchange's search: what a search works on
    (`ExchangeKind`), the request state the browser keeps per kind
    (`ExchangeRequest`) and one search result (`ExchangeResult`), with the
    product numbers the service names this unit by. Plain data; any thread.
*/

/** What an operation works on: the browser's current tab, presets or cabs. */
enum ExchangeKind : juce::int32
{
    exchangeCurrentKind = 0,
    exchangePresets = 1,
    exchangeCabs = 2
};

/** "preset" or "cab", the kind as the service names it ("" for kind 0). */
juce::String exchangeKindText (ExchangeKind kind);

/** The number the service names a product by: this unit's model code 17 is
    12 for presets and 0 for cabs; any other model is 0. */
juce::int32 exchangeProductCode (juce::int32 deviceModel, ExchangeKind kind);

/** The request state of one kind, kept for the browser's whole life. */
struct ExchangeRequest
{
    /** What "All" is stored as: every result on one page (sent as 0). */
    static constexpr juce::int32 allPerPage = 1;

    juce::String searchType;
    /** 15, 30, 50, 100, 200, or allPerPage. */
    juce::int32 itemsPerPage = 15;
    /** The page last asked for, from 1; 0 before the first search. */
    juce::int32 pageNumber = 0;
    /** The sort column last applied; empty until one was chosen. */
    juce::String sortBy;
    bool isSortedForwards = false;
    /** The result filter's text at this kind's last search. */
    juce::String filterText;
};

/** One search result, filled from its reply object by the search's kind. */
struct ExchangeResult
{
    juce::int32 id = -1;
    juce::String author, name, date;
    juce::int32 downloads = -1;
    /** Presets only. */
    juce::String fw, genre, artist, song, instrument;
    /** Cabs only. */
    juce::String cabtype;
    /** Cabs only: a high-resolution Densiq cab. */
    bool densiq = false;
    /** Made with the Vosmer tone-matching function (both kinds). */
    bool vosmer = false;
    /** Cabs only: the Vosmer match was taken from a live amp or cab. */
    bool live = false;
    juce::String description;
    /** The file's name on the service. */
    juce::String filename;
    /** The record's position within its page, from 0. */
    juce::int32 index = 0;
};
