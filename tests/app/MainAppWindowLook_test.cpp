/*
 * Checks the main window's title bar, its skin-made buttons and the scaling of content panels
 * against fixed pixel values and factors. The fixture loads the skin and makes the look the
 * desktop's default before a test body runs, so windows built there are laid out with it. The
 * look, not the window, keeps the pause and netbook buttons, so their state is also checked once
 * the window has gone. Layout is read straight after a resize, while clicks arrive only when the
 * message loop is pumped.
 */
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXResizableComponent.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "app/TQ5MenuBarModel.h"
#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

namespace
{
/** The editor's own skin and look, as start-up makes them. */
class MainWindowLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stream reads the archive's bytes in place (false: no copy), so they must outlive it;
        // the zip file owns and deletes the stream (true).
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        // A failure here leaves SetUp at once, and the test body is then not run.
        ASSERT_TRUE (loadApplicationResources (&skin, *archive, "__components.xml", 2.0));
        look.loadSkin (&skin, makeTitleBarButtonFromSkin);
        juce::Desktop::getInstance().setDefaultLookAndFeel (&look);
    }

    // Runs before the fixture's members are destroyed, so the desktop lets go of the look while it
    // still exists.
    void TearDown() override { juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr); }

    platform::ScriptedAlertService alerts;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    // Declared after the skin it was given a pointer to, so it is destroyed first.
    VyxLookAndFeel look;
};

struct Menus final : TQ5MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "File", "Edit", "View" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};
} // namespace

TEST_F (MainWindowLook, TitleBarTakesTheSkinsHeightAndCarriesTheMenuBar)
{
    MainAppWindow window;
    Menus menus;
    window.setMainMenuBarModel (&menus);
    window.setVisible (true);
    testsupport::pumpFor (100);

    EXPECT_FALSE (window.isUsingNativeTitleBar());
    EXPECT_EQ (window.getTitleBarHeight(), 28);
    ASSERT_NE (window.getMainMenuBar(), nullptr);
    EXPECT_EQ (window.getMainMenuBar()->getBounds(), juce::Rectangle<int> (290, 5, 400, 25));

    // The window buttons sit at their offsets from the right edge.
    const auto titleBarWidth = window.getTitleBarArea().getWidth();
    auto* close = window.getCloseButton();
    auto* minimise = window.getMinimiseButton();
    ASSERT_NE (close, nullptr);
    ASSERT_NE (minimise, nullptr);
    EXPECT_EQ (close->getName(), "close");
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (titleBarWidth - 25, 6, 24, 18));
    // For a bar 1000 wide, close covers x 975 to 999 and minimise 921 to 945.
    EXPECT_EQ (minimise->getBounds(), juce::Rectangle<int> (titleBarWidth - 79, 6, 24, 18));

    const auto shot = testsupport::saveScreenshot (window, "main-window-title-bar");
    EXPECT_TRUE (shot.existsAsFile());

    // The menus are declared after the window and so die before it; the model must be detached
    // first.
    window.setMainMenuBarModel (nullptr);
    EXPECT_EQ (window.getMainMenuBar(), nullptr);
}

TEST_F (MainWindowLook, TitleBarButtonsSitOnTheBarAndSendTheirCommands)
{
    // Outlives the window, whose callback holds a reference to it, and is read again after the
    // window has gone.
    std::vector<int> commands;

    {
        MainAppWindow window;
        window.performCommand = [&commands] (int id) { commands.push_back (id); };
        window.setSize (1000, 600);
        window.setVisible (true);
        testsupport::pumpFor (100);

        auto* pause = look.getPauseButton();
        auto* netbook = look.getNetbookButton();
        ASSERT_NE (pause, nullptr);
        ASSERT_NE (netbook, nullptr);
        EXPECT_EQ (look.getSettingsButton(), nullptr);
        EXPECT_EQ (pause->getParentComponent(), &window);
        EXPECT_TRUE (pause->isVisible());
        EXPECT_EQ (pause->getBounds(), juce::Rectangle<int> (8, 6, 24, 18));
        // "View Normal Size" keeps to the right edge, whatever the width.
        EXPECT_EQ (netbook->getBounds(), juce::Rectangle<int> (1000 - 106, 6, 24, 18));
        window.setSize (1200, 600);
        // Read without pumping: the button must move within setSize itself, here from 894 to 1094.
        EXPECT_EQ (netbook->getX(), 1200 - 106);

        // triggerClick only posts the click, so both commands arrive during the pump, in the order
        // clicked.
        pause->triggerClick();
        netbook->triggerClick();
        testsupport::pumpFor (50);
        EXPECT_EQ (commands, (std::vector<int> { 1404, 1402 }));

        // The pause button shows the pause state the tick sets, not what was
        // clicked (the window's pause tests see it turn on).
        EXPECT_FALSE (pause->getToggleState());

        window.setSize (900, 600);
        testsupport::pumpFor (50);
        const auto shot = testsupport::saveScreenshot (window, "main-window-title-bar-buttons");
        EXPECT_TRUE (shot.existsAsFile());
    }

    // The look keeps its buttons after the window has gone.
    ASSERT_NE (look.getPauseButton(), nullptr);
    EXPECT_EQ (look.getPauseButton()->getParentComponent(), nullptr);
    commands.clear();
    // With its window gone, a click must no longer reach that window's callback, which would add
    // to the list.
    look.getPauseButton()->triggerClick();
    testsupport::pumpFor (50);
    EXPECT_TRUE (commands.empty());
}

namespace
{
struct Panel final : juce::Component, VYXResizableComponent
{
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }
};
} // namespace

TEST_F (MainWindowLook, ContentWidthSetsTheScaleOfEveryRegisteredPanel)
{
    MainContentComponent content;
    Panel first, second, unregistered;
    for (auto* panel : { &first, &second, &unregistered })
    {
        panel->setBounds (10, 20, 300, 200);
        content.addAndMakeVisible (*panel);
    }
    content.registerScaledPanel (first);
    content.registerScaledPanel (second);
    // Registered twice on purpose: the single forgetScaledPanel below must still be enough to stop
    // its scaling.
    content.registerScaledPanel (second);

    double reported = 0.0;
    content.onScaleFactorChanged = [&reported] (double factor) { reported = factor; };

    // Multiplied before the integer division, as 3 / 2 alone gives 1. The factor follows the
    // width; the height has no part in it.
    content.setSize (MainContentComponent::designWidth * 3 / 2, 900);
    EXPECT_DOUBLE_EQ (reported, 1.5);
    EXPECT_DOUBLE_EQ (content.getScaleFactor(), 1.5);

    for (auto* panel : { &first, &second })
    {
        EXPECT_DOUBLE_EQ (panel->getScaleFactor(), 1.5);
        // Position and size scale together; the design bounds stay.
        EXPECT_EQ (panel->getBoundsInParent(), juce::Rectangle<int> (15, 30, 450, 300));
        EXPECT_EQ (panel->getUnscaledBounds(), juce::Rectangle<int> (10, 20, 300, 200));
    }
    EXPECT_DOUBLE_EQ (unregistered.getScaleFactor(), 1.0);

    content.forgetScaledPanel (second);
    content.setSize (MainContentComponent::designWidth, 800);
    EXPECT_DOUBLE_EQ (first.getScaleFactor(), 1.0);
    // A forgotten panel keeps its last factor and is not put back to 1.
    EXPECT_DOUBLE_EQ (second.getScaleFactor(), 1.5);
}
