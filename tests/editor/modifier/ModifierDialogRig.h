#pragma once

// The modifier dialog on the program's skin and layout documents, with the
// control factory that builds its page; the comm services are the test's.
#include "editor/modifier/ModifierDialog.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "editor/TQ5EffectEditorContent.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"
#include "sim/SimParameterDefinitions.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include <memory>

namespace modifiertest
{
/** The modifier type's definitions as the simulated unit reports them,
    value strings included, so the drop-downs have their lists. */
inline void loadModifierDefinitions (EffectManager& effects)
{
    sim::SimParameterDefinitions::get().storeBlockInto (effects, ModifierDialog::firstModifierBlock, false);
}

struct ModifierDialogRig
{
    explicit ModifierDialogRig (QvComponentComm::Services comm = {})
    {
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        skinLoaded = loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
        layouts.registerNameTables();
        loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts"));
        controls.loadGenericControls (&skin);
        settings.computePollIntervals();
        loadModifierDefinitions (effects);
        // The editor hands the skin's page geometries to the layout manager.
        EffectEditorContent::Services e;
        e.controlManager = &controls;
        e.layoutManager = &layouts;
        e.skinManager = &skin;
        e.settings = &settings;
        e.comm.effectManager = &effects;
        editor = std::make_unique<TQ5EffectEditorContent> (e, nullptr);
        if (comm.effectManager == nullptr)
            comm.effectManager = &effects;
        ModifierDialog::Services s;
        s.comm = comm;
        s.skinManager = &skin;
        s.layoutManager = &layouts;
        s.controlManager = &controls;
        s.settings = &settings;
        dialog = std::make_unique<ModifierDialog> (s);
    }

    platform::ScriptedAlertService alerts;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    bool skinLoaded = false;
    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    TQ5DeviceManager device { TrevDeviceManager::Services {} };
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager controls { { nullptr, &effects, &layouts, &settings, &device, nullptr } };
    std::unique_ptr<TQ5EffectEditorContent> editor;
    std::unique_ptr<ModifierDialog> dialog;
};
} // namespace modifiertest
