/*
 * Downloads one file into memory on a worker thread and reports how it ended. run() calls fetch(),
 * whose progress callback both updates the owner's progress value and carries the cancel flag back
 * to the client. The outcome is then sorted into cancelled, failed or finished, and getData()
 * hands out bytes only for the last.
 */
#include "online/update/VYXFirmwareUpdateDownloadThread.h"

#include "platform/BoundedWait.h"

HttpLimits VYXFirmwareUpdateDownloadThread::defaultLimits()
{
    HttpLimits limits;
    limits.connectTimeoutMs = 15000;
    limits.stallLimitMs = 30000;
    limits.totalTimeoutMs = 30 * 60 * 1000;
    limits.maxBytes = maxFirmwareBytes;
    limits.chunkBytes = stepBytes;
    return limits;
}

VYXFirmwareUpdateDownloadThread::VYXFirmwareUpdateDownloadThread (const juce::String& address,
                                                                  std::atomic<double>& progressValue,
                                                                  bool encryptedFlag, const juce::String& key,
                                                                  HttpLimits l)
    : juce::Thread ("Download Thread"), url (address), progress (progressValue), limits (l),
      encrypted (encryptedFlag), keyText (key)
{
    // Set again here so that limits passed by a caller cannot change the step size.
    limits.chunkBytes = stepBytes;
}

VYXFirmwareUpdateDownloadThread::~VYXFirmwareUpdateDownloadThread()
{
    signalThreadShouldExit();
    waitForWorkerEnd ("the firmware download thread", stopWaitMs,
                      [this] (int ms) { return waitForThreadToExit (ms); });
}

HttpResult VYXFirmwareUpdateDownloadThread::fetch (const juce::String& url, const HttpLimits& limits,
                                                  std::atomic<double>& progress, const std::atomic<bool>& cancelled)
{
    bool toldNoLength = false;
    return HttpClient ({}, limits).get (url, [&] (const HttpProgress& p)
    {
        // A negative total means no declared length, and the flag keeps 1.0 from being stored
        // again at each step. Otherwise 1,048,576 of 4,194,304 bytes gives 0.25; a total of 0
        // leaves the progress alone and avoids a division by zero.
        if (p.answered && p.total < 0 && ! toldNoLength)
        {
            // Without a length nothing tells how far the read has come.
            progress = 1.0;
            toldNoLength = true;
        }
        else if (p.total > 0)
            progress = (double) p.received / (double) p.total;
        // Returning false makes the client stop the read.
        return ! cancelled.load();
    });
}

void VYXFirmwareUpdateDownloadThread::run()
{
    result = downloadRunning;
    cancelled = false;
    const auto answer = fetch (url, limits, progress, cancelled);

    // Tested first, so a cancel that arrives after the last byte still counts as cancelled and the
    // bytes are dropped.
    if (cancelled)
        result = downloadCancelled;
    else if (! answer.isComplete() || answer.body.isEmpty())
    {
        juce::Logger::writeToLog ("Firmware download failed: "
                                  + (answer.isComplete() ? juce::String ("the server sent no bytes") : answer.error));
        result = downloadFailed;
    }
    else
    {
        // Stored before the result, so downloadFinished is never visible without its bytes; the
        // branch above ensures they are not empty.
        data = answer.body;
        result = downloadFinished;
    }
}

bool VYXFirmwareUpdateDownloadThread::getData (juce::MemoryBlock& out) const
{
    if (result != downloadFinished || data.isEmpty())
        return false;
    out = data;
    return true;
}
