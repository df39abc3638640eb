/*
 * Checks what the manager answers from the identity of the connected unit, from its fixed tables
 * and from the cabinet names it is given. Most tests build a manager without services, call
 * identify() to set a firmware version, and then query it; questions asked before that step show
 * how an unidentified unit is treated. The user bank test adds an effect manager as the source of
 * names. The last test adds a transport and looks at who still owns the queued requests after the
 * manager has been destroyed.
 */
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/transport/SysExTransaction.h"
#include "model/definitions/TQ5EffectManager.h"

#include <gtest/gtest.h>

namespace
{
// Both parts are compared as numbers, so 5.10 is later than 5.4.
struct Firmware
{
    juce::uint32 major, minor;
};

TQ5DeviceManager::Services noServices()
{
    return {};
}

// Adopts an identity with the given firmware. It may be called again on the same manager, and the
// later identity then replaces the earlier one. The user bank size travels in value2 of the system
// info, so passing 0 describes a unit whose bank 2 has no slots.
void identify (TQ5DeviceManager& manager, Firmware fw, juce::uint16 userBankSize = 1024)
{
    DeviceInfo info;
    info.model = 17;
    info.firmwareMajor = fw.major;
    info.firmwareMinor = fw.minor;
    SystemInfo system;
    system.value2 = userBankSize;
    manager.adoptIdentity (info, system);
}

TEST (TQ5DeviceManager, FirmwareGateTable)
{
    enum Feature { sceneManager, sceneSwap, performView, setLists, blockCounters, deviceName, cabinetCodes,
                   cpuLimit, softReset, editorRefresh, decibels, metronome, bankNames, tuner };
    struct Case { Firmware firmware; Feature feature; bool expected; };
    // Rows mostly come in pairs around the limit: the last version without the feature, then the
    // first one with it. The 0x40 bit of the major number is ignored: 0x42 counts as 2 and has
    // scene swap, while 0x41 with minor 50 counts as 1.50 and has not, although 0x41 is the larger
    // number.
    const Case cases[] = {
        { { 1, 1 }, sceneManager, false }, { { 1, 2 }, sceneManager, true },
        { { 1, 99 }, sceneSwap, false }, { { 2, 0 }, sceneSwap, true }, { { 0x42, 0 }, sceneSwap, true },
        { { 0x41, 50 }, sceneSwap, false },
        { { 3, 1 }, performView, false }, { { 3, 2 }, performView, true },
        { { 4, 10 }, setLists, false }, { { 5, 3 }, setLists, false }, { { 5, 4 }, setLists, true },
        { { 0x45, 4 }, setLists, true },
        { { 1, 6 }, blockCounters, false }, { { 1, 7 }, blockCounters, true },
        { { 1, 6 }, deviceName, false }, { { 1, 7 }, deviceName, true },
        { { 3, 2 }, cabinetCodes, false }, { { 3, 3 }, cabinetCodes, true },
        { { 6, 0 }, cpuLimit, false }, { { 6, 1 }, cpuLimit, true },
        { { 9, 99 }, softReset, false }, { { 10, 0 }, softReset, true },
        { { 10, 0 }, editorRefresh, false }, { { 10, 1 }, editorRefresh, true },
        { { 11, 99 }, decibels, false }, { { 12, 0 }, decibels, true },
        { { 11, 99 }, metronome, false }, { { 12, 0 }, metronome, true },
        { { 6, 99 }, bankNames, false }, { { 7, 0 }, bankNames, true },
        { { 3, 1 }, tuner, false }, { { 3, 2 }, tuner, true },
    };
    for (const auto& c : cases)
    {
        // A new manager for each row, so that no identity carries over from the row before.
        TQ5DeviceManager manager (noServices());
        identify (manager, c.firmware);
        juce::String message;
        // The two parameter getters serve as gates through their return value; what they write to
        // a and b is not looked at here.
        int a = 0, b = 0;
        bool answer = false;
        switch (c.feature)
        {
            case sceneManager: answer = manager.supportsSceneManager (message); break;
            case sceneSwap: answer = manager.supportsSceneSwap (message); break;
            case performView: answer = manager.supportsPerformView (message); break;
            case setLists: answer = manager.supportsSetLists (message); break;
            case blockCounters: answer = manager.supportsBlockCounters(); break;
            case deviceName: answer = manager.supportsDeviceName(); break;
            case cabinetCodes: answer = manager.hasCabinetCodes(); break;
            case cpuLimit: answer = manager.supportsCpuLimitQuery(); break;
            case softReset: answer = manager.supportsAmpSoftReset(); break;
            case editorRefresh: answer = manager.getEditorRefreshParameter (a, b); break;
            case decibels: answer = manager.supportsDirectDecibelValues(); break;
            case metronome: answer = manager.hasMetronome(); break;
            case bankNames: answer = manager.hasCabinetBankNames(); break;
            case tuner: answer = manager.getTunerAccidentalsParameter (a, b); break;
        }
        EXPECT_EQ (answer, c.expected) << "feature " << c.feature << " on " << c.firmware.major << "." << c.firmware.minor;
    }
}

TEST (TQ5DeviceManager, RefusalsNameTheFirstFirmwareThatHasTheFeature)
{
    TQ5DeviceManager manager (noServices());
    juce::String message = "untouched";
    EXPECT_FALSE (manager.supportsSceneManager (message));
    EXPECT_EQ (message, "untouched");   // not identified: no firmware to blame

    identify (manager, { 1, 1 });
    EXPECT_FALSE (manager.supportsSceneManager (message));
    // The minor number is printed with two digits, so minor 2 reads 1.02 and cannot be taken for
    // 1.20.
    EXPECT_EQ (message, "Please install TQ5 firmware 1.02 or greater for Scene Manager support.");
    EXPECT_FALSE (manager.supportsSetLists (message));
    EXPECT_EQ (message, "Please install TQ5 firmware 5.04 or greater for Setlists/Songs support.");

    identify (manager, { 5, 4 });
    message = "kept";
    EXPECT_TRUE (manager.supportsSetLists (message));
    // Success leaves the text alone, so a caller must go by the return value and not by whether
    // the message is empty.
    EXPECT_EQ (message, "kept");
    EXPECT_TRUE (manager.supportsPresetBundles (message));
    EXPECT_TRUE (manager.supportsLayoutViewLinks (message));
}

TEST (TQ5DeviceManager, FixedParameters)
{
    TQ5DeviceManager manager (noServices());
    int p = 0;
    EXPECT_TRUE (manager.getKpWindowParameter (p));   // whether identified or not
    EXPECT_EQ (p, 5640);
    int b1 = 0, p1 = 0, b2 = 0, p2 = 0;
    // Unlike the window parameter above, these are refused until a unit has been identified.
    EXPECT_FALSE (manager.getKpModeParameters (b1, p1, b2, p2));
    identify (manager, { 10, 1 });
    EXPECT_TRUE (manager.getKpModeParameters (b1, p1, b2, p2));
    EXPECT_EQ (b1, 1); EXPECT_EQ (p1, 7425); EXPECT_EQ (b2, 199); EXPECT_EQ (p2, 2235);
    EXPECT_TRUE (manager.getEditorRefreshParameter (b1, p1));
    EXPECT_EQ (b1, 1); EXPECT_EQ (p1, 14877);
}

TEST (TQ5DeviceManager, FootControllerLabelsFollowTheFirmwareGeneration)
{
    // The answer tells whether the indices are valid, and expected holds the text. True with an
    // empty text means a valid place without a label; false means that category, action or index
    // is out of range.
    struct Case { Firmware firmware; int category, action, index; const char* expected; bool answer; };
    // Category 14, action 6 and index 6 are each the first value past the end. Category 11 on 5.03
    // still answers true with an empty text, although the category lookup further down gives no
    // table for it before 5.04.
    const Case cases[] = {
        { { 5, 4 }, 2, 1, 1, "2nd Press = Prev. Preset", true },
        { { 5, 1 }, 2, 1, 1, "", true },                      // older row: only "Preset"
        { { 5, 1 }, 4, 1, 2, "Smart Bypass", true },
        { { 5, 2 }, 4, 1, 2, "2nd Press", true },
        { { 5, 4 }, 11, 0, 0, "Setlist", true },
        { { 5, 3 }, 11, 0, 0, "", true },                     // no set lists before 5.04
        { { 5, 4 }, 5, 0, 0, "", true },                      // an action without labels
        { { 5, 4 }, 14, 0, 0, "", false },
        { { 5, 4 }, 1, 6, 0, "", false },
        { { 5, 4 }, 1, 0, 6, "", false },
    };
    for (const auto& c : cases)
    {
        TQ5DeviceManager manager (noServices());
        identify (manager, c.firmware);
        // Starts with old text to prove that it is overwritten in every row, including those where
        // the call returns false.
        juce::String text = "stale";
        EXPECT_EQ (manager.getKpFunctionLabel (c.category, c.action, c.index, text), c.answer);
        EXPECT_EQ (text, c.expected) << c.category << "/" << c.action << "/" << c.index;
    }
    TQ5DeviceManager unidentified (noServices());
    juce::String text;
    EXPECT_FALSE (unidentified.getKpFunctionLabel (1, 0, 0, text));
    EXPECT_EQ (unidentified.getKpFunctionCategory (0), nullptr);

    // Set lists, songs and sections (11-13) come with 5.04.
    struct Generation { Firmware firmware; bool songs; };
    // 5.10 must have the songs although "10" sorts before "4" as text, and 5 | 0x40 must behave
    // like plain 5.
    for (const auto& g : { Generation { { 5, 2 }, false }, Generation { { 5, 10 }, true },
                           Generation { { 5 | 0x40, 4 }, true }, Generation { { 4, 9 }, false } })
    {
        TQ5DeviceManager manager (noServices());
        identify (manager, g.firmware);
        const auto* table = manager.getKpFunctionCategory (13);
        EXPECT_EQ (table != nullptr, g.songs);
        if (table != nullptr)
        {
            EXPECT_EQ (table->category, 13);
        }
        // Category 10 exists in all four generations, so a null here is an error and must stop the
        // test before the next line dereferences it.
        ASSERT_NE (manager.getKpFunctionCategory (10), nullptr);
        EXPECT_EQ (manager.getKpFunctionCategory (10)->category, 10);
        EXPECT_EQ (manager.getKpFunctionCategory (14), nullptr);
        EXPECT_EQ (manager.getKpFunctionCategory (-1), nullptr);
    }
}

TEST (TQ5DeviceManager, CabinetBanks)
{
    TQ5DeviceManager manager (noServices());
    juce::String text;
    EXPECT_TRUE (manager.getCabinetBankName (4, true, text));
    EXPECT_EQ (text, "S");
    EXPECT_TRUE (manager.getCabinetBankName (0, false, text));
    EXPECT_EQ (text, "Factory 1");
    text = "kept";
    EXPECT_FALSE (manager.getCabinetBankName (5, false, text));
    // A failed bank lookup keeps the caller's text, whereas the label lookup clears it.
    EXPECT_EQ (text, "kept");

    // Runs one past each end of the banks 0 to 4, so the invalid numbers -1 and 5 must also come
    // back as not writable.
    for (int bank = -1; bank <= 5; ++bank)
        EXPECT_EQ (manager.isWritableCabinetBank (bank), bank == 2 || bank == 4);
    juce::Array<int> banks;
    manager.listWritableCabinetBanks (true, false, true, banks);
    EXPECT_EQ (banks, juce::Array<int> ({ 2, 4 }));

    EXPECT_EQ (manager.classifyCabinetCode (0), 255);   // not identified
    // With a user bank size of 0, bank 2 is empty while bank 4 keeps its 16 slots, so the size of
    // bank 4 does not come from the system info.
    identify (manager, { 3, 3 }, 0);
    EXPECT_EQ (manager.getCabinetBankSize (2), 0);
    EXPECT_EQ (manager.getCabinetBankSize (4), 16);
    EXPECT_EQ (manager.classifyCabinetCode (0), 0);
    // The class is not the code itself: 0x10 gives class 1, while 0x01 belongs to no class and
    // gives 255, the same answer as for an unidentified unit.
    EXPECT_EQ (manager.classifyCabinetCode (0x10), 1);
    EXPECT_EQ (manager.classifyCabinetCode (0x01), 255);

    // One used slot, one of blanks only and one with an empty name. The last two both count as
    // free.
    manager.setCabinetNames ({ { "Greenback", 0 }, { "  ", 1 }, { "", 255 } });
    juce::String name;
    int code = 0;
    EXPECT_TRUE (manager.getCabinetName (4, 1, name, code));
    EXPECT_EQ (name, "<EMPTY>");
    EXPECT_EQ (code, 1);
    // The search includes its start index: from 0 it finds slot 1, from 2 it finds slot 2. From 3
    // it is past the three names held and gives -1, although the bank has 16 slots.
    EXPECT_EQ (manager.findEmptyCabinetSlot (4, 0), 1);
    EXPECT_EQ (manager.findEmptyCabinetSlot (4, 2), 2);
    EXPECT_EQ (manager.findEmptyCabinetSlot (4, 3), -1);
    juce::StringArray names;
    juce::Array<int> codes, numbers;
    EXPECT_EQ (manager.getCabinetBank (4, names, codes, numbers), 3);
    // Cabinet numbers are bank * 1024 + index, here 4 * 1024 + 2, and the step stays 1024 even for
    // a bank of 16 slots.
    EXPECT_EQ (numbers[2], 4098);
}

TEST (TQ5DeviceManager, UserBankNamesComeFromTheEffectManager)
{
    // Declared before the manager, which keeps a pointer to it, so that it is destroyed later.
    TQ5EffectManager effects;
    TrevDeviceManager::Services services;
    services.effectManager = &effects;
    TQ5DeviceManager manager (services);
    EXPECT_FALSE (manager.hasUserCabinetList());
    EXPECT_EQ (manager.findEmptyCabinetSlot (2, 0), -1);
    // The names are added after the manager was built and answered that it has no list, so it has
    // to look them up at the time of each call. A code is added with each name to keep both lists
    // at the same index.
    for (auto* n : { "Greenback 4x12", "Open Back", "   ", "EMPTY" })
    {
        effects.addParameterValueString (62, 0xFFF3, n);
        effects.addCabinetValueCode (0xFFF3, 1);
    }
    EXPECT_TRUE (manager.hasUserCabinetList());
    // Slot 2 holds blanks and slot 3 the word EMPTY; both count as free. A start index of 4 is
    // past the end.
    EXPECT_EQ (manager.findEmptyCabinetSlot (2, 0), 2);
    EXPECT_EQ (manager.findEmptyCabinetSlot (2, 3), 3);
    EXPECT_EQ (manager.findEmptyCabinetSlot (2, 4), -1);

    juce::String name;
    int code = 0;
    EXPECT_TRUE (manager.getCabinetName (2, 1, name, code));
    EXPECT_EQ (name, "Open Back");
    EXPECT_EQ (code, 1);
    EXPECT_FALSE (manager.getCabinetName (0, 0, name, code));   // no factory list held
    // A failed lookup still writes the code, setting it to 255 in place of the 1 left from the
    // call before.
    EXPECT_EQ (code, 255);

    manager.setCabinetName (2, 2, "My IR", 2);
    juce::StringArray names;
    juce::Array<int> codes, numbers;
    // Setting a name replaces the entry in place, so the count stays 4.
    EXPECT_EQ (manager.getCabinetBank (2, names, codes, numbers), 4);
    EXPECT_EQ (names[2], "My IR");
    EXPECT_EQ (codes[2], 2);
    EXPECT_EQ (numbers[3], 2 * 1024 + 3);
}

TEST (TQ5DeviceManager, DefinitionJobParameterTable)
{
    struct Case { int type, id; bool expected; };
    // Rows sit on the edges of the accepted ids, such as 36 and 37 or 131 and 132 for type 1. The
    // limits depend on the type: 9999 is accepted for type 3, so a large id is not refused as
    // such.
    const Case cases[] = {
        { 1, 37, false }, { 1, 7425, true }, { 1, 1, true }, { 1, 36, true }, { 1, 131, true }, { 1, 132, false },
        { 1, 14877, false }, { 1, 14881, true }, { 56, 5642, true }, { 56, 5643, false }, { 56, 0, true },
        { 57, 1332, true }, { 57, 1333, false }, { 3, 9999, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TQ5DeviceManager::hasParameter (c.type, c.id), c.expected) << c.type << "/" << c.id;
}
} // namespace

TEST (TQ5DeviceManager, GoingAwayFreesItsOwnRequestsOnceAndLeavesKeptOnesToTheirOwner)
{
    // Requests still waiting when the manager goes: each of its own is freed
    // once (the queue used to be walked while it was being shortened, so the
    // last one was freed twice), and one its caller keeps stays the caller's.
    MidiProcessing midi;   // never started: every request stays queued
    TQ5DeviceManager::Services services;
    services.midi = &midi;
    const auto kept = std::make_shared<SysExTransaction> (1000);
    kept->request = juce::MidiMessage::createSysExMessage ("\x00\x01\x74", 3);
    // Weak pointers, because a shared one would keep the requests alive and expired() could never
    // become true.
    std::vector<std::weak_ptr<SysExTransaction>> own;
    {
        // The end of this scope destroys the manager, which is the step under test. The transport
        // and the kept request live outside it so that they can be examined afterwards.
        TQ5DeviceManager manager (services);
        const auto request = juce::MidiMessage::createSysExMessage ("\x00\x01\x74", 3);
        for (int i = 0; i < 3; ++i)
        {
            own.push_back (manager.sendMessage (request, 0, 1000));
            // The test holds no shared pointer of its own, so a successful lock shows that the
            // queued request is being kept alive elsewhere.
            ASSERT_NE (own.back().lock(), nullptr);
        }
        ASSERT_TRUE (manager.queueManagedTransaction (kept));
    }
    EXPECT_FALSE (kept->isInQueue()) << "the transport no longer holds it";
    EXPECT_EQ (kept->getState(), SYSEX_CANCELLED);
    EXPECT_EQ (kept.use_count(), 1) << "nothing but its owner holds it";
    for (const auto& t : own)
        EXPECT_TRUE (t.expired()) << "given back by the transport, so freed with the manager";
    EXPECT_EQ (midi.getQueueLength(), 0);
}
