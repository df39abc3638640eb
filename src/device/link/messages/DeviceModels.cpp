#include "device/link/messages/DeviceModels.h"

namespace
{
bool isNewerFamilyVersionText (int model)
{
    return isTrevCommandModel (model) || model == 20 || model == 21;
}

bool canExchangePresets (int model)
{
    switch (model)
    {
        case 3: case 6: case 7: case 8: case 16: case 17: case 18: case 21: case 20:
            return true;
        default:
            return false;
    }
}
} // namespace

juce::String deviceModelName (int model)
{
    return lookupIdText (deviceModelTable, model);
}

int presetCountForModel (const DeviceInfo& info, const SystemInfo* systemInfo)
{
    switch (info.model)
    {
        case 3:
            return 384;
        case 5:
        case 10:
            return 128;
        case 6:
        case 7:
            return (info.firmwareMajor > 15 || (info.firmwareMajor == 15 && info.firmwareMinor >= 4)) ? 768 : 512;
        case 16:
            return (systemInfo != nullptr && systemInfo->value4 != 0) ? (int) systemInfo->value4 : 512;
        case 8:
        case 17:
        case 18:
            return 512;
        default:
            return systemInfo != nullptr ? (int) systemInfo->value4 : -1;
    }
}

int presetDumpMessageCountForModel (int model)
{
    switch (model)
    {
        case 3: case 5: case 10: return 34;
        case 6: case 7: case 8:  return 66;
        case 16:                 return 18;
        case 17: case 18:        return 10;
        case 20: case 21:        return 6;
        default:                 return -1;
    }
}

bool isModelCompatible (int modelA, int modelB, bool& needsConversion)
{
    needsConversion = false;
    if (modelA == modelB)
        return true;
    if (canExchangePresets (modelA) && canExchangePresets (modelB))
    {
        needsConversion = true;
        return true;
    }
    return false;
}

bool formatDeviceNameAndVersion (const DeviceInfo& info, juce::String& name, juce::String& version,
                                 const SystemInfo* systemInfo)
{
    const int model = info.model;
    const auto plainVersion = juce::String::formatted ("%.2f", (double) info.version);

    bool found = false;
    for (const auto* row = deviceModelTable; row->id != -1; ++row)
        if (row->id == model) { found = true; break; }

    if (! found)
    {
        name = juce::String::formatted ("Device Id %d", model);
        version = plainVersion;
        return false;
    }

    name = deviceModelName (model);
    if (model == 16 && systemInfo != nullptr && systemInfo->value4 == 1024)
        name << " mk II";

    const int major = (int) info.firmwareMajor;
    const int minor = (int) info.firmwareMinor;
    if (isNewerFamilyVersionText (model))
    {
        version = juce::String::formatted ("%d.%02d", major & ~0x40, minor);
        if ((major & 0x40) != 0)
            version << " - beta";
    }
    else if (model == 3 || model == 6 || model == 7)
    {
        // Firmware majors above 20 of these models encode a firmware generation.
        if (major >= 31)
            version = "Pelyx" + juce::String::formatted (" %.2f", (double) ((float) (major - 30) + (float) minor / 100.0f));
        else if (major >= 21)
            version = "Verrin" + juce::String::formatted (" %.2f", (double) ((float) (major - 20) + (float) minor / 100.0f));
        else
            version = plainVersion;
    }
    else
    {
        version = plainVersion;
    }
    return true;
}
