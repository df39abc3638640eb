#include "model/vocabulary/FootControllerIndex.h"

namespace
{
int convert (const juce::int16* list, int length, int direction, int value)
{
    if (direction == KP_INDEX_TO_BLOCK)
        return (value >= 0 && value < length) ? list[value] : 0;
    if (direction == KP_BLOCK_TO_INDEX)
    {
        for (int i = 0; i < length; ++i)
            if (list[i] == value)
                return i;
        return -1;
    }
    return 0;
}

juce::uint32 releaseMajor (const DeviceInfo& info) noexcept
{
    return info.firmwareMajor & ~DeviceInfo::betaBit;
}
} // namespace

int kpBlockIndexCountModel17()
{
    return 63;
}

int kpBlockIndexCountModel16 (const DeviceInfo& info)
{
    const auto major = releaseMajor (info);
    return major < 20 ? 100 : (major <= 32 ? 102 : 104);
}

int kpBlockIndexCountModel18 (const DeviceInfo& info)
{
    const auto major = releaseMajor (info);
    if (major < 8 || (major == 8 && info.firmwareMinor < 2))
        return 83;
    return major < 13 ? 84 : 86;
}

int kpBlockIndexConvert (bool bypassList, int direction, int value)
{
    return convert (bypassList ? kpBypassIndexModel17 : kpBlockIndexModel17, kpBlockIndexCountModel17(), direction, value);
}

int kpBlockIndexConvertModel16 (const DeviceInfo& info, bool bypassList, int direction, int value)
{
    return convert (bypassList ? kpBypassIndexModel16 : kpBlockIndexModel16, kpBlockIndexCountModel16 (info), direction, value);
}

int kpBlockIndexConvertModel18 (const DeviceInfo& info, bool bypassList, int direction, int value)
{
    return convert (bypassList ? kpBypassIndexModel18 : kpBlockIndexModel18, kpBlockIndexCountModel18 (info), direction, value);
}
