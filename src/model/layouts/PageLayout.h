#pragma once

#include <juce_core/juce_core.h>

/*  Page geometry from the skin's PageLayouts section: the background image
    and the origins and spacings from which the control factory places the
    widgets of a page's Parameters rows and Mixer rows (an entry's x and y
    offsets are added to the spacing). Keyed by PageLayoutId.

    Created by the effect editor's skin reader and handed to
    EffectLayoutManager::addPageLayout, which owns it from then on.
*/
class PageLayout
{
public:
    virtual ~PageLayout() = default;

    juce::int32 id = 0;              // PageLayoutId
    juce::String background;         // the skin image's name; the windows load it from the skin
    juce::int32 backgroundX = 0, backgroundY = 0;
    juce::int32 parametersX = 0, parametersY = 0;
    juce::int32 parametersSpacingX = 0, parametersSpacingY = 0;
    juce::int32 mixerX = 0, mixerY = 0;
    juce::int32 mixerSpacingX = 0, mixerSpacingY = 0;
};
