/*
 * Keeps a model's metadata as ready-made strings and paints them in two columns.
 * createFromSettings copies the skin properties once; after that setMetadata and clear change the
 * strings and ask for a repaint, and paint only reads them. Labels and values sit in parallel
 * arrays, so a label and its value must share an index.
 */
#include "controls/NamMetadataInfo.h"

#include "controls/NamGearText.h"
#include "skin/SkinAttributes.h"

#include <cmath>

NamMetadataInfo::NamMetadataInfo()
{
    setInterceptsMouseClicks (false, false);
}

void NamMetadataInfo::readSkinSettings (const SkinManager* skin, const juce::XmlElement& element, NamMetadataInfoProperties& out)
{
    out.bounds = skinBounds (element);
    readSkinFont (skin, element, out.font);
    // Each of these reads passes the field's present value as its fallback, so what the caller has
    // put in `out` beforehand serves as the default.
    out.labelWidth = skinInteger (element, "labelWidth", out.labelWidth);
    out.labelGap = skinInteger (element, "labelGap", out.labelGap);
    out.column2Offset = skinInteger (element, "column2Offset", out.column2Offset);
    out.lineHeight = skinInteger (element, "lineHeight", out.lineHeight);
    out.labelColour = skinColour (element, "clrLabel", out.labelColour);
    out.textColour = skinColour (element, "clrText", out.textColour);
}

std::unique_ptr<NamMetadataInfo> NamMetadataInfo::createFromSettings (const NamMetadataInfoProperties& p)
{
    auto panel = std::make_unique<NamMetadataInfo>();
    panel->properties = p;
    panel->setBounds (p.bounds);
    return panel;
}

void NamMetadataInfo::setMetadata (const juce::String& name, const VYX_NAM::NAM_METADATA& m)
{
    leftLabels.clear();
    leftValues.clear();
    rightLabels.clear();
    rightValues.clear();
    // Adds to both arrays at once, which keeps the indexes of label and value in step.
    const auto add = [] (juce::StringArray& labels, juce::StringArray& values, const char* label, const juce::String& value)
    {
        labels.add (label);
        values.add (value);
    };
    add (leftLabels, leftValues, "Name:", name.isNotEmpty() ? name : m.getName().trim());
    add (leftLabels, leftValues, "Gear Make:", m.getGearMake().trim());
    add (leftLabels, leftValues, "Gear Model:", m.getGearModel().trim());
    add (leftLabels, leftValues, "Gear Type:", m.getGearType().trim());
    add (rightLabels, rightValues, "Author:", m.getModeledBy().trim());
    add (rightLabels, rightValues, "Trainer:", m.getTrainer().trim());
    add (rightLabels, rightValues, "Tone Type:", m.getToneType().trim());
    // NaN marks a missing input level; any number, 0 included, counts as calibrated.
    add (rightLabels, rightValues, "Calibrated:", std::isnan (m.getInputLevelDbu()) ? "No" : "Yes");
    // The note comes from the gear type, not from the record: "amp" gives code 1 and its amp head
    // text. An unrecognised type leaves the value empty, but the label stays.
    add (rightLabels, rightValues, "Note:", namgear::codeText (namgear::codeOf (m.getGearType())));
    repaint();
}

void NamMetadataInfo::clear()
{
    // Taken before the arrays are emptied, so clearing an empty panel costs no repaint.
    const bool had = ! (leftLabels.isEmpty() && leftValues.isEmpty() && rightLabels.isEmpty() && rightValues.isEmpty());
    leftLabels.clear();
    leftValues.clear();
    rightLabels.clear();
    rightValues.clear();
    if (had)
        repaint();
}

juce::String NamMetadataInfo::valueOf (const juce::String& label) const
{
    // The label must be given as stored, colon included ("Name:"), and the left column is searched
    // first.
    if (const int i = leftLabels.indexOf (label); i >= 0)
        return leftValues[i];
    if (const int i = rightLabels.indexOf (label); i >= 0)
        return rightValues[i];
    return {};
}

void NamMetadataInfo::paint (juce::Graphics& g)
{
    const auto& p = properties;
    // With the default sizes this is 440 - 12 - 122 = 306: values start at 122 and end at 428, one
    // gap short of the second column. The floor of 0 covers skins whose labels leave no room.
    const int leftWidth = juce::jmax (0, p.column2Offset - p.labelGap - (p.labelGap + p.labelWidth));
    const int rightWidth = juce::jmax (0, getWidth() - p.column2Offset - (p.labelGap + p.labelWidth));
    g.setFont (p.font);
    paintColumn (g, 0, leftWidth, leftLabels, leftValues);
    paintColumn (g, p.column2Offset, rightWidth, rightLabels, rightValues);
}

void NamMetadataInfo::paintColumn (juce::Graphics& g, int x, int valueWidth, const juce::StringArray& labels,
                                   const juce::StringArray& values) const
{
    const auto& p = properties;
    const int rows = juce::jmin (labels.size(), values.size());
    for (int i = 0; i < rows; ++i)
    {
        const int y = i * p.lineHeight;
        g.setColour (p.labelColour);
        g.drawText (labels[i], x, y, p.labelWidth, p.lineHeight, juce::Justification::centredRight, false);
        // The note is picked out by its label text, so renaming the label in setMetadata would
        // lose this colour.
        g.setColour (labels[i] == "Note:" ? juce::Colour (0xFF00CCFF) : p.textColour);
        g.drawText (values[i], x + p.labelWidth + p.labelGap, y, valueWidth, p.lineHeight, juce::Justification::centredLeft, true);
    }
}
