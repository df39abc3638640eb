#pragma once

/** How a device operation ended (the result of a VyxStateMachine). */
enum class OperationResult : int
{
    notRun = 0,       ///< not run since the last reset
    running = 1,      ///< set by start
    completed = 2,    ///< the step "complete communications" was reached
    notConnected = 3, ///< the unit was not connected when a step came to run
    failed = 4,       ///< a required step failed (three time-outs, no model answer, bad reply, refused transfer)
    cancelled = 5     ///< ended by the queue's abort mode
};
