// The TQ5's send plans: what a validated file becomes once the user has said
// where it goes, read back with the simulated unit's own codec.
#include "firmware_tool/TQ5Device.h"
#include "sim/SimCodec.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
constexpr juce::uint8 tq5 = 17;
constexpr int userCabs = 1024;

using Bytes = std::vector<juce::uint8>;

juce::MemoryBlock join (const std::vector<juce::MemoryBlock>& parts)
{
    juce::MemoryBlock m;
    for (const auto& p : parts)
        m.append (p.getData(), p.getSize());
    return m;
}

juce::MemoryBlock join (std::initializer_list<juce::MemoryBlock> parts)
{
    return join (std::vector<juce::MemoryBlock> (parts));
}

/** count presets of the model, each a whole dump of a few values. */
juce::MemoryBlock presets (int count, juce::uint8 model = tq5)
{
    std::vector<juce::MemoryBlock> parts;
    for (int i = 0; i < count; ++i)
        for (auto& m : sim::wire::presetDump (model, 0, i % 128, { 1, 2, 3, (juce::uint16) i }))
            parts.push_back (m);
    return join (parts);
}

/** One cab dump as the unit writes it, its words told apart by seed. */
juce::MemoryBlock cab (int seed, juce::uint8 model = tq5)
{
    std::vector<juce::uint32> words (40);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = (juce::uint32) (0x01020304u * (juce::uint32) (seed + 1) + i);
    return join (sim::wire::cabDump (model, 2048 + 500 + seed, words));
}

/** The cab with one data byte changed: its checksum no longer holds. */
juce::MemoryBlock brokenCab (int seed)
{
    auto m = cab (seed);
    static_cast<juce::uint8*> (m.getData())[30] ^= 0x01;
    return m;
}

juce::MemoryBlock frameOf (juce::uint8 code, const Bytes& payload = { 1, 2, 3 })
{
    return sim::wire::frame (tq5, code, payload);
}

/** The messages of an image, each from its F0 to its F7. */
std::vector<Bytes> messagesOf (const juce::MemoryBlock& image)
{
    std::vector<Bytes> out;
    const auto* bytes = static_cast<const juce::uint8*> (image.getData());
    Bytes current;
    for (size_t i = 0; i < image.getSize(); ++i)
    {
        current.push_back (bytes[i]);
        if (bytes[i] == 0xF7)
            out.push_back (std::exchange (current, {}));
    }
    return out;
}

std::vector<Bytes> withCode (const juce::MemoryBlock& image, juce::uint8 code)
{
    std::vector<Bytes> out;
    for (auto& m : messagesOf (image))
        if (m.size() > 5 && m[5] == code)
            out.push_back (m);
    return out;
}

/** The cab numbers the plan's cab headers carry. */
std::vector<int> cabNumbers (const juce::MemoryBlock& image)
{
    std::vector<int> out;
    for (auto& m : withCode (image, OP_CAB_HEADER))
    {
        sim::wire::CabHeader h;
        EXPECT_TRUE (sim::wire::readCabHeader (m.data(), (int) m.size(), h));
        EXPECT_TRUE (sim::wire::isWellFormed (m.data(), (int) m.size()));
        out.push_back (h.cabNumber);
    }
    return out;
}

/** The sheets answered as a user would, and what they were asked. */
struct ScriptedViews : vqDeviceViews
{
    bool showCabSlotSheet (const SendSheetSubject& subject, const juce::StringArray&, int slotCount,
                           CabTarget& target) override
    {
        asked.add ("cab");
        lastSubject = subject;
        askedSlotCount = slotCount;
        if (send)
            target = cabChoice;
        return send;
    }
    bool showBankSheet (const SendSheetSubject& subject, ToolFileKind, const juce::String& warning,
                        const juce::StringArray& banks, int& chosenIndex) override
    {
        asked.add ("bank");
        lastSubject = subject;
        askedWarning = warning;
        askedBanks = banks;
        chosenIndex = bankChoice;
        return send;
    }
    bool showSystemSheet (const SendSheetSubject& subject) override
    {
        asked.add ("system");
        lastSubject = subject;
        return send;
    }
    void showWarning (const juce::String& text) override { warnings.add (text); }
    std::unique_ptr<vqBackupPanelHandle> makeBackupPanel (SkinManager*) override { return nullptr; }

    bool send = true;
    CabTarget cabChoice;
    int bankChoice = 0;
    juce::StringArray asked, warnings, askedBanks;
    juce::String askedWarning;
    int askedSlotCount = -1;
    SendSheetSubject lastSubject;
};

/** A descriptor connected to a TQ5 with 1,024 user cabs, its sheets
    scripted. */
struct Tool
{
    explicit Tool (int cabSlots = userCabs)
    {
        auto owned = std::make_unique<ScriptedViews>();
        views = owned.get();
        device.setViews (std::move (owned));
        DeviceInfo info;
        info.firmwareMajor = 12;
        info.model = tq5;
        SystemInfo sys;
        sys.value1 = 8;
        sys.value2 = (juce::uint16) cabSlots;
        device.init (tq5, info, sys);
    }

    /** validateFile, then prepareSend as Begin does. */
    bool send (const juce::MemoryBlock& file, ToolFileKind expectedKind)
    {
        juce::String error;
        EXPECT_EQ (device.validateFile (file, error), expectedKind) << error;
        return device.prepareSend ("file.syx", file, plan);
    }

    TQ5Device device;
    ScriptedViews* views = nullptr;
    TransferPlan plan;
};

bool isFresh (const TransferPlan& plan)
{
    return plan.messages.isEmpty() && plan.expectAcknowledge && ! plan.hasLeadMessage() && plan.leadDelayMs == 0
           && plan.preMessage.getRawDataSize() <= 2 && plan.opcodeTimeouts.empty();
}

std::vector<std::pair<int, int>> timeoutsOf (const TransferPlan& plan)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& t : plan.opcodeTimeouts)
        out.emplace_back (t.functionCode, t.timeoutMs);
    return out;
}

//==============================================================================
TEST (TQ5SendPlans, EachKindGetsItsImageAndEndTimeOuts)
{
    using Timeouts = std::vector<std::pair<int, int>>;
    struct Case
    {
        const char* name;
        juce::MemoryBlock file;
        ToolFileKind kind;
        Timeouts timeouts;
        const char* sheet;
    };
    const Case cases[] = {
        { "firmware", join ({ frameOf (0x7D), frameOf (0x7E) }), FILE_FIRMWARE, { { 0x7F, 120000 } }, "" },
        { "0x6D image", frameOf (0x6D), FILE_IMAGE_6D, { { 0x6F, 120000 } }, "" },
        { "dynamic cabinet", frameOf (0x5D), FILE_VELKOR_CAB, { { 0x5F, 120000 } }, "" },
        { "system", join ({ frameOf (0x51), frameOf (0x52) }), FILE_SYSTEM, {}, "system" },
        { "preset bank", presets (3), FILE_PRESET_BANK, { { 0x79, 10000 } }, "bank" },
        { "cab", cab (0), FILE_CAB, { { 0x7C, 10000 } }, "cab" },
        { "cab bank", join ({ cab (0), cab (1) }), FILE_CAB_BANK, { { 0x7C, 10000 } }, "bank" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Tool tool;
        ASSERT_TRUE (tool.send (c.file, c.kind));
        EXPECT_EQ (timeoutsOf (tool.plan), c.timeouts);
        EXPECT_EQ (tool.views->asked.joinIntoString (","), c.sheet);
        EXPECT_FALSE (tool.plan.messages.isEmpty());
        EXPECT_TRUE (tool.plan.expectAcknowledge);
        EXPECT_FALSE (tool.plan.leadAcknowledge);
        EXPECT_FALSE (tool.plan.hasLeadMessage());
        if (std::string (c.sheet).empty() || c.kind == FILE_SYSTEM)
        {
            EXPECT_EQ (tool.plan.messages, c.file);
        }
        if (c.kind == FILE_SYSTEM)
        {
            EXPECT_EQ (tool.views->lastSubject.fileName, "file.syx");
        }
    }
}

TEST (TQ5SendPlans, PresetsAreRenumberedForTheirPlaceWithGoodHeaders)
{
    struct Case
    {
        const char* name;
        int count;
        ToolFileKind kind;
        int chosenBank;
        int firstPreset;
    };
    for (const auto& c : { Case { "bank to C", 128, FILE_PRESET_BANK, 2, 256 },
                           Case { "all banks", 384, FILE_ALL_PRESET_BANKS, 3, 0 } })
    {
        SCOPED_TRACE (c.name);
        Tool tool;
        tool.views->bankChoice = c.chosenBank;
        ASSERT_TRUE (tool.send (presets (c.count), c.kind));

        const auto headers = withCode (tool.plan.messages, OP_PRESET_HEADER);
        ASSERT_EQ ((int) headers.size(), c.count);
        for (int j = 0; j < c.count; ++j)
        {
            sim::wire::PresetHeader h;
            ASSERT_TRUE (sim::wire::readPresetHeader (headers[(size_t) j].data(), (int) headers[(size_t) j].size(), h));
            EXPECT_EQ (h.bank * 128 + h.number, c.firstPreset + j);
            // The unit reads as many values as the header announces.
            EXPECT_EQ (h.valueCount, 4);
            EXPECT_TRUE (sim::wire::isWellFormed (headers[(size_t) j].data(), (int) headers[(size_t) j].size()));
        }
        // Only the headers changed.
        EXPECT_EQ (tool.plan.messages.getSize(), presets (c.count).getSize());
        EXPECT_EQ (withCode (tool.plan.messages, OP_PRESET_DATA), withCode (presets (c.count), OP_PRESET_DATA));
    }
}

TEST (TQ5SendPlans, BankSheetsAreAskedWithTheirWarningAndList)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock file;
        ToolFileKind kind;
        int cabSlots;
        const char* warning;
        int banks;
    };
    const Case cases[] = {
        { "preset bank", presets (128), FILE_PRESET_BANK, userCabs,
          "Warning!\n\nIf you continue, you will permanently overwrite 128 presets in your TQ5.", 4 },
        { "all preset banks", presets (130), FILE_ALL_PRESET_BANKS, userCabs,
          "Warning!\n\nIf you continue, you will permanently overwrite 130 presets in your TQ5.", 0 },
        { "cab bank", join ({ cab (0), cab (1), cab (2) }), FILE_CAB_BANK, userCabs,
          "Warning!\n\nIf you continue, you will permanently overwrite 3 cabs in your TQ5.", 1 },
        { "cab bank, no cab count yet", join ({ cab (0), cab (1) }), FILE_CAB_BANK, 0,
          "Warning!\n\nIf you continue, you will permanently overwrite 0 cabs in your TQ5.", 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Tool tool (c.cabSlots);
        tool.views->send = false;
        EXPECT_FALSE (tool.send (c.file, c.kind));
        EXPECT_TRUE (isFresh (tool.plan));
        EXPECT_EQ (tool.views->askedWarning, c.warning);
        EXPECT_EQ (tool.views->askedBanks.size(), c.banks);
        EXPECT_EQ (tool.views->lastSubject.deviceName, "TQ5");
        EXPECT_EQ (tool.device.bankSheetChoice, -1);
    }
}

TEST (TQ5SendPlans, ASinglePresetGoesToTheEditBuffer)
{
    Tool tool;
    ASSERT_TRUE (tool.send (presets (1), FILE_PRESET));
    EXPECT_TRUE (tool.views->asked.isEmpty());
    const auto header = withCode (tool.plan.messages, OP_PRESET_HEADER).at (0);
    ASSERT_EQ (header.size(), 13u);
    EXPECT_EQ (header[6], 0x7F);
    EXPECT_TRUE (sim::wire::isWellFormed (header.data(), (int) header.size()));
    EXPECT_EQ (timeoutsOf (tool.plan), (std::vector<std::pair<int, int>> { { 0x79, 10000 } }));
}

TEST (TQ5SendPlans, FootControllerFirmwareLeadsWithAnUnansweredMessage)
{
    // Made for another model: the foot controller takes it under the unit's.
    auto file = join ({ sim::wire::frame (3, 0x04, Bytes { 1, 2 }), sim::wire::frame (3, 0x04, Bytes { 5, 6, 7 }) });
    Tool tool;
    ASSERT_TRUE (tool.send (file, FILE_KP_FIRMWARE));

    const auto* lead = tool.plan.leadMessage.getRawData();
    EXPECT_EQ (Bytes (lead, lead + tool.plan.leadMessage.getRawDataSize()),
               (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x04, 0x04, 0x04, 0x00, 0x00, 0x10, 0xF7 }));
    EXPECT_FALSE (tool.plan.leadAcknowledge);
    EXPECT_EQ (tool.plan.leadDelayMs, 3000);
    EXPECT_TRUE (tool.plan.opcodeTimeouts.empty());
    const auto sent = messagesOf (tool.plan.messages);
    ASSERT_EQ (sent.size(), 2u);
    for (const auto& m : sent)
    {
        EXPECT_EQ (m[4], tq5);
        EXPECT_TRUE (sim::wire::isWellFormed (m.data(), (int) m.size()));
    }
}

TEST (TQ5SendPlans, ACabGoesToTheChosenScratchpadOrUserSlot)
{
    struct Case
    {
        const char* name;
        CabTarget choice;
        int cabNumber;
    };
    // Scratchpads follow the unit's user cabs (8 + 1,024 here); user cabs
    // are numbered from 2,048.
    for (const auto& c : { Case { "scratchpad 3", { 0, 2, false }, 8 + userCabs + 2 },
                           Case { "user slot 17", { 0, 17, true }, 2048 + 16 } })
    {
        SCOPED_TRACE (c.name);
        Tool tool;
        tool.views->cabChoice = c.choice;
        ASSERT_TRUE (tool.send (cab (4), FILE_CAB));
        EXPECT_EQ (tool.views->askedSlotCount, userCabs);
        EXPECT_EQ (cabNumbers (tool.plan.messages), std::vector<int> { c.cabNumber });
        EXPECT_EQ (withCode (tool.plan.messages, OP_CAB_DATA), withCode (cab (4), OP_CAB_DATA));
    }
}

TEST (TQ5SendPlans, ACabThatCannotBeConvertedIsReportedAndNothingStarts)
{
    Tool tool;
    EXPECT_FALSE (tool.send (brokenCab (0), FILE_CAB));
    EXPECT_TRUE (isFresh (tool.plan));
    EXPECT_EQ (tool.views->warnings,
               juce::StringArray ("An error occurred while processing the cab file.\n\nThe IR could not be converted."));
}

TEST (TQ5SendPlans, CabBanksAreNumberedByTheirCabHeaders)
{
    // Led by a preset header and a firmware message: still a cab bank, and
    // what leads the cabs is not sent.
    {
        Tool tool;
        const auto file = join ({ frameOf (0x77, { 0, 0, 4, 0, 0 }), frameOf (0x7D), cab (0), cab (1), cab (2) });
        ASSERT_TRUE (tool.send (file, FILE_CAB_BANK));
        EXPECT_EQ (cabNumbers (tool.plan.messages), (std::vector<int> { 2048, 2049, 2050 }));
        EXPECT_TRUE (withCode (tool.plan.messages, OP_PRESET_HEADER).empty());
        EXPECT_TRUE (withCode (tool.plan.messages, 0x7D).empty());
        EXPECT_TRUE (tool.views->warnings.isEmpty());
    }
    // Bytes before the first cab are no cab: they take no slot.
    {
        Tool tool;
        juce::MemoryBlock file;
        const Bytes junk (20, 0x11);
        file.append (junk.data(), junk.size());
        file.append (join ({ cab (0), cab (1), cab (2) }).getData(), join ({ cab (0), cab (1), cab (2) }).getSize());
        juce::String error;
        EXPECT_EQ (tool.device.validateFile (file, error), FILE_UNRECOGNISED);
        EXPECT_TRUE (tool.device.convertCabBank (file, 0, tool.plan));
        EXPECT_EQ (cabNumbers (tool.plan.messages), (std::vector<int> { 2048, 2049, 2050 }));
        EXPECT_TRUE (tool.views->warnings.isEmpty());
    }
    // One cab that does not decode: told once, the others keep their slots.
    {
        Tool tool;
        ASSERT_TRUE (tool.send (join ({ cab (0), brokenCab (1), cab (2) }), FILE_CAB_BANK));
        EXPECT_EQ (cabNumbers (tool.plan.messages), (std::vector<int> { 2048, 2050 }));
        EXPECT_EQ (tool.views->warnings,
                   juce::StringArray ("An error occurred while processing the cab bank.\n\n1 of 3 IRs could not be converted."));
    }
}

TEST (TQ5SendPlans, WithoutViewsEverySheetCountsAsCancelled)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock file;
        ToolFileKind kind;
    };
    const Case cases[] = {
        { "preset bank", presets (2), FILE_PRESET_BANK },
        { "cab", cab (0), FILE_CAB },
        { "cab bank", join ({ cab (0), cab (1) }), FILE_CAB_BANK },
        { "system", frameOf (0x51), FILE_SYSTEM },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TQ5Device device;
        DeviceInfo info;
        info.model = tq5;
        device.init (tq5, info, {});
        juce::String error;
        ASSERT_EQ (device.validateFile (c.file, error), c.kind);
        TransferPlan plan;
        plan.messages.append ("old", 3);
        EXPECT_FALSE (device.prepareSend ("file.syx", c.file, plan));
        EXPECT_TRUE (isFresh (plan));
    }
}
} // namespace
