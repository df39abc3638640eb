#pragma once

#include <juce_core/juce_core.h>

/** The kind of a browser list, equal to the memory manager's tab. A kind
    outside 0..3 has no list. */
enum BrowserKind : int
{
    BROWSER_KIND_PRESETS = 0,
    BROWSER_KIND_USER_CABS = 1,
    BROWSER_KIND_PLENIX_CABS = 2,
    BROWSER_KIND_NAM = 3,
    BROWSER_KIND_COUNT = 4
};

inline bool isValidBrowserKind (int kind) noexcept { return kind >= 0 && kind < BROWSER_KIND_COUNT; }

/** What a browser item was made from (BROWSER_DATA::type). */
enum BrowserItemType : int
{
    BROWSER_ITEM_PRESET = 1,
    BROWSER_ITEM_CAB = 2,               // cab .syx or cab bank member, standard resolution
    BROWSER_ITEM_CAB_PLENIX = 3,        // cab framed with function 0x5A, or raw with 65,536 at byte 64
    BROWSER_ITEM_IR = 4,                // .ir file
    BROWSER_ITEM_IR_PLENIX = 5,         // .ir file of Plenix resolution
    BROWSER_ITEM_WAV_MONO = 6,
    BROWSER_ITEM_WAV_LEFT = 7,          // name + " (L)"
    BROWSER_ITEM_WAV_RIGHT = 8,         // name + " (R)"
    BROWSER_ITEM_NAM_FILE = 9,          // data: the parsed NamModelData record
    BROWSER_ITEM_NAM_SYSEX = 10         // a NAM .syx or one model of a NAM bank
};

/** One item of the file browser: a file of the computer (or one member of a
    bank file) that the scan read. The scan worker makes it; once the scan has
    ended it moves, as an owned pointer, to the dialog and then to the list of
    its kind, so its bytes are never copied on the way. A plain record. */
struct BROWSER_DATA
{
    /** Full path of the file (for a bank member: the bank file). */
    juce::String path;
    /** Display name: preset or cab name, file name without extension, NAM model name. */
    juce::String name;
    /** The item's bytes; empty for WAV items. */
    juce::MemoryBlock data;
    int type = 0;
    /** Cut out of a NAM bank file. */
    bool fromBank = false;
    /** Order-added number, unique over the program's run. */
    int id = 0;
    bool favourite = false;
    /** The item last activated; at most one item of a kind has it. */
    bool current = false;
    juce::String gearType;
    bool gearTypeRead = false;
    bool hasGearType = false;
    /** The number shown in front of the name, set on every rebuild. */
    int number = 0;
    /** Passes the current search and favourites filter. */
    bool visible = true;
};

using BrowserItemArray = juce::OwnedArray<BROWSER_DATA>;
