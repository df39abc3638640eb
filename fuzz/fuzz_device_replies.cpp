// The short-reply readers (version, system information, response, legacy
// status messages) over one arbitrary message.
#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const juce::MidiMessage message (data, (int) size);
    DeviceInfo info;
    parseVersionReply (message, info);
    SystemInfo systemInfo;
    SysExResponse response;
    parseSysInfoReply (message, systemInfo, response);
    parseResponse (message, response);
    juce::uint8 model = 0;
    readModelReply (message, model);
    LegacyPairList pairs;
    if (readLegacy38 (message, pairs) && pairs.count > LegacyPairList::capacity)
        __builtin_trap();
    Legacy0DStatus s0d;
    readLegacy0D (message, s0d);
    Legacy14Status s14;
    readLegacy14 (message, s14);
    Legacy23Status s23;
    readLegacy23 (message, s23);
    Legacy32Status s32;
    readLegacy32 (message, s32);
    Legacy39Status s39;
    readLegacy39 (message, s39);
    BundleHeaderBytes bundle;
    readBundleHeader (message, bundle);
    juce::uint32 length = 0;
    readBackupHeader (message, length);
    return 0;
}
