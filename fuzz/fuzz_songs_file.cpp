// The songs-file reader over arbitrary bytes: whatever it keeps is what the
// unit can take, and writes out and reads back as the same records.
#include "performance/songs/SongFiles.h"
#include "performance/songs/SongParameterMap.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace
{
// Accepts an empty name and up to 10 characters from space (0x20) to tilde (0x7E); a tab, DEL or
// accented letter fails. Song and section names share this rule.
bool printableName (const juce::String& name)
{
    // Tested first so the loop stays short: indexing a juce::String walks its UTF-8 from the start
    // each time.
    if (name.length() > 10)
        return false;
    for (int i = 0; i < name.length(); ++i)
        if (name[i] < 0x20 || name[i] > 0x7E)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    std::vector<SongRecord> songs;
    SongFileHeader header;
    if (SongFiles::readSongsData (data, size, songs, header).isNotEmpty())
        return 0;

    // Holds the numbers met so far: a second song with the same number makes insert report false
    // and traps.
    std::set<int> numbers;
    for (const auto& song : songs)
    {
        if (song.number < 0 || song.number >= SongParameterMap::songCount || ! numbers.insert (song.number).second
            || ! printableName (song.name))
            __builtin_trap();
        for (const auto& section : song.sections)
            if (section.preset < 0 || section.preset > SongParameterMap::maxPreset || section.scene < 0
                || section.scene > SongParameterMap::maxScene || ! printableName (section.name))
                __builtin_trap();
    }

    // The header read from the input goes into the document, so its device fields can be compared
    // after the second read.
    const auto text = SongFiles::toText (*SongFiles::makeSongsDocument (songs, header)).toStdString();
    std::vector<SongRecord> again;
    SongFileHeader sameHeader;
    // Evaluated left to right: a refusal of the written text traps first, and equal song counts
    // are settled before the loop indexes again[i].
    if (SongFiles::readSongsData (text.data(), text.size(), again, sameHeader).isNotEmpty() || again.size() != songs.size()
        || sameHeader.deviceId != header.deviceId || sameHeader.deviceMajor != header.deviceMajor
        || sameHeader.deviceMinor != header.deviceMinor)
        __builtin_trap();
    for (size_t i = 0; i < songs.size(); ++i)
    {
        if (again[i].number != songs[i].number || again[i].name != songs[i].name)
            __builtin_trap();
        for (size_t k = 0; k < songs[i].sections.size(); ++k)
        {
            const auto& a = again[i].sections[k];
            const auto& b = songs[i].sections[k];
            if (a.name != b.name || a.preset != b.preset || a.scene != b.scene)
                __builtin_trap();
        }
    }
    return 0;
}
