/*
 * Uploads firmware, cabinet, foot controller, system and preset data to the simulated unit message
 * by message, and checks each answer and what the unit holds afterwards. Local builders turn a
 * described image into a header, data messages and an end with an XOR; send, sendAll and feed pass
 * them on and return one answer per message, in order. The first tests cover good and faulty
 * images, the reboot and the system file. The later ones set a fault or a delay on the unit before
 * the upload and count transfer messages from one.
 */
#include "SimTestSupport.h"

#include "support/MessageLoop.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <thread>

using namespace simtest;

namespace
{
// Each value is the opcode of the family's header and also the key for getInstalledImage. Data and
// end use the next two opcodes, such as 0x7E and 0x7F for firmware; opKp sends every part under
// 0x04 itself.
constexpr juce::uint8 opFirmware = 0x7D, op6D = 0x6D, opVelkor = 0x5D, opKp = 0x04, opSystem = 0x51;

// Writes v as n 7-bit bytes, lowest first: 600 in three is 58 04 00 (88 + 4 * 128). A 32-bit word
// needs five, as four hold only 28 bits; a larger n would shift by more than the width of v.
void septets (std::vector<juce::uint8>& out, juce::uint32 v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back ((juce::uint8) ((v >> (7 * i)) & 0x7F));
}

/** The unit's test image format: header (model, major, minor, count),
    data messages of at most 256 words, end with the XOR; the foot
    controller's behind its lead and a part byte. */
struct ImageShape
{
    juce::uint8 family = opFirmware;
    int major = 13, minor = 2;
    // 600 words make three data messages of 256, 256 and 88 words, so with header and end an image
    // is five messages.
    int words = 600;
    int targetModel = 17;
    int announced = -1;     // -1: the words sent
    bool breakXor = false;
    bool withEnd = true;
};

std::vector<juce::MidiMessage> imageMessages (const ImageShape& shape)
{
    const bool kp = shape.family == opKp;
    std::vector<juce::MidiMessage> out;
    // part is 0 for the header, 1 for data and 2 for the end. It is added to the opcode, except
    // for the foot controller, where it goes into the payload as a leading 1, 2 or 3.
    const auto message = [&] (int part, std::vector<juce::uint8> payload)
    {
        if (kp)
            payload.insert (payload.begin(), (juce::uint8) (part + 1));
        out.push_back (deviceMessage ((juce::uint8) (kp ? opKp : shape.family + part), payload));
    };
    // The lead makes this image one message longer and moves its header to index 1; code that
    // picks messages by index has to allow for that.
    if (kp)
        out.push_back (deviceMessage (opKp, { 4, 4, 0, 0 }));

    std::vector<juce::uint8> header { (juce::uint8) shape.targetModel, (juce::uint8) shape.major, (juce::uint8) shape.minor };
    septets (header, (juce::uint32) (shape.announced >= 0 ? shape.announced : shape.words), 3);
    message (0, header);

    juce::uint32 x = 0;
    for (int at = 0; at < shape.words; at += 256)
    {
        const int n = juce::jmin (256, shape.words - at);
        std::vector<juce::uint8> data;
        septets (data, (juce::uint32) n, 2);
        for (int i = 0; i < n; ++i)
        {
            // The product wraps at 32 bits. The multiplier is odd, so no two indices give the same
            // word, and the high bits get used, which tests the fifth septet too.
            const auto w = (juce::uint32) (at + i) * 2654435761u;
            x ^= w;
            septets (data, w, 5);
        }
        message (1, data);
    }
    if (shape.withEnd)
    {
        std::vector<juce::uint8> end;
        // Flipping the lowest bit spoils only the image's XOR; the end message itself is still
        // well formed and reaches the image check.
        septets (end, shape.breakXor ? x ^ 1u : x, 5);
        message (2, end);
    }
    return out;
}

// Unlike image words, the bytes of a system file travel as they are, one per data byte, so each
// must be below 0x80. The count in each data message and the XOR are over bytes. An empty file
// gives just a header and an end.
std::vector<juce::MidiMessage> systemMessages (const std::vector<juce::uint8>& bytes)
{
    std::vector<juce::MidiMessage> out;
    std::vector<juce::uint8> header;
    septets (header, (juce::uint32) bytes.size(), 3);
    out.push_back (deviceMessage (0x51, header));
    juce::uint32 x = 0;
    for (size_t at = 0; at < bytes.size(); at += 1024)
    {
        const auto n = juce::jmin<size_t> (1024, bytes.size() - at);
        std::vector<juce::uint8> data;
        septets (data, (juce::uint32) n, 2);
        for (size_t i = 0; i < n; ++i)
        {
            data.push_back (bytes[at + i]);
            x ^= bytes[at + i];
        }
        out.push_back (deviceMessage (0x52, data));
    }
    std::vector<juce::uint8> end;
    septets (end, x, 5);
    out.push_back (deviceMessage (0x53, end));
    return out;
}

/** What one message got back: -2 nothing, -1 something other than one 0x64, else its result. */
struct Answer
{
    int result = -2;
    int opcodeAnswered = -1;
};

Answer send (sim::SimulatedUnit& unit, const juce::MidiMessage& m)
{
    const auto replies = unit.request (m);
    Answer a;
    if (replies.empty())
        return a;
    SysExResponse r;
    // The count is tested first, so parseResponse sees only a lone reply.
    if (replies.size() != 1 || ! parseResponse (replies[0], r))
    {
        a.result = -1;
        return a;
    }
    a.result = r.result;
    a.opcodeAnswered = r.opcode;
    return a;
}

// Returns one answer per message, silent ones included, so answers[i] belongs to messages[i].
std::vector<Answer> sendAll (sim::SimulatedUnit& unit, const std::vector<juce::MidiMessage>& messages)
{
    std::vector<Answer> out;
    for (const auto& m : messages)
        out.push_back (send (unit, m));
    return out;
}

juce::MidiMessage versionQuery()
{
    return deviceMessage (0x08);
}

/** The firmware the version reply reports, or -1 when nothing answers. */
int reportedVersion (sim::SimulatedUnit& unit)
{
    // This is a real request: it adds an entry to the unit's request log, which matters to tests
    // that index the log.
    const auto replies = unit.request (versionQuery());
    if (replies.empty())
        return -1;
    const auto* b = replies[0].getRawData();
    // Byte 6 is the major number, whose beta bit the mask removes, and byte 7 the minor: 13 and 2
    // give 1302.
    return (b[6] & 0x3F) * 100 + b[7];
}
} // namespace

TEST (SimImages, EveryMessageOfAnImageIsAnsweredWith0x64AndAWholeImageIsInstalled)
{
    const juce::uint8 families[] = { opFirmware, op6D, opVelkor, opKp };
    for (const auto family : families)
    {
        SCOPED_TRACE ((int) family);
        sim::SimulatedUnit unit;
        // Without a reboot wait the version can be read right after the end message.
        unit.setRebootTime (0);
        ImageShape shape;
        shape.family = family;
        const auto messages = imageMessages (shape);
        const auto answers = sendAll (unit, messages);

        for (size_t i = 0; i < messages.size(); ++i)
        {
            const bool lead = family == opKp && i == 0;
            if (lead)
            {
                EXPECT_EQ (answers[i].result, -2) << "the foot controller's lead is never answered";
                continue;
            }
            EXPECT_EQ (answers[i].result, 0) << "message " << i;
            // Byte 5 of a message is its opcode, and the answer has to name the message it belongs
            // to.
            EXPECT_EQ (answers[i].opcodeAnswered, messages[i].getRawData()[5]) << "message " << i;
        }

        const auto image = unit.getInstalledImage (family);
        ASSERT_TRUE (image.present);
        EXPECT_EQ (image.major, 13);
        EXPECT_EQ (image.minor, 2);
        EXPECT_EQ ((int) image.words.size(), shape.words);
        EXPECT_EQ (image.installs, 1);
        // Only a firmware image changes what the unit runs.
        EXPECT_EQ (reportedVersion (unit), family == opFirmware ? 1302 : 1200);
    }
}

TEST (SimImages, TheUnitIsSilentWhileItRebootsThenReportsTheImagesVersion)
{
    const auto rebootMs = (juce::uint32) (300 * testsupport::timeScale());
    sim::SimulatedUnit unit;
    unit.setRebootTime (rebootMs);
    const auto messages = imageMessages ({});
    const auto answers = sendAll (unit, messages);
    ASSERT_EQ (answers.back().result, 0);
    // Taken once the end has been answered, as the starting point for both the deadline and the
    // lower bound below.
    const auto endAt = platform::getMillisecondCounter();

    EXPECT_TRUE (unit.isRebooting());
    EXPECT_EQ (reportedVersion (unit), -1);
    // The version query just sent is the newest entry: a rebooting unit logs what it does not
    // answer.
    const auto log = unit.getRequestLog();
    EXPECT_TRUE (log.back().lost) << log.back().describe();
    EXPECT_EQ (unit.getIdentity().firmwareMajor, 12) << "the old firmware runs until the reboot is over";

    // The new version is the event; the reboot's length is its lower bound.
    int version = -1;
    // The budget on top of the reboot time only limits how long a failing run polls; version then
    // stays -1 and the check below reports it.
    const auto deadline = endAt + rebootMs + (juce::uint32) testsupport::waitBudgetMs();
    while (version < 0 && platform::getMillisecondCounter() < deadline)
    {
        version = reportedVersion (unit);
        if (version < 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    EXPECT_EQ (version, 1302);
    EXPECT_GE (platform::getMillisecondCounter() - endAt, rebootMs);
    EXPECT_FALSE (unit.isRebooting());
    EXPECT_EQ (unit.getIdentity().firmwareMajor, 13);
}

TEST (SimImages, APartialOrFaultyImageInstallsNothing)
{
    struct Case
    {
        const char* what;
        ImageShape shape;
        int failingMessage;   // from the end: 1 the last message sent
        int result;
    };
    ImageShape partial;
    // 900 words are announced and 600 sent, so each data message fits and the end is what gets
    // refused.
    partial.announced = 900;
    ImageShape badXor;
    badXor.breakXor = true;
    ImageShape otherModel;
    otherModel.targetModel = 16;
    ImageShape pastAnnounced;
    // The message checked is the last data message. Its 88 words pass the announced 300 whether or
    // not the 256 before it were counted: 344 or 600.
    pastAnnounced.announced = 300;
    ImageShape kpPartial;
    kpPartial.family = opKp;
    kpPartial.announced = 900;
    ImageShape velkorBadXor;
    velkorBadXor.family = opVelkor;
    velkorBadXor.breakXor = true;
    const Case cases[] = {
        { "fewer words than announced", partial, 1, 18 },
        { "a bad image checksum", badXor, 1, 19 },
        { "an image for another model", otherModel, 0, 30 },
        { "more words than announced", pastAnnounced, 2, 18 },
        { "a partial foot controller image", kpPartial, 1, 18 },
        { "a Velkor cabinet with a bad checksum", velkorBadXor, 1, 19 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        sim::SimulatedUnit unit;
        unit.expectRefusals(); // it sends what a unit refuses
        unit.setRebootTime (0);
        const auto messages = imageMessages (c.shape);
        const auto answers = sendAll (unit, messages);
        // Zero stands for the header, which is index 1 behind a foot controller's lead and index 0
        // otherwise. Other values count back from the end: of five messages, 1 is index 4 and 2 is
        // index 3.
        const size_t failing = c.failingMessage == 0 ? (c.shape.family == opKp ? 1u : 0u) : messages.size() - (size_t) c.failingMessage;
        EXPECT_EQ (answers[failing].result, c.result);
        // Log and message indices match because nothing else has been requested from this unit
        // yet.
        EXPECT_TRUE (unit.getRequestLog()[failing].refused);
        EXPECT_FALSE (unit.getInstalledImage (c.shape.family).present);
        EXPECT_FALSE (unit.isRebooting());
        EXPECT_EQ (reportedVersion (unit), 1200);
    }
}

TEST (SimImages, DataWithoutAHeaderIsRefusedAsTheUnitIsNotReady)
{
    const auto messages = imageMessages ({});
    ImageShape kp;
    kp.family = opKp;
    auto kpWithoutLead = imageMessages (kp);
    // With the lead gone, the first message left is the image header, which the unit must refuse
    // on its own.
    kpWithoutLead.erase (kpWithoutLead.begin());

    for (const auto& [what, first] : { std::pair { "firmware data first", messages[1] },
                                       std::pair { "foot controller firmware without its lead", kpWithoutLead[0] } })
    {
        SCOPED_TRACE (what);
        sim::SimulatedUnit unit;
        unit.expectRefusals(); // it sends what a unit refuses
        EXPECT_EQ (send (unit, first).result, 20);
        EXPECT_TRUE (unit.getRequestLog().back().refused);
    }
}

TEST (SimImages, ASystemFileRestoredIsWhatTheNextBackupSends)
{
    sim::SimulatedUnit unit;
    std::vector<juce::uint8> bytes (2100);
    // The mask keeps each byte below 0x80, since the file is sent without septet packing.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (juce::uint8) ((i * 5) & 0x7F);
    const auto messages = systemMessages (bytes);
    for (const auto& a : sendAll (unit, messages))
        EXPECT_EQ (a.result, 0);
    EXPECT_EQ (unit.getSystemFile(), bytes);
    EXPECT_EQ (unit.getInstalledImage (opSystem).installs, 1);

    // A backup: header with the length, ceil (length / 1024) data messages, end.
    const auto replies = unit.request (deviceMessage (0x43));
    // 2100 bytes need three data messages (1024, 1024 and 52), plus header and end.
    ASSERT_EQ (replies.size(), 5u);
    EXPECT_EQ (replies.front().getRawData()[5], 0x51);
    EXPECT_EQ (replies.back().getRawData()[5], 0x53);
    const auto* h = replies.front().getRawData();
    // The length comes as three septets, lowest first: 52, 16, 0 is 52 + 16 * 128 = 2100.
    EXPECT_EQ (h[6] | (h[7] << 7) | (h[8] << 14), 2100);

    // Sent back as it came, it restores the same file.
    std::vector<juce::MidiMessage> again (replies.begin(), replies.end());
    for (const auto& a : sendAll (unit, again))
        EXPECT_EQ (a.result, 0);
    EXPECT_EQ (unit.getSystemFile(), bytes);
}

namespace
{
/** Each message through the unit's byte input, with the reply's timing and transport. */
std::vector<sim::SimReply> feed (sim::SimulatedUnit& unit, const std::vector<juce::MidiMessage>& messages)
{
    std::vector<sim::SimReply> out;
    for (const auto& m : messages)
    {
        auto replies = unit.receiveBytes (m.getRawData(), (size_t) m.getRawDataSize());
        // An unanswered message gets an empty reply as a placeholder, so that replies[i] stays in
        // step with messages[i].
        out.push_back (replies.empty() ? sim::SimReply() : replies.front());
    }
    return out;
}

int resultOf (const sim::SimReply& reply)
{
    SysExResponse r;
    const auto messages = reply.messages();
    // -2 covers both no reply and a reply that is not one parseable response; send keeps these two
    // apart.
    return messages.size() == 1 && parseResponse (messages[0], r) ? r.result : -2;
}
} // namespace

TEST (SimTransferKnobs, EachCountedKnobActsFromMessageKOfTheTransferOnly)
{
    // A firmware image of five messages (header, three data, end), with an
    // identity poll before it that the knobs do not count.
    enum class Knob { silence, refuse, close };
    // k counts transfer messages from one: 1 is the header, 2 to 4 are data and 5 is the end. code
    // is used only by the refuse knob, and installed tells whether the image must be there after
    // all five were sent.
    struct Case
    {
        const char* what;
        Knob knob;
        int k, code;
        bool installed;
    };
    // A close still ends with an installed image: closeAfter is only a mark on the reply, and feed
    // goes on handing the remaining messages to the unit.
    const Case cases[] = {
        { "silent from the second data message", Knob::silence, 3, 0, false },
        { "silent from the end", Knob::silence, 5, 0, false },
        { "data refused: image size incorrect", Knob::refuse, 3, 18, false },
        { "header refused: bad image checksum", Knob::refuse, 1, 19, false },
        { "header refused: not ready", Knob::refuse, 1, 20, false },
        { "header refused: already current", Knob::refuse, 1, 25, false },
        { "end refused: flash write failed", Knob::refuse, 5, 28, false },
        { "header refused: not compatible", Knob::refuse, 1, 30, false },
        { "closed after the second data message", Knob::close, 3, 0, true },
        { "closed after the end", Knob::close, 5, 0, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        sim::SimulatedUnit unit;
        unit.setRebootTime (0);
        if (c.knob == Knob::silence)
            unit.silenceFromTransferMessage (c.k);
        else if (c.knob == Knob::refuse)
            unit.refuseTransferMessage (c.k, c.code);
        else
            unit.closeAfterTransferMessage (c.k);
        // A refusal that leaves the image short makes the unit refuse its end.
        unit.expectRefusals (c.knob == Knob::refuse && c.k < 5);

        EXPECT_EQ (reportedVersion (unit), 1200) << "identity polls are not transfer messages";
        const auto messages = imageMessages ({});
        ASSERT_EQ (messages.size(), 5u);
        const auto replies = feed (unit, messages);
        const auto log = unit.getRequestLog();
        // The version poll takes entry 0, so transfer message i is log[i] but replies[i - 1].
        ASSERT_EQ (log.size(), 6u);

        for (int i = 1; i <= 5; ++i)
        {
            const auto& reply = replies[(size_t) i - 1];
            const auto& entry = log[(size_t) i];
            SCOPED_TRACE (entry.describe());
            if (c.knob == Knob::silence)
            {
                EXPECT_EQ (entry.lost, i >= c.k);
                EXPECT_EQ (reply.frames.empty(), i >= c.k);
            }
            if (c.knob == Knob::refuse && i == c.k)
            {
                EXPECT_EQ (resultOf (reply), c.code);
                EXPECT_TRUE (entry.refused && entry.byFaultKnob);
            }
            // Answers behind a refused message are left unchecked, because they depend on what was
            // lost: without message 3, only 344 of the 600 words are there when the end comes.
            if (c.knob == Knob::refuse && i < c.k)
            {
                EXPECT_EQ (resultOf (reply), 0);
            }
            EXPECT_EQ (reply.closeAfter, c.knob == Knob::close && i == c.k);
        }
        // The message at which silence begins is still counted, the ones behind it are not: k = 3
        // gives 3.
        EXPECT_EQ (unit.getTransferMessageCount(), c.knob == Knob::silence ? c.k : 5) << "a silent unit counts nothing it did not hear";
        EXPECT_EQ (unit.getInstalledImage (opFirmware).present, c.installed);
        EXPECT_EQ (reportedVersion (unit), c.knob == Knob::silence ? -1 : c.installed ? 1302 : 1200)
            << "silence lasts until the knob is set again";
    }
}

TEST (SimTransferKnobs, ARefusedPresetOfABankLeavesItsSlotAsItWasAndTheRestArrive)
{
    sim::SimulatedUnit unit;
    // Taken before the upload, as the state the refused preset must leave behind.
    const auto before = unit.getPresetImage (128);
    std::vector<juce::MidiMessage> bank;
    for (int n = 0; n < 2; ++n)
    {
        juce::MidiMessage m;
        std::vector<juce::uint16> values (2048, (juce::uint16) (100 + n));
        // Bank 1, preset n, is read back below as preset 128 + n.
        buildPresetHeader (&m, { 1, (juce::uint16) n, (juce::uint16) values.size() }, 17);
        bank.push_back (m);
        juce::uint32 sum = 0;
        for (size_t start = 0; start < values.size(); start += 1024)
        {
            PresetDataChunk chunk;
            chunk.count = 1024;
            // The length is in bytes: 1024 values of 16 bits.
            chunk.values.append (values.data() + start, 2048);
            buildPresetData (&m, chunk, 17);
            bank.push_back (m);
            for (size_t i = start; i < start + 1024; ++i)
                sum ^= values[i];
        }
        // An even number of equal values cancels out, so sum is 0 for both presets.
        buildPresetEnd (&m, sum, 17);
        bank.push_back (m);
    }
    // Each preset is four messages (header, two data, end), so message 4 is replies[3] and the
    // second preset starts at message 5.
    unit.refuseTransferMessage (4, 28);   // the first preset's end
    const auto replies = feed (unit, bank);
    EXPECT_EQ (resultOf (replies[3]), 28);
    EXPECT_EQ (unit.getPresetImage (128), before);
    EXPECT_EQ (unit.getPresetImage (129), std::vector<juce::uint16> (2048, 101));
}

TEST (SimTransferKnobs, TheEndOfEveryUploadIsAnsweredAfterTheProgrammingDelay)
{
    // One unit takes all three uploads in turn, so the delay has to hold for each of them and not
    // just the first.
    sim::SimulatedUnit unit;
    unit.setRebootTime (0);
    unit.setProgrammingDelay (700);
    ImageShape kp;
    kp.family = opKp;
    const std::pair<const char*, std::vector<juce::MidiMessage>> uploads[] = {
        // Firmware last: the unit reboots after it.
        { "foot controller firmware", imageMessages (kp) },
        { "system file", systemMessages (std::vector<juce::uint8> (1500, 3)) },
        { "firmware", imageMessages ({}) },
    };
    for (const auto& [what, messages] : uploads)
    {
        SCOPED_TRACE (what);
        const auto replies = feed (unit, messages);
        for (size_t i = 0; i < replies.size(); ++i)
        {
            // The foot controller's lead gets no reply, so there is no delay to check for it.
            if (! replies[i].frames.empty())
            {
                EXPECT_EQ (replies[i].delayMs, i + 1 == replies.size() ? 700u : 0u) << "message " << i;
            }
        }
    }
}
