#include "sim/SimRequestLog.h"

#include <cstring>

namespace sim
{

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

    if (! makerHeader)
        line << "foreign frame of " << (int) bytes.getSize() << " bytes";
    else
    {
        line << "0x" << juce::String::toHexString ((int) opcode).paddedLeft ('0', 2) << " model " << (int) model;
        if (! checksumOk)
            line << " BAD CHECKSUM";
        if (isCommand)
            line << " cmd " << (int) command << " blk " << (int) block << " par " << (int) parameter
                 << " val 0x" << juce::String::toHexString ((juce::int64) value).paddedLeft ('0', 8)
                 << " len " << payloadLength;
        else
            line << " len " << (int) bytes.getSize();
    }

    line << " -> ";
    if (dropped)
        line << "dropped";
    else
        line << replyFrames << (replyFrames == 1 ? " frame" : " frames");
    if (refused)
        line << " (refused)";
    if (! handled && makerHeader)
        line << " (echoed)";
    if (note.isNotEmpty())
        line << "  " << note;
    return line;
}

} // namespace sim
