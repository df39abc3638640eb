#include "app/MainWindowContent.h"

#include "widgets/VYXResizableComponent.h"

#include <algorithm>

MainWindowContent::MainWindowContent()
{
    setSize (designWidth, designHeight);
}

MainWindowContent::~MainWindowContent() = default;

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
    scaleFactor = (double) getWidth() / (double) designWidth;

    if (onScaleFactorChanged)
        onScaleFactorChanged (scaleFactor);

    for (auto* panel : scaledPanels)
        panel->setScaleFactor (scaleFactor, true);
}
