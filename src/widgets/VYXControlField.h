#pragma once

#include "widgets/LabelProperties.h"
#include "widgets/SkinShapes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;
class VYXLabelComponent;

/** The skin record of a control field: its bounds, its disabled look, the
    panel it paints and its two labels. */
struct VYXControlFieldSettings
{
    juce::Rectangle<int> bounds;
    bool useAlpha = false;
    float alphaDisabled = 0.66f;
    PanelProperties panel;
    LabelProperties label;
    LabelProperties label2;
};

/** The frame of one control: a painted panel with two labels.

    The owner reads the settings once (readSkinSettings) and makes the field
    with createFromSettings; it owns the field and adds it as a child. The
    field owns its two labels and replaces them on every applySettings. While
    it or its parent is disabled and useAlpha is set, the panel's fill,
    outline and dividers are painted at the disabled alpha. Message thread only.
*/
class VYXControlField : public juce::Component
{
public:
    VYXControlField();
    ~VYXControlField() override;

    /** Defaults, then `bounds`, `useAlpha`, `alphaDisabled` and the `Widget`
        children "field_control" (the panel), "label" and "label2". */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, VYXControlFieldSettings& settings);

    /** A new field with applySettings done; the caller owns it. */
    static std::unique_ptr<VYXControlField> createFromSettings (const VYXControlFieldSettings& settings);

    /** Copies the settings (a panel without width or height takes the
        field's), replaces both labels and sets bounds and disabled look. */
    void applySettings (const VYXControlFieldSettings& settings);

    /** Sets the disabled look without repainting. */
    void setDisabledLook (bool useAlpha, float alpha);

    VYXLabelComponent* getLabel() const noexcept { return label.get(); }
    VYXLabelComponent* getLabel2() const noexcept { return label2.get(); }
    const VYXControlFieldSettings& getSettings() const noexcept { return settings; }

    void enablementChanged() override;
    void paint (juce::Graphics&) override;

private:
    VYXControlFieldSettings settings;
    std::unique_ptr<VYXLabelComponent> label, label2;
    bool useAlpha = false;
    float alphaDisabled = 0.66f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXControlField)
};
