// The memory manager's lifecycle: construction, opening a tab, switching
// tabs, closing (with its questions), a lost connection, the worker run and
// the per-tick work.
#include "manager/dialog/TolmManageDialog.h"

#include "controls/QvDropDownCtrl.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/dialog/IrImportThread.h"
#include "manager/slots/EmptySlotData.h"
#include "manager/slots/SlotCellFill.h"
#include "platform/AlertService.h"
#include "settings/LanguageFile.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/RectTextButton.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/VYXWindowSplitter.h"
#include "widgets/list/SLCStatusLine.h"
#include "widgets/list/ScrollableListCell.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// Horizontal space between neighbouring tab buttons, used by placeTabButtons.
constexpr int tabGap = 20;
// About 30 ticks a second. The same timer follows worker runs and cabinet imports.
constexpr int runTimerMs = 33;

// Indexed by the tab number, so the order must stay presets, user cabs, Plenix cabs, NAM models.
const char* const deviceListTitles[numManageTabs] = { "Presets on device", "User cabs on device",
                                                       "Plenix user cabs on device", "NAM models on device" };

// Each instruction table must have exactly four entries, because joined takes a reference to an
// array of that size and nothing else compiles.
const char* const presetInstructions[] = {
    "Drag and drop files or folders here, or use the Browser menu (above) to select and open preset banks or folders.",
    "Drag and drop presets from this browser panel into the preset memory slots (right).",
    "You can also copy/paste, reorder, delete, alphabetize, and more.", "Press SAVE to commit your changes or CLOSE to cancel."
};
const char* const cabInstructions[] = {
    ("Drag and drop files or folders here, or use the Browser menu (above) to load IRs into this panel. Only those IRs that "
     "match the current tab (Standard/Densiq or Plenix) will be loaded."),
    "Drag and drop IRs loaded here to into the \"User Cab\" memory slots (right).",
    "You can also copy/paste, re-order, or delete IRs in the User Cab memory slots.",
    "Press SAVE to commit your changes or CLOSE to cancel."
};
const char* const namInstructions[] = {
    "Drag and drop files or folders here, or use the Browser menu (above) to load NAM Captures into this panel.",
    "Drag and drop from this panel into the NAM memory slots (right).",
    "You can also copy/paste, re-order, or delete entries in the memory slots.",
    "Press SAVE to commit your changes to the hardware or CLOSE to cancel."
};

// Puts a blank line between the four paragraphs.
juce::String joined (const char* const (&lines)[4])
{
    juce::StringArray a;
    for (auto* l : lines)
        a.add (l);
    return a.joinIntoString ("\n\n");
}
} // namespace

TolmManageDialog::TolmManageDialog (const Services& s, const juce::String& section)
    : services (s), sectionName (section)
{
    // The worker has its own set of services. Whatever the caller left null there is filled from
    // the dialog's, before any worker can be created from it.
    if (services.worker.deviceManager == nullptr)
        services.worker.deviceManager = services.deviceManager;
    if (services.worker.midi == nullptr)
        services.worker.midi = services.midi;
    setBounds (0, 0, designWidth, designHeight);
    setUnscaledBounds (0, 0, designWidth, designHeight);
    juce::Component::setName ("TolmManageDialog");
    setComponentID ("TolmManageDialog");
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    buildEmptyCabData (tabs);
    // No unit has been asked yet, so the empty NAM slot is built for model 0 here. openTab builds
    // it again with the model the unit reports.
    buildEmptyNamData (tabs[namModelsTab], 0);
    applySkin();
    setVisible (false);
}

TolmManageDialog::~TolmManageDialog()
{
    // Stopped first so that no tick reaches members that are being taken apart.
    stopTimer();
    // The tooltip window is not the dialog's own and may go on living. A look-and-feel must not be
    // deleted while a component still uses it, so the window lets go of it, but only if it still
    // has this dialog's one.
    if (auto* tooltips = services.tooltipWindow ? services.tooltipWindow() : nullptr)
        if (popupLookAndFeel != nullptr && &tooltips->getLookAndFeel() == popupLookAndFeel.get())
            tooltips->setLookAndFeel (nullptr);
    // The pane is detached for the same reason before the members are destroyed.
    if (browserPane != nullptr)
        browserPane->setLookAndFeel (nullptr);
    for (auto& tab : tabs)
    {
        tab.clipboard.clear();
        tab.dropBuffer.clear();
    }
    freeCells (tabs);
}

// The factory behind startManageRun. A unit with its own worker overrides it; a null result makes
// startManageRun fail before anything has been muted or started.
std::unique_ptr<TolmManageThread> TolmManageDialog::createManageThread (const DeviceInfo& info)
{
    return std::make_unique<TolmManageThread> (info, services.worker);
}

// The fallback serves both when there is no language file and when the file lacks the id.
juce::String TolmManageDialog::languageText (int id, const char* fallback) const
{
    juce::String text;
    if (services.language != nullptr && services.language->getText (id, text))
        return text;
    return fallback;
}

// The glyph wins over the red dot. The pointer stays the dialog's property and is null when
// neither was loaded.
const juce::Drawable* TolmManageDialog::getChangeMarker() const noexcept
{
    return pendingGlyph != nullptr ? pendingGlyph.get() : redDot.get();
}

juce::Component* TolmManageDialog::findWidget (const juce::String& skinName) const
{
    // Only direct children are searched, and the first match wins. Callers have to expect null.
    for (auto* child : getChildren())
        if (child->getComponentID() == skinName)
            return child;
    return nullptr;
}

bool TolmManageDialog::hasPendingChange() const
{
    // Looking at the current tab is enough for the questions, since switchTab reverts a tab's
    // changes before leaving it.
    return tabs[(size_t) currentTab].slots.firstChangedIndex() != -1;
}

// Both kinds of polling go off and on together. openTab switches them off as its last step and
// closeManager switches them on again, so a path that leaves the manager without closeManager
// would leave the unit unpolled.
void TolmManageDialog::setPollingEnabled (bool enabled)
{
    pollingStopped = ! enabled;
    if (auto* dm = services.deviceManager)
    {
        dm->setStatusPollingEnabled (enabled, this);
        dm->setBlockPollingEnabled (enabled, this);
    }
}

//==============================================================================
void TolmManageDialog::fillCurrentTab (int& currentPreset)
{
    auto& tab = tabs[(size_t) currentTab];
    SlotFillServices fill;
    fill.deviceManager = services.deviceManager;
    fill.controls = services.controls;
    // Without settings the colours stay unset and the preset numbers keep the default offset of
    // SlotFillServices.
    if (services.settings != nullptr)
    {
        fill.colours = &services.settings->colourAssignments;
        fill.presetNumberOffset = services.settings->commSettings.presetNumberOffset;
    }
    fill.layoutNamCellTexts = [this] (SLC_ITEM& cell, const juce::String& gearType, bool holdsModel) {
        // The two texts are written to subItems[0] and subItems[1], so both entries must exist
        // first.
        cell.subItems.resize (2);
        layoutNamCellTexts (gearType, holdsModel, cell.subItems[0], cell.subItems[1]);
    };
    // The owner reads the names again and reopens the tab once they are in.
    fill.onNameCountMismatch = [this] (int kind) {
        // The argument is the kind of names that did not match, passed on unchanged to the
        // listener.
        if (listener != nullptr)
            listener->tolmManageDialogSaved (kind);
    };

    // -1 stands for no current preset. Only the presets branch replaces it, and openTab selects a
    // cell only for 0 and above.
    currentPreset = -1;
    if (currentTab == presetsTab)
    {
        title = languageText (99, "Manage Presets");
        currentPreset = fillPresetCells (tab, fill);
    }
    else if (currentTab == namModelsTab)
    {
        title = "Manage NAM";
        fillNamCells (tab, fill);
    }
    else
    {
        title = languageText (100, "Manage Cabs");
        fillCabCells (tab, currentTab, fill);
    }
    // The slots are loaded from the cells just filled, so this has to come last. From then on
    // edits go to the slots, while the cells serve as the state that revertCurrentTab returns to.
    loadSlotsFromCells (tab, currentTab);
}

// Runs both for the first opening and for every tab switch, so all state that belongs to a tab has
// to be set again here. The device info comes before the empty-slot data, that before the cells,
// and the cells before the list shows them.
void TolmManageDialog::openTab (Listener* newListener, int tab)
{
    // A number out of range is pulled to the nearest tab instead of being refused: a negative one
    // opens the first, one too high opens the last.
    currentTab = juce::jlimit (0, numManageTabs - 1, tab);
    // A waiting item id belongs to the browser contents of the tab being left and must not be
    // looked up in the new ones.
    clearPendingAudition();
    auto& state = tabs[(size_t) currentTab];

    if (deviceList != nullptr)
        deviceList->setTitle (deviceListTitles[currentTab]);
    if (browserPane != nullptr)
        browserPane->setTitle ("Computer browser");
    if (editSearch != nullptr)
        editSearch->setPlaceholder (currentTab == presetsTab ? placeholderText
                                    : currentTab == namModelsTab ? placeholderTextNam : placeholderTextCabs,
                                    placeholderColor);

    // The copy kept here picks the model for the empty-slot data below and is later handed to each
    // worker by startManageRun.
    if (services.deviceManager != nullptr)
        services.deviceManager->getDeviceInfo (deviceInfo);
    listener = newListener;

    // What an empty slot contains depends on the unit's model, so both blocks are brought up to
    // date before the cells are filled.
    refreshEmptyPresetData (tabs[presetsTab], (juce::uint8) deviceInfo.model);
    buildEmptyNamData (tabs[namModelsTab], (juce::uint8) deviceInfo.model);

    int currentPreset = -1;
    fillCurrentTab (currentPreset);
    // Has to follow the change of currentTab: it hides the controls the new tab does not offer.
    updateTabControls();
    placeTabButtons();
    updateTabButtons();
    // This enables controls without regard to the tab. Those the tab lacks stay out of reach
    // because updateTabControls has hidden them.
    setControlsEnabled (true);
    setVisible (true);
    setWantsKeyboardFocus (true);

    if (browserPane != nullptr)
    {
        browserPane->setKind (currentTab, services.settings != nullptr ? services.settings->commSettings.presetNumberOffset : 0);
        browserPane->setDeviceInfo (deviceInfo);
        browserPane->setScratchpadIndex (services.settings != nullptr ? services.settings->browserScratchpad : 0);
        // The favourites filter and auto-audition start switched off on every opening. The button
        // is brought in line below, separately, as it may exist without the pane.
        browserPane->setShowOnlyFavourites (false);
        setEmptyInstructions();
        browserPane->setAutoAudition (false);
    }
    if (btnAutoAudition != nullptr)
        btnAutoAudition->setToggleState (false, juce::dontSendNotification);

    // The panels get their places first; the splitter position is then applied within them, and
    // the browser and list are laid out from it.
    layoutPanels();

    if (windowSplitter != nullptr && services.settings != nullptr)
    {
        const auto* st = services.settings;
        // Each kind of tab remembers its own width, with both cab tabs sharing one value. A stored
        // 0 means that the pane was shut when the manager closed.
        browserFraction = currentTab == presetsTab ? st->browserSplitterPreset
                          : currentTab == namModelsTab ? st->browserSplitterNam : st->browserSplitterCab;
        windowSplitter->setPosition (browserFraction, false);
        layoutBrowserAndList();
    }

    if (deviceList != nullptr)
    {
        // 0 records that no bank shading is applied, in line with the outline being removed on the
        // next line. tick compares this value with the unit's bank size and shades again once the
        // button is on.
        appliedBankSize = 0;
        deviceList->setGroupOutline (0, {}, 0.0f);
        deviceList->setLayoutMode (0, 1);
        deviceList->setAutoColumnWidths (currentTab == namModelsTab);
        // The list needs its items before the search runs over them and before the current preset
        // can be selected.
        deviceList->setItems (state.cells);
        runSearch ({});
        if (currentPreset >= 0)
            deviceList->selectItemById (currentPreset, true);
    }

    if (btnKpBank != nullptr)
    {
        // Bank shading applies to presets alone, so the button starts off and is hidden on the
        // other tabs.
        btnKpBank->setToggleState (false, juce::dontSendNotification);
        btnKpBank->setVisible (currentTab == presetsTab);
    }
    // JUCE expects a component to be showing when it grabs the focus, so this is skipped while the
    // window is not on screen.
    if (deviceList != nullptr && isShowing())
        deviceList->grabKeyboardFocus();

    if (dropdownJumpTo != nullptr)
    {
        // Every entry is named by its running number, so two jump points with the same label still
        // have different names. The value they carry is the slot index to jump to.
        juce::StringArray labels, names;
        for (int i = 0; i < state.jumpPoints.size(); ++i)
        {
            names.add (juce::String (i + 1));
            labels.add (state.jumpPoints[i].label);
        }
        dropdownJumpTo->clearItems();
        for (int i = 0; i < state.jumpPoints.size(); ++i)
            dropdownJumpTo->addItemIfNew (names[i], labels[i], state.jumpPoints[i].slotIndex);
        if (! state.jumpPoints.isEmpty())
            dropdownJumpTo->setSelectedIndex (0, false);
        // A tab without jump points shows no dropdown rather than an empty one.
        dropdownJumpTo->setVisible (! state.jumpPoints.isEmpty());
    }

    // The flag is set on the first opening even when the notice is switched off or there is no
    // language file, so a later opening or a tab switch does not bring it up.
    const bool firstOpen = ! initialWarningShown;
    initialWarningShown = true;
    if (firstOpen && services.settings != nullptr && services.settings->promptManagerLoad && services.language != nullptr)
        platform::AlertService::get().showNotice (platform::AlertService::Icon::none, title,
                                                  languageText (54, "This tool allows you to to cut/copy/paste, drag-and-drop, "
                                                                    "swap, import/export, clear, rename, audition and more.\n\n"
                                                                    "Making backups with Vantrel-Bot is recommended before "
                                                                    "working with critical data."));

    // Left to the end, after the tab has been read and shown. The unit stays unpolled until
    // closeManager.
    setPollingEnabled (false);
}

void TolmManageDialog::setEmptyInstructions()
{
    if (browserPane == nullptr)
        return;
    browserPane->setEmptyInstructions (currentTab == presetsTab ? joined (presetInstructions)
                                       : currentTab == namModelsTab ? joined (namInstructions)
                                                                    : joined (cabInstructions));
}

// Lines the visible tab buttons up from the right edge of the presets button, so that a hidden tab
// leaves no hole. With that edge at 120 and a user cabs button 80 wide, the button sits at 140 and
// ends at 220; without Plenix cabs the NAM button then goes to 240.
void TolmManageDialog::placeTabButtons()
{
    auto* presets = tabButtons[presetsTab].get();
    // Without a presets button the row starts from the left edge of the content area.
    int right = presets != nullptr ? presets->getRight() : contentRect.getX();
    auto* dm = services.deviceManager;
    // These conditions must match the visibility set in updateTabButtons. Otherwise a visible
    // button would not be placed, or a hidden one would take up space.
    const bool shown[numManageTabs] = { true, true, dm != nullptr && dm->supportsPlenixCabs(),
                                        dm != nullptr && dm->supportsNamModels() };
    for (int t = userCabsTab; t < numManageTabs; ++t)
        if (auto* b = tabButtons[(size_t) t].get(); b != nullptr && shown[t])
        {
            b->setTopLeftPosition (right + tabGap, b->getY());
            right = b->getRight();
        }
}

void TolmManageDialog::updateTabButtons()
{
    auto* dm = services.deviceManager;
    for (int t = 0; t < numManageTabs; ++t)
        if (auto* b = tabButtons[(size_t) t].get())
        {
            // Set without a notification, as the button only shows the tab and must not trigger
            // another switch.
            b->setToggleState (t == currentTab, juce::dontSendNotification);
            b->setUseOverColours (t != currentTab && t != namModelsTab);
            if (t == plenixCabsTab)
                b->setVisible (dm != nullptr && dm->supportsPlenixCabs());
            else if (t == namModelsTab)
                b->setVisible (dm != nullptr && dm->supportsNamModels());
        }
}

void TolmManageDialog::updateTabControls()
{
    const bool cabTab = currentTab == userCabsTab || currentTab == plenixCabsTab;
    // Any of these widgets can be missing, so each is checked before it is used.
    for (auto* c : std::initializer_list<juce::Component*> { cabAuditionLabel.get(), cabScratchpad.get(), cabArrowScratchpad.get() })
        if (c != nullptr)
        {
            c->setEnabled (cabTab);
            c->setVisible (cabTab);
        }
    const bool namAudition = services.deviceManager != nullptr && services.deviceManager->canSendNamModels();
    // The same rule as canAudition: only the NAM tab depends on the unit.
    const bool audition = currentTab != namModelsTab || namAudition;
    for (auto* c : std::initializer_list<juce::Component*> { btnAutoAudition.get(), btnHelp.get() })
        if (c != nullptr)
        {
            c->setEnabled (audition);
            c->setVisible (audition);
        }
    // The pane hears of it only on the NAM tab; on the others the answer is false even if the unit
    // could take a model.
    if (browserPane != nullptr)
        browserPane->setNamAuditionAvailable (currentTab == namModelsTab && namAudition);
}

void TolmManageDialog::setControlsEnabled (bool enabled)
{
    // The flag keeps the state for the dialog's other code, since the single widgets may be
    // missing.
    controlsEnabled = enabled;
    // The tab buttons are listed one by one, so a new tab has to be added by hand or its button
    // would stay usable during a run.
    for (auto* c : std::initializer_list<juce::Component*> {
             deviceList.get(), editSearch.get(), btnSearchClear.get(), btnCloseSmallX.get(), btnRefresh.get(), btnSave.get(),
             browserPane.get(), btnAutoAudition.get(), btnHelp.get(), cabScratchpad.get(), cabArrowScratchpad.get(),
             btnKpBank.get(), tabButtons[0].get(), tabButtons[1].get(), tabButtons[2].get(), tabButtons[3].get() })
        if (c != nullptr)
            c->setEnabled (enabled);
}

//==============================================================================
void TolmManageDialog::revertCurrentTab()
{
    auto& tab = tabs[(size_t) currentTab];
    // The changed slots are collected before the first one is reverted, because reverting alters
    // the very marks they are found by.
    juce::Array<int> changed;
    tab.slots.collectChangedIndices (changed);
    for (auto index : changed)
        revertSlotFromCell (tab, index);
}

void TolmManageDialog::switchTab (int tab)
{
    // The current tab and numbers out of range change nothing, but the buttons are still brought
    // up to date below.
    if (tab != currentTab && tab >= 0 && tab < numManageTabs)
    {
        if (! hasPendingChange())
            openTab (listener, tab);
        else if (platform::AlertService::get().askTitled (platform::AlertService::Icon::warning, title,
                                                          "Warning: your unsaved changes will be discarded when switching tabs."
                                                          "\n\nDo you want to switch tabs?",
                                                          { "OK", "Cancel" })
                 == 0)
        {
            // The changes have to be undone while currentTab still names the tab being left;
            // openTab moves it.
            revertCurrentTab();
            openTab (listener, tab);
        }
    }
    // Also needed when the user cancels: a click may have toggled the new tab's button, and this
    // puts the mark back on the tab that stays open.
    updateTabButtons();
}

// True means the manager may close. With an active run that also means that the run has been
// stopped; with unsaved changes it only means that the user agreed to lose them. The run is asked
// about first and alone.
bool TolmManageDialog::confirmClose()
{
    auto& alerts = platform::AlertService::get();
    if (isRunActive())
    {
        // The run is held while the question is open, so that it does not go on changing presets
        // while the user decides.
        run.get()->setPaused (true);
        // Without a language file nothing is asked: a run is stopped and pending changes are given
        // up.
        if (services.language != nullptr)
        {
            const int k = (int) run.getKind();
            // The kind's number picks the text: up to 3 uses 70 for saving, 4 to 6 use 71 for
            // reading, and anything higher uses 72 for the amp reset. Kind 5, for example, gets
            // 71. Renumbering TolmManageJobKind would change which question appears.
            const int id = k <= 3 ? 70 : k <= 6 ? 71 : 72;
            const char* fallback = id == 70 ? "Manage save operation in progress.\nCanceling now will not undo any operations "
                                              "that have already been completed.\n\nDo you want to stop operations and close now?"
                                   : id == 71 ? "Manage is querying the data necessary to complete the operation.\nNo changes are "
                                                "being made to the TQ5 at this time.\n\nDo you want to stop operations and close now?"
                                              : "Amp Reset operation in progress.\nDo you want to stop operations and close now?";
            if (alerts.askTitled (platform::AlertService::Icon::warning, title, languageText (id, fallback), { "OK", "Cancel" }) != 0)
            {
                // Cancelling lets the run continue from where it was held.
                run.get()->setPaused (false);
                return false;
            }
        }
        stopRunForClose();
        return true;
    }
    if (hasPendingChange() && services.language != nullptr)
        return alerts.askTitled (platform::AlertService::Icon::warning, title,
                                 languageText (56, "Warning: your unsaved changes will be discarded.\n\nDo you want to close?"),
                                 { "OK", "Cancel" })
               == 0;
    return true;
}

// Ends a run without its usual follow-up. The timer is stopped first, so no later tick reports
// this run as finished and manageRunFinished is not called for it.
void TolmManageDialog::stopRunForClose()
{
    if (! run.exists())
        return;
    stopTimer();
    run.stop();
    if (progressBar != nullptr)
        progressBar->setVisible (false);
}

// Returns false only when the user declines; then the run and the changes are untouched. Otherwise
// the order matters: questions first, then settings, which are read from widgets still holding
// their values, then the slots and cells, and last the refreshes and the listener.
bool TolmManageDialog::closeManager()
{
    if (services.browserChooser != nullptr && services.browserChooser->isVisible())
        services.browserChooser->closeDialog (true);
    // Decided once, so that the questions here and the refreshes further down rest on the same
    // answer. closeAsLinkLost makes it false even while the link is up.
    const bool connected = ! closingAsLinkLost && services.midi != nullptr && services.midi->isConnected();
    if (connected && ! confirmClose())
        return false;
    // confirmClose has already stopped the run when connected. Without a link there is nobody to
    // ask, so the run is simply ended.
    if (! connected)
        stopRunForClose();
    // An import's results are for slots that are about to be dropped.
    stopIrImport();

    if (browserPane != nullptr)
    {
        // Only the cab tabs offer a choice of scratchpad, so only they may overwrite the stored
        // one.
        if (services.settings != nullptr && (currentTab == userCabsTab || currentTab == plenixCabsTab))
            services.settings->browserScratchpad = browserPane->getScratchpadIndex();
        browserPane->clearSearch();
        browserPane->clearEntries (true);
    }
    if (windowSplitter != nullptr && services.settings != nullptr)
    {
        // A shut pane is stored as its position at the edge. On the next opening toggleBrowserPane
        // finds 0 in browserFraction and falls back to the default width.
        const double position = windowSplitter->getPosition();
        auto* st = services.settings;
        (currentTab == presetsTab ? st->browserSplitterPreset
         : currentTab == namModelsTab ? st->browserSplitterNam : st->browserSplitterCab) = position;
    }

    // All tabs are emptied, not just the current one, so nothing left on a clipboard survives into
    // the next opening.
    for (int t = 0; t < numManageTabs; ++t)
    {
        tabs[(size_t) t].slots.reset (t, 0);
        tabs[(size_t) t].clipboard.clear();
        tabs[(size_t) t].pending.reset();
    }
    clearSearch();
    if (deviceList != nullptr)
        deviceList->deleteAllCells();
    // Comes after the list has dropped its own cells, which were set up from these items.
    freeCells (tabs);
    clearPendingAudition();

    setWantsKeyboardFocus (false);
    setVisible (false);

    if (connected && services.deviceManager != nullptr)
    {
        // The unit holds what the run left in it, not the preset the main
        // window showed before: it is read again (first, so that the window
        // shows it before the names come in).
        if (run.hasLoadedPresets())
            services.deviceManager->queueReloadPreset();
        // The saved flag is set by markSlotSaved, so names are read again only if at least one
        // slot was written. The cab tabs queue no refresh here.
        if (tabs[presetsTab].saved)
            services.deviceManager->queueRefreshPresetNames();
        if (tabs[namModelsTab].saved)
            services.deviceManager->queueRefreshNamModels();
    }
    // Only now, because the refreshes above still had to read these flags.
    for (auto& tab : tabs)
        tab.saved = false;
    run.forgetLoadedPresets();
    if (listener != nullptr)
        listener->tolmManageDialogClosed();
    // The counterpart to the last step of openTab. It runs on every path that really closes,
    // connected or not.
    setPollingEnabled (true);
    return true;
}

void TolmManageDialog::connectionLost()
{
    // A manager that is not visible has nothing open to close or keep.
    if (isVisible())
        closeKeepingUnsavedChanges ("The unit was disconnected.");
}

void TolmManageDialog::closeAsLinkLost()
{
    // While this is set, closeManager behaves as if the link were gone: it asks nothing and queues
    // no reads. The setter puts the old value back on leaving, so a later normal close asks again.
    const juce::ScopedValueSetter<bool> asLost (closingAsLinkLost, true);
    if (isVisible())
        closeKeepingUnsavedChanges ("TQ5-Edit was asked to quit.");
}

//==============================================================================
bool TolmManageDialog::startManageRun (TolmManageJobKind kind, const std::vector<TolmManageJob>& jobs)
{
    // Runs and cabinet imports exclude each other. They share the one timer, and timerCallback
    // looks at an import only while no run exists.
    if (run.exists() || irImports.exists())
        return false;
    auto worker = createManageThread (deviceInfo);
    if (worker == nullptr)
        return false;
    // The queue is emptied before the jobs go in, so the worker does exactly what the caller
    // listed, in that order.
    worker->clearJobs();
    for (const auto& job : jobs)
        worker->addJob (job.index, job.value, job.data, job.nameChanged, job.name);
    // The unit stays quiet while the run changes presets under the player.
    switchRemoteMute (true);
    // The mute was switched on before the thread could touch the unit, so a failed start has to
    // take it back here.
    if (! worker->startJob (kind))
    {
        switchRemoteMute (false);
        return false;
    }
    // The worker now belongs to run, and the local pointer is empty from here on.
    run.begin (std::move (worker), kind, jobs);
    setControlsEnabled (false);
    if (progressBar != nullptr)
    {
        progressBar->progress = 0.0;
        progressBar->setVisible (true);
    }
    // Started only after run has taken the worker; a tick that found no run would stop the timer
    // again.
    startTimer (runTimerMs);
    return true;
}

bool TolmManageDialog::isRunActive() const
{
    // Not the same as run.exists(): a run whose thread has ended still exists until timerCallback
    // has done its last follow-up.
    return run.isActive();
}

bool TolmManageDialog::waitForStoppedRuns (int timeoutMs)
{
    return run.waitForStopped (timeoutMs);
}

// One tick does the same steps in a fixed order: free workers that have ended, follow the slots,
// then either show the progress or wind the run up. Without a run the tick serves a cabinet
// import, and with neither it stops the timer.
void TolmManageDialog::timerCallback()
{
    run.freeEnded();
    irImports.freeEnded();
    if (! run.exists())
    {
        if (irImports.exists())
            irImportTick();
        else
            stopTimer();
        return;
    }
    // Read before the slots are followed: a thread seen ended has set its
    // last done flag, so this tick's follow-up is the run's last.
    const bool running = run.isActive();
    // Done on the last tick as well, so slots finished just before the thread ended are still
    // marked before the run is wound up.
    if (run.marksSlots())
        markFinishedSlots();
    if (running)
    {
        juce::String text;
        // The worker fills in the text together with the fraction, so both describe the same
        // moment.
        const double fraction = run.get()->getProgress (text);
        if (progressBar != nullptr)
        {
            progressBar->progress = fraction;
            progressBar->setStatusText (text);
        }
        return;
    }
    // Stopped before manageRunFinished, which may bring up a message: no further tick can then
    // find the same ended run and finish it twice.
    stopTimer();
    setControlsEnabled (true);
    switchRemoteMute (false);
    if (progressBar != nullptr)
    {
        progressBar->progress = 0.0;
        progressBar->setStatusText ({});
        progressBar->setVisible (false);
    }
    // The run must still exist at this point. storeLibraryBlocks, for one, takes the worker out of
    // it and stores nothing when there is no run. Only afterwards is the run dropped.
    manageRunFinished (run.getKind());
    run.end();
}

// Makes the first selected cell the waiting audition. With several cells selected only that one
// counts, and with none selected the waiting item is dropped. Nothing is sent here; that happens
// on the next tick.
void TolmManageDialog::browserSelectionChanged()
{
    auto* browser = dynamic_cast<BrowserListComponent*> (browserPane.get());
    auto* list = browser != nullptr ? browser->getListCtrl() : nullptr;
    auto* cell = list != nullptr ? list->getFirstSelectedCell() : nullptr;
    if (cell != nullptr)
        audition.select (cell->getItemId());
    else
        audition.clear();
}

void TolmManageDialog::clearPendingAudition()
{
    audition.clear();
}

void TolmManageDialog::auditionSelectedBrowserItem()
{
    // This is called on every tick, so it leaves before building the callbacks when nothing waits.
    if (! audition.get().pending)
        return;
    auto* browser = dynamic_cast<BrowserListComponent*> (browserPane.get());
    TolmManageAudition::Step step;
    step.deviceManager = services.deviceManager;
    step.tab = currentTab;
    step.scratchpad = getScratchpadIndex();
    // The lambda holds a plain pointer to the pane. That works because step is used up within this
    // call and not kept.
    step.findItem = [browser] (int itemId) -> const BROWSER_DATA* { return browser != nullptr ? browser->getItem (itemId) : nullptr; };
    // Conversion goes through makeSlotData, so a cabinet is auditioned in the same form that the
    // dialog makes for a slot.
    step.convertCab = [this] (const BROWSER_DATA& item, juce::MemoryBlock& out) { return makeSlotData (item, out); };
    step.presetPasted = [this]
    {
        // The edit buffer now holds the auditioned preset, so no device slot is shown as the
        // current one any more.
        if (deviceList != nullptr)
            deviceList->clearCurrentCell();
    };
    audition.step (step);
}

// Without a device manager there is nothing to mute, so the callers need no check of their own.
void TolmManageDialog::switchRemoteMute (bool on)
{
    if (services.deviceManager != nullptr)
        services.deviceManager->setRemoteMute (on);
}

// The window's regular work, apart from the run timer. A pending audition is stepped here, which
// is what retries one the device manager turned down.
void TolmManageDialog::tick()
{
    // The button follows the pane's actual width, so it is also right after the splitter was
    // dragged by hand.
    if (btnBrowserPanel != nullptr)
        btnBrowserPanel->setToggleState (browserPane != nullptr && browserPane->getWidth() > 0, juce::dontSendNotification);
    auditionSelectedBrowserItem();
    updateNamMetadataPanel();
    // What follows only concerns the visible window; the audition and the metadata panel above are
    // served before this check.
    if (! isVisible())
        return;
    updateSelectionStatus();
    // Shading is applied again only when the bank size differs from the one last applied, not on
    // every tick. The size is the low 16 bits of the value: 0x10080 & 0xFFFF gives 0x80, or 128.
    if (btnKpBank != nullptr && btnKpBank->getToggleState() && services.settings != nullptr
        && (services.settings->unitCommand67Value & 0xFFFF) != appliedBankSize)
        applyBankShading (true);
}
