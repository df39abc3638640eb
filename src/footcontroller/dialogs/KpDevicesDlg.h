#pragma once

#include "footcontroller/dialogs/KpPageDialog.h"

/**
    The connected controllers ("KP Edit: Devices"): for the unit and two foot
    controllers the current and start-up layout and view, the mirroring and
    the controller's firmware version, built at each opening from the variant
    "Devices" of the foot-controller layouts for the firmware the device
    manager knows at that moment. The panel is 573 x 240 when the skin gives
    no size.

    The versions (block 199, 5594-5597) are asked as integers (command 27)
    and shown as "(not connected)" for 0, else "Version %d.%0.2d" from bits
    8-13 and 0-7, with " beta" for bit 14; the other controls are asked with
    their texts (26). Message thread only.
*/
class KpDevicesDlg : public KpPageDialog
{
public:
    static constexpr int defaultWidth = 573, defaultHeight = 240;
    static constexpr juce::uint16 firstVersion = 5594, lastVersion = 5597;

    explicit KpDevicesDlg (const KpDialogServices& services);

    /** Opens for the unit of that model byte. */
    void open (juce::uint8 model);

    /** The text a controller's version value is shown as. */
    static juce::String versionText (juce::int32 value);

    void onParameterInteger (const ParamValue& v) override;

private:
    static bool isVersion (juce::uint16 block, juce::uint16 parameter) noexcept
    {
        return block == footControllerBlock && parameter >= firstVersion && parameter <= lastVersion;
    }
    void requestValue (VYXEffectParam& control) override;
    void showReply (const ParamValue& v) override;
};
