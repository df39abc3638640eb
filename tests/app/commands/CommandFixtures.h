#pragma once

#include "app/commands/CommandContext.h"
#include "app/commands/CommandState.h"
#include "app/commands/TrevCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "device/state/manager/TQ5DeviceManager.h"

#include <map>
#include <vector>

namespace commandtests
{
/** Every id the target registers, each once. */
inline juce::Array<juce::CommandID> registeredIds (TrevCommandTarget& target)
{
    juce::Array<juce::CommandID> all, unique;
    // The target may list an id more than once. Adding each id just once keeps the order of first
    // appearance.
    target.getAllCommands (all);
    for (auto id : all)
        unique.addIfNotAlreadyThere (id);
    return unique;
}

/** A state in which nearly every command's own rule holds: a six-channel
    Amp block in a selected cell with cables, both clipboards of its type, a
    library entry, snapshots, the manager open on a browser with items. */
inline CommandState richState()
{
    // Several fields belong together: effect type 10 is repeated in both clipboards and the
    // editor, channel 0 lies within the six channels, and one of three browser items is selected.
    // Changing one of them alone can switch off more than one command.
    CommandState s;
    s.cellSelected = true;
    s.row = 1;
    s.column = 1;
    s.blockId = 58;          // Amp
    s.effectType = 10;
    s.channel = 0;
    s.channelCount = 6;
    s.blockCanBypass = true;
    s.statusValid = true;
    s.currentScene = 2;
    s.blockClipboardType = 10;
    s.channelClipboardType = 10;
    s.selectedCellHasCables = true;
    s.libraryEntrySelected = true;
    s.editorEffectType = 10;
    s.snapshotsPresent = true;
    s.managerShown = true;
    s.browserItemCount = 3;
    s.browserSelectedCount = 1;
    s.browserCanAudition = true;
    s.canUndo = s.canRedo = true;
    s.plenixCabsSupported = true;
    return s;
}

/** Records which handler ran with what. */
struct RecordingHandlers final : TrevCommandHandlers
{
    // Calls are kept in the order they arrive, and tests compare the exact text, so a change to a
    // format below breaks the expectations that spell it out.
    juce::StringArray calls;
    void note (const juce::String& call) { calls.add (call); }

    // Handlers with a result return true, so the caller sees each one as carried out. A test of a
    // refused call needs a different handler.
    bool savePreset() override { note ("savePreset"); return true; }
    bool setBypass (int value) override { note ("setBypass " + juce::String (value)); return true; }
    // setChannel (2, true) is recorded as "setChannel 2 all", and with false as "setChannel 2".
    bool setChannel (int channel, bool all) override { note ("setChannel " + juce::String (channel) + (all ? " all" : "")); return true; }
    bool copyChannel (int s, int t) override { note ("copyChannel " + juce::String (s) + ">" + juce::String (t)); return true; }
    bool copyCurrentScene (int mask) override { note ("copyCurrentScene " + juce::String (mask)); return true; }
    bool swapCurrentScene (int scene) override { note ("swapCurrentScene " + juce::String (scene)); return true; }
    bool saveBlockToLibrary (bool asNew) override { note (asNew ? "saveBlockToLibrary new" : "saveBlockToLibrary"); return true; }
    bool insertBlock (int id) override { note ("insertBlock " + juce::String (id)); return true; }
    bool insertLibraryItem (int n) override { note ("insertLibraryItem " + juce::String (n)); return true; }
    bool loadSnapshot (int i) override { note ("loadSnapshot " + juce::String (i)); return true; }
    bool showPresetPicker (int purpose) override { note ("showPresetPicker " + juce::String (purpose)); return true; }
    bool reopenPresetPicker (int purpose) override { note ("reopenPresetPicker " + juce::String (purpose)); return true; }
    bool togglePause() override { note ("togglePause"); return true; }
    bool showAboutBox() override { note ("showAboutBox"); return true; }
    bool checkForUpdates (bool firmware) override { note (firmware ? "checkForUpdates firmware" : "checkForUpdates editor"); return true; }
    bool moveRowOrColumn (int kind) override { note ("moveRowOrColumn " + juce::String (kind)); return true; }
    bool assignToPerformSlot (int slot, int set) override { note ("assignToPerformSlot " + juce::String (slot) + "/" + juce::String (set)); return true; }
    bool openManagerOnTab (int tab) override { note ("manager tab " + juce::String (tab)); return true; }
    bool exportPresetList() override { note ("exportPresetList"); return true; }
    bool writePresetSceneList() override { note ("writePresetSceneList"); return true; }
    void setPickerControlsEnabled (bool on) override { note (on ? "picker on" : "picker off"); }
    void closeProgressPopup() override { note ("closeProgressPopup"); }
    void deviceEvent (int code) override { note ("event " + juce::String (code)); }
};

/** A main content as the rules read it, and the panel commands it got. */
struct FakeContext final : CommandContext
{
    // The defaults describe an idle main window: nothing open, no editor block, no selected cell
    // and no undo manager. A test changes just the fields it is about.
    bool dialog = false, manager = false, performance = false;
    int editorBlock = 0;
    int row = -1, column = -1;
    std::array<juce::String, 4> labels;
    juce::UndoManager undo;
    bool useUndo = false;
    std::vector<std::pair<int, int>> panelCommands;

    bool isDialogOpen() override { return dialog; }
    bool isManagerShown() override { return manager; }
    bool isPerformanceShown() override { return performance; }
    int getEditorBlockId() override { return editorBlock; }
    // There are four labels and the index is not checked, so channel has to lie between 0 and 3.
    juce::String getEditorChannelLabel (int channel) override { return labels[(size_t) channel]; }
    // The row alone decides whether a cell is selected. Both outputs are overwritten even when the
    // result is false, so a caller then gets -1 by default and must look at the result first.
    bool getSelectedCell (int& r, int& c) override
    {
        r = row;
        c = column;
        return row >= 0;
    }
    juce::UndoManager* getFocusedUndoManager() override { return useUndo ? &undo : nullptr; }
    bool performPanelCommand (int id, int argument) override
    {
        // Stores the pair in call order and reports success, whatever the id.
        panelCommands.emplace_back (id, argument);
        return true;
    }
};

/** A device manager without a link whose status and block states are set
    by hand, as the polling loop would publish them. */
struct PolledDevice
{
    // The effects pool is filled and the area attached before results are enabled, so the manager
    // has both by the time publish asks it to copy.
    PolledDevice() : manager (TrevDeviceManager::Services {})
    {
        manager.fillEffectsPool();
        manager.setPollingPublishArea (&area);
        manager.setPollingResultsEnabled (true);
    }
    // The body runs before the members are destroyed, so the area is detached while it and the
    // manager both still exist.
    ~PolledDevice() { manager.setPollingPublishArea (nullptr); }

    // position is the grid cell's index and id the block id. A block given just these two, such as
    // { 0, 46 }, is on channel 0 of 1.
    struct Block
    {
        int position;
        int id;
        int channel = 0;
        int channels = 1;
    };

    /** Publishes a status with the grid and scene names, then copies it in. */
    void publish (const std::vector<Block>& blocks, int scene = 0, const juce::StringArray& sceneNames = {},
                  const std::vector<std::pair<int, int>>& extraGrid = {})
    {
        {
            // The lock covers the whole update, and the inner scope releases it before the manager
            // is asked to copy.
            const juce::ScopedLock sl (area.publishLock);
            // Each publish starts from a cleared status, so blocks and names from an earlier call
            // do not linger.
            area.publishedStatus.clear();
            auto& b = area.publishedStatus.bytes;
            b[8] = (juce::uint8) scene;
            // Names sit in 32-byte slots from byte 48, so the third starts at 48 + 64 = 112. The
            // eighth ends at byte 303, right before the grid; a ninth would overwrite grid cells,
            // hence the limit.
            for (int i = 0; i < sceneNames.size() && i < 8; ++i)
            {
                const auto utf8 = sceneNames[i].toStdString();
                // At most 31 bytes are copied, which leaves the slot's last byte untouched as a
                // terminator and keeps a long name out of the next slot.
                std::copy_n (utf8.begin(), juce::jmin ((int) utf8.size(), 31), b.begin() + 48 + 32 * i);
            }
            const auto place = [&b] (int position, int id)
            {
                // Each grid cell takes four bytes, with the block id in the first two, low byte
                // first. Id 1030 at position 3 puts 6 in byte 316 and 4 in byte 317, since 1030 =
                // 4 * 256 + 6.
                b[(size_t) (304 + 4 * position)] = (juce::uint8) (id & 0xFF);
                b[(size_t) (305 + 4 * position)] = (juce::uint8) (id >> 8);
            };
            area.publishedStatusValid = true;
            area.publishedBlockStates.clear();
            for (const auto& block : blocks)
            {
                place (block.position, block.id);
                // A block state holds the block id at offset 0, the current channel at 16 and the
                // channel count at 24. The id has to match the one placed in the grid.
                BlockState state;
                state.writeInt32 (0, block.id);
                state.writeInt32 (16, block.channel);
                state.writeInt32 (24, block.channels);
                area.publishedBlockStates.push_back (state);
            }
            // These entries reach the grid without a block state. They are written last, so one at
            // the same position replaces a block's id.
            for (const auto& [position, id] : extraGrid)
                place (position, id);
        }
        manager.copyPollingResults();
        manager.copyPollingResults();   // block states map by the grid copied first
    }

    // The manager is given this area's address, so the area is declared first and outlives it.
    PollingPublishArea area;
    TQ5DeviceManager manager;
};
} // namespace commandtests
