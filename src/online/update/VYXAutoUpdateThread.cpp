/*
 * Runs one feed check per start on a background thread and keeps its outcome for the owner.
 * startCheck stores the inputs and clears the old outcome, run fetches and compares, and the
 * getters refuse to answer until the thread has ended.
 */
#include "online/update/VYXAutoUpdateThread.h"

#include "platform/WorkerOwner.h"

VYXAutoUpdateThread::VYXAutoUpdateThread() : juce::Thread ("VYXAutoUpdateThread") {}

VYXAutoUpdateThread::~VYXAutoUpdateThread()
{
    stopCheck();
}

void VYXAutoUpdateThread::stopCheck()
{
    platform::stopWorker (*this, "the editor update check", stopWaitMs);
}

bool VYXAutoUpdateThread::startCheck (int selector, const VersionTriple& version, const VersionTriple& firmware,
                                      const juce::String& key)
{
    if (isThreadRunning())
        return false;
    // Inputs and cleared results must be in place before startThread(), because run() uses them
    // without a lock.
    productSelector = selector;
    installedVersion = version;
    installedFirmware = firmware;
    platformKey = key;
    result = updateNone;
    completed = false;
    info = {};
    return startThread();
}

bool VYXAutoUpdateThread::getResult (int& out) const
{
    if (isThreadRunning())
        return false;
    // Still updateNone after a failed read; getUpdateInfo() returning false tells that case from a
    // feed with nothing newer.
    out = result;
    return true;
}

bool VYXAutoUpdateThread::getUpdateInfo (UpdateInfo& out) const
{
    if (isThreadRunning() || ! completed)
        return false;
    out = info;
    return true;
}

std::unique_ptr<VYXAutoUpdateFeed> VYXAutoUpdateThread::createUpdater (int selector) const
{
    return std::make_unique<VYXAutoUpdateFeed> (selector);
}

void VYXAutoUpdateThread::run()
{
    if (threadShouldExit())
        return;
    const auto updater = createUpdater (productSelector);
    if (updater == nullptr)
        return;
    // Read into a local so that a failed or stopped check leaves info cleared and completed false.
    UpdateInfo read;
    if (updater->parseUpdateFeed (platformKey, read) && ! threadShouldExit())
    {
        result = VYXAutoUpdateFeed::compareVersions (read, installedVersion, installedFirmware);
        info = read;
        completed = true;
    }
}
