#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "model/grid/BlockData.h"
#include "model/library/BlockLibraryResult.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

/** Which block, or which channel of it (-1 = the whole block), of the preset
    now in the unit was loaded from or saved to which library item. */
struct BlockLibraryLink
{
    juce::int16 blockId = 0;
    juce::int32 channel = -1;
    juce::int16 itemNumber = 0;
    juce::uint8 valid = 1;
};

/** What a compatibility check is told of a block. */
struct BlockOrigin
{
    juce::int32 model = 0;
    juce::int32 firmwareMajor = 0;
    juce::int32 firmwareMinor = 0;
};

/** Blocks of `model` are accepted from that firmware on; a table of rows
    ends with a row whose model is -1. */
struct BlockCompatibilityRow
{
    juce::int32 model = -1;
    juce::int32 firmwareMajor = 0;
    juce::int32 firmwareMinor = 0;
    juce::uint8 needsConversion = 0;
};

/** What the library reads of the settings: the library folder itself
    (BLOCKS_DEFS_DIR; no subfolder is added). */
struct BlockLibrarySettings
{
    juce::File libraryFolder;
};

/** What a check and a conversion depend on, taken as one copy so that a
    reload on the job thread never reads what the message thread changes. */
struct BlockLibraryContext
{
    juce::File libraryFolder;
    int model = 0, firmwareMajor = 0, firmwareMinor = 0;   // the unit as last heard of
    std::vector<BlockCompatibilityRow> rows;
};

/** What a save pass did not do: one line "<file or name>: <reason>" per item
    that is still not written (its `modified` stays set, so a later pass
    tries again). A pass refused because a reload runs writes nothing. */
struct BlockLibrarySaveResult
{
    int written = 0;
    juce::StringArray failures;
    bool refusedWhileReloading = false;

    bool succeeded() const noexcept { return failures.isEmpty() && ! refusedWhileReloading; }
};

/** The user's block library: every ".blk" file under the library folder is one
    item, held as a BlockData. The manager reads the folder, checks each block
    against the unit and converts it when the unit needs that, names and writes
    new and changed items, deletes items with their files, keeps the links
    between the current preset's blocks and items, and writes loading failures
    to "block_library.log" in the library folder.

    Threads: the items, the links and every call but the reload's are the
    message thread's. A full reload is a Load: beginLoad (message thread)
    takes a copy of what the checks need, the device job thread fills the
    Load's own item list from the folder, and finishLoad (message thread, once
    the job has ended) swaps that list in for the items and forgets the links.
    So nothing the message thread reads is ever changed by the job thread; a
    reload that was stopped before the folder's end is discarded and the items
    stay as they were. While a Load exists, file drops (loadBlockFile) and
    saves are refused with blockLibraryBusy. The log is the one thing both
    threads write; it has its own lock.
*/
class BlockLibraryManager
{
public:
    BlockLibraryManager();
    virtual ~BlockLibraryManager();

    /** A block's acceptance: 0, 7 (model not accepted) or 8 (firmware); sets
        needsConversion when its data must be translated. No block: 7. Any
        thread (reads only the context). */
    virtual BlockLibraryResult checkCompatibility (const BlockLibraryContext& context, const BlockOrigin* origin,
                                                   int effectType, bool& needsConversion) const;
    /** Converts one data or channel chunk in place; the base does nothing. */
    virtual BlockLibraryResult convertBlock (const BlockLibraryContext& context, const DeviceInfo& origin,
                                             juce::MemoryBlock& chunk) const;

    //==============================================================================
    // Set-up (message thread).
    void setConfiguration (const BlockLibrarySettings& settings);
    bool isConfigured() const noexcept { return configured; }
    juce::File getLibraryFolder() const { return context.libraryFolder; }
    void addCompatibilityRows (const BlockCompatibilityRow* rows);
    void clearCompatibilityRows();
    /** Creates the folder when it is not one; a "Library" box says why not. */
    bool createLibraryDirectory();
    void setDevice (int model, int major, int minor);
    bool isSameDevice (int model, int major, int minor) const noexcept;
    const BlockLibraryContext& getContent() const noexcept { return context; }

    //==============================================================================
    // Loading.

    /** A full reload in progress; see the class comment. */
    class Load
    {
    public:
        ~Load();
        /** Job thread: loads the scan's next file into this reload's list and
            returns true (whether or not it loaded); false when none is left.
            `fileName` is the file's name when it loaded. */
        bool loadNextFile (juce::String& fileName, BlockLibraryResult& result);
        bool hasFinished() const noexcept { return finished; }
        int getNumItems() const noexcept { return (int) list.items.size(); }

    private:
        friend class BlockLibraryManager;
        Load (BlockLibraryManager& owner);

        BlockLibraryManager& owner;
        BlockLibraryContext context;
        struct ItemList
        {
            std::vector<std::unique_ptr<BlockData>> items;
            juce::uint16 nextItemNumber = 1;
        };
        ItemList list;
        std::unique_ptr<juce::RangedDirectoryIterator> scan;
        bool finished = false;

        JUCE_DECLARE_NON_COPYABLE (Load)
    };

    /** Message thread: starts a reload of the library folder (every "*.blk"
        file, subfolders included) and clears the logged-errors flag; none
        without settings or while another reload runs. The Load must end
        before the manager. */
    std::unique_ptr<Load> beginLoad();
    /** Message thread, after the job has ended: a reload that reached the end
        of the folder replaces the items (numbered 1, 2, ... in scan order) and
        forgets every link; one that was stopped is discarded. True when the
        items were replaced. */
    bool finishLoad (std::unique_ptr<Load> load);
    /** A reload runs (file drops and saves are refused). Any thread. */
    bool isReloading() const noexcept { return activeLoads.load() > 0; }

    /** Loads one file as an item. An item with the same path is replaced only
        when the new read succeeds; a failure leaves it, is logged as
        "<path>: <result text>" and handed back in `message`. A file outside
        the library folder becomes an external item. Item number, 0 = none. */
    int loadBlockFile (const juce::String& path, BlockLibraryResult& result, juce::String& message);

    /** Checks, converts, names and numbers a block; on success the manager
        owns it (the pointer is taken), on failure the caller keeps it. */
    int addItem (std::unique_ptr<BlockData>& block, BlockLibraryResult& result);
    /** Numbers and appends a block with no check at all; with stampDevice
        its model and firmware become the unit's and it is marked modified,
        with setModified it is marked modified. */
    int addItemUnchecked (std::unique_ptr<BlockData> block, bool setModified, bool stampDevice);
    void clearItems();
    void resetItems();
    int getNumItems() const noexcept { return (int) items.items.size(); }
    BlockData* getItem (int index) const;

    //==============================================================================
    // Lookup (the first match; texts compare exactly). Pointers are valid
    // until the items next change.
    BlockData* findItemByName (int effectType, const juce::String& name) const;
    BlockData* findItemByNumber (int itemNumber) const;
    BlockData* findItemByUuid (const juce::Uuid& uuid) const;
    BlockData* findItemByPath (const juce::String& path) const;
    bool isNameUnique (int effectType, const juce::String& name) const;
    bool isUuidUnique (const juce::Uuid& uuid) const;
    bool makeUniqueName (int effectType, const juce::String& name, juce::String& out) const;
    /** Appends the UUIDs of the type's items, names in natural, case-blind order. */
    bool getItemIdsForEffectType (int effectType, juce::Array<juce::Uuid>& out) const;
    bool collectEffectTypes (juce::Array<juce::int32>& out) const;
    static int compareItemsByName (const BlockData& a, const BlockData& b);

    //==============================================================================
    // Writing and deleting (message thread).

    /** Writes every modified item: back to its own file when it exists (never
        to an external one), else to a new file under the library folder, and
        clears `modified` only for what was written. */
    BlockLibrarySaveResult saveModifiedItems (juce::Time now = juce::Time::getCurrentTime());
    /** The file a new item is written to: the library folder, the item's
        subfolder (or its effect type's folder), the name and the stamp. Every
        component is made a legal file name; empty, "." and ".." ones are
        dropped, and the result is always inside the library folder (an empty
        file otherwise). */
    juce::File makeNewItemFile (const BlockData& item, const juce::String& stamp) const;
    /** The folder of an effect type's items; "unnamed" for types without one. */
    static juce::String folderNameOfEffectType (int effectType);

    bool deleteItem (const juce::Uuid& uuid, bool deleteFile);
    bool deleteItemByNumber (int itemNumber);

    //==============================================================================
    // Links (message thread).
    void setLink (int blockId, int channel, int itemNumber);
    int findLink (int blockId, int channel) const;
    bool markLinkValid (int blockId, int channel);
    bool clearLinkValidForItem (int itemNumber);
    bool isItemLinkValid (int itemNumber) const;
    bool removeLink (int blockId, int channel);
    void removeLinks (int blockId);
    void removeLinksToItem (int itemNumber);
    void clearLinks();
    const std::vector<BlockLibraryLink>& getLinks() const noexcept { return links; }

    //==============================================================================
    // Log (any thread).
    void log (const juce::String& text);
    void openLog();
    bool hasLoggedErrors() const;
    juce::File getLogFile() const;

protected:
    /** The conversion of a block passed with needsConversion. */
    BlockLibraryResult convertBlockForDevice (const BlockLibraryContext& context, BlockData& block) const;

private:
    using ItemList = Load::ItemList;

    int addItemTo (ItemList& list, const BlockLibraryContext& ctx, std::unique_ptr<BlockData>& block,
                   BlockLibraryResult& result) const;
    int loadBlockFileInto (ItemList& list, const BlockLibraryContext& ctx, const juce::String& path,
                           BlockLibraryResult& result, juce::String& message, bool replaceSamePath);
    static BlockData* findByName (const ItemList& list, int effectType, const juce::String& name);
    static bool makeUniqueNameIn (const ItemList& list, int effectType, const juce::String& name, juce::String& out);

    bool configured = false;
    BlockLibraryContext context;
    ItemList items;
    std::vector<BlockLibraryLink> links;
    std::atomic<int> activeLoads { 0 };

    mutable juce::CriticalSection logLock;
    std::unique_ptr<juce::FileLogger> logger;
    juce::File logFile;
    bool loggedErrors = false;

    JUCE_DECLARE_NON_COPYABLE (BlockLibraryManager)
};
