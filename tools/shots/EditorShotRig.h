#pragma once

// The effect editor over our skin, layouts and control templates, with the
// simulated unit's definitions and reset values, as the gallery's editor
// sheets photograph it on the window's background.

#include "settings/TrevGlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/TQ5EffectEditorContent.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "sim/SimParameterDefinitions.h"
#include "skin/ImageDepotSkin.h"
#include "skin/TQ5ImageDepot.h"

#include <memory>
#include <vector>

/** The editor on the window's background, as the main window shows it. */
struct EditorShotFrame : public juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1c1d20)); }
};

/** The editor with its managers, connected to a unit of the given firmware;
    Host is the sheet's own EffectEditorHost. */
template <typename Host>
struct EditorShotRig
{
    EditorShotRig (SkinManager& skin, juce::uint32 firmwareMajor, BlockLibraryManager* library = nullptr)
    {
        fillImageDepotFromSkin (depot, skin, skin.getSkinXml()->getChildByName ("GridUnitSkin"));
        layouts.registerNameTables();
        loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts"));
        controls.loadGenericControls (&skin);
        settings.refreshScratchpads = false;
        EffectEditorContent::Services s;
        s.deviceManager = &device;
        s.controlManager = &controls;
        s.layoutManager = &layouts;
        s.imageDepot = &depot;
        s.skinManager = &skin;
        s.settings = &settings;
        s.comm.effectManager = &effects;
        s.blockLibrary = library;
        editor = std::make_unique<TQ5EffectEditorContent> (s, &host);
        editor->setTopLeftPosition (0, 0);
        frame.setSize (editor->getWidth(), editor->getHeight());
        frame.addAndMakeVisible (editor.get());
        DeviceInfo info;
        info.firmwareMajor = firmwareMajor;
        info.model = 17;
        editor->setUnitIdentity (info);
        editor->setConnected (true);
    }

    /** The unit's definitions and reset values of every parameter of the block. */
    void fillBlock (int block) { sim::SimParameterDefinitions::get().storeBlockInto (effects, block, true); }

    /** Status and block states as the polling thread would publish them. */
    void publish (const DeviceStatus& status, std::vector<BlockState> blocks)
    {
        published.publishedStatusValid = true;
        published.publishedStatus = status;
        published.publishedBlockStates = std::move (blocks);
        device.setPollingPublishArea (&published);
        device.setPollingResultsEnabled (true);
        device.copyPollingResults();
    }

    TQ5ImageDepot depot;
    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    TQ5DeviceManager device { TrevDeviceManager::Services { nullptr, &effects } };
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager controls { { nullptr, &effects, &layouts, &settings, &device, &depot } };
    Host host;
    EditorShotFrame frame;
    PollingPublishArea published;
    std::unique_ptr<TQ5EffectEditorContent> editor;
};
