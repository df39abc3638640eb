#pragma once

#include "device/state/operations/OperationResult.h"
#include "device/state/operations/VyxStepCode.h"

#include <juce_core/juce_core.h>

/** A named device operation in its generic form: an ordered script of step
    codes and the position in it.

    The operation knows nothing of messages; the device manager's step
    executor reads the current step, carries it out and moves the operation
    on. The object also keeps what the user sees while it runs (busy text,
    popup, wait cursor) and how it ended (result, finished step, times).

    Scripts are built once, when the owner is constructed, and never change.
    Message thread only.
*/
class VyxStateMachine
{
public:
    VyxStateMachine();
    virtual ~VyxStateMachine() = default;

    /** Appends a step; required steps fail the operation when their request
        times out three times, optional ones are then passed over. */
    void addStep (VyxStepCode code, bool required = true);

    /** Resets, marks active, stamps the start time, result = running. */
    void start();

    /** Ends the operation: inactive, result stored, finished step and end time stamped. */
    void finish (OperationResult result);

    /** Clears active, index, times, attempts, result and finished step. */
    virtual void reset();

    /** Moves to the next step (attempts cleared). */
    virtual void advance();

    VyxStepCode getCurrentStep() const noexcept { return getStepAt (stepIndex); }

    /** The code at an index; complete_communications at or past the end. */
    VyxStepCode getStepAt (int index) const noexcept;

    int getNumSteps() const noexcept { return steps.size(); }
    bool isCurrentStepRequired() const noexcept;
    bool setStepIndex (int index) noexcept;

    /** True once the operation has run longer than the busy delay. */
    bool isBusyDue() const noexcept;

    const juce::String& getName() const noexcept { return name; }
    void setName (const juce::String& n) { name = n; }
    const juce::String& getBusyText() const noexcept { return busyText; }
    void setBusyText (const juce::String& t) { busyText = t; }
    int getStartedEvent() const noexcept { return startedEvent; }
    int getFinishedEvent() const noexcept { return finishedEvent; }
    void setEvents (int started, int finished) noexcept { startedEvent = started; finishedEvent = finished; }

    bool isActive() const noexcept { return active; }
    int getStepIndex() const noexcept { return stepIndex; }
    OperationResult getResult() const noexcept { return result; }
    VyxStepCode getFinishedStep() const noexcept { return finishedStep; }
    juce::uint32 getStartTime() const noexcept { return startTime; }
    juce::uint32 getEndTime() const noexcept { return endTime; }
    juce::uint32 getFinishedStartTime() const noexcept { return finishedStartTime; }

    bool getShowBusyPopup() const noexcept { return showBusyPopup; }
    void clearShowBusyPopup() noexcept { showBusyPopup = false; }
    bool getShowWaitCursor() const noexcept { return showWaitCursor; }
    void clearShowWaitCursor() noexcept { showWaitCursor = false; }
    juce::uint32 getBusyDelayMs() const noexcept { return busyDelayMs; }
    void clearBusyDelay() noexcept { busyDelayMs = 0; }
    bool getAlertOnFailure() const noexcept { return alertOnFailure; }

    int getAttempts() const noexcept { return attempts; }
    void addAttempt() noexcept { ++attempts; }
    void clearAttempts() noexcept { attempts = 0; }

    static constexpr const char* defaultBusyText = "Please wait... Communicating";

protected:
    bool active = false;
    int stepIndex = 0;
    int startedEvent = 0;
    int finishedEvent = 0;
    juce::Array<VyxStepCode> steps;
    juce::Array<juce::uint8> stepRequired;
    juce::String name;
    juce::String busyText { defaultBusyText };
    bool showBusyPopup = true;
    juce::uint32 busyDelayMs = 125;
    bool showWaitCursor = true;
    bool alertOnFailure = true;
    juce::uint32 startTime = 0;
    juce::uint32 endTime = 0;
    juce::uint32 finishedStartTime = 0;
    juce::uint8 attempts = 0;
    OperationResult result = OperationResult::notRun;
    VyxStepCode finishedStep = VyxStepCode::begin_communications;

    JUCE_DECLARE_NON_COPYABLE (VyxStateMachine)
};
