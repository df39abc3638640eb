#pragma once

#include <juce_core/juce_core.h>

#include <tuple>

/** A version as three unsigned numbers, compared lexicographically:
    major first, then minor, then revision. As a unit's firmware, a major
    of notReported marks a firmware that was not reported (no unit). */
struct VersionTriple
{
    static constexpr juce::uint32 notReported = 0xFFFFFFFFu;

    juce::uint32 major = 0, minor = 0, revision = 0;

    bool operator< (const VersionTriple& other) const noexcept
    {
        return std::tie (major, minor, revision) < std::tie (other.major, other.minor, other.revision);
    }
    bool operator> (const VersionTriple& other) const noexcept { return other < *this; }
    bool operator== (const VersionTriple& other) const noexcept
    {
        return major == other.major && minor == other.minor && revision == other.revision;
    }
};

/** One release of the editor as its update feed describes it. A new record
    has every number 0, every flag false and every text empty. Plain data:
    copy it freely, on any thread. */
struct UpdateInfo
{
    VersionTriple version;
    /** The unit firmware the release needs (0.0.0 when the feed names none). */
    VersionTriple minimumFirmware;
    bool endOfLife = false;
    /** The installer comes in the envelope VYXAutoUpdateDownloadThread opens. */
    bool encrypted = false;
    bool compatible = false;
    /** The installer of this system; empty when the feed has none for it. */
    juce::String installerUrl;
    juce::String releaseNotes;
    juce::String eolNotes;
    /** Appended to the saved installer's name (never used on Linux). */
    juce::String installerExtension;
    juce::String linuxAppImageUrl, linuxDebUrl;
};

/** What a check found: 0 nothing newer (or no check made), 1 newer and
    compatible (and the unit's firmware is enough, or not reported), 2 the
    installed version is current and at its end of life (the notice was
    shown), 3 newer but to be installed by hand, 4 newer and compatible but
    needing newer unit firmware. */
enum UpdateCheckResult : int
{
    updateNone = 0,
    updateAvailable = 1,
    updateEndOfLife = 2,
    updateManualInstall = 3,
    updateNeedsFirmware = 4
};
