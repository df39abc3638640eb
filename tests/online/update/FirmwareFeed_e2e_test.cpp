/*
 * Reads firmware feeds from the loopback server, through parseFirmwareFeed() or
 * fetchAndCheckForUpdate(), and checks both the release that comes out and the requests that went
 * in. putFeed() writes a feed whose notes addresses lead back to the same server, so one reading
 * asks for the feed first and then for the notes it wants. The server's request log is the
 * evidence for what was not asked. Two tests point the update host elsewhere before they read.
 */
#include "online/update/VYXFirmwareUpdate.h"
#include "online/net/OnlineEndpoints.h"
#include "online/update/FirmwareFeed.h"

#include "UpdateTestSettings.h"
#include "online/LoopbackTest.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
class FirmwareFeedE2E : public LoopbackTest
{
protected:
    // Writes a feed with release 9.2 for model 17 only. The notes path is a parameter so that a
    // case can name a file or an error page, and a second call replaces the feed of the first.
    void putFeed (const juce::String& notesPath, bool eol)
    {
        server.putFile ("rss/firmware/firmware.xml",
                        "<?xml version=\"1.0\"?>\n<feed><PRODUCT modelID=\"17\" name=\"TQ5\">"
                        "<VERSION major=\"9\" revision=\"2\" compatibility=\"1\" eol=\""
                            + juce::String (eol ? "1" : "0") + "\">"
                            + "<FIRMWARE url=\"" + server.url ("/body?size=10") + "\"/>"
                            + "<RELEASENOTES url=\"" + server.url (notesPath) + "\"/>"
                            + "<EOLNOTES url=\"" + server.url ("/eol.txt") + "\"/>"
                            + "</VERSION></PRODUCT></feed>\n");
    }
};

TEST_F (FirmwareFeedE2E, ReadsTheFeedAndItsNotesAndOnlyATwoHundredAnswerCounts)
{
    server.putFile ("notes.txt", "Fixes.\nMore fixes.");
    server.putFile ("eol.txt", "The end.");
    struct Case
    {
        const char* notesPath;
        bool eol;
        const char* notes;
        const char* eolNotes;
    };
    // eol.txt is on the server for all the rows, but only the row with eol set may deliver its
    // text. The two error rows give empty notes, not the standard text of the HTML row.
    const Case cases[] = {
        { "/notes.txt", false, "Fixes.\nMore fixes.", "" },
        { "/notes.txt", true, "Fixes.\nMore fixes.", "The end." },
        // The page of a 404 is no notes text; an HTML page that is a 200 reads as none.
        { "/status/404", false, "", "" },
        { "/status/500", false, "", "" },
        { "/html.txt", false, FirmwareFeed::noReleaseNotes, "" },
    };
    server.putFile ("html.txt", "<!DOCTYPE html>\n<html><body>Moved</body></html>");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.notesPath);
        putFeed (c.notesPath, c.eol);
        // The log grows over the whole loop, so its size now is the index of the first request of
        // this pass.
        const int before = server.requests().size();
        FirmwareRelease r;
        ASSERT_TRUE (VYXFirmwareUpdate::parseFirmwareFeed (17, r, 0));
        EXPECT_EQ (r.version.major, 9u);
        EXPECT_EQ (r.releaseNotes, c.notes);
        EXPECT_EQ (r.eolNotes, c.eolNotes);
        const auto asked = server.requests();
        EXPECT_EQ (asked[before], "main GET /rss/firmware/firmware.xml");
        // Three requests are feed, notes and end-of-life notes; two are feed and notes.
        EXPECT_EQ (asked.size() - before, c.eol ? 3 : 2) << "eol notes are asked for only at the end of life";
    }
}

TEST_F (FirmwareFeedE2E, AFeedThatCannotBeReadCountsAsUpToDate)
{
    UpdateTestSettings settings;
    VYXFirmwareUpdate update (17, 9, 1, "9.01", settings);
    // No feed on the server: its 404 page is no feed.
    EXPECT_EQ (update.fetchAndCheckForUpdate(), VYXFirmwareUpdate::upToDate);
    // The same component reads again, so the failed check before leaves nothing that blocks a
    // later one. Release 9.2 is compatible and newer than the installed 9.1.
    putFeed ("/notes.txt", false);
    EXPECT_EQ (update.fetchAndCheckForUpdate(), VYXFirmwareUpdate::newerCompatible);
    // The feed is readable but has no product for model 16, and that alone gives false.
    EXPECT_FALSE (VYXFirmwareUpdate::parseFirmwareFeed (16, update.latestRelease, 0));
    // A plain http host is never asked.
    OnlineEndpoints::setUpdateHostForTests (server.url ("", LoopbackServer::Listener::plain));
    FirmwareRelease r;
    EXPECT_FALSE (VYXFirmwareUpdate::parseFirmwareFeed (17, r, 0));
    EXPECT_TRUE (server.requestsOn (LoopbackServer::Listener::plain).isEmpty());
}

TEST_F (FirmwareFeedE2E, ASkippedCheckAsksNothing)
{
    // A newer release is on the server, so the upToDate below can only come from the skip setting
    // and not from a missing feed.
    putFeed ("/notes.txt", false);
    UpdateTestSettings settings;
    settings.firmwareSkip = true;
    VYXFirmwareUpdate update (17, 9, 1, "9.01", settings);
    EXPECT_EQ (update.fetchAndCheckForUpdate(), VYXFirmwareUpdate::upToDate);
    EXPECT_TRUE (server.requests().isEmpty());
}

TEST_F (FirmwareFeedE2E, AThreadOnAStalledFeedEndsWithinItsWait)
{
    // The server takes the request and holds back its answer, so the reader is caught waiting
    // inside the fetch.
    OnlineEndpoints::setUpdateHostForTests (server.url ("/stall-headers"));
    // Runs the reading on a juce::Thread, so that the fetch has an exit signal it can notice.
    struct FeedThread : juce::Thread
    {
        FeedThread() : juce::Thread ("feed reader") {}
        void run() override
        {
            FirmwareRelease r;
            found = VYXFirmwareUpdate::parseFirmwareFeed (17, r, 10000);
            // Set after found, so once finished reads true, found holds its final value.
            finished = true;
        }
        std::atomic<bool> found { false }, finished { false };
    };
    FeedThread thread;
    thread.startThread();
    // The signal may only come after the request has reached the server; sent earlier, it could
    // end the thread before the fetch and the stall would go untested.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return server.requests().size() == 1; }));
    thread.signalThreadShouldExit();
    // waitForThreadToExit() only waits and returns false when the time runs out; it does not kill
    // the thread. A true here means that run() returned by itself after the signal.
    EXPECT_TRUE (thread.waitForThreadToExit ((int) (4000 * testsupport::timeScale())));
    EXPECT_TRUE (thread.finished.load());
    EXPECT_FALSE (thread.found.load());
}
} // namespace
