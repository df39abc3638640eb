#pragma once

#include "online/update/VYXFirmwareUpdateDownloadThread.h"

/** The "Download Thread" of an editor installer: the installer into memory
    in 4,096-byte steps (at most 512 MB, every declared byte, over verified
    HTTPS), opened from its envelope when the feed marks it encrypted, then
    written to its target through the atomic writer, not executable.

    Owned by VYXAutoUpdate (at most one at a time); the cancel flag is set
    from the message thread, the progress is an atomic of the owner, and the
    owner reads the result and whether the envelope was refused only after
    the thread has ended: the warning for a refused envelope is then shown
    on the message thread, never from here. Nothing is ever killed: the
    destructor asks and waits (2,000 ms, then on, logged).
*/
class VYXAutoUpdateDownloadThread : public juce::Thread
{
public:
    static constexpr juce::int64 maxInstallerBytes = (juce::int64) 512 * 1024 * 1024;
    static constexpr int stopWaitMs = 2000;
    static constexpr const char* envelopeWarning = "An error was encountered while processing the installer.";

    static HttpLimits defaultLimits();

    VYXAutoUpdateDownloadThread (const juce::String& url, const juce::File& target, std::atomic<double>& progress,
                                 bool encrypted, const juce::String& keyText, HttpLimits limits = defaultLimits());
    ~VYXAutoUpdateDownloadThread() override;

    void run() override;
    void cancel() noexcept { cancelled = true; }

    /** DownloadResult: 1 written, 2 cancelled or the envelope refused, 3 failed. */
    int getResult() const noexcept { return result; }
    /** The envelope was refused (result 2): the owner shows envelopeWarning. */
    bool wasEnvelopeRefused() const noexcept { return envelopeRefused; }
    const juce::File& getTarget() const noexcept { return target; }

    /** Writes the downloaded bytes over the target, atomically (an earlier
        file stays whole when the write fails), mode 0644. */
    bool writeInstaller();

    /** Checks the envelope of an enveloped installer and replaces data by its
        opened payload and the bytes after it: big-endian marker 1, length L
        and the low-16-bit XOR of the payload's whole little-endian words,
        then L bytes, a number (least significant byte first) that keyText
        (JUCE's RSAKey text) opens. False, data unchanged, for anything
        short, wrong or refused by the key (an empty key refuses all). */
    static bool unwrapInstaller (const juce::String& keyText, juce::MemoryBlock& data);

    /** The file an installer address is saved as in folder: the address's
        last path segment, percent-decoded, cut to its last segment again and
        made a legal file name, with extension appended; it must name a
        package (".deb" or ".AppImage") and lie in folder. juce::File() when
        the address gives no such name. */
    static juce::File targetFor (const juce::File& folder, const juce::String& url, const juce::String& extension);

private:
    juce::String url;
    juce::File target;
    std::atomic<double>& progress;
    HttpLimits limits;
    juce::MemoryBlock data;
    std::atomic<bool> cancelled { false };
    std::atomic<bool> envelopeRefused { false };
    std::atomic<int> result { downloadRunning };
    const bool encrypted;
    const juce::String keyText;

    JUCE_DECLARE_NON_COPYABLE (VYXAutoUpdateDownloadThread)
};
