/*
 * Turns a copied switch function into the list of parameter sets that writes it to another switch.
 * One of the two id builders names the target, and kpFunctionPasteChanges pairs those ids with the
 * copied values; nothing is sent here.
 */
#include "device/state/panels/KpFunctionPaste.h"

namespace
{
constexpr int setCommand = 9;
using Map = KpParameterMap;

ParamChange set (int block, int id, int value)
{
    return { (juce::uint16) block, (juce::uint16) id, setCommand, (float) value };
}
} // namespace

KpFunctionIds KpFunctionIds::layoutSwitch (bool tap, int layout, int sw) noexcept
{
    const int f = Map::slot (layout, sw);
    return { Map::footControllerBlock, Map::category (tap, f), Map::function (tap, f), Map::displayFunc (tap, f),
             Map::custom (tap, f, 0), Map::param (tap, layout, sw, 0) };
}

KpFunctionIds KpFunctionIds::presetSwitch (bool tap, int p) noexcept
{
    return { Map::presetKpBlock, Map::presetCategory (tap, p), Map::presetFunction (tap, p), Map::presetDisplayFunc (tap, p),
             Map::presetCustom (tap, p, 0), Map::presetParam (tap, p, 0) };
}

std::vector<ParamChange> kpFunctionPasteChanges (const KpSwitchFunction& f, const KpFunctionIds& ids)
{
    std::vector<ParamChange> out;
    out.push_back (set (ids.block, ids.category, f.category));
    out.push_back (set (ids.block, ids.function, f.function));
    out.push_back (set (ids.block, ids.display, f.displayFunc));
    const auto text = f.displayCustom.trim();
    // Runs over the full length even for a short text, so characters left from a longer one are
    // overwritten: " Solo " gives 83, 111, 108, 111 and then zeros.
    for (int i = 0; i < Map::customTextLength; ++i)
        out.push_back (set (ids.block, ids.custom + i, i < text.length() ? (int) text[i] : 0));
    for (int j = 0; j < (int) f.param.size(); ++j)
        out.push_back (set (ids.block, ids.firstValue + j, f.param[(size_t) j]));
    return out;
}
