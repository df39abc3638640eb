#include "app/MainWindowHandlers.h"

#include "widgets/AboutBoxOverlay.h"
#include "app/DeferredActions.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/commands/CommandHandlerChain.h"
#include "app/commands/TrevCommandTarget.h"

#include <gtest/gtest.h>

// The window's commands as the application wires them: the command target,
// its handler chain, and the window's handlers in it.
TEST (MainWindowHandlers, AboutAndTheUpdateChecksReachTheWindowFromTheCommandTarget)
{
    MainAppWindow window;
    MainWindowHandlers handlers (window);
    CommandHandlerChain chain ({ &handlers });
    TrevCommandTarget target ({});
    target.setHandlers (&chain);

    auto* main = window.getMainContent();
    ASSERT_NE (main, nullptr);
    EXPECT_FALSE (main->getAboutBox().isVisible());
    EXPECT_TRUE (target.invoke (2301));
    EXPECT_TRUE (main->getAboutBox().isVisible()) << "About...";

    // The checks wait their turn behind the window's other deferred actions.
    EXPECT_TRUE (target.invoke (2303));
    EXPECT_TRUE (target.invoke (2300));
    const auto& waiting = window.getDeferredActions().getWaiting();
    EXPECT_EQ (std::vector<int> (waiting.begin(), waiting.end()),
               (std::vector<int> { DEFERRED_FIRMWARE_UPDATE_CHECK, DEFERRED_EDITOR_UPDATE_CHECK }));
}
