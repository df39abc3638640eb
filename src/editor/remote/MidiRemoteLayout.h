#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/** One row of a MIDI and remote page: a control of the Global block with
    its widget type, name, parameter (-1 for none) and place on the page. */
struct RemoteRow
{
    int type = 0;            // EditorControlType
    juce::String name;
    int parameter = -1;
    int x = 10, y = 10;
    int pixelCount = 0;      // section labels: their width
    bool numericEntry = false;   // a drop-down that takes typed digits (at most 4)

    bool operator== (const RemoteRow& o) const
    {
        return type == o.type && name == o.name && parameter == o.parameter && x == o.x && y == o.y
            && pixelCount == o.pixelCount && numericEntry == o.numericEntry;
    }
};

/** A block the unit offers, as the Bypass and Channel pages list it. */
struct RemoteBlockEntry
{
    juce::String name;
    juce::int32 blockId = 0;
    bool hasBypass = false;
    juce::int32 channelCount = 1;
};

/** What the pages depend on of the connected unit. */
struct RemoteUnit
{
    std::function<bool (int blockId)> offersBlock;       // the unit offers this block id
    std::function<bool (int blockId)> hasBlockInstance;  // blocks 39, 40, 44, 45 on the Other page
    int model = 0;
    bool firmware12OrLater = false;
};

/**
    The rows of the six pages of the MIDI and remote panel ("Bypass",
    "Channel", "External", "Looper", "Other", "Mapping"), all of them
    controls of the Global block (id 1), for the unit connected when the
    panel is made. Plain functions; any thread.
*/
namespace MidiRemoteLayout
{
enum Page { bypass = 0, channel, external, looper, other, mapping, pageCount };

constexpr int rowSpacing = 26;
constexpr int dropdownExpert = 63, dropdownExpertSmall = 64, sectionLabel = 73, labelBold = 74,
              labelExpertHeader = 79, sliderExpert = 16;

const char* tabName (int page);

/** Natural order of names without regard to case ("Amp 2" before "Amp 10"). */
bool compareBlockNames (const juce::String& a, const juce::String& b);

/** The offered blocks 37..209 in natural name order (equal names keep
    their id order). */
std::vector<RemoteBlockEntry> collectBlocks (const RemoteUnit& unit);

/** The rows of one page; nothing for a page outside 0..5. */
std::vector<RemoteRow> rowsOf (int page, const RemoteUnit& unit);
} // namespace MidiRemoteLayout
