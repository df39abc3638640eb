// Cabinet images from arbitrary bytes: decoding, naming and re-encoding for a
// destination; whatever decodes must re-encode and decode to the same words.
#include "device/link/messages/CabDumpImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image (data, size);
    juce::MemoryBlock words;
    const bool decoded = decodeBulkDump (image, words);
    juce::String name;
    readDumpName (image, name);
    bool flag = false;
    isBankedCabImage (image, flag);
    dumpBeginsWithFFFF (image, flag);

    // Model 17 in its second bank, and model 16 with the firmware that takes
    // every cabinet in the banked family.
    DeviceInfo model17;
    model17.model = 17;
    DeviceInfo model16;
    model16.model = 16;
    model16.firmwareMajor = 22;
    for (const auto& destination : { model17, model16 })
    {
        juce::MemoryBlock out;
        if (retargetCabData (image, CAB_LOCATION_SECOND_BANK, 5, destination, nullptr, out) && decoded)
        {
            juce::MemoryBlock again;
            if (! decodeBulkDump (out, again) || again != words)
                __builtin_trap();
        }
    }
    return 0;
}
