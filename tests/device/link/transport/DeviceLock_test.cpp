/*
 * Checks that a device lock is named after a device code and its two port names, and that one
 * holder at a time can have it, within a process and across processes. The tests go through
 * acquireDeviceLock and releaseDeviceLock on holder objects, then look at the lock's file on disk
 * and at the alerts a scripted service recorded. Refusal alerts arrive through the message loop,
 * so a test has to pump it before reading them. Tests that take a lock delete its file at the end.
 */
#include "device/link/transport/DeviceLock.h"

#include "platform/AlertService.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Follows the choice JUCE's interprocess lock makes on Linux, so the tests look for lock files
// where the lock puts them.
juce::File lockFolder()
{
    const juce::File varTmp ("/var/tmp");
    return varTmp.isDirectory() ? varTmp : juce::File ("/tmp");
}

// Releasing the lock leaves its file behind, so tests remove it themselves once no holder needs
// it.
void removeLockFile (const juce::String& name) { lockFolder().getChildFile (name).deleteFile(); }
} // namespace

TEST (DeviceLock, NameHasTheDocumentedShape)
{
    struct Case
    {
        int code;
        const char* input;
        const char* output;
        const char* expected;
    };
    // The code appears as upper-case hex of its low 16 bits: 17 gives 11, and 0x1ABCD gives ABCD.
    // Names are trimmed first, then inner spaces, slashes, backslashes, colons and asterisks
    // become dashes while dots stay. Two empty names still leave both separators, as in
    // "VYX.10..".
    const Case cases[] = {
        { 17, "USB MIDI In", "USB MIDI Out", "VYX.11.USB-MIDI-In.USB-MIDI-Out" },
        { 17, "  USB MIDI In ", "USB MIDI Out\t", "VYX.11.USB-MIDI-In.USB-MIDI-Out" },
        { 0x1ABCD, "a", "b", "VYX.ABCD.a.b" },
        { 17, "/dev/ttyUSB0", "/dev/ttyUSB0", "VYX.11.-dev-ttyUSB0.-dev-ttyUSB0" },
        { 17, "../../etc/x", "a\\b:c*d", "VYX.11...-..-etc-x.a-b-c-d" },
        { 16, "", "", "VYX.10.." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (deviceLockName (c.code, c.input, c.output), juce::String (c.expected)) << c.input;
}

TEST (DeviceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    platform::ScriptedAlertService alerts;
    const juce::String in ("tq5-lock-test In"), out ("tq5-lock-test Out");
    {
        // The second holder still has the lock when this block ends, so both are destroyed before
        // the file is deleted below.
        DeviceLockHolder first, second;
        ASSERT_TRUE (acquireDeviceLock (first, 17, in, out, true));
        EXPECT_TRUE (acquireDeviceLock (first, 17, in, out, true));   // again: released, then taken
        EXPECT_TRUE (first.isHeld());

        EXPECT_FALSE (acquireDeviceLock (second, 17, " " + in, out, false));   // same name once trimmed
        EXPECT_FALSE (second.isHeld());
        // Gives an alert posted by mistake time to show up; checking at once would pass even if
        // one were on its way.
        testsupport::pumpFor (20);
        EXPECT_TRUE (alerts.shown().empty());

        EXPECT_FALSE (acquireDeviceLock (second, 17, in, out, true));
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! alerts.shown().empty(); }));
        const auto box = alerts.shown().front();
        EXPECT_EQ (box.icon, platform::AlertService::Icon::info);
        EXPECT_EQ (box.message, juce::String ("The device you selected is in use by another Vantrel application.\n\n"
                                              "Please quit that application before continuing with TQ5-Edit."));

        releaseDeviceLock (first);
        EXPECT_FALSE (first.isHeld());
        EXPECT_TRUE (acquireDeviceLock (second, 17, in, out, false));
    }
    removeLockFile (deviceLockName (17, in, out));
}

TEST (DeviceLock, LockHeldByAnotherProcessIsRefused)
{
    platform::ScriptedAlertService alerts;
    const auto name = deviceLockName (17, "tq5-lock-child In", "tq5-lock-child Out");

    // The first pipe brings back the child's result, the second keeps the child alive, and so
    // holding the lock, until the parent writes to it.
    int ready[2], release[2];
    ASSERT_EQ (pipe (ready), 0);
    ASSERT_EQ (pipe (release), 0);
    const pid_t child = fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        juce::InterProcessLock lock (name);
        const char ok = lock.enter (0) ? '1' : '0';
        (void) ::write (ready[1], &ok, 1);
        char dummy = 0;
        (void) ::read (release[0], &dummy, 1);
        // Leaves without running the test framework's exit code a second time in the child; the
        // system drops the lock with the process.
        _exit (0);
    }

    char ok = 0;
    // Blocks until the child has tried the lock. Without this the parent could get there first and
    // the refusal below would not happen.
    ASSERT_EQ (::read (ready[0], &ok, 1), 1);
    ASSERT_EQ (ok, '1');

    DeviceLockHolder holder;
    EXPECT_FALSE (acquireDeviceLock (holder, 17, "tq5-lock-child In", "tq5-lock-child Out", true));
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! alerts.shown().empty(); }));
    EXPECT_EQ (alerts.shown().front().message, deviceLockRefusalText());
    EXPECT_TRUE (deviceLockRefusalText().startsWith ("The device you selected is in use by another Vantrel application.\n\n"));

    (void) ::write (release[1], "x", 1);
    int status = 0;
    // Only once the child has ended is its lock certain to be free for the next acquire.
    waitpid (child, &status, 0);
    EXPECT_TRUE (acquireDeviceLock (holder, 17, "tq5-lock-child In", "tq5-lock-child Out", false));
    releaseDeviceLock (holder);
    for (int fd : { ready[0], ready[1], release[0], release[1] })
        ::close (fd);
    removeLockFile (name);
}

TEST (DeviceLock, PortNamesCannotPlaceTheLockFileElsewhere)
{
    // A raw name would climb out of the lock folder into this target.
    const auto target = testsupport::outputFolder().getChildFile ("tq5-lock-escape");
    target.deleteFile();
    // With /var/tmp as the folder, the first ".." undoes the component ending in "x", the second
    // leaves tmp and the third leaves var. That reaches the root, from where the target's full
    // path follows.
    const auto climb = "x/../../.." + target.getFullPathName();
    ASSERT_EQ (lockFolder().getChildFile ("VYX.11.In." + climb).getFullPathName(), target.getFullPathName());   // where a raw name would lead

    DeviceLockHolder holder;
    ASSERT_TRUE (acquireDeviceLock (holder, 17, "In", climb, false));
    EXPECT_FALSE (target.exists());
    EXPECT_FALSE (holder.getLockName().containsChar ('/'));
    EXPECT_TRUE (lockFolder().getChildFile (holder.getLockName()).existsAsFile());
    const auto name = holder.getLockName();
    releaseDeviceLock (holder);
    removeLockFile (name);
}
