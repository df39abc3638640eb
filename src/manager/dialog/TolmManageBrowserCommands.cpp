// The browser pane's commands: what the Browser and scratchpad menus, the
// pane's buttons and the application's keys ask of the manager.

#include "manager/dialog/TolmManageDialog.h"

#include "device/state/manager/TrevDeviceManager.h"
#include "manager/browser/BrowserListComponent.h"
#include "model/vocabulary/CommandId.h"
#include "platform/AlertService.h"
#include "settings/LanguageTextId.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXWindowSplitter.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// The pane is held as its base type, but most commands need the list's own methods. The result is
// null both without a pane and for a pane of another type, so each caller checks it and then does
// nothing or returns a neutral value.
BrowserListComponent* browserOf (const std::unique_ptr<ManageBrowserPane>& pane)
{
    return dynamic_cast<BrowserListComponent*> (pane.get());
}

constexpr int id (LanguageTextId textId) noexcept { return static_cast<int> (textId); }

const char* const presetHelp =
    "Double clicking a preset in the browser pane automatically sends it to the TQ5 for auditioning. Auditioned "
    "presets are sent to temporary memory. Nothing is stored when you audition.\n\nAuto-Audition allows you to "
    "single click or use the up/down arrows on your computer keyboard to make auditioning even easier -- especially "
    "with a guitar in your hands.";
const char* const cabHelp =
    "Double clicking a cab in the browser pane automatically sends it to the TQ5 for auditioning. A cab is auditioned "
    "in a \"Scratchpad\" -- temporary memory designed exactly for this purpose.\n\n\"Audition To\" determines which "
    "Scratchpad will be used.\n\nAuto-Audition allows you to single click or use the up/down arrows on your computer "
    "keyboard to make auditioning even easier -- especially with a guitar in your hands.";
const char* const namHelp =
    "Double clicking a NAM model in the browser pane automatically sends it to the device for auditioning. A NAM model "
    "is auditioned in the NAM \"Scratchpad\" -- temporary memory designed exactly for this purpose. Nothing is stored "
    "when you audition.\n\nTo hear it, select \"TEMP\" (the scratchpad) as the NAM Player block's model.\n\n"
    "Auto-Audition allows you to single click or use the up/down arrows on your computer keyboard to make auditioning "
    "even easier -- especially with a guitar in your hands.";
} // namespace

//==============================================================================
void TolmManageDialog::toggleBrowserPane()
{
    if (browserPane == nullptr || windowSplitter == nullptr)
        return;
    // Width is the only record of the pane being open, so a pane the user dragged shut counts as
    // hidden and the next toggle opens it.
    if (browserPane->getWidth() > 0)
    {
        // The position has to be read before the splitter goes to 0.0, or there would be no width
        // to come back to.
        browserFraction = windowSplitter->getPosition();
        windowSplitter->setPosition (0.0, true);
        return;
    }
    double fraction = browserFraction;
    // A remembered 0.0 means the pane was already shut when its position was stored. Using it
    // would leave the toggle without effect, so the splitter's default is taken, or a third of the
    // width when that default is not above zero.
    if (fraction == 0.0)
        fraction = windowSplitter->getDefaultPosition() > 0.0 ? windowSplitter->getDefaultPosition() : 1.0 / 3.0;
    // Outside 0..1 (nothing stored yet) the splitter takes its default.
    windowSplitter->setPosition (fraction, true);
}

// The mode holds only while the list has as many items as when it was sorted. After sorting 40
// items with mode 3 this returns 3; once a scan adds one, 41 no longer equals 40 and it returns 0,
// for no known order.
int TolmManageDialog::getBrowserSortMode() const
{
    return getBrowserItemCount (false) == browserSortedCount ? browserSortMode : 0;
}

void TolmManageDialog::setBrowserSortMode (int mode)
{
    auto* browser = browserOf (browserPane);
    // Modes are 1 alphabetical, 2 order added, 3 date and 4 file name, as performBrowserCommand
    // passes them. 0 is what getBrowserSortMode reports for unsorted and cannot be asked for.
    if (browser == nullptr || mode < 1 || mode > 4)
        return;
    browser->sortItems (mode);
    browserSortMode = mode;
    // Counted right after sorting: this number is what getBrowserSortMode compares with later.
    browserSortedCount = getBrowserItemCount (false);
}

int TolmManageDialog::getScratchpadIndex() const { return browserPane != nullptr ? browserPane->getScratchpadIndex() : 0; }

void TolmManageDialog::selectScratchpad (int index)
{
    // The index is zero based and a negative one becomes 0. There is no upper limit here.
    index = juce::jmax (0, index);
    if (browserPane != nullptr)
        browserPane->setScratchpadIndex (index);
    if (cabScratchpad != nullptr)
    {
        // The label counts from one, so index 2 reads " Scratchpad 3". The qualified call picks
        // the setName of VYXEffectParam, and the repaint is asked for separately.
        cabScratchpad->VYXEffectParam::setName (juce::String::formatted (" Scratchpad %d", index + 1));
        cabScratchpad->repaint();
    }
}

bool TolmManageDialog::canAudition() const
{
    // Only NAM models depend on what the unit can do; the other tabs offer auditioning even
    // without a device manager.
    if (currentTab != namModelsTab)
        return true;
    return services.deviceManager != nullptr && services.deviceManager->canSendNamModels();
}

bool TolmManageDialog::isAutoAuditionOn() const
{
    auto* browser = browserOf (browserPane);
    return browser != nullptr && browser->getAutoAudition();
}

void TolmManageDialog::setAutoAudition (bool on)
{
    // Switching on is turned into off where the tab cannot audition. Pane and button both get this
    // result rather than the request, so they always agree.
    const bool flag = on && canAudition();
    if (browserPane != nullptr)
        browserPane->setAutoAudition (flag);
    // No notification is sent, so setting the button from code does not come back as a click.
    if (btnAutoAudition != nullptr)
        btnAutoAudition->setToggleState (flag, juce::dontSendNotification);
}

bool TolmManageDialog::isShowingOnlyFavorites() const
{
    auto* browser = browserOf (browserPane);
    return browser != nullptr && browser->isShowingOnlyFavorites();
}

void TolmManageDialog::setShowOnlyFavorites (bool on)
{
    if (auto* browser = browserOf (browserPane))
        browser->setShowOnlyFavorites (on);
}

void TolmManageDialog::markSelectedFavorites (int mode)
{
    if (auto* browser = browserOf (browserPane))
        browser->markSelectedFavorites (mode);
}

void TolmManageDialog::clearFavorites()
{
    if (auto* browser = browserOf (browserPane))
        browser->clearFavorites();
}

// The mode's sign decides: above zero selects all cells, zero selects none, below zero flips each
// cell.
void TolmManageDialog::selectBrowserItems (int mode)
{
    auto* browser = browserOf (browserPane);
    auto* list = browser != nullptr ? browser->getListCtrl() : nullptr;
    if (list == nullptr)
        return;
    for (int i = 0; i < list->getNumCells(); ++i)
    {
        auto* cell = list->getCell (i);
        // The list may have no cell at an index below its count, so gaps are skipped.
        if (cell == nullptr)
            continue;
        bool selected = cell->isSelected();
        if (mode < 0)
        {
            juce::String text, subText;
            cell->getTexts (text, subText);
            // An empty cell is never selected by flipping.
            selected = (text.isNotEmpty() || subText.isNotEmpty()) && ! selected;
        }
        else
            selected = mode > 0;
        // Only cells whose state changes are set and repainted, which keeps a long list from being
        // redrawn in full.
        if (selected != cell->isSelected())
        {
            cell->setSelected (selected);
            cell->repaint();
        }
    }
}

void TolmManageDialog::clearBrowserEntries (bool all)
{
    if (auto* browser = browserOf (browserPane))
    {
        if (all)
            browser->clearAllItems();
        else
            browser->clearSelectedEntries();
    }
}

int TolmManageDialog::getBrowserItemCount (bool selectedOnly) const
{
    auto* browser = browserOf (browserPane);
    return browser != nullptr ? browser->getItemCount (selectedOnly) : 0;
}

void TolmManageDialog::showInFolder()
{
    if (auto* browser = browserOf (browserPane))
        browser->showSelectedInFolder();
}

void TolmManageDialog::openBrowserFiles()
{
    if (auto* browser = browserOf (browserPane))
        browser->openFiles();
}

void TolmManageDialog::saveBrowserSelectionAs()
{
    if (auto* browser = browserOf (browserPane))
        browser->saveAsBank();
}

void TolmManageDialog::openBrowserFolder (const juce::StringArray& paths)
{
    // The list of paths is empty when the call comes from CMD_BROWSER_OPEN_FOLDER, which names no
    // folder itself.
    if (auto* browser = browserOf (browserPane))
        browser->scanPaths (paths, false);
}

void TolmManageDialog::showAuditionHelp()
{
    // Without a language file no help appears on any tab, not even on the NAM tab, whose text does
    // not come from that file.
    if (services.language == nullptr)
        return;
    juce::String helpTitle, message;
    if (currentTab == presetsTab)
    {
        helpTitle = languageText (id (LanguageTextId::BROWSER_HELP_TITLE_PRESETS), "Preset Audition Help");
        message = languageText (id (LanguageTextId::BROWSER_HELP_PRESETS), presetHelp);
    }
    else if (currentTab == namModelsTab)
    {
        helpTitle = "NAM Audition Help";
        message = namHelp;
    }
    else
    {
        helpTitle = languageText (id (LanguageTextId::BROWSER_HELP_TITLE_CABS), "Cab Audition Help");
        message = languageText (id (LanguageTextId::BROWSER_HELP_CABS), cabHelp);
    }
    // An empty text in the language file replaces the built-in one, and then no notice is shown.
    if (message.isNotEmpty())
        platform::AlertService::get().showNotice (platform::AlertService::Icon::info, helpTitle, message);
}

//==============================================================================
bool TolmManageDialog::performBrowserCommand (int commandId)
{
    // The scratchpad commands come in two id ranges, handled before the switch. Ids in the first
    // map directly to an index: CMD_AUDITION_TO_SCRATCHPAD_1 gives 0.
    if (commandId >= CMD_AUDITION_TO_SCRATCHPAD_1 && commandId <= CMD_AUDITION_TO_SCRATCHPAD_4)
    {
        selectScratchpad (commandId - CMD_AUDITION_TO_SCRATCHPAD_1);
        return true;
    }
    if (commandId >= CMD_AUDITION_TO_SCRATCHPAD_5 && commandId <= CMD_AUDITION_TO_SCRATCHPAD_16)
    {
        // The second range carries on where the first ends: CMD_AUDITION_TO_SCRATCHPAD_5 gives 0 +
        // 4 = 4, the fifth scratchpad.
        selectScratchpad (commandId - CMD_AUDITION_TO_SCRATCHPAD_5 + 4);
        return true;
    }
    // True means the id belongs to the browser pane, even when the command found no pane to work
    // on. False tells the caller that the id is not handled here.
    switch (commandId)
    {
        case CMD_BROWSER_SHOW_HIDE: toggleBrowserPane(); return true;
        case CMD_BROWSER_OPEN_FOLDER: openBrowserFolder ({}); return true;
        case CMD_BROWSER_OPEN_BANK: openBrowserFiles(); return true;
        case CMD_BROWSER_SAVE_BANK_AS: saveBrowserSelectionAs(); return true;
        case CMD_BROWSER_SELECT_ALL: selectBrowserItems (1); return true;
        case CMD_BROWSER_SELECT_NONE: selectBrowserItems (0); return true;
        case CMD_BROWSER_SELECT_INVERSE: selectBrowserItems (-1); return true;
        case CMD_BROWSER_MARK_FAVORITES: markSelectedFavorites (1); return true;
        case CMD_BROWSER_UNMARK_FAVORITES: markSelectedFavorites (0); return true;
        // The favourite modes are 1 to mark, 0 to unmark and 2 to toggle. They differ from
        // selectBrowserItems, where -1 is the flip.
        case CMD_BROWSER_TOGGLE_FAVORITES: markSelectedFavorites (2); return true;
        case CMD_BROWSER_CLEAR_FAVORITES: clearFavorites(); return true;
        // This and the auto-audition command are toggles: the new state is the opposite of what
        // the pane reports now.
        case CMD_BROWSER_FAVORITES_ONLY: setShowOnlyFavorites (! isShowingOnlyFavorites()); return true;
        case CMD_BROWSER_AUTO_AUDITION: setAutoAudition (! isAutoAuditionOn()); return true;
        case CMD_BROWSER_AUDITION_HELP: showAuditionHelp(); return true;
        case CMD_BROWSER_AUDITION:
            if (auto* browser = browserOf (browserPane))
                browser->activateSelectedItem();
            return true;
        case CMD_BROWSER_CLEAR_SELECTED_ENTRIES: clearBrowserEntries (false); return true;
        case CMD_BROWSER_CLEAR_ALL_ENTRIES: clearBrowserEntries (true); return true;
        case CMD_BROWSER_SORT_ALPHABETICALLY: setBrowserSortMode (1); return true;
        case CMD_BROWSER_SORT_ORDER_ADDED: setBrowserSortMode (2); return true;
        case CMD_BROWSER_SORT_BY_DATE: setBrowserSortMode (3); return true;
        case CMD_BROWSER_SORT_BY_FILE_NAME: setBrowserSortMode (4); return true;
        case CMD_BROWSER_SHOW_IN_FOLDER: showInFolder(); return true;
        default: return false;
    }
}
