// The preset bundle's export dialog: filled with used, muted, locked and
// unplaced rows, and with the warning of a preset that could not be read.

#include "MenuShots.h"
#include "files/dialogs/PresetCabBundleExport.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "settings/TrevGlobalConfiguration.h"

namespace
{
using menushots::pump;

// Photographs the export dialog in three states, with bundles made up in memory. For each state,
// exportShots builds a fresh PresetBundleMap with galleryCab, sets the dialog on this backdrop,
// fills it, lets messages run and saves the whole backdrop, so nothing carries over between
// pictures.
struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1c1d20)); }
};

// Without withData the cabinet's data stays empty and the row has just its name and location, as
// for the factory cabinet below.
CabData galleryCab (int channel, int slot, int bank, int number, const char* name, bool withData, int mute = 0)
{
    CabData c;
    c.cabId = ID_CAB1;
    c.channel = channel;
    c.slotIndex = slot;
    c.bank = bank;
    c.number = number;
    c.mute = mute;
    c.name = name;
    c.file = juce::String ("cabs/") + name + ".syx";
    if (withData)
        c.data = PresetBundleMap::emptyCabBlock();
    return c;
}

void exportShots (ShotContext& shots)
{
    TrevGlobalConfiguration settings { "", "", "" };
    settings.commSettings.presetNumberOffset = 1;

    struct State { const char* name; bool presetRead; bool placed; const char* caption; };
    const State states[] = {
        { "filled", true, true,
          "The bundle export dialog: used cabinets ticked, a muted one unticked, a factory one locked, empty slots disabled" },
        { "warning", false, true,
          "The bundle export dialog when the preset could not be read: Export disabled and the warning" },
        { "unplaced", true, false, "The bundle export dialog with the Cab block not on the grid: every box disabled" },
    };
    for (const auto& s : states)
    {
        PresetBundleMap map;
        map.preset.location = 41;
        map.preset.name = "Crunch Rhythm Stack";
        // Two bytes are enough to make the preset's data non-empty; left empty, it gives the state
        // of a preset that could not be read.
        if (s.presetRead)
            map.preset.data.append ("\xF0\xF7", 2);
        map.cabs.push_back (galleryCab (0, 0, 2, 4, "Room 412 Tight", true));
        map.cabs.push_back (galleryCab (0, 1, 2, 17, "Greenback Edge", true));
        map.cabs.push_back (galleryCab (1, 0, 2, 9, "Muted Stack", true, 1));
        map.cabs.push_back (galleryCab (2, 1, 0, 2, "Factory Green 2x12", false));
        map.cabs.push_back (galleryCab (3, 0, -1, 0, "Velkor 2", true));

        Backdrop backdrop;
        backdrop.setSize (1280, 932);
        // Declared after the backdrop, so it is destroyed first and leaves its parent while that
        // still exists.
        PresetCabBundleExport dialog ({ &shots.skin(), nullptr, &settings });
        backdrop.addChildComponent (dialog);
        backdrop.addToDesktop (0);
        backdrop.setVisible (true);
        // The second argument lists the cabinet blocks on the grid; an empty list gives the
        // unplaced state.
        dialog.fillFromPreset (&map, s.placed ? std::vector<int> { ID_CAB1 } : std::vector<int>());
        pump (50);
        shots.save (juce::String ("bundle-export-") + s.name, backdrop, s.caption);
        backdrop.removeFromDesktop();
    }
}

ShotSheet sheet ("Bundle dialogs: the export dialog", exportShots);
} // namespace
