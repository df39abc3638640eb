/*
 * Runs the scan dialog and its worker on real files in a temporary folder. A test opens the dialog
 * with openFor, waits on the worker while messages are pumped, and calls timerCallback itself to
 * bring the worker's results and the final texts into the dialog. okPressed or cancelPressed then
 * needs dispatchPendingMessages before the status and the browser's items are checked. Cancel has
 * two meanings here: during a scan it stops the work and keeps what was found, while idle it
 * discards it.
 */
#include "BrowserFixture.h"

#include "support/HeldRead.h"

#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXProgressBar.h"

using namespace browsertest;

namespace
{
using BrowserChooser = BrowserFixture;
} // namespace

TEST_F (BrowserChooser, CancelDuringALargeScanKeepsTheDialogOpenWithTheItemsSoFar)
{
    const auto preset = presetFile (17, "Many");
    const auto folder = temp.folder.getChildFile ("many");
    folder.createDirectory();
    // The same preset under 20000 names: enough work that the cancel comes while the scan is still
    // running.
    for (int i = 0; i < 20000; ++i)
        folder.getChildFile ("p" + juce::String (i) + ".syx").replaceWithData (preset.getData(), preset.getSize());

    ASSERT_TRUE (chooser->openFor (0, unit17(), { folder.getFullPathName() }, true, false));
    EXPECT_TRUE (chooser->isVisible());
    // While a scan runs, Cancel is the only one of these three buttons that can be used.
    EXPECT_FALSE (chooser->getButton ("btnClose")->isEnabled());
    EXPECT_FALSE (chooser->getButton ("btnBrowse")->isEnabled());
    EXPECT_TRUE (chooser->getButton ("btnCancel")->isEnabled());
    // A second opening while it runs starts nothing.
    EXPECT_FALSE (chooser->openFor (0, unit17(), { folder.getFullPathName() }, true, false));
    // Waits for some items, so the cancel has something to keep, but for few enough that most
    // files are still unread.
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return chooser->getWorker().getItemCount() >= 20; }, 20000));

    // The counter is unsigned, so the difference stays right even if it wraps to 0 in between.
    const auto started = juce::Time::getMillisecondCounter();
    chooser->cancelPressed();
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, (juce::uint32) BrowserChooserDlg::stopWaitMs);
    EXPECT_FALSE (chooser->isScanning());
    // Called directly instead of waiting for the timer; the status text and the item count below
    // are read after it.
    chooser->timerCallback();
    EXPECT_EQ (chooser->getProgressBar()->getStatusText(), "Scan Canceled.");
    EXPECT_TRUE (chooser->getProgressLabel()->getText().endsWith (" Presets Found"));
    EXPECT_TRUE (chooser->isVisible());
    const int found = chooser->getFoundItemCount();
    EXPECT_GT (found, 0);
    // Fewer than all the files shows that the cancel really cut the scan short.
    EXPECT_LT (found, 20000);
    EXPECT_TRUE (chooser->getButton ("btnClose")->isEnabled());

    // OK hands them over.
    chooser->okPressed();
    chooser->dispatchPendingMessages();
    EXPECT_EQ (chooser->getStatus(), BrowserChooserDlg::statusOk);
    EXPECT_EQ (browser->getItems().size(), found);
    EXPECT_FALSE (chooser->isVisible());
}

// A scan held inside the read of a file (a slow disk) when it is stopped,
// by CANCEL or by the dialog closing: the read in hand finishes whole, no
// other file is begun after the ask, and the worker ends by itself within
// the dialog's wait, with no overrun logged.
TEST_F (BrowserChooser, AScanStoppedInTheMiddleOfAReadEndsAfterThatFileWithinItsWait)
{
    const auto preset = presetFile (17, "Held");
    const auto folder = temp.folder.getChildFile ("held");
    folder.createDirectory();
    // One file would do for the hold; the others are there so that a worker reading on after the
    // stop would show up in the count of reads.
    for (int i = 0; i < 20; ++i)
        folder.getChildFile ("p" + juce::String (i) + ".syx").replaceWithData (preset.getData(), preset.getSize());

    struct Capture final : juce::Logger
    {
        juce::StringArray lines;
        void logMessage (const juce::String& message) override { lines.add (message); }
    };
    // Cancelling has to come first: the closing pass destroys the dialog, and no pass could open
    // it after that.
    for (const bool byCancel : { true, false })
    {
        SCOPED_TRACE (byCancel ? "cancel" : "closing");
        Capture log;
        juce::Logger::setCurrentLogger (&log);
        // Set up before the dialog opens, so that the worker's first read is already caught.
        testsupport::HeldRead read ("BrowserWorkerThread");
        ASSERT_TRUE (chooser->openFor (0, unit17(), { folder.getFullPathName() }, true, false));
        // The stop must arrive during a read. Without this wait it could come before the worker
        // had begun any file.
        ASSERT_TRUE (read.waitUntilHeld());

        // Started only once the read is held, so the time taken by opening the dialog does not
        // count against the limit.
        const auto started = juce::Time::getMillisecondCounter();
        if (byCancel)
        {
            chooser->cancelPressed();
            EXPECT_FALSE (chooser->isScanning());
            chooser->timerCallback();
            EXPECT_EQ (chooser->getFoundItemCount(), 1) << "the file in hand is read whole";
        }
        else
        {
            // The browser holds a plain pointer to the dialog, so it is cleared before the dialog
            // is destroyed.
            browser->setChooser (nullptr);
            chooser.reset();
        }
        const auto took = juce::Time::getMillisecondCounter() - started;
        // The logger is a local of this pass and JUCE does not take ownership of it, so it is
        // unset before it goes out of scope.
        juce::Logger::setCurrentLogger (nullptr);
        EXPECT_LT (took, (juce::uint32) BrowserChooserDlg::stopWaitMs);
        EXPECT_TRUE (read.releasedByTheAsk());
        EXPECT_EQ (read.readsBegun(), 1) << "no file is begun after the ask";
        // On failure the captured lines are printed, so the message shows what was logged.
        EXPECT_TRUE (log.lines.isEmpty()) << log.lines.joinIntoString ("\n");
    }
}

TEST_F (BrowserChooser, CancelWhileIdleDiscardsTheItemsFound)
{
    const auto one = temp.folder.getChildFile ("one.syx");
    // Both temporaries live until the end of the statement, so the data pointer stays valid during
    // the write.
    one.replaceWithData (presetFile (17, "One").getData(), presetFile (17, "One").getSize());
    ASSERT_TRUE (chooser->openFor (0, unit17(), { one.getFullPathName() }, true, false));
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return ! chooser->isScanning(); }, 5000));
    chooser->timerCallback();
    EXPECT_EQ (chooser->getProgressBar()->getStatusText(), "Scan Complete.");
    EXPECT_EQ (chooser->getProgressLabel()->getText(), "1 Presets Found");
    EXPECT_EQ (chooser->getFoundItemCount(), 1);
    // Nothing is running any more, so the item found is dropped, the count goes from 1 to 0 and
    // the browser receives nothing.
    chooser->cancelPressed();
    chooser->dispatchPendingMessages();
    EXPECT_EQ (chooser->getStatus(), BrowserChooserDlg::statusCancelled);
    EXPECT_EQ (chooser->getFoundItemCount(), 0);
    EXPECT_TRUE (browser->getItems().isEmpty());
}

TEST_F (BrowserChooser, TitlesAndCountTextsFollowTheKind)
{
    // Kinds 1 and 2 share a title, so only the count text tells them apart.
    struct Case { int kind; const char* title; const char* count; };
    const Case cases[] = {
        { 0, "BROWSE FOR PRESETS", "0 Presets Found" },
        { 1, "BROWSE FOR CABS", "0 User Cabs Found" },
        { 2, "BROWSE FOR CABS", "0 Plenix(tm) IRs Found" },
        { 3, "BROWSE FOR NAM Models", "0 NAM Models Found" },
    };
    for (const auto& c : cases)
    {
        juce::String title, description;
        chooser->getTitleTexts (c.kind, title, description);
        EXPECT_EQ (title, c.title);
        // With no paths there is nothing to scan, so Browse is enabled at once, unlike during a
        // scan. Close stays disabled in both cases.
        ASSERT_TRUE (chooser->openFor (c.kind, unit17(), {}, true, false));
        EXPECT_FALSE (chooser->getButton ("btnClose")->isEnabled());
        EXPECT_TRUE (chooser->getButton ("btnBrowse")->isEnabled());
        chooser->timerCallback();
        EXPECT_EQ (chooser->getProgressLabel()->getText(), c.count);
        chooser->closeDialog (true);
    }
}

TEST_F (BrowserChooser, BankFilesChoiceIsKeptBetweenOpenings)
{
    ASSERT_TRUE (chooser->openFor (0, unit17(), {}, true, false));
    auto* banks = chooser->getButton ("checkBankFiles");
    ASSERT_NE (banks, nullptr);
    EXPECT_TRUE (banks->getToggleState());
    // The synchronous notification runs the button's listeners before this returns, so the dialog
    // knows the choice before it is closed.
    banks->setToggleState (false, juce::sendNotificationSync);
    chooser->closeDialog (true);
    // The fourth argument is false this time and shows up in the sub-folder box: that choice comes
    // from the caller at each opening, while the bank files choice is remembered by the dialog.
    // The button pointer taken earlier is still used after the reopening.
    ASSERT_TRUE (chooser->openFor (0, unit17(), {}, false, false));
    EXPECT_FALSE (banks->getToggleState());
    EXPECT_FALSE (chooser->getButton ("checkRecursive")->getToggleState());
    EXPECT_EQ (chooser->getButton ("checkRecursive")->getButtonText(), "Include sub-folders when scanning");
}
