#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The preset part of a bundle: where it came from (or goes to), its name,
    its archive entry and the preset's SysEx message stream. */
struct BundlePreset
{
    juce::int32 location = 0;
    juce::String name;
    juce::String file;
    juce::MemoryBlock data;
};

/** One cabinet slot a Cab or IR Player block of the preset refers to. After
    the import dialog, bank and number are the target chosen by the user. */
struct CabData
{
    juce::int32 cabId = 0;
    juce::int32 channel = 0;
    juce::int32 slotIndex = 0;
    juce::int32 bank = 0;      // -1 for a Velkor cabinet, which has no bank
    juce::int32 number = 0;
    juce::int32 mute = 0;      // in memory only, never in the file
    juce::MemoryBlock data;    // empty for a cabinet that cannot be exported
    bool sharedData = false;   // an earlier item holds the same file
    juce::String name;
    juce::String file;
    bool selected = false;
};

/** One NAM model a NAM Player block refers to. */
struct NamData
{
    juce::int32 namId = 0;
    juce::int32 channel = 0;
    juce::int32 slot = 0;
    juce::MemoryBlock data;
    bool sharedData = false;
    juce::String name;
    juce::String file;
    bool selected = false;
};

/** One preset bundle in memory: the header of the unit it came from, the
    preset, and the cabinet and NAM items in map order.

    A bundle file is a ZIP archive: the map document ".bundle" (root
    "Bundle-Map", version 1 without and 2 with NAM items), then the preset
    entry, then one entry per cabinet and NAM item that carries data and is
    not shared, each holding the SysEx stream the unit sent for it.

    Reading works wholly in memory and treats the archive as hostile: entries
    are found by exact, case-sensitive name and never become paths, and no
    entry is read past its bound (the map 1 MB, any other 4 MB), whatever its
    header claims. Each entry is read once however many records name it, and
    the records' data together, an entry counted once for each record that
    names it, stay within 64 MB (else "Bundle too large: ..."). Every failure is false plus a message; nothing throws or
    shows a window. A map that failed to read is partly filled and must not
    be imported.

    Plain data of one thread at a time; no locks.
*/
class PresetBundleMap
{
public:
    static constexpr int maxMapBytes = 1 << 20;
    static constexpr int maxEntryBytes = 4 << 20;
    /** The bound on the data of all the records read from one file. */
    static constexpr int maxTotalBytes = 64 << 20;
    /** The size of the cab data block that stands for an empty slot. */
    static constexpr int emptyCabBlockBytes = 8192;

    PresetBundleMap() = default;
    PresetBundleMap (const PresetBundleMap&) = delete;
    PresetBundleMap& operator= (const PresetBundleMap&) = delete;

    juce::uint16 version = 2;
    juce::uint16 deviceId = 0;
    juce::int32 deviceMajor = 0;
    juce::int32 deviceMinor = 0;
    BundlePreset preset;
    bool importPreset = false;
    std::vector<CabData> cabs;
    std::vector<NamData> nams;

    /** Every item gone, every field as in a new map. */
    void clear();
    /** clear, then a deep copy of the other map. */
    void assign (const PresetBundleMap& other);

    /** The map document, replacing the block's contents; its version is
        stored in the map too. */
    bool writeMapXml (juce::MemoryBlock& out);
    /** Fills the map from a parsed map document: false without a message for
        no root, false with one for a bad version. */
    bool parseMapXml (const juce::XmlElement* root, juce::String& error);

    bool readBundleFile (const juce::File& path, juce::String& error);
    bool writeBundleZip (const juce::File& path, juce::String& error);
    /** The archive bytes writeBundleZip writes (the map document included). */
    bool buildArchive (juce::MemoryBlock& out);

    /** Recomputes sharedData of the items with data: shared exactly when an
        earlier item with data has the same file. */
    void markSharedData();

    CabData* findCab (int cabId, int channel, int slotIndex);
    bool removeCab (int cabId, int channel, int slotIndex);
    NamData* findNam (int namId, int channel);
    bool removeNam (int namId, int channel);

    /** Lookups on the items (first match). */
    const CabData* findCabByFile (const juce::String& file) const;
    const CabData* findCabByLocation (int bank, int number) const;
    const NamData* findNamByFile (const juce::String& file) const;
    const NamData* findNamBySlot (int slot) const;

    /** "cabs/" (or "nam/") + the legal file name + ".syx", made unique
        against the items' files with "-" and a random hexadecimal number. */
    juce::String makeCabEntryName (const juce::String& name) const;
    juce::String makeNamEntryName (const juce::String& name) const;

    /** The cab data block of an empty slot: "<EMPTY>" and blanks in bytes
        0 to 30, every other byte 0xFF. */
    static juce::MemoryBlock emptyCabBlock();
};
