// The memory manager's browser pane and the folder-scan dialog: each kind's
// list with items, favourite stars and a search, the empty list with its
// instructions, the item menu, and the scan dialog idle, scanning, complete
// and cancelled.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "app/commands/CommandTables.h"
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/QvBrowserList.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "settings/TrevGlobalConfiguration.h"
#include "sim/SimCodec.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
using menushots::pump;
using menushots::saveMenu;

// Photographs one browser and its chooser dialog through their states, using made-up items. The
// sheet builds a rig, then runs listShots and dialogShots on it, so kind, items, stars and
// selection carry over from one picture to the next and the order of the steps matters. For the
// lists, give puts items into the chooser's worker and confirms the dialog. dialogShots scans real
// files instead, in a temporary folder that the rig deletes when it goes.
struct BrowserShotRig
{
    explicit BrowserShotRig (ShotContext& shots)
    {
        // The chooser and the browser below receive a pointer to language, so its tables are
        // filled first.
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        device.model = 17;
        chooser = std::make_unique<BrowserChooserDlg> (&language, &settings, &shots.skin());
        browser = std::make_unique<QvBrowserList> (&language, &settings, &shots.skin());
        browser->setChooser (chooser.get());
        browser->setDeviceInfo (device);
        // Gives the menu its shortcut texts; a command without a default key gets an empty one.
        browser->setContextMenuTable (browserItemCommandTable, [] (int id) {
            juce::KeyPress key;
            return findDefaultKeyPress (primaryCommandKeys, id, key) ? key.getTextDescription().trim() : juce::String();
        });
        browser->setSize (340, 686);
    }

    // Removes the thousands of files dialogShots writes, also when the folder was not created.
    ~BrowserShotRig() { folder.deleteRecursively(); }

    // Fills the browser by way of the chooser, without a scan: openFor gets no paths, and the
    // items go directly into the worker with the item type given. The browser's kind is set first,
    // and the chooser is opened for the same kind.
    void give (int kind, const juce::StringArray& names, int type)
    {
        browser->setKind (kind, 1);
        chooser->openFor (kind, device, {}, true, false);
        for (const auto& n : names)
            chooser->getWorker().addItem ("/home/guitar/Tones/" + n + ".syx", {}, n, type, juce::MemoryBlock (4, true), false);
        // Called by hand instead of waiting for the timer, so the dialog takes in the new items
        // before OK is pressed. Dispatching the messages at the end lets the result arrive before
        // the caller takes its picture.
        chooser->timerCallback();
        chooser->okPressed();
        chooser->dispatchPendingMessages();
    }

    // Replaces the selection: the call for cell -1 clears the earlier one, so { 2 } after { 1, 4,
    // 7 } leaves one cell selected.
    void select (std::initializer_list<int> cells)
    {
        auto& list = *browser->getListCtrl();
        list.setCellSelected (-1, false, false, false);
        for (auto c : cells)
            list.setCellSelected (c, true, false, false);
    }

    LanguageFile language { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-no-language") };
    TrevGlobalConfiguration settings { "", "", "" };
    DeviceInfo device;
    // Just a name that does not exist yet, so the recursive delete in the destructor cannot hit a
    // folder that was there before. dialogShots creates it.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tq5-browser-shots", "");
    // Declared before the browser, which holds a pointer to it, so the browser is destroyed first.
    std::unique_ptr<BrowserChooserDlg> chooser;
    std::unique_ptr<QvBrowserList> browser;
};

// listShots passes the count 12 by hand, so it has to change with this list. Among these names
// just "Plexi Drive" contains the "dr" of the search picture.
const char* const presetNames[] = { "Clean Sparkle", "Crunch Rhythm", "Abbey Lead", "Plexi Drive", "Blues Breaker",
                                    "Ambient Pad", "Funk Wah", "Metal Chug", "Slapback Country", "Jazz Warm", "Surf Reverb",
                                    "Texas Tone" };

void listShots (ShotContext& shots, BrowserShotRig& rig)
{
    // The empty picture has to come first, before give adds items to this kind.
    rig.browser->setKind (BROWSER_KIND_PRESETS, 1);
    rig.browser->setEmptyInstructions (
        "Drag and drop files or folders here, or use the Browser menu (above) to select and open preset banks or folders.\n\n"
        "Drag and drop presets from this browser panel into the preset memory slots (right).\n\n"
        "You can also copy/paste, reorder, delete, alphabetize, and more.\n\nPress SAVE to commit your changes or CLOSE to cancel.");
    shots.save ("browser-empty", *rig.browser, "The presets browser while empty: its instructions");

    rig.give (BROWSER_KIND_PRESETS, juce::StringArray (presetNames, 12), BROWSER_ITEM_PRESET);
    // Stars go to the selected cells, so the three are selected, marked, and then the selection
    // moves to another cell for the picture.
    rig.select ({ 1, 4, 7 });
    rig.browser->markSelectedFavorites (1);
    rig.select ({ 2 });
    shots.save ("browser-presets", *rig.browser, "Twelve presets numbered 01 to 12, three favourites starred, one selected");

    // Field text, filtered list and clear button are set one by one, since no key is typed here.
    rig.browser->getSearchField()->setDisplayText ("dr");
    rig.browser->rebuildList ("dr");
    rig.browser->updateClearButton (false);
    shots.save ("browser-presets-search", *rig.browser, "The search \"dr\": only the matching presets, with their own numbers, and the clear button");
    // Ends the search so that the selection and menu below work on the full list again.
    rig.browser->clearSearch (true);

    rig.select ({ 2 });
    saveMenu (shots, rig.browser->buildContextMenu(), "browser-menu", "The item menu with one entry selected: F, U and Space from the key table");

    rig.give (BROWSER_KIND_USER_CABS, { "Greenback 4x12", "Room (L)", "Room (R)", "Bright IR", "V30 Close" }, BROWSER_ITEM_CAB);
    shots.save ("browser-cabs", *rig.browser, "The user-cab browser: cab dumps, WAV channels and an IR");

    rig.give (BROWSER_KIND_PLENIX_CABS, { "Plenix Hall", "Plenix Studio" }, BROWSER_ITEM_CAB_PLENIX);
    rig.select ({ 0 });
    rig.browser->markSelectedFavorites (1);
    shots.save ("browser-plenix", *rig.browser, "The Plenix browser with one favourite");

    rig.give (BROWSER_KIND_NAM, { "Deluxe Clean", "JCM Crunch", "Bassman Edge" }, BROWSER_ITEM_NAM_SYSEX);
    // The menu is built for the current selection, so an entry is selected before
    // buildContextMenu.
    rig.select ({ 1 });
    shots.save ("browser-nam", *rig.browser, "The NAM browser: models named after their files");
    saveMenu (shots, rig.browser->buildContextMenu(), "browser-menu-nam", "The NAM item menu without audition: no Audition entry, no doubled separator");
}

void dialogShots (ShotContext& shots, BrowserShotRig& rig)
{
    auto& dialog = *rig.chooser;
    dialog.openFor (BROWSER_KIND_PRESETS, rig.device, {}, true, false);
    // Stands in for a timer tick, so the controls show the dialog's state at once. The later calls
    // in this function do the same after a scan or a cancel.
    dialog.timerCallback();
    shots.save ("browser-scan-idle", dialog, "The scan dialog opened by Open Folder...: Choose Folder has the focus, OK is off");

    rig.folder.createDirectory();
    juce::MemoryBlock preset;
    // The messages of one dump are joined into a single block, the content of one .syx file. The
    // model number 17 is the one the rig's device has.
    for (const auto& m : sim::wire::presetDump (17, 0, 0, std::vector<juce::uint16> (4096, 0)))
        preset.append (m.getData(), m.getSize());
    // So many files that the scan is still going when its picture is taken; with a few it could
    // finish first.
    for (int i = 0; i < 6000; ++i)
        rig.folder.getChildFile ("p" + juce::String (i) + ".syx").replaceWithData (preset.getData(), preset.getSize());
    dialog.openFor (BROWSER_KIND_PRESETS, rig.device, { rig.folder.getFullPathName() }, true, false);
    // Waits for 50 items, the end of the scan or 500 rounds of pump (5000 / 10), whichever comes
    // first, so a stalled scan cannot hang the gallery.
    for (int waited = 0; dialog.getWorker().getItemCount() < 50 && dialog.isScanning() && waited < 5000; waited += 10)
        pump (10);
    dialog.timerCallback();
    shots.save ("browser-scan-scanning", dialog, "Scanning a folder: the count grows, only Cancel is on");
    // Cancelling leaves the dialog open for its picture, so closeDialog follows before the next
    // openFor.
    dialog.cancelPressed();
    dialog.timerCallback();
    shots.save ("browser-scan-cancelled", dialog, "Cancel during the scan: \"Scan Canceled.\", the dialog open with what was found");
    dialog.closeDialog (true);

    // Reuses the first file written above; a single file lets the scan run to its end.
    const auto one = rig.folder.getChildFile ("p0.syx");
    dialog.openFor (BROWSER_KIND_PRESETS, rig.device, { one.getFullPathName() }, true, false);
    for (int waited = 0; dialog.isScanning() && waited < 5000; waited += 10)
        pump (10);
    dialog.timerCallback();
    shots.save ("browser-scan-complete", dialog, "A finished scan: \"Scan Complete.\" and OK has the focus");
    dialog.closeDialog (true);
}

// The rig lives as long as this call, so its folder is gone before the next sheet runs.
ShotSheet sheet ("browser", [] (ShotContext& shots) {
    BrowserShotRig rig (shots);
    listShots (shots, rig);
    dialogShots (shots, rig);
});
} // namespace
