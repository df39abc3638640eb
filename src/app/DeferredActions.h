#pragma once

#include "device/link/messages/DeviceMessages.h"

#include <juce_core/juce_core.h>

#include <deque>

/** The main window's deferred actions: small numbered jobs that its tick
    starts one at a time, so that a command never opens a dialog in the
    middle of another. */
enum DeferredAction : int
{
    DEFERRED_NONE = 0,
    DEFERRED_QUERY_ALL_PARAM_DEFINITIONS = 1,   // ends with device event 1 or 16
    DEFERRED_EDITOR_UPDATE_CHECK = 2,           // ends when the check returns
    DEFERRED_FIRMWARE_UPDATE_CHECK = 3,         // ends when the check returns (or the firmware tool closes)
    DEFERRED_BACKGROUND_UPDATE_CHECK = 5        // ends when the background check has finished
};

/** The waiting codes (first in first out, none twice) and the current one. */
class DeferredActionQueue
{
public:
    /** Appends the code unless it is already waiting. */
    void queue (int code);
    /** When none is current, the first waiting code becomes current and is
        returned; otherwise 0 (the queue waits for the current one to end). */
    int takeNext();
    int getCurrent() const noexcept { return current; }
    /** Ends the current action when it is this code. */
    void endCurrent (int code) noexcept;
    /** Empties the queue and ends the current action. */
    void reset();
    const std::deque<int>& getWaiting() const noexcept { return waiting; }

private:
    std::deque<int> waiting;
    int current = DEFERRED_NONE;
};

/** The editor and firmware update checks the deferred actions call; the
    online subsystem implements them. Message thread, except where a
    function says otherwise.
*/
class UpdateChecks
{
public:
    virtual ~UpdateChecks() = default;

    /** Either check's answer when nothing was checked: this build has no way to check. */
    static constexpr int notChecked = -1;

    /** A check for a newer editor: 0 none, 1 newer and compatible (its
        window is then shown by the implementation), 3 newer but to be
        installed by hand, 4 newer but the unit's firmware is too old,
        notChecked when no check could be made. */
    virtual int checkEditorUpdate() = 0;

    /** A check for newer firmware of the unit: 0 up to date, 1 newer and
        compatible, 2 up to date and at the end of its life, 3 newer but not
        flagged compatible, notChecked when no check could be made; the
        latest version text is filled in when known. */
    virtual int checkFirmwareUpdate (const DeviceInfo& unit, juce::String& latestVersion) = 0;

    /** Starts the background editor check for the unit's firmware (-1 and 0
        without a unit); nothing when one is under way. */
    virtual void startBackgroundCheck (int firmwareMajor, int firmwareMinor) = 0;
    /** True once the background check has finished (and forgets it), with
        its result: 1 a newer editor, anything else none. */
    virtual bool takeBackgroundResult (int& result) = 0;
    virtual bool isBackgroundCheckRunning() const = 0;

    /** Whether the editor-update window shows (a lost connection then waits). */
    virtual bool isEditorUpdateWindowShowing() const = 0;
    /** Brings the editor-update window to the front when it shows; true then. */
    virtual bool bringEditorUpdateWindowToFront() = 0;
};

/** The checks this program makes: no update service is installed, so
    nothing is checked and a check answers that checking is not available
    (never "no update"); a background check finishes at once with "none",
    which shows nothing. */
class NoUpdateChecks final : public UpdateChecks
{
public:
    int checkEditorUpdate() override { return notChecked; }
    int checkFirmwareUpdate (const DeviceInfo&, juce::String& latestVersion) override
    {
        latestVersion.clear();
        return notChecked;
    }
    void startBackgroundCheck (int, int) override { backgroundStarted = true; }
    bool takeBackgroundResult (int& result) override
    {
        if (! backgroundStarted)
            return false;
        backgroundStarted = false;
        result = 0;
        return true;
    }
    bool isBackgroundCheckRunning() const override { return backgroundStarted; }
    bool isEditorUpdateWindowShowing() const override { return false; }
    bool bringEditorUpdateWindowToFront() override { return false; }

private:
    bool backgroundStarted = false;
};
