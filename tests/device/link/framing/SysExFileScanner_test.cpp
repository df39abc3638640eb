/*
 * Checks the walk over an image of system exclusive messages: scanning it message by message,
 * cutting it into pieces, rewriting it for another model, and the byte search with its prefix
 * table. Images are put together from small frames made by writeSysExFrame plus hand-written odd
 * ones. scanAll drives one scanner through init, counting and repeated next calls, so a case can
 * compare the number of header matches with the messages really handed out; the two may differ.
 */
#include "device/link/framing/SysExFileScanner.h"
#include "device/link/framing/SysExMessage.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

// The 8 extra bytes are the six in front of the payload, then checksum and F7. Five payload bytes
// therefore give a 13-byte frame.
Bytes frame (juce::uint8 model, juce::uint8 opcode, const Bytes& payload)
{
    Bytes out (payload.size() + 8);
    writeSysExFrame (out.data(), opcode, payload.data(), (int) payload.size(), model);
    return out;
}

Bytes join (std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert (out.end(), p.begin(), p.end());
    return out;
}

Bytes bytesOf (const juce::MemoryBlock& b)
{
    const auto* p = static_cast<const juce::uint8*> (b.getData());
    return Bytes (p, p + b.getSize());
}

std::vector<Bytes> scanAll (const Bytes& image, int selector, int& count)
{
    SysExFileScanner scanner;
    static const juce::uint8 nothing = 0; // an empty image is still an image, not a null one
    EXPECT_TRUE (scanner.init (image.empty() ? &nothing : image.data(), image.size(), selector));
    count = scanner.getMessageCount();
    // Both counts must agree, and neither may move the read position, since the loop below still
    // has to get the first message.
    EXPECT_EQ (scanner.countMatches(), count);
    std::vector<Bytes> messages;
    juce::MemoryBlock out;
    while (scanner.next (out))
    {
        messages.push_back (bytesOf (out));
        // next appends to the block, so it is emptied here to keep the messages apart.
        out.setSize (0);
        if (messages.size() > image.size())
            break; // a scanner that stops advancing must not hang the test
    }
    return messages;
}

const Bytes stray { 0x11, 0x22, 0x33 };
const Bytes a17 = frame (17, OP_PRESET_HEADER, { 0, 5, 0, 8, 0 });
const Bytes b17 = frame (17, OP_PRESET_END, { 0x12, 0x34, 0x01 });
const Bytes c16 = frame (16, OP_PRESET_END, { 0x01 });
const Bytes lone17 { 0xF0, 0x00, 0x01, 0x74, 0x11 };
const Bytes universal { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
} // namespace

TEST (SysExFileScanner, WalksImagesByItsMessageRule)
{
    // A payload that holds an F7 not followed by a header.
    const Bytes withF7 { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x05, 0xF7, 0x06, 0x33, 0xF7 };
    auto truncated = b17;
    truncated.resize (7);

    struct Case
    {
        const char* what;
        Bytes image;
        int selector;
        int count;
        std::vector<Bytes> messages;
    };
    // A message ends where an F7 is directly followed by a matching header, or at the end of the
    // image. In a17, stray, b17 the last F7 of a17 is followed by 0x11, so both come out as one
    // message although the count is 2. The bare five-byte header works the other way: it is handed
    // out but not counted.
    const Case cases[] = {
        { "stray bytes before the messages are skipped", join ({ stray, a17, b17 }), 17, 2, { a17, b17 } },
        { "stray bytes between messages stay with the first", join ({ a17, stray, b17 }), 17, 2,
          { join ({ a17, stray, b17 }) } },
        { "an F7 inside a payload does not end the message", join ({ withF7, a17 }), 17, 2, { withF7, a17 } },
        { "a truncated last message is returned as it is", join ({ a17, truncated }), 17, 2, { a17, truncated } },
        { "a lone header at the end is a message of its own", join ({ a17, lone17 }), 17, 1, { a17, lone17 } },
        { "a message for another model is not a boundary", join ({ a17, c16, b17 }), 17, 2,
          { join ({ a17, c16 }), b17 } },
        { "selector 254 finds every model", join ({ a17, c16, b17 }), 254, 3, { a17, c16, b17 } },
        { "selector 255 finds any system exclusive", join ({ universal, a17 }), 255, 2, { universal, a17 } },
        { "254 does not take a foreign system exclusive", join ({ universal, a17 }), 254, 1, { a17 } },
        { "an image without the pattern has no message", stray, 17, 0, {} },
        { "an empty image has no message", {}, 17, 0, {} },
    };
    for (const auto& c : cases)
    {
        int count = -1;
        const auto messages = scanAll (c.image, c.selector, count);
        EXPECT_EQ (count, c.count) << c.what;
        EXPECT_EQ (messages, c.messages) << c.what;
    }
}

TEST (SysExFileScanner, NextAppendsAndRewindStartsOver)
{
    const auto image = join ({ stray, a17, b17 });
    SysExFileScanner scanner;
    EXPECT_FALSE (scanner.init (nullptr, 0, 17));
    ASSERT_TRUE (scanner.init (image.data(), image.size(), 17));
    EXPECT_EQ (scanner.getDataSize(), image.size());

    juce::MemoryBlock out;
    ASSERT_TRUE (scanner.next (out));
    ASSERT_TRUE (scanner.next (out));
    EXPECT_EQ (bytesOf (out), join ({ a17, b17 }));
    // The image is 3 + 13 + 11 = 27 bytes, and after the second message the position stands at its
    // end, so the third call gives nothing.
    EXPECT_EQ (scanner.getPosition(), (int) image.size());
    EXPECT_FALSE (scanner.next (out));

    scanner.rewind();
    EXPECT_EQ (scanner.getPosition(), 0);
    juce::MemoryBlock again;
    ASSERT_TRUE (scanner.next (again));
    EXPECT_EQ (bytesOf (again), a17);
    EXPECT_EQ (scanner.getMessageCount(), 2);
}

TEST (SysExFileScanner, SplitterCutsAtHeadersOnly)
{
    auto dump = [] (juce::uint8 number) {
        return join ({ frame (17, OP_PRESET_HEADER, { 0, number, 0, 8, 0 }), frame (17, OP_PRESET_DATA, { 1, 0, 9, 9, 9 }),
                       frame (17, OP_PRESET_END, { 3, 2, 1 }) });
    };
    const auto d1 = dump (1), d2 = dump (2), d3 = dump (3);

    struct Case
    {
        const char* what;
        Bytes image;
        juce::uint8 selector;
        std::vector<Bytes> pieces;
    };
    // Unlike the scanner, the splitter keeps the bytes before the first cut as a piece of their
    // own, and an image without a matching header comes back whole. Selector 0xFF cuts at headers
    // of any opcode, but still only for the model passed, 17.
    const Case cases[] = {
        { "stray bytes and three preset dumps", join ({ stray, d1, d2, d3 }), OP_PRESET_HEADER, { stray, d1, d2, d3 } },
        { "no stray bytes", join ({ d1, d2 }), OP_PRESET_HEADER, { d1, d2 } },
        { "no header is one piece", join ({ stray, d1 }), OP_CAB_HEADER, { join ({ stray, d1 }) } },
        { "every message with selector 0xFF", join ({ a17, b17 }), 0xFF, { a17, b17 } },
        { "another model's headers do not cut", join ({ a17, c16 }), 0xFF, { join ({ a17, c16 }) } },
        { "an empty image gives none", {}, OP_PRESET_HEADER, {} },
    };
    for (const auto& c : cases)
    {
        juce::OwnedArray<juce::MemoryBlock> pieces;
        pieces.add (new juce::MemoryBlock ("x", 1)); // pieces are appended
        splitSysExMessages (juce::MemoryBlock (c.image.data(), c.image.size()), c.selector, 17, pieces);
        std::vector<Bytes> got;
        for (int i = 1; i < pieces.size(); ++i)
            got.push_back (bytesOf (*pieces[i]));
        EXPECT_EQ (got, c.pieces) << c.what;
    }
}

TEST (SysExFileScanner, RetargetingRewritesModelAndEveryChecksum)
{
    const Bytes p1 { 0, 5, 0, 8, 0 }, p2 { 0x12, 0x34, 0x01 };
    const auto image = join ({ frame (16, OP_PRESET_HEADER, p1), frame (16, OP_PRESET_END, p2) });
    const auto expected = join ({ frame (17, OP_PRESET_HEADER, p1), frame (17, OP_PRESET_END, p2) });

    juce::MemoryBlock out;
    // The return value is the model found in the image, 16, not the new one.
    EXPECT_EQ (retargetSysExImage (juce::MemoryBlock (image.data(), image.size()), 17, out), 16);
    EXPECT_EQ (bytesOf (out), expected);
    // Index 11 is the first frame's checksum, after six header bytes and five payload bytes.
    // Models 16 and 17 differ in bit 0, so the XOR must differ too.
    EXPECT_NE (expected[11], image[11]) << "checksums really differ";

    juce::MemoryBlock same;
    EXPECT_EQ (retargetSysExImage (juce::MemoryBlock (image.data(), image.size()), 16, same), 16);
    EXPECT_EQ (bytesOf (same), image);

    juce::MemoryBlock none;
    // Without a message in the input the result is 0 and the output stays empty.
    EXPECT_EQ (retargetSysExImage (juce::MemoryBlock (stray.data(), stray.size()), 17, none), 0);
    EXPECT_EQ (none.getSize(), 0u);
}

TEST (SysExFileScanner, RetargetingLeavesCutOffMessagesBytesAlone)
{
    // A cut-off message has no checksum position: only byte 4 changes.
    const Bytes cut { 0xF0, 0x00, 0x01, 0x74, 0x10, 0x77, 0x00 };
    const auto image = join ({ frame (16, OP_PRESET_END, { 1 }), cut });
    juce::MemoryBlock out;
    EXPECT_EQ (retargetSysExImage (juce::MemoryBlock (image.data(), image.size()), 17, out), 16);
    EXPECT_EQ (bytesOf (out), join ({ frame (17, OP_PRESET_END, { 1 }), { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x77, 0x00 } }));
}

TEST (SysExFileScanner, FindBytesIsAPlainSubstringSearch)
{
    struct Case
    {
        Bytes data, pattern;
        int offset;
    };
    // The first case needs a partial match to be reused: 1, 2, 1 fits at offset 0 and fails on the
    // next byte, yet the real match begins inside it at 2. An empty pattern is reported as not
    // found.
    const Case cases[] = {
        { { 1, 2, 1, 2, 1, 3 }, { 1, 2, 1, 3 }, 2 },
        { { 0xF0, 0xF0, 0x00, 0x01 }, { 0xF0, 0x00 }, 1 },
        { { 1, 2, 3 }, { 4 }, -1 },
        { { 1, 2 }, { 1, 2, 3 }, -1 },
        { { 1, 2 }, {}, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (findBytes (c.data.data(), (int) c.data.size(), c.pattern.data(), (int) c.pattern.size()), c.offset);

    // Entry i is the length of the longest proper prefix that also ends at i. At the last a the
    // prefix aa cannot grow, because b would have to follow, so it falls back to a and grows to 2
    // again.
    const juce::uint8 pattern[] = { 'a', 'a', 'b', 'a', 'a', 'a' };
    int table[6];
    buildPrefixTable (pattern, table, 6);
    EXPECT_EQ (std::vector<int> (table, table + 6), (std::vector<int> { 0, 1, 0, 1, 2, 2 }));
}
