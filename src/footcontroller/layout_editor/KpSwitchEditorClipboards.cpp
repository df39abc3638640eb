/*
 * Builds the switch, layout and chooser menus and carries out what is picked in them, along with
 * the copy, paste and reset buttons of the tap and hold functions. Switch and layout work is
 * queued for the device manager, and a copy's result arrives later through handleDeviceEvent.
 * Function and override copies are taken at once from values the editor has already read, and
 * their pastes go out as parameter sets. The clipboards are members of the editor, so they outlast
 * a change of switch or layout. The last set of a function paste is watched, and its reply
 * triggers a full re-read.
 */
#include "footcontroller/layout_editor/KpSwitchEditor.h"

#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/jobs/KpClipboardQueue.h"
#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "device/state/panels/KpFunctionPaste.h"
#include "platform/AlertService.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
// takePasteWatchReply compares 9 with the command of the reply being handled, while resetFunction
// sends 15 with a value of 0.
constexpr int setCommand = 9, resetCommand = 15;
constexpr int copyOperation = 1;

/** An override as the unit's 16-bit value: 65535 reads as -1 (none). */
int signExtended (int v) noexcept { return v >= 32768 && v <= 65535 ? v - 65536 : v; }
} // namespace

//==============================================================================
DeviceJobHandover* KpSwitchEditor::handover() const
{
    // An empty hook counts as no handover, so callers have a single null case to check.
    return services.jobHandover ? services.jobHandover() : nullptr;
}

// A fresh queue object is made for each menu action and is gone when the caller returns, so
// nothing may rely on it to learn the outcome. Null means there is no device manager; a null
// handover is still passed on.
std::unique_ptr<KpClipboardQueue> KpSwitchEditor::clipboardQueue() const
{
    auto* dm = getServices().deviceManager;
    return dm != nullptr ? std::make_unique<KpClipboardQueue> (*dm, handover()) : nullptr;
}

bool KpSwitchEditor::confirm (const juce::String& text) const
{
    // The answer is the index of the button: OK is 0, and any other result counts as a refusal.
    return platform::AlertService::get().askTitled (platform::AlertService::Icon::warning, "TQ5-Edit", text,
                                                    { "OK", "Cancel" })
           == 0;
}

void KpSwitchEditor::warn (const juce::String& text)
{
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "TQ5-Edit", text);
}

int KpSwitchEditor::runMenu (const juce::PopupMenu& menu, juce::Component& at)
{
    if (services.showMenu)
        return services.showMenu (menu, at);
   #if JUCE_MODAL_LOOPS_PERMITTED
    // The menu arrives const but JUCE's showMenu is not a const method, so a copy is shown.
    auto copy = menu;
    return copy.showMenu (juce::PopupMenu::Options().withTargetComponent (&at));
   #else
    // Without modal loops the menu cannot wait for an answer, so it reports 0, the same as a
    // dismissed menu.
    return 0;
   #endif
}

//==============================================================================
bool KpSwitchEditor::isOverrideRead() const
{
    // The count must have grown since the selection. If the row had 3 override replies when the
    // switch was selected, the fourth makes this true; an older value alone does not.
    return selected >= 0 && switches[(size_t) selected].presetOverride.getReplyCount() > overrideRepliesAtSelection;
}

bool KpSwitchEditor::isFunctionRead (bool tap) const
{
    const auto& r = tap ? tapFunction : holdFunction;
    if (! (r.category.isRead() && r.function.isRead() && r.display.isRead() && r.custom.isRead()))
        return false;
    // Only value slots the chain currently shows have to be read. Without a chain the four records
    // checked above decide alone.
    const auto* chain = getFunctionChain (tap);
    for (int j = 0; j < KpFunctionChain::valueCount; ++j)
        if (chain != nullptr && chain->isValueShown (j) && ! r.params[(size_t) j].isRead())
            return false;
    return true;
}

juce::PopupMenu KpSwitchEditor::makeSwitchMenu() const
{
    // The override is compared as a signed number: a raw 65535 becomes -1, which leaves Clear
    // Override disabled, while 12 stays 12 and enables it.
    const int current = selected >= 0 ? signExtended (switches[(size_t) selected].presetOverride.getValue()) : -1;
    juce::PopupMenu m;
    m.addItem (copySwitchItem, "Copy Switch");
    // A switch is pasted as a whole, so both its tap and hold halves must be valid.
    m.addItem (pasteSwitchItem, "Paste Switch", switchClipboard.tap.valid && switchClipboard.hold.valid);
    m.addItem (resetSwitchItem, "Reset Switch");
    m.addSeparator();
    // Only a read override is copied: before its reply the editor holds a placeholder.
    m.addItem (copyOverrideItem, "Copy Override", isOverrideRead());
    // The empty mark 65535 differs from a copied "no override", which is stored as -1. Copying
    // from a switch without an override therefore still enables the paste.
    m.addItem (pasteOverrideItem, "Paste Override", overrideClipboard != overrideClipboardEmpty);
    m.addItem (clearOverrideItem, "Clear Override", isOverrideRead() && current >= 0);
    return m;
}

juce::PopupMenu KpSwitchEditor::makeLayoutMenu() const
{
    juce::PopupMenu m;
    m.addItem (copyLayoutItem, "Copy Layout");
    // Always enabled, unlike Paste Switch; performLayoutMenuItem warns when the clipboard holds
    // nothing valid.
    m.addItem (pasteLayoutItem, "Paste Layout");
    m.addSeparator();
    m.addItem (clearLayoutItem, "Clear Layout");
    m.addItem (clearAllLayoutsItem, "Clear All Layouts");
    m.addSeparator();
    m.addItem (importLayoutItem, "Import Layout...");
    m.addItem (exportLayoutItem, "Export Layout...");
    m.addSeparator();
    m.addItem (importAllLayoutsItem, "Import All Layouts...");
    m.addItem (exportAllLayoutsItem, "Export All Layouts...");
    return m;
}

juce::PopupMenu KpSwitchEditor::makeLayoutChooser() const
{
    juce::PopupMenu m;
    // Item ids start at 1 because 0 stands for a dismissed menu. Index 0 is listed as "Layout 1"
    // with id 1, and showLayoutChooser subtracts the 1 again.
    for (int n = 0; n < layoutCount; ++n)
        m.addItem (n + 1, "Layout " + juce::String (n + 1) + ": " + getLayoutName (n), true, n == layout);
    return m;
}

void KpSwitchEditor::showSwitchMenu (juce::Component* at)
{
    auto* editMenu = getImageButton ("Widget-Layout/btnEditMenu");
    if (editMenu == nullptr)
        return;
    // With no component given, the menu is shown at the editor itself. A dismissed menu gives 0,
    // which performSwitchMenuItem ignores.
    const int item = runMenu (makeSwitchMenu(), at != nullptr ? *at : *this);
    performSwitchMenuItem (item);
    editMenu->repaint();
}

void KpSwitchEditor::showLayoutMenu (juce::Component& at)
{
    performLayoutMenuItem (runMenu (makeLayoutMenu(), at));
    if (auto* editMenu = getImageButton ("Widget-Layout/btnEditMenu"))
        editMenu->repaint();
}

void KpSwitchEditor::showLayoutChooser (juce::Component& at)
{
    const int item = runMenu (makeLayoutChooser(), at);
    if (item >= 1 && item <= layoutCount)
        chooseLayout (item - 1);
}

void KpSwitchEditor::performSwitchMenuItem (int item)
{
    auto queue = clipboardQueue();
    const int argument = KpClipboardQueue::switchArgument (layout, juce::jmax (0, selected));
    switch (item)
    {
        case copySwitchItem:
            // Emptied before the copy is queued, so Paste Switch stays disabled until the finished
            // event fills it, and a copy that fails cannot leave the previous switch to be pasted
            // by mistake.
            switchClipboard = {};
            if (queue != nullptr)
                queue->queueCopySwitch (argument);
            break;
        case pasteSwitchItem:
            // Checked again although the menu disables the item, since this method is public and
            // can be called without the menu.
            if (! (switchClipboard.tap.valid && switchClipboard.hold.valid))
                warn ("Switch clipboard has no data.");
            else if (queue != nullptr)
                queue->queuePasteSwitch (argument, switchClipboard);
            break;
        case resetSwitchItem:
            if (confirm ("Are you sure you want to reset the tap and hold in the current switch?") && queue != nullptr)
                queue->queueClearSwitch (argument);
            break;
        case copyOverrideItem:
            if (isOverrideRead())
                overrideClipboard = signExtended (switches[(size_t) selected].presetOverride.getValue());
            break;
        case pasteOverrideItem:
            if (overrideClipboard == overrideClipboardEmpty)
                break;
            // -1 is a legal clipboard value and pastes "no override", just as Clear Override does.
            // Anything lower is refused: a raw 65534 would have been stored as -2.
            if (overrideClipboard < -1)
                warn ("Per-Preset Override clipboard has no data.");
            else
                setOverride (overrideClipboard);
            break;
        case clearOverrideItem:
            setOverride (-1);
            break;
        default:
            break;
    }
}

void KpSwitchEditor::performLayoutMenuItem (int item)
{
    auto queue = clipboardQueue();
    // Without a device manager the method stops here, before any question is asked or any
    // clipboard is emptied.
    if (queue == nullptr)
        return;
    switch (item)
    {
        case copyLayoutItem:
            layoutClipboard = {};
            queue->queueCopyLayout (layout);
            break;
        case pasteLayoutItem:
            if (! layoutClipboard.valid)
                return warn ("Layout clipboard has no data.");
            {
                // The queue takes an array of layouts, so the single one is wrapped as its only
                // element.
                KpLayoutArray one;
                one.add (layoutClipboard);
                queue->queuePasteLayout (layout, one);
            }
            break;
        case clearLayoutItem:
            if (confirm ("Are you sure you want to reset ALL tap and hold switches in the current layout?"))
                queue->queueClearLayout (layout);
            break;
        case clearAllLayoutsItem:
            // The layout argument -1 stands for all layouts, here and in the export below.
            if (confirm ("Are you sure you want to reset ALL tap and hold switches in ALL layouts?"))
                queue->queueClearLayout (-1);
            break;
        case importLayoutItem:
            if (confirm ("Importing a layout will completely overwrite the current layout. Continue?"))
                importLayouts (false);
            break;
        case importAllLayoutsItem:
            if (confirm ("Importing 'All Layouts' will completely overwrite all 9 layouts. Continue?"))
                importLayouts (true);
            break;
        // An export first copies from the unit: the shown layout, or all of them. exportPending
        // then makes the finished event lead to the export instead of filling the layout
        // clipboard.
        case exportLayoutItem:
        case exportAllLayoutsItem:
            // Pending only for a copy that was queued: a refused one exports nothing.
            if (queue->queueCopyLayout (item == exportLayoutItem ? layout : -1))
                exportPending = true;
            break;
        default:
            break;
    }
}

//==============================================================================
void KpSwitchEditor::copyFunction (bool tap)
{
    // A record not read yet holds placeholders, which a paste would write to the unit.
    if (! isFunctionRead (tap))
        return;
    const auto& r = tap ? tapFunction : holdFunction;
    // Filled from the values the editor holds, with no request to the unit, so the function can be
    // pasted straight away.
    functionClipboard = {};
    functionClipboard.valid = true;
    functionClipboard.category = r.category.getValue();
    functionClipboard.function = r.function.getValue();
    functionClipboard.displayFunc = r.display.getValue();
    functionClipboard.displayCustom = r.custom.getText();
    for (size_t j = 0; j < functionClipboard.param.size(); ++j)
        functionClipboard.param[j] = r.params[j].getValue();
    updateClipboardButtons();
}

void KpSwitchEditor::pasteFunction (bool tap)
{
    if (! functionClipboard.valid)
        return warn ("Function clipboard has no data.");
    // The clipboard is turned into a list of parameter changes addressed to the tap or hold
    // function of the shown layout and selected switch, so one copied from tap can be pasted into
    // hold.
    const auto sets = kpFunctionPasteChanges (functionClipboard, KpFunctionIds::layoutSwitch (tap, layout, juce::jmax (0, selected)));
    for (const auto& c : sets)
        setParameter (c, false, nullptr);
    // Only the last set is watched, as its reply marks the end of the paste. A second paste before
    // that reply moves the watch to its own last set; an empty list leaves the watch as it was.
    if (! sets.empty())
    {
        pasteWatchBlock = sets.back().blockId;
        pasteWatchId = sets.back().parameterId;
    }
}

void KpSwitchEditor::resetFunction (bool tap)
{
    if (! confirm (juce::String (tap ? "Reset tap function for switch " : "Reset hold function for switch ")
                   + juce::String (juce::jmax (0, selected) + 1) + "?"))
        return;
    const auto& c = (tap ? tapControls : holdControls);
    const auto& ids = tapChain != nullptr && holdChain != nullptr ? getFunctionChain (tap)->getBinding() : KpFunctionChain::Binding();
    // Skips a parameter that has no control in the skin or no id in the binding.
    const auto reset = [&] (const void* control, int id) {
        if (control != nullptr && id >= 0)
            setParameter ({ (juce::uint16) ids.block, (juce::uint16) id, resetCommand, 0.0f }, false, nullptr);
    };
    reset (c.category, ids.category);
    reset (c.function, ids.function);
    reset (c.display, ids.display);
    // The test on firstValue keeps an unbound base from turning into a real id: -1 + 1 would give
    // 0, which the check in the lambda accepts.
    for (int j = 0; j < KpFunctionChain::valueCount; ++j)
        reset (c.values[(size_t) j], ids.firstValue < 0 ? -1 : ids.firstValue + j);
}

void KpSwitchEditor::takePasteWatchReply (const ParamValue& pv)
{
    // An id below 0 means no paste is being watched. The command test matters because a poll can
    // read the same parameter, and that reply must not end the watch.
    if (pasteWatchId < 0 || replyCommand != setCommand || pv.blockId != pasteWatchBlock || pv.parameterId != pasteWatchId)
        return;
    // The whole function changed on the unit: the next poll reads it back.
    pasteWatchBlock = pasteWatchId = -1;
    refreshAll = true;
}

// Returns true when the button was one of the six handled here. A button absent from the skin is a
// null pointer and never matches.
bool KpSwitchEditor::handleClipboardButton (VYXPaintedButton& b)
{
    for (bool tap : { true, false })
    {
        const auto& buttons = tap ? tapButtons : holdButtons;
        if (&b == buttons.copy)
            return copyFunction (tap), true;
        if (&b == buttons.paste)
            return pasteFunction (tap), true;
        if (&b == buttons.reset)
            return resetFunction (tap), true;
    }
    return false;
}

void KpSwitchEditor::updateClipboardButtons()
{
    // Only the copy buttons follow the read state. Paste and reset do their own checks when
    // pressed.
    for (bool tap : { true, false })
        if (auto* copy = (tap ? tapButtons : holdButtons).copy)
            if (const bool on = isFunctionRead (tap); copy->isEnabled() != on)
                copy->setEnabled (on);
}

// Fetches finished copies. When the device manager goes idle with no layout copy active, a pending
// export is dropped; otherwise the next plain Copy Layout would be taken for that export.
void KpSwitchEditor::handleDeviceEvent (TrevDeviceManager& dm, int event)
{
    auto* h = handover();
    if (event == DME_COPY_SWITCH_FINISHED)
    {
        if (h != nullptr && ! h->switchClipboard.isEmpty())
            switchClipboard = h->switchClipboard.get (0);
    }
    else if (event == DME_COPY_LAYOUT_FINISHED)
        exportLayouts();
    else if (event == DME_IDLE && exportPending && ! dm.isLayoutOperationActive (copyOperation))
        exportPending = false;   // the copy failed or was cancelled: nothing to export
}
