/*
 * Works out where an editor control sits on its page, which parameter it really addresses, how its
 * wheel steps and where its knob arc starts. The arc rule rests on four tables of effect type and
 * parameter id pairs, built once from lists of parameter names and then just searched. The other
 * functions keep no state and answer from their arguments and the model's vocabulary.
 */
#include "controls/ControlPlacement.h"

#include "model/layouts/EditorControl.h"
#include "model/layouts/QvEditorControl.h"
#include "model/layouts/QvPageLayout.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"

#include <vector>

namespace
{
enum ControlTypeIds
{
    // Compared with an entry's control type. The first four can take fixed places from the page
    // layout, while the last affects wheel stepping.
    typeBypass = 32,
    typeIgnoreScene = 33,
    typeKillDry = 34,
    typeSquareReverse = 35,
    typeCabNumberReadout = 106
};

// Effect type whose parameter ids depend on the scene; see resolveParameterId.
constexpr int sceneMidiType = 53;

// The names of each list; a row is made for every effect type whose name
// table knows the name (the four outputs share one).
const char* const spreadNames[] = { "REVERB_SPREAD", "DELAY_SPREAD", "PLEX_SPREAD", "CHORUS_SPREAD",
                                    "FLANGER_SPREAD", "ROTARY_SPREAD", "MEGATAP_SPREAD", "TENTAP_SPREAD" };

// Parameters whose arc starts at the centre, as with the spread and gain lists. A name that no
// type's table knows adds no row and raises no error.
const char* const panNames[] = {
    "CABINET_PAN", "CABINET_PAN1", "CABINET_PAN2", "CABINET_PAN3", "CABINET_PAN4", "CHORUS_PAN", "CROSSOVER_PAN",
    "DELAY_PAN", "DELAY_PANL", "DELAY_PANR", "DISTORT_PAN", "ENHANCER_PAN", "FDBKRET_PAN", "FILTER_BAL", "FILTER_PANL",
    "FILTER_PANR", "FLANGER_PAN", "FORMANT_PAN", "FUZZ_PAN", "GATE_PAN", "GEQ_PAN", "IRPLAYER_PAN", "LOOPER_PAN",
    "MIXER_PAN", "MEGATAP_PAN", "MULTICOMP_PAN", "MULTIPLEXER_PAN", "MULTITAP_PAN", "MULTITAP_MSTRPAN",
    "MULTITAP_PAN1", "MULTITAP_PAN2", "MULTITAP_PAN3", "MULTITAP_PAN4", "OUTPUT_PAN", "PEQ_PAN", "PHASER_PAN",
    "PITCH_PAN", "PITCH_PAN1", "PITCH_PAN2", "PITCH_PAN3", "PITCH_PAN4", "PITCH_MPAN", "PLEX_PAN", "PLEX_MSTRPAN",
    "RESONATOR_PAN", "RESONATOR_PAN1", "RESONATOR_PAN2", "RESONATOR_PAN3", "RESONATOR_PAN4", "REVERB_PAN",
    "REVERB_PITCHBAL", "RINGMOD_PAN", "ROTARY_PAN", "TENTAP_PAN", "TREMOLO_PAN", "VOSMER_PAN", "SYNTH_PAN", "WAH_PAN",
    "VOCODER_PAN", "VOLUME_BAL", "VOLUME_PANL", "VOLUME_PANR"
};

const char* const gainNames[] = {
    "COMP_LEVEL", "DELAY_FEED", "DELAY_FEEDR", "DELAY_FEEDLR", "DELAY_FEEDRL", "DELAY_GAIN1", "DELAY_GAIN2",
    "FILTER_GAIN", "FILTER_FEEDBACK", "FLANGER_FEEDBACK", "MULTITAP_COMBGAIN1", "MULTITAP_COMBGAIN2",
    "MULTITAP_COMBGAIN3", "MULTITAP_COMBGAIN4", "MULTITAP_GAIN", "PEQ_GAIN1", "PEQ_GAIN2", "PEQ_GAIN3", "PEQ_GAIN4",
    "PEQ_GAIN5", "PHASER_FEEDBACK", "PITCH_DETUNE1", "PITCH_DETUNE2", "PITCH_DETUNE3", "PITCH_DETUNE4",
    "PITCH_SHIFT1", "PITCH_SHIFT2", "PITCH_SHIFT3", "PITCH_SHIFT4", "PITCH_CTRL", "PITCH_HARM1", "PITCH_HARM2",
    "PITCH_HARM3", "PITCH_HARM4", "PITCH_STEP1", "PITCH_STEP2", "PITCH_STEP3", "PITCH_STEP4", "PITCH_STEP5",
    "PITCH_STEP6", "PITCH_STEP7", "PITCH_STEP8", "PITCH_STEP9", "PITCH_STEP10", "PITCH_STEP11", "PITCH_STEP12",
    "PITCH_STEP13", "PITCH_STEP14", "PITCH_STEP15", "PITCH_STEP16", "REVERB_GAIN1", "REVERB_GAIN2", "REVERB_SHIFT1",
    "REVERB_SHIFT2"
};

// Parameters whose arc starts at the maximum, unless the same pair is also in one of the centre
// tables.
const char* const highCutNames[] = {
    "CONTROLLERS_LFO1HICUT", "CONTROLLERS_LFO2HICUT", "CONTROLLERS_ENVHIGHCUT", "COMP_HIGHCUT", "CABINET_HICUT",
    "CABINET_HICUT1", "CABINET_HICUT2", "CABINET_HICUT3", "CABINET_HICUT4", "REVERB_PITCHLPF", "REVERB_HICUT",
    "DELAY_HICUT", "DISTORT_HICUT", "MULTITAP_HIGHCUT", "PLEX_HIGHCUT", "CHORUS_HICUT", "FLANGER_LFOFILTER",
    "FLANGER_LPFREQ", "PHASER_LFOLPF", "PHASER_LPF", "PITCH_LPFREQ", "FILTER_HICUT", "FUZZ_HICUT", "ENHANCER_HICUT",
    "GATE_HICUT", "TENTAP_HIGHCUT", "LOOPER_HICUT", "IRPLAYER_HICUT", "MEGATAP_HICUT"
};

// One table entry. Both fields must match, because a parameter id has a meaning only within its
// effect type.
struct Row
{
    int type;
    int parameterId;
};

constexpr int irPlayerType = 55;
constexpr int firstOutputType = 46, lastOutputType = 49;

// Resolves each name to rows by trying types 1 to 63 in order. An ordinary name yields at most one
// row, from the first type that knows it; an OUTPUT_ name can yield one for each type from 46 to
// 49. For type 48 the lookup uses type 46, but the row keeps 48.
template <size_t N>
std::vector<Row> rowsOfNames (const char* const (&names)[N])
{
    std::vector<Row> rows;
    for (const auto* name : names)
    {
        const bool output = juce::String (name).startsWith ("OUTPUT_");
        for (int type = 1; type <= 63; ++type)
        {
            // Output types share one name table: one row for each output.
            const int lookupType = output && type >= firstOutputType && type <= lastOutputType ? firstOutputType : type;
            // Keeps the two groups apart: OUTPUT_ names are tried on output types alone, and other
            // names never on them.
            if (output != (type >= firstOutputType && type <= lastOutputType))
                continue;
            const auto id = ParameterNameTables::resolveParameterName ((juce::uint32) lookupType, name);
            if (id >= 0)
            {
                rows.push_back ({ type, id });
                // Output names go on through the remaining output types, since each needs its own
                // row.
                if (! output)
                    break;
            }
        }
    }
    return rows;
}

// The first call builds all four tables, whichever one is asked for. Static initialisation is
// thread-safe in C++, and the tables stay unchanged afterwards, so the returned reference remains
// valid.
const std::vector<Row>& tableOf (ControlPlacement::ArcTable table)
{
    using T = ControlPlacement::ArcTable;
    static const std::vector<Row> spread = rowsOfNames (spreadNames);
    static const std::vector<Row> pan = [] {
        auto rows = rowsOfNames (panNames);
        // These two pairs are added by number, beside those found through the names.
        rows.push_back ({ irPlayerType, 16 });
        rows.push_back ({ irPlayerType, 17 });
        return rows;
    }();
    static const std::vector<Row> gain = rowsOfNames (gainNames);
    static const std::vector<Row> highCut = rowsOfNames (highCutNames);
    switch (table)
    {
        case T::spread: return spread;
        case T::pan: return pan;
        case T::gain: return gain;
        case T::highCut: break;
    }
    return highCut;
}

// Block id 0 and shunts have no effect type to look up, so the callers treat them as having no
// special rule.
bool realBlock (int blockId) { return blockId != 0 && ! isShuntId (blockId); }
} // namespace

namespace ControlPlacement
{
// Tries three sources in order: the entry's exact position, the page's fixed places for certain
// types, then the grid. On the grid, column 2 with a spacing of 60 and an origin of 20 gives x =
// 140. Offsets move grid positions alone.
juce::Point<int> positionOf (const EditorControl& entry, const PageLayout* page, bool mixer)
{
    if (entry.hasExactPosition)
        return { entry.exactX, entry.exactY };

    // The cast gives null for a null page as well as for another kind of layout, and both go on to
    // the grid.
    if (const auto* qv = dynamic_cast<const QvPageLayout*> (page))
    {
        switch (entry.type)
        {
            case typeBypass:
            case typeSquareReverse: return { qv->bypassX, qv->bypassY };
            case typeKillDry: return { qv->killDryX, qv->killDryY };
            case typeIgnoreScene: return { qv->ignoreSceneX, qv->ignoreSceneY };
            default: break;
        }
    }

    // Starts at 0, 0, so without a page the result is just the entry's offsets.
    juce::Point<int> p;
    if (page != nullptr)
    {
        if (mixer)
            p = { entry.column * page->mixerSpacingX + page->mixerX, entry.row * page->mixerSpacingY + page->mixerY };
        else
            p = { entry.column * page->parametersSpacingX + page->parametersX,
                  entry.row * page->parametersSpacingY + page->parametersY };
    }
    if (entry.hasOffsetX)
        p.x += entry.offsetX;
    if (entry.hasOffsetY)
        p.y += entry.offsetY;
    return p;
}

// Gives the parameter id an entry stands for on this block and scene. A negative id is handed back
// as it is, before any arithmetic could turn it into a valid-looking one.
int resolveParameterId (int blockId, const EditorControl& entry, int scene)
{
    const int id = entry.parameterIdAsUnsigned();
    if (id < 0)
        return id;

    if (blockId != 0 && effectTypeOfBlock (blockId) == sceneMidiType)
    {
        // These four ids are bases of groups with eight consecutive ids per scene. The entry's
        // name holds a number counted from 1 that picks one of the eight: base 64, scene 2 and
        // name "3" give 64 + 16 + 2 = 82.
        if (id == 0 || id == 64 || id == 128 || id == 192)
            return id + 8 * scene + (entry.name.getIntValue() - 1);
        return id;
    }
    // Scene MIDI blocks have returned by now, so the offset never applies to them. The cast keeps
    // the sum within 16 bits.
    if (const auto* qv = dynamic_cast<const QvEditorControl*> (&entry))
        if (qv->parameterOffset != 0)
            return (juce::uint16) (id + qv->parameterOffset);
    return id;
}

// Returns the type's global mix parameter when parameterId is its mix parameter, otherwise -1. The
// vocabulary is that of model 17, whatever the block.
int globalMixParameterOf (int blockId, int parameterId)
{
    if (! realBlock (blockId))
        return -1;
    const auto* vocabulary = ModelVocabulary::forModel (17);
    const auto* info = vocabulary != nullptr ? vocabulary->typeInfo (effectTypeOfBlock (blockId)) : nullptr;
    // The test for a negative mixParam matters: without it, a parameterId of -1 would match a type
    // that has no mix parameter.
    if (info == nullptr || info->mixParam < 0 || info->mixParam != parameterId)
        return -1;
    return info->globalMixParam;
}

// The cabinet number readout gets mode 1 whatever its units; other controls get it for the four
// listed units codes, so code 5 gives mode 2.
int wheelStepModeOf (int unitsCode, int controlType)
{
    if (controlType == typeCabNumberReadout)
        return 1;
    return (unitsCode == 1 || unitsCode == 10 || unitsCode == 11 || unitsCode == 12) ? 1 : 2;
}

int arcTableRows (ArcTable table) { return (int) tableOf (table).size(); }

bool isInArcTable (ArcTable table, int effectType, int parameterId)
{
    for (const auto& row : tableOf (table))
        if (row.type == effectType && row.parameterId == parameterId)
            return true;
    return false;
}

// The knob's direction gives a first answer, which the tables override for a real block: a reverse
// knob on a pan parameter starts at the centre. The centre tables are tested first, so they win
// over the high cut table.
ArcStart arcStartOf (int blockId, int parameterId, int knobDirection)
{
    auto start = knobDirection == QvEditorControl::knobReverse   ? ArcStart::maximum
                 : knobDirection == QvEditorControl::knobBipolar ? ArcStart::centre
                                                                 : ArcStart::minimum;
    if (realBlock (blockId))
    {
        const int type = effectTypeOfBlock (blockId);
        if (isInArcTable (ArcTable::spread, type, parameterId) || isInArcTable (ArcTable::pan, type, parameterId)
            || isInArcTable (ArcTable::gain, type, parameterId))
            start = ArcStart::centre;
        else if (isInArcTable (ArcTable::highCut, type, parameterId))
            start = ArcStart::maximum;
    }
    return start;
}
} // namespace ControlPlacement
