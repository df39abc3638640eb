// The effect editor's panels and popups: the amp information popup with
// one amp in use on four channels and the second amp not placed; the raw
// parameter dialog with an answer; each tab of the MIDI and remote panel.

#include "ShotSheet.h"
#include "settings/TrevGlobalConfiguration.h"
#include "editor/debug/DebugSetParamDlg.h"
#include "editor/popups/AmpInfoDevice.h"
#include "editor/popups/AmpInfoPopup.h"
#include "editor/remote/MidiRemotePanel.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "sim/SimParameterDefinitions.h"

namespace
{
/** Amp 1 placed with four channels, Amp 2 not in the grid. */
struct GalleryAmps : AmpInfoDevice
{
    bool hasValidStatus() const override { return true; }
    // Position 5 for Amp 1 and -1 for any other id, which means not placed.
    int findGridPosition (int id) const override { return id == 58 ? 5 : -1; }
    // Leaves out untouched and returns false for any block but 58, in line with findGridPosition.
    // Offset 0 takes the id and offset 24 the channel count.
    bool getBlockState (int id, BlockState& out) const override
    {
        if (id != 58)
            return false;
        out.clear();
        out.writeInt32 (0, id);
        out.writeInt32 (24, 4);
        return true;
    }
    bool getDeviceInfo (DeviceInfo& out) const override
    {
        out.model = 17;
        return true;
    }
    // True although Amp 2 is not in the grid: the unit has a second amp, the preset just does not
    // use it.
    bool hasSecondAmp() const override { return true; }
};

void ampPopupShot (ShotContext& shots)
{
    TQ5EffectManager effects;
    // The definition is found by effect type (10), the simulated unit's by block id (58); both
    // mean the Amp. Its value strings are copied over so the popup can name a value. If the lookup
    // finds nothing, the list stays empty.
    auto amp = effects.findOrAddEffectDefinition (10)->findOrAddParameter (6);
    if (const auto* def = sim::SimParameterDefinitions::get().find (58, 6))
        for (const auto& s : def->valueStrings)
            amp->appendValueString (s);

    TrevGlobalConfiguration settings { "", "", "" };
    GalleryAmps device;
    // Services holds plain pointers to the locals above, which therefore have to outlive the
    // popup; being declared earlier, they do.
    AmpInfoPopup::Services s;
    s.comm.effectManager = &effects;
    s.skinManager = &shots.skin();
    s.settings = &settings;
    s.device = &device;
    AmpInfoPopup popup (s);
    popup.refreshDeviceInfo();
    popup.setTopLeftPosition (0, 0);

    // Twelve values per channel, one channel after the other, 48 in all. Only parameter 6 is not
    // zero: its index is 3, 10, 17 and 24 for the four channels, wrapped to the number of strings.
    // jmax keeps the divisor at 1 or more when there are none.
    juce::Array<juce::int32> values;
    for (int channel = 0; channel < 4; ++channel)
        for (int p = 0; p < 12; ++p)
            values.add (p == 6 ? (channel * 7 + 3) % juce::jmax (1, amp->valueStringCount()) : 0);
    popup.handleBlockValues (AmpInfoPopup::amp1Block, values);
    // An empty array stands for the amp that is not placed.
    popup.handleBlockValues (AmpInfoPopup::amp2Block, {});
    shots.save ("amp-info-popup", popup, "The amp information popup: Amp 1 on four channels, Amp 2 not in the grid");
}

void rawParameterShot (ShotContext& shots)
{
    // Built with empty services, as nothing is sent: the entries are filled in and the answer is
    // handed to onParameterValue directly. Its two numbers agree, 16384 being a quarter of 65536.
    DebugSetParamDlg dialog ({});
    dialog.getBlockEntry().setText ("66");
    dialog.getParameterEntry().setText ("1");
    dialog.getCommandEntry().setText ("26");
    dialog.getValueEntry().setText ("0");
    ParamValue reply;
    reply.normalisedValue = 0.25f;
    reply.intValue = 16384;
    reply.displayText = "2.50";
    dialog.onParameterValue (reply);
    shots.save ("raw-parameter-dialog", dialog, "The raw parameter dialog (developers only; nothing opens it) after an answer");
}

struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1c1d20)); }
};

void midiRemoteShots (ShotContext& shots)
{
    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    TQ5DeviceManager device { TrevDeviceManager::Services {} };
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager controls { { nullptr, &effects, &layouts, &settings, &device, nullptr } };
    // The generic controls are loaded before the panel that receives this manager is built.
    controls.loadGenericControls (&shots.skin());

    MidiRemotePanel::Services s;
    s.controlManager = &controls;
    // Offered blocks and placed ones are separate questions with separate answers here; no id is
    // in both lists.
    s.unit.offersBlock = [] (int id) { return id == 37 || id == 42 || id == 58 || id == 59 || id == 62 || id == 66 || id == 67 || id == 100 || id == 102; };
    s.unit.hasBlockInstance = [] (int id) { return id == 39 || id == 44; };
    s.unit.model = 17;
    s.unit.firmware12OrLater = true;

    Backdrop backdrop;
    backdrop.setSize (445, 380);
    // Declared after the backdrop, so it is destroyed first and leaves its parent, which does not
    // own it.
    MidiRemotePanel panel (s);
    panel.setTopLeftPosition (10, 10);
    backdrop.addAndMakeVisible (panel);
    for (int page = 0; page < MidiRemoteLayout::pageCount; ++page)
    {
        // One panel serves every tab. The picture's name comes from the tab's, so two tabs of the
        // same name would share one.
        panel.setCurrentTabIndex (page);
        const juce::String tab = MidiRemoteLayout::tabName (page);
        shots.save ("midi-remote-" + tab.toLowerCase(), backdrop,
                    "The MIDI and remote panel, tab " + tab + (page == 4 ? " (firmware 12: with Metronome)" : ""));
    }
}

void editorPanelsSheet (ShotContext& shots)
{
    midiRemoteShots (shots);
    ampPopupShot (shots);
    rawParameterShot (shots);
}

ShotSheet sheet ("Editor panels: the amp information popup, the MIDI and remote panel and the raw parameter dialog", editorPanelsSheet);
} // namespace
