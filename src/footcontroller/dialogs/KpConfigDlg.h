#pragma once

#include "footcontroller/dialogs/KpPageDialog.h"

/**
    The foot-controller configuration ("KP Edit: Config"): the unit's global
    foot-switch settings, built at each opening from the variant "Config" of
    the foot-controller layouts for the firmware the device manager knows
    then (none: 0.0, the entries without a lower bound), so that reopening
    after a firmware change builds the other page. Its controls are block-1
    parameters; it polls their values with texts. Message thread only.
*/
class KpConfigDlg : public KpPageDialog
{
public:
    static constexpr int defaultWidth = 790, defaultHeight = 540;

    explicit KpConfigDlg (const KpDialogServices& services);

    /** Opens for the connected unit (firmware and model from the device manager). */
    void open();

    juce::uint32 getFirmwareMajor() const noexcept { return major; }
    juce::uint32 getFirmwareMinor() const noexcept { return minor; }

private:
    juce::uint32 major = 0, minor = 0;
};
