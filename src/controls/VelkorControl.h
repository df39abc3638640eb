#pragma once

#include "widgets/RectTextButton.h"
#include "widgets/VYXEffectParam.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** The speaker-position control's template: the picture (child
    "imageSpeaker") and the microphone point (child "mic"). */
struct VelkorControlProperties
{
    juce::Rectangle<int> bounds;
    juce::Rectangle<int> imagePlacement;
    std::shared_ptr<const juce::Drawable> image;
    juce::Rectangle<int> travel;
    juce::Colour colour;
    int ringDiameter = 0;
    int centreDiameter = 0;
    bool topIsZero = false;
};

/** A picture of a speaker with a microphone point the user drags: its
    horizontal place is the control's parameter, its vertical place the
    secondary parameter, both 0..1 across the travel rectangle.

    Code 4 after every drag step (read getMicPosition for both), 9 a double
    click on the microphone. Replies from the unit do not move a held
    microphone. A travel without width or height keeps the position at 0 on
    that axis instead of dividing by it. Message thread only. */
class VelkorControl : public juce::Component,
                      public VYXEffectParam_Impl
{
public:
    VelkorControl();
    ~VelkorControl() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, VelkorControlProperties& properties);
    static std::unique_ptr<VelkorControl> createFromSettings (const VelkorControlProperties& properties);

    void setMic (juce::Colour colour, int ringDiameter, int centreDiameter, juce::Rectangle<int> travel, bool topIsZero);
    void setSpeakerImage (const juce::Drawable* drawable, juce::Rectangle<int> placement);
    void setMicPosition (bool vertical, float position);
    float getMicPosition (bool vertical) const noexcept { return vertical ? verticalPos : horizontalPos; }
    /** A normalised value from the unit for the parameter or the secondary one. */
    void setParamPosition (int parameterId, float position);

    RectTextButton* getMic() const noexcept { return mic.get(); }
    juce::Point<int> getMicCentre() const;
    bool isDragging() const noexcept { return dragging; }

    VYXEffectParam* getSecondaryControl() override { return this; }
    void updateLabelText() override {}

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** Where a point of the control lies across the travel, 0..1; 0 on an
        axis the travel has no length on. */
    static float fractionAlong (int coordinate, int start, int length);

private:
    juce::Rectangle<int> travel;
    bool topIsZero = true;
    bool dragging = false;
    float horizontalPos = 0.0f, verticalPos = 0.0f;
    float paramHorizontal = 0.0f, paramVertical = 0.0f;
    std::unique_ptr<juce::Drawable> speakerImage;
    juce::Rectangle<int> imagePlacement;
    std::unique_ptr<RectTextButton> mic;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelkorControl)
};
