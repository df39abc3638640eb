#pragma once

/*  What every test binary checks after each test: the requests a simulated
    unit refused that the test did not expect it to refuse, and the sets
    outside their range that it clamped without the test saying it sends one
    (sim/SimRefusalWatch.h). A unit refuses what is wrong and clamps what is
    out of range, so either means the editor sent something wrong. The main
    of the test binaries calls these around every test, the way a sanitizer
    fails a test. Call on the test's own thread.
*/
namespace testsupport
{
/** Forgets what earlier tests left noted (at the start of a test). */
void forgetUnexpectedRequests();

/** Fails the running test with the log lines of every refusal and
    out-of-range set noted since the last call, and forgets them. */
void failOnUnexpectedRequests();
} // namespace testsupport
