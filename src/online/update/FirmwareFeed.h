#pragma once

#include "online/update/FirmwareRelease.h"

#include <functional>

/** The reader of the maker's firmware feed ("/rss/firmware/firmware.xml"):
    its PRODUCT elements, the VERSION, FIRMWARE, zipAsset, RELEASENOTES,
    EOLNOTES and FACTORYPRESETS of each, into a FirmwareRelease.

    The feed comes from outside: it is parsed only through the guarded XML
    reader, within maxFeedBytes. The notes it names are fetched through the
    given function (the update check passes a bounded HTTPS read; a fuzz
    target or a test passes its own), so the reader itself never touches
    the network. Any thread.
*/
struct FirmwareFeed
{
    /** The most bytes a feed or a notes text may have. */
    static constexpr size_t maxFeedBytes = 1 << 20;

    static constexpr const char* noReleaseNotes = "No release notes available.";
    static constexpr const char* noEolNotes = "No notes available.";

    /** The whole text behind an address; empty when it cannot be read. */
    using TextFetcher = std::function<juce::String (const juce::String& url)>;

    /** Fills `out` from every PRODUCT of the feed whose model code, cut to
        16 bits, is modelId and that has a VERSION (later ones over earlier
        ones, assets appended); true when at least one matched. A feed the
        guarded reader refuses reads as no document: false. */
    static bool read (const void* feed, size_t size, int modelId, FirmwareRelease& out, const TextFetcher& fetch);

    /** A C-style decimal: leading blanks, an optional sign, digits up to the
        first other character; 0 when there are none. */
    static int decimal (const juce::String& text);

    /** The notes an element names: the text behind its url attribute, or
        `none` when the address is empty or the text is an HTML page; empty
        when it cannot be read. */
    static juce::String notes (const juce::XmlElement& element, const char* none, const TextFetcher& fetch);

    /** True when the first character that is not blank is 1, t, T, y or Y. */
    static bool flag (const juce::String& text);
    /** A release's "compatibility" and "eol" flags, and "encrypted" when the
        element carries it (otherwise `encrypted` keeps its value). */
    static void readReleaseFlags (const juce::XmlElement& version, bool& compatible, bool& endOfLife, bool& encrypted);
};
