#pragma once

#include "model/definitions/TimedFlag.h"
#include "widgets/VYXEffectParam.h"
#include "widgets/VYXGraphDisplay.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

/** The response curves of a block (up to four traces) over a painted
    background with dividers and axis captions. The page requests the curve
    data and hands each received curve to setTraceData; the trace records
    keep what the page needs to know (which traces to request, the marker,
    outstanding requests, which expire 3 s after they were set). No user
    input of its own. Message thread only. */
class QvGraphCtrl : public juce::Component,
                    public VYXEffectParam_Impl,
                    public VYXResizableComponent
{
public:
    static constexpr int traceCount = 4;
    static constexpr int requestKinds = 3;
    static constexpr juce::uint32 requestTimeoutMs = 3000;

    struct GraphTrace
    {
        bool enabled = false;
        int markerIndex = -1;
        int markerParamX = 0xffff;
        int markerParamY = 0xffff;
        std::array<TimedFlag, requestKinds> pending { TimedFlag (requestTimeoutMs), TimedFlag (requestTimeoutMs),
                                                      TimedFlag (requestTimeoutMs) };
        /** The unit's number of the trace's last curve (it changes with the curve). */
        juce::int32 graphValue = 0;
        bool graphValueKnown = false;
    };

    /** Request kinds of the trace records: the curve's number (34), the
        cursor's parameter (25). */
    static constexpr int graphRequest = 0, parameterRequest = 1;

    QvGraphCtrl();
    ~QvGraphCtrl() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, GraphProperties& properties);
    /** Always makes a graph. */
    static std::unique_ptr<QvGraphCtrl> createFromSettings (const GraphProperties& properties);

    /** Copies the record and replaces the display. */
    void setGraphSettings (const GraphProperties& properties);

    /** A curve of normalised values for a trace; traces 4 and up draw in
        opaque black, 1.0 thick, without marker. A curve whose every value is
        not finite draws nothing. */
    void setTraceData (int trace, const float* values, int count);
    void setTraceVisible (int trace, bool shown);
    void setTraceCursor (int trace, float position);
    void setTraceCursorShown (int trace, bool shown);
    void placeStartCursorLabel (float position);
    void placeEndCursorLabel (float position);

    void enableTrace (int trace);
    void enableTraces (const juce::Array<int>& traces);
    bool isTraceEnabled (int trace) const;
    void setMarkerIndex (int trace, int value);
    int getMarkerIndex (int trace) const;
    void setMarkerParams (int trace, int xId, int yId);
    int getMarkerParamX (int trace) const;
    int getMarkerParamY (int trace) const;
    void setRequestPending (int trace, int kind, bool pending);
    bool isRequestPending (int trace, int kind);
    /** The parameter whose value places the trace's cursor (the layout's
        marker parameter); 0xffff none. */
    int getTraceParameter (int trace) const { return getMarkerParamX (trace); }
    /** Stores a trace's curve number (a concatenated graph for all four
        traces); true when it differs from the one stored before. */
    bool storeGraphValue (int trace, juce::int32 value);
    /** The traces are one curve drawn one after another: one number for all. */
    bool isConcatenated() const noexcept { return properties.concatenate; }
    void setSharedMarker (bool shared) noexcept { sharedMarker = shared; }
    void setOscilloscope (bool on) noexcept { oscilloscope = on; }
    bool isOscilloscope() const noexcept { return oscilloscope; }

    VYXGraphDisplay* getDisplay() const noexcept { return display.get(); }
    const GraphProperties& getSettings() const noexcept { return properties; }
    juce::Label* getStartShade() const noexcept { return startShade.get(); }
    juce::Label* getEndShade() const noexcept { return endShade.get(); }
    int getAxisLabelCount() const noexcept { return (int) axisLabels.size(); }

    /** Where the horizontal and vertical dividers are painted. */
    std::vector<float> horizontalDividers() const;
    std::vector<float> verticalDividers() const;

    void paint (juce::Graphics&) override;
    void updateLabelText() override {}
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }

private:
    static bool valid (int trace) noexcept { return trace >= 0 && trace < traceCount; }
    juce::Label& shade (std::unique_ptr<juce::Label>& which);

    GraphProperties properties;
    std::unique_ptr<VYXGraphDisplay> display;
    std::vector<std::unique_ptr<VYXLabelComponent>> axisLabels;
    std::unique_ptr<juce::Label> startShade, endShade;
    std::array<GraphTrace, traceCount> traces;
    bool oscilloscope = false;
    bool sharedMarker = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGraphCtrl)
};
