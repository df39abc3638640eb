#pragma once

#include <juce_core/juce_core.h>

/*  Address rules of the unit's multi-part settings: songs, sections and set
    lists in the Global block, and the switch tables of the foot controller
    (block 199) and of the per-preset switches (block 200). Each rule maps up to
    three indices onto one parameter id, base + a * strideA + b * strideB + c;
    the decoder subtracts the base and divides by the strides.

    Block 199 has layouts 0-8 and switches 0-11. Tap and hold rules differ only
    in their base and are chosen by a flag (tap when set). Per-unit rules take
    the unit 1-3; for any other unit they fail and give no rule.
    Pure functions: any thread.
*/
struct ParameterAddress
{
    struct Rule
    {
        int blockId = 0;
        int base = 0;
        int strideA = 0; // 0 = the rule has no index a
        int strideB = 0; // 0 = the rule has no index b
        // the last index, c, always has stride 1
    };

    /** base + a * strideA + b * strideB + c. */
    static int encode (const Rule& rule, int a, int b = 0, int c = 0) noexcept;

    /** The indices of a parameter id of the rule; false when the id lies
        below the base. */
    static bool decode (const Rule& rule, int parameterId, int& a, int& b, int& c) noexcept;

    // Block 1 (Global).
    static Rule songName();        // 8690 + 5 song (5 parameters, 2 characters each)
    static Rule sectionName();     // 9330 + 30 song + 5 section
    static Rule sectionPreset();   // 13170 + 6 song + section (1-based preset, 0 none)
    static Rule sectionScene();    // 13939 + 6 song + section
    static Rule setListSlot();     // 14708 + 32 setList + slot (1-based song)
    static Rule setListName();     // 14837 + 5 setList

    // Block 199 (foot controller).
    static Rule kpSwitchFunction (bool tap);     // 0 / 972 + 12 layout + switch
    static Rule kpSwitchSubfunction (bool tap);  // 108 / 1080 + 12 layout + switch
    static Rule kpSwitchParams (bool tap);       // 324 / 1296 + 72 layout + 6 switch + n
    static Rule kpSwitchValues11 (bool tap);     // 2241 / 3429 + 132 layout + 11 switch + n
    static Rule kpLayoutName();                  // 1944 + 32 layout
    static Rule kpValueAB();                     // 4618 + 12 a + b
    static Rule kpValueN();                      // 5603 + n
    static bool kpUnitValueAB (int unit, bool tap, Rule& rule);   // {4730,4838,4946} / {5162,5270,5378} + 12 a + b
    static bool kpUnitValueAB2 (int unit, bool tap, Rule& rule);  // {5645,5753,5861} / {6077,6185,6293} + 12 a + b

    // Block 200 (per-preset switches).
    static Rule presetSwitchFunction (bool tap); // n / 216 + n
    static Rule presetSwitchValue1 (bool tap);   // 24 / 240 + n
    static Rule presetSwitchValue2 (bool tap);   // 48 / 264 + n
    static Rule presetSwitchParams (bool tap);   // 72 / 288 + 6 n + m
    static Rule presetSwitchValues11 (bool tap); // 432 / 696 + 11 n
    static Rule presetValueAB();                 // 960 + 12 a + b
    static Rule presetValueN();                  // 1069 + n
    static bool presetUnitValue (int unit, bool tap, Rule& rule);  // {1093,1117,1141} / {1189,1213,1237} + n
    static bool presetUnitValue2 (int unit, bool tap, Rule& rule); // {1333,1357,1381} / {1429,1453,1477} + n
};
