/*
 * Downloads installers from the loopback server into a temporary folder and checks what is on disk
 * afterwards: the whole file, an opened envelope, or nothing new with an earlier file kept. For
 * envelopes the fixture makes an RSA key with openssl and closes a short head with the private
 * exponent; envelope() wraps it in the layout that the download thread opens with the public text.
 * download() runs one thread to its end and hands it back, so that a test can ask for its result,
 * target and refusal. The final test checks the choice of the target name alone.
 */
#include "online/update/VYXAutoUpdateDownloadThread.h"

#include "online/LoopbackTest.h"
#include "support/FileSizeLimit.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <juce_cryptography/juce_cryptography.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
/** A test RSA key made with openssl: the public text the editor opens
    envelopes with, and the private exponent the test closes them with. */
struct TestKey
{
    juce::BigInteger modulus, publicExponent, privateExponent;

    // Exponent first, then the modulus, both in hex without a prefix: 65537 gives a text that
    // starts with "10001,".
    juce::String publicText() const
    {
        return publicExponent.toString (16) + "," + modulus.toString (16);
    }

    // Collects the indented lines below a heading in openssl's text form and strips blanks and
    // colons, so "    00:c3:5a:" adds "00c35a". The first line that is not indented ends the
    // number. If the heading is missing, indexOf gives -1, the loop starts at 0 and does not run,
    // and the result is zero.
    static juce::BigInteger hexAfter (const juce::StringArray& lines, const juce::String& heading)
    {
        juce::String hex;
        for (int i = lines.indexOf (heading) + 1; i > 0 && i < lines.size() && lines[i].startsWithChar (' '); ++i)
            hex << lines[i].removeCharacters (": ");
        juce::BigInteger n;
        n.parseString (hex, 16);
        return n;
    }

    // On a failure the key comes back with a zero modulus, which SetUp() checks; there is no other
    // error report.
    static TestKey make (const juce::File& folder)
    {
        TestKey key;
        const auto pem = folder.getChildFile ("key.pem");
        juce::ChildProcess make, show;
        // The first command has to finish before the second one reads the key file.
        if (! make.start (juce::StringArray { "openssl", "genrsa", "-out", pem.getFullPathName(), "1024" })
            || ! make.waitForProcessToFinish (60000))
            return key;
        if (! show.start (juce::StringArray { "openssl", "rsa", "-in", pem.getFullPathName(), "-noout", "-text" }))
            return key;
        const auto lines = juce::StringArray::fromLines (show.readAllProcessOutput());
        key.modulus = hexAfter (lines, "modulus:");
        key.privateExponent = hexAfter (lines, "privateExponent:");
        // The exponent openssl genrsa uses by default. It is set here because openssl prints it on
        // the heading's own line, where hexAfter() does not look.
        key.publicExponent = 65537;
        return key;
    }
};

// The closing null is left out, so the bytes can be joined with others.
juce::MemoryBlock bytesOf (const char* text)
{
    return juce::MemoryBlock (text, strlen (text));
}

// Writes the highest byte first on any machine: 1 becomes 00 00 00 01.
void putBigEndian (juce::MemoryBlock& block, juce::uint32 v)
{
    const juce::uint8 b[] = { (juce::uint8) (v >> 24), (juce::uint8) (v >> 16), (juce::uint8) (v >> 8), (juce::uint8) v };
    block.append (b, 4);
}

// XORs the payload as 16-bit words with the low byte first: 01 02 03 04 gives 0x0201 ^ 0x0403 =
// 0x0602. An odd last byte is left out. The condition i + 1 < size also holds for an empty block,
// where size - 1 would wrap; the check is then 0.
juce::uint32 checkOf (const juce::MemoryBlock& payload)
{
    juce::uint32 check = 0;
    const auto* p = static_cast<const juce::uint8*> (payload.getData());
    for (size_t i = 0; i + 1 < payload.getSize(); i += 2)
        check ^= (juce::uint32) p[i] | ((juce::uint32) p[i + 1] << 8);
    return check;
}

// Layout: marker, payload length and check, 4 bytes each, then the payload and the rest. With -1
// the true length or check is worked out; a test passes another value to make a false header. The
// parameters are 64 bits wide so that 0xFFFFFFF0 can be passed without being taken for a negative
// number.
juce::MemoryBlock envelope (const juce::MemoryBlock& payload, const juce::MemoryBlock& rest, juce::uint32 marker = 1,
                            juce::int64 length = -1, juce::int64 check = -1)
{
    juce::MemoryBlock block;
    putBigEndian (block, marker);
    putBigEndian (block, length >= 0 ? (juce::uint32) length : (juce::uint32) payload.getSize());
    putBigEndian (block, check >= 0 ? (juce::uint32) check : checkOf (payload));
    block.append (payload.getData(), payload.getSize());
    block.append (rest.getData(), rest.getSize());
    return block;
}

class InstallerDownloadE2E : public LoopbackTest
{
protected:
    void SetUp() override
    {
        LoopbackTest::SetUp();
        key = TestKey::make (keys.folder);
        // A fatal failure in SetUp() keeps gtest from running the test body, so no test works with
        // a zero key.
        ASSERT_FALSE (key.modulus.isZero()) << "openssl made no key";
        // The head of the installer, closed with the private key.
        head = bytesOf ("TQ5-Edit installer head");
        // The head is read as one number, which must be smaller than the modulus to come back
        // unchanged: its 23 bytes are 184 bits against 1024.
        juce::BigInteger m;
        m.loadFromMemoryBlock (head);
        auto closed = m;
        // Works in place and leaves head to the power of the private exponent; raising that to the
        // public exponent gives the head again.
        closed.exponentModulo (key.privateExponent, key.modulus);
        closedHead = closed.toMemoryBlock();
    }

    /** Runs one download to its end; the thread stays for its results. */
    std::unique_ptr<VYXAutoUpdateDownloadThread> download (const juce::String& address, bool encrypted = false,
                                                           const juce::String& keyText = {})
    {
        // Only the stall limit is shortened, so that the stalled case fails after about a second.
        auto limits = VYXAutoUpdateDownloadThread::defaultLimits();
        limits.stallLimitMs = 1000;
        auto thread = std::make_unique<VYXAutoUpdateDownloadThread> (
            address, VYXAutoUpdateDownloadThread::targetFor (folder.folder, address, {}), progress, encrypted, keyText,
            limits);
        EXPECT_TRUE (thread->startThread());
        // Waits for the thread itself to stop, so its results are final when they are read.
        EXPECT_TRUE (testsupport::pumpUntil ([&thread] { return ! thread->isThreadRunning(); }));
        return thread;
    }

    juce::File target (const char* name) const { return folder.folder.getChildFile (name); }

    // The key has a folder of its own, apart from the one the downloads are written to.
    testsupport::TempFolder folder { "tq5-installer" }, keys { "tq5-key" };
    std::atomic<double> progress { 0.0 };
    TestKey key;
    juce::MemoryBlock head, closedHead;
};
} // namespace

TEST_F (InstallerDownloadE2E, AnInstallerMeetingItsLengthIsWrittenNotExecutable)
{
    const auto thread = download (server.url ("/body/TQ5-Edit_1.8.0.deb?size=20000"));
    EXPECT_EQ (thread->getResult(), downloadFinished);
    EXPECT_EQ (thread->getTarget(), target ("TQ5-Edit_1.8.0.deb"));
    juce::MemoryBlock written;
    ASSERT_TRUE (target ("TQ5-Edit_1.8.0.deb").loadFileAsData (written));
    EXPECT_EQ (written, LoopbackServer::patternBytes (20000));
    struct stat st {};
    ASSERT_EQ (::stat (target ("TQ5-Edit_1.8.0.deb").getFullPathName().toRawUTF8(), &st), 0);
    // The mask drops the file type bits. 0644 lets the owner write and everybody read, with no
    // execute bit for anyone.
    EXPECT_EQ (st.st_mode & 0777, 0644u);
}

TEST_F (InstallerDownloadE2E, AFailedDownloadWritesNothingAndKeepsAnEarlierFile)
{
    struct Case
    {
        const char* path;
    };
    const auto plain = server.url ("/body/x.deb?size=10", Listener::plain);
    const Case cases[] = {
        { "/length/x.deb?declare=5000&send=100" },                              // cut short
        { "/stall-body/x.deb?size=5000&send=100" },                             // stalled
        { "/status/404/x.deb" },
        { "/body/x.deb?size=0" },                                               // nothing
    };
    // The last part of each address below is x.deb, so each failed download aims at this file and
    // would replace it if it wrote anything.
    target ("x.deb").replaceWithText ("earlier");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        EXPECT_EQ (download (server.url (c.path))->getResult(), downloadFailed);
        EXPECT_EQ (target ("x.deb").loadFileAsString(), "earlier");
    }
    SCOPED_TRACE ("a redirect to http");
    // The inner address is escaped so that its own question mark and equals sign stay part of the
    // "to" parameter.
    EXPECT_EQ (download (server.url ("/redirect/x.deb?to=" + juce::URL::addEscapeChars (plain, true)))->getResult(),
               downloadFailed);
    EXPECT_EQ (target ("x.deb").loadFileAsString(), "earlier");
    EXPECT_TRUE (server.requestsOn (Listener::plain).isEmpty());
}

TEST_F (InstallerDownloadE2E, AnEnvelopeIsOpenedWithTheKeyAndItsRestKept)
{
    server.putFile ("e.deb", envelope (closedHead, bytesOf ("-rest of it")));
    const auto thread = download (server.url ("/e.deb"), true, key.publicText());
    EXPECT_EQ (thread->getResult(), downloadFinished);
    EXPECT_FALSE (thread->wasEnvelopeRefused());
    // The 12 header bytes are gone, the payload is replaced by the opened head, and the rest
    // follows unchanged.
    EXPECT_EQ (target ("e.deb").loadFileAsString(), "TQ5-Edit installer head-rest of it");
}

TEST_F (InstallerDownloadE2E, AnEnvelopeThatDoesNotOpenIsRefusedAndNothingWritten)
{
    const auto good = envelope (closedHead, bytesOf ("rest"));
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        bool withKey;
    };
    // Each row breaks one thing. 11 bytes are one short of the header. 0xFFFFFFF0 plus the 12
    // header bytes still fits 32 bits and is far beyond the block; 0xFFFFFFF4 plus 12 is exactly
    // 2^32, which is 0 in 32-bit arithmetic and would pass a careless size test. The zero payload
    // has a matching length and check, both 0, and is refused all the same.
    const Case cases[] = {
        { "an empty key", good, false },
        { "a wrong check", envelope (closedHead, {}, 1, -1, checkOf (closedHead) ^ 1), true },
        { "a wrong marker", envelope (closedHead, {}, 2), true },
        { "a short block", juce::MemoryBlock (good.getData(), 11), true },
        { "a length beyond the bytes", envelope (closedHead, {}, 1, (juce::int64) closedHead.getSize() + 1), true },
        { "a length near 2^32", envelope (closedHead, {}, 1, 0xFFFFFFF0), true },
        { "a length that wraps at 2^32", envelope (closedHead, {}, 1, 0xFFFFFFF4), true },
        { "a zero payload", envelope ({}, bytesOf ("rest")), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        server.putFile ("bad.deb", c.bytes);
        const auto thread = download (server.url ("/bad.deb"), true, c.withKey ? key.publicText() : juce::String());
        // The transfer itself went well, so a refused envelope ends as cancelled and not as
        // failed; wasEnvelopeRefused() gives the reason.
        EXPECT_EQ (thread->getResult(), downloadCancelled);
        EXPECT_TRUE (thread->wasEnvelopeRefused());
        EXPECT_FALSE (target ("bad.deb").exists());
    }
}

TEST_F (InstallerDownloadE2E, AnOddLastPayloadByteTakesNoPartInTheCheck)
{
    // An odd payload whose last byte is not zero; the stored check covers
    // the whole words only (the helper's rule).
    auto payload = closedHead;
    // The closed head is as long as its highest set bit requires, so its size can be even or odd;
    // a byte is added only when it is even. That changes the number, so the test checks only that
    // the envelope is accepted, not the opened text.
    if (payload.getSize() % 2 == 0)
        payload.append ("\x5a", 1);
    ASSERT_EQ (payload.getSize() % 2, 1u);
    // A zero byte would not change an XOR, and the test could not tell whether the byte was
    // counted.
    ASSERT_NE (static_cast<const juce::uint8*> (payload.getData())[payload.getSize() - 1], 0);
    auto block = envelope (payload, bytesOf ("rest"));
    EXPECT_TRUE (VYXAutoUpdateDownloadThread::unwrapInstaller (key.publicText(), block));
}

TEST_F (InstallerDownloadE2E, AWriteThatFailsGivesAFailureAndKeepsTheEarlierFile)
{
    target ("big.deb").replaceWithText ("earlier");
    {
        // With files held to 4096 bytes, the transfer of 50000 bytes succeeds but the write fails
        // part way. The earlier file must survive that, so it may not be overwritten before the
        // new one is complete.
        const testsupport::FileSizeLimit limit (4096);
        ASSERT_TRUE (limit.active);
        EXPECT_EQ (download (server.url ("/body/big.deb?size=50000"))->getResult(), downloadFailed);
    }
    EXPECT_EQ (target ("big.deb").loadFileAsString(), "earlier");

    // A folder that cannot be written (a user with every right writes anyway).
    ASSERT_TRUE (folder.folder.setReadOnly (true, false));
    if (::access (folder.folder.getFullPathName().toRawUTF8(), W_OK) != 0)
    {
        EXPECT_EQ (download (server.url ("/body/big.deb?size=100"))->getResult(), downloadFailed);
        EXPECT_EQ (target ("big.deb").loadFileAsString(), "earlier");
    }
    // Gives the write permission back; without it the files in the temporary folder could not be
    // deleted.
    folder.folder.setReadOnly (false, false);
}

TEST (InstallerTarget, IsALegalPackageNameInsideTheChosenFolder)
{
    testsupport::TempFolder folder;
    struct Case
    {
        const char* url;
        const char* extension;
        const char* name; // empty: refused
    };
    // The query and fragment are cut off, escapes are decoded, and only the part after the last
    // slash or backslash is kept, so "..%2F..%2Fx.deb" gives "x.deb". A given extension is added
    // to a name without one. The final extension decides, which refuses "x.deb.sh", and ".deb"
    // alone has no name before it.
    const Case cases[] = {
        { "https://h/d/TQ5-Edit_1.8.0_amd64.deb", "", "TQ5-Edit_1.8.0_amd64.deb" },
        { "https://h/d/TQ5-Edit-1.8.0.AppImage?token=1#x", "", "TQ5-Edit-1.8.0.AppImage" },
        { "https://h/d/..%2F..%2Fx.deb", "", "x.deb" },
        { "https://h/d/..%5C..%5Cx.deb", "", "x.deb" },
        { "https://h/d/my%20setup.deb", "", "my setup.deb" },
        { "https://h/d/x", ".deb", "x.deb" },
        { "https://h/d/install.sh", "", "" },
        { "https://h/d/x.deb.sh", "", "" },
        { "https://h/d/", "", "" },
        { "https://h/d/..", "", "" },
        { "https://h/d/.deb", "", "" },
        { "https://h/d/%2E%2E%2F", "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        const auto file = VYXAutoUpdateDownloadThread::targetFor (folder.folder, c.url, c.extension);
        if (*c.name == 0)
            EXPECT_EQ (file, juce::File());
        else
            EXPECT_EQ (file, folder.folder.getChildFile (c.name));
    }
    // A legal name is not enough: the chosen folder has to exist, or the answer is the empty file
    // as well.
    EXPECT_EQ (VYXAutoUpdateDownloadThread::targetFor (folder.folder.getChildFile ("none"), "https://h/x.deb", {}),
               juce::File());
}
