// Any image through the firmware tool's file check and code counts: nothing
// reads outside the image, the kind is one the TQ5's descriptor gives, a
// refusal carries its text and an accepted kind none, the counts never
// exceed the messages present, and a file accepted under the model check
// holds no message that the sender, cutting at the file's own model, would
// carry inside another.
#include "device/link/framing/SysExFileScanner.h"
#include "firmware_tool/TQ5Device.h"

#include <cstddef>
#include <cstdint>

namespace
{
/** The messages a scanner walks; with minSize, only those that long. */
int messagesWalked (const uint8_t* data, size_t size, int selector, size_t minSize = 0)
{
    SysExFileScanner scanner;
    if (! scanner.init (data, size, selector))
        __builtin_trap();
    int n = 0;
    juce::MemoryBlock message;
    while (message.reset(), scanner.next (message))
        if (message.getSize() >= minSize)
            ++n;
    return n;
}

bool isModelChecked (ToolFileKind kind)
{
    return kind == FILE_PRESET || kind == FILE_PRESET_BANK || kind == FILE_ALL_PRESET_BANKS
           || kind == FILE_SYSTEM || kind == FILE_FIRMWARE || kind == FILE_IMAGE_6D || kind == FILE_VELKOR_CAB;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image (data, size);

    // The last byte picks the unit's firmware: before or after dynamic cabinets.
    DeviceInfo unit;
    unit.model = 17;
    unit.firmwareMajor = (size > 0 && (data[size - 1] & 1) != 0) ? 6u : 12u;
    SystemInfo systemInfo;
    systemInfo.value2 = 1024;

    TQ5Device device;
    device.init (17, unit, systemInfo);
    juce::String error;
    const auto kind = device.validateFile (image, error);
    if (kind != device.getFileKind() || kind < FILE_UNRECOGNISED || kind > FILE_VELKOR_CAB
        || kind == FILE_FACTORY_PRESET_BANKS || kind == FILE_ALL_CAB_BANKS)
        __builtin_trap();
    const bool refused = kind == FILE_REFUSED || kind == FILE_WRONG_MODEL;
    if ((refused && error.isEmpty()) || (kind > FILE_WRONG_MODEL && error.isNotEmpty()))
        __builtin_trap();

    const int messages = messagesWalked (data, size, 254);
    int counted = 0;
    for (auto code : { 0x77, 0x7A, 0x7D, 0x51, 0x6D, 0x04, 0x46, 0x5D })
        counted += device.countMessagesWithCode ((juce::uint8) code);
    if (counted > messages)
        __builtin_trap();

    // A bare header at the very end (no model byte) carries nothing to glue.
    if (isModelChecked (kind) && messagesWalked (data, size, data[4]) != messagesWalked (data, size, 254, 5))
        __builtin_trap();
    if (kind == FILE_KP_FIRMWARE && device.countMessagesWithCode (0x04) != messages)
        __builtin_trap();

    juce::String text;
    device.setFileName ("x");
    device.transferCompleteText (text);
    device.transferCancelledText (text);
    device.installFinishedText (text);
    return 0;
}
