#pragma once

#include "model/vocabulary/IdText.h"

/*  The widget templates of layout control entries (ids 1-117). The control
    factory maps each to a widget class and a skin template of the same name;
    names match exactly. The table (editorControlTypeNames) is a list of
    {id, name} rows ended by id -1.

    Types 1 (spacer), 14, 73, 74, 77 and 81-103 (labels, separators and
    graphs) need no parameter; every other type binds one.
*/
enum EditorControlType : int
{
    CONTROL_NONE = 0,
    CONTROL_SPACER = 1,
    CONTROL_KNOB = 2,
    CONTROL_LABEL_SLIDER_TICKS = 14,
    CONTROL_TOGGLE = 18,
    CONTROL_DROPDOWN1 = 36,
    CONTROL_SECTION_LABEL = 73,
    CONTROL_LABEL_BOLD = 74,
    CONTROL_LABEL_SEPERATOR = 77,
    CONTROL_FIRST_GRAPH = 81,
    CONTROL_LAST_GRAPH = 103,
    CONTROL_TEXT_NAM_NOTE = 117
};

extern const IdTextEntry editorControlTypeNames[]; // 117 rows

/** The id of the type with exactly that name; 0 when none. */
int editorControlTypeOfName (const juce::String& name);

/** The name of a type id; empty when none. */
juce::String editorControlTypeName (int type);

/** Whether an entry of this type may stand without a parameter. */
bool editorControlTypeNeedsNoParameter (int type) noexcept;
