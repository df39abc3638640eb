/*
 * Downloads one installer on its own thread, opens its envelope if it is flagged as having one,
 * and saves it. run holds the whole body in memory, lets unwrapInstaller replace it with the
 * opened content and writes the file last, so a cancelled or failed fetch or a refused envelope
 * leaves the target untouched. targetFor works apart from the thread: it derives the file to save
 * from an address, or an empty File when the name or folder won't do.
 */
#include "online/update/VYXAutoUpdateDownloadThread.h"

#include "platform/AtomicFile.h"
#include "platform/WorkerOwner.h"

#include <juce_cryptography/juce_cryptography.h>

#include <sys/stat.h>

namespace
{
// Three big-endian 32-bit words: the number 1, the payload's length and its check value.
constexpr size_t headerBytes = 12;

juce::uint32 bigEndianAt (const juce::uint8* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

/** The XOR of the payload's whole 16-bit words, low byte first: a last odd
    byte takes no part. */
juce::uint32 checkValueOf (const juce::uint8* payload, juce::uint64 length)
{
    juce::uint32 check = 0;
    // Comparing i + 1 keeps lengths 0 and 1 out of the loop without an unsigned subtraction that
    // could wrap. The bytes 01 02 03 04 05 give 0x0201 ^ 0x0403 = 0x0602.
    for (juce::uint64 i = 0; i + 1 < length; i += 2)
        check ^= (juce::uint32) payload[i] | ((juce::uint32) payload[i + 1] << 8);
    return check & 0xffffu;
}

/** The installers the update may save: packages the system's package
    manager installs, never a script or a program that would run as it is. */
bool isPackageName (const juce::String& name)
{
    return name.endsWithIgnoreCase (".deb") || name.endsWithIgnoreCase (".AppImage");
}
} // namespace

HttpLimits VYXAutoUpdateDownloadThread::defaultLimits()
{
    auto limits = VYXFirmwareUpdateDownloadThread::defaultLimits();
    limits.maxBytes = maxInstallerBytes;
    return limits;
}

// progress is kept as a reference, so the caller's atomic must outlive this thread.
VYXAutoUpdateDownloadThread::VYXAutoUpdateDownloadThread (const juce::String& address, const juce::File& file,
                                                          std::atomic<double>& progressValue, bool encryptedFlag,
                                                          const juce::String& key, HttpLimits l)
    : juce::Thread ("Download Thread"), url (address), target (file), progress (progressValue), limits (l),
      encrypted (encryptedFlag), keyText (key)
{
    limits.chunkBytes = VYXFirmwareUpdateDownloadThread::stepBytes;
}

VYXAutoUpdateDownloadThread::~VYXAutoUpdateDownloadThread()
{
    // run uses this object's members, so the thread has to end before they are destroyed.
    platform::stopWorker (*this, "the installer download thread", stopWaitMs);
}

void VYXAutoUpdateDownloadThread::run()
{
    result = downloadRunning;
    cancelled = false;
    const auto answer = VYXFirmwareUpdateDownloadThread::fetch (url, limits, progress, cancelled);
    if (cancelled || threadShouldExit())
    {
        result = downloadCancelled;
        return;
    }
    if (! answer.isComplete() || answer.body.isEmpty())
    {
        juce::Logger::writeToLog ("Installer download failed: "
                                  + (answer.isComplete() ? juce::String ("the server sent no bytes") : answer.error));
        result = downloadFailed;
        return;
    }
    data = answer.body;
    if (encrypted && ! unwrapInstaller (keyText, data))
    {
        // The result is the same as for a cancel; envelopeRefused tells the two apart.
        envelopeRefused = true;
        result = downloadCancelled;
        return;
    }
    // A cancel that arrives while the envelope is being opened still prevents the write.
    if (cancelled)
        result = downloadCancelled;
    else
        result = writeInstaller() ? downloadFinished : downloadFailed;
}

bool VYXAutoUpdateDownloadThread::writeInstaller()
{
    if (! platform::AtomicFile::writeData (target, data))
    {
        juce::Logger::writeToLog ("The installer could not be written to " + target.getFullPathName());
        return false;
    }
#if ! JUCE_WINDOWS
    // Saved to be installed by the package manager, never run from here.
    ::chmod (target.getFullPathName().toRawUTF8(), 0644);
#endif
    return true;
}

bool VYXAutoUpdateDownloadThread::unwrapInstaller (const juce::String& key, juce::MemoryBlock& block)
{
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    const auto size = (juce::uint64) block.getSize();
    if (size < headerBytes || bigEndianAt (bytes) != 1)
        return false;
    // 64 bits: a length near 2^32 must not wrap past the bytes present.
    const auto length = (juce::uint64) bigEndianAt (bytes + 4);
    // Bytes may follow the payload: of 1000 bytes with a length of 128, 140 are header and
    // payload, and the other 860 are appended unchanged below.
    if (headerBytes + length > size)
        return false;
    const auto* payload = bytes + headerBytes;
    if (bigEndianAt (bytes + 8) != checkValueOf (payload, length))
        return false;

    if (! key.containsChar (','))
        return false; // no key: every envelope is refused
    const juce::RSAKey rsa (key);
    juce::BigInteger value;
    value.loadFromMemoryBlock (juce::MemoryBlock (payload, (size_t) length));
    // A payload of length 0 can pass the check above, as the XOR of nothing is 0; it is refused
    // here as a zero value.
    if (! rsa.isValid() || value.isZero() || ! rsa.applyToValue (value))
        return false;

    const auto opened = value.toMemoryBlock();
    // The number keeps no count of zero bytes above its highest set bit, so the size comes from
    // that bit: bit 15 gives 23 / 8 = 2 bytes, bit 16 gives 3.
    const auto openedBytes = juce::jmin ((size_t) ((value.getHighestBit() + 8) / 8), opened.getSize());
    juce::MemoryBlock result (opened.getData(), openedBytes);
    result.append (payload + length, (size_t) (size - headerBytes - length));
    block = std::move (result);
    return true;
}

juce::File VYXAutoUpdateDownloadThread::targetFor (const juce::File& folder, const juce::String& address,
                                                   const juce::String& extension)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return {};
    const auto path = address.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    // Escapes are decoded after the cut at the last slash, so x%2Fa.deb gets through whole,
    // becomes x/a.deb and needs the second cut below to end as a.deb.
    auto name = juce::URL::removeEscapeChars (path.fromLastOccurrenceOf ("/", false, false));
    // A decoded separator must not lead out of the folder.
    name = name.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    name = juce::File::createLegalFileName (name + extension);
    // Tested with the extension already added: tool plus .deb passes, tool.sh does not, and .deb
    // alone fails on its leading dot.
    if (name.isEmpty() || name.startsWithChar ('.') || ! isPackageName (name))
        return {};
    const auto file = folder.getChildFile (name);
    if (file.getParentDirectory() != folder)
        return {};
    return file;
}
