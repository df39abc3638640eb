#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class SkinManager;

/** The firmware tool's notice of a new firmware version, in two looks: the
    offer (cyan border, the update icon, pointing hand, a glow behind it
    under the mouse and a darker fill while pressed) and the finished one
    (green border, the tick, arrow cursor, no glow, no pressed fill). The
    glow lies outside the notice, so the parent paints it: the parent's
    paint calls paintGlow with its own graphics context. A click that ends
    inside calls onClick in either look; the owner decides what it means.
    Owned by the tool's dialog. Message thread only.
*/
class vqUpdateNotice : public juce::Component
{
public:
    vqUpdateNotice();
    ~vqUpdateNotice() override;

    /** Reads the notice's element; nothing when either is null. */
    void loadSkin (const SkinManager* skin, const juce::XmlElement* widget);

    void setLines (const juce::String& first, const juce::String& second);
    void setDone (bool isDone);
    bool isDone() const noexcept { return done; }

    /** Draws the glow behind the notice in its parent's coordinates. */
    void paintGlow (juce::Graphics& parentGraphics);

    /** Repaints the notice and, in the parent, the reach of the widest glow. */
    void repaintGlow();

    std::function<void()> onClick;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    bool done = false;
    juce::String line1, line2;
    bool isDown = false;
    float radius = 7.0f;
    juce::Colour fillColour { 0xff000000 }, fillColourDown { 0xff003b3b };
    juce::Colour borderColour { 0xff33ffff }, borderColourDone { 0xff09ad71 };
    juce::Colour glowColour { 0xff33ffff }, textColour { 0xffffffff };
    float glowAlphaOver = 0.45f;
    int glowRadiusOver = 8;
    float glowAlphaDown = 0.7f;
    int glowRadiusDown = 12;
    std::unique_ptr<juce::Drawable> icon, iconDone;
    juce::Rectangle<float> iconBounds, iconDoneBounds;
    juce::Rectangle<int> line1Bounds, line2Bounds;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqUpdateNotice)
};
