/*
 * Flattens the layout model into a list of parameter bindings. collectLayoutParameterUses walks
 * sets, variants, pages and tables in nested order and hands each group of controls to a
 * Collector, which appends one row per bound control to a shared vector. Each row pairs the
 * resolved effect type and parameter id with the widget kind that layoutControlKindOfType derives
 * from the control's type number. The rows hold plain pointers into the manager's model, so they
 * are usable only while that model lives unchanged.
 */
#include "model/layouts/LayoutControlKinds.h"

#include "model/layouts/EditorControlType.h"
#include "model/layouts/QvEditorControl.h"

// The ranges do not overlap, so the order of the tests is free. Numbers in the gaps, such as 14,
// 73 or 77, fall through to none, as do 0, 1 and anything above 117.
LayoutControlKind layoutControlKindOfType (int t) noexcept
{
    if (t >= 2 && t <= 10)
        return LayoutControlKind::knob;
    if ((t >= 11 && t <= 13) || (t >= 15 && t <= 17))
        return LayoutControlKind::slider;
    if (t >= 18 && t <= 28)
        return LayoutControlKind::toggle;
    if (t >= 29 && t <= 35)
        return LayoutControlKind::button;
    if (t >= 36 && t <= 65)
        return LayoutControlKind::dropdown;
    if (t >= 66 && t <= 72)
        return LayoutControlKind::meter;
    if (t >= 81 && t <= 103)
        return LayoutControlKind::graph;
    if (t >= 104 && t <= 113)
        return LayoutControlKind::readout;
    if (t == 114 || t == 115)
        return LayoutControlKind::other;
    if (t == 75 || t == 76 || (t >= 78 && t <= 80) || t == 116 || t == 117)
        return LayoutControlKind::label;
    return LayoutControlKind::none;
}

const char* layoutControlKindName (LayoutControlKind kind) noexcept
{
    switch (kind)
    {
        case LayoutControlKind::none: return "none";
        case LayoutControlKind::knob: return "knob";
        case LayoutControlKind::slider: return "slider";
        case LayoutControlKind::toggle: return "toggle";
        case LayoutControlKind::button: return "button";
        case LayoutControlKind::dropdown: return "dropdown";
        case LayoutControlKind::meter: return "meter";
        case LayoutControlKind::label: return "label";
        case LayoutControlKind::graph: return "graph";
        case LayoutControlKind::readout: return "readout";
        case LayoutControlKind::other: return "other";
    }
    return "none";
}

namespace
{
struct Collector
{
    const EffectLayoutManager& manager;
    std::vector<LayoutParameterUse>& out;

    // Block 0 means no block of its own, so the enclosing scope's type is inherited.
    int typeOf (int scopeType, juce::uint16 block) const
    {
        return block != 0 ? manager.typeIndexOfBlock (block) : scopeType;
    }

    void add (const EffectEditorControls& set, const EffectVariant& variant, const EffectPage* page,
              const juce::OwnedArray<EditorControl>& controls, int scopeType)
    {
        for (auto* c : controls)
        {
            if (! c->hasParameter)
                continue;
            int offset = 0;
            if (auto* qv = dynamic_cast<const QvEditorControl*> (c))
                offset = qv->parameterOffset;
            // The id is stored signed but counts as unsigned 16-bit, so both terms go through
            // uint16: a stored -25536 is 40000, and with offset 3 the result is 40003, not a
            // negative number.
            const auto id = (int) (juce::uint16) ((juce::uint16) c->parameterId + (juce::uint16) offset);
            const auto type = c->hasBlock ? manager.typeIndexOfBlock (c->block) : scopeType;
            out.push_back ({ &set, &variant, page, c, type, id, c->type, layoutControlKindOfType (c->type) });
        }
    }
};
} // namespace

std::vector<LayoutParameterUse> collectLayoutParameterUses (const EffectLayoutManager& manager)
{
    std::vector<LayoutParameterUse> uses;
    Collector collector { manager, uses };
    for (auto* set : manager.getLayoutSets())
        for (auto* variant : set->variants)
        {
            collector.add (*set, *variant, nullptr, variant->controls, set->effectTypeIndex);
            for (auto* page : variant->pages)
            {
                const auto pageType = collector.typeOf (set->effectTypeIndex, page->block);
                collector.add (*set, *variant, page, page->controls, pageType);
                collector.add (*set, *variant, page, page->parameterControls, pageType);
                collector.add (*set, *variant, page, page->mixerControls, pageType);
                // A table without a block inherits the page's type, which may itself come from the
                // set: the nearest block wins.
                for (auto* table : page->tables)
                    collector.add (*set, *variant, page, table->controls, collector.typeOf (pageType, table->block));
            }
        }
    return uses;
}
