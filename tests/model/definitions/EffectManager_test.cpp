/*
 * Checks how effect definitions and parameter values are decoded, stored, named and kept in a
 * cache file. Hand-built bytes go into the manager's parser or cache reader, and the results are
 * read back through its lookups. Definitions belong to an effect type and not to a block, so what
 * is stored through block 70 can be read through 71, and 58 and 59 share theirs as well. Firmware
 * version and identity come before definitions, because changing either drops them. The later
 * tests damage cache files on purpose, replace definitions on a second thread during reads, and
 * resolve parameter names through small layouts built in place.
 */
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/definitions/TQ5EffectManager.h"

#include "device/link/messages/DeviceMessages.h"
#include "platform/AlertService.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Little-endian payload / file builder.
struct Bytes
{
    // Collects the output; the writers below return the object itself, so a record can be written
    // as one chain in file order.
    juce::MemoryOutputStream out;
    Bytes& i32 (juce::int32 v) { out.writeInt (v); return *this; }
    Bytes& i16 (juce::int16 v) { out.writeShort (v); return *this; }
    Bytes& f32 (float v) { out.writeFloat (v); return *this; }
    // Writes the byte count first and no terminator: "Room" becomes the four bytes of the number 4
    // and then four letters.
    Bytes& str (const char* s) { i32 ((juce::int32) strlen (s)); out.write (s, strlen (s)); return *this; }
    Bytes& raw (const void* p, size_t n) { out.write (p, n); return *this; }
    Bytes& zeros (size_t n) { out.writeRepeatedByte (0, n); return *this; }
    Bytes& letters (size_t n) { out.writeRepeatedByte ('a', n); return *this; }
    juce::MemoryBlock block() const { return out.getMemoryBlock(); }
};

// Builds a definition message of 32 bytes, or 36 in the long form. The long form has one extra
// float at offset 16, which moves everything behind it by four bytes. The first word and the last
// half word are filler with recognisable values.
juce::MemoryBlock payload (bool longForm, juce::int32 typeWord, float min, float max, float scale, float fifth,
                           juce::int32 named, juce::uint16 flags)
{
    Bytes b;
    b.i32 (0x11111111).i32 (typeWord).f32 (min).f32 (max);
    if (longForm)
        b.f32 (99.0f); // not read
    // The cast to a signed half word keeps the bit pattern, so flags such as 0x8001 arrive
    // unchanged.
    b.f32 (scale).f32 (fifth).i32 (named).i16 ((juce::int16) flags).i16 (0x2222);
    return b.block();
}

// Returns the path of a folder that does not exist: leftovers of an earlier run are deleted and
// nothing is created. A test that writes there directly has to create the folder, or its parent,
// first.
juce::File freshFolder (const juce::String& name)
{
    auto dir = testsupport::outputFolder().getChildFile ("effect-defs").getChildFile (name);
    dir.deleteRecursively();
    return dir;
}
} // namespace

TEST (EffectManager, DecodesBothPayloadFormsAtTheirOffsets)
{
    struct Case { bool longForm; juce::int32 typeWord; juce::int32 named; juce::uint16 flags; juce::uint16 expectedFlags; int kind; };
    // Bit 0x8000 of the flags marks named values. It is set when the named word is not zero, so 7
    // turns 0x0000 into 0x8000 and -1 turns 0x0102 into 0x8102; a bit already present stays. The
    // kind is the second hex digit from the right of the type word: 0x00A3 gives 10, 0x01F0 gives
    // 15 and 0x000C gives 0.
    const Case cases[] = {
        { false, 0x00A3, 0, 0x0001, 0x0001, 10 },
        { true, 0x0025, 7, 0x0000, 0x8000, 2 },
        { true, 0x01F0, 0, 0x8001, 0x8001, 15 },
        { false, 0x000C, -1, 0x0102, 0x8102, 0 },
    };
    for (const auto& c : cases)
    {
        TQ5EffectManager manager;
        const auto data = payload (c.longForm, c.typeWord, -12.0f, 24.0f, 0.5f, 3.25f, c.named, c.flags);
        // Pins the two lengths, since the parser is given no other sign of which form it has.
        ASSERT_EQ (data.getSize(), c.longForm ? 36u : 32u);
        ASSERT_TRUE (manager.parseParameterDefinition (70, 5, data.getData(), data.getSize()));
        auto p = manager.findParameterDefinition (70, 5);
        ASSERT_NE (p, nullptr);
        const auto v = p->getValues();
        EXPECT_EQ (v.typeWord, c.typeWord);
        EXPECT_EQ (v.minimum, -12.0f);
        EXPECT_EQ (v.maximum, 24.0f);
        EXPECT_EQ (v.displayScale, 0.5f); // the long form's float at 16 is not used
        EXPECT_EQ (v.fifthValue, 3.25f);
        EXPECT_EQ (v.flags, c.expectedFlags);
        EXPECT_EQ (p->getKind(), c.kind);
        EXPECT_EQ (p->hasNamedValues(), (c.expectedFlags & 0x8000) != 0);
        EXPECT_TRUE (p->isDirty());
    }
}

TEST (EffectManager, PayloadEdgeCases)
{
    TQ5EffectManager manager;
    const auto data = payload (false, 0x10, 0, 99.0f, 1, 0, 0, 0);
    // MOD_CHANNEL of a modifier block always has maximum 4.
    ASSERT_TRUE (manager.parseParameterDefinition (7, 17, data.getData(), data.getSize()));
    // The payload says 99, yet 4 is stored for parameter 17. The neighbour 16 below takes the same
    // payload and keeps its 99.
    EXPECT_EQ (manager.findParameterDefinition (7, 17)->getValues().maximum, 4.0f);
    ASSERT_TRUE (manager.parseParameterDefinition (7, 16, data.getData(), data.getSize()));
    EXPECT_EQ (manager.findParameterDefinition (7, 16)->getValues().maximum, 99.0f);

    // Other lengths and unknown blocks are ignored.
    juce::MemoryBlock forty (40, true);
    // 40 bytes is neither form, and 31 is one short of the short form. Blocks 0 and 202 fail
    // although their payload is valid.
    EXPECT_FALSE (manager.parseParameterDefinition (70, 1, forty.getData(), 40));
    EXPECT_FALSE (manager.parseParameterDefinition (70, 1, data.getData(), 31));
    EXPECT_FALSE (manager.parseParameterDefinition (0, 1, data.getData(), data.getSize()));
    EXPECT_FALSE (manager.parseParameterDefinition (202, 1, data.getData(), data.getSize()));
    // A refused payload must not leave an empty definition behind.
    EXPECT_EQ (manager.findParameterDefinition (70, 1), nullptr);

    // A repeated definition keeps its value strings and replaces its numbers.
    EXPECT_TRUE (manager.addParameterValueString (58, 6, "Clean"));
    EXPECT_TRUE (manager.addParameterValueString (59, 6, "Crunch")); // Amp 2 shares the type
    ASSERT_TRUE (manager.parseParameterDefinition (58, 6, data.getData(), data.getSize()));
    const auto again = payload (true, 0x20, 0, 1.0f, 1, 0, 1, 0);
    ASSERT_TRUE (manager.parseParameterDefinition (58, 6, again.getData(), again.getSize()));
    auto p = manager.findParameterDefinition (58, 6);
    // The maximum went from 99 to 1 with the second payload, while both strings added before the
    // first one are still there.
    EXPECT_EQ (p->getValues().maximum, 1.0f);
    EXPECT_EQ (p->valueStringCount(), 2);
    juce::String text;
    EXPECT_TRUE (manager.getValueString (59, 6, 1, text));
    EXPECT_EQ (text, "Crunch");
    // Two strings have the indices 0 and 1, so 2 fails and leaves the text of the previous call in
    // place.
    EXPECT_FALSE (manager.getValueString (58, 6, 2, text));
    EXPECT_EQ (text, "Crunch");
    EXPECT_EQ (manager.getDefinitions().size(), 2u); // modifier and amp
}

TEST (EffectManager, SharedDefinitionsFoldOntoTheFirstIdOfTheirRun)
{
    TQ5EffectManager manager;
    const auto data = payload (false, 0, 0, 1, 1, 0, 0, 0);
    // Stores only ids that begin a run. Any other id found below must have been folded onto one of
    // these.
    for (auto [block, param] : { std::pair<int, int> { 199, 0 }, { 199, 972 }, { 199, 108 }, { 200, 0 }, { 200, 216 }, { 1, 6979 }, { 1, 6985 }, { 1, 6986 }, { 1, 7010 } })
        ASSERT_TRUE (manager.parseParameterDefinition ((juce::uint16) block, (juce::uint16) param, data.getData(), data.getSize()));

    struct Case { int block; int param; int storedAs; };
    const Case cases[] = {
        { 199, 50, 0 }, { 199, 107, 0 }, { 199, 108, 108 }, { 199, 1079, 972 }, { 200, 23, 0 },
        { 200, 239, 216 }, { 1, 6984, 6979 }, { 1, 6985, 6985 }, { 1, 7009, 6986 }, { 1, 7033, 7010 },
    };
    for (const auto& c : cases)
    {
        auto p = manager.findParameterDefinition ((juce::uint16) c.block, (juce::uint16) c.param);
        ASSERT_NE (p, nullptr) << c.block << "/" << c.param;
        EXPECT_EQ (p->getId(), c.storedAs);
    }
    // Id 1080 lies just past the run that starts at 972 and ends at 1079, so nothing is found.
    EXPECT_EQ (manager.findParameterDefinition (199, 1080), nullptr);
    EXPECT_EQ (manager.findParameterDefinition (1030, 0), nullptr);
}

TEST (EffectManager, ValueCache)
{
    TQ5EffectManager manager;
    ParamValue v;
    v.blockId = 1030;
    // Storing for an unknown block fails and must not create a record for it either.
    EXPECT_FALSE (manager.storeParameterValue (0, v));
    EXPECT_EQ (manager.findBlockValues (1030), nullptr);

    v.blockId = 70;
    v.parameterId = 2;
    // Channel 5 is outside the channels that hold values, yet the call reports success. A true
    // result alone therefore does not prove that the value can be read back.
    EXPECT_TRUE (manager.storeParameterValue (5, v)); // record made, nothing stored
    ASSERT_NE (manager.findBlockValues (70), nullptr);
    ParamValue out;
    EXPECT_FALSE (manager.getParameterInfo (70, 2, 0, out));

    // An empty display text is filled from the parameter's value strings.
    for (auto* s : { "Off", "Low", "Mid", "High" })
        manager.addParameterValueString (70, 2, s);
    v.intValue = 3;
    EXPECT_TRUE (manager.storeParameterValue (1, v));
    ASSERT_TRUE (manager.getParameterInfo (70, 2, 1, out));
    // Value 3 picks the fourth string, as the strings count from 0.
    EXPECT_EQ (out.displayText, "High");
    v.displayText = "1.0 s";
    v.intValue = 1;
    EXPECT_TRUE (manager.storeParameterValue (1, v)); // overwrites the entry
    ASSERT_TRUE (manager.getParameterInfo (70, 2, 1, out));
    // A text that came with the value wins over the string list, which would have given "Low" for
    // value 1.
    EXPECT_EQ (out.displayText, "1.0 s");
    // Two stores for the same parameter and channel leave one entry, not two.
    EXPECT_EQ (manager.findBlockValues (70)->channels[1].size(), 1u);
    // A marker value: a failed lookup must leave the caller's structure as it was.
    out.intValue = 77;
    EXPECT_FALSE (manager.getParameterInfo (70, 2, 4, out));
    EXPECT_EQ (out.intValue, 77);

    // Selector texts: Delay uses parameter 7; Amp its type parameter 6.
    juce::String text;
    // Only parameter 2 has been stored so far, so the block has no selector value to show yet.
    EXPECT_FALSE (manager.getSelectorValueText (70, text));
    v.parameterId = 7;
    v.displayText = "Tape";
    manager.storeParameterValue (0, v);
    EXPECT_TRUE (manager.getSelectorValueText (70, text));
    EXPECT_EQ (text, "Tape");
    EXPECT_FALSE (manager.getSelectorValueText (1024, text));
}

TEST (EffectManager, Texts)
{
    TQ5EffectManager manager;
    juce::String text ("old");
    EXPECT_FALSE (manager.getParameterDisplayName (2, 54, false, nullptr, text));
    // The call returns false and still fills in a fallback name, so false does not mean the text
    // is untouched. Parameter 70 below has no such fallback and keeps "old".
    EXPECT_EQ (text, "Sequencer 17");
    text = "old";
    EXPECT_FALSE (manager.getParameterDisplayName (2, 70, false, nullptr, text));
    EXPECT_EQ (text, "old");

    ParamValue v;
    v.blockId = 7;
    v.parameterId = 0;
    manager.storeParameterValue (0, v);
    EXPECT_TRUE (manager.getModifierDescription (7, nullptr, text));
    // The number shown is the block id less 2, in two digits: block 7 gives 05, and block 3 in the
    // layout test gives 01. Source value 0 reads as not used.
    EXPECT_EQ (text, "05 : Not Used");

    manager.addParameterValueString (7, 0, "None");
    manager.addParameterValueString (7, 0, "LFO 1");
    v.intValue = 1;
    manager.storeParameterValue (0, v);
    // Parameter 8 holds the id of the target block; 58 is an Amp, which supplies the last part of
    // the text.
    v.parameterId = 8;
    v.intValue = 58;
    manager.storeParameterValue (0, v);
    EXPECT_TRUE (manager.getModifierDescription (7, nullptr, text));
    EXPECT_EQ (text, "05 : LFO 1 : Amp");
    EXPECT_FALSE (manager.exportModifiersCsv (testsupport::outputFolder().getChildFile ("mods.csv")));
}

TEST (EffectManager, FirmwareAndIdentityChangesDropDefinitions)
{
    TQ5EffectManager manager;
    manager.addParameterValueString (70, 1, "x");
    // 0.0 is what a new manager already holds, so this is no change and the definitions stay. Only
    // a different version, as in the next call, drops them.
    manager.setFirmwareVersion (0, 0);
    EXPECT_TRUE (manager.hasDefinitions());
    manager.setFirmwareVersion (12, 5);
    EXPECT_FALSE (manager.hasDefinitions());

    manager.addParameterValueString (70, 1, "x");
    manager.setDefinitionsIdentity (nullptr); // zeros, as held
    EXPECT_TRUE (manager.hasDefinitions());
    DeviceInfo info;
    info.text[0] = 'T';
    info.statusByte = 3;
    const auto id = EffectManager::identityOf (info);
    // The identity is 32 bytes long, and its last byte carries the status byte.
    EXPECT_EQ (id[31], 3);
    // An identity that differs from the zeros held so far drops the definitions and is kept as the
    // new one.
    manager.setDefinitionsIdentity (id.data());
    EXPECT_FALSE (manager.hasDefinitions());
    EXPECT_EQ (manager.getDefinitionsIdentity(), id);

    manager.addParameterValueString (70, 1, "x");
    EXPECT_TRUE (manager.isDirty());
    manager.clearDirty();
    EXPECT_FALSE (manager.isDirty());
}

//==============================================================================
TEST (EffectDefinitionsCache, FileNames)
{
    struct Case { int model; int major; int minor; const char* name; };
    // The model appears in hexadecimal, so 17 becomes 11 and 18 becomes 12. The version is left
    // out only when both numbers are 0: version 0.7 still gives _0p7.
    const Case cases[] = {
        { 17, 12, 5, "effectDefinitions_11_12p5.cache" },
        { 17, 9, 2, "effectDefinitions_11_9p2.cache" },
        { 16, 0, 0, "effectDefinitions_10.cache" },
        { 17, 0, 0, "effectDefinitions_11.cache" },
        { 18, 0, 7, "effectDefinitions_12_0p7.cache" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (EffectManager::cacheFileName ((juce::uint8) c.model, c.major, c.minor), c.name);
    EXPECT_EQ (EffectManager::cacheFilePattern (17), "effectDefinitions_11.cache");
}

namespace
{
// Fills a manager with four effect types, in the order Delay, Amp, Cab, Global; the cache tests
// rely on that order. Version and identity are set first because a later change would drop the
// definitions again.
void fillSample (EffectManager& manager)
{
    manager.setFirmwareVersion (12, 5);
    DeviceInfo info;
    std::memcpy (info.text.data(), "TQ5 12.05", 9);
    info.statusByte = 0x42;
    const auto id = EffectManager::identityOf (info);
    manager.setDefinitionsIdentity (id.data());
    const auto data = payload (false, 0x25, 0, 3, 1, 0.5f, 1, 1);
    manager.parseParameterDefinition (70, 2, data.getData(), data.getSize());
    // An empty string and one with a two-byte character are included, since the length prefix and
    // the encoding could both go wrong on them.
    for (auto* s : { "Off", "", "St\xc3\xa8re", "High" })
        manager.addParameterValueString (70, 2, juce::String::fromUTF8 (s));
    manager.parseParameterDefinition (58, 6, data.getData(), data.getSize());
    // No payload is parsed for this parameter; adding the string creates its definition, and the
    // next call gives that string the code 2048.
    manager.addParameterValueString (62, 0xFFF0, "Cab A");
    manager.addCabinetValueCode (0xFFF0, 2048);
    manager.addParameterValueString (1, 0xFFFF, "Preset 1");
}

// Serialises a manager in memory, so tests can compare or damage the bytes without going through a
// file.
juce::MemoryBlock fileBytes (const EffectManager& manager)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE (manager.writeDefinitionsCache (out));
    return out.getMemoryBlock();
}
} // namespace

TEST (EffectDefinitionsCache, RoundTripIsByteExact)
{
    TQ5EffectManager manager;
    fillSample (manager);
    const auto dir = freshFolder ("roundtrip");
    // No trailing separator: the file still goes inside the folder.
    ASSERT_TRUE (manager.saveDefinitionsCache (dir.getFullPathName(), 17, 12, 5));
    const auto file = dir.getChildFile ("effectDefinitions_11_12p5.cache");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (manager.isDirty()); // saving leaves the flags set

    juce::MemoryBlock written;
    file.loadFileAsData (written);
    const auto* b = static_cast<const juce::uint8*> (written.getData());
    // Major and minor version as 32-bit numbers, then the format number 4 in 16 bits, and from
    // offset 10 the identity, which begins with the device text.
    const juce::uint8 header[] = { 12, 0, 0, 0, 5, 0, 0, 0, 4, 0, 'T', 'Q', '5' };
    EXPECT_EQ (std::memcmp (b, header, sizeof (header)), 0);
    // The identity covers offsets 10 to 41, so its status byte is the last one. The type count
    // follows at 42 and the first record at 46.
    EXPECT_EQ (b[41], 0x42);
    EXPECT_EQ (b[42], 4); // four effect types: Delay, Amp, Cab, Global
    EXPECT_EQ (b[46], 13); // the first record is the Delay type

    TQ5EffectManager loaded;
    ASSERT_TRUE (loaded.loadDefinitionsCache (dir.getFullPathName() + "/", 17, 12, 5));
    EXPECT_FALSE (loaded.isDirty());
    EXPECT_EQ (loaded.getFirmwareMajor(), 12u);
    EXPECT_EQ (loaded.getFirmwareMinor(), 5u);
    EXPECT_EQ (loaded.getDefinitionsIdentity(), manager.getDefinitionsIdentity());
    juce::String text;
    // Reads through block 71 what was stored for 70, as both are of the Delay type. Index 2 is
    // right only if the empty string at index 1 kept its place.
    EXPECT_TRUE (loaded.getValueString (71, 2, 2, text));
    EXPECT_EQ (text, juce::String (juce::CharPointer_UTF8 ("St\xc3\xa8re")));
    EXPECT_TRUE (loaded.getValueString (71, 2, 1, text));
    EXPECT_EQ (text, "");
    juce::int32 code = 0;
    EXPECT_TRUE (loaded.findParameterDefinition (62, 0xFFF0)->getValueCode (0, code));
    EXPECT_EQ (code, 2048);
    // The sample's flags were 1; its named word added 0x8000 when the payload was parsed, and the
    // file preserves the result.
    EXPECT_EQ (loaded.findParameterDefinition (70, 2)->getValues().flags, 0x8001);

    // Writing the loaded manager must give the same bytes, so nothing in the file is lost or
    // reordered by reading it.
    const auto again = fileBytes (loaded);
    EXPECT_EQ (again, written);

    // Saving twice without a change writes the same file; no temporary is left.
    ASSERT_TRUE (manager.saveDefinitionsCache (dir.getFullPathName(), 17, 12, 5));
    juce::MemoryBlock second;
    file.loadFileAsData (second);
    EXPECT_EQ (second, written);
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST (EffectDefinitionsCache, ReadsOlderFormats)
{
    struct Case { int version; juce::uint16 flags; int codes; };
    // Each format adds something at the end of a parameter: format 2 the flags, format 3 the list
    // of value codes. What an older file lacks reads as 0 or as an empty list.
    const Case cases[] = { { 1, 0, 0 }, { 2, 0x8000, 0 }, { 3, 0x8000, 1 } };
    for (const auto& c : cases)
    {
        Bytes b;
        b.i32 (9).i32 (2).i16 ((juce::int16) c.version); // no identity before format 4
        b.i32 (1);                                         // one type record
        b.i32 (12).i32 (1);                                // Reverb, one parameter
        // The parameter id, the type word, then minimum, maximum, display scale and fifth value,
        // the same order as in a payload.
        b.i16 (0).i32 (0x10).f32 (0).f32 (1).f32 (1).f32 (0);
        b.i32 (2).str ("Room").str ("Hall");
        if (c.version >= 2)
            b.i16 ((juce::int16) c.flags);
        if (c.version >= 3)
            b.i32 (1).i32 (77);
        const auto data = b.block();

        TQ5EffectManager manager;
        ASSERT_TRUE (manager.readDefinitionsCache (data.getData(), data.getSize())) << c.version;
        auto p = manager.findParameterDefinition (66, 0);
        ASSERT_NE (p, nullptr);
        // Format 1 yields flags 0 even though the parameter has two value strings; the named bit
        // is not derived from them.
        EXPECT_EQ (p->getValues().flags, c.flags);
        EXPECT_EQ (p->valueCodeCount(), c.codes);
        EXPECT_EQ (p->valueStringCount(), 2);
        EXPECT_EQ (manager.getFirmwareMajor(), 9u);
        EXPECT_FALSE (manager.isDirty());
    }
}

TEST (EffectDefinitionsCache, RefusesUnknownFormatBeforeClearing)
{
    TQ5EffectManager manager;
    fillSample (manager);
    auto data = fileBytes (manager);
    // Offset 8 is the low byte of the format number, behind the two version words. It turns format
    // 4 into 5, which the reader does not know.
    static_cast<juce::uint8*> (data.getData())[8] = 5;

    TQ5EffectManager target;
    // Gives the target a state of its own. If the reader cleared before it checked the format,
    // both the string and version 3.1 would be gone.
    target.setFirmwareVersion (3, 1);
    target.addParameterValueString (70, 1, "kept");
    EXPECT_FALSE (target.readDefinitionsCache (data.getData(), data.getSize()));
    EXPECT_TRUE (target.hasDefinitions());
    EXPECT_EQ (target.getFirmwareMajor(), 3u);

    const auto dir = freshFolder ("refused");
    dir.createDirectory();
    dir.getChildFile ("effectDefinitions_11_12p5.cache").replaceWithData (data.getData(), data.getSize());
    EXPECT_FALSE (target.loadDefinitionsCache (dir.getFullPathName(), 17, 12, 5));
    EXPECT_TRUE (target.hasDefinitions());
    EXPECT_FALSE (target.loadDefinitionsCache (dir.getFullPathName(), 17, 1, 1)); // missing file
    dir.getChildFile ("effectDefinitions_11.cache").createDirectory();
    EXPECT_FALSE (target.loadDefinitionsCache (dir.getFullPathName(), 17, 0, 0)); // a folder, not a file
    EXPECT_TRUE (target.hasDefinitions());
}

TEST (EffectDefinitionsCache, CutFileKeepsCompletedRecords)
{
    TQ5EffectManager manager;
    fillSample (manager); // records: Delay, Amp, Cab, Global
    const auto full = fileBytes (manager);

    // Find where the third record starts by writing the first two alone.
    juce::MemoryOutputStream prefix;
    manager.writeDefinitionsCache (prefix);
    juce::MemoryOutputStream firstTwo;
    auto defs = manager.getDefinitions();
    for (int i = 0; i < 2; ++i)
        defs[(size_t) i]->writeTo (firstTwo);
    // 46 bytes come before the first record: 8 for the version, 2 for the format, 32 for the
    // identity and 4 for the type count.
    const auto thirdStart = 46 + firstTwo.getDataSize();

    // The cuts fall at three places in the third record: 3 is inside its type index, 12 inside the
    // type word of its first parameter and 20 inside that parameter's second float.
    for (size_t cut : { thirdStart + 3, thirdStart + 12, thirdStart + 20 })
    {
        TQ5EffectManager loaded;
        EXPECT_FALSE (loaded.readDefinitionsCache (full.getData(), cut)) << cut;
        const auto kept = loaded.getDefinitions();
        // The read reports failure but keeps the two records before the cut. A caller that sees
        // false may therefore find a partly filled manager.
        ASSERT_EQ (kept.size(), 2u) << cut;
        EXPECT_EQ (kept[0]->getTypeIndex(), 13);
        EXPECT_EQ (kept[1]->getTypeIndex(), 10);
    }
}

TEST (EffectDefinitionsCache, BoundsCountsAndStringLengths)
{
    // Builds a format 3 file with one Reverb record. The counts and the length are written as
    // given, independent of the letters that really follow, so a case can claim more than the file
    // holds.
    auto file = [] (juce::int32 typeCount, juce::int32 paramCount, juce::int32 stringCount, juce::int32 length, size_t bytes) {
        Bytes b;
        b.i32 (1).i32 (0).i16 (3).i32 (typeCount).i32 (12).i32 (paramCount);
        b.i16 (0).i32 (0).f32 (0).f32 (0).f32 (0).f32 (0).i32 (stringCount).i32 (length);
        b.letters (bytes);
        // The flags and an empty code list, which format 3 expects after the strings; without them
        // the good cases would end too early.
        b.i16 (0).i32 (0);
        return b.block();
    };
    struct Case { const char* what; juce::int32 types, params, strings, length; size_t bytes; bool ok; int stringsRead; };
    // A string may have up to 65536 bytes, that value included. With the huge or negative type
    // count the first record is itself complete, yet no string is read: such a count is refused
    // before any record is kept.
    const Case cases[] = {
        { "empty string", 1, 1, 1, 0, 0, true, 1 },
        { "string of 5", 1, 1, 1, 5, 5, true, 1 },
        { "longest string", 1, 1, 1, 65536, 65536, true, 1 },
        { "string over the limit", 1, 1, 1, 65537, 65537, false, 0 },
        { "negative length", 1, 1, 1, -1, 0, false, 0 },
        { "length beyond the file", 1, 1, 1, 4000, 10, false, 0 },
        { "huge string count", 1, 1, 0x7FFFFFFF, 0, 0, false, 0 },
        { "huge parameter count", 1, 0x40000000, 1, 0, 0, false, 0 },
        { "huge type count", 0x7FFFFFFF, 1, 1, 0, 0, false, 0 },
        { "negative type count", -1, 1, 1, 0, 0, false, 0 },
    };
    for (const auto& c : cases)
    {
        const auto data = file (c.types, c.params, c.strings, c.length, c.bytes);
        TQ5EffectManager manager;
        EXPECT_EQ (manager.readDefinitionsCache (data.getData(), data.getSize()), c.ok) << c.what;
        auto p = manager.findParameterDefinition (66, 0);
        // A refused file leaves no definition to ask, which counts as zero strings.
        EXPECT_EQ (p != nullptr ? p->valueStringCount() : 0, c.stringsRead) << c.what;
    }
}

// A value string is written as the UTF-8 of a juce::String: bytes that are
// not strict UTF-8 (or hold a zero) were never written by the editor, and
// reading them into a string would change them, so what was read would not
// write back as it was. Such a file is damaged: the record is refused.
TEST (EffectDefinitionsCache, ValueStringsMustBeStrictUtf8)
{
    struct Case { const char* what; std::vector<juce::uint8> text; bool ok; };
    const Case cases[] = {
        { "plain text", { 'H', 'a', 'l', 'l' }, true },
        { "two-byte character", { 'S', 't', 0xC3, 0xA8, 'r', 'e' }, true },
        { "lead byte before a letter", { 0xC3, 'A' }, false },
        { "lead byte at the end", { 'A', 0xE2, 0x82 }, false },
        { "overlong slash", { 0xC0, 0xAF }, false },
        { "surrogate", { 0xED, 0xA0, 0x80 }, false },
        { "beyond U+10FFFF", { 0xF4, 0x90, 0x80, 0x80 }, false },
        { "zero byte inside", { 'A', 0, 'B' }, false },
    };
    for (const auto& c : cases)
    {
        Bytes b;
        b.i32 (1).i32 (0).i16 (3).i32 (1).i32 (12).i32 (1);
        // The length counts bytes and not characters: the second case has five characters in six
        // bytes.
        b.i16 (0).i32 (0).f32 (0).f32 (0).f32 (0).f32 (0).i32 (1).i32 ((juce::int32) c.text.size());
        // Written raw, because the str writer measures with strlen and would stop at the zero byte
        // of the last case.
        b.raw (c.text.data(), c.text.size());
        b.i16 (0).i32 (0);
        const auto data = b.block();

        TQ5EffectManager manager;
        EXPECT_EQ (manager.readDefinitionsCache (data.getData(), data.getSize()), c.ok) << c.what;
        if (! c.ok)
            continue;
        // What was read writes back, and that reads to the same bytes again.
        const auto written = fileBytes (manager);
        TQ5EffectManager again;
        ASSERT_TRUE (again.readDefinitionsCache (written.getData(), written.getSize())) << c.what;
        // The input is format 3 and the writer produces format 4, so the input itself cannot serve
        // for comparison. The first written file is compared with the second one instead.
        EXPECT_EQ (fileBytes (again), written) << c.what;
        juce::String text;
        ASSERT_TRUE (again.getValueString (66, 0, 0, text)) << c.what;
        EXPECT_EQ (text, juce::String::fromUTF8 (reinterpret_cast<const char*> (c.text.data()), (int) c.text.size()));
    }
}

TEST (EffectDefinitionsCache, UncreatableFolderIsReported)
{
    platform::ScriptedAlertService alerts;
    const auto dir = freshFolder ("blocked");
    // freshFolder only deletes, so the parent may be missing, and the text file below needs it.
    dir.getParentDirectory().createDirectory();
    dir.replaceWithText ("a file where the folder should be");
    TQ5EffectManager manager;
    fillSample (manager);
    // A path below an ordinary file: no folder can be created there, so the save has to fail at
    // that step.
    const auto folder = dir.getChildFile ("sub");
    EXPECT_FALSE (manager.saveDefinitionsCache (folder.getFullPathName(), 17, 12, 5));
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    // The box names what failed, the folder and why the system refused it.
    EXPECT_EQ (shown[0].title, "Effect Definitions");
    EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
    EXPECT_TRUE (shown[0].message.startsWith ("Unable to create default directory: " + folder.getFullPathName()))
        << shown[0].message;
    // The system's reason stands after the first line break. Its wording depends on the platform,
    // so it is only required not to be empty.
    EXPECT_TRUE (shown[0].message.fromFirstOccurrenceOf ("\n", false, false).trim().isNotEmpty()) << shown[0].message;
    dir.deleteFile();
}

//==============================================================================
TEST (EffectManagerConcurrent, DefinitionsReplacedOnWorkerThreadWhileMessageThreadReads)
{
    TQ5EffectManager manager;
    const auto data = payload (true, 0x25, 0, 3, 1, 0, 1, 0);
    std::atomic<bool> jobDone { false };

    std::thread job ([&] {
        for (int round = 0; round < 300; ++round)
        {
            // Every round empties the manager first, so the reader regularly finds nothing or only
            // part of the 20 parameters. That is a normal result and not a failure.
            manager.clearDefinitions();
            for (juce::uint16 param = 0; param < 20; ++param)
            {
                manager.parseParameterDefinition (70, param, data.getData(), data.getSize());
                manager.addParameterValueString (70, param, "v" + juce::String (round));
                manager.addCabinetValueCode (param, round);
            }
            manager.clearDirty();
        }
        jobDone = true;
    });

    int reads = 0;
    // The job's last round stays in place, so once it is done a read finds it
    // however the two threads were scheduled.
    for (int i = 0; i < 200 || ! jobDone || reads == 0; ++i)
    {
        // The definition is used after the lookup has returned, when the job may already have
        // cleared the manager. It has to stay valid for as long as p holds it.
        if (auto p = manager.findParameterDefinition (70, (juce::uint16) (i % 20)))
        {
            juce::String text;
            p->getValueString (0, text);
            p->getValues();
            p->getValueStrings();
            ++reads;
        }
        juce::String text;
        // The result is ignored, since the string may or may not be there at this moment. The call
        // matters only because it overlaps with the writer.
        manager.getValueString (71, 3, 0, text);
        manager.isDirty();
        for (const auto& d : manager.getDefinitions())
            d->parameterCount();
        juce::MemoryOutputStream out;
        // Walks through all definitions while they are being replaced, the longest read in this
        // loop.
        manager.writeDefinitionsCache (out);
    }
    job.join();
    EXPECT_GT (reads, 0);
    // Clearing happens only at the start of a round, so the definitions of the last one remain.
    EXPECT_TRUE (manager.hasDefinitions());
}

//==============================================================================
namespace
{
// Makes a layout entry for one parameter. Without a block it applies to whichever block the layout
// is used for; with one, only to that block.
EditorControl* entry (const char* name, const char* longName, int parameterId, int block = -1)
{
    auto* e = new EditorControl();
    e->name = name;
    e->nameLong = longName;
    e->hasParameter = true;
    e->parameterId = (juce::int16) parameterId;
    if (block >= 0)
    {
        e->hasBlock = true;
        e->block = (juce::uint16) block;
    }
    return e;
}

// Builds a variant from its pages, added in the order given.
EffectVariant* variantWith (const char* name, std::initializer_list<EffectPage*> pages)
{
    auto* v = new EffectVariant();
    v->name = name;
    for (auto* p : pages)
        v->addPage (p);
    return v;
}
} // namespace

TEST (EffectManager, ParameterDisplayNameFromTheLayouts)
{
    TQ5EffectLayoutManager layouts;
    auto* set = new EffectEditorControls();
    // 10 is the type index of Amp, the type of block 58, so lookups for that block arrive at this
    // set.
    set->effectTypeIndex = 10;
    set->name = "Amp";

    auto* first = new EffectPage();
    first->controls.add (entry ("Drive", "", 7, 70)); // a Delay block's entry: not the Amp's parameter
    first->parameterControls.add (entry ("Input\nDrive", "Input Drive Level", 7));
    auto* newer = new EffectPage();
    // Requires firmware 20.0. The manager below is set to 12.5, so the page is passed over.
    newer->setLowerBound (20, 0);
    newer->mixerControls.add (entry ("New", "", 8));
    auto* mixer = new EffectPage();
    mixer->mixerControls.add (entry ("Master", "", 11));
    set->addVariant (variantWith ("Plexi", { first, newer, mixer }));

    auto* clean = new EffectPage();
    clean->parameterControls.add (entry ("Gain", "", 7));
    set->addVariant (variantWith ("Clean", { clean }));
    ASSERT_TRUE (layouts.addEffectLayout (set));

    TQ5EffectManager manager;
    manager.setFirmwareVersion (12, 5);
    struct Case { int parameter; bool preferLong; const char* text; bool found; };
    // No selector value is stored yet, so the first variant, Plexi, answers. A parameter without a
    // usable entry returns false and leaves the text unchanged.
    const Case cases[] = {
        { 7, false, "Input Drive", true },       // line break becomes a blank
        { 7, true, "Input Drive Level", true },
        { 11, true, "Master", true },            // empty long name: the short one
        { 8, false, "unchanged", false },        // its page needs newer firmware
        { 9, false, "unchanged", false },
    };
    for (const auto& c : cases)
    {
        juce::String out ("unchanged");
        EXPECT_EQ (manager.getParameterDisplayName (58, (juce::uint16) c.parameter, c.preferLong, &layouts, out), c.found);
        EXPECT_EQ (out, c.text) << c.parameter;
    }

    // The variant named like the block's selector text, ignoring case.
    ParamValue selector;
    selector.blockId = 58;
    // Parameter 6 is the Amp's selector. Once its text is stored, parameter 7 is looked up in
    // Clean and gives "Gain" instead of "Input Drive".
    selector.parameterId = 6;
    selector.displayText = "CLEAN";
    manager.storeParameterValue (0, selector);
    juce::String out;
    EXPECT_TRUE (manager.getParameterDisplayName (58, 7, false, &layouts, out));
    EXPECT_EQ (out, "Gain");

    // The modifier text names the target parameter through the same lookup.
    manager.addParameterValueString (3, 0, "None");
    manager.addParameterValueString (3, 0, "LFO 1");
    // Parameter 0 is the source and picks the string "LFO 1", 8 is the target block 58, and 9 the
    // target parameter 7.
    for (auto [param, value] : { std::pair<int, int> { 0, 1 }, { 8, 58 }, { 9, 7 } })
    {
        ParamValue v;
        v.blockId = 3;
        v.parameterId = (juce::uint16) param;
        v.intValue = value;
        manager.storeParameterValue (0, v);
    }
    EXPECT_TRUE (manager.getModifierDescription (3, &layouts, out));
    // "Gain" appears because the CLEAN selector stored above is still in effect; with Plexi the
    // same parameter would be named "Input Drive".
    EXPECT_EQ (out, "01 : LFO 1 : Amp (Gain)");
}
