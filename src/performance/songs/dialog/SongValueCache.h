#pragma once

#include "model/definitions/TimedFlag.h"
#include "performance/songs/SongParameterMap.h"

#include <juce_core/juce_core.h>

#include <array>

/** One value of the unit the songs dialog shows, with its request state.
    An integer reply moves the value to previousValue and counts; a text
    reply only replaces the text. Message thread only. */
struct SongValueRecord
{
    static constexpr juce::uint32 timeoutMs = 3000;

    bool pending = false;
    juce::uint32 requestTime = 0;
    int replyCount = 0;
    int previousValue = 0;
    int value = 0;
    juce::String text, text2;

    void storeInteger (int v) noexcept;
    void storeText (const juce::String& t);
    /** The first reply, or a later one that moved the value. */
    bool hasChanged() const noexcept { return replyCount == 1 || (replyCount > 1 && previousValue != value); }
    /** Both values v, texts empty, no reply counted. */
    void reset (int v);
    void markRequested (juce::uint32 now) noexcept;
};

/** What the unit's preset summary (command 159) tells the dialog of one
    preset: its default scene and the names of its eight scenes. */
struct PresetSceneInfo
{
    static constexpr int payloadBytes = 304;
    static constexpr int sceneNameOffset = 48, sceneNameBytes = 32;

    TimedFlag request { TimedFlag::defaultTimeoutMs };
    bool valid = false;
    std::array<juce::uint8, payloadBytes> payload {};

    /** The 0-based default scene at offset 8. */
    int defaultScene() const noexcept;
    /** Scene 0..7's name: at most 32 bytes, ended at the first zero, trimmed. */
    juce::String sceneName (int scene) const;
};

/** The songs dialog's copy of the unit's songs and set lists: the records
    its poll requests and its reply handlers fill, the selected song, and the
    scene information of every preset a section uses (1..1024).

    Replies are taken only for what is shown now: a section reply only for
    the selected song, a slot reply only for the active set list, a name
    only for the first id of its run of five. A change of the selected song
    or the active set list empties the rows of the one before, so a late
    reply of song A never shows under song B. Message thread only.
*/
class SongValueCache
{
public:
    using Map = SongParameterMap;
    static constexpr int sections = Map::sectionCount, slots = Map::slotCount;
    static constexpr int presetCount = Map::maxPreset;

    SongValueCache();

    SongValueRecord global105, activeSetList, selectedSong;
    std::array<SongValueRecord, Map::setListCount> setListNames;
    std::array<SongValueRecord, slots> slotValues;
    std::array<SongValueRecord, Map::songCount> songNames;
    std::array<SongValueRecord, sections> sectionNames, sectionPresets, sectionScenes;

    /** The active set list 0..3; -1 while the unit's last value was outside
        that range, so nothing acts on a set list the editor does not know. */
    int active() const noexcept;
    /** The selected song 0..127, or -1. */
    int song() const noexcept;

    /** Stores the selected song like an integer reply; a new song empties
        its sections first. */
    void selectSong (int s);

    /** Preset n's information (1..1024), else nullptr. */
    PresetSceneInfo* presetInfo (int n) noexcept;
    const PresetSceneInfo* presetInfo (int n) const noexcept;

    /** What a reply changed, for the dialog to repaint. */
    struct Stored
    {
        enum Kind { none, setListName, songName, sectionName, global, activeSetList, slot, sectionPreset, sectionScene };
        Kind kind = none;
        int index = 0;   // set list, song, section or slot
    };

    /** A text reply (command 26 or a set's reply) of block 1. */
    Stored storeText (int parameter, const juce::String& text);
    /** An integer reply (command 27) of block 1. */
    Stored storeInteger (int parameter, int value);

    /** Command 159's payload: kept only with status 0, exactly 304 bytes and
        a preset index 0..1023 at offset 0. */
    bool storePresetSummary (int status, const juce::uint8* payload, int length);

private:
    void emptySections();
    void emptySlots();

    std::array<PresetSceneInfo, presetCount> presets;
};
