#include "sim/SimCaptureDump.h"

#include "sim/SimUnitSupport.h"

#include "device/link/framing/SysExMessage.h"
#include "files/ir/ScrambleKeys.h"

namespace sim
{
namespace
{
constexpr int wordsPerMessage = 256;
constexpr int wordSeptets = 5;
} // namespace

juce::MemoryBlock buildCaptureDumpImage (const std::vector<float>& samples, int announcedWords)
{
    const auto count = (juce::uint32) (announcedWords < 0 ? (int) samples.size() : announcedWords);
    std::vector<juce::uint8> words (samples.size() * 4);
    for (size_t i = 0; i < samples.size(); ++i)
        unit::putInt32 (words.data() + 4 * i, unit::floatBits (samples[i]));
    scrambleBlocks (words.data(), (int) samples.size() / 2, scramblekeys::captureBase(), scramblekeys::captureStep());

    juce::MemoryBlock image;
    const juce::uint8 header[] = { (juce::uint8) ((count >> 14) & 0x7F), (juce::uint8) (count & 0x7F),
                                   (juce::uint8) ((count >> 7) & 0x7F) };
    image.append (unit::sysExFrame (OP_CAPTURE_HEADER, header, 3).getData(), sizeof (header) + sysExFrameOverhead);

    juce::uint32 sum = 0;
    const int total = (int) samples.size();
    for (int first = 0; first < total; first += wordsPerMessage)
    {
        const int n = juce::jmin (wordsPerMessage, total - first);
        std::vector<juce::uint8> payload (2 + (size_t) wordsPerMessage * wordSeptets, 0);
        writeSeptets (payload.data(), (juce::uint32) n, 2);
        for (int i = 0; i < n; ++i)
        {
            juce::uint32 w = 0;
            for (int b = 0; b < 4; ++b)
                w |= (juce::uint32) words[(size_t) (4 * (first + i) + b)] << (8 * b);
            sum ^= w;
            writeSeptets (payload.data() + 2 + i * wordSeptets, w, wordSeptets);
        }
        const auto frame = unit::sysExFrame (OP_CAPTURE_DATA, payload.data(), (int) payload.size());
        image.append (frame.getData(), frame.getSize());
    }

    juce::uint8 end[wordSeptets];
    writeSeptets (end, sum, wordSeptets);
    const auto frame = unit::sysExFrame (OP_CAPTURE_END, end, wordSeptets);
    image.append (frame.getData(), frame.getSize());
    return image;
}
} // namespace sim
