// Arbitrary definitions through the choice-list rules: whatever the unit or a
// cache file says (huge ranges, NaN or infinite numbers, many or duplicate
// texts), a list stays within the item cap, its three parallel lists agree,
// and a rule that needs no definition never fails.
#include "controls/ChoiceLists.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
float takeFloat (const uint8_t*& data, size_t& size)
{
    float f = 0.0f;
    if (size >= sizeof (f))
    {
        std::memcpy (&f, data, sizeof (f));
        data += sizeof (f);
        size -= sizeof (f);
    }
    return f;
}

uint16_t takeWord (const uint8_t*& data, size_t& size)
{
    uint16_t w = 0;
    if (size >= 2)
    {
        w = (uint16_t) (data[0] | (data[1] << 8));
        data += 2;
        size -= 2;
    }
    return w;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ChoiceListInput input;
    input.blockId = takeWord (data, size);
    input.parameterId = takeWord (data, size);
    input.pitchKey = (int16_t) takeWord (data, size);
    const auto flags = takeWord (data, size);

    if ((flags & 1) != 0)
    {
        auto definition = std::make_shared<ParameterDefinition> (input.parameterId);
        ParameterDefinition::Values v;
        v.minimum = takeFloat (data, size);
        v.maximum = takeFloat (data, size);
        v.displayScale = takeFloat (data, size);
        definition->setValues (v);
        // The rest: value texts separated by zero bytes, repeated to reach many texts.
        const int repeats = 1 + ((flags >> 1) & 0x3f);
        for (int r = 0; r < repeats; ++r)
        {
            size_t start = 0;
            for (size_t i = 0; i <= size; ++i)
                if (i == size || data[i] == 0)
                {
                    // Definitions hold valid UTF-8 only: their readers refuse anything else.
                    const auto* text = (const char*) data + start;
                    if (juce::CharPointer_UTF8::isValidString (text, (int) (i - start)))
                        definition->appendValueString (juce::String::fromUTF8 (text, (int) (i - start)));
                    start = i + 1;
                }
        }
        input.definition = definition;
    }

    juce::StringArray shortTexts, names;
    juce::Array<int> values;
    if (ChoiceLists::build (input, shortTexts, names, values))
    {
        if (names.size() > ChoiceLists::maxItems || values.size() != names.size() || shortTexts.size() != names.size())
            abort();
    }
    else if (input.definition != nullptr || ! names.isEmpty() || ! shortTexts.isEmpty() || ! values.isEmpty())
        abort();
    return 0;
}
