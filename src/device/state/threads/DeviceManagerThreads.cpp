#include "device/state/threads/DeviceManagerThreads.h"

#include "device/state/threads/TQ5DeviceManagerThread.h"
#include "platform/BoundedWait.h"


DeviceManagerThreads::DeviceManagerThreads (TrevDeviceManager& m, const DeviceManagerThread::Services& s)
    : manager (m), base (s)
{
    base.deviceManager = &manager;
    makeThread = [] (const DeviceInfo& info, const juce::String& name, const DeviceManagerThread::Services& services)
    { return std::unique_ptr<DeviceManagerThread> (std::make_unique<TQ5DeviceManagerThread> (info, name, services)); };
    giveInputs = [] (VyxStepCode, const PresetStateMachine& op, DeviceJobs& jobs)
    {
        jobs.batchPresets.assign (op.batchPresets.begin(), op.batchPresets.end());
        jobs.batchChannel = op.value;
        jobs.batchChange = op.batchChange;
        jobs.connections.assign (op.connections.begin(), op.connections.end());
    };
}

DeviceManagerThreads::~DeviceManagerThreads()
{
    stopThreads();
    // The last resort: a job that outlived its bounded stop is waited for,
    // since it is deleted next (every wait inside it polls the exit flag and
    // every request has its own time-out); it is never killed.
    if (job != nullptr)
    {
        job->signalThreadShouldExit();
        job->notify();
        waitForWorkerEnd ("The device job", 1000, [this] (int ms) { return worker.waitUntilIdle (ms); });
    }
    manager.setPollingPublishArea (nullptr);
    manager.setJobRunner (nullptr);   // the manager must not reach a runner that is gone
}

DeviceManagerThread::Services DeviceManagerThreads::servicesNow() const
{
    auto s = base;
    s.sysInfoValid = manager.getSysInfo (s.sysInfo);
    s.managerStatusValid = manager.getStatus (s.managerStatus);
    return s;
}

//==============================================================================
bool DeviceManagerThreads::startJob (VyxStepCode step, int code, juce::int32 argument, const PresetStateMachine& operation)
{
    if (job != nullptr && ! stopJob (4000))
        return false;

    DeviceInfo info;
    manager.getDeviceInfo (info);
    job = makeThread (info, "DeviceManagerThread", servicesNow());
    if (job == nullptr)
        return false;
    if (giveInputs)
        giveInputs (step, operation, job->getJobs());
    if (code == 12 && base.blockLibrary != nullptr)
        job->setLibraryLoad (base.blockLibrary->beginLoad());
    if (! worker.runJob (*job, code, argument))
    {
        job.reset();
        return false;
    }
    return true;
}

bool DeviceManagerThreads::isJobRunning() const
{
    return job != nullptr && worker.isBusy();
}

juce::String DeviceManagerThreads::getProgressText() const
{
    juce::String text;
    if (job != nullptr)
        job->getProgressText (text);
    return text;
}

void DeviceManagerThreads::finishJob (VyxStepCode step, PresetStateMachine& operation)
{
    if (job == nullptr)
        return;
    if (takeResults)
        takeResults (step, operation, job->getJobs(), job->getJobResult());
    switch (step)
    {
        case VyxStepCode::get_user_cabinets:
        case VyxStepCode::get_scratch_cabinets:
        {
            std::vector<TrevDeviceManager::CabinetName> names;
            job->getCabinetNames (names);
            manager.setCabinetNames (names);
            break;
        }
        case VyxStepCode::patch_scene_names:
            manager.setPresetSceneNames (job->getText());
            break;
        case VyxStepCode::block_lib_read:
            if (base.blockLibrary != nullptr)
                base.blockLibrary->finishLoad (job->takeLibraryLoad());
            break;
        default:
            break;
    }
    job.reset();
}

bool DeviceManagerThreads::stopJob (int timeoutMs)
{
    if (job == nullptr)
        return true;
    job->signalThreadShouldExit();
    job->notify();
    if (! worker.waitUntilIdle (timeoutMs))
        return false;
    job.reset();
    return true;
}

void DeviceManagerThreads::signalAbort()
{
    if (job != nullptr)
        job->requestAbort();
}

void DeviceManagerThreads::retirePolling()
{
    if (polling == nullptr)
        return;
    manager.setPollingPublishArea (nullptr);
    auto* loop = retired.adopt (std::move (polling));
    retired.stop (loop, 0);   // told to end; kept until it has
}

bool DeviceManagerThreads::stopPolling (int timeoutMs)
{
    retirePolling();
    return retired.stopAll (timeoutMs);
}

void DeviceManagerThreads::restartPolling()
{
    // A loop waiting between polls starts over on its own thread, which
    // costs the operation that asked no thread start. One busy polling is
    // told to end and left to do so beside a new one, so the operation does
    // not wait for it: told, it starts no new poll, and its publish area is
    // no longer read. One still ending from the restart before is waited
    // for first.
    if (! retired.stopAll (DeviceManagerThread::endWaitMs))
        return;   // still ending; the next initialisation tries again
    if (polling != nullptr)
    {
        DeviceInfo info;
        manager.getDeviceInfo (info);
        if (polling->restartPollingLoop (info, servicesNow()))
        {
            manager.setPollingPublishArea (&polling->getPublishArea());
            return;
        }
    }
    retirePolling();

    DeviceInfo info;
    manager.getDeviceInfo (info);
    polling = makeThread (info, "PollingThread", servicesNow());
    if (polling == nullptr)
        return;
    manager.setPollingPublishArea (&polling->getPublishArea());
    polling->startJob (1, 0);
}

void DeviceManagerThreads::signalPollingExit()
{
    if (polling != nullptr)
        polling->signalThreadShouldExit();
}

void DeviceManagerThreads::stopThreads()
{
    stopPolling (4000);
    if (stopJob (4000))
        worker.stop (4000);
}
