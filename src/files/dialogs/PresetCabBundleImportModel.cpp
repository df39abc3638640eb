// The import dialog's table: its rows over the working map, the cells, the
// chosen locations, and the picker each row opens in its Save mode.
#include "files/dialogs/PresetCabBundleImport.h"

#include "controls/TrevControlManager.h"
#include "device/link/framing/LinkUtilities.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "manager/picker/PickerWindowComponent.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "settings/TrevGlobalConfiguration.h"

namespace
{
// The ids start at 1 because a JUCE table header does not accept 0 as a column id. cellText,
// paintCell and cellClicked all choose by these values.
enum Column { itemColumn = 1, nameColumn, pickColumn, saveToColumn, contentsColumn };

// Cuts to 32 characters first and trims afterwards, so a record whose first 32 characters are
// blanks also reads as "<EMPTY>". openNamPicker compares with that exact text to grey a slot.
juce::String namName (const NamModelRecord& record)
{
    const auto name = record.getName().substring (0, 32).trim();
    return name.isEmpty() ? juce::String ("<EMPTY>") : name;
}

// The offset is for display only: with an offset of 1, location 5 is shown as 0006 while the map
// and the picker ids keep 5. Without settings the numbers start at 0.
int presetBase (const TrevGlobalConfiguration* settings)
{
    return settings != nullptr ? settings->commSettings.presetNumberOffset : 0;
}

// The id is what the picker hands back for a chosen item, so each caller must pass a value that
// setRowTarget can take as a location. Grey changes the colour of the name alone, not of the
// label.
SLC_ITEM pickerItem (const juce::String& label, const juce::String& name, int id, bool grey)
{
    SLC_ITEM item;
    item.text = label;
    item.subText = name.trim();
    item.id = id;
    if (grey)
    {
        item.subTextColourOverride = true;
        item.overrideSubTextColour = juce::Colour (PresetCabBundleImport::greyName);
    }
    return item;
}
} // namespace

// The picker is shared, so it is closed only while it is showing for this model; a picker opened
// for another listener stays up. The weak reference is null if the picker went first.
PresetCabBundleImport::BundleModel::~BundleModel()
{
    if (auto* shown = picker.get(); shown != nullptr && shown->isShowingFor (this))
        shown->hidePicker();
}

bool PresetCabBundleImport::BundleModel::isPlenixCab (const CabData& cab)
{
    const auto* d = static_cast<const juce::uint8*> (cab.data.getData());
    // The size is tested before any byte is read, so empty data gives false. Data that opens with
    // this four-byte message header is decided by byte 5 alone and never reaches the word test
    // below.
    const auto size = cab.data.getSize();
    if (size >= 6 && d[0] == 0xF0 && d[1] == 0x00 && d[2] == 0x01 && d[3] == 0x74)
        return d[5] == 0x5A;
    if (size < 68)
        return false;
    // Puts the word together from its bytes, lowest first, so the result does not depend on the
    // host's byte order: bytes 64 to 67 of 00 00 01 00 give 0x10000. The 68 bytes required above
    // are the end of this word.
    const auto word = (juce::uint32) d[64] | ((juce::uint32) d[65] << 8) | ((juce::uint32) d[66] << 16) | ((juce::uint32) d[67] << 24);
    return word == 0x10000;
}

// Rows hold indices into map.cabs and map.nams, so they must be rebuilt whenever those lists
// change. New rows start without a target; the selected flags in the map are left as they are.
void PresetCabBundleImport::BundleModel::buildRows()
{
    rows.clear();
    if (presetImportable)
    {
        BundleRow preset;
        preset.isPreset = true;
        rows.push_back (preset);
    }

    // The first item with a given file leads the row and later ones become its members. Files A,
    // B, A give two rows: item 0 with member 2, and item 1 alone. Marking item 2 as taken keeps it
    // from starting a third row.
    std::vector<bool> taken (map.cabs.size(), false);
    for (size_t i = 0; i < map.cabs.size(); ++i)
    {
        if (taken[i])
            continue;
        BundleRow row;
        row.cabIndex = (int) i;
        for (size_t j = i + 1; j < map.cabs.size(); ++j)
            if (! taken[j] && map.cabs[j].file == map.cabs[i].file)
            {
                taken[j] = true;
                row.members.push_back ((int) j);
            }
        rows.push_back (row);
    }

    // NAM items are grouped among themselves, after all cabinets, so a row never mixes the two
    // kinds.
    std::vector<bool> namTaken (map.nams.size(), false);
    for (size_t i = 0; i < map.nams.size(); ++i)
    {
        if (namTaken[i])
            continue;
        BundleRow row;
        row.namIndex = (int) i;
        for (size_t j = i + 1; j < map.nams.size(); ++j)
            if (! namTaken[j] && map.nams[j].file == map.nams[i].file)
            {
                namTaken[j] = true;
                row.members.push_back ((int) j);
            }
        rows.push_back (row);
    }
}

// Switches rows and map items together, since the table draws from hasTarget while the map carries
// its own selected flags. Locations are not touched, so they have to be written to the map
// separately.
void PresetCabBundleImport::BundleModel::setAllTargets (bool on)
{
    for (auto& r : rows)
        r.hasTarget = on;
    // The preset stays off when it cannot be imported, even when everything else is switched on.
    map.importPreset = on && presetImportable;
    for (auto& c : map.cabs)
        c.selected = on;
    for (auto& n : map.nams)
        n.selected = on;
}

// Takes the id of a picked item: a preset location, a NAM slot, or bank * 1024 + number for a
// cabinet. The row and its map items change together; the caller repaints the table.
void PresetCabBundleImport::BundleModel::setRowTarget (int rowIndex, int location)
{
    if (! juce::isPositiveAndBelow (rowIndex, (int) rows.size()))
        return;
    auto& row = rows[(size_t) rowIndex];
    row.hasTarget = true;
    if (row.isPreset)
    {
        map.preset.location = location;
        map.importPreset = true;
        return;
    }
    // Every item sharing the file gets the same location, so the slots of the preset that use one
    // cabinet keep pointing to one place.
    std::vector<int> items { row.cabIndex >= 0 ? row.cabIndex : row.namIndex };
    items.insert (items.end(), row.members.begin(), row.members.end());
    for (int i : items)
    {
        if (row.cabIndex >= 0)
        {
            auto& c = map.cabs[(size_t) i];
            c.selected = true;
            // Undoes the packing of openCabPicker: location 2053 gives bank 2 and number 5, as 2 *
            // 1024 + 5 = 2053.
            c.bank = location >> 10;
            c.number = location & 0x3ff;
        }
        else
        {
            auto& n = map.nams[(size_t) i];
            n.slot = location;
            n.selected = true;
        }
    }
}

// Counts rows, not map items: a cabinet shared by three items counts once.
int PresetCabBundleImport::BundleModel::countSelectedLocations() const
{
    return (int) std::count_if (rows.begin(), rows.end(), [] (const BundleRow& r) { return r.hasTarget; });
}

juce::String PresetCabBundleImport::BundleModel::cellText (int rowIndex, int column) const
{
    if (! juce::isPositiveAndBelow (rowIndex, (int) rows.size()))
        return {};
    const auto& row = rows[(size_t) rowIndex];
    // buildRows gives a row exactly one kind, so when it is neither a preset nor a cabinet, nam is
    // set and the branches below may use it without a test.
    const CabData* cab = row.cabIndex >= 0 ? &map.cabs[(size_t) row.cabIndex] : nullptr;
    const NamData* nam = row.namIndex >= 0 ? &map.nams[(size_t) row.namIndex] : nullptr;
    auto* dm = services.deviceManager;

    switch (column)
    {
        case itemColumn:
            return juce::String::formatted ("%3d", rowIndex + 1) + (row.isPreset ? " Preset" : cab != nullptr ? " IR" : " NAM");
        case nameColumn:
            return row.isPreset ? map.preset.name.trim() : cab != nullptr ? cab->name : nam->name;
        case saveToColumn:
        {
            // The location is shown whether or not the row has a target yet; only the PICK cell
            // tells the two apart.
            if (row.isPreset)
                return juce::String::formatted ("%04d", map.preset.location + presetBase (services.settings));
            // NAM slots count from 0 in the map and from 1 on screen, so slot 0 reads 001.
            if (nam != nullptr)
                return juce::String::formatted ("%03d", nam->slot + 1);
            juce::String text;
            formatCabinetSlotName (cab->bank, cab->number, text);
            return text;
        }
        case contentsColumn:
        {
            // This column names what the unit holds now at the row's location, not what the bundle
            // brings. It stays empty without a device manager.
            juce::String name;
            if (dm == nullptr)
                return name;
            if (row.isPreset)
                dm->getPresetName (map.preset.location, name);
            else if (cab != nullptr)
            {
                // The call needs somewhere to put the kind, but only the name is used here.
                int kind = 255;
                dm->getCabName (cab->bank, cab->number, name, kind);
            }
            else
            {
                NamModelRecord record;
                name = dm->getNamModelMetadata (nam->slot, record) ? namName (record) : juce::String ("<EMPTY>");
            }
            return name;
        }
        default:
            return {};
    }
}

void PresetCabBundleImport::BundleModel::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    // Counted from 1, the first, third, ... rows are the odd ones.
    g.fillAll (selected ? rowColorSelected : (row % 2 == 0 ? rowColorOdd : rowColorEven));
}

void PresetCabBundleImport::BundleModel::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    // JUCE may ask for cells beyond the last row, so the index is checked before rows is read.
    if (! juce::isPositiveAndBelow (row, (int) rows.size()))
        return;
    g.setFont (font);
    if (column != pickColumn)
    {
        g.setColour (fontColour);
        g.drawText (cellText (row, column), 4, 0, width - 8, height, juce::Justification::centredLeft, true);
        return;
    }
    const bool target = rows[(size_t) row].hasTarget;
    // The pill is as wide as its text plus 8 pixels and keeps 2 pixels free above and below. It is
    // only a drawing: cellClicked accepts a click anywhere in the column.
    const auto pill = juce::Rectangle<float> (1.0f, 2.0f, std::ceil (font.getStringWidthFloat ("PICK")) + 8.0f, (float) height - 4.0f);
    g.setColour (target ? pickClrUnlockBg : pickClrLockBg);
    g.fillRoundedRectangle (pill, 2.0f);
    g.setColour (target ? pickClrUnlockName : pickClrLockName);
    g.drawText ("PICK", pill, juce::Justification::centred, false);
}

void PresetCabBundleImport::BundleModel::cellClicked (int row, int column, const juce::MouseEvent&)
{
    if (column == pickColumn)
        returnKeyPressed (row);
}

void PresetCabBundleImport::BundleModel::cellDoubleClicked (int row, int, const juce::MouseEvent&) { returnKeyPressed (row); }

// Each open function calls this right after showPicker. The picker is used without a null test,
// which returnKeyPressed has already made.
void PresetCabBundleImport::BundleModel::putPickerInSaveMode (int colourType)
{
    auto* shown = picker.get();
    pickerShown = true;
    shown->setManageButtonVisible (false);
    shown->setSaveCancelVisible (true);
    shown->setRefreshButtonVisible (true);
    shown->setPinned (false);
    if (auto* window = dynamic_cast<PickerWindowComponent*> (shown))
    {
        window->setQuickJumpVisible (true);
        window->setPushpinVisible (false);
    }
    shown->setColourAssignment (true, colourType);
}

void PresetCabBundleImport::BundleModel::openPresetPicker()
{
    juce::StringArray names, labels;
    if (services.deviceManager != nullptr)
        services.deviceManager->getPresetNames (names, false);
    buildNumberedList (presetBase (services.settings), names.size(), {}, "  ", labels);
    std::vector<SLC_ITEM> items;
    // The id is the list index, which is the preset location itself; the display offset goes into
    // the labels only.
    for (int i = 0; i < names.size(); ++i)
        items.push_back (pickerItem (labels[i], names[i], i, names[i].trim() == "<EMPTY>"));
    picker.get()->showPicker (this, items, {}, map.preset.location, true, {});
    putPickerInSaveMode (0);
}

void PresetCabBundleImport::BundleModel::openCabPicker (const BundleRow& row)
{
    auto* dm = services.deviceManager;
    const auto& first = map.cabs[(size_t) row.cabIndex];
    // Packs bank and number as the item ids below do, so that the current location can be found
    // among them: bank 3, number 7 is 3079.
    const int current = first.bank * 1024 + first.number;
    juce::Array<int> banks;
    // Exactly one of the first two flags is on, depending on whether the row's cabinet is a Plenix
    // one. Without a device manager the list stays empty, so the loop below never uses a null
    // pointer.
    if (dm != nullptr)
        dm->listWritableCabinetBanks (! isPlenixCab (first), isPlenixCab (first), false, banks);

    // The items of all banks form one list, and pickerBanks records how many belong to each. Both
    // must be filled in the same bank order.
    std::vector<SLC_ITEM> items;
    std::vector<PickerBank> pickerBanks;
    for (int bank : banks)
    {
        juce::String longName, shortName;
        dm->getCabinetBankName (bank, false, longName);
        dm->getCabinetBankName (bank, true, shortName);
        juce::StringArray names, labels;
        juce::Array<int> codes, numbers;
        dm->getCabinetBank (bank, names, codes, numbers);
        buildNumberedList (1, names.size(), shortName + ".", "  ", labels);
        for (int slot = 0; slot < names.size(); ++slot)
        {
            const int id = slot + bank * 1024;
            const bool empty = names[slot].trim() == "<EMPTY>";
            // An empty slot is greyed unless it is the row's current location.
            auto item = pickerItem (labels[slot], names[slot], id, empty && id != current);
            if (! empty && names[slot].isNotEmpty() && services.controls != nullptr)
                services.controls->applyItemKindBadge (&item, codes[slot]);
            items.push_back (item);
        }
        // The bank's entries fill its 1,024 places; a shorter list leaves the rest out.
        pickerBanks.push_back ({ longName, names.size() });
    }
    picker.get()->showPicker (this, items, pickerBanks, current, false, {});
    putPickerInSaveMode (11);
}

void PresetCabBundleImport::BundleModel::openNamPicker (const BundleRow& row)
{
    std::vector<NamModelRecord> models;
    if (services.deviceManager != nullptr)
        services.deviceManager->getNamModels (models);
    const int current = map.nams[(size_t) row.namIndex].slot;
    juce::StringArray labels;
    buildNumberedList (1, (int) models.size(), {}, "  ", labels);
    std::vector<SLC_ITEM> items;
    // The position in the list serves as the slot number, both as the id that setRowTarget stores
    // and in the comparison with the current slot.
    for (int i = 0; i < (int) models.size(); ++i)
    {
        const auto name = namName (models[(size_t) i]);
        items.push_back (pickerItem (labels[i], name, i, name == "<EMPTY>" && i != current));
    }
    picker.get()->showPicker (this, items, {}, current, false, {});
    putPickerInSaveMode (60);
}

// The one way into the pickers, for the return key, a click on PICK, a double click and the
// reopening after a refresh. The null test here covers the open functions, which use the picker
// unchecked.
void PresetCabBundleImport::BundleModel::returnKeyPressed (int row)
{
    if (picker.get() == nullptr || ! juce::isPositiveAndBelow (row, (int) rows.size()))
        return;
    // Set before the picker opens, because a later choice or refresh arrives without a row and is
    // applied to this one.
    currentRow = row;
    const auto& r = rows[(size_t) row];
    if (r.isPreset)
        openPresetPicker();
    else if (r.cabIndex >= 0)
        openCabPicker (r);
    else
        openNamPicker (r);
}

void PresetCabBundleImport::BundleModel::repaintTable()
{
    if (table != nullptr)
        table->repaint();
}

// Serves two broadcasters: the device manager, whose finished refreshes renew an open picker, and
// the picker, which reports a choice, a refresh request or a dismissal.
void PresetCabBundleImport::BundleModel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* shown = picker.get();
    if (source == services.deviceManager && services.deviceManager != nullptr)
    {
        const int event = services.deviceManager->getEvent();
        // Only a picker this row left open shows the new names: a refresh
        // after the picker was closed must not open it again.
        const bool names = event == DME_REFRESH_PRESET_NAMES_FINISHED || event == DME_REFRESH_CAB_NAMES_FINISHED
                           || event == DME_REFRESH_NAM_MODELS_FINISHED;
        if (names && pickerShown && shown != nullptr && shown->isShowingFor (this))
        {
            // Opening the row again collects the names afresh from the device manager; the items
            // already in the picker are copies made before the refresh.
            shown->hidePicker();
            returnKeyPressed (currentRow);
        }
        return;
    }
    if (shown == nullptr || source != shown)
        return;

    int value = 0;
    const int event = shown->getPickedValue (value);
    if (event == PickerWindow::chosen)
    {
        setRowTarget (currentRow, value);
        shown->hidePicker();
        repaintTable();
    }
    else if (event == PickerWindow::refresh)
    {
        if (juce::isPositiveAndBelow (currentRow, (int) rows.size()) && services.deviceManager != nullptr)
        {
            const auto& r = rows[(size_t) currentRow];
            if (r.isPreset)
                services.deviceManager->queueRefreshPresetNames();
            else if (r.cabIndex >= 0)
                services.deviceManager->queueRefreshCabinetNames (false);
            else
                services.deviceManager->queueRefreshNamModels();
        }
    }
    else
    {
        shown->hidePicker();
    }
    // Read back from the picker, since a refresh request leaves it open and the device manager
    // branch needs the flag to still be set when the names arrive.
    pickerShown = shown->isPickerShowing();
}
