#pragma once

#include "sim/SimParameterDefinitions.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace sim
{
/** What one parameter of the unit's foot controller is: block 199 (nine
    layouts of twelve switches, F = 12 x layout + switch, and the settings
    of the controllers), block 200 (24 per-preset switches P, the
    per-preset overrides of the layout switches and the control-switch modes
    per scene) and the few block-1 settings of the connected controllers.
*/
struct SimKpItem
{
    enum class Kind
    {
        notMine,          // not the foot controller's: the block's other definitions answer
        none,             // an id the map leaves free: the unit refuses it
        category, function, display, param, character, ringColour, link, view, presetOverride, csMode,
        ezMode, ezController, ezSwitch, controllerCount, currentLayout, ezLayout, showCount, version,
        lcdLayout, lcdText, currentView, ezView, startupLayout, mirror, startupView,
        csEdit, csEnable, csType, csChannel, csNumber, csValue
    };

    Kind kind = Kind::notMine;
    bool hold = false;
    int sw = 0;      // F in block 199, P in block 200 (the override: F), S of an LCD text
    int index = 0;   // parameter j, character i, link or view k (0-based), controller n, scene mode c x 8 + s
};

/** The unit's own foot-controller map and names: which id is what, the
    names of the 14 function categories and of the functions of each, the
    display choices, and what each id holds (range, names, reset value).

    The unit's own tables, independent of the editor's. Pure functions of
    their arguments; any thread.
*/
struct SimFootController
{
    static constexpr int layouts = 9, switches = 12, layoutSwitches = 108, presetSwitches = 24;
    static constexpr int nameLength = 32, customLength = 11, lcdHalf = 11;
    static constexpr int lcdLayoutId = 5602, lcdTextsId = 5603;
    static constexpr int ezModeId = 2232, ezControllerId = 2233, ezSwitchId = 2234, ezSwitchInfoId = 2235;
    static constexpr int controllerCountId = 2236, currentLayoutId = 2237, ezLayoutId = 4617, showCountId = 4726;
    static constexpr int versionId = 5594, currentViewId = 5640, ezViewId = 5644;
    static constexpr int controllers = 4, showCountControllers = 3;
    /** The control switches' external MIDI in block 1: the switch being
        edited, each switch's enable, and per switch cs and command r the
        type, channel, number, on and off value at 6986 + 24c + 4cs + r. A
        channel, on or off value reads 128 while it is off. */
    static constexpr int csEditId = 6985, csEnableId = 6979, csTableId = 6986, csOff = 128;

    static SimKpItem classify (int block, int id) noexcept;

    /** The first id of the text run (layout name or custom text) the id
        belongs to and its length; -1 when it is in none. */
    static int textRunStart (int block, int id, int& length) noexcept;

    /** The id that holds the category of a function or display item. */
    static int categoryIdOf (int block, const SimKpItem& item) noexcept;

    /** The categories the unit offers: 14 from firmware 5.04, 11 before. */
    static std::vector<juce::String> categoryNames (bool from5_04);
    /** The functions of a category (empty for an unknown category). */
    static std::vector<juce::String> functionNames (int category);
    static const std::vector<juce::String>& displayChoices();
    static constexpr int customDisplayChoice = 1;

    /** What the id holds; category is the current category of a function's
        switch (unused by other items). */
    static SimParameterDefinition definitionOf (const SimKpItem& item, int id, int category, bool from5_04);

    /** What an item holds after a reset or before any set: -1 for an
        override (none), 3 for a show count, 0 for everything else. */
    static float defaultOf (const SimKpItem& item) noexcept;

    /** What the unit reports and the editor never writes: the controllers'
        versions and count, and the display texts. */
    static bool isReadOnly (const SimKpItem& item) noexcept;
};
} // namespace sim
