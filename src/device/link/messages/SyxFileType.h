#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/TransactionReplies.h"

#include <juce_core/juce_core.h>

/*  What a `.syx` file holds, told from its messages before it is opened,
    imported or sent, and the reading of preset-bundle files into their dumps.

    The classifier counts the messages of the file's own model by kind and
    never fails: anything it cannot place (a preset mixed with cabinet
    messages, a NAM model with firmware messages) is SYX_UNKNOWN. Pure
    functions on the caller's bytes; any thread.
*/
enum SyxFileType : int
{
    SYX_UNKNOWN = 0,
    SYX_CAB = 1,
    SYX_CAB_BANK = 2,
    SYX_PRESET = 3,
    SYX_PRESET_BANK = 4,
    SYX_SYSTEM = 5,
    SYX_PRESET_BUNDLE = 6,
    SYX_PRESET_BUNDLE_BANK = 7,
    SYX_FIRMWARE = 8,
    SYX_NAM_MODEL = 9,
    SYX_NAM_MODEL_BANK = 10,
    SYX_DYNAMIC_CAB = 11,
};

/** "Cab File", "Preset File" ...; "<unknown file type>" for 0 or a value out of range. */
juce::String syxFileTypeText (int type);

SyxFileType classifySyxFile (const juce::MemoryBlock& image);

/** "Device:        <model name>\nFile Type:    <type text>". */
void describeSyxFile (const juce::MemoryBlock& image, juce::String& text);

/** Cuts the replies of a bundle-header request into dumps: the bundle header's
    two bytes, then one block per preset or cab dump (header first). False on
    an incomplete transaction, a foreign opcode or an unreadable cab header;
    the caller then empties the list. */
bool splitBundleReplies (const TransactionReplies& transaction, BundleHeaderBytes& header,
                         juce::OwnedArray<juce::MemoryBlock>& dumps);

template <typename Transaction>
bool splitBundleReplies (Transaction* transaction, BundleHeaderBytes& header, juce::OwnedArray<juce::MemoryBlock>& dumps)
{
    return transaction != nullptr && splitBundleReplies (TransactionReplies::of (*transaction), header, dumps);
}

/** A preset-bundle file of the given model into its dumps (see
    splitBundleReplies); the list is emptied on failure. */
bool decodeBundleFile (const juce::MemoryBlock& image, juce::uint8 model, juce::OwnedArray<juce::MemoryBlock>& dumps);

/** Why cutPresetRuns refused an image. */
enum class PresetRunFault
{
    none,
    damaged,   // a message with a wrong checksum, a byte of 0x80 or above before its F7, or no F7;
               // stray bytes inside a run; a header too short for its fields; or a run whose data
               // messages do not number what its header's value count needs
    foreign,   // a message inside or after the preset runs that is no header, data or end of the model
    noPreset   // no header of the model at all, or a run without its end
};

/** The preset dumps of an image of the given model, each exactly the
    messages of one run: its header (0x77), as many data messages (0x78) as
    its value count needs at the model's capacity, and its end (0x79), and
    nothing else. Every message of the image, also before the first header,
    must be sound (F0, bytes below 0x80, its checksum, F7); from the first
    header on, each message must belong to a run of the model. Bytes outside
    messages are dropped. On a fault the list is emptied and the fault given. */
PresetRunFault cutPresetRuns (const juce::MemoryBlock& image, juce::uint8 model,
                              juce::OwnedArray<juce::MemoryBlock>& dumps);
