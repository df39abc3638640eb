#include "MainWindowSim.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "support/MessageLoop.h"
#include "support/UnitRequestTail.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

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

bool WindowSim::pollsDueAndLookedAt()
{
    tick (1, 800);
    auto* loop = threads->getPollingThread();
    const auto from = loop->getPollingLoopPasses();
    // The clock moves on meanwhile: a poll on its way as the link paused has
    // lost its reply with the released port and ends by its time-out on that
    // clock, as it would in real time; only then does the loop come round.
    return tickUntil ([&] { return loop->getPollingLoopPasses() >= from + 2; });
}

int WindowSim::statusPolls() const
{
    return unit.countRequests (OP_COMMAND, (int) trevCommandForModel (TREV_GET_STATUS, 17));
}

bool WindowSim::tickUntilStatusPolledTwice()
{
    const int from = statusPolls();
    return tickUntil ([&] { return statusPolls() >= from + 2; });
}

bool WindowSim::connectAndInitialise()
{
    // What the end of "Initialization" starts (the definitions read the
    // editor asks the window for, the names it reads at start-up) is queued
    // on the window's ticks after it: the queue has to stay empty for a few.
    // A unit without a definitions cache is asked for every definition:
    // some twelve thousand requests, which a loaded machine under a sanitizer
    // can take more than one budget to answer. The budget is for the next
    // answer: it starts again each time the unit answers a request, up to a
    // bound that ends a connection going round in circles.
    int quiet = 0;
    const auto done = [this, &quiet] {
        const bool ready = window->isConnected() && manager->isInitialized() && ! manager->opInitialization.isActive()
                           && manager->getQueueLength() == 0 && ! manager->isOperationRunning();
        quiet = ready ? quiet + 1 : 0;
        return quiet >= 4;
    };
    const bool connected = tickUntilAnswering (done);
    if (! connected)
        ADD_FAILURE() << describeConnection();
    return connected;
}

bool WindowSim::tickUntilAnswering (const std::function<bool()>& done)
{
    // The whole exchange runs on the editor's time-outs, which the test clock
    // measures: under a sanitizer the link's threads get the real time per
    // tick their slow-down needs, or a loaded machine turns every reply into
    // a time-out and a retry.
    const juce::ScopedValueSetter<int> slower (realMsPerTick, (int) (realMsPerTick * testsupport::timeScale()));
    const auto budget = connectBudgetMs != 0 ? connectBudgetMs : (juce::uint32) testsupport::waitBudgetMs();
    const auto start = juce::Time::getMillisecondCounter();
    auto lastProgress = start;
    auto seen = unit.getAnsweredRequestCount();
    while (! done())
    {
        const auto now = juce::Time::getMillisecondCounter();
        if (now - lastProgress >= budget || now - start >= budget * maxConnectBudgets)
            return false;
        tick (1, 33);
        if (const auto count = unit.getAnsweredRequestCount(); count != seen)
        {
            seen = count;
            lastProgress = juce::Time::getMillisecondCounter();
        }
    }
    return true;
}

juce::String WindowSim::describeConnection()
{
    // What a failed connection was waiting for: the window's state, the
    // operation and step it stood on, and the last requests the unit saw.
    juce::String text;
    text << "connected " << (int) window->isConnected() << ", initialised " << (int) manager->isInitialized()
         << ", initialisation active " << (int) manager->opInitialization.isActive() << ", queue "
         << manager->getQueueLength();
    if (const auto* running = manager->getRunningOperation())
        text << ", running \"" << running->getName() << "\" at step " << running->getStepIndex();
    // Where a connection never began: the ports the window tried, and what the transport holds.
    auto& ports = midi.getPorts();
    text << ", " << window->getPortOpenAttempts() << " port attempts, " << window->getRestartCount() << " restarts, "
         << "unit refused " << (int) window->isUnitRefused() << ", listed " << (int) ports.inputListContains (path) << "/"
         << (int) ports.outputListContains (path) << ", held " << (int) ports.hasOpenInput() << "/"
         << (int) ports.hasOpenOutput() << ", open " << (int) midi.isInputOpen() << "/" << (int) midi.isOutputOpen()
         << ", engine running " << (int) midi.isThreadRunning() << ", unit serving " << (int) server.isServing()
         << ", " << ports.getSerialFailureCount() << " serial carriers failed, ports chosen \"" << settings->midiIn
         << "\"/\"" << settings->midiOut << "\" (cleared when the unit's device lock was refused)";
    if (const auto failure = ports.getLastSerialFailure(); failure.isNotEmpty())
        text << " (the last: " << failure << ")";
    // Whether the port itself opens now, as the serial carrier opens it.
    const int fd = ::open (path.toRawUTF8(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        text << ", the port does not open: " << std::strerror (errno);
    else
    {
        termios settings {};
        text << ", the port opens" << (::tcgetattr (fd, &settings) == 0 ? "" : ", its settings unreadable");
        ::close (fd);
    }
    text << testsupport::describeLastRequests (unit);
    text << "\n  now " << (int) juce::Time::getMillisecondCounter() << " ms real, test clock " << (int) clock.now();
    return text;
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
