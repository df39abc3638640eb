/*
 * Carries out the file commands: opening preset, bundle, script and firmware files, exporting name
 * lists as text, and showing folders, logs and release notes. Whatever the user chooses, or a
 * snapshot names, goes through openFile, which has the file classified and then imports, hands on
 * or refuses it. A file with several presets leaves its dumps in pendingPresetDumps until
 * changeListenerCallback hears from the picker. The bool results of the menu commands mostly mean
 * that the command was dealt with, so a cancelled dialog also gives true.
 */
#include "app/commands/FileCommandHandlers.h"

#include "app/ReleaseNotesView.h"
#include "app/commands/SnapshotList.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/files/OpenedFile.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTextId.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/PickerWindow.h"
#include "device/link/framing/LinkUtilities.h"
#include "device/link/messages/DeviceModels.h"
#include "device/link/messages/SyxFileType.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/presets/PresetTranslator.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "platform/Launcher.h"
#include "platform/RegularFile.h"

namespace
{
using Icon = platform::AlertService::Icon;

// Marks the picker as showing a bank import; changeListenerCallback acts only while the target's
// pickerPurpose holds this number.
constexpr int bankImportPurpose = 5;

/** A folder setting as a file; none for an empty or relative text. */
juce::File folderOf (const juce::String& text)
{
    // The test comes first because juce::File's constructor expects an absolute path and asserts
    // on a relative one in debug builds.
    return juce::File::isAbsolutePath (text) ? juce::File (text) : juce::File();
}

/** The folder of a chosen file as the settings keep it: ending in a separator. */
juce::String folderTextOf (const juce::File& file)
{
    return file.getParentDirectory().getFullPathName() + juce::File::getSeparatorString();
}

// The text is taken by value, so a fallback to the documents folder changes this copy and leaves
// the stored setting as it was.
juce::String rememberedFolder (juce::String folder)
{
    useDocumentsFolderIfMissing (folder);
    return folder;
}
} // namespace

// With any other kind of device manager, or none, the cast gives null and both functions stay
// empty; exportCabList then returns without asking for a file.
FileCommandHandlers::FileCommandHandlers (TrevCommandTarget& t) : target (t)
{
    // The cabinet lists come from what this unit's manager has cached: no
    // read of the unit is waited for.
    if (auto* tq5 = dynamic_cast<TQ5DeviceManager*> (target.getServices().deviceManager))
    {
        // The lambda keeps a plain pointer to the manager, so it must not be called after the
        // manager is gone. Entries are appended to the caller's vector, a name without a matching
        // code gets code 0, and the result is false when the bank has no names.
        cabNames = [tq5] (int bank, std::vector<namelists::CabEntry>& entries)
        {
            juce::StringArray names;
            juce::Array<int> codes, numbers;
            tq5->getCabinetBank (bank, names, codes, numbers);
            for (int i = 0; i < names.size(); ++i)
                entries.push_back ({ names[i], i < codes.size() ? codes[i] : 0 });
            return ! names.isEmpty();
        };
        userCabBanks = [tq5]
        {
            juce::Array<int> banks;
            tq5->listWritableCabinetBanks (true, false, false, banks);
            return banks;
        };
    }
}

// The window shows the releaseNotes view without owning it. Deleting it in the destructor's body
// takes it away before the members, and with them the view, are destroyed.
FileCommandHandlers::~FileCommandHandlers()
{
    setPicker (nullptr);
    if (releaseNotesWindow != nullptr)
        delete releaseNotesWindow.getComponent();
}

// Moves to another picker or, with null, to none. The old picker must lose this listener before
// the pointer changes, and a finder set earlier is dropped, so a picker given directly takes its
// place.
void FileCommandHandlers::setPicker (PickerWindow* p)
{
    if (picker != nullptr)
        picker->removeChangeListener (this);
    picker = p;
    findPicker = nullptr;
}

void FileCommandHandlers::setPickerSource (std::function<PickerWindow*()> find)
{
    // This call clears findPicker as well, so the new finder has to be stored after it.
    setPicker (nullptr);
    findPicker = std::move (find);
}

// Starts from the fallback and lets the language file overwrite it; without a language file the
// fallback is the answer.
juce::String FileCommandHandlers::languageText (int textId, const juce::String& fallback) const
{
    auto text = fallback;
    if (auto* language = target.getServices().languageFile)
        language->getText (textId, text);
    return text;
}

// Callers pass an empty message to get the general text for an invalid file.
void FileCommandHandlers::showRefusal (const juce::String& message)
{
    const auto text = message.isNotEmpty() ? message : openedfile::invalidFileText (target.getServices().languageFile);
    platform::AlertService::get().showNotice (Icon::warning, platform::programName(), text);
}

//==============================================================================
bool FileCommandHandlers::chooseAndOpen (const juce::String& folder, int titleId, const juce::String& title,
                                         const juce::String& patterns, bool rememberFolder)
{
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::openFile;
    request.title = languageText (titleId, title);
    request.initial = folderOf (rememberedFolder (folder));
    request.patterns = patterns;

    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return true;
    // The result of openFile is dropped on purpose of the return value's meaning: true says the
    // command was handled, and openFile shows its own message for a file it refuses.
    openFile (chosen.getFirst(), rememberFolder);
    return true;
}

bool FileCommandHandlers::importPresetFile()
{
    auto* settings = target.getServices().settings;
    return chooseAndOpen (settings != nullptr ? settings->mruDirImport : juce::String(),
                          (int) LanguageTextId::PROMPT_FILE_IMPORT_TITLE, "Import Preset", "*.syx;*.vyxBundle", true);
}

// Uses the same path as an import, but passes false for rememberFolder, so picking a template does
// not move the import folder.
bool FileCommandHandlers::newPresetFromTemplate()
{
    auto* settings = target.getServices().settings;
    return chooseAndOpen (settings != nullptr ? settings->templatesDir : juce::String(),
                          (int) LanguageTextId::PROMPT_FILE_IMPORT_TEMPLATE_TITLE, "New from Template", "*.syx", false);
}

// Opens the snapshot at this place in the list. An entry whose path is not absolute, or for which
// openFile gives false, is removed from the list; when getPath fails the list is left alone.
bool FileCommandHandlers::loadSnapshot (int index)
{
    auto* list = target.getServices().snapshotList;
    juce::String path;
    if (list == nullptr || ! list->getPath (index, path))
    {
        platform::AlertService::get().showTitledAlert (Icon::info, "Load Snapshot",
                                                       "Unable to locate snapshot file:\n" + path);
        return true;
    }

    // A relative path names no file of ours; openFile then says so.
    const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    if (file == juce::File())
    {
        showRefusal ("Unable to locate file: " + path);
        list->remove (index);
        return true;
    }
    if (! openFile (file, false))
        list->remove (index);
    return true;
}

// Returns true when the file was recognised and passed on, even if the user then declines the
// import or still has to pick a preset. False makes loadSnapshot remove its entry, so a new branch
// must choose its result with that in mind.
bool FileCommandHandlers::openFile (const juce::File& file, bool rememberFolder)
{
    const auto& services = target.getServices();
    auto* dm = services.deviceManager;
    if (dm == nullptr)
        return false;

    DeviceInfo info;
    dm->getDeviceInfo (info);
    const int connectedModel = info.model;

    // Stored before the file is examined, so the next dialog starts in this folder even when the
    // file is refused.
    if (rememberFolder && services.settings != nullptr)
        services.settings->mruDirImport = folderTextOf (file);

    openedfile::Verdict verdict;
    // The connected model goes into the classification; the model of the file itself comes back in
    // verdict.fileModel and is needed later to translate the dumps.
    openedfile::recogniseOpenedFile (file, connectedModel, services.languageFile, verdict);

    auto* content = target.getContent();
    switch (verdict.destination)
    {
        case openedfile::Destination::parameterScript:
            // A parameter script needs an open effect editor to receive it. Without one the
            // general invalid-file text is shown; with one that rejects the script, the import
            // warning is shown.
            if (content != nullptr && content->hasEffectEditor())
            {
                if (content->runParamImportScript (file))
                    return true;
                showRefusal (languageText ((int) LanguageTextId::PROMPT_MANAGER_WARN_IMPORT,
                                           "Unable to import file.\nThe selected file format is not supported."));
            }
            else
            {
                showRefusal ({});
            }
            return false;

        case openedfile::Destination::presetBundle:
        {
            juce::String message;
            if (content != nullptr && content->showBundleImport (file, message))
                return true;
            // Without the bundle dialog nothing was read of the file: it is not called unsupported.
            showRefusal (message.isNotEmpty() ? message
                                              : juce::String ("Unable to import.\nImporting preset bundles is not "
                                                              "available in this build."));
            return false;
        }

        case openedfile::Destination::presetDumps:
            // A new file replaces the dumps of a bank still waiting for a choice.
            pendingPresetDumps.clear();
            pendingDumpModel = verdict.fileModel;
            // Each dump is copied because verdict is a local of this call, while the picker
            // answers after the call has returned.
            for (auto* dump : verdict.dumps)
                pendingPresetDumps.add (new juce::MemoryBlock (*dump));
            // A single preset leaves nothing to choose and is imported at once, without the
            // picker.
            if (pendingPresetDumps.size() == 1)
            {
                importPresetDump (*pendingPresetDumps.getFirst());
                pendingPresetDumps.clear();
            }
            else
            {
                showBankImportPicker();
            }
            return true;

        case openedfile::Destination::firmwareTool:
        {
            if (content == nullptr)
            {
                showRefusal ({});
                return false;
            }
            const auto question = verdict.type == SYX_FIRMWARE
                                      ? "A firmware file was detected. Vantrel-Bot will launch with this file "
                                        "pre-loaded and ready to send to your device."
                                      : "A Velkor file was detected. Vantrel-Bot will launch with this file "
                                        "pre-loaded and ready to send to your device.";
            // Answering no still ends in true: the file was recognised, and the user chose not to
            // start the tool.
            if (platform::AlertService::get().askYesNo (question))
                content->requestFirmwareTool (file.getFullPathName());
            return true;
        }

        case openedfile::Destination::refused:
        default:
            showRefusal (verdict.message);
            return false;
    }
}

// Sends one dump to the device manager. False means there is no manager or the user declined.
bool FileCommandHandlers::importPresetDump (const juce::MemoryBlock& dump)
{
    const auto& services = target.getServices();
    auto* dm = services.deviceManager;
    if (dm == nullptr)
        return false;

    DeviceStatus status;
    // The question appears only if the status could be read, the preset is edited and the
    // promptEdited setting is on; in all other cases the import goes ahead unasked.
    if (dm->getStatus (status) && status.isEdited() && services.settings != nullptr && services.settings->promptEdited
        && ! platform::AlertService::get().askYesNo ("The current preset is edited.\nDo you want to import the preset?"))
        return false;

    // The callers may clear pendingPresetDumps as soon as this returns, so the address given here
    // is good for the length of this call only.
    dm->queuePastePreset (127, 127, &dump);
    return true;
}

// Builds a row for each dump that can be translated. The row's id is the dump's index, not the
// row's position: if the second of three dumps fails, the two rows carry ids 0 and 2, and a pick
// still finds the right dump.
std::vector<FileCommandHandlers::PickerRow> FileCommandHandlers::bankPickerRows() const
{
    juce::StringArray labels;
    buildNumberedList (1, pendingPresetDumps.size(), {}, "  ", labels);

    std::vector<PickerRow> rows;
    for (int i = 0; i < pendingPresetDumps.size(); ++i)
    {
        PresetTranslator translator;
        if (! translator.loadFromSysEx (*pendingPresetDumps.getUnchecked (i), pendingDumpModel))
            continue;
        rows.push_back ({ labels[i], translator.getPresetName().trim(), i });
    }
    return rows;
}

void FileCommandHandlers::showBankImportPicker()
{
    // The finder runs when a picker is first needed. Its result is assigned directly, since
    // setPicker would clear the finder.
    if (picker == nullptr && findPicker)
        picker = findPicker();
    if (picker == nullptr)
    {
        // The bank picker comes with the memory manager's picker window.
        showRefusal ("Unable to import.\nThis file holds " + juce::String (pendingPresetDumps.size())
                     + " presets; choosing one of them needs the preset picker.");
        // Cleared after the message, which reads the number of dumps.
        pendingPresetDumps.clear();
        pendingDumpModel = 254;
        return;
    }

    std::vector<SLC_ITEM> items;
    for (const auto& row : bankPickerRows())
    {
        SLC_ITEM item;
        item.text = row.label;
        item.subText = row.name;
        item.id = row.id;
        items.push_back (std::move (item));
    }

    // Set before the picker is shown, because changeListenerCallback ignores its events under any
    // other purpose.
    target.pickerPurpose = bankImportPurpose;
    picker->addChangeListener (this);
    picker->showPicker (this, items, {}, 0, false, {});
    picker->setManageButtonVisible (false);
    picker->setRefreshButtonVisible (false);
    picker->setListTitle (languageText ((int) LanguageTextId::PROMPT_TITLE_IMPORT_PRESET,
                                        "Import : Select a Preset from the Bank file"));
    picker->setButtonsEnabled (false);
}

// Handles the picker's answer to a bank import. Changes from another source, or while the picker
// serves another purpose, are left alone.
void FileCommandHandlers::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (picker == nullptr || source != picker || target.pickerPurpose != bankImportPurpose)
        return;

    int dump = 0;
    const int event = picker->getPickedValue (dump);

    if (event == PickerWindow::chosen)
    {
        // The picked id is the dump's place in the bank file.
        if (juce::isPositiveAndBelow (dump, pendingPresetDumps.size()))
            importPresetDump (*pendingPresetDumps.getUnchecked (dump));
        // A pinned picker stays open with its dumps and listener, so more presets of the same bank
        // can be chosen. An unpinned one closes after one choice, even if the user declined to
        // replace the edited preset.
        if (! picker->isPinned())
        {
            picker->removeChangeListener (this);
            picker->hidePicker();
            target.pickerPurpose = 0;
            pendingPresetDumps.clear();
        }
    }
    else if (event == PickerWindow::dismissed)
    {
        // The listener goes first, so a change sent while the picker is being hidden does not come
        // back here.
        picker->removeChangeListener (this);
        picker->hidePicker();
        target.pickerPurpose = 0;
        pendingPresetDumps.clear();
        pendingDumpModel = 254;
    }
}

//==============================================================================
bool FileCommandHandlers::exportText (const juce::String& title, const juce::String& defaultName,
                                      const juce::String& text)
{
    // Asks for a place and writes the text there. False covers missing settings, a cancelled
    // dialog and a failed write; of these, only the failed write shows an alert.
    auto* settings = target.getServices().settings;
    if (settings == nullptr)
        return false;

    const auto folder = folderOf (rememberedFolder (settings->mruDirectory));
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = title;
    // The default name can be offered only inside a known folder; without one the dialog gets an
    // empty starting file.
    request.initial = folder != juce::File() ? folder.getChildFile (defaultName) : juce::File();
    request.patterns = "*.txt";

    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty() || chosen.getFirst() == juce::File())
        return false;

    const auto file = chosen.getFirst();
    // Remembered before writing, so a failed write still moves the starting folder.
    settings->mruDirectory = folderTextOf (file);

    juce::String error;
    if (namelists::writeNameList (file, text, error))
        return true;

    platform::AlertService::get().showAlert (Icon::warning, "Unable to write the file:\n" + file.getFullPathName()
                                                                + "\n" + error);
    return false;
}

bool FileCommandHandlers::exportPresetList()
{
    auto* dm = target.getServices().deviceManager;
    if (dm == nullptr || target.getServices().settings == nullptr)
        return true;

    juce::StringArray names;
    dm->getPresetNames (names, true);

    DeviceInfo info;
    SystemInfo system;
    dm->getDeviceInfo (info);
    const bool haveSystem = dm->getSysInfo (system);
    // The expected count may depend on the system information, which is passed as null when it
    // could not be read.
    const int count = presetCountForModel (info, haveSystem ? &system : nullptr);

    // A differing count means the cached names do not match the unit, for example 380 names where
    // 384 are expected. The export is then marked as pending instead of written. Once
    // exportPresetListRefreshed is set, the names are exported whatever their number, so a lasting
    // difference cannot ask for refresh after refresh.
    if (names.size() != count && ! target.exportPresetListRefreshed)
    {
        target.exportPresetListPending = true;
        // No refresh is queued while one is running or without a connection.
        if (! dm->opRefreshPresetNames.isActive() && dm->isConnected())
            dm->queueRefreshPresetNames();
        return true;
    }

    exportText ("Export Preset List", "preset names.txt", namelists::presetListText (names, 0));
    return true;
}

bool FileCommandHandlers::exportCabList (bool factory)
{
    if (target.getServices().settings == nullptr || ! cabNames)
        return true;

    std::vector<namelists::CabBank> banks;
    if (factory)
    {
        // Pairs each factory bank number with the prefix of its entries; the numbers are not
        // consecutive. The result of cabNames is not looked at, so a bank without names still goes
        // into the list, with no entries.
        for (auto [bank, prefix] : { std::pair<int, const char*> { 0, "F1." }, { 1, "F2." }, { 3, "L." } })
        {
            namelists::CabBank b;
            b.prefix = prefix;
            cabNames (bank, b.entries);
            banks.push_back (std::move (b));
        }
    }
    else
    {
        const auto userBanks = userCabBanks ? userCabBanks() : juce::Array<int>();
        for (int k = 0; k < userBanks.size(); ++k)
        {
            namelists::CabBank b;
            // The prefix counts the position in the list, not the bank number: writable banks 2
            // and 5 would become U1. and U2.
            b.prefix = "U" + juce::String (k + 1) + ".";
            cabNames (userBanks[k], b.entries);
            banks.push_back (std::move (b));
        }
    }

    exportText ("Export Cab List", factory ? "factory cabs.txt" : "user cabs.txt", namelists::cabListText (banks));
    return true;
}

// Only starts the collecting of names; the file is written by writePresetSceneList, from the text
// the manager then holds.
bool FileCommandHandlers::exportPresetSceneNames()
{
    auto* dm = target.getServices().deviceManager;
    if (dm == nullptr)
        return true;

    DeviceStatus status;
    // An unedited preset needs no question. Any answer other than 0, the place of OK in the button
    // list, leaves without starting. The promptEdited setting plays no part here.
    if (dm->getStatus (status) && status.isEdited()
        && platform::AlertService::get().askTitled (
               Icon::info, "Create Preset-Scene List",
               "The current preset is edited.\n\nExecuting this command requires stepping through all the presets of "
               "the connected device.\n\nDo you want to continue?",
               { "OK", "Cancel" })
               != 0)
        return true;

    // A listing already under way is not queued a second time.
    if (! dm->opListPresetAndSceneNames.isActive())
        dm->queueListPresetAndSceneNames();
    return true;
}

bool FileCommandHandlers::writePresetSceneList()
{
    auto* dm = target.getServices().deviceManager;
    if (dm == nullptr)
        return false;
    return exportText ("Export Preset-Scene Names", "preset-scene_names.txt", dm->getPresetSceneNames());
}

//==============================================================================
bool FileCommandHandlers::showSnapshotsFolder()
{
    auto* settings = target.getServices().settings;
    const auto folder = folderOf (settings != nullptr ? settings->snapshotsDir : juce::String());
    if (folder == juce::File())
        return true;

    // A missing folder is created on demand. The folder is tested again afterwards, so a failed
    // creation ends with the notice and nothing is opened.
    if (! folder.isDirectory())
        if (const auto made = folder.createDirectory(); made.failed())
            platform::AlertService::get().showNotice (Icon::warning, "Show Snapshots",
                                                      "Unable to open Snapshots directory: " + made.getErrorMessage());

    if (folder.isDirectory())
        platform::Launcher::openFile (folder);
    return true;
}

bool FileCommandHandlers::showSysexFileInfo()
{
    auto* settings = target.getServices().settings;

    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::openFile;
    request.title = "Select File";
    request.initial = folderOf (rememberedFolder (settings != nullptr ? settings->mruSysexInfo : juce::String()));
    request.patterns = "*.syx";

    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return true;

    const auto file = chosen.getFirst();
    // The folder is kept before the file is read, so it is remembered even if the file cannot be
    // shown.
    if (settings != nullptr)
        settings->mruSysexInfo = folderTextOf (file);

    // A file that cannot be read, or one no dump reaches in size, gets no box.
    juce::MemoryBlock bytes;
    if (! platform::readRegularFile (file, (size_t) openedfile::maxOpenedFileBytes, bytes))
        return true;

    juce::String description;
    describeSyxFile (bytes, description);
    platform::AlertService::get().showTitledAlert (Icon::info, "Sysex Information",
                                                   file.getFullPathName() + "\n\n" + description);
    return true;
}

// For 0, opens the block library log in the block definitions folder; any other value means the
// preset translator log in the data folder.
bool FileCommandHandlers::openLogFile (int which)
{
    auto* settings = target.getServices().settings;
    const auto folder = folderOf (settings == nullptr ? juce::String()
                                  : which == 0        ? settings->blocksDefsDir
                                                      : settings->dataFolder);
    const auto log = folder != juce::File()
                         ? folder.getChildFile (which == 0 ? "block_library.log" : "preset_translator.log")
                         : juce::File();

    // Missing settings or an unusable folder leave log empty, and the user gets the same message
    // as for a log that does not exist yet.
    if (log == juce::File() || ! log.existsAsFile())
    {
        platform::AlertService::get().showAlert (Icon::info, which == 0
                                                                 ? "The Block Library log has not been created."
                                                                 : "The Preset Translator log has not been created.");
        return true;
    }

    platform::Launcher::openFile (log);
    return true;
}

bool FileCommandHandlers::showReleaseNotes()
{
    // The view is made once and kept, so its text is read from the embedded notes on the first
    // opening and used again later.
    if (releaseNotes == nullptr)
        releaseNotes = std::make_unique<ReleaseNotesView>();
    releaseNotes->setSize (800, 500);

    if (! releaseNotes->hasText())
        releaseNotes->setText (readEmbeddedReleaseNotes());

    // The window pointer turns null when the window is deleted, so a non-null one is still there
    // and is brought forward instead of opening a second.
    if (releaseNotesWindow != nullptr)
    {
        releaseNotesWindow->toFront (true);
        return true;
    }

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "Release Notes";
    options.dialogBackgroundColour = juce::Colour (0xffd3d3d3);
    // Closing the window must not delete the view, which releaseNotes owns and the next opening
    // reuses.
    options.content.setNonOwned (releaseNotes.get());
    options.componentToCentreAround = nullptr;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;
    // launchAsync returns at once and its window deletes itself when dismissed, so it is held here
    // without ownership.
    releaseNotesWindow = options.launchAsync();
    return true;
}
