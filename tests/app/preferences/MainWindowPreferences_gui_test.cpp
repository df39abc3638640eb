// The Preferences dialog in the main window: over the content, scaled with
// it, opened by the settings command and sized by the window commands.
#include "preferences/PrefsFixture.h"

#include "app/MainAppWindow.h"
#include "app/MainWindowContent.h"
#include "app/preferences/MainWindowPreferences.h"

#include <gtest/gtest.h>

TEST (MainWindowPreferences, TheSettingsCommandShowsTheDialogOverTheContentAtItsScale)
{
    prefstest::DialogFixture f;
    MainAppWindow window;
    PreferencesServices services;
    services.skin = &f.ourSkin.skin;
    services.settings = &f.settings;
    services.language = &f.language;
    MainWindowPreferences preferences (window, services);
    auto& dialog = preferences.getDialog();
    EXPECT_EQ (dialog.getParentComponent(), &window.getContent());
    EXPECT_FALSE (dialog.isVisible());

    EXPECT_TRUE (preferences.getCommands().perform (MainAppWindow::showSettingsCommand));
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.getNumCategories(), 5);

    window.getContent().setSize (MainWindowContent::designWidth / 2, MainWindowContent::designHeight / 2);
    EXPECT_DOUBLE_EQ (dialog.getScaleFactor(), 0.5);
    EXPECT_EQ (dialog.getBoundsInParent(), juce::Rectangle<int> (0, 0, 640, 466));

    // Normal Size: the design size with the title bar and the borders.
    EXPECT_TRUE (preferences.getCommands().perform (MainAppWindow::viewNormalSizeCommand));
    const auto border = window.getBorderThickness();
    EXPECT_EQ (window.getWidth(), 1280 + border.getLeftAndRight());
    EXPECT_EQ (window.getHeight(), 932 + window.getTitleBarHeight() + border.getTopAndBottom());
    EXPECT_DOUBLE_EQ (dialog.getScaleFactor(), window.getContent().getScaleFactor());
}
