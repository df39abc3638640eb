#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** What the availability rules of the application's commands read, gathered
    afresh by the command target for every query (and filled by hand in
    tests). A plain value; the rules over it are pure functions
    (CommandRules). Message thread. */
struct CommandState
{
    /** False while one of the long device operations runs. */
    bool commandsIdle = true;
    bool dialogOpen = false;
    bool managerShown = false;
    bool performanceShown = false;
    bool paused = false;
    bool connected = true;
    /** The unit keeps NAM models (the memory manager's NAM tab). */
    bool namModelsSupported = false;
    /** The unit keeps full-resolution cabinets (the memory manager's Plenix tab). */
    bool plenixCabsSupported = false;

    /** The effect editor shows block 2 (Control). */
    bool editorOnControl = false;
    bool cellSelected = false;
    int row = -1, column = -1;

    /** The selected block: the polled state of the selected cell, or of block
        2 while no cell is selected and the editor is on Control. */
    int blockId = 0;
    int effectType = 0;
    int channel = 0;        // 0-based
    int channelCount = 0;
    /** Whether the selected block's id is one that can be bypassed. */
    bool blockCanBypass = false;

    /** The device manager's status record, when valid. */
    bool statusValid = false;
    int currentScene = 0;   // 0 to 7; 0 without a valid status
    std::array<juce::String, 8> sceneNames;

    /** Effect types of the device manager's clipboards; 0 when empty. */
    int blockClipboardType = 0;
    int channelClipboardType = 0;
    /** At least one cable runs into or out of the selected cell. */
    bool selectedCellHasCables = false;

    /** The effect editor: a selected block-library entry, its block's type,
        and the labels it gives channels A to D of that block. */
    bool libraryEntrySelected = false;
    int editorEffectType = 0;
    std::array<juce::String, 4> editorChannelLabels;

    bool snapshotsPresent = false;

    // The memory manager's browser.
    int browserItemCount = 0;
    int browserSelectedCount = 0;
    bool browserCanAudition = false;
    bool autoAudition = false;
    bool favouritesOnly = false;
    int scratchpadIndex = -1;
    int browserSortMode = 0;

    // Settings read for ticks.
    int irProcessingMode = 0;
    int irOutputFormat = 0;
    int wavImportFormat = 0;

    /** The focused panel's undo manager. */
    bool canUndo = false;
    bool canRedo = false;

    bool blockPresent() const noexcept { return blockId != 0; }
    bool isShunt() const noexcept { return blockId >= 1024 && blockId <= 1087; }
};
