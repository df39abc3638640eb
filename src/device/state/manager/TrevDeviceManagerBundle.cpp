// The device manager's two bundle operations: the steps that run the bundle
// worker, the queued import's map and the worker's bounded stop.
#include "device/state/manager/TrevDeviceManager.h"

#include "device/state/threads/PresetCabBundleThread.h"
#include "platform/BoundedWait.h"

bool TrevDeviceManager::queueBundleImport (const PresetBundleMap& map)
{
    if (opImportPresetBundle.isActive())
        return false;
    bundleMap.assign (map);
    queueOperation (&opImportPresetBundle);
    return true;
}

bool TrevDeviceManager::stopBundleWorker (int timeoutMs)
{
    if (bundleWorker == nullptr)
        return true;
    // Asked and woken; one that has not ended is kept and asked again (by a
    // later step, a later stop or the destructor), never killed.
    if (! bundleWorkers.stop (bundleWorker, timeoutMs))
        return false;
    bundleWorker = nullptr;
    bundleWorkerStarted = false;
    return true;
}

void TrevDeviceManager::endBundleWorker()
{
    if (bundleWorker != nullptr)
        waitForWorkerEnd ("The preset bundle thread", PresetCabBundleThread::stopLimitMs,
                          [this] (int ms) { return stopBundleWorker (ms); });
}

void TrevDeviceManager::dropEndedBundleWorker()
{
    // Its thread has ended (or never started), so this only deletes it.
    bundleWorkers.stop (bundleWorker, 0);
    bundleWorker = nullptr;
    bundleWorkerStarted = false;
}

bool TrevDeviceManager::performBundleStep (PresetStateMachine& op, VyxStepCode step)
{
    const bool exporting = step == VyxStepCode::bundle_export;
    if (! exporting && step != VyxStepCode::bundle_import)
        return false;

    // A worker an earlier operation could not stop in time is only waited for.
    if (bundleWorker != nullptr && ! bundleWorkerStarted)
    {
        if (bundleWorker->isThreadRunning())
        {
            op.hold = true;
            return true;
        }
        dropEndedBundleWorker();
    }

    if (bundleWorker == nullptr)
    {
        const auto bundleSettings = bundleSettingsSource ? bundleSettingsSource() : BundleSettings {};
        DeviceManagerThread::Services s;
        s.midi = services.midi;
        s.effects = services.effectManager;
        s.deviceManager = this;
        s.presetNumberOffset = bundleSettings.presetNumberBase;
        s.sysInfo = sysInfo;
        s.sysInfoValid = sysInfoValid;
        PresetCabBundleThread::Settings settings;
        settings.presetNumberBase = bundleSettings.presetNumberBase;
        settings.irProcessingMode = bundleSettings.irProcessingMode;
        settings.irOutputFormat = bundleSettings.irOutputFormat;
        bundleWorker = bundleWorkers.adopt (std::make_unique<PresetCabBundleThread> (deviceInfo, s, settings));
        bundleNotWritten.clear();
        const bool started = exporting ? bundleWorker->startExport() : bundleWorker->startImport (bundleMap);
        if (! started)
        {
            // Nothing ran: an import says that nothing of it was written.
            dropEndedBundleWorker();
            if (! exporting)
                bundleNotWritten.add ("Preset Bundle");
            op.hold = false;
            return true;
        }
        bundleWorkerStarted = true;
        op.hold = true;
        return true;
    }

    if (bundleWorker->isThreadRunning())
    {
        juce::String progress;
        bundleWorker->getProgressText (progress);
        if (progress.isNotEmpty())
            op.setBusyText (progress);
        op.hold = true;
        return true;
    }

    if (exporting)
        bundleWorker->getBundleMap (bundleMap);
    else
        bundleNotWritten = bundleWorker->getNotWritten();
    dropEndedBundleWorker();
    op.hold = false;
    return true;
}
