// The baseline of the start-up benchmark: the least a JUCE program does to
// show a window with content of the editor's size.

#include "startup/FirstPaint.h"

namespace
{
class EmptyContent final : public juce::Component
{
public:
    EmptyContent()
    {
        addAndMakeVisible (marker);
        // The window takes its size from this content in setContentOwned, so the size has to be
        // set before the constructor returns.
        setSize (1280, 932);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

private:
    benchstartup::FirstPaintReporter marker;
};

class EmptyWindowApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "EmptyWindow"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    // Nothing here ends the program: the marker's first paint posts the quit, so the window must
    // become visible for the run to finish.
    void initialise (const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow> ("EmptyWindow", juce::Colours::black,
                                                         juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar (true);
        window->setContentOwned (new EmptyContent(), true);
        window->centreWithSize (window->getWidth(), window->getHeight());
        window->setVisible (true);
    }

    // Deletes the window, and with it the owned content and its marker, while JUCE is still
    // running.
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};
} // namespace

START_JUCE_APPLICATION (EmptyWindowApplication)
