/*
 * Runs checkFirmwareCompatibility over a table of models and versions and compares the verdict,
 * message and title with exact texts. It then checks the answer given when no device information
 * was obtained, and the version text that the messages embed.
 */
#include "app/FirmwareCompatibility.h"
#include "app/TrevApplication.h"

#include <gtest/gtest.h>

TEST (FirmwareCompatibility, ComparesTheMajorNumberAsReportedAgainstTheModelsRow)
{
    struct Case
    {
        int model, major, minor;
        bool compatible;
        const char* message;
    };
    // The 0.99 row fails although its minor number is high, because the major number 0 is below
    // the required 1. The model 16 row fails at 12.0, so a high version does not make up for
    // another model.
    const Case cases[] = {
        { 17, 1, 0, true, "" },
        { 17, 12, 3, true, "" },
        { 17, 0x40 + 0, 0, true, "" },   // a beta build counts as newer than every release
        { 17, 0, 99, false, "TQ5-Edit version 1.07.18 requires TQ5 firmware version 1.00 or later.\nPlease update the connected device." },
        { 16, 12, 0, false, "The connected device is not a model that TQ5-Edit version 1.07.18 supports." },
    };
    for (const auto& c : cases)
    {
        DeviceInfo info;
        info.model = (juce::uint8) c.model;
        info.firmwareMajor = (juce::uint32) c.major;
        info.firmwareMinor = (juce::uint32) c.minor;
        const auto verdict = checkFirmwareCompatibility (true, info, firmwareRequirement);
        EXPECT_EQ (verdict.compatible, c.compatible) << c.model << " " << c.major << "." << c.minor;
        EXPECT_EQ (verdict.message, c.message) << c.model << " " << c.major << "." << c.minor;
        EXPECT_EQ (verdict.title, c.compatible ? "" : c.model == 17 ? "Incompatible Firmware Version" : "Unsupported Device");
    }

    // With false as first argument the empty DeviceInfo is reported as unknown, not as an
    // unsupported model.
    const auto unknown = checkFirmwareCompatibility (false, {}, firmwareRequirement);
    EXPECT_FALSE (unknown.compatible);
    EXPECT_EQ (unknown.title, "Unknown device");
    EXPECT_EQ (unknown.message, "The version information could not be queried.");
    EXPECT_EQ (editorVersionText(), "TQ5-Edit version 1.07.18");
}
