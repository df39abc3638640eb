#include "firmware_tool/vqDevice.h"

#include "device/link/messages/DeviceModels.h"

juce::String deviceFamilyName (const juce::String& name, juce::uint8)
{
    return name;
}

juce::String programmingText (const juce::String& deviceName)
{
    return juce::String (juce::CharPointer_UTF8 ("Please wait \xe2\x80\x94 the ")) + deviceName
           + juce::String (juce::CharPointer_UTF8 (" is programming the new firmware\xe2\x80\xa6"));
}

//==============================================================================
void vqDevice::getClosingMessage (int, juce::MidiMessage& out)
{
    out = juce::MidiMessage();
}

void vqDevice::getConnectMessage (const DeviceInfo&, juce::MidiMessage& out)
{
    out = juce::MidiMessage();
}

void vqDevice::handleReply (SysExTransaction*)
{
}

void vqDevice::loadSkin (SkinManager*)
{
}

void vqDevice::init (juce::uint8 model, const DeviceInfo& info, const SystemInfo& sysInfo)
{
    connectedModel = model;
    deviceInfo = info;
    systemInfo = sysInfo;
}

//==============================================================================
juce::String vqDevice::fileSentText() const
{
    juce::String text ("{{The file was sent successfully}}");
    if (fileName.isNotEmpty())
        text << "\n" << fileName;
    return text;
}

juce::String vqDevice::deviceDisplayName() const
{
    const auto name = deviceModelName (connectedModel);
    return name.isEmpty() ? juce::String() : deviceFamilyName (name, connectedModel);
}

juce::String vqDevice::cancelledAction (const juce::String& x) const
{
    switch (fileKind)
    {
        case FILE_PRESET_BANK:
        case FILE_ALL_PRESET_BANKS:   return "Some presets on your " + x + " have already been overwritten.";
        case FILE_CAB_BANK:           return "Some cabs on your " + x + " have already been overwritten.";
        case FILE_SYSTEM:             return "Reboot your " + x + " before restoring the system file again.";
        case FILE_KP_FIRMWARE:        return "Reboot the connected foot controller before trying the update again.";
        case FILE_FIRMWARE:
        case FILE_IMAGE_6D:
        case FILE_VELKOR_CAB:         return "Reboot your " + x + " before trying the update again.";
        default:                      return {};
    }
}

juce::String vqDevice::completeAction (const juce::String& x) const
{
    switch (fileKind)
    {
        case FILE_PRESET:       return "Save the preset on your " + x + " if you want to keep it.";
        case FILE_SYSTEM:       return "Reboot your " + x + " to apply the restored settings.";
        case FILE_IMAGE_6D:     return "Reboot your " + x + " to apply the changes.";
        case FILE_KP_FIRMWARE:  return "Reboot the connected foot controller.";
        default:                return {};
    }
}

bool vqDevice::transferCancelledText (juce::String& out)
{
    if (fileKind < FILE_PRESET || fileKind > FILE_NAM_BANK)
        return false;
    out = "[[heading]]TRANSFER CANCELLED";
    const auto action = cancelledAction (deviceDisplayName());
    if (action.isNotEmpty())
        out << "\n\n[[action]]" << action;
    return true;
}

bool vqDevice::transferInterruptedText (juce::String& out)
{
    if (fileKind < FILE_PRESET || fileKind > FILE_NAM_BANK)
        return false;
    const auto unitName = deviceDisplayName();
    out = "[[heading]]TRANSFER INTERRUPTED\n\nThe connection to your " + unitName
          + " was lost before it confirmed the transfer.";
    const auto action = cancelledAction (unitName);
    if (action.isNotEmpty())
        out << "\n\n[[action]]" << action;
    return true;
}

bool vqDevice::transferCompleteText (juce::String& out)
{
    const bool hasText = (fileKind >= FILE_PRESET && fileKind <= FILE_SYSTEM)
                         || fileKind == FILE_IMAGE_6D || fileKind == FILE_KP_FIRMWARE;
    if (! hasText)
        return false;
    out = "[[heading]]TRANSFER COMPLETE\n\n" + fileSentText();
    const auto action = completeAction (deviceDisplayName());
    if (action.isNotEmpty())
        out << "\n\n[[action]]" << action;
    return true;
}

bool vqDevice::installFinishedText (juce::String& out)
{
    if (fileKind != FILE_FIRMWARE && fileKind != FILE_VELKOR_CAB)
        return false;
    const auto x = deviceDisplayName();
    out = "[[heading]]TRANSFER COMPLETE\n\n" + fileSentText()
          + "\n\nYour " + x + " will continue the installation."
          + "\n\n[[action]]When your " + x + " shows UPDATE COMPLETE,\nfollow the on-screen instructions.";
    return true;
}

juce::String vqDevice::resultText (int code)
{
    return deviceResultText (code);
}

//==============================================================================
bool vqDevice::supportsModel (juce::uint8 model) const
{
    for (const auto& entry : entries)
        if (entry.model == model)
            return true;
    return false;
}

void vqDevice::addEntry (const DeviceEntry& entry)
{
    if (! supportsModel (entry.model))
        entries.push_back (entry);
}
