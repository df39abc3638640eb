/*
 * Passes the calls of TrevCommandHandlers on to a list of handler objects, so that the caller
 * deals with one object. Each override wraps its arguments in a lambda and hands it to one of two
 * private loops: commands go to the one that stops at the first handler returning true,
 * notifications to the one that visits the whole list. The list is fixed at construction, and its
 * order decides who is asked first. A virtual method of the base without an override here would
 * reach no handler, so an addition to the interface needs a line here too.
 */
#pragma once

#include "app/commands/TrevCommandHandlers.h"

#include <vector>

/** Several handler objects installed as one: the preset and block handlers,
    the file handlers, the window handlers and the others each implement their
    part of TrevCommandHandlers. A command goes to each in turn until one carries it
    out; the event follow-ups go to all of them. The handlers are not owned
    and must outlive the chain. Message thread only. */
class CommandHandlerChain final : public TrevCommandHandlers
{
public:
    /* The name inside the inner parentheses is the parameter, which is moved into the member of
       the same name. Where two handlers carry the same command, the earlier one in the list wins.
       Null entries are allowed. The chain must not contain itself, directly or through another
       chain, or a call that no earlier handler takes would recurse without end. */
    explicit CommandHandlerChain (std::vector<TrevCommandHandlers*> handlers) : handlers (std::move (handlers)) {}

    /* A false from a handler passes the command on, so a handler that has acted must return true,
       or a later one may act on the same command as well. */
    bool savePreset() override { return any ([&] (TrevCommandHandlers& h) { return h.savePreset(); }); }
    bool queuePresetDumpOperation (int kind) override { return any ([&] (TrevCommandHandlers& h) { return h.queuePresetDumpOperation (kind); }); }
    bool saveAllBlocksToLibrary() override { return any ([&] (TrevCommandHandlers& h) { return h.saveAllBlocksToLibrary(); }); }
    bool showPresetPicker (int purpose) override { return any ([&] (TrevCommandHandlers& h) { return h.showPresetPicker (purpose); }); }
    bool reopenPresetPicker (int purpose) override { return any ([&] (TrevCommandHandlers& h) { return h.reopenPresetPicker (purpose); }); }
    bool stepPreset (bool forward) override { return any ([&] (TrevCommandHandlers& h) { return h.stepPreset (forward); }); }
    bool cutBlock() override { return any ([&] (TrevCommandHandlers& h) { return h.cutBlock(); }); }
    bool pasteBlock() override { return any ([&] (TrevCommandHandlers& h) { return h.pasteBlock(); }); }
    /* With three handlers of which the first returns false and the second true, the third never
       sees the call and the chain returns true. */
    bool insertBlock (int effectId) override { return any ([&] (TrevCommandHandlers& h) { return h.insertBlock (effectId); }); }
    bool insertLibraryItem (int itemNumber) override { return any ([&] (TrevCommandHandlers& h) { return h.insertLibraryItem (itemNumber); }); }
    bool saveBlockToLibrary (bool asNew) override { return any ([&] (TrevCommandHandlers& h) { return h.saveBlockToLibrary (asNew); }); }
    bool selectEffect (int effectId) override { return any ([&] (TrevCommandHandlers& h) { return h.selectEffect (effectId); }); }
    bool assignToPerformSlot (int slot, int set) override { return any ([&] (TrevCommandHandlers& h) { return h.assignToPerformSlot (slot, set); }); }
    bool softResetAmpChannel() override { return any ([&] (TrevCommandHandlers& h) { return h.softResetAmpChannel(); }); }
    bool setBypass (int value) override { return any ([&] (TrevCommandHandlers& h) { return h.setBypass (value); }); }
    bool moveRowOrColumn (int moveKind) override { return any ([&] (TrevCommandHandlers& h) { return h.moveRowOrColumn (moveKind); }); }
    bool swapCurrentScene (int scene) override { return any ([&] (TrevCommandHandlers& h) { return h.swapCurrentScene (scene); }); }
    bool setChannel (int channel, bool allScenes) override { return any ([&] (TrevCommandHandlers& h) { return h.setChannel (channel, allScenes); }); }
    bool copyChannel (int source, int target) override { return any ([&] (TrevCommandHandlers& h) { return h.copyChannel (source, target); }); }
    bool copyCurrentScene (int sceneMask) override { return any ([&] (TrevCommandHandlers& h) { return h.copyCurrentScene (sceneMask); }); }
    bool pasteChannelClipboard() override { return any ([&] (TrevCommandHandlers& h) { return h.pasteChannelClipboard(); }); }
    bool updateAllPresets() override { return any ([&] (TrevCommandHandlers& h) { return h.updateAllPresets(); }); }
    /* The lambda holds references to the arguments, which is enough because any() runs it before
       this call returns and does not keep it. */
    bool openFile (const juce::File& file, bool rememberFolder) override { return any ([&] (TrevCommandHandlers& h) { return h.openFile (file, rememberFolder); }); }
    bool importPresetFile() override { return any ([&] (TrevCommandHandlers& h) { return h.importPresetFile(); }); }
    bool newPresetFromTemplate() override { return any ([&] (TrevCommandHandlers& h) { return h.newPresetFromTemplate(); }); }
    bool loadSnapshot (int index) override { return any ([&] (TrevCommandHandlers& h) { return h.loadSnapshot (index); }); }
    bool exportPresetList() override { return any ([&] (TrevCommandHandlers& h) { return h.exportPresetList(); }); }
    bool exportCabList (bool factory) override { return any ([&] (TrevCommandHandlers& h) { return h.exportCabList (factory); }); }
    bool exportPresetSceneNames() override { return any ([&] (TrevCommandHandlers& h) { return h.exportPresetSceneNames(); }); }
    bool showSnapshotsFolder() override { return any ([&] (TrevCommandHandlers& h) { return h.showSnapshotsFolder(); }); }
    bool showSysexFileInfo() override { return any ([&] (TrevCommandHandlers& h) { return h.showSysexFileInfo(); }); }
    bool showReleaseNotes() override { return any ([&] (TrevCommandHandlers& h) { return h.showReleaseNotes(); }); }
    bool openLogFile (int which) override { return any ([&] (TrevCommandHandlers& h) { return h.openLogFile (which); }); }
    bool openManagerOnPresets() override { return any ([&] (TrevCommandHandlers& h) { return h.openManagerOnPresets(); }); }
    bool openManagerOnCabs (bool fullResolution) override { return any ([&] (TrevCommandHandlers& h) { return h.openManagerOnCabs (fullResolution); }); }
    bool openTolmChange() override { return any ([&] (TrevCommandHandlers& h) { return h.openTolmChange(); }); }
    bool showPreferences() override { return any ([&] (TrevCommandHandlers& h) { return h.showPreferences(); }); }
    bool setFullScreen (bool full) override { return any ([&] (TrevCommandHandlers& h) { return h.setFullScreen (full); }); }
    bool togglePause() override { return any ([&] (TrevCommandHandlers& h) { return h.togglePause(); }); }
    bool reopenPort (bool input) override { return any ([&] (TrevCommandHandlers& h) { return h.reopenPort (input); }); }
    bool applyTooltipSetting() override { return any ([&] (TrevCommandHandlers& h) { return h.applyTooltipSetting(); }); }
    bool showTuner() override { return any ([&] (TrevCommandHandlers& h) { return h.showTuner(); }); }
    bool showDeviceList() override { return any ([&] (TrevCommandHandlers& h) { return h.showDeviceList(); }); }
    bool toggleToolPanel (int commandId) override { return any ([&] (TrevCommandHandlers& h) { return h.toggleToolPanel (commandId); }); }
    bool showAboutBox() override { return any ([&] (TrevCommandHandlers& h) { return h.showAboutBox(); }); }
    bool checkForUpdates (bool firmware) override { return any ([&] (TrevCommandHandlers& h) { return h.checkForUpdates (firmware); }); }
    /* There is no result, so no handler can claim the call: all non-null ones get it, in list
       order. */
    void closeProgressPopup() override { each ([&] (TrevCommandHandlers& h) { h.closeProgressPopup(); }); }
    void setPickerControlsEnabled (bool enabled) override { each ([&] (TrevCommandHandlers& h) { h.setPickerControlsEnabled (enabled); }); }
    /* Back to the claiming loop: unlike the two methods above, this stops at the first handler
       that takes it. */
    bool openManagerOnTab (int tab) override { return any ([&] (TrevCommandHandlers& h) { return h.openManagerOnTab (tab); }); }
    bool writePresetSceneList() override { return any ([&] (TrevCommandHandlers& h) { return h.writePresetSceneList(); }); }
    bool openExchange() override { return any ([&] (TrevCommandHandlers& h) { return h.openExchange(); }); }
    /* An earlier handler cannot keep an event from a later one, so none may count on being its
       only receiver. */
    void deviceEvent (int eventCode) override { each ([&] (TrevCommandHandlers& h) { h.deviceEvent (eventCode); }); }

private:
    /* The callable takes a handler reference and returns something usable as bool. It may be
       called several times, so it is used by name and not forwarded, which could move from it on
       the first round. */
    template <typename Call>
    bool any (Call&& call)
    {
        /* The null test comes first and guards the dereference. Returning from inside the loop
           keeps later handlers from running the command a second time. */
        for (auto* h : handlers)
            if (h != nullptr && call (*h))
                return true;
        /* Reached when the list is empty, holds just nulls or every handler declined; the caller
           sees the same false in all three cases. */
        return false;
    }

    /* The counterpart of any() for calls without a result; one handler's outcome has no influence
       on whether the next is called. */
    template <typename Call>
    void each (Call&& call)
    {
        /* A handler must not destroy a later one during its call, since the list would still hold
           that pointer. */
        for (auto* h : handlers)
            if (h != nullptr)
                call (*h);
    }

    /* Filled by the constructor and changed by no method, so a handler that calls back into the
       chain cannot disturb a loop in progress. */
    std::vector<TrevCommandHandlers*> handlers;
};
