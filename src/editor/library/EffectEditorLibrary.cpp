// Part of EffectEditorContent: the header's block-library drop-down, its
// match colour, and the library commands of the shown block with their
// results (Save, Save As, Rename, Delete, Show Folder, saving all blocks,
// loading the library).
#include "editor/EffectEditorContent.h"

#include "settings/LanguageFile.h"
#include "device/link/framing/LinkUtilities.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "device/state/threads/DeviceJobRunner.h"
#include "editor/EffectEditorHost.h"
#include "model/grid/BlockData.h"
#include "model/library/BlockLibraryManager.h"
#include "model/layouts/EffectPage.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Launcher.h"
#include "skin/ImageDepot.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedDropDown.h"

namespace
{
using Icon = platform::AlertService::Icon;

constexpr int textYes = 6, textNo = 7, textDeleteTitle = 10, textDelete = 11, textUniqueName = 14, textOverwrite = 15,
              textErrorLogged = 16;
constexpr int libraryErrorBubbleMs = 5000;
constexpr int jobStopMs = 4000;

bool isShunt (int block) { return block >= 1024 && block <= 1087; }

/** The failures of a save pass as lines for a message. */
juce::String describeFailures (const BlockLibrarySaveResult& result)
{
    juce::StringArray lines (result.failures);
    if (result.refusedWhileReloading)
        lines.add ("The library was being reloaded, so nothing was written.");
    return lines.joinIntoString ("\n");
}
} // namespace

juce::String EffectEditorContent::languageText (int textId, const juce::String& fallback) const
{
    auto text = fallback;
    if (services.language != nullptr)
        services.language->getText (textId, text);
    return text;
}

bool EffectEditorContent::saveLibraryItems()
{
    lastLibraryFailures.clear();
    if (services.blockLibrary == nullptr)
        return false;
    const auto result = services.blockLibrary->saveModifiedItems();
    if (result.succeeded())
        return true;
    lastLibraryFailures = result.failures;
    if (result.refusedWhileReloading)
        lastLibraryFailures.add ("The library was being reloaded, so nothing was written.");
    platform::AlertService::get().showTitledAlert (Icon::warning, "Library",
                                                   "Some library entries could not be written:\n\n" + describeFailures (result));
    return false;
}

void EffectEditorContent::saveLibraryOnClose()
{
    auto* library = services.blockLibrary;
    if (library == nullptr)
        return;
    // A reload on the job thread refuses every save; the window is going, so
    // the reload is stopped (and discarded) to let the changed items reach
    // their files.
    if (library->isReloading() && services.jobRunner != nullptr)
        services.jobRunner->stopJob (jobStopMs);
    const auto result = library->saveModifiedItems();
    if (! result.succeeded())
        library->log ("Not written on close:\n" + describeFailures (result));
}

//==============================================================================
// The drop-down.

void EffectEditorContent::showLibraryControls (juce::uint16 b)
{
    const bool shown = shownPage != nullptr && shownPage->showBlockLibrary && b != 0 && b != 1 && b != 199 && b != 200
                       && ! isShunt (b);
    if (dropdownBlockLib != nullptr)
        dropdownBlockLib->setVisible (shown);
    if (labelBlockLibArrow != nullptr)
        labelBlockLibArrow->setVisible (shown);
}

void EffectEditorContent::reloadLibraryDropDown()
{
    auto* library = services.blockLibrary;
    if (dropdownBlockLib == nullptr || library == nullptr)
        return;

    // 1. The item the block (or its current channel) was saved to or loaded from.
    int linked = library->findLink (shownBlock, -1);
    if (linked == -1)
        linked = library->findLink (shownBlock, shownChannel());

    // 2. The items of the shown type, by name.
    std::vector<std::unique_ptr<DropDownItem>> entries;
    juce::Array<juce::Uuid> ids;
    if (shownBlock != 0)
        library->getItemIdsForEffectType (effectTypeOfBlock (shownBlock), ids);
    for (const auto& id : ids)
        if (auto* item = library->findItemByUuid (id))
        {
            auto entry = std::make_unique<DropDownItem>();
            entry->name = item->getName();
            entry->value = item->getItemNumber();
            if (services.imageDepot != nullptr)
                entry->image = services.imageDepot->getDrawable (item->isChannelOnly() ? ImageDepot::libraryMenuChannelKey
                                                                                         : ImageDepot::libraryMenuBlockKey);
            entries.push_back (std::move (entry));
        }

    // 3. "01  " .. "12  ": numbered with as many digits as the count has.
    juce::StringArray numbers;
    buildNumberedList (1, (int) entries.size(), {}, "  ", numbers);
    for (size_t k = 0; k < entries.size(); ++k)
        entries[k]->shortText = numbers[(int) k];

    // 4. A list that changes under its own open popup closes it first (a
    // popup the drop-down opened leaves it the keyboard focus; other menus stay).
    if (dropdownBlockLib->hasKeyboardFocus (true) && juce::PopupMenu::dismissAllActiveMenus() && dropdownBlockLib->isShowing())
        dropdownBlockLib->grabKeyboardFocus();
    std::vector<const DropDownItem*> list;
    for (auto& e : entries)
        list.push_back (e.get());
    dropdownBlockLib->setItems (list, -1);

    // 5.
    if (linked != -1)
        dropdownBlockLib->selectValue (linked, false);
    else
        dropdownBlockLib->setValueLabelText ({});

    // 6.
    updateLibraryLabelColour();
}

void EffectEditorContent::updateLibraryLabelColour()
{
    if (dropdownBlockLib == nullptr)
        return;
    auto colour = libraryChange;
    if (dropdownBlockLib->getShownIndex() >= 0 && services.blockLibrary != nullptr)
    {
        const int n = dropdownBlockLib->getShownItemValue();
        for (const auto& link : services.blockLibrary->getLinks())
            if (link.itemNumber == n)
            {
                if (link.valid != 0)
                    colour = libraryMatch;
                break;
            }
    }
    if (auto* label = dropdownBlockLib->getValueLabel())
        if (label->findColour (juce::Label::textColourId) != colour)
        {
            if (label->getStateColours().use)
                label->setNormalTextColour (colour);
            else
                label->setColour (juce::Label::textColourId, colour);
        }
}

void EffectEditorContent::clearLibraryMatch()
{
    if (dropdownBlockLib != nullptr && dropdownBlockLib->getShownIndex() >= 0 && services.blockLibrary != nullptr)
        services.blockLibrary->clearLinkValidForItem (dropdownBlockLib->getShownItemValue());
}

bool EffectEditorContent::hasLibrarySelection() const
{
    return dropdownBlockLib != nullptr && dropdownBlockLib->getSelectedItemText().isNotEmpty();
}

//==============================================================================
// Save and Save As.

void EffectEditorContent::beginLibrarySave (bool saveAs)
{
    pendingBlock.reset();
    pendingSaveMode = 0;
    pendingSaveBlock = shownBlock;
    if (shownBlock == 0 || isShunt (shownBlock))
        return;
    pendingSaveMode = saveAs ? 2 : 1;
    if (services.deviceManager != nullptr)
        services.deviceManager->queueLibraryQuery (shownBlock);
}

void EffectEditorContent::finishLibrarySave()
{
    if (pendingSaveMode != 1 && pendingSaveMode != 2)
        return;
    auto* library = services.blockLibrary;

    // 1.
    std::vector<BlockData> records;
    if (host != nullptr)
        host->copyBlockRecords (records);
    pendingBlock.reset();
    if (! records.empty())
        pendingBlock = std::make_unique<BlockData> (records.front());

    const auto endPending = [this] {
        pendingBlock.reset();
        pendingSaveBlock = 0;
        pendingSaveMode = 0;
    };
    // 2.
    if (pendingSaveBlock == 0 || library == nullptr)
    {
        if (library == nullptr)
            endPending();
        return;
    }

    // 3.
    juce::String defaultName;
    DeviceStatus copy;
    if (services.deviceManager != nullptr && services.deviceManager->getStatus (copy))
        defaultName = copy.getPresetName().trim();

    // 4.
    int channel = 0;
    if (services.deviceManager == nullptr || ! services.deviceManager->getBlockChannel (pendingSaveBlock, channel))
        channel = 0;
    int linked = library->findLink (pendingSaveBlock, -1);
    if (linked == -1)
        linked = library->findLink (pendingSaveBlock, channel);
    auto* dialog = host != nullptr ? host->getBlockLibrarySaveDlg() : nullptr;
    const auto mode = pendingSaveMode == 2 ? BlockLibrarySaveMode::saveAs : BlockLibrarySaveMode::save;
    if (linked == -1)
    {
        if (dialog != nullptr)
            dialog->showFor (this, mode, juce::Uuid::null(), defaultName);
        else
            endPending();
        return;
    }

    // 5.
    auto* item = library->getNumItems() > 0 ? library->findItemByNumber (linked) : nullptr;
    if (item == nullptr)
    {
        endPending();
        return;
    }

    // 6.
    if (pendingSaveMode == 2)
    {
        if (dialog != nullptr)
            dialog->showFor (this, mode, item->getUuid(), item->getName());
        else
            endPending();
        return;
    }

    // 7. Save over the linked item.
    if (pendingBlock != nullptr)
    {
        item->clearDataChunks (false);
        item->clearChannelChunks();
        juce::MemoryBlock chunk;
        for (int i = 0; i < pendingBlock->getNumDataChunks(); ++i)
            if (pendingBlock->getDataChunk (i, chunk))
                item->addDataChunk (chunk, false);
        for (int i = 0; i < pendingBlock->getNumChannelChunks(); ++i)
            if (auto* c = pendingBlock->getChannelChunk (i))
                item->addChannelChunk (c->channel, c->bytes);
    }
    item->setDeviceModel ((juce::uint16) identity.model, (juce::uint8) identity.firmwareMajor, (juce::uint8) identity.firmwareMinor);
    if (item->isChannelOnly())
        item->setChannelOnly (true, channel);
    item->modified = true;
    library->markLinkValid (pendingSaveBlock, item->isChannelOnly() ? channel : -1);
    saveLibraryItems();
    endPending();
    reloadLibraryDropDown();
}

void EffectEditorContent::blockLibrarySaveCancelled()
{
    if (auto* dialog = host != nullptr ? host->getBlockLibrarySaveDlg() : nullptr)
        dialog->hideDialog();
    pendingBlock.reset();
    pendingSaveBlock = 0;
    pendingSaveMode = 0;
}

void EffectEditorContent::blockLibrarySaveClicked()
{
    auto* dialog = host != nullptr ? host->getBlockLibrarySaveDlg() : nullptr;
    auto* library = services.blockLibrary;
    if (dialog == nullptr || library == nullptr)
        return;

    // 1.
    const auto mode = dialog->getMode();
    const auto name = dialog->getEnteredName();
    const auto uuid = dialog->getUuid();
    const bool channelOnly = dialog->isCurrentChannelChosen();
    const int type = effectTypeOfBlock (pendingSaveBlock);
    const int channel = shownChannel();
    auto& alerts = platform::AlertService::get();

    if (mode == BlockLibrarySaveMode::save || mode == BlockLibrarySaveMode::saveAs)
    {
        if (pendingBlock == nullptr)
        {
            // Nothing was read from the unit: there is no block to store.
            blockLibrarySaveCancelled();
            return;
        }
        if (library->isNameUnique (type, name))
        {
            pendingBlock->setName (name);
            pendingBlock->setChannelOnly (channelOnly, channel);
            pendingBlock->modified = true;
            if (channelOnly)
                pendingBlock->clearChannelChunks();
            const int linkChannel = channelOnly ? channel : -1;
            const int number = library->addItemUnchecked (std::move (pendingBlock), true, true);
            library->setLink (pendingSaveBlock, linkChannel, number);
        }
        else
        {
            const bool overwrite = alerts.askTitled (Icon::info, "TQ5-Edit",
                                                     languageText (textOverwrite, "The name you provided is already in use for this block type.\n"
                                                                                  "Do you want to overwrite the existing block entry?"),
                                                     { "OK", "Cancel" })
                                   == 0;
            auto* item = overwrite ? library->findItemByName (type, name) : nullptr;
            if (item == nullptr)
            {
                dialog->focusNameEditor();
                return;
            }
            item->copyChunksFrom (*pendingBlock);
            item->setChannelOnly (channelOnly, channel);
            item->modified = true;
            if (channelOnly)
                item->clearChannelChunks();
            library->setLink (pendingSaveBlock, channelOnly ? channel : -1, item->getItemNumber());
        }
    }
    else if (mode == BlockLibrarySaveMode::rename)
    {
        // The name must be unique among the items of the renamed item's own
        // type: Rename never sets the pending block, so its type says nothing.
        auto* item = library->findItemByUuid (uuid);
        if (item == nullptr)
        {
            blockLibrarySaveCancelled();
            return;
        }
        auto* holder = library->findItemByName (item->getEffectType(), name);
        if (holder != nullptr && holder != item)
        {
            alerts.showTitledAlert (Icon::warning, "TQ5-Edit",
                                    languageText (textUniqueName, "The name you provided is already in use for this block type.\n"
                                                                  "Please enter a new name."));
            dialog->focusNameEditor();
            return;
        }
        item->setName (name);
        item->modified = true;
    }
    else
    {
        dialog->focusNameEditor();
        return;
    }

    // 5.
    dialog->hideDialog();
    saveLibraryItems();
    reloadLibraryDropDown();
    pendingBlock.reset();
    pendingSaveBlock = 0;
    pendingSaveMode = 0;
}

//==============================================================================
// Saving every block of the preset, loading the library.

void EffectEditorContent::finishSaveAllBlocks()
{
    auto* library = services.blockLibrary;
    if (library == nullptr)
        return;

    // 1.
    juce::String presetName;
    DeviceStatus copy;
    if (services.deviceManager != nullptr && services.deviceManager->getStatus (copy))
        presetName = copy.getPresetName().trim();

    // 2.
    std::vector<BlockData> records;
    if (host != nullptr)
        host->copyBlockRecords (records);
    int added = 0;
    for (const auto& record : records)
    {
        const int block = record.getSourceBlockId();
        juce::String blockName;
        blockDisplayName (block, blockName);
        auto item = std::make_unique<BlockData> (record);
        // Saving the same preset twice must not give two items one file:
        // each name is made unique within its type before it is stored.
        juce::String name = presetName + "-" + blockName;
        if (! library->isNameUnique (record.getEffectType(), name))
            library->makeUniqueName (record.getEffectType(), presetName + "-" + blockName, name);
        item->setName (name);
        item->modified = true;
        item->setSubfolder (presetName);
        item->clearAppendTimestamp();
        int linkChannel = -1;
        if (record.isChannelOnly() && services.deviceManager != nullptr
            && ! services.deviceManager->getBlockChannel (block, linkChannel))
            linkChannel = 0;
        const int number = library->addItemUnchecked (std::move (item), true, true);
        library->setLink (block, linkChannel, number);
        ++added;
    }

    // 3.
    reloadLibraryDropDown();
    const bool written = saveLibraryItems();

    // 4. Only a pass that wrote everything says so.
    if (host == nullptr)
        return;
    if (written)
        host->showBubbleMessage ("Save all Blocks completed.", -1);
    else
        host->showBubbleMessage ("Save all Blocks failed for " + juce::String (lastLibraryFailures.size()) + " of "
                                     + juce::String (added) + " blocks.",
                                 -1);
}

void EffectEditorContent::libraryLoaded()
{
    if (services.blockLibrary != nullptr && services.blockLibrary->hasLoggedErrors() && host != nullptr)
        host->showBubbleMessage (languageText (textErrorLogged, "Errors were encountered while reading the Library entries.\n\n"
                                                                "Please see the file \"block_library.log\" in the Library "
                                                                "directory for a listing of errors."),
                                 libraryErrorBubbleMs);
    reloadLibraryDropDown();
}

//==============================================================================
// Rename, Delete, Show Folder.

void EffectEditorContent::renameLibraryItem()
{
    if (! hasLibrarySelection() || services.blockLibrary == nullptr)
        return;
    auto* item = services.blockLibrary->findItemByNumber (dropdownBlockLib->getShownItemValue());
    auto* dialog = host != nullptr ? host->getBlockLibrarySaveDlg() : nullptr;
    if (item != nullptr && dialog != nullptr)
        dialog->showFor (this, BlockLibrarySaveMode::rename, item->getUuid(), item->getName());
}

void EffectEditorContent::deleteLibraryItem()
{
    auto* library = services.blockLibrary;
    if (library == nullptr)
        return;
    const int answer = platform::AlertService::get().askTitled (
        Icon::warning, languageText (textDeleteTitle, "Confirm Library Delete"),
        languageText (textDelete, "Deleting the block entry from the library will also delete the library file from disk.\n"
                                  "Do you want to continue?"),
        { languageText (textYes, "Yes"), languageText (textNo, "No") });
    if (answer != 0)
        return;

    const int n = hasLibrarySelection() ? dropdownBlockLib->getShownItemValue() : 0;
    library->removeLinksToItem (n);
    if (auto* item = library->findItemByNumber (n))
        library->deleteItem (item->getUuid(), true);
    reloadLibraryDropDown();
}

void EffectEditorContent::showLibraryFolder()
{
    auto* library = services.blockLibrary;
    if (library == nullptr)
        return;
    auto path = library->getLibraryFolder();
    if (hasLibrarySelection())
        if (auto* item = library->findItemByNumber (dropdownBlockLib->getShownItemValue()))
            if (item->getPath().isNotEmpty())
                path = juce::File (item->getPath());
    if (path.exists())
        platform::Launcher::openFile (path.isDirectory() ? path : path.getParentDirectory());
}

//==============================================================================
// Channel labels and the events the library follows.

void EffectEditorContent::getChannelLabel (int blockId, int channelIndex, juce::String& text) const
{
    text.clear();
    if (blockId == shownBlock && channelIndex >= 0 && channelIndex < channelLabels.size())
        text = channelLabels[channelIndex];
}

void EffectEditorContent::presetChangedForLibrary()
{
    if (services.blockLibrary != nullptr)
        services.blockLibrary->clearLinks();
    reloadLibraryDropDown();
}

void EffectEditorContent::handleLibraryEvent (int e)
{
    switch (e)
    {
        case 10: libraryLoaded(); break;
        case 12: finishLibrarySave(); break;
        case 14: finishSaveAllBlocks(); break;
        case 26: case 28: case 30: case 44:
            // Another preset (or none) is in the unit: no block matches an item now.
            presetChangedForLibrary();
            break;
        case 68: case 74: clearLibraryMatch(); updateLibraryLabelColour(); break;
        default: break;
    }
}
