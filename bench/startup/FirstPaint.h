#pragma once

// The marker the start-up benchmark watches: a 1 x 1 component laid on top
// of a window's content. It is painted in the same pass as the content, and
// on its first paint it prints the monotonic clock and the resident memory,
// then asks the program to quit.

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <time.h>
#include <unistd.h>

namespace benchstartup
{
inline long long monotonicNs()
{
    timespec t {};
    clock_gettime (CLOCK_MONOTONIC, &t);
    return (long long) t.tv_sec * 1000000000LL + t.tv_nsec;
}

inline long long residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (f);
    }
    return (long long) resident * (long long) ::sysconf (_SC_PAGESIZE);
}

class FirstPaintReporter final : public juce::Component
{
public:
    FirstPaintReporter()
    {
        setInterceptsMouseClicks (false, false);
        setBounds (0, 0, 1, 1);
    }

    void paint (juce::Graphics&) override
    {
        if (reported)
            return;
        reported = true;
        std::cout << "painted " << monotonicNs() << " " << residentBytes() << std::endl;
        juce::MessageManager::callAsync ([] { juce::JUCEApplicationBase::quit(); });
    }

private:
    bool reported = false;
};
} // namespace benchstartup
