/*
 * Builds address rules as small value objects and converts between indices and parameter ids with
 * plain integer arithmetic. A caller takes a rule from one of the factories, then hands it to
 * encode or decode, which undo each other as long as the indices stay within the strides. The
 * per-unit factories pick one of three bases through perUnit and report a bad unit by their return
 * value.
 */
#include "model/vocabulary/ParameterAddress.h"

#include "model/vocabulary/BlockVocabulary.h"

namespace
{
using Rule = ParameterAddress::Rule;

Rule rule (int block, int base, int strideA = 0, int strideB = 0)
{
    Rule r;
    r.blockId = block;
    r.base = base;
    r.strideA = strideA;
    r.strideB = strideB;
    return r;
}

// A unit outside 1-3 returns before out is written, so the caller's rule keeps what it held and
// the result has to be checked. Unit 2 with the tap bases of kpUnitValueAB reads bases[1] and
// gives base 4838.
bool perUnit (int unit, const int (&bases)[3], int block, int strideA, Rule& out)
{
    if (unit < 1 || unit > 3)
        return false;
    out = rule (block, bases[unit - 1], strideA);
    return true;
}
} // namespace

// Indices are not range-checked. One whose stride is 0 is dropped, so a rule with only strideA
// takes its second index as c, not as b. kpSwitchParams (true) with layout 2, switch 5 and n 3
// gives 324 + 144 + 30 + 3 = 501.
int ParameterAddress::encode (const Rule& r, int a, int b, int c) noexcept
{
    return r.base + a * r.strideA + b * r.strideB + c;
}

// True means only that the id is not below the base: an id past the rule's last entry still
// decodes, with a too large index, so callers check the ranges.
bool ParameterAddress::decode (const Rule& r, int parameterId, int& a, int& b, int& c) noexcept
{
    a = b = c = 0;
    auto offset = parameterId - r.base;
    if (offset < 0)
        return false;
    // The wider stride comes out first and the remainder goes on to the next. For 501 above,
    // offset 177 gives a = 2 with 33 left, then b = 5 and c = 3.
    if (r.strideA > 0)
    {
        a = offset / r.strideA;
        offset -= a * r.strideA;
    }
    if (r.strideB > 0)
    {
        b = offset / r.strideB;
        offset -= b * r.strideB;
    }
    c = offset;
    return true;
}

ParameterAddress::Rule ParameterAddress::songName() { return rule (ID_GLOBAL, 8690, 5); }
ParameterAddress::Rule ParameterAddress::sectionName() { return rule (ID_GLOBAL, 9330, 30, 5); }
ParameterAddress::Rule ParameterAddress::sectionPreset() { return rule (ID_GLOBAL, 13170, 6); }
ParameterAddress::Rule ParameterAddress::sectionScene() { return rule (ID_GLOBAL, 13939, 6); }
ParameterAddress::Rule ParameterAddress::setListSlot() { return rule (ID_GLOBAL, 14708, 32); }
ParameterAddress::Rule ParameterAddress::setListName() { return rule (ID_GLOBAL, 14837, 5); }

ParameterAddress::Rule ParameterAddress::kpSwitchFunction (bool tap) { return rule (ID_FOOTCONTROLLER, tap ? 0 : 972, 12); }
ParameterAddress::Rule ParameterAddress::kpSwitchSubfunction (bool tap) { return rule (ID_FOOTCONTROLLER, tap ? 108 : 1080, 12); }
ParameterAddress::Rule ParameterAddress::kpSwitchParams (bool tap) { return rule (ID_FOOTCONTROLLER, tap ? 324 : 1296, 72, 6); }
ParameterAddress::Rule ParameterAddress::kpSwitchValues11 (bool tap) { return rule (ID_FOOTCONTROLLER, tap ? 2241 : 3429, 132, 11); }
ParameterAddress::Rule ParameterAddress::kpLayoutName() { return rule (ID_FOOTCONTROLLER, 1944, 32); }
ParameterAddress::Rule ParameterAddress::kpValueAB() { return rule (ID_FOOTCONTROLLER, 4618, 12); }
ParameterAddress::Rule ParameterAddress::kpValueN() { return rule (ID_FOOTCONTROLLER, 5603); }

bool ParameterAddress::kpUnitValueAB (int unit, bool tap, Rule& r)
{
    static const int tapBases[3] = { 4730, 4838, 4946 };
    static const int holdBases[3] = { 5162, 5270, 5378 };
    return perUnit (unit, tap ? tapBases : holdBases, ID_FOOTCONTROLLER, 12, r);
}

bool ParameterAddress::kpUnitValueAB2 (int unit, bool tap, Rule& r)
{
    static const int tapBases[3] = { 5645, 5753, 5861 };
    static const int holdBases[3] = { 6077, 6185, 6293 };
    return perUnit (unit, tap ? tapBases : holdBases, ID_FOOTCONTROLLER, 12, r);
}

// This rule has no strides, so the switch number goes in as c. It must stay below 24, since 24 is
// already the base of presetSwitchValue1.
ParameterAddress::Rule ParameterAddress::presetSwitchFunction (bool tap) { return rule (ID_PRESET_KP, tap ? 0 : 216); }
ParameterAddress::Rule ParameterAddress::presetSwitchValue1 (bool tap) { return rule (ID_PRESET_KP, tap ? 24 : 240); }
ParameterAddress::Rule ParameterAddress::presetSwitchValue2 (bool tap) { return rule (ID_PRESET_KP, tap ? 48 : 264); }
ParameterAddress::Rule ParameterAddress::presetSwitchParams (bool tap) { return rule (ID_PRESET_KP, tap ? 72 : 288, 6); }
ParameterAddress::Rule ParameterAddress::presetSwitchValues11 (bool tap) { return rule (ID_PRESET_KP, tap ? 432 : 696, 11); }
ParameterAddress::Rule ParameterAddress::presetValueAB() { return rule (ID_PRESET_KP, 960, 12); }
ParameterAddress::Rule ParameterAddress::presetValueN() { return rule (ID_PRESET_KP, 1069); }

bool ParameterAddress::presetUnitValue (int unit, bool tap, Rule& r)
{
    static const int tapBases[3] = { 1093, 1117, 1141 };
    static const int holdBases[3] = { 1189, 1213, 1237 };
    return perUnit (unit, tap ? tapBases : holdBases, ID_PRESET_KP, 0, r);
}

bool ParameterAddress::presetUnitValue2 (int unit, bool tap, Rule& r)
{
    static const int tapBases[3] = { 1333, 1357, 1381 };
    static const int holdBases[3] = { 1429, 1453, 1477 };
    return perUnit (unit, tap ? tapBases : holdBases, ID_PRESET_KP, 0, r);
}
