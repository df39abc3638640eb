#pragma once

// The main window with the application's own panels, command target and
// handlers, as start-up installs them, against the simulated unit on a pty on
// a manual clock. A test sets the unit up, then calls buildPanels(), whose
// hook may answer a panel's menus before the panels are installed.

#include "MainWindowSim.h"

#include "app/MainPanels.h"
#include "app/commands/CommandHandlerChain.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/MainWindowPreferences.h"
#include "controls/TQ5ControlManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "sim/SimRequestLog.h"
#include "support/TempFolder.h"

#include <functional>
#include <memory>
#include <vector>

class LanguageFile;
class QvComponentComm;

namespace windowtest
{
struct AppWindowSim : WindowSim
{
    /** The definitions come from the unit, read where the editor reads them;
        the layouts are ours, or fixtureLayout when a test sets it first. */
    void SetUp() override;
    /** What listens to the device manager goes before it does. */
    void TearDown() override;

    /** Makes the window and installs the panels; `customise` sees the
        services first (a panel's menu answered by the test, a clock). */
    void buildPanels (const std::function<void (MainPanelServices&)>& customise = {});

    /** The requests the panel has handed to the transport that it still
        holds (queued or in flight), read with the unit's own codec as log
        entries (command, block, parameter, value): beside the unit's log,
        what a test counts to see that a panel asked nothing, since a request
        queued behind others has not reached the unit yet. */
    static std::vector<sim::SimRequestLogEntry> heldRequests (const QvComponentComm& panel);

    juce::String fixtureLayout;
    /** The language texts the panels are made with, when a test gives them
        before buildPanels(). */
    LanguageFile* language = nullptr;
    testsupport::TempFolder temp;
    TQ5BlockLibraryManager library;
    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    std::unique_ptr<TQ5ControlManager> controls;
    std::unique_ptr<TrevCommandTarget> target;
    std::unique_ptr<MainWindowPreferences> preferences;
    std::unique_ptr<PresetCommandHandlers> presetCommands;
    std::unique_ptr<CommandHandlerChain> chain;
    std::unique_ptr<MainContentCommandContext> contentCommands;
};
} // namespace windowtest
