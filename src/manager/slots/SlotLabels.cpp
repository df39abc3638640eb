/*
 * Picks the prefix and suffix for each kind of slot label, leaves the numbering itself to
 * buildNumberedList, and selects user-cab jump points from two fixed tables.
 */
#include "manager/slots/SlotLabels.h"

#include "device/link/framing/LinkUtilities.h"

juce::StringArray makePresetLabels (int displayOffset, int count)
{
    juce::StringArray labels;
    buildNumberedList (displayOffset, count, {}, " ", labels);
    return labels;
}

juce::StringArray makeCabLabels (int tab, int bankNumber, int bankCount, int count)
{
    // A lone Plenix bank drops its number whatever bankNumber is; a tab other than plenixCabsTab
    // takes the user form, so bank 2 gives "U2.".
    juce::String prefix;
    if (tab == plenixCabsTab)
        prefix = bankCount == 1 ? juce::String ("UPX.") : "UPX" + juce::String (bankNumber) + ".";
    else
        prefix = "U" + juce::String (bankNumber) + ".";
    juce::StringArray labels;
    buildNumberedList (1, count, prefix, "  ", labels);
    return labels;
}

juce::StringArray makeNamLabels (int count)
{
    juce::StringArray labels;
    buildNumberedList (1, count, {}, " ", labels);
    return labels;
}

juce::Array<JumpPoint> makeUserCabJumpPoints (int bankCount, int slotCount)
{
    static const JumpPoint oneBank[] = {
        { "U1.0001", 0 }, { "U1.0256", 255 }, { "U1.0512", 511 }, { "U1.0768", 767 }, { "U1.1024", 1023 },
    };
    // Labels count from 1 within a bank, indexes from 0 across both: U2.0256 is 1024 + 255 = 1279.
    static const JumpPoint twoBanks[] = {
        { "U1.0001", 0 },       { "U1.0256", 255 },     { "U1.0512", 511 },
        { "U1.0768", 767 },     { "U2.0001", 1024 },    { "U2.0256", 1279 },
        { "U2.0512", 1535 },    { "U2.0768", 1791 },    { "U2.1024", 2047 },
    };
    juce::Array<JumpPoint> points;
    const auto add = [&] (const auto& table)
    {
        for (const auto& p : table)
            if (p.slotIndex < slotCount)
                points.add (p);
    };
    // Any count but 1, zero included, takes the two-bank table; with slotCount 1024 only its four
    // U1 points pass the filter.
    if (bankCount == 1)
        add (oneBank);
    else
        add (twoBanks);
    return points;
}
