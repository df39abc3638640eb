// The device manager's workers stopped in the middle of their longest
// blocking step: a request on the wire that the unit never answers, read
// through the serial carrier from a simulated unit on its pty. A request on
// the wire is not taken back (a late reply would be read as the next one's),
// so the worker ends when that request's time-out ends it; until then its
// owner keeps it and asks again, and it never goes on to a request after it.
#include "BundleRig.h"

#include "device/link/framing/TrevCommand.h"

#include <gtest/gtest.h>

using bundletest::BundleRig;

namespace
{
struct WorkerCase
{
    const char* name;
    /** Makes the unit silent to the worker's longest step and starts the worker. */
    std::function<bool (BundleRig&)> start;
    /** The worker's silent request is on the wire. */
    std::function<bool (BundleRig&)> inStep;
    /** The owner's stop: asks, waits up to the given ms, true once ended. */
    std::function<bool (BundleRig&, int)> stop;
    /** The owner still holds the worker. */
    std::function<bool (BundleRig&)> held;
    /** The owner's bound: the silent request's time-out and a margin. */
    int stopBoundMs;
};

int logged (const BundleRig& rig) { return (int) rig.unit.getRequestLog().size(); }
} // namespace

TEST (WorkerStopE2E, AWorkerAskedDuringARequestTheUnitNeverAnswersEndsWithItAndAsksNothingMore)
{
    const WorkerCase cases[] = {
        { "bundle worker, the edited preset's dump",
          [] (BundleRig& r)
          {
              r.unit.aimFaultsAt (OP_REQUEST_PRESET);
              r.unit.dropNextReplies (1);
              return r.manager->queueExportPresetBundle();
          },
          [] (BundleRig& r) { return r.manager->isBundleWorkerAlive() && r.countRequests (OP_REQUEST_PRESET) > 0; },
          [] (BundleRig& r, int ms) { return r.manager->stopBundleWorker (ms); },
          [] (BundleRig& r) { return r.manager->isBundleWorkerAlive(); },
          PresetCabBundleThread::stopLimitMs },
        { "device job, a cabinet name",
          [] (BundleRig& r)
          {
              r.unit.aimFaultsAt (OP_COMMAND, TREV_GET_CABINET_NAME);
              r.unit.dropNextReplies (1);
              return r.manager->queueRefreshCabinetNames (false);
          },
          [] (BundleRig& r) { return r.threads->isJobRunning() && r.countRequests (OP_COMMAND, TREV_GET_CABINET_NAME) > 0; },
          [] (BundleRig& r, int ms) { return r.threads->stopJob (ms); },
          [] (BundleRig& r) { return r.threads->getJobThread() != nullptr; },
          DeviceManagerThread::endWaitMs },
        { "polling loop, the unit's status",
          [] (BundleRig& r)
          {
              r.unit.dropNextReplies (1);
              r.manager->setStatusPollingEnabled (true);
              return true;
          },
          [] (BundleRig& r) { return r.threads->getPollingThread() != nullptr && logged (r) > 0; },
          [] (BundleRig& r, int ms) { return r.threads->stopPolling (ms); },
          [] (BundleRig& r) { return ! r.threads->stopPolling (0); },
          DeviceManagerThread::endWaitMs },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BundleRig rig;
        ASSERT_TRUE (rig.connect());
        ASSERT_TRUE (c.start (rig));
        ASSERT_TRUE (rig.tickUntil ([&] { return c.inStep (rig); }));
        const auto asked = juce::Time::getMillisecondCounter();
        const int requestsAtTheAsk = logged (rig);

        // Asked with no time to end: kept, still running, never let go.
        EXPECT_FALSE (c.stop (rig, 0));
        EXPECT_TRUE (c.held (rig));

        // Asked again, it ends once its request has timed out, within the bound.
        EXPECT_TRUE (c.stop (rig, c.stopBoundMs));
        const auto took = juce::Time::getMillisecondCounter() - asked;
        EXPECT_FALSE (c.held (rig));
        EXPECT_LE (took, (juce::uint32) c.stopBoundMs);
        EXPECT_EQ (logged (rig), requestsAtTheAsk) << "no request after the ask";
    }
}
