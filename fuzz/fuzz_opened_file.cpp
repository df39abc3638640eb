// Recognising an opened file never fails, whatever its bytes and extension:
// the first byte picks the extension and the connected model, the rest is
// the file. Every dump handed on begins with its header message.
#include "app/files/OpenedFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    static const char* const extensions[] = { ".syx", ".xml", ".vyxbundle", "", ".txt" };
    static const int models[] = { 17, 16, 18, 3, 6 };
    const auto pick = data[0];
    const juce::MemoryBlock bytes (data + 1, size - 1);

    openedfile::Verdict verdict;
    openedfile::recogniseBytes (extensions[pick % 5], bytes, models[(pick / 5) % 5], nullptr, verdict);

    if (verdict.destination == openedfile::Destination::refused && verdict.message.isEmpty())
        __builtin_trap();
    for (auto* dump : verdict.dumps)
    {
        const juce::uint8 header[] = { 0xF0, 0x00, 0x01, 0x74, verdict.fileModel, 0x77 };
        if (dump->getSize() < sizeof (header) || std::memcmp (dump->getData(), header, sizeof (header)) != 0)
            __builtin_trap();
    }
    return 0;
}
