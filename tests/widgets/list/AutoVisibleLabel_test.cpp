/*
 * Types text into a label's editor under different restrictions and checks that the label is
 * visible only while the editor is open. Each case uses a fresh label, so no text or limit carries
 * over.
 */
#include "widgets/list/AutoVisibleLabel.h"

#include <gtest/gtest.h>

namespace
{
struct RestrictionCase
{
    const char* name;
    int maxLength;
    const char* allowed;
    const char* typed;
    const char* expected;
};

TEST (AutoVisibleLabel, IsVisibleOnlyWhileEditingAndRestrictsTyping)
{
    // A length of 0 and an empty character set mean no restriction. Filtering comes before the
    // length limit: "1a2b3c4" becomes "1234" and then "123", while cutting first would leave "12".
    const RestrictionCase cases[] = {
        { "no restriction", 0, "", "Any text: 100% (ok)!", "Any text: 100% (ok)!" },
        { "length limit", 5, "", "Crunchy", "Crunc" },
        { "allowed characters", 0, "abc ", "a b!c?d", "a bc" },
        { "both", 3, "0123456789", "1a2b3c4", "123" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Component parent;
        parent.setSize (200, 30);
        AutoVisibleLabel label ({}, "Old");
        parent.addChildComponent (label);
        label.setBounds (0, 0, 200, 30);
        label.setRestrictions (c.maxLength, c.allowed);
        EXPECT_FALSE (label.isVisible());

        label.showEditor();
        EXPECT_TRUE (label.isVisible());
        auto* editor = label.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        // Selecting "Old" makes the typed text replace it; otherwise its three characters would
        // use up the limit.
        editor->selectAll();
        editor->insertTextAtCaret (c.typed);
        EXPECT_EQ (editor->getText(), c.expected);

        // Passing false keeps the typed text instead of discarding it.
        label.hideEditor (false);
        EXPECT_FALSE (label.isVisible());
        EXPECT_EQ (label.getText(), c.expected);
    }
}
} // namespace
