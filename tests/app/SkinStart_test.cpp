#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

// The editor over a broken skin archive warns once and leaves before any
// window opens, with a status that says the start failed.
TEST (SkinStart, BrokenArchiveWarnsOnceAndQuitsWithoutAWindow)
{
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { TQ5_BROKEN_SKIN_APP }));

    const auto output = child.readAllProcessOutput();
    ASSERT_TRUE (child.waitForProcessToFinish (20000));

    juce::StringArray lines;
    lines.addLines (output.trim());
    juce::StringArray alerts;

    for (const auto& line : lines)
        if (line.startsWith ("alert|") || line.startsWith ("question|"))
            alerts.add (line);

    EXPECT_EQ (alerts, juce::StringArray { "alert|TQ5-Edit|Unable to load application resources." }) << output;
    EXPECT_TRUE (lines.contains ("windows|0|no main window")) << output;
    EXPECT_NE (child.getExitCode(), 0u);
}
