#include "online/exchange/delivery/TolmChangeWindow.h"

#include "settings/TrevGlobalConfiguration.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct ExchangeWindow : ::testing::Test
{
    void SetUp() override
    {
        const auto loaded = readApplicationResources (skin, juce::MemoryBlock (skinArchiveData(), skinArchiveSize()),
                                                      "__components.xml", 2.0);
        ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
        look.loadSkin (&skin);
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
    }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    std::unique_ptr<TolmChangeWindow> make()
    {
        return std::make_unique<TolmChangeWindow> (&skin, &settings, 0, QvTolmChangeDlg::Managers {});
    }

    SkinManager skin;
    VyxLookAndFeel look;
    TrevGlobalConfiguration settings { "", "", "" };
};

TEST_F (ExchangeWindow, IsABlackFixedWindowWithOnlyItsOwnCloseAroundTheBrowser)
{
    auto window = make();
    auto& dialog = window->getDialog();
    EXPECT_EQ (window->getName(), "Tolm-Change");
    EXPECT_EQ (window->getBackgroundColour(), juce::Colour (0xff000000));
    EXPECT_NE (window->getCloseButton(), nullptr);
    EXPECT_EQ (window->getMinimiseButton(), nullptr);
    EXPECT_EQ (window->getMaximiseButton(), nullptr);
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_FALSE (window->isResizable());
    EXPECT_FALSE (window->isVisible());
    EXPECT_EQ (window->getContentComponent(), &dialog);
    EXPECT_EQ (window->getContentComponent()->getBounds().getWidth(), 1280);
    EXPECT_EQ (window->getContentComponent()->getBounds().getHeight(), 800);
    ASSERT_NE (dialog.findWidget ("closeSmallX"), nullptr);
    EXPECT_FALSE (dialog.findWidget ("closeSmallX")->isVisible());
    EXPECT_FALSE (dialog.findWidget ("closeSmallX")->isEnabled());

    // The size is the browser's whatever is asked.
    const auto size = window->getBounds();
    window->setBoundsConstrained ({ window->getX(), window->getY(), size.getWidth() + 200, size.getHeight() - 100 });
    EXPECT_EQ (window->getWidth(), size.getWidth());
    EXPECT_EQ (window->getHeight(), size.getHeight());
}

TEST_F (ExchangeWindow, ClosingStoresThePlaceWhereTheNextWindowOpensAndClosesTheBrowser)
{
    auto window = make();
    window->setTopLeftPosition (60, 70);
    window->getDialog().setShown (true);
    window->setVisible (true);
    ASSERT_TRUE (window->getDialog().isVisible());
    settings.tolmchangeWindowState.clear();
    window->closeButtonPressed();
    EXPECT_FALSE (window->isVisible());
    EXPECT_FALSE (window->getDialog().isVisible());
    EXPECT_TRUE (settings.tolmchangeWindowState.startsWith ("60 70 ")) << settings.tolmchangeWindowState;
    const auto size = window->getBounds();
    window.reset();

    auto next = make();
    EXPECT_EQ (next->getPosition(), juce::Point<int> (60, 70));
    EXPECT_EQ (next->getBounds().getWidth(), size.getWidth());
    EXPECT_EQ (next->getBounds().getHeight(), size.getHeight());
}
} // namespace
