#pragma once

#include "model/vocabulary/CommandId.h"
#include "skin/CommandTableMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

/*  The application's commands as static data.

    Every menu item and shortcut is an application command. The command
    tables list, in menu order, the ids the command target registers, the
    texts the command manager shows and the layout of a menu (separators and
    sub-menus); the key tables give each command its default key press.
    Commands with an argument carry it in bits 16 to 31 of the id, and the
    command target dispatches on bits 0 to 15 (packCommand, unpackCommand).
    Any thread may read the tables; they never change.
*/

/** The command target's tables in the order it registers them. */
extern const CommandTableEntry presetCommandTable[];
extern const CommandTableEntry blockCommandTable[];
extern const CommandTableEntry toolsCommandTable[];
extern const CommandTableEntry settingsCommandTable[];
extern const CommandTableEntry helpCommandTable[];
extern const CommandTableEntry sceneCommandTable[];
extern const CommandTableEntry channelCommandTable[];
extern const CommandTableEntry blocksLibraryCommandTable[];
extern const CommandTableEntry snapshotsCommandTable[];
extern const CommandTableEntry presetBrowserCommandTable[];
extern const CommandTableEntry cabBrowserCommandTable[];
extern const CommandTableEntry performCommandTable[];

constexpr int numCommandTargetTables = 12;
/** The twelve tables above, in registration order. */
extern const CommandTableEntry* const commandTargetTables[numCommandTargetTables];

/** Tables of single popup menus; their owners handle the ids the command
    target does not register. */
extern const CommandTableEntry managerItemCommandTable[];
extern const CommandTableEntry managerItemAuditionCommandTable[];
/** The memory manager's item menu on the NAM tab (no Audition, no preset batch items). */
extern const CommandTableEntry managerItemNamCommandTable[];
/** The key labels of the memory manager's item menus, ended by id 0 (made
    on first use: the key codes are the toolkit's run-time constants). */
const CommandShortcutEntry* managerItemShortcutTable();
extern const CommandTableEntry browserItemCommandTable[];
extern const CommandTableEntry controlStripSaveCommandTable[];
extern const CommandTableEntry fourChannelCommandTable[];
extern const CommandTableEntry applicationLibraryCommandTable[];
extern const CommandTableEntry songSectionCommandTable[];
extern const CommandTableEntry songCommandTable[];
extern const CommandTableEntry allSongsCommandTable[];
extern const CommandTableEntry setlistCommandTable[];

/** The texts of a command that has no table row. */
struct CommandTexts
{
    int commandId;
    const char* shortName;
    const char* description;
    const char* category;
};

/** The rowless commands' texts, ended by a row with id 0. */
extern const CommandTexts rowlessCommandTexts[];

/** One default key press: the command, a key code, modifier flags (1 Shift,
    2 Ctrl, 4 Alt, as juce::ModifierKeys). Letters and digits are their
    upper-case ASCII codes, Space 32; function keys, Delete and the page keys
    are written as the platform's virtual-key code plus 0x10000 and turned
    into JUCE's key codes by toJuceKeyCode. A table ends with command 0. */
struct CommandKeyEntry
{
    int commandId;
    int keyCode;
    int modifiers;
};

extern const CommandKeyEntry primaryCommandKeys[];
extern const CommandKeyEntry secondaryCommandKeys[];

/** The JUCE key code of a key-table code; codes without the 0x10000 mark
    stay as they are, unknown marked codes give 0. */
int toJuceKeyCode (int tableKeyCode) noexcept;

/** Copies the three texts of the id's row; false when the table has none. */
bool lookupCommandTexts (const CommandTableEntry* table, int id, juce::String& shortName, juce::String& description,
                         juce::String& category);

/** Adds each command id of the table (markers skipped) that the list does
    not hold yet; false when either is missing. */
bool collectTableIds (const CommandTableEntry* table, juce::Array<juce::CommandID>* ids);

/** The key press of the table's first row for the id; false when none. */
bool findDefaultKeyPress (const CommandKeyEntry* table, int id, juce::KeyPress& keyPress);

/** The command's one default key press: the first key table, then the second. */
bool findCommandDefaultKeyPress (int id, juce::KeyPress& keyPress);

/** argument x 65536 + id. */
constexpr int packCommand (int id, int argument) noexcept
{
    return (int) (((juce::uint32) argument << 16) | ((juce::uint32) id & 0xFFFFu));
}

/** The command (bits 0 to 15) and its argument (bits 16 to 31). */
constexpr void unpackCommand (int packed, int& id, int& argument) noexcept
{
    id = (int) ((juce::uint32) packed & 0xFFFFu);
    argument = (int) ((juce::uint32) packed >> 16);
}
