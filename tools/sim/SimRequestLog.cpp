/*
 * Turns one logged request into a single line of text for people to read. The line first tells
 * when the request came and what it was, then what became of it; the two lookup functions add
 * names to the numbers where they know them.
 */
#include "sim/SimRequestLog.h"

#include <cstring>

namespace sim
{
namespace
{
// An opcode without a name gives nullptr, and describe then prints the hex number alone.
const char* opcodeName (int opcode)
{
    switch (opcode)
    {
        case 0x00: return "model query";
        case 0x01: return "command";
        case 0x03: return "preset request";
        case 0x04: return "foot controller firmware";
        case 0x08: return "version query";
        case 0x12: return "trigger";
        case 0x19: return "cabinet request";
        case 0x1F: return "block request";
        case 0x43: return "backup request";
        case 0x47: return "system information";
        case 0x51: return "system file header";
        case 0x52: return "system file data";
        case 0x53: return "system file end";
        case 0x5D: return "Velkor cabinet header";
        case 0x5E: return "Velkor cabinet data";
        case 0x5F: return "Velkor cabinet end";
        case 0x6D: return "0x6D image header";
        case 0x6E: return "0x6D image data";
        case 0x6F: return "0x6D image end";
        case 0x74: return "block header";
        case 0x75: return "block data";
        case 0x76: return "block end";
        case 0x77: return "preset header";
        case 0x78: return "preset data";
        case 0x79: return "preset end";
        case 0x7A: return "cabinet header";
        case 0x7B: return "cabinet data";
        case 0x7C: return "cabinet end";
        case 0x7D: return "firmware header";
        case 0x7E: return "firmware data";
        case 0x7F: return "firmware end";
        default: return nullptr;
    }
}

// Command numbers are decimal here, as in the printed line, while opcodes are hexadecimal. An
// unknown command gives nullptr, which describe has to test before adding it to a string.
const char* commandName (juce::uint32 command)
{
    switch (command)
    {
        case 1: return "block state";
        case 9: return "set value";
        case 15: return "clear";
        case 18: return "set bypass";
        case 20: return "toggle bypass";
        case 22: return "set channel";
        case 23: return "get channel";
        case 25: return "get float";
        case 26: return "get text";
        case 27: return "get integer";
        case 28: return "definition";
        case 31: return "value string";
        case 36: return "change scene";
        case 37: return "current scene";
        case 38: return "save preset";
        case 39: return "change preset";
        case 40: return "rename preset";
        case 42: return "preset name";
        case 43: return "scene name";
        case 46: return "status";
        case 48: return "grid position";
        case 50: return "insert block";
        case 51: return "delete block";
        case 56: return "block available";
        case 75: return "cabinet name";
        case 82: return "set normalised";
        default: return nullptr;
    }
}
} // namespace

// Reads the stored bits as a float without converting the number: 0x3F800000 gives 1.0.
float SimRequestLogEntry::valueAsFloat() const noexcept
{
    float f = 0.0f;
    std::memcpy (&f, &value, sizeof (f));
    return f;
}

juce::String SimRequestLogEntry::describe() const
{
    juce::String line;
    line << juce::String (receivedAtMs) << " ms  ";

    // Without the maker's header the other fields are not printed, only the frame's size.
    if (! makerHeader)
        line << "foreign frame of " << (int) bytes.getSize() << " bytes";
    else
    {
        line << "0x" << juce::String::toHexString ((int) opcode).paddedLeft ('0', 2);
        // The generic name "command" is left out for commands, as the command's own number and
        // name follow further on.
        if (auto* name = opcodeName (opcode); name != nullptr && ! isCommand)
            line << " (" << name << ")";
        line << " model " << (int) model;
        if (! checksumOk)
            line << " BAD CHECKSUM";
        // Commands show their payload length, other requests the size of the whole frame. A
        // version query reads "0x08 (version query)", then its model and length.
        if (isCommand)
            line << " cmd " << (int) command << (commandName (command) != nullptr ? juce::String (" (") + commandName (command) + ")" : juce::String())
                 << " blk " << (int) block << " par " << (int) parameter
                 << " val 0x" << juce::String::toHexString ((juce::int64) value).paddedLeft ('0', 8)
                 << " len " << payloadLength;
        else
            line << " len " << (int) bytes.getSize();
    }

    line << " -> ";
    // Lost is tested first, so a request marked both lost and dropped reads "lost". The reply
    // count appears only when neither is set.
    if (lost)
        line << "lost";
    else if (dropped)
        line << "dropped";
    else
        line << replyFrames << (replyFrames == 1 ? " frame" : " frames");
    // The remarks from here on are independent and can follow one another on the same line.
    if (refused)
        line << " (refused)";
    if (outOfRange)
        line << " (out of range)";
    // Limited to frames with the maker's header that arrived but were not handled, so foreign and
    // lost frames are never marked as echoed.
    if (! handled && ! lost && makerHeader)
        line << " (echoed)";
    if (note.isNotEmpty())
        line << "  " << note;
    return line;
}

} // namespace sim
