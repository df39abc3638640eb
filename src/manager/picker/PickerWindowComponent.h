#pragma once

#include "controls/PickerWindow.h"
#include "manager/picker/PickerListFill.h"
#include "manager/picker/PickerPresetService.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class DropDownCtrl;
class ImageDepot;
class RectTextButton;
class SkinManager;
class SLCStatusLine;
class TolmFxReadout;
class TrevGlobalConfiguration;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXPaintedButton;
class VyxScrollableListCtrl;

/** The program's searchable list picker: it covers its host, dims it, and
    shows a dialog with a title bar (quick-jump buttons or sort and filter
    drop-downs, a bank drop-down, the colour filter, multi-select, search,
    refresh, pin and close), a grid list of the caller's items and a footer
    ("Sort A-Z", "KP Banks", the status line, Save, Cancel or Manage).

    Built from a skin section ("PickerWindow" for the main content's shared
    picker, at 1280 x 932); any widget the section lacks is simply missing.
    A caller opens it with showPicker, sets it up right after (those calls
    are merged into one deferred first fill), and hears each event (1
    closed, 2 picked, 3 refresh, 4 manage) by a change message; the picked
    item ids are read under the picker's lock. The rows come from the stored
    items through PickerListFill on every change of an input.

    One per host, owned by it; it starts hidden. Message thread only, except
    getPickedValues, which copies the result under the lock.
*/
class PickerWindowComponent : public juce::Component,
                              public PickerWindow,
                              public juce::ChangeListener,
                              public juce::Button::Listener,
                              private juce::AsyncUpdater,
                              public VYXResizableComponent
{
public:
    /** What the picker takes from the program; any may be absent. */
    struct Services
    {
        SkinManager* skin = nullptr;
        TrevGlobalConfiguration* settings = nullptr;
        ImageDepot* imageDepot = nullptr;
        /** Whether Ctrl is held as the picker opens (default: the modifier
            keys of the last input event). */
        std::function<bool()> ctrlHeld;
    };

    PickerWindowComponent (const Services& services, int width, int height, const juce::String& sectionName);
    ~PickerWindowComponent() override;

    //==============================================================================
    // PickerWindow
    void showPicker (juce::ChangeListener* listener, const std::vector<SLC_ITEM>& items,
                     const std::vector<PickerBank>& banks, int currentValue, bool presetsMode,
                     const juce::String& searchText) override;
    void hidePicker() override;
    bool isPickerShowing() const override { return isVisible(); }
    bool isShowingFor (const juce::ChangeListener* client) const override { return isVisible() && listener == client; }
    int getPickedValues (juce::Array<int>& values) const override;
    bool isPinned() const override { return pinned; }
    void setPinned (bool pinned) override;
    juce::String getSearchText() const override;
    void setListTitle (const juce::String& title) override;
    void setAutoColumnWidths (bool automatic) override;
    void setManageButtonVisible (bool shown) override;
    void setRefreshButtonVisible (bool shown) override;
    void setButtonsEnabled (bool enabled) override;
    void setColourAssignment (bool enabled, int colourType) override;
    void setPickerSetup (const PickerSetup& setup) override;
    bool triggerRefresh() override;
    void applySearchText() override;
    void setCurrentValue (int id) override;
    void updateStatusLabel() override;
    void setSearchPlaceholder (const juce::String& text) override;
    void setSortAlphaButton (bool visible, bool on) override;
    void setKpBankButton (bool visible, bool on) override;
    bool isSortAlphaOn() const override;
    bool isKpBanksOn() const override;
    void setSaveCancelVisible (bool shown) override;
    void showNotice (bool show, const juce::String& text) override;
    void setControlsEnabled (bool enabled) override;
    void enableMultipleSelection() override;
    void useHighlightMode() override { highlightMode = true; }
    void useFourColumns() override;

    //==============================================================================
    // Beyond the interface.
    void fillList (const juce::String& searchText, juce::uint32 colourFilter);
    void updateSortFilterDropDowns();
    void setQuickJumpVisible (bool shown);
    void setColumnDividersVisible (bool shown);
    void setColourControlsVisible (bool shown);
    void setPushpinVisible (bool shown);
    /** The list's cells take this colour mark (0 clears it), and so do the
        stored items and the colour-assignment table. */
    void assignColourToSelection (juce::uint32 colour);
    /** The colour-filter menu's entry (0 "None" ...) becomes the filter. */
    void chooseColourFilter (int paletteIndex);
    /** The context menu of the list ("Assign Color", ids 1317 + palette
        index) and the colour-filter menu (ids 1 + palette index). */
    juce::PopupMenu buildAssignColourMenu() const;
    juce::PopupMenu buildPaletteMenu (int firstId) const;
    /** Jumps as quick-jump button 0..5 does. */
    void jumpTo (int button);
    /** Writes every stored item, one "number,name" line each, to the file;
        a failure warns, naming the file. */
    bool exportListTo (const juce::File& file);
    /** The hidden Shift+Ctrl+Alt command: asks for a file, then exports. */
    void exportList();

    /** The batch setter's preset chooser over this picker. */
    PresetPickerService& getPresetPickerService() noexcept { return presetService; }
    VyxScrollableListCtrl* getList() const noexcept { return list.get(); }
    /** The child built from the skin widget of that name, or nullptr. */
    juce::Component* findWidget (const juce::String& skinName) const;
    const std::vector<SLC_ITEM>& getStoredItems() const noexcept { return items; }
    const PickerSetup& getPickerSetup() const noexcept { return setup; }
    /** Quick-jump button i's target index (-1 for the sixth). */
    int getJumpTarget (int button) const { return juce::isPositiveAndBelow (button, 6) ? jumpTargets[(size_t) button] : -1; }
    int getCurrentValue() const noexcept { return currentValue; }
    const juce::String& getSearchPlaceholder() const noexcept { return shownPlaceholder; }
    juce::uint32 getShownAt() const noexcept { return shownAt; }
    juce::uint32 getColourFilter() const noexcept { return colourFilter; }
    bool isFillPending() const noexcept { return fillPending; }
    bool isHighlightMode() const noexcept { return highlightMode; }
    int getAppliedKpBankSize() const noexcept { return appliedKpBankSize; }
    /** Counts the fills that reached the list (tests count them). */
    int getFillCount() const noexcept { return fillCount; }
    juce::Rectangle<int> getDialogBounds() const noexcept { return dlgBounds; }
    juce::Rectangle<int> getViewportBounds() const noexcept { return viewportBounds; }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void applyScaleFactor (bool apply) override;

private:
    void handleAsyncUpdate() override;
    void buildFromSkin (const juce::XmlElement& section);
    void readSectionValues (const juce::XmlElement& section);
    void createList (const juce::XmlElement& section);
    void buildWidget (const juce::XmlElement& widget);
    void buildButtonWidget (const juce::String& name, const juce::XmlElement& widget);
    void createJumpButtons (const juce::XmlElement& widget);
    template <typename Widget>
    Widget* install (std::unique_ptr<Widget>& slot, std::unique_ptr<Widget> made, const juce::String& name,
                     const juce::XmlElement& element, const juce::String& accessibilityLabel);
    void applyConstructorDefaults();

    void notify (int event, const juce::Array<int>& values);
    void commitPick (int type);
    void handleListEvent (int code);
    void handlePaintedButton (VYXPaintedButton* button, int code);
    void handleDropDown (DropDownCtrl* dropDown);
    void applyKpBanks (const PickerKpLayout& layout);
    void updateKpBankButton();
    void layoutStatusLine();
    void updateQuickJumpButtons();
    void updateSearchClearButton (bool forceHide);
    void setColourFilterLabel (juce::uint32 colour, const juce::String& name);
    void fillBankDropDown (int selectedBank);
    void showAssignColourMenu();
    void showColourFilterMenu();
    void setMultiSelectOn (bool on);
    void focusList();
    juce::uint32 activeColourFilter() const { return colourAssignment ? colourFilter : 0; }
    int presetOffset() const;
    void baseLayout();

    Services services;
    juce::String sectionName;

    // Stored inputs of a fill.
    std::vector<SLC_ITEM> items;
    std::vector<PickerBank> banks;
    PickerSetup setup;
    /** The stored items' "Sort A-Z" ranks, made by the first sorted fill
        and dropped when the items are replaced. */
    std::vector<int> nameRanks;

    // Picker state.
    juce::ChangeListener* listener = nullptr;
    bool fillPending = false;
    bool refillRequested = false;
    bool presetsMode = false;
    int currentValue = 0;
    juce::uint32 shownAt = 0;
    bool pinned = false;
    bool colourAssignment = false;
    int colourType = 0;
    juce::uint32 colourFilter = 0;
    bool highlightMode = false;
    juce::uint32 highlightColour = 0xFFFF0000;
    bool fourColumns = false;
    int appliedKpBankSize = 0;
    bool saveCancelShown = false;
    bool quickJumpShown = true;
    int fillCount = 0;
    std::array<int, 6> jumpTargets { { 0, 128, 256, 384, 511, -1 } };

    // The result record, under its lock.
    mutable juce::CriticalSection resultLock;
    int event = 0;
    juce::Array<int> pickedValues;

    // Skin values kept after construction.
    juce::Rectangle<int> dlgBounds, viewportBounds;
    juce::Colour overlayColor, titleBarColor, viewportColor, dialogOutlineColor { 0xFF000000 }, barEdgeColor;
    int viewportPaddingY = 0;
    int cellHeight = 0;
    juce::Colour columnDividerColor, assignedNumberColor { 0xFF888888 };
    juce::uint32 stripeColor = 0xFFD3D3D3, bankOutlineColor = 0;
    float bankOutlineRadius = 4.0f;
    RoundedRectProperties slotJumpButton, slotManageButton, slotSaveButton, slotCancelButton;
    int jumpDeltaX = 0;
    PanelProperties fieldSearch;
    juce::String placeholderText, shownPlaceholder;
    juce::Colour placeholderColor { 0xFF999999 };
    juce::String emptyText { "Nothing selected" };
    juce::Rectangle<int> statusBounds;
    juce::String colorFilterTextAny;
    bool hasColorFilterTextAny = false;
    juce::Colour titleTextColour { 0xFFE8E8EA };
    bool clearHideWhenEmpty = false;

    // Widgets, by skin name.
    std::unique_ptr<VyxScrollableListCtrl> list;
    std::unique_ptr<TolmFxReadout> editSearch;
    std::unique_ptr<VYXDrawableButton> btnSearchClear;
    std::unique_ptr<VYXLabelComponent> labelSearchIcon, labelColorFilter, labelTitle, labelJump;
    std::unique_ptr<RectTextButton> labelFilterColor, btnMultiSelection, btnRefresh, btnPushpin, btnClose;
    std::unique_ptr<SLCStatusLine> statusLine;
    std::array<std::unique_ptr<VYXPaintedButton>, 6> btnJump;
    std::unique_ptr<VYXPaintedButton> btnManage, btnSave, btnCancel, btnSortAlpha, btnKpBank;
    std::unique_ptr<DropDownCtrl> dropdownBank, dropdownSort, dropdownFilter;

    PickerPresetService presetService { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickerWindowComponent)
};
