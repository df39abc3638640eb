/*
 * Checks a list of snapshots as a plain container and as the source of a popup menu. Entries are
 * added oldest first and read back newest first, and the menu is compared as one string of ids,
 * texts and disabled marks. The menu test needs a real command target, because the state of
 * command 2003 decides whether the items can be chosen.
 */
#include "app/commands/CommandFixtures.h"
#include "app/commands/MenuTestText.h"
#include "app/commands/SnapshotList.h"

#include <gtest/gtest.h>

namespace
{
using namespace commandtests;

TEST (SnapshotList, NewestFirstAndLookupsBoundedByTheSize)
{
    SnapshotList list;
    EXPECT_FALSE (list.hasEntries());
    list.add ("a", "/snap/a.syx");
    list.add ("b", "/snap/b.syx");

    juce::String text = "unchanged";
    EXPECT_TRUE (list.getName (0, text));
    EXPECT_EQ (text, "b");
    EXPECT_TRUE (list.getPath (1, text));
    EXPECT_EQ (text, "/snap/a.syx");
    text = "unchanged";
    // Two entries allow the indices 0 and 1. A failed lookup returns false and must leave the
    // caller's string untouched, which the marker text shows.
    EXPECT_FALSE (list.getName (2, text));
    EXPECT_FALSE (list.getPath (-1, text));
    EXPECT_EQ (text, "unchanged");
    EXPECT_FALSE (list.remove (2));
    EXPECT_TRUE (list.remove (0));
    EXPECT_TRUE (list.getName (0, text));
    EXPECT_EQ (text, "a");
    list.clear();
    EXPECT_FALSE (list.hasEntries());
}

TEST (SnapshotList, LoadMenuNumbersTheNewestHighestAndFollowsCommand2003)
{
    SnapshotList list;
    juce::PopupMenu empty;
    list.buildLoadSnapshotMenu (&empty, nullptr);
    EXPECT_EQ (describeMenu (empty), "Load Snapshot[]");
    // A null menu must be tolerated; the check is simply that the call returns.
    list.buildLoadSnapshotMenu (nullptr, nullptr);

    list.add ("a", "/snap/a.syx");
    list.add ("b", "/snap/b.syx");

    // Without a command manager (or without 2003 enabled) every item is disabled.
    juce::PopupMenu plain;
    list.buildLoadSnapshotMenu (&plain, nullptr);
    // Index 0 is the newest and gets the highest number. The index goes into the upper 16 bits of
    // the id, so "a" at index 1 has (1 << 16) + 2003 = 67539.
    EXPECT_EQ (describeMenu (plain), "Load Snapshot[2003:2: b- 67539:1: a-]");

    juce::ApplicationCommandManager commands;
    PolledDevice device;
    FakeContext context;
    TrevCommandTarget::Services services;
    services.commandManager = &commands;
    services.deviceManager = &device.manager;
    TrevCommandTarget target (services);
    target.setContent (&context);
    commands.registerAllCommandsForTarget (&target);
    commands.setFirstCommandTarget (&target);

    juce::PopupMenu enabled;
    list.buildLoadSnapshotMenu (&enabled, &commands);
    EXPECT_EQ (describeMenu (enabled), "Load Snapshot[2003:2: b 67539:1: a]");

    // A long operation running disables 2003, and with it every item.
    target.commandsIdle = false;
    juce::PopupMenu busy;
    list.buildLoadSnapshotMenu (&busy, &commands);
    EXPECT_EQ (describeMenu (busy), "Load Snapshot[2003:2: b- 67539:1: a-]");
    commands.setFirstCommandTarget (nullptr);
}
} // namespace
