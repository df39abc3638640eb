#include "app/devices/AvailableDevicesOwner.h"

#include "app/devices/DeviceEnumerator.h"
#include "app/settings/GlobalConfiguration.h"

AvailableDevicesOwner::AvailableDevicesOwner (DeviceEnumerator& d, GlobalConfiguration& s, BlockSetter setBlocked)
    : dialog (d), settings (s), blocker (std::move (setBlocked))
{
    dialog.addChangeListener (this);
}

AvailableDevicesOwner::~AvailableDevicesOwner()
{
    dialog.removeChangeListener (this);
}

void AvailableDevicesOwner::setBlocked (bool blocked)
{
    if (blocker)
        blocker (blocked);
}

void AvailableDevicesOwner::showAvailableDevices()
{
    setBlocked (true);
    dialog.showAvailableDevices (settings.midiIn, settings.midiOut);
}

void AvailableDevicesOwner::changeListenerCallback (juce::ChangeBroadcaster*)
{
    handleDialogResult();
}

void AvailableDevicesOwner::handleDialogResult()
{
    switch (dialog.getResult())
    {
        case DeviceEnumerator::resultOpened:
            setBlocked (true);
            break;

        case DeviceEnumerator::resultChosen:
        {
            juce::String inputName, outputName;
            juce::int32 inputIndex = -1, outputIndex = -1;
            dialog.getSelection (inputName, inputIndex, outputName, outputIndex);
            settings.midiIn = inputName;
            settings.midiOut = outputName;
            settings.midiInIndex = inputIndex;
            settings.midiOutIndex = outputIndex;
            settings.openPortsByIndex = true;
            settings.portsChosen = true;
            setBlocked (false);
            break;
        }

        case DeviceEnumerator::resultCancelled:
            setBlocked (false);
            break;

        default:
            break;
    }
}
