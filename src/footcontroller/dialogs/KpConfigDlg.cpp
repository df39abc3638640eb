/*
 * Each opening rereads firmware and model from the device manager before the page is built;
 * without device info, openFor gets 0.0 and the model byte is not touched.
 */
#include "footcontroller/dialogs/KpConfigDlg.h"

#include "device/state/manager/TrevDeviceManager.h"

KpConfigDlg::KpConfigDlg (const KpDialogServices& s)
    : KpPageDialog (s, "KpConfigDlg", "Config", defaultWidth, defaultHeight)
{
}

void KpConfigDlg::open()
{
    major = minor = 0;
    DeviceInfo info;
    if (auto* manager = getServices().deviceManager; manager != nullptr && manager->getDeviceInfo (info, true))
    {
        major = info.firmwareMajor;
        minor = info.firmwareMinor;
        setModelByte ((juce::uint8) info.model);
    }
    openFor (major, minor);
}
