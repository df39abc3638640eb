/*
 * Turns lists of songs and set lists into XML documents and back. Writing builds a root that
 * carries the header, adds one child element per record and passes the text to AtomicFile. Reading
 * loads the bytes, lets SongFileDocument check and parse them, then runs an element reader on the
 * matching children of the root. Errors travel as strings, and an empty string means success. In a
 * document that parses, a bad value does not fail the read: a preset, scene or slot out of range
 * becomes 0, and a record with no usable id or a repeated one is left out. No state is kept
 * between calls.
 */
#include "performance/songs/SongFiles.h"

#include "device/state/panels/TextParameterCodec.h"
#include "performance/songs/SongFileDocument.h"
#include "performance/songs/SongParameterMap.h"
#include "platform/AtomicFile.h"

#include <limits>
#include <set>

const char* const SongFiles::songsExtension = ".vyx-songs";
const char* const SongFiles::setListExtension = ".vyx-setlist";

namespace
{
const char* const badFile = "Bad file.";
const char* const unableToCreate = "Unable to create file.";

using Map = SongParameterMap;

std::unique_ptr<juce::XmlElement> makeRoot (const char* name, const SongFileHeader& header)
{
    auto root = std::make_unique<juce::XmlElement> (name);
    // A constant that the readers below do not look at, so changing it alone does not alter how a
    // file is read.
    root->setAttribute ("version", 1);
    root->setAttribute ("deviceId", header.deviceId);
    root->setAttribute ("deviceMajor", header.deviceMajor);
    root->setAttribute ("deviceMinor", header.deviceMinor);
    return root;
}

juce::String writeDocument (const juce::File& file, const juce::XmlElement& document)
{
    const auto text = SongFiles::toText (document);
    return platform::AtomicFile::writeText (file, text) ? juce::String() : juce::String (unableToCreate);
}

int number (const juce::XmlElement& e, const char* name)
{
    return SongFiles::leadingNumber (e.getStringAttribute (name));
}

/** A number of the range 0..maximum; anything else (a missing one too) reads as 0. */
int numberWithin (const juce::XmlElement& e, const char* name, int maximum)
{
    const int n = number (e, name);
    return n >= 0 && n <= maximum ? n : 0;
}

/** A name as the unit can keep it: its first ten characters, printable ASCII. */
juce::String nameOf (const juce::XmlElement& e)
{
    // Cutting before the loop bounds the work on a long attribute. A shorter name stays short, as
    // nothing is padded here, and a missing attribute gives an empty name.
    const auto text = e.getStringAttribute ("name").substring (0, Map::namePairs * 2);
    juce::String name;
    for (int i = 0; i < text.length(); ++i)
        name += juce::String::charToString ((juce::juce_wchar) TextParameterCodec::characterByte (text[i]));
    return name;
}

/** An id attribute that is there and within 0..maximum; -1 otherwise. */
int idOf (const juce::XmlElement& e, int maximum)
{
    // Without this test a missing id would read as an empty text, which leadingNumber turns into
    // 0, and 0 is a valid id.
    if (! e.hasAttribute ("id"))
        return -1;
    const int n = number (e, "id");
    return n >= 0 && n <= maximum ? n : -1;
}

void readHeader (const juce::XmlElement& root, SongFileHeader& header)
{
    header.deviceId = number (root, "deviceId");
    header.deviceMajor = number (root, "deviceMajor");
    header.deviceMinor = number (root, "deviceMinor");
}

/** Every child of `root` named `tag` (any letter case) that `read` keeps, the first of each id only. */
template <typename Record, typename Read>
juce::String readRecords (const void* data, size_t size, std::vector<Record>& out, SongFileHeader& header,
                          const char* tag, Read read)
{
    out.clear();
    const auto root = SongFileDocument::parse (data, size);
    // The list is already empty here, while the header still holds what the caller passed in. The
    // root's own tag name is not compared: a document with no child of the wanted tag gives an
    // empty list and no error.
    if (root == nullptr)
        return badFile;
    readHeader (*root, header);
    std::set<int> seen;
    for (auto* child : root->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (tag))
            continue;
        Record record;
        // The order of the two tests matters. A refused element leaves number at 0, so inserting
        // first would let it claim id 0 and push out a genuine record 0 that follows. With ids 3,
        // 3, 5 the second 3 is dropped, and the others keep their file order.
        if (read (*child, record) && seen.insert ((int) record.number).second)
            out.push_back (record);
    }
    return {};
}

juce::String readFileWith (const juce::File& file, const std::function<juce::String (const void*, size_t)>& readData)
{
    juce::MemoryBlock bytes;
    // When loading fails readData never runs, so nothing it would reset is reset; the callers
    // clear their lists beforehand for this reason.
    return SongFileDocument::load (file, bytes) ? readData (bytes.getData(), bytes.getSize()) : juce::String (badFile);
}
} // namespace

//==============================================================================
juce::String SongFiles::toText (const juce::XmlElement& document)
{
    // JUCE escapes a '<' inside attribute values as it writes, and SongFileDocument depends on
    // that when the text is read back, since it refuses a tag that holds one.
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.newLineChars = "\r\n";
    format.lineWrapLength = 60;
    return document.toString (format);
}

std::unique_ptr<juce::XmlElement> SongFiles::writeSongElement (const SongRecord& song)
{
    auto e = std::make_unique<juce::XmlElement> ("Song");
    e->setAttribute ("id", (int) song.number);
    e->setAttribute ("name", song.name);
    // Sections carry no index, so their order is their identity. Blank ones must be written too,
    // or those after them would move up on reading.
    for (const auto& section : song.sections)
    {
        auto* s = e->createNewChildElement ("Section");
        s->setAttribute ("name", section.name);
        s->setAttribute ("preset", (int) section.preset);
        s->setAttribute ("scene", (int) section.scene);
    }
    return e;
}

bool SongFiles::readSongElement (const juce::XmlElement& element, SongRecord& song)
{
    // Starting from a fresh record means sections the element does not supply keep their defaults,
    // not values from an earlier read.
    song = {};
    const int id = idOf (element, Map::songCount - 1);
    // A refused id of -1 is stored as 0, so the return value alone tells the caller whether number
    // is meaningful.
    song.number = juce::jmax (0, id);
    song.name = nameOf (element);
    size_t k = 0;
    for (auto* child : element.getChildIterator())
    {
        // Sections beyond the record's capacity are ignored, and the song is still accepted.
        if (k >= song.sections.size())
            break;
        if (! child->getTagName().equalsIgnoreCase ("Section"))
            continue;
        // The index moves on for Section elements only, so Section, Note, Section fills places 0
        // and 1 without a gap.
        auto& section = song.sections[k++];
        section.name = nameOf (*child);
        section.preset = numberWithin (*child, "preset", Map::maxPreset);
        section.scene = numberWithin (*child, "scene", Map::maxScene);
    }
    return id >= 0;
}

std::unique_ptr<juce::XmlElement> SongFiles::writeSetListElement (const SetListRecord& setList)
{
    auto e = std::make_unique<juce::XmlElement> ("Setlist");
    e->setAttribute ("id", (int) setList.number);
    e->setAttribute ("name", setList.name);
    // Slots are written by position, zeros included, for the same reason as a song's sections.
    for (const auto slot : setList.slots)
        e->createNewChildElement ("SongId")->setAttribute ("id", (int) slot);
    return e;
}

bool SongFiles::readSetListElement (const juce::XmlElement& element, SetListRecord& setList)
{
    setList = {};
    const int id = idOf (element, Map::setListCount - 1);
    setList.number = juce::jmax (0, id);
    setList.name = nameOf (element);
    size_t p = 0;
    for (auto* child : element.getChildIterator())
    {
        if (p >= setList.slots.size())
            break;
        // A SongId with a bad id still uses up its place, as 0, which keeps later entries aligned:
        // ids 4, -2, 4 give slots 4, 0, 4. Repeats are kept here, unlike repeated record ids.
        if (child->getTagName().equalsIgnoreCase ("SongId"))
            setList.slots[p++] = numberWithin (*child, "id", Map::maxSlot);
    }
    return id >= 0;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> SongFiles::makeSongsDocument (const std::vector<SongRecord>& songs, const SongFileHeader& header)
{
    auto root = makeRoot ("All-Songs", header);
    // addChildElement takes ownership of the raw pointer, hence the release; the root then deletes
    // its children.
    for (const auto& song : songs)
        root->addChildElement (writeSongElement (song).release());
    return root;
}

std::unique_ptr<juce::XmlElement> SongFiles::makeSetListDocument (const std::vector<SetListRecord>& setLists,
                                                                  const SongFileHeader& header)
{
    auto root = makeRoot ("Setlists", header);
    for (const auto& setList : setLists)
        root->addChildElement (writeSetListElement (setList).release());
    return root;
}

juce::String SongFiles::writeSongsFile (const juce::File& file, const std::vector<SongRecord>& songs, const SongFileHeader& header)
{
    // The temporary document lives until the end of the full expression, so the reference stays
    // valid for the whole write.
    return writeDocument (file, *makeSongsDocument (songs, header));
}

juce::String SongFiles::writeSetListFile (const juce::File& file, const std::vector<SetListRecord>& setLists,
                                          const SongFileHeader& header)
{
    return writeDocument (file, *makeSetListDocument (setLists, header));
}

juce::String SongFiles::readSongsData (const void* data, size_t size, std::vector<SongRecord>& songs, SongFileHeader& header)
{
    // The record type is deduced from the vector and must be the one the element reader fills.
    return readRecords (data, size, songs, header, "Song", &SongFiles::readSongElement);
}

juce::String SongFiles::readSetListData (const void* data, size_t size, std::vector<SetListRecord>& setLists,
                                         SongFileHeader& header)
{
    return readRecords (data, size, setLists, header, "Setlist", &SongFiles::readSetListElement);
}

juce::String SongFiles::readSongsFile (const juce::File& file, std::vector<SongRecord>& songs, SongFileHeader& header)
{
    // Needed because readRecords, which also clears, is not reached when the file cannot be
    // loaded. An old list would otherwise survive next to the error text.
    songs.clear();
    return readFileWith (file, [&] (const void* data, size_t size) { return readSongsData (data, size, songs, header); });
}

juce::String SongFiles::readSetListFile (const juce::File& file, std::vector<SetListRecord>& setLists, SongFileHeader& header)
{
    setLists.clear();
    return readFileWith (file, [&] (const void* data, size_t size) { return readSetListData (data, size, setLists, header); });
}

// Reads optional white space, at most one sign, then digits up to the first other character. "
// -12abc" gives -12, "+7" gives 7, and "", "abc" and "--5" give 0.
int SongFiles::leadingNumber (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (! p.isEmpty() && p.isWhitespace())
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long n = 0;
    // Capping at each digit keeps a long run of digits from overflowing n. The cap is 2147483648,
    // one above the largest int, so that its negation can still reach the smallest int,
    // -2147483648.
    for (; ! p.isEmpty() && p.isDigit(); ++p)
        n = juce::jmin (n * 10 + (*p - '0'), (long long) std::numeric_limits<int>::max() + 1);
    // Brings the positive cap back into int range: "9999999999" ends as 2147483647.
    return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(), (long long) std::numeric_limits<int>::max(),
                               negative ? -n : n);
}
