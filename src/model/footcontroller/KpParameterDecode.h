#pragma once

/** What one parameter of block 199 or 200 holds: the inverse of KpParameterMap.
    The reply handlers of the foot-controller editors ask this which field of
    which switch a reply fills. Pure function; any thread. */
struct KpParameterItem
{
    enum class Kind
    {
        none,
        // A field of a layout switch (block 199, layout and sw set) or of a
        // per-preset switch (block 200, presetSwitch set); tap tells which function.
        category,
        function,
        displayFunc,
        param,            // index: j 0-5
        custom,           // index: character 0-10
        ringColor,        // tap only
        link,             // index: link k 1-3
        view,             // index: view of link k 1-3
        // Block 199 only.
        layoutName,       // layout set; index: character 0-31
        ezMode,
        ezControllerIndex,
        ezSwitch,
        ezSwitchWithSystemInfo,
        controllerCount,
        currentLayout,    // index: controller 0-3
        ezLayout,
        shownSwitchCount, // index: controller 0-2
        controllerVersion,// index: controller 0-3
        lcdLayout,
        lcdTexts,         // sw: switch 0-11 of the layout in lcdLayout
        currentView,      // index: controller 0-3
        ezView,
        // Block 200 only.
        layoutOverride,   // layout and sw: the overridden layout switch
        sceneControlSwitchMode  // controlSwitch 1-6, scene 1-8
    };

    Kind kind = Kind::none;
    bool tap = true;
    int layout = -1;          // L 0-8
    int sw = -1;              // S 0-11
    int presetSwitch = -1;    // P 0-23
    int index = -1;
    int controlSwitch = -1;
    int scene = -1;

    bool isNone() const noexcept { return kind == Kind::none; }
    /** The slot F = 12 L + S of a layout-switch item; -1 for others. */
    int slot() const noexcept { return layout >= 0 && sw >= 0 ? 12 * layout + sw : -1; }

    bool operator== (const KpParameterItem& o) const noexcept
    {
        return kind == o.kind && tap == o.tap && layout == o.layout && sw == o.sw && presetSwitch == o.presetSwitch
               && index == o.index && controlSwitch == o.controlSwitch && scene == o.scene;
    }
    bool operator!= (const KpParameterItem& o) const noexcept { return ! operator== (o); }
};

/** The item (block, id) names; none for any other block and for ids outside
    the map (gaps between runs and the name-only ids included). */
KpParameterItem decodeKpParameter (int block, int id) noexcept;
