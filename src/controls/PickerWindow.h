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

/** The searchable list picker that long lists borrow: the main content's
    one picker window implements it (manager/picker). A caller hands it
    items, banks and the current value with showPicker, sets it up right
    after (toggles, Save mode, setup, colour assignment), and hears each
    event by a change message, reading it back with getPickedValue or
    getPickedValues; it closes the picker with hidePicker when done.

    Events: 1 closed without a pick (Escape, a click outside, Cancel, close),
    2 picked (the values are the picked items' ids, SLC_ITEM::id), 3 refresh
    wanted, 4 manage wanted. While the picker is pinned the caller keeps it
    open after a pick. Message thread only, except the picked values, which
    are read under the picker's lock. */
class PickerWindow : public juce::ChangeBroadcaster
{
public:
    enum Event { none = 0, dismissed = 1, chosen = 2, refresh = 3, manage = 4 };

    ~PickerWindow() override = default;

    /** Opens it for the listener (the only one from now on) with copies of
        the items and banks; every option starts from its default. */
    virtual void showPicker (juce::ChangeListener* listener, const std::vector<SLC_ITEM>& items,
                             const std::vector<PickerBank>& banks, int currentValue, bool presetsMode,
                             const juce::String& searchText) = 0;
    /** Closes it and resets its search, options, buttons, listener and pin. */
    virtual void hidePicker() = 0;
    virtual bool isPickerShowing() const = 0;
    /** True while the picker shows the list it opened for that listener. */
    virtual bool isShowingFor (const juce::ChangeListener* client) const
    {
        juce::ignoreUnused (client);
        return isPickerShowing();
    }
    /** Under the lock: the last event and a copy of the picked ids (empty
        after events 1, 3 and 4). */
    virtual int getPickedValues (juce::Array<int>& values) const = 0;
    /** The last event and the first picked id; 0 when none was picked. */
    int getPickedValue (int& value) const
    {
        juce::Array<int> values;
        const int event = getPickedValues (values);
        value = values.isEmpty() ? 0 : values.getFirst();
        return event;
    }
    void getPickedValue (int& event, int& value) const { event = getPickedValue (value); }

    virtual bool isPinned() const = 0;
    /** The pushpin; callers restore it when they reopen the picker. */
    virtual void setPinned (bool pinned) = 0;
    /** The text in the search field (empty for a picker without one). */
    virtual juce::String getSearchText() const { return {}; }

    virtual void setListTitle (const juce::String& title) = 0;
    virtual void setAutoColumnWidths (bool automatic) = 0;
    virtual void setManageButtonVisible (bool shown) = 0;
    virtual void setRefreshButtonVisible (bool shown) = 0;
    /** Nothing to do: the current item is the one selected after every fill. */
    virtual void setCurrentMarkerVisible (bool) {}
    /** Enables or disables the quick-jump buttons; the list stays usable. */
    virtual void setButtonsEnabled (bool enabled) = 0;
    virtual void setColourAssignment (bool use, int colourType) = 0;
    /** Copies the setup in and refreshes the list when the picker is shown. */
    virtual void setPickerSetup (const PickerSetup& setup) = 0;
    /** Merges a refill into the deferred first one; false once that has run. */
    virtual bool triggerRefresh() = 0;
    /** Fills the list again from the search field and the colour filter. */
    virtual void applySearchText() = 0;

    /** Runs a pending first fill, then selects the item with the id (without
        scrolling); it becomes the current one when the list holds it. */
    virtual void setCurrentValue (int id) { juce::ignoreUnused (id); }
    virtual void updateStatusLabel() {}
    virtual void setSearchPlaceholder (const juce::String& text) { juce::ignoreUnused (text); }
    /** "Sort A-Z": shown (and enabled) or hidden, and on when shown and on. */
    virtual void setSortAlphaButton (bool visible, bool on) { juce::ignoreUnused (visible, on); }
    /** "KP Banks": shown or hidden, and on when shown and on. */
    virtual void setKpBankButton (bool visible, bool on) { juce::ignoreUnused (visible, on); }
    virtual bool isSortAlphaOn() const { return false; }
    virtual bool isKpBanksOn() const { return false; }
    /** Save mode: Save and Cancel shown, Return picks through them. */
    virtual void setSaveCancelVisible (bool shown) { juce::ignoreUnused (shown); }
    /** The title text in place of the quick-jump row, or hidden. */
    virtual void showNotice (bool show, const juce::String& text) { juce::ignoreUnused (show, text); }
    /** Enables or disables the list and every control but "Sort A-Z". */
    virtual void setControlsEnabled (bool enabled) { juce::ignoreUnused (enabled); }
    /** Lets the list hold several selected cells (until hidePicker or the next showPicker). */
    virtual void enableMultipleSelection() {}
    /** From now on the search and the colour filter mark rows instead of removing them. */
    virtual void useHighlightMode() {}
    /** The list lays its rows out in exactly four columns. */
    virtual void useFourColumns() {}

private:
    // Drop-downs hold their picker weakly: a page may let the picker go
    // before the drop-downs that share it.
    JUCE_DECLARE_WEAK_REFERENCEABLE (PickerWindow)
};
