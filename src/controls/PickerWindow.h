#pragma once

#include "widgets/list/SLC_ITEM.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

/** The sort and filter choices an owner hands to the picker with a long
    list: option names, the selected ones, and how to compare and filter
    items; the notification tells the owner what the user picked. */
struct PickerSetup
{
    juce::StringArray sortOptions;
    int selectedSort = 0;
    juce::StringArray filterOptions;
    int selectedFilter = 0;
    std::function<int (const SLC_ITEM&, const SLC_ITEM&, int sortIndex)> compare;
    std::function<bool (const SLC_ITEM&, int filterIndex)> filter;
    std::function<void (int sortIndex, int filterIndex)> changed;
};

/** One bank of a picker's items: its name (the bank drop-down's entry) and
    how many of the items, following those of the banks before it, it holds. */
struct PickerBank
{
    juce::String name;
    int count = 0;
};

/** The searchable list picker that long drop-downs open instead of a menu.
    The memory manager's picker window implements it; PlainListPicker stands
    in until then. One picker is shared by the drop-downs of a page: showPicker
    opens it for one listener, which is told of each event by a change
    message and reads it back with getPickedValue.

    Events: 1 closed without a choice (Escape, a click outside, Cancel),
    2 items chosen (the selected indices), 3 Refresh, 4 Manage. While the
    picker is pinned it stays open after a choice. Message thread only,
    except getPickedValue, which reads under the picker's lock. */
class PickerWindow : public juce::ChangeBroadcaster
{
public:
    enum Event { none = 0, dismissed = 1, chosen = 2, refresh = 3, manage = 4 };

    ~PickerWindow() override = default;

    virtual void showPicker (juce::ChangeListener* listener, const std::vector<SLC_ITEM>& items,
                             const juce::Array<int>& banks, int currentValue, bool presetMode,
                             const juce::String& searchText) = 0;
    /** Closes it and resets its search, filters, buttons, listener and pin. */
    virtual void hidePicker() = 0;
    virtual bool isPickerShowing() const = 0;
    /** True while the picker shows the list it opened for that listener; a
        picker that cannot tell answers whether it shows at all. */
    virtual bool isShowingFor (const juce::ChangeListener* client) const
    {
        juce::ignoreUnused (client);
        return isPickerShowing();
    }
    virtual void getPickedValue (int& event, juce::Array<int>& selected) const = 0;
    /** The last event and the value picked with it: the id of the first
        chosen item (SLC_ITEM::id), -1 when the event chose nothing. */
    void getPickedValue (int& event, int& value) const
    {
        juce::Array<int> selected;
        getPickedValue (event, selected);
        value = event == chosen && ! selected.isEmpty() ? getItemId (selected.getFirst()) : -1;
    }
    /** The id of the item at an index of the shown list; -1 outside it (and
        for a picker that keeps no ids). */
    virtual int getItemId (int /*index*/) const { return -1; }
    virtual bool isPinned() const = 0;
    /** The text in the search field (empty for a picker without one). */
    virtual juce::String getSearchText() const { return {}; }

    virtual void setListTitle (const juce::String& title) = 0;
    virtual void setAutoColumnWidths (bool automatic) = 0;
    virtual void setManageButtonVisible (bool shown) = 0;
    virtual void setRefreshButtonVisible (bool shown) = 0;
    virtual void setCurrentMarkerVisible (bool shown) = 0;
    virtual void setButtonsEnabled (bool enabled) = 0;
    virtual void setColourAssignment (bool use, int colourSet) = 0;

    virtual void updateSortFilterDropDowns (const PickerSetup& setup) = 0;
    /** Schedules a refill of the list; false when the picker is not shown. */
    virtual bool triggerRefresh() = 0;
    virtual void applySearchText() = 0;

    // What the cabinet pickers ask beyond a drop-down's list; a picker
    // without the piece ignores the call.
    virtual void setPinned (bool) {}
    /** Carries out a scheduled refill at once. */
    virtual void flushPendingRefill() {}
    /** Selects the item with the id without scrolling (it becomes the
        current item when found); false when no item has it. */
    virtual bool selectItemById (int /*id*/) { return false; }
    virtual void updateStatusLabel() {}
    virtual void setSearchPlaceholder (const juce::String&) {}
    /** Puts the list's row shading back to the picker's own. */
    virtual void resetRowShading() {}

    // The preset list's pieces; a picker without them ignores the call.
    /** Shows the "Sort A to Z" and "KP Banks" toggles, set as given. */
    virtual void setPresetToggles (bool sortAtoZ, bool kpBanks) { juce::ignoreUnused (sortAtoZ, kpBanks); }
    /** The toggles as the user left them; false for a toggle the picker lacks. */
    virtual void getPresetToggles (bool& sortAtoZ, bool& kpBanks) const { sortAtoZ = kpBanks = false; }
    /** Save mode: Save and Cancel shown (Manage has its own call). */
    virtual void setSaveButtonsVisible (bool shown) { juce::ignoreUnused (shown); }

private:
    // Drop-downs hold their picker weakly: a page may let the picker go
    // before the drop-downs that share it.
    JUCE_DECLARE_WEAK_REFERENCEABLE (PickerWindow)
};
