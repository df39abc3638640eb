#include "device/link/framing/SysExFieldLayout.h"

#include "device/link/framing/SysExMessage.h"

namespace
{
const SysExFieldLayout* findRow (const SysExFieldLayout* table, int fieldId) noexcept
{
    if (table == nullptr || fieldId == -1)
        return nullptr;
    for (auto* row = table; row->fieldId != -1; ++row)
        if (row->fieldId == fieldId)
            return row;
    return nullptr;
}
} // namespace

int layoutOffset (const SysExFieldLayout* table, int fieldId) noexcept
{
    const auto* row = findRow (table, fieldId);
    return row != nullptr ? row->byteOffset : -1;
}

int layoutSeptets (const SysExFieldLayout* table, int fieldId) noexcept
{
    const auto* row = findRow (table, fieldId);
    return row != nullptr ? row->septetCount : -1;
}

int layoutPayloadLength (const SysExFieldLayout* table) noexcept
{
    int total = 0;
    if (table != nullptr)
        for (auto* row = table; row->fieldId != -1; ++row)
            total += row->septetCount;
    return total;
}

juce::uint32 readLayoutField (const juce::uint8* data, int size, const SysExFieldLayout* table, int fieldId) noexcept
{
    const auto* row = findRow (table, fieldId);
    if (row == nullptr)
        return 0;
    return readSeptets (data, size, row->byteOffset, row->septetCount);
}

juce::uint32 readLayoutField (const juce::MemoryBlock& message, const SysExFieldLayout* table, int fieldId) noexcept
{
    return readLayoutField (static_cast<const juce::uint8*> (message.getData()), (int) message.getSize(), table, fieldId);
}

void writeLayoutField (juce::MemoryBlock& block, const SysExFieldLayout* table, int fieldId, juce::uint32 value)
{
    if (const auto* row = findRow (table, fieldId))
        writeSeptets (block, row->byteOffset, value, row->septetCount);
}
