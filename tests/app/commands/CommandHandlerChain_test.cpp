/*
 * Two stub handlers write into one shared string list, so the order of its entries shows which
 * handler was asked and when. A command ends at the first handler that returns true, while an
 * event goes on to every handler in the chain.
 */
#include "app/commands/CommandHandlerChain.h"

#include <gtest/gtest.h>

namespace
{
struct Presets final : TrevCommandHandlers
{
    juce::StringArray& calls;
    explicit Presets (juce::StringArray& c) : calls (c) {}
    bool savePreset() override { calls.add ("presets save"); return true; }
    void deviceEvent (int code) override { calls.add ("presets event " + juce::String (code)); }
};

struct Files final : TrevCommandHandlers
{
    juce::StringArray& calls;
    explicit Files (juce::StringArray& c) : calls (c) {}
    bool savePreset() override { calls.add ("files save"); return true; }
    bool importPresetFile() override { calls.add ("files import"); return true; }
    void deviceEvent (int code) override { calls.add ("files event " + juce::String (code)); }
};
} // namespace

TEST (CommandHandlerChain, ACommandStopsAtTheFirstTakerAndEventsReachEveryHandler)
{
    juce::StringArray calls;
    Presets presets (calls);
    Files files (calls);
    // The null between the two has to be skipped: files, which stands behind it, still gets the
    // import and the event.
    CommandHandlerChain chain ({ &presets, nullptr, &files });

    EXPECT_TRUE (chain.savePreset());
    EXPECT_TRUE (chain.importPresetFile());
    EXPECT_FALSE (chain.showTuner());   // nobody has it
    chain.deviceEvent (116);
    EXPECT_EQ (calls, juce::StringArray ({ "presets save", "files import", "presets event 116", "files event 116" }));
}
