// The preset bundle's import dialog: a bundle of this unit (the preset row,
// a cabinet two slots share, one row with its location picked, one without),
// one of another model (the note, no preset row), and the shared picker over
// it in its Save mode on the user bank.

#include "MenuShots.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "files/dialogs/PresetCabBundleImport.h"
#include "manager/picker/PickerWindowComponent.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "settings/TrevGlobalConfiguration.h"

namespace
{
using menushots::pump;

// Photographs the import dialog over this backdrop, for a bundle of the unit's own model, for one
// of another model, and with the picker open. GalleryUnit plays the connected device from lists in
// memory, so the dialog and picker can ask it for names without MIDI. importShots keeps one unit
// for the run, but builds the bundle, picker and dialog anew for each state. The bundle has to be
// shown before a row gets its target or the picker opens, since both act on the dialog's model.
struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1c1d20)); }
};

/** This unit, identified, with a user bank of 64 slots, some of them used. */
struct GalleryUnit : TQ5DeviceManager
{
    // Starts with empty Services, so identity and names are put in by hand. The 64 in system
    // matches the 64 cabinet names added below.
    GalleryUnit() : TQ5DeviceManager (Services {})
    {
        DeviceInfo info;
        info.model = 17;
        info.firmwareMajor = 12;
        SystemInfo system;
        system.value2 = 64;
        adoptIdentity (info, system);
        const char* used[] = { "Vintage 4x12", "Blue Alnico", "Tight Room", "Open Back 1x12", "Bright 2x12" };
        // Slots 0 to 4 and slot 9 have names, the others read "<EMPTY>".
        for (int i = 0; i < 64; ++i)
            names.add (i < 5 ? juce::String (used[i]) : i == 9 ? juce::String ("Dark Plexi") : juce::String ("<EMPTY>"));
        juce::StringArray presets;
        // Index 40 is the preset location the bundles carry and has the same name. Indices 3, 8,
        // 13 and so on are empty; the rest count from one, so index 0 is "Preset 1".
        for (int i = 0; i < 64; ++i)
            presets.add (i == 40 ? juce::String ("Crunch Rhythm Stack") : i % 5 == 3 ? juce::String ("<EMPTY>") : "Preset " + juce::String (i + 1));
        setCachedPresetNames (presets);
    }
    // Knows bank 2 alone and returns 0 for other banks, with the lists untouched. Entries are
    // appended, and the numbers include the bank: 2 * 1024 + slot, so slot 5 is 2053.
    int getCabinetBank (int bank, juce::StringArray& out, juce::Array<int>& codes, juce::Array<int>& numbers) const override
    {
        if (bank != 2)
            return 0;
        for (int i = 0; i < names.size(); ++i)
        {
            out.add (names[i]);
            codes.add (0);
            numbers.add (2048 + i);
        }
        return names.size();
    }
    // Here number is the slot within the bank, 0 to 63, without the 2048. On failure kind is still
    // set to 0 and name keeps its value.
    bool getCabName (int bank, int number, juce::String& name, int& kind) const override
    {
        kind = 0;
        if (bank != 2 || ! juce::isPositiveAndBelow (number, names.size()))
            return false;
        name = names[number];
        return true;
    }
    juce::StringArray names;
};

// Puts the cabinet in bank 2 and gives it a data block; number is the slot within that bank.
CabData galleryCab (int channel, int slot, int number, const char* name, const char* file)
{
    CabData c;
    c.cabId = ID_CAB1;
    c.channel = channel;
    c.slotIndex = slot;
    c.bank = 2;
    c.number = number;
    c.name = name;
    c.file = file;
    c.data = PresetBundleMap::emptyCabBlock();
    return c;
}

void importShots (ShotContext& shots)
{
    TrevGlobalConfiguration settings { "", "", "" };
    settings.commSettings.presetNumberOffset = 1;
    GalleryUnit unit;

    struct State { const char* name; int deviceId; bool withPicker; const char* caption; };
    const State states[] = {
        { "rows", 17, false,
          "The bundle import dialog: the preset row, a cabinet two slots share in one row, PICK unlocked on the row with a location and locked on the others" },
        { "note", 5, false, "The bundle import dialog for a bundle of another model: the note, no preset row, the cabinets renumbered" },
        { "picker", 17, true, "The bundle import dialog with the shared picker in its Save mode on the user bank" },
    };
    for (const auto& s : states)
    {
        PresetBundleMap map;
        // The unit is model 17, so the 5 of the second state makes this a bundle of another model.
        map.deviceId = (juce::uint16) s.deviceId;
        map.preset.location = 40;
        map.preset.name = "Crunch Rhythm Stack";
        map.preset.data.append ("\xF0\xF7", 2);
        // The first two entries agree in number, name and file and differ in slot, which is what
        // lets the dialog show them as one row.
        map.cabs.push_back (galleryCab (0, 0, 11, "Room 412 Tight", "cabs/room.syx"));
        map.cabs.push_back (galleryCab (0, 1, 11, "Room 412 Tight", "cabs/room.syx"));
        map.cabs.push_back (galleryCab (1, 0, 2, "Greenback Edge", "cabs/greenback.syx"));
        map.cabs.push_back (galleryCab (2, 0, 30, "Velvet 1x12", "cabs/velvet.syx"));

        Backdrop backdrop;
        backdrop.setSize (1280, 932);
        // Built before the dialog, which takes a pointer to it, and so destroyed after it. It is
        // also added to the backdrop second, which puts it above the dialog.
        PickerWindowComponent picker ({ &shots.skin(), &settings, nullptr, [] { return false; } }, 1280, 932, "PickerWindow");
        PresetCabBundleImport dialog ({ &shots.skin(), &unit, &settings, nullptr, &picker });
        backdrop.addChildComponent (dialog);
        backdrop.addChildComponent (picker);
        backdrop.addToDesktop (0);
        backdrop.setVisible (true);
        dialog.showBundle (map);
        // Picks slot 5 of bank 2 (2053, as getCabinetBank numbers it), an empty one in this unit.
        // The bundle of the other model gets no target.
        if (s.deviceId == 17)
            dialog.getModel().setRowTarget (2, 2 * 1024 + 5);
        dialog.updateSelectionLabel();
        if (s.withPicker)
        {
            // Opens the picker from row 1 as the Return key would; toFront then raises it without
            // taking the focus.
            dialog.getModel().returnKeyPressed (1);
            picker.toFront (false);
        }
        pump (80);
        shots.save (juce::String ("bundle-import-") + s.name, backdrop, s.caption);
        // Runs in the states without a picker too, before the backdrop leaves the desktop.
        picker.hidePicker();
        backdrop.removeFromDesktop();
    }
}

ShotSheet sheet ("Bundle dialogs: the import dialog", importShots);
} // namespace
