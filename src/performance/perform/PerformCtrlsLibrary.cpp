// Part of PerformCtrlsPanel: the per-preset set in the block library (the
// menu at the group's arrow, saving block 201 under a name, loading an item).
#include "performance/perform/PerformCtrlsPanel.h"

#include "settings/LanguageFile.h"
#include "model/grid/BlockData.h"
#include "model/library/BlockLibraryManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"

namespace
{
using Icon = platform::AlertService::Icon;
const char* const defaultItemName = "Performance";
} // namespace

// The text starts as the fallback, so a panel without a language service still shows a readable
// message.
juce::String PerformCtrlsPanel::languageText (int id, const juce::String& fallback) const
{
    auto text = fallback;
    if (services.language != nullptr)
        services.language->getText (id, text);
    return text;
}

// A load entry packs two numbers into its menu id: the library item number in the upper 16 bits
// and menuInsert in the lower 16. Item 3 becomes 196608 + menuInsert. libraryMenuChosen recognises
// such ids by masking the lower half, so the two methods must change together.
juce::PopupMenu PerformCtrlsPanel::buildLibraryMenu() const
{
    juce::PopupMenu menu, load;
    menu.addItem (menuSave, "Save to library...");
    juce::Array<juce::Uuid> ids;
    if (services.blockLibrary != nullptr && services.blockLibrary->getItemIdsForEffectType (performanceType, ids))
        for (const auto& id : ids)
            if (auto* item = services.blockLibrary->findItemByUuid (id))
                load.addItem ((int) item->getItemNumber() * 65536 + menuInsert, item->getName());
    // The submenu is passed by value, so it has to be filled before this call.
    menu.addSubMenu ("Load from library", load);
    menu.addSeparator();
    menu.addItem (menuRefresh, "Refresh library");
    menu.addSeparator();
    menu.addItem (menuShowFolder, "Show Folder");
    return menu;
}

// Choosing save writes nothing yet: it requests the block's values, and onBlockData continues once
// they arrive. Other known ids are forwarded whole, so the item number in the upper half of a load
// id reaches the command handler.
void PerformCtrlsPanel::libraryMenuChosen (int id)
{
    if (id == menuSave)
        requestBlockValues (ID_PERFORMANCE);
    else if ((id == menuRefresh || id == menuShowFolder || (id & 0xFFFF) == menuInsert) && services.invokeCommand)
        services.invokeCommand (id);
}

void PerformCtrlsPanel::onBlockData (juce::uint16 block, const BlockDump&, const juce::MemoryBlock& rawReplies)
{
    if (block != ID_PERFORMANCE)
        return;
    // The raw replies are stored, not the parsed dump. This replaces any block still pending, and
    // it must be in place before the dialog opens, since a save click without it counts as a
    // cancel.
    pendingBlock = std::make_unique<BlockData> ((juce::int32) performanceType);
    pendingBlock->clearDataChunks (false);
    pendingBlock->addDataChunk (rawReplies, false);
    pendingBlock->modified = true;
    if (auto* dialog = services.saveDialog ? services.saveDialog() : nullptr)
        dialog->showFor (this, BlockLibrarySaveMode::save, juce::Uuid::null(), defaultItemName);
}

// Adds pendingBlock as a new item or copies it into the existing item of that name, links the
// block to that item, then writes the library out. The dialog closes only after the write
// succeeds; a declined overwrite or a failed write leaves it open with the block still pending.
void PerformCtrlsPanel::blockLibrarySaveClicked()
{
    auto* dialog = services.saveDialog ? services.saveDialog() : nullptr;
    auto* library = services.blockLibrary;
    if (dialog == nullptr || library == nullptr)
        return;
    if (pendingBlock == nullptr)
    {
        blockLibrarySaveCancelled();
        return;
    }

    const auto name = dialog->getEnteredName().trim();
    // Kept until the items reach their files, so that a failed write can be tried again.
    auto kept = std::make_unique<BlockData> (*pendingBlock);
    if (library->isNameUnique (performanceType, name))
    {
        pendingBlock->setName (name);
        pendingBlock->modified = true;
        // Ownership passes to the library here and pendingBlock becomes null, which is why the
        // copy is taken earlier and the name set beforehand.
        const int number = library->addItemUnchecked (std::move (pendingBlock), true, true);
        library->setLink (ID_PERFORMANCE, -1, number);
    }
    else
    {
        const auto text = languageText (textOverwrite, "The name you provided is already in use for this block type.\n"
                                                       "Do you want to overwrite the existing block entry?");
        // Button 0 is OK. Cancelling, or finding no item of that name, returns to the name editor
        // with pendingBlock untouched, so another name can be tried.
        const bool overwrite = platform::AlertService::get().askTitled (Icon::info, "TQ5-Edit", text, { "OK", "Cancel" }) == 0;
        auto* item = overwrite ? library->findItemByName (performanceType, name) : nullptr;
        if (item == nullptr)
        {
            dialog->focusNameEditor();
            return;
        }
        // Only the chunks are replaced; the link below uses the existing item's number.
        item->copyChunksFrom (*pendingBlock);
        item->modified = true;
        library->setLink (ID_PERFORMANCE, -1, item->getItemNumber());
        pendingBlock.reset();
    }

    const auto result = library->saveModifiedItems();
    // Both branches above have emptied pendingBlock, by move or by reset, so a retry depends on
    // putting the copy back.
    if (! result.succeeded())
    {
        // The dialog stays open with the block, so nothing is lost unseen.
        pendingBlock = std::move (kept);
        juce::StringArray lines (result.failures);
        if (result.refusedWhileReloading)
            lines.add ("The library was being reloaded, so nothing was written.");
        platform::AlertService::get().showTitledAlert (Icon::warning, "TQ5-Edit",
                                                       "The library entry could not be written:\n\n" + lines.joinIntoString ("\n"));
        dialog->focusNameEditor();
        return;
    }
    dialog->hideDialog();
}

void PerformCtrlsPanel::blockLibrarySaveCancelled()
{
    pendingBlock.reset();
    if (auto* dialog = services.saveDialog ? services.saveDialog() : nullptr)
        dialog->hideDialog();
}
