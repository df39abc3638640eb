// The effect editor: every page of every effect type as our layouts lay it
// out, built by the control factory against the simulated unit's
// definitions and showing the unit's reset values; and the editor without
// a block, naming the preset and its scenes.

#include "EditorShotRig.h"
#include "ScaledBoard.h"
#include "ShotSheet.h"
#include "settings/TrevGlobalConfiguration.h"
#include "manager/picker/PickerWindowComponent.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "editor/remote/MidiRemotePanel.h"
#include "editor/TQ5EffectEditorContent.h"
#include "controls/ParamValueBubble.h"
#include "device/state/manager/DeviceStatus.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXRotaryKnob.h"

#include <cstring>
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/EffectEditorControls.h"
#include "model/layouts/EffectPage.h"
#include "model/layouts/EffectVariant.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "sim/SimParameterDefinitions.h"
#include "skin/ImageDepotSkin.h"
#include "skin/TQ5ImageDepot.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
struct ShotHost : public EffectEditorHost
{
    bool isPerformViewShown() const override { return perform; }

    /** The Global block's MIDI/Remote page with its panel, for a unit offering every block. */
    std::unique_ptr<MidiRemotePanel> createMidiRemotePanel (juce::ChangeListener& listener) override
    {
        MidiRemotePanel::Services s;
        s.controlManager = controls;
        s.changeListener = &listener;
        s.unit.offersBlock = [] (int id) { return isBlockInstanceAvailable (id); };
        s.unit.hasBlockInstance = s.unit.offersBlock;
        s.unit.model = 17;
        s.unit.firmware12OrLater = true;
        return std::make_unique<MidiRemotePanel> (s);
    }

    bool perform = false;
    TrevControlManager* controls = nullptr;
    PickerWindow* getPickerWindow() override { return picker; }
    PickerWindow* picker = nullptr;
};

/** The editor of firmware 8, whose Global page shows the MIDI and remote panel. */
struct EditorRig : EditorShotRig<ShotHost>
{
    explicit EditorRig (SkinManager& skin) : EditorShotRig (skin, 8) { host.controls = &controls; }
};

juce::String fileNameOf (const juce::String& text)
{
    return text.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789 -").trim().replaceCharacter (' ', '-');
}

/** The modifier's page is the modifier dialog's, laid out from the dialog's
    own origin: shown on a board as that dialog will place it. */
void modifierPage (ShotContext& shots, EditorRig& rig)
{
    const auto block = (juce::uint16) firstBlockOfType (3);
    auto* set = rig.layouts.findEffectLayout (3);
    auto* layout = rig.layouts.findPageLayout (13);
    if (set == nullptr || layout == nullptr || set->variants.isEmpty())
        return;
    rig.fillBlock (block);
    for (auto* page : set->variants[0]->pages)
    {
        ScaledBoard board (juce::Colour (0xff25262a));
        int right = 300, bottom = 200;
        for (auto* entry : page->parameterControls)
            if (auto* control = rig.controls.createControl (block, entry, layout, false).release())   // the board owns it
            {
                auto* component = dynamic_cast<juce::Component*> (control);
                ParamValue v;
                if (rig.effects.getParameterInfo (block, control->getParameterId(), 0, v))
                    control->showValue ((juce::uint16) v.intValue,
                                        (juce::uint16) juce::roundToInt (v.normalisedValue * 127.0f), v.displayText);
                board.add (std::unique_ptr<juce::Component> (component));
                right = juce::jmax (right, component->getRight() + 10);
                bottom = juce::jmax (bottom, component->getBottom() + 10);
            }
        board.setSize (right, bottom);
        shots.save ("editor-03-modifier-" + fileNameOf (page->name), board,
                    "Modifier: page \"" + page->name + "\" as the modifier dialog lays it out");
    }
}

/** The Cab page with the second cabinet soloed (the first drawn back), and
    the cabinet picker over the page: its labels, the dimmed empty slots
    and the current cabinet's empty slot in the normal colour. */
void cabPages (ShotContext& shots, EditorRig& rig)
{
    const auto cab = (juce::uint16) firstBlockOfType (11);
    rig.fillBlock (cab);
    rig.editor->selectBlock (0, false);
    rig.editor->selectBlock (cab, false);
    auto deliver = [&] (int parameter, int value, const juce::String& text) {
        ParamValue v;
        v.blockId = cab;
        v.parameterId = (juce::uint16) parameter;
        v.intValue = value;
        v.normalisedValue = (float) value;
        v.displayText = text;
        rig.editor->handleParameterText (v);
    };
    // The poll reads both cabinets' values; each sets its own cabinet's look.
    deliver (25, 2, "Solo");
    deliver (24, 0, "Normal");
    shots.save ("editor-cab-solo", rig.frame, "Cab: cabinet 2 soloed; cabinet 1's controls drawn at half opacity");
    deliver (25, 0, "Normal");
    deliver (24, 1, "Mute");
    shots.save ("editor-cab-mute", rig.frame, "Cab: cabinet 1 muted; its controls drawn at half opacity, M lit");
    deliver (24, 0, "Normal");

    // Factory 1 with a few empty slots; the block uses number 3, one of them.
    for (int i = 0; i < 1024; ++i)
    {
        const bool empty = i == 2 || i == 4 || i == 5;
        rig.effects.addParameterValueString (62, 0xFFF0, empty ? juce::String ("<EMPTY>") : "4x12 Vintage " + juce::String (i + 1));
        rig.effects.addCabinetValueCode (0xFFF0, 0);
    }
    deliver (0, 0, "Factory 1");
    deliver (4, 2, "3");
    PickerWindowComponent::Services services;
    services.skin = &shots.skin();
    services.ctrlHeld = [] { return false; };
    PickerWindowComponent picker (services, 1280, 932, "PickerWindow");
    rig.host.picker = &picker;
    rig.editor->openCabinetPicker (0xFF00);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    shots.save ("editor-cab-picker", picker,
                "Cab picker: labels F1.0001 ..., empty slots dimmed except the one the block uses (F1.0003)");
    picker.hidePicker();
    rig.host.picker = nullptr;
    rig.editor->selectBlock (0, false);
}

void editorSheet (ShotContext& shots)
{
    EditorRig rig (shots.skin());
    cabPages (shots, rig);

    rig.editor->selectBlock (0, false);
    if (auto* name = rig.editor->getPresetNameLabel())
        name->setText ("Crunch Rhythm", juce::dontSendNotification);
    for (int k = 0; k < 8; ++k)
        if (auto* scene = rig.editor->getSceneNameLabel (k))
            scene->setText (k == 0 ? "Verse" : k == 1 ? "Chorus" : k == 2 ? "Solo" : "", juce::dontSendNotification);
    shots.save ("editor-no-block", rig.frame, "The effect editor without a block: the preset and its scene names");

    // The captions from the unit's status, the channel buttons of a block with
    // four channels (B current), the value bubble over a knob and the
    // performance view's warning.
    {
        DeviceStatus status;
        status.bytes[0] = 41;
        auto put = [&status] (int offset, const char* text) { std::memcpy (status.bytes.data() + offset, text, std::strlen (text)); };
        put (16, "Crunch Rhythm");
        put (48, "Verse");
        put (80, "Chorus");
        put (112, "Solo");
        const auto amp = firstBlockOfType (10);
        status.bytes[304] = (juce::uint8) (amp & 0xFF); // grid position 0 holds the Amp
        status.bytes[305] = (juce::uint8) (amp >> 8);
        BlockState state;
        state.writeInt32 (0, amp);
        state.writeInt32 (16, 0);
        state.writeInt32 (24, 4);
        rig.publish (status, { state });
        rig.editor->poll();
        shots.save ("editor-captions-from-status", rig.frame, "Captions from the unit's status: preset number and name, scene numbers and names");

        rig.fillBlock (amp);
        rig.editor->selectBlock ((juce::uint16) amp, false);
        rig.editor->poll();
        shots.save ("editor-channel-buttons-four", rig.frame, "Amp with four channels, A current: buttons A to D centred over the channel field");

        for (auto* control : rig.editor->getPageControls())
            if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control); knob != nullptr && knob->getReadout() != nullptr)
            {
                knob->getReadout()->setHideAfterEdit (true);
                rig.editor->showValueBubble (true, knob);
                if (auto* bubble = rig.editor->getValueBubble())
                    bubble->setVisibleNow (true);
                break;
            }
        shots.save ("editor-value-bubble", rig.frame, "The value bubble over the knob under the pointer");
        if (auto* bubble = rig.editor->getValueBubble())
            bubble->setVisibleNow (false);

        rig.host.perform = true;
        rig.editor->poll();
        shots.save ("editor-performance-view", rig.frame, "Performance view: the warning shown and the page's controls disabled until Shift is held");
        rig.host.perform = false;
        rig.editor->poll();

        // The header's global link control once the unit reports a link.
        state.writeInt32 (72, 3);
        rig.publish (status, { state });
        rig.editor->poll();
        shots.save ("editor-global-link-linked", rig.frame,
                    "Amp linked to global block 3: the header's link control, highlighted");

        rig.editor->selectBlock (0, false);
        rig.device.setPollingPublishArea (nullptr);
    }

    // Every type on firmware 8, and the Amp as well before 8.00, where its
    // pages differ.
    for (int pass = 0; pass < 59; ++pass)
    {
        const bool before8 = pass == 58;
        const int type = before8 ? 10 : pass + 1;
        if (type > 58)
            continue;
        const auto block = firstBlockOfType (type);
        if (block <= 0 || rig.layouts.findEffectLayout (type) == nullptr)
            continue;
        if (type == 3)
        {
            modifierPage (shots, rig);
            continue;
        }
        // The tuner's set is the tuner window's settings view (sheet
        // tuner-sequencer); no block of the grid opens it in the editor.
        if (type == 4)
            continue;
        if (before8)
        {
            DeviceInfo info;
            info.firmwareMajor = 7;
            info.firmwareMinor = 2;
            info.model = 17;
            rig.editor->setUnitIdentity (info);
        }
        rig.fillBlock (block);
        if (type == 2)
            for (int m = 3; m <= 34; ++m)
                rig.fillBlock (m);
        rig.editor->selectBlock (0, false);
        rig.editor->selectBlock ((juce::uint16) block, false);
        juce::String typeName;
        blockDisplayName (block, typeName);
        for (int slot = 0; slot < EffectEditorContent::pageTabCount; ++slot)
        {
            auto* tab = rig.editor->getPageTab (slot);
            if (tab == nullptr || ! tab->isVisible())
                continue;
            rig.editor->showPage (tab);
            const auto* page = rig.editor->getShownPage();
            shots.save ("editor-" + juce::String (type).paddedLeft ('0', 2) + "-" + fileNameOf (typeName)
                            + (before8 ? "-firmware-7" : "") + "-" + juce::String (slot + 1) + "-"
                            + fileNameOf (page != nullptr ? page->name : tab->getText()),
                        rig.frame, typeName + (before8 ? " (firmware 7.02)" : "") + ": page \"" + tab->getText() + "\"");
        }
    }
}

ShotSheet sheet ("Effect editor pages", editorSheet);
} // namespace
