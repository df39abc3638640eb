#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/**
    A bounded list of status notes, kept by the family's base layer (hence
    the `VYX` name, shared by every unit's transport): the
    messages the older models' reply matcher records (such as 0x0D, 0x10,
    0x21, which announce a change on the unit rather than answer a request).

    MidiProcessing owns one. It opens no audio device: it is only the place
    those notes are kept, each with its opcode and the message as received,
    under a lock of its own. Nothing in the program acts on them; the list is
    bounded so that a chatty unit cannot grow it without end. Any thread.
*/
class VYXAudioDeviceManager
{
public:
    struct StatusNote
    {
        juce::uint8 opcode = 0;
        juce::MemoryBlock message;
    };

    static constexpr size_t maxNotes = 64;

    /** Keeps a note of the message; the oldest note goes when the list is full. */
    void recordStatus (juce::uint8 opcode, const juce::uint8* data, int size);

    std::vector<StatusNote> getNotes() const;
    void clearNotes();

private:
    mutable juce::CriticalSection notesLock;
    std::vector<StatusNote> notes;
};
