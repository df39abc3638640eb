/*
 * Shows controller states on the page built for the connected firmware, or for 0.0 without device
 * info. Version parameters take their own path: they are requested as integers, and showReply adds
 * the readable text before the base class displays them.
 */
#include "footcontroller/dialogs/KpDevicesDlg.h"

#include "device/state/manager/TrevDeviceManager.h"
#include "widgets/VYXEffectParam.h"

KpDevicesDlg::KpDevicesDlg (const KpDialogServices& s)
    : KpPageDialog (s, "KpDevicesDlg", "Devices", defaultWidth, defaultHeight)
{
}

void KpDevicesDlg::open (juce::uint8 model)
{
    setModelByte (model);
    juce::uint32 major = 0, minor = 0;
    DeviceInfo info;
    if (auto* manager = getServices().deviceManager; manager != nullptr && manager->getDeviceInfo (info, true))
    {
        major = info.firmwareMajor;
        minor = info.firmwareMinor;
    }
    openFor (major, minor);
}

juce::String KpDevicesDlg::versionText (juce::int32 value)
{
    if (value == 0)
        return "(not connected)";
    juce::String text;
    // 0x4105 has 0x41 as its upper byte; masking with 0x3F leaves 1, the low byte gives "05", and
    // bit 14 adds the suffix: "Version 1.05 beta".
    text << "Version " << ((value >> 8) & 0x3F) << "." << juce::String (value & 0xFF).paddedLeft ('0', 2);
    if ((value & 0x4000) != 0)
        text << " beta";
    return text;
}

void KpDevicesDlg::requestValue (VYXEffectParam& control)
{
    if (isVersion (control.getBlockId(), control.getParameterId()))
        requestParameterValue (control.getBlockId(), control.getParameterId());
    else
        requestParameterText (control.getBlockId(), control.getParameterId());
}

void KpDevicesDlg::onParameterInteger (const ParamValue& v)
{
    showReply (v);
}

void KpDevicesDlg::showReply (const ParamValue& v)
{
    if (! isVersion (v.blockId, v.parameterId))
    {
        KpPageDialog::showReply (v);
        return;
    }
    // The reply is constant, so the text goes into a copy.
    auto shown = v;
    shown.displayText = versionText (v.intValue);
    KpPageDialog::showReply (shown);
}
