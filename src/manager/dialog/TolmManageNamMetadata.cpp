// NAM metadata on the NAM tab: the panel that shows the one model selected in
// the list with the focus, and the gear text and icons of every NAM cell.

#include "manager/dialog/TolmManageDialog.h"

#include "controls/NamGearText.h"
#include "controls/NamMetadataInfo.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "files/nam/NamModel.h"
#include "manager/browser/BrowserListComponent.h"
#include "manager/browser/scan/BrowserListModel.h"
#include "skin/ImageDepot.h"
#include "widgets/list/ScrollableListCell.h"
#include "widgets/list/SLC_ITEM.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// Shows the metadata of the one selected NAM model in the panel and puts gear text and icons into
// NAM cells. updateNamMetadataPanel picks the list or the browser by focus, describes the
// selection and reads metadata only if that differs from what is shown. Slots go through
// fillNamSelection and getNamMetadata for both panel and cells, where data pending in the slot
// comes before the device manager's cached record. namFocusSide, shownNamSelection and
// namPanelRefresh last between calls, and layoutPanels resets them.
const char* const emptyName = "<EMPTY>";

// Where the skin leaves the gear icons in the image depot.
const char* const ampIconKey = ImageDepot::namGearAmpKey;
const char* const cabIconKey = ImageDepot::namGearCabKey;
const char* const pedalIconKey = ImageDepot::namGearPedalKey;
const char* const genericIconKey = ImageDepot::namGearModelKey;

// Cached bytes are compared only when both sides have a valid record. Pending data counts by flags
// and size, not by content; namPanelRefresh is the way to force a fresh read regardless.
bool sameSelection (const TolmManageDialog::NamSelection& a, const TolmManageDialog::NamSelection& b)
{
    return a.side == b.side && a.valid == b.valid && a.index == b.index && a.name == b.name && a.itemFlags == b.itemFlags
           && a.dataSize == b.dataSize && a.cachedValid == b.cachedValid && (! a.cachedValid || a.cached.bytes == b.cached.bytes);
}

// The focus usually sits on a child such as a cell or an editor, so any descendant counts as well
// as the component itself.
bool holdsFocus (const juce::Component* outer, const juce::Component* focused)
{
    return outer != nullptr && focused != nullptr && (focused == outer || outer->isParentOf (focused));
}
} // namespace

void TolmManageDialog::fillNamSelection (const ScrollableListCell* cell, int slot, NamSelection& out)
{
    // Resets every field, including a side the caller has set, so this serves list slots only. It
    // comes before the check, so a missing cell or a negative slot leaves no old values behind.
    out = {};
    if (cell == nullptr || slot < 0)
        return;
    out.valid = true;
    out.index = slot;
    juce::String number, name;
    cell->getTexts (number, name);
    out.name = name.trim();
    if (const auto* item = tabs[namModelsTab].slots.getItem (slot))
    {
        out.itemFlags = item->flags;
        out.dataSize = (juce::int64) item->data.getSize();
    }
    // The cache is asked only for a named slot with no data of its own that was not cleared.
    // Otherwise a cleared or replaced slot would still show the model it held before.
    if (out.name != emptyName && out.dataSize == 0 && (out.itemFlags & SlotCleared) == 0 && services.deviceManager != nullptr)
        out.cachedValid = services.deviceManager->getNamModelMetadata (slot, out.cached);
}

bool TolmManageDialog::getNamMetadata (const NamSelection& selection, NamModelRecord& out)
{
    if (! selection.valid)
        return false;
    // For side 1 the index is a browser item id, not a slot number.
    if (selection.side == 1)
    {
        auto* browser = dynamic_cast<BrowserListComponent*> (browserPane.get());
        auto* item = browser != nullptr ? browser->getItem (selection.index) : nullptr;
        return item != nullptr && readBrowserItemNamMetadata (*item, out);
    }
    if (selection.name == emptyName)
        return false;
    const auto* item = tabs[namModelsTab].slots.getItem (selection.index);
    if (item != nullptr && ! item->data.isEmpty())
    {
        auto model = std::make_unique<NamModelData>();
        // Filled by the decoder but not used; the slot comes from the selection, not from the
        // address inside the dump.
        juce::uint8 bank = 0;
        juce::uint16 slot = 0;
        // Pending data that cannot be decoded ends the search here. Falling back to the cached
        // record would describe a model that the pending data replaces.
        if (! NamModel::readFromSysEx (item->data, *model, bank, slot) || model->valid == 0)
            return false;
        out = model->head;
        return true;
    }
    if (! selection.cachedValid)
        return false;
    out = selection.cached;
    return true;
}

void TolmManageDialog::updateNamMetadataPanel()
{
    if (namMetadataPanel == nullptr || ! isVisible() || ! namMetadataPanel->isVisible() || currentTab != namModelsTab)
        return;
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // When neither pane holds the focus the last side is kept, so clicking a button or the search
    // field does not switch the panel to another model.
    if (holdsFocus (browserPane.get(), focused))
        namFocusSide = 1;
    else if (holdsFocus (deviceList.get(), focused))
        namFocusSide = 0;

    NamSelection selection;
    selection.side = namFocusSide;
    if (namFocusSide == 1)
    {
        auto* browser = dynamic_cast<BrowserListComponent*> (browserPane.get());
        auto* list = browser != nullptr ? browser->getListCtrl() : nullptr;
        // With none or several cells selected the selection stays invalid, and the panel is
        // cleared further down.
        auto* cell = list != nullptr && list->getNumSelectedCells() == 1 ? list->getFirstSelectedCell() : nullptr;
        if (const auto* item = cell != nullptr ? browser->getItem (cell->getItemId()) : nullptr)
        {
            selection.valid = true;
            selection.index = item->id;
            selection.name = browser->getDisplayName (*item);
            selection.dataSize = (juce::int64) item->data.getSize();
        }
    }
    else if (deviceList != nullptr && deviceList->getNumSelectedCells() == 1)
    {
        const auto* cell = deviceList->getFirstSelectedCell();
        fillNamSelection (cell, deviceList->getCellIndex (cell->getRow(), cell->getColumn()), selection);
    }

    if (! namPanelRefresh && sameSelection (selection, shownNamSelection))
        return;
    namPanelRefresh = false;
    // Remembered before the read, so a model without readable metadata is not read again on every
    // call, only when the selection changes or a refresh is asked for.
    shownNamSelection = selection;
    NamModelRecord metadata;
    if (getNamMetadata (selection, metadata))
        namMetadataPanel->setMetadata (selection.name, metadata);
    else
        namMetadataPanel->clear();
}

void TolmManageDialog::layoutNamCellTexts (const juce::String& gearType, bool holdsModel, SlcSubItem& text, SlcSubItem& icons) const
{
    namgear::TextStyle style;
    // Without an image depot the icons stay at their defaults and the text is still laid out.
    if (auto* depot = services.imageDepot)
    {
        style.amp = depot->getDrawable (ampIconKey);
        style.cab = depot->getDrawable (cabIconKey);
        style.pedal = depot->getDrawable (pedalIconKey);
        style.generic = depot->getDrawable (genericIconKey);
    }
    style.justification = juce::Justification::right;
    namgear::layoutText (gearType, holdsModel, style, text, icons);
}

void TolmManageDialog::updateNamCellMetadata (ScrollableListCell& cell)
{
    if (currentTab != namModelsTab || deviceList == nullptr)
        return;
    NamSelection selection;
    fillNamSelection (&cell, deviceList->getCellIndex (cell.getRow(), cell.getColumn()), selection);
    NamModelRecord metadata;
    const bool holdsModel = getNamMetadata (selection, metadata);
    SlcSubItem text, icons;
    // The gear type is cut to the record's text size; a cell without a model passes an empty
    // string with holdsModel false.
    layoutNamCellTexts (holdsModel ? metadata.getGearType().substring (0, NamModelRecord::textSize) : juce::String(),
                        holdsModel, text, icons);
    // Sub-item 0 is the text and 1 the icons, the same order in which decorateBrowserNamCell
    // appends them.
    cell.setSubItem (0, text);
    cell.setSubItem (1, icons);
}

void TolmManageDialog::decorateBrowserNamCell (const BROWSER_DATA& item, SLC_ITEM& cell)
{
    auto* browser = dynamic_cast<BrowserListComponent*> (browserPane.get());
    // The item passed in serves for its id and type; the gear type is read from the browser's own
    // entry with that id. Entries that are gone or not NAM files get no sub-items.
    auto* own = browser != nullptr ? browser->getItem (item.id) : nullptr;
    if (own == nullptr || (item.type != BROWSER_ITEM_NAM_FILE && item.type != BROWSER_ITEM_NAM_SYSEX))
        return;
    bool found = false;
    const auto gearType = BrowserListModel::getNamGearType (*own, found);
    SlcSubItem text, icons;
    layoutNamCellTexts (gearType, found, text, icons);
    // Both are added even when no gear type was found, so every NAM row has the same sub-items.
    cell.subItems.push_back (std::move (text));
    cell.subItems.push_back (std::move (icons));
}
