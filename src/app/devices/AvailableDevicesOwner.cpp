/*
 * Listens to the dialog from construction to destruction and turns each change message into one
 * call on the target. The dialog must outlive this object, because the destructor still
 * deregisters from it.
 */
#include "app/devices/AvailableDevicesOwner.h"

#include "app/commands/TrevCommandTarget.h"
#include "app/devices/DeviceEnumerator.h"
#include "settings/TrevGlobalConfiguration.h"

AvailableDevicesOwner::AvailableDevicesOwner (DeviceEnumerator& d, TrevCommandTarget& t) : dialog (d), target (t)
{
    dialog.addChangeListener (this);
}

AvailableDevicesOwner::~AvailableDevicesOwner()
{
    dialog.removeChangeListener (this);
}

void AvailableDevicesOwner::showAvailableDevices()
{
    // The block comes before the dialog opens, because opening can start a probe that needs the
    // ports.
    if (target.setCommunicationBlocked)
        target.setCommunicationBlocked (true);

    const auto* settings = target.getServices().settings;
    dialog.showAvailableDevices (settings != nullptr ? settings->midiIn : juce::String(),
                                 settings != nullptr ? settings->midiOut : juce::String());
}

bool AvailableDevicesOwner::showDeviceList()
{
    showAvailableDevices();
    return true;
}

void AvailableDevicesOwner::changeListenerCallback (juce::ChangeBroadcaster*)
{
    handleDialogResult();
}

void AvailableDevicesOwner::handleDialogResult()
{
    TrevCommandTarget::DevicesDialogResult result;
    result.code = dialog.getResult();
    // Only a chosen unit has a selection to read; with other codes the names stay empty and the
    // indexes -1.
    if (result.code == DeviceEnumerator::resultChosen)
    {
        juce::int32 inputIndex = -1, outputIndex = -1;
        dialog.getSelection (result.inputName, inputIndex, result.outputName, outputIndex);
        result.inputIndex = inputIndex;
        result.outputIndex = outputIndex;
    }
    target.devicesDialogChanged (result);
}
