// The TQ5's device descriptor: what a chosen file is for the connected unit,
// the counts it is told by, the bank names, the result and end texts.
#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ToolTestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace
{
constexpr juce::uint8 tq5 = 17;
constexpr juce::uint8 otherModel = 16;

using tooltest::message;

/** n copies of a message, each with a data message (0x78) behind it. */
juce::MemoryBlock headers (juce::uint8 model, juce::uint8 code, int n)
{
    juce::MemoryBlock m;
    for (int i = 0; i < n; ++i)
    {
        m.append (message (model, code).getData(), message (model, code).getSize());
        m.append (message (model, 0x78, 12).getData(), message (model, 0x78, 12).getSize());
    }
    return m;
}

juce::MemoryBlock join (std::initializer_list<juce::MemoryBlock> parts)
{
    juce::MemoryBlock m;
    for (const auto& p : parts)
        m.append (p.getData(), p.getSize());
    return m;
}

DeviceInfo firmware (int major, int minor, juce::uint8 model = tq5)
{
    DeviceInfo info;
    info.firmwareMajor = (juce::uint32) major;
    info.firmwareMinor = (juce::uint32) minor;
    info.model = model;
    return info;
}

const char* const bundleText = "The selected file is not supported by Vantrel-Bot. Please use Tolm-Edit to transfer this file.";
const char* const velkorText = "The connected TQ5 version does not support Velkor(tm) files. Please install firmware 7.00 or greater.";
const char* const model16Text = "The selected file is for the Vantrel Model 16 and is not valid for the TQ5.";
const char* const notValidText = "The selected file is not valid for the connected device.";

TEST (TQ5DeviceFiles, EachFileIsTheKindItHoldsForTheConnectedUnit)
{
    struct Case
    {
        const char* name;
        std::function<juce::MemoryBlock()> image;
        DeviceInfo unit;
        ToolFileKind kind;
        juce::String error;
    };
    const auto v12 = firmware (12, 0);
    const Case cases[] = {
        { "five bytes", [] { return juce::MemoryBlock ("\xF0\x00\x01\x74\x11", 5); }, v12, FILE_UNRECOGNISED, {} },
        { "another maker", [] { auto m = headers (tq5, 0x77, 1); static_cast<juce::uint8*> (m.getData())[3] = 0x75; return m; },
          v12, FILE_UNRECOGNISED, {} },
        { "no known code", [] { return headers (tq5, 0x13, 3); }, v12, FILE_UNRECOGNISED, {} },
        { "bundle among presets", [] { return join ({ headers (tq5, 0x77, 2), message (tq5, 0x46), headers (tq5, 0x77, 1) }); },
          v12, FILE_REFUSED, bundleText },
        { "one cab of another model", [] { return headers (otherModel, 0x7A, 1); }, v12, FILE_CAB, {} },
        { "1,024 cabs", [] { return headers (tq5, 0x7A, 1024); }, v12, FILE_CAB_BANK, {} },
        { "1,025 cabs", [] { return headers (tq5, 0x7A, 1025); }, v12, FILE_REFUSED,
          "The TQ5 does not support Cab bank files with more than 1024 cabs." },
        { "one preset", [] { return headers (tq5, 0x77, 1); }, v12, FILE_PRESET, {} },
        { "128 presets", [] { return headers (tq5, 0x77, 128); }, v12, FILE_PRESET_BANK, {} },
        { "129 presets", [] { return headers (tq5, 0x77, 129); }, v12, FILE_ALL_PRESET_BANKS, {} },
        { "a preset of another model", [] { return headers (otherModel, 0x77, 1); }, v12, FILE_WRONG_MODEL, model16Text },
        { "dynamic cab at 6.10", [] { return headers (tq5, 0x5D, 1); }, firmware (6, 10), FILE_REFUSED, velkorText },
        { "dynamic cab at 7.00", [] { return headers (tq5, 0x5D, 1); }, firmware (7, 0), FILE_VELKOR_CAB, {} },
        { "dynamic cab at a beta 7.03", [] { return headers (tq5, 0x5D, 1); }, firmware (0x40 | 7, 3), FILE_VELKOR_CAB, {} },
        { "system", [] { return headers (tq5, 0x51, 1); }, v12, FILE_SYSTEM, {} },
        { "firmware", [] { return headers (tq5, 0x7D, 1); }, v12, FILE_FIRMWARE, {} },
        { "0x6D image", [] { return headers (tq5, 0x6D, 1); }, v12, FILE_IMAGE_6D, {} },
        { "foot-controller firmware", [] { return join ({ message (tq5, 0x04, 40), message (tq5, 0x04, 40) }); },
          v12, FILE_KP_FIRMWARE, {} },
        { "foot-controller firmware of another model", [] { return join ({ message (otherModel, 0x04), message (otherModel, 0x04) }); },
          v12, FILE_KP_FIRMWARE, {} },
        // The foot controller would be sent whatever else the file holds.
        { "foot-controller firmware with a preset", [] { return join ({ message (tq5, 0x04), headers (tq5, 0x77, 1) }); },
          v12, FILE_UNRECOGNISED, notValidText },
        { "foot-controller firmware of two models", [] { return join ({ message (tq5, 0x04), message (otherModel, 0x04) }); },
          v12, FILE_UNRECOGNISED, notValidText },
        // The sender would carry each model-16 message to the unit inside the model-17 one before it.
        { "presets with another model's between them",
          [] { return join ({ headers (tq5, 0x77, 1), message (otherModel, 0x78, 12), headers (tq5, 0x77, 1) }); },
          v12, FILE_WRONG_MODEL, model16Text },
        { "firmware with another model's message inside",
          [] { return join ({ message (tq5, 0x7D), message (otherModel, 0x7E, 30), message (tq5, 0x7E, 30) }); },
          v12, FILE_WRONG_MODEL, model16Text },
        { "system with another model's header",
          [] { return join ({ headers (tq5, 0x51, 1), message (otherModel, 0x51) }); },
          v12, FILE_WRONG_MODEL, model16Text },
    };

    for (const auto& c : cases)
    {
        TQ5Device device;
        device.init (tq5, c.unit, SystemInfo());
        juce::String error ("left from before");
        EXPECT_EQ (device.validateFile (c.image(), error), c.kind) << c.name;
        EXPECT_EQ (device.getFileKind(), c.kind) << c.name;
        EXPECT_EQ (error, c.error) << c.name;
    }
}

TEST (TQ5DeviceFiles, CountsAreThoseOfTheLastImageAndUnregisteredCodesReadMinusOne)
{
    TQ5Device device;
    device.countCodes (join ({ headers (tq5, 0x77, 128), message (otherModel, 0x7A) }));
    EXPECT_EQ (device.countMessagesWithCode (0x77), 128);
    EXPECT_EQ (device.countMessagesWithCode (0x7A), 1);   // every model counts
    EXPECT_EQ (device.countMessagesWithCode (0x51), 0);
    EXPECT_EQ (device.countMessagesWithCode (0x78), -1);  // data messages are not counted

    // A last message cut short of its F7 still counts; a bare header and model count nothing.
    juce::MemoryBlock cut = headers (tq5, 0x77, 1);
    cut.append ("\xF0\x00\x01\x74\x11\x7A\x01\x02", 8);
    device.countCodes (cut);
    EXPECT_EQ (device.countMessagesWithCode (0x77), 1);
    EXPECT_EQ (device.countMessagesWithCode (0x7A), 1);
    device.countCodes (juce::MemoryBlock ("\xF0\x00\x01\x74\x11", 5));
    EXPECT_EQ (device.countMessagesWithCode (0x77), 0);

    device.registerCountedCode (0x78);
    device.countCodes (headers (tq5, 0x77, 3));
    EXPECT_EQ (device.countMessagesWithCode (0x78), 3);
}

TEST (TQ5DeviceSetup, EntryFlagsAndBankNamesAreTheUnits)
{
    TQ5Device device;
    EXPECT_TRUE (device.usesMidiInput() && device.usesMidiOutput() && device.pollsDeviceInfo()
                 && device.pollsSysInfo() && device.checksFirmwareFeed() && device.allowsSerialPorts());
    EXPECT_EQ (device.serialBaudRate(), 9600);
    EXPECT_EQ (device.installNoticeDelayMs(), 0);

    ASSERT_EQ (device.getEntries().size(), 1u);
    const auto& entry = device.getEntries().front();
    EXPECT_EQ (entry.model, 17);
    EXPECT_EQ (entry.displayName, "TQ5");
    EXPECT_EQ (entry.inputPortName, "TQ5");
    EXPECT_EQ (entry.outputPortName, "TQ5");
    EXPECT_FALSE (entry.showsBufferDelay || entry.legacy);
    EXPECT_EQ (entry.defaultBufferDelayMs, 0);
    EXPECT_TRUE (device.supportsModel (17));
    EXPECT_FALSE (device.supportsModel (16));

    EXPECT_EQ (device.getPresetBanks(), juce::StringArray ({ "Bank A (Presets 000 - 127)", "Bank B (Presets 128 - 255)",
                                                             "Bank C (Presets 256 - 383)", "Bank D (Presets 384 - 511)" }));
    EXPECT_EQ (device.getCabSlotBanks(), juce::StringArray ("User"));
    EXPECT_EQ (device.getUserCabBanks(), juce::StringArray ("User Bank (1-1024)"));
    EXPECT_EQ (device.cabTarget.bankIndex, 0);
    EXPECT_EQ (device.cabTarget.slot, 0);
    EXPECT_FALSE (device.cabTarget.userCab);
    EXPECT_EQ (device.bankSheetChoice, -1);
    EXPECT_EQ (device.getBackupPanel(), nullptr);
    EXPECT_EQ (device.getMultiFirmwarePanel(), nullptr);
}

TEST (TQ5DeviceSetup, InitReadsTheUserBankSizeFromFirmwareElevenOne)
{
    struct Case
    {
        int major, minor;
        juce::uint16 slots;
        const char* bank;
        bool velkor;
    };
    const Case cases[] = {
        { 11, 0, 512, "User Bank (1-1024)", true },
        { 11, 1, 512, "User Bank (1-512)", true },
        { 0x40 | 11, 1, 768, "User Bank (1-768)", true },
        { 12, 0, 2048, "User Bank (1-2048)", true },
        { 6, 99, 512, "User Bank (1-1024)", false },
    };
    TQ5Device device;
    for (const auto& c : cases)
    {
        SystemInfo info;
        info.value2 = c.slots;
        device.init (tq5, firmware (c.major, c.minor), info);
        EXPECT_EQ (device.getUserCabBanks().joinIntoString ("|"), c.bank) << c.major << "." << c.minor;
        EXPECT_EQ (device.getSupportsVelkor(), c.velkor) << c.major << "." << c.minor;
    }

    // Another model's reply plays no dynamic cabinets, whatever its firmware.
    device.init (tq5, firmware (12, 0, otherModel), SystemInfo());
    EXPECT_FALSE (device.getSupportsVelkor());
}

TEST (TQ5DeviceTexts, ResultCodesReadAsTheUnitsTexts)
{
    TQ5Device device;
    EXPECT_EQ (device.resultText (0), "Success");
    EXPECT_EQ (device.resultText (19), "Bad image checksum");
    EXPECT_EQ (device.resultText (30), "This firmware is not compatible with your unit. It was not installed.");
    EXPECT_EQ (device.resultText (31), "Unkown error 31");
    EXPECT_EQ (device.resultText (-2), "Unkown error -2");
}

/** The descriptor with its kind set as a validated file would leave it. */
struct KindedDevice : TQ5Device
{
    void setKind (ToolFileKind kind) { fileKind = kind; }
};

TEST (TQ5DeviceTexts, EndTextsFollowTheKindSent)
{
    const juce::String cancelled ("[[heading]]TRANSFER CANCELLED");
    const juce::String reboot ("\n\n[[action]]Reboot your TQ5 before trying the update again.");
    const juce::String complete ("[[heading]]TRANSFER COMPLETE\n\n{{The file was sent successfully}}\nLead");
    struct Case
    {
        ToolFileKind kind;
        const char* cancelled;   // nullptr: none
        const char* complete;
    };
    const auto c = [] (const juce::String& s) { return s.toRawUTF8(); };
    const juce::String presetsCancelled = cancelled + "\n\n[[action]]Some presets on your TQ5 have already been overwritten.";
    const juce::String cabsCancelled = cancelled + "\n\n[[action]]Some cabs on your TQ5 have already been overwritten.";
    const juce::String systemCancelled = cancelled + "\n\n[[action]]Reboot your TQ5 before restoring the system file again.";
    const juce::String kpCancelled = cancelled + "\n\n[[action]]Reboot the connected foot controller before trying the update again.";
    const juce::String firmwareCancelled = cancelled + reboot;
    const juce::String presetComplete = complete + "\n\n[[action]]Save the preset on your TQ5 if you want to keep it.";
    const juce::String systemComplete = complete + "\n\n[[action]]Reboot your TQ5 to apply the restored settings.";
    const juce::String imageComplete = complete + "\n\n[[action]]Reboot your TQ5 to apply the changes.";
    const juce::String kpComplete = complete + "\n\n[[action]]Reboot the connected foot controller.";
    const Case cases[] = {
        { FILE_UNRECOGNISED, nullptr, nullptr },
        { FILE_REFUSED, nullptr, nullptr },
        { FILE_WRONG_MODEL, nullptr, nullptr },
        { FILE_PRESET, c (cancelled), c (presetComplete) },
        { FILE_PRESET_BANK, c (presetsCancelled), c (complete) },
        { FILE_ALL_PRESET_BANKS, c (presetsCancelled), c (complete) },
        { FILE_FACTORY_PRESET_BANKS, c (cancelled), c (complete) },
        { FILE_CAB, c (cancelled), c (complete) },
        { FILE_CAB_BANK, c (cabsCancelled), c (complete) },
        { FILE_ALL_CAB_BANKS, c (cancelled), c (complete) },
        { FILE_SYSTEM, c (systemCancelled), c (systemComplete) },
        { FILE_FIRMWARE, c (firmwareCancelled), nullptr },
        { FILE_IMAGE_6D, c (firmwareCancelled), c (imageComplete) },
        { FILE_KP_FIRMWARE, c (kpCancelled), c (kpComplete) },
        { FILE_VELKOR_CAB, c (firmwareCancelled), nullptr },
        { FILE_NAM_MODEL, c (cancelled), nullptr },
        { FILE_NAM_BANK, c (cancelled), nullptr },
    };

    KindedDevice device;
    device.init (tq5, firmware (12, 0), SystemInfo());
    device.setFileName ("Lead");
    for (const auto& k : cases)
    {
        device.setKind (k.kind);
        juce::String text ("untouched");
        EXPECT_EQ (device.transferCancelledText (text), k.cancelled != nullptr) << k.kind;
        EXPECT_EQ (text, k.cancelled != nullptr ? juce::String (juce::CharPointer_UTF8 (k.cancelled)) : "untouched") << k.kind;
        text = "untouched";
        EXPECT_EQ (device.transferCompleteText (text), k.complete != nullptr) << k.kind;
        EXPECT_EQ (text, k.complete != nullptr ? juce::String (juce::CharPointer_UTF8 (k.complete)) : "untouched") << k.kind;
    }
}

TEST (TQ5DeviceTexts, FirmwareEndsWithTheInstallTextAndAPresetFileWithItsName)
{
    TQ5Device device;
    device.init (tq5, firmware (12, 0), SystemInfo());
    juce::String error, text;
    ASSERT_EQ (device.validateFile (headers (tq5, 0x7D, 1), error), FILE_FIRMWARE);
    device.setFileName ("TQ5 12.01");
    EXPECT_FALSE (device.transferCompleteText (text));
    ASSERT_TRUE (device.installFinishedText (text));
    EXPECT_EQ (text, "[[heading]]TRANSFER COMPLETE\n\n{{The file was sent successfully}}\nTQ5 12.01"
                     "\n\nYour TQ5 will continue the installation.\n\n[[action]]When your TQ5 shows UPDATE COMPLETE,\n"
                     "follow the on-screen instructions.");

    ASSERT_EQ (device.validateFile (headers (tq5, 0x77, 1), error), FILE_PRESET);
    text = "untouched";
    EXPECT_FALSE (device.installFinishedText (text));
    EXPECT_EQ (text, "untouched");
    device.setFileName ({});
    EXPECT_EQ (device.fileSentText(), "{{The file was sent successfully}}");
    ASSERT_TRUE (device.transferCompleteText (text));
    EXPECT_EQ (text, "[[heading]]TRANSFER COMPLETE\n\n{{The file was sent successfully}}"
                     "\n\n[[action]]Save the preset on your TQ5 if you want to keep it.");
}

TEST (TQ5DeviceTexts, TheUnitIsNamedFromTheModelTableAndNothingIsSentOnConnectOrClose)
{
    TQ5Device device;
    device.init (tq5, firmware (12, 0), SystemInfo());
    EXPECT_EQ (device.deviceDisplayName(), "TQ5");
    device.init (99, firmware (12, 0, 99), SystemInfo());
    EXPECT_EQ (device.deviceDisplayName(), "");

    juce::MidiMessage out (0x90, 60, 100);
    device.getClosingMessage (1, out);
    EXPECT_TRUE (out.isSysEx());
    EXPECT_EQ (out.getSysExDataSize(), 0);
    out = juce::MidiMessage (0x90, 60, 100);
    device.getConnectMessage (firmware (12, 0), out);
    EXPECT_TRUE (out.isSysEx());
    EXPECT_EQ (out.getSysExDataSize(), 0);
}
} // namespace
