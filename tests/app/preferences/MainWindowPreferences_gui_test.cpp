// The Preferences dialog in the main window: in the content's preferences
// slot, scaled with it, opened by the settings command, closed with the
// content's dialogs, and the window sized by the window commands.
#include "preferences/PrefsFixture.h"

#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/commands/TrevCommandTarget.h"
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
    EXPECT_EQ (window.getMainContent()->getPanel (MainContentComponent::Slot::preferences), dialog);
    EXPECT_FALSE (dialog->isVisible());

    EXPECT_TRUE (preferences->getCommands().perform (MainAppWindow::showSettingsCommand));
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_EQ (dialog->getNumCategories(), 5);
    EXPECT_EQ (window.getMainContent()->getVisibleDialog(), dialog);

    window.getMainContent()->setSize (MainContentComponent::designWidth / 2, MainContentComponent::designHeight / 2);
    EXPECT_DOUBLE_EQ (dialog->getScaleFactor(), 0.5);
    EXPECT_EQ (dialog->getBoundsInParent(), juce::Rectangle<int> (0, 0, 640, 466));

    // The content closes it with its other dialogs.
    window.getMainContent()->closeDialogs (true, true);
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (dialog->getWantsKeyboardFocus());
}

TEST_F (InMainWindow, NormalSizeGivesTheDesignSizeWithTheTitleBarAndBorders)
{
    EXPECT_TRUE (preferences->getCommands().perform (MainAppWindow::viewNormalSizeCommand));
    const auto border = window.getBorderThickness();
    EXPECT_EQ (window.getWidth(), 1280 + border.getLeftAndRight());
    EXPECT_EQ (window.getHeight(), 932 + window.getTitleBarHeight() + border.getTopAndBottom());
    EXPECT_DOUBLE_EQ (preferences->getDialog()->getScaleFactor(), window.getMainContent()->getScaleFactor());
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

TEST (MainWindowPreferencesWithTarget, TheTargetsWindowCommandsReachTheDialogAndThePagesRunTheirsThroughTheTarget)
{
    prefstest::DialogFixture f;
    platform::ScriptedAlertService alerts;
    MainAppWindow window;
    TrevCommandTarget::Services targetServices;
    targetServices.settings = &f.settings;
    TrevCommandTarget target (targetServices);

    PreferencesServices services;
    services.skin = &f.ourSkin.skin;
    services.settings = &f.settings;
    services.language = &f.language;
    MainWindowPreferences preferences (window, services, &target);
    target.setHandlers (&preferences.getHandlers());
    auto* dialog = preferences.getDialog();

    EXPECT_TRUE (target.invoke (CMD_PREFERENCES));
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (alerts.shown().empty());

    // The tooltip box runs 1408 through the target, which reaches the window commands.
    ASSERT_NE (dialog->getServices().commands, nullptr);
    EXPECT_TRUE (dialog->getServices().commands->invokeDirectly (CMD_TOOLTIP_STATUS));
    EXPECT_TRUE (alerts.shown().empty());

    // Normal Size through the target: the design size with the title bar and borders.
    window.setSize (400, 300);
    EXPECT_TRUE (target.invoke (CMD_NORMAL_SIZE));
    EXPECT_EQ (window.getWidth(), 1280 + window.getBorderThickness().getLeftAndRight());
    EXPECT_TRUE (alerts.shown().empty());

    // What does not exist yet is not carried out, so the target can say so.
    EXPECT_FALSE (preferences.getHandlers().toggleToolPanel (CMD_QUICK_BUILD));
    EXPECT_FALSE (preferences.getHandlers().showTuner());
    EXPECT_TRUE (preferences.getHandlers().showPreferences());

    target.setHandlers (nullptr);
}
