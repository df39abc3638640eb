// The grid editor as the main window shows it, with a preset of the simulated
// unit (its first preset, given a parallel path and a bypassed delay at the
// unit's front panel): the selected amp, then on the panel alone a cable
// gesture, keyboard mode, the block information and a column drag.

#include "app/EmbeddedLayouts.h"
#include "app/MainPanels.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "ShotSheet.h"

#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "grid/unit/GridUnitContent.h"
#include "sim/SimulatedUnit.h"
#include "skin/TQ5ImageDepot.h"

namespace
{
void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

/** The device manager holding what a polling pass read from the simulated unit. */
struct UnitFeed
{
    UnitFeed()
    {
        // Port-less: the transport counts as connected; nothing is sent here.
        midi.startProcessing (false, false);
        manager.setPollingPublishArea (&area);
        manager.setPollingResultsEnabled (true);

        // The front panel: a second path from the amp through a pitch block and a
        // delay back into the reverb, and the first delay bypassed.
        unit.frontPanelSetGridCell (grid::positionOf (1, 3), ID_PITCH1, 0x1);
        unit.frontPanelSetGridCell (grid::positionOf (1, 4), ID_DELAY1 + 1, 0x2);
        unit.frontPanelSetGridCell (grid::positionOf (0, 5), ID_REVERB1, 0x3);
        unit.frontPanelSetGridCell (grid::positionOf (2, 7), ID_CHORUS1, 0x0);
        unit.frontPanelSetBypass (ID_DELAY1, true);

        const juce::ScopedLock sl (area.publishLock);
        const auto status = unit.makeDeviceStatus();
        std::copy (status.begin(), status.end(), area.publishedStatus.bytes.begin());
        area.publishedStatusValid = true;
        for (int p = 0; p < grid::cells; ++p)
            if (const auto id = unit.getGridCell (p).blockId; id != 0)
            {
                BlockState state;
                const auto bytes = unit.makeBlockState (id);
                std::copy (bytes.begin(), bytes.end(), state.bytes.begin());
                area.publishedBlockStates.push_back (state);
            }
    }

    ~UnitFeed()
    {
        manager.setPollingPublishArea (nullptr);
        midi.stop();
    }

    void report()
    {
        manager.copyPollingResults();
    }

    sim::SimulatedUnit unit;
    MidiProcessing midi;
    TQ5DeviceManager manager { services() };
    PollingPublishArea area;

private:
    TrevDeviceManager::Services services()
    {
        TrevDeviceManager::Services s;
        s.midi = &midi;
        return s;
    }
};
} // namespace

static ShotSheet sheet ("grid_unit", [] (ShotContext& shots) {
    UnitFeed feed;
    TQ5ImageDepot depot;
    GridUnitContent::Services services;
    services.deviceManager = &feed.manager;
    services.skin = &shots.skin();
    services.imageDepot = &depot;

    {
        MainAppWindow window (&shots.look());
        auto& content = *window.getMainContent();
        // The panels as start-up puts them in: the grid and the effect editor
        // following its selection (no control manager yet: the editor shows
        // the header and the page tabs).
        TQ5EffectLayoutManager layouts;
        layouts.registerNameTables();
        loadEmbeddedLayoutDocuments (layouts);
        TQ5EffectManager effects;
        MainPanelServices panels;
        panels.grid = services;
        panels.editor.deviceManager = &feed.manager;
        panels.editor.layoutManager = &layouts;
        panels.editor.imageDepot = &depot;
        panels.editor.skinManager = &shots.skin();
        panels.editor.comm.effectManager = &effects;
        panels.strip.skinManager = &shots.skin();
        panels.strip.comm.deviceManager = &feed.manager;
        installMainPanels (window, panels);
        auto* grid = dynamic_cast<GridUnitContent*> (content.getPanel (MainContentComponent::Slot::grid));
        auto* editor = dynamic_cast<EffectEditorContent*> (content.getPanel (MainContentComponent::Slot::effectEditor));
        if (grid == nullptr || editor == nullptr)
            return;
        window.setContentComponentSize (MainContentComponent::designWidth, MainContentComponent::designHeight);
        window.setTopLeftPosition (0, 0);
        window.addToDesktop();
        window.setVisible (true);
        feed.report();
        grid->setConnected (true);
        editor->setConnected (true);
        if (auto* strip = dynamic_cast<ControlUnitContent*> (content.getPanel (MainContentComponent::Slot::controlStrip)))
        {
            strip->setConnectionState (true);
            strip->setControlsEnabled (true);
            strip->poll();
        }
        grid->poll();
        grid->selectCellAt (0, 2);
        pump (150);
        shots.save ("grid-unit-main-window", window.createComponentSnapshot (window.getLocalBounds()),
                    "The main window with the grid of the simulated unit's first preset: a parallel path through a pitch block and a second delay, the first delay "
                    "bypassed, the amp selected with its jacks shown and the effect editor below showing the amp's header and page tabs (page controls wait for the control manager)");
        shots.save ("grid-unit-panel", grid->createComponentSnapshot (grid->getLocalBounds()),
                    "The grid panel alone at its design size, the amp selected");

        // A cable gesture from the amp's output: only the jacks it can join.
        grid->getJack (0, 2, false)->triggerClick();
        pump (100);
        shots.save ("grid-unit-cable-gesture", grid->createComponentSnapshot (grid->getLocalBounds()),
                    "A cable gesture from the amp's output: the jacks it can join in green (red: removes the cable there), the others hidden");
        grid->deselectAll();
        grid->clearHighlights();

        // Keyboard mode: the dashed frame, the selection moved by the keys.
        grid->selectCellAt (1, 3);
        grid->setKeyboardMode (true);
        pump (50);
        grid->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
        pump (100);
        shots.save ("grid-unit-keyboard-mode", grid->createComponentSnapshot (grid->getLocalBounds()),
                    "Keyboard mode: the dashed frame around the field, the arrows moving the selection");
        grid->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        pump (50);

        grid->setBlockInfoFlag (true);
        pump (50);
        shots.save ("grid-unit-block-information", grid->createComponentSnapshot (grid->getLocalBounds()),
                    "Block information on: each tile shows its name, instance and channel");
        grid->setBlockInfoFlag (false);

        // The column of the amp dragged two places to the right.
        if (auto* handle = grid->getColumnSlider()->getHandle (2))
        {
            grid->gridSliderDragStarted (*handle);
            handle->setTopLeftPosition (handle->getX() + 2 * 106, handle->getY());
            handle->setCurrentIndex (4);
            grid->gridSliderDragged (*handle);
            pump (50);
            shots.save ("grid-unit-column-drag", grid->createComponentSnapshot (grid->getLocalBounds()),
                        "Column 2 dragged over column 4: columns 3 and 4 shown one place to the left, column 4 empty "
                        "and no cables; column 2 floats as a picture over column 4, the tiles below it dimmed");
            handle->setCurrentIndex (2);
            grid->gridSliderDragEnded (*handle);
        }

        window.removeFromDesktop();
    }
});
