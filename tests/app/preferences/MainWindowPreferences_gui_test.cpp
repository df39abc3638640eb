// The Preferences dialog in the main window: in the content's preferences
// slot, scaled with it, opened by the settings command, closed with the
// content's dialogs, and the window sized by the window commands.
#include "preferences/PrefsFixture.h"

#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/preferences/MainWindowPreferences.h"
#include "app/preferences/PrefsGeneralContent.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct InMainWindow : ::testing::Test
{
    prefstest::DialogFixture f;
    MainAppWindow window;
    std::unique_ptr<MainWindowPreferences> preferences;

    void SetUp() override
    {
        PreferencesServices services;
        services.skin = &f.ourSkin.skin;
        services.settings = &f.settings;
        services.language = &f.language;
        services.showMenu = f.menus.runner();
        preferences = std::make_unique<MainWindowPreferences> (window, services);
    }
};
} // namespace

TEST_F (InMainWindow, TheSettingsCommandShowsTheDialogInTheContentsSlotAtItsScale)
{
    auto* dialog = preferences->getDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (window.getContent().getPanel (MainContentComponent::Slot::preferences), dialog);
    EXPECT_FALSE (dialog->isVisible());

    EXPECT_TRUE (preferences->getCommands().perform (MainAppWindow::showSettingsCommand));
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_EQ (dialog->getNumCategories(), 5);
    EXPECT_EQ (window.getContent().getVisibleDialog(), dialog);

    window.getContent().setSize (MainContentComponent::designWidth / 2, MainContentComponent::designHeight / 2);
    EXPECT_DOUBLE_EQ (dialog->getScaleFactor(), 0.5);
    EXPECT_EQ (dialog->getBoundsInParent(), juce::Rectangle<int> (0, 0, 640, 466));

    // The content closes it with its other dialogs.
    window.getContent().closeDialogs (true, true);
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (dialog->getWantsKeyboardFocus());
}

TEST_F (InMainWindow, NormalSizeGivesTheDesignSizeWithTheTitleBarAndBorders)
{
    EXPECT_TRUE (preferences->getCommands().perform (MainAppWindow::viewNormalSizeCommand));
    const auto border = window.getBorderThickness();
    EXPECT_EQ (window.getWidth(), 1280 + border.getLeftAndRight());
    EXPECT_EQ (window.getHeight(), 932 + window.getTitleBarHeight() + border.getTopAndBottom());
    EXPECT_DOUBLE_EQ (preferences->getDialog()->getScaleFactor(), window.getContent().getScaleFactor());
}

TEST_F (InMainWindow, ThePagesStopReachingTheCommandsWhenTheyGo)
{
    auto* dialog = preferences->getDialog();
    dialog->showDialog();
    preferences.reset();
    // The content still holds the dialog; a port choice now runs nothing.
    f.menus.answers.push_back (PrefsGeneralContent::noneItemId);
    EXPECT_EQ (dialog->getServices().commands, nullptr);
}
