/*
 * Answers name commands from three stores: the edited preset, the stored presets and the cabinet
 * lists. Renames change the edited preset and mark it edited, while preset names are read from the
 * stored presets, so a rename alone does not alter what that read returns. A refused command still
 * returns true, because it was claimed; false means the command is not handled here.
 */
#include "sim/SimulatedUnit.h"

#include "sim/SimParameterDefinitions.h"
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

namespace sim
{
using namespace unit;

/** Preset, scene and cabinet names. */
bool SimulatedUnit::answerNameCabinetCommand (CommandExchange& x)
{
    auto& [q, r, entry, block, parameter] = x;

    // Command 0 on one of the 32 name parameters of the Global block writes
    // the name the unit holds in those parameters (one character code each,
    // ending at the first 0) into its device name.
    if (q.command == 0 && block == ID_GLOBAL && parameter >= globalDeviceNameParameter
        && parameter < globalDeviceNameParameter + deviceNameLength)
    {
        juce::String name;
        for (int i = 0; i < deviceNameLength; ++i)
        {
            const auto code = (int) valueOf (ID_GLOBAL, 0, globalDeviceNameParameter + i);
            // A negative code ends the name too. Codes 65, 66, 0, 67 give "AB", and a first code
            // of 0 gives an empty name.
            if (code <= 0)
                break;
            // The upper limit keeps the character within the Unicode range.
            name += juce::String::charToString ((juce::juce_wchar) juce::jlimit (1, 0x10FFFF, code));
        }
        deviceName = name;
        entry.note = "device name written: \"" + name + "\"";
        return true;
    }

    switch (q.command)
    {
        case TREV_SET_PRESET_NAME:
            edited.name = readName (q.payload, q.length, 32);
            markEdited();
            entry.note = "renamed to \"" + edited.name + "\"";
            return true;

        case TREV_GET_PRESET_NAME:
            // The comparison is unsigned, so a negative number sent as 32 bits is refused as well,
            // before it can index presets.
            if (q.value >= (juce::uint32) presetCount)
                x.refuse (RESULT_INVALID_PATCH_NUMBER, "no such preset");
            else
            {
                juce::uint8 bytes[32];
                putName (bytes, 32, presets[(size_t) q.value].name);
                std::memcpy (r.payload, bytes, 32);
                r.length = 32;
            }
            return true;

        case TREV_SET_SCENE_NAME:
            if (q.parameter >= (juce::uint32) sceneCount)
                x.refuse (RESULT_BAD_ARGUMENT, "no such scene");
            else
            {
                edited.sceneNames[(size_t) q.parameter] = readName (q.payload, q.length, 32);
                markEdited();
                entry.note = "scene " + juce::String ((int) q.parameter) + " renamed";
            }
            return true;

        case TREV_GET_CABINET_NAME:
        {
            // The value packs bank * 1024 + slot: 2053 is bank 2, slot 5.
            const int bank = (int) (q.value / 1024), slot = (int) (q.value % 1024);
            // The bank is tested first, since the slot test already indexes cabinetNames with it.
            if (bank >= 5 || slot >= (int) cabinetNames[(size_t) bank].size())
            {
                x.refuse (RESULT_INVALID_CAB_NUMBER, "no such cabinet");
                return true;
            }
            juce::uint8 bytes[32];
            putName (bytes, 32, cabinetNames[(size_t) bank][(size_t) slot]);
            std::memcpy (r.payload, bytes, 32);
            r.length = 32;
            // The resolution flags travel in the value beside the name, and are 0 when no image is
            // stored for the slot.
            r.value = cabinetFlagsOf (bank, slot);
            return true;
        }

        default:
            return false;
    }
}

} // namespace sim
