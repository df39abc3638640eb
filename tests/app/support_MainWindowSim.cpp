#include "MainWindowSim.h"

#include "sim/SimParameterDefinitions.h"
#include "support/MessageLoop.h"

#include <cstdlib>

namespace windowtest
{
void WindowSim::SetUp()
{
    setenv ("XDG_CONFIG_HOME", settingsFolder.folder.getFullPathName().toRawUTF8(), 1);
    path = server.start() ? server.getSlavePath() : juce::String();
    ASSERT_TRUE (path.isNotEmpty()) << server.getLastError();
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    midi.setSerialPortsEnabled (true);
    midi.rescanDevices();

    settings = std::make_unique<TQ5GlobalConfiguration>();
    settings->midiIn = path;
    settings->midiOut = path;
    settings->checkForUpdate = false;
    settings->computePollIntervals();

    TrevDeviceManager::Services s;
    s.midi = &midi;
    s.busyCounter = &settings->getBusyCounter();
    s.pollingIntervals = &settings->getPollingIntervals();
    s.deviceLockHolder = &lock;
    s.effectManager = effectManager;
    manager = makeManager ? makeManager (s) : std::make_unique<TQ5DeviceManager> (s);
    manager->appendSupportedModels (supportedModels);

    DeviceManagerThread::Services ts;
    ts.midi = &midi;
    ts.intervals = &settings->getPollingIntervals();
    ts.effects = effectManager;
    threads = std::make_unique<DeviceManagerThreads> (*manager, ts);
    manager->setJobRunner (threads.get());
}

void WindowSim::makeWindow()
{
    MainAppWindow::Services ws;
    ws.midi = &midi;
    ws.deviceManager = manager.get();
    ws.settings = settings.get();
    ws.deviceLockHolder = &lock;
    ws.commandManager = &commands;
    ws.commandTarget = commandTarget;
    ws.updateChecks = updateChecks;
    ws.firmwareRequirements = firmwareRequirement;
    std::unique_ptr<FakeContent> fake;
    if (! realContent)
        fake = std::make_unique<FakeContent>();
    content = fake.get();
    window = std::make_unique<MainAppWindow> (nullptr, ws, std::move (fake));
    // The simulated unit builds its parameter table on first use, on its
    // own thread: most of a second of real time under a sanitizer, in which
    // the manual clock would run through every time-out of the start-up
    // handshake. Built here, before the first tick and after the test has
    // registered the name tables the table is made from.
    (void) sim::SimParameterDefinitions::get();
    window->setTickRunning (false);
    window->setWallClock ([this] { return wall; });
    window->performCommand = [this] (int id)
    {
        performed.push_back (id);
        if (id == MainAppWindow::pauseCommunicationsCommand)
            window->requestPauseToggle();
    };
}

void WindowSim::TearDown()
{
    window.reset();
    // The transport first: it ends what is in flight (the manual clock no
    // longer moves, so nothing would time out), then the workers can stop.
    midi.closePorts();
    if (threads != nullptr)
        threads->stopThreads();
    threads.reset();
    manager.reset();
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

void WindowSim::tick (int count, juce::uint32 stepMs)
{
    for (int i = 0; i < count; ++i)
    {
        // The unit and the link answer on threads of their own: the wait
        // delivers no message, so a posted click still lands after the step.
        pacing.beforeAdvance (stepMs, [] { juce::Thread::sleep (1); });
        clock.advance (stepMs);
        wall += stepMs;
        window->timerCallback();
        // Real time for the transport, the serial carrier, the pty server and
        // the polling thread to see the new time and answer.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (realMsPerTick);
    }
}

bool WindowSim::tickUntil (const std::function<bool()>& done)
{
    return tickUntilEvery (33, done);
}

bool WindowSim::tickUntilEvery (juce::uint32 stepMs, const std::function<bool()>& done)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() - start < (juce::uint32) testsupport::waitBudgetMs())
    {
        if (done())
            return true;
        tick (1, stepMs);
    }
    return done();
}

bool WindowSim::connectAndInitialise()
{
    // What the end of "Initialization" starts (the definitions read the
    // editor asks the window for, the names it reads at start-up) is queued
    // on the window's ticks after it: the queue has to stay empty for a few.
    // The whole exchange runs on the editor's time-outs, which the test clock
    // measures: under a sanitizer the link's threads get the real time per
    // tick their slow-down needs, or a loaded machine turns every reply into
    // a time-out and a retry.
    const juce::ScopedValueSetter<int> slower (realMsPerTick, (int) (realMsPerTick * testsupport::timeScale()));
    int quiet = 0;
    return tickUntil ([this, &quiet] {
        const bool done = window->isConnected() && manager->isInitialized() && ! manager->opInitialization.isActive()
                          && manager->getQueueLength() == 0 && ! manager->isOperationRunning();
        quiet = done ? quiet + 1 : 0;
        return quiet >= 4;
    });
}

bool WindowSim::settle()
{
    return tickUntil ([this] { return manager->getQueueLength() == 0 && ! manager->isOperationRunning(); });
}

std::vector<platform::ScriptedAlertService::Shown> WindowSim::alertsTitled (const juce::String& title) const
{
    std::vector<platform::ScriptedAlertService::Shown> result;
    for (const auto& shown : alerts.shown())
        if (shown.title == title)
            result.push_back (shown);
    return result;
}
} // namespace windowtest
