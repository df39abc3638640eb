// Part of EffectEditorContent: putting a parameter control on one of the
// twenty performance slots.
#include "editor/EffectEditorContent.h"

#include "controls/QvDropDownCtrl.h"
#include "controls/QvPaintedButton.h"
#include "controls/QvToggleCtrl.h"
#include "controls/VelkorControl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderComponent.h"

#include <vector>

namespace
{
constexpr int performNameLength = 15;
constexpr int tenTapType = 38, tenTapRefusedParameter = 46;

/** The slot's kind of control: 7 toggle or button, 2 drop-down, 1 knob or slider, 0 none. */
int performKindOf (VYXEffectParam* control)
{
    if (dynamic_cast<QvToggleCtrl*> (control) != nullptr || dynamic_cast<QvPaintedButton*> (control) != nullptr)
        return 7;
    if (dynamic_cast<QvDropDownCtrl*> (control) != nullptr)
        return 2;
    if (dynamic_cast<VYXRotaryKnob*> (control) != nullptr || dynamic_cast<VYXSliderComponent*> (control) != nullptr)
        return 1;
    return 0;
}
} // namespace

// Picks a control, builds its record in a local, and hands that over at the end. Each early return
// of false comes before setPerformControl, so a refused assignment leaves the slot as it was.
bool EffectEditorContent::assignToPerformSlot (int slot, bool global, int blockId, int parameterId)
{
    // Choosing the control.
    VYXEffectParam* control = nullptr;
    // A visible sequencer dialog takes over the choice: the ids passed in are ignored and just a
    // focused direct child of the dialog counts. Without one, a hidden editor offers nothing, -1
    // in either id means the control last touched, and otherwise the page is searched for the ids.
    if (auto* sequencer = host != nullptr ? host->getVisibleSequencerDialog() : nullptr)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused != nullptr && focused->getParentComponent() == sequencer)
            control = dynamic_cast<VYXEffectParam*> (focused);
    }
    else if (! isVisible())
        control = nullptr;
    else if (blockId == -1 || parameterId == -1)
        control = lastTouched;
    else
        for (auto* c : pageControls)
        {
            // A control whose own block id is 0 belongs to the block being shown, so shownBlock
            // stands in before the comparison. The same substitution is made again below when the
            // record is filled.
            const int b = c->getBlockId() != 0 ? c->getBlockId() : shownBlock;
            if (b == blockId && c->getParameterId() == parameterId && dynamic_cast<VelkorControl*> (c) == nullptr)
            {
                control = c;
                break;
            }
        }
    if (control == nullptr)
        return false;

    // Filling the record.
    PerformControlAssignment a;
    a.slot = slot;
    a.global = global;
    a.kind = performKindOf (control);
    if (a.kind == 0)
        return false;
    const int block = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
    a.blockId = block;
    a.parameterId = control->getParameterId();
    // Line breaks become spaces before the cut, so a two-line name such as "Low\nCut" is stored as
    // "Low Cut" and stays within 15 characters.
    a.secondText = control->getName().replaceCharacter ('\n', ' ').replaceCharacter ('\r', ' ').substring (0, performNameLength);

    const int type = effectTypeOfBlock (block);
    // Parameter ids count from 0, so an id equal to the block's parameter count is already out of
    // range. One further parameter is refused for one effect type.
    if (a.parameterId >= parameterCountOfBlock (block) || (type == tenTapType && a.parameterId == tenTapRefusedParameter))
        return false;

    juce::String blockName;
    BlockState state;
    // Blocks 37 to 45 take their display name directly. Others use the short text of their state,
    // and fall back to the display name when there is no device manager or no state.
    if (block >= 37 && block <= 45)
        blockDisplayName (block, blockName);
    else if (services.deviceManager != nullptr && services.deviceManager->getBlockState (block, state))
    {
        blockName = state.getShortText();
        if (instanceCountOfType (type) > 1)
        {
            // The number is the block's position in its type's id list, counted from 1: the second
            // id found gets "2" appended. A type with a single instance gets no number.
            std::vector<juce::uint16> ids;
            blockIdsOfType (type, ids);
            const auto it = std::find (ids.begin(), ids.end(), (juce::uint16) block);
            if (it != ids.end())
                blockName << juce::String ((int) (it - ids.begin()) + 1);
        }
    }
    else
        blockDisplayName (block, blockName);
    a.firstText = blockName.substring (0, performNameLength);

    setPerformControl (a);
    return true;
}

// Returns the direct child of the editor to drag, or null when this mouse movement must not start
// a drag. It needs an enabled editor and parent, a real drag rather than a click, a visible
// perform panel and a drag container above the editor.
juce::Component* EffectEditorContent::controlToDragToPerform (const juce::MouseEvent& e)
{
    if (! isEnabled() || (getParentComponent() != nullptr && ! getParentComponent()->isEnabled()))
        return nullptr;
    if (! e.mouseWasDraggedSinceMouseDown() || host == nullptr || host->getVisiblePerformPanel() == nullptr)
        return nullptr;
    if (juce::DragAndDropContainer::findParentDragContainerFor (this) == nullptr)
        return nullptr;
    auto* c = e.eventComponent;
    if (c == nullptr || ! isParentOf (c))
        return nullptr;
    // The event may come from a part nested inside a control, so this climbs to the editor's
    // direct child. The isParentOf test above guarantees that the climb ends at this editor and
    // not at a null parent.
    while (c->getParentComponent() != this)
        c = c->getParentComponent();
    // A control left switched on (Shift held) handles the mouse itself.
    auto* control = dynamic_cast<VYXEffectParam*> (c);
    return control != nullptr && ! control->getEnabledState() ? c : nullptr;
}

void EffectEditorContent::mouseDrag (const juce::MouseEvent& e)
{
    // Drag events keep coming while the mouse moves, so a drag already under way must stop a
    // second one from being started.
    auto* source = controlToDragToPerform (e);
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (source == nullptr || container == nullptr || container->isDragAndDropActive())
        return;
    // No picture follows the mouse: an empty one stands in for it.
    container->startDragging ("EFFECT_TO_PERFORM", source, juce::ScaledImage (juce::Image (juce::Image::ARGB, 1, 1, true), 1.0),
                              false);
}
