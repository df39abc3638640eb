// The parameter controls as the factory makes them from our skin: one board
// per template kind with every template, and a whole Amp page built from our
// layout and the simulated unit's definitions.

#include "ScaledBoard.h"
#include "app/settings/TrevGlobalConfiguration.h"
#include "controls/QvRotaryKnob.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/EditorControlType.h"
#include "model/layouts/EffectEditorControls.h"
#include "model/layouts/EffectPage.h"
#include "model/layouts/EffectVariant.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/QvEditorControl.h"
#include "model/layouts/QvPageLayout.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"
#include "sim/SimParameterDefinitions.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
constexpr int ampType = 10;

struct Rig
{
    explicit Rig (SkinManager& skin) { manager.loadGenericControls (&skin); }
    TQ5EffectManager effects;
    TQ5DeviceManager device { TrevDeviceManager::Services {} };
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager manager { { nullptr, &effects, nullptr, &settings, &device, nullptr } };
};

/** Shows a plausible value on what the factory made. */
void showValue (VYXEffectParam* binding, int index)
{
    const float p = 0.2f + 0.15f * (float) (index % 5);
    const auto level = (juce::uint16) juce::roundToInt (p * 127.0f);
    binding->showValue (level, level, juce::String (p * 10.0f, 1));
}

void templateBoard (ShotContext& shots, Rig& rig, const char* name, const juce::StringArray& templates, int width,
                    int height)
{
    ScaledBoard board;
    const auto amp = (juce::uint16) firstBlockOfType (ampType);
    int x = 12;
    int index = 0;
    for (auto& t : templates)
    {
        QvEditorControl e;
        e.type = editorControlTypeOfName (t);
        e.hasParameter = true;
        e.parameterId = 1;
        const bool valueControl = t.startsWith ("knob") || t.startsWith ("slider") || t == "hslider";
        e.name = valueControl ? "Level" : t == "btnSquare" ? "M" : t;
        e.hasExactPosition = true;
        e.exactX = x;
        e.exactY = 28;
        auto* binding = rig.manager.createControl (amp, &e, nullptr, false);
        auto* component = dynamic_cast<juce::Component*> (binding);
        if (component == nullptr)
            continue;
        showValue (binding, index++);
        if (auto* label = dynamic_cast<VYXLabelComponent*> (component))
            if (label->getText().isEmpty())
                label->setText (t, juce::dontSendNotification);
        board.add (std::unique_ptr<juce::Component> (component));
        board.add (std::make_unique<VYXLabelComponent> (x, 6, juce::jmax (component->getWidth(), 90), 16, "caption", t,
                                                        shots.skin().getTypeface ("_klr_regular.stf"), 11.0f,
                                                        juce::Colour (0xffa2a5ab), juce::Justification::centredLeft));
        x += juce::jmax (component->getWidth(), 90) + 16;
    }
    board.setSize (juce::jmax (width, x), height);
    shots.save (juce::String ("controls-") + name, board, juce::String ("Control templates: ") + name);
}

void ampPage (ShotContext& shots, Rig& rig)
{
    TQ5EffectLayoutManager layouts;
    layouts.registerNameTables();
    loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts"));
    auto* set = layouts.findEffectLayout (ampType);
    if (set == nullptr || set->variants.isEmpty() || set->variants[0]->pages.isEmpty())
        return;

    QvPageLayout page;
    page.parametersX = 16;
    page.parametersY = 16;
    page.parametersSpacingX = 92;
    page.parametersSpacingY = 118;
    page.mixerX = 16;
    page.mixerY = 16;
    page.mixerSpacingX = 92;
    page.mixerSpacingY = 118;

    const auto amp = (juce::uint16) firstBlockOfType (ampType);
    auto* first = set->variants[0]->pages[0];
    ScaledBoard board (juce::Colour (0xff25262a));
    int index = 0, right = 400, bottom = 200;
    for (auto* c : first->parameterControls)
    {
        if (c->hasParameter)
            sim::SimParameterDefinitions::get().storeInto (rig.effects, amp, c->parameterIdAsUnsigned());
        auto* binding = rig.manager.createControl (amp, c, &page, false);
        if (auto* component = dynamic_cast<juce::Component*> (binding))
        {
            showValue (binding, index++);
            board.add (std::unique_ptr<juce::Component> (component));
            right = juce::jmax (right, component->getRight() + 16);
            bottom = juce::jmax (bottom, component->getBottom() + 16);
        }
    }
    board.setSize (right, bottom);
    shots.save ("controls-amp-page", board, "The Amp block's first page \"" + first->name + "\", built by the control factory");
}

ShotSheet sheet ("controls", [] (ShotContext& shots) {
    Rig rig (shots.skin());
    templateBoard (shots, rig, "knobs", TrevControlManager::knobTemplateNames(), 400, 150);
    templateBoard (shots, rig, "sliders", TrevControlManager::sliderTemplateNames(), 300, 290);
    templateBoard (shots, rig, "slider-bars", TrevControlManager::sliderBarTemplateNames(), 300, 90);
    templateBoard (shots, rig, "buttons", TrevControlManager::paintedButtonTemplateNames(), 300, 70);
    templateBoard (shots, rig, "labels", { "sectionLabel", "labelBold", "labelModifier", "labelExpertHeader", "labelMenuArrow" }, 300, 60);
    templateBoard (shots, rig, "readouts", TrevControlManager::readoutTemplateNames(), 300, 70);
    ampPage (shots, rig);
});
} // namespace
