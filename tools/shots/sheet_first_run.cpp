// What a new user meets: the editor started through the application's own
// initialise (its container, main window, panels, command target and menus),
// with a settings file naming the simulated unit's pty, in a home of its own.
// The first window as it opens, connected with the Amp block selected, a
// knob turned with the Block menu's Undo, and the devices dialog opened from
// the menu, listing the unit its scan found and with no unit on the ports.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/TolmEditApplication.h"
#include "app/devices/DeviceEnumerator.h"
#include "app/commands/TrevCommandTarget.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/EffectEditorContent.h"
#include "model/grid/GridRouting.h"
#include "grid/unit/GridUnitContent.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/VYXRotaryKnob.h"

#include <cstdlib>

namespace
{
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        menushots::pump (20);
    return done();
}

class GalleryApplication final : public TolmEditApplication
{
public:
    platform::ScriptedAlertService alerts;

protected:
    platform::AlertService& alertService() override { return alerts; }
};

/** The user's folders pointed at a temporary home for the sheet's life. */
struct TemporaryHome
{
    TemporaryHome()
    {
        for (const char* name : { "HOME", "XDG_CONFIG_HOME" })
            saved.set (name, juce::SystemStats::getEnvironmentVariable (name, {}));
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", folder.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
    }
    ~TemporaryHome()
    {
        for (const char* name : { "HOME", "XDG_CONFIG_HOME" })
            ::setenv (name, saved[name].toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    void writeSettings (const juce::String& port) const
    {
        juce::XmlElement doc ("PROPERTIES");
        for (const auto& [key, value] : { std::pair<const char*, juce::String> { "MIDI_IN", port }, { "MIDI_OUT", port },
                                          { "CHECK_FOR_UPDATE", "0" } })
        {
            auto* e = doc.createNewChildElement ("VALUE");
            e->setAttribute ("name", key);
            e->setAttribute ("val", value);
        }
        const auto file = folder.getChildFile ("config/Vantrel/TQ5-Edit/TQ5-Edit.settings");
        file.getParentDirectory().createDirectory();
        file.replaceWithText (doc.toString());
    }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("tq5-first-run", {}, false);
    juce::StringPairArray saved;
};

VYXRotaryKnob* firstKnob (EffectEditorContent& editor)
{
    for (int page = 0; page < EffectEditorContent::pageTabCount; ++page)
    {
        editor.showPageIndex (page);
        for (auto* control : editor.getPageControls())
            if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control); knob != nullptr && knob->getParameterId() != 0xFFFF)
                return knob;
    }
    return nullptr;
}

/** The Block menu of the window's bar, built as a click on it builds it. */
juce::PopupMenu blockMenu (MainAppWindow& window)
{
    auto* bar = window.getMainMenuBar();
    auto* model = bar != nullptr ? bar->getModel() : nullptr;
    if (model == nullptr)
        return {};
    const auto names = model->getMenuBarNames();
    const int index = names.indexOf ("Block");
    return index >= 0 ? model->getMenuForIndex (index, names[index]) : juce::PopupMenu();
}

void firstRunSheet (ShotContext& shots)
{
    constexpr juce::uint16 amp = 58;
    auto* galleryAlerts = &platform::AlertService::get();
    TemporaryHome home;
    sim::SimulatedUnit unit;
    unit.frontPanelClearGrid();
    unit.frontPanelSetGridCell (grid::positionOf (1, 2), amp, 0);
    sim::PtyServer server (unit);
    if (! server.start())
        return shots.fail ("first run: no pty for the simulated unit");
    const auto path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    home.writeSettings (path);

    {
        // The unit holds its first reply past the picture, so the window is
        // shown as it opens however fast the editor starts.
        unit.setReplyDelay (700);
        GalleryApplication app;
        app.initialise ({});
        if (auto* window = app.getMainWindow())
        {
            window->setVisible (true);
            menushots::pump (300);
            shots.save ("first-run-window", *window, "First run: the window as it opens, the unit not yet answered");
            unit.setReplyDelay (0);

            auto* manager = app.getDeviceManager();
            auto& content = *window->getMainContent();
            auto* grid = dynamic_cast<GridUnitContent*> (content.getPanel (MainContentComponent::Slot::grid));
            auto* editor = dynamic_cast<EffectEditorContent*> (content.getPanel (MainContentComponent::Slot::effectEditor));
            const bool ready = pumpUntil ([&] {
                return window->isConnected() && manager->isInitialized() && manager->getQueueLength() == 0
                       && grid != nullptr && grid->getBlockIdAt (1, 2) == amp;
            }, 30000);
            if (! ready || editor == nullptr)
                shots.fail ("first run: the editor did not connect to the simulated unit");
            else
            {
                grid->selectCellAt (1, 2);
                pumpUntil ([&] { return editor->getShownBlockId() == amp; }, 5000);
                editor->showPageIndex (0);
                menushots::pump (500);
                shots.save ("first-run-connected-amp", *window, "First run: connected, the Amp block selected");

                if (auto* knob = firstKnob (*editor))
                {
                    window->grabKeyboardFocus();
                    knob->setPosition (knob->getPosition() < 0.5f ? 0.8f : 0.2f);
                    knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
                    pumpUntil ([&] { return manager->getQueueLength() == 0; }, 3000);
                    menushots::pump (300);
                    shots.save ("first-run-knob-turned", *window, "First run: a knob of the Amp block turned");
                    menushots::saveMenu (shots, blockMenu (*window), "first-run-block-menu-undo",
                                         "First run: the Block menu after the turn, Undo enabled");
                }
            }

            // The devices dialog from the menu: its scan lists the unit on its serial port.
            auto* target = app.getCommandTarget();
            auto* devices = dynamic_cast<DeviceEnumerator*> (content.getPanel (MainContentComponent::Slot::devices));
            if (target != nullptr && devices != nullptr)
            {
                target->invoke (CMD_SHOW_AVAILABLE_DEVICES);
                const bool found = pumpUntil ([&] {
                    return devices->isVisible() && ! devices->isProbing() && ! devices->getProgressBar()->isVisible()
                           && ! devices->getDevices().empty();
                }, 20000);
                menushots::pump (300);
                if (! found)
                    shots.fail ("first run: the devices dialog's scan did not list the simulated unit");
                shots.save ("first-run-devices-found", *window,
                            "First run: Show Available Devices... lists the unit its scan found on a serial port");
                devices->closeDialog (true);
                pumpUntil ([&] { return window->isConnected(); }, 5000);
            }

            // The unit unplugged: the devices dialog from the menu, while disconnected.
            server.stop();
            pumpUntil ([&] { return ! window->isConnected(); }, 5000);
            if (target != nullptr)
                target->invoke (CMD_SHOW_AVAILABLE_DEVICES);
            pumpUntil ([&] { return devices != nullptr && devices->isShowing(); }, 3000);
            menushots::pump (500);
            shots.save ("first-run-devices-disconnected", *window,
                        "First run: Show Available Devices... opened from the menu with no unit on the ports");
        }
        app.shutdown();
    }

    // The gallery's look and alerts again for the sheets that follow.
    juce::Desktop::getInstance().setDefaultLookAndFeel (&shots.look());
    platform::AlertService::install (galleryAlerts);
    platform::SerialPortList::removeExtraPort (path);
}

ShotSheet sheet ("first-run", firstRunSheet);
} // namespace
