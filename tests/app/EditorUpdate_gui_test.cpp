// The editor's update checks as the program makes them (OnlineUpdateChecks)
// against the loopback HTTPS server: the interactive check of 2300, the
// background check after a connection, and what the user is told when the
// installer's download ends. The rig answers only the dialogs, the folder
// chooser and the alerts.
#include "app/OnlineUpdateChecks.h"
#include "online/net/HttpClient.h"
#include "online/net/OnlineEndpoints.h"
#include "platform/FileChooserService.h"
#include "platform/Launcher.h"
#include "support/LoopbackServer.h"
#include "support/MessageLoop.h"
#include "widgets/VYXLabelComponent.h"

#include "MainWindowSim.h"
#include "online/update/ui/AutoUpdateTestSkin.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Has no leading slash: putFeed stores the feed under it, and requestsFor looks for it inside the
// lines of the request log.
constexpr const char* feedPath = "rss/qopwlaxnrtbvke/TQ5-Edit/tq5-edit.xml";

/** Answers the first information dialog of whatever check the program makes. */
struct DialogAnswer : juce::Timer
{
    // Polling starts with construction, so the object has to exist before the check is made. Its
    // timer runs inside checkEditorUpdate, which dispatches messages while its dialog is up.
    DialogAnswer (OnlineUpdateChecks& c, bool accept) : checks (c), ok (accept) { startTimer (10); }

    void timerCallback() override
    {
        // The check creates the update object itself, so there is none until the check has got
        // that far, and its panel may not be on screen yet.
        auto* update = checks.getEditorUpdate();
        if (update == nullptr || ! update->getInfoPanel().isShowing())
            return;
        stopTimer(); // one answer: the click lands on a coming message
        ++shown;
        text = update->getInfoLabel()->getText();
        // A notice without a visible cancel button is closed with OK even when the offer is to be
        // declined; otherwise the dialog would stay open and the check would not return.
        auto* button = ok || ! update->getCancelButton()->isVisible() ? static_cast<juce::Button*> (update->getOkButton())
                                                                       : update->getCancelButton();
        button->triggerClick();
    }

    OnlineUpdateChecks& checks;
    const bool ok;
    int shown = 0;
    juce::String text;
};

/** The loopback server as the update host, trusted for the test's length. */
struct Loopback
{
    // Both settings are static and so outlast this object. The destructor has to reset them, or
    // later tests in the same process would still point at a server that is gone.
    Loopback()
    {
        HttpClient::setCaFileForTests (server.caFile());
        OnlineEndpoints::setUpdateHostForTests (server.url (""));
    }
    ~Loopback()
    {
        HttpClient::setCaFileForTests ({});
        OnlineEndpoints::setUpdateHostForTests ({});
    }

    void putFeed (const juce::String& version, const juce::String& installer, const juce::String& extra = {}) const
    {
        server.putFile ("notes.txt", "What is new.");
        // The version text is inserted as the attributes of the VERSION element, and extra as
        // whole elements. An installer address such as one ending in size=200&ms=100 needs its
        // ampersand escaped, or the feed would not be well-formed XML.
        server.putFile (feedPath, "<rss><VERSION " + version + "><URL linuxDeb=\"" + installer.replace ("&", "&amp;")
                                      + "\"/></VERSION><RELEASENOTES url=\"" + server.url ("/notes.txt") + "\"/>" + extra
                                      + "</rss>");
    }

    int requestsFor (const juce::String& path) const
    {
        // Counts the log lines that contain the path anywhere, whatever query follows it. The log
        // covers the server's whole life, so a test interested in one step compares the counts
        // before and after it.
        int n = 0;
        for (const auto& line : server.requests())
            n += line.contains (path) ? 1 : 0;
        return n;
    }

    testsupport::LoopbackServer server;
};

class EditorUpdate : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test waits for answers from a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE (net.server.isRunning()) << net.server.error; }

    /** 2300 on a newer compatible feed whose installer is at path, the
        dialog accepted and the folder chosen. */
    int acceptDownload (const juce::String& path)
    {
        net.putFeed ("major=\"1\" minor=\"8\" compatibility=\"1\"", net.server.url (path));
        // The folder is queued beforehand because the chooser is asked while checkEditorUpdate is
        // still running.
        chooser.queueResult ({ folder.folder });
        // The answer is needed only until the check returns. The download goes on after that,
        // which is why the tests then wait for an alert.
        DialogAnswer answer (checks, true);
        return checks.checkEditorUpdate();
    }

    std::vector<platform::ScriptedAlertService::Shown> alertsTitled (const juce::String& title) const
    {
        // Filtering by title passes over other boxes, such as the untitled warning for an
        // envelope, so index 0 is the first box with the wanted title.
        std::vector<platform::ScriptedAlertService::Shown> found;
        for (const auto& a : alerts.shown())
            if (a.title == title)
                found.push_back (a);
        return found;
    }

    bool waitForAlert (const juce::String& title)
    {
        return testsupport::pumpUntil ([&] { return ! alertsTitled (title).empty(); });
    }

    // Declared before the checks and so destroyed after them: the server and the test addresses
    // stay in place for as long as the checks exist.
    Loopback net;
    platform::ScriptedAlertService alerts;
    platform::ScriptedFileChooserService chooser;
    testsupport::TempFolder folder { "tq5-installers" };
    OnlineUpdateChecks checks { &autoupdatetest::embeddedSkin().skin, nullptr };
};
} // namespace

TEST_F (EditorUpdate, ASavedInstallerIsNamedShownInItsFolderOnRequestAndNeverStarted)
{
    const auto record = folder.folder.getChildFile ("opened.txt");
    const auto opener = folder.folder.getChildFile ("opener.sh");
    // The script appends each argument as a line of its own, so the record shows exactly which
    // paths were handed over. Plain line feeds are requested because JUCE writes CR LF by default,
    // and a carriage return after /bin/sh would keep the script from starting.
    opener.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + record.getFullPathName() + "'\n",
                            false, false, "\n");
    opener.setExecutePermission (true);
    platform::Launcher::setOpenerForTesting (opener.getFullPathName());
    alerts.queueAnswer (0); // "Show in Folder"

    EXPECT_EQ (acceptDownload ("/body/TQ5-Edit_1.8.0_amd64.deb?size=30000"), updateAvailable);
    ASSERT_NE (checks.getProgressWindow(), nullptr);
    EXPECT_EQ (checks.getProgressWindow()->getName(), "TQ5-Edit Update");
    ASSERT_EQ (chooser.requests().size(), 1u);
    EXPECT_EQ (chooser.requests()[0].title, "Save installer to...");
    ASSERT_TRUE (waitForAlert ("Software Update"));

    // The file is named after the last part of the address without its query, and its length is
    // the 30000 bytes requested there.
    const auto saved = folder.folder.getChildFile ("TQ5-Edit_1.8.0_amd64.deb");
    const auto notice = alertsTitled ("Software Update")[0];
    EXPECT_EQ (notice.message, "The update was saved to:\n" + saved.getFullPathName()
                                   + "\n\nInstall it with your system's package manager, then start TQ5-Edit again.");
    EXPECT_EQ (notice.buttons, juce::StringArray ({ "Show in Folder", "OK" }));
    EXPECT_EQ (saved.getSize(), 30000);
    struct stat st {};
    ASSERT_EQ (::stat (saved.getFullPathName().toRawUTF8(), &st), 0);
    // The mask 0111 covers the execute bits of owner, group and others together.
    EXPECT_EQ (st.st_mode & 0111, 0u) << "not executable";
    EXPECT_EQ (checks.getProgressWindow(), nullptr);
    // The opener is a process of its own and may write later than the alert appears. Existence is
    // not enough to wait for, as the shell creates the file before it writes the line.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return record.existsAsFile() && record.getSize() > 0; }));
    // The opener is a static setting too, so it is put back for the tests that follow.
    platform::Launcher::setOpenerForTesting ("xdg-open");
    EXPECT_EQ (record.loadFileAsString(), folder.folder.getFullPathName() + "\n") << "the folder only";
}

TEST_F (EditorUpdate, AnAddressThatNamesNoInstallerOrADownloadThatFailsSaysDownloadError)
{
    struct Case
    {
        const char* path;
        bool requested;
    };
    // The first two addresses yield no installer name, one ending in .sh and the other in a slash,
    // and must fail before anything is requested. The other two reach the server: one announces
    // 5000 bytes but sends 10, the other answers 404.
    const Case cases[] = {
        { "/body/install.sh?size=10", false },
        { "/body/?size=10", false },
        { "/length/x.deb?declare=5000&send=10", true },
        { "/status/404/x.deb", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        // All cases share one alert record. Without clearing it, waitForAlert would return at once
        // on the box of the case before.
        alerts.clear();
        const auto path = juce::String (c.path).upToFirstOccurrenceOf ("?", false, false);
        const int before = net.requestsFor (path);
        acceptDownload (c.path);
        ASSERT_TRUE (waitForAlert ("Software Update"));
        EXPECT_EQ (alertsTitled ("Software Update")[0].message, "Download error.");
        EXPECT_EQ (net.requestsFor (path) > before, c.requested);
        // A download that breaks off must not leave a partial file under the installer's name.
        EXPECT_FALSE (folder.folder.getChildFile ("x.deb").exists());
        EXPECT_EQ (checks.getProgressWindow(), nullptr);
    }
}

TEST_F (EditorUpdate, WithoutALengthItShowsProcessingAndClosingTheWindowCancels)
{
    acceptDownload ("/nolength/x.deb?size=2000&ms=20");
    auto* update = checks.getEditorUpdate();
    ASSERT_NE (update, nullptr);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return update->getProgressLabel()->getText() == "Processing..."; }));
    // The cancel button is disabled and dimmed in this state, which leaves closing the window as
    // the way to stop the download.
    EXPECT_FALSE (update->getProgressCancelButton()->isEnabled());
    EXPECT_NEAR (update->getProgressCancelButton()->getAlpha(), 0.3f, 0.01f);
    EXPECT_TRUE (checks.isEditorUpdateWindowShowing());

    checks.getProgressWindow()->closeButtonPressed();
    ASSERT_TRUE (waitForAlert ("Software Update"));
    EXPECT_EQ (alertsTitled ("Software Update")[0].message, "Update canceled.");
    EXPECT_FALSE (folder.folder.getChildFile ("x.deb").exists());
}

TEST_F (EditorUpdate, AnEnvelopeThisBuildHasNoKeyForIsRefusedWithItsWarning)
{
    // The length is passed explicitly because the data contains zero bytes, at which a C string
    // would end.
    net.server.putFile ("e.deb", juce::MemoryBlock ("\0\0\0\1\0\0\0\2\0\0\x02\x01\x01\x02rest", 18));
    net.putFeed ("major=\"1\" minor=\"8\" compatibility=\"1\" encrypted=\"1\"", net.server.url ("/e.deb"));
    chooser.queueResult ({ folder.folder });
    DialogAnswer answer (checks, true);
    checks.checkEditorUpdate();
    ASSERT_TRUE (waitForAlert ("Software Update"));
    const auto shown = alerts.shown();
    // The untitled warning comes before the titled notice. Waiting for the notice therefore
    // ensures that both have been recorded.
    ASSERT_GE (shown.size(), 2u);
    EXPECT_EQ (shown[0].message, "An error was encountered while processing the installer.");
    EXPECT_EQ (shown[0].title, "");
    EXPECT_EQ (alertsTitled ("Software Update")[0].message, "Update canceled.");
    EXPECT_FALSE (folder.folder.getChildFile ("e.deb").exists());
}

TEST_F (EditorUpdate, TheInstalledVersionAtItsEndOfLifeGetsTheFinalVersionNoticeAndNoDownload)
{
    // The feed names the installed version, 1.07.18. Without eol the same version gives the plain
    // answer that there is no update; with it the result is updateEndOfLife and a dialog appears.
    net.putFeed ("major=\"1\" minor=\"7\" revision=\"18\" eol=\"1\"", net.server.url ("/body/x.deb?size=10"),
                 "<EOLNOTES url=\"" + net.server.url ("/notes.txt") + "\"/>");
    DialogAnswer answer (checks, false);
    EXPECT_EQ (checks.checkEditorUpdate(), updateEndOfLife);
    EXPECT_EQ (answer.shown, 1);
    EXPECT_EQ (answer.text, "1.7.18 is the final version of TQ5-Edit. No future updates are planned.");
    EXPECT_EQ (checks.getProgressWindow(), nullptr);
    // The feed does carry an installer address, so an untouched chooser shows that no download was
    // offered.
    EXPECT_TRUE (chooser.requests().empty());
}

namespace windowtest
{
/** The main window with the program's own update checks. */
struct UpdateWindowSim : WindowSim
{
    void SetUp() override
    {
        WindowSim::SetUp();
        ASSERT_TRUE (net.server.isRunning()) << net.server.error;
        // Set here so that the checks are in place before a test calls makeWindow.
        updateChecks = &checks;
    }

    Loopback net;
    platform::ScriptedFileChooserService chooser;
    OnlineUpdateChecks checks { &autoupdatetest::embeddedSkin().skin, nullptr };
};

TEST_F (UpdateWindowSim, TheCommandTellsWhatTheFeedSaysAndNeverThatCheckingIsNotAvailable)
{
    struct Case
    {
        const char* version;
        const char* text;
    };
    // Version 1.7 revision 18 equals the installed one, so there is nothing newer. Version 1.8 is
    // newer, but with compatibility 0 the user only gets a message. Neither case opens the
    // information dialog, so no DialogAnswer is needed.
    const Case cases[] = {
        { "major=\"1\" minor=\"7\" revision=\"18\" compatibility=\"1\"", "No update available." },
        { "major=\"1\" minor=\"8\" compatibility=\"0\"", "The available update must be installed manually." },
    };
    makeWindow();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        alerts.clear();
        net.putFeed (c.version, net.server.url ("/body/x.deb?size=10"));
        window->queueDeferredAction (DEFERRED_EDITOR_UPDATE_CHECK);
        ASSERT_TRUE (tickUntil ([&] { return ! alertsTitled ("Software Update").empty(); }));
        EXPECT_TRUE (alertsTitled ("Software Update")[0].message.startsWith (c.text));
        // The action has to be over by now, or the check of the next case would wait behind it.
        EXPECT_EQ (window->getDeferredActions().getCurrent(), DEFERRED_NONE);
    }
    for (const auto& a : alerts.shown())
        EXPECT_FALSE (a.message.contains ("not available")) << a.message;
}

TEST_F (UpdateWindowSim, ASecondCheckWhileTheWindowShowsOnlyBringsItToTheFront)
{
    makeWindow();
    // The slow download keeps the update window open while the second check is queued and handled.
    net.putFeed ("major=\"1\" minor=\"8\" compatibility=\"1\"", net.server.url ("/drip/x.deb?size=200&ms=100"));
    chooser.queueResult ({ settingsFolder.folder });
    DialogAnswer answer (checks, true);
    window->queueDeferredAction (DEFERRED_EDITOR_UPDATE_CHECK);
    ASSERT_TRUE (tickUntil ([&] { return checks.isEditorUpdateWindowShowing(); }));
    auto* first = checks.getEditorUpdate();
    const int feedReads = net.requestsFor (feedPath);

    window->queueDeferredAction (DEFERRED_EDITOR_UPDATE_CHECK);
    // Both conditions are needed: just after queueing, the current action is still none because no
    // tick has taken the new one yet.
    ASSERT_TRUE (tickUntil ([&] { return window->getDeferredActions().getCurrent() == DEFERRED_NONE
                                         && window->getDeferredActions().getWaiting().empty(); }));
    EXPECT_EQ (checks.getEditorUpdate(), first);
    EXPECT_EQ (net.requestsFor (feedPath), feedReads);
    EXPECT_EQ (answer.shown, 1);
    // Ends the download and waits for its report, so that it is not still running when the fixture
    // is torn down.
    checks.getEditorUpdate()->cancelDownload();
    ASSERT_TRUE (tickUntil ([&] { return ! alertsTitled ("Software Update").empty(); }));
}

TEST_F (UpdateWindowSim, AConnectionWithTheUpdateCheckOnOffersANewerRelease)
{
    settings->checkForUpdate = true;
    net.putFeed ("major=\"1\" minor=\"8\" compatibility=\"1\"", net.server.url ("/body/x.deb?size=10"));
    // Declining the offer means that no folder has to be queued and no download starts.
    DialogAnswer answer (checks, false);
    makeWindow();
    ASSERT_TRUE (connectAndInitialise());
    // A current action of none also holds before the background check is queued, so the dialog
    // must have been answered as well.
    ASSERT_TRUE (tickUntil ([&] { return answer.shown > 0 && window->getDeferredActions().getCurrent() == DEFERRED_NONE; }));
    // The feed's minor 8 without a revision is displayed as 1.08.00, with two digits for each part
    // after the major number.
    EXPECT_TRUE (answer.text.endsWith ("Version 1.08.00 is available. You have version 1.07.18 installed."));
    EXPECT_EQ (net.requestsFor (feedPath), 2) << "the background check, then the dialog's own read";
    EXPECT_FALSE (checks.isBackgroundCheckRunning());
}
} // namespace windowtest
