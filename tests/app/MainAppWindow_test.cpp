#include "app/MainAppWindow.h"
#include "support/MessageLoop.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

TEST (MainAppWindow, ShowsTitledWindowAndSavesScreenshot)
{
    MainAppWindow window;
    window.setVisible (true);
    testsupport::pumpFor (100);

    EXPECT_EQ (window.getName(), "TQ5-Edit");
    EXPECT_TRUE (window.isShowing());
    const auto shot = testsupport::saveScreenshot (window, "main-window");
    EXPECT_TRUE (shot.existsAsFile());
    EXPECT_GT (shot.getSize(), 0);
}
