/*
 * Judges a unit's firmware against a table of minimum versions, one row per model. The tests run
 * from the least known to the most: version unread, model not listed, firmware too old. Each
 * failure returns its own title and message, and only a listed model with new enough firmware sets
 * compatible.
 */
#include "app/FirmwareCompatibility.h"

#include "device/link/messages/DeviceModels.h"
#include "platform/AlertService.h"
#include "platform/ProgramVersion.h"

juce::String editorVersionText()
{
    return platform::programName() + " version " + platform::ProgramVersion::current().toText();
}

FirmwareVerdict checkFirmwareCompatibility (bool versionRead, const DeviceInfo& info,
                                            const DeviceModelRequirement* requirements)
{
    FirmwareVerdict verdict;
    const auto editor = editorVersionText();

    if (! versionRead)
    {
        verdict.title = "Unknown device";
        verdict.message = "The version information could not be queried.";
        return verdict;
    }

    const DeviceModelRequirement* row = nullptr;
    // A row with model -1 ends the table, so every table needs one. The first row for a model
    // wins, and a null table counts as empty.
    for (auto* r = requirements; r != nullptr && r->model != -1; ++r)
        if (r->model == (int) info.model)
        {
            row = r;
            break;
        }

    if (row == nullptr)
    {
        // Another model: its firmware is not what is wrong.
        verdict.titleTextId = 131;
        verdict.messageTextId = 132;
        verdict.title = "Unsupported Device";
        verdict.message = juce::String ("The connected device is not a model that %s supports.").replace ("%s", editor);
        return verdict;
    }

    const auto major = (juce::int64) info.firmwareMajor;
    // The minor number counts only when the majors are equal. With a minimum of 12.1, 13.0 and
    // 12.1 pass but 12.0 fails.
    if (major > row->firmwareMajor || (major == row->firmwareMajor && (juce::int64) info.firmwareMinor >= row->firmwareMinor))
    {
        verdict.compatible = true;
        return verdict;
    }

    // A made-up unit carrying the minimum version, so the formatter words the requirement for the
    // same model.
    DeviceInfo required;
    required.model = info.model;
    required.firmwareMajor = (juce::uint32) row->firmwareMajor;
    required.firmwareMinor = (juce::uint32) row->firmwareMinor;
    juce::String name, version;
    formatDeviceNameAndVersion (required, name, version);

    verdict.title = "Incompatible Firmware Version";
    verdict.message = editor + " requires " + name + " firmware version " + version
                      + " or later.\nPlease update the connected device.";
    return verdict;
}
