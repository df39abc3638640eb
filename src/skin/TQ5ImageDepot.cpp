/*
 * Gives each picture family the ids of the blocks it draws. assignEffectIds walks the groups the
 * depot holds, looks each group's name up in a constant table and adds that family's run of ids to
 * the group. The groups must therefore exist, with their names, before it is called.
 */
#include "skin/TQ5ImageDepot.h"

namespace
{
struct FamilyIds
{
    const char* name;
    // The run goes from first to first + count - 1: "Filter", with 114 and 4, covers 114, 115, 116
    // and 117.
    BlockId first;
    int count;
};

// Which blocks each picture family draws on this unit, by the family's name
// in the skin. The counts are the unit's instances of each block type; all 64
// shunts share one family.
const FamilyIds familyIds[] = {
    { "shunt", 1024, 64 },
    { "Amp", 58, 1 },
    { "Cab", 62, 1 },
    { "Chorus", 78, 2 },
    { "Compressor", 46, 2 },
    { "Delay", 70, 2 },
    { "Drive", 118, 2 },
    { "Enhancer", 122, 2 },
    { "FeedbackSend", 182, 2 },
    { "FeedbackReturn", 186, 2 },
    { "Filter", 114, 4 },
    { "Flanger", 82, 2 },
    { "Formant", 98, 2 },
    { "GateExpander", 146, 2 },
    { "Global", 1, 1 },
    { "GraphicEQ", 50, 2 },
    { "MegaTap", 138, 1 },
    { "MidiBlock", 190, 1 },
    { "Mixer", 126, 4 },
    { "MultibandComp", 154, 1 },
    { "MultiDelay", 74, 1 },
    { "Multiplexer", 191, 2 },
    { "ParametricEQ", 54, 2 },
    { "Perform", 201, 1 },
    { "Phaser", 90, 2 },
    { "Pitch", 110, 1 },
    { "PlexDelay", 178, 1 },
    { "Resonator", 162, 2 },
    { "Reverb", 66, 1 },
    { "RingMod", 150, 1 },
    { "Rotary", 86, 2 },
    { "Synth", 130, 1 },
    { "TenTapDelay", 158, 1 },
    { "VolPan", 102, 2 },
    { "PanTrem", 106, 2 },
    { "Wah", 94, 2 },
    { "Looper", 166, 1 },
    { "Input1", 37, 1 },
    { "Input2", 38, 1 },
    { "Input3", 39, 1 },
    { "Input4", 40, 1 },
    { "InputUSB", 41, 1 },
    { "Output1", 42, 1 },
    { "Output2", 43, 1 },
    { "Output3", 44, 1 },
    { "Output4", 45, 1 },
    { "Controllers", 2, 1 },
};

// The result points into the static table, so it stays valid and the caller must not free it; null
// means the family has no row.
const FamilyIds* idsOfFamily (const juce::String& familyName)
{
    for (const auto& family : familyIds)
        if (familyName == family.name) // exact: "amp" is not "Amp"
            return &family;

    return nullptr;
}
} // namespace

TQ5ImageDepot::~TQ5ImageDepot() = default;


void TQ5ImageDepot::assignEffectIds()
{
    for (int i = 0; i < getNumGroups(); ++i)
    {
        auto* group = getGroup (i);

        // A group without a row is passed over and gains no ids here.
        if (const auto* family = idsOfFamily (group->name))
            for (int id = 0; id < family->count; ++id)
                group->blockIds.add ((BlockId) (family->first + id));
    }
}
