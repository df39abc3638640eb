/*
 * Answers the commands on presets and scenes: summaries of stored presets, loading, saving, the
 * status record, and changes to single scenes. Stored presets sit in an array, while scene edits
 * change the working state in blocks and edited, which reaches a stored preset through
 * storeEditedPreset. Every block holds one channel and one bypass state per scene, so swapping or
 * copying scenes means moving array entries within each block. A refused command still counts as
 * answered and returns true.
 */
#include "sim/SimulatedUnit.h"

#include "sim/SimParameterDefinitions.h"
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

namespace sim
{
using namespace unit;

/** The summary of a stored preset: index, default scene, name, scene names. */
bool SimulatedUnit::answerPresetInfoCommand (CommandExchange& x)
{
    auto& [q, r, entry, block, parameter] = x;

    if (q.command == TREV_GET_PRESET_INFO)
    {
        // The comparison is unsigned, so a negative number sent as a preset is refused as well.
        if (q.value >= (juce::uint32) presetCount)
        {
            x.refuse (RESULT_INVALID_PATCH_NUMBER, "no such preset");
            return true;
        }
        const auto& p = presets[(size_t) q.value];
        // Clearing the record first makes the bytes between the fields zero. From offset 48 there
        // is room for eight scene names of 32 bytes: 48 + 8 * 32 = 304.
        std::memset (r.payload, 0, 304);
        putInt32 (r.payload + 0, q.value);
        putInt32 (r.payload + 8, (juce::uint32) p.defaultScene);
        putName (r.payload + 16, 32, p.name);
        for (int scene = 0; scene < sceneCount; ++scene)
        {
            putName (r.payload + 48 + 32 * scene, 32, p.sceneNames[(size_t) scene]);
            // Names end at the first zero byte: blank padding is cut off.
            const auto n = juce::jmin (31, p.sceneNames[(size_t) scene].length());
            // A name of 4 characters has bytes 4 to 31 cleared; one of 40 keeps 31, so at least
            // one zero always ends it.
            std::memset (r.payload + 48 + 32 * scene + n, 0, (size_t) (32 - n));
        }
        r.length = 304;
        return true;
    }
    return false;
}

// Changes the stored preset directly and ignores numbers out of range. It takes stateLock itself,
// so a caller must not already hold it: std::mutex is not recursive.
void SimulatedUnit::setPresetDefaultScene (int preset, int scene)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (preset >= 0 && preset < presetCount && scene >= 0 && scene < sceneCount)
        presets[(size_t) preset].defaultScene = scene;
}

/** Presets and scenes: changing, saving, the status record, per-scene channels and bypass states. */
bool SimulatedUnit::answerPresetSceneCommand (CommandExchange& x)
{
    auto& [q, r, entry, block, parameter] = x;

    if (q.command == TREV_SWAP_SCENES)
    {
        // The length is tested first, so that the scene bytes are read only if they were sent.
        if (q.length < 2 || q.payload[0] >= sceneCount || q.payload[1] >= sceneCount)
        {
            x.refuse (RESULT_BAD_ARGUMENT, "no such scene");
            return true;
        }
        const auto a = (size_t) q.payload[0], b = (size_t) q.payload[1];
        // The current scene number stays the same, so if it is one of the two, the unit now shows
        // the other scene's settings.
        for (auto& [id, state] : blocks)
        {
            std::swap (state.channel[a], state.channel[b]);
            std::swap (state.bypassed[a], state.bypassed[b]);
        }
        std::swap (edited.sceneNames[a], edited.sceneNames[b]);
        markEdited();
        return true;
    }

    switch (q.command)
    {
        case TREV_CHANGE_SCENE:
            if (q.value >= (juce::uint32) sceneCount)
                x.refuse (RESULT_BAD_ARGUMENT, "no such scene");
            else
            {
                // Selecting a scene alters no preset data, so the preset is not marked edited.
                currentScene = (int) q.value;
                entry.note = "scene " + juce::String (currentScene);
            }
            return true;

        case TREV_GET_CURRENT_SCENE:
            r.value = (juce::uint32) currentScene;
            return true;

        case TREV_SAVE_PRESET:
            if (q.value >= (juce::uint32) presetCount)
                x.refuse (RESULT_INVALID_PATCH_NUMBER, "no such preset");
            else
            {
                storeEditedPreset ((int) q.value);
                entry.note = "saved to " + juce::String ((int) q.value);
            }
            return true;

        case TREV_CHANGE_PRESET:
            if (q.value >= (juce::uint32) presetCount)
                x.refuse (RESULT_INVALID_PATCH_NUMBER, "no such preset");
            else if ((int) q.value == currentPreset && valueOf (ID_GLOBAL, 0, noRedundantProgramChange) != 0.0f)
                entry.note = "already loaded; ignored while GLOBAL_NO_REDUNDANT_PC is on";
            else
            {
                loadPreset ((int) q.value);
                entry.note = "preset " + juce::String ((int) q.value);
            }
            return true;

        case TREV_GET_STATUS:
        {
            // Counted before the record is built, once for each status request.
            ++statusCounter;
            const auto status = deviceStatusLocked();
            std::memcpy (r.payload, status.data(), status.size());
            r.length = (juce::int32) status.size();
            return true;
        }

        case TREV_SET_CHANNEL_IN_SCENE:
        case TREV_GET_CHANNEL_IN_SCENE:
        case TREV_SET_BYPASS_IN_SCENE:
        case TREV_GET_BYPASS_IN_SCENE:
        {
            // These two flags let the four commands share one path of checks and one reply.
            const bool isSet = q.command == TREV_SET_CHANNEL_IN_SCENE || q.command == TREV_SET_BYPASS_IN_SCENE;
            const bool isChannel = q.command == TREV_SET_CHANNEL_IN_SCENE || q.command == TREV_GET_CHANNEL_IN_SCENE;
            if (! isKnownBlock (block))
            {
                x.refuse (RESULT_INVALID_EFFECT_ID, "unknown block");
                return true;
            }
            if (q.length < 1 || q.payload[0] >= sceneCount)
            {
                x.refuse (RESULT_BAD_ARGUMENT, "no such scene");
                return true;
            }
            const auto scene = (size_t) q.payload[0];
            // Only a channel set needs this check: a get does not read the value, and a bypass set
            // takes any number.
            if (isChannel && isSet && q.value >= (juce::uint32) juce::jmax (1, channelCountOf (block)))
            {
                x.refuse (RESULT_BAD_ARGUMENT, "no such channel");
                return true;
            }
            // The scene comes from the payload, so a scene can be read or changed without being
            // selected.
            auto& b = blocks[block];
            if (isSet)
            {
                if (isChannel)
                    b.channel[scene] = (int) q.value;
                else
                    b.bypassed[scene] = q.value != 0;
                markEdited();
            }
            // Read after any write, so a set replies with the new state.
            r.value = isChannel ? (juce::uint32) b.channel[scene] : (b.bypassed[scene] ? 1u : 0u);
            return true;
        }

        case TREV_COPY_SCENE:
        {
            // Payload: target scene, source scene; the name is the caller's to copy.
            if (q.length < 2 || q.payload[0] >= sceneCount || q.payload[1] >= sceneCount)
            {
                x.refuse (RESULT_BAD_ARGUMENT, "no such scene");
                return true;
            }
            // A payload of 2, 0 copies scene 0 onto scene 2, for every block that has an entry.
            for (auto& [id, b] : blocks)
            {
                b.channel[q.payload[0]] = b.channel[q.payload[1]];
                b.bypassed[q.payload[0]] = b.bypassed[q.payload[1]];
            }
            markEdited();
            return true;
        }

        default:
            return false;
    }
}

} // namespace sim
