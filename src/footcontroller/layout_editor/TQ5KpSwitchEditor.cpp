/*
 * Runs the first-show setup once per editor object: later shows stop after the base class's work,
 * so choice items are not rebuilt and the edit button is not clicked again.
 */
#include "footcontroller/layout_editor/TQ5KpSwitchEditor.h"

#include "controls/QvDropDownCtrl.h"

TQ5KpSwitchEditor::TQ5KpSwitchEditor (const KpSwitchEditorServices& services) : KpSwitchEditor (services) {}

void TQ5KpSwitchEditor::showEditor()
{
    KpSwitchEditor::showEditor();
    if (! firstShow)
        return;
    firstShow = false;
    if (auto* choice = showAsChoice())
    {
        choice->clearItems();
        choice->addItemIfNew ("1", "TQ5", 0);
        choice->addItemIfNew ("2", "KP-4", 1);
        choice->addItemIfNew ("3", "KP-10", 3);
    }
    postShowEditsClick (0);
    setShowCount (0);
}
