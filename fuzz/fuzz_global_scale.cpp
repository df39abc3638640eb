// The global-scale reader over arbitrary documents: whatever it accepts must
// write out and read back as the same texts and identity.
#include "editor/scale/GlobalScaleFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    juce::StringArray texts;
    GlobalScaleIdentity identity;
    if (globalscale::readText (text, texts, identity).failed())
        return 0;
    for (const auto& t : texts)
        (void) globalscale::leadingInteger (t);

    {
        const auto file = juce::File::createTempFile (globalscale::extension);
        if (globalscale::writeFile (file, texts, identity).failed())
            return 0;
        juce::StringArray again;
        GlobalScaleIdentity sameIdentity;
        const auto read = globalscale::readFile (file, again, sameIdentity);
        file.deleteFile();
        if (read.failed() || again != texts || sameIdentity.deviceId != identity.deviceId
            || (juce::int32) sameIdentity.deviceMajor != (juce::int32) identity.deviceMajor
            || (juce::int32) sameIdentity.deviceMinor != (juce::int32) identity.deviceMinor)
            __builtin_trap();
    }
    return 0;
}
