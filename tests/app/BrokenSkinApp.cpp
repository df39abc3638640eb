// The editor started over a broken skin archive, for the start-up test: it
// prints every alert it is asked to show and, at shutdown, how many windows
// exist and whether the main window was made.

#include "app/TolmEditApplication.h"

#include <iostream>

namespace
{
class PrintingAlerts final : public platform::AlertService
{
public:
    void showAlert (Icon, const juce::String& message) override
    {
        std::cout << "alert|" << platform::programName() << "|" << message << std::endl;
    }

    int ask (Icon, const juce::String& message, const juce::StringArray&) override
    {
        std::cout << "question|" << message << std::endl;
        return -1;
    }
};

class BrokenSkinApplication final : public TolmEditApplication
{
public:
    bool moreThanOneInstanceAllowed() override { return true; }

    void shutdown() override
    {
        std::cout << "windows|" << juce::Desktop::getInstance().getNumComponents() << "|"
                  << (getMainWindow() != nullptr ? "main window" : "no main window") << std::endl;
        TolmEditApplication::shutdown();
    }

protected:
    juce::MemoryBlock skinArchiveBytes() const override { return { "PK\3\4 not an archive", 20 }; }
    platform::AlertService& alertService() override { return alerts; }

private:
    PrintingAlerts alerts;
};
} // namespace

START_JUCE_APPLICATION (BrokenSkinApplication)
