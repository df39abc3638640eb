#pragma once

#include "widgets/LabelProperties.h"
#include "widgets/SkinShapes.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXLine.h"
#include "widgets/VYXMeter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** A readout template: its size, the value field (child "readout") and the
    caption (child "label"). No loaded flag: a readout is always made. */
struct ReadoutCtrlProperties
{
    juce::Rectangle<int> bounds;
    ReadoutProperties readout;
    bool hasReadout = false;
    LabelProperties label;
};

/** A parameter's value as text in an editable field, with its caption.

    Codes: 1 / 9 a press / double press on the caption, 1 and 10 passed on
    from the field (its press and a typed value: read getReadoutText), 5-8
    wheel and arrow-key steps while the field is editable, 1 focus by click
    or Tab. Nothing while it or its parent is disabled. Message thread only. */
class QvReadoutCtrl : public juce::Component,
                      public juce::ChangeListener,
                      public VYXEffectParam_Impl,
                      public VYXResizableComponent
{
public:
    QvReadoutCtrl();
    ~QvReadoutCtrl() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ReadoutCtrlProperties& properties);
    static std::unique_ptr<QvReadoutCtrl> createFromSettings (const ReadoutCtrlProperties& properties);

    TolmFxReadout* getField() const noexcept { return field.get(); }
    VYXLabelComponent* getLabel() const noexcept { return label.get(); }

    void refreshReadout() override;
    bool isReadoutBeingEdited() override;
    juce::String getReadoutText() override;
    float getFloatValue() override;
    void showValue (juce::uint16 value, juce::uint16 position, const juce::String& text) override;
    juce::Component* getEventComponent() override { return label.get(); }
    void updateLabelText() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void enablementChanged() override;
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }

private:
    bool disabledHere() const;
    bool fieldEditable() const { return field != nullptr && field->isEditable(); }

    std::unique_ptr<TolmFxReadout> field;
    std::unique_ptr<VYXLabelComponent> label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvReadoutCtrl)
};

/** A meter template: size and the records of its children "readout",
    "slotMeter", "meter", "label" and "lineIndicator". No loaded flag. */
struct MeterCtrlProperties
{
    juce::Rectangle<int> bounds;
    ReadoutProperties readout;
    bool hasReadout = false;
    RoundedRectProperties slot;
    MeterProperties meter;
    LabelProperties label;
    LineProperties line;
    bool hasLine = false;
};

/** A level bar with its value text, a slot behind it, a line indicator, an
    optional level marker and a caption. Pages feed it with setMeterValue;
    the decibel meters (gain, vu) write their value as "%.1f dB" from the
    converted level, others show the text given. Display only: it reports
    1 on focus and passes on its field's 1 and 10. Message thread only. */
class QvMeterCtrl : public juce::Component,
                    public juce::ChangeListener,
                    public VYXEffectParam_Impl,
                    public VYXResizableComponent
{
public:
    QvMeterCtrl();
    ~QvMeterCtrl() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, MeterCtrlProperties& properties);
    static std::unique_ptr<QvMeterCtrl> createFromSettings (const MeterCtrlProperties& properties);

    /** x is a linear gain for the decibel meters, a 0..1 level otherwise. */
    void setMeterValue (float x, const juce::String& text);
    void setDbRange (float minDb, float maxDb);
    void setMarker (bool shown, juce::Colour colour);
    void setMarkerPosition (float x);
    /** The alpha (0..1) of the three lit colours; the unlit ones keep theirs. */
    void setOpacity (float alpha);

    VYXMeter* getMeter() const noexcept { return meter.get(); }
    TolmFxReadout* getField() const noexcept { return field.get(); }
    float getMinDb() const noexcept { return minDb; }
    float getMaxDb() const noexcept { return maxDb; }

    void showValue (juce::uint16 value, juce::uint16 position, const juce::String& text) override;
    void updateLabelText() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void focusGained (FocusChangeType) override;
    void paint (juce::Graphics&) override;
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }

private:
    float minDb = 0.0f, maxDb = 0.0f;
    RoundedRectProperties slot;
    MeterProperties meterSettings;
    bool markerShown = false;
    juce::Colour markerColour { 0xffff0000 };
    float markerPosition = 0.0f;
    std::unique_ptr<TolmFxReadout> field;
    std::unique_ptr<VYXMeter> meter;
    std::unique_ptr<VYXLabelComponent> label;
    std::unique_ptr<VYXLine> line;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvMeterCtrl)
};
