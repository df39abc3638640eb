/*
 * Builds the application's main window with its real panels and command handlers on top of the
 * simulated unit that WindowSim sets up. SetUp loads the layouts, buildPanels then creates the
 * window, the control manager, the command chain and the panels, and TearDown takes them apart
 * again. The objects reach one another through plain pointers, so each has to be created after
 * what it points to and destroyed or disconnected before it.
 */
#include "AppWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "device/state/panels/QvComponentComm.h"
#include "grid/view/GridViewFixture.h"
#include "model/layouts/LayoutDocuments.h"
#include "sim/SimCodec.h"

namespace windowtest
{
void AppWindowSim::SetUp()
{
    // Has to be set before WindowSim::SetUp, which copies this pointer into the services of the
    // device manager and its threads.
    effectManager = &effects;
    WindowSim::SetUp();
    layouts.registerNameTables();
    // A test that sets fixtureLayout gets that document in place of the embedded ones, not in
    // addition to them.
    if (fixtureLayout.isEmpty())
        loadEmbeddedLayoutDocuments (layouts);
    else
        layouts.loadLayouts (readCheckedConfigXmlText (fixtureLayout, "fixture").get());
    // Makes makeWindow pass no FakeContent to the window, so it has to be set before buildPanels
    // runs.
    realContent = true;
}

// Copies the panel's requests that are still SYSEX_PENDING into log entries, in the panel's own
// order. Empty slots and requests in another state are left out.
std::vector<sim::SimRequestLogEntry> AppWindowSim::heldRequests (const QvComponentComm& panel)
{
    std::vector<sim::SimRequestLogEntry> out;
    for (const auto& t : panel.getPendingRequests())
    {
        if (t == nullptr || t->getState() != SYSEX_PENDING)
            continue;
        sim::SimRequestLogEntry e;
        const auto* data = t->request.getRawData();
        const int size = t->request.getRawDataSize();
        e.bytes.append (data, (size_t) size);
        // The opcode is the sixth byte, so a message of five bytes or fewer reports 0.
        e.opcode = size > 5 ? data[5] : 0;
        sim::TrevCommand record;
        // The command fields are filled in only for a message that parses as a command; for others
        // just the bytes and the opcode are set.
        if (sim::wire::readCommand (data, size, record) == sim::wire::CommandFault::none)
        {
            e.isCommand = true;
            e.command = record.command;
            e.block = record.block;
            e.parameter = record.parameter;
            e.value = record.value;
        }
        out.push_back (e);
    }
    return out;
}

// Call after SetUp. customise may be empty; it runs just before the panels are installed, so it
// can replace any service set here.
void AppWindowSim::buildPanels (const std::function<void (MainPanelServices&)>& customise)
{
    makeWindow();
    auto& skin = gridview::embeddedSkin();
    controls = std::make_unique<TQ5ControlManager> (
        TrevControlManager::Services { &skin.skin, &effects, &layouts, settings.get(), manager.get(), &skin.depot });
    controls->loadGenericControls (&skin.skin);
    library.configureForStartup ({ temp.folder.getChildFile ("Library") });

    TrevCommandTarget::Services ts;
    ts.midi = &midi;
    ts.deviceManager = manager.get();
    ts.settings = settings.get();
    ts.effectManager = &effects;
    ts.commandManager = &commands;
    target = std::make_unique<TrevCommandTarget> (ts);
    PreferencesServices ps;
    ps.skin = &skin.skin;
    ps.settings = settings.get();
    ps.deviceManager = manager.get();
    ps.midi = &midi;
    preferences = std::make_unique<MainWindowPreferences> (*window, ps, target.get());
    presetCommands = std::make_unique<PresetCommandHandlers> (*target);
    // The chain keeps plain pointers to both handler objects, so they have to outlive it.
    chain = std::make_unique<CommandHandlerChain> (
        std::vector<TrevCommandHandlers*> { presetCommands.get(), &preferences->getHandlers() });
    // The handlers are built from the target, so they can't be among its services: the target gets
    // them through setters once they exist.
    target->setHandlers (chain.get());
    contentCommands = std::make_unique<MainContentCommandContext> (*window->getMainContent());
    target->setContent (contentCommands.get());

    PanelContext m;
    m.deviceManager = manager.get();
    m.midi = &midi;
    m.effects = &effects;
    m.layouts = &layouts;
    m.controls = controls.get();
    m.skin = &skin.skin;
    m.imageDepot = &skin.depot;
    m.settings = settings.get();
    m.blockLibrary = &library;
    m.language = language;
    auto services = MainPanelServices::from (m);
    services.commandTarget = target.get();
    if (customise)
        customise (services);
    installMainPanels (*window, services);
}

void AppWindowSim::TearDown()
{
    // The target is null if the test never built its panels. Otherwise it has to forget the
    // handlers and the content before they are destroyed below.
    if (target != nullptr)
    {
        target->setHandlers (nullptr);
        target->setContent (nullptr);
    }
    contentCommands.reset();
    chain.reset();
    presetCommands.reset();
    preferences.reset();
    target.reset();
    // The window's controls were made by the control manager, which listens
    // to the device manager: the window, then the control manager, then the rest.
    window.reset();
    controls.reset();
    WindowSim::TearDown();
}
} // namespace windowtest
