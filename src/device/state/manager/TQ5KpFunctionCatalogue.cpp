/*
 * Turns the caption texts of the label tables into value ranges and keeps the result as ready-made
 * function tables. buildGeneration walks the function names of each category, asks
 * lookupKpFunctionLabel for the captions of each function and lets valueFor translate every
 * caption it gets into a KpValueDescriptor. The wording of a caption is therefore the key: a
 * caption reworded in the label tables can end up with another range here. lookupKpFunctionTable
 * builds all three generations on its first call and then hands out pointers into that static
 * data, which callers must not free.
 */
#include "device/state/manager/TQ5KpFunctionCatalogue.h"

#include <array>

namespace
{
// Function names per category, in the order of the unit's function values.
const std::vector<std::vector<const char*>> functionNames = {
    { "None" },
    { "Select Bank", "Toggle Bank", "Bank Inc / Dec" },
    { "Select by #", "Select in Bank", "Toggle by #", "Toggle in Bank", "Inc / Dec" },
    { "Select Scene", "Toggle Scene", "Scene Inc / Dec" },
    { "Bypass", "Chan Select", "Chan Toggle", "Chan Inc / Dec" },
    { "Tuner", "Tap Tempo", "Amp Boost", "Mute", "Output Boost" },
    { "Select Layout", "Select View", "Layout Inc / Dec" },
    { "CS Toggle", "CS Momentary" },
    { "Record", "Play/Stop", "Reverse", "Once", "Undo/Erase", "Half Speed" },
    { "Per-Preset Switch" },
    { "Select View", "View Inc / Dec" },
    { "Select Setlist", "Toggle Setlist", "Setlist Inc / Dec" },
    { "Select Song", "Toggle Song", "Song Inc / Dec" },
    { "Select Section", "Toggle Section", "Section Inc / Dec" },
};

// The blocks a category-4 switch acts on, by block value; empty names are
// blocks of the list that cannot be chosen here.
const char* const blockNames[63] = {
    "Amp 1", "Cab 1", "Chorus 1", "Chorus 2", "Comp 1", "Comp 2", "", "Delay 1", "Delay 2", "Drive 1", "Drive 2",
    "Enhance 1", "Enhance 2", "FB Rtn 1", "FB Rtn 2", "", "", "Filter 1", "Filter 2", "Filter 3", "Filter 4",
    "Flanger 1", "Flanger 2", "Formant 1", "Formant 2", "Gate 1", "Gate 2", "GEQ 1", "GEQ 2", "In 1", "In 2",
    "Looper", "Megatap 1", "", "", "", "", "MultCmp 1", "MultDly 1", "MultPlx 1", "MultPlx 2", "Out 1", "Out 2",
    "PEQ 1", "PEQ 2", "Phaser 1", "Phaser 2", "Pitch 1", "Plex 1", "Reso 1", "Reso 2", "Reverb 1", "RingMod 1",
    "Rotary 1", "Rotary 2", "Synth 1", "Ten-Tap 1", "TremPan 1", "TremPan 2", "Vol/Pan 1", "Vol/Pan 2", "Wah 1",
    "Wah 2",
};

constexpr int largestBank = 32;   // the most presets a bank holds

// A plain numeric value: names stays empty, which marks it as a number. The default is forced into
// the range, so a range that starts at 1 with the default argument 0 begins at 1.
KpValueDescriptor number (int minimum, int maximum, int defaultValue = 0)
{
    KpValueDescriptor d;
    d.minimum = minimum;
    d.maximum = maximum;
    d.defaultValue = juce::jlimit (minimum, maximum, defaultValue);
    return d;
}

// A value with one name per step. The maximum follows from the number of names: { "B", "C", "D" }
// with minimum 1 gives 1 to 3. A negative defaultValue stands for "use the minimum"; other
// defaults are taken over without a range check.
KpValueDescriptor named (juce::StringArray names, int minimum = 0, int defaultValue = -1)
{
    KpValueDescriptor d;
    d.minimum = minimum;
    // The size has to be read before the next line moves the list away.
    d.maximum = minimum + names.size() - 1;
    d.names = std::move (names);
    d.defaultValue = defaultValue < 0 ? minimum : defaultValue;
    return d;
}

// Counts upwards from first: prefix "Scene " with first 1 and count 8 gives "Scene 1" to "Scene
// 8". The value behind "Scene 1" is still 0 unless the caller gives named a minimum of 1.
juce::StringArray numbered (const juce::String& prefix, int first, int count)
{
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
        names.add (prefix + juce::String (first + i));
    return names;
}

const juce::StringArray offOn { "Off", "On" };
const juce::StringArray channels { "A", "B", "C", "D" };

/** What the list of a limit holds in a category: the same names as its selection. */
KpValueDescriptor limitOf (int category, bool upper)
{
    KpValueDescriptor d;
    switch (category)
    {
        case 1: d = number (0, 127); break;
        case 2: d = number (0, 1023); break;
        case 3: d = named (numbered ("Scene ", 1, 8)); break;
        // The channel limits return at once and so skip the upper default below. The lower limit
        // offers A to D as 0 to 3. The upper limit leaves out A but keeps the same numbering, B =
        // 1 to D = 3.
        case 4: return upper ? named ({ "B", "C", "D" }, 1, 3) : named (channels);
        case 6: d = named (numbered ("Layout ", 1, 9)); break;
        case 10: d = named (numbered ("View ", 1, 4)); break;
        case 11: d = named (numbered ("Setlist ", 1, 4)); break;
        case 12: d = number (0, 127); break;
        case 13: d = named (numbered ("Section ", 1, 6)); break;
        default: d = number (0, 127); break;
    }
    // An upper limit starts at the top of its range and a lower one at the bottom, so the defaults
    // span the whole range: 0 and 7 for the eight scenes.
    if (upper)
        d.defaultValue = d.maximum;
    return d;
}

/** The value a caption names, in its category and function. */
KpValueDescriptor valueFor (int category, int function, const juce::String& caption)
{
    // The tests run from special to general, and several depend on that order. The limits come
    // first because their range depends on the category and not on the caption.
    if (caption == "Lower Limit" || caption == "Upper Limit")
        return limitOf (category, caption == "Upper Limit");
    if (caption == "Increment/Decrement")
        return named ({ "Increment", "Decrement" });
    // This must stay ahead of the contains tests below: "2nd Press = Prev. Scene" also contains
    // "Scene", and "Song Load" also contains "Song", but both are plain switches.
    if (caption.startsWith ("2nd Press") || caption == "Wrap" || caption == "Preset Load" || caption == "Song Load"
        || caption == "Smart Bypass" || caption == "Sticky Function")
        return named (offOn);
    if (caption.contains ("Bank"))
        return number (0, 127);
    // The category is tested too, because "Per-Preset Switch" of category 9 also contains "Preset"
    // and has its own range further down.
    if (caption.contains ("Preset") && category == 2)
    {
        // Within a bank: "1".."N", starting at 1 so that a bank of b presets offers "1".."b".
        if (function == 1 || function == 3)
            return named (numbered ("", 1, largestBank), 1);
        return number (0, 1023);
    }
    if (caption.contains ("Scene"))
        return named (numbered ("Scene ", 1, 8));
    if (caption == "Effect")
    {
        juce::StringArray names;
        for (const auto* name : blockNames)
            names.add (name);
        // The empty names stay in the list so that the position of a name remains its block value:
        // "Delay 1" is 7 only because the empty entry 6 is counted.
        return named (names);
    }
    if (caption.contains ("Channel"))
        return named (channels);
    if (caption == "Target Amp Block(s)")
        return named ({ "Amp 1", "All" });
    if (caption == "Target Output Block(s)")
        return named ({ "Out 1", "Out 2", "All" });
    if (caption == "Mode")
        return named ({ "Momentary", "Latching" });
    if (caption == "Layout")
        return named (numbered ("Layout ", 1, 9));
    if (caption == "View")
        return named (numbered ("View ", 1, 4));
    if (caption == "Control Switch")
        return named (numbered ("CS ", 1, 6));
    if (caption == "Per-Preset Switch")
        return number (1, 24, 1);
    if (caption.contains ("Setlist"))
        return named (numbered ("Setlist ", 1, 4));
    // Has to come before the "Song" test: "Song Section" contains both words and takes the six
    // sections, not 0 to 127.
    if (caption.contains ("Section"))
        return named (numbered ("Section ", 1, 6));
    if (caption.contains ("Song"))
        return number (0, 127);
    return number (0, 127);
}

// Tables are appended in category order and functions in function order, so a position in either
// vector equals the category or function number. lookupKpFunctionTable relies on this when it
// indexes by category.
std::vector<KpFunctionTable> buildGeneration (KpFunctionGeneration generation)
{
    std::vector<KpFunctionTable> tables;
    for (int category = 0; category < kpFunctionCategoryCount; ++category)
    {
        KpFunctionTable table;
        table.category = category;
        const auto& names = functionNames[(size_t) category];
        for (int function = 0; function < (int) names.size(); ++function)
        {
            table.functionNames.add (names[(size_t) function]);
            KpFunctionEntry entry;
            entry.displayNames = { "Default", "Custom" };
            // Label positions without a caption are skipped. The rows fill their labels from the
            // front without gaps, so value n still belongs to caption n. A function without any
            // caption, such as "Tuner", gets an empty value list.
            for (int i = 0; i < kpFunctionMaxLabels; ++i)
                if (const auto* caption = lookupKpFunctionLabel (generation, category, function, i))
                    entry.values.push_back (valueFor (category, function, caption));
            table.functions.push_back (std::move (entry));
        }
        tables.push_back (std::move (table));
    }
    return tables;
}

// Categories 11 to 13 are built for the older generations as well, with function names but without
// values; this test keeps those tables from being handed out.
bool hasCategory (KpFunctionGeneration generation, int category) noexcept
{
    return category >= 0 && category < kpFunctionCategoryCount
           && (category <= 10 || generation == KpFunctionGeneration::from5_04);
}
} // namespace

const KpFunctionTable* lookupKpFunctionTable (KpFunctionGeneration generation, int category)
{
    // The order of the three entries must match the numbers of KpFunctionGeneration, since the
    // enum value is used as the index. A function-local static is initialised once even if several
    // threads make the first call together.
    static const std::array<std::vector<KpFunctionTable>, 3> catalogue {
        buildGeneration (KpFunctionGeneration::below5_02),
        buildGeneration (KpFunctionGeneration::from5_02),
        buildGeneration (KpFunctionGeneration::from5_04),
    };
    const auto g = (int) generation;
    if (g < 0 || g > 2 || ! hasCategory (generation, category))
        return nullptr;
    return &catalogue[(size_t) g][(size_t) category];
}
