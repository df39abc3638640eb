/*
 * Constructs the real main window directly, once per test, and looks at it from outside: its title
 * and a captured image in the first, then the paused screen and the about box held by its content.
 */
#include "app/MainAppWindow.h"
#include "support/MessageLoop.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

TEST (MainAppWindow, ShowsTitledWindowAndSavesScreenshot)
{
    MainAppWindow window;
    window.setVisible (true);
    // Showing and painting are driven by messages, so the loop runs for 100 ms before the window
    // is examined and captured.
    testsupport::pumpFor (100);

    EXPECT_EQ (window.getName(), "TQ5-Edit");
    EXPECT_TRUE (window.isShowing());
    const auto shot = testsupport::saveScreenshot (window, "main-window");
    EXPECT_TRUE (shot.existsAsFile());
    EXPECT_GT (shot.getSize(), 0);
}

#include "widgets/AboutBoxOverlay.h"
#include "app/MainContentComponent.h"
#include "app/PausedCommContent.h"

TEST (MainAppWindow, HoldsTheMainContentWithThePausedScreenInItsSlotAndShowsTheAboutBox)
{
    MainAppWindow window;
    auto* main = window.getMainContent();
    ASSERT_NE (main, nullptr);
    auto* screen = window.getContent().getPausedScreen();
    ASSERT_NE (screen, nullptr);
    EXPECT_EQ (main->getPanel (MainContentComponent::Slot::pauseScreen), screen);
    EXPECT_FALSE (screen->isVisible());
    // Without a skin the screen covers the design area.
    EXPECT_EQ (screen->getBounds(), juce::Rectangle<int> (0, 0, 1280, 932));
    EXPECT_EQ (window.getContent().getVisibleDialog(), nullptr);

    // Opened through the window but read back from the main content, which shows that both reach
    // the same about box.
    window.showAboutBox();
    EXPECT_TRUE (main->getAboutBox().isVisible());
    EXPECT_EQ (main->getAboutBox().getInfo().productName, "TQ5-Edit");
}
