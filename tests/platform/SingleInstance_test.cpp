/*
 * Claims a Unix socket as the mark of the running program and checks who gets it. The first claim
 * listens and owns the socket file until its object is destroyed; a later claim passes its command
 * line to the first and gets no object back. Other tests cover a socket left behind, a file that
 * is no socket, a peer running as another user and the choice of folder. The last test raises real
 * signals and follows them through QuitSignals to the message thread.
 */
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::SingleInstance;

namespace
{
// Lines can arrive on a different thread from the one that checks them, so both methods take the
// lock and get() returns a copy.
struct Received
{
    void add (const juce::String& line)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        lines.add (line);
    }

    juce::StringArray get()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return lines;
    }

    std::mutex mutex;
    juce::StringArray lines;
};

// The callback keeps the bare pointer, so received must outlive the instance returned. Null is for
// claims whose incoming lines do not matter.
std::unique_ptr<SingleInstance> claimAt (const juce::File& socket, const juce::String& commandLine, Received* received,
                                         SingleInstance::Outcome& outcome)
{
    return SingleInstance::claim (socket, commandLine,
                                  [received] (const juce::String& line)
                                  {
                                      if (received != nullptr)
                                          received->add (line);
                                  },
                                  outcome);
}

mode_t modeOf (const juce::File& file)
{
    // lstat looks at the entry itself and not at what a link points to. A missing file gives 0,
    // which S_ISSOCK turns down.
    struct stat st {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &st) == 0 ? st.st_mode : 0;
}

/** A socket file as a crashed process leaves it: bound, never removed, nobody listening. */
void leaveStaleSocket (const juce::File& file)
{
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address starts out zeroed and the last byte is left alone, so the path stays terminated.
    std::strncpy (address.sun_path, file.getFullPathName().toRawUTF8(), sizeof (address.sun_path) - 1);
    // Bind creates the file, and closing the descriptor does not remove it. A failed ASSERT leaves
    // just this helper, so the caller checks for itself that the socket is there.
    ASSERT_EQ (::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);
    ::close (fd);
}
} // namespace

TEST (SingleInstance, FirstListensPrivatelyAndASecondHandsOverItsCommandLine)
{
    testsupport::TempFolder temp;
    const auto socket = temp.folder.getChildFile ("TQ5-Edit.socket");
    Received received;

    auto outcome = SingleInstance::Outcome::failed;
    auto first = claimAt (socket, "first", &received, outcome);
    ASSERT_EQ (outcome, SingleInstance::Outcome::first);
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (S_ISSOCK (modeOf (socket)));
    EXPECT_EQ (modeOf (socket) & 0777, 0600u);

    // An empty line, a tab and a two-byte character must all arrive unchanged, so the hand-over
    // cannot treat an empty line as nothing sent.
    const juce::StringArray lines { "--open preset.syx", "", juce::String::fromUTF8 ("tab\tand \xc3\xa9") };
    for (const auto& line : lines)
    {
        auto second = claimAt (socket, line, nullptr, outcome);
        EXPECT_EQ (outcome, SingleInstance::Outcome::handedOver) << line;
        EXPECT_EQ (second, nullptr);
    }
    // No message loop is run before this check, so each line has to be delivered by the time its
    // claim returns, and in the order of the claims.
    EXPECT_EQ (received.get(), lines);

    first.reset();
    EXPECT_FALSE (socket.exists()) << "a clean end removes the socket";
}

TEST (SingleInstance, StaleSocketIsReplacedButAnythingElseIsLeftAlone)
{
    testsupport::TempFolder temp;
    const auto socket = temp.folder.getChildFile ("TQ5-Edit.socket");
    leaveStaleSocket (socket);
    ASSERT_TRUE (S_ISSOCK (modeOf (socket)));

    auto outcome = SingleInstance::Outcome::failed;
    auto first = claimAt (socket, {}, nullptr, outcome);
    EXPECT_EQ (outcome, SingleInstance::Outcome::first);
    // Ending the first instance removes its socket, which frees the path for the plain file
    // written next.
    first.reset();

    // A file that is not a socket is never deleted to make room.
    ASSERT_TRUE (socket.replaceWithText ("keep me"));
    auto refused = claimAt (socket, {}, nullptr, outcome);
    EXPECT_EQ (outcome, SingleInstance::Outcome::failed);
    EXPECT_EQ (refused, nullptr);
    EXPECT_EQ (socket.loadFileAsString(), "keep me");
}

TEST (SingleInstance, PeerOfAnotherUserIsRefused)
{
    // Only root can switch to another user in the child process.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to start a process as another user";

    testsupport::TempFolder temp;
    const auto socket = temp.folder.getChildFile ("TQ5-Edit.socket");
    Received received;
    auto outcome = SingleInstance::Outcome::failed;
    auto first = claimAt (socket, "first", &received, outcome);
    ASSERT_EQ (outcome, SingleInstance::Outcome::first);

    // Open the way so that only the peer check stands between them.
    ::chmod (temp.folder.getFullPathName().toRawUTF8(), 0777);
    ::chmod (socket.getFullPathName().toRawUTF8(), 0777);

    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        // The group goes first: once the user id has been given up, the process may no longer
        // change its group.
        if (::setgid (65534) != 0 || ::setuid (65534) != 0)
            ::_exit (3);
        SingleInstance::Outcome theirs = SingleInstance::Outcome::failed;
        // The child leaves through _exit on every path, so its copy of first is not destroyed and
        // cannot remove the parent's socket. Its exit code is 1 when the line was handed over, 0
        // when it was not and 3 when it could not change user.
        auto other = SingleInstance::claim (socket, "from another user", nullptr, theirs);
        ::_exit (theirs == SingleInstance::Outcome::handedOver ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 0) << "another user's start was taken";
    // Gives a line that was accepted after all some time to show up before the list is checked.
    testsupport::pumpFor (50);
    EXPECT_TRUE (received.get().isEmpty());
}

TEST (SingleInstance, SocketGoesIntoThePrivateRuntimeFolderOnly)
{
    testsupport::TempFolder temp;
    const auto runtime = temp.folder.getChildFile ("run");
    const auto fallback = temp.folder.getChildFile ("settings");
    runtime.createDirectory();

    struct Case
    {
        mode_t mode;
        bool set;
        bool inRuntime;
    };
    // The runtime folder is used when the variable names it and nobody but its owner has access.
    // With 0755 others may enter, and in the third row the variable is unset, so both fall back to
    // the settings folder.
    for (const auto& c : { Case { 0700, true, true }, Case { 0755, true, false }, Case { 0700, false, false } })
    {
        ::chmod (runtime.getFullPathName().toRawUTF8(), c.mode);
        if (c.set)
            ::setenv ("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8(), 1);
        else
            ::unsetenv ("XDG_RUNTIME_DIR");
        const auto file = SingleInstance::socketFileFor ("TQ5-Edit", fallback);
        EXPECT_EQ (file, (c.inRuntime ? runtime : fallback).getChildFile ("TQ5-Edit.socket")) << (int) c.mode;
    }
    ::setenv ("XDG_RUNTIME_DIR", "relative/path", 1);
    // A relative path would depend on the working folder of each start, so two starts could miss
    // each other's socket.
    EXPECT_EQ (SingleInstance::socketFileFor ("TQ5-Edit", fallback), fallback.getChildFile ("TQ5-Edit.socket"));
}

TEST (QuitSignals, TermAndIntArriveAsQuitRequestsOnTheMessageThread)
{
    std::atomic<int> requests { 0 };
    std::atomic<bool> onMessageThread { true };
    {
        platform::QuitSignals signals ([&]
        {
            // Once false, the flag stays false. It is set before the count goes up, so a test that
            // sees the new count also sees the flag that belongs to it.
            onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
            ++requests;
        });
        // Must hold before anything is raised, since an unhandled SIGTERM would end the test
        // program.
        ASSERT_TRUE (signals.isInstalled());

        ::raise (SIGTERM);
        // Waits for the first request before raising the second signal, so each is seen to cause a
        // request of its own.
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return requests >= 1; }));
        ::raise (SIGINT);
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return requests >= 2; }));
        EXPECT_TRUE (onMessageThread);

        platform::QuitSignals second ([] {});
        EXPECT_FALSE (second.isInstalled()) << "one watcher at a time";
    }
    // Both watchers are gone by now. Passing a null action to sigaction reads the current handler
    // without changing it.
    struct sigaction current {};
    ::sigaction (SIGTERM, nullptr, &current);
    EXPECT_EQ (current.sa_handler, SIG_DFL) << "the previous handler is back";
}
