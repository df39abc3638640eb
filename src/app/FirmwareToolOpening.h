#pragma once

#include "app/MainContentComponent.h"

#include <juce_core/juce_core.h>

class MidiProcessing;

/** The firmware tool as the editor opens it: the factory the content makes
    each opening's session with. The session reads the tool's skin archive
    into a skin manager of its own (none when the archive does not load:
    nothing opens), makes the tool's look-and-feel, one TQ5 descriptor with
    its sheets and backup panel, and the tool's window on the editor's
    transport, with the look on the window only, the editor's open ports
    (by name) kept, and the version the editor carries. When it goes: the
    look off the window, then the window, the look and the descriptor.
    Message thread only. */
MainContentComponent::FirmwareToolFactory makeFirmwareToolFactory (MidiProcessing* midi, juce::MemoryBlock archive);

/** The application's wiring: the content opens the tool made from the
    archive compiled into the program. */
void installFirmwareTool (MainContentComponent& content, MidiProcessing* midi);
