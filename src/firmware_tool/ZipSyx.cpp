/*
 * Turns a zip in memory into a Result holding the bytes of its single .syx file, checked against a
 * SHA-256 digest when the archive carries one that can be matched. extractSyx drives the work: it
 * walks the entry names, inflates the .syx through readEntry, picks a digest entry, finds the hex
 * digest in its text and compares. Each failing step returns at once with the text for the user.
 * Nothing is shared between calls; the state lives in the locals and the returned Result.
 */
#include "firmware_tool/ZipSyx.h"

#include "platform/GuardedXml.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cstring>
#include <limits>
#include <memory>

namespace zipsyx
{
namespace
{
const juce::String noSyxText = "The zip file does not contain a .syx file.";
const juce::String twoSyxText = "The zip file contains more than one .syx file.\n\n"
                                "Please expand the zip file, then drag in or browse to the .syx file you want to send.";
const juce::String notExtractedText = "The .syx file could not be extracted from the zip file:\n";
const juce::String noChecksumText = "The SHA-256 file in the zip does not contain a valid checksum:\n";

/** JUCE keeps an entry's name bytes as they are; a name that is not
    strict UTF-8 would make its string functions read past the text, and
    names no file the tool could take. */
bool isReadableName (const juce::String& name)
{
    const auto* raw = name.toRawUTF8();
    return GuardedXml::isStrictUtf8 (raw, std::strlen (raw));
}

// Expects a normalised name. The folder test matches only at the archive's root, while the "._"
// test looks at the last part and so works at any depth: "a/b/._x.syx" is ignored.
bool isIgnored (const juce::String& name)
{
    return name.startsWithIgnoreCase ("__MACOSX/") || baseName (name).startsWith ("._");
}

// Relies on Result starting out as failed. The fresh Result carries no .syx bytes, so a file that
// was inflated but fails its checksum does not reach the caller.
Result failure (const juce::String& text)
{
    Result result;
    result.error = text;
    return result;
}

/** The digest entry for the .syx: its name with ".sha256", or with its own
    extension replaced by it; else the only digest file; else -1. */
int chooseDigest (juce::ZipFile& zip, const juce::Array<int>& digests, const juce::String& syxBase)
{
    const auto withSuffix = syxBase + ".sha256";
    const auto lastDot = syxBase.lastIndexOfChar ('.');
    const auto replaced = (lastDot >= 0 ? syxBase.substring (0, lastDot) : syxBase) + ".sha256";
    for (const auto index : digests)
    {
        const auto base = baseName (zip.getEntry (index)->filename);
        if (base.equalsIgnoreCase (withSuffix) || base.equalsIgnoreCase (replaced))
            return index;
    }
    return digests.size() == 1 ? digests.getFirst() : -1;
}

juce::String sha256Hex (const juce::MemoryBlock& bytes)
{
    return juce::SHA256 (bytes).toHexString().toLowerCase();
}
} // namespace

bool readEntry (juce::ZipFile& zip, int index, juce::int64 limit, juce::MemoryBlock& out)
{
    const auto* entry = zip.getEntry (index);
    // Turns away an entry by its stated size before anything is inflated.
    if (entry == nullptr || entry->uncompressedSize < 0 || entry->uncompressedSize > limit)
        return false;

    std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
    if (stream == nullptr)
        return false;

    // Bounded by what the header states, while inflating: a header that
    // understates the size cannot make the block grow past it.
    const auto stated = entry->uncompressedSize;
    // Passing false makes the stream overwrite the block instead of appending. The block is
    // trimmed to the written length when the stream is destroyed. After a false return it may hold
    // part of the data, so callers must not use it.
    juce::MemoryOutputStream collected (out, false);
    char chunk[16384];
    juce::int64 total = 0;
    for (;;)
    {
        const int read = stream->read (chunk, (int) sizeof (chunk));
        if (read <= 0)
            break;
        total += read;
        collected.write (chunk, (size_t) read);
        // Checked after each chunk: with a stated size of 100 and an entry that inflates to 20000
        // bytes, the first read of up to 16384 bytes already ends the loop.
        if (total > stated)
            return false;
    }
    // Catches the short case too: a damaged stream that stops early leaves total below the stated
    // size. An entry stated as 0 bytes that yields nothing succeeds.
    return total == stated;
}

juce::String normalisedName (const juce::String& entryName) { return entryName.replaceCharacter ('\\', '/'); }

juce::String baseName (const juce::String& entryName)
{
    const auto name = normalisedName (entryName);
    // Without a "/" the index is -1, so the substring starts at 0 and the whole name comes back. A
    // folder entry such as "dir/" gives an empty string.
    return name.substring (name.lastIndexOfChar ('/') + 1);
}

juce::String findDigest (const void* bytes, size_t size)
{
    const auto* text = static_cast<const char*> (bytes);
    // The size is tested first because it is cast to int for fromUTF8 below.
    if (size > (size_t) std::numeric_limits<int>::max() || ! GuardedXml::isStrictUtf8 (text, size))
        return {};
    juce::StringArray pieces;
    pieces.addTokens (juce::String::fromUTF8 (text, (int) size), " \t\r\n=*()", {});
    // Neighbouring separators produce empty pieces, which the length test drops. That test is
    // needed as well because containsOnly is true for an empty string.
    for (const auto& piece : pieces)
        if (piece.length() == 64 && piece.containsOnly ("0123456789abcdefABCDEF"))
            return piece;
    return {};
}

Result extractSyx (const void* zipBytes, size_t size)
{
    // The input stream reads the caller's bytes without copying them, so they must stay valid
    // during the call. The ZipFile owns and deletes the stream.
    juce::ZipFile zip (new juce::MemoryInputStream (zipBytes, size, false), true);
    const int count = zip.getNumEntries();

    int syxIndex = -1, syxCount = 0;
    juce::Array<int> digests;
    for (int i = 0; i < juce::jmin (count, maxZipEntries); ++i)
    {
        const auto& raw = zip.getEntry (i)->filename;
        if (! isReadableName (raw))
            continue;
        const auto name = normalisedName (raw);
        if (isIgnored (name))
            continue;
        // Only the first .syx sets syxIndex; later ones just raise syxCount, which is enough to
        // refuse the archive.
        if (name.endsWithIgnoreCase (".syx") && syxCount++ == 0)
            syxIndex = i;
        else if (name.endsWithIgnoreCase (".sha256"))
            digests.add (i);
    }

    if (syxCount == 0 && count <= maxZipEntries)
        return failure (noSyxText);
    if (syxCount > 1)
        return failure (twoSyxText);

    // An archive past the walk's bound is refused whole: what lies beyond it
    // might be a second .syx or the digest that belongs to this one.
    Result result;
    result.syxBaseName = syxIndex >= 0 ? baseName (zip.getEntry (syxIndex)->filename) : juce::String();
    // The count test has to stand first: past the bound syxIndex may still be -1, and the short
    // circuit then keeps it from reaching readEntry.
    if (count > maxZipEntries || ! readEntry (zip, syxIndex, maxSyxBytes, result.syx))
        return failure (notExtractedText + result.syxBaseName);

    if (digests.isEmpty())
    {
        result.outcome = Result::Outcome::extracted;
        return result;
    }

    const int digestIndex = chooseDigest (zip, digests, result.syxBaseName);
    if (digestIndex < 0)
    {
        // The .syx is returned unchecked with an empty error, so callers have to look at the
        // outcome and not only at the error text.
        result.outcome = Result::Outcome::digestUnmatched;
        return result;
    }

    result.digestBaseName = baseName (zip.getEntry (digestIndex)->filename);
    juce::MemoryBlock digestBytes;
    if (! readEntry (zip, digestIndex, maxDigestBytes, digestBytes))
        return failure (notExtractedText + result.syxBaseName);

    const auto expected = findDigest (digestBytes.getData(), digestBytes.getSize());
    if (expected.isEmpty())
        return failure (noChecksumText + result.digestBaseName);

    if (! sha256Hex (result.syx).equalsIgnoreCase (expected))
        return failure ("SHA-256 checksum error.\n\n" + result.syxBaseName + " does not match "
                        + result.digestBaseName + ".\nThe file may be corrupt. Please download it again.");

    result.outcome = Result::Outcome::extracted;
    return result;
}
} // namespace zipsyx
