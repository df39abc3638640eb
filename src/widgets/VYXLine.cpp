/*
 * Turns a skin element into a drawn separator. readSkinSettings fills a plain record,
 * createFromSettings passes it through the setters of a new component, and paint strokes what the
 * setters stored. Creation only reads the record, so one record can serve several lines.
 */
#include "widgets/VYXLine.h"

#include "skin/SkinAttributes.h"

VYXLine::VYXLine()
{
    // Clicks pass through to whatever lies behind; otherwise the line's whole rectangle would
    // catch them.
    setInterceptsMouseClicks (false, false);
}

void VYXLine::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, LineProperties& p)
{
    // Resetting before the early return keeps a reused record from carrying over the previous
    // element's values.
    p = LineProperties();
    if (skin == nullptr || element == nullptr)
        return;

    const auto& e = *element;
    if (e.getStringAttribute ("bounds").isNotEmpty())
        p.bounds = skinRectangle (e, "bounds");
    p.colour = parseSkinColour (e.getStringAttribute ("color"));
    p.thickness = (float) skinDecimal (e, "lineThickness", 0.0);
    p.start = { (float) skinDecimal (e, "ptStartX", 0.0), (float) skinDecimal (e, "ptStartY", 0.0) };
    p.end = { (float) skinDecimal (e, "ptStopX", 0.0), (float) skinDecimal (e, "ptStopY", 0.0) };
    p.dashLengths = parseDashLengths (e.getStringAttribute ("dashLengths"));
}

std::unique_ptr<VYXLine> VYXLine::createFromSettings (const LineProperties& p)
{
    std::unique_ptr<VYXLine> line (new VYXLine());
    line->setLine ({ p.start, p.end });
    line->setDashLengths (p.dashLengths);
    line->setLineColour (juce::Colour (p.colour));
    line->setThickness (p.thickness);
    line->setBounds (p.bounds);
    return line;
}

juce::Array<float> VYXLine::parseDashLengths (const juce::String& text)
{
    juce::Array<float> lengths;
    if (text.isEmpty())
        return lengths;

    juce::StringArray tokens;
    // Comma and blank each end a token: "4,2" gives 4 and 2, but "4, 2" gives 4, 0 and 2.
    tokens.addTokens (text, ",; ", "");
    for (const auto& token : tokens)
        lengths.add (token.trim().getFloatValue());
    return lengths;
}

void VYXLine::setLine (juce::Line<float> newLine)
{
    line = newLine;
    repaint();
}

void VYXLine::setDashLengths (const juce::Array<float>& lengths)
{
    dashLengths = lengths;
    repaint();
}

void VYXLine::setLineColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void VYXLine::setThickness (float newThickness)
{
    thickness = newThickness;
    repaint();
}

void VYXLine::paint (juce::Graphics& g)
{
    g.setColour (colour);

    // A pattern that does not move along the line (all zero, negative or
    // vanishingly short) would never finish: such a line is drawn solid.
    juce::Array<float> dashes;
    float period = 0.0f;
    for (auto length : dashLengths)
    {
        // Negatives become 0 before summing, so they cannot cancel a positive length: 4 and -3
        // give a period of 4, while 0.3 and 0.3 give 0.6 and a solid line.
        dashes.add (juce::jmax (0.0f, length));
        period += dashes.getLast();
    }

    if (! dashes.isEmpty() && period >= 1.0f)
        g.drawDashedLine (line, dashes.getRawDataPointer(), dashes.size(), thickness, 0);
    else
        g.drawLine (line, thickness);
}
