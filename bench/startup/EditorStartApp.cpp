// The editor as the start-up benchmark starts it: the real application with
// the first-paint marker laid on its main window's content.

#include "app/TolmEditApplication.h"
#include "startup/FirstPaint.h"

namespace
{
class EditorStartApplication final : public TolmEditApplication
{
public:
    void initialise (const juce::String& commandLine) override
    {
        TolmEditApplication::initialise (commandLine);
        if (auto* window = getMainWindow())
            if (auto* content = window->getContentComponent())
                content->addAndMakeVisible (marker);
    }

    void shutdown() override
    {
        if (auto* parent = marker.getParentComponent())
            parent->removeChildComponent (&marker);
        TolmEditApplication::shutdown();
    }

private:
    benchstartup::FirstPaintReporter marker;
};
} // namespace

START_JUCE_APPLICATION (EditorStartApplication)
