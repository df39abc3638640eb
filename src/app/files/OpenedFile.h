#pragma once

#include "device/link/messages/SyxFileType.h"

#include <juce_core/juce_core.h>

class LanguageFile;

/*  What a file opened or dropped on the editor is, told before any dialog:
    its extension, its size, for a dump file the kind of its messages and
    whether its model fits the connected unit, and for a preset or bank file
    the preset dumps cut out of it.

    Pure functions (recogniseOpenedFile reads the file); any thread.
*/
namespace openedfile
{
/** No preset bank, bundle or firmware comes near this; a larger file is
    refused before a byte of it is read. */
constexpr juce::int64 maxOpenedFileBytes = (juce::int64) 64 * 1024 * 1024;

/** Where the file goes. */
enum class Destination
{
    refused,          // the message says why
    parameterScript,  // a well-formed PARAM_IMPORT_SCRIPT for the effect editor
    presetBundle,     // a ".vyxBundle" for the bundle import dialog
    presetDumps,      // one or more preset dumps for the edit buffer or the bank picker
    firmwareTool      // firmware or a dynamic cab of the connected model (asked first)
};

struct Verdict
{
    Destination destination = Destination::refused;
    /** The refusal text, already in the user's language (never empty for a refusal). */
    juce::String message;
    SyxFileType type = SYX_UNKNOWN;
    /** Byte 4 of a file that begins with the device header; 0 otherwise. */
    juce::uint8 fileModel = 0;
    /** The preset dumps, each beginning with its 0x77 header message. */
    juce::OwnedArray<juce::MemoryBlock> dumps;
};

/** The file's extension (".xml"), in lower case; empty when the name has no
    dot (a dot in a folder name is no extension). */
juce::String extensionOf (const juce::File& file);

/** Byte 4 when the image is at least 6 bytes and begins F0 00 01 74; else 0. */
juce::uint8 fileModelOf (const juce::MemoryBlock& image) noexcept;

/** Whether a unit of the connected model takes dumps of the file model. */
bool acceptsFileModel (int connectedModel, int fileModel) noexcept;

/** A parameter script must parse as XML through GuardedXml and have the
    root PARAM_IMPORT_SCRIPT; false with the reason otherwise. */
bool checkParameterScript (const juce::MemoryBlock& bytes, juce::String& reason);

/** Decides on the bytes of a file with this extension (lower case, with
    its dot) for a unit of the connected model. The language file may be
    null (built-in texts). A preset or bank file goes on only as its preset
    runs (cutPresetRuns): one with a damaged message, or with any other
    message among its presets, is refused with a text naming the file. */
void recogniseBytes (const juce::String& extension, const juce::MemoryBlock& bytes, int connectedModel,
                     const LanguageFile* language, Verdict& verdict, const juce::File& file = {});

/** As recogniseBytes for a file on disk: a file above maxOpenedFileBytes is
    refused unread, a file that cannot be read gives "Unable to locate
    file: " and its full path. */
void recogniseOpenedFile (const juce::File& file, int connectedModel, const LanguageFile* language, Verdict& verdict);

/** "Unable to import.\nThe selected file contains data for the <model name> ..." */
juce::String wrongModelText (int fileModel, const LanguageFile* language);
/** The fallback of every refusal without a text of its own. */
juce::String invalidFileText (const LanguageFile* language);
} // namespace openedfile
