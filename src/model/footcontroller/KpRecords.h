#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/** One tap or hold function of a foot switch, as the unit keeps it spread over
    parameters of block 199 (layout switches) or block 200 (per-preset
    switches). Plain value record: no reference to the unit; a new one is all
    zero with an empty text and `valid` clear. Any thread, one at a time. */
struct KpSwitchFunction
{
    bool valid = false;
    juce::int32 category = 0;
    juce::int32 function = 0;
    juce::int32 displayFunc = 0;
    juce::String displayCustom;             // up to 11 characters on the unit
    std::array<juce::int32, 6> param {};
    juce::int32 ringColor = 0;              // tap functions only
    std::array<juce::int32, 3> link {};     // layout links 1-3
    std::array<juce::int32, 3> view {};     // views of the links 1-3

    KpSwitchFunction() = default;
    KpSwitchFunction (const KpSwitchFunction&) = default;
    KpSwitchFunction& operator= (const KpSwitchFunction&) = default;
    /** Copies the numbers and exchanges the texts. */
    KpSwitchFunction (KpSwitchFunction&& other) noexcept;
    KpSwitchFunction& operator= (KpSwitchFunction&& other) noexcept;

    bool operator== (const KpSwitchFunction& other) const;
    bool operator!= (const KpSwitchFunction& other) const { return ! operator== (other); }
};

/** One foot switch: its tap and hold functions and the per-preset override
    (block 200, -1 none, 0-23 the per-preset switch that replaces it). */
struct KpSwitchAssignment
{
    KpSwitchFunction tap;
    KpSwitchFunction hold;
    juce::int32 perPresetOverride = -1;

    bool operator== (const KpSwitchAssignment& o) const
    { return tap == o.tap && hold == o.hold && perPresetOverride == o.perPresetOverride; }
};

/** One layout of the foot controller: a name of up to 32 characters and its
    12 switches. A new layout is not valid and holds 12 new switches. */
struct KpLayout
{
    static constexpr int switchCount = 12;

    bool valid = false;
    juce::String name;
    std::array<KpSwitchAssignment, switchCount> switches {};
};

/** An ordered, growable array of records whose element fetch never fails:
    an index outside the array gives a new (empty) record. */
template <typename Record>
class KpRecordArray
{
public:
    int size() const noexcept { return (int) items.size(); }
    bool isEmpty() const noexcept { return items.empty(); }
    void add (const Record& r) { items.push_back (r); }
    void clear() { items.clear(); }
    void setCapacity (int n) { items.reserve ((size_t) juce::jmax (0, n)); }
    /** A copy of element i, or a new record when i is out of range. */
    Record get (int i) const { return i >= 0 && i < size() ? items[(size_t) i] : Record(); }
    void set (int i, const Record& r) { if (i >= 0 && i < size()) items[(size_t) i] = r; }

private:
    std::vector<Record> items;
};

using KpLayoutArray = KpRecordArray<KpLayout>;
using KpSwitchAssignmentArray = KpRecordArray<KpSwitchAssignment>;

/** Parameter ids of the foot-controller settings: one pure function per
    formula. Layout switches live in block 199 with layout L 0-8, switch S 0-11
    and slot F = 12 L + S; per-preset switches in block 200 with P 0-23. Callers
    check the ranges (isLayoutSwitch, isPresetSwitch) first. Any thread. */
struct KpParameterMap
{
    static constexpr int footControllerBlock = 199;   // ID_FOOTCONTROLLER
    static constexpr int presetKpBlock = 200;         // ID_PRESET_KP
    static constexpr int layoutCount = 9;
    static constexpr int switchesPerLayout = 12;
    static constexpr int presetSwitchCount = 24;
    static constexpr int customTextLength = 11;
    static constexpr int layoutNameLength = 32;

    static bool isLayoutSwitch (int layout, int sw) noexcept
    { return layout >= 0 && layout < layoutCount && sw >= 0 && sw < switchesPerLayout; }
    static bool isPresetSwitch (int p) noexcept { return p >= 0 && p < presetSwitchCount; }
    static int slot (int layout, int sw) noexcept { return switchesPerLayout * layout + sw; }

    // Block 199.
    static int category (bool tap, int F) noexcept     { return (tap ? 0 : 972) + F; }
    static int function (bool tap, int F) noexcept     { return (tap ? 108 : 1080) + F; }
    static int displayFunc (bool tap, int F) noexcept  { return (tap ? 216 : 1188) + F; }
    static int param (bool tap, int L, int S, int j) noexcept { return (tap ? 324 : 1296) + 72 * L + 6 * S + j; }
    static int custom (bool tap, int F, int i) noexcept { return (tap ? 2241 : 3429) + 11 * F + i; }
    static int ringColor (int F) noexcept              { return 4618 + F; }
    static int layoutName (int L, int i) noexcept      { return 1944 + 32 * L + i; }
    /** Layout link k (1-3). */
    static int link (bool tap, int k, int F) noexcept
    { return (tap ? 4730 : 5162) + 108 * (k - 1) + F; }
    /** View of layout link k (1-3). */
    static int view (bool tap, int k, int F) noexcept
    { return (tap ? 5645 : 6077) + 108 * (k - 1) + F; }

    // Block 200.
    static int layoutOverride (int F) noexcept         { return 960 + F; }
    static int presetCategory (bool tap, int P) noexcept    { return (tap ? 0 : 216) + P; }
    static int presetFunction (bool tap, int P) noexcept    { return (tap ? 24 : 240) + P; }
    static int presetDisplayFunc (bool tap, int P) noexcept { return (tap ? 48 : 264) + P; }
    static int presetParam (bool tap, int P, int j) noexcept { return (tap ? 72 : 288) + 6 * P + j; }
    static int presetCustom (bool tap, int P, int i) noexcept { return (tap ? 432 : 696) + 11 * P + i; }
    static int presetRingColor (int P) noexcept         { return 1069 + P; }
    static int presetLink (bool tap, int k, int P) noexcept { return (tap ? 1093 : 1189) + 24 * (k - 1) + P; }
    static int presetView (bool tap, int k, int P) noexcept { return (tap ? 1333 : 1429) + 24 * (k - 1) + P; }
    /** Mode of control switch c (1-6) in scene s (1-8). */
    static int sceneControlSwitchMode (int c, int s) noexcept { return 1285 + 8 * (c - 1) + (s - 1); }
    static constexpr int sceneCsReset = 65520, sceneCsAllOn = 65521, sceneCsAllOff = 65522; // names only

    // Block 199, the controllers' state. n is the controller position: 0 the
    // unit's own switches, 1-3 the connected foot controllers.
    static constexpr int controllerCount = 4;
    static constexpr int ezMode = 2232;             // 1 on, 0 off
    static constexpr int ezControllerIndex = 2233;  // 0-based
    static constexpr int ezSwitch = 2234;           // 0-11, above 11 none
    static constexpr int ezSwitchWithSystemInfo = 2235;
    static constexpr int controllerCountId = 2236;
    static constexpr int ezLayout = 4617;           // 0-based
    static constexpr int lcdLayout = 5602;          // layout whose display texts 5603 + S return
    static constexpr int ezView = 5644;             // 0-based
    static constexpr int editLayoutName = 65520;    // 65520-65527, names only
    /** Current layout of controller n, 1-based (layout L is written L + 1). */
    static int currentLayout (int n) noexcept      { return 2237 + n; }
    /** Switches shown by controller n (0-2): 3, 6, 9 or 12. */
    static int shownSwitchCount (int n) noexcept   { return 4726 + n; }
    /** Firmware version of controller n (0-3; the fourth has no name of its own). */
    static int controllerVersion (int n) noexcept  { return 5594 + n; }
    /** Display texts of switch S of the layout in lcdLayout: 11 characters tap, 11 hold. */
    static int lcdTexts (int S) noexcept           { return 5603 + S; }
    /** Current view of controller n, 1-based. */
    static int currentView (int n) noexcept        { return 5640 + n; }

    /** Block 1 (global) ids of the foot-controller settings. */
    struct Global
    {
        static constexpr int block = 1;   // ID_GLOBAL
        static constexpr int holdTimeout = 66;
        static constexpr int bankSize = 67;
        static constexpr int showPresetNumber = 108, showSceneNumber = 109;
        static constexpr int ringBrightLevel = 110, ringDimLevel = 111;
        static constexpr int layoutSwitchConfig = 3610;   // name only
        static constexpr int mlmDisabled = 5995;
        static constexpr int perPresetsDisabled = 6113;
        static constexpr int mainLcdNotificationTimeout = 7389;
        static constexpr int holdFunctionMode = 7422;
        static constexpr int kp4Kp10Mode = 7425;
        static constexpr int fsTunerMode = 8293, fsInvert = 8294, bankLimits = 8682;
        static constexpr int csEditNumber = 6985;
        static constexpr int csTableFirst = 6986, csTableLast = 7105;

        /** Type, default layout and clone of controller n (0-3). */
        static int controllerType (int n) noexcept    { return 3598 + n; }
        static int defaultLayout (int n) noexcept     { return 3602 + n; }
        static int clone (int n) noexcept             { return 3606 + n; }
        /** Start-up view of controller n (0-2). */
        static int startupView (int n) noexcept       { return 8686 + n; }
        /** Default ring colour of category c: 1-7, 10 and 11-13 have one; -1 for the rest. */
        static int ringDefault (int c) noexcept
        {
            if (c >= 1 && c <= 7) return 6104 + c;
            if (c == 10) return 7426;
            if (c >= 11 && c <= 13) return 14854 + c;
            return -1;
        }
        /** External MIDI of control switch cs (0-5) on or off. */
        static int csEnable (int cs) noexcept         { return 6979 + cs; }
        /** Column c (0 type, 1 channel, 2 number, 3 on value, 4 off value) of command r (0-3) of control switch cs. */
        static int csCommand (int column, int cs, int r) noexcept { return 6986 + 24 * column + 4 * cs + r; }
    };
};
