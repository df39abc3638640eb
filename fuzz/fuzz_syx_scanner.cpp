// Any byte image through the .syx scanner, the splitter and the retargeter:
// nothing may read outside the image, the scanner must only return messages
// that start with its pattern and lie in order inside the image, and the
// splitter's pieces must put the image back together exactly.
#include "device/link/framing/SysExFileScanner.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;

    // First byte: the scanner's selector (17, 16, any model, any F0); second:
    // the splitter's opcode selector. The rest is the image.
    const int selectors[] = { 17, 16, 254, 255 };
    const int selector = selectors[data[0] & 3];
    const juce::uint8 opcode = (data[1] & 1) ? 0xFF : data[1];
    const auto* image = data + 2;
    const size_t imageSize = size - 2;

    SysExFileScanner scanner;
    if (! scanner.init (image, imageSize, selector))
        abort();
    const int count = scanner.getMessageCount();
    if (scanner.countMatches() != count)
        abort();

    int returned = 0;
    size_t consumed = 0;
    juce::MemoryBlock message;
    while (true)
    {
        message.setSize (0);
        const int before = scanner.getPosition();
        if (! scanner.next (message))
            break;
        if (scanner.getPosition() <= before || (size_t) scanner.getPosition() > imageSize)
            abort();
        consumed += message.getSize();
        const auto* m = static_cast<const juce::uint8*> (message.getData());
        if (message.getSize() == 0 || m[0] != 0xF0)
            abort();
        if (selector != 255 && (message.getSize() < 4 || std::memcmp (m, "\xF0\x00\x01\x74", 4) != 0))
            abort();
        // The message is the image's bytes just before the new read position.
        if (std::memcmp (m, image + scanner.getPosition() - (int) message.getSize(), message.getSize()) != 0)
            abort();
        ++returned;
    }
    if (consumed > imageSize || returned > count + 1)
        abort();

    juce::OwnedArray<juce::MemoryBlock> pieces;
    const juce::MemoryBlock block (image, imageSize);
    splitSysExMessages (block, opcode, (juce::uint8) selector, pieces);
    juce::MemoryBlock joined;
    for (auto* piece : pieces)
        joined.append (piece->getData(), piece->getSize());
    if (joined != block)
        abort();

    juce::MemoryBlock retargeted;
    retargetSysExImage (block, 17, retargeted);
    if (retargeted.getSize() > imageSize)
        abort();

    const juce::uint8 pattern[] = { 0xF0, 0x00, 0x01, 0x74 };
    const int found = findBytes (image, (int) imageSize, pattern, 4);
    const void* expected = memmem (image, imageSize, pattern, 4);
    if (found != (expected == nullptr ? -1 : (int) (static_cast<const uint8_t*> (expected) - image)))
        abort();
    return 0;
}
