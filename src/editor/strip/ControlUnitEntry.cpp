// The control strip's editing functions (part of ControlUnitContent): scene
// and preset stepping and pickers, the in-place editors and their committed
// texts, tap tempo and the beat LED, the bubble, name masking, the snapshot,
// preset and template files and the file drop.
#include "editor/strip/ControlUnitContent.h"

#include "settings/GlobalConfiguration.h"
#include "settings/LanguageFile.h"
#include "settings/TrevGlobalConfiguration.h"
#include "device/link/framing/LinkUtilities.h"
#include "device/link/messages/DeviceModels.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/strip/ControlStripHost.h"
#include "model/definitions/EffectManager.h"
#include "model/definitions/ParameterDefinition.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "platform/ExportFileNames.h"
#include "platform/FileChooserService.h"
#include "skin/CommandTableMenu.h"
#include "widgets/RecentPresetMenu.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXMeter.h"
#include "model/vocabulary/CommandId.h"

namespace
{
constexpr const char* alertTitle = "TQ5-Edit";

/** The tempo the unit takes when its definition has not been read. */
constexpr int defaultTempoMinimum = 24, defaultTempoMaximum = 250;

// The entries appear in this order. Each submenu start needs its own submenu end before the next
// group begins, and the end entry has to stay last.
constexpr CommandTableEntry sceneMenuTable[] = {
    { CMD_SELECT_SCENE_1, "" }, { CMD_SELECT_SCENE_2, "" }, { CMD_SELECT_SCENE_3, "" }, { CMD_SELECT_SCENE_4, "" },
    { CMD_SELECT_SCENE_5, "" }, { CMD_SELECT_SCENE_6, "" }, { CMD_SELECT_SCENE_7, "" }, { CMD_SELECT_SCENE_8, "" },
    { commandTableSeparator, "" },
    { CMD_BYPASS_ALL_BLOCKS, "" },
    { commandTableSeparator, "" },
    { commandTableSubMenuStart, "Copy" },
    { CMD_COPY_SCENE_TO_1, "" }, { CMD_COPY_SCENE_TO_2, "" }, { CMD_COPY_SCENE_TO_3, "" },
    { CMD_COPY_SCENE_TO_4, "" }, { CMD_COPY_SCENE_TO_5, "" }, { CMD_COPY_SCENE_TO_6, "" },
    { CMD_COPY_SCENE_TO_7, "" }, { CMD_COPY_SCENE_TO_8, "" },
    { commandTableSeparator, "" },
    { CMD_COPY_SCENE_TO_ALL, "" }, { CMD_COPY_SCENE_TO_END, "" },
    { commandTableSubMenuEnd, "" },
    { commandTableSubMenuStart, "Swap" },
    { CMD_SWAP_SCENE_WITH_1, "" }, { CMD_SWAP_SCENE_WITH_2, "" }, { CMD_SWAP_SCENE_WITH_3, "" },
    { CMD_SWAP_SCENE_WITH_4, "" }, { CMD_SWAP_SCENE_WITH_5, "" }, { CMD_SWAP_SCENE_WITH_6, "" },
    { CMD_SWAP_SCENE_WITH_7, "" }, { CMD_SWAP_SCENE_WITH_8, "" },
    { commandTableSubMenuEnd, "" },
    { commandTableSeparator, "" },
    { CMD_SCENE_MANAGER, "" },
    { commandTableEnd, "" },
};

// These are the fixed entries. The loadable snapshots are not known at compile time, so
// showSnapshotMenu has the host add them to the same menu.
constexpr CommandTableEntry snapshotMenuTable[] = {
    { CMD_SNAPSHOTS_SHOW_FOLDER, "" },
    { commandTableSeparator, "" },
    { CMD_CLEAR_SNAPSHOT_LIST, "" },
    { commandTableEnd, "" },
};

constexpr CommandTableEntry saveMenuTable[] = {
    { CMD_SAVE_A_COPY, "" },
    { CMD_SAVE_ALL_BLOCKS_TO_LIBRARY, "" },
    { commandTableEnd, "" },
};

// Kept as an int to compare with the low 16 bits of a menu result, whose high 16 bits carry the
// snapshot's index. The command number must therefore fit in 16 bits, or the comparison in
// runCommandMenu can never match.
constexpr int loadSnapshotCommand = CMD_LOAD_SNAPSHOT;
} // namespace

//==============================================================================
// The in-place editors.

void ControlUnitContent::showPresetNumberEditor()
{
    if (editPresetNumber != nullptr)
        editPresetNumber->showTextEditor();
}

void ControlUnitContent::showPresetNameEditor()
{
    if (editPresetName != nullptr)
        editPresetName->showTextEditor();
}

void ControlUnitContent::showSceneNumberEditor()
{
    if (editSceneNumber != nullptr)
        editSceneNumber->showTextEditor();
}

void ControlUnitContent::showSceneNameEditor()
{
    if (editSceneName != nullptr)
        editSceneName->showTextEditor();
}

void ControlUnitContent::closeEditors()
{
    // readouts() keeps a null slot for a readout the skin left out, so each pointer is tested
    // before use.
    for (auto* r : readouts())
        if (r != nullptr)
            r->hideTextEditor();
}

// This query and the three below answer false when the skin has no such readout, so callers need
// no null check of their own.
bool ControlUnitContent::isPresetNameEditing() const { return editPresetName != nullptr && editPresetName->isEditing(); }
bool ControlUnitContent::isPresetNumberEditing() const { return editPresetNumber != nullptr && editPresetNumber->isEditing(); }
bool ControlUnitContent::isSceneNameEditing() const { return editSceneName != nullptr && editSceneName->isEditing(); }
bool ControlUnitContent::isSceneNumberEditing() const { return editSceneNumber != nullptr && editSceneNumber->isEditing(); }

//==============================================================================
// Scenes and presets.

void ControlUnitContent::stepScene (bool up)
{
    auto* dm = deviceManager();
    // The step is counted from the cached scene. Without a valid status that number means nothing,
    // and the unit would be sent to an unrelated scene.
    if (! statusValid || dm == nullptr)
        return;
    const int current = status.getCurrentScene();
    // Scenes count from 0 here. Stepping up from 7 gives 8 % 8 = 0, and stepping down from 0 gives
    // 7. Down has its own branch because in C++ (0 - 1) % 8 is -1, not 7. A negative current scene
    // also steps down to 7.
    const int next = up ? (current + 1) % sceneCount : (current <= 0 ? sceneCount - 1 : current - 1);
    dm->queueChangeScene (next);
}

void ControlUnitContent::showPresetPicker()
{
    auto* dm = deviceManager();
    // A plain click opens the full preset list through its command. With Ctrl held the menu of
    // recent presets is built instead, which needs the device manager, so without one the click
    // falls back to the list.
    if (! juce::ModifierKeys::currentModifiers.isCtrlDown() || dm == nullptr)
    {
        invoke (CMD_SHOW_PRESET_LIST);
        return;
    }

    MostRecentPresetList::MenuSource source;
    source.presetNumberOffset = displayOffset();
    source.presetCount = presetCount();
    // The source receives just the address of this local, so it has to stay in scope for as long
    // as the source is used.
    const auto names = dm->getCachedPresetNames();
    source.presetNames = &names;

    juce::PopupMenu menu;
    // An empty menu is never shown: the function ends when nothing was used recently, or when the
    // builder answers 0.
    if (dm->getRecentPresets().size() == 0 || buildRecentPresetMenu (menu, dm->getRecentPresets(), source) == 0)
        return;

    const int result = menu.showMenu (juce::PopupMenu::Options().withTargetComponent (btnPresetPicker.get()));
    // All recent entries share the same low 16 bits, so the mask recognises any of them, and
    // presetOfItemId gets the preset from the whole result. The clear item is compared unmasked. A
    // dismissed menu returns 0, which JUCE does not allow as an item's ID.
    if ((result & 0xFFFF) == MostRecentPresetList::entryItemIdBase)
        dm->queueChangePreset (MostRecentPresetList::presetOfItemId (result), true);
    else if (result == MostRecentPresetList::clearItemId)
        dm->clearRecentPresets();
}

// Shows the menu and blocks until it closes. The result is examined just for a snapshot to load,
// because that choice carries an index that a bare command number cannot hold; any other result is
// ignored here.
void ControlUnitContent::runCommandMenu (juce::PopupMenu& menu, juce::Component* at)
{
    const int result = menu.showMenu (juce::PopupMenu::Options().withTargetComponent (at));
    // The high half is the snapshot's index: a result of 0x00030000 plus the command number loads
    // index 3. The cast to unsigned comes before the shift so that an index of 32768 or more does
    // not turn negative.
    if ((result & 0xFFFF) == loadSnapshotCommand && services.host != nullptr)
        services.host->loadSnapshot ((int) ((juce::uint32) result >> 16));
}

void ControlUnitContent::showSceneMenu()
{
    juce::PopupMenu menu;
    buildPopupMenuFromCommandTable (menu, sceneMenuTable, services.host != nullptr ? services.host->getCommandManager() : nullptr);
    runCommandMenu (menu, btnScenePicker.get());
    // Reached after the menu has closed, since runCommandMenu does not return before that.
    if (btnScenePicker != nullptr)
        refreshEnablement (*btnScenePicker);
}

void ControlUnitContent::showSnapshotMenu()
{
    juce::PopupMenu menu;
    buildPopupMenuFromCommandTable (menu, snapshotMenuTable, services.host != nullptr ? services.host->getCommandManager() : nullptr);
    // The host's entries follow the table's. Their results are the ones runCommandMenu splits into
    // command and index.
    if (services.host != nullptr)
        services.host->buildLoadSnapshotMenu (menu);
    runCommandMenu (menu, labelSnapshotArrow.get());
}

void ControlUnitContent::showSaveMenu()
{
    juce::PopupMenu menu;
    buildPopupMenuFromCommandTable (menu, saveMenuTable, services.host != nullptr ? services.host->getCommandManager() : nullptr);
    runCommandMenu (menu, btnSave.get());
}

//==============================================================================
// Committed texts.

void ControlUnitContent::commitPresetNumber (const juce::String& text)
{
    auto* dm = deviceManager();
    if (dm == nullptr)
        return;

    // Not a number selects the lowest preset; past the unit's last preset the last one.
    int value = juce::jmax (0, text.getIntValue() - displayOffset());
    // A count of 0 means the unit's size is not known, and the upper limit is then skipped;
    // applying it would force the value to -1. With a display offset of 1 and 512 presets, "600"
    // becomes 599 and is held at 511, while "0" becomes -1 and is raised to 0.
    if (const int count = presetCount(); count > 0)
        value = juce::jmin (value, count - 1);
    dm->queueChangePreset (value, true);
}

void ControlUnitContent::commitSceneNumber (const juce::String& text)
{
    int index = -1;
    // Parsing alone is not enough: the index must also lie in 0 to 7 before it may go to the unit.
    if (parseSceneNumber (text, index) && juce::isPositiveAndBelow (index, sceneCount))
    {
        if (auto* dm = deviceManager())
            dm->queueChangeScene (index);
        return;
    }
    // Reached when the text was refused. Nothing is sent, and the strip is refreshed from its
    // status so that the rejected entry does not stay in the readout.
    refreshPresetAndScene();
}

void ControlUnitContent::commitTempo (const juce::String& text)
{
    // An entry without a digit is no tempo (it would go out as 0); the
    // readout shows the unit's tempo again with the next value it reads.
    if (! text.containsAnyOf ("0123456789"))
        return;
    // The text is read as a whole number, so "120.7" goes out as 120.
    setParameter ({ controlBlock, tempoParameter, 9, (float) text.getIntValue() }, false, nullptr);
}

//==============================================================================
// Tap tempo and the beat LED.

juce::Range<int> ControlUnitContent::getTempoRange() const
{
    if (auto* manager = services.comm.effectManager)
        if (auto definition = manager->findParameterDefinition (controlBlock, tempoParameter))
        {
            const auto values = definition->getValues();
            // Rounding inward keeps every whole BPM within fractional limits: 24.5 to 250.5 gives
            // 25 to 250.
            const auto low = (int) std::ceil (values.minimum), high = (int) std::floor (values.maximum);
            // A minimum below 1 or a reversed pair is not usable as a tempo range, and the
            // defaults apply. The end of the returned range is the highest tempo itself, not one
            // past it as juce::Range is often used; tapTempo relies on that.
            if (low > 0 && high >= low)
                return { low, high };
        }
    return { defaultTempoMinimum, defaultTempoMaximum };
}

// Taps work in pairs: the first arms the function and stores its time, the second turns the
// distance into a tempo and disarms it. The tempo comes from that one interval, not from an
// average, and a third tap begins a new pair.
void ControlUnitContent::tapTempo (double nowMs)
{
    if (! tapArmed)
    {
        tapArmed = true;
        tapTime = nowMs;
        return;
    }

    const double d = nowMs - tapTime;
    if (d >= tapPairMs)
    {
        // Too slow for a pair: this tap starts the next one.
        tapTime = nowMs;
        return;
    }

    tapArmed = false;
    // 60000 ms per minute divided by the interval: taps 500 ms apart give 120 BPM, and the slowest
    // accepted pair, just under 2000 ms, gives 30. Two taps with the same time would divide by
    // zero, so they yield 0, which the limit below raises to the lowest tempo.
    int bpm = d > 0.0 ? juce::roundToInt (60000.0 / d) : 0;
    // Quick double clicks would ask for thousands of BPM: the unit's range holds.
    const auto range = getTempoRange();
    bpm = juce::jlimit (range.getStart(), range.getEnd(), bpm);

    // While an earlier tempo change is still running the new tempo is dropped, not queued, so
    // quick tapping cannot pile up operations. The pair is used up either way.
    if (auto* dm = deviceManager(); dm != nullptr && ! dm->opSetTempo.isActive())
        dm->queueSetTempo ((float) bpm);
}

void ControlUnitContent::blinkTempoLed()
{
    if (ledTempo == nullptr)
        return;
    const auto now = platform::getMillisecondCounter();
    // Unsigned subtraction keeps the elapsed time right even when the millisecond counter wraps
    // round to 0.
    const auto elapsed = now - ledOnTime;
    // At 120 BPM the period is 500 ms: the LED goes on, goes off at the first call more than 99 ms
    // later, and comes on again at the first call from 500 ms. The next beat is timed from that
    // call, so the accuracy depends on how often this runs.
    if (elapsed >= (juce::uint32) beatPeriodMs)
    {
        ledTempo->setEnabled (true);
        ledOnTime = now;
    }
    else if (elapsed > ledOnMs)
        ledTempo->setEnabled (false);
}

//==============================================================================
// Bubble and masking.

void ControlUnitContent::showBubble (juce::Component& target, const juce::String& text)
{
    juce::AttributedString shown;
    shown.setJustification (juce::Justification::centred);
    shown.append (text, bubbleFont, juce::Colour (bubbleTextColour));
    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (bubbleBackgroundColour));
    // The bubble goes away after bubblePopMs or on a mouse click. The last argument must stay
    // false: it would make the bubble delete itself after use, but it is a member of the strip.
    bubble.showAt (&target, shown, bubblePopMs, true, false);
}

void ControlUnitContent::setNameMasking (bool masked)
{
    // Just the two name readouts are masked; the numbers and the tempo stay readable. The host is
    // told afterwards even if the skin has neither readout.
    for (auto* r : { editPresetName.get(), editSceneName.get() })
        if (r != nullptr)
        {
            r->setUseCharMask (masked);
            r->repaint();
        }
    if (services.host != nullptr)
        services.host->setNameMasking (masked);
}

//==============================================================================
// Files.

juce::String ControlUnitContent::snapshotListName (const juce::File& file)
{
    return file.getFileNameWithoutExtension();
}

juce::String ControlUnitContent::legalPresetFileName (const juce::String& presetName)
{
    const auto name = juce::File::createLegalFileName (presetName.trim());
    return name.isEmpty() ? juce::String ("unnamed") : name;
}

void ControlUnitContent::writeSnapshotFile()
{
    auto* dm = deviceManager();
    if (dm == nullptr)
        return;

    const auto data = dm->getPresetDump();
    const auto folder = juce::File (services.settings != nullptr ? services.settings->snapshotsDir : juce::String());
    juce::File file;
    // Without settings the path is empty and equals juce::File(), which is tested first so that no
    // name is sought without a folder. On success the helper has put the target into file.
    if (folder == juce::File() || ! platform::makeUniqueExportFile (folder, legalPresetFileName (status.getPresetName()), ".syx", true, platform::currentTime, file))
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, alertTitle,
                                                       "Unable to generate unique name for snapshot.  Please try again.");
        return;
    }

    const auto error = saveDataToFile (file, data);
    // An empty text means the write succeeded. The bubble and the host's list come after this
    // test, so a failed write is neither announced nor listed.
    if (error.isNotEmpty())
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, alertTitle, error);
        return;
    }

    if (btnSnapshot != nullptr)
    {
        // The English text stands when there is no language file.
        juce::String text ("Snapshot saved.");
        if (services.languageFile != nullptr)
            services.languageFile->getText (41, text);
        showBubble (*btnSnapshot, text);
    }
    // The list name is taken from the file and not from the preset, because making the name unique
    // may have changed it.
    if (services.host != nullptr)
        services.host->addSnapshot (snapshotListName (file), file.getFullPathName());
}

void ControlUnitContent::savePresetFile (bool asTemplate)
{
    auto* dm = deviceManager();
    if (dm == nullptr || services.settings == nullptr)
        return;

    // The dump is taken before the dialog opens, so the time the user spends choosing a file does
    // not decide which data is saved.
    const auto data = dm->getPresetDump();
    juce::String title (asTemplate ? "Save as Template" : "Export Preset");
    if (services.languageFile != nullptr)
        services.languageFile->getText (asTemplate ? 38 : 37, title);

    // This is a copy of the setting, so replacing a missing folder on the next line leaves the
    // stored path as it was.
    auto folder = asTemplate ? services.settings->templatesDir : services.settings->mruDirectory;
    useDocumentsFolderIfMissing (folder);

    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = title;
    request.initial = juce::File (folder).getChildFile (legalPresetFileName (status.getPresetName()));
    request.patterns = "*.syx";
    const auto chosen = platform::FileChooserService::get().choose (request);
    // No choice means the dialog was cancelled, which ends the save without a message. An empty
    // target from saveTargetWithExtension below is treated the same way.
    if (chosen.isEmpty())
        return;

    const auto file = platform::saveTargetWithExtension (chosen.getFirst(), ".syx");
    if (file == juce::File())
        return;

    const auto error = saveDataToFile (file, data);
    if (error.isNotEmpty())
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, alertTitle, error);
        return;
    }
    // Updated after a successful write, so a cancelled or failed save does not move the folder. A
    // template save sets it too, while templatesDir keeps its value.
    services.settings->mruDirectory = file.getParentDirectory().getFullPathName();
}

//==============================================================================
// The file drop.

bool ControlUnitContent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // This one rule also guards fileDragEnter and filesDropped. The file's type is not looked at
    // here; the host receives whatever single file is dropped.
    return connected && files.size() == 1;
}

void ControlUnitContent::fileDragEnter (const juce::StringArray& files, int, int)
{
    if (! isInterestedInFileDrag (files))
        return;

    const auto preset = fieldPreset.bounds.toNearestInt(), scene = fieldScene.bounds.toNearestInt();
    // The highlight spans both fields, and a field with empty bounds is left out. A preset field
    // at x 200, 300 wide, and a scene field at x 520, 250 wide, give a highlight from 200 to 770.
    dropRectangle = preset.isEmpty() ? scene : (scene.isEmpty() ? preset : preset.getUnion (scene));
    dropHighlight = true;
    // The readouts are disabled for the length of the drag, so whatever ends the drag has to
    // enable them again.
    setReadoutsEnabled (false);
    repaint();
}

void ControlUnitContent::fileDragExit (const juce::StringArray&)
{
    dropHighlight = false;
    setReadoutsEnabled (true);
    repaint();
}

void ControlUnitContent::filesDropped (const juce::StringArray& files, int, int)
{
    if (! isInterestedInFileDrag (files))
        return;
    if (services.host != nullptr)
        services.host->openFile (juce::File (files[0]), true);
    // A drop ends the drag without passing through fileDragExit, so the highlight and the readouts
    // are restored here as well.
    dropHighlight = false;
    setReadoutsEnabled (true);
    repaint();
}
