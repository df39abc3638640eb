#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "online/exchange/ExchangeClient.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <functional>
#include <memory>

class GlobalConfiguration;
class RectTextButton;
class SkinManager;
class TolmChangeDetailsComponent;
class TolmChangeTableListBox;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXPaginationComponent;
class VYXPaintedButton;
class VYXWindowSplitter;

/** The online exchange's browser: a search box with its field, setup and
    product choosers and "SEARCH", two tabs (presets and cabs) each with its
    result table, the result filter, the page size and page selector, a
    splitter and the details pane with previous, next, audition and the two
    saves.

    Laid out entirely from the skin section "TolmChangeDlg": every widget the
    section names by its "name" (a second element of a name replaces the
    first), each absent when it is not named; every operation skips absent
    widgets, and without the section the browser is empty but still
    searches. It keeps the search inputs (terms, choices, last sort) and
    talks to the exchange through its ExchangeClient, which keeps each
    kind's request state, results and records.

    It does not deliver a file to the unit: sendPresetToDevice and
    sendCabToDevice are for the device family's subclass, which also enables
    the browser again (setControlsEnabled) once an audition has reached the
    unit.

    Searches, downloads and the save chooser block the message thread (the
    wait cursor shows while a search pages). Event codes of the tables, the
    details pane, the pagination and the splitter are read under their
    owners' locks when their change messages arrive. Message thread only.
*/
class TolmChange : public juce::Component,
                   public juce::Button::Listener,
                   public juce::ChangeListener,
                   public juce::TextEditor::Listener,
                   public VYXResizableComponent,
                   public ExchangeClient::Listener
{
public:
    /** The skin and the settings are not owned and outlive the browser;
        familyArgument is kept for the subclass. */
    TolmChange (SkinManager* skin, GlobalConfiguration* settings, juce::int32 familyArgument);
    ~TolmChange() override;

    /** Sets the browser up for the unit and shows it; the first open
        searches cabs, then presets. The opener fills the product list first. */
    virtual void open (const DeviceInfo& device, const SystemInfo& system, juce::uint16 value);
    virtual void close();
    /** With full: every choice, text and search state back to its start (the
        product list, the results and the records stay). Without: nothing. */
    virtual void reset (bool full);
    virtual void setShown (bool shown);
    virtual void sendPresetToDevice (const juce::MemoryBlock& file, bool audition) = 0;
    virtual void sendCabToDevice (const juce::MemoryBlock& file, bool audition, juce::uint16 scratchpad) = 0;

    /** Every control but the close button, the search frame, the splitter
        and the header overlay; the overlay shows while disabled. */
    void setControlsEnabled (bool enabled);

    void setProductList (const juce::Array<juce::int32>& models) { productList = models; }
    const juce::Array<juce::int32>& getProductList() const noexcept { return productList; }

    //==============================================================================
    // What the user does (search box, filter, choosers, page size, paging,
    // table and details events, saving).
    void openSearchEditor();
    void setSearchLabelText (const juce::String& text);
    void clearSearchText();
    void searchBothTabs();
    void openFilterEditor();
    void setFilterLabelText (const juce::String& text);
    void clearFilterText();
    void applyFilterChange();
    void fillFieldList();
    void fillSetupList();
    void fillProductList();
    void fillItemsPerPageList();
    /** The page-size menu's choice n (15, 30, 50, 100, 200, or 1 for "All"). */
    void chooseItemsPerPage (int n);
    void setItemsPerPageLabel (juce::int32 itemsPerPage);
    void handleTableEvent();
    void handleDetailsEvent();
    void auditionSelected();
    void savePresetToDisk (const juce::MemoryBlock& data, const juce::String& fileName);
    void saveCabToDisk (const juce::MemoryBlock& data, const juce::String& fileName);
    void updateDetails();
    void updatePageLabel();
    void switchTab (int tab);
    void requestClose();
    void showSetupHelp();
    /** The setup help's message, its paragraphs an empty line apart. */
    static juce::String setupHelpText();

    /** One page of the kind (0: the current tab's), as the exchange gives it. */
    void searchExchange (int pageNumber, ExchangeKind kind, bool selectFirst);

    /** The menus of the three choosers and of the page size, as they are shown. */
    juce::PopupMenu makeFieldMenu() const;
    juce::PopupMenu makeSetupMenu() const;
    juce::PopupMenu makeProductMenu() const;
    juce::PopupMenu& itemsPerPageMenu();
    /** What a chooser's choice does (0, dismissed, changes nothing). */
    void chooseField (int item);
    void chooseSetup (int item);
    void chooseProduct (int item);

    //==============================================================================
    int getCurrentTab() const noexcept { return currentTab; }
    ExchangeKind currentKind() const noexcept { return currentTab == 1 ? exchangeCabs : exchangePresets; }
    juce::int32 getProductModel() const noexcept { return productModel; }
    juce::int32 getFieldChoice() const noexcept { return fieldChoice; }
    juce::int32 getSetupChoice() const noexcept { return setupChoice; }
    bool getHasSearched() const noexcept { return hasSearched; }
    bool getSkipNextAudition() const noexcept { return skipNextAudition; }
    const juce::String& getLastFilterText() const noexcept { return lastFilterText; }
    const juce::String& getSearchTerms() const noexcept { return searchTerms; }
    juce::int32 getFamilyArgument() const noexcept { return familyArgument; }
    const SystemInfo& getSystemInfo() const noexcept { return systemInfo; }
    const DeviceInfo& getDeviceInfo() const noexcept { return deviceInfo; }
    ExchangeClient& getClient() noexcept { return client; }
    TolmChangeTableListBox* getCurrentTable() const noexcept { return currentTable; }
    TolmChangeTableListBox* getTable (ExchangeKind kind) const noexcept;
    TolmChangeDetailsComponent* getDetails() const noexcept { return details.get(); }
    VYXPaginationComponent* getPagination() const noexcept { return pagination.get(); }
    /** The widget of a skin name, or none. */
    juce::Component* findWidget (const juce::String& name) const;

    /** Shows a menu at a widget and gives the chosen item (0 when dismissed):
        modal, at the widget, unless replaced. */
    std::function<int (juce::PopupMenu, juce::Component&)> showMenu = [] (juce::PopupMenu menu, juce::Component& at)
    { return menu.showMenu (juce::PopupMenu::Options().withTargetComponent (&at)); };

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void textEditorTextChanged (juce::TextEditor&) override {}
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;
    void applyScaleFactor (bool apply) override;

protected:
    SkinManager* getSkin() const noexcept { return skin; }
    GlobalConfiguration* getSettings() const noexcept { return settings; }

private:
    // ExchangeClient::Listener
    void exchangeResultsChanged (ExchangeKind kind, bool selectFirst) override;
    void exchangeSkipNextAudition() override { skipNextAudition = true; }

    struct NamedAction
    {
        const char* name;
        void (TolmChange::*run)();
    };
    /** Runs the action of the name, if one has it. */
    void runByName (const juce::String& name, std::initializer_list<NamedAction> actions);
    void switchToPresets() { switchTab (0); }
    void switchToCabs() { switchTab (1); }

    void buildFromSkin();
    void buildWidget (const juce::XmlElement& element);
    bool buildDrawableButton (const juce::String& name, const juce::XmlElement& element);
    bool buildLabel (const juce::String& name, const juce::XmlElement& element);
    void buildTable (const juce::String& name, const juce::XmlElement& element);
    void buildSplitterAndPane (const juce::String& name, const juce::XmlElement& element);
    void readImages (const juce::XmlElement& section);
    void adopt (juce::Component& widget, bool recordUnscaled);
    void restoreTabState();
    void layoutAroundSplitter();
    void showPageSizeDisplay (juce::int32 itemsPerPage);
    void paginationTo (int page);
    void selectRow (int row);
    void scrollTableToTop();
    int selectedRow() const;
    void showEditorInsteadOfLabel (juce::TextEditor* editor, const char* labelName, const char* clearName, bool showEditor);
    void leaveSearchEditor (bool search);
    void leaveFilterEditor();
    void applyFilterIfChanged();
    void saveToDisk (const juce::MemoryBlock& data, const juce::String& fileName, const juce::String& title);
    ExchangeSearchInputs inputs();
    bool downloadSelected (juce::MemoryBlock& data, juce::String& fileName);
    void takeChoice (int item, juce::int32& choice, const juce::StringArray& entries, const char* labelName);
    void showChooserMenu (const juce::PopupMenu& menu, VYXLabelComponent* at, void (TolmChange::*take) (int));
    VYXLabelComponent* label (const char* name) const;
    VYXDrawableButton* drawable (const char* name) const;

    SkinManager* skin = nullptr;
    GlobalConfiguration* settings = nullptr;
    juce::int32 familyArgument = 0;

    ExchangeClient client;

    int currentTab = 0;
    juce::int32 productModel = 0;
    juce::Array<juce::int32> productList;
    juce::int32 fieldChoice = 1, setupChoice = 1;
    juce::String searchTerms;
    juce::String lastSortBy;
    bool lastSortForwards = false;
    DeviceInfo deviceInfo;
    SystemInfo systemInfo;
    juce::uint16 openValue = 0;
    bool hasSearched = false;
    bool skipNextAudition = false;
    juce::String lastFilterText;

    juce::Image backgroundImage, logoImage, searchHeaderImage;
    juce::Rectangle<int> logoRect, searchHeaderRect;
    juce::Rectangle<float> scrollbarBackgroundRect;
    juce::Colour scrollbarBackgroundColour { 0x00000000 };
    juce::Colour searchTextColour { 0xff000000 }, searchPlaceholderColour { 0xff808080 }, filterTextColour { 0xff000000 };
    juce::String searchPlaceholder;

    std::unique_ptr<juce::PopupMenu> pageSizeMenu;

    /** Every widget made from the skin by its name, owned. */
    std::map<juce::String, std::unique_ptr<juce::Component>> widgets;
    VYXPaintedButton* searchButton = nullptr;
    VYXPaintedButton* pageSizeButton = nullptr;
    RectTextButton* pageSizeDropDown = nullptr;
    juce::TextEditor* searchEditor = nullptr;
    juce::TextEditor* filterEditor = nullptr;
    TolmChangeTableListBox* presetsTable = nullptr;
    TolmChangeTableListBox* cabsTable = nullptr;
    TolmChangeTableListBox* currentTable = nullptr;
    VYXWindowSplitter* splitter = nullptr;
    std::unique_ptr<TolmChangeDetailsComponent> details;
    std::unique_ptr<VYXPaginationComponent> pagination;

    JUCE_DECLARE_NON_COPYABLE (TolmChange)
};
