#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

class MidiPortHolder;

/**
    The MIDI input callback handed to every MIDI input the port holder opens,
    and embedded in the serial carrier: each complete message goes to the
    owning holder's received buffer. Called on JUCE's MIDI input thread or on
    the serial thread.
*/
class VYXMidiInputCallback : public juce::MidiInputCallback
{
public:
    explicit VYXMidiInputCallback (MidiPortHolder* owner = nullptr) : owner (owner) {}

    void setOwner (MidiPortHolder* newOwner) noexcept { owner = newOwner; }

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    /** A message the serial carrier assembled, on the serial thread. */
    void handleCarrierMessage (const juce::MidiMessage& message);

    /** JUCE hands complete SysEx messages to handleIncomingMidiMessage; the
        pieces are of no use here. */
    void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) override {}

private:
    MidiPortHolder* owner;
};
