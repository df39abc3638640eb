// The TQ5's backup runs: the items a choice gives, and each step's request
// (read back with the simulated unit's codec), file name and progress.
#include "firmware_tool/TQ5Device.h"
#include "sim/SimCodec.h"

#include <gtest/gtest.h>

namespace
{
// The model byte, 0x11 in the raw requests below.
constexpr juce::uint8 tq5 = 17;

using Bytes = std::vector<juce::uint8>;

/** The backup panel as the descriptor reads it: the choice the test sets. */
struct ChosenPanel : vqBackupPanelHandle
{
    explicit ChosenPanel (BackupSelection& s) : selection (s) {}
    BackupSelection readSelection() override { return selection; }
    vqPanel* getPanel() override { return nullptr; }
    void setDeviceInfo (const DeviceInfo&, const SystemInfo&) override {}
    // A reference to the test's own selection, so a change made after the panel exists shows at
    // the next readSelection.
    BackupSelection& selection;
};

// The sheets return false and leave their output arguments alone; only makeBackupPanel does
// something here, handing each panel the shared selection.
struct PanelViews : vqDeviceViews
{
    explicit PanelViews (BackupSelection& s) : selection (s) {}
    bool showCabSlotSheet (const SendSheetSubject&, const juce::StringArray&, int, CabTarget&) override { return false; }
    bool showBankSheet (const SendSheetSubject&, ToolFileKind, const juce::String&, const juce::StringArray&, int&) override
    {
        return false;
    }
    bool showSystemSheet (const SendSheetSubject&) override { return false; }
    void showWarning (const juce::String&) override {}
    std::unique_ptr<vqBackupPanelHandle> makeBackupPanel (SkinManager*) override
    {
        return std::make_unique<ChosenPanel> (selection);
    }
    BackupSelection& selection;
};

/** A descriptor connected to a TQ5 with cabSlots user cabs, its backup panel
    made from the skin, its clock at 2026-03-04 05:06:07 local time. */
struct Backup
{
    explicit Backup (int cabSlots = 1024)
    {
        // The views have to be in place before loadSkin, which makes the backup panel through
        // them.
        device.setViews (std::make_unique<PanelViews> (selection));
        device.loadSkin (nullptr);
        DeviceInfo info;
        info.firmwareMajor = 12;
        info.model = tq5;
        SystemInfo sys;
        // value2 is the number of user cab slots, which sets the length of the user cab bank's
        // run.
        sys.value2 = (juce::uint16) cabSlots;
        device.init (tq5, info, sys);
        // juce::Time counts months from 0, so 2 is March. The fixed clock makes the stamp
        // 260304-050607.
        device.backupClock = [] { return juce::Time (2026, 2, 4, 5, 6, 7, 0, true); };
    }

    struct Step
    {
        BackupStep step;
        Bytes request;
    };

    /** Every step of the run collectBackupItems starts. */
    std::vector<Step> run()
    {
        device.collectBackupItems();
        std::vector<Step> steps;
        BackupStep step;
        // A null result ends the run. The same BackupStep is filled again each time, so a copy is
        // stored, and the request's bytes are copied with it.
        while (auto t = device.buildBackupPlan (step))
        {
            const auto* raw = t->request.getRawData();
            steps.push_back ({ step, Bytes (raw, raw + t->request.getRawDataSize()) });
            // Stops a plan that would not end. The longest run in these tests has 1024 steps, well
            // below the limit.
            EXPECT_LE (steps.size(), 2000u);
            if (steps.size() > 2000)
                break;
        }
        return steps;
    }

    // Declared before device, so it outlives the device and the panel that refers to it.
    BackupSelection selection;
    TQ5Device device;
};

sim::wire::PresetRequest presetAsked (const Bytes& request)
{
    sim::wire::PresetRequest r;
    EXPECT_TRUE (sim::wire::readPresetRequest (request.data(), (int) request.size(), r));
    return r;
}

int cabAsked (const Bytes& request)
{
    // Stays -1 if the request cannot be read, which matches none of the expected cab numbers.
    int number = -1;
    EXPECT_EQ (request.at (5), 0x19);
    EXPECT_TRUE (sim::wire::readNumberRequest (request.data(), (int) request.size(), number));
    return number;
}

TEST (TQ5Backups, EverythingModeRunsItsItemsInOrderIntoStampedFiles)
{
    Backup backup;
    backup.selection.bankA = backup.selection.bankC = backup.selection.system = true;
    const auto steps = backup.run();
    // One step for the system item and 128 for each of the two banks.
    ASSERT_EQ (steps.size(), 257u);
    EXPECT_EQ (backup.device.getBackupStamp(), "260304-050607");

    // An opcode without payload. The XOR of the bytes before the checksum is 0xD7, which is sent
    // as 0x57.
    EXPECT_EQ (steps[0].request, (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x43, 0x57, 0xF7 }));
    EXPECT_EQ (steps[0].step.fileName, "TQ5-260304-050607-system+gb+kp.syx");
    EXPECT_EQ (steps[0].step.progressText, "System + Global Blocks + KP");
    EXPECT_TRUE (steps[0].step.itemDone);

    struct Bank
    {
        size_t first;
        int bank;
        const char* file;
        const char* firstText;
        const char* lastText;
    };
    // The system step takes index 0, so bank A starts at 1 and bank C at 1 + 128 = 129. The text
    // numbers patches across the banks, so bank C runs from 2 * 128 = 256 to 383, while the
    // request carries the bank and a number from 0 to 127.
    for (const auto& b : { Bank { 1, 0, "TQ5-260304-050607-bank-A.syx", "Bank A, patch 0 (1 of 128)", "Bank A, patch 127 (128 of 128)" },
                           Bank { 129, 2, "TQ5-260304-050607-bank-C.syx", "Bank C, patch 256 (1 of 128)",
                                  "Bank C, patch 383 (128 of 128)" } })
    {
        SCOPED_TRACE (b.file);
        for (int i = 0; i < 128; ++i)
        {
            const auto& s = steps[b.first + (size_t) i];
            const auto asked = presetAsked (s.request);
            EXPECT_EQ (asked.bank, b.bank);
            EXPECT_EQ (asked.number, i);
            EXPECT_EQ (asked.flag, 0);
            EXPECT_EQ (s.step.fileName, b.file);
            // The step counts as done when its request is built: the first gives 1 / 128 and the
            // last exactly 1.0.
            EXPECT_DOUBLE_EQ (s.step.progress, (i + 1) / 128.0);
            EXPECT_EQ (s.step.itemDone, i == 127);
        }
        EXPECT_EQ (steps[b.first].step.progressText, b.firstText);
        EXPECT_EQ (steps[b.first + 127].step.progressText, b.lastText);
    }
}

TEST (TQ5Backups, SingleItemsAskTheirPresetOrCab)
{
    struct Case
    {
        const char* name;
        BackupSelection selection;
        Bytes request;
        const char* text;
    };
    BackupSelection preset300, editBuffer, cab5;
    preset300.singlePreset = 1;
    preset300.presetNumber = 300;
    editBuffer.editBuffer = true;
    cab5.singleCab = 1;
    // The selection counts user cabs from 1 above a base of 2048, and the request counts from 0.
    // User cab 5 is chosen as 2053 and asked for as 2052.
    cab5.cabNumber = 2048 + 5;

    // Appends the XOR of the bytes so far, cut to seven bits, and F7. For preset 300 the XOR is
    // 0xB8, so 0x38 is sent.
    auto checksummed = [] (Bytes b)
    {
        juce::uint8 sum = 0;
        for (auto x : b)
            sum ^= x;
        b.push_back ((juce::uint8) (sum & 0x7F));
        b.push_back (0xF7);
        return b;
    };
    const Case cases[] = {
        { "preset 300", preset300, checksummed ({ 0xF0, 0x00, 0x01, 0x74, 0x11, 0x03, 0x02, 0x2C, 0x01 }), "Preset" },
        { "edit buffer", editBuffer, checksummed ({ 0xF0, 0x00, 0x01, 0x74, 0x11, 0x03, 0x7F, 0x00, 0x00 }), "Preset" },
        { "user cab 5", cab5, {}, "User Cab" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Backup backup;
        backup.selection = c.selection;
        const auto steps = backup.run();
        ASSERT_EQ (steps.size(), 1u);
        if (c.request.empty())
            EXPECT_EQ (cabAsked (steps[0].request), 2052);
        else
            EXPECT_EQ (steps[0].request, c.request);
        EXPECT_EQ (steps[0].step.baseName, "TQ5-");
        // A single item sets only a base name and leaves the file name empty; a progress of -1
        // stands for no fraction to show.
        EXPECT_TRUE (steps[0].step.fileName.isEmpty());
        EXPECT_EQ (steps[0].step.progressText, c.text);
        EXPECT_DOUBLE_EQ (steps[0].step.progress, -1.0);
        EXPECT_TRUE (steps[0].step.itemDone);
    }
}

TEST (TQ5Backups, TheUserCabBankRunsTheUnitsSlotsAndNoneWithoutACount)
{
    struct Case
    {
        int slots;
        size_t steps;
    };
    for (const auto& c : { Case { 1024, 1024 }, Case { 512, 512 }, Case { 0, 0 } })
    {
        SCOPED_TRACE (c.slots);
        Backup backup (c.slots);
        backup.selection.userCabBank = true;
        const auto steps = backup.run();
        ASSERT_EQ (steps.size(), c.steps);
        // Items leave the list as they are finished, so a completed run leaves none, and neither
        // does a unit without cab slots.
        EXPECT_TRUE (backup.device.getBackupItems().empty());
        // With no steps, front() and back() below would be undefined.
        if (c.steps == 0)
            continue;
        EXPECT_EQ (cabAsked (steps.front().request), 2048);
        // The numbers are consecutive from 2048: 1024 slots end at 3071 and 512 slots at 2559.
        EXPECT_EQ (cabAsked (steps.back().request), 2048 + c.slots - 1);
        EXPECT_EQ (steps.back().step.fileName, "TQ5-260304-050607-user-cab-bank-1.syx");
        EXPECT_EQ (steps.back().step.progressText,
                   juce::String::formatted ("User Cab Bank 1: slot %d of %d", c.slots, c.slots));
        EXPECT_DOUBLE_EQ (steps.back().step.progress, 1.0);
        EXPECT_TRUE (steps.back().step.itemDone);
        EXPECT_FALSE (steps[steps.size() - 2].step.itemDone);
    }
}

TEST (TQ5Backups, ItemsFollowTheirFixedOrderAndANewRunStartsAfresh)
{
    Backup backup;
    auto& s = backup.selection;
    s.bankA = s.bankB = s.bankC = s.bankD = s.system = s.userCabBank = s.editBuffer = true;
    s.singlePreset = 1;
    s.presetNumber = 7;
    s.singleCab = 1;
    s.cabNumber = 2049;
    backup.device.collectBackupItems();
    // Nine choices give nine items. Their order is set by the device; it follows neither the item
    // numbers nor the order of the assignments above.
    EXPECT_EQ (backup.device.getBackupItems(), (std::vector<juce::int32> { 7, 6, 1, 2, 3, 4, 8, 5, 9 }));

    // A run stopped after two steps; the next starts at its first item's first step.
    BackupStep step;
    backup.device.buildBackupPlan (step);
    backup.device.buildBackupPlan (step);
    // s refers to backup.selection, so this clears the choices the panel will read next.
    s = {};
    s.bankB = true;
    const auto steps = backup.run();
    // Exactly one bank's steps. Items or a position kept from the stopped run would change the
    // count or the first text, where bank B starts at patch 1 * 128.
    ASSERT_EQ (steps.size(), 128u);
    EXPECT_EQ (steps[0].step.progressText, "Bank B, patch 128 (1 of 128)");

    // No panel: nothing chosen, nothing to run.
    TQ5Device bare;
    bare.collectBackupItems();
    // step still holds the text and progress of the stopped run, so the checks below show that it
    // is reset even when there is nothing to build.
    EXPECT_EQ (bare.buildBackupPlan (step), nullptr);
    EXPECT_TRUE (step.progressText.isEmpty());
    EXPECT_DOUBLE_EQ (step.progress, -1.0);
}
} // namespace
