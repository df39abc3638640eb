// The tool dialog's transfers against the simulated unit in-process, on a
// clock the test steps: how a send ends and what it reports and marks as
// changed, the controls it leaves, a connection lost under it, the backup
// loop's repeats, cancel and failure ends and the files it writes.
#include "firmware_tool/ToolDialogRig.h"

#include "sim/SimCodec.h"

#include <gtest/gtest.h>

using tooltest::ToolDialogRig;

namespace
{
// Model number put into the frames built here. The last test passes the same 17 to
// requestDeviceInfo, and the other-model test sets its unit to 16 to get a mismatch.
constexpr juce::uint8 tq5 = 17;

// The rows below append the wording of the unit's result code to this prefix, so a refusal is
// checked together with its reason.
const juce::String refusedText = "The connected device returned the following error status:\n";
const juce::String noResponseText
    = "No response received.\nPlease ensure the device is connected and powered on, then try again.";

juce::MemoryBlock join (const std::vector<juce::MemoryBlock>& frames)
{
    juce::MemoryBlock out;
    for (const auto& f : frames)
        out.append (f.getData(), f.getSize());
    return out;
}

// The last value carries the index, so neighbouring presets differ: i = 0 gives 7, 8, 9, 100 and i
// = 2 gives 7, 8, 9, 102. A preset stored in the wrong slot then fails the comparison.
std::vector<juce::uint16> presetValues (int i) { return { 7, 8, 9, (juce::uint16) (100 + i) }; }

/** Presets of bank A from slot first on, as a saved file holds them. */
juce::MemoryBlock presetFile (int count, int first = 0)
{
    juce::MemoryBlock out;
    for (int i = 0; i < count; ++i)
    {
        // The slot moves with first but the values depend on i alone: presetFile (3) fills slots 0
        // to 2 with final values 100 to 102, and presetFile (1, 127) puts 100 in slot 127. Callers
        // keep first + count within the 128 slots of a bank.
        const auto dump = join (sim::wire::presetDump (tq5, 0, first + i, presetValues (i)));
        out.append (dump.getData(), dump.getSize());
    }
    return out;
}

/** A firmware image: its header, dataMessages data messages and the end. */
juce::MemoryBlock firmwareFile (int dataMessages)
{
    // Header 0x7D, data 0x7E and end 0x7F come in this order, so firmwareFile (4) holds six
    // messages. All three opcodes lie above the preset ones, which lets the interruption test
    // count both kinds with a single lower bound.
    std::vector<juce::MemoryBlock> frames { sim::wire::frame (tq5, 0x7D, std::vector<juce::uint8> { 1, 2, 3, 4 }) };
    for (int i = 0; i < dataMessages; ++i)
        frames.push_back (sim::wire::frame (tq5, 0x7E, std::vector<juce::uint8> (32, (juce::uint8) i)));
    frames.push_back (sim::wire::frame (tq5, 0x7F, std::vector<juce::uint8> { 0, 0, 0, 0 }));
    return join (frames);
}

bool isPresetUpload (const juce::MidiMessage& m)
{
    // Byte 0 is the SysEx start byte and byte 5 the opcode.
    const auto* d = m.getRawData();
    // The length is tested first, so d[5] is not read from a message too short to have it. A
    // preset takes three of these messages, which makes the fourth message of a bank the first one
    // of its second preset.
    return m.getRawDataSize() > 5 && d[5] >= 0x77 && d[5] <= 0x79;
}

// Gives the slot a stored-preset request asks for, or -1 for any other message. The bank is
// written only on a match, so callers set it before the call and look at it after testing the
// result.
int presetAsked (const juce::MidiMessage& m, int& bank)
{
    sim::wire::PresetRequest r;
    // The checks run left to right: the length guards the opcode read, and the opcode keeps other
    // messages away from the request parser.
    if (m.getRawDataSize() < 6 || m.getRawData()[5] != 0x03
        || ! sim::wire::readPresetRequest (m.getRawData(), m.getRawDataSize(), r))
        return -1;
    bank = r.bank;
    return r.number;
}

juce::Array<juce::File> filesIn (const juce::File& folder)
{
    // The search does not go into subfolders. The order of the result is not relied on: files[0]
    // is used only after the size is known to be 1.
    return folder.findChildFiles (juce::File::findFiles, false, "*");
}
} // namespace

//==============================================================================
TEST (VantrelBotDialog, ABankSendEndsWithItsStatesTextAndMarksOverwrittenPresets)
{
    enum class Act { none, refuse, lose, cancel };
    struct Case
    {
        const char* name;
        // Zero matches no message, because the counter is raised before it is compared and so
        // starts at 1.
        int atMessage;   // 1-based, of the transfer's messages
        Act act;
        juce::String textStart;
        bool presetsChanged;
    };
    // The presets count as changed once one has been sent in full. A refusal at message 1 leaves
    // nothing overwritten, while an end at message 4 comes after the three messages of the first
    // preset.
    const Case cases[] = {
        { "clean", 0, Act::none, "[[heading]]TRANSFER COMPLETE", true },
        { "the first message refused", 1, Act::refuse, refusedText + "Bad image checksum", false },
        { "the fourth message refused", 4, Act::refuse, refusedText + "Bad image checksum", true },
        { "silence from the fourth message", 4, Act::lose, noResponseText, true },
        { "cancelled at the fourth message", 4, Act::cancel,
          "[[heading]]TRANSFER CANCELLED\n\n[[action]]Some presets on your TQ5 have already been overwritten.", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh rig for each row starts the alerts, the changed flags and the unit's memory
        // anew, so no row depends on the one before.
        ToolDialogRig rig;
        ASSERT_TRUE (rig.identify());
        // The file's own dumps name bank A, slots 0 to 2. Finding them at 128 to 130 afterwards
        // shows that the bank chosen in the view decides where they go.
        rig.viewsSeen->bankIndex = 1;   // bank B: presets 128 on
        rig.loadFile (presetFile (3));
        ASSERT_EQ (rig.dialog->fileKind, FILE_PRESET_BANK);

        int uploads = 0;
        rig.beforeRequest = [&] (const juce::MidiMessage& m) {
            // The order matters: the counter is raised only for preset uploads, so identity or
            // other requests passing through do not shift which message is hit.
            if (! isPresetUpload (m) || ++uploads != c.atMessage)
                return true;
            if (c.act == Act::refuse)
            {
                // Armed before the message is let through to the unit, so the refusal falls on
                // this very message and not on the next.
                rig.unit.expectRefusals();
                rig.unit.failNextRequests (1, RESULT_BAD_IMAGE_CHECKSUM);
            }
            if (c.act == Act::cancel)
                rig.dialog->cancelTransfer();
            // False keeps the message from the unit, so it gets no answer. Only the chosen message
            // is held back; a later one would pass.
            return c.act != Act::lose;
        };
        rig.dialog->beginTransfer();
        ASSERT_TRUE (rig.dialog->busy);
        // Waits for both conditions, since the checks below need the transfer ended and its alert
        // shown.
        ASSERT_TRUE (rig.tickUntil ([&] { return ! rig.dialog->busy && ! rig.alerts.isEmpty(); }, 20000));

        ASSERT_EQ (rig.alerts.size(), 1) << rig.alerts.joinIntoString (" | ");
        // Only the start is compared, as further text may follow it. The next test compares the
        // whole text.
        EXPECT_TRUE (rig.alerts[0].startsWith (c.textStart)) << rig.alerts[0];
        EXPECT_EQ (rig.dialog->presetsChanged, c.presetsChanged);
        // A bank send may touch the preset flag alone; the other three would announce changes that
        // did not happen.
        EXPECT_FALSE (rig.dialog->cabsChanged || rig.dialog->firmwareChanged || rig.dialog->namChanged);
        const auto& v = rig.dialog->getView();
        EXPECT_TRUE (v.beginEnabled);
        EXPECT_FALSE (v.cancelEnabled);
        EXPECT_EQ (v.statusText, "");
        if (c.act == Act::none)
            for (int i = 0; i < 3; ++i)
            {
                // Read from the unit itself, so the row proves what was stored and not just what
                // the dialog reported.
                const auto image = rig.unit.getPresetImage (128 + i);
                EXPECT_EQ (image, presetValues (i)) << i;
            }
    }
}

TEST (VantrelBotDialog, CancelIsOfferedOnlyForSendsOfMoreThanOneItem)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock file;
        ToolFileKind kind;
        bool cancelEnabled;
        juce::String endText;
    };
    const Case cases[] = {
        // Saved from slot 127: with its bank byte made the edit buffer's it
        // addresses the edit buffer at 127, 127.
        { "one preset", presetFile (1, 127), FILE_PRESET, false,
          "[[heading]]TRANSFER COMPLETE\n\n{{The file was sent successfully}}\nfile.syx\n\n[[action]]Save the preset on "
          "your TQ5 if you want to keep it." },
        { "a bank", presetFile (2), FILE_PRESET_BANK, true,
          "[[heading]]TRANSFER COMPLETE\n\n{{The file was sent successfully}}\nfile.syx" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ToolDialogRig rig;
        ASSERT_TRUE (rig.identify());
        rig.loadFile (c.file);
        ASSERT_EQ (rig.dialog->fileKind, c.kind);
        // The view is brought up to date by the timer callback, so it is run before the controls
        // are read.
        rig.dialog->timerCallback();
        EXPECT_TRUE (rig.dialog->getView().beginEnabled);

        rig.dialog->beginTransfer();
        // Calling the callback by hand, without the rig's tick, leaves the unit no turn to answer.
        // The transfer is therefore still open when the controls are checked.
        rig.dialog->timerCallback();   // the unit has not answered yet
        const auto& v = rig.dialog->getView();
        EXPECT_TRUE (rig.dialog->busy);
        EXPECT_EQ (v.statusText, "Transferring SysEx...");
        EXPECT_TRUE (v.progressEnabled);
        EXPECT_EQ (v.cancelEnabled, c.cancelEnabled);
        EXPECT_FALSE (v.beginEnabled || v.browseEnabled || v.sendTabEnabled || v.receiveTabEnabled || v.deviceMenuEnabled);
        EXPECT_FALSE (v.versionButtonVisible);

        ASSERT_TRUE (rig.tickUntil ([&] { return ! rig.dialog->busy && ! rig.alerts.isEmpty(); }, 20000));
        // Joining the alerts and comparing the whole string also checks their number: a second
        // alert would add a separator and fail.
        EXPECT_EQ (rig.alerts.joinIntoString (" | "), c.endText);
        // True for the single preset too, even though it went to the edit buffer and still has to
        // be saved on the unit.
        EXPECT_TRUE (rig.dialog->presetsChanged);
    }
}

TEST (VantrelBotDialog, ASendTheConnectionWentUnderIsReportedOnceAsInterrupted)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock file;
        int cutAtMessage;
        juce::String text;
        bool presetsChanged;
    };
    const juce::String lost = "[[heading]]TRANSFER INTERRUPTED\n\nThe connection to your TQ5 was lost before it "
                              "confirmed the transfer.\n\n[[action]]";
    // Firmware is cut at its header, message 1. The bank is cut at message 4, when its first
    // preset has gone over complete, so only that row expects changed presets.
    const Case cases[] = {
        { "firmware", firmwareFile (4), 1, lost + "Reboot your TQ5 before trying the update again.", false },
        { "a bank after its first preset", presetFile (3), 4, lost + "Some presets on your TQ5 have already been overwritten.",
          true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ToolDialogRig rig;
        ASSERT_TRUE (rig.identify());
        rig.loadFile (c.file);
        int messages = 0;
        bool cut = false;
        rig.beforeRequest = [&] (const juce::MidiMessage& m) {
            const auto* d = m.getRawData();
            // The bound takes in preset uploads (0x77 to 0x79) and firmware messages (0x7D to
            // 0x7F), but not requests with low opcodes such as 0x03 or 0x08.
            if (m.getRawDataSize() > 5 && d[5] >= 0x77 && ++messages == c.cutAtMessage)
                cut = true;
            // Once cut, every later message is withheld as well, unlike the single lost message in
            // the first test.
            return ! cut;
        };
        rig.dialog->beginTransfer();
        ASSERT_TRUE (rig.tickUntil ([&] { return cut; }, 20000));
        // Stopped only after the chosen message has gone out unanswered, so the connection is lost
        // with a message in flight.
        rig.midi.stop();
        // Long enough for any time-out of the message in flight.
        rig.tickUntil ([] { return false; }, 5000);

        // The wait above gives a time-out the chance to raise a second alert. An exact match shows
        // the loss is reported once and not followed by the no-response text.
        EXPECT_EQ (rig.alerts.joinIntoString (" | "), c.text);
        EXPECT_FALSE (rig.dialog->busy);
        EXPECT_EQ (rig.dialog->presetsChanged, c.presetsChanged);
        EXPECT_FALSE (rig.dialog->firmwareChanged);
        EXPECT_FALSE (rig.dialog->installWaiting);
    }
}

//==============================================================================
TEST (VantrelBotDialog, ABackupItemThatTimesOutFourTimesEndsWithItsTextAndThePartialFile)
{
    ToolDialogRig rig;
    ASSERT_TRUE (rig.identify());
    rig.selection.bankA = true;
    std::vector<juce::uint32> askedAt;
    bool dropped = false;
    rig.beforeRequest = [&] (const juce::MidiMessage& m) {
        int bank = 0;
        // The bank can be ignored here, as only bank A is selected.
        if (presetAsked (m, bank) == 5)
        {
            askedAt.push_back (platform::getMillisecondCounter());
            // Armed at the first request for slot 5 and not again, so exactly its four tries go
            // unanswered. Arming it on each try would leave drops over for later requests.
            if (! dropped)
                rig.unit.dropNextReplies (4);
            dropped = true;
        }
        return true;
    };
    rig.startBackup();
    EXPECT_TRUE (rig.dialog->busy);
    ASSERT_TRUE (rig.tickUntil ([&] { return ! rig.alerts.isEmpty(); }, 60000));

    // Slots count from 0 and items from 1, so slot 5 is reported as item 6 of 128.
    EXPECT_EQ (rig.alerts.joinIntoString (" | "),
               "Message timeout: Bank A, patch 5 (6 of 128)\nPartial backup file written to disk.");
    ASSERT_EQ (askedAt.size(), 4u);
    // Four tries leave three gaps, each at least the retry wait. Starting at 1 keeps i - 1 in
    // range.
    for (size_t i = 1; i < askedAt.size(); ++i)
        EXPECT_GE (askedAt[i] - askedAt[i - 1], (juce::uint32) VantrelBotDialog::retryWaitMs) << i;
    // Slots 0 to 4 are asked once each and slot 5 four times, nine in all. More would mean the
    // loop went on past the failed item.
    EXPECT_EQ (rig.unit.countRequests (0x03), 5 + 4);

    const auto files = filesIn (rig.receiveFolder);
    ASSERT_EQ (files.size(), 1);
    EXPECT_TRUE (files[0].getFileName().endsWith ("-bank-A-partial.syx")) << files[0].getFileName();
    juce::MemoryBlock expected;
    // The partial file must hold the five presets that arrived, in slot order and byte for byte.
    // Each temporary block lives until the append statement ends, so the pointer into it stays
    // valid.
    for (int i = 0; i < 5; ++i)
        expected.append (join (sim::wire::presetDump (tq5, 0, i, rig.unit.getPresetImage (i))).getData(),
                         join (sim::wire::presetDump (tq5, 0, i, rig.unit.getPresetImage (i))).getSize());
    juce::MemoryBlock written;
    files[0].loadFileAsData (written);
    EXPECT_EQ (written, expected);
    EXPECT_FALSE (rig.dialog->busy);
}

TEST (VantrelBotDialog, ACancelledBackupWritesOnlyWhatArrivedSinceItsLastFile)
{
    struct Case
    {
        const char* name;
        bool nextReplyLost;
        juce::String text;
        int partialFiles;
    };
    // Bank A is already saved when the cancel comes. If bank B's first reply is lost there is
    // nothing new to write; if it arrives, that one preset makes a partial file.
    const Case cases[] = {
        { "nothing since the first file", true, "Backup has been cancelled.", 0 },
        { "a preset since the first file", false, "Backup has been cancelled.\nPartial backup file written to disk.", 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ToolDialogRig rig;
        ASSERT_TRUE (rig.identify());
        rig.selection.bankA = true;
        rig.selection.bankB = true;
        // Bank B's first request, after bank A's file.
        rig.beforeRequest = [&] (const juce::MidiMessage& m) {
            int bank = -1;
            // presetAsked fills in bank before the right-hand side reads it, so the two tests must
            // stay in this order.
            if (presetAsked (m, bank) == 0 && bank == 1)
            {
                // The cancel comes while the request is on its way, so the loop still has a reply
                // or a time-out to wait for before it ends.
                rig.dialog->cancelTransfer();
                if (c.nextReplyLost)
                    rig.unit.dropNextReplies (1);
            }
            return true;
        };
        rig.startBackup();
        ASSERT_TRUE (rig.tickUntil ([&] { return ! rig.alerts.isEmpty(); }, 20000));

        EXPECT_EQ (rig.alerts.joinIntoString (" | "), c.text);
        const auto files = filesIn (rig.receiveFolder);
        int partial = 0;
        for (const auto& f : files)
            partial += f.getFileName().endsWith ("-partial.syx") ? 1 : 0;
        // One file is bank A's complete one; the partial file, if there is one, comes on top.
        EXPECT_EQ (files.size(), 1 + c.partialFiles);
        EXPECT_EQ (partial, c.partialFiles);
        // Bank A's 128 requests and bank B's first. The lost reply is not asked for again once a
        // cancel is pending, and no second slot is requested.
        EXPECT_EQ (rig.unit.countRequests (0x03), 128 + 1);
        EXPECT_FALSE (rig.dialog->busy);
        // A flag left set would carry over into the next backup.
        EXPECT_FALSE (rig.dialog->cancelRequested);
    }
}

TEST (VantrelBotDialog, ABackupStopsAtTheFirstFileItCannotWrite)
{
    ToolDialogRig rig;
    ASSERT_TRUE (rig.identify());
    // The folder cannot be made: a file stands where its parent would be.
    const auto blocker = rig.temp.folder.getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    rig.settings.setFolder (false, blocker.getChildFile ("rcv").getFullPathName());
    rig.selection.bankA = true;
    // A second item after the bank, there to show that the loop does not go on to it once the
    // bank's file has failed.
    rig.selection.singlePreset = 1;
    rig.selection.presetNumber = 300;
    rig.startBackup();
    ASSERT_TRUE (rig.tickUntil ([&] { return ! rig.dialog->busy; }, 20000));
    // Runs on after the end, so that a late alert, a second error sheet or a further request would
    // still be caught.
    rig.tickUntil ([] { return false; }, 500);

    EXPECT_EQ (rig.sheets.size(), 1) << rig.sheets.joinIntoString (" | ");
    EXPECT_FALSE (rig.alerts.contains ("Backup complete.")) << rig.alerts.joinIntoString (" | ");
    // Bank A was received in full before the write failed; the single preset would have raised the
    // count.
    EXPECT_EQ (rig.unit.countRequests (0x03), 128);
    EXPECT_TRUE (rig.dialog->receivedData.isEmpty());
}

TEST (VantrelBotDialog, ABackupOfEveryItemEndsCompleteWithItsFiles)
{
    ToolDialogRig rig;
    ASSERT_TRUE (rig.identify());
    // A name with path parts in it. The file must keep only the x, giving TQ5-x.syx inside the
    // receive folder.
    rig.unit.setStoredPresetName (5, "../../x");
    rig.selection.singlePreset = 1;
    rig.selection.presetNumber = 5;
    rig.selection.bankB = true;
    rig.startBackup();
    ASSERT_TRUE (rig.tickUntil ([&] { return ! rig.alerts.isEmpty(); }, 20000));

    EXPECT_EQ (rig.alerts.joinIntoString (" | "), "Backup complete.");
    const auto files = filesIn (rig.receiveFolder);
    // One file for the single preset and one for bank B.
    EXPECT_EQ (files.size(), 2);
    EXPECT_TRUE (rig.receiveFolder.getChildFile ("TQ5-x.syx").existsAsFile());
    for (const auto& f : files)
    {
        EXPECT_EQ (f.getParentDirectory(), rig.receiveFolder);
        EXPECT_FALSE (f.getFileName().contains ("..")) << f.getFileName();
    }
    // Nothing escaped the receive folder.
    for (const auto& f : rig.temp.folder.findChildFiles (juce::File::findFiles, true, "*.syx"))
        EXPECT_EQ (f.getParentDirectory(), rig.receiveFolder) << f.getFullPathName();
    // The search above covers only what lies below the temporary folder, so the level over it is
    // checked by name.
    EXPECT_FALSE (rig.temp.folder.getParentDirectory().getChildFile ("x.syx").exists());
}

TEST (VantrelBotDialog, ReceivedFilesAreNamedFromTheirDumpAndNumberedWhenTaken)
{
    ToolDialogRig rig;
    rig.receiveFolder.createDirectory();
    // An all-ones slot stands for one with no cab stored, so it has no name to offer and the file
    // falls back to Unnamed.
    std::vector<juce::uint32> emptySlot (64, 0xFFFFFFFFu);
    rig.unit.setStoredPresetName (3, "../../x");
    rig.unit.setCabinetName (2, 1, "Room 1");
    // What the unit itself answers for a request.
    const auto dumpOf = [&] (juce::uint8 opcode, const std::vector<juce::uint8>& payload) {
        // Asks the simulated unit directly, without the dialog, and gathers its reply messages
        // into one block as a received dump would be.
        const auto request = sim::wire::frame (tq5, opcode, payload);
        juce::MemoryBlock out;
        for (const auto& m : rig.unit.request (juce::MidiMessage (request.getData(), (int) request.getSize())))
            out.append (m.getRawData(), (size_t) m.getRawDataSize());
        return out;
    };

    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
        juce::String expected;
        bool createIt;
    };
    // The order of the rows matters: the first two create their files, which pushes the next names
    // to (2) and (3). The third does not, so the last row gets (3) again. Cab 2049 is sent as two
    // 7-bit bytes, low part first: 1 and 16, as 16 * 128 + 1 = 2049. The last block gives its size
    // because it contains a zero byte.
    const Case cases[] = {
        { "an empty cab slot", join (sim::wire::cabDump (tq5, 2048, emptySlot)), "TQ5-Unnamed.syx", true },
        { "the same again", join (sim::wire::cabDump (tq5, 2048, emptySlot)), "TQ5-Unnamed (2).syx", true },
        { "and once more", join (sim::wire::cabDump (tq5, 2048, emptySlot)), "TQ5-Unnamed (3).syx", false },
        { "a named cab", dumpOf (0x19, { 2049 & 0x7F, 2049 >> 7 }), "TQ5-Room 1.syx", false },
        { "a preset named as a path", dumpOf (0x03, { 0, 3, 1 }), "TQ5-x.syx", false },
        { "no maker message", juce::MemoryBlock ("\xF0\x7E\x00\x06\x02\xF7", 6), "TQ5-Unnamed (3).syx", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = rig.dialog->receivedFileName (c.data, "TQ5-");
        EXPECT_EQ (file.getFileName(), c.expected);
        EXPECT_EQ (file.getParentDirectory(), rig.receiveFolder);
        // receivedFileName only picks a free name, so the file has to be made here for the next
        // row to find the name taken.
        if (c.createIt)
        {
            ASSERT_TRUE (file.create().wasOk());
        }
    }
}

//==============================================================================
TEST (VantrelBotDialog, AUnitOfAnotherModelIsAskedOnceAndAPendingFileWaitsTheFullTime)
{
    ToolDialogRig rig;
    sim::SimIdentity identity;
    identity.model = 16;
    // Set before the first tick, so the first identity answer already carries the other model.
    rig.unit.setIdentity (identity);
    const auto path = rig.temp.folder.getChildFile ("p.syx");
    ASSERT_TRUE (path.replaceWithData (presetFile (1).getData(), presetFile (1).getSize()));

    // Valid information means only that the unit has answered; deviceMatches stays false for this
    // model.
    ASSERT_TRUE (rig.tickUntil ([&] { return rig.dialog->deviceInfoValid; }, 5000));
    rig.dialog->requestLoadFile (path.getFullPathName());
    const auto asked = platform::getMillisecondCounter();
    ASSERT_TRUE (rig.dialog->pendingFile);
    // The file must still be pending at 4900 ms, and must be given up within the next 1000 ms but
    // not before pendingFileWaitMs. A mismatch already known does not shorten the wait.
    rig.tickUntil ([&] { return platform::getMillisecondCounter() - asked >= 4900; }, 6000);
    EXPECT_TRUE (rig.dialog->pendingFile);
    EXPECT_FALSE (rig.dialog->deviceMatches);
    ASSERT_TRUE (rig.tickUntil ([&] { return ! rig.dialog->pendingFile; }, 1000));
    EXPECT_GE (platform::getMillisecondCounter() - asked, (juce::uint32) VantrelBotCore::pendingFileWaitMs);
    // A single identity request over the whole wait: an answer from the wrong model is not a
    // reason to ask again.
    EXPECT_EQ (rig.unit.countRequests (0x08), 1);
    EXPECT_TRUE (rig.dialog->deviceText.isEmpty());
}

TEST (VantrelBotDialog, TheRecordFollowsModeAndConnection)
{
    ToolDialogRig rig;
    ASSERT_TRUE (rig.identify());
    // Taken once and read after later ticks, so the test relies on getView returning a reference
    // to one record that is updated in place.
    const auto& v = rig.dialog->getView();
    EXPECT_EQ (v.modeDescription, "Send files from your computer.");
    EXPECT_EQ (v.stepTwoHeading, "CHOOSE A FILE TO SEND");
    EXPECT_EQ (v.stepThreeHeading, "SEND THE FILE");
    EXPECT_EQ (v.deviceMenuText, "TQ5");
    EXPECT_TRUE (v.connectionMarkVisible && v.inputMarkVisible && v.outputMarkVisible);
    EXPECT_TRUE (v.browseEnabled);
    EXPECT_FALSE (v.beginEnabled);   // no file yet
    EXPECT_EQ (rig.dialog->deviceText, "TQ5 12.00");

    rig.dialog->selectReceiveMode();
    rig.tick();
    EXPECT_EQ (v.modeDescription, "Receive files on your computer.");
    EXPECT_EQ (v.stepTwoHeading, "CHOOSE WHERE TO SAVE FILES");
    EXPECT_EQ (v.stepThreeHeading, "RECEIVE FILES");
    EXPECT_EQ (v.statusText, "Ready to receive. Click Begin to continue.");
    EXPECT_EQ (v.pathText, rig.receiveFolder.getFullPathName());
    EXPECT_TRUE (v.beginEnabled);

    // In receive mode this opens the backup panel in place of the main controls; the secondary
    // click below closes it again.
    rig.dialog->beginTransfer();
    rig.dialog->timerCallback();
    EXPECT_TRUE (v.backupPanelShown);
    EXPECT_FALSE (v.mainControlsVisible || v.statusVisible || v.connectionMarkVisible);
    rig.dialog->secondaryClicked();
    rig.dialog->timerCallback();
    EXPECT_TRUE (v.mainControlsVisible);

    rig.dialog->setDraggingFile (true);
    rig.dialog->timerCallback();
    EXPECT_EQ (v.statusText, "Drop the file to choose it.");

    // With the connection gone, the marks and controls must go dark and the device information
    // must no longer count as valid.
    rig.midi.stop();
    rig.tick();
    EXPECT_FALSE (v.inputMarkVisible || v.outputMarkVisible || v.browseEnabled || v.beginEnabled);
    EXPECT_FALSE (rig.dialog->deviceInfoValid);
}

TEST (VantrelBotDialog, TheStatusLineOfABackupCountsRepliesButForTheSystemFile)
{
    struct Case
    {
        const char* name;
        std::function<void (BackupSelection&)> choose;
        juce::String text;
    };
    // The count is of replies and starts at 0 of 10 for the one preset. The system file's line has
    // no count.
    const Case cases[] = {
        { "one stored preset", [] (BackupSelection& s) { s.singlePreset = 1; s.presetNumber = 7; }, "Now receiving Preset (0 of 10)" },
        { "the system file", [] (BackupSelection& s) { s.system = true; }, "Now receiving System + Global Blocks + KP" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ToolDialogRig rig;
        ASSERT_TRUE (rig.identify());
        c.choose (rig.selection);
        rig.startBackup();
        rig.dialog->timerCallback();   // before the unit answers
        const auto& v = rig.dialog->getView();
        EXPECT_EQ (v.statusText, c.text);
        EXPECT_TRUE (v.statusVisible && v.cancelEnabled && v.progressEnabled);
        EXPECT_FALSE (v.beginEnabled || v.receiveTabEnabled || v.sendTabEnabled);

        // The cancel only marks the backup as ending. The line keeps its text with the note added
        // until the open request is settled.
        rig.dialog->cancelTransfer();
        rig.dialog->timerCallback();
        EXPECT_EQ (v.statusText, c.text + " (Cancel pending)");
        ASSERT_TRUE (rig.tickUntil ([&] { return ! rig.dialog->busy && ! rig.alerts.isEmpty(); }, 10000));
        // One more callback after the end, because the status line is renewed there.
        rig.dialog->timerCallback();
        EXPECT_EQ (v.statusText, "Ready to receive. Click Begin to continue.");
    }
}

TEST (VantrelBotDialog, TheEyesBlinkWithTrafficEachStateHeldOver49Ms)
{
    ToolDialogRig rig;
    ASSERT_TRUE (rig.identify());
    // Without traffic they end dark, whatever was lit or waiting before: lit,
    // then a waiting received flag and a waiting sent flag each light them
    // for one state, so six states see them dark. What the last tick queued
    // is sent first: the link's thread marks its traffic when it sends, which
    // a loaded machine may do in the middle of the ticks.
    ASSERT_TRUE (rig.settle());
    for (int k = 0; k < 6; ++k)
    {
        // Longer than the 49 ms a state is held, so each pass may change the state.
        rig.clock.advance (60);
        rig.dialog->timerCallback();
        ASSERT_TRUE (rig.settle());
    }
    ASSERT_FALSE (rig.dialog->getView().eyesVisible);

    struct Step
    {
        juce::uint32 advanceMs;
        bool traffic;
        bool visible;
    };
    // Times add up from row to row. Two exchanges mark sent and received twice each, yet the eyes
    // light three times, in rows 1, 5 and 7: the sent flag from row 1 is still unread when row 2
    // sets it again, and counts once.
    const Step steps[] = {
        { 30, true, true },     // dark for long: traffic lights them
        { 30, true, true },     // lit for 30 ms: they stay lit, the traffic waits
        { 30, false, false },   // lit for 60 ms: dark
        { 30, false, false },   // dark for 30 ms: the waiting traffic waits on
        { 30, false, true },    // dark for 60 ms: the received flag lights them
        { 60, false, false },
        { 60, false, true },    // the sent flag, not read while the received one was
        { 60, false, false },
        { 60, false, false },   // no traffic left: they stay dark
    };
    int i = 0;
    for (const auto& s : steps)
    {
        SCOPED_TRACE (i++);
        // Time moves before the traffic and the callback, so each row's result is judged at the
        // end of its own interval.
        rig.clock.advance (s.advanceMs);
        if (s.traffic)
        {
            // A request goes out and is answered (no message loop runs
            // here, so only these calls of the tick are made).
            rig.dialog->requestDeviceInfo (17);
            // Settled first so that the queued request has reached the outbound side before it is
            // collected, and again after the replies so that they are marked as received before
            // the callback looks.
            rig.settle();
            juce::MidiBuffer out;
            rig.midi.takeOutbound (out);
            for (const auto meta : out)
                for (const auto& reply : rig.unit.request (meta.getMessage()))
                    rig.midi.addInbound (reply);
            rig.settle();
        }
        // Called once per row, since each call may change the state and use up a waiting flag.
        rig.dialog->timerCallback();
        EXPECT_EQ (rig.dialog->getView().eyesVisible, s.visible);
    }
}
