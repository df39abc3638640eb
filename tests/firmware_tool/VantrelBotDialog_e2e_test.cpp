// The tool dialog's sends end to end: the simulated unit on a pty, the
// transport on its path, the dialog's own 100 ms tick. Every plan runs clean,
// with the unit silent from message 3, refusing message 3 with the row's
// code, and closing the pty after message 3; each run checks the text
// posted, the changed-content flags and what the unit then holds.
#include "firmware_tool/ToolDialogRig.h"
#include "firmware_tool/ToolTestFiles.h"

#include "sim/SimCodec.h"
#include "support/SimUnitsOnPtys.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
constexpr juce::uint8 tq5 = 17;

const juce::String refusedText = "The connected device returned the following error status:\n";
const juce::String noResponseText
    = "No response received.\nPlease ensure the device is connected and powered on, then try again.";
const juce::String interruptedText
    = "[[heading]]TRANSFER INTERRUPTED\n\nThe connection to your TQ5 was lost before it confirmed the transfer.";

/** What the user is to do after a send of the kind stopped part-way. */
juce::String stoppedAction (ToolFileKind kind)
{
    switch (kind)
    {
        case FILE_PRESET_BANK:
        case FILE_ALL_PRESET_BANKS: return "Some presets on your TQ5 have already been overwritten.";
        case FILE_CAB_BANK: return "Some cabs on your TQ5 have already been overwritten.";
        case FILE_SYSTEM: return "Reboot your TQ5 before restoring the system file again.";
        case FILE_KP_FIRMWARE: return "Reboot the connected foot controller before trying the update again.";
        case FILE_FIRMWARE:
        case FILE_IMAGE_6D:
        case FILE_VELKOR_CAB: return "Reboot your TQ5 before trying the update again.";
        default: return {};
    }
}

juce::MemoryBlock join (const std::vector<juce::MemoryBlock>& frames)
{
    juce::MemoryBlock out;
    for (const auto& f : frames)
        out.append (f.getData(), f.getSize());
    return out;
}

void putSeptets (std::vector<juce::uint8>& out, juce::uint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back ((juce::uint8) ((value >> (7 * i)) & 0x7F));
}

/** An image in the simulated unit's test format: header (target model,
    version, word count), data messages of at most perMessage words, the
    XOR end; each payload after `part` bytes when given (the foot
    controller's). */
juce::MemoryBlock imageFile (juce::uint8 header, int major, int minor, int words, int perMessage,
                             std::vector<juce::uint8> parts = {})
{
    const auto payload = [&] (int part, std::vector<juce::uint8> body) {
        std::vector<juce::uint8> p;
        if (! parts.empty())
            p.push_back (parts[(size_t) part]);
        p.insert (p.end(), body.begin(), body.end());
        return p;
    };
    const auto code = [&] (int part) { return (juce::uint8) (parts.empty() ? header + part : header); };
    std::vector<juce::MemoryBlock> frames;
    std::vector<juce::uint8> h { tq5, (juce::uint8) major, (juce::uint8) minor };
    putSeptets (h, (juce::uint32) words, 3);
    frames.push_back (sim::wire::frame (tq5, code (0), payload (0, h)));
    juce::uint32 sum = 0;
    for (int at = 0; at < words; at += perMessage)
    {
        const int n = juce::jmin (perMessage, words - at);
        std::vector<juce::uint8> d;
        putSeptets (d, (juce::uint32) n, 2);
        for (int i = 0; i < n; ++i)
        {
            const auto w = (juce::uint32) (0x01020304u * (juce::uint32) (at + i + 1));
            sum ^= w;
            putSeptets (d, w, 5);
        }
        frames.push_back (sim::wire::frame (tq5, code (1), payload (1, d)));
    }
    std::vector<juce::uint8> e;
    putSeptets (e, sum, 5);
    frames.push_back (sim::wire::frame (tq5, code (2), payload (2, e)));
    return join (frames);
}

std::vector<juce::uint8> systemBytes() { std::vector<juce::uint8> b (600); for (size_t i = 0; i < b.size(); ++i) b[i] = (juce::uint8) (i * 7 % 128); return b; }

juce::MemoryBlock systemFile()
{
    const auto bytes = systemBytes();
    std::vector<juce::MemoryBlock> frames;
    std::vector<juce::uint8> h;
    putSeptets (h, (juce::uint32) bytes.size(), 3);
    frames.push_back (sim::wire::frame (tq5, 0x51, h));
    juce::uint32 sum = 0;
    for (size_t at = 0; at < bytes.size(); at += 256)
    {
        const auto n = juce::jmin ((size_t) 256, bytes.size() - at);
        std::vector<juce::uint8> d;
        putSeptets (d, (juce::uint32) n, 2);
        for (size_t i = 0; i < n; ++i)
        {
            d.push_back (bytes[at + i]);
            sum ^= bytes[at + i];
        }
        frames.push_back (sim::wire::frame (tq5, 0x52, d));
    }
    std::vector<juce::uint8> e;
    putSeptets (e, sum, 5);
    frames.push_back (sim::wire::frame (tq5, 0x53, e));
    return join (frames);
}

std::vector<juce::uint16> presetValues (int i)
{
    std::vector<juce::uint16> v (1100);
    for (size_t k = 0; k < v.size(); ++k)
        v[k] = (juce::uint16) (k * 3 + (size_t) i);
    return v;
}

/** count presets numbered from first on; 1,100 values each (two data
    messages), so that message 3 is a data message. */
juce::MemoryBlock presetFile (int count, int first = 0)
{
    juce::MemoryBlock out;
    for (int i = 0; i < count; ++i)
    {
        const int n = first + i;
        const auto dump = join (sim::wire::presetDump (tq5, n / 128, n % 128, presetValues (i)));
        out.append (dump.getData(), dump.getSize());
    }
    return out;
}

/** The unit holds the file's presets at first .. first+count-1. */
bool holdsPresets (sim::SimulatedUnit& unit, int count, int first)
{
    for (int i = 0; i < count; ++i)
        if (unit.getPresetImage (first + i) != presetValues (i))
            return false;
    return true;
}

/** 600 words (three data messages), different for every cab. */
std::vector<juce::uint32> cabWords (int cab = 0)
{
    std::vector<juce::uint32> w (600);
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = (juce::uint32) (i * 0x10001u + 0x20202020u + (juce::uint32) cab * 0x0F0F0F0Fu);
    return w;
}

/** count cabs, numbered in the file from cab 2048 + first on. */
juce::MemoryBlock cabBankFile (int count, int first)
{
    juce::MemoryBlock out;
    for (int j = 0; j < count; ++j)
    {
        const auto dump = join (sim::wire::cabDump (tq5, 2048 + first + j, cabWords (j)));
        out.append (dump.getData(), dump.getSize());
    }
    return out;
}

enum class Run { clean, silentFrom3, refuse3, close3 };

struct Plan
{
    const char* name;
    std::function<juce::MemoryBlock()> file;
    ToolFileKind kind;
    int refusalCode;
    /** The text of the clean run. */
    juce::String cleanText;
    /** The flags of a clean run, and of a run stopped after message 3 had
        been taken (a bank's first messages overwrite). */
    bool presets, cabs, firmware;
    bool overwritesEarly;
    /** Message 3 is the image's end: a close after it comes after the
        unit took the whole image. */
    bool endIsMessage3;
    /** What the unit holds after a clean run (and must not after any other). */
    std::function<bool (sim::SimulatedUnit&)> unitHoldsIt;
    /** The send sheets' answers: the bank chosen, the cab location. */
    int bankIndex = 0;
    CabTarget cabTarget { 0, 17, true };
};

const juce::String complete = "[[heading]]TRANSFER COMPLETE\n\n{{The file was sent successfully}}\nfile.syx";
const juce::String installText = complete + "\n\nYour TQ5 will continue the installation.\n\n[[action]]When your TQ5 shows "
                                            "UPDATE COMPLETE,\nfollow the on-screen instructions.";

std::vector<Plan> plans()
{
    return {
        { "one preset", [] { return presetFile (1); }, FILE_PRESET, 19,
          complete + "\n\n[[action]]Save the preset on your TQ5 if you want to keep it.", true, false, false, false, false,
          [] (sim::SimulatedUnit& u) { return u.getPresetImage (-1) == presetValues (0); } },
        { "a bank to B", [] { return presetFile (3); }, FILE_PRESET_BANK, 19, complete, true, false, false, true, false,
          [] (sim::SimulatedUnit& u) { return holdsPresets (u, 3, 128); }, 1 },
        // Into every bank: renumbered from preset 0 whatever the file says
        // (here preset 126 on), across each bank boundary.
        { "all banks", [] { return presetFile (386, 126); }, FILE_ALL_PRESET_BANKS, 20, complete, true, false, false,
          true, false, [] (sim::SimulatedUnit& u) { return holdsPresets (u, 386, 0); } },
        { "a cab to user slot 17", [] { return join (sim::wire::cabDump (tq5, 2048 + 3, cabWords())); }, FILE_CAB, 19,
          complete, false, true, false, false, false,
          [] (sim::SimulatedUnit& u) { return u.getCabinetImage (2048 + 16) == cabWords(); } },
        // On the unit's own system information: its scratchpads follow its
        // user bank of 1,024 from cab 2048, from value1 + value2 = 3072.
        { "a cab to scratchpad 2", [] { return join (sim::wire::cabDump (tq5, 2048 + 3, cabWords())); }, FILE_CAB, 30,
          complete, false, true, false, false, false,
          [] (sim::SimulatedUnit& u) {
              return u.getCabinetImage (3072 + 1) == cabWords() && u.getCabinetImage (2048 + 1) != cabWords();
          },
          0, { 0, 1, false } },
        // Renumbered into the user bank from its first slot, in file order.
        { "a cab bank", [] { return cabBankFile (3, 40); }, FILE_CAB_BANK, 25, complete, false, true, false, true, false,
          [] (sim::SimulatedUnit& u) {
              for (int j = 0; j < 3; ++j)
                  if (u.getCabinetImage (2048 + j) != cabWords (j))
                      return false;
              return true;
          } },
        { "the system file", [] { return systemFile(); }, FILE_SYSTEM, 18,
          complete + "\n\n[[action]]Reboot your TQ5 to apply the restored settings.", false, false, false, false, false,
          [] (sim::SimulatedUnit& u) { return u.getSystemFile() == systemBytes(); } },
        { "firmware", [] { return imageFile (0x7D, 13, 2, 300, 100); }, FILE_FIRMWARE, 19, installText, false, false,
          true, false, false, [] (sim::SimulatedUnit& u) { return u.getInstalledImage (0x7D).installs == 1; } },
        { "firmware, its end refused", [] { return imageFile (0x7D, 13, 2, 100, 100); }, FILE_FIRMWARE, 28, installText,
          false, false, true, false, true, [] (sim::SimulatedUnit& u) { return u.getInstalledImage (0x7D).installs == 1; } },
        { "a 0x6D image", [] { return imageFile (0x6D, 1, 5, 300, 100); }, FILE_IMAGE_6D, 20,
          complete + "\n\n[[action]]Reboot your TQ5 to apply the changes.", false, false, true, false, false,
          [] (sim::SimulatedUnit& u) { return u.getInstalledImage (0x6D).installs == 1; } },
        { "foot-controller firmware", [] { return imageFile (0x04, 2, 1, 300, 100, { 1, 2, 3 }); }, FILE_KP_FIRMWARE, 25,
          complete + "\n\n[[action]]Reboot the connected foot controller.", false, false, true, false, false,
          [] (sim::SimulatedUnit& u) { return u.getInstalledImage (0x04).installs == 1; } },
        { "a Velkor cab", [] { return imageFile (0x5D, 1, 0, 300, 100); }, FILE_VELKOR_CAB, 30, installText, false, false,
          true, false, false, [] (sim::SimulatedUnit& u) { return u.getInstalledImage (0x5D).installs == 1; } },
    };
}

struct E2E
{
    testsupport::SimUnitsOnPtys units { 1 };
    MidiProcessing midi;
    testsupport::TempFolder temp;
    ToolSettings settings { temp.folder };
    BackupSelection selection;
    tooltest::AnsweringViews* views = nullptr;
    TQ5Device descriptor;
    std::unique_ptr<VantrelBotDialog> dialog;
    juce::StringArray alerts;

    bool start()
    {
        if (! units.ok())
            return false;
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
        auto v = std::make_unique<tooltest::AnsweringViews> (selection);
        views = v.get();
        descriptor.setViews (std::move (v));
        descriptor.firmwareEndTimeout = 2000;   // the unit answers the end at once here
        VantrelBotCore::Services services;
        services.showAlert = [this] (int, const juce::String& text) { alerts.add (text); };
        dialog = std::make_unique<VantrelBotDialog> (&midi, settings, services);
        dialog->addDevice (&descriptor);
        dialog->autoOpenPorts = false;
        dialog->selectEditorDevice (units.path (0), units.path (0));
        return testsupport::pumpUntil ([&] { return dialog->deviceMatches && dialog->sysInfoValid; });
    }

    ~E2E()
    {
        dialog.reset();
        midi.closePorts();
    }
};

struct ToolSendE2E : ::testing::TestWithParam<std::tuple<size_t, Run>>
{
};
} // namespace

TEST_P (ToolSendE2E, EndsWithItsTextFlagsAndWhatTheUnitHolds)
{
    const auto plan = plans()[std::get<0> (GetParam())];
    auto run = std::get<1> (GetParam());
    E2E rig;
    ASSERT_TRUE (rig.units.ok()) << rig.units.getError();
    auto& unit = rig.units.unit (0);
    ASSERT_TRUE (rig.start()) << rig.units.getError();
    rig.views->bankIndex = plan.bankIndex;
    rig.views->cabTarget = plan.cabTarget;
    unit.setRebootTime (300);
    const auto oldMajor = unit.getIdentity().firmwareMajor;

    rig.dialog->validateFileForDevice (plan.file(), rig.temp.folder.getChildFile ("file.syx").getFullPathName(), false);
    ASSERT_EQ (rig.dialog->fileKind, plan.kind);
    switch (run)
    {
        case Run::clean: break;
        case Run::silentFrom3: unit.silenceFromTransferMessage (3); break;
        case Run::refuse3: unit.refuseTransferMessage (3, plan.refusalCode); break;
        case Run::close3: unit.closeAfterTransferMessage (3); break;
    }
    rig.dialog->beginTransfer();
    ASSERT_TRUE (rig.dialog->busy);
    if (run == Run::close3 && plan.endIsMessage3)
        run = Run::clean;
    rig.dialog->timerCallback();
    if (rig.dialog->busy)
    {
        const bool single = plan.kind == FILE_PRESET || plan.kind == FILE_CAB;
        EXPECT_EQ (rig.dialog->getView().cancelEnabled, ! single);
    }
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! rig.dialog->busy && ! rig.dialog->installWaiting; },
                                         testsupport::waitBudgetMs() + 15000));
    // An alert waits for the asynchronous update.
    testsupport::pumpUntil ([&] { return ! rig.dialog->alertPending; });

    juce::String expected;
    bool flagged = false;
    switch (run)
    {
        case Run::clean:
            expected = plan.cleanText;
            flagged = true;
            break;
        case Run::silentFrom3:
            expected = noResponseText;
            flagged = plan.overwritesEarly;
            break;
        case Run::refuse3:
            expected = refusedText + rig.descriptor.resultText (plan.refusalCode);
            flagged = plan.overwritesEarly;
            break;
        case Run::close3:
            flagged = plan.overwritesEarly;
            break;
    }
    if (run == Run::close3)
    {
        // The transport sees the pty gone (it looks every second) before
        // the message after it could time out: the send was interrupted,
        // and the user is told so once, with what to do about it.
        const auto action = stoppedAction (plan.kind);
        EXPECT_EQ (rig.alerts.joinIntoString (" | "),
                   interruptedText + (action.isEmpty() ? juce::String() : "\n\n[[action]]" + action));
    }
    else
    {
        EXPECT_EQ (rig.alerts.joinIntoString (" | "), expected);
    }
    EXPECT_EQ (rig.dialog->presetsChanged, plan.presets && flagged);
    EXPECT_EQ (rig.dialog->cabsChanged, plan.cabs && flagged);
    EXPECT_EQ (rig.dialog->firmwareChanged, plan.firmware && run == Run::clean);
    EXPECT_EQ (plan.unitHoldsIt (unit), run == Run::clean);

    if (plan.kind == FILE_KP_FIRMWARE && run == Run::clean)
    {
        // The image follows its unanswered lead after 3,000 ms, counted from
        // when the lead went out; the unit stamps each message when it has
        // arrived, so the lead's own way over the pty (a few ms) may be
        // missing from the gap seen here.
        std::vector<juce::uint32> at;
        for (const auto& e : unit.getRequestLog())
            if (e.opcode == 0x04)
                at.push_back (e.receivedAtMs);
        ASSERT_GE (at.size(), 2u);
        EXPECT_GE (at[1] - at[0], 2950u);
    }
    if (plan.kind == FILE_FIRMWARE)
    {
        // The new version only after a clean image and its reboot.
        testsupport::pumpUntil ([&] { return ! unit.isRebooting(); });
        EXPECT_EQ (unit.getIdentity().firmwareMajor == oldMajor, run != Run::clean);
    }
}

namespace
{
std::string runName (const ::testing::TestParamInfo<std::tuple<size_t, Run>>& info)
{
    const char* runs[] = { "clean", "silentFrom3", "refuse3", "close3" };
    const auto name = juce::String (plans()[std::get<0> (info.param)].name)
                          .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    return (name + "_" + runs[(int) std::get<1> (info.param)]).toStdString();
}
} // namespace

INSTANTIATE_TEST_SUITE_P (EveryPlan, ToolSendE2E,
                          ::testing::Combine (::testing::Range ((size_t) 0, plans().size()),
                                              ::testing::Values (Run::clean, Run::silentFrom3, Run::refuse3, Run::close3)),
                          runName);

//==============================================================================
namespace
{
int presetNumberOf (const sim::SimRequestLogEntry& e)
{
    sim::wire::PresetRequest r;
    const auto* d = static_cast<const juce::uint8*> (e.bytes.getData());
    if (e.opcode != 0x03 || ! sim::wire::readPresetRequest (d, (int) e.bytes.getSize(), r))
        return -1;
    return r.bank * 128 + r.number;
}

void startBackup (E2E& rig)
{
    rig.dialog->selectReceiveMode();
    rig.dialog->beginTransfer();
    ASSERT_TRUE (rig.dialog->backupPanelShown);
    rig.dialog->primaryClicked();
}
} // namespace

TEST (ToolBackupE2E, AnItemWithoutRepliesIsAskedFourTimesThenTheBackupEndsWithWhatItHas)
{
    struct Case
    {
        const char* name;
        bool closePty;   // else the replies of patch 5 are dropped four times
        juce::String text;
        int asked;       // the patch asked for again
    };
    const Case cases[] = {
        { "replies dropped", false, "Message timeout: Bank A, patch 5 (6 of 128)\nPartial backup file written to disk.", 5 },
        { "the pty closed", true, "Message timeout: Bank A, patch 3 (4 of 128)\nPartial backup file written to disk.", 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        E2E rig;
        ASSERT_TRUE (rig.start()) << rig.units.getError();
        auto& unit = rig.units.unit (0);
        rig.settings.setFolder (false, rig.temp.folder.getChildFile ("rcv").getFullPathName());
        rig.descriptor.loadSkin (nullptr);
        rig.selection.bankA = true;
        if (c.closePty)
            unit.closeAfterTransferMessage (3);
        else
            unit.setRequestCallback ([&unit] (const sim::SimRequestLogEntry& e) {
                if (presetNumberOf (e) == 4)
                    unit.dropNextReplies (4);
            });
        startBackup (rig);
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! rig.dialog->busy; }, testsupport::waitBudgetMs() + 25000));
        testsupport::pumpUntil ([&] { return ! rig.dialog->alertPending; });
        unit.setRequestCallback (nullptr);

        EXPECT_EQ (rig.alerts.joinIntoString (" | "), c.text);
        std::vector<juce::uint32> at;
        for (const auto& e : unit.getRequestLog())
            if (presetNumberOf (e) == c.asked)
                at.push_back (e.receivedAtMs);
        if (! c.closePty)
        {
            ASSERT_EQ (at.size(), 4u);
            for (size_t i = 1; i < at.size(); ++i)
                EXPECT_GE (at[i] - at[i - 1], (juce::uint32) VantrelBotDialog::retryWaitMs) << i;
        }
        const auto files = rig.temp.folder.getChildFile ("rcv").findChildFiles (juce::File::findFiles, false, "*.syx");
        ASSERT_EQ (files.size(), 1);
        EXPECT_TRUE (files[0].getFileName().endsWith ("-bank-A-partial.syx")) << files[0].getFileName();
        EXPECT_GT (files[0].getSize(), 0);
    }
}

TEST (ToolBackupE2E, TwoBackupsOfAnEmptyCabSlotAreNumberedInBrackets)
{
    E2E rig;
    ASSERT_TRUE (rig.start()) << rig.units.getError();
    auto& unit = rig.units.unit (0);
    const auto folder = rig.temp.folder.getChildFile ("rcv");
    rig.settings.setFolder (false, folder.getFullPathName());
    rig.descriptor.loadSkin (nullptr);
    unit.clearCabinetSlot (2, 0);
    rig.selection.singleCab = 1;
    rig.selection.cabNumber = 2 * 1024 + 1;   // the user bank's first slot
    for (int run = 0; run < 2; ++run)
    {
        startBackup (rig);
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! rig.dialog->busy && ! rig.dialog->alertPending; }));
    }
    EXPECT_EQ (rig.alerts.joinIntoString (" | "), "Backup complete. | Backup complete.");
    EXPECT_TRUE (folder.getChildFile ("TQ5-Unnamed.syx").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("TQ5-Unnamed (2).syx").existsAsFile());
    EXPECT_EQ (unit.countRequests (0x19), 2);
}

TEST (ToolBackupE2E, AFirmwareCancelledMidImageSaysSoAndInstallsNothing)
{
    E2E rig;
    ASSERT_TRUE (rig.start()) << rig.units.getError();
    auto& unit = rig.units.unit (0);
    unit.setReplyDelay (5);
    rig.dialog->validateFileForDevice (imageFile (0x7D, 13, 2, 256 * 40, 256),
                                       rig.temp.folder.getChildFile ("file.syx").getFullPathName(), false);
    ASSERT_EQ (rig.dialog->fileKind, FILE_FIRMWARE);
    rig.dialog->beginTransfer();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return unit.countRequests (0x7E) >= 2; }));
    rig.dialog->timerCallback();
    EXPECT_TRUE (rig.dialog->getView().cancelEnabled);
    rig.dialog->cancelTransfer();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! rig.dialog->busy && ! rig.dialog->alertPending; }));

    EXPECT_EQ (rig.alerts.joinIntoString (" | "),
               "[[heading]]TRANSFER CANCELLED\n\n[[action]]Reboot your TQ5 before trying the update again.");
    EXPECT_FALSE (rig.dialog->firmwareChanged);
    EXPECT_EQ (unit.getInstalledImage (0x7D).installs, 0);
    EXPECT_LT (unit.countRequests (0x7E), 40);
}
