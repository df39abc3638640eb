// The exchange window in the running editor: the command "Tolm-Change"
// against the simulated unit on a pty and the loopback exchange, and the
// window's place kept from one start to the next in the settings file.

#include "FirstRunApp.h"

#include "device/state/manager/TQ5DeviceManager.h"
#include "online/exchange/browser/TolmChangeDetailsComponent.h"
#include "online/exchange/delivery/TolmChangeWindow.h"
#include "online/net/HttpClient.h"
#include "online/net/OnlineEndpoints.h"
#include "support/LoopbackServer.h"

using firstrun::FirstRun;

namespace
{
constexpr int tolmChangeCommand = 1310;

// Runs the whole editor against an exchange whose search finds nothing, so the window can open
// without any outside server.
struct ExchangeInTheEditor : FirstRun
{
    void SetUp() override
    {
        FirstRun::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE (exchange.isRunning()) << exchange.error;
        HttpClient::setCaFileForTests (exchange.caFile());
        OnlineEndpoints::setExchangeBaseUrlForTests (exchange.url ("/"));
        exchange.putFile ("tolm-edit/search2.php", "{\"totalResults\":0,\"results\":[]}");
        sim::SimIdentity identity;
        // The eight entries expected in the audition menu come from this value. The identity is
        // set before a test calls start, so the editor meets it on its first connection.
        identity.systemInfo[3] = 8;   // scratchpads
        unit.setIdentity (identity);
    }

    void TearDown() override
    {
        // The editor goes first, while the test addresses still apply; only then are the static
        // settings reset.
        FirstRun::TearDown();
        HttpClient::setCaFileForTests ({});
        OnlineEndpoints::setExchangeBaseUrlForTests ({});
    }

    TolmChangeWindow* exchangeWindow() const
    {
        return dynamic_cast<TolmChangeWindow*> (content().findMadePanel (MainContentComponent::Slot::exchangeWindow));
    }

    /** The settings file's value of the key, as the last save left it. */
    juce::String savedSetting (const juce::String& key) const
    {
        // Reads the file on disk and not the running editor's settings. A missing file or key
        // gives an empty string.
        const auto doc = juce::parseXML (home.settingsFile());
        if (doc != nullptr)
            for (auto* value : doc->getChildWithTagNameIterator ("VALUE"))
                if (value->getStringAttribute ("name") == key)
                    return value->getStringAttribute ("val");
        return {};
    }

    testsupport::LoopbackServer exchange;
};

TEST_F (ExchangeInTheEditor, TheCommandWaitsForTheNamesThenOpensForTheFamilyWithTheUnitsScratchpads)
{
    start();
    ASSERT_TRUE (waitForInitialisedUnit());
    auto* window = exchangeWindow();
    ASSERT_NE (window, nullptr) << "made at start-up";
    EXPECT_FALSE (window->isVisible());
    ASSERT_TRUE (waitUntil ([&] { return menuItemEnabled (tolmChangeCommand); }));

    // Without the names the command reads them first, then opens.
    auto* manager = app->getDeviceManager();
    // Emptied only once the menu item is enabled, so that the command itself has to fetch the
    // names.
    manager->clearCachedPresetNames();
    ASSERT_TRUE (invokeFromMenu (tolmChangeCommand));
    // Checked without waiting: the command has been accepted, but the window must stay hidden
    // until the names have been read.
    EXPECT_FALSE (window->isVisible());
    ASSERT_TRUE (waitUntil ([&] { return window->isVisible(); }, 60000));
    EXPECT_GT (manager->getCachedPresetNames().size(), 0);
    EXPECT_TRUE (app->alerts.shown().empty());

    auto& dialog = window->getDialog();
    EXPECT_EQ (dialog.getProductList(), juce::Array<juce::int32> ({ 16, 17, 18 }));
    EXPECT_TRUE (dialog.isVisible());
    juce::StringArray offered;
    // Takes the place of the popup, so no menu has to be shown or clicked. It records the item
    // texts and returns 0, JUCE's result for a menu dismissed without a choice.
    dialog.getDetails()->showMenu = [&offered] (juce::PopupMenu menu, juce::Component&)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            offered.add (it.getItem().text);
        return 0;
    };
    dialog.switchTab (1);
    auto* auditionTo = dynamic_cast<juce::Button*> (dialog.getDetails()->findWidget ("btnAuditionTo"));
    ASSERT_NE (auditionTo, nullptr);
    auditionTo->triggerClick();
    ASSERT_TRUE (waitUntil ([&] { return ! offered.isEmpty(); }));
    EXPECT_EQ (offered, juce::StringArray ({ "Scratchpad 1", "Scratchpad 2", "Scratchpad 3", "Scratchpad 4",
                                             "Scratchpad 5", "Scratchpad 6", "Scratchpad 7", "Scratchpad 8" }));
}

TEST_F (ExchangeInTheEditor, TheWindowReopensWhereItWasClosedAtItsFixedSizeAndAClosedPortClosesIt)
{
    juce::StringPairArray stored;
    // The numbers are x, y, width and height. The position 70, 80 is restored, but the stored 300
    // by 200 is ignored in favour of the dialog's fixed size.
    stored.set ("TOLMCHANGE_WINDOW_STATE", "70 80 300 200");
    start (stored);
    ASSERT_TRUE (waitForInitialisedUnit());
    auto* window = exchangeWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getPosition(), juce::Point<int> (70, 80));
    const auto fixed = window->getDialog().getWidth();
    EXPECT_EQ (window->getContentComponent()->getWidth(), fixed);
    EXPECT_GT (window->getWidth(), 300);

    ASSERT_TRUE (waitUntil ([&] { return menuItemEnabled (tolmChangeCommand); }));
    ASSERT_TRUE (invokeFromMenu (tolmChangeCommand));
    ASSERT_TRUE (waitUntil ([&] { return window->isVisible(); }, 60000));
    // Moved away from the stored 70, 80, so that the value saved at the end can only come from
    // this session.
    window->setTopLeftPosition (90, 110);
    window->closeButtonPressed();
    EXPECT_FALSE (window->isVisible());

    // Opened again, it goes when the unit does.
    ASSERT_TRUE (invokeFromMenu (tolmChangeCommand));
    ASSERT_TRUE (waitUntil ([&] { return window->isVisible(); }, 60000));
    // Disabled beforehand so that closing has something to undo: the overlay over the table header
    // must be hidden afterwards.
    window->getDialog().setControlsEnabled (false);
    // Stopping the simulated unit's side takes the port away while the window is open.
    server.stop();
    ASSERT_TRUE (waitUntil ([&] { return ! window->isVisible(); }, 30000));
    EXPECT_FALSE (window->getDialog().isVisible());
    EXPECT_FALSE (window->getDialog().findWidget ("labelTableListBoxHeaderOverlay")->isVisible());

    // The editor is shut down and destroyed before the file is read, so that its last save is
    // included. Only the position is compared, as the size follows it in the same value.
    app->shutdown();
    app.reset();
    EXPECT_TRUE (savedSetting ("TOLMCHANGE_WINDOW_STATE").startsWith ("90 110 ")) << savedSetting ("TOLMCHANGE_WINDOW_STATE");
}
} // namespace
