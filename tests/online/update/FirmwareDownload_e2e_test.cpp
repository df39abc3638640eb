/*
 * Drives a VYXFirmwareUpdate against the loopback server and checks how a firmware download ends:
 * finished with its bytes handed on, failed, or cancelled with nothing. The fixture's download()
 * starts a transfer, pumps the message loop until the change listener has counted a new end
 * message, and returns the result; the test then asks the same component for the data. Component
 * and counter live for a whole test, so a wait compares with the count taken before its start.
 * Tests that act in the middle of a transfer start it themselves and wait on the progress first.
 */
#include "online/update/VYXFirmwareUpdate.h"
#include "online/net/OnlineEndpoints.h"

#include "UpdateTestSettings.h"
#include "online/LoopbackTest.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// The tests take a rise of this count for the end of a download, so they compare counts and never
// reset it.
struct EndCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++ends; }
    int ends = 0;
};

class FirmwareDownloadE2E : public LoopbackTest
{
protected:
    void SetUp() override
    {
        LoopbackTest::SetUp();
        update.setDownloadLimits (limits());
        update.addChangeListener (&counter);
    }
    void TearDown() override
    {
        // The listener must come off here: counter is declared after update and so destroyed
        // before it, and a listener left on would leave update with a pointer to a dead object.
        update.removeChangeListener (&counter);
        LoopbackTest::TearDown();
    }

    // Shortens only the two time limits, so that the stall cases end after about a second; the
    // other limits keep the defaults of the download thread.
    static HttpLimits limits()
    {
        auto l = VYXFirmwareUpdateDownloadThread::defaultLimits();
        l.stallLimitMs = 1000;
        l.connectTimeoutMs = 5000;
        return l;
    }

    /** Starts the download of url and waits for its end message. */
    int download (const juce::String& url)
    {
        FirmwareRelease r;
        r.firmware.url = url;
        // Taken before the start, because the count runs on through a test: with 3 downloads
        // behind it, this wait ends when the count reaches 4.
        const int before = counter.ends;
        // EXPECT and not ASSERT: a fatal gtest assertion returns without a value and does not
        // compile in a function that returns int.
        EXPECT_TRUE (update.startDownload (r, {}));
        EXPECT_TRUE (testsupport::pumpUntil ([&] { return counter.ends > before; })) << url;
        return update.getDownloadResult();
    }

    // Declared before update, which is built from it, and therefore destroyed after it.
    UpdateTestSettings settings;
    VYXFirmwareUpdate update { 17, 9, 1, "9.01", settings };
    EndCounter counter;
};

TEST_F (FirmwareDownloadE2E, OnlyADownloadOfEveryDeclaredByteFinishesAndHandsItsBytesOn)
{
    struct Case
    {
        juce::String url;
        int result;
        size_t bytes; // the pattern bytes handed on (finished only)
    };
    // One byte over the cap, the smallest declared length that has to be refused.
    const auto big = juce::String (VYXFirmwareUpdateDownloadThread::maxFirmwareBytes + 1);
    // A declared length decides the end: 6000 declared and 4000 sent is cut short and fails, while
    // 4000 declared and 6000 sent finishes with the first 4000. Without a length there is no total
    // to miss, so the 9000 bytes that came count. An empty body fails. A redirect to the other
    // listener is followed, one to the plain listener is not.
    const Case cases[] = {
        { server.url ("/body?size=100000"), downloadFinished, 100000 },
        { server.url ("/nolength?size=9000"), downloadFinished, 9000 },
        { server.url ("/length?declare=6000&send=4000"), downloadFailed, 0 },
        { server.url ("/length?declare=4000&send=6000"), downloadFinished, 4000 },
        { server.url ("/length?declare=" + big + "&send=10"), downloadFailed, 0 },
        { server.url ("/endless"), downloadFailed, 0 },
        { server.url ("/status/404"), downloadFailed, 0 },
        { server.url ("/status/500"), downloadFailed, 0 },
        { server.url ("/body?size=0"), downloadFailed, 0 },
        { server.url ("/stall-body?size=10000&send=5000"), downloadFailed, 0 },
        { server.url ("/redirect?to=" + server.url ("/body?size=5000", Listener::other)), downloadFinished, 5000 },
        { server.url ("/loop"), downloadFailed, 0 },
        { server.url ("/body?size=10", Listener::selfSigned), downloadFailed, 0 },
        { server.url ("/body?size=10", Listener::wrongName), downloadFailed, 0 },
        { server.url ("/redirect?to=" + server.url ("/body?size=10", Listener::plain)), downloadFailed, 0 },
        { server.url ("/body?size=10", Listener::plain), downloadFailed, 0 },
    };
    // One component runs the cases in turn, so a failure that follows a finished download also
    // shows that the earlier bytes are gone: the third case must give none of the 9000 bytes of
    // the second.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        EXPECT_EQ (download (c.url), c.result);
        juce::MemoryBlock data;
        EXPECT_EQ (update.getDownloadedData (data), c.result == downloadFinished);
        if (c.result == downloadFinished)
            EXPECT_EQ (data, LoopbackServer::patternBytes (c.bytes));
        else
            EXPECT_EQ (data.getSize(), 0u);
    }
    // The loop: the first request and three redirects; nothing reached the plain listener.
    EXPECT_EQ (server.requestsOn (Listener::main).indexOf ("GET /loop") >= 0, true);
    int loops = 0;
    for (const auto& line : server.requestsOn (Listener::main))
        loops += line == "GET /loop" ? 1 : 0;
    EXPECT_EQ (loops, 4);
    // Two cases lead to the plain listener, one directly and one by a redirect. Both have to fail
    // before a request goes out, not after an answer has come.
    EXPECT_TRUE (server.requestsOn (Listener::plain).isEmpty());
}

TEST_F (FirmwareDownloadE2E, AStallInsideTheBodyFailsWithinTheStallLimit)
{
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_EQ (download (server.url ("/stall-body?size=100000&send=4096")), downloadFailed);
    // The subtraction is unsigned, so the difference stays right even when the millisecond counter
    // wraps between the two readings.
    const auto elapsed = (int) (juce::Time::getMillisecondCounter() - started);
    // The stall limit, and at most one poll of the end.
    EXPECT_GE (elapsed, limits().stallLimitMs);
    // Only the upper bound is scaled: a slow machine may notice the stall later, but no machine
    // may report it before the limit has passed.
    EXPECT_LT (elapsed, (int) ((limits().stallLimitMs + 1000 + VYXFirmwareUpdate::pollIntervalMs)
                               * testsupport::timeScale()));
}

TEST_F (FirmwareDownloadE2E, TheSystemStoreAloneDoesNotTrustTheTestServer)
{
    // Takes away the CA file set for tests; a /body address on this same listener finishes in the
    // first test, so the missing certificate is what makes this one fail.
    HttpClient::setCaFileForTests ({});
    EXPECT_EQ (download (server.url ("/body?size=10")), downloadFailed);
}

TEST_F (FirmwareDownloadE2E, ADeclaredLengthOverTheCapFailsBeforeAnyBodyByte)
{
    EXPECT_EQ (download (server.url ("/length?declare=" + juce::String (VYXFirmwareUpdateDownloadThread::maxFirmwareBytes + 1)
                                     + "&send=100000")),
               downloadFailed);
    // The server is ready to send 100000 bytes, yet the progress has not moved: the declared
    // length alone ended the download.
    EXPECT_EQ (update.getDownloadProgress(), 0.0);
}

TEST_F (FirmwareDownloadE2E, WithoutALengthTheProgressStandsAtOneAtOnce)
{
    FirmwareRelease r;
    r.firmware.url = server.url ("/nolength?size=20&ms=50");
    ASSERT_TRUE (update.startDownload (r, {}));
    // The second condition stops the wait early if the download ends first; the next check then
    // tells the two cases apart.
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return update.isProcessing() || counter.ends > 0; }));
    EXPECT_EQ (counter.ends, 0) << "the progress stood at 1.0 while the body still came";
    EXPECT_EQ (update.getDownloadProgress(), 1.0);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return counter.ends > 0; }));
    EXPECT_EQ (update.getDownloadResult(), downloadFinished);
    juce::MemoryBlock data;
    EXPECT_TRUE (update.getDownloadedData (data));
    EXPECT_EQ (data, LoopbackServer::patternBytes (20));
}

TEST_F (FirmwareDownloadE2E, ACancelOrAHiddenPanelEndsADripWithTwoAndNoBytes)
{
    for (bool hide : { false, true })
    {
        SCOPED_TRACE (hide ? "hidden" : "cancelled");
        FirmwareRelease r;
        r.firmware.url = server.url ("/drip?size=600&ms=100");
        const int before = counter.ends;
        ASSERT_TRUE (update.startDownload (r, {}));
        // Progress above zero means that part of the body has arrived, so the empty data below
        // shows that received bytes are dropped and not merely that none came.
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return update.getDownloadProgress() > 0.0; }));
        // In the hidden pass nothing is called on the component: it has to ask the callback by
        // itself and end the download on the answer false.
        if (hide)
            update.isShowingOnScreen = [] { return false; };
        else
            update.cancelDownload();
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return counter.ends > before; }));
        EXPECT_EQ (update.getDownloadResult(), downloadCancelled);
        juce::MemoryBlock data;
        EXPECT_FALSE (update.getDownloadedData (data));
        EXPECT_EQ (data.getSize(), 0u);
        // Cleared after each pass, so that no later download is ended by this callback.
        update.isShowingOnScreen = nullptr;
    }
}

TEST_F (FirmwareDownloadE2E, DestroyingTheComponentMidDownloadEndsWithinItsWait)
{
    UpdateTestSettings otherSettings;
    auto doomed = std::make_unique<VYXFirmwareUpdate> (17, 9, 1, "9.01", otherSettings);
    // The default stall limit, far longer than the wait.
    FirmwareRelease r;
    r.firmware.url = server.url ("/stall-body?size=100000&send=4096");
    ASSERT_TRUE (doomed->startDownload (r, {}));
    // Waits until the thread is inside the body. After its 4096 bytes the server goes silent, so
    // the destructor meets a thread that is waiting for data.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return doomed->getDownloadProgress() > 0.0; }));
    const auto started = juce::Time::getMillisecondCounter();
    // The destructor has to stop the download thread by itself; no message loop is pumped here.
    doomed.reset();
    EXPECT_LT ((int) (juce::Time::getMillisecondCounter() - started),
               (int) (VYXFirmwareUpdateDownloadThread::stopWaitMs * testsupport::timeScale()));
}
} // namespace
