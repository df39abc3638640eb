#pragma once

#include "widgets/VYXResizableComponent.h"

class QvBlockComponent;
class SkinManager;

/** The look of the grid's input or output jacks, read from the skin's
    "jackInput" or "jackOutput" widget: a colour for each state of the cable
    gesture, the pictures drawn over them, the tooltips, the jack's size and
    where the picture sits in it. The drawables are the skin manager's; the
    record does not own them. */
struct JackSettings
{
    juce::Colour normalColour, toggledColour, makeColour, breakColour, overColour, overToggledColour;
    const juce::Drawable* image = nullptr;
    const juce::Drawable* makeCableImage = nullptr;
    const juce::Drawable* breakCableImage = nullptr;
    juce::String normalTooltip, selectedTooltip, makeCableTooltip, breakCableTooltip;
    int jackWidth = 0, jackHeight = 0;
    int imageX = 0, imageY = 0;
    float radius = 0.0f;

    /** Reads the element's keys; a missing colour keeps the value it had.
        Nothing happens without an element or a skin manager. */
    void readSkinSettings (const juce::XmlElement* element, const SkinManager* skin);
};

/** One jack of the routing grid: the input on a cell's left edge or the
    output on its right edge. It paints its place in the cable gesture the
    grid runs (the first jack, a possible end that makes or breaks a cable,
    revealed, hovered) and lights its tile while the mouse is over it. The
    grid decides what a click means. Message thread only. */
class JackComponent final : public juce::Button,
                            public VYXResizableComponent
{
public:
    JackComponent (QvBlockComponent& tile, bool input);

    void applySettings (const JackSettings& settings);
    const JackSettings& getSettings() const noexcept { return settings; }

    void setCableTarget (bool on);
    void setBreaksCable (bool on);
    void setRevealed (bool on);
    bool isCableTarget() const noexcept { return cableTarget; }
    bool breaksCable() const noexcept { return breaks; }
    bool isRevealed() const noexcept { return revealed; }
    bool isInput() const noexcept { return input; }
    QvBlockComponent& getTile() const noexcept { return tile; }

    /** The colour and picture the jack paints in (transparent black and none
        when it shows nothing). */
    std::pair<juce::Colour, const juce::Drawable*> currentLook (bool highlighted, bool down) const;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void applyScaleFactor (bool apply) override;

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    void setFlag (bool& flag, bool on);

    QvBlockComponent& tile;
    const bool input;
    bool cableTarget = false, breaks = false, revealed = false;
    JackSettings settings;
    std::unique_ptr<juce::Drawable> image, makeCableImage, breakCableImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackComponent)
};
