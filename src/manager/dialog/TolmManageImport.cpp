// The memory manager's imports: "Import..." from the chooser, files dropped
// on the device list, browser rows dropped on it; the checks of a file
// against the tab, the slot data made from an item and its placing, and the
// IR import thread's start and end.
#include "manager/dialog/TolmManageDialog.h"

#include "app/files/OpenedFile.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/DeviceModels.h"
#include "device/link/messages/SyxFileType.h"
#include "files/ir/IrConverter.h"
#include "files/ir/WavChunks.h"
#include "files/nam/NamModel.h"
#include "manager/dialog/IrImportThread.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "platform/RegularFile.h"
#include "settings/GlobalConfiguration.h"
#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
constexpr int id (LanguageTextId text) noexcept { return (int) text; }

/** The largest .syx, .ir or .nam file read whole (the bound of the program's file opening). */
constexpr juce::int64 maxImportFileBytes = 64 * 1024 * 1024;
/** A cab source of Plenix resolution holds this word at byte 64. */
constexpr juce::uint32 plenixSampleCount = 65536;
// The word covers bytes 64 to 67, so a file needs at least 68 bytes before it can be tested.
constexpr size_t plenixWordOffset = 64;
constexpr juce::uint8 plenixCabOpcode = 0x5A;
// The timer period of an IR import, about 30 progress updates a second.
constexpr int irImportTimerMs = 33;

const char* const unsupportedText = "Unable to import file.\nThe selected file format is not supported.";
const char* const tooFewTargetsText = "Unable to complete the drop operation.\nThe number of dragged items is greater than "
                                      "the available target items.";
const char* const bundleText = "You are importing one or more Preset Bundles.\n\nTo import Preset Bundles, please use "
                               "\"Import Preset\" from the editor's Preset menu.";
const char* const cabText = "Unable to import.\nThe selected file is a User Cab.\nPlease use Manage Cabs, found in the "
                            "Tools menu of the main TQ5-Edit window.";
const char* const presetText = "Unable to import.\nThe selected file is a Preset.\nPlease use Manage Presets, found in the "
                               "Tools menu of the main TQ5-Edit window.";
const char* const namText = "Unable to import.\nThe selected file contains one or more NAM models.\nPlease use Manage "
                            "NAM, found in the Tools menu of the main TQ5-Edit window.";
const char* const useBrowserText = "Please use the Browser pane to import bank files or non-sysex related files.";
const char* const bundleOnCabsText = "You are importing one or more Preset Bundles.\n\nManage Cabs ignores bundled Presets."
                                     "\n\nTo import the Bundle's Cab data, please use the Manage Cabs Browser.\n\nTo import "
                                     "complete bundles, please use the IMPORT button in the main TQ5-Edit Window.";
const char* const plenixOnUserTabText = "Plenix(tm) IR files can not be loaded into the standard resolution User Cab bank.";
const char* const standardOnPlenixTabText = "Standard resolution IR files can not be loaded into the Plenix(tm) Cab bank.";

// Compares four bytes but asks for six, because fileModelByte reads byte 4 on the strength of this
// test alone.
bool isMakerStream (const juce::MemoryBlock& bytes)
{
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    return bytes.getSize() >= 6 && b[0] == 0xF0 && b[1] == 0x00 && b[2] == 0x01 && b[3] == 0x74;
}

// Byte 4 of a stream that starts F0 00 01 74 is the model, so F0 00 01 74 11 and a further byte
// give 17. Other data gives 0, which matches no row in translatesFrom.
int fileModelByte (const juce::MemoryBlock& bytes)
{
    return isMakerStream (bytes) ? static_cast<const juce::uint8*> (bytes.getData())[4] : 0;
}

/** A SysEx stream whose first message has the Plenix cab opcode, or other
    bytes with 65,536 at byte 64 (read only when the word is there). */
bool isPlenixCabSource (const juce::MemoryBlock& bytes)
{
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    // The size is tested before the first byte is read, so an empty block falls through to the
    // length test below and gives false.
    if (bytes.getSize() >= 6 && b[0] == 0xF0)
        return b[5] == plenixCabOpcode;
    if (bytes.getSize() < plenixWordOffset + 4)
        return false;
    const auto* w = b + plenixWordOffset;
    // The word is put together low byte first whatever the machine's own order. Bytes 00 00 01 00
    // give 1 << 16, which is 65536.
    return ((juce::uint32) w[0] | ((juce::uint32) w[1] << 8) | ((juce::uint32) w[2] << 16) | ((juce::uint32) w[3] << 24))
           == plenixSampleCount;
}

/** Whether a preset of the file's model is translated for the connected one. */
bool translatesFrom (int connected, int fileModel)
{
    // The table runs one way, from the connected model to the file models it takes: 6 takes 3, but
    // 3 has no row and takes nothing. Equal models are not listed either, so callers compare those
    // themselves before or beside this call.
    switch (connected)
    {
        case 17: return fileModel == 16 || fileModel == 18;
        case 16: return fileModel == 17 || fileModel == 18;
        case 18: return fileModel == 16 || fileModel == 17;
        case 6: return fileModel == 3 || fileModel == 7;
        case 7: return fileModel == 3 || fileModel == 6;
        case 5: return fileModel == 10;
        case 10: return fileModel == 5;
        default: return false;
    }
}

/** The one preset of a preset file, taken exactly as opening the file takes
    it (its preset run alone; a file with other messages among its presets,
    a damaged message or a model the unit does not take is refused with the
    opening's own text). False with an empty refusal for what is no single
    preset. */
bool presetOfFile (const juce::MemoryBlock& bytes, const juce::String& path, int connected, const LanguageFile* language,
                   juce::MemoryBlock& dump, juce::String& refusal)
{
    // The path serves for its extension and name here and may not be absolute, which the plain
    // File constructor does not accept; the content comes from bytes.
    const auto file = juce::File::createFileWithoutCheckingPath (path);
    openedfile::Verdict verdict;
    openedfile::recogniseBytes (openedfile::extensionOf (file), bytes, connected, language, verdict, file);
    // Text is handed back for a refusal alone. A bank or any other kind of file leaves it empty,
    // and the caller then chooses its own message or stays silent.
    refusal = verdict.destination == openedfile::Destination::refused ? verdict.message : juce::String();
    // Exactly one dump is accepted: a file with two presets gives false with an empty refusal, and
    // dump stays untouched.
    if (verdict.destination != openedfile::Destination::presetDumps || verdict.dumps.size() != 1)
        return false;
    dump = *verdict.dumps.getFirst();
    return true;
}

juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}

juce::String conversionFailedLine (const juce::String& name)
{
    return quoted (name) + " could not be converted; its slot was left as it was.";
}

/** A file given from outside as the path names it; none for a relative or empty path. */
juce::File fileOf (const juce::String& path)
{
    // Callers compare the result with an empty File before they use it, so an unusable path ends
    // in a message and not in a file looked up relative to the working directory.
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

int defaultItemType (int tab)
{
    // The type given to an item read from a SysEx file on this tab. It decides which branch
    // makeSlotData takes, though that method still looks at the bytes themselves.
    switch (tab)
    {
        case userCabsTab: return BROWSER_ITEM_CAB;
        case plenixCabsTab: return BROWSER_ITEM_CAB_PLENIX;
        case namModelsTab: return BROWSER_ITEM_NAM_SYSEX;
        default: return BROWSER_ITEM_PRESET;
    }
}
} // namespace

//==============================================================================
void TolmManageDialog::getConversionSettings (int tab, int& processingMode, int& outputFormat) const
{
    // Without settings the result is no processing at standard resolution, and both outputs are
    // set on every path.
    processingMode = IR_MODE_NONE;
    outputFormat = IR_FORMAT_STANDARD;
    if (services.settings != nullptr)
    {
        const int mode = services.settings->irProcessingMode;
        // A stored mode outside the known range counts as no processing, so a damaged setting
        // cannot reach the converter.
        processingMode = mode >= IR_MODE_NONE && mode <= IR_MODE_MINIMUM_PHASE ? mode : IR_MODE_NONE;
        outputFormat = services.settings->irOutputFormat == IR_FORMAT_STANDARD ? IR_FORMAT_STANDARD : IR_FORMAT_DENSIQ;
    }
    // The Plenix tab overrides the stored format, since its slots take Plenix data. Minimum phase
    // is not used with it: a stored minimum phase mode becomes auto trim here, while the setting
    // itself stays as it was.
    if (tab == plenixCabsTab)
    {
        outputFormat = IR_FORMAT_PLENIX;
        if (processingMode == IR_MODE_MINIMUM_PHASE)
            processingMode = IR_MODE_AUTO_TRIM;
    }
}

int TolmManageDialog::getWavImportFormat() const
{
    // The value picks the channels of a stereo WAV: 1 takes the left, 2 the right and 3 both. A
    // missing or out-of-range setting counts as 3. prepareDroppedFile is where the numbers take
    // effect.
    const int format = services.settings != nullptr ? services.settings->wavImportFormat : 3;
    return format >= 1 && format <= 3 ? format : 3;
}

// The new item belongs to the array; the returned pointer is for filling in its data and must not
// be kept longer than the array. WAV and NAM files leave the data empty and are found again by
// their path.
BROWSER_DATA* TolmManageDialog::addImportItem (const juce::String& path, const juce::String& name, int type,
                                               BrowserItemArray& items)
{
    auto* item = items.add (new BROWSER_DATA());
    item->path = path;
    item->name = name;
    item->type = type;
    return item;
}

//==============================================================================
bool TolmManageDialog::validateImportFile (const juce::String& path, const juce::MemoryBlock& bytes, bool several)
{
    // Returns true silently, or shows exactly one notice and returns false, so callers must not
    // add a message of their own. The extension settles the bundle case before the bytes are
    // looked at; after that the content decides, and the extension matters just for data of
    // unknown kind.
    const auto extension = juce::File::createFileWithoutCheckingPath (path).getFileExtension();
    if (extension.equalsIgnoreCase (".vyxBundle"))
    {
        platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title, bundleText);
        return false;
    }

    const int kind = classifySyxFile (bytes);
    const int fileModel = fileModelByte (bytes);
    const int connected = deviceInfo.model;
    const bool cabTab = isCabTab();
    // The Plenix test means something for a cab alone, so other kinds give false here.
    const bool plenixCab = kind == SYX_CAB && isPlenixCabSource (bytes);
    bool needsConversion = false;

    // A preset of a model the unit takes is told as opening the file tells
    // it; one of another model goes down the table below.
    if (currentTab == presetsTab && kind == SYX_PRESET && (fileModel == connected || translatesFrom (connected, fileModel)))
    {
        // The dump is thrown away: this step asks whether the file is acceptable, and makeSlotData
        // takes the preset out again later.
        juce::MemoryBlock dump;
        juce::String refusal;
        if (presetOfFile (bytes, path, connected, services.language, dump, refusal))
            return true;
        // An empty refusal means the file was not refused as such, so the table below finds the
        // text.
        if (refusal.isNotEmpty())
        {
            platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title, refusal);
            return false;
        }
    }
    // Resolution and tab must agree both ways: a Plenix cab passes on the Plenix tab, a standard
    // cab on the User Cab tab. A mismatch falls to the table, where each direction has its own
    // text.
    if (cabTab && kind == SYX_CAB && plenixCab == (currentTab == plenixCabsTab)
        && isModelCompatible (connected, fileModel, needsConversion))
        return true;
    if (currentTab == namModelsTab && kind == SYX_NAM_MODEL)
        return true;

    const bool bundle = kind == SYX_PRESET_BUNDLE || kind == SYX_PRESET_BUNDLE_BANK;
    const bool nam = kind == SYX_NAM_MODEL || kind == SYX_NAM_MODEL_BANK;
    const auto is = [&extension] (const char* e) { return extension.equalsIgnoreCase (e); };
    // This text stands when no row matches. The order of the rows carries meaning: with two files
    // dropped on the preset tab, one of them a cab, the row for several files matches before the
    // cab row, so the message speaks of the selection and not of one file. The system bank row
    // stands above both.
    int text = id (LanguageTextId::PROMPT_MANAGER_WARN_IMPORT);
    const char* fallback = unsupportedText;
    // Sets the language text and its English fallback together, so one cannot change without the
    // other.
    const auto pick = [&] (LanguageTextId t, const char* f) { text = id (t); fallback = f; };

    // Read top to bottom: the first row that matches gives the text.
    if (kind == SYX_SYSTEM)
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_SYSTEM_BANK, "Unable to import.\nThe selected file is a System Bank.\n"
                                                                   "Please use Vantrel-Bot to update the System Bank.");
    else if (currentTab == presetsTab && several)
        pick (LanguageTextId::PROMPT_MULTI_FILE_IMPORT_NOT_PRESET, "Unable to import.\nOne or more selected files are not Presets.");
    else if (currentTab == presetsTab && kind == SYX_CAB)
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_CAB_IR, cabText);
    else if (currentTab == presetsTab && bundle)
        pick (LanguageTextId::PROMPT_MANAGER_WARN_PRESET_BUNDLE_QMPRESETS,
              "You are importing one or more Preset Bundles.\n\nManage Presets ignores bundled Cabs.\n\nTo import the Bundle's "
              "Preset data, please use the Manage Presets Browser.\n\nTo import complete bundles, please use the IMPORT button "
              "in the main TQ5-Edit Window.");
    else if (currentTab == presetsTab && nam)
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_NAM, namText);
    else if (currentTab == presetsTab && kind == SYX_PRESET)
    {
        // This row shows its own notice because the model name has to be put in after the language
        // lookup; the common ending below shows its text unchanged.
        const auto texts = languageText (id (LanguageTextId::PROMPT_FILE_IMPORT_WARN_WRONG_MODEL),
                                         "Unable to import.\nThe selected file contains data for the <VYXMODEL> and is not "
                                         "compatible with this firmware.");
        platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title,
                                                  texts.replace ("<VYXMODEL>", deviceModelName (fileModel)));
        return false;
    }
    else if (currentTab == presetsTab && kind == SYX_PRESET_BANK)
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_USE_BROWSER, useBrowserText);
    else if (cabTab && several)
        pick (LanguageTextId::PROMPT_MULTI_FILE_IMPORT_NOT_CAB_IR, "Unable to import.\nOne or more selected files are not User Cabs.");
    else if (cabTab && kind == SYX_PRESET)
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_PRESET, presetText);
    else if (cabTab && bundle)
        pick (LanguageTextId::PROMPT_MANAGER_WARN_PRESET_BUNDLE_QMCABS, bundleOnCabsText);
    else if (cabTab && nam)
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_NAM, namText);
    else if (cabTab && kind == SYX_UNKNOWN && (is (".ir") || is (".wav")))
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_USE_BROWSER, useBrowserText);
    else if (currentTab == userCabsTab && plenixCab)
        text = -1, fallback = plenixOnUserTabText;
    else if (currentTab == plenixCabsTab && kind == SYX_CAB && ! plenixCab)
        text = -1, fallback = standardOnPlenixTabText;
    else if (currentTab == namModelsTab && several)
        pick (LanguageTextId::PROMPT_MULTI_FILE_IMPORT_NOT_NAM, "Unable to import.\nOne or more selected files are not NAM models.");
    else if (currentTab == namModelsTab && kind == SYX_PRESET)
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_PRESET, presetText);
    else if (currentTab == namModelsTab && bundle)
        pick (LanguageTextId::PROMPT_MANAGER_WARN_PRESET_BUNDLE_QMCABS, bundleOnCabsText);
    else if (currentTab == namModelsTab && kind == SYX_CAB)
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_CAB_IR, cabText);
    else if (currentTab == namModelsTab && (kind == SYX_NAM_MODEL_BANK || (kind == SYX_UNKNOWN && is (".nam"))))
        pick (LanguageTextId::PROMPT_FILE_IMPORT_WARN_USE_BROWSER, useBrowserText);

    // A negative id marks the two resolution rows, which have no language text and show their
    // English text directly.
    platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title,
                                              text < 0 ? juce::String (fallback) : languageText (text, fallback));
    return false;
}

//==============================================================================
bool TolmManageDialog::prepareDroppedFile (const juce::String& path, bool several, BrowserItemArray& items)
{
    // Turns one dropped file into one or two items, or shows one notice and returns false. The
    // caller gives up the whole drop on false, so items already added for earlier files are never
    // placed.
    auto& alerts = platform::AlertService::get();
    // Returns false so that a failing branch can show its text and leave in a single statement.
    const auto refuse = [&] (const juce::String& text) {
        alerts.showNotice (platform::AlertService::Icon::warning, title, text);
        return false;
    };
    const auto unsupported = [&] { return refuse (languageText (id (LanguageTextId::PROMPT_MANAGER_WARN_IMPORT), unsupportedText)); };

    const auto file = fileOf (path);
    // The type of the file is checked before anything opens it, so a folder or a device is turned
    // away here.
    if (file == juce::File() || ! platform::isRegularFile (file))
        return unsupported();
    const auto extension = file.getFileExtension();
    const auto baseName = file.getFileNameWithoutExtension();
    const auto is = [&extension] (const char* e) { return extension.equalsIgnoreCase (e); };
    // Files read whole are read within their bound through the one way in; a
    // WAV file only by its reader, which hands JUCE its audio chunks alone.
    const bool readWhole = ! (isCabTab() && is (".wav"));
    juce::MemoryBlock bytes;
    if (readWhole && ! platform::readRegularFile (file, (size_t) maxImportFileBytes, bytes))
        return unsupported();

    if (currentTab == namModelsTab && is (".nam"))
    {
        auto model = std::make_unique<NamModelData>();
        int code = NamModel::notAccepted;
        // The code separates a NAM file of another architecture, which gets its own message, from
        // a file that is no NAM model at all.
        if (! NamModel::parseNamJson (static_cast<const char*> (bytes.getData()), bytes.getSize(), *model, &code))
            return refuse (code == NamModel::notA2Model ? makeNotNamA2Message (file)
                                                        : quoted (file.getFileName()) + " does not contain a valid NAM model.");
        // The model's own name is preferred and the file name fills in for an empty one. The
        // parsed model is dropped afterwards: makeSlotData converts from the path, so the file
        // must still be there at that time.
        const auto name = model->head.getName();
        addImportItem (path, name.isEmpty() ? baseName : name, BROWSER_ITEM_NAM_FILE, items);
        return true;
    }

    if (isCabTab() && is (".ir"))
    {
        // The Plenix test reads the word at byte 64: shorter files are no IR.
        if (bytes.getSize() < plenixWordOffset + 4)
            return refuse (quoted (file.getFileName()) + " is not a valid IR file.");
        // The Plenix test has to run before the next line, which moves the bytes into the item and
        // leaves none here to test.
        auto* item = addImportItem (path, baseName, isPlenixCabSource (bytes) ? BROWSER_ITEM_IR_PLENIX : BROWSER_ITEM_IR, items);
        item->data = std::move (bytes);
        return true;
    }

    if (isCabTab() && is (".wav"))
    {
        // The reader is opened to check the channel count and that audio was found; the conversion
        // opens the file by its path later.
        const auto reader = wavchunks::createReader (file);
        if (reader == nullptr || (reader->numChannels != 1 && reader->numChannels != 2)
            || ! IrConverter::foundWavFrames (*reader))
            return refuse (quoted (file.getFileName()) + " is not a mono or stereo WAV file.");
        // A mono file makes one item whatever the channel setting says.
        if (reader->numChannels == 1)
        {
            addImportItem (path, baseName, BROWSER_ITEM_WAV_MONO, items);
            return true;
        }
        // With 3 both tests below pass and one file makes two items, left before right, which take
        // neighbouring slots. This is why importDroppedFiles counts again after this step.
        const int format = getWavImportFormat();
        if (format != 2)
            addImportItem (path, baseName + " (L)", BROWSER_ITEM_WAV_LEFT, items);
        if (format != 1)
            addImportItem (path, baseName + " (R)", BROWSER_ITEM_WAV_RIGHT, items);
        return true;
    }

    // Reached by files that no branch above claimed. Its notice has been shown when it returns
    // false, so none is added here.
    if (! validateImportFile (path, bytes, several))
        return false;
    auto* item = addImportItem (path, baseName, defaultItemType (currentTab), items);
    item->data = std::move (bytes);
    return true;
}

//==============================================================================
void TolmManageDialog::importFileFromChooser()
{
    if (deviceList == nullptr)
        return;
    const auto selected = getSelectedSlots();
    if (selected.isEmpty())
        return;
    // One file is imported, so it goes to the first selected slot; further selected slots are left
    // alone.
    const int slot = selected.getFirst();

    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::openFile;
    request.patterns = "*.syx";
    request.title = currentTab == presetsTab     ? languageText (id (LanguageTextId::PROMPT_FILE_IMPORT_TITLE), "Import Preset")
                    : currentTab == namModelsTab ? languageText (id (LanguageTextId::PROMPT_FILE_IMPORT_NAM_TITLE), "Import NAM Model")
                                                 : languageText (id (LanguageTextId::PROMPT_FILE_IMPORT_CAB_IR_TITLE), "Import User Cab");
    // The dialog starts in the folder of the last import, with the documents folder standing in
    // for one that is missing.
    juce::String folder = services.settings != nullptr ? services.settings->mruDirImport : juce::String();
    useDocumentsFolderIfMissing (folder);
    request.initial = fileOf (folder);
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty() || ! platform::isRegularFile (chosen.getFirst()))
        return;
    const auto file = chosen.getFirst();
    // The folder is remembered before the file is checked, so a refused file still moves the next
    // dialog to its folder.
    if (services.settings != nullptr)
        services.settings->mruDirImport = file.getParentDirectory().getFullPathName();

    // A file above 64 MB gets a message here; the read below has the same bound and would fail
    // without one.
    if (file.getSize() > maxImportFileBytes)
    {
        warn (id (LanguageTextId::PROMPT_MANAGER_WARN_IMPORT), unsupportedText);
        return;
    }
    BROWSER_DATA item;
    if (! platform::readRegularFile (file, (size_t) maxImportFileBytes, item.data))
        return;
    if (! validateImportFile (file.getFullPathName(), item.data, false))
        return;
    item.path = file.getFullPathName();
    item.name = file.getFileNameWithoutExtension();
    item.type = defaultItemType (currentTab);

    // The emptiness of the block decides what follows, not makeSlotData's return value, which is
    // also false for data copied unchanged. An empty block on a cab tab gets the conversion
    // message; on the other tabs placeSlotData ignores it and the slot stays as it was.
    juce::MemoryBlock block;
    makeSlotData (item, block);
    if (block.isEmpty() && isCabTab())
        platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title,
                                                  conversionFailedLine (file.getFileNameWithoutExtension()));
    else
        placeSlotData (block, slot);
    deviceList->grabKeyboardFocus();
}

void TolmManageDialog::importDroppedFiles()
{
    if (deviceList == nullptr)
        return;
    const int target = deviceList->getDropTargetIndex();
    // A missing cell also covers a target index that names no slot, so the arithmetic below works
    // with a real position.
    auto* cell = deviceList->getCell (target);
    if (cell == nullptr)
        return;
    auto paths = cell->getDroppedFiles();
    // Natural order puts "Cab 2" before "Cab 10", and the slots are filled in that order.
    paths.sortNatural();
    const int size = tabState().slots.getNumItems();
    if (paths.isEmpty())
        return;
    // A first count before any file is read. With 10 slots and target 8, two files fit because 10
    // < 8 + 2 is false; three are refused because 10 < 11.
    if (size < target + paths.size())
    {
        warn (id (LanguageTextId::PROMPT_MANAGER_WARN_TOO_FEW_TARGETS), tooFewTargetsText);
        return;
    }
    BrowserItemArray items;
    // One unusable file ends the drop before any slot has changed, so a drop is never placed in
    // part because of a bad file.
    for (const auto& path : paths)
        if (! prepareDroppedFile (path, paths.size() > 1, items))
            return;
    // Counts items now, not files: the two files that fitted above become four items if both are
    // stereo and both channels are wanted, and 10 < 8 + 4 refuses them.
    if (size < target + items.size())
    {
        warn (id (LanguageTextId::PROMPT_MANAGER_WARN_TOO_FEW_TARGETS), tooFewTargetsText);
        return;
    }
    // The list borrows the pointers; the items still belong to the array above, which ends with
    // this method.
    juce::Array<const BROWSER_DATA*> list;
    for (auto* item : items)
        list.add (item);
    // Cab conversions go to the import thread and are placed when it ends, while presets and NAM
    // models are made and placed at once.
    if (isCabTab())
        startIrImport (list, target);
    else
        placeDroppedItems (list, target);
}

void TolmManageDialog::importBrowserSelection()
{
    if (deviceList == nullptr || browserPane == nullptr)
        return;
    // Here -1 means no drop target. The other checks follow importDroppedFiles, but one count is
    // enough because a browser row is already one item.
    const int target = deviceList->getDropTargetIndex();
    if (target == -1)
        return;
    const auto items = browserPane->getSelectedItems();
    if (tabState().slots.getNumItems() < target + items.size())
    {
        warn (id (LanguageTextId::PROMPT_MANAGER_WARN_TOO_FEW_TARGETS), tooFewTargetsText);
        return;
    }
    if (isCabTab())
        startIrImport (items, target);
    else
        placeDroppedItems (items, target);
}

void TolmManageDialog::placeDroppedItems (const juce::Array<const BROWSER_DATA*>& items, int target)
{
    deviceList->setCellSelected (-1, false, true, false);
    // Item i belongs to slot target + i even when an earlier one fails: if the second of three
    // items gives no data, its slot keeps its content and the third still goes to target + 2.
    for (int i = 0; i < items.size() && target + i < deviceList->getNumCells(); ++i)
    {
        juce::MemoryBlock block;
        makeSlotData (*items.getUnchecked (i), block);
        // Slots that really received data are selected, so the selection shows the result of the
        // drop.
        if (placeSlotData (block, target + i))
            deviceList->setCellSelected (target + i, true, false, false);
    }
}

//==============================================================================
bool TolmManageDialog::makeSlotData (const BROWSER_DATA& item, juce::MemoryBlock& out)
{
    // Cleared first, so a branch that gives up early leaves an empty block. The return value is
    // true for converted or translated data alone; a preset of the same model and a NAM SysEx item
    // fill the block and still return false. Test the block to learn whether there is something to
    // place.
    out.reset();
    const int connected = deviceInfo.model;
    switch (item.type)
    {
        case BROWSER_ITEM_PRESET:
        case BROWSER_ITEM_CAB:
        case BROWSER_ITEM_CAB_PLENIX:
        {
            // The three types share one branch because the bytes decide: an item typed as a preset
            // that holds a cab is treated as a cab, and is then refused off the cab tabs.
            const int kind = classifySyxFile (item.data);
            if (kind == SYX_CAB)
            {
                // SysEx cabs pass through the converter as well, so the processing mode and output
                // format apply to them as to WAV and IR files.
                if (! isCabTab() || ! convertIrItem (item, out))
                {
                    out.reset();
                    return false;
                }
                return true;
            }
            if (kind != SYX_PRESET || currentTab != presetsTab)
                return false;
            // The slot takes the preset's run alone, never what SAVE could not write.
            juce::MemoryBlock dump;
            juce::String refusal;
            if (! presetOfFile (item.data, item.path, connected, services.language, dump, refusal))
            {
                if (refusal.isNotEmpty())
                    platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title, refusal);
                return false;
            }
            // The model is read from the extracted dump, the data that will be placed, and not
            // from the whole file.
            const int fileModel = fileModelByte (dump);
            if (fileModel != connected && translatesFrom (connected, fileModel))
            {
                PresetTranslatorTrev translator { juce::File() };
                // Each step needs the one before it, and the chain stops at the first failure. For
                // example, a dump of model 16 with 17 connected is loaded as 16, translated to 17
                // and written to out.
                if (translator.loadFromSysEx (dump, fileModel) && translator.translate (connected)
                    && translator.buildSysExMessages (out))
                    return true;
                // A preset that does not translate is not placed as the other model's data.
                out.reset();
                return false;
            }
            // No translation applies, so the dump is copied as it is; false here means not
            // converted, and the filled block is still placed.
            out = dump;
            return false;
        }
        case BROWSER_ITEM_IR:
        case BROWSER_ITEM_IR_PLENIX:
        case BROWSER_ITEM_WAV_MONO:
        case BROWSER_ITEM_WAV_LEFT:
        case BROWSER_ITEM_WAV_RIGHT:
            // A failed conversion leaves the block empty, so nothing replaces the slot.
            if (isCabTab() && convertIrItem (item, out))
                return true;
            // Discards whatever a failed conversion may have written, since callers take a
            // non-empty block as good data.
            out.reset();
            return false;
        case BROWSER_ITEM_NAM_FILE:
        {
            if (currentTab != namModelsTab)
                return false;
            // The item holds no model data, so the file is read again from its path. A relative or
            // empty path gives an empty File and ends in the notice below.
            const auto file = fileOf (item.path);
            int code = 0;
            if (file != juce::File() && NamModel::convertNamFile (file, 0, (juce::uint8) connected, out, &code))
                return true;
            out.reset();
            platform::AlertService::get().showNotice (
                platform::AlertService::Icon::warning, platform::programName(),
                quoted (juce::File::createFileWithoutCheckingPath (item.path).getFileName()) + " does not contain a NAM A2 model.");
            return false;
        }
        case BROWSER_ITEM_NAM_SYSEX:
            // Already in SysEx form, so it is copied without conversion; false has the same
            // meaning as for an unchanged preset.
            out = item.data;
            return false;
        default:
            return false;
    }
}

// Converts on the calling thread with the settings of the current tab. Drops of several cabs go
// through startIrImport instead, which keeps the dialog responsive.
bool TolmManageDialog::convertIrItem (const BROWSER_DATA& item, juce::MemoryBlock& out)
{
    int mode = 0, format = 0;
    getConversionSettings (currentTab, mode, format);
    return irImports.convert (item, mode, format, out);
}

// The one place in these imports where a slot is overwritten. Empty data is refused first, which
// is what lets callers pass on the block of a failed conversion. A true result means that the slot
// was replaced and its cell redrawn.
bool TolmManageDialog::placeSlotData (const juce::MemoryBlock& data, int slot)
{
    if (data.isEmpty())
        return false;
    juce::String name;
    // The name shown in the list comes from the data and not from the file, and each kind of data
    // keeps it differently.
    if (currentTab == presetsTab)
    {
        PresetTranslatorTrev translator { juce::File() };
        translator.loadFromSysEx (data, deviceInfo.model);
        name = translator.getPresetName();
    }
    else if (isCabTab())
    {
        readBlockName (data, name);
    }
    else
    {
        NamModel::readNameFromSysEx (data, name);
    }
    auto& slots = tabState().slots;
    // The index has to exist both as a cell and in the tab's slot data, as the two are separate
    // lists.
    if (deviceList == nullptr || deviceList->getCell (slot) == nullptr || slot < 0 || slot >= slots.getNumItems())
        return false;
    DeviceSlotItem item;
    item.name = name.trim();
    item.data = data;
    // The flags are set afresh and not combined with the old ones: the slot now counts as changed,
    // whatever state it had before.
    item.flags = SlotDataChanged;
    slots.copyFrom (slot, item);
    refreshCell (slot);
    return true;
}

//==============================================================================
void TolmManageDialog::startIrImport (const juce::Array<const BROWSER_DATA*>& items, int firstSlot)
{
    // An import and a run share the timer and the locked controls, so neither may start over the
    // other.
    if (irImports.exists() || run.exists())
        return;
    // Read once for the whole batch: the thread gets these values, and a setting changed meanwhile
    // does not mix formats within one import.
    int mode = 0, format = 0;
    getConversionSettings (currentTab, mode, format);
    // Locked until finishIrImport or stopIrImport unlocks them. Another way of ending an import
    // would have to do the same, or the dialog stays disabled.
    setControlsEnabled (false);
    if (progressBar != nullptr)
    {
        progressBar->progress = 0.0;
        progressBar->setStatusText ({});
        progressBar->setVisible (true);
    }
    irImports.start (currentTab, firstSlot, mode, format, items);
    startTimer (irImportTimerMs);
}

// Asks for an ended thread first. takeEnded gives up ownership, so the import is finished once,
// and the thread object lives until finishIrImport has returned.
void TolmManageDialog::irImportTick()
{
    if (auto ended = irImports.takeEnded())
    {
        finishIrImport (*ended);
        return;
    }
    if (auto* running = irImports.get())
    {
        const int count = running->getNumItems();
        const int done = running->getProgress();
        if (progressBar != nullptr)
        {
            // An empty batch counts as complete, which avoids a division by zero. With one of
            // three items done the bar stands at a third and the text says 2 of 3; with three done
            // the minimum keeps it from saying 4 of 3.
            progressBar->progress = count > 0 ? (double) done / (double) count : 1.0;
            progressBar->setStatusText (juce::String::formatted ("Converting IR %d of %d", juce::jmin (done + 1, count), count));
            progressBar->setVisible (true);
        }
    }
}

void TolmManageDialog::finishIrImport (const IrImportThread& ended)
{
    // The timer stops before anything is placed or shown, so no further tick arrives for an import
    // that is over.
    stopTimer();
    setControlsEnabled (true);
    juce::StringArray failed;
    // The slot numbers belong to the tab the import was started on. If another tab is current, the
    // results are dropped, as they would otherwise land in the wrong bank.
    if (ended.getTab() == currentTab && deviceList != nullptr)
    {
        deviceList->setCellSelected (-1, false, true, false);
        const int first = ended.getFirstSlot();
        // Goes as far as the thread got. Result i belongs to first + i, so with first 5 the third
        // result goes to slot 7, and failed items leave gaps instead of shifting the rest.
        for (int i = 0; i < ended.getProgress(); ++i)
        {
            const int status = ended.getStatus (i);
            if (status == IrImportThread::notConverted)
                continue;
            // The slot keeps what it had: the unit's cab is not replaced by an empty one.
            if (status == IrImportThread::conversionFailed)
            {
                // Failures are gathered so that a batch ends with one notice of several lines and
                // not with one notice for each file.
                failed.add (conversionFailedLine (ended.getItem (i)->name));
                continue;
            }
            if (placeSlotData (*ended.getResult (i), first + i))
                deviceList->setCellSelected (first + i, true, false, false);
        }
        updateSelectionStatus();
    }
    if (progressBar != nullptr)
    {
        progressBar->progress = 0.0;
        progressBar->setStatusText ({});
        progressBar->setVisible (false);
    }
    // Shown last, when the controls are usable and the bar is hidden again.
    if (! failed.isEmpty())
        platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title, failed.joinIntoString ("\n"));
}

// Ends an import without placing anything: results already converted are dropped and the slots
// stay as they were.
void TolmManageDialog::stopIrImport()
{
    if (! irImports.exists())
        return;
    irImports.stop();
    // A run may still need the timer, so it is stopped only when there is none.
    if (! run.exists())
        stopTimer();
    setControlsEnabled (true);
    if (progressBar != nullptr)
    {
        progressBar->progress = 0.0;
        progressBar->setStatusText ({});
        progressBar->setVisible (false);
    }
}
