#pragma once

// What every test of the effect editor builds it from: our skin, the layout
// documents (ours or a test's own) and the control templates. EditorResources
// adds an effect manager and a device manager without a unit, for the
// headless rigs; the end-to-end rig takes those from the simulated unit.
#include "editor/EffectEditorContent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include <memory>

namespace editortest
{
/** Reads the skin, the layouts (a document of the test's own when given,
    else ours) and the control templates; false when the skin does not load. */
inline bool loadEditorResources (std::unique_ptr<juce::ZipFile>& archive, TQ5SkinManager& skin,
                                 TQ5EffectLayoutManager& layouts, TQ5ControlManager& controls,
                                 TrevGlobalConfiguration& settings, const char* ownLayout = nullptr)
{
    archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
    const bool loaded = loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
    layouts.registerNameTables();
    if (ownLayout != nullptr)
    {
        auto root = juce::parseXML (juce::String (ownLayout));
        layouts.loadLayouts (root.get());
    }
    else
        loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts"));
    controls.loadGenericControls (&skin);
    settings.refreshScratchpads = false;
    return loaded;
}

/** The editor's services over these managers (a test adds what its editor needs more). */
inline EffectEditorContent::Services editorServices (TrevDeviceManager& device, TQ5ControlManager& controls,
                                                     EffectLayoutManager& layouts, TQ5SkinManager& skin,
                                                     TrevGlobalConfiguration& settings, EffectManager& effects)
{
    EffectEditorContent::Services s;
    s.deviceManager = &device;
    s.controlManager = &controls;
    s.layoutManager = &layouts;
    s.skinManager = &skin;
    s.settings = &settings;
    s.comm.effectManager = &effects;
    return s;
}

/** The headless rigs' base: the resources over an effect manager and a
    device manager of their own. deviceSeesEffects: the device manager keeps
    its values in that effect manager, as the program's does. */
struct EditorResources
{
    explicit EditorResources (bool deviceSeesEffects = false)
        : device (deviceSeesEffects ? TrevDeviceManager::Services { nullptr, &effects } : TrevDeviceManager::Services {})
    {
    }

    bool load (const char* ownLayout = nullptr)
    {
        skinLoaded = loadEditorResources (archive, skin, layouts, controls, settings, ownLayout);
        return skinLoaded;
    }

    EffectEditorContent::Services services() { return editorServices (device, controls, layouts, skin, settings, effects); }

    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    bool skinLoaded = false;
    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    TQ5DeviceManager device;
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager controls { { nullptr, &effects, &layouts, &settings, &device, nullptr } };
};
} // namespace editortest
