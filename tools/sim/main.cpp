// tq5-sim: a simulated TQ5 (model 17) answering the device protocol on a
// pseudo-terminal until it is stopped (Ctrl-C or SIGTERM).

#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <limits>
#include <thread>

namespace
{
// Set by onSignal and polled by both waiting loops in main. Nothing clears it, so a signal that
// lands during the replug wait still ends the program.
std::atomic<bool> stopRequested { false };

// Does no more than store the flag, because stream output and locks are not allowed in a signal
// handler. Closing the pty is left to main once its loop sees the flag.
void onSignal (int)
{
    stopRequested = true;
}

// Printed as it stands by --help. The defaults it quotes are set elsewhere, in Options and in the
// "b = ..." arguments of parseOptions (3500, 14, 2, 5000, 19), so a change to one needs the same
// change here.
const char* const usage = R"(Usage: tq5-sim [options]

Opens a pseudo-terminal, prints its path and answers the TQ5 device protocol
(model 17) on it until stopped with Ctrl-C or SIGTERM.

Options:
  --help                 show this text
  --link PATH            also make PATH a symbolic link to the pty (e.g. /tmp/tty.tq5sim)
  --verbose, -v          print one line per request received
  --firmware MAJ.MIN     firmware version reported (default 12.00)
  --beta                 report a beta firmware (bit 0x40 of the major number)
  --version-text TEXT    the 31-character text of the version reply
  --sysinfo A,B,C,D,E    the five values of the system-information reply
                         (default 0,1024,1024,0,0; C is the user cabinet bank size)
  --name NAME            the unit's name (global parameter 1334)
  --model N              answer the model and version queries as model N (e.g. 16,
                         a unit this editor does not support; default 17)
  --silent               answer nothing at all (a unit that is on the port but mute)
  --cpu-load PERCENT     the preset's CPU load the status reports (default: moving, 30 to 45)
  --cpu-limit            report the preset over the CPU limit (command 155)
  --cpu-threshold F      the CPU warning threshold command 160 reports (default 0.87)
  --nam-slots N          store NAM models in N slots (default 0: no NAM store)

Fault knobs (counts apply to the next N requests or replies):
  --lose N               lose the next N requests on the way: the unit never sees
                         them, so nothing changes and nothing answers
  --drop N               carry out the next N requests but lose their replies
  --delay MS             wait MS before every reply
  --late N[:MS]          answer the next N requests MS late (default 3500, past the
                         editor's 3,000 ms time-out)
  --corrupt N            corrupt the checksum of the next N reply frames
  --fail N[:CODE]        refuse the next N requests with command status / 0x64 result
                         CODE (default 14, "Function failed"); they change nothing
  --refuse-inserts N[:STATUS]  answer the next N inserts with STATUS (2 no room, the
                         default; 7 not enough CPU) and place nothing
  --truncate N[:KEEP]    stop the next N dumps after KEEP messages (default 1)
  --garbage BYTES        write BYTES of noise (control changes, stray data) before
                         every reply frame
  --split BYTES[:GAP]    write every frame in pieces of BYTES with GAP ms between them
  --oversize N[:BYTES]   precede the next N replies with a frame of BYTES (default 5000,
                         over the editor's 4,096-byte buffer)
  --close-after BYTES    close the pty after BYTES of the next reply
  --replug MS            after such a close, open a new pty MS later (the --link name then
                         points at it) and print its path; without it the program ends
  --baud RATE            throttle replies to RATE baud (e.g. 9600 or 31250)
  --only OPCODE[:CMD]    aim the counted faults above at requests of one opcode (decimal,
                         e.g. 1 for commands) and, with CMD, one command number

Transfer knobs (K counts the messages of uploads and the dump and backup requests
from 1; other requests are not counted):
  --silent-from K        from transfer message K on, hear nothing at all
  --refuse-message K[:CODE]  refuse transfer message K with 0x64 result CODE (default 19,
                         "Bad image checksum"; a firmware send meets 18, 19, 20, 25, 28, 30)
  --close-after-message K  carry out transfer message K, answer it, then close the pty
  --programming-ms MS    answer the end message of every upload MS later (default 0)
  --reboot-ms MS         after a complete firmware image hear nothing for MS (default 1000),
                         then report the image's version
)";

// Reads "N" or "N:M". Without a colon second keeps what the caller put there, which is how
// defaults work: with b preset to 3500, "3" gives 3 and 3500, while "3:200" gives 3 and 200. On
// false neither output has been touched.
bool splitPair (const juce::String& arg, int& first, int& second)
{
    // A minus sign is refused along with letters, so a caller can use a negative preset to mean
    // "not given".
    if (arg.isEmpty() || ! arg.containsOnly ("0123456789:"))
        return false;
    first = arg.upToFirstOccurrenceOf (":", false, false).getIntValue();
    // The test protects the default: with no colon the text after it would be empty and read as 0.
    if (arg.contains (":"))
        second = arg.fromFirstOccurrenceOf (":", false, false).getIntValue();
    return true;
}

// Digits only, so signs, decimal points and spaces are refused. The empty string needs its own
// test because containsOnly accepts it.
bool isNumber (const juce::String& arg)
{
    return arg.isNotEmpty() && arg.containsOnly ("0123456789");
}
} // namespace

namespace
{
/** What the command line asks of the unit and the server. */
struct Options
{
    // main fills identity and knobs from the unit before parsing, so whatever no option names
    // keeps the unit's own value.
    sim::SimIdentity identity;
    sim::SimFaultKnobs knobs;
    int insertRefusals = 0, insertRefusalStatus = 2;
    juce::String link;
    bool verbose = false;
    juce::String deviceName;
    // Negative means the pty is not reopened after a fault closes it; 0 reopens it without
    // waiting.
    int replugMs = -1;
    // A fraction, where the option takes a percentage: "--cpu-load 45" is stored as 0.45. The
    // negative value stands for an option that was not given.
    float cpuLoad = -1.0f;
    bool cpuLimit = false;
    // Taken from the command line as a fraction already, without the division by 100 that the load
    // gets.
    float cpuThreshold = 0.87f;
    int namSlots = 0;
};

/** Reads the options; returns the exit code when the program should end now, -1 to serve. */
int parseOptions (int argc, char* argv[], Options& options)
{
    auto& identity = options.identity;
    // --silent and --drop write the same field, dropReplies, the first with the largest int; when
    // both are given, the later one on the command line wins.
    auto& knobs = options.knobs;
    auto& link = options.link;
    auto& verbose = options.verbose;
    auto& deviceName = options.deviceName;
    auto& replugMs = options.replugMs;
    auto& insertRefusals = options.insertRefusals;
    auto& insertRefusalStatus = options.insertRefusalStatus;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String opt (argv[i]);
        // Takes the next argument whatever it looks like, so "--link --verbose" makes "--verbose"
        // the path. Advancing i here keeps the loop from reading the value as an option.
        const auto needsValue = [&] (juce::String& out)
        {
            if (i + 1 >= argc)
            {
                std::cerr << "tq5-sim: " << opt << " needs a value\n";
                return false;
            }
            out = juce::String (argv[++i]);
            return true;
        };
        // Declared afresh for each option, so the error branch at the end shows a value only if
        // this option took one.
        juce::String value;
        int a = 0, b = 0;

        // A branch is entered only when both the name and its value are accepted. A known option
        // with a bad or absent value matches no later name either and drops to the final else:
        // "--delay 5x" is reported as "bad option --delay 5x".
        if (opt == "--help" || opt == "-h")
        {
            std::cout << usage;
            return 0;
        }
        else if (opt == "--verbose" || opt == "-v")
            verbose = true;
        else if (opt == "--beta")
            identity.beta = true;
        else if (opt == "--silent")
            knobs.dropReplies = std::numeric_limits<int>::max();
        else if (opt == "--model" && needsValue (value) && isNumber (value))
            identity.model = (juce::uint8) (value.getIntValue() & 0x7F);
        else if (opt == "--link" && needsValue (value))
            link = value;
        else if (opt == "--cpu-load" && needsValue (value) && value.containsOnly ("0123456789."))
            options.cpuLoad = value.getFloatValue() / 100.0f;
        else if (opt == "--cpu-limit")
            options.cpuLimit = true;
        else if (opt == "--cpu-threshold" && needsValue (value) && value.containsOnly ("0123456789."))
            options.cpuThreshold = value.getFloatValue();
        else if (opt == "--nam-slots" && needsValue (value) && isNumber (value))
            options.namSlots = value.getIntValue();
        else if (opt == "--name" && needsValue (value))
            deviceName = value;
        else if (opt == "--version-text" && needsValue (value))
            identity.versionText = value.substring (0, 31);
        else if (opt == "--firmware" && needsValue (value) && value.containsOnly ("0123456789."))
        {
            // Six bits are kept for the major number because 0x40 is the beta flag, which --beta
            // sets separately.
            identity.firmwareMajor = (juce::uint8) (value.upToFirstOccurrenceOf (".", false, false).getIntValue() & 0x3F);
            // The minor part is a whole number and not a decimal fraction: "12.5" gives minor 5,
            // not 50, and "12" gives 0.
            identity.firmwareMinor = (juce::uint8) (value.fromFirstOccurrenceOf (".", false, false).getIntValue() & 0x7F);
        }
        else if (opt == "--sysinfo" && needsValue (value))
        {
            // Empty fields count as values, so "0,,1024,0,0" still has five parts and the second
            // reads as 0.
            juce::StringArray parts;
            parts.addTokens (value, ",", "");
            if (parts.size() != 5)
            {
                std::cerr << "tq5-sim: --sysinfo takes five values\n";
                return 2;
            }
            // Out-of-range values are clamped and not refused: 20000 becomes 16383 and -5 becomes
            // 0.
            for (int k = 0; k < 5; ++k)
                identity.systemInfo[(size_t) k] = (juce::uint16) juce::jlimit (0, 16383, parts[k].getIntValue());
        }
        else if (opt == "--lose" && needsValue (value) && isNumber (value))
            knobs.loseRequests = value.getIntValue();
        else if (opt == "--drop" && needsValue (value) && isNumber (value))
            knobs.dropReplies = value.getIntValue();
        else if (opt == "--delay" && needsValue (value) && isNumber (value))
            knobs.replyDelayMs = (juce::uint32) value.getIntValue();
        else if (opt == "--late" && needsValue (value) && splitPair (value, a, b = 3500))
        {
            // The "b = 3500" in the condition runs before splitPair and passes b itself on, so b
            // holds either the default or the number typed after the colon. The other pair options
            // work the same way.
            knobs.lateReplies = a;
            knobs.lateReplyMs = (juce::uint32) b;
        }
        else if (opt == "--corrupt" && needsValue (value) && isNumber (value))
            knobs.corruptChecksums = value.getIntValue();
        else if (opt == "--fail" && needsValue (value) && splitPair (value, a, b = 14))
        {
            knobs.failRequests = a;
            knobs.failCode = b;
        }
        else if (opt == "--refuse-inserts" && needsValue (value) && splitPair (value, a, b = 2))
        {
            // Held apart from the knobs because main hands these two to the unit through
            // refuseNextInserts.
            insertRefusals = a;
            insertRefusalStatus = b;
        }
        else if (opt == "--truncate" && needsValue (value) && splitPair (value, a, b = 1))
        {
            knobs.truncateDumps = a;
            // At least one message is kept, so "--truncate 2:0" acts like "--truncate 2:1".
            knobs.truncateKeepFrames = juce::jmax (1, b);
        }
        else if (opt == "--garbage" && needsValue (value) && isNumber (value))
            knobs.garbageBytes = value.getIntValue();
        else if (opt == "--split" && needsValue (value) && splitPair (value, a, b = 0))
        {
            knobs.splitChunkBytes = a;
            knobs.splitGapMs = (juce::uint32) b;
        }
        else if (opt == "--oversize" && needsValue (value) && splitPair (value, a, b = 5000))
        {
            knobs.oversizedFrames = a;
            // Clamped to between 8 and 1,048,576 bytes; "--oversize 1:3" sends a frame size of 8.
            knobs.oversizedFrameBytes = juce::jlimit (8, 1 << 20, b);
        }
        else if (opt == "--close-after" && needsValue (value) && isNumber (value))
            knobs.closeAfterBytes = value.getIntValue();
        else if (opt == "--replug" && needsValue (value) && isNumber (value))
            replugMs = value.getIntValue();
        else if (opt == "--baud" && needsValue (value) && isNumber (value))
            knobs.baudRate = value.getIntValue();
        else if (opt == "--silent-from" && needsValue (value) && isNumber (value))
            knobs.silentFromMessage = value.getIntValue();
        else if (opt == "--refuse-message" && needsValue (value) && splitPair (value, a, b = 19))
        {
            knobs.refuseMessage = a;
            knobs.refuseMessageCode = juce::jlimit (0, 127, b);
        }
        else if (opt == "--close-after-message" && needsValue (value) && isNumber (value))
            knobs.closeAfterMessage = value.getIntValue();
        else if (opt == "--programming-ms" && needsValue (value) && isNumber (value))
            knobs.programmingDelayMs = (juce::uint32) value.getIntValue();
        else if (opt == "--reboot-ms" && needsValue (value) && isNumber (value))
            knobs.rebootMs = (juce::uint32) value.getIntValue();
        else if (opt == "--only" && needsValue (value) && splitPair (value, a, b = -1))
        {
            // "--only 1:155" stores opcode 1 and command 155. "--only 1" leaves the command at -1,
            // which cannot be typed and so stands for no particular command.
            knobs.onlyOpcode = juce::jlimit (0, 127, a);
            knobs.onlyCommand = b;
        }
        else
        {
            std::cerr << "tq5-sim: bad option " << opt << (value.isNotEmpty() ? " " + value : juce::String()) << "\n"
                      << "Try tq5-sim --help\n";
            // Usage errors end with 2, which a script can tell from the 1 that main returns when
            // the pty cannot be opened.
            return 2;
        }
    }
    return -1;
}

} // namespace

int main (int argc, char* argv[])
{
    // Declared before the server that is built on it, so it is destroyed after the server.
    sim::SimulatedUnit unit;
    Options options;
    options.identity = unit.getIdentity();
    options.knobs = unit.getFaultKnobs();
    // Comes before the setters and the pty, so --help or a bad option ends the program with
    // nothing opened.
    if (const auto exitCode = parseOptions (argc, argv, options); exitCode >= 0)
        return exitCode;
    const auto& identity = options.identity;
    const auto& knobs = options.knobs;
    const auto& link = options.link;
    const auto& deviceName = options.deviceName;
    const auto replugMs = options.replugMs;
    const auto verbose = options.verbose;

    // All settings go in before the server starts, so the first request already meets them.
    unit.setIdentity (identity);
    unit.setFaultKnobs (knobs);
    unit.refuseNextInserts (options.insertRefusals, options.insertRefusalStatus);
    // An empty name counts as not given and leaves the unit's own.
    if (deviceName.isNotEmpty())
        unit.setDeviceName (deviceName);
    unit.setCpuLoad (options.cpuLoad);
    unit.setCpuLimitState (options.cpuLimit ? 1 : 0);
    unit.setCpuThreshold (options.cpuThreshold);
    unit.setNamSlotCount (options.namSlots);
    if (verbose)
        unit.setRequestCallback ([] (const sim::SimRequestLogEntry& e)
                                 { std::cout << e.describe() << std::endl; });

    sim::PtyServer server (unit);
    if (! server.start (link))
    {
        std::cerr << "tq5-sim: " << server.getLastError() << "\n";
        return 1;
    }

    // Installed before the path is printed: a script that waits for that line can then send
    // SIGTERM and still get the orderly stop at the end of main.
    std::signal (SIGINT, onSignal);
    std::signal (SIGTERM, onSignal);

    // std::endl flushes, so a program reading this through a pipe gets the path at once.
    std::cout << server.getSlavePath() << std::endl;
    if (server.getLinkPath().isNotEmpty())
        std::cout << "link " << server.getLinkPath() << std::endl;

    // Each pass serves one pty. Only a close by the fault knob, with --replug given and no stop
    // requested, leads to another.
    for (;;)
    {
        while (! stopRequested && server.isServing())
            std::this_thread::sleep_for (std::chrono::milliseconds (50));

        // A stop request or any other end of serving leaves here; the fault close goes on to the
        // replug step.
        if (! server.wasClosedByFault())
            break;
        std::cout << "closed by fault knob" << std::endl;
        if (replugMs < 0 || stopRequested)
            break;

        // Plugged in again: a new pty, the same link name.
        server.stop();
        // Waits in steps of 10 ms so that a stop is noticed quickly. The time is rounded up to
        // whole steps: "--replug 25" sleeps three times, about 30 ms.
        for (int waited = 0; waited < replugMs && ! stopRequested; waited += 10)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        // The flag is tested first, so no new pty is opened once a stop was asked for.
        if (stopRequested || ! server.start (link))
            break;
        // The new pty may have another path, so it is printed again for clients that do not use
        // the link.
        std::cout << server.getSlavePath() << std::endl;
    }

    // Every way out of the loop comes through here. After a break in the replug step the server
    // has already been stopped once, so stop has to accept a second call.
    server.stop();
    return 0;
}
