/*
 * Holds the blocks of a library folder as numbered items, admits them by device and firmware,
 * saves changed ones and links them to block ids and channels. loadBlockFileInto reads a file, and
 * addItemTo checks, converts, renames and numbers the block. A whole folder goes through a Load:
 * beginLoad creates it, loadNextFile takes one file per call into the Load's own list, and
 * finishLoad puts that list in place of the current one. setConfiguration has to come before
 * beginLoad, and loadBlockFile and saveModifiedItems refuse while a reload runs. Links name items
 * by number, so replacing the list drops them.
 */
#include "model/library/BlockLibraryManager.h"

#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"

#include <algorithm>
#include <iterator>

namespace
{
const juce::String blockExtension (".blk");
const juce::String unnamed ("unnamed");

void showLibraryAlert (const juce::String& text)
{
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "Library", text);
}

/** A path inside the library folder made of legal names only: every
    component of `relative` (split at either slash) becomes a legal file name,
    and empty, "." and ".." components are dropped. */
juce::File legalChildFolder (const juce::File& root, const juce::String& relative)
{
    auto folder = root;
    juce::StringArray parts;
    parts.addTokens (relative, "/\\", "");
    for (auto part : parts)
    {
        // The tests below come after the clean-up because it removes characters: ".:." turns into
        // ".." and has to be dropped then. "Amps/../Clean/Lead" ends as Amps, Clean, Lead below
        // the root.
        part = juce::File::createLegalFileName (part.trim()).trim();
        if (part.isEmpty() || part == "." || part == "..")
            continue;
        folder = folder.getChildFile (part);
    }
    return folder;
}

bool isInside (const juce::File& file, const juce::File& folder)
{
    return file.isAChildOf (folder);
}
} // namespace

//==============================================================================
BlockLibraryManager::BlockLibraryManager() = default;

BlockLibraryManager::~BlockLibraryManager()
{
    // A Load refers to its manager; the owner of the job thread ends it first.
    jassert (activeLoads.load() == 0);
}

// The first row for the origin's model decides, and its firmware is the lowest accepted: with a
// row of major 2, minor 5, an origin of 1 and 30 or 2 and 4 is a mismatch, while 2 and 5 passes.
// Without a row for the model, and so with no rows at all, the block counts as a device mismatch.
// needsConversion is set from the row even when the firmware is refused.
BlockLibraryResult BlockLibraryManager::checkCompatibility (const BlockLibraryContext& ctx, const BlockOrigin* origin,
                                                            int, bool& needsConversion) const
{
    needsConversion = false;
    if (origin == nullptr)
        return blockLibraryDeviceMismatch;
    for (const auto& row : ctx.rows)
    {
        if (row.model != origin->model)
            continue;
        needsConversion = row.needsConversion != 0;
        const bool older = origin->firmwareMajor < row.firmwareMajor
                           || (origin->firmwareMajor == row.firmwareMajor && origin->firmwareMinor < row.firmwareMinor);
        return older ? blockLibraryFirmwareMismatch : blockLibraryOkay;
    }
    return blockLibraryDeviceMismatch;
}

BlockLibraryResult BlockLibraryManager::convertBlock (const BlockLibraryContext&, const DeviceInfo&, juce::MemoryBlock&) const
{
    return blockLibraryOkay;
}

//==============================================================================
void BlockLibraryManager::setConfiguration (const BlockLibrarySettings& settings)
{
    configured = true;
    context.libraryFolder = settings.libraryFolder;
    // The lock covers logger, logFile and loggedErrors together. A logger belongs to one file, so
    // it is dropped when the path changes, and openLog makes a new one at the next message.
    const juce::ScopedLock sl (logLock);
    const auto newLog = settings.libraryFolder.getChildFile ("block_library.log");
    if (newLog != logFile)
    {
        logger.reset();
        logFile = newLog;
    }
}

// The input ends with a row whose model is -1, and a null pointer adds nothing. Rows are appended,
// and since checkCompatibility stops at the first match, an earlier row for a model wins over a
// later one.
void BlockLibraryManager::addCompatibilityRows (const BlockCompatibilityRow* rows)
{
    for (const auto* row = rows; row != nullptr && row->model != -1; ++row)
        context.rows.push_back (*row);
}

void BlockLibraryManager::clearCompatibilityRows() { context.rows.clear(); }

bool BlockLibraryManager::createLibraryDirectory()
{
    const auto folder = context.libraryFolder;
    if (folder.isDirectory())
        return true;
    const auto made = folder.getFullPathName().isNotEmpty() ? folder.createDirectory()
                                                            : juce::Result::fail ("No folder is set.");
    if (made.failed() || ! folder.isDirectory())
    {
        showLibraryAlert ("Unable to create Library directory: " + made.getErrorMessage() + "\n"
                          + "Please correct the Library path in the Preferences::Workspace.");
        return false;
    }
    return true;
}

void BlockLibraryManager::setDevice (int model, int major, int minor)
{
    context.model = (juce::uint16) model;
    context.firmwareMajor = (juce::uint8) major;
    context.firmwareMinor = (juce::uint8) minor;
}

// The arguments are cut to the stored widths as in setDevice: a model of -1 is held as 0xFFFF and
// would not match without the cast.
bool BlockLibraryManager::isSameDevice (int model, int major, int minor) const noexcept
{
    return context.model == (juce::uint16) model && context.firmwareMajor == (juce::uint8) major
           && context.firmwareMinor == (juce::uint8) minor;
}

//==============================================================================
BlockLibraryManager::Load::Load (BlockLibraryManager& o) : owner (o), context (o.context)
{
    // Counted up here and down in the destructor, so a Load that is dropped halfway no longer
    // counts as active either.
    ++owner.activeLoads;
    scan = std::make_unique<juce::RangedDirectoryIterator> (context.libraryFolder, true, "*" + blockExtension,
                                                            juce::File::findFiles,
                                                            juce::File::FollowSymlinks::noCycles);
}

BlockLibraryManager::Load::~Load() { --owner.activeLoads; }

// Returns true for a file that was met, even when it was refused: result then holds the reason and
// fileName keeps what the caller had in it. False means the scan is over, and the call that finds
// the end sets finished, which finishLoad requires.
bool BlockLibraryManager::Load::loadNextFile (juce::String& fileName, BlockLibraryResult& result)
{
    result = blockLibraryOkay;
    if (scan == nullptr || finished)
        return false;
    if (*scan == juce::RangedDirectoryIterator())
    {
        finished = true;
        return false;
    }
    const auto file = (*scan)->getFile();
    ++(*scan);
    juce::String message;
    // A scan meets every file once, so no item of this list can have its path.
    if (owner.loadBlockFileInto (list, context, file.getFullPathName(), result, message, false) != 0)
        fileName = file.getFileName();
    return true;
}

std::unique_ptr<BlockLibraryManager::Load> BlockLibraryManager::beginLoad()
{
    // Gives null when setConfiguration has not run or a reload is under way, so callers must test
    // what they get.
    if (! configured || isReloading())
        return nullptr;
    {
        const juce::ScopedLock sl (logLock);
        loggedErrors = false;
    }
    return std::unique_ptr<Load> (new Load (*this));
}

// Takes the Load over in either case, so one that is refused, being from another manager or not
// scanned to its end, is destroyed while the current items stay. On success the old items are
// destroyed, and pointers from getItem or the find methods end here.
bool BlockLibraryManager::finishLoad (std::unique_ptr<Load> load)
{
    if (load == nullptr || &load->owner != this || ! load->finished)
        return false;
    items.items = std::move (load->list.items);
    // Goes along with the items, so later additions continue after the numbers given during the
    // load. Links hold numbers of the old list, which may now belong to other items, hence the
    // clear below.
    items.nextItemNumber = load->list.nextItemNumber;
    links.clear();
    return true;
}

//==============================================================================
int BlockLibraryManager::loadBlockFile (const juce::String& path, BlockLibraryResult& result, juce::String& message)
{
    if (isReloading())
    {
        result = blockLibraryBusy;
        message = path + ": " + describeBlockLibraryResult (BlockData(), result);
        return 0;
    }
    return loadBlockFileInto (items, context, path, result, message, true);
}

// Reads a file into a new block and adds it to list. It returns the item number, or 0 with result
// and message filled in and the message logged. replaceSamePath is off for a folder scan, which
// saves a search through the list for each file.
int BlockLibraryManager::loadBlockFileInto (ItemList& list, const BlockLibraryContext& ctx, const juce::String& path,
                                            BlockLibraryResult& result, juce::String& message, bool replaceSamePath)
{
    message.clear();
    auto block = std::make_unique<BlockData> (0);
    result = block->readFile (path);

    int number = 0;
    if (result == blockLibraryOkay)
    {
        block->external = ctx.libraryFolder.getFullPathName().isEmpty()
                          || ! isInside (juce::File (path), ctx.libraryFolder);

        // The item read from the same file before gives way to the new read;
        // it comes back when the new one is refused.
        std::unique_ptr<BlockData> previous;
        size_t previousIndex = 0;
        // The old item leaves the list before the new one is added. Otherwise its name and uuid
        // would count as taken, and a reread "Clean" would become "Clean(1)".
        for (size_t i = 0; replaceSamePath && i < list.items.size(); ++i)
        {
            if (list.items[i]->getPath() == path)
            {
                previous = std::move (list.items[i]);
                previousIndex = i;
                list.items.erase (list.items.begin() + (std::ptrdiff_t) i);
                break;
            }
        }
        number = addItemTo (list, ctx, block, result);
        if (number == 0 && previous != nullptr)
            list.items.insert (list.items.begin() + (std::ptrdiff_t) previousIndex, std::move (previous));
    }

    if (number == 0)
    {
        message = path + ": " + describeBlockLibraryResult (block != nullptr ? *block : BlockData(), result);
        log (message);
    }
    return number;
}

int BlockLibraryManager::addItem (std::unique_ptr<BlockData>& block, BlockLibraryResult& result)
{
    return addItemTo (items, context, block, result);
}

// Refusals come before changes: effect type, then device and firmware, then conversion; after that
// name, uuid and number are settled. A refusal returns 0 and leaves the block with the caller,
// while success moves it into the list and leaves the caller's pointer empty.
int BlockLibraryManager::addItemTo (ItemList& list, const BlockLibraryContext& ctx, std::unique_ptr<BlockData>& block,
                                    BlockLibraryResult& result) const
{
    if (block == nullptr)
    {
        result = blockLibraryInvalidFormat;
        return 0;
    }
    if (firstBlockOfType (block->getEffectType()) <= 0)
    {
        result = blockLibraryEffectTypeIncompatible;
        return 0;
    }
    const BlockOrigin origin { block->getDeviceModel(), block->getFirmwareMajor(), block->getFirmwareMinor() };
    bool needsConversion = false;
    result = checkCompatibility (ctx, &origin, block->getEffectType(), needsConversion);
    if (result != blockLibraryOkay)
        return 0;

    if (needsConversion)
    {
        // Converted on a copy, so that a refused block is handed back as it came.
        auto converted = std::make_unique<BlockData> (*block);
        converted->modified = block->modified;
        result = convertBlockForDevice (ctx, *converted);
        if (result != blockLibraryOkay)
            return 0;
        block = std::move (converted);
    }

    // Names have to differ within one effect type, not across types. A third "Clean" finds "Clean"
    // and "Clean(1)" taken and becomes "Clean(2)".
    juce::String unique;
    if (findByName (list, block->getEffectType(), block->getName()) != nullptr
        && makeUniqueNameIn (list, block->getEffectType(), block->getName(), unique))
    {
        block->setName (unique);
        block->modified = false;   // the file keeps the name stored in it
    }
    // Uuids have to differ across the whole list, since findItemByUuid and deleteItem stop at the
    // first match. A copied file carries the uuid of its source, so the newcomer gets a new one.
    for (const auto& item : list.items)
    {
        if (item->getUuid() == block->getUuid())
        {
            block->renewUuid();
            break;
        }
    }

    const auto number = list.nextItemNumber;
    block->setItemNumber (number);
    // After 65535 the numbers go on at 1: 0 is left out because it stands for a refused block.
    list.nextItemNumber = (juce::uint16) (number == 0xFFFF ? 1 : number + 1);
    list.items.push_back (std::move (block));
    result = blockLibraryOkay;
    return number;
}

// Takes the block without the checks of addItemTo: no test of type, device, name or uuid.
// stampDevice marks it with the current unit and firmware, and setModified can set the flag but
// does not clear it. A null block gives 0.
int BlockLibraryManager::addItemUnchecked (std::unique_ptr<BlockData> block, bool setModified, bool stampDevice)
{
    if (block == nullptr)
        return 0;
    if (stampDevice)
        block->setDeviceModel ((juce::uint16) context.model, (juce::uint8) context.firmwareMajor,
                               (juce::uint8) context.firmwareMinor);
    if (setModified)
        block->modified = true;
    const auto number = items.nextItemNumber;
    block->setItemNumber (number);
    items.nextItemNumber = (juce::uint16) (number == 0xFFFF ? 1 : number + 1);
    items.items.push_back (std::move (block));
    return number;
}

// The next item number is kept, unlike in resetItems, which starts again at 1. Both leave the
// links alone.
void BlockLibraryManager::clearItems() { items.items.clear(); }

void BlockLibraryManager::resetItems()
{
    clearItems();
    items.nextItemNumber = 1;
}

BlockData* BlockLibraryManager::getItem (int index) const
{
    return index >= 0 && index < getNumItems() ? items.items[(size_t) index].get() : nullptr;
}

// Changes the block in steps, so a failure in a later channel leaves it with a converted data
// chunk and unconverted channels. addItemTo therefore passes a copy and throws it away on failure.
BlockLibraryResult BlockLibraryManager::convertBlockForDevice (const BlockLibraryContext& ctx, BlockData& block) const
{
    DeviceInfo origin;
    origin.firmwareMajor = block.getFirmwareMajor();
    origin.firmwareMinor = block.getFirmwareMinor();
    origin.model = (juce::uint8) block.getDeviceModel();

    juce::MemoryBlock chunk;
    if (! block.getDataChunk (chunk))
        return blockLibraryEffectTypeIncompatible;   // nothing to convert: the data cannot suit this unit
    auto result = convertBlock (ctx, origin, chunk);
    if (result != blockLibraryOkay)
        return result;
    block.setDataChunk (chunk, false);

    std::vector<std::pair<juce::uint16, juce::MemoryBlock>> channels;
    for (int i = 0; i < block.getNumChannelChunks(); ++i)
    {
        const auto* c = block.getChannelChunk (i);
        channels.emplace_back (c->channel, c->bytes);
        result = convertBlock (ctx, origin, channels.back().second);
        if (result != blockLibraryOkay)
            return result;
    }
    block.clearChannelChunks();
    for (const auto& c : channels)
        block.addChannelChunk (c.first, c.second);
    return blockLibraryOkay;
}

//==============================================================================
BlockData* BlockLibraryManager::findByName (const ItemList& list, int effectType, const juce::String& name)
{
    // Compares exactly, with case: "clean" and "Clean" are two names here, although
    // compareItemsByName ranks them as equal.
    for (const auto& item : list.items)
        if (item->getEffectType() == effectType && item->getName() == name)
            return item.get();
    return nullptr;
}

bool BlockLibraryManager::makeUniqueNameIn (const ItemList& list, int effectType, const juce::String& name,
                                            juce::String& out)
{
    // At most one candidate per item can be taken, so this always ends.
    for (size_t n = 1; n <= list.items.size() + 1; ++n)
    {
        const auto candidate = name + "(" + juce::String ((int) n) + ")";
        if (findByName (list, effectType, candidate) == nullptr)
        {
            out = candidate;
            return true;
        }
    }
    return false;
}

BlockData* BlockLibraryManager::findItemByName (int effectType, const juce::String& name) const
{
    return findByName (items, effectType, name);
}

BlockData* BlockLibraryManager::findItemByNumber (int itemNumber) const
{
    for (const auto& item : items.items)
        if ((int) item->getItemNumber() == itemNumber)
            return item.get();
    return nullptr;
}

BlockData* BlockLibraryManager::findItemByUuid (const juce::Uuid& uuid) const
{
    for (const auto& item : items.items)
        if (item->getUuid() == uuid)
            return item.get();
    return nullptr;
}

BlockData* BlockLibraryManager::findItemByPath (const juce::String& path) const
{
    for (const auto& item : items.items)
        if (item->getPath() == path)
            return item.get();
    return nullptr;
}

bool BlockLibraryManager::isNameUnique (int effectType, const juce::String& name) const
{
    return findItemByName (effectType, name) == nullptr;
}

bool BlockLibraryManager::isUuidUnique (const juce::Uuid& uuid) const { return findItemByUuid (uuid) == nullptr; }

bool BlockLibraryManager::makeUniqueName (int effectType, const juce::String& name, juce::String& out) const
{
    return makeUniqueNameIn (items, effectType, name, out);
}

int BlockLibraryManager::compareItemsByName (const BlockData& a, const BlockData& b)
{
    return a.getName().compareNatural (b.getName(), false);
}

// Sorts pointers and leaves the item list as it is. The ids are added behind what out already
// holds, and false means that no item has this type.
bool BlockLibraryManager::getItemIdsForEffectType (int effectType, juce::Array<juce::Uuid>& out) const
{
    std::vector<const BlockData*> sorted;
    for (const auto& item : items.items)
    {
        if (item->getEffectType() != effectType)
            continue;
        // After every name that ranks equal or lower: equal names keep their order.
        auto at = std::upper_bound (sorted.begin(), sorted.end(), item.get(), [] (const BlockData* x, const BlockData* y)
                                    { return compareItemsByName (*x, *y) < 0; });
        sorted.insert (at, item.get());
    }
    for (const auto* item : sorted)
        out.add (item->getUuid());
    return ! sorted.empty();
}

bool BlockLibraryManager::collectEffectTypes (juce::Array<juce::int32>& out) const
{
    for (const auto& item : items.items)
        out.addIfNotAlreadyThere (item->getEffectType());
    return ! items.items.empty();
}

//==============================================================================
juce::String BlockLibraryManager::folderNameOfEffectType (int effectType)
{
    // The position is the effect type number, so 10 gives "Amplifier". The null entries hold the
    // places of numbers without a folder name and must stay, or the names after them would shift.
    static const char* const names[] = {
        nullptr, nullptr, "Controllers", nullptr, nullptr, nullptr, nullptr, "Compressor", "Graphic EQ",
        "Parametric EQ", "Amplifier", "Cabinet", "Reverb", "Delay", "Multi Delay", "Plex Delay", "Chorus",
        "Flanger", "Rotary", "Phaser", "Wahwah", "Formant", "Tremolo-Panner", "Pitch Shifter", "Filter", "Drive",
        "Enhancer", nullptr, "Mixer", "Feedback Send", "Feedback Return", "Synth", "Vocoder", "Megatap Delay",
        "Crossover", "Gate-Expander", "Ring Modulator", "Multiband Compressor", "Ten-Tap Delay", "Resonator",
        "Volume-Pan", "Input 1", "Input 2", "Input 3", "Input 4", "Input USB", "Output 1", "Output 2", "Output 3",
        "Output 4", "Looper", "Vosmer", "Realtime Analyzer", "Scene MIDI", "Multiplex Delay", nullptr,
        "Foot Controller", "Preset KP", "Performance",
    };
    if (effectType < 0 || effectType >= (int) std::size (names) || names[effectType] == nullptr)
        return unnamed;
    return names[effectType];
}

// Finds a path for an item that cannot be written to a file of its own; it creates nothing on
// disk. An empty File comes back when no library folder is set or the result would lie outside it.
juce::File BlockLibraryManager::makeNewItemFile (const BlockData& item, const juce::String& stamp) const
{
    const auto root = context.libraryFolder;
    if (root.getFullPathName().isEmpty())
        return {};
    auto folder = legalChildFolder (root, item.getSubfolder().isNotEmpty() ? item.getSubfolder()
                                                                            : folderNameOfEffectType (item.getEffectType()));
    if (folder == root)
        folder = root.getChildFile (unnamed);

    auto base = juce::File::createLegalFileName (item.getName().trim()).trim();
    if (base.isEmpty())
        base = unnamed;
    if (item.getAppendTimestamp())
        base << stamp;
    auto file = folder.getChildFile (base + blockExtension);
    // Never over another file (an item that lost its own, or two new items
    // of one name within the same second).
    if (file.exists())
        file = file.getNonexistentSibling (false);
    return isInside (file, root) ? file : juce::File();
}

// Writes each modified item to its own file or to a new one. One failure does not stop the rest:
// it is added to failures and the item stays modified, so the next save tries it again.
BlockLibrarySaveResult BlockLibraryManager::saveModifiedItems (juce::Time now)
{
    BlockLibrarySaveResult outcome;
    if (isReloading())
    {
        outcome.refusedWhileReloading = true;
        for (const auto& item : items.items)
            if (item->modified)
                outcome.failures.add ((item->getPath().isNotEmpty() ? item->getPath() : item->getName()) + ": "
                                      + describeBlockLibraryResult (*item, blockLibraryBusy));
        return outcome;
    }

    const auto stamp = now.formatted ("_%Y%m%d_%H%M%S");
    for (const auto& item : items.items)
    {
        if (! item->modified)
            continue;
        juce::File target;
        const juce::File own (juce::File::isAbsolutePath (item->getPath()) ? juce::File (item->getPath()) : juce::File());
        // An external item is written to a new file in the library and not over the file it came
        // from. The same goes for an item whose file has gone.
        if (! item->external && own.existsAsFile())
            target = own;
        else
            target = makeNewItemFile (*item, stamp);

        juce::String why;
        if (target == juce::File())
            why = "No file inside the library folder " + context.libraryFolder.getFullPathName() + " can be made for it.";
        else if (item->writeFile (target.getFullPathName(), &why))
        {
            item->modified = false;
            item->external = false;
            ++outcome.written;
            continue;
        }
        const auto label = target != juce::File() ? target.getFullPathName()
                                                  : (item->getName().isNotEmpty() ? item->getName() : unnamed);
        outcome.failures.add (label + ": " + why);
    }
    return outcome;
}

// True means that the item was found and removed, even if its file could not be deleted; a later
// folder scan may then bring it back. Links to the item are left, and removeLinksToItem drops
// those.
bool BlockLibraryManager::deleteItem (const juce::Uuid& uuid, bool deleteFile)
{
    for (size_t i = 0; i < items.items.size(); ++i)
    {
        auto& item = items.items[i];
        if (item->getUuid() != uuid)
            continue;
        const juce::File file (juce::File::isAbsolutePath (item->getPath()) ? juce::File (item->getPath()) : juce::File());
        // A dropped file is the user's own: only the item goes.
        if (deleteFile && ! item->external && file.existsAsFile() && ! file.deleteFile())
            showLibraryAlert ("Failed deleting file:" + item->getPath() + "\n\n"
                              + juce::String::formatted ("writeAccess(%d), hidden(%d).", file.hasWriteAccess() ? 1 : 0,
                                                         file.isHidden() ? 1 : 0));
        items.items.erase (items.items.begin() + (std::ptrdiff_t) i);
        return true;
    }
    return false;
}

bool BlockLibraryManager::deleteItemByNumber (int itemNumber)
{
    if (auto* item = findItemByNumber (itemNumber))
        return deleteItem (item->getUuid(), true);
    return false;
}

//==============================================================================
void BlockLibraryManager::setLink (int blockId, int channel, int itemNumber)
{
    // A block has either one link for the whole block, with channel -1, or links for single
    // channels. With channels 0 and 1 linked, a link for -1 replaces both, and a later one for
    // channel 2 removes the -1 link again.
    if (channel < 0)
        removeLinks (blockId);
    else
    {
        removeLink (blockId, channel);
        removeLink (blockId, -1);
    }
    BlockLibraryLink link;
    link.blockId = (juce::int16) blockId;
    link.channel = channel < 0 ? -1 : channel;
    link.itemNumber = (juce::int16) itemNumber;
    link.valid = 1;
    links.push_back (link);
}

// The channel must match exactly: a query for channel 2 does not find the link of the whole block.
// -1 means that there is no link.
int BlockLibraryManager::findLink (int blockId, int channel) const
{
    for (const auto& l : links)
        if (l.blockId == (juce::int16) blockId && l.channel == channel)
            return l.itemNumber;
    return -1;
}

bool BlockLibraryManager::markLinkValid (int blockId, int channel)
{
    for (auto& l : links)
    {
        if (l.blockId == (juce::int16) blockId && l.channel == channel)
        {
            l.valid = 1;
            return true;
        }
    }
    return false;
}

// Clears the flag but keeps the link, so findLink still returns the item number and markLinkValid
// can set the flag again. The first link found for the item is the one changed, and
// isItemLinkValid reads that same one.
bool BlockLibraryManager::clearLinkValidForItem (int itemNumber)
{
    for (auto& l : links)
    {
        if (l.itemNumber == (juce::int16) itemNumber)
        {
            l.valid = 0;
            return true;
        }
    }
    return false;
}

bool BlockLibraryManager::isItemLinkValid (int itemNumber) const
{
    for (const auto& l : links)
        if (l.itemNumber == (juce::int16) itemNumber)
            return l.valid != 0;
    return false;
}

bool BlockLibraryManager::removeLink (int blockId, int channel)
{
    for (auto it = links.begin(); it != links.end(); ++it)
    {
        if (it->blockId == (juce::int16) blockId && it->channel == channel)
        {
            links.erase (it);
            return true;
        }
    }
    return false;
}

void BlockLibraryManager::removeLinks (int blockId)
{
    links.erase (std::remove_if (links.begin(), links.end(),
                                 [blockId] (const BlockLibraryLink& l) { return l.blockId == (juce::int16) blockId; }),
                 links.end());
}

void BlockLibraryManager::removeLinksToItem (int itemNumber)
{
    links.erase (std::remove_if (links.begin(), links.end(),
                                 [itemNumber] (const BlockLibraryLink& l) { return l.itemNumber == (juce::int16) itemNumber; }),
                 links.end());
}

void BlockLibraryManager::clearLinks() { links.clear(); }

//==============================================================================
void BlockLibraryManager::openLog()
{
    // The logger is made at the first message and not at configuration, so a library without
    // trouble opens no log. Without a log file set, logger stays null.
    const juce::ScopedLock sl (logLock);
    if (logger == nullptr && logFile != juce::File())
        logger = std::make_unique<juce::FileLogger> (logFile, juce::String());
}

void BlockLibraryManager::log (const juce::String& text)
{
    // openLog gives the lock back before it is taken again here, so setConfiguration can come
    // between and drop the logger; hence the null test below. loggedErrors is set even when there
    // is no file to write to.
    openLog();
    const juce::ScopedLock sl (logLock);
    loggedErrors = true;
    // One line per call, whatever a file name holds.
    if (logger != nullptr)
        logger->logMessage (text.replaceCharacters ("\r\n", "  "));
}

bool BlockLibraryManager::hasLoggedErrors() const
{
    const juce::ScopedLock sl (logLock);
    return loggedErrors;
}

juce::File BlockLibraryManager::getLogFile() const
{
    const juce::ScopedLock sl (logLock);
    return logFile;
}
