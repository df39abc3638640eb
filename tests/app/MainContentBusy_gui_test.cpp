// The main content's progress bar as the device manager's busy popup, in the
// application's main window against the simulated unit on a pty, on the
// manual clock: an operation whose reply is slow shows the bar with its
// text once it has run past its busy delay, and the bar goes with it.
#include "MainWindowSim.h"
#include "app/MainContentComponent.h"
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

TEST_F (MainContentBusy, ASlowOperationShowsTheBarWithItsTextUntilItEnds)
{
    ASSERT_TRUE (connectAndInitialise());
    auto& bar = window->getMainContent()->getProgressBar();
    EXPECT_FALSE (bar.isVisible());

    // Real milliseconds: far more than the ticks the 125 ms delay takes, far
    // fewer than the ticks of the 3,000 ms time-out.
    unit.setReplyDelay (150);
    ASSERT_TRUE (manager->queueQueryDeviceName());
    ASSERT_TRUE (tickUntil ([&] { return bar.isVisible(); }, 200));
    EXPECT_EQ (bar.getStatusText(), "Please wait... Communicating");
    EXPECT_DOUBLE_EQ (bar.progress, 1.0);

    unit.setReplyDelay (0);
    ASSERT_TRUE (tickUntil ([&] { return manager->getQueueLength() == 0; }, 400));
    tick();
    EXPECT_FALSE (bar.isVisible());
}
