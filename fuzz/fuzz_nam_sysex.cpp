// NAM model streams from arbitrary bytes. Whatever reads as a stored model
// must write back to a stream that reads to the same record and location.
#include "files/nam/NamModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto model = std::make_unique<NamModelData>();
    juce::uint8 bank = 0;
    juce::uint16 slot = 0;
    const juce::MemoryBlock stream (data, size);
    const bool read = NamModel::readFromSysEx (stream, *model, bank, slot);
    juce::String name;
    if (NamModel::readNameFromSysEx (stream, name) != read)
        __builtin_trap();
    if (! read || model->valid != 1)
        return 0;

    juce::MemoryBlock again;
    NamModel::appendSysExStream (*model, bank, slot, data[4], again);
    auto back = std::make_unique<NamModelData>();
    juce::uint8 bank2 = 0;
    juce::uint16 slot2 = 0;
    if (! NamModel::readFromSysEx (again, *back, bank2, slot2) || bank2 != bank || slot2 != slot
        || std::memcmp (back.get(), model.get(), sizeof (NamModelData)) != 0)
        __builtin_trap();
    return 0;
}
