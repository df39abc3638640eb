/*
 * Turns folders and files into browser items on a background thread. run goes through the given
 * paths, scanPath lists a folder and matches names, and processFile picks a reader by extension. A
 * .syx file is first classified and checked against the kind and the device model; banks are split
 * into pieces that go through the same readers as single files. Whatever can be read ends in
 * addItem, which fills the shared list and then sets the status text. Folders have to be set
 * before the start, because run holds their lock until it ends.
 */
#include "manager/browser/scan/BrowserWorkerThread.h"

#include "device/link/framing/SysExFileScanner.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/DeviceModels.h"
#include "device/link/messages/SyxFileType.h"
#include "files/ir/WavChunks.h"
#include "files/nam/NamModel.h"
#include "model/presets/PresetTranslator.h"
#include "platform/RegularFile.h"
#include "platform/WorkerOwner.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
/** Models whose presets and bundles a unit takes besides its own: the unit's
    model byte, then the file models it accepts (0 ends a row). */
struct SiblingModels
{
    int device;
    int accepted[3];
};

// The relation is looked up from the device side and need not be mutual: device 6 takes files of
// model 3, but there is no row for device 3, so that device takes its own model only.
const SiblingModels siblingModelTable[] = {
    { 5, { 10, 0, 0 } },
    { 6, { 3, 7, 0 } },
    { 7, { 3, 6, 0 } },
    { 10, { 5, 0, 0 } },
    { 16, { 17, 18, 0 } },
    { 17, { 16, 18, 0 } },
    { 18, { 16, 17, 0 } },
};

bool isSiblingModel (int device, int file) noexcept
{
    if (device == file)
        return true;
    // The zeros that fill up a row are skipped. Without that test a file whose model could not be
    // read, which fileModelOf reports as 0, would match the padding of a row.
    for (const auto& row : siblingModelTable)
        if (row.device == device)
            for (auto m : row.accepted)
                if (m != 0 && m == file)
                    return true;
    return false;
}

// Returns the byte after the SysEx start 0xF0 and the three-byte manufacturer id, or 0 when the
// data does not begin that way. The size test comes first so that b[4] is never read past the end
// of a short block.
juce::uint8 fileModelOf (const juce::MemoryBlock& bytes) noexcept
{
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    if (bytes.getSize() >= 5 && b[0] == 0xF0 && b[1] == 0x00 && b[2] == 0x01 && b[3] == 0x74)
        return b[4];
    return 0;
}

// Gives false both for an image that is not banked and for one whose layout cannot be told, so
// callers that must tell these apart call isBankedCabImage themselves.
bool isPlenixImage (const juce::MemoryBlock& bytes) noexcept
{
    bool banked = false;
    return isBankedCabImage (bytes, banked) && banked;
}

bool readWhole (const juce::File& file, juce::MemoryBlock& out)
{
    return platform::readRegularFile (file, (size_t) BrowserWorkerThread::maxFileSize, out);
}
} // namespace

BrowserWorkerThread::BrowserWorkerThread() : juce::Thread ("BrowserWorkerThread") {}

BrowserWorkerThread::~BrowserWorkerThread()
{
    // The thread is stopped in the destructor body because run uses the members, and these are
    // destroyed as soon as the body ends.
    platform::stopWorker (*this, "The folder scan", 3000);
}

void BrowserWorkerThread::setDeviceInfo (const DeviceInfo& info)
{
    const juce::ScopedLock sl (deviceLock);
    deviceInfo = info;
}

void BrowserWorkerThread::setKind (int newKind)
{
    const juce::ScopedLock sl (kindLock);
    kind = newKind;
}

int BrowserWorkerThread::getKind() const
{
    const juce::ScopedLock sl (kindLock);
    return kind;
}

void BrowserWorkerThread::setFolders (const juce::StringArray& paths, bool recurse, bool banks)
{
    // During a scan this waits until run has returned, since run keeps the same lock.
    const juce::ScopedLock sl (folderLock);
    folders = paths;
    recursive = recurse;
    includeBanks = banks;
}

void BrowserWorkerThread::setWavImportFormat (int format)
{
    const juce::ScopedLock sl (formatLock);
    wavImportFormat = format;
}

void BrowserWorkerThread::takeItems (BrowserItemArray& out)
{
    {
        const juce::ScopedLock sl (itemsLock);
        out.ensureStorageAllocated (out.size() + items.size());
        for (int i = 0; i < items.size(); ++i)
            out.add (items.getUnchecked (i));
        // The argument false empties the list without deleting the items: out holds the same
        // pointers by now and is their owner from here on.
        items.clear (false);
    }
    const juce::ScopedLock sl (statusLock);
    statusText.clear();
}

int BrowserWorkerThread::getItemCount() const
{
    const juce::ScopedLock sl (itemsLock);
    return items.size();
}

juce::String BrowserWorkerThread::getStatusText() const
{
    const juce::ScopedLock sl (statusLock);
    return statusText;
}

void BrowserWorkerThread::clearItems()
{
    const juce::ScopedLock sl (itemsLock);
    items.clear();
}

juce::String BrowserWorkerThread::patternsForKind (int k)
{
    switch (k)
    {
        case BROWSER_KIND_PRESETS: return "*.syx";
        case BROWSER_KIND_USER_CABS:
        case BROWSER_KIND_PLENIX_CABS: return "*.syx;*.wav;*.ir";
        case BROWSER_KIND_NAM: return "*.syx;*.nam";
        default: return {};
    }
}

//==============================================================================
void BrowserWorkerThread::run()
{
    const juce::ScopedLock sl (folderLock);
    // The patterns are fixed once for the whole run, whereas processFile asks for the kind again
    // at each file. A kind without patterns gives an empty list, so nothing inside a folder
    // matches.
    const auto patterns = juce::StringArray::fromTokens (patternsForKind (getKind()), ";", "");
    for (const auto& path : folders)
    {
        if (threadShouldExit())
            return;
        scanPath (path, patterns, recursive);
    }
}

void BrowserWorkerThread::scanPath (const juce::String& path, const juce::StringArray& patterns, bool recurse)
{
    // Only absolute paths name a file; anything else (an empty text, a
    // relative name from outside) is skipped.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;
    const juce::File target (path);
    if (! target.exists())
        return;
    if (! target.isDirectory())
    {
        processFile (target);   // no pattern: the caller named this file
        return;
    }
    // All files are listed and the patterns tested below, which lets one pass over the folder
    // serve several patterns. Links are followed, but not round a cycle, which would keep a
    // recursive listing from ending.
    for (const auto& entry : juce::RangedDirectoryIterator (target, recurse, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::noCycles))
    {
        if (threadShouldExit())
            return;
        const auto file = entry.getFile();
        const auto fileName = file.getFileName();
        for (const auto& pattern : patterns)
            if (fileName.matchesWildcard (pattern, true))
            {
                processFile (file);
                // One match is enough; going on could add the same file again under a second
                // pattern.
                break;
            }
    }
}

// Files named directly arrive here without a pattern check, so the extension and the kind are
// tested again. A .syx file is read for any kind, because only its content tells what it holds;
// processSyx decides then.
void BrowserWorkerThread::processFile (const juce::File& file)
{
    const auto extension = file.getFileExtension();
    const auto k = getKind();
    const bool cabKind = k == BROWSER_KIND_USER_CABS || k == BROWSER_KIND_PLENIX_CABS;
    if (extension.equalsIgnoreCase (".nam"))
    {
        if (k == BROWSER_KIND_NAM)
            readNamFile (file);
    }
    else if (extension.equalsIgnoreCase (".wav"))
    {
        if (cabKind)
            readWavFile (file);
    }
    else if (extension.equalsIgnoreCase (".ir"))
    {
        juce::MemoryBlock bytes;
        if (cabKind && readWhole (file, bytes))
            readIrFile (std::move (bytes), file.getFullPathName());
    }
    else if (extension.equalsIgnoreCase (".syx"))
    {
        juce::MemoryBlock bytes;
        if (readWhole (file, bytes))
            processSyx (file, std::move (bytes));
    }
}

void BrowserWorkerThread::processSyx (const juce::File& file, juce::MemoryBlock bytes)
{
    // Type and model are taken before the switch, as the cases move the bytes away.
    const auto type = classifySyxFile (bytes);
    const auto model = fileModelOf (bytes);
    if (! accepts (bytes, type, model))
        return;

    const auto path = file.getFullPathName();
    const auto fileName = file.getFileName();
    switch (type)
    {
        case SYX_CAB:
            readCabSyx (std::move (bytes), path, {});
            break;
        case SYX_CAB_BANK:
            // The opcode that marks the start of a piece depends on the layout of the whole file,
            // so that is determined before splitting. Pieces carry the file name as status text,
            // while a single cab or preset passes an empty one.
            if (includesBanks())
                forEachPiece (bytes, isPlenixImage (bytes) ? OP_BANKED_CAB_HEADER : OP_CAB_HEADER, model,
                              [&] (juce::MemoryBlock piece) { readCabSyx (std::move (piece), path, fileName); });
            break;
        case SYX_PRESET:
            addPreset (path, {}, std::move (bytes), model);
            break;
        case SYX_PRESET_BANK:
            if (includesBanks())
                forEachPiece (bytes, OP_PRESET_HEADER, model,
                              [&] (juce::MemoryBlock piece) { addPreset (path, fileName, std::move (piece), model); });
            break;
        case SYX_PRESET_BUNDLE:
        {
            juce::OwnedArray<juce::MemoryBlock> parts;
            if (! decodeBundleFile (bytes, model, parts))
                break;
            const auto k = getKind();
            // Part 0 is the preset and the later parts are cabs. A bundle of three parts thus
            // gives one item for the preset kind, two for the user cab kind and none for the
            // others.
            for (int i = 0; i < parts.size() && ! threadShouldExit(); ++i)
            {
                if (i == 0 && k == BROWSER_KIND_PRESETS)
                    addPreset (path, {}, std::move (*parts.getUnchecked (i)), model);
                else if (i > 0 && k == BROWSER_KIND_USER_CABS)
                    readCabSyx (std::move (*parts.getUnchecked (i)), path, {});
            }
            break;
        }
        case SYX_NAM_MODEL:
            // The name without extension is passed as the status, where readNamSyx also uses it as
            // the fallback for an empty model name.
            readNamSyx (std::move (bytes), path, file.getFileNameWithoutExtension(), false);
            break;
        case SYX_NAM_MODEL_BANK:
            if (includesBanks())
                forEachPiece (bytes, OP_NAM_HEADER, model,
                              [&] (juce::MemoryBlock piece) { readNamSyx (std::move (piece), path, fileName, true); });
            break;
        default:
            break;
    }
}

void BrowserWorkerThread::forEachPiece (const juce::MemoryBlock& bytes, juce::uint8 opcode, juce::uint8 model,
                                        const std::function<void (juce::MemoryBlock)>& use)
{
    juce::OwnedArray<juce::MemoryBlock> pieces;
    splitSysExMessages (bytes, opcode, model, pieces);
    for (auto* piece : pieces)
    {
        if (threadShouldExit())
            return;
        // The block is moved out, so each piece is handed over without a copy; the array still
        // deletes the emptied block objects.
        use (std::move (*piece));
    }
}

bool BrowserWorkerThread::accepts (const juce::MemoryBlock& bytes, int fileType, juce::uint8 fileModel) const
{
    // Both locks are held to the end so that the answer rests on one consistent pair of model and
    // kind. Code that needs both must take them in this order, or two threads could block each
    // other.
    const juce::ScopedLock device (deviceLock);
    const juce::ScopedLock kindGuard (kindLock);
    const int d = deviceInfo.model;
    const int m = fileModel;
    switch (fileType)
    {
        case SYX_CAB:
        case SYX_CAB_BANK:
        {
            const bool plenix = isPlenixImage (bytes);
            // A cab file must fit the kind by its layout: banked images go to the Plenix kind, the
            // others to the user cab kind.
            const bool taken = (kind == BROWSER_KIND_USER_CABS && ! plenix) || (kind == BROWSER_KIND_PLENIX_CABS && plenix);
            bool needsConversion = false;
            return taken && isModelCompatible (d, m, needsConversion);
        }
        case SYX_PRESET:
        case SYX_PRESET_BANK:
            return kind == BROWSER_KIND_PRESETS && isSiblingModel (d, m);
        case SYX_PRESET_BUNDLE:
        case SYX_PRESET_BUNDLE_BANK:
            // The kind is not tested for bundles, because they hold both a preset and cabs;
            // processSyx picks the parts by kind.
            return isSiblingModel (d, m);
        case SYX_NAM_MODEL:
        case SYX_NAM_MODEL_BANK:
            return kind == BROWSER_KIND_NAM;
        default:
            return false;
    }
}

//==============================================================================
void BrowserWorkerThread::addPreset (const juce::String& path, const juce::String& status, juce::MemoryBlock bytes,
                                     juce::uint8 model)
{
    // The translator serves as a check and as the source of the name. Bytes it cannot load give no
    // item; otherwise the item keeps the bytes as they were read.
    PresetTranslator translator;
    if (translator.loadFromSysEx (bytes, model))
        addItem (path, status, translator.getPresetName(), BROWSER_ITEM_PRESET, std::move (bytes), false);
}

void BrowserWorkerThread::readCabSyx (juce::MemoryBlock bytes, const juce::String& path, const juce::String& status)
{
    // The decoded words are needed only for the name. The item stores the undecoded bytes.
    juce::MemoryBlock words;
    if (! decodeBulkDump (bytes, words))
        return;
    bool plenix = false;
    if (! isBankedCabImage (bytes, plenix))
        return;   // unframed and shorter than 68 bytes
    juce::String name;
    const auto* w = static_cast<const juce::uint8*> (words.getData());
    // Two leading 0xFF bytes mark a block without a name to read, so a fixed text is shown
    // instead.
    if (words.getSize() >= 2 && w[0] == 0xFF && w[1] == 0xFF)
        name = "EMPTY";
    else
        readBlockName (words, name);
    addItem (path, status, name, plenix ? BROWSER_ITEM_CAB_PLENIX : BROWSER_ITEM_CAB, std::move (bytes), false);
}

void BrowserWorkerThread::readIrFile (juce::MemoryBlock bytes, const juce::String& path)
{
    // An unframed file of 66 bytes passes this test but is dropped by the layout check that
    // follows.
    if (bytes.getSize() < 64)
        return;
    bool plenix = false;
    if (! isBankedCabImage (bytes, plenix))
        return;   // unframed and shorter than 68 bytes
    juce::String name;
    readBlockText64 (bytes, name);
    name = name.trim();
    if (name.isEmpty())
        name = "EMPTY";
    addItem (path, {}, name, plenix ? BROWSER_ITEM_IR_PLENIX : BROWSER_ITEM_IR, std::move (bytes), false);
}

void BrowserWorkerThread::readWavFile (const juce::File& file)
{
    // A file that cannot be opened (or is no regular file) gives no reader
    // and is passed over like any unsupported one; JUCE's reader sees only
    // the audio chunks, never the metadata it would parse.
    const auto reader = wavchunks::createReader (file);
    if (reader == nullptr || reader->sampleRate <= 0.0 || reader->numChannels < 1 || reader->bitsPerSample < 1
        || reader->bitsPerSample > 32)
        return;
    const auto path = file.getFullPathName();
    const auto fileName = file.getFileName();
    const auto stem = file.getFileNameWithoutExtension();
    if (reader->numChannels == 1)
    {
        // WAV items carry no data, only the path, so the audio has to be read from the file later.
        addItem (path, fileName, stem, BROWSER_ITEM_WAV_MONO, {}, false);
        return;
    }
    if (reader->numChannels != 2)
        return;
    // The format is copied under its lock and the lock released before addItem takes others. For a
    // stereo "room.wav", 3 gives "room (L)" and "room (R)", while 1 or 2 gives just one of them.
    int format = 3;
    {
        const juce::ScopedLock sl (formatLock);
        format = wavImportFormat;
    }
    if (format == 1 || format == 3)
        addItem (path, fileName, stem + " (L)", BROWSER_ITEM_WAV_LEFT, {}, false);
    if (format == 2 || format == 3)
        addItem (path, fileName, stem + " (R)", BROWSER_ITEM_WAV_RIGHT, {}, false);
}

void BrowserWorkerThread::readNamFile (const juce::File& file)
{
    juce::MemoryBlock text;
    if (! readWhole (file, text))
        return;
    auto record = std::make_unique<NamModelData>();
    int code = 0;
    if (! NamModel::parseNamJson (static_cast<const char*> (text.getData()), text.getSize(), *record, &code))
        return;
    auto name = record->head.getText (NamModelRecord::name).trim();
    // The fallback name is also written into the record, before the record is copied below, so
    // that the item's data does not keep an empty name.
    if (name.isEmpty())
    {
        name = file.getFileNameWithoutExtension();
        NamModel::copyAsciiName (name, record->head.text (NamModelRecord::name));
    }
    // The data is a raw memory image of NamModelData, not the JSON text, so whoever reads it must
    // use the same structure layout.
    addItem (file.getFullPathName(), file.getFileName(), name, BROWSER_ITEM_NAM_FILE,
             juce::MemoryBlock (record.get(), sizeof (NamModelData)), false);
}

void BrowserWorkerThread::readNamSyx (juce::MemoryBlock bytes, const juce::String& path, const juce::String& status,
                                      bool fromBank)
{
    juce::String name;
    if (! NamModel::readNameFromSysEx (bytes, name))
        return;
    if (name.isEmpty())
        name = status;
    addItem (path, status, name, BROWSER_ITEM_NAM_SYSEX, std::move (bytes), fromBank);
}

void BrowserWorkerThread::addItem (const juce::String& path, const juce::String& status, const juce::String& name,
                                   int type, juce::MemoryBlock data, bool fromBank)
{
    {
        const juce::ScopedLock sl (itemsLock);
        auto* item = new BROWSER_DATA();
        item->path = path;
        item->name = name;
        item->type = type;
        item->fromBank = fromBank;
        item->data = std::move (data);
        // The id is given under the list lock, so ids rise in list order. Neither takeItems nor
        // clearItems resets the counter, which keeps ids distinct across several scans of one
        // worker.
        item->id = nextId++;
        items.add (item);
    }
    // The list lock is already released here; the two are never nested, so they need no fixed
    // order.
    const juce::ScopedLock sl (statusLock);
    statusText = status;
}
