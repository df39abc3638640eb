/*
 * Checks the services that stand between the program and the desktop: alerts, file choosers,
 * standard folders and the launcher. A scripted alert or chooser service takes over what get()
 * returns for as long as it lives, answers from a queue and records what it was asked. With no
 * scripted alert service in place, questions go to a fallback that logs them and picks no button.
 * The folder and launcher tests work on the real environment and file system, so they put back or
 * remove what they change.
 */
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "platform/Folders.h"
#include "platform/Launcher.h"
#include "support/RecordingOpener.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

TEST (AlertService, ScriptedServiceRecordsAndAnswersWithoutBlocking)
{
    // The argument is the answer given once the queue is empty.
    platform::ScriptedAlertService alerts (1);
    alerts.queueAnswer (0);

    // A plain alert asks nothing and takes no answer from the queue, so the 0 is still there for
    // the next question.
    platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, "Something failed");
    // Answers are button indexes: 0 is the first button, which askYesNo reports as true.
    EXPECT_TRUE (platform::AlertService::get().askYesNo ("Continue?"));              // scripted 0
    EXPECT_EQ (platform::AlertService::get().ask (platform::AlertService::Icon::question, "Pick", { "A", "B", "C" }), 1); // default

    const auto shown = alerts.shown();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ (shown.size(), 3u);
    EXPECT_EQ (shown[0].title, "TQ5-Edit");
    EXPECT_EQ (shown[0].message, "Something failed");
    EXPECT_EQ (shown[2].buttons, juce::StringArray ({ "A", "B", "C" }));
}

TEST (AlertService, NestedScriptedServicesRestoreThePreviousOne)
{
    platform::ScriptedAlertService outer;
    {
        // The inner service lives just for this block. Its end has to hand get() back to the outer
        // one, which then records a single alert, the one shown after the block.
        platform::ScriptedAlertService inner;
        platform::AlertService::get().showAlert (platform::AlertService::Icon::info, "inner");
        EXPECT_EQ (inner.shown().size(), 1u);
    }
    platform::AlertService::get().showAlert (platform::AlertService::Icon::info, "outer");
    EXPECT_EQ (outer.shown().size(), 1u);
}

TEST (AlertService, WithoutAnInstalledServiceEveryQuestionGetsTheSafeAnswer)
{
    struct Capture final : juce::Logger
    {
        juce::StringArray lines;
        void logMessage (const juce::String& message) override { lines.add (message); }
    } log;
    // The logger is a local object and JUCE keeps a bare pointer to it, so it must be unset before
    // the test returns.
    juce::Logger::setCurrentLogger (&log);

    auto& service = platform::AlertService::get();
    EXPECT_FALSE (service.askYesNo ("Replace the stored preset?"));
    EXPECT_FALSE (service.askYesNo ("Delete?", "Yes", "No"));
    // -1 means that no button was chosen. It is not the index of "Cancel", which would be 2.
    EXPECT_EQ (service.ask (platform::AlertService::Icon::question, "Pick", { "Save", "Discard", "Cancel" }), -1);
    service.showAlert (platform::AlertService::Icon::warning, "Something failed");
    juce::Logger::setCurrentLogger (nullptr);

    // Each of the four calls logs exactly one line, in call order, so index 3 is the alert.
    ASSERT_EQ (log.lines.size(), 4);
    EXPECT_TRUE (log.lines[0].contains ("Replace the stored preset?")) << log.lines[0];
    EXPECT_TRUE (log.lines[3].contains ("Something failed")) << log.lines[3];
}

TEST (FileChooserService, ScriptedResultsAndCancel)
{
    platform::ScriptedFileChooserService choosers;
    choosers.queueResult ({ juce::File ("/tmp/a.syx") });

    platform::FileChooserService::Request request { platform::FileChooserService::Mode::openFile, "Open", {}, "*.syx" };
    EXPECT_EQ (platform::FileChooserService::get().choose (request).getFirst(), juce::File ("/tmp/a.syx"));
    EXPECT_TRUE (platform::FileChooserService::get().choose (request).isEmpty()); // nothing queued = cancel
    // The cancelled call is recorded too, which makes two requests for one queued result.
    ASSERT_EQ (choosers.requests().size(), 2u);
    EXPECT_EQ (choosers.requests()[0].patterns, "*.syx");
}

TEST (Folders, SettingsFolderFollowsXdgConfigHome)
{
    // An unset variable and an empty one both read as empty here, and in both cases it ends up
    // unset. The checks in between are EXPECTs, so the restore is reached even when one fails.
    const auto saved = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    ::setenv ("XDG_CONFIG_HOME", "/tmp/tq5-xdg", 1);
    EXPECT_EQ (platform::Folders::settingsFolder(), juce::File ("/tmp/tq5-xdg/Vantrel"));
    ::unsetenv ("XDG_CONFIG_HOME");
    EXPECT_EQ (platform::Folders::settingsFolder(), platform::Folders::homeFolder().getChildFile (".config/Vantrel"));
    if (saved.isNotEmpty())
        ::setenv ("XDG_CONFIG_HOME", saved.toRawUTF8(), 1);

    EXPECT_TRUE (platform::Folders::documentsFolder().isDirectory());
    EXPECT_TRUE (platform::Folders::downloadsFolder().isDirectory());
}

TEST (Launcher, PassesTargetAsOneArgumentWithoutAShell)
{
    const auto work = testsupport::uniqueChildFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), "tq5-launch");
    ASSERT_TRUE (work.createDirectory());
    const testsupport::RecordingOpener opener { work };

    // A shell given this name would run touch x and leave a file called x in its working folder.
    // The name is a real folder, so the launcher has something to open.
    const auto hostile = work.getChildFile ("$(touch x)");
    ASSERT_TRUE (hostile.createDirectory());
    const auto marker = juce::File::getCurrentWorkingDirectory().getChildFile ("x");
    // Removes an x left from before, so one found later can only come from this launch.
    marker.deleteFile();

    ASSERT_TRUE (platform::Launcher::openFile (hostile));
    // The opener is a separate process, so its record may come after openFile has returned. The
    // checks for x come after this wait, or they could run too early.
    ASSERT_TRUE (opener.waitForOpens (1));
    EXPECT_EQ (opener.opens()[0], juce::StringArray { hostile.getFullPathName() });
    EXPECT_FALSE (marker.exists());
    EXPECT_FALSE (work.getChildFile ("x").exists());
    EXPECT_FALSE (platform::Launcher::openUrl ({}));
    work.deleteRecursively();
}

TEST (Folders, EnsureFolderHoldsWhenSeveralMakeTheSameFolderAtOnce)
{
    testsupport::TempFolder temp;
    const auto target = temp.folder.getChildFile ("a/b/c");

    std::vector<std::thread> makers;
    std::atomic<int> made { 0 };
    // All eight threads race to make a, b and c. A thread that finds a level already made by
    // another must still report success, so the sum has to be 8 and not 1.
    for (int i = 0; i < 8; ++i)
        makers.emplace_back ([&] { made += platform::Folders::ensureFolder (target) ? 1 : 0; });
    for (auto& t : makers)
        t.join();
    EXPECT_EQ (made.load(), 8);
    EXPECT_TRUE (target.isDirectory());

    const auto plainFile = temp.folder.getChildFile ("file");
    ASSERT_TRUE (plainFile.replaceWithText ("x"));
    juce::String error;
    // The parent is a plain file, so no folder can be made under it, and the reason comes back
    // through error.
    EXPECT_FALSE (platform::Folders::ensureFolder (plainFile.getChildFile ("under"), &error));
    EXPECT_TRUE (error.isNotEmpty());
}

TEST (AlertService, ToggleQuestionsAreAnsweredWithTheirCheckBox)
{
    using Question = platform::AlertService::ToggleQuestion;
    platform::ScriptedAlertService alerts (0);
    alerts.queueAnswer (1);
    alerts.queueToggleAnswer (true);
    struct Case
    {
        juce::String toggleText;
        bool firstState;
        int answer;
        bool toggleAfter;
    };
    // The scripted toggle goes to the first question with a check box; one
    // without keeps its state; an empty toggle script leaves it as it was.
    const Case cases[] = {
        { {}, false, 1, false },
        { "Don't show this message again", false, 0, true },
        { "Don't show this message again", true, 0, true },
    };
    for (const auto& c : cases)
    {
        Question q;
        q.title = "Manage Presets";
        q.message = "Sure?";
        q.buttons = { "OK", "Cancel" };
        q.toggleText = c.toggleText;
        q.toggleOn = c.firstState;
        EXPECT_EQ (platform::AlertService::get().askWithToggle (q), c.answer) << c.toggleText;
        // askWithToggle writes the state of the box back into the question, so q is both input and
        // output and is built anew for each row.
        EXPECT_EQ (q.toggleOn, c.toggleAfter) << c.toggleText;
    }
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 3u);
    EXPECT_EQ (shown[1].title, "Manage Presets");
    EXPECT_EQ (shown[1].toggleText, "Don't show this message again");
    EXPECT_TRUE (shown[0].toggleText.isEmpty());
}

TEST (AlertService, WithoutAServiceAToggleQuestionIsDismissedAndKeepsItsBox)
{
    platform::AlertService::ToggleQuestion q;
    q.buttons = { "OK", "Cancel" };
    q.toggleText = "Don't show this message again";
    // With no service installed the box must not change either, or a question nobody saw could be
    // switched off for good.
    EXPECT_EQ (platform::AlertService::get().askWithToggle (q), -1);
    EXPECT_FALSE (q.toggleOn);
}
