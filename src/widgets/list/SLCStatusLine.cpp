/*
 * Paints one line that holds either three texts or one message; each setter clears the other kind,
 * so the two are never stored together. Setting the same content again costs no repaint, while a
 * style change repaints in every case. The first and third parts are drawn at their natural width
 * and the second takes what is left between them.
 */
#include "widgets/list/SLCStatusLine.h"

#include "widgets/list/ListFonts.h"

SLCStatusLine::SLCStatusLine()
{
    setInterceptsMouseClicks (false, false);
}

void SLCStatusLine::setTexts (const juce::String& a, const juce::String& b, const juce::String& c)
{
    const auto t1 = a.trim(), t2 = b.trim(), t3 = c.trim();
    if (t1 == part1 && t2 == part2 && t3 == part3 && message.isEmpty())
        return;

    part1 = t1;
    part2 = t2;
    part3 = t3;
    message.clear();
    repaint();
}

void SLCStatusLine::setMessage (const juce::String& text)
{
    if (text == message && part1.isEmpty() && part2.isEmpty() && part3.isEmpty())
        return;

    part1.clear();
    part2.clear();
    part3.clear();
    message = text;
    repaint();
}

void SLCStatusLine::setStyle (const juce::Font& f, float h1, float h2, juce::Colour c1, juce::Colour c2, juce::Colour c3,
                              juce::Colour c4, int m)
{
    font = f;
    height1 = h1;
    height2 = h2;
    colour1 = c1;
    colour2 = c2;
    colour3 = c3;
    colour4 = c4;
    margin = m;
    repaint();
}

void SLCStatusLine::paint (juce::Graphics& g)
{
    const auto f1 = listfonts::atHeight (font, height1);
    const auto f2 = listfonts::atHeight (font, height2);
    const auto h1 = f1.getHeight();
    // Centres the first font vertically. The third part uses the second font on this same
    // baseline, so texts of different heights line up.
    const auto baseline = juce::roundToInt (((float) getHeight() - h1) / 2.0f + f1.getAscent());

    g.setFont (f1);

    if (message.isNotEmpty())
    {
        g.setColour (colour4);
        g.drawSingleLineText (message, 0, baseline);
        return;
    }

    int x = 0;
    if (part1.isNotEmpty())
    {
        g.setColour (colour1);
        g.drawSingleLineText (part1, 0, baseline);
        x = listfonts::widthOf (f1, part1) + margin;
    }

    const auto reserved = part3.isNotEmpty() ? listfonts::widthOf (f2, part3) + margin : 0;

    if (part2.isNotEmpty())
    {
        const auto c = juce::jmin (listfonts::widthOf (f1, part2), juce::jmax (getWidth() - reserved - x, 0));
        g.setColour (colour2);
        g.drawText (part2, juce::Rectangle<float> ((float) x, (float) baseline - f1.getAscent(), (float) (c + 1), h1),
                    juce::Justification::centredLeft, true);
        x += c + margin;
    }

    if (part3.isNotEmpty())
    {
        g.setFont (f2);
        g.setColour (colour3);
        g.drawSingleLineText (part3, x, baseline);
    }
}
