#pragma once

#include <juce_core/juce_core.h>

/*  The optional firmware range of a layout object (variant, page, control
    entry, and formally table, image and field, which never receive bounds).

    An object is valid for firmware f when it has no lower bound or
    f >= lower bound, and no upper bound or f < upper bound; versions compare
    as (major, minor) pairs of unsigned numbers. Callers pass the unit's
    firmware with the beta bit 0x40 of the major number cleared.

    Plain data, built once by the layout reader on the message thread and only
    read afterwards.
*/
class VersionControl
{
public:
    static constexpr juce::uint32 upperBoundFlag = 1; // `version_lt` present
    static constexpr juce::uint32 lowerBoundFlag = 2; // `version_gtet` present

    virtual ~VersionControl() = default;

    void setLowerBound (juce::uint32 major, juce::uint32 minor) noexcept
    {
        lowerMajor = major;
        lowerMinor = minor;
        flags |= lowerBoundFlag;
    }

    void setUpperBound (juce::uint32 major, juce::uint32 minor) noexcept
    {
        upperMajor = major;
        upperMinor = minor;
        flags |= upperBoundFlag;
    }

    bool hasLowerBound() const noexcept { return (flags & lowerBoundFlag) != 0; }
    bool hasUpperBound() const noexcept { return (flags & upperBoundFlag) != 0; }

    bool isValidFor (juce::uint32 major, juce::uint32 minor) const noexcept
    {
        const auto atLeast = [] (juce::uint32 aMaj, juce::uint32 aMin, juce::uint32 bMaj, juce::uint32 bMin)
        { return aMaj > bMaj || (aMaj == bMaj && aMin >= bMin); };

        if (hasLowerBound() && ! atLeast (major, minor, lowerMajor, lowerMinor))
            return false;
        if (hasUpperBound() && atLeast (major, minor, upperMajor, upperMinor))
            return false;
        return true;
    }

    juce::uint32 flags = 0;
    juce::uint32 lowerMajor = 0, lowerMinor = 0;
    juce::uint32 upperMajor = 0, upperMinor = 0;
};
