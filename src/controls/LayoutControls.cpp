/*
 * Turns layout entries into live controls for a dialog and takes them down again. A dialog gets
 * the firmware from layoutFirmwareOf, finds its page with findLayoutPage and passes the page's
 * lists to buildLayoutControls. The resulting list owns the controls through raw pointers, so it
 * has to be emptied with clearLayoutControls while the listener still exists.
 */
#include "controls/LayoutControls.h"

#include "controls/TrevControlManager.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "device/state/panels/BlockSetCnt.h"
#include "model/layouts/EditorControl.h"
#include "model/layouts/EffectLayoutManager.h"
#include "widgets/VYXResizableComponent.h"

namespace
{
// A cross-cast between two bases of the made control; null for a control that is no Component, and
// for a null pointer.
juce::Component* asComponent (VYXEffectParam* control)
{
    return dynamic_cast<juce::Component*> (control);
}

void watch (const LayoutControlsSpec& spec, const VYXEffectParam& control)
{
    if (spec.watched == nullptr)
        return;
    // A given predicate replaces the block test outright, so it may also admit block 0.
    if (spec.watches ? spec.watches (control) : control.getBlockId() != 0)
        spec.watched->add ((juce::int16) control.getBlockId());
}

bool takes (const LayoutControlsSpec& spec, const EditorControl& entry)
{
    if (spec.firmware.has_value() && ! entry.isValidFor (spec.firmware->x, spec.firmware->y))
        return false;
    return ! spec.accepts || spec.accepts (entry);
}
} // namespace

juce::Point<juce::uint32> layoutFirmwareOf (const TrevDeviceManager* manager)
{
    DeviceInfo info;
    if (manager == nullptr || ! manager->getDeviceInfo (info, true))
        return {};
    return { info.firmwareMajor & ~DeviceInfo::betaBit, info.firmwareMinor };
}

LayoutPage findLayoutPage (const EffectLayoutManager& layouts, juce::int32 type, const juce::String& variant,
                           juce::Point<juce::uint32> firmware)
{
    auto* set = layouts.findEffectLayout (type);
    auto* chosen = set != nullptr ? set->findVariant (variant) : nullptr;
    const EffectPage* page = chosen != nullptr ? chosen->findPageFor (0, firmware.x, firmware.y) : nullptr;
    const PageLayout* layout = page != nullptr ? layouts.findPageLayout (page->layout) : nullptr;
    // A null from any lookup above falls through to here, so the caller gets both pointers or
    // neither, never a page without its layout.
    if (layout == nullptr)
        return {};
    return { page, layout };
}

void buildLayoutControls (TrevControlManager& factory, std::initializer_list<const juce::OwnedArray<EditorControl>*> lists,
                          const LayoutControlsSpec& spec, juce::Component& parent, juce::ChangeListener& listener,
                          std::vector<VYXEffectParam*>& controls)
{
    for (const auto* list : lists)
        for (auto* entry : *list)
        {
            if (entry == nullptr || ! takes (spec, *entry))
                continue;
            auto made = factory.createControl (spec.block, entry, spec.layout, false, spec.picker);
            auto* component = asComponent (made.get());
            // `made` still owns the control at this point, so one that is no Component is
            // destroyed when the loop moves on.
            if (component == nullptr)
                continue;
            auto* control = made.release();   // the list owns it from here
            watch (spec, *control);
            control->addChangeListener (&listener);
            controls.push_back (control);
            if (auto* scalable = dynamic_cast<VYXResizableComponent*> (component); scalable != nullptr && spec.scale)
                scalable->setScaleFactor (*spec.scale, spec.applyScale);
            if (spec.focusOutline)
                component->setHasFocusOutline (true);
            // Counted after the push_back, so the first control gets 1, since JUCE takes 0 as no
            // explicit order. Controls from an earlier call count too: with 4 in the list, the
            // next gets 5.
            component->setExplicitFocusOrder ((int) controls.size());
            if (spec.adjust)
                spec.adjust (*control, *component);
            // The position is read only now, so a move made by the scaling or by `adjust` is kept
            // and the origin is added on top of it.
            component->setTopLeftPosition (component->getPosition() + spec.origin);
            parent.addAndMakeVisible (component);
        }
}

void clearLayoutControls (std::vector<VYXEffectParam*>& controls, juce::ChangeListener& listener)
{
    for (auto* control : controls)
    {
        // The listener and the parent let go before the delete, so neither is called about a
        // control that is half destroyed.
        control->removeChangeListener (&listener);
        if (auto* component = asComponent (control); component != nullptr && component->getParentComponent() != nullptr)
            component->getParentComponent()->removeChildComponent (component);
        delete control;
    }
    controls.clear();
}
