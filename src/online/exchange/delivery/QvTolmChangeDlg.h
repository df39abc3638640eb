#pragma once

#include "online/exchange/browser/TolmChange.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DeviceCabSource;
class PickerWindowComponent;
class TrevControlManager;
class TrevDeviceManager;

/** The exchange browser of this unit's family: it hands a downloaded preset
    or cab to the unit through the device manager's named operations.

    A preset goes to the edit buffer ("Paste Preset" to 127, 127) when
    auditioned, else to the location the user picks in the preset picker
    ("Paste Preset" there, "Change Preset" to it, "Refresh Preset Names").
    A cab goes to the scratchpad chosen in the details pane when auditioned,
    else to the user slot picked in the cab picker ("Import User Cab").

    Before anything is queued a download must be what the unit takes: a
    preset the editor would open as a preset file for the connected model
    (with that rule's refusal text), a cab whose transfer reassembles into a
    block of at least 2,048 bytes. Whatever is refused or not queued tells
    the user and leaves the browser enabled; an audition that was queued
    keeps it disabled until the unit reports the operation's end (event 44
    or 82), or until the operation ends without it (a failure, a lost unit).

    The picker is a hidden child covering the dialog (skin section
    "PickerWindowTolmChange"). The dialog listens to the device manager only
    while shown. Message thread only.
*/
class QvTolmChangeDlg : public TolmChange,
                        private juce::Timer
{
public:
    /** What the dialog delivers through; either may be absent (nothing is
        then delivered, or no badge is drawn). Not owned. */
    struct Managers
    {
        TrevDeviceManager* deviceManager = nullptr;
        TrevControlManager* controlManager = nullptr;
    };

    QvTolmChangeDlg (SkinManager* skin, GlobalConfiguration* settings, juce::int32 familyArgument,
                     const Managers& managers);
    ~QvTolmChangeDlg() override;

    void close() override;
    void reset (bool full) override;
    void setShown (bool shown) override;
    void sendPresetToDevice (const juce::MemoryBlock& file, bool audition) override;
    void sendCabToDevice (const juce::MemoryBlock& file, bool audition, juce::uint16 scratchpad) override;

    /** Reassembles the cab of the file and queues its import into the bank
        and slot; false, told to the user, when nothing was queued. */
    bool deliverCab (int bank, int slot, const juce::MemoryBlock& file);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The smallest cab block the unit takes. */
    static constexpr size_t minimumCabBytes = 2048;
    static constexpr juce::uint32 emptySlotColour = 0xff666666;
    static const char* presetNotSentText() { return "The preset could not be sent to the TQ5."; }
    static const char* cabNotSentText() { return "The cab could not be sent to the TQ5."; }

    bool isPresetDeliveryPending() const noexcept { return presetDeliveryPending; }
    bool isCabDeliveryPending() const noexcept { return cabDeliveryPending; }
    const juce::MemoryBlock& getPresetData() const noexcept { return presetData; }
    const juce::MemoryBlock& getCabData() const noexcept { return cabData; }
    PickerWindowComponent* getPicker() const noexcept { return picker.get(); }
    TrevDeviceManager* getDeviceManager() const noexcept { return deviceManager; }

private:
    /** Why the file cannot go to the unit as a preset; empty when it can. */
    juce::String checkPreset (const juce::MemoryBlock& file) const;
    /** The cab block of a transfer, when it is one the unit takes. */
    static bool reassembleCab (const juce::MemoryBlock& file, juce::MemoryBlock& block);
    void showPresetLocationPicker();
    void showCabSlotPicker();
    void hidePickerExtras();
    void takePickerResult();
    void savePresetTo (int value);
    void saveCabTo (int value);
    bool isUserCabBank (int bank) const;
    /** Enables the browser again and says why nothing went to the unit. */
    void refuseDelivery (const juce::String& message);
    void takeDeviceEvent();
    /** Ends the wait for an operation that is no longer queued when its
        event never came (a failure, the unit gone). */
    void timerCallback() override;
    void watchPendingDeliveries();

    TrevDeviceManager* deviceManager = nullptr;
    TrevControlManager* controlManager = nullptr;
    std::unique_ptr<DeviceCabSource> cabSource;
    std::unique_ptr<PickerWindowComponent> picker;
    bool presetDeliveryPending = false;
    bool cabDeliveryPending = false;
    bool listening = false;
    juce::MemoryBlock presetData, cabData;

    JUCE_DECLARE_NON_COPYABLE (QvTolmChangeDlg)
};
