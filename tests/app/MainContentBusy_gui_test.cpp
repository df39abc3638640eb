// The main content's progress bar as the device manager's busy popup, in the
// application's main window against the simulated unit on a pty, on the
// manual clock: an operation that waits for its reply shows the bar with its
// text once it has run past its busy delay, and the bar goes with it.
#include "MainWindowSim.h"
#include "app/MainContentComponent.h"
#include "device/link/framing/SysExMessage.h"
#include "widgets/VYXProgressBar.h"

using windowtest::WindowSim;

namespace
{
struct MainContentBusy : WindowSim
{
    void SetUp() override
    {
        WindowSim::SetUp();
        realContent = true;
        makeWindow();
    }
};
} // namespace

TEST_F (MainContentBusy, AnOperationWaitingForItsReplyShowsTheBarWithItsTextUntilItEnds)
{
    ASSERT_TRUE (connectAndInitialise());
    auto& bar = window->getMainContent()->getProgressBar();
    EXPECT_FALSE (bar.isVisible());

    // The first reply to the name query is lost: the operation waits for its
    // time-out (on the manual clock) and asks again.
    unit.aimFaultsAt (OP_COMMAND, 26);
    unit.dropNextReplies (1);
    ASSERT_TRUE (manager->queueQueryDeviceName());
    ASSERT_TRUE (tickUntil ([&] { return bar.isVisible(); }));
    EXPECT_EQ (bar.getStatusText(), "Please wait... Communicating");
    EXPECT_DOUBLE_EQ (bar.progress, 1.0);

    ASSERT_TRUE (tickUntil ([&] { return manager->getQueueLength() == 0; }));
    tick();
    EXPECT_FALSE (bar.isVisible());
}
