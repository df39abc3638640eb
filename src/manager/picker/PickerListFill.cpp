/*
 * Builds the rows a picker shows from its stored items: fillPickerRows narrows them to a bank,
 * filters or marks them, orders them and lays out the banks. It works on positions until the last
 * step and then copies the items, so the stored list stays unchanged. Name order comes from
 * naturalCompare, either during the fill or ahead of it through pickerNameRanks. The other
 * functions find an item or its bank and prepare the drop-down entries. Nothing is kept between
 * calls.
 */
#include "manager/picker/PickerListFill.h"

#include "device/link/framing/LinkUtilities.h"

#include <algorithm>
#include <numeric>

namespace
{
// A colour of 0 stands for no filter and matches nothing, even an item whose own colour is 0.
bool colourMatches (const SLC_ITEM& item, juce::uint32 colour)
{
    return colour != 0 && item.textBackground && item.textBackgroundColour.getARGB() == colour;
}

bool textMatches (const SLC_ITEM& item, const juce::String& text, bool numberToo)
{
    return item.subText.indexOfIgnoreCase (text) >= 0 || (numberToo && item.text.indexOfIgnoreCase (text) >= 0);
}

/** The range of stored positions the bank value shows. */
std::pair<size_t, size_t> bankRange (size_t itemCount, const std::vector<PickerBank>& banks, int value)
{
    // The range is half-open. With bank counts 4, 0 and 3 and 6 stored items, value 2 gives 4 to
    // 7, clipped to 4 to 6. The all-banks value is tested before the range check, which might
    // otherwise refuse it.
    if (banks.empty() || value == pickerAllBanks)
        return { 0, itemCount };
    if (value < 0 || (size_t) value >= banks.size())
        return { 0, 0 };
    juce::int64 start = 0;
    for (int k = 0; k < value; ++k)
        start += juce::jmax (0, banks[(size_t) k].count);
    const auto end = start + juce::jmax (0, banks[(size_t) value].count);
    const auto clip = [itemCount] (juce::int64 p) { return (size_t) juce::jlimit<juce::int64> (0, (juce::int64) itemCount, p); };
    return { clip (start), clip (end) };
}

juce::String sortName (const SLC_ITEM& item)
{
    auto name = item.subText.trim();
    return name == "<EMPTY>" ? juce::String() : name;
}

// juce::String::compareNatural (ignoring case) over names decoded once into
// code points, with the ASCII cases taken without the library's locale
// calls: the same order, at a fraction of the cost per comparison, which is
// what sorting thousands of rows spends its time on.
bool isDigitChar (juce::juce_wchar c) { return c < 128 ? (c >= '0' && c <= '9') : juce::CharacterFunctions::isDigit (c); }
bool isSpaceChar (juce::juce_wchar c) { return c < 128 ? (c == ' ' || (c >= 9 && c <= 13)) : juce::CharacterFunctions::isWhitespace (c); }
juce::juce_wchar upperOf (juce::juce_wchar c)
{
    return c < 128 ? (c >= 'a' && c <= 'z' ? c - 32 : c) : juce::CharacterFunctions::toUpperCase (c);
}
bool isAlphaNumChar (juce::juce_wchar c)
{
    return c < 128 ? ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                   : juce::CharacterFunctions::isLetterOrDigit (c);
}

// Of two numbers without leading zeros the longer run is the larger; the first differing digit
// decides only between runs of equal length. For "12" and "9" bias becomes -1, then the 2 has no
// partner and the result is 1.
int compareDigitsRight (const juce::juce_wchar* a, const juce::juce_wchar* b)
{
    for (int bias = 0;; ++a, ++b)
    {
        const bool da = isDigitChar (*a), db = isDigitChar (*b);
        if (! (da || db)) return bias;
        if (! da) return -1;
        if (! db) return 1;
        if (*a != *b && bias == 0)
            bias = *a < *b ? -1 : 1;
    }
}

// Used when either run begins with 0. The digits are read like decimals, the first difference
// deciding, so "010" comes before "02".
int compareDigitsLeft (const juce::juce_wchar* a, const juce::juce_wchar* b)
{
    for (;; ++a, ++b)
    {
        const bool da = isDigitChar (*a), db = isDigitChar (*b);
        if (! (da || db)) return 0;
        if (! da) return -1;
        if (! db) return 1;
        if (*a != *b) return *a < *b ? -1 : 1;
    }
}

int naturalCompare (const juce::juce_wchar* a, const juce::juce_wchar* b)
{
    for (bool first = true;; first = false)
    {
        const bool sa = isSpaceChar (*a), sb = isSpaceChar (*b);
        // Leading space is ignored on the first pass only. Later a space on one side alone
        // decides: a name that has ended comes first, otherwise the one with the space, so "Amp 2"
        // precedes "Amp2".
        if (! first && (sa != sb))
        {
            if (*a == 0) return -1;
            if (*b == 0) return 1;
            return sb ? 1 : -1;
        }
        while (isSpaceChar (*a)) ++a;
        while (isSpaceChar (*b)) ++b;

        if (isDigitChar (*a) && isDigitChar (*b))
            if (const int r = (*a == '0' || *b == '0') ? compareDigitsLeft (a, b) : compareDigitsRight (a, b); r != 0)
                return r;

        auto ca = *a++, cb = *b++;
        if (ca != cb)
        {
            ca = upperOf (ca);
            cb = upperOf (cb);
        }
        if (ca == cb)
        {
            if (ca == 0)
                return 0;
            continue;
        }
        const bool na = isAlphaNumChar (ca), nb = isAlphaNumChar (cb);
        if (nb && ! na) return -1;
        if (na && ! nb) return 1;
        return ca < cb ? -1 : 1;
    }
}
} // namespace

// Empty names, which include "<EMPTY>", come after all others and count as equal to each other.
int comparePickerItemNames (const SLC_ITEM& a, const SLC_ITEM& b)
{
    const auto na = sortName (a), nb = sortName (b);
    if (na.isEmpty() || nb.isEmpty())
        return na.isEmpty() == nb.isEmpty() ? 0 : (na.isEmpty() ? 1 : -1);
    return na.compareNatural (nb);
}

std::vector<size_t> sortByPickerItemNames (const std::vector<const SLC_ITEM*>& items)
{
    // Every name trimmed and decoded once into one buffer, so that a
    // comparison reads two runs of code points and nothing else.
    std::vector<juce::juce_wchar> buffer;
    // Keys hold offsets, not pointers, because the buffer may move as it grows.
    struct Key
    {
        size_t offset;
        size_t index;
        bool empty;
    };
    std::vector<Key> keys;
    keys.reserve (items.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto name = sortName (*items[i]);
        keys.push_back ({ buffer.size(), i, name.isEmpty() });
        for (auto p = name.getCharPointer(); ! p.isEmpty();)
            buffer.push_back (p.getAndAdvance());
        // The 0 ends the run: the comparison functions are given no length and stop at it.
        buffer.push_back (0);
    }
    const auto* base = buffer.data();
    std::sort (keys.begin(), keys.end(), [base] (const Key& a, const Key& b)
    {
        // Equal names (empty slots above all) keep their stored order, so
        // that the list reads calmly.
        if (a.empty || b.empty)
            return a.empty == b.empty ? a.index < b.index : b.empty;
        const int r = naturalCompare (base + a.offset, base + b.offset);
        // The index settles ties, so no two keys are equal and std::sort gives a fixed order
        // without being stable itself.
        return r != 0 ? r < 0 : a.index < b.index;
    });
    std::vector<size_t> order;
    order.reserve (keys.size());
    for (const auto& k : keys)
        order.push_back (k.index);
    return order;
}

// Turns the sorted order round into a rank per stored position: names C, A, B give the order 1, 2,
// 0 and the ranks 2, 0, 1. They hold only for these items in this order and must be made again
// after a change.
std::vector<int> pickerNameRanks (const std::vector<SLC_ITEM>& items)
{
    std::vector<const SLC_ITEM*> all;
    all.reserve (items.size());
    for (const auto& item : items)
        all.push_back (&item);
    std::vector<int> ranks (items.size());
    const auto order = sortByPickerItemNames (all);
    for (size_t r = 0; r < order.size(); ++r)
        ranks[order[r]] = (int) r;
    return ranks;
}

// Rounds down to whole banks, so that a bank is not split between columns: 23 fitting rows and
// banks of 5 give 20. When not even one bank fits, the fitting rows are used, with at least 1.
int kpRowsPerColumn (int fittingRows, int bankSize)
{
    if (bankSize <= 0)
        return juce::jmax (1, fittingRows);
    const int rows = fittingRows >= bankSize ? fittingRows - fittingRows % bankSize : fittingRows;
    return juce::jmax (1, rows);
}

PickerFillResult fillPickerRows (const std::vector<SLC_ITEM>& items, const std::vector<PickerBank>& banks,
                                 const PickerFillInput& in)
{
    PickerFillResult result;
    const bool sorting = in.setup != nullptr && isPickerSortActive (*in.setup);
    const bool filtering = in.setup != nullptr && isPickerFilterActive (*in.setup);
    const auto [first, end] = bankRange (items.size(), banks, in.bankValue);
    const bool searching = in.searchText.isNotEmpty();

    // Positions first, so that sorting moves integers and each kept item is copied once.
    std::vector<size_t> kept;
    // Runs parallel to kept and is filled only in highlight mode. Because of it, order holds
    // indexes into kept and not stored positions.
    std::vector<bool> marked;
    kept.reserve (end - first);
    for (auto p = first; p < end; ++p)
    {
        const auto& item = items[p];
        const bool colour = colourMatches (item, in.colourFilter);
        const bool text = searching && textMatches (item, in.searchText, in.searchNumberAndName);
        const bool passes = ! filtering || in.setup->filter (item, in.setup->selectedFilter);
        if (! passes)
            continue;
        // Highlight mode keeps each item that passes the filter and marks it if colour or text
        // matches. Otherwise both conditions in use must hold, so an item matching only the text
        // is dropped while a colour is set.
        if (in.highlightMode)
            marked.push_back (colour || text);
        else if ((in.colourFilter != 0 && ! colour) || (searching && ! text))
            continue;
        kept.push_back (p);
    }

    std::vector<size_t> order (kept.size());
    std::iota (order.begin(), order.end(), size_t { 0 });
    if (kept.size() >= 2)
    {
        const auto& at = [&] (size_t k) -> const SLC_ITEM& { return items[kept[k]]; };
        if (sorting)
        {
            const auto& s = *in.setup;
            std::stable_sort (order.begin(), order.end(),
                              [&] (size_t a, size_t b) { return s.compare (at (a), at (b), s.selectedSort) < 0; });
        }
        else if (in.sortAlpha)
        {
            // The ranks are looked up by stored position, so they must cover all items, not just
            // the kept ones. With another count the kept names are sorted afresh.
            if (in.nameRanks != nullptr && in.nameRanks->size() == items.size())
            {
                const auto& rank = *in.nameRanks;
                std::sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return rank[kept[a]] < rank[kept[b]]; });
            }
            else
            {
                std::vector<const SLC_ITEM*> keptItems;
                keptItems.reserve (kept.size());
                for (auto p : kept)
                    keptItems.push_back (&items[p]);
                const auto sorted = sortByPickerItemNames (keptItems);
                for (size_t k = 0; k < sorted.size(); ++k)
                    order[k] = sorted[k];
            }
        }
    }

    result.rows.reserve (order.size());
    for (auto k : order)
    {
        result.rows.push_back (items[kept[k]]);
        if (in.highlightMode && marked[k])
        {
            result.rows.back().subTextBackground = true;
            result.rows.back().subTextBackgroundColour = juce::Colour (in.highlightColour);
        }
    }

    // True only when row i is stored item i. The bank layout relies on this, since it counts banks
    // by row number; a single item filtered out turns it off.
    result.inOrder = result.rows.size() == items.size() && ! sorting && ! in.sortAlpha;
    if (in.kpBanks && result.inOrder && in.kpBankSize > 0)
    {
        const int s = in.kpBankSize;
        result.layout.bankSize = s;
        result.layout.rowsPerColumn = kpRowsPerColumn (in.fittingRows, s);
        result.layout.outlined = in.bankOutlineColour != 0;
        // Stripes stand in for outlines when no outline colour is given. With banks of 4, rows 0
        // to 3 and 8 to 11 are striped.
        if (! result.layout.outlined)
            for (size_t i = 0; i < result.rows.size(); ++i)
                if (((int) i / s) % 2 == 0)
                {
                    result.rows[i].hasBackground = true;
                    result.rows[i].backgroundColour = juce::Colour (in.stripeColour);
                }
    }
    return result;
}

// Counts the banks as bankRange does. With counts 4, 0 and 3, position 4 passes over the empty
// bank and gives 2. An unknown id, or an item beyond the last bank, gives 0.
int bankOfItem (const std::vector<SLC_ITEM>& items, const std::vector<PickerBank>& banks, int id)
{
    const auto found = std::find_if (items.begin(), items.end(), [id] (const SLC_ITEM& i) { return i.id == id; });
    if (found == items.end())
        return 0;
    const auto p = (juce::int64) (found - items.begin());
    juce::int64 start = 0;
    for (size_t k = 0; k < banks.size(); ++k)
    {
        const juce::int64 count = juce::jmax (0, banks[k].count);
        if (p >= start && p < start + count)
            return (int) k;
        start += count;
    }
    return 0;
}

const SLC_ITEM* findPickerItemById (const std::vector<SLC_ITEM>& items, int id)
{
    for (const auto& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// committed receives the value to select: selectedBank if it exists, otherwise all banks. With no
// banks the list is empty, without even the all-banks entry, and committed is 0.
std::vector<PickerDropDownEntry> bankDropDownEntries (const std::vector<PickerBank>& banks, int selectedBank,
                                                      int& committed)
{
    std::vector<PickerDropDownEntry> entries;
    for (size_t k = 0; k < banks.size(); ++k)
        entries.push_back ({ banks[k].name, banks[k].name, (int) k });
    if (banks.empty())
    {
        committed = 0;
        return entries;
    }
    entries.push_back ({ "<All Banks>", "<All Banks>", pickerAllBanks });
    committed = juce::isPositiveAndBelow (selectedBank, (int) banks.size()) ? selectedBank : pickerAllBanks;
    return entries;
}

// A choice out of range falls back to 0, also when there are no options, so 0 does not prove that
// an option exists.
void normalisePickerSetup (PickerSetup& setup)
{
    if (! juce::isPositiveAndBelow (setup.selectedSort, setup.sortOptions.size()))
        setup.selectedSort = 0;
    if (! juce::isPositiveAndBelow (setup.selectedFilter, setup.filterOptions.size()))
        setup.selectedFilter = 0;
}

// The first text is the numbered one and the second the bare name; the value is the index into
// names, counted from 0.
std::vector<PickerDropDownEntry> numberedDropDownEntries (const juce::StringArray& names)
{
    juce::StringArray numbers;
    buildNumberedList (1, names.size(), {}, "  ", numbers);
    std::vector<PickerDropDownEntry> entries;
    for (int i = 0; i < names.size(); ++i)
        entries.push_back ({ numbers[i], names[i], i });
    return entries;
}
