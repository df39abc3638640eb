#pragma once

#include "files/nam/NamModelRecord.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** What a NAM metadata panel is built from (the skin element's attributes). */
struct NamMetadataInfoProperties
{
    juce::Rectangle<int> bounds;
    juce::Font font;
    int labelWidth = 110;
    int labelGap = 12;
    int column2Offset = 440;
    int lineHeight = 24;
    juce::Colour labelColour { 0xFF888888 };
    juce::Colour textColour { 0xFFFFFFFF };
};

/** A painted two-column panel of one NAM model's metadata: name, gear make,
    model and type on the left; author, trainer, tone type, whether it is
    calibrated and the note of its gear type on the right. Clicks pass
    through it. Message thread only. */
class NamMetadataInfo : public juce::Component
{
public:
    NamMetadataInfo();

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement& element, NamMetadataInfoProperties& out);
    static std::unique_ptr<NamMetadataInfo> createFromSettings (const NamMetadataInfoProperties& properties);

    /** Shows the record; the given name wins over the record's when not empty. */
    void setMetadata (const juce::String& name, const VYX_NAM::NAM_METADATA& metadata);
    void clear();

    const juce::StringArray& getLeftLabels() const noexcept { return leftLabels; }
    const juce::StringArray& getLeftValues() const noexcept { return leftValues; }
    const juce::StringArray& getRightLabels() const noexcept { return rightLabels; }
    const juce::StringArray& getRightValues() const noexcept { return rightValues; }
    /** The value shown beside the label in either column; empty when there is none. */
    juce::String valueOf (const juce::String& label) const;

    void paint (juce::Graphics&) override;

private:
    void paintColumn (juce::Graphics&, int x, int valueWidth, const juce::StringArray& labels, const juce::StringArray& values) const;

    NamMetadataInfoProperties properties;
    juce::StringArray leftLabels, leftValues, rightLabels, rightValues;
};
