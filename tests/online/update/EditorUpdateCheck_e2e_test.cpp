#include "online/update/TQ5AutoUpdateFeed.h"
#include "online/update/TQ5AutoUpdateThread.h"

#include "online/LoopbackTest.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* feedPath = "rss/qopwlaxnrtbvke/TQ5-Edit/tq5-edit.xml";
const VersionTriple installed { 1, 7, 18 };
const VersionTriple noUnit { VersionTriple::notReported, 0, 0 };

/** A check whose feed is an address of the test's choosing. */
class StalledCheck : public TQ5AutoUpdateThread
{
public:
    juce::String address;
    ~StalledCheck() override { stopCheck(); }

protected:
    std::unique_ptr<VYXAutoUpdateFeed> createUpdater (int) const override
    {
        struct Feed : VYXAutoUpdateFeed
        {
            explicit Feed (juce::String a) : VYXAutoUpdateFeed (0), address (std::move (a)) {}
            bool getFeedUrl (juce::String& out) const override
            {
                out = address;
                return true;
            }
            juce::String address;
        };
        return std::make_unique<Feed> (address);
    }
};

class EditorUpdateCheckE2E : public LoopbackTest
{
protected:
    void putFeed (const juce::String& version)
    {
        server.putFile ("notes.txt", "Better.");
        server.putFile (feedPath, "<rss><VERSION " + version + "><URL linuxDeb=\"" + server.url ("/e.deb")
                                      + "\"/></VERSION><RELEASENOTES url=\"" + server.url ("/notes.txt")
                                      + "\"/><FIRMWARE major=\"10\"/></rss>");
    }

    static bool waitForEnd (const juce::Thread& thread)
    {
        return testsupport::pumpUntil ([&thread] { return ! thread.isThreadRunning(); });
    }
};
} // namespace

TEST_F (EditorUpdateCheckE2E, TheEditorsFeedIsReadFromItsAddressOnTheUpdateHost)
{
    putFeed ("major=\"1\" minor=\"8\" compatibility=\"1\"");
    juce::String address;
    ASSERT_TRUE (TQ5AutoUpdateFeed().getFeedUrl (address));
    EXPECT_EQ (address, server.url ("/rss/qopwlaxnrtbvke/TQ5-Edit/tq5-edit.xml"));
    EXPECT_FALSE (VYXAutoUpdateFeed (0).getFeedUrl (address)) << "the base names no feed";

    UpdateInfo info;
    ASSERT_TRUE (TQ5AutoUpdateFeed().parseUpdateFeed ({}, info));
    EXPECT_EQ (info.version, (VersionTriple { 1, 8, 0 }));
    EXPECT_EQ (info.releaseNotes, "Better.");
    EXPECT_EQ (info.installerUrl, server.url ("/e.deb"));

    // An error page is no feed.
    server.putFile (feedPath, "");
    OnlineEndpoints::setUpdateHostForTests (server.url ("/status/404"));
    EXPECT_FALSE (TQ5AutoUpdateFeed().parseUpdateFeed ({}, info));
}

TEST_F (EditorUpdateCheckE2E, TheBackgroundCheckComparesAndKeepsItsResultUntilTheNextStart)
{
    struct Case
    {
        const char* version;
        VersionTriple unit;
        int expected;
    };
    const Case cases[] = {
        { "major=\"1\" minor=\"8\" compatibility=\"1\"", noUnit, updateAvailable },
        { "major=\"1\" minor=\"8\" compatibility=\"1\"", { 9, 1, 0 }, updateNeedsFirmware },
        { "major=\"1\" minor=\"8\" compatibility=\"0\"", noUnit, updateManualInstall },
        { "major=\"1\" minor=\"7\" revision=\"18\" compatibility=\"1\"", noUnit, updateNone },
    };
    TQ5AutoUpdateThread check;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        putFeed (c.version);
        ASSERT_TRUE (check.startCheck (0, installed, c.unit, {}));
        ASSERT_TRUE (waitForEnd (check));
        int result = -1;
        ASSERT_TRUE (check.getResult (result));
        EXPECT_EQ (result, c.expected);
        UpdateInfo info;
        ASSERT_TRUE (check.getUpdateInfo (info));
        EXPECT_EQ (info.releaseNotes, "Better.");
    }

    // An unreadable feed: result 0 and nothing read.
    OnlineEndpoints::setUpdateHostForTests (server.url ("/status/500"));
    ASSERT_TRUE (check.startCheck (0, installed, noUnit, {}));
    ASSERT_TRUE (waitForEnd (check));
    int result = -1;
    ASSERT_TRUE (check.getResult (result));
    EXPECT_EQ (result, updateNone);
    UpdateInfo info;
    EXPECT_FALSE (check.getUpdateInfo (info));
}

TEST_F (EditorUpdateCheckE2E, AStartWhileRunningIsRefusedAndAStalledCheckEndsWithinItsWait)
{
    auto check = std::make_unique<StalledCheck>();
    check->address = server.url ("/stall-headers");
    ASSERT_TRUE (check->startCheck (0, installed, noUnit, {}));
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return server.requests().contains ("main GET /stall-headers"); }));
    EXPECT_FALSE (check->startCheck (0, { 9, 9, 9 }, noUnit, {}));
    int result = -1;
    EXPECT_FALSE (check->getResult (result)) << "no result while it runs";

    const auto started = juce::Time::getMillisecondCounter();
    check.reset();
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, (juce::uint32) VYXAutoUpdateThread::stopWaitMs);
}
