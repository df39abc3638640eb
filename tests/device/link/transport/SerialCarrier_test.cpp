/*
 * Exercises the serial carrier from raw bytes up to port listing, with pseudo-terminals in place
 * of real units. CommPortThread opens, reads and writes the port on its own thread and hands
 * finished messages to a MidiPortHolder, from which the tests take them. Because that work is
 * asynchronous, the tests poll for a state up to a deadline before they check it. MidiProcessing
 * lists ports from a timer, so its tests pump the message loop and move a manual clock. Extra
 * ports are registered through static calls and must be cleared by the test that added them.
 */
#include "LinkPtyPair.h"

#include "device/link/transport/CommPortThread.h"
#include "device/link/transport/MidiPortHolder.h"
#include "device/link/transport/MidiProcessing.h"
#include "platform/Clock.h"
#include "platform/SerialPortList.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Bytes = std::vector<juce::uint8>;

// Joins the bytes of all messages taken from the holder, so message boundaries are lost. It
// returns as soon as atLeast bytes are in; with atLeast at 0 it collects for the whole time-out.
// On a time-out it returns what it has, and the caller's comparison then fails.
Bytes received (MidiPortHolder& holder, size_t atLeast = 0, int timeoutMs = 2000)
{
    Bytes all;
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    std::vector<Bytes> messages;
    do
    {
        juce::MidiBuffer buffer;
        holder.takeReceived (buffer);
        for (const auto m : buffer)
            all.insert (all.end(), m.data, m.data + m.numBytes);
        if (all.size() >= atLeast && atLeast > 0)
            break;
        juce::Thread::sleep (2);
    } while (juce::Time::getMillisecondCounter() < end);
    return all;
}

std::vector<Bytes> assembled (const Bytes& input)
{
    MidiPortHolder holder;
    // The carrier's thread is never started, so the path is not opened. assemble() runs on the
    // calling thread, and its messages can be taken from the holder right after it returns.
    CommPortThread carrier (&holder, "/nonexistent", 9600);
    carrier.assemble (input.data(), (int) input.size());
    juce::MidiBuffer buffer;
    holder.takeReceived (buffer);
    std::vector<Bytes> messages;
    for (const auto m : buffer)
        messages.emplace_back (m.data, m.data + m.numBytes);
    return messages;
}

PortEntry serialEntry (const juce::String& path) { return { path, path, "n/a", PORT_KIND_SERIAL }; }
} // namespace

TEST (SerialCarrier, AssemblerDeliversOnlyMessagesEndingInF7)
{
    struct Case
    {
        const char* what;
        Bytes input;
        std::vector<Bytes> expected;
    };
    // A message starts at a status byte and is delivered at F7. In the first case 0x90 starts one,
    // but 0xF0 restarts it before any F7 comes, so the note's three bytes vanish. 0xF8 does not
    // restart anything and stays in place. The assembler looks at framing alone: F0 05 F7 is
    // delivered without a checksum.
    const Case cases[] = {
        { "a note without F7 is never delivered; the SysEx after it is",
          { 0x90, 0x3C, 0x40, 0xF0, 0x00, 0x01, 0x74, 0x11, 0x08, 0x1C, 0xF7 },
          { { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x08, 0x1C, 0xF7 } } },
        { "an F7 outside a message is dropped", { 0xF7, 0x01, 0xF0, 0x05, 0xF7 }, { { 0xF0, 0x05, 0xF7 } } },
        { "a status byte restarts the message", { 0xF0, 0x01, 0x02, 0xF0, 0x03, 0xF7 }, { { 0xF0, 0x03, 0xF7 } } },
        { "real-time bytes inside a message are kept", { 0xF0, 0x01, 0xF8, 0xF7 }, { { 0xF0, 0x01, 0xF8, 0xF7 } } },
        { "data bytes outside a message are dropped", { 0x01, 0x02, 0x7F }, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (assembled (c.input), c.expected) << c.what;
}

TEST (SerialCarrier, OverlongMessageIsCutToTheBufferSize)
{
    Bytes input { 0xF0 };
    input.insert (input.end(), 5000, 0x11);
    input.push_back (0xF7);
    const auto messages = assembled (input);
    ASSERT_EQ (messages.size(), 1u);
    // Of the 5,002 bytes sent, those past bufferSize are dropped, the F7 among them. The F7 still
    // ends the message and triggers delivery, so the result ends in 0x11 and a receiver cannot
    // count on a closing F7.
    EXPECT_EQ (messages[0].size(), (size_t) CommPortThread::bufferSize);
    EXPECT_EQ (messages[0].back(), 0x11);
}

TEST (SerialCarrier, CarriesBytesBothWaysOverAPty)
{
    linktest::PtyPair pty;
    ASSERT_TRUE (pty.isOpen());

    MidiPortHolder holder;
    holder.setInputList ({ serialEntry (pty.slavePath) });
    holder.setOutputList ({ serialEntry (pty.slavePath) });
    ASSERT_TRUE (holder.openInput (0));
    ASSERT_TRUE (holder.openOutput (0));   // the same port: reused
    // openInput() returns before the port is open, since the carrier's thread does the opening.
    ASSERT_TRUE (holder.waitForSerialOpen (testsupport::waitBudgetMs()));
    EXPECT_TRUE (holder.hasOpenInput());
    EXPECT_TRUE (holder.hasOpenOutput());

    const juce::uint8 request[] = { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x08, 0x1C, 0xF7 };
    ASSERT_TRUE (holder.sendMessage (juce::MidiMessage (request, (int) sizeof (request))));
    EXPECT_EQ (pty.read (sizeof (request)), Bytes (request, request + sizeof (request)));

    // A reply split over two writes, with noise before it.
    pty.write ({ 0xB0, 0x07, 0x10, 0xF0, 0x00, 0x01 });
    // The first half taken by the carrier before the second is written.
    const auto halfBy = juce::Time::getMillisecondCounter() + (juce::uint32) testsupport::waitBudgetMs();
    while (pty.unreadAtCarrier() != 0 && juce::Time::getMillisecondCounter() < halfBy)
        juce::Thread::yield();
    // If both halves were read in one go, the test would pass without showing that a partial
    // message is kept between reads. The noise has no F7 and is discarded when 0xF0 restarts the
    // message.
    ASSERT_EQ (pty.unreadAtCarrier(), 0);
    pty.write ({ 0x74, 0x11, 0x08, 0x1C, 0xF7 });
    EXPECT_EQ (received (holder, sizeof (request)), Bytes (request, request + sizeof (request)));

    // Closing the output closes the serial port, input entry included.
    EXPECT_TRUE (holder.closeOutput());
    EXPECT_FALSE (holder.hasOpenInput());
    juce::String name;
    EXPECT_FALSE (holder.getInputName (true, name));
    EXPECT_TRUE (holder.getOpenInputEntry().name.isEmpty());
}

TEST (SerialCarrier, HangUpCountsAsDisconnected)
{
    linktest::PtyPair pty;
    ASSERT_TRUE (pty.isOpen());
    MidiPortHolder holder;
    holder.setInputList ({ serialEntry (pty.slavePath) });
    ASSERT_TRUE (holder.openInput (0));
    ASSERT_TRUE (holder.waitForSerialOpen (testsupport::waitBudgetMs()));

    pty.close();
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) testsupport::waitBudgetMs();
    // The carrier notices the hang-up on its own thread, with no call to closeInput(), so the
    // state is polled.
    while (holder.hasOpenInput() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (5);
    EXPECT_FALSE (holder.hasOpenInput());
    EXPECT_FALSE (holder.hasOpenOutput());
}

TEST (SerialCarrier, PortThatCannotOpenCountsAsClosed)
{
    MidiPortHolder holder;
    holder.setInputList ({ serialEntry ("/nonexistent/ttyUSB9") });
    EXPECT_TRUE (holder.openInput (0));   // the thread opens it, and fails
    EXPECT_FALSE (holder.waitForSerialOpen (testsupport::waitBudgetMs()));
    EXPECT_FALSE (holder.hasOpenInput());

    // Why it failed stays with the holder once the carrier is gone.
    EXPECT_TRUE (holder.getLastSerialFailure().startsWith ("/nonexistent/ttyUSB9: opening: ")) << holder.getLastSerialFailure();
    EXPECT_TRUE (holder.closeInput());
    EXPECT_TRUE (holder.getLastSerialFailure().startsWith ("/nonexistent/ttyUSB9: opening: "));
    // Closing the port neither clears the failure text nor counts as another failure.
    EXPECT_EQ (holder.getSerialFailureCount(), 1);
}

TEST (SerialCarrier, OpeningByNameNeverGuesses)
{
    linktest::PtyPair pty;
    ASSERT_TRUE (pty.isOpen());
    const juce::String other = pty.slavePath + "0";   // e.g. /dev/pts/30 beside /dev/pts/3

    MidiPortHolder holder;
    // The longer path comes first on purpose: a search that takes the first entry containing the
    // name would pick "/dev/pts/30" when asked for "/dev/pts/3".
    holder.setInputList ({ serialEntry (other), serialEntry (pty.slavePath) });
    holder.setOutputList ({ serialEntry (other), serialEntry (pty.slavePath) });

    // Every string contains the empty string, so an unguarded contains search would open the first
    // entry here.
    EXPECT_FALSE (holder.openInputByName ({}, false));
    EXPECT_FALSE (holder.openOutputByName ({}, false));
    EXPECT_FALSE (holder.hasOpenInput());

    // Contains mode must not take the longer path that merely contains the name.
    ASSERT_TRUE (holder.openInputByName (pty.slavePath, false));
    EXPECT_EQ (holder.getOpenInputEntry().name, pty.slavePath);
    EXPECT_TRUE (holder.waitForSerialOpen (testsupport::waitBudgetMs()));

    // A part of a serial path opens nothing.
    holder.closeInput();
    EXPECT_FALSE (holder.openInputByName ("/dev/pts", false));
}

TEST (SerialCarrier, ListingShowsExtraPortsWithTheirNameAsDescription)
{
    linktest::PtyPair pty;
    ASSERT_TRUE (pty.isOpen());
    platform::SerialPortList::addExtraPort (pty.slavePath);
    platform::SerialPortList::addExtraPort ("/nonexistent/ttyUSB7");

    MidiProcessing engine;
    engine.listPorts (false, false);
    // The first argument of listPorts() switches serial ports on; while it is false, even a
    // registered port that exists stays out of the list.
    EXPECT_FALSE (engine.getPorts().inputListContains (pty.slavePath));

    engine.listPorts (true, false);
    const auto inputs = engine.getPorts().getInputList();
    const auto found = std::find_if (inputs.begin(), inputs.end(), [&] (const PortEntry& e) { return e.name == pty.slavePath; });
    // Must stop the test on failure, because found is dereferenced next.
    ASSERT_NE (found, inputs.end());
    EXPECT_EQ (found->description, pty.slavePath);   // "n/a" shows the port name
    EXPECT_EQ (found->kind, (int) PORT_KIND_SERIAL);
    EXPECT_TRUE (engine.getPorts().outputListContains (pty.slavePath));
    EXPECT_FALSE (engine.getPorts().inputListContains ("/nonexistent/ttyUSB7"));   // a path that is gone is not listed

    // The registered paths outlive this test's objects and would otherwise turn up in later
    // listings.
    platform::SerialPortList::clearExtraPorts();
}

TEST (SerialCarrier, TimerListsSerialPortsEveryTwoSecondsWhenEnabled)
{
    platform::ManualClock clock (200000);
    linktest::PtyPair first, second;
    ASSERT_TRUE (first.isOpen() && second.isOpen());
    platform::SerialPortList::addExtraPort (first.slavePath);

    MidiProcessing engine;   // lists MIDI ports only
    // Real time passes here, so the timer gets its chance to tick, but the manual clock stays at
    // 200000.
    testsupport::pumpFor (150);
    EXPECT_FALSE (engine.getPorts().inputListContains (first.slavePath));

    engine.setSerialPortsEnabled (true);   // asks for a listing at the next tick
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return engine.getPorts().inputListContains (first.slavePath); }, 1000));

    platform::SerialPortList::addExtraPort (second.slavePath);
    // The interval must be exceeded, not just reached. The last listing was at 200000, so at
    // 202000 the difference is 2000 and nothing happens; one more millisecond makes it 2001 and
    // the second port appears.
    clock.advance (2000);
    testsupport::pumpFor (250);
    EXPECT_FALSE (engine.getPorts().inputListContains (second.slavePath));
    clock.advance (1);
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return engine.getPorts().inputListContains (second.slavePath); }, 1000));

    engine.setSerialPortsEnabled (false);
    // Switching serial ports off takes effect in the list with a later listing, so the clock is
    // moved past the interval once more.
    clock.advance (2001);
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return ! engine.getPorts().inputListContains (first.slavePath); }, 1000));
    platform::SerialPortList::clearExtraPorts();
}

TEST (SerialCarrier, LongWritesArriveWholeOrTheLineCountsAsHungUp)
{
    struct Case
    {
        const char* what;
        bool reads;   // false: the other end never reads
    };
    const Case cases[] = {
        { "a reader that falls behind gets every byte", true },
        { "a reader that never reads leaves the port failed", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        linktest::PtyPair pty;
        ASSERT_TRUE (pty.isOpen());
        MidiPortHolder holder;
        // The carrier is created directly, not through the holder, because the test needs its
        // stalled-write count and its failed state.
        CommPortThread carrier (&holder, pty.slavePath, 9600);
        carrier.startThread();
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) testsupport::waitBudgetMs();
        // hasTriedToOpen() becomes true whether the open worked or not, so the loop also ends on a
        // failure, and isPortOpen() then tells which it was.
        while (! carrier.hasTriedToOpen() && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (2);
        ASSERT_TRUE (carrier.isPortOpen());

        // Far more than a pty holds unread, so the port's writes come back short.
        Bytes message (60000, 0x55);
        message.front() = 0xF0;
        message.back() = 0xF7;
        constexpr int messages = 4;
        // Queuing runs on a second thread so that this one is free to read the 240,000 bytes even
        // if queueMessage() waits for the line.
        std::thread writer ([&]
        {
            for (int i = 0; i < messages; ++i)
                carrier.queueMessage (juce::MidiMessage (message.data(), (int) message.size()));
        });
        if (c.reads)
        {
            // Read once a write has timed out with nothing taken: the
            // reader has fallen behind the writer.
            const auto behindBy = juce::Time::getMillisecondCounter() + (juce::uint32) testsupport::waitBudgetMs();
            while (carrier.getStalledWriteCount() == 0 && ! carrier.hasFailed()
                   && juce::Time::getMillisecondCounter() < behindBy)
                juce::Thread::sleep (1);
            ASSERT_GT (carrier.getStalledWriteCount(), 0);
            Bytes expected;
            for (int i = 0; i < messages; ++i)
                expected.insert (expected.end(), message.begin(), message.end());
            // Comparing the whole stream shows that short writes were resumed at the right byte:
            // nothing lost, repeated or out of order.
            EXPECT_EQ (pty.read (expected.size(), 5000), expected);
            EXPECT_TRUE (carrier.isPortOpen());
        }
        // The writer uses carrier and message by reference, so it must finish before either is
        // destroyed. The failure is checked right after the join, so it has to be on record once
        // the last queueMessage() has returned.
        writer.join();
        if (! c.reads)
        {
            EXPECT_TRUE (carrier.hasFailed());
            EXPECT_FALSE (carrier.isPortOpen());
        }
        // A JUCE thread has to be stopped before its object is destroyed.
        carrier.stopThread (2000);
    }
}

TEST (SerialCarrier, WaitingForTheOpenOutlastsTheClockWrapping)
{
    // The deadline of a wait that starts just before the counter wraps lies
    // past the wrap; the wait must still last until the port has opened.
    platform::ManualClock clock (0xFFFFFFFFu - 100);
    // With the counter 101 ms short of wrapping, a 2,000 ms wait would end at counter value 1899,
    // and a plain "now < deadline" test would give up at once. Such a wait could still pass if the
    // port happened to open first, so the test is repeated with a new port each time.
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        linktest::PtyPair pty;
        ASSERT_TRUE (pty.isOpen());
        MidiPortHolder holder;
        holder.setInputList ({ serialEntry (pty.slavePath) });
        ASSERT_TRUE (holder.openInput (0));
        EXPECT_TRUE (holder.waitForSerialOpen (testsupport::waitBudgetMs())) << "attempt " << attempt;
    }
}

TEST (SerialCarrier, TheLinkReadsTheMillisecondCounterOnlyThroughTheClock)
{
    // Waits that read the system tick directly ignore a test's manual clock.
    const juce::File link = juce::File (TQ5_SOURCE_DIR).getChildFile ("src/device/link");
    // A wrong path would yield no files and therefore no offenders, and the test would pass
    // without having looked at anything.
    ASSERT_TRUE (link.isDirectory());
    juce::StringArray offenders;
    for (const auto& entry : juce::RangedDirectoryIterator (link, true, "*.cpp;*.h"))
    {
        const auto text = entry.getFile().loadFileAsString();
        // This is a plain text search, so a mention in a comment counts too, and so does a longer
        // name that begins the same way, such as getMillisecondCounterHiRes.
        if (text.contains ("Time::getMillisecondCounter") || text.contains ("Time::getApproximateMillisecondCounter")
            || text.contains ("Time::currentTimeMillis"))
            offenders.add (entry.getFile().getFileName());
    }
    EXPECT_TRUE (offenders.isEmpty()) << offenders.joinIntoString (", ");
}

namespace
{
/** This process's threads named `name` (the kernel's copy of the name JUCE gives a thread). */
int threadsNamed (const juce::String& name)
{
    int count = 0;
    // Linux keeps at most 15 characters of a thread's name. "CommPortThread" has 14 and fits; a
    // longer name would never compare equal. The comm file ends in a newline, hence the trim. A
    // thread that ends during the loop reads as empty text and is not counted.
    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        count += task.getChildFile ("comm").loadFileAsString().trim() == name ? 1 : 0;
    return count;
}
} // namespace

// The carrier's longest blocking step is its wait for bytes from a unit that
// sends none: a close while it waits there ends its thread (its wait has a
// time-out of its own), so nothing is left running or killed.
TEST (SerialCarrier, AClosedPortEndsTheCarrierWaitingOnASilentUnit)
{
    // Counting from a baseline keeps carriers that are already running out of the result.
    const int before = threadsNamed ("CommPortThread");
    {
        linktest::PtyPair pty;
        ASSERT_TRUE (pty.isOpen());
        MidiPortHolder holder;
        holder.setInputList ({ serialEntry (pty.slavePath) });
        ASSERT_TRUE (holder.openInput (0));
        ASSERT_TRUE (holder.waitForSerialOpen (testsupport::waitBudgetMs()));
        // Shows that the count really sees the carrier; without this, the last check would also
        // pass if the name never matched.
        ASSERT_EQ (threadsNamed ("CommPortThread"), before + 1);

        EXPECT_TRUE (holder.closeInput());
        // The thread may still be finishing its wait when closeInput() returns, so its end is
        // waited for while the message loop runs.
        EXPECT_TRUE (testsupport::pumpUntil ([&] { return threadsNamed ("CommPortThread") == before; }))
            << "the carrier's thread ended";
    }
}
