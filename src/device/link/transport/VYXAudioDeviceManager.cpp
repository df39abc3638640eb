/*
 * Adds to, copies out and empties the note list, each under notesLock, so a caller of getNotes
 * works on its own copy while other threads go on recording.
 */
#include "device/link/transport/VYXAudioDeviceManager.h"

void VYXAudioDeviceManager::recordStatus (juce::uint8 opcode, const juce::uint8* data, int size)
{
    StatusNote note;
    note.opcode = opcode;
    if (data != nullptr && size > 0)
        note.message.append (data, (size_t) size);

    // Taken only once the note is built, so the message bytes are copied outside the lock.
    const juce::ScopedLock sl (notesLock);
    if (notes.size() >= maxNotes)
        notes.erase (notes.begin());
    notes.push_back (std::move (note));
}

std::vector<VYXAudioDeviceManager::StatusNote> VYXAudioDeviceManager::getNotes() const
{
    const juce::ScopedLock sl (notesLock);
    return notes;
}

void VYXAudioDeviceManager::clearNotes()
{
    const juce::ScopedLock sl (notesLock);
    notes.clear();
}
