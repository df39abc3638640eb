/*
 * Turns the bytes of a firmware feed into one FirmwareRelease. read parses the document, walks the
 * root's direct PRODUCT children and passes a match to readProduct, which fills the record through
 * versionOf, readFirmware and the text readers. Those readers see a missing attribute as an empty
 * text, so a sparse feed yields zeros, false flags and empty texts instead of an error. The record
 * is filled in place and not cleared first, so a value from an earlier match stays where a later
 * one has no element to replace it.
 */
#include "online/update/FirmwareFeed.h"

#include "platform/GuardedXml.h"

#include <limits>

namespace
{
bool isBlank (juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

FirmwareVersion versionOf (const juce::XmlElement& version)
{
    FirmwareVersion v;
    v.major = (juce::uint32) FirmwareFeed::decimal (version.getStringAttribute ("major"));
    // The feed's revision attribute is this record's minor number: major 2 with revision 5 reads
    // as 2.5.
    v.minor = (juce::uint32) FirmwareFeed::decimal (version.getStringAttribute ("revision"));
    return v;
}

void readFirmware (const juce::XmlElement& firmware, FirmwareRelease& out)
{
    out.firmware.url = firmware.getStringAttribute ("url");
    out.firmware.isZip = FirmwareFeed::flag (firmware.getStringAttribute ("isZip"));
    for (auto* asset : firmware.getChildWithTagNameIterator ("zipAsset"))
        out.firmware.assets.add ({ asset->getStringAttribute ("filename"), asset->getStringAttribute ("name"),
                                   asset->getStringAttribute ("description"),
                                   asset->getStringAttribute ("releaseNotes") });
}

void readProduct (const juce::XmlElement& product, const juce::XmlElement& version, FirmwareRelease& out,
                  const FirmwareFeed::TextFetcher& fetch)
{
    out.modelId = (juce::uint16) FirmwareFeed::decimal (product.getStringAttribute ("modelID"));
    out.productName = product.getStringAttribute ("name");
    out.version = versionOf (version);
    // Must come before the notes: endOfLife decides below whether EOLNOTES are fetched at all.
    FirmwareFeed::readReleaseFlags (version, out.compatible, out.endOfLife, out.encrypted);

    if (auto* firmware = version.getChildByName ("FIRMWARE"))
        readFirmware (*firmware, out);
    if (auto* notes = version.getChildByName ("RELEASENOTES"))
        out.releaseNotes = FirmwareFeed::notes (*notes, FirmwareFeed::noReleaseNotes, fetch);
    if (out.endOfLife)
        if (auto* notes = version.getChildByName ("EOLNOTES"))
            out.eolNotes = FirmwareFeed::notes (*notes, FirmwareFeed::noEolNotes, fetch);
    if (auto* presets = version.getChildByName ("FACTORYPRESETS"))
    {
        out.factoryPresets.url = presets->getStringAttribute ("url");
        out.factoryPresets.version = versionOf (version);
        out.factoryPresets.available = out.factoryPresets.url.isNotEmpty();
    }
}
} // namespace

int FirmwareFeed::decimal (const juce::String& text)
{
    auto p = text.getCharPointer();
    // The terminating zero is not a blank, so an empty or all-blank text ends the loop there.
    while (isBlank (*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');
    // Saturates where a C library's reading of an overlong number would.
    juce::int64 value = 0;
    // The running value is held at 2^31, so no run of digits can overflow the 64 bits: 4294967295
    // stops at 2147483648, which comes out as 2147483647, or as -2147483648 after a minus sign.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = juce::jmin (value * 10 + (*p - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);
    if (negative)
        return (int) juce::jmax (-value, (juce::int64) std::numeric_limits<int>::min());
    return (int) juce::jmin (value, (juce::int64) std::numeric_limits<int>::max());
}

juce::String FirmwareFeed::notes (const juce::XmlElement& element, const char* none, const TextFetcher& fetch)
{
    const auto url = element.getStringAttribute ("url");
    if (url.isEmpty())
        return none;
    // Without a fetcher, or when the fetch brings nothing, the notes end up empty rather than as
    // the replacement text.
    const auto text = fetch != nullptr ? fetch (url) : juce::String();
    return text.contains ("<html") ? juce::String (none) : text;
}

bool FirmwareFeed::flag (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (isBlank (*p))
        ++p;
    // Only this one character counts: yes and True are set, while 0, no and an empty text are not.
    const auto c = *p;
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

void FirmwareFeed::readReleaseFlags (const juce::XmlElement& version, bool& compatible, bool& endOfLife, bool& encrypted)
{
    compatible = flag (version.getStringAttribute ("compatibility"));
    endOfLife = flag (version.getStringAttribute ("eol"));
    if (const auto text = version.getStringAttribute ("encrypted"); text.isNotEmpty())
        encrypted = flag (text);
}

bool FirmwareFeed::read (const void* feed, size_t size, int modelId, FirmwareRelease& out, const TextFetcher& fetch)
{
    const auto root = GuardedXml::parse (feed, size, maxFeedBytes);
    if (root == nullptr)
        return false;
    bool matched = false;
    for (auto* product : root->getChildWithTagNameIterator ("PRODUCT"))
    {
        // Both sides are cut to 16 bits, so a modelID of 65537 matches a modelId of 1.
        const auto model = (juce::uint16) decimal (product->getStringAttribute ("modelID"));
        auto* version = product->getChildByName ("VERSION");
        if (model != (juce::uint16) modelId || version == nullptr)
            continue;
        readProduct (*product, *version, out, fetch);
        matched = true;
    }
    return matched;
}
