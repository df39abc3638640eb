#include "performance/songs/dialog/SongValueCache.h"

#include <cstring>

void SongValueRecord::storeInteger (int v) noexcept
{
    previousValue = value;
    value = v;
    ++replyCount;
    pending = false;
}

void SongValueRecord::storeText (const juce::String& t)
{
    text = t;
    pending = false;
}

void SongValueRecord::reset (int v)
{
    previousValue = value = v;
    text.clear();
    text2.clear();
    pending = false;
    replyCount = 0;
}

void SongValueRecord::markRequested (juce::uint32 now) noexcept
{
    pending = true;
    requestTime = now;
}

//==============================================================================
namespace
{
juce::int32 readInt32 (const juce::uint8* p) noexcept
{
    return (juce::int32) ((juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24));
}
} // namespace

int PresetSceneInfo::defaultScene() const noexcept { return readInt32 (payload.data() + 8); }

juce::String PresetSceneInfo::sceneName (int scene) const
{
    if (scene < 0 || scene >= 8)
        return {};
    const auto* field = reinterpret_cast<const char*> (payload.data() + sceneNameOffset + sceneNameBytes * scene);
    size_t length = 0;
    while (length < (size_t) sceneNameBytes && field[length] != 0)
        ++length;
    return juce::String::fromUTF8 (field, (int) length).trim();
}

//==============================================================================
SongValueCache::SongValueCache()
{
    selectedSong.reset (-1);
}

int SongValueCache::active() const noexcept
{
    return juce::isPositiveAndBelow (activeSetList.value, Map::setListCount) ? activeSetList.value : -1;
}

int SongValueCache::song() const noexcept
{
    return juce::isPositiveAndBelow (selectedSong.value, Map::songCount) ? selectedSong.value : -1;
}

void SongValueCache::selectSong (int s)
{
    if (s != selectedSong.value)
        emptySections();
    selectedSong.storeInteger (s);
}

PresetSceneInfo* SongValueCache::presetInfo (int n) noexcept
{
    return n >= 1 && n <= presetCount ? &presets[(size_t) n - 1] : nullptr;
}

const PresetSceneInfo* SongValueCache::presetInfo (int n) const noexcept
{
    return n >= 1 && n <= presetCount ? &presets[(size_t) n - 1] : nullptr;
}

void SongValueCache::emptySections()
{
    for (int k = 0; k < sections; ++k)
    {
        sectionNames[(size_t) k].reset (0);
        sectionPresets[(size_t) k].reset (0);
        sectionScenes[(size_t) k].reset (0);
    }
}

void SongValueCache::emptySlots()
{
    for (auto& slot : slotValues)
        slot.reset (0);
}

SongValueCache::Stored SongValueCache::storeText (int id, const juce::String& text)
{
    const int setListFirst = Map::setListNameId (0), songFirst = Map::songNameId (0), sectionFirst = Map::sectionNameId (0, 0);
    const auto runStart = [] (int offset) { return offset % Map::namePairs == 0; };

    if (id >= setListFirst && id < setListFirst + Map::namePairs * Map::setListCount)
    {
        if (! runStart (id - setListFirst))
            return {};
        const int l = (id - setListFirst) / Map::namePairs;
        setListNames[(size_t) l].storeText (text);
        return { Stored::setListName, l };
    }
    if (id >= songFirst && id < sectionFirst)
    {
        const int s = (id - songFirst) / Map::namePairs;
        if (! runStart (id - songFirst) || s >= Map::songCount)
            return {};
        songNames[(size_t) s].storeText (text);
        return { Stored::songName, s };
    }
    if (id >= sectionFirst && id < Map::presetId (0, 0))
    {
        const int offset = id - sectionFirst;
        const int s = offset / (Map::namePairs * sections), k = (offset % (Map::namePairs * sections)) / Map::namePairs;
        if (! runStart (offset) || s != song())
            return {};
        sectionNames[(size_t) k].storeText (text);
        return { Stored::sectionName, k };
    }
    return {};
}

SongValueCache::Stored SongValueCache::storeInteger (int id, int value)
{
    if (id == Map::globalValueId())
    {
        global105.storeInteger (value);
        return { Stored::global, 0 };
    }
    if (id == Map::activeSetListId())
    {
        // A value outside 0..3 is a bad reply: no set list is active, and the
        // slots shown belong to none.
        if (value != activeSetList.value)
            emptySlots();
        activeSetList.storeInteger (value);
        return { Stored::activeSetList, 0 };
    }
    if (id >= Map::slotId (0, 0) && id <= Map::slotId (Map::setListCount - 1, slots - 1))
    {
        const int l = (id - Map::slotId (0, 0)) / slots, p = (id - Map::slotId (0, 0)) % slots;
        if (l != active())
            return {};
        slotValues[(size_t) p].storeInteger (value);
        return { Stored::slot, p };
    }
    const auto sectionOf = [this] (int offset, int& k) {
        k = offset % sections;
        return offset / sections == song();
    };
    int k = 0;
    if (id >= Map::presetId (0, 0) && id <= Map::presetId (Map::songCount - 1, sections - 1))
    {
        if (! sectionOf (id - Map::presetId (0, 0), k))
            return {};
        sectionPresets[(size_t) k].storeInteger (value);
        return { Stored::sectionPreset, k };
    }
    if (id >= Map::sceneId (0, 0) && id <= Map::sceneId (Map::songCount - 1, sections - 1))
    {
        if (! sectionOf (id - Map::sceneId (0, 0), k))
            return {};
        sectionScenes[(size_t) k].storeInteger (value);
        return { Stored::sectionScene, k };
    }
    return {};
}

bool SongValueCache::storePresetSummary (int status, const juce::uint8* payload, int length)
{
    if (status != 0 || payload == nullptr || length != PresetSceneInfo::payloadBytes)
        return false;
    const auto index = readInt32 (payload);
    auto* info = presetInfo (index + 1);
    if (index < 0 || info == nullptr)
        return false;
    // The request flag runs out by itself: a preset is asked at most once in
    // 3,000 ms, answered or not.
    std::memcpy (info->payload.data(), payload, (size_t) PresetSceneInfo::payloadBytes);
    info->valid = true;
    return true;
}
