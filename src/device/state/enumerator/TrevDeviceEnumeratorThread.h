#pragma once

#include "device/link/enumerator/DeviceEnumeratorThread.h"
#include "device/state/panels/QvComponentComm.h"

/**
    The device family's probe thread: the link's DeviceEnumeratorThread that
    also asks every unit it finds for its name, through the request/reply
    mix-in's command codec.

    The name is the text of the global block's parameter 1334 (command 26,
    or command 0 for a model outside 16 to 18), asked with a 3,000 ms
    time-out and waited for in the thread's steps. A reply with status 0
    gives the name: at most 31 of its first 32 payload bytes, every byte
    above 0x7F shown as a blank. Any other status, or no reply, gives none.

    It lives in the state layer because the mix-in does; the thread uses
    only its own codec and model byte, never the mix-in's request list,
    which belongs to the message thread. Owned by the dialog
    (TrevDeviceEnumerator); the transport is the application's, given when
    constructed.
*/
class TrevDeviceEnumeratorThread : public DeviceEnumeratorThread,
                                   public QvComponentComm
{
public:
    static constexpr int nameTimeoutMs = 3000;
    static constexpr int nameLength = 31;

    explicit TrevDeviceEnumeratorThread (MidiProcessing* link);
    ~TrevDeviceEnumeratorThread() override;

    /** The name a reply payload gives: the first min (length, 32) bytes, cut
        to 31 characters, bytes above 0x7F as blanks, ending at the first
        zero byte. */
    static juce::String unitNameFromPayload (const juce::uint8* payload, int length);

protected:
    void queryUnitName (juce::uint8 model, juce::String& name) override;
};
