#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "manager/browser/scan/BrowserData.h"

#include <juce_core/juce_core.h>

/** The folder scan's reader: a thread named "BrowserWorkerThread" that walks
    the folders and files it was given, reads every file that fits the
    browser kind, checks it against the connected unit's model and turns it
    into BROWSER_DATA items.

    The folder-scan dialog owns one worker for the program's run. It sets the
    device information, the kind, the folders and the WAV import format, then
    starts the thread; while it runs the dialog's timer reads only the item
    count and the status text; once it has ended the dialog takes the items.

    Each group of members has its own lock: the folders (held for the whole
    run), the device information, the kind (taken together with the device
    lock, device first), the items (taken before the status text), the
    status text and the WAV import format. The setters and getters may be
    called from any thread. The thread looks at threadShouldExit between
    files, inside a folder listing and between the pieces of a bank, so a stop
    request ends it promptly by itself.
*/
class BrowserWorkerThread : public juce::Thread
{
public:
    /** Files above this size are skipped without being read. */
    static constexpr juce::int64 maxFileSize = 64 * 1024 * 1024;

    BrowserWorkerThread();
    ~BrowserWorkerThread() override;

    void setDeviceInfo (const DeviceInfo& info);
    void setKind (int kind);
    void setFolders (const juce::StringArray& paths, bool recursive, bool includeBanks);
    /** 1 left channel, 2 right channel, 3 both (the default). */
    void setWavImportFormat (int format);

    /** Moves the items found to the end of out and empties the status text. */
    void takeItems (BrowserItemArray& out);
    int getItemCount() const;
    juce::String getStatusText() const;
    void clearItems();

    /** The file patterns of a kind: "*.syx", "*.syx;*.wav;*.ir" or "*.syx;*.nam". */
    static juce::String patternsForKind (int kind);

    void run() override;

    /** The one place where items are made: appends a new item with the next
        id, then sets the status text. */
    void addItem (const juce::String& path, const juce::String& statusText, const juce::String& name, int type,
                  juce::MemoryBlock data, bool fromBank);

private:
    void scanPath (const juce::String& path, const juce::StringArray& patterns, bool recursive);
    void processFile (const juce::File& file);
    void processSyx (const juce::File& file, juce::MemoryBlock bytes);
    bool accepts (const juce::MemoryBlock& bytes, int fileType, juce::uint8 fileModel) const;
    void addPreset (const juce::String& path, const juce::String& statusText, juce::MemoryBlock bytes,
                    juce::uint8 model);
    void readCabSyx (juce::MemoryBlock bytes, const juce::String& path, const juce::String& statusText);
    void readIrFile (juce::MemoryBlock bytes, const juce::String& path);
    void readWavFile (const juce::File& file);
    void readNamFile (const juce::File& file);
    void readNamSyx (juce::MemoryBlock bytes, const juce::String& path, const juce::String& statusText, bool fromBank);
    void forEachPiece (const juce::MemoryBlock& bytes, juce::uint8 opcode, juce::uint8 model,
                       const std::function<void (juce::MemoryBlock)>& use);
    int getKind() const;
    bool includesBanks() const noexcept { return includeBanks; }

    juce::CriticalSection itemsLock;
    BrowserItemArray items;
    int nextId = 0;

    mutable juce::CriticalSection deviceLock;
    DeviceInfo deviceInfo;

    mutable juce::CriticalSection kindLock;
    int kind = 0;

    juce::CriticalSection folderLock;
    juce::StringArray folders;
    bool recursive = true;
    bool includeBanks = true;

    mutable juce::CriticalSection statusLock;
    juce::String statusText;

    mutable juce::CriticalSection formatLock;
    int wavImportFormat = 3;

    JUCE_DECLARE_NON_COPYABLE (BrowserWorkerThread)
};
