#pragma once

#include "ShotSheet.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/** A panel of widgets for the gallery, laid out in design pixels and shown at
    a scale factor as the program's panels are: its own transform, its
    scalable children told the factor without a transform of their own. */
class ScaledBoard : public juce::Component, public VYXResizableComponent
{
public:
    explicit ScaledBoard (juce::Colour fill = juce::Colour (0xff1c1d20)) : background (fill) {}

    void applyScaleFactor (bool apply) override
    {
        applyScaleFactorTo (*this, apply);
        passScaleFactorToChildren (*this);
    }

    void paint (juce::Graphics& g) override { g.fillAll (background); }

    /** Owns the child and adds it visible. */
    template <typename ComponentType>
    ComponentType& add (std::unique_ptr<ComponentType> child)
    {
        auto& ref = *child;
        addAndMakeVisible (ref);
        owned.push_back (std::move (child));
        return ref;
    }

    /** Something to paint in the board's own coordinates after the children. */
    std::function<void (juce::Graphics&)> overlay;

    void paintOverChildren (juce::Graphics& g) override
    {
        if (overlay)
            overlay (g);
    }

private:
    juce::Colour background;
    std::vector<std::unique_ptr<juce::Component>> owned;
};

/** Builds the board once per factor (1 and 1.5 unless given) and saves it
    as <name>-1x, <name>-1_5x, <name>-2x and so on. The builder lays the
    board out at design size. */
inline void saveAtScales (ShotContext& shots, const juce::String& name, const juce::String& caption,
                          const std::function<void (ScaledBoard&)>& build,
                          std::initializer_list<double> factors = { 1.0, 1.5 })
{
    for (auto factor : factors)
    {
        ScaledBoard board;
        build (board);
        juce::Component host;
        host.setSize (juce::roundToInt (board.getWidth() * factor), juce::roundToInt (board.getHeight() * factor));
        host.addAndMakeVisible (board);
        board.setTopLeftPosition (0, 0);
        board.setScaleFactor (factor, true);
        const auto scaleText = juce::String (factor, factor == std::floor (factor) ? 0 : 1);
        shots.save (name + "-" + scaleText.replaceCharacter ('.', '_') + "x", host, caption + " (scale " + scaleText + ")");
    }
}
