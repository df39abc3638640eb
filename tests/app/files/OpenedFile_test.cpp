/*
 * Checks how an opened file is sorted into a destination, or refused with a message, for a given
 * connected model. Helpers build framed messages and join them into one image, which the tests
 * pass to cutPresetRuns for the bare fault, to recogniseBytes for the verdict on bytes in memory,
 * or to recogniseOpenedFile for a file on disk. Hostile images are made by altering a sound run in
 * one place, so each case shows one rule. A refusal is expected to leave no dumps behind.
 */
#include "../../device/link/BulkTestSupport.h"

#include "app/files/OpenedFile.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/DeviceModels.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace bulktest;
using namespace openedfile;

namespace
{
/** One preset run as the unit writes it: a header whose value count is the
    sum of what its data messages hold (each value 0x0182), and an end with
    the values' checksum. The count takes three septets from model 16, two
    below. */
std::vector<juce::MidiMessage> presetRun (juce::uint8 model, int number, const std::vector<int>& valuesPerMessage)
{
    int total = 0;
    for (auto n : valuesPerMessage)
        total += n;
    // Payload after the zero byte: preset number, then the value count in septets, lowest first. A
    // count of 1025 becomes 0x01, 0x08 and, from model 16, 0x00.
    Bytes header { 0x00, (juce::uint8) number, (juce::uint8) (total & 0x7F), (juce::uint8) ((total >> 7) & 0x7F) };
    if (model >= 16)
        header.push_back ((juce::uint8) ((total >> 14) & 0x7F));
    std::vector<juce::MidiMessage> run { frame (model, OP_PRESET_HEADER, header) };
    for (auto n : valuesPerMessage)
    {
        // A data message opens with its own count in two septets, low first, so 1024 is 0x00,
        // 0x08. Each value then takes three septets: 0x02 + (0x03 << 7) is 0x0182.
        Bytes data { (juce::uint8) (n & 0x7F), (juce::uint8) (n >> 7) };
        for (int i = 0; i < n; ++i)
            data.insert (data.end(), { 0x02, 0x03, 0x00 });
        run.push_back (frame (model, OP_PRESET_DATA, data));
    }
    // Equal values cancel in pairs, as under XOR, so an even total leaves 0 and an odd one leaves
    // 0x0182. This shortcut holds only while each value in the run is the same.
    const juce::uint8 sum = (total % 2) != 0 ? 0x02 : 0x00, sumHigh = (total % 2) != 0 ? 0x03 : 0x00;
    run.push_back (frame (model, OP_PRESET_END, { sum, sumHigh, 0x00 }));
    return run;
}

// Presets are numbered from 0 and hold one value each, so every run is exactly three messages:
// header, data, end. Tests that index into the messages rely on this.
juce::MemoryBlock presetImage (juce::uint8 model, int presets)
{
    std::vector<juce::MidiMessage> messages;
    for (int i = 0; i < presets; ++i)
        for (auto& m : presetRun (model, i, { 1 }))
            messages.push_back (m);
    return imageOf (messages);
}

// The payloads are three zero bytes whatever the opcode, so these images suit only checks that go
// by opcode and model, not by content.
juce::MemoryBlock imageOfOps (std::initializer_list<juce::uint8> opcodes, juce::uint8 model = 17)
{
    std::vector<juce::MidiMessage> messages;
    for (auto o : opcodes)
        messages.push_back (frame (model, o, { 0x00, 0x00, 0x00 }));
    return imageOf (messages);
}

// Deleting in the destructor also cleans up when an ASSERT leaves the test early.
struct TempFolder
{
    juce::File folder = juce::File::createTempFile ("opened").withFileExtension ("");
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    juce::File write (const juce::String& name, const juce::MemoryBlock& bytes) const
    {
        auto f = folder.getChildFile (name);
        // The name may hold a subfolder, as "dots.in.folder/Bank.SYX" does, so the parent is made
        // before the file is written.
        f.getParentDirectory().createDirectory();
        f.replaceWithData (bytes.getData(), bytes.getSize());
        return f;
    }
};
juce::MemoryBlock textBlock (const char* text) { return juce::MemoryBlock (text, std::strlen (text)); }
} // namespace

TEST (OpenedFile, ExtensionIsTheLastDotOfTheNameInAnyCase)
{
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        { "/tmp/a/script.XML", ".xml" },
        { "/tmp/a/script.Xml", ".xml" },
        { "/tmp/a/bundle.VyxBundle", ".vyxbundle" },
        { "/tmp/my.presets/bank", "" },        // a dot in a folder name is no extension
        { "/tmp/my.presets/bank.syx", ".syx" },
        { "/tmp/a/noext", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (extensionOf (juce::File (c.path)), c.expected) << c.path;
}

TEST (OpenedFile, AcceptedModelsOfTheConnectedUnit)
{
    struct Case { int connected, file; bool accepted; };
    // Acceptance is not symmetric: 6 takes files of 3, but 3 refuses those of 6. Nor does it
    // chain: 10 takes 5, yet not 6. Model 42 takes its own files and refuses those of 17.
    const Case cases[] = {
        { 17, 17, true }, { 17, 16, true }, { 17, 18, true }, { 17, 3, false }, { 17, 0, false },
        { 16, 17, true }, { 16, 18, true }, { 18, 16, true }, { 3, 6, false }, { 6, 3, true },
        { 6, 7, true }, { 7, 6, true }, { 5, 10, true }, { 10, 5, true }, { 10, 6, false }, { 42, 42, true },
        { 42, 17, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (acceptsFileModel (c.connected, c.file), c.accepted) << c.connected << " takes " << c.file;
}

TEST (OpenedFile, PresetsOfTheNewerFamilyAreTakenAsTheyAre)
{
    for (juce::uint8 model : { 16, 17, 18 })
    {
        const auto image = presetImage (model, 1);
        Verdict v;
        recogniseBytes (".syx", image, 17, nullptr, v);
        ASSERT_EQ (v.destination, Destination::presetDumps) << (int) model;
        EXPECT_EQ (v.fileModel, model);
        ASSERT_EQ (v.dumps.size(), 1);
        EXPECT_EQ (*v.dumps[0], image) << "a single dump goes on unchanged";
    }
}

TEST (OpenedFile, ABankIsCutAtItsHeadersAndLeadingBytesAreDropped)
{
    Verdict v;
    recogniseBytes ("", presetImage (17, 3), 17, nullptr, v);   // no extension: told by its bytes
    ASSERT_EQ (v.destination, Destination::presetDumps);
    ASSERT_EQ (v.dumps.size(), 3);
    for (auto* d : v.dumps)
    {
        // Byte 5 of a frame is its opcode, counting the F0 as byte 0, so this shows that each dump
        // begins at a header.
        EXPECT_EQ (static_cast<const juce::uint8*> (d->getData())[5], OP_PRESET_HEADER);
        EXPECT_EQ (messagesOf (*d).size(), 3u);
    }

    auto junkFirst = blockOf ({ 0x01, 0x02 });
    junkFirst.append (presetImage (17, 2).getData(), presetImage (17, 2).getSize());
    juce::OwnedArray<juce::MemoryBlock> two;
    EXPECT_EQ (cutPresetRuns (junkFirst, 17, two), PresetRunFault::none);
    EXPECT_EQ (two.size(), 2) << "bytes before the first header are no dump";

    juce::OwnedArray<juce::MemoryBlock> none;
    EXPECT_EQ (cutPresetRuns (presetImage (16, 2), 17, none), PresetRunFault::noPreset);
    EXPECT_EQ (none.size(), 0) << "headers of another model are not cut at";
}

TEST (OpenedFile, APresetFileGoesOnOnlyAsItsOwnSoundMessages)
{
    const auto good = presetImage (17, 1);
    auto withSave = good;
    {
        TrevCommandCodec codec;
        codec.setModel (17);
        juce::MidiMessage save;
        ASSERT_TRUE (codec.buildSavePreset (save, 5));
        withSave.append (save.getRawData(), (size_t) save.getRawDataSize());
    }
    // Index 2 of the three-message run is its end, so the extra frame lands between data and end,
    // where a check of only the first and last messages would miss it.
    auto withinRun = [&] (juce::uint8 opcode)
    {
        auto messages = messagesOf (good);
        std::vector<juce::MidiMessage> out;
        for (size_t i = 0; i < messages.size(); ++i)
        {
            if (i == 2)
                out.push_back (frame (17, opcode, { 0x00, 0x05, 0x00 }));
            out.push_back (messages[i]);
        }
        return imageOf (out);
    };
    // Skips the whole header message, then the eight bytes before the first value: F0 up to the
    // opcode at 5, and the two count septets at 6 and 7.
    const int firstValue = messagesOf (good)[0].getRawDataSize() + 8;   // of the data message
    auto flipped = good;
    // Turns 0x02 into 0x06, still a valid septet, so the value reads 0x0186 and only the checksum
    // can tell.
    static_cast<juce::uint8*> (flipped.getData())[firstValue] ^= 0x04;
    auto topBit = good;
    // 0x02 becomes 0x82, which gives 0x02 again once masked with 0x7F, so the top bit needs a
    // check of its own.
    static_cast<juce::uint8*> (topBit.getData())[firstValue] |= 0x80;  // the masking checksum still matches
    auto noEnd = good;
    noEnd.setSize (good.getSize() - 1);
    // The F0 of the data message damaged: its bytes read as none of a message.
    auto damagedStart = good;
    static_cast<juce::uint8*> (damagedStart.getData())[messagesOf (good)[0].getRawDataSize()] = 0x00;
    // A run of two data messages with one of them gone whole: every message sound.
    auto twoMessages = presetRun (17, 0, { 1024, 1 });
    // Messages are header, 1024 values, 1 value, end. Removing index 2 leaves 1024 of the 1025
    // values the header counts.
    twoMessages.erase (twoMessages.begin() + 2);
    auto oneTooMany = presetRun (17, 0, { 1 });
    // The header still counts one value while two data messages now hold one each.
    oneTooMany.insert (oneTooMany.begin() + 1, oneTooMany[1]);
    auto shortHeader = presetRun (17, 0, { 1 });
    shortHeader[0] = frame (17, OP_PRESET_HEADER, { 0x00, 0x00, 0x01, 0x00 });   // the count lacks a septet
    auto otherModel = good;
    // A unit of model 17 takes model 16 presets by themselves, but one file may not mix the two.
    otherModel.append (presetImage (16, 1).getData(), presetImage (16, 1).getSize());

    struct Case { const char* what; juce::MemoryBlock image; PresetRunFault fault; };
    const Case cases[] = {
        { "a save command after the end", withSave, PresetRunFault::foreign },
        { "a NAM upload inside the run", withinRun (OP_NAM_HEADER), PresetRunFault::foreign },
        { "a cabinet clear inside the run", withinRun (OP_CLEAR_CAB_BY_BANK), PresetRunFault::foreign },
        { "a firmware frame inside the run", withinRun (OP_FIRMWARE_HEADER), PresetRunFault::foreign },
        { "a preset of another model after it", otherModel, PresetRunFault::foreign },
        { "one byte flipped", flipped, PresetRunFault::damaged },
        { "a byte with its top bit set", topBit, PresetRunFault::damaged },
        { "no F7 at the end", noEnd, PresetRunFault::damaged },
        { "the F0 of a data message damaged", damagedStart, PresetRunFault::damaged },
        { "a data message missing", imageOf (twoMessages), PresetRunFault::damaged },
        { "one data message too many", imageOf (oneTooMany), PresetRunFault::damaged },
        { "a header too short for its count", imageOf (shortHeader), PresetRunFault::damaged },
    };
    TempFolder temp;
    for (const auto& c : cases)
    {
        juce::OwnedArray<juce::MemoryBlock> dumps;
        // No partial result is allowed: in the first case a complete run comes before the save
        // command, and still no dump is handed out.
        EXPECT_EQ (cutPresetRuns (c.image, 17, dumps), c.fault) << c.what;
        EXPECT_EQ (dumps.size(), 0) << c.what;

        // The same file is overwritten for each case, so the path looked for in the message stays
        // the same.
        const auto file = temp.write ("Hostile.syx", c.image);
        Verdict v;
        recogniseOpenedFile (file, 17, nullptr, v);
        EXPECT_EQ (v.destination, Destination::refused) << c.what;
        EXPECT_TRUE (v.message.contains (file.getFullPathName())) << c.what << ": " << v.message;
        EXPECT_EQ (v.dumps.size(), 0) << c.what;
    }
}

TEST (OpenedFile, ARunHoldsTheDataMessagesItsHeaderCountsAtItsModelsCapacity)
{
    auto legacyShortHeader = presetRun (3, 0, { 1 });
    // Below model 16 the count takes two septets, and this header carries just one.
    legacyShortHeader[0] = frame (3, OP_PRESET_HEADER, { 0x00, 0x00, 0x01 });
    auto aboveSixteenBits = presetRun (17, 0, { 1 });
    // The third septet adds 4 * 16384 to the 1, giving 65,537. Cut to 16 bits that is 1, exactly
    // what the single data message holds, so the count must be compared at full width.
    aboveSixteenBits[0] = frame (17, OP_PRESET_HEADER, { 0x00, 0x00, 0x01, 0x00, 0x04 });   // 65,537 values
    auto legacyMissing = presetRun (3, 0, { 64, 1 });
    // Drops the message of 64 values, leaving 1 of the 65 counted.
    legacyMissing.erase (legacyMissing.begin() + 1);

    struct Case { const char* what; juce::uint8 model; std::vector<juce::MidiMessage> run; PresetRunFault fault; };
    // A data message holds up to 1024 values from model 16 and up to 64 below, so 1,025 and 65 are
    // the smallest counts that need a second one. A count of zero is valid too: the end follows
    // the header directly, with checksum 0.
    const Case cases[] = {
        { "1,025 values in two messages", 17, presetRun (17, 0, { 1024, 1 }), PresetRunFault::none },
        { "no values, no data message", 17, presetRun (17, 0, {}), PresetRunFault::none },
        { "65 values in two messages below model 16", 3, presetRun (3, 0, { 64, 1 }), PresetRunFault::none },
        { "a count above 16 bits that one message would match if cut", 17, aboveSixteenBits,
          PresetRunFault::damaged },
        { "a data message missing below model 16", 3, legacyMissing, PresetRunFault::damaged },
        { "a header too short below model 16", 3, legacyShortHeader, PresetRunFault::damaged },
    };
    for (const auto& c : cases)
    {
        juce::OwnedArray<juce::MemoryBlock> dumps;
        EXPECT_EQ (cutPresetRuns (imageOf (c.run), c.model, dumps), c.fault) << c.what;
        EXPECT_EQ (dumps.size(), c.fault == PresetRunFault::none ? 1 : 0) << c.what;
    }
}

TEST (OpenedFile, RefusalsSayWhyOnce)
{
    struct Case { const char* what; const char* extension; juce::MemoryBlock image; const char* contains; };
    // Model 16 firmware is refused on a 17 although its presets are accepted, so the firmware rule
    // is stricter than the preset rule. The bytes C0 AF are an overlong form of "/", which UTF-8
    // forbids. The entity refers to itself and would never finish expanding, so the refusal is
    // expected to name the declaration.
    const Case cases[] = {
        { "model 3 preset", ".syx", presetImage (3, 1), "contains data for the " },
        { "cabinet", ".syx", imageOfOps ({ OP_CAB_HEADER, OP_CAB_DATA, OP_CAB_END }), "is a User Cab" },
        { "system bank", ".syx", imageOfOps ({ OP_LEGACY_BACKUP_HEADER, OP_LEGACY_BACKUP_DATA }, 3), "System Bank" },
        { "NAM model", ".syx", imageOfOps ({ OP_NAM_HEADER, OP_NAM_DATA, OP_NAM_END }), "not supported" },
        { "bundle as .syx", ".syx", imageOfOps ({ OP_BUNDLE_HEADER, OP_PRESET_HEADER, OP_PRESET_END }), "not supported" },
        { "empty", ".syx", juce::MemoryBlock(), "not supported" },
        { "text", "", blockOf ({ 'h', 'i' }), "not supported" },
        { "firmware of model 16", ".syx", imageOfOps ({ OP_FIRMWARE_HEADER, OP_FIRMWARE_END }, 16), "contains data for the " },
        { "not well-formed script", ".xml", blockOf ({ '<', 'a', '>' }), "not supported" },
        { "script with another root", ".xml",
          juce::MemoryBlock (juce::String ("<PRESET/>").toRawUTF8(), 9), "not PARAM_IMPORT_SCRIPT" },
        { "script with a self-referencing entity", ".xml",
          textBlock ("<!DOCTYPE P [<!ENTITY a \"&a;\">]><PARAM_IMPORT_SCRIPT><PARAMETER value=\"&a;\"/></PARAM_IMPORT_SCRIPT>"),
          "declares" },
        { "script with an instruction in its content", ".xml",
          textBlock ("<PARAM_IMPORT_SCRIPT><?pi x?>t</PARAM_IMPORT_SCRIPT>"), "processing instruction" },
        { "script that is not UTF-8", ".xml", blockOf ({ '<', 'a', 0xC0, 0xAF, '/', '>' }), "not UTF-8" },
    };
    for (const auto& c : cases)
    {
        Verdict v;
        recogniseBytes (c.extension, c.image, 17, nullptr, v);
        EXPECT_EQ (v.destination, Destination::refused) << c.what;
        EXPECT_TRUE (v.message.contains (c.contains)) << c.what << ": " << v.message;
        EXPECT_EQ (v.dumps.size(), 0) << c.what;
    }

    Verdict three;
    recogniseBytes (".syx", presetImage (3, 1), 17, nullptr, three);
    EXPECT_TRUE (three.message.contains (deviceModelName (3))) << three.message;
    // The marker must have been replaced by the model's name before the message reaches the user.
    EXPECT_FALSE (three.message.contains ("<VYXMODEL>"));
}

TEST (OpenedFile, FirmwareAndScriptsOfTheRightKindGoOn)
{
    // One verdict serves all the calls below, so each call has to overwrite what the last one
    // left.
    Verdict v;
    recogniseBytes (".syx", imageOfOps ({ OP_FIRMWARE_HEADER, 0x7E, OP_FIRMWARE_END }), 17, nullptr, v);
    EXPECT_EQ (v.destination, Destination::firmwareTool);
    recogniseBytes (".syx", imageOfOps ({ OP_DYNAMIC_CAB, OP_DYNAMIC_CAB }), 17, nullptr, v);
    EXPECT_EQ (v.destination, Destination::firmwareTool);
    EXPECT_EQ (v.type, SYX_DYNAMIC_CAB);

    const juce::String script ("<?xml version=\"1.0\"?><PARAM_IMPORT_SCRIPT><PARAMETER effect=\"46\"/></PARAM_IMPORT_SCRIPT>");
    // The byte count leaves out the terminating zero, so the image ends at the closing tag.
    recogniseBytes (".xml", juce::MemoryBlock (script.toRawUTF8(), script.getNumBytesAsUTF8()), 17, nullptr, v);
    EXPECT_EQ (v.destination, Destination::parameterScript);
    // An empty block is enough here: a bundle is told by its extension alone, while bundle
    // messages under .syx are refused.
    recogniseBytes (".vyxbundle", juce::MemoryBlock(), 17, nullptr, v);
    EXPECT_EQ (v.destination, Destination::presetBundle);
}

TEST (OpenedFile, FilesOnDiskAreBoundedBeforeTheyAreRead)
{
    TempFolder temp;
    // Puts three things in one path: dots in the folder name, an upper-case extension and a file
    // of model 18 opened for a 17.
    const auto good = temp.write ("dots.in.folder/Bank.SYX", presetImage (18, 2));
    Verdict v;
    recogniseOpenedFile (good, 17, nullptr, v);
    EXPECT_EQ (v.destination, Destination::presetDumps);
    EXPECT_EQ (v.dumps.size(), 2);

    // A sparse file far above the bound: refused without reading it.
    const auto huge = temp.folder.getChildFile ("huge.syx");
    {
        // The inner scope closes the stream, so the size is final before it is measured.
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        // Seeking past the end and writing one byte gives a size of maxOpenedFileBytes + 2 with
        // almost no data written.
        ASSERT_TRUE (out.setPosition (maxOpenedFileBytes + 1));
        out.writeByte (0);
    }
    ASSERT_GT (huge.getSize(), maxOpenedFileBytes);
    recogniseOpenedFile (huge, 17, nullptr, v);
    EXPECT_EQ (v.destination, Destination::refused);
    EXPECT_TRUE (v.message.contains ("larger than 64 MB")) << v.message;

    const auto gone = temp.folder.getChildFile ("gone.syx");
    recogniseOpenedFile (gone, 17, nullptr, v);
    // The verdict still holds the refusal of the huge file, so the exact match also shows that the
    // old message is replaced, not added to.
    EXPECT_EQ (v.message, "Unable to locate file: " + gone.getFullPathName());
}
