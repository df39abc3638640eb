#pragma once

#include "manager/browser/ManageBrowserPane.h"
#include "manager/browser/scan/BrowserData.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class BrowserChooserDlg;
class GlobalConfiguration;
class LanguageFile;
class SkinManager;
class TolmFxReadout;
class VYXDrawableButton;
class VyxScrollableListCtrl;
struct SLC_ITEM;
struct CommandTableEntry;

/** The memory manager's browser pane: the files of the computer that the user
    auditions, drags onto the unit's memory lists or saves again as one bank.

    It keeps one item list per browser kind (presets, user cabs, Plenix cabs,
    NAM models) and shows the list of the manager's current tab; switching
    the tab switches the list and keeps the others. Items come only from the
    folder-scan dialog (BrowserChooserDlg), after its scan has ended and it
    closed with OK; the list never reads a folder itself. It filters, numbers,
    sorts and shows them, and offers the per-item commands (favourites,
    activation, clearing, showing in the folder, saving as a bank).

    Built from the skin section "BrowserList". Owned by the memory manager;
    message thread only.
*/
class BrowserListComponent : public ManageBrowserPane,
                             public juce::ChangeListener,
                             public juce::Button::Listener,
                             public juce::DragAndDropTarget,
                             public VYXResizableComponent
{
public:
    /** Told when an item was activated (the manager auditions it). */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void browserSelectionChanged() = 0;
    };

    using CellDecorator = std::function<void (const BROWSER_DATA&, SLC_ITEM&)>;

    BrowserListComponent (LanguageFile* languageFile, GlobalConfiguration* settings, const SkinManager* skin);
    ~BrowserListComponent() override;

    void readSkin (const SkinManager* skin);

    //==============================================================================
    BROWSER_DATA* getItem (int itemId) const;
    bool removeItemById (int itemId);
    void clearItems();
    void clearAllItems();
    void clearSelectedEntries();
    void rebuildList (const juce::String& searchText);
    void sortItems (int mode);
    void setShowOnlyFavorites (bool on);
    bool isShowingOnlyFavorites() const noexcept { return showOnlyFavorites; }
    /** 0 unmark, 1 mark, 2 toggle the selected items. */
    void markSelectedFavorites (int mode);
    void clearFavorites();
    virtual void activateSelectedItem();
    /** True when the list should take the keyboard focus afterwards. */
    virtual bool showContextMenu();
    void showSelectedInFolder();
    void openFiles();
    void saveAsBank();
    /** Opens the folder-scan dialog for the kind over the paths; nothing without it. */
    void scanPaths (const juce::StringArray& paths, bool append);
    /** Takes the dialog's found items after it closed with OK. */
    void appendScanResults();
    bool getFirstSelectedId (int& id) const;
    int getItemCount (bool selectedOnly) const;
    juce::String getDisplayName (const BROWSER_DATA& item) const;
    void clearCurrentItem();
    void updateClearButton (bool forceHidden);
    void clearSearch (bool rebuild);
    void setSearchFocus (bool open);
    void setEmptyListText (const juce::String& text, const juce::Font& font, juce::Colour colour,
                           juce::Justification justification, juce::Rectangle<int> bounds);
    /** The rows of the list, each either dragged rows dropped on another row
        or a move from another list (refused with a warning). */
    void reorderByDrop (int eventCode);
    void handleDroppedFiles (const juce::StringArray& paths, bool append);

    void setKind (int newKind) noexcept { kind = newKind; }
    int getKind() const noexcept { return kind; }
    void setChooser (BrowserChooserDlg* dialog);
    BrowserChooserDlg* getChooser() const noexcept { return chooser; }
    void setListener (Listener* l) noexcept { listener = l; }
    bool getAutoAudition() const noexcept { return autoAudition; }
    void setFirstPresetNumber (int number) noexcept { firstPresetNumber = number; }
    void addAcceptedDragDescription (const juce::String& description);
    void setPopupLookAndFeel (juce::LookAndFeel* look) noexcept { popupLookAndFeel = look; }
    void setCellDecorator (CellDecorator decorator) { cellDecorator = std::move (decorator); }
    /** The application's table the context menu is built from, and the text
        of a command's key in the application's key table (empty: none). */
    void setContextMenuTable (const CommandTableEntry* table, std::function<juce::String (int commandId)> keyText);
    /** Called when the scan dialog has closed, before its results are taken. */
    std::function<void (int status)> onScanClosed;
    /** How the context menu is shown (tests answer it); the default shows it at the mouse. */
    std::function<int (const juce::PopupMenu&)> showMenu;

    /** The context menu as it would be shown now. */
    juce::PopupMenu buildContextMenu() const;
    void runMenuCommand (int commandId);

    VyxScrollableListCtrl* getListCtrl() const noexcept { return listCtrl.get(); }
    TolmFxReadout* getSearchField() const noexcept { return searchField.get(); }
    VYXDrawableButton* getClearButton() const noexcept { return clearButton.get(); }
    const BrowserItemArray& getItems() const { return items[(size_t) juce::jlimit (0, 3, kind)]; }
    juce::String getSearchText() const;

    //==============================================================================
    // The manager's view of the pane.
    void setKind (int memoryKind, int firstNumber) override;
    void setDeviceInfo (const DeviceInfo& info) override { deviceInfo = info; }
    void setEmptyInstructions (const juce::String& text) override;
    void setShowOnlyFavourites (bool on) override { setShowOnlyFavorites (on); }
    void setAutoAudition (bool on) override { autoAudition = on; }
    void setNamAuditionAvailable (bool available) override { namAuditionAllowed = available; }
    void setScratchpadIndex (int index) override { scratchpadIndex = juce::jmax (0, index); }
    int getScratchpadIndex() const override { return scratchpadIndex; }
    void clearSearch() override { clearSearch (true); }
    void clearEntries (bool all) override;
    bool isListFocused() const override;
    int getNumSelectedEntries() const override { return getItemCount (true); }
    juce::Array<const BROWSER_DATA*> getSelectedItems() const override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void applyScaleFactor (bool apply) override;

protected:
    /** The section "BrowserList" of the skin, or none. */
    static const juce::XmlElement* skinSection (const SkinManager* skin);
    void readListSkin (const juce::XmlElement& list);
    BrowserItemArray* currentList();
    void showWarning (const juce::String& text) const;
    void listEvent (int code);
    void searchEvent (int code);

    LanguageFile* languageFile = nullptr;
    GlobalConfiguration* settings = nullptr;
    const SkinManager* skinManager = nullptr;
    BrowserChooserDlg* chooser = nullptr;
    DeviceInfo deviceInfo;
    int kind = 0;
    bool namAuditionAllowed = false;
    std::array<BrowserItemArray, BROWSER_KIND_COUNT> items;
    bool showOnlyFavorites = false;
    bool autoAudition = false;
    int scratchpadIndex = 0;
    int firstPresetNumber = 1;
    juce::Colour backgroundColour { 0xFF555555 }, searchBackgroundColour { 0xFFD3D3D3 };
    int searchBarHeight = 30;
    juce::StringArray acceptedDragDescriptions;
    Listener* listener = nullptr;
    struct EmptyListText
    {
        juce::String text;
        juce::Font font;
        juce::Colour colour;
        juce::Justification justification { juce::Justification::centred };
        juce::Rectangle<int> bounds;
    } emptyListText;
    std::unique_ptr<TolmFxReadout> searchField;
    std::unique_ptr<VYXDrawableButton> clearButton;
    bool hideClearWhenEmpty = false;
    juce::LookAndFeel* popupLookAndFeel = nullptr;
    CellDecorator cellDecorator;
    std::unique_ptr<VyxScrollableListCtrl> listCtrl;
    std::unique_ptr<juce::Drawable> favouriteMark;
    juce::Font listFonts[5];
    const CommandTableEntry* commandTable = nullptr;
    std::function<juce::String (int)> shortcutText;

private:
    JUCE_DECLARE_NON_COPYABLE (BrowserListComponent)
};
