#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace testsupport
{
/** Stands in for the desktop's opener while it lives: each time the program
    opens something, a small script records the arguments it was given, one
    per line, and the record appears whole (written aside, then moved in),
    so a test waits for the number of opens it expects instead of a time. */
class RecordingOpener
{
public:
    explicit RecordingOpener (const juce::File& folder);
    ~RecordingOpener();

    /** Every finished open, oldest first: its arguments. */
    std::vector<juce::StringArray> opens() const;
    /** Pumps the message loop until `count` opens have finished, within the
        wait budget; true when they did. */
    bool waitForOpens (size_t count) const;
    /** The arguments of every finished open, in order. */
    juce::StringArray arguments() const;

private:
    juce::File records;
};
} // namespace testsupport
