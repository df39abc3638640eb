#include "app/MainAppWindow.h"

#include "platform/AlertService.h"

namespace
{
class EmptyContent final : public juce::Component
{
public:
    EmptyContent() { setSize (1280, 800); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff1e2024));
    }
};
} // namespace

MainAppWindow::MainAppWindow()
    : juce::DocumentWindow (platform::programName(), juce::Colour (0xff1e2024), juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setResizable (true, true);
    setContentOwned (new EmptyContent(), true);
    centreWithSize (getWidth(), getHeight());
}

MainAppWindow::~MainAppWindow() = default;

void MainAppWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
