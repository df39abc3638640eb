// Any bytes as a .zip dropped on the firmware tool, and any text as its
// digest file: nothing reads outside the archive, an extracted .syx stays
// within its bound and carries a base name without a folder, a refusal
// carries its text, and a digest found is 64 hexadecimal digits.
#include "firmware_tool/ZipSyx.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto result = zipsyx::extractSyx (data, size);
    switch (result.outcome)
    {
        case zipsyx::Result::Outcome::failed:
            if (result.error.isEmpty())
                __builtin_trap();
            break;
        case zipsyx::Result::Outcome::extracted:
        case zipsyx::Result::Outcome::digestUnmatched:
            if ((juce::int64) result.syx.getSize() > zipsyx::maxSyxBytes || result.syxBaseName.isEmpty()
                || result.syxBaseName.containsAnyOf ("/\\") || result.error.isNotEmpty())
                __builtin_trap();
            break;
    }

    const auto digest = zipsyx::findDigest (data, size);
    if (digest.isNotEmpty() && (digest.length() != 64 || ! digest.containsOnly ("0123456789abcdefABCDEF")))
        __builtin_trap();
    return 0;
}
