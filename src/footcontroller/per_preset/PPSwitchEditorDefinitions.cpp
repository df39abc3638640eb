/*
 * Carries out what is done to the selected per-preset switch: selecting it, showing its texts and
 * ring colour, copying, pasting and resetting a function, and running the switch menu. Selecting
 * binds both function chains to the switch's parameter ids and empties the function records, so
 * nothing counts as read until new answers arrive. Edits leave as parameter sets or as jobs queued
 * on the device manager; the code here does not write them into the stored switch values. One
 * function is copied straight from the records, while whole switches are copied by a queued job
 * whose result arrives later.
 */
#include "footcontroller/per_preset/PPSwitchEditor.h"

#include "controls/QvDropDownCtrl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "device/state/panels/KpFunctionPaste.h"
#include "model/footcontroller/KpRingColour.h"
#include "platform/AlertService.h"
#include "skin/SkinManager.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
constexpr int commandReset = 15;
constexpr const char* title = "TQ5-Edit";

void warn (const juce::String& message)
{
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, title, message);
}

bool confirm (const juce::String& question)
{
    // The answer is a position in the button list: 0 is OK, and every other result counts as a
    // refusal.
    return platform::AlertService::get().askTitled (platform::AlertService::Icon::warning, title, question, { "OK", "Cancel" }) == 0;
}
} // namespace

//==============================================================================
void PPSwitchEditor::selectSwitch (int n)
{
    refreshAll = true;
    // Values outside the range are pulled in, -1 to 0 and 30 to 23, because selected is used as an
    // array index and added to parameter ids. It must be set before bindFunctions, which reads it.
    selected = juce::jlimit (0, presetSwitchCount - 1, n);
    bindFunctions();
    // What the records hold is the switch left: nothing of it is shown or
    // copied for this one, and nothing of it is waited for.
    tapFunction.reset();
    holdFunction.reset();
    for (const bool tap : { true, false })
        if (auto* chain = getFunctionChain (tap))
        {
            const auto& c = chain->getControls();
            for (auto* dd : { c.category, c.function, c.display })
                if (dd != nullptr)
                    dd->selectValue (-2, false);
            if (c.custom != nullptr)
                c.custom->selectItemByName ({});
            for (auto* dd : c.values)
                if (dd != nullptr)
                    dd->setVisible (false);
        }
    lastPollMs = 0;
    for (int block : { blockLayouts, blockPresetSwitches })
        if (auto* counter = getWatchedBlocks().find ((juce::int16) block))
        {
            // The two counts are left unequal, 0 against -1, so the block does not look
            // acknowledged, and its pending request is dropped. The global block's counter is left
            // as it is.
            counter->setCount = 0;
            counter->ackCount = -1;
            counter->request.clear();
        }
    updateRingColour (selected);
}

void PPSwitchEditor::bindFunctions()
{
    // The ids lie in runs of 24 switches, with a step of 11 for the custom texts and 6 for the
    // last id. Switch 5 gets 5, 29, 53, 487 and 102 for tap, and 221, 245, 269, 751 and 318 for
    // hold. The runs adjoin: the tap ids that start at 72 end at 72 + 6 x 24 - 1 = 215, just
    // before the hold side's 216, so a changed step or base would make one run overlap another.
    const int p = selected;
    if (tapChain != nullptr)
        tapChain->bind ({ blockPresetSwitches, p, 24 + p, 48 + p, idTapCustom + 11 * p, 72 + 6 * p });
    if (holdChain != nullptr)
        holdChain->bind ({ blockPresetSwitches, 216 + p, 240 + p, 264 + p, idHoldCustom + 11 * p, 288 + 6 * p });
}

bool PPSwitchEditor::isFunctionRead (bool tap) const
{
    const auto& record = tap ? tapFunction : holdFunction;
    if (! record.category.isRead() || ! record.function.isRead() || ! record.display.isRead() || ! record.custom.isRead())
        return false;
    const auto* chain = getFunctionChain (tap);
    // A value whose control is not shown is not waited for; otherwise a function that uses fewer
    // values might never count as read. Without a chain no value is tested at all.
    for (int j = 0; j < KpFunctionChain::valueCount; ++j)
        if (chain != nullptr && chain->isValueShown (j) && ! record.params[(size_t) j].isRead())
            return false;
    return true;
}

//==============================================================================
void PPSwitchEditor::updateSwitchTexts (int p)
{
    if (p < 0 || p >= presetSwitchCount)
        return;
    auto* fs = findFootswitch (p);
    if (fs == nullptr)
        return;
    const auto& s = presetSwitches[(size_t) p];
    fs->setCategoryText (s.tapCategory.getText(), true);
    fs->setFunctionText (s.tapFunction.getText(), true);
    fs->setCategoryText (s.holdCategory.getText(), false);
    fs->setFunctionText (s.holdFunction.getText(), false);
}

int PPSwitchEditor::effectiveRingColour (int p) const
{
    const auto& s = presetSwitches[(size_t) p];
    const int c = s.ring.getValue();
    // A colour of the switch's own wins. Only the category default goes on to the lookup, which
    // uses the tap category and function; the hold side has no influence.
    if (c != kpring::categoryDefault)
        return c;
    kpring::CategoryDefaults defaults {};
    for (size_t i = 0; i < defaults.size(); ++i)
        defaults[i] = defaultColours[i].getValue();
    return kpring::defaultRingColour (s.tapCategory.getValue(), s.tapFunction.getValue(), defaults);
}

void PPSwitchEditor::updateRingColour (int p)
{
    if (p < 0 || p >= presetSwitchCount)
        return;
    // Two colours are at work: own is the stored setting and is marked among the colour buttons,
    // while the effective colour computed further down picks the ring image. They differ when own
    // is the category default.
    const int own = presetSwitches[(size_t) p].ring.getValue();
    if (p == selected)
    {
        const auto* marker = services.skin != nullptr && selectionImage.isNotEmpty() ? services.skin->getDrawable (selectionImage, false)
                                                                                      : nullptr;
        // Only ids 1 to 11 can carry the marker image. With own = 12, markedColour becomes -1, yet
        // button 12 is still toggled on in the loop below.
        markedColour = own >= 1 && own <= 11 && colourButtons[(size_t) own] != nullptr ? own : -1;
        for (int id = 0; id < ringColourCount; ++id)
            if (auto* b = colourButtons[(size_t) id])
            {
                if (id >= 1 && id <= 11)
                    b->setImages (id == own ? marker : nullptr, id == own ? marker : nullptr, id == own ? marker : nullptr,
                                  selectionPlacement);
                // Set without notification, so that showing the stored colour is not taken for a
                // new choice.
                b->setToggleState (id == own, juce::dontSendNotification);
            }
    }
    const int e = effectiveRingColour (p);
    auto* fs = findFootswitch (p);
    // A colour the skin has no ring for leaves the ring as it was.
    if (fs == nullptr || e < 0 || e >= ringImages.size() || services.skin == nullptr)
        return;
    const auto& name = ringImages[e];
    if (auto* drawable = services.skin->getDrawable (name, false))
        fs->setRingImage (name, drawable);
}

//==============================================================================
bool PPSwitchEditor::handleDefinitionsButton (VYXPaintedButton& b)
{
    if (&b == btnCopyAll)
        copyAllOverrides();
    else if (&b == btnPasteAll)
        pasteAllOverrides();
    else if (&b == btnClearAll)
        clearAllOverrides();
    else if (&b == btnTapCopy || &b == btnHoldCopy)
        copyFunction (&b == btnTapCopy);
    else if (&b == btnTapPaste || &b == btnHoldPaste)
        pasteFunction (&b == btnTapPaste);
    else if (&b == btnTapClear || &b == btnHoldClear)
        resetFunction (&b == btnTapClear);
    else if (&b == btnLayoutLinks)
    {
        if (services.openLayoutLinks)
            services.openLayoutLinks (selected);
    }
    else
    {
        // The place in the array is the colour value to send: button 7 while switch 3 is selected
        // sets parameter 1069 + 3 = 1072 to 7. The marker is not moved here; updateRingColour does
        // that from the stored value.
        for (int id = 0; id < ringColourCount; ++id)
            if (&b == colourButtons[(size_t) id])
            {
                setValue (blockPresetSwitches, idRing + selected, (float) id);
                return true;
            }
        return false;
    }
    return true;
}

bool PPSwitchEditor::handleParameterChange (juce::ChangeBroadcaster* source)
{
    // The chains are asked first, and a source that one of them accepts is not looked for among
    // the override rows.
    for (auto* chain : { tapChain.get(), holdChain.get() })
        if (chain != nullptr && chain->handleChange (source))
            return true;
    for (int f = 0; f < rowCount; ++f)
        if (auto* dd = rows[(size_t) f].choice; dd != nullptr && source == static_cast<juce::ChangeBroadcaster*> (dd))
        {
            const int code = dd->getChangeCode();
            // A pick in the list sends the requested value itself, so row 13 sets parameter 960 +
            // 13 = 973. Other change codes go to sendStepOrReset, which hands the change to send
            // back through the lambda.
            if (code == VYXPaintedDropDown::requestCode)
                setValue (blockPresetSwitches, idOverride + f, (float) dd->getRequestedValue(), true);
            else
                KpFunctionChain::sendStepOrReset (*dd, code, [this] (const ParamChange& c, bool coalesce) {
                    setParameter (c, coalesce, nullptr);
                });
            return true;
        }
    return false;
}

//==============================================================================
void PPSwitchEditor::copyFunction (bool tap)
{
    // A record not read since the switch was selected is not this switch's.
    if (! isFunctionRead (tap))
        return;
    const auto& record = tap ? tapFunction : holdFunction;
    // Emptied before filling, so that no field of an earlier copy remains.
    functionClipboard = {};
    functionClipboard.valid = true;
    functionClipboard.category = record.category.getValue();
    functionClipboard.function = record.function.getValue();
    functionClipboard.displayFunc = record.display.getValue();
    functionClipboard.displayCustom = record.custom.getText();
    for (size_t j = 0; j < functionClipboard.param.size(); ++j)
        functionClipboard.param[j] = record.params[j].getValue();
}

void PPSwitchEditor::pasteFunction (bool tap)
{
    if (! functionClipboard.valid)
        return warn ("Function clipboard has no data.");
    // The clipboard supplies the values, while the target ids come from the side and the switch
    // being pasted to. A copied tap function can therefore be pasted as a hold function, or onto
    // another switch.
    const auto changes = kpFunctionPasteChanges (functionClipboard, KpFunctionIds::presetSwitch (tap, selected));
    for (const auto& change : changes)
        setParameter (change, false, nullptr);
    // The answer to the last set makes the next round read everything.
    if (! changes.empty())
        pasteWatch = { true, (int) changes.back().blockId, (int) changes.back().parameterId, changes.back().value };
}

void PPSwitchEditor::resetFunction (bool tap)
{
    // Users see switches counted from 1, so selected = 0 asks about switch 1.
    const auto question = juce::String (tap ? "Reset tap function for switch " : "Reset hold function for switch ")
                          + juce::String (selected + 1) + "?";
    if (! confirm (question))
        return;
    const auto& c = (tap ? tapControls : holdControls);
    // The value controls are all added, shown or not, and the loop below skips the null ones.
    std::vector<QvDropDownCtrl*> controls { c.category, c.function, c.display };
    for (auto* v : c.values)
        controls.push_back (v);
    // The ids are read from each control, so the reset goes to the parameter that control is bound
    // to. The 0.0f only fills the value field of a reset command.
    for (auto* dd : controls)
        if (dd != nullptr)
            setParameter ({ dd->getBlockId(), dd->getParameterId(), commandReset, 0.0f }, false, nullptr);
}

//==============================================================================
juce::PopupMenu PPSwitchEditor::makeSwitchMenu() const
{
    // The number of switches copied decides which paste is offered: 1 enables only the single
    // paste, 24 only Paste All Switches, and 0 neither.
    const int n = switchClipboard.size();
    juce::PopupMenu menu;
    menu.addItem (1, "Copy Switch");
    menu.addItem (2, "Paste Switch", n == 1);
    menu.addSeparator();
    menu.addItem (3, "Reset Switch");
    menu.addSeparator();
    menu.addItem (4, "Copy All Switches");
    menu.addItem (5, "Paste All Switches", n > 1);
    menu.addSeparator();
    menu.addItem (6, "Reset All Switches");
    return menu;
}

void PPSwitchEditor::runSwitchMenuChoice (int id)
{
    auto* dm = getServices().deviceManager;
    if (dm == nullptr)
        return;
    const int p = selected;
    // The ids are those given in makeSwitchMenu and must change together with them. A menu closed
    // without a choice gives 0 and ends in the default branch.
    switch (id)
    {
        case 1:
        case 4:
            // The copy runs later as a queued job, and changeListenerCallback fetches its result
            // when the copy has ended. Clearing now keeps both paste items disabled until then, so
            // older data is not pasted by mistake. A switch number of -1 stands for all switches.
            switchClipboard.clear();
            dm->queueCopyPerPresetSwitch (id == 1 ? p : -1);
            break;
        case 2:
        {
            const auto first = switchClipboard.get (0);
            // The menu looks only at the number of switches, so the contents are checked here:
            // both the tap and the hold half must be valid before anything is queued.
            if (switchClipboard.size() >= 1 && first.tap.valid && first.hold.valid)
                dm->queuePastePerPresetSwitch (p, switchClipboard);
            else
                warn ("Switch clipboard has no data.");
            break;
        }
        case 3:
            if (confirm ("Are you sure you want to reset the tap and hold in the current switch?"))
                dm->queueClearPerPresetSwitch (p);
            break;
        case 5:
            // A clipboard holding a single switch belongs to Paste Switch, so this choice needs at
            // least two.
            if (switchClipboard.size() < 2)
                warn ("Switch clipboard has no data.");
            else
                dm->queuePastePerPresetSwitch (-1, switchClipboard);
            break;
        case 6:
            if (confirm ("Are you sure you want to reset the tap and hold of all switches?"))
                dm->queueClearPerPresetSwitch (-1);
            break;
        default:
            break;
    }
}

void PPSwitchEditor::showSwitchMenu()
{
    if (! services.showMenu)
        return;
    auto* at = findFootswitch (selected);
    // The menu is built anew each time it opens, so its enabling follows the clipboard as it is
    // now. Both casts are needed because the two branches of the conditional have unrelated types.
    const int chosen = services.showMenu (makeSwitchMenu(), at != nullptr ? (juce::Component&) *at : (juce::Component&) *this);
    runSwitchMenuChoice (chosen);
}

void PPSwitchEditor::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled() || (getParentComponent() != nullptr && ! getParentComponent()->isEnabled()) || ! e.mods.isRightButtonDown())
        return;
    // Presses on the footswitches reach the editor as well as presses on itself, so the component
    // pressed decides. The switch's labels let clicks through, so a press on a text still names
    // the switch. Presses elsewhere open no menu.
    auto* fs = dynamic_cast<PPFootSwitchCtrl*> (e.eventComponent);
    if (fs == nullptr)
        return;
    // The press selected the switch already; a switch that was on stays selected.
    if (fs->getSwitchIndex() != selected)
        fs->setToggleState (true, juce::sendNotificationSync);
    // The synchronous notification has run buttonClicked, and with it selectSwitch, before this
    // point. The menu acts on selected, so a notification sent later would let it act on the
    // previous switch.
    showSwitchMenu();
}
