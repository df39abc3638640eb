#pragma once

#include "model/layouts/EffectLayoutManager.h"

#include <vector>

/*  What kind of widget each layout control entry is, and the list of every
    parameter the loaded layouts bind, with the kind of its widget.

    This is how other parts (the simulated unit's catalogue checks, tests)
    read the layouts' view of a parameter: a knob or slider shows a
    continuous value, a drop-down a list, a toggle or button an on/off value,
    a meter or readout a value the unit reports. Pure functions over a built
    model; message thread like the model.
*/
enum class LayoutControlKind
{
    none,     // no parameter: spacers, labels, separators
    knob,     // knob* (2-10)
    slider,   // slider*, hslider (11-13, 15-17)
    toggle,   // toggle* (18-28)
    button,   // btn* (29-35)
    dropdown, // dropdown* (36-65)
    meter,    // meter* (66-72)
    label,    // parameter-bound labels and texts (75, 76, 78-80, 116, 117)
    graph,    // graph* (81-103)
    readout,  // readout* (104-113)
    other     // velkorControl, emptyControl (114, 115)
};

LayoutControlKind layoutControlKindOfType (int editorControlType) noexcept;
const char* layoutControlKindName (LayoutControlKind kind) noexcept;

struct LayoutParameterUse
{
    const EffectEditorControls* set;  // the layout set the entry belongs to
    const EffectVariant* variant;
    const EffectPage* page;           // nullptr for a variant's own entries
    const EditorControl* control;
    int effectType;    // the type whose parameter the entry drives (the set's, or its block's)
    int parameterId;   // unsigned 16-bit id including the entry's parameter offset
    int controlType;   // EditorControlType
    LayoutControlKind kind;
};

/** Every entry of every layout set that binds a parameter, in document order. */
std::vector<LayoutParameterUse> collectLayoutParameterUses (const EffectLayoutManager& manager);
