#pragma once

// What the effect editor's end-to-end tests run on: our skin, layouts and
// control templates, and the device manager with its threads over the
// simulated unit in process. A test fixture derives from it, connects the
// unit, makes its editor from services() and hands it to start(); its
// TearDown calls finish().
#include "editor/EffectEditorContent.h"

#include "ThreadSim.h"

#include "editor/EditorResources.h"

#include "device/state/panels/QvComponentComm.h"

#include <chrono>
#include <memory>
#include <thread>

namespace editortest
{
struct EditorSimRig
{
    /** Reads the skin, the layout documents and the control templates; false when the skin does not load. */
    bool loadResources()
    {
        settings.commSettings.busyCounter = &sim.busy;
        return loadEditorResources (archive, skin, layouts, controls, settings);
    }

    /** The editor's services over this rig (a test adds what its editor needs more). */
    EffectEditorContent::Services services (EffectLayoutManager& layoutManager)
    {
        auto s = editorServices (sim.manager, controls, layoutManager, skin, settings, sim.effects);
        s.comm = { &sim.midi, &sim.effects, &settings.commSettings, &sim.manager };
        return s;
    }
    EffectEditorContent::Services services() { return services (layouts); }

    /** Tells the editor the connected unit and lets the tick driver poll it;
        listen: it also hears the device manager's events. False when the
        unit's identity is not known. */
    bool start (EffectEditorContent& editor, bool listen)
    {
        DeviceInfo info;
        if (! sim.manager.getDeviceInfo (info, false))
            return false;
        editor.setUnitIdentity (info);
        editor.setConnected (true);
        if (listen)
        {
            sim.manager.addChangeListener (&editor);
            listening = &editor;
        }
        if (panel < 0)
            panel = sim.driver.addPanel ([this] (bool connected) {
                if (polled == nullptr)
                    return;
                if (connected)
                    polled->poll();
                else
                    polled->serviceRequests();
            });
        polled = &editor;
        return true;
    }

    /** Replaces the test's editor with a new one of type E over the layout
        manager (the fixture's or a test's own), started and listening. */
    template <typename E, typename Host>
    bool remakeEditor (std::unique_ptr<E>& editor, EffectLayoutManager& layoutManager, Host* host)
    {
        release();
        editor.reset();
        editor = std::make_unique<E> (services (layoutManager), host);
        return start (*editor, true);
    }

    /** Takes the editor off the device manager's events and the tick (before it is replaced). */
    void release()
    {
        if (listening != nullptr)
            sim.manager.removeChangeListener (listening);
        listening = nullptr;
        polled = nullptr;
    }

    /** Stops the polling, deletes the editor and waits for the requests it left behind. */
    template <typename Editor>
    void finish (std::unique_ptr<Editor>& editor)
    {
        if (panel >= 0)
            sim.driver.removePanel (panel);
        panel = -1;
        release();
        editor.reset();
    }

    statetest::ThreadSim sim;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    TQ5EffectLayoutManager layouts;
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager controls { { nullptr, &sim.effects, &layouts, &settings, &sim.manager, nullptr } };

private:
    int panel = -1;
    EffectEditorContent* polled = nullptr;
    EffectEditorContent* listening = nullptr;
};
} // namespace editortest
