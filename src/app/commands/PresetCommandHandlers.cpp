/*
 * Turns preset, block, channel and scene commands into requests to the device manager, after the
 * checks a command needs on the selection, the model or the user's answer. Work is queued rather
 * than awaited: a cut is finished later through deviceEvent, and a picked preset arrives through
 * changeListenerCallback. Content to paste travels in the job handover's pasteSource, which is set
 * before the paste is queued and cleared again if queueing is refused. target.pickerPurpose
 * carries the preset list's state between calls. A result of true means that the command was
 * handled, not that something was changed.
 */
#include "app/commands/PresetCommandHandlers.h"

#include "app/commands/TrevCommandTarget.h"
#include "app/commands/UpdateAllPresetsPopup.h"
#include "settings/LanguageFile.h"
#include "settings/TrevGlobalConfiguration.h"
#include "controls/PickerWindow.h"
#include "device/link/messages/DeviceModels.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/library/BlockLibraryManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "model/vocabulary/CommandId.h"

#include <algorithm>

namespace
{
using Icon = platform::AlertService::Icon;
const juce::String programTitle { "TQ5-Edit" };
const juce::Colour editedCurrentColour { 0xffff0000 }, emptyPresetColour { 0xff666666 };

// Both ends belong to the range, which holds 64 ids. Shunts can be inserted, but cut, channel
// copy, library save and the paste into a new block leave them out.
bool isShunt (int block) noexcept { return block >= 1024 && block <= 1087; }

platform::AlertService& alerts() { return platform::AlertService::get(); }

/** A modal OK/Cancel warning with a title; true for OK. */
bool confirm (const juce::String& title, const juce::String& message, const juce::String& ok = "OK",
              const juce::String& cancel = "Cancel")
{
    // The accepting button has to stay first in the list, because answer 0 is what counts as
    // consent.
    return alerts().askTitled (Icon::warning, title, message, { ok, cancel }) == 0;
}

juce::String typeName (int effectType)
{
    juce::String name;
    // A type without a display name is shown by its number, so the notices built from this text
    // still name something: an unknown type 300 reads "300".
    if (! effectTypeDisplayName (effectType, name))
        name = juce::String (effectType);
    return name;
}
} // namespace

PresetCommandHandlers::PresetCommandHandlers (TrevCommandTarget& t, PickerWindow* p) : target (t), picker (p) {}

// The picker stays null until getPicker first asks the function for it, so constructing the
// handlers does not make a window.
PresetCommandHandlers::PresetCommandHandlers (TrevCommandTarget& t, std::function<PickerWindow*()> find)
    : target (t), picker (nullptr), findPicker (std::move (find))
{
}

PresetCommandHandlers::~PresetCommandHandlers()
{
    // The picker is not owned here and was given this object as its listener in showPicker.
    // Without the removal it could call a listener that no longer exists.
    if (picker != nullptr)
        picker->removeChangeListener (this);
    closeProgressPopup();
}

TrevDeviceManager* PresetCommandHandlers::deviceManager() const { return target.getServices().deviceManager; }

juce::String PresetCommandHandlers::languageText (int textId, const juce::String& fallback) const
{
    // Starts as the fallback, so without a language file the built-in English text is returned.
    auto text = fallback;
    if (auto* language = target.getServices().languageFile)
        language->getText (textId, text);
    return text;
}

int PresetCommandHandlers::getPresetCount() const
{
    auto* dm = deviceManager();
    DeviceInfo info;
    // -1 means that the count is unknown, which callers treat differently: savePreset then checks
    // just the lower bound, stepPreset does nothing, and showPresetPicker finds that no list of
    // names can match it.
    if (dm == nullptr || ! dm->getDeviceInfo (info))
        return -1;
    SystemInfo system;
    const bool haveSystem = dm->getSysInfo (system);
    // The system record is optional: a null pointer is passed when it could not be read, and the
    // model information alone must then do.
    return presetCountForModel (info, haveSystem ? &system : nullptr);
}

int PresetCommandHandlers::selectedBlock() const
{
    auto* content = target.getContent();
    // The editor's block wins over the grid's cell, so a block without a tile, such as 2, can be
    // the target while a cell is selected. The result is 0 when neither gives a block.
    const int editorBlock = content != nullptr ? content->getEditorBlockId() : 0;
    if (editorBlock != 0)
        return editorBlock;
    int row = -1, column = -1, block = 0;
    return selectedCell (row, column, block) ? block : 0;
}

bool PresetCommandHandlers::selectedCell (int& row, int& column, int& blockId) const
{
    auto* content = target.getContent();
    auto* dm = deviceManager();
    blockId = 0;
    // The grid has 4 rows and 12 columns. False means no usable cell; an empty cell gives true
    // with blockId 0, so callers that need a block must test both.
    if (content == nullptr || ! content->getSelectedCell (row, column) || row < 0 || row > 3 || column < 0 || column > 11)
        return false;
    BlockState state;
    // Positions count down the columns: row 2, column 5 is 2 + 5 * 4 = 22, and the last cell is
    // 47. The block state is asked first and the status record's grid is the fallback; if neither
    // can be read, blockId stays 0.
    if (dm != nullptr && dm->getBlockStateAt (row + column * 4, state))
        blockId = (int) state.getBlockId();
    else if (DeviceStatus status; dm != nullptr && dm->getStatus (status))
        blockId = status.getGridBlock (row + column * 4);
    return true;
}

//==============================================================================
// Presets

bool PresetCommandHandlers::savePreset()
{
    auto* dm = deviceManager();
    if (dm == nullptr)
        return false;
    // While the preset's name is still being edited nothing is saved, yet the command counts as
    // handled.
    if (auto* content = target.getContent(); content != nullptr && content->isPresetNameEditorOpen())
        return true;

    // Without a status read from the unit the record is all zeros and its
    // preset number 0: saving it would overwrite preset 0.
    DeviceStatus status;
    const int count = getPresetCount();
    // With a count of 512, number 511 passes and 512 is refused. If the count is unknown (-1) the
    // upper limit is not tested.
    const bool valid = dm->getStatus (status) && status.getPresetNumber() >= 0
                       && (count < 0 || status.getPresetNumber() < count);
    if (! valid)
    {
        alerts().showNotice (Icon::warning, "Save Preset",
                             "Unable to save the preset.\nThe unit's current preset is not known yet; nothing was saved.");
        return true;
    }
    dm->queueSavePreset ((int) status.getPresetNumber());
    return true;
}

bool PresetCommandHandlers::queuePresetDumpOperation (int kind)
{
    auto* dm = deviceManager();
    if (dm == nullptr)
        return false;
    // Support is asked for before any job is touched, and the manager's own refusal text is shown
    // to the user.
    if (kind == 5)
    {
        juce::String refusal;
        if (! dm->supportsPresetBundles (refusal))
        {
            alerts().showNotice (Icon::info, programTitle, refusal);
            return true;
        }
    }
    // Kinds 0 and 4 have their own job; the others use the bundle job. The argument packs the bank
    // above bit 16 and the preset below it, 0x7F being 127 in both halves. It is written just
    // after this call's own request was accepted, because writing it while a job is active would
    // redirect that running export.
    PresetStateMachine* op = kind == 0 ? &dm->opFileExportSysex : kind == 4 ? &dm->opFileExportTemplates
                                                                            : &dm->opExportPresetBundle;
    // The edit buffer: bank 127, preset 127.
    if (! op->isActive() && dm->queueFileExport (kind))
        op->arg = 0x7F007F;
    return true;
}

bool PresetCommandHandlers::saveAllBlocksToLibrary()
{
    auto* dm = deviceManager();
    if (dm == nullptr)
        return false;
    DeviceStatus status;
    dm->getStatus (status);
    // A name of blanks counts as no name. The query is sent with 0 here, where saveBlockToLibrary
    // sends the id of one block.
    if (status.getPresetName().trim().isNotEmpty())
        dm->queueLibraryQuery (0);
    else
        alerts().showTitledAlert (Icon::warning, "Library", "You must enter a valid preset name to run this command.");
    return true;
}

bool PresetCommandHandlers::stepPreset (bool forward)
{
    auto* dm = deviceManager();
    DeviceStatus status;
    if (dm == nullptr || ! dm->isConnected() || ! dm->getStatus (status))
        return true;
    const int count = getPresetCount();
    // Covers the unknown count (-1) too; without a count there is no end to wrap at.
    if (count <= 0)
        return true;
    const int current = (int) status.getPresetNumber();
    // Steps wrap around: with 512 presets, forward from 511 gives 0 and back from 0 gives 511. A
    // current number beyond the end also goes to 0 on a forward step.
    const int next = forward ? (current + 1 >= count ? 0 : current + 1) : (current <= 0 ? count - 1 : current - 1);
    dm->queueChangePreset (next, true);
    return true;
}

std::vector<SLC_ITEM> PresetCommandHandlers::buildPresetItems (const juce::StringArray& names, int presetCount,
                                                               int current, bool currentEdited)
{
    // The numbers are padded to the width of the larger count, so with 512 presets number 7 reads
    // "007" and the column lines up.
    const int digits = juce::String (juce::jmax (presetCount, names.size())).length();
    std::vector<SLC_ITEM> items;
    items.reserve ((size_t) names.size());
    for (int i = 0; i < names.size(); ++i)
    {
        SLC_ITEM item;
        // The id is the index in the name list and thus the preset number; changeListenerCallback
        // passes a picked id on as such.
        item.id = i;
        item.text = "  " + juce::String (i).paddedLeft ('0', digits) + "  ";
        item.textJustification = juce::Justification::centred;
        item.subText = names[i].trim();
        item.subTextJustification = juce::Justification::centredLeft;
        // The edited current preset is tested first, so it is red even if its name is "<EMPTY>".
        // Rows that match neither case get no override and keep the list's own colours.
        std::optional<juce::Colour> colour;
        if (i == current && currentEdited)
            colour = editedCurrentColour;
        else if (names[i].trim() == "<EMPTY>")
            colour = emptyPresetColour;
        if (colour.has_value())
        {
            item.textColourOverride = item.subTextColourOverride = true;
            item.overrideTextColour = item.overrideSubTextColour = *colour;
        }
        items.push_back (std::move (item));
    }
    return items;
}

PickerWindow* PresetCommandHandlers::getPicker()
{
    // A null answer is not remembered as final: the function is asked again on the next call.
    if (picker == nullptr && findPicker)
        picker = findPicker();
    return picker;
}

// Purpose 1 lists presets to load and 3 lists places for a copy; 2 and 4 are the same two lists
// while they wait for names.
bool PresetCommandHandlers::showPresetPicker (int purpose)
{
    auto* dm = deviceManager();
    if (dm == nullptr)
        return false;
    auto* content = target.getContent();
    if (content != nullptr && content->isDialogOpen())
        content->closeDialogs();

    DeviceStatus status;
    dm->getStatus (status);
    juce::StringArray names;
    dm->getPresetNames (names, true);
    const int count = getPresetCount();

    // With 512 presets and no names yet, purpose 1 is stored as 2 and a refresh is queued. A later
    // call with 2 skips this test and opens the list with the names there are, so an incomplete
    // read cannot make it wait again and again.
    if (names.size() != count && (purpose == 1 || purpose == 3))
    {
        // The picker opens when the names have been read.
        target.pickerPurpose = purpose + 1;
        if (dm->isConnected())
            dm->queueRefreshPresetNames();
        return true;
    }

    // Brings 2 back to 1 and 4 back to 3 before the list opens, since changeListenerCallback acts
    // on a choice just for 1 and 3.
    target.pickerPurpose = purpose = (purpose == 2 || purpose == 4) ? purpose - 1 : purpose;
    auto* p = getPicker();
    if (p == nullptr)
        return false;

    const int current = (int) status.getPresetNumber();
    // Kept as a member because changeListenerCallback checks the picked id against these rows
    // after this call has returned.
    pickerItems = buildPresetItems (names, count, current, status.isEdited());
    p->showPicker (this, pickerItems, {}, current, true, {});
    p->setManageButtonVisible (purpose != 3);
    p->setSaveCancelVisible (purpose == 3);
    if (auto* settings = target.getServices().settings)
    {
        p->setSortAlphaButton (true, settings->presetPickerSort);
        p->setKpBankButton (true, settings->presetPickerKpBanks);
    }
    p->setColourAssignment (true, 0);
    p->setListTitle (purpose == 3 ? "Save a Copy to..." : "Presets");
    return true;
}

bool PresetCommandHandlers::reopenPresetPicker (int purpose)
{
    // The shared picker may have been taken over by another list since the
    // preset list opened: the fresh names must not push that list away.
    auto* p = getPicker();
    // Purposes 2 and 4 skip this test: their list has not been opened yet, so no other list can
    // have replaced it. Clearing the purpose makes a stale choice do nothing.
    if ((purpose == 1 || purpose == 3) && (p == nullptr || ! p->isShowingFor (this)))
    {
        target.pickerPurpose = 0;
        return false;
    }
    return showPresetPicker (purpose);
}

void PresetCommandHandlers::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* p = picker;
    // The member is used directly instead of getPicker, so a stray message cannot cause a window
    // to be made.
    if (p == nullptr || source != p)
        return;
    int preset = 0;
    const int event = p->getPickedValue (preset);
    auto* dm = deviceManager();

    // Whatever the answer, the toggles are kept for the next time.
    if (auto* settings = target.getServices().settings)
    {
        settings->presetPickerSort = p->isSortAlphaOn();
        settings->presetPickerKpBanks = p->isKpBanksOn();
    }

    // Hiding the list and clearing the purpose belong together: with purpose 0 a late choice
    // matches neither branch below.
    const auto closePicker = [this, p]
    {
        p->hidePicker();
        target.pickerPurpose = 0;
    };

    switch (event)
    {
        case PickerWindow::dismissed:
            closePicker();
            break;

        case PickerWindow::chosen:
        {
            // Only a preset the list offered.
            if (std::none_of (pickerItems.begin(), pickerItems.end(), [preset] (const SLC_ITEM& i) { return i.id == preset; }))
                break;
            // For loading, a pinned list stays open so that further presets can be tried. For
            // saving a copy, a declined question leaves the list open for another choice.
            if (target.pickerPurpose == 1)
            {
                if (dm != nullptr)
                    dm->queueChangePreset (preset, true);
                if (! p->isPinned())
                    closePicker();
            }
            else if (target.pickerPurpose == 3 && confirmSaveCopy (preset))
            {
                closePicker();   // a pinned picker goes too: the save is done
            }
            break;
        }

        case PickerWindow::refresh:
            if (dm != nullptr)
                dm->queueRefreshPresetNames();
            break;

        case PickerWindow::manage:
            // The list is closed and its purpose cleared before the next command runs, so that
            // command does not start with the picker still open.
            closePicker();
            target.invoke (CMD_MANAGE_PRESETS);
            break;

        default:
            break;
    }
}

bool PresetCommandHandlers::confirmSaveCopy (int location)
{
    auto* dm = deviceManager();
    if (dm == nullptr)
        return false;

    const auto orUnnamed = [] (const juce::String& name) { return name.trim().isEmpty() ? juce::String ("[unnamed]") : name.trim(); };
    juce::String existing;
    dm->getPresetName (location, existing);
    DeviceStatus status;
    dm->getStatus (status);

    auto message = languageText (5, "Are you sure you want to replace preset (<number>) \"<name>\" with \"<name2>\"?");
    // The number is padded to three digits, 7 becoming "007". In the text <name> is the preset
    // that will be replaced, and <name2> is the current one that takes its place.
    message = message.replace ("<number>", juce::String::formatted ("%0.3d", location))
                  .replace ("<name2>", orUnnamed (status.getPresetName()))
                  .replace ("<name>", orUnnamed (existing));

    if (! confirm (languageText (4, "Confirm Save To"), message, languageText (6, "Yes"), languageText (7, "No")))
        return false;
    // The same request as in savePreset, but with the chosen location in place of the current
    // preset number.
    dm->queueSavePreset (location);
    return true;
}

void PresetCommandHandlers::setPickerControlsEnabled (bool enabled)
{
    // No picker is made just to change its buttons; before the first list has opened this does
    // nothing.
    if (picker != nullptr)
        picker->setButtonsEnabled (enabled);
}

//==============================================================================
// Blocks

bool PresetCommandHandlers::cutBlock()
{
    auto* dm = deviceManager();
    int row = -1, column = -1, block = 0;
    // Works on the grid's cell and not on selectedBlock, because the later delete needs a grid
    // position. An empty cell or a shunt ends the command without a notice.
    if (dm == nullptr || ! selectedCell (row, column, block) || block == 0 || isShunt (block))
        return true;

    // The block goes only once its own copy is in the clipboard: a copy that
    // is still queued or running belongs to another block.
    if (pendingCut.has_value() || dm->opBlockCopy.isActive())
    {
        alerts().showNotice (Icon::warning, "Cut",
                             "Unable to complete Cut.\nA block copy is still in progress; nothing was deleted.");
        return true;
    }
    // The cut is noted only if the copy was accepted; the delete itself waits for
    // finishPendingCut. The position is stored with the block, row 1 and column 2 giving 9, so
    // that it can be compared once the copy has ended.
    if (dm->queueBlockCopy (block))
        pendingCut = PendingCut { block, row + column * 4 };
    return true;
}

void PresetCommandHandlers::finishPendingCut()
{
    auto* dm = deviceManager();
    // The note is taken and cleared in one step, before any test. Whichever way this ends, a
    // second finish event finds nothing to delete.
    const auto cut = std::exchange (pendingCut, std::nullopt);
    if (dm == nullptr || ! cut.has_value() || dm->opBlockCopy.getResult() != OperationResult::completed)
        return;
    auto* handover = target.getJobHandover();
    // When there is a handover, its clipboard must hold a block of the cut block's type; an empty
    // clipboard or another type keeps the block in the grid.
    const bool copied = handover == nullptr
                        || (handover->blockClipboard.has_value()
                            && (int) handover->blockClipboard->getEffectType() == effectTypeOfBlock (cut->blockId));
    // The block must still stand where it was cut.
    if (copied && dm->findGridPosition (cut->blockId) == cut->position)
        dm->queueDeleteBlock (cut->position);
}

bool PresetCommandHandlers::insertNewInstance (int effectType, int row, int column, const juce::String& title,
                                               const juce::String& lead, int& newBlock)
{
    // Callers must have checked the device manager and must pass a valid cell, because neither is
    // tested here.
    auto* dm = deviceManager();
    int unplaced = 0;
    if (! dm->findUnplacedEffectId (effectType, unplaced))
    {
        alerts().showNotice (Icon::warning, title, lead + "All available " + typeName (effectType) + " blocks are in use.");
        return false;
    }
    // The two searches tell two refusals apart: the first fails when no instance of the type is
    // left, the second when the preset has no room for one. The second search supplies the id that
    // is inserted.
    if (! dm->findInsertableEffectId (effectType, newBlock, 0))
    {
        alerts().showNotice (Icon::warning, title,
                             lead + "The preset has no more room for another " + typeName (effectType) + " block.");
        return false;
    }
    // The cell is asked for before the insert is queued, so the request already stands when the
    // inserted block is reported.
    if (auto* content = target.getContent())
        content->requestReselectCell (row, column);
    return dm->queueInsertBlock (row + column * 4, newBlock);
}

bool PresetCommandHandlers::pasteBlock()
{
    auto* dm = deviceManager();
    auto* content = target.getContent();
    auto* handover = target.getJobHandover();
    if (dm == nullptr || content == nullptr || handover == nullptr)
        return true;

    int row = -1, column = -1, block = 0;
    // Block 2 is pasted to through the editor and has no grid cell, so row and column stay at -1
    // on this path.
    const bool onControl = content->getEditorBlockId() == 2;
    if (onControl)
        block = 2;
    else if (! selectedCell (row, column, block))
        return true;

    // An empty clipboard is turned into type 0, which ends the command silently.
    const int type = handover->blockClipboard.has_value() ? (int) handover->blockClipboard->getEffectType() : 0;
    if (type == 0)
        return true;

    // A block of the clipboard's own type is overwritten in place; a different type or an empty
    // cell leads to a new instance further down.
    if (block != 0 && type == effectTypeOfBlock (block))
    {
        content->requestReselectBlock (block);
        // The clipboard is copied, not moved, so the same block can be pasted again. A refused
        // paste clears the source so that it is not left over for a later job.
        handover->pasteSource = *handover->blockClipboard;
        if (! dm->queueBlockPaste (block, false))
            handover->pasteSource.reset();
        return true;
    }
    // Another type cannot replace block 2, and there is no cell to insert at.
    if (onControl)
        return true;

    int newBlock = 0;
    // The order of the tests matters: the insert runs first and sets newBlock. A shunt is inserted
    // without content, and while another paste is active its source must not be overwritten.
    if (insertNewInstance (type, row, column, "Block Paste", "Unable to complete Block Paste.\n", newBlock)
        && ! isShunt (newBlock) && ! dm->opBlockPaste.isActive())
    {
        handover->pasteSource = *handover->blockClipboard;
        if (! dm->queueBlockPaste (newBlock, true))
            handover->pasteSource.reset();
    }
    return true;
}

bool PresetCommandHandlers::insertBlock (int effectId)
{
    if (target.getMainWindow() == nullptr && target.getContent() == nullptr)
        return false;
    // The effect id travels above bit 16 of the command number: block 58 adds 58 * 65536 = 3801088
    // to CMD_INSERT_BLOCK. Ids outside 37 to 209 that are not shunts are refused with false.
    if ((effectId >= 37 && effectId <= 209) || isShunt (effectId))
        return target.invoke (CMD_INSERT_BLOCK + (effectId << 16));
    return false;
}

bool PresetCommandHandlers::insertLibraryItem (int itemNumber)
{
    auto* dm = deviceManager();
    auto* content = target.getContent();
    auto* handover = target.getJobHandover();
    auto* library = target.getServices().blockLibrary;
    if (dm == nullptr || content == nullptr || handover == nullptr || library == nullptr)
        return true;

    const juce::String title ("Block Libary Insert"), lead ("Unable to complete Library Insert.\n");
    auto* item = library->findItemByNumber (itemNumber);
    if (item == nullptr)
    {
        alerts().showNotice (Icon::warning, title, lead + "Library object not found.");
        return true;
    }

    const int type = (int) item->getEffectType();
    const bool channelOnly = item->isChannelOnly();
    int row = -1, column = -1, block = 0;
    // Remembered apart from block, because the lines below may replace the block while the cell is
    // still needed for an insert.
    bool haveCell = selectedCell (row, column, block);
    // An item of type 58 goes to the performance block whatever is selected. Next comes block 2 if
    // the editor shows it, and last the grid's cell, which may be empty.
    if (type == 58)
        block = ID_PERFORMANCE;
    else if (content->getEditorBlockId() == 2)
        block = 2;
    else if (! haveCell)
        return true;

    if (block != 0 && type == effectTypeOfBlock (block))
    {
        content->requestReselectBlock (block);
        handover->pasteSource = *item;
        // A channel-only item goes into the channel the block is on, starting from 0; a full item
        // replaces the whole block.
        int channel = 0;
        dm->getBlockChannel (block, channel);
        const bool queued = channelOnly ? dm->queueChannelPaste (block, channel, false) : dm->queueBlockPaste (block, false);
        if (! queued)
            handover->pasteSource.reset();
        // The link is stored with -1 for a whole block and with the channel number for a
        // channel-only item.
        library->setLink (block, channelOnly ? channel : -1, itemNumber);
        return true;
    }
    // The types differ here, so a new instance is needed, and that takes a grid cell. The
    // performance block and block 2 cannot be exchanged for another type.
    if (! haveCell || block == ID_PERFORMANCE || block == 2)
        return true;

    int newBlock = 0;
    if (! insertNewInstance (type, row, column, title, lead, newBlock))
        return true;
    handover->pasteSource = *item;
    // In a newly inserted block a channel-only item goes into channel 0, which the link below
    // records as well.
    const bool queued = channelOnly ? dm->queueChannelPaste (newBlock, 0, true) : dm->queueBlockPaste (newBlock, true);
    if (! queued)
        handover->pasteSource.reset();
    library->setLink (newBlock, channelOnly ? 0 : -1, itemNumber);
    return true;
}

bool PresetCommandHandlers::saveBlockToLibrary (bool asNew)
{
    auto* dm = deviceManager();
    auto* content = target.getContent();
    if (dm == nullptr || content == nullptr)
        return true;
    // 0 means that the editor shows no block: the panels still get the command, but no query is
    // queued, and the same holds for a shunt.
    const int block = content->getEditorBlockId();
    // The editor drops its pending library block and takes its save mode.
    content->performPanelCommand (asNew ? CMD_LIBRARY_SAVE_AS : CMD_LIBRARY_SAVE, block);
    if (block != 0 && ! isShunt (block))
        dm->queueLibraryQuery (block);
    return true;
}

bool PresetCommandHandlers::selectEffect (int effectId)
{
    auto* content = target.getContent();
    // These three ids are turned into commands of their own and return before the content is
    // tested, so they work without it.
    switch (effectId)
    {
        case 199: return target.invoke (CMD_KP_EDIT);
        case 200: return target.invoke (CMD_KP_PER_PRESET);
        case ID_PERFORMANCE: return target.invoke (CMD_PERFORMANCE_CONTROLS);
        default: break;
    }
    if (content == nullptr)
        return true;
    // The tool panels are hidden before the selection is passed on, and just for these two ids.
    if (effectId == 1 || effectId == 2)
        content->hideToolPanels();
    content->performPanelCommand (CMD_SELECT_EFFECT, effectId);
    return true;
}

bool PresetCommandHandlers::assignToPerformSlot (int slot, int set)
{
    if (auto* content = target.getContent())
        content->performPanelCommand (CMD_PERFORM_PRESET_TOP_A + slot + 10 * set, 0);
    return true;
}

bool PresetCommandHandlers::softResetAmpChannel()
{
    auto* dm = deviceManager();
    const int block = selectedBlock();
    // Needs a real block from the editor or the grid; whether the block takes the command is left
    // to the device manager.
    if (dm != nullptr && block != 0 && ! isShunt (block))
        dm->sendBlockCommandIfSupported (block);
    return true;
}

//==============================================================================
// Channels, bypass, scenes, rows and columns

bool PresetCommandHandlers::setBypass (int value)
{
    auto* dm = deviceManager();
    int row = -1, column = -1, block = 0;
    // Uses the grid's cell, unlike the channel commands below, which prefer the editor's block.
    // Whether a block can be bypassed depends on the model.
    if (dm == nullptr || ! selectedCell (row, column, block) || ! blockHasBypass (block, dm->getModelId()))
        return true;
    dm->queueSetBypass (block, value, value != 2);
    return true;
}

bool PresetCommandHandlers::setChannel (int channel, bool allScenes)
{
    auto* dm = deviceManager();
    const int block = selectedBlock();
    // The null test must stay first, because the model id is read through the same pointer.
    if (dm != nullptr && blockHasChannels (block, dm->getModelId()))
        dm->queueSetChannel (block, channel, allScenes);
    return true;
}

bool PresetCommandHandlers::copyChannel (int source, int destination)
{
    auto* dm = deviceManager();
    const int block = selectedBlock();
    // A second copy is dropped without a notice while one is still active.
    if (dm != nullptr && block != 0 && ! isShunt (block) && ! dm->opCopyChannel.isActive())
        dm->queueCopyChannel (block, source, destination);
    return true;
}

bool PresetCommandHandlers::pasteChannelClipboard()
{
    auto* dm = deviceManager();
    auto* handover = target.getJobHandover();
    const int block = selectedBlock();
    if (dm == nullptr || handover == nullptr)
        return true;
    // An empty clipboard, no selected block and a different block type all end in the same notice.
    const bool matches = handover->channelClipboard.has_value() && block != 0
                         && (int) handover->channelClipboard->getEffectType() == effectTypeOfBlock (block);
    if (! matches)
    {
        alerts().showNotice (Icon::warning, programTitle,
                             "Unable to complete Paste the channel clipboard.\nThe clipboard does not match the selected block type.");
        return true;
    }
    // Checked before pasteSource is written, so that a running paste keeps the source it was
    // given.
    if (dm->opChannelPaste.isActive())
        return true;
    int channel = 0;
    dm->getBlockChannel (block, channel);
    handover->pasteSource = *handover->channelClipboard;
    if (! dm->queueChannelPaste (block, channel, false))
        handover->pasteSource.reset();
    return true;
}

bool PresetCommandHandlers::copyCurrentScene (int sceneMask)
{
    auto* dm = deviceManager();
    DeviceStatus status;
    if (dm == nullptr || ! dm->getStatus (status))
        return true;
    const int scene = (int) status.getCurrentScene();
    // Scenes run from 0 to 7, and a number outside that range is replaced by 0. The mask is cut to
    // eight bits, so 0x1FF becomes 0xFF.
    dm->queueCopyScene (scene >= 0 && scene <= 7 ? scene : 0, sceneMask & 0xFF);
    return true;
}

bool PresetCommandHandlers::swapCurrentScene (int scene)
{
    auto* dm = deviceManager();
    DeviceInfo info;
    DeviceStatus status;
    if (dm == nullptr || ! dm->getDeviceInfo (info))
        return true;
    dm->getStatus (status);

    juce::String refusal;
    // Model 16 needs at least major version 8. Model 17 refuses 1.06 but accepts 1.07 and 2.00.
    // Other models pass without a version test.
    if (info.model == 16 && info.firmwareMajor <= 7)
        refusal = "Scene swapping is available in firmware 8.00 or greater.";
    else if (info.model == 17 && ! (info.firmwareMajor > 1 || (info.firmwareMajor == 1 && info.firmwareMinor >= 7)))
        refusal = "Scene swapping is available in firmware 1.07 or greater.";
    if (refusal.isNotEmpty())
    {
        alerts().showNotice (Icon::none, programTitle, refusal);
        return true;
    }
    const int current = (int) status.getCurrentScene();
    dm->queueSwapScenes (current >= 0 && current <= 7 ? current : 0, scene);
    return true;
}

bool PresetCommandHandlers::moveRowOrColumn (int moveKind)
{
    auto* dm = deviceManager();
    auto* content = target.getContent();
    int row = -1, column = -1;
    // Asks the content for the cell directly instead of using selectedCell, because no block is
    // needed: an empty cell is enough to name a row or column.
    if (dm == nullptr || content == nullptr || ! content->getSelectedCell (row, column))
        return true;
    const int position = row >= 0 && row <= 3 && column >= 0 && column <= 11 ? row + column * 4 : -1;
    const auto warning = languageText (125, "Moving Rows or columns moves blocks but does not preserve cables/connections.\n"
                                            "It is recommended to turn down your speakers and check the preset after you "
                                            "perform a \"Move\" operation.");
    if (confirm (programTitle, warning))
        dm->queueMoveBlock (position, moveKind, 1);
    return true;
}

//==============================================================================
// Update All Presets

bool PresetCommandHandlers::updateAllPresets()
{
    auto* dm = deviceManager();
    if (dm == nullptr)
        return false;
    DeviceStatus status;
    dm->getStatus (status);

    juce::String message ("This command loads and saves every preset on the connected device, then returns to the current preset.\n\n");
    // The warning about lost changes appears just when the status reports edits; the question
    // itself is asked in both cases.
    if (status.isEdited())
        message << "The current preset is edited. Unsaved changes will be lost.\n\n";
    message << "Do you want to continue?";
    if (! confirm ("Update All Presets", message))
        return true;

    // The popup belongs to a job that was accepted now. If one is already active, or queueing is
    // refused, no popup is opened.
    if (! dm->opUpdateAllPresets.isActive() && dm->queueUpdateAllPresets())
        showUpdateAllPresetsPopup();
    return true;
}

void PresetCommandHandlers::showUpdateAllPresetsPopup()
{
    closeProgressPopup();
    auto* content = target.getContent();
    auto* parent = content != nullptr ? content->getContentComponent() : nullptr;
    // Without a parent component the job still runs, but no progress is shown.
    if (parent == nullptr)
        return;

    // The callback holds a weak reference, so a cancel that arrives after these handlers are gone
    // does nothing.
    juce::WeakReference<PresetCommandHandlers> self (this);
    progressPopup = std::make_unique<UpdateAllPresetsPopup> (deviceManager(), [self]
    {
        if (self != nullptr)
            self->cancelUpdateAllPresets();
    });
    progressPopup->setVisible (true);
    parent->addAndMakeVisible (*progressPopup);
    progressPopup->setBounds (0, 0, parent->getWidth(), parent->getHeight());
    progressPopup->setAlwaysOnTop (true);
    progressPopup->toFront (true);
    // The last argument keeps JUCE from deleting the popup when its modal state ends;
    // progressPopup owns it, and a second delete would follow otherwise.
    progressPopup->enterModalState (true, nullptr, false);
}

void PresetCommandHandlers::cancelUpdateAllPresets()
{
    // The manager raises the job's abort flag itself while the presets are stepped through.
    if (auto* dm = deviceManager())
        dm->cancelUpdateAllPresets();

    // The job has been cancelled by now whether or not a popup exists; what follows just clears
    // the screen.
    if (progressPopup == nullptr)
        return;
    // The popup releases the input and disappears at once, while its destruction has to wait for
    // the message below.
    progressPopup->exitModalState (0);
    progressPopup->setVisible (false);
    // Not inside its own button handler: on the next turn of the message loop.
    juce::WeakReference<PresetCommandHandlers> self (this);
    // The handlers may be destroyed before the message arrives, hence the weak reference here too.
    juce::MessageManager::callAsync ([self]
    {
        if (self != nullptr)
            self->closeProgressPopup();
    });
}

void PresetCommandHandlers::closeProgressPopup()
{
    // Moving the pointer out empties the member first, so a nested call finds nothing to close.
    // The popup is destroyed at the end of this statement, after its modal state was ended.
    if (auto popup = std::move (progressPopup))
        popup->exitModalState (0);
}

//==============================================================================
void PresetCommandHandlers::deviceEvent (int code)
{
    auto* dm = deviceManager();
    // The finish event does not prove success, so finishPendingCut checks the job's result itself.
    // The idle event clears a cut whose copy is no longer active; a leftover note would make later
    // cuts refuse as still in progress.
    if (code == DME_BLOCK_COPY_FINISHED)
        finishPendingCut();
    else if (code == DME_IDLE && pendingCut.has_value() && dm != nullptr && ! dm->opBlockCopy.isActive())
        pendingCut.reset();   // the copy failed or was cancelled: nothing is deleted
}
