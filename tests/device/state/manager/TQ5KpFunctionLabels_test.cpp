#include "device/state/manager/TQ5KpFunctionLabels.h"
#include "support/GoldenDump.h"

#include <gtest/gtest.h>

// Every label of the three generations against a golden dump kept beside this
// test: the newest generation is written in full and the two older ones as
// their differences from it, so a wrong difference changes an entry here.

TEST (TQ5KpFunctionLabels, EveryGenerationEqualsTheGoldenDumpEntryForEntry)
{
    const std::pair<KpFunctionGeneration, const char*> generations[] = {
        { KpFunctionGeneration::below5_02, "below5_02" },
        { KpFunctionGeneration::from5_02, "from5_02" },
        { KpFunctionGeneration::from5_04, "from5_04" },
    };
    juce::StringArray dump;
    for (const auto& [generation, name] : generations)
        for (int category = 0; category < kpFunctionCategoryCount; ++category)
            for (int action = 0; action < kpFunctionMaxActions; ++action)
                for (int index = 0; index < kpFunctionMaxLabels; ++index)
                    if (const auto* label = lookupKpFunctionLabel (generation, category, action, index))
                        dump.add (juce::String (name) + " " + juce::String (category) + " " + juce::String (action)
                                  + " " + juce::String (index) + " \"" + label + "\"");
    EXPECT_TRUE (testsupport::matchesGolden (dump, "tests/device/state/manager/kp_function_labels.golden",
                                             "kp_function_labels.actual"));
}
