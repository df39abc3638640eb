/*
 * Fills one About record from the program's version, build-time macros, the skin and the connected
 * unit. Each source is optional past the version: a link that is not a web address, a skin without
 * a logo or an absent unit just leaves its part of the record unfilled.
 */
#include "app/EditorAboutBox.h"

#include "device/link/messages/DeviceModels.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "platform/ProgramVersion.h"
#include "skin/SkinManager.h"

#ifndef TQ5_ABOUT_NOTICE
 #define TQ5_ABOUT_NOTICE "Copyright %YEAR% the TQ5-Edit developers"
#endif
#ifndef TQ5_PRODUCT_LINK_TEXT
 #define TQ5_PRODUCT_LINK_TEXT ""
#endif
#ifndef TQ5_PRODUCT_LINK_URL
 #define TQ5_PRODUCT_LINK_URL ""
#endif

juce::String editorAboutNotice (int year)
{
    return juce::String (juce::CharPointer_UTF8 (TQ5_ABOUT_NOTICE)).replace ("%YEAR%", juce::String (year));
}

AboutBoxInfo makeEditorAboutBoxInfo (const TrevDeviceManager* deviceManager, const SkinManager* skinManager)
{
    AboutBoxInfo info;
    info.productName = platform::programName();
    info.nameLine = "Version " + platform::ProgramVersion::current().toText();
    info.footer = editorAboutNotice (juce::Time::getCurrentTime().getYear());
    info.linkText = juce::CharPointer_UTF8 (TQ5_PRODUCT_LINK_TEXT);
    info.linkTarget = juce::CharPointer_UTF8 (TQ5_PRODUCT_LINK_URL);

    // Only a web link is ever opened.
    if (! info.linkTarget.startsWithIgnoreCase ("https://") && ! info.linkTarget.startsWithIgnoreCase ("http://"))
    {
        // The text goes along with the target, so no label is left without a link; the default
        // empty macros end here too.
        info.linkText.clear();
        info.linkTarget.clear();
    }

    info.invertLogo = true;
    info.logoScale = 1.0f;

    // The skin names its image as text, while findImage is asked by that name's 64-bit hash.
    if (skinManager != nullptr && skinManager->getSkinXml() != nullptr)
        if (const auto* dialog = skinManager->getSkinXml()->getChildByName ("GenericDialog"))
            if (const auto name = dialog->getStringAttribute ("imageLogo"); name.isNotEmpty())
                info.logo = skinManager->findImage (name.hashCode64());

    DeviceInfo device;

    if (deviceManager != nullptr && deviceManager->isConnected() && deviceManager->getDeviceInfo (device))
    {
        info.deviceValid = true;
        info.deviceName = deviceModelName (device.model);
        info.firmwareMajor = (int) device.firmwareMajor;
        info.firmwareMinor = (int) device.firmwareMinor;
        // The unit's USB-firmware and FPGA versions are not read yet: their
        // lines stay out while it is connected.
    }

    return info;
}
