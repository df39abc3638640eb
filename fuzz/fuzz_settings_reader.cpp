// Any bytes as the settings file: the properties reader and its piecewise
// reading of a damaged file must end (JUCE's XML
// parser is never given a text it would not finish; run with -timeout=1),
// and the settings' checks must leave every checked value in its range (the refresh rate, the
// knob and wheel modes, the cabinet import modes, the language), the port
// names non-empty and trimmed, the splitter fractions finite and the poll
// periods non-negative; and what the settings write must read back to the
// same values.
#include "settings/PropertiesText.h"
#include "settings/TQ5GlobalConfiguration.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{
bool inRange (int value, int low, int high) { return value >= low && value <= high; }

void check (const TQ5GlobalConfiguration& c)
{
    const bool ok = inRange (c.mouseScrolling, 1, 3) && inRange (c.knobTracking, 1, 2) && c.language == 1
                    && inRange (c.irProcessingMode, 1, 3) && inRange (c.irOutputFormat, 1, 2)
                    && inRange (c.wavImportFormat, 1, 3) && inRange (c.globalRefreshRate, 1, 3)
                    && inRange (c.knobContrast, 1, 3) && c.midiIn.isNotEmpty() && c.midiIn == c.midiIn.trim()
                    && c.midiOut.isNotEmpty() && c.midiOut == c.midiOut.trim()
                    && std::isfinite (c.browserSplitterPreset) && std::isfinite (c.browserSplitterCab)
                    && std::isfinite (c.browserSplitterNam);
    if (! ok)
        __builtin_trap();
}

juce::StringPairArray written (const TQ5GlobalConfiguration& c)
{
    juce::PropertySet properties;
    juce::StringArray order;
    GlobalConfiguration::KeyWriter out { properties, order };
    c.writeSettings (out);
    return properties.getAllProperties();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A document the reader refuses is read in pieces, as the settings do.
    juce::PropertySet properties;
    if (! PropertiesText::read (data, size, properties))
        PropertiesText::salvage (data, size, properties);
    TQ5GlobalConfiguration config;
    config.readSettings (properties);
    check (config);

    config.computePollIntervals();
    if (config.slowPollMs.load() <= 0 || config.pollCopyMs() <= 0)
        __builtin_trap();

    // What is written reads back to the same values.
    juce::PropertySet rewritten;
    rewritten.getAllProperties() = written (config);
    TQ5GlobalConfiguration again;
    again.readSettings (rewritten);
    check (again);
    if (written (again) != written (config))
        __builtin_trap();
    return 0;
}
