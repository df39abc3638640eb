// Any bytes as a bundle's map document: the guarded reader refuses it or
// gives a tree within its depth bound; the map read from that tree writes a
// document (items are written only with their data, which a map read alone
// has none of) that reads back as the same unit and preset.
#include "files/bundle/PresetBundleMap.h"
#include "platform/GuardedXml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto root = GuardedXml::parse (data, size, (size_t) PresetBundleMap::maxMapBytes);
    if (root == nullptr)
        return 0;

    PresetBundleMap map;
    juce::String error;
    if (! map.parseMapXml (root.get(), error))
        return 0;

    juce::MemoryBlock written;
    if (! map.writeMapXml (written))
        return 0;
    const auto again = GuardedXml::parse (written.getData(), written.getSize(), (size_t) PresetBundleMap::maxMapBytes * 4);
    PresetBundleMap back;
    if (again == nullptr || ! back.parseMapXml (again.get(), error) || back.deviceId != map.deviceId
        || back.deviceMajor != map.deviceMajor || back.deviceMinor != map.deviceMinor
        || back.preset.location != map.preset.location || back.preset.name != map.preset.name
        || back.preset.file != map.preset.file)
        __builtin_trap();
    return 0;
}
