// The modifier dialog over the window: the Amp's gain driven by a modifier
// with a source chosen, its values read back, the curve with its X marker;
// and the same dialog before the unit names a modifier (all but the source
// disabled).

#include "ShotSheet.h"
#include "settings/TrevGlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/TQ5EffectEditorContent.h"
#include "editor/modifier/ModifierDialog.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "sim/SimParameterDefinitions.h"

#include <cmath>
#include <cstring>

namespace
{
// Shows the modifier dialog without any unit: ModifierScene wires the dialog to real managers, and
// the sheet then plays the unit's part by calling the dialog's own on... handlers. Each value fed
// in carries block 5, so it belongs to one modifier. For each picture the order is to build a
// scene, open the dialog for a target, optionally feed it with withSource, poll, then save the
// backdrop with the dialog inside it.
constexpr juce::uint16 modifierBlock = 5;

struct WindowBackdrop : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1c1d20)); }
};

struct ModifierScene
{
    explicit ModifierScene (ShotContext& shots)
    {
        layouts.registerNameTables();
        loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts"));
        controls.loadGenericControls (&shots.skin());
        settings.computePollIntervals();
        // With no unit to deliver them, the modifier block's parameter definitions come from the
        // simulator. They go into the same effect manager that the editor, the dialog and the
        // control manager point to.
        sim::SimParameterDefinitions::get().storeBlockInto (effects, ModifierDialog::firstModifierBlock, false);

        // The editor hands the skin's page geometries to the layout manager.
        EffectEditorContent::Services e;
        e.controlManager = &controls;
        e.layoutManager = &layouts;
        e.skinManager = &shots.skin();
        e.settings = &settings;
        e.comm.effectManager = &effects;
        // Never added to the backdrop, so it appears in no picture; it is built before the dialog
        // because both share the one layout manager.
        editor = std::make_unique<TQ5EffectEditorContent> (e, nullptr);

        ModifierDialog::Services s;
        s.comm.effectManager = &effects;
        s.skinManager = &shots.skin();
        s.layoutManager = &layouts;
        s.controlManager = &controls;
        s.settings = &settings;
        dialog = std::make_unique<ModifierDialog> (s);
        backdrop.setSize (1280, 932);
        backdrop.addAndMakeVisible (*dialog);
    }

    /** A value with text as the unit answers a poll. */
    void reply (juce::uint16 parameter, float normalised, const juce::String& text)
    {
        // The position and the text are independent: nothing here derives one from the other.
        // Parameter 13, for example, gets 0.5 with the text "1.00".
        ParamValue v;
        v.blockId = modifierBlock;
        v.parameterId = parameter;
        v.normalisedValue = normalised;
        v.displayText = text;
        dialog->onParameterValue (v);
    }

    void withSource()
    {
        // 58 and 1 are the target that openFor was given, so this ties block 5 to the parameter on
        // show. The second scene leaves this call out and so stays without a modifier.
        dialog->onModifierValue (58, 1, modifierBlock);
        const auto* source = sim::SimParameterDefinitions::get().find (modifierBlock, 0);
        ParamValue v;
        v.blockId = modifierBlock;
        v.parameterId = 0;
        // Takes entry 3 only if the definition has at least four strings; a missing definition or
        // a shorter list falls back to 1.
        v.intValue = source != nullptr && source->valueStrings.size() > 3 ? 3 : 1;
        dialog->onParameterInteger (v);

        // Parameters not in the table, such as 6, 8 to 11 and 17, get no reply; 0 is the source,
        // set above as an integer.
        const struct { juce::uint16 p; float value; const char* text; } knobs[] = {
            { 1, 0.0f, "0.0 %" }, { 2, 1.0f, "100.0 %" }, { 3, 0.1f, "10.0 %" }, { 4, 0.5f, "50.0 %" },
            { 5, 0.9f, "90.0 %" }, { 7, 0.2f, "20.0 ms" }, { 12, 0.25f, "25.0 %" }, { 13, 0.5f, "1.00" },
            { 14, 0.5f, "0.0 %" }, { 15, 0.3f, "30.0 ms" }, { 16, 0.6f, "60.0 Hz" }, { 18, 0.35f, "35.0 %" },
            { 19, 0.2f, "20.0 %" }, { 21, 0.5f, "1.00" }, { 22, 0.5f, "1.00" }, { 24, 0.4f, "40.0 %" },
        };
        for (const auto& k : knobs)
            reply (k.p, k.value, k.text);

        // The curve: an S shape, values 0..1 over 128 points, as the unit sends it.
        std::array<juce::int32, 128> curve {};
        // A logistic curve centred on x = 0.5: point 0 gives about 0.007 and point 127 about
        // 0.993, so it never quite reaches 0 or 1.
        for (int i = 0; i < 128; ++i)
        {
            const float x = (float) i / 127.0f;
            const float y = 1.0f / (1.0f + std::exp (-10.0f * (x - 0.5f)));
            // The array holds the bit patterns of floats. A numeric cast would turn every point
            // into 0, since all of them lie below 1.
            std::memcpy (&curve[(size_t) i], &y, sizeof (y));
        }
        dialog->onGraphValue (modifierBlock, 0, 1);
        dialog->onGraphData (modifierBlock, 0, curve.data(), (int) curve.size());
        ParamValue mark;
        mark.blockId = modifierBlock;
        mark.parameterId = ModifierDialog::xMarkParameter;
        mark.normalisedValue = 0.35f;
        dialog->onParameterFloat (mark);
    }

    // Declaration order matters: the control manager, the editor and the dialog hold pointers to
    // the members above them, and destruction runs in reverse, so the dialog goes first.
    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    TQ5DeviceManager device { TrevDeviceManager::Services {} };
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager controls { { nullptr, &effects, &layouts, &settings, &device, nullptr } };
    std::unique_ptr<TQ5EffectEditorContent> editor;
    WindowBackdrop backdrop;
    std::unique_ptr<ModifierDialog> dialog;
};

void modifierSheet (ShotContext& shots)
{
    {
        ModifierScene scene (shots);
        scene.dialog->openFor (17, 58, 1, "Edit Modifier: Amp - Gain");
        scene.withSource();
        scene.dialog->poll();
        shots.save ("modifier-dialog-source", scene.backdrop,
                    "The modifier dialog on the Amp's gain with a source chosen, its values and curve read back");
    }
    {
        // A fresh scene, so nothing fed to the first dialog can show in this picture.
        ModifierScene scene (shots);
        scene.dialog->openFor (17, 58, 1, "Edit Modifier: Amp - Gain");
        scene.dialog->poll();
        shots.save ("modifier-dialog-no-modifier", scene.backdrop,
                    "The modifier dialog before the parameter has a modifier: only the source can be chosen");
    }
}

ShotSheet sheet ("The modifier dialog", modifierSheet);
} // namespace
