// The baseline of the idle benchmark: an empty JUCE window of the editor's
// size whose only work is a 33 ms timer with an empty callback. It runs
// until it is told to end.

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class EmptyTimerContent final : public juce::Component, private juce::Timer
{
public:
    EmptyTimerContent()
    {
        setSize (1280, 932);
        startTimer (33);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

private:
    void timerCallback() override {}
};

class IdleTimerWindowApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "IdleTimerWindow"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow> ("IdleTimerWindow", juce::Colours::black,
                                                         juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar (true);
        window->setContentOwned (new EmptyTimerContent(), true);
        window->centreWithSize (window->getWidth(), window->getHeight());
        window->setVisible (true);
    }

    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};
} // namespace

START_JUCE_APPLICATION (IdleTimerWindowApplication)
