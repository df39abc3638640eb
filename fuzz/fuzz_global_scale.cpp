// The global-scale reader over arbitrary documents: whatever it accepts must
// write out and read back as the same texts and identity.
#include "editor/scale/GlobalScaleFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::StringArray texts;
    GlobalScaleIdentity identity;
    if (globalscale::readData (data, size, texts, identity).failed())
        return 0;
    for (const auto& t : texts)
        (void) globalscale::leadingInteger (t);

    juce::StringArray again;
    GlobalScaleIdentity sameIdentity;
    const auto read = globalscale::readText (globalscale::writeText (texts, identity), again, sameIdentity);
    if (read.failed() || again != texts || sameIdentity.deviceId != identity.deviceId
        || sameIdentity.deviceMajor != identity.deviceMajor || sameIdentity.deviceMinor != identity.deviceMinor)
        __builtin_trap();
    return 0;
}
