#include "online/net/HttpClient.h"

#include "online/LoopbackTest.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>

using Outcome = HttpResult::Outcome;

namespace
{
class HttpClientE2E : public LoopbackTest
{
protected:
    static HttpLimits shortLimits()
    {
        HttpLimits limits;
        limits.stallLimitMs = 1000;
        limits.connectTimeoutMs = 5000;
        limits.totalTimeoutMs = testsupport::waitBudgetMs();
        return limits;
    }

    static bool startsWithPattern (const juce::MemoryBlock& body, size_t count)
    {
        return body.getSize() == count && body == LoopbackServer::patternBytes (count);
    }
};

TEST_F (HttpClientE2E, OnlyACompleteTwoHundredAnswerCarriesItsBytes)
{
    struct Case
    {
        const char* path;
        Outcome outcome;
        int status;
        size_t bytes; // the pattern bytes the body must hold (complete only)
    };
    const Case cases[] = {
        { "/body?size=5000", Outcome::complete, 200, 5000 },
        { "/body?size=0", Outcome::complete, 200, 0 },
        { "/nolength?size=7000", Outcome::complete, 200, 7000 },
        // A body the server declares shorter than it sends is read to the declared length.
        { "/length?declare=3000&send=5000", Outcome::complete, 200, 3000 },
        // Longer than sent: the connection closes inside the body.
        { "/length?declare=5000&send=3000", Outcome::failed, 200, 0 },
        { "/status/404", Outcome::failed, 404, 0 },
        { "/status/500", Outcome::failed, 500, 0 },
    };
    const HttpClient client ({}, shortLimits());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        const auto result = client.get (server.url (c.path));
        EXPECT_EQ (result.outcome, c.outcome) << result.error;
        EXPECT_EQ (result.status, c.status);
        if (c.outcome == Outcome::complete)
            EXPECT_TRUE (startsWithPattern (result.body, c.bytes));
        else
            EXPECT_EQ (result.body.getSize(), 0u);
    }
}

TEST_F (HttpClientE2E, FollowsHttpsRedirectsToAnotherHostButNeverToHttpOrInALoop)
{
    const HttpClient client ({}, shortLimits());
    const auto toOther = client.get (server.url ("/redirect?to=" + server.url ("/body?size=100", Listener::other)));
    EXPECT_EQ (toOther.outcome, Outcome::complete) << toOther.error;
    EXPECT_TRUE (startsWithPattern (toOther.body, 100));
    EXPECT_EQ (server.requestsOn (Listener::other), juce::StringArray ("GET /body?size=100"));

    const auto loop = client.get (server.url ("/loop"));
    EXPECT_EQ (loop.outcome, Outcome::failed);
    // The first request and three redirects.
    EXPECT_EQ (server.requestsOn (Listener::main).size(), 1 + 4);

    const auto toPlain = client.get (server.url ("/redirect?to=" + server.url ("/body?size=100", Listener::plain)));
    EXPECT_EQ (toPlain.outcome, Outcome::failed);
    EXPECT_EQ (toPlain.body.getSize(), 0u);
    EXPECT_TRUE (server.requestsOn (Listener::plain).isEmpty());
}

TEST_F (HttpClientE2E, RefusesPlainHttpAndCredentialsWithoutConnecting)
{
    const HttpClient client ({}, shortLimits());
    const auto plainPort = server.url ("", Listener::plain).fromLastOccurrenceOf (":", false, false);
    const juce::String addresses[] = {
        server.url ("/body?size=10", Listener::plain),
        "https://user:secret@127.0.0.1:" + plainPort + "/body?size=10",
        "ftp://127.0.0.1:" + plainPort + "/body",
        "",
    };
    for (const auto& address : addresses)
    {
        SCOPED_TRACE (address);
        const auto result = client.get (address);
        EXPECT_EQ (result.outcome, Outcome::refused);
        EXPECT_EQ (result.body.getSize(), 0u);
    }
    EXPECT_TRUE (server.requestsOn (Listener::plain).isEmpty());
}

TEST_F (HttpClientE2E, TrustsOnlyCertificatesOfTheCaForTheHostNamed)
{
    const HttpClient client ({}, shortLimits());
    for (auto listener : { Listener::selfSigned, Listener::wrongName })
    {
        const auto result = client.get (server.url ("/body?size=10", listener));
        EXPECT_EQ (result.outcome, Outcome::failed) << (int) listener;
        EXPECT_EQ (result.body.getSize(), 0u);
    }
    // The system's store does not hold the test CA.
    HttpClient::setCaFileForTests ({});
    EXPECT_EQ (client.get (server.url ("/body?size=10")).outcome, Outcome::failed);
}

TEST_F (HttpClientE2E, KeepsTheByteCapBeforeAndInsideTheBody)
{
    auto limits = shortLimits();
    limits.maxBytes = 100000;
    const HttpClient client ({}, limits);
    std::atomic<juce::int64> mostReceived { 0 };
    const auto watch = [&] (const HttpProgress& p)
    {
        mostReceived = juce::jmax (mostReceived.load(), p.received);
        return true;
    };
    const auto declared = client.get (server.url ("/body?size=100001"), watch);
    EXPECT_EQ (declared.outcome, Outcome::failed);
    EXPECT_EQ (mostReceived.load(), 0) << "a declared length over the cap reads no body byte";

    const auto atCap = client.get (server.url ("/body?size=100000"));
    EXPECT_EQ (atCap.outcome, Outcome::complete) << atCap.error;

    // Without a length the stream never ends: only the cap ends it.
    const auto endless = client.get (server.url ("/endless"));
    EXPECT_EQ (endless.outcome, Outcome::failed);
    EXPECT_EQ (endless.body.getSize(), 0u);
}

TEST_F (HttpClientE2E, AStallBeforeTheHeadersOrInsideTheBodyFailsWithinTheStallLimit)
{
    const auto limits = shortLimits();
    const HttpClient client ({}, limits);
    for (const char* path : { "/stall-headers", "/stall-body?size=10000&send=4000" })
    {
        SCOPED_TRACE (path);
        const auto started = juce::Time::getMillisecondCounter();
        const auto result = client.get (server.url (path));
        const auto elapsed = (int) (juce::Time::getMillisecondCounter() - started);
        EXPECT_EQ (result.outcome, Outcome::failed);
        EXPECT_EQ (result.body.getSize(), 0u);
        EXPECT_GE (elapsed, limits.stallLimitMs);
        // The progress callback keeps the limit, not curl's whole-second low-speed check.
        EXPECT_LT (elapsed, (int) ((limits.stallLimitMs + 1000) * testsupport::timeScale()));
    }
}

TEST_F (HttpClientE2E, TheProgressCallbackCancelsADripAndKeepsNoBytes)
{
    const HttpClient client ({}, shortLimits());
    int calls = 0;
    const auto result = client.get (server.url ("/drip?size=50&ms=100"), [&] (const HttpProgress& p)
                                    {
                                        ++calls;
                                        return p.received < 3;
                                    });
    EXPECT_EQ (result.outcome, Outcome::cancelled);
    EXPECT_EQ (result.body.getSize(), 0u);
    EXPECT_GT (calls, 0);
}

TEST_F (HttpClientE2E, AThreadAskedToExitEndsItsRequestOnAStalledServer)
{
    struct Reader : juce::Thread
    {
        Reader (const juce::String& a) : juce::Thread ("stalled reader"), address (a) {}
        void run() override
        {
            HttpLimits limits; // the default stall limit, far longer than the wait below
            result = HttpClient ({}, limits).get (address);
            finished = true;
        }
        juce::String address;
        HttpResult result;
        std::atomic<bool> finished { false };
    };
    Reader reader (server.url ("/stall-headers"));
    reader.startThread();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return server.requests().size() == 1; }));
    reader.signalThreadShouldExit();
    EXPECT_TRUE (reader.waitForThreadToExit ((int) (2000 * testsupport::timeScale())));
    ASSERT_TRUE (reader.finished.load());
    EXPECT_EQ (reader.result.outcome, Outcome::cancelled);
}

TEST_F (HttpClientE2E, PostsAFormBodyAndJoinsRelativeAddressesToTheBase)
{
    const HttpClient client (server.url ("/"), shortLimits());
    const auto result = client.postForm ("echo", "terms=a%26b&field=1");
    ASSERT_EQ (result.outcome, Outcome::complete) << result.error;
    EXPECT_EQ (result.body.toString(), "terms=a%26b&field=1");
    EXPECT_EQ (server.requestsOn (Listener::main), juce::StringArray ("POST /echo"));
}
} // namespace
