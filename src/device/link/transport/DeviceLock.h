#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    The inter-process lock that keeps two of the maker's programs from
    talking to the same unit at once.

    The lock is a juce::InterProcessLock named "VYX.<device code in hex>."
    followed by the input port name, a full stop and the output port name
    (each trimmed, spaces turned into hyphens), so every program that builds
    the name the same way shares it. Port names come from the system and on
    some platforms the name becomes a file name, so every character outside
    A-Z, a-z, 0-9, '.', '_' and '-' is written as '-' as well: a name such as
    /dev/ttyUSB0 can never steer where the lock file is made.

    Each caller keeps its own DeviceLockHolder (the main window shows the
    refusal, the firmware tool stays silent). A holder in this process that
    asks for a name another holder here already holds is refused just as
    another program would be. Message thread.
*/
class DeviceLockHolder
{
public:
    DeviceLockHolder() = default;
    ~DeviceLockHolder();

    bool isHeld() const noexcept { return lock != nullptr; }
    const juce::String& getLockName() const noexcept { return name; }

private:
    friend bool acquireDeviceLock (DeviceLockHolder&, int, const juce::String&, const juce::String&, bool);
    friend void releaseDeviceLock (DeviceLockHolder&);

    std::unique_ptr<juce::InterProcessLock> lock;
    juce::String name;

    JUCE_DECLARE_NON_COPYABLE (DeviceLockHolder)
};

/** The lock name for a device code (low 16 bits) and two port names. */
juce::String deviceLockName (int deviceCode, const juce::String& inputName, const juce::String& outputName);

/** The text of the refusal box. */
juce::String deviceLockRefusalText();

/** Releases what the holder holds, then takes the lock without waiting. On
    refusal the holder holds nothing and, when showRefusal is set, an
    information box with deviceLockRefusalText() is posted (it does not block
    the caller). */
bool acquireDeviceLock (DeviceLockHolder& holder, int deviceCode, const juce::String& inputName,
                        const juce::String& outputName, bool showRefusal);

/** Leaves and deletes a held lock; nothing when none is held. */
void releaseDeviceLock (DeviceLockHolder& holder);
