// Any byte string as an effect-definitions cache file must be read or refused
// without reading outside it or allocating beyond what it could hold; what
// was read must write back out and read again to the same definitions.
#include "model/definitions/TQ5EffectManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    TQ5EffectManager manager;
    const bool complete = manager.readDefinitionsCache (data, size);

    juce::MemoryOutputStream out;
    if (! manager.writeDefinitionsCache (out))
        __builtin_trap();

    TQ5EffectManager again;
    if (! again.readDefinitionsCache (out.getData(), out.getDataSize()))
        __builtin_trap();
    juce::MemoryOutputStream second;
    again.writeDefinitionsCache (second);
    if (second.getMemoryBlock() != out.getMemoryBlock())
        __builtin_trap();

    if (complete)
        for (const auto& d : manager.getDefinitions())
            for (const auto& p : d->getParameters())
            {
                juce::String text;
                p->getValueString (0, text);
            }
    return 0;
}
