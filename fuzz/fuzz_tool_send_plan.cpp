// Any image through the firmware tool's file check and then its send plan,
// every sheet answered Send: nothing reads or writes outside the image, a
// refused plan is fresh, renumbered presets and the single preset keep the
// file's size, and a cab bank's plan carries no more cabs than the file has
// cab headers, numbered from the bank chosen.
#include "firmware_tool/TQ5Device.h"

#include <cstddef>
#include <cstdint>

namespace
{
/** Sheets that always send: the choice comes from the image's first byte. */
struct SendingViews : vqDeviceViews
{
    explicit SendingViews (int pick) : pick (pick) {}

    bool showCabSlotSheet (const SendSheetSubject&, const juce::StringArray&, int slotCount, CabTarget& target) override
    {
        target = (pick & 1) != 0 && slotCount > 0 ? CabTarget { 0, 1 + pick % slotCount, true } : CabTarget { 0, pick % 16, false };
        return true;
    }
    bool showBankSheet (const SendSheetSubject&, ToolFileKind, const juce::String&, const juce::StringArray& banks,
                        int& chosenIndex) override
    {
        chosenIndex = banks.size() > 1 ? pick % banks.size() : 0;
        return true;
    }
    bool showSystemSheet (const SendSheetSubject&) override { return true; }
    void showWarning (const juce::String&) override {}
    std::unique_ptr<vqBackupPanelHandle> makeBackupPanel (SkinManager*) override { return nullptr; }

    int pick;
};

int countCabHeaders (const juce::MemoryBlock& image)
{
    const auto* b = static_cast<const juce::uint8*> (image.getData());
    int n = 0;
    for (size_t i = 0; i + 5 < image.getSize(); ++i)
        if (b[i] == 0xF0 && b[i + 1] == 0x00 && b[i + 2] == 0x01 && b[i + 3] == 0x74 && b[i + 5] == 0x7A)
            ++n;
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image (data, size);
    DeviceInfo unit;
    unit.model = 17;
    unit.firmwareMajor = 12;
    SystemInfo systemInfo;
    systemInfo.value1 = 8;
    systemInfo.value2 = size > 1 ? (juce::uint16) (data[1] * 8) : 1024;

    TQ5Device device;
    device.setViews (std::make_unique<SendingViews> (size > 0 ? data[0] : 0));
    device.init (17, unit, systemInfo);
    juce::String error;
    const auto kind = device.validateFile (image, error);

    TransferPlan plan;
    const bool made = device.prepareSend ("fuzz.syx", image, plan);
    if (! made && (! plan.messages.isEmpty() || ! plan.opcodeTimeouts.empty() || plan.hasLeadMessage()))
        __builtin_trap();
    if (! made)
        return 0;

    switch (kind)
    {
        case FILE_PRESET:
        case FILE_PRESET_BANK:
        case FILE_ALL_PRESET_BANKS:
        case FILE_SYSTEM:
            if (plan.messages.getSize() != image.getSize())
                __builtin_trap();
            break;
        case FILE_CAB_BANK:
            if (countCabHeaders (plan.messages) > countCabHeaders (image) || plan.messages.isEmpty())
                __builtin_trap();
            break;
        case FILE_UNRECOGNISED:
        case FILE_REFUSED:
        case FILE_WRONG_MODEL:
            __builtin_trap();
        default:
            break;
    }
    return 0;
}
