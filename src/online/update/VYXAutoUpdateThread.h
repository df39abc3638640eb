#pragma once

#include "online/update/VYXAutoUpdateFeed.h"

#include <memory>

/** The background editor update check: reads a product's feed on a thread
    of its own ("VYXAutoUpdateThread") and weighs it against the installed
    version and the unit's firmware.

    Owned by the main window's update checks, at most one at a time; started
    and read on the message thread. The results are written by the thread
    and read only once it has ended, so no lock guards them. Its destructor
    asks the thread to stop (the feed read ends within about a second) and
    waits up to 4,000 ms, then on, logged: never killed.
*/
class VYXAutoUpdateThread : public juce::Thread
{
public:
    static constexpr int stopWaitMs = 4000;

    VYXAutoUpdateThread();
    ~VYXAutoUpdateThread() override;

    /** False while a check runs (nothing changes); otherwise clears the
        results, starts the check and returns true. A firmware major of
        VersionTriple::notReported: no unit. */
    bool startCheck (int productSelector, const VersionTriple& installedVersion,
                     const VersionTriple& installedFirmware, const juce::String& platformKey);

    /** False while the check runs; otherwise out is the result (0 when the
        feed could not be read). */
    bool getResult (int& out) const;
    /** True, with the release read, only once the check has ended having
        read and compared the feed. */
    bool getUpdateInfo (UpdateInfo& out) const;

    void run() override;

protected:
    /** The feed of the selector; the check owns it for the length of one run. */
    virtual std::unique_ptr<VYXAutoUpdateFeed> createUpdater (int productSelector) const;

    /** Asks and waits, within stopWaitMs and then on: every subclass calls it
        in its destructor, before its part of the object goes. */
    void stopCheck();

private:
    int productSelector = 0;
    VersionTriple installedVersion, installedFirmware;
    juce::String platformKey;
    int result = updateNone;
    bool completed = false;
    UpdateInfo info;

    JUCE_DECLARE_NON_COPYABLE (VYXAutoUpdateThread)
};
