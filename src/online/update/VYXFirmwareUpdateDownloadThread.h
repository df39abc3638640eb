#pragma once

#include "online/net/HttpClient.h"

#include <atomic>

/** The result of a download: 0 running or not started, 1 finished (every
    byte read), 2 cancelled, 3 failed. */
enum DownloadResult : int
{
    downloadRunning = 0,
    downloadFinished = 1,
    downloadCancelled = 2,
    downloadFailed = 3
};

/** The "Download Thread": one firmware download into memory, in steps of
    4,096 bytes so that a cancel or a stop request is seen between them and
    the progress moves smoothly.

    Owned by VYXFirmwareUpdate (at most one at a time). It writes the
    progress value it is given (an atomic of its owner) and its own bytes;
    its owner reads the bytes only after the thread has ended, and only a
    finished download hands them over. The cancel flag is set from the
    message thread. Nothing is ever killed: the request's time-outs bound
    every wait, a stop request ends the request within about a second, and
    the destructor asks and waits (2,000 ms, then for as long as it takes,
    logged).
*/
class VYXFirmwareUpdateDownloadThread : public juce::Thread
{
public:
    /** The most bytes a firmware file may have. */
    static constexpr juce::int64 maxFirmwareBytes = 64 * 1024 * 1024;
    static constexpr int stepBytes = 4096;
    static constexpr int stopWaitMs = 2000;

    /** The limits of a firmware download; tests shorten the time-outs. */
    static HttpLimits defaultLimits();

    VYXFirmwareUpdateDownloadThread (const juce::String& url, std::atomic<double>& progress, bool encrypted,
                                     const juce::String& keyText, HttpLimits limits = defaultLimits());
    ~VYXFirmwareUpdateDownloadThread() override;

    void run() override;

    /** One download into memory with its progress: the fraction of the
        declared length read, or 1.0 at once when the server declares none;
        stops when cancelled is set. Blocks the calling thread. */
    static HttpResult fetch (const juce::String& url, const HttpLimits& limits, std::atomic<double>& progress,
                             const std::atomic<bool>& cancelled);

    /** Asks the download to stop at its next step (any thread). */
    void cancel() noexcept { cancelled = true; }

    int getResult() const noexcept { return result; }
    bool isEncrypted() const noexcept { return encrypted; }
    const juce::String& getKeyText() const noexcept { return keyText; }

    /** Copies the downloaded bytes into out (growing it); false when the
        download has not finished with every byte read. Call after the
        thread has ended. */
    bool getData (juce::MemoryBlock& out) const;

private:
    juce::String url;
    std::atomic<double>& progress;
    HttpLimits limits;
    juce::MemoryBlock data;
    std::atomic<bool> cancelled { false };
    std::atomic<int> result { downloadRunning };
    // Carried with the release; a firmware download does not act on them.
    bool encrypted = false;
    juce::String keyText;

    JUCE_DECLARE_NON_COPYABLE (VYXFirmwareUpdateDownloadThread)
};
