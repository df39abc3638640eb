#pragma once

#include "controls/PickerWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The plain list that stands in for the memory manager's searchable picker:
    a titled list of the items' texts, a Manage button when asked for, a pin
    and Cancel. A click on a row chooses it (event 2), Escape or Cancel
    dismisses (1), Manage reports 4. No search, sorting or filtering: those
    come with the real picker. The owner (a page) owns it and places it;
    message thread only. */
class PlainListPicker : public juce::Component,
                        public PickerWindow,
                        private juce::ListBoxModel
{
public:
    PlainListPicker (int width, int height, const juce::String& componentName);
    ~PlainListPicker() override;

    void showPicker (juce::ChangeListener* listener, const std::vector<SLC_ITEM>& items, const juce::Array<int>& banks,
                     int currentValue, bool presetMode, const juce::String& searchText) override;
    void hidePicker() override;
    bool isPickerShowing() const override { return isVisible(); }
    bool isShowingFor (const juce::ChangeListener* client) const override { return isVisible() && listener == client; }
    using PickerWindow::getPickedValue;
    void getPickedValue (int& event, juce::Array<int>& selected) const override;
    int getItemId (int index) const override;
    bool isPinned() const override { return pin.getToggleState(); }
    void setListTitle (const juce::String& title) override;
    void setAutoColumnWidths (bool automatic) override { autoColumns = automatic; }
    void setManageButtonVisible (bool shown) override { manageButton.setVisible (shown); }
    void setRefreshButtonVisible (bool) override {}
    void setCurrentMarkerVisible (bool shown) override { currentMarker = shown; list.repaint(); }
    void setButtonsEnabled (bool enabled) override { manageButton.setEnabled (enabled); }
    void setColourAssignment (bool, int) override {}
    void updateSortFilterDropDowns (const PickerSetup&) override {}
    bool triggerRefresh() override { return isVisible(); }
    void applySearchText() override {}

    /** What a user does, for the owner's keys and for tests. */
    void choose (int row);
    void dismiss();
    void pressManage();
    void setPinned (bool pinned) override { pin.setToggleState (pinned, juce::dontSendNotification); }
    bool selectItemById (int id) override;
    void setSearchPlaceholder (const juce::String& text) override { placeholder = text; }
    juce::String getSearchPlaceholder() const { return placeholder; }
    int getCurrentRow() const noexcept { return current; }

    int getNumRows() override { return (int) items.size(); }
    const std::vector<SLC_ITEM>& getItems() const noexcept { return items; }
    juce::String getListTitle() const { return title.getText(); }
    bool isManageButtonVisible() const { return manageButton.isVisible(); }
    bool getAutoColumnWidths() const noexcept { return autoColumns; }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void report (int event, int row);

    juce::Label title;
    juce::ListBox list;
    juce::TextButton manageButton { "Manage" }, cancelButton { "Cancel" };
    juce::ToggleButton pin { "Keep open" };
    std::vector<SLC_ITEM> items;
    int current = -1;
    bool currentMarker = false;
    bool autoColumns = false;
    juce::String placeholder;
    int textColumn = 48;
    juce::ChangeListener* listener = nullptr;

    mutable juce::CriticalSection lock; // guards lastEvent and lastSelected
    int lastEvent = none;
    juce::Array<int> lastSelected;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlainListPicker)
};
