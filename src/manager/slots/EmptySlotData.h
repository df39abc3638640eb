#pragma once

#include "manager/slots/ManageTabState.h"

/*  What a cleared slot is written with when the memory manager commits: the
    empty-slot data of each tab.

        user cabs    8,192 bytes of 0xFF named "<EMPTY>" (tag byte kept)
        Plenix cabs  262,144 bytes of 0xFF, the same name
        NAM models   the 130-message stream of an empty model named "<EMPTY>"
                     for the connected model byte
        presets      the empty preset of the connected model as messages,
                     rebuilt whenever the stored one is of another model

    The window builds the cabinet data once, the NAM data on every opening
    and refreshes the preset data on every opening. Message thread only.
*/

constexpr int userCabEmptyBytes = 8192;
constexpr int plenixCabEmptyBytes = 0x40000;

/** A cab data block of bytes 0xFF bytes named "<EMPTY>". */
juce::MemoryBlock makeEmptyCabBlock (int bytes);

/** Fills the empty-slot data of the user-cab and Plenix tabs. */
void buildEmptyCabData (ManageTabStates& tabs);

/** Fills the NAM tab's empty-slot data for the model byte. */
void buildEmptyNamData (ManageTabState& namTab, juce::uint8 modelByte);

/** Whether a preset block begins F0 00 01 74 and the model byte. */
bool isPresetDataOfModel (const juce::MemoryBlock& data, juce::uint8 modelByte);

/** Rebuilds the presets tab's empty-slot data when it is not of the model
    byte; true when it was rebuilt. A model that has no empty preset leaves
    the data empty (a cleared preset then has nothing to be written with). */
bool refreshEmptyPresetData (ManageTabState& presetTab, juce::uint8 modelByte);
