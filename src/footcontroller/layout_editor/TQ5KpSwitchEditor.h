#pragma once

#include "footcontroller/layout_editor/KpSwitchEditor.h"

/** The layout editor for this unit: on its first show the show-as choice
    offers the unit itself ("TQ5", type 0) beside the KP-4 (1) and the KP-10
    (3), the editor shows the unit's three switches and the unit follows the
    editor's layout and view (the first show-edits button is clicked).
    Message thread only. */
class TQ5KpSwitchEditor : public KpSwitchEditor
{
public:
    explicit TQ5KpSwitchEditor (const KpSwitchEditorServices& services);

    void showEditor() override;

private:
    bool firstShow = true;
};
