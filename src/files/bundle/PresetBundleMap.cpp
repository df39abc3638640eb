/*
 * Keeps the description of a bundle in memory and converts it to and from its XML map. Parsing
 * fills in only the names and numbers; readBundleFile then loads each item's data from the archive
 * entry that its file name points to. For writing, items without data are left out of the map, and
 * items that share a file name are flagged so that the archive holds their bytes once. The lookups
 * return pointers into the cab and NAM vectors, which stay valid only until the vector is changed.
 */
#include "files/bundle/PresetBundleMap.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{
// The first item with data under a file name owns the entry, and later ones with the same name are
// marked shared. Files a, b, a give false, false, true. Items without data neither count as owners
// nor have their own flag changed.
template <typename Item>
void markShared (std::vector<Item>& items)
{
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].data.isEmpty())
            continue;
        bool shared = false;
        for (size_t j = 0; j < i && ! shared; ++j)
            shared = ! items[j].data.isEmpty() && items[j].file == items[i].file;
        items[i].sharedData = shared;
    }
}

juce::String makeEntryName (const char* prefix, const juce::String& name, const std::function<bool (const juce::String&)>& taken)
{
    // Only the name is made legal, since the same call on the whole path would strip the slash out
    // of the prefix.
    auto candidate = prefix + juce::File::createLegalFileName (name) + ".syx";
    while (taken (candidate))
    {
        // The step through uint32 keeps a negative random number to eight hex digits: -1 gives
        // ffffffff, not sixteen digits.
        const auto suffix = juce::String::toHexString ((juce::int64) (juce::uint32) juce::Random::getSystemRandom().nextInt());
        candidate = prefix + juce::File::createLegalFileName (name + "-" + suffix) + ".syx";
    }
    return candidate;
}
} // namespace

void PresetBundleMap::clear()
{
    version = 2;
    deviceId = 0;
    deviceMajor = deviceMinor = 0;
    preset = {};
    importPreset = false;
    cabs.clear();
    nams.clear();
}

void PresetBundleMap::assign (const PresetBundleMap& other)
{
    // Without this test, clear would wipe the source before it is copied.
    if (&other == this)
        return;
    clear();
    version = other.version;
    deviceId = other.deviceId;
    deviceMajor = other.deviceMajor;
    deviceMinor = other.deviceMinor;
    preset = other.preset;
    importPreset = other.importPreset;
    cabs = other.cabs;
    nams = other.nams;
}

bool PresetBundleMap::writeMapXml (juce::MemoryBlock& out)
{
    // The version follows from the content: 2 as soon as one NAM model has data, otherwise 1. The
    // member is overwritten too, so whatever was read or set before is lost.
    const bool anyNam = std::any_of (nams.begin(), nams.end(), [] (const NamData& n) { return ! n.data.isEmpty(); });
    version = anyNam ? 2 : 1;

    juce::XmlElement root ("Bundle-Map");
    root.setAttribute ("version", (int) version);
    auto* device = root.createNewChildElement ("Device");
    device->setAttribute ("deviceId", (int) deviceId);
    device->setAttribute ("deviceMajor", (int) deviceMajor);
    device->setAttribute ("deviceMinor", (int) deviceMinor);
    auto* p = root.createNewChildElement ("Preset");
    p->setAttribute ("Location", (int) preset.location);
    p->setAttribute ("Name", preset.name);
    p->setAttribute ("File", preset.file);

    for (const auto& c : cabs)
    {
        // buildArchive adds no entry for an item without data, so listing it here would name a
        // file the archive lacks. A shared item is still listed, pointing to the entry of its
        // owner.
        if (c.data.isEmpty())
            continue;
        auto* e = root.createNewChildElement ("CabData");
        e->setAttribute ("CabID", (int) c.cabId);
        e->setAttribute ("Channel", (int) c.channel);
        e->setAttribute ("SlotIndex", (int) c.slotIndex);
        e->setAttribute ("Bank", (int) c.bank);
        e->setAttribute ("Number", (int) c.number);
        e->setAttribute ("Name", c.name);
        e->setAttribute ("File", c.file);
    }
    for (const auto& n : nams)
    {
        if (n.data.isEmpty())
            continue;
        auto* e = root.createNewChildElement ("NamData");
        e->setAttribute ("NamID", (int) n.namId);
        e->setAttribute ("Channel", (int) n.channel);
        e->setAttribute ("Slot", (int) n.slot);
        e->setAttribute ("Name", n.name);
        e->setAttribute ("File", n.file);
    }

    out.reset();
    juce::MemoryOutputStream stream (out, false);
    root.writeTo (stream);
    // The flush trims the block to the bytes written; before it, the block may be larger than the
    // document.
    stream.flush();
    return true;
}

// Appends to the cab and NAM lists without emptying them, so the caller clears the map first, as
// readBundleFile does. A null root fails without setting an error text. A missing Device or Preset
// element leaves the fields as they were.
bool PresetBundleMap::parseMapXml (const juce::XmlElement* root, juce::String& error)
{
    if (root == nullptr)
        return false;

    const int v = root->getIntAttribute ("version", 0);
    version = (juce::uint16) v;
    // The test uses the full integer, not the narrowed member: 65537 would shrink to 1 and pass. A
    // missing attribute reads as 0 and is refused.
    if (v != 1 && v != 2)
    {
        error = "Bundle map contains invalid version number";
        return false;
    }

    if (const auto* device = root->getChildByName ("Device"))
    {
        deviceId = (juce::uint16) device->getIntAttribute ("deviceId", 0);
        deviceMajor = device->getIntAttribute ("deviceMajor", 0);
        deviceMinor = device->getIntAttribute ("deviceMinor", 0);
    }
    if (const auto* p = root->getChildByName ("Preset"))
    {
        preset.location = p->getIntAttribute ("Location", 0);
        preset.name = p->getStringAttribute ("Name");
        preset.file = p->getStringAttribute ("File");
    }

    for (const auto* e : root->getChildWithTagNameIterator ("CabData"))
    {
        CabData c;
        c.cabId = e->getIntAttribute ("CabID", 0);
        c.channel = e->getIntAttribute ("Channel", 0);
        c.slotIndex = e->getIntAttribute ("SlotIndex", 0);
        c.bank = e->getIntAttribute ("Bank", 0);
        c.number = e->getIntAttribute ("Number", 0);
        c.name = e->getStringAttribute ("Name");
        c.file = e->getStringAttribute ("File");
        cabs.push_back (std::move (c));
    }
    for (const auto* e : root->getChildWithTagNameIterator ("NamData"))
    {
        NamData n;
        n.namId = e->getIntAttribute ("NamID", 0);
        n.channel = e->getIntAttribute ("Channel", 0);
        n.slot = e->getIntAttribute ("Slot", 0);
        n.name = e->getStringAttribute ("Name");
        n.file = e->getStringAttribute ("File");
        // The lookup has to come before push_back, or the item would find itself and count as
        // shared. It goes by name alone, because no data is loaded yet.
        n.sharedData = findNamByFile (n.file) != nullptr;
        nams.push_back (std::move (n));
    }
    return true;
}

// buildArchive skips items flagged as shared and does not work the flags out itself, so they have
// to be up to date before it runs. Cabs and NAM models are compared only among their own kind.
void PresetBundleMap::markSharedData()
{
    markShared (cabs);
    markShared (nams);
}

// The three keys are compared by their low 16 bits, so -1 matches 65535. The first match wins, and
// null means there is none.
CabData* PresetBundleMap::findCab (int cabId, int channel, int slotIndex)
{
    for (auto& c : cabs)
        if ((juce::uint16) c.cabId == (juce::uint16) cabId && (juce::uint16) c.channel == (juce::uint16) channel
            && (juce::uint16) c.slotIndex == (juce::uint16) slotIndex)
            return &c;
    return nullptr;
}

bool PresetBundleMap::removeCab (int cabId, int channel, int slotIndex)
{
    if (auto* c = findCab (cabId, channel, slotIndex))
    {
        // The pointer's distance from the start of the vector gives the index to erase. Later
        // items move down, so pointers obtained earlier to them no longer fit.
        cabs.erase (cabs.begin() + (c - cabs.data()));
        return true;
    }
    return false;
}

// Matches on the low 16 bits as findCab does; the slot is no part of the key.
NamData* PresetBundleMap::findNam (int namId, int channel)
{
    for (auto& n : nams)
        if ((juce::uint16) n.namId == (juce::uint16) namId && (juce::uint16) n.channel == (juce::uint16) channel)
            return &n;
    return nullptr;
}

bool PresetBundleMap::removeNam (int namId, int channel)
{
    if (auto* n = findNam (namId, channel))
    {
        nams.erase (nams.begin() + (n - nams.data()));
        return true;
    }
    return false;
}

// The comparison is exact, including upper and lower case, and the first item in list order is
// returned.
const CabData* PresetBundleMap::findCabByFile (const juce::String& file) const
{
    for (const auto& c : cabs)
        if (c.file == file)
            return &c;
    return nullptr;
}

// Bank and number are compared as they stand, without the 16-bit narrowing of findCab.
const CabData* PresetBundleMap::findCabByLocation (int bank, int number) const
{
    for (const auto& c : cabs)
        if (c.bank == bank && c.number == number)
            return &c;
    return nullptr;
}

const NamData* PresetBundleMap::findNamByFile (const juce::String& file) const
{
    for (const auto& n : nams)
        if (n.file == file)
            return &n;
    return nullptr;
}

const NamData* PresetBundleMap::findNamBySlot (int slot) const
{
    for (const auto& n : nams)
        if (n.slot == slot)
            return &n;
    return nullptr;
}

juce::String PresetBundleMap::makeCabEntryName (const juce::String& name) const
{
    // Only cab names are checked for a clash, since the separate prefix keeps generated cab names
    // apart from generated NAM names.
    return makeEntryName ("cabs/", name, [this] (const juce::String& f) { return findCabByFile (f) != nullptr; });
}

juce::String PresetBundleMap::makeNamEntryName (const juce::String& name) const
{
    return makeEntryName ("nam/", name, [this] (const juce::String& f) { return findNamByFile (f) != nullptr; });
}

juce::MemoryBlock PresetBundleMap::emptyCabBlock()
{
    juce::MemoryBlock block ((size_t) emptyCabBlockBytes);
    auto* b = static_cast<juce::uint8*> (block.getData());
    // The fills overlap, so their order matters: 0xFF everywhere, then 31 spaces, then the name
    // without a terminating zero. Bytes 0 to 6 end up as the name, 7 to 30 as spaces and the rest
    // as 0xFF.
    std::memset (b, 0xFF, block.getSize());
    std::memset (b, ' ', 31);
    std::memcpy (b, "<EMPTY>", 7);
    return block;
}
