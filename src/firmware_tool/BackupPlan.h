#pragma once

#include <juce_core/juce_core.h>

/** What the user chose to back up, read from the backup panel. A fresh one
    chooses nothing. */
struct BackupSelection
{
    bool bankA = false, bankB = false, bankC = false, bankD = false;
    bool editBuffer = false;          // one preset: the one being edited
    bool system = false;              // system, global blocks, foot-controller settings
    bool userCabBank = false;
    juce::int32 singlePreset = 0;     // one stored preset: presetNumber
    juce::int32 presetNumber = -1;    // 0-511; -1 when the field was empty
    juce::int32 singleCab = 0;        // one user cab: cabNumber
    juce::int32 cabNumber = -1;       // bank chooser id x 1024 + slot
};

/** The items of a backup run, in the order collectBackupItems lists them. */
enum BackupItem : juce::int32
{
    BACKUP_BANK_A = 1,
    BACKUP_BANK_B = 2,
    BACKUP_BANK_C = 3,
    BACKUP_BANK_D = 4,
    BACKUP_ONE_PRESET = 5,
    BACKUP_EDIT_BUFFER = 6,
    BACKUP_SYSTEM = 7,
    BACKUP_USER_CAB_BANK = 8,
    BACKUP_ONE_CAB = 9,
};

/** One step of a backup run as buildBackupPlan describes it beside its
    request: the file it goes to (fileName), or the stem the dialog names a
    single item's file from (baseName), what the progress line reads, the
    fraction done (-1 for an item of one step) and whether this step ends
    its item (the dialog then closes the item's file). */
struct BackupStep
{
    juce::String baseName, fileName, progressText;
    double progress = -1.0;
    bool itemDone = false;
};

/** The backup panel as the descriptor sees it: the choice it holds. */
class BackupSelectionSource
{
public:
    virtual ~BackupSelectionSource() = default;
    virtual BackupSelection readSelection() = 0;
};
