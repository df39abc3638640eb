#pragma once

#include "app/commands/TrevCommandHandlers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PickerWindow;
class TrevCommandTarget;
class TrevDeviceManager;
class UpdateAllPresetsPopup;
struct SLC_ITEM;

/** The preset, block, channel, scene and row/column commands of the command
    target, the preset picker's list and answers, and the Update All Presets
    popup. Each handler reads the selection through the target's context and
    queues the named device operations on the target's device manager; the
    block and channel clipboards are the target's job hand-over.

    Cut copies first and deletes only once its own copy has completed; Save
    refuses while the unit's status is not valid, so a record that was never
    read cannot be stored over preset 0.

    The preset list opens in the main content's shared picker window; without
    one (no main window yet) it does not open.

    Owned by the application beside the target and installed with
    TrevCommandTarget::setHandlers; message thread only. */
class PresetCommandHandlers : public TrevCommandHandlers,
                              private juce::ChangeListener
{
public:
    /** picker: the shared picker window (may be none). */
    explicit PresetCommandHandlers (TrevCommandTarget& target, PickerWindow* picker = nullptr);
    /** findPicker: asked for the shared picker the first time the list opens,
        so that a picker made late is made only then. */
    PresetCommandHandlers (TrevCommandTarget& target, std::function<PickerWindow*()> findPicker);
    ~PresetCommandHandlers() override;

    // Presets and the preset picker.
    bool savePreset() override;
    bool queuePresetDumpOperation (int kind) override;
    bool saveAllBlocksToLibrary() override;
    bool showPresetPicker (int purpose) override;
    bool reopenPresetPicker (int purpose) override;
    bool stepPreset (bool forward) override;
    /** Asks before a copy is saved to location k; true when it was queued. */
    bool confirmSaveCopy (int location);

    // Blocks, the clipboard and the library.
    bool cutBlock() override;
    bool pasteBlock() override;
    bool insertBlock (int effectId) override;
    bool insertLibraryItem (int itemNumber) override;
    bool saveBlockToLibrary (bool asNew) override;
    bool selectEffect (int effectId) override;
    bool assignToPerformSlot (int slot, int set) override;
    bool softResetAmpChannel() override;

    // Channels, bypass, scenes, rows and columns.
    bool setBypass (int value) override;
    bool moveRowOrColumn (int moveKind) override;
    bool swapCurrentScene (int scene) override;
    bool setChannel (int channel, bool allScenes) override;
    bool copyChannel (int source, int target) override;
    bool copyCurrentScene (int sceneMask) override;
    bool pasteChannelClipboard() override;

    // Update All Presets.
    bool updateAllPresets() override;
    void showUpdateAllPresetsPopup();
    void cancelUpdateAllPresets();
    void closeProgressPopup() override;
    UpdateAllPresetsPopup* getProgressPopup() const noexcept { return progressPopup.get(); }

    void setPickerControlsEnabled (bool enabled) override;
    void deviceEvent (int eventCode) override;

    /** The picker's items for the preset names: the label, the trimmed name,
        the preset number as id; the edited current preset red, "<EMPTY>" grey. */
    static std::vector<SLC_ITEM> buildPresetItems (const juce::StringArray& names, int presetCount, int current,
                                                   bool currentEdited);
    /** The unit's preset count from its identity; -1 when not known. */
    int getPresetCount() const;
    /** The picker in use: the one handed in, or the one findPicker gives the first time it is asked. */
    PickerWindow* getPicker();
    /** A cut waits for its copy: the block and where it stood. */
    bool isCutPending() const noexcept { return pendingCut.has_value(); }

private:
    struct PendingCut
    {
        int blockId = 0;
        int position = -1;
    };

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void finishPendingCut();
    TrevDeviceManager* deviceManager() const;
    int selectedBlock() const;
    /** The grid's selected cell; false when none is selected. */
    bool selectedCell (int& row, int& column, int& blockId) const;
    /** Places a new instance of the type at the cell, as paste and library
        insert do; false when it said why not (titles and texts given). */
    bool insertNewInstance (int effectType, int row, int column, const juce::String& title, const juce::String& lead,
                            int& newBlock);
    juce::String languageText (int textId, const juce::String& fallback) const;

    TrevCommandTarget& target;
    PickerWindow* picker;
    std::function<PickerWindow*()> findPicker;
    std::vector<SLC_ITEM> pickerItems;
    std::unique_ptr<UpdateAllPresetsPopup> progressPopup;
    std::optional<PendingCut> pendingCut;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetCommandHandlers)
    JUCE_DECLARE_NON_COPYABLE (PresetCommandHandlers)
};
