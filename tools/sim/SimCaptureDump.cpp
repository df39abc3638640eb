/*
 * Turns float samples into one memory block that holds a complete capture dump. The samples' bit
 * patterns are scrambled as a run of bytes, regrouped into 32-bit words with the lowest byte
 * first, and handed to wire::captureDump, whose messages are joined end to end.
 */
#include "sim/SimCaptureDump.h"

#include "sim/SimUnitSupport.h"

#include "files/ir/ScrambleKeys.h"

namespace sim
{
std::vector<juce::uint32> scrambleCaptureWords (const std::vector<float>& samples)
{
    std::vector<juce::uint8> words (samples.size() * 4);
    for (size_t i = 0; i < samples.size(); ++i)
        unit::putInt32 (words.data() + 4 * i, unit::floatBits (samples[i]));
    scrambleBlocks (words.data(), (int) samples.size() / 2, scramblekeys::captureBase(), scramblekeys::captureStep());

    std::vector<juce::uint32> scrambled (samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        for (int b = 0; b < 4; ++b)
            scrambled[i] |= (juce::uint32) words[4 * i + (size_t) b] << (8 * b);
    return scrambled;
}

juce::MemoryBlock buildCaptureDumpImage (const std::vector<float>& samples, int announcedWords)
{
    // This count goes into the header alone. The data messages follow the real number of samples,
    // so announcing 512 for 256 samples still sends 256 words.
    const auto count = (juce::uint32) (announcedWords < 0 ? (int) samples.size() : announcedWords);
    juce::MemoryBlock image;
    for (const auto& frame : wire::captureDump (unit::unitModel, (int) count, scrambleCaptureWords (samples)))
        image.append (frame.getData(), frame.getSize());
    return image;
}
} // namespace sim
