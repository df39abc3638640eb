#pragma once

#include "performance/songs/SongRecords.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** The two files of songs and set lists, small XML documents in UTF-8 with
    CR LF line ends:

    - a songs file (".vyx-songs"): root `All-Songs`, one `Song` (id, name)
      per song, each with six `Section` (name, preset, scene);
    - a set-list file (".vyx-setlist"): root `Setlists`, one `Setlist`
      (id, name) per set list, each with 32 `SongId` (id: the slot value).

    Both roots carry version 1, deviceId, deviceMajor and deviceMinor, in
    that order. Writers go through the atomic writer, so a failed write
    leaves the old file whole; they return "" or "Unable to create file.".
    Readers take a root of any name and the children by name in any letter
    case (attribute names exactly), and return "" or "Bad file.". What they
    keep is only what the unit can take: a record without a valid id
    (0..127 for songs, 0..3 for set lists) or repeating an earlier one is
    dropped, a number outside its range reads as 0 as a missing one does,
    a name keeps its first ten characters with anything unprintable as '?'.
    The reader's list holds exactly the records kept. Any thread.
*/
struct SongFiles
{
    static const char* const songsExtension;     // with its dot
    static const char* const setListExtension;

    static juce::String writeSongsFile (const juce::File& file, const std::vector<SongRecord>& songs, const SongFileHeader& header);
    static juce::String readSongsFile (const juce::File& file, std::vector<SongRecord>& songs, SongFileHeader& header);
    static juce::String writeSetListFile (const juce::File& file, const std::vector<SetListRecord>& setLists,
                                          const SongFileHeader& header);
    static juce::String readSetListFile (const juce::File& file, std::vector<SetListRecord>& setLists, SongFileHeader& header);

    /** The documents the writers write. */
    static std::unique_ptr<juce::XmlElement> makeSongsDocument (const std::vector<SongRecord>& songs, const SongFileHeader& header);
    static std::unique_ptr<juce::XmlElement> makeSetListDocument (const std::vector<SetListRecord>& setLists,
                                                                  const SongFileHeader& header);
    /** A document as the files hold it (declaration, CR LF, lines wrapped at 60). */
    static juce::String toText (const juce::XmlElement& document);

    /** The readers over a file's bytes. */
    static juce::String readSongsData (const void* data, size_t size, std::vector<SongRecord>& songs, SongFileHeader& header);
    static juce::String readSetListData (const void* data, size_t size, std::vector<SetListRecord>& setLists,
                                         SongFileHeader& header);

    /** One `Song` element with its six `Section` children. */
    static std::unique_ptr<juce::XmlElement> writeSongElement (const SongRecord& song);
    /** Empties the record and reads a `Song` element into it; false when it has no valid id. */
    static bool readSongElement (const juce::XmlElement& element, SongRecord& song);
    static std::unique_ptr<juce::XmlElement> writeSetListElement (const SetListRecord& setList);
    static bool readSetListElement (const juce::XmlElement& element, SetListRecord& setList);

    /** The leading decimal number of a text (optional sign, digits up to the
        first other character; 0 without digits), saturating at 32 bits. */
    static int leadingNumber (const juce::String& text);
};
