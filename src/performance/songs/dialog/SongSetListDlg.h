#pragma once

#include "controls/QvDropDownCtrl.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/state/panels/QvComponentComm.h"
#include "manager/picker/PickerWindowComponent.h"
#include "performance/songs/SongRecords.h"
#include "performance/songs/SongSetListThread.h"
#include "performance/songs/dialog/SongTables.h"
#include "performance/songs/dialog/SongValueCache.h"
#include "skin/CommandTableMenu.h"
#include "widgets/VYXResizableComponent.h"
#include "widgets/WindowEscapeKey.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class LanguageFile;
class SkinManager;
class TolmFxReadout;
class TrevControlManager;
class TrevGlobalConfiguration;
class VYXControlField;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXLine;
class VYXPaintedButton;
class VYXProgressBar;

/**
    The songs and set-lists dialog: an overlay of the main content (1280 x
    932, its panel at (13, 6, 1255, 920)) with the set lists on the left
    (active set list, name, the 32 slots of the active one), the 128 songs in
    the middle with a search field, and the six sections of the selected
    song on the right.

    Everything it shows lives in the unit's Global block; it keeps a copy
    (SongValueCache) that its poll reads again whenever the block's change
    counter moves, the active set list's slots when the active set list
    changes and the selected song's sections when the selection moves. While
    open it holds the device manager's block-state polling off under its own
    hold. Jobs that touch many parameters run on one SongSetListThread at a
    time; the dialog follows it on its ticks, shown or hidden, and says when
    a read or a write did not complete.

    Made once by the shell, hidden; message thread only (the worker is its
    only other thread, touched through its start operations, its progress
    text and, once ended, its results).
*/
class SongSetListDlg : public juce::Component,
                       public juce::Button::Listener,
                       public juce::TextEditor::Listener,
                       public juce::ChangeListener,
                       public juce::DragAndDropContainer,
                       public VYXResizableComponent,
                       public QvComponentComm,
                       public SetListTable::Listener,
                       public QvDropDownCtrl::Listener,
                       public SongTablesOwner
{
public:
    using SongsModel = ::SongsModel;
    using MenuRunner = std::function<int (const juce::PopupMenu& menu, juce::Component& target)>;

    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skin = nullptr;
        TrevControlManager* controls = nullptr;   // the menu arrows
        TrevGlobalConfiguration* settings = nullptr;
        LanguageFile* language = nullptr;
        /** The main content's shared picker: the preset drop-downs open long lists in it. */
        PickerWindow* sharedPicker = nullptr;
        /** What the dialog's own song picker is built with. */
        PickerWindowComponent::Services picker;
        /** Null: JUCE's synchronous pop-up menu at the component. */
        MenuRunner showMenu;
        /** The shell's command tables of the section, song, songs and set-list
            menus (a menu without its table is not shown). */
        const CommandTableEntry* sectionMenu = nullptr;
        const CommandTableEntry* songMenu = nullptr;
        const CommandTableEntry* songsMenu = nullptr;
        const CommandTableEntry* setListMenu = nullptr;
        /** The time an export's proposed file name carries; null: now. */
        std::function<juce::Time()> now;
    };

    /** The menus' command ids. */
    enum MenuId
    {
        clearSectionId = 5000,
        copyToSectionId = 5001,   // .. 5006
        swapWithSectionId = 5007, // .. 5012
        copyPresetToAllId = 5013,
        clearSongId = 5014,
        copySongId = 5015,
        pasteSongId = 5016,
        clearAllSongsId = 5017,
        exportAllSongsId = 5018,
        importAllSongsId = 5019,
        clearSetListId = 5020,
        copySetListId = 5021,
        pasteSetListId = 5022,
        exportSetListId = 5023,
        exportAllSetListsId = 5024,
        importSetListsId = 5025
    };

    static constexpr int queueGate = 20;
    static constexpr int presetSummaryCommand = 159;
    static const juce::Rectangle<int> panelBounds;

    explicit SongSetListDlg (const Services& services);
    ~SongSetListDlg() override;

    void openDialog (int modelByte);
    void closeDialog();
    /** Escape, in the dialog or anywhere in its window: the song picker
        closes first when it shows, else the dialog. */
    void escapePressed();
    /** The per-tick update (connected): the poll while shown, the job, the exports, the replies. */
    void poll();
    /** The per-tick update while the unit does not count as connected: a job
        whose requests ended with the link is finished and told, then the
        replies. */
    void tickDisconnected();

    /** Starts a job on a new worker (start calls the worker's start
        operation for the job); nothing (false) while a worker exists. */
    bool startJob (SongSetListJob job, const std::function<bool (SongSetListThread&)>& start);
    bool hasWorker() const noexcept { return worker != nullptr; }
    bool isControlsEnabled() const noexcept { return controlsEnabled; }

    //==========================================================================
    // What the dialog shows and keeps.
    SongValueCache& getCache() noexcept { return cache; }
    int getSelectedSong() const;
    SongsModel& getSongsModel() noexcept { return songsModel; }
    SetListTable::SetListModel& getSetListModel() noexcept { return setListModel; }
    juce::TableListBox* getSongTable() override { return songTable.get(); }
    juce::TableListBox* getSetListTable() override { return setListTable.get(); }
    SetListTable* getSetListTableComponent() noexcept { return setListTable.get(); }
    bool hasSongClipboard() const noexcept { return songClipboardFull; }
    const SongRecord& getSongClipboard() const noexcept { return songClipboard; }
    bool hasSetListClipboard() const noexcept { return setListClipboardFull; }
    const SetListRecord& getSetListClipboard() const noexcept { return setListClipboard; }
    /** Whether all 32 slots of the active set list have replied since it became active. */
    bool slotsKnown() const noexcept;
    /** The help link is shown for a well-formed https address of the setting only. */
    VYXDrawableButton* getHelpLink() const noexcept { return svgHelpTextLink.get(); }
    VYXDrawableButton* getCloseButton() const noexcept { return btnClose.get(); }
    static bool isSafeHelpUrl (const juce::String& url);
    QvDropDownCtrl* getPresetDropDown (int k) const;
    QvDropDownCtrl* getSceneDropDown (int k) const;
    VYXLabelComponent* getSectionNameField (int k) const;
    VYXLabelComponent* getSceneNameLabel (int k) const;
    VYXLabelComponent* getPresetNameLabel (int k) const;
    VYXPaintedButton* getSetListButton (int i) const;
    VYXPaintedButton* getTestButton (int k) const;
    VYXLabelComponent* getSectionArrow (int k) const;
    VYXLabelComponent* getSongNumberField() const noexcept { return editSongNum.get(); }
    VYXLabelComponent* getSongNameField() const noexcept { return editSongName.get(); }
    VYXLabelComponent* getHeaderArrow() const noexcept { return labelHeaderArrow.get(); }
    VYXLabelComponent* getSongsArrow() const noexcept { return labelSongsTitleArrow.get(); }
    VYXLabelComponent* getSetListsArrow() const noexcept { return labelSetListsTitleArrow.get(); }
    VYXLabelComponent* getSetListNumberArrow() const noexcept { return labelNumberArrow.get(); }
    TolmFxReadout* getSetListNumberField() const noexcept { return editNumber.get(); }
    TolmFxReadout* getSetListNameField() const noexcept { return editName.get(); }
    VYXProgressBar* getProgressBar() const noexcept { return progressBar.get(); }
    juce::TextEditor* getSearchField() const noexcept { return editSearch.get(); }
    juce::Button* getSearchClearButton() const noexcept;
    PickerWindowComponent* getSongPicker() const noexcept { return songPicker.get(); }
    /** Every control the job follow-up enables and disables. */
    std::vector<juce::Component*> getJobControls() const;

    //==========================================================================
    // Songs and set lists.
    void applySearch();
    void fillPresetChoices();
    void updateSectionRows();
    void selectActiveSetList (int setList);
    /** The typed set-list number: only "1" to "4" make a set list active. */
    void selectTypedSetList (const juce::String& typed);
    void writeSetListSlot (int setList, int slot, int value);
    /** Selects the song table's row of a typed song number (counted in the rows shown). */
    void goToSongNumber (const juce::String& typed);
    void writeSongName (const juce::String& name);
    void writeSectionName (int k, const juce::String& name);
    void writeSectionPreset (int k, int value);
    void writeSectionScene (int k, int value);
    /** Changes the unit to section k's preset and scene. */
    void testSection (int k);
    void showSongMenu (int song, juce::Component& target) override;
    void showSongsMenu();
    void showSectionMenu (int k);
    void showSetListChoiceMenu();
    void showSetListMenu();

    // The files.
    void exportSongs();
    void importSongs();
    void exportSetLists();
    void importSetLists();
    void trackSelectedSong() override;
    void removeSelectedSlotSong() override;
    void showSongPicker() override;
    int runSlotMenu (const juce::PopupMenu& menu, juce::Component& target) override;
    void songDroppedOnSlot (int dropCode, int slotRow) override;
    void slotMoved (int dropCode, int sourceRow, int targetRow) override;
    void dropDownAboutToShow (QvDropDownCtrl* dropDown) override;

    //==========================================================================
    void paint (juce::Graphics&) override;
    void resized() override {}
    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void applyScaleFactor (bool apply) override;

    // Replies.
    void onParameterValue (const ParamValue&) override;
    void onParameterInteger (const ParamValue&) override;
    void onWatchedBlock (juce::uint16 block, juce::int32 value) override;
    void handleCommandReply (SysExTransaction* transaction) override;

private:
    struct SectionRow
    {
        std::unique_ptr<VYXLine> line;
        std::unique_ptr<VYXPaintedButton> button;
        std::unique_ptr<VYXLabelComponent> arrow, name, presetTag, sceneTag, presetName, sceneName;
        std::unique_ptr<QvDropDownCtrl> preset, scene;
    };

    // Construction (SongSetListDlg.cpp).
    void buildFromSkin();
    void buildPlainWidget (const juce::XmlElement& e);
    void buildSetListWidget (const juce::XmlElement& e);
    void buildSongWidget (const juce::XmlElement& e);
    void buildSectionWidget (const juce::XmlElement& e);
    void buildTables();
    std::unique_ptr<VYXLabelComponent> makeLabel (const juce::XmlElement& e, juce::Point<int> offset);
    std::unique_ptr<VYXLabelComponent> makeEditLabel (const juce::XmlElement& e, juce::Point<int> offset, int length,
                                                      const juce::String& allowed);
    std::unique_ptr<VYXLabelComponent> makeArrow (const juce::XmlElement& e, juce::Point<int> offset);
    void showHelpLinkForSetting();

    // Poll and replies (SongSetListDlgPoll.cpp).
    void requestRound (juce::uint32 now);
    void requestText (SongValueRecord& record, int parameter, juce::uint32 now);
    void requestInteger (SongValueRecord& record, int parameter, juce::uint32 now);
    void showActiveSetList();
    void followJob();
    void finishJob();
    void setControlsEnabled (bool enabled);
    void askPresetSummary (int presetValue);
    void refreshSlotText (int slot);

    // Edits (SongSetListDlgEdits.cpp).
    int runMenu (const juce::PopupMenu& menu, juce::Component& target) const;
    /** The menu of a command table with its job entries off while a job runs. */
    juce::PopupMenu menuFromTable (const CommandTableEntry* table, std::initializer_list<int> jobIds) const;
    bool dispatchSectionEvent (juce::ChangeBroadcaster* source);
    bool dispatchArrowOrEdit (juce::ChangeBroadcaster* source);
    void writeValue (int id, int value);
    void writeText (int firstId, const juce::String& text);
    void runSetListMenuCommand (int id);
    /** Asks before a drop pushes the song of the last slot out; false: write nothing. */
    bool confirmLastSlotLoss();
    /** The export's file: the proposal, the save chooser, the folder kept and
        the extension added (asking before it replaces a file); none: stop. */
    juce::File chooseExportFile (const juce::String& title, const juce::String& baseName, const juce::String& extension);
    juce::File chooseImportFile (const juce::String& title, const juce::String& extension);
    SongFileHeader fileHeader() const;
    void handlePickerResult();
    void openSongPickerFor (int slotRow);
    int presetBase() const;

    Services services;
    SongValueCache cache;
    DeviceInfo unit;
    juce::uint32 lastPoll = 0;
    bool firstCountPending = true;
    /** The set list whose slots the last full round read, until its active-set-list reply (-1 none). */
    int slotsReadWithActive = -1;
    bool controlsEnabled = true;

    std::unique_ptr<SongSetListThread> worker;
    SongSetListJob workerJob = SSJ_NONE;
    bool exportSongsPending = false, exportSetListsPending = false;
    std::vector<SongRecord> deliveredSongs;
    std::vector<SetListRecord> deliveredSetLists;
    bool songClipboardFull = false;
    SongRecord songClipboard;
    bool setListClipboardFull = false;
    SetListRecord setListClipboard;

    SongsModel songsModel;
    SetListTable::SetListModel setListModel;
    juce::LookAndFeel_V4 songTableLook;

    // Widgets: any may be absent when the skin lacks its element.
    std::unique_ptr<VYXDrawableButton> btnClose, svgHelpTextLink, btnSearchClear;
    std::unique_ptr<VYXProgressBar> progressBar;
    std::unique_ptr<juce::Drawable> svgHelpText;
    std::unique_ptr<VYXLabelComponent> labelSetListsTitle, labelSetListsTitleArrow, labelNumberArrow;
    std::unique_ptr<VYXControlField> fieldSetLists, groupActiveSet, groupSections;
    std::unique_ptr<TolmFxReadout> editNumber, editName;
    std::array<std::unique_ptr<VYXPaintedButton>, SongParameterMap::setListCount> btnActiveSetList;
    std::unique_ptr<VYXLabelComponent> labelSongsTitle, labelSongsTitleArrow;
    std::unique_ptr<juce::TextEditor> editSearch;
    std::unique_ptr<VYXLabelComponent> labelHeaderArrow, labelHeaderHelp, labelSongNum, labelSongName, editSongNum, editSongName;
    std::unique_ptr<VYXLabelComponent> labelSectionNum, labelSectionName, labelSectionPreset;
    std::unique_ptr<VYXLine> lineHeader;
    std::array<SectionRow, SongValueCache::sections> rows;
    std::vector<std::unique_ptr<VYXLabelComponent>> slotNumbers;
    std::array<std::unique_ptr<juce::Label>, 2> dividers;
    std::unique_ptr<SetListTable> setListTable;
    std::unique_ptr<juce::TableListBox> songTable;
    std::unique_ptr<PickerWindowComponent> songPicker;
    juce::LookAndFeel_V4 searchLook;
    WindowEscapeKey windowEscape { *this, [this] { escapePressed(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongSetListDlg)
};
