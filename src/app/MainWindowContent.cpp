/*
 * Turns the content's width into one scale factor and hands it to the registered panels, held as
 * bare pointers. The constructor registers the paused screen after setting its own size, so the
 * screen gets its first factor at the next resize.
 */
#include "app/MainWindowContent.h"

#include "app/PausedCommContent.h"
#include "widgets/VYXResizableComponent.h"

#include <algorithm>

MainWindowContent::MainWindowContent (const SkinManager* skin, const juce::String& largeText, const juce::String& smallText)
{
    setSize (designWidth, designHeight);
    pausedScreen = std::make_unique<PausedCommContent> (skin, largeText, smallText);
    // Covers the whole design area even when the skin gives no bounds.
    if (pausedScreen->getBounds().isEmpty())
        pausedScreen->setBounds (0, 0, designWidth, designHeight);
    addChildComponent (*pausedScreen);
    registerScaledPanel (*pausedScreen);
}

MainWindowContent::~MainWindowContent()
{
    if (pausedScreen != nullptr)
        forgetScaledPanel (*pausedScreen);
}

void MainWindowContent::registerScaledPanel (VYXResizableComponent& panel)
{
    if (std::find (scaledPanels.begin(), scaledPanels.end(), &panel) == scaledPanels.end())
        scaledPanels.push_back (&panel);
}

void MainWindowContent::forgetScaledPanel (VYXResizableComponent& panel)
{
    scaledPanels.erase (std::remove (scaledPanels.begin(), scaledPanels.end(), &panel), scaledPanels.end());
}

void MainWindowContent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1d20));
}

void MainWindowContent::resized()
{
    // The height plays no part: a width of 1920 gives 1920 / 1280 = 1.5. The casts keep the
    // fraction, which integer division would drop.
    scaleFactor = (double) getWidth() / (double) designWidth;

    // The callback hears the new factor before any panel is rescaled.
    if (onScaleFactorChanged)
        onScaleFactorChanged (scaleFactor);

    for (auto* panel : scaledPanels)
        panel->setScaleFactor (scaleFactor, true);
}
