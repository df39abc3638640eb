/*
 * Lets the user give each preset, cabinet and NAM model of a bundle a location on the unit, then
 * queues the write. showBundle fills model.map, has filterItems fit it to the connected unit,
 * builds the table rows from it and starts listening to the device manager. autoPick,
 * useCurrentLocations and the picker choose targets, and updateSelectionLabel enables Import once
 * there is one. startImport only queues the work; the manager's change message later leads to
 * finishImport, which closes the dialog and asks for fresh names. hideDialog empties the map, so
 * whatever is needed from it must be read before that call.
 */
#include "files/dialogs/PresetCabBundleImport.h"

#include "device/link/messages/DeviceModels.h"
#include "controls/PickerWindow.h"
#include "files/dialogs/DialogSkin.h"
#include "skin/SkinAttributes.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/SkinManager.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include <map>

namespace
{
const char* const sectionName = "PresetCabBundleImport";
// Stands in when the skin gives no note text. showBundle puts the model name of the bundle's unit
// in place of %MODEL%, or "another device" when that name is empty.
const char* const defaultNote = "This bundle was exported from %MODEL%: its preset can't be imported to this device, "
                                "but its IRs and NAM models can.";

using dialogskin::colourAttribute;
bool isEmptyCabName (const juce::String& name) { return name == "<EMPTY>" || name == "EMPTY"; }

/** The first slot at or after start whose cached name reads empty; -1 for none. */
int findEmptyCabSlot (TrevDeviceManager& dm, int bank, int start)
{
    // The codes and numbers are filled by the same call but not needed here. A bank for which no
    // names come back gives -1, so autoPick passes over it as if it were full.
    juce::StringArray names;
    juce::Array<int> codes, numbers;
    dm.getCabinetBank (bank, names, codes, numbers);
    for (int i = juce::jmax (0, start); i < names.size(); ++i)
        if (isEmptyCabName (names[i].trim()))
            return i;
    return -1;
}

// Both callers go on only for the answer 0, which they read as OK, so the order of these two
// entries matters.
const juce::StringArray okCancel { "OK", "Cancel" };
} // namespace

// Tells filterItems how many cabinet slots one block of the unit has. For a model not listed the
// answer is 0, and then no empty cabinet is kept, since no slot index is below 0.
int PresetCabBundleImport::cabSlotsPerBlock (int model)
{
    switch (model)
    {
        case 8: case 17: case 18: case 20: return 2;
        case 16: return 4;
        default: return 0;
    }
}

// The first number of a row is the connected unit, the others are the bundle models it also reads,
// and -1 fills a row with one such model. A connected 6 takes presets of 3, but 3 has no row of
// its own, so a connected 3 refuses those of 6.
bool PresetCabBundleImport::acceptsPresetsOf (int connected, int bundle)
{
    // Which models' presets a unit reads, as the device manager translates
    // dumps: not symmetric.
    static const int related[][3] = {
        { 5, 10, -1 }, { 6, 3, 7 }, { 7, 3, 6 }, { 10, 5, -1 }, { 16, 17, 18 }, { 17, 16, 18 }, { 18, 16, 17 },
    };
    // A unit reads its own presets whether or not it has a row, as with 8 or 20.
    if (connected == bundle)
        return true;
    for (const auto& r : related)
        if (r[0] == connected && (r[1] == bundle || r[2] == bundle))
            return true;
    return false;
}

// Builds the dialog hidden and without data. It does not listen to the device manager until
// showBundle registers it.
PresetCabBundleImport::PresetCabBundleImport (const Services& s) : services (s), model (s)
{
    setComponentID ("PresetCabBundleImport");
    setBounds (0, 0, designWidth, designHeight);
    setUnscaledBounds (0, 0, designWidth, designHeight);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    setVisible (false);
    buildFromSkin();
}

PresetCabBundleImport::~PresetCabBundleImport()
{
    // The header holds a bare pointer to headerLook, a member of this dialog. Letting go of it
    // here means the order in which the members are destroyed does not matter.
    if (itemTable != nullptr)
        itemTable->getHeader().setLookAndFeel (nullptr);
    // The manager would otherwise keep pointers to this dialog and its model and call them after
    // they are gone.
    stopListening();
    removeAllChildren();
}

// Works without a skin too: the panel then measures 1140 by 700, the colours keep their defaults
// and the table exists, but there are no buttons or labels.
void PresetCabBundleImport::buildFromSkin()
{
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName (sectionName) : nullptr;
    const int w = section != nullptr ? section->getIntAttribute ("width", 1140) : 1140;
    const int h = section != nullptr ? section->getIntAttribute ("height", 700) : 700;
    panel = { designWidth / 2 - w / 2, designHeight / 2 - h / 2, w, h };
    // Leaves a strip of 27 pixels above for the title and an edge of 1 pixel on the other three
    // sides. In a panel 700 high the inner part is 672 high and runs from 27 to 699.
    innerPanel = { panel.getX() + 1, panel.getY() + 27, w - 2, h - 28 };
    if (section != nullptr)
    {
        panelColour = colourAttribute (*section, "dialogColor", panelColour);
        innerColour = colourAttribute (*section, "viewportColor", innerColour);
    }

    // The table must exist before the widgets are read, because readWidget sets its bounds without
    // a null check and readTableModel sets its colours.
    itemTable = std::make_unique<juce::TableListBox> ("itemTable", &model);
    itemTable->getHeader().setLookAndFeel (&headerLook);
    model.table = itemTable.get();
    auto& header = itemTable->getHeader();
    // With neither the sortable nor the draggable flag, the rows stay in the model's order and the
    // columns in the order added here.
    const int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable;
    header.addColumn ("ITEM", 1, 100, 30, -1, flags);
    header.addColumn ("NAME", 2, 400, 30, -1, flags);
    header.addColumn ("PICK", 3, 80, 30, -1, flags);
    header.addColumn ("SAVE TO", 4, 100, 30, -1, flags);
    header.addColumn ("CURRENT CONTENTS (Will be Overwritten)", 5, 400, 30, -1, flags);
    itemTable->setRowHeight (24);
    itemTable->setWantsKeyboardFocus (true);
    addAndMakeVisible (*itemTable);

    if (section != nullptr)
        for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
            readWidget (*widget);
}

void PresetCabBundleImport::HeaderLook::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&,
                                                               const juce::String& name, int, int width, int height,
                                                               bool over, bool down, int)
{
    if (over || down)
        g.fillAll (juce::Colour (0xff3a3b41));
    g.setColour (text);
    g.setFont (font);
    // In a column 100 wide the text runs from 6 to 96 and is cut with an ellipsis, which keeps it
    // clear of the divider drawn at 99.
    g.drawText (name, 6, 0, width - 10, height, juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xff45474d));
    g.fillRect (width - 1, 4, 1, height - 8);
}

// Each colour passes its present value as the default, so an attribute the skin leaves out changes
// nothing.
void PresetCabBundleImport::readTableModel (const juce::XmlElement& w)
{
    model.rowColorEven = colourAttribute (w, "rowColorEven", model.rowColorEven);
    model.rowColorOdd = colourAttribute (w, "rowColorOdd", model.rowColorOdd);
    model.rowColorSelected = colourAttribute (w, "rowColorSelected", model.rowColorSelected);
    model.pickClrLockBg = colourAttribute (w, "pickClrLockBg", model.pickClrLockBg);
    model.pickClrLockName = colourAttribute (w, "pickClrLockName", model.pickClrLockName);
    model.pickClrUnlockBg = colourAttribute (w, "pickClrUnlockBg", model.pickClrUnlockBg);
    model.pickClrUnlockName = colourAttribute (w, "pickClrUnlockName", model.pickClrUnlockName);
    model.fontColour = colourAttribute (w, "fontColor", model.fontColour);
    const float size = (float) w.getDoubleAttribute ("fontSize", 14.0);
    if (auto face = services.skin != nullptr ? services.skin->getTypeface (w.getStringAttribute ("font")) : nullptr)
        model.font = juce::Font (face).withHeight (size);
    else
        model.font = juce::Font (size);
    // The header first takes the row font one point smaller, 13 for the default 14, and changes
    // its typeface only if the skin's headerFont is found.
    headerLook.font = model.font.withHeight (size - 1.0f);
    auto headerFace = services.skin != nullptr ? services.skin->findTypeface (w.getStringAttribute ("headerFont")) : nullptr;
    if (headerFace != nullptr)
        headerLook.font = juce::Font (headerFace).withHeight (size - 1.0f);
    headerLook.text = colourAttribute (w, "headerTextColor", headerLook.text);
    if (itemTable != nullptr)
    {
        // The part of the list below the last row shows this colour, so it matches the even rows.
        itemTable->setColour (juce::ListBox::backgroundColourId, model.rowColorEven);
        itemTable->setColour (juce::ListBox::outlineColourId, colourAttribute (w, "outlineColor", juce::Colour (0xff45474d)));
        itemTable->setOutlineThickness (1);
        auto& header = itemTable->getHeader();
        header.setColour (juce::TableHeaderComponent::backgroundColourId, colourAttribute (w, "headerColor", juce::Colour (0xff303136)));
        header.setColour (juce::TableHeaderComponent::textColourId, colourAttribute (w, "headerTextColor", juce::Colour (0xffa2a5ab)));
        header.setColour (juce::TableHeaderComponent::outlineColourId, colourAttribute (w, "outlineColor", juce::Colour (0xff45474d)));
        header.setColour (juce::TableHeaderComponent::highlightColourId, juce::Colour (0xff3a3b41));
        itemTable->getViewport()->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff45474d));
    }
}

void PresetCabBundleImport::readWidget (const juce::XmlElement& element)
{
    const auto name = element.getStringAttribute ("name");
    // Skin positions count from the panel's corner. The copy is shifted by the panel's position so
    // that its bounds fit this component, which is larger than the panel.
    const auto w = skinWidgetMovedBy (element, panel.getPosition());
    if (name == "tableModel")
    {
        readTableModel (*w);
    }
    else if (name == "itemTable")
    {
        itemTable->setBounds (juce::Rectangle<int>::fromString (w->getStringAttribute ("bounds")));
    }
    else if (name == "btnClose")
    {
        // This branch must stay ahead of the general "btn" one, which would otherwise make a
        // painted button of it and leave the btnClose member null.
        DrawableButtonProperties p;
        VYXDrawableButton::readSkinSettings (services.skin, w.get(), p);
        btnClose = VYXDrawableButton::createFromSettings (p);
        btnClose->addListener (this);
        btnClose->setWantsKeyboardFocus (false);
        addAndMakeVisible (*btnClose);
    }
    else if (name.startsWith ("btn"))
    {
        if (auto button = dialogskin::makeButton (services.skin, *w, *this, *this))
            buttons.emplace_back (name, std::move (button));
    }
    else if (name.isNotEmpty())
    {
        // If no label can be made, its texts are not read either. For the preset note this means
        // that defaultNote is used and showBundle reports it in a notice.
        auto label = dialogskin::makeLabel (services.skin, *w);
        if (label == nullptr)
            return;
        // The title spans the top of the panel, whatever bounds the skin gives it.
        if (name == "labelTitle")
            label->setBounds (panel.withHeight (28));
        if (name == "labelDescription")
        {
            description = element.getStringAttribute ("text");
            // A skin without a NAM text shows the plain description on units with NAM models as
            // well.
            descriptionNam = element.getStringAttribute ("textNAM", description);
        }
        if (name == "labelPresetNote")
            noteTemplate = element.getStringAttribute ("text");
        addChildComponent (*label);
        // The note stays hidden until showBundle has a text for it.
        label->setVisible (name != "labelPresetNote");
        labels.emplace_back (name, std::move (label));
    }
}

// Gives null for a name the skin does not define, so callers test the result before using it.
VYXLabelComponent* PresetCabBundleImport::getLabel (const juce::String& name) const
{
    for (auto& [n, l] : labels)
        if (n == name)
            return l.get();
    return nullptr;
}

VYXPaintedButton* PresetCabBundleImport::getButton (const juce::String& name) const
{
    for (auto& [n, b] : buttons)
        if (n == name)
            return b.get();
    return nullptr;
}

// Fits the copied map to the connected unit: drops empty cabinets, gives new locations where the
// stored ones do not apply, and removes or moves NAM models. It relies on model.presetImportable
// being set already, and must run before the rows are built.
void PresetCabBundleImport::filterItems (int slotsPerBlock, const juce::Array<int>& userBanks, const juce::Array<int>& plenixBanks)
{
    auto& map = model.map;
    // Without its preset a bundle's cabinets need not keep the places the preset refers to, so
    // they are numbered afresh.
    bool renumber = ! model.presetImportable;
    // Runs backwards so that erasing an entry does not shift those still to be looked at.
    for (int i = (int) map.cabs.size() - 1; i >= 0; --i)
    {
        const auto& c = map.cabs[(size_t) i];
        // One cabinet outside the user banks is enough to renumber them all. The test comes before
        // the erasing, so an empty slot about to be dropped counts too.
        if (! userBanks.contains (c.bank))
            renumber = true;
        // An empty slot is kept only where the imported preset's block has it.
        if (isEmptyCabName (c.name) && ! (model.presetImportable && c.slotIndex < slotsPerBlock))
            map.cabs.erase (map.cabs.begin() + i);
    }
    if (renumber)
    {
        // Items of one archive entry are one row and share one location: they
        // take one number, so no number is used up unseen and Use Current
        // never writes the same cabinet twice.
        int nextStandard = 0, nextPlenix = 0;
        // Standard cabinets with the files a, b, a get the numbers 0, 1, 0, and the next new file
        // gets 2.
        std::map<juce::String, int> numberOfFile;
        for (auto& c : map.cabs)
        {
            const bool plenix = BundleModel::isPlenixCab (c);
            const auto& banks = plenix ? plenixBanks : userBanks;
            // With no writable bank of its kind a cabinet keeps the bank and number it came with.
            if (banks.isEmpty())
                continue;
            c.bank = banks.getFirst();
            // The prefix keeps the two kinds apart, as each has its own banks and its own counter.
            // A file used by both gets one number in each.
            const auto key = juce::String (plenix ? "p:" : "s:") + c.file;
            if (auto known = numberOfFile.find (key); known != numberOfFile.end())
            {
                c.number = known->second;
                continue;
            }
            c.number = plenix ? nextPlenix++ : nextStandard++;
            numberOfFile[key] = c.number;
        }
    }

    auto* dm = services.deviceManager;
    const bool nam = dm != nullptr && dm->supportsNamModels();
    const int namSlots = dm != nullptr ? dm->getNumNamSlots() : 0;
    // A unit without NAM support loses all the models here. Otherwise a slot beyond the last falls
    // back to 0: with 10 slots, a model stored for slot 12 is moved there.
    for (int i = (int) map.nams.size() - 1; i >= 0; --i)
    {
        if (! nam)
            map.nams.erase (map.nams.begin() + i);
        else if (map.nams[(size_t) i].slot >= namSlots)
            map.nams[(size_t) i].slot = 0;
    }
    if (nam && ! map.nams.empty())
    {
        std::vector<NamModelRecord> models;
        dm->getNamModels (models);
        // The manager does not hold a record for every slot yet. The read runs later, and
        // changeListenerCallback repaints the table when it has finished.
        if ((int) models.size() != namSlots)
            dm->queueRefreshNamModels();
    }
}

// Starts a fresh import of the given bundle and shows the dialog. The order matters:
// presetImportable is settled before filterItems uses it, and the rows are built from what
// filterItems leaves.
void PresetCabBundleImport::showBundle (const PresetBundleMap& bundle)
{
    auto* dm = services.deviceManager;
    // These values stay when no unit answers: the preset then can't be imported and empty cabinets
    // are dropped.
    int slotsPerBlock = 0, connectedModel = -1;
    juce::Array<int> userBanks, plenixBanks;
    bool nam = false;
    if (dm != nullptr)
    {
        DeviceInfo info;
        // The unit that last told its version and still answers.
        if (dm->isUnitAnswering() && dm->getDeviceInfo (info))
        {
            connectedModel = info.model;
            slotsPerBlock = cabSlotsPerBlock (info.model);
        }
        // A second bundle can be shown while the dialog is still open and registered. Removing
        // first leaves the dialog and the model registered once each.
        dm->removeChangeListener (this);
        dm->removeChangeListener (&model);
        dm->addChangeListener (this);
        dm->addChangeListener (&model);
        dm->listWritableCabinetBanks (true, false, false, userBanks);
        dm->listWritableCabinetBanks (false, true, false, plenixBanks);
        nam = dm->supportsNamModels();
    }
    if (auto* l = getLabel ("labelDescription"))
        l->setText (nam ? descriptionNam : description, juce::dontSendNotification);

    model.map.clear();
    model.map.assign (bundle);
    // The preset needs a unit that reads this model's presets and data that is not empty. If
    // either fails, only the cabinets and NAM models are offered.
    model.presetImportable = connectedModel >= 0 && acceptsPresetsOf (connectedModel, bundle.deviceId)
                             && bundle.preset.data.getSize() > 0;

    juce::String note;
    if (! model.presetImportable)
    {
        model.map.importPreset = false;
        const auto modelName = deviceModelName (bundle.deviceId);
        note = (noteTemplate.isNotEmpty() ? noteTemplate : juce::String (defaultNote))
                   .replace ("%MODEL%", modelName.isNotEmpty() ? modelName : juce::String ("another device"));
    }
    auto* noteLabel = getLabel ("labelPresetNote");
    if (noteLabel != nullptr)
    {
        noteLabel->setText (note, juce::dontSendNotification);
        noteLabel->setVisible (note.isNotEmpty());
    }

    filterItems (slotsPerBlock, userBanks, plenixBanks);
    // The picker may be open for something else, so it is closed only when it is showing for this
    // model.
    if (model.pickerShown && model.picker != nullptr && model.picker->isShowingFor (&model))
        model.picker->hidePicker();
    model.pickerShown = false;
    model.currentRow = -1;
    model.buildRows();
    model.setAllTargets (false);
    // The table must be told of the new row count before the old selection is dropped and it is
    // drawn again.
    itemTable->updateContent();
    itemTable->deselectAllRows();
    itemTable->repaint();

    if (auto* l = getLabel ("labelItemCount"))
        l->setText (juce::String::formatted ("ITEMS: %d", (int) model.rows.size()), juce::dontSendNotification);
    // Nothing is chosen yet.
    if (auto* l = getLabel ("labelItemsSelected"))
        l->setText ("LOCATIONS SELECTED: 0", juce::dontSendNotification);
    if (auto* b = getButton ("btnImport"))
        b->setEnabled (false);

    // Its owner stacks it below the picker it opens: it is never brought to the front.
    setVisible (true);
    setWantsKeyboardFocus (true);
    // Focus can only be taken by a component that is on screen. With it on Cancel, an Escape the
    // button does not use travels up to keyPressed.
    if (auto* b = getButton ("btnCancel"); b != nullptr && isShowing())
        b->grabKeyboardFocus();

    // A skin without the note label would leave the user untold why the preset is missing, so the
    // note comes as a notice instead.
    if (! model.presetImportable && noteLabel == nullptr)
        platform::AlertService::get().showNotice (platform::AlertService::Icon::info, "TQ5-Edit", note);
}

// May be called again when nothing is registered, as happens when the dialog is destroyed after
// being hidden, since removing an unknown listener does nothing.
void PresetCabBundleImport::stopListening()
{
    if (services.deviceManager != nullptr)
    {
        services.deviceManager->removeChangeListener (this);
        services.deviceManager->removeChangeListener (&model);
    }
}

void PresetCabBundleImport::hideDialog()
{
    if (model.pickerShown && model.picker != nullptr && model.picker->isShowingFor (&model))
        model.picker->hidePicker();
    model.pickerShown = false;
    setVisible (false);
    setWantsKeyboardFocus (false);
    stopListening();
    // Nothing of a closed bundle stays behind: the next one starts afresh.
    model.map.clear();
    model.rows.clear();
    model.presetImportable = false;
    // The rows are gone, so the table has to drop its old row count before it asks the model for
    // one of them.
    itemTable->updateContent();
}

void PresetCabBundleImport::updateSelectionLabel()
{
    // The count and Import follow every choice: at once after the dialog's
    // own, at the next tick after a pick, whatever the refresh rate.
    if (! isVisible())
        return;
    // One chosen location is enough to enable Import. startImport asks the user about the rows
    // that have none.
    const int count = model.countSelectedLocations();
    if (auto* l = getLabel ("labelItemsSelected"))
        l->setText (juce::String::formatted ("LOCATIONS SELECTED: %d", count), juce::dontSendNotification);
    if (auto* b = getButton ("btnImport"))
        b->setEnabled (count > 0);
}

// Gives rows, from the top down, the first empty locations of their kind. A row for which none is
// left keeps the target it had, so the choice can stay incomplete.
void PresetCabBundleImport::autoPick()
{
    auto& rows = model.rows;
    auto* dm = services.deviceManager;
    if (dm == nullptr)
        return;
    // The preset, when it can be imported, is the first row. It takes the first preset location
    // named <EMPTY>, with the list index as its target.
    if (model.presetImportable && ! rows.empty() && rows.front().isPreset)
    {
        juce::StringArray names;
        dm->getPresetNames (names, false);
        for (int i = 0; i < names.size(); ++i)
            if (names[i].trim() == "<EMPTY>")
            {
                model.setRowTarget (0, i);
                break;
            }
    }

    // Each kind of cabinet is placed in its own pass, because each has its own list of writable
    // banks.
    for (const bool plenix : { false, true })
    {
        juce::Array<int> banks;
        dm->listWritableCabinetBanks (! plenix, plenix, false, banks);
        // The position carries over from row to row, so no two rows get the same slot. With empty
        // slots 3 and 7 in the first bank, the first row takes 3, the second 7, and the third goes
        // on to the next bank.
        int bankIndex = 0, start = 0;
        for (int r = 0; r < (int) rows.size() && bankIndex < banks.size(); ++r)
        {
            const auto& row = rows[(size_t) r];
            if (row.cabIndex < 0 || BundleModel::isPlenixCab (model.map.cabs[(size_t) row.cabIndex]) != plenix)
                continue;
            // A bank with no empty slot left is given up for good, and the next one is searched
            // from slot 0.
            for (; bankIndex < banks.size(); ++bankIndex, start = 0)
            {
                const int slot = findEmptyCabSlot (*dm, banks[bankIndex], start);
                if (slot >= 0)
                {
                    // A cabinet target packs bank and slot into one number: slot 5 of bank 2 is 5
                    // + 2 * 1024 = 2053.
                    model.setRowTarget (r, slot + banks[bankIndex] * 1024);
                    start = slot + 1;
                    break;
                }
            }
        }
    }

    const int namSlots = dm->getNumNamSlots();
    int nextSlot = 0;
    for (int r = 0; r < (int) rows.size() && nextSlot < namSlots; ++r)
    {
        if (rows[(size_t) r].namIndex < 0)
            continue;
        for (; nextSlot < namSlots; ++nextSlot)
        {
            NamModelRecord record;
            // A slot counts as empty when the manager has no metadata for it, when its name is
            // blank or when it reads <EMPTY>.
            const auto name = dm->getNamModelMetadata (nextSlot, record) ? record.getName().trim() : juce::String();
            if (name.isEmpty() || name == "<EMPTY>")
            {
                // Leaving the loop skips its own increment, so the slot is stepped past here.
                // Otherwise the next row would be given the same one.
                model.setRowTarget (r, nextSlot++);
                break;
            }
        }
    }
    itemTable->repaint();
    updateSelectionLabel();
}

void PresetCabBundleImport::useCurrentLocations()
{
    if (platform::AlertService::get().askTitled (platform::AlertService::Icon::info, "TQ5-Edit",
                                                 "Are you sure you want to overwrite the selected locations?", okCancel)
        != 0)
        return;
    // Takes for every row the location its item carries in the map, which for cabinets may be one
    // that filterItems assigned.
    model.setAllTargets (true);
    itemTable->repaint();
    updateSelectionLabel();
}

// Returns true once the import is queued, not when it is done. The dialog stays open until the
// manager reports the end, and a Cancel in the warning returns false with nothing queued.
bool PresetCabBundleImport::startImport()
{
    if (model.countSelectedLocations() < (int) model.rows.size()
        && platform::AlertService::get().askTitled (platform::AlertService::Icon::info, "TQ5-Edit",
                                                    "WARNING: You have not selected all required items to import this "
                                                    "bundle. Press CANCEL to go back and check your selections, or press "
                                                    "OK to proceed with incomplete selections.",
                                                    okCancel)
               != 0)
        return false;
    auto* dm = services.deviceManager;
    // One import runs at a time: a second press while the first is active does nothing.
    if (dm == nullptr || dm->opImportPresetBundle.isActive())
        return false;
    return dm->queueBundleImport (model.map);
}

void PresetCabBundleImport::finishImport()
{
    auto* dm = services.deviceManager;
    const auto& map = model.map;
    // Both answers are taken before hideDialog, which empties the map that this reference points
    // into. Taken later they would be false, and the names would not be read again.
    const bool cabs = std::any_of (map.cabs.begin(), map.cabs.end(), [] (const CabData& c) { return c.selected; });
    const bool nams = std::any_of (map.nams.begin(), map.nams.end(), [] (const NamData& n) { return n.selected; });
    itemTable->repaint();
    // The dialog is gone before the warning appears, so the alert does not stand over a finished
    // import.
    hideDialog();
    // The worker lists what it could not write; an import that left items
    // out must not look done.
    const auto notWritten = dm->getBundleNotWritten();
    if (! notWritten.isEmpty())
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "TQ5-Edit",
                                                       "The bundle was not wholly written to the TQ5. Not written: "
                                                           + notWritten.joinIntoString (", ") + ".");
    // Preset names are read again after every import, cabinets and NAM models only if some were
    // selected.
    dm->queueRefreshPresetNames();
    if (cabs)
        dm->queueRefreshCabinetNames (false);
    if (nams && dm->supportsNamModels())
        dm->queueRefreshNamModels();
}

void PresetCabBundleImport::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != services.deviceManager || services.deviceManager == nullptr)
        return;
    // The manager uses one change message for all its events, so the kind has to be asked for.
    const int event = services.deviceManager->getEvent();
    if (event == DME_REFRESH_NAM_MODELS_FINISHED)
        itemTable->repaint();
    else if (event == DME_IMPORT_BUNDLE_FINISHED && isVisible())
        finishImport();
}

bool PresetCabBundleImport::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    hideDialog();
    // Other keys are reported as unused above, which lets them go on to the parent component.
    return true;
}

void PresetCabBundleImport::buttonClicked (juce::Button* button)
{
    // A button the skin does not define is null here and so never equals the one that was clicked.
    if (button == btnClose.get() || button == getButton ("btnCancel"))
        hideDialog();
    else if (button == getButton ("btnImport"))
        startImport();
    else if (button == getButton ("btnAutoPick"))
        autoPick();
    else if (button == getButton ("btnUnlock"))
        useCurrentLocations();
}

void PresetCabBundleImport::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;
    // Black at about half opacity (127 of 255) dims whatever lies behind the panel.
    g.fillAll (juce::Colour (0x7f000000));
    g.setColour (panelColour);
    g.fillRoundedRectangle (panel.toFloat(), 6.0f);
    g.setColour (innerColour);
    g.fillRoundedRectangle (innerPanel.toFloat(), 6.0f);
    // Covers the rounded upper corners of the inner part, so that it meets the title strip
    // squarely and only its lower corners stay round. The limit keeps a low panel from being
    // overdrawn.
    g.fillRect (innerPanel.withHeight (juce::jmin (100, innerPanel.getHeight())));
}

void PresetCabBundleImport::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    passScaleFactorToChildren (*this);
}
