/*
 * Builds numbered name lists in memory as text and writes such a text to disk through AtomicFile.
 */
#include "app/files/NameListText.h"

#include "device/link/framing/LinkUtilities.h"
#include "platform/AtomicFile.h"

namespace namelists
{
juce::String presetListText (const juce::StringArray& names, int firstNumber)
{
    juce::StringArray labels;
    buildNumberedList (firstNumber, names.size(), {}, "  ", labels);

    juce::String out;
    for (int i = 0; i < names.size(); ++i)
        out << labels[i] << "\t" << names[i].trim() << "\n";
    return out;
}

juce::String cabListText (const std::vector<CabBank>& banks)
{
    juce::String out;
    for (const auto& bank : banks)
    {
        // The labels are rebuilt for each bank, so numbering restarts at 1; an empty bank adds no
        // lines.
        juce::StringArray labels;
        buildNumberedList (1, (int) bank.entries.size(), bank.prefix, "  ", labels);
        for (size_t i = 0; i < bank.entries.size(); ++i)
        {
            out << labels[(int) i] << bank.entries[i].name.trim();
            if (bank.entries[i].flag != 0)
                out << " (*)";
            out << "\r\n";
        }
    }
    return out;
}

bool writeNameList (const juce::File& file, const juce::String& text, juce::String& errorText)
{
    errorText.clear();
    // The pointer refers to the storage of text, which outlives the write call; size leaves out
    // the terminating zero, so no zero byte ends up in the file.
    const auto utf8 = text.toRawUTF8();
    const auto size = text.getNumBytesAsUTF8();
    const bool written = platform::AtomicFile::write (
        file, [&] (juce::OutputStream& out) { return out.write (utf8, size); }, &errorText);
    // A failure without a reason from below still gives the caller something to show.
    if (! written && errorText.isEmpty())
        errorText = "The file could not be written.";
    return written;
}
} // namespace namelists
