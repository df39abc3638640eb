// The memory manager's export of slots to `.syx` files: the selected slots
// are read fresh from the unit (the pending operation), then written one
// file each, named from the slot's number and name.
#include "manager/dialog/TolmManageDialog.h"

#include "device/link/framing/LinkUtilities.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "platform/ExportFileNames.h"
#include "platform/FileChooserService.h"
#include "settings/GlobalConfiguration.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
constexpr int id (LanguageTextId text) noexcept { return (int) text; }

const juce::String syxExtension (".syx");

/** A cabinet whose data cannot be framed as a dump is not written. */
bool refuseExport (const juce::String& baseName)
{
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, platform::programName(),
                                                   baseName + ": the cab data can not be written as a cab dump.");
    return false;
}
} // namespace

void TolmManageDialog::exportSelected()
{
    auto& tab = tabState();
    if (tab.slots.firstChangedIndex() != -1)
    {
        warn (id (LanguageTextId::PROMPT_MANAGER_WARN_EXPORT),
              "There are unsaved modifications pending.\nAll modifications must be saved before exporting presets or cabs.");
        return;
    }
    auto& pending = tab.pending;
    pending.reset();
    pending.active = true;
    pending.kind = PendingSlotOperationKind::Export;
    for (auto slot : getSelectedSlots())
    {
        pending.sources.add (slot);
        // What is exported is what the unit holds now.
        if (tab.slots.hasData (slot))
            tab.slots.clearData (slot);
    }
    runPendingOperation();
}

void TolmManageDialog::finishExport()
{
    auto& tab = tabState();
    auto& pending = tab.pending;
    if (! pending.active)
        return;
    const auto sources = pending.sources;
    if (sources.isEmpty())
    {
        pending.active = false;
        return;
    }

    juce::String folderText = services.settings != nullptr ? services.settings->mruDirectory : juce::String();
    useDocumentsFolderIfMissing (folderText);
    const juce::File folder (folderText);
    const auto baseNameOf = [this] (int slot) {
        juce::String number, name;
        if (auto* cell = deviceList != nullptr ? deviceList->getCell (slot) : nullptr)
            cell->getTexts (number, name);
        return number.trim() + "_" + name.trim();
    };

    platform::FileChooserService::Request request;
    request.title = languageText (id (LanguageTextId::PROMPT_FILE_EXPORT_TITLE), "Export Preset");
    request.patterns = "*" + syxExtension;
    const bool many = sources.size() > 1;
    request.mode = many ? platform::FileChooserService::Mode::chooseFolder : platform::FileChooserService::Mode::saveFile;
    request.initial = many ? folder : folder.getChildFile (juce::File::createLegalFileName (baseNameOf (sources[0])));
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty() || chosen[0] == juce::File())
    {
        pending.active = false;
        return;
    }
    const auto newFolder = many ? chosen[0] : chosen[0].getParentDirectory();
    // A chosen name keeps an extension it already has in any case; the one
    // that is added is asked about before a file of that name is replaced.
    const auto single = many ? juce::File() : platform::saveTargetWithExtension (chosen[0], syxExtension);

    bool allWritten = single != juce::File() || many;
    for (int i = 0; i < sources.size() && allWritten; ++i)
        allWritten = exportSlot (sources[i], single, baseNameOf (sources[i]), many, newFolder);

    if (allWritten && services.showBubbleMessage)
        services.showBubbleMessage ("Export complete.");
    if (services.settings != nullptr)
        services.settings->mruDirectory = newFolder.getFullPathName();
    pending.active = false;
}

bool TolmManageDialog::exportSlot (int slot, const juce::File& target, const juce::String& baseName, bool many,
                                   const juce::File& folder)
{
    auto& tab = tabState();
    juce::MemoryBlock data;
    tab.slots.getData (slot, data);
    tab.slots.clearData (slot);

    if (currentTab == userCabsTab && ! data.isEmpty())
    {
        // Framed for no slot (cab number 0x3FFF): the file loads into any.
        SystemInfo system;
        const bool hasSystem = services.deviceManager != nullptr && services.deviceManager->getSysInfo (system);
        juce::MemoryBlock dump;
        if (! encodeCabDump (data, CAB_LOCATION_NONE, 0, deviceInfo, hasSystem ? &system : nullptr, dump))
            return refuseExport (baseName);
        data = dump;
    }
    else if (currentTab == plenixCabsTab && ! data.isEmpty())
    {
        juce::Array<int> banks;
        if (services.deviceManager != nullptr)
            services.deviceManager->listWritableCabinetBanks (false, true, false, banks);
        // Without the unit's Plenix bank there is no frame for the block, and
        // a bare block is no SysEx file.
        if (banks.isEmpty())
        {
            platform::AlertService::get().showTitledAlert (
                platform::AlertService::Icon::warning, title,
                "The cab can not be exported: the TQ5 reports no Plenix(tm) cab bank.");
            return false;
        }
        juce::MemoryBlock dump;
        if (! encodeBankedCabDump (data, (juce::uint8) deviceInfo.model, banks.getFirst(), 0, dump))
            return refuseExport (baseName);
        data = dump;
    }
    // An empty slot has nothing to export.
    if (data.isEmpty())
        return true;

    auto file = target;
    if (many && ! platform::makeUniqueExportFile (folder, baseName, syxExtension, false, platform::currentTime, file))
        return false;
    const auto error = saveDataToFile (file, data);
    if (error.isEmpty())
        return true;
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, platform::programName(),
                                                   file.getFullPathName() + ": " + error);
    return false;
}
