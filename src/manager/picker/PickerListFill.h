#pragma once

#include "controls/PickerWindow.h"

#include <vector>

/*  The picker's filling rules, apart from its window: which stored items
    become rows (bank range, search text, colour filter, the owner's filter),
    their order (the owner's sort, or "Sort A-Z"), and the foot-controller
    bank layout the rows get while every item shows in stored order.

    The window gathers its inputs into a PickerFillInput, calls fillPickerRows
    and hands the rows to its list; the bank drop-down's entries and the
    sort and filter drop-downs' entries come from here too. Pure functions
    over value records; message thread only (like the window).
*/

/** What a fill reads besides the stored items and banks. */
struct PickerFillInput
{
    /** The bank drop-down's committed value; 65535 is "<All Banks>". */
    int bankValue = 65535;
    juce::String searchText;
    /** ARGB; 0 takes any colour. */
    juce::uint32 colourFilter = 0;
    bool sortAlpha = false;
    bool kpBanks = false;
    const PickerSetup* setup = nullptr;
    bool highlightMode = false;
    juce::uint32 highlightColour = 0xFFFF0000;
    /** SEARCH_NUMBER_AND_NAME: the number text is searched too. */
    bool searchNumberAndName = false;
    /** The foot-controller bank size; 0 until the unit has reported it. */
    int kpBankSize = 0;
    juce::uint32 stripeColour = 0xFFD3D3D3;
    /** Non-zero: banks are outlined in it instead of striped. */
    juce::uint32 bankOutlineColour = 0;
    /** Whole rows of the cell height that fit the list. */
    int fittingRows = 0;
    /** When given (one per stored item, from pickerNameRanks), "Sort A-Z"
        orders by these ranks instead of comparing the names again. */
    const std::vector<int>* nameRanks = nullptr;
};

/** The foot-controller bank layout of a fill: bankSize 0 is the plain layout. */
struct PickerKpLayout
{
    int bankSize = 0;
    int rowsPerColumn = 0;
    bool outlined = false;
};

struct PickerFillResult
{
    std::vector<SLC_ITEM> rows;
    /** Every stored item shows, in stored order. */
    bool inOrder = false;
    PickerKpLayout layout;
};

/** The banks' value for "<All Banks>". */
constexpr int pickerAllBanks = 65535;

/** Applies every rule in turn: bank range, matches, sort, bank layout. */
PickerFillResult fillPickerRows (const std::vector<SLC_ITEM>& items, const std::vector<PickerBank>& banks,
                                 const PickerFillInput& input);

/** The "Sort A-Z" comparator: natural order of the trimmed names; empty
    names and "<EMPTY>" after every other. */
int comparePickerItemNames (const SLC_ITEM& a, const SLC_ITEM& b);

/** The positions of the items in "Sort A-Z" order. */
std::vector<size_t> sortByPickerItemNames (const std::vector<const SLC_ITEM*>& items);

/** Each item's place in "Sort A-Z" order: a fill that keeps them can sort
    any subset of the items by rank alone. */
std::vector<int> pickerNameRanks (const std::vector<SLC_ITEM>& items);

/** The bank whose range holds the first item with the id; 0 when there is none. */
int bankOfItem (const std::vector<SLC_ITEM>& items, const std::vector<PickerBank>& banks, int id);

/** The first item with the id, or nullptr. */
const SLC_ITEM* findPickerItemById (const std::vector<SLC_ITEM>& items, int id);

/** Rows per column of the bank layout: whole banks per column when one fits,
    else every row that fits; at least 1. */
int kpRowsPerColumn (int fittingRows, int bankSize);

/** One entry of a picker drop-down. */
struct PickerDropDownEntry
{
    juce::String shortText;
    juce::String name;
    int value = 0;
};

/** The bank drop-down: the bank names valued 0..B-1, then "<All Banks>"
    (65535); committed is the entry for bank k (k >= B: "<All Banks>", no
    banks: 0). */
std::vector<PickerDropDownEntry> bankDropDownEntries (const std::vector<PickerBank>& banks, int selectedBank,
                                                      int& committed);

/** Resets an index outside the names to 0 in the setup itself. */
void normalisePickerSetup (PickerSetup& setup);

/** The entries of the sort or filter drop-down: numbered "1  ", "2  " ...
    (zero-padded to the digits of the count). */
std::vector<PickerDropDownEntry> numberedDropDownEntries (const juce::StringArray& names);

inline bool isPickerSortActive (const PickerSetup& s) { return s.compare != nullptr && ! s.sortOptions.isEmpty(); }
inline bool isPickerFilterActive (const PickerSetup& s) { return s.filter != nullptr && ! s.filterOptions.isEmpty(); }
