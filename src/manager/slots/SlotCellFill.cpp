/*
 * Turns what the device manager knows about presets, cabinets and NAM models into list cells, then
 * derives the slot records from those cells. A fill empties the tab first, so without a device
 * manager it leaves no cells and returns -1. loadSlotsFromCells has to follow the fill, because it
 * sizes the slot list by the cells and copies their name, colour and badge. The cells also serve
 * as the unedited state that revertSlotFromCell goes back to, so reverting works only until
 * freeCells is called.
 */
#include "manager/slots/SlotCellFill.h"

#include "settings/ColorAssignmentTable.h"
#include "controls/TrevControlManager.h"
#include "device/link/messages/DeviceModels.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "manager/slots/SlotLabels.h"

namespace
{
constexpr int presetColourType = 0;
constexpr int cabinetColourType = 11;
constexpr int namColourType = 60;

/** The names the unit stores are at most 31 printable ASCII characters. */
constexpr int maxSlotNameLength = 31;

const juce::String& printableAscii()
{
    // Built once, on the first call, and then shared by all cells through the reference.
    static const juce::String chars = []
    {
        juce::String s;
        for (char c = 0x20; c <= 0x7E; ++c)
            s += juce::String::charToString ((juce::juce_wchar) c);
        return s;
    }();
    return chars;
}

/** A cell with what every tab's cells share. */
std::unique_ptr<SLC_ITEM> makeCell (const juce::String& label, const juce::String& name, int id, int colourType,
                                    const SlotFillServices& services)
{
    auto cell = std::make_unique<SLC_ITEM>();
    cell->text = label;
    // Trimmed here because the colour lookup below and the later tests for "<EMPTY>" use this
    // text.
    cell->subText = name.trim();
    cell->id = id;
    cell->renamable = true;
    cell->hasRenameRestrictions = true;
    cell->renameMaxLength = maxSlotNameLength;
    cell->renameAllowedChars = printableAscii();
    cell->dragDropEnabled = true;
    cell->dropKind1Allowed = cell->dropKind2Allowed = cell->dropKind3Allowed = true;
    cell->textBackground = true;
    // Without a colour table the colour is 0, which is fully transparent.
    const auto colour = services.colours != nullptr ? services.colours->getColor (colourType, cell->subText) : 0u;
    cell->textBackgroundColour = juce::Colour (colour);
    return cell;
}

void giveBadge (SLC_ITEM& cell, int kind, const TrevControlManager* controls)
{
    ItemKindCaption caption;
    // A kind without a caption leaves the badge hidden, and copyFromCell then records the
    // resolution as -1.
    if (controls == nullptr || ! controls->getItemKindCaption (kind, caption))
        return;
    cell.badge.shown = true;
    cell.badge.text = caption.text;
    cell.badge.colour = juce::Colour (caption.colour);
    cell.badge.accessibleText = caption.word;
    cell.badge.value = caption.kind;
}

bool holdsNamModel (const juce::String& name)
{
    const auto trimmed = name.trim();
    return trimmed.isNotEmpty() && trimmed != "<EMPTY>";
}

/** A tab about to be filled has no cells and no jump points; the device manager, or null. */
TrevDeviceManager* startFill (ManageTabState& tab, const SlotFillServices& services)
{
    tab.cells.clear();
    tab.jumpPoints.clearQuick();
    return services.deviceManager;
}

int expectedPresetCount (TrevDeviceManager& manager)
{
    DeviceInfo info;
    // The -1 can't equal a number of names, so unknown device information is reported as a
    // mismatch too.
    if (! manager.getDeviceInfo (info))
        return -1;
    SystemInfo system;
    const bool haveSystem = manager.getSysInfo (system);
    // The count can be worked out without system information; null tells the function that there
    // is none.
    return presetCountForModel (info, haveSystem ? &system : nullptr);
}
} // namespace

bool areCabResolutionsKnown (TrevDeviceManager& manager)
{
    return manager.isConnected() && manager.isIdentified() && manager.hasCabinetCodes();
}

int fillPresetCells (ManageTabState& tab, const SlotFillServices& services)
{
    auto* manager = startFill (tab, services);
    if (manager == nullptr)
        return -1;

    int current = -1;
    // Set again on failure, so that a value the call may have left behind is not returned as the
    // current preset.
    if (! manager->getCurrentPresetNumber (current))
        current = -1;
    juce::StringArray names;
    manager->getPresetNames (names, false);

    // A mismatch is only reported: the cells below follow the names actually received.
    if (names.size() != expectedPresetCount (*manager) && services.onNameCountMismatch)
        services.onNameCountMismatch (presetsTab);

    const auto labels = makePresetLabels (services.presetNumberOffset, names.size());
    tab.cells.ensureStorageAllocated (names.size());
    for (int i = 0; i < names.size(); ++i)
        tab.cells.add (makeCell (labels[i], names[i], i, presetColourType, services).release());
    return current;
}

int fillCabCells (ManageTabState& tab, int tabNumber, const SlotFillServices& services)
{
    // Asked once before the loops, so all cells of this fill agree on whether badges are shown.
    // The null test comes first because the check takes a reference.
    const bool resolutionsKnown = services.deviceManager != nullptr && areCabResolutionsKnown (*services.deviceManager);
    auto* manager = startFill (tab, services);
    if (manager == nullptr)
        return -1;

    juce::Array<int> banks;
    manager->listWritableCabinetBanks (tabNumber == userCabsTab, tabNumber == plenixCabsTab, false, banks);
    for (int j = 0; j < banks.size(); ++j)
    {
        const int bankId = banks[j];
        juce::StringArray names;
        juce::Array<int> kinds, numbers;
        manager->getCabinetBank (bankId, names, kinds, numbers);
        // Banks are numbered from 1 for the labels, while j counts from 0.
        const auto labels = makeCabLabels (tabNumber, j + 1, banks.size(), names.size());
        for (int slot = 0; slot < names.size(); ++slot)
        {
            // The id joins bank and slot: bank 2, slot 5 gives 2 * 1024 + 5 = 2053. Ids stay
            // distinct as long as a bank has no more than 1024 slots.
            auto cell = makeCell (labels[slot], names[slot], bankId * 1024 + slot, cabinetColourType, services);
            // The list of kinds may be shorter than the list of names; slots beyond its end get no
            // badge.
            if (resolutionsKnown && cell->subText != "<EMPTY>" && slot < kinds.size())
                giveBadge (*cell, kinds[slot], services.controls);
            tab.cells.add (cell.release());
        }
    }

    // Done after the loop because the jump points need the total number of cells over all banks.
    if (tabNumber == userCabsTab)
        tab.jumpPoints = makeUserCabJumpPoints (banks.size(), tab.cells.size());
    return -1;
}

int fillNamCells (ManageTabState& tab, const SlotFillServices& services)
{
    auto* manager = startFill (tab, services);
    if (manager == nullptr)
        return -1;

    std::vector<NamModelRecord> models;
    manager->getNamModels (models);
    const int count = (int) models.size();
    if (manager->getNumNamSlots() != count && services.onNameCountMismatch)
        services.onNameCountMismatch (4);

    const auto labels = makeNamLabels (count);
    for (int i = 0; i < count; ++i)
    {
        const auto& model = models[(size_t) i];
        auto cell = makeCell (labels[i], model.getName(), i, namColourType, services);
        const auto metadata = model.getText (NamModelRecord::gearType);
        const bool holdsModel = holdsNamModel (cell->subText);
        // Both sub-items have to exist before the layout callback or the fallback below writes to
        // them.
        cell->subItems.resize (2);
        if (services.layoutNamCellTexts)
            services.layoutNamCellTexts (*cell, metadata, holdsModel);
        else
            cell->subItems[0].text = holdsModel ? metadata.trim() : juce::String();
        tab.cells.add (cell.release());
    }
    return -1;
}

namespace
{
void copyFromCell (DeviceSlotItem& item, const SLC_ITEM& cell)
{
    item.name = cell.subText.trim();
    item.hasColour = cell.textBackground;
    item.colour = cell.textBackgroundColour.getARGB();
    // A badge's value counts only while it is shown; otherwise -1 stands for no resolution.
    item.resolution = cell.badge.shown ? cell.badge.value : -1;
}
} // namespace

void loadSlotsFromCells (ManageTabState& tab, int tabNumber)
{
    // Resetting first gives one unmarked item per cell, so an item's index equals its cell's index
    // and edits from before are dropped.
    tab.slots.reset (tabNumber, tab.cells.size());
    for (int i = 0; i < tab.cells.size(); ++i)
        if (auto* item = tab.slots.getItem (i))
            copyFromCell (*item, *tab.cells.getUnchecked (i));
}

bool revertSlotFromCell (ManageTabState& tab, int index)
{
    if (index < 0 || index >= tab.cells.size())
        return false;
    // The pointer stays valid through the calls below, since clearSlot resets the item in place
    // and doesn't replace it.
    auto* item = tab.slots.getItem (index);
    if (item == nullptr)
        return false;
    // Under the list's lock, as every change of a mark is.
    tab.slots.clearSlot (index);
    // clearSlot has freed the edited data but left the cleared mark, which would have the slot
    // written as empty; this removes it. The cell's values are copied last because clearSlot wipes
    // the name, colour and resolution.
    tab.slots.clearFlags (index);
    copyFromCell (*item, *tab.cells.getUnchecked (index));
    return true;
}

void freeCells (ManageTabState& tab)
{
    // The slot records and jump points stay; without cells, revertSlotFromCell returns false for
    // every index.
    tab.cells.clear();
}

void freeCells (ManageTabStates& tabs)
{
    for (auto& tab : tabs)
        freeCells (tab);
}
