/*
 * Builds a framed panel with two labels from a skin record and dims the panel while it is
 * disabled. Reading fills the record, applying copies it into the field and makes fresh labels,
 * and painting works from that stored copy. The disabled look is held apart from the record, so it
 * can be changed without applying everything again.
 */
#include "widgets/VYXControlField.h"

#include "skin/SkinAttributes.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
// Both ends are pinned, so the cast receives 0 to 255. The default 0.66 gives 168.3, rounded to
// 168.
juce::uint8 alphaByte (float alpha)
{
    if (alpha <= 0.0f)
        return 0;
    if (alpha >= 1.0f)
        return 255;
    return (juce::uint8) juce::roundToInt (alpha * 255.0f);
}

/** The colour at the given alpha; a colour of 0 stays 0, so that a colour the
    skin never gave is not painted black while the field is disabled. */
juce::uint32 withAlphaByte (juce::uint32 argb, juce::uint8 alpha)
{
    if (argb == 0)
        return 0;
    // The old alpha is replaced, not multiplied: 0xff102030 at 168 (0xa8) becomes 0xa8102030.
    return (argb & 0x00ffffffu) | ((juce::uint32) alpha << 24);
}
} // namespace

VYXControlField::VYXControlField() = default;

VYXControlField::~VYXControlField() = default;

void VYXControlField::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element,
                                        VYXControlFieldSettings& s)
{
    s = VYXControlFieldSettings();
    // Without a skin or an element the record stays at its defaults, and no child is read.
    if (skin == nullptr || element == nullptr)
        return;

    const auto& e = *element;
    if (e.getStringAttribute ("bounds").isNotEmpty())
        s.bounds = skinRectangle (e, "bounds");
    s.useAlpha = skinFlag (e, "useAlpha", false);
    s.alphaDisabled = (float) skinDecimal (e, "alphaDisabled", 0.66);

    // Only direct children count, told apart by their name attribute; other names are ignored.
    for (auto* child : e.getChildWithTagNameIterator ("Widget"))
    {
        const auto name = child->getStringAttribute ("name");
        if (name == "field_control")
            readPanelSkinSettings (child, s.panel);
        else if (name == "label")
            VYXLabelComponent::readSkinSettings (skin, child, s.label);
        else if (name == "label2")
            VYXLabelComponent::readSkinSettings (skin, child, s.label2);
    }
}

std::unique_ptr<VYXControlField> VYXControlField::createFromSettings (const VYXControlFieldSettings& s)
{
    std::unique_ptr<VYXControlField> field (new VYXControlField());
    field->applySettings (s);
    return field;
}

void VYXControlField::applySettings (const VYXControlFieldSettings& s)
{
    settings = s;
    // Only a size of exactly 0 is filled in, each side by itself: a panel of 0 by 30 in a field of
    // 200 by 40 becomes 200 by 30. The change is made in the stored copy, so getSettings returns
    // the filled size.
    if (settings.panel.bounds.getWidth() == 0.0f)
        settings.panel.bounds.setWidth ((float) settings.bounds.getWidth());
    if (settings.panel.bounds.getHeight() == 0.0f)
        settings.panel.bounds.setHeight ((float) settings.bounds.getHeight());

    // The new label is fully set up before it takes the slot. The assignment destroys the old
    // label, which also takes it out of the field, so a pointer from getLabel or getLabel2 must
    // not be kept across applySettings.
    const auto replace = [this] (std::unique_ptr<VYXLabelComponent>& slot, const LabelProperties& record)
    {
        auto made = std::make_unique<VYXLabelComponent>();
        VYXLabelComponent::applySettings (*made, record);
        slot = std::move (made);
        addAndMakeVisible (slot.get());
    };
    replace (label, settings.label);
    replace (label2, settings.label2);

    setBounds (settings.bounds);
    useAlpha = settings.useAlpha;
    alphaDisabled = settings.alphaDisabled;
    repaint();
}

// The stored record is not updated, so getSettings still reports the values last applied. The next
// applySettings overwrites what is set here.
void VYXControlField::setDisabledLook (bool shouldUseAlpha, float alpha)
{
    useAlpha = shouldUseAlpha;
    alphaDisabled = alpha;
}

void VYXControlField::enablementChanged()
{
    // Without useAlpha the panel looks the same enabled or disabled, so no repaint is needed.
    if (useAlpha)
        repaint();
}

void VYXControlField::paint (juce::Graphics& g)
{
    // Dimming is done on a copy; the stored colours stay intact for when the field is enabled
    // again.
    auto panel = settings.panel;
    auto* parent = getParentComponent();
    const bool disabled = ! isEnabled() || (parent != nullptr && ! parent->isEnabled());
    if (disabled && useAlpha)
    {
        const auto alpha = alphaByte (alphaDisabled);
        panel.fillColour = withAlphaByte (panel.fillColour, alpha);
        panel.strokeColour = withAlphaByte (panel.strokeColour, alpha);
        panel.dividerColour = withAlphaByte (panel.dividerColour, alpha);
    }
    paintSkinPanel (g, panel);
}
