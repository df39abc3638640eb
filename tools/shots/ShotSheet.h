#pragma once

#include "skin/SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"

#include <functional>

/*  The screenshot gallery: every widget state and every window of the program
    as one PNG each, for a person to look at.

    A sheet is one file in tools/shots that registers itself:

        static ShotSheet sheet ("fonts", [] (ShotContext& shots) {
            shots.save ("fonts-roboto-regular", image);      // or a component
        });

    The gallery program runs every sheet under a display (xvfb-run), with the
    embedded skin loaded and the application look as the desktop's
    default, and writes build/shots/<name>.png and an index.html
    that shows them all in sheet order. Message thread only.
*/

/** What a sheet gets: the loaded skin and the means to save its pictures. */
class ShotContext
{
public:
    virtual ~ShotContext() = default;

    virtual SkinManager& skin() = 0;

    /** The application look, loaded from the skin and the desktop's default,
        as the program runs. */
    virtual VyxLookAndFeel& look() = 0;

    /** Saves the picture as <name>.png (the name says what is shown) with a
        caption for the index. */
    virtual void save (const juce::String& name, const juce::Image& image, const juce::String& caption = {}) = 0;

    /** Paints the component at its current size (made visible on the
        desktop first, so it is painted as a user sees it) and saves it. */
    virtual void save (const juce::String& name, juce::Component& component, const juce::String& caption = {}) = 0;

    /** A picture that could not be made: said on the error stream, and the
        gallery ends with a failure. */
    virtual void fail (const juce::String& what) = 0;
};

class ShotSheet
{
public:
    using Painter = std::function<void (ShotContext&)>;

    ShotSheet (const char* sheetName, Painter painter);

    static const std::vector<ShotSheet*>& all();

    const char* name;
    Painter paint;
};
