/*
 * Keeps the layout editor's current layout, view, show type and selected switch in step with its
 * widgets and the device. Clicks, drop-down changes, committed text and device events lead to the
 * selecting methods, which store the new state and then redraw from it. arrangeSwitches decides
 * which switch each footswitch button stands for, and updateSwitchTexts fills that button from the
 * switch's record. A change of layout or selection drops the function records and clears set
 * counts of the watched blocks. Edits of names and modes leave through setValue, swaps through the
 * device manager's queue.
 */
#include "footcontroller/layout_editor/KpSwitchEditor.h"

#include "controls/QvDropDownCtrl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "footcontroller/layout_editor/KpLayoutName.h"
#include "footcontroller/layout_editor/KpSwitchArrangement.h"
#include "platform/AlertService.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
constexpr juce::uint32 windowColour = 0xff2a2a2a;

/** The show type of a KP_DEVICE value: 3, 6 and 9 switches, else twelve. */
int showTypeOfSetting (int switchCount) noexcept
{
    switch (switchCount)
    {
        case 3: return 0;
        case 6: return 1;
        case 9: return 2;
        default: return 3;
    }
}

// Takes null, so callers need not check for a widget the editor did not get. Without a
// notification, showing a state cannot be mistaken for a click and run the handlers again.
template <typename Widget>
void toggle (Widget* w, bool on)
{
    if (w != nullptr)
        w->setToggleState (on, juce::dontSendNotification);
}
} // namespace

const juce::Rectangle<int> KpSwitchEditor::defaultBounds { 0, 147, 1280, 789 };

KpSwitchEditor::KpSwitchEditor (const KpSwitchEditorServices& s) : QvComponentComm (s.comm), services (s)
{
    // arrangeSwitches reads pair1Value while the constructor still runs, so it needs a value
    // before anything is received.
    for (auto* v : { &bankSize, &pair1Value })
        v->resetTo (0);
    for (auto& sw : switches)
        sw.reset();
    for (auto& entry : followLayout)
        entry.reset();
    for (auto& entry : followView)
        entry.reset();
    applyEzValues();

    for (int block : { blockGlobal, blockLayouts, blockPresetSwitches })
        getWatchedBlocks().add ((juce::int16) block);
    loadSkin();
    // getButton gives null for a name it does not find, so these groups can hold null entries.
    tapButtons = { getButton ("btnTapCopy"), getButton ("btnTapPaste"), getButton ("btnTapClear") };
    holdButtons = { getButton ("btnHoldCopy"), getButton ("btnHoldPaste"), getButton ("btnHoldClear") };
    setFocusOrder();
    makeFunctionChains();

    layout = 0;
    selected = juce::jlimit (0, footswitchCount - 1, selected);
    selectSwitch (selected);
    invalidateSwitchData();
    setLayoutButtons();
    setDisplayMode (0);
    // The setting holds a number of switches, not a type: 6 opens as type 1. With no settings at
    // all the editor opens with twelve switches.
    setShowCount (showTypeOfSetting (services.settings != nullptr ? services.settings->kpDevice : 12));
    // triggerClick only posts the click, so it is handled after the constructor has returned.
    if (auto* first = footswitches[0].get())
        first->triggerClick();

    setUnscaledBounds (defaultBounds.getX(), defaultBounds.getY(), defaultBounds.getWidth(), defaultBounds.getHeight());
    setBounds (defaultBounds);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    setTitle ("Foot Controller Layouts");
}

KpSwitchEditor::~KpSwitchEditor()
{
    if (auto* dm = getServices().deviceManager)
    {
        // Both kinds of listener are taken off before the members go, so no callback reaches an
        // editor that is half destroyed. An editor that goes while visible also switches block
        // polling back on.
        dm->removeChangeListener (this);
        if (isVisible())
            dm->setBlockPollingEnabled (true, this);
    }
    for (auto& fs : footswitches)
        if (fs != nullptr)
            fs->removeMouseListener (this);
}

//==============================================================================
VYXPaintedButton* KpSwitchEditor::getButton (const juce::String& name) const
{
    // Keys have the form "area/name", and the part after the first slash is compared; a key
    // without a slash yields an empty string there. A match of another widget type does not end
    // the search.
    for (const auto& [key, c] : named)
        if (key.fromFirstOccurrenceOf ("/", false, false) == name)
            if (auto* b = dynamic_cast<VYXPaintedButton*> (c))
                return b;
    return nullptr;
}

VYXDrawableButton* KpSwitchEditor::getImageButton (const juce::String& name) const
{
    // The whole key is accepted as well, because one name can occur in several areas:
    // "btnEditMenu" alone finds the first of them, "Widget-Layout/btnEditMenu" a particular one.
    for (const auto& [key, c] : named)
        if (key == name || key.fromFirstOccurrenceOf ("/", false, false) == name)
            if (auto* b = dynamic_cast<VYXDrawableButton*> (c))
                return b;
    return nullptr;
}

VYXLabelComponent* KpSwitchEditor::getLabel (const juce::String& name) const
{
    for (const auto& [key, c] : named)
        if (key == name || key.fromFirstOccurrenceOf ("/", false, false) == name)
            if (auto* l = dynamic_cast<VYXLabelComponent*> (c))
                return l;
    return nullptr;
}

FootswitchCtrl* KpSwitchEditor::findFootswitch (int sw) const
{
    // Searched by the switch shown, not by position, since arrangeSwitches moves switches between
    // the buttons. Null when no button shows it.
    for (const auto& fs : footswitches)
        if (fs != nullptr && fs->getSwitchIndex() == sw)
            return fs.get();
    return nullptr;
}

FootswitchCtrl* KpSwitchEditor::findSelectedFootswitch() const
{
    for (const auto& fs : footswitches)
        if (fs != nullptr && fs->getToggleState())
            return fs.get();
    return nullptr;
}

void KpSwitchEditor::reselectSwitch()
{
    if (auto* fs = findSelectedFootswitch())
    {
        // The editor may be gone when the posted call runs, and its buttons with it; the safe
        // pointer is null then.
        juce::Component::SafePointer<FootswitchCtrl> target (fs);
        juce::MessageManager::callAsync ([target] {
            if (target != nullptr)
                target->triggerClick();
        });
    }
}

//==============================================================================
void KpSwitchEditor::selectSwitch (int n)
{
    // Must be stored before bindFunctionsArea, which works for the current selection. With layout
    // 2 and switch 5 the F below is 12 * 2 + 5 = 29.
    selected = juce::jlimit (0, footswitchCount - 1, n);
    // The function editors bind to F = 12 L + S; their records start over.
    tapFunction.reset();
    holdFunction.reset();
    overrideRepliesAtSelection = switches[(size_t) selected].presetOverride.getReplyCount();
    bindFunctionsArea();
    updateClipboardButtons();
}

void KpSwitchEditor::selectLayout (int n, bool force)
{
    n = juce::jlimit (0, layoutCount - 1, n);
    // force lets setShowCount bind the same layout afresh; otherwise choosing the current layout
    // only refreshes its buttons and name.
    if (n != layout || force)
    {
        layout = n;
        selectSwitch (selected);
        // No footswitch may show what the rows held of the previous layout.
        for (int k = 0; k < footswitchCount; ++k)
        {
            switches[(size_t) k].reset();
            updateSwitchTexts (k);
        }
        // selectSwitch took this count from the old record, before the loop above reset it, so it
        // starts again from 0.
        overrideRepliesAtSelection = 0;
        invalidateSwitchData();
    }
    setLayoutButtons();
    if (editLayoutName != nullptr)
        editLayoutName->setDisplayText (layoutNames[(size_t) layout].getText());
}

void KpSwitchEditor::setLayoutButtons()
{
    for (int i = 0; i < layoutCount; ++i)
        toggle (layoutButtons[(size_t) i], i == layout);
    if (editLayoutNumber != nullptr)
        editLayoutNumber->setDisplayText (juce::String (layout + 1));
}

void KpSwitchEditor::invalidateSwitchData()
{
    tapFunction.reset();
    holdFunction.reset();
    // Clearing the poll time and the set counts discards what was noted about earlier reads, so
    // the data counts as not yet read. blockGlobal is watched too but keeps its count, as its
    // values do not depend on the layout or switch.
    lastPollMs = 0;
    auto& counters = getWatchedBlocks();
    for (int block : { blockLayouts, blockPresetSwitches })
        counters.setSetCount ((juce::int16) block, 0);
}

void KpSwitchEditor::setView (int v)
{
    // Compared before view is overwritten below, since the old value is lost after that.
    if (v != view)
        refreshAll = true;
    view = juce::jlimit (0, viewCount - 1, v);
    for (int i = 0; i < viewCount; ++i)
        toggle (viewButtons[(size_t) i], i == view);
    arrangeSwitches();
}

void KpSwitchEditor::setShowCount (int type)
{
    type = juce::jlimit (0, 3, type);
    showType = type;
    // Stored as a number of switches, the form the constructor reads back: type 1 is kept as 6,
    // type 3 as 12.
    if (services.settings != nullptr)
        services.settings->kpDevice = kpShowTypeSwitchCount (type);
    // Nine switches have no button of their own here, so type 2 lights the same one as type 0.
    toggle (btnShow3, type == 0 || type == 2);
    toggle (btnShow6, type == 1);
    toggle (btnShow12, type == 3);
    const int enabledViews = kpShowTypeViewCount (type);
    for (int i = 0; i < viewCount; ++i)
        if (auto* b = viewButtons[(size_t) i])
            b->setEnabled (i < enabledViews);
    if (ddShowAs != nullptr)
        for (int i = 0; i < ddShowAs->getItemCount(); ++i)
            if (int value = 0; ddShowAs->getItemValue (i, value) && value == type)
                ddShowAs->setSelectedIndex (i, false);
    const bool viewChanged = view != 0;
    if (viewChanged)
        refreshAll = true;
    view = 0;
    for (int i = 0; i < viewCount; ++i)
        toggle (viewButtons[(size_t) i], i == 0);
    // Arranged before the layout is bound: the selected button may now stand for another switch,
    // and selectLayout has to bind that one.
    arrangeSwitches();
    selectLayout (layout, true);
    arrangeSwitches();
    // The followers shown another view would bring it back at the next read.
    if (viewChanged)
        syncFollowers();
}

void KpSwitchEditor::arrangeSwitches()
{
    const auto arrangement = arrangeKpSwitches (showType, view, pair1Value.getValue());
    // The buttons stay where they are and only the switch behind each changes. Places that are not
    // active are dimmed here, not disabled.
    for (int p = 0; p < footswitchCount; ++p)
        if (auto* fs = footswitches[(size_t) p].get())
        {
            fs->setSwitchIndex (arrangement.switchAt[(size_t) p]);
            fs->setAlpha (arrangement.active[(size_t) p] ? 1.0f : (float) inactiveAlpha / 255.0f);
            updateSwitchTexts (arrangement.switchAt[(size_t) p]);
        }
    // The selection belongs to the button, so it follows the place. With a KP-4 in mode 0 place 6
    // shows switch 3; when the type changes to twelve switches that place shows switch 6, and 6
    // becomes the selected one.
    if (auto* fs = findSelectedFootswitch())
    {
        // The same switch keeps its binding and what was read of it: starting
        // it over would refill its functions and read them again each time.
        if (fs->getSwitchIndex() != selected)
            selectSwitch (fs->getSwitchIndex());
        updateSwitchTexts (fs->getSwitchIndex());
    }
}

void KpSwitchEditor::setDisplayMode (int mode)
{
    displayMode = mode == 0 ? 0 : 1;
    toggle (btnFunctionLcd, displayMode == 0);
    toggle (btnFunctionFuncs, displayMode == 1);
    for (auto& fs : footswitches)
        if (fs != nullptr)
            fs->setLcdMode (displayMode == 0);
}

void KpSwitchEditor::updateSwitchTexts (int sw)
{
    // Null when no button shows this switch, and then there is nothing to fill; the index is
    // checked before the record is read.
    auto* fs = findFootswitch (sw);
    if (fs == nullptr || sw < 0 || sw >= footswitchCount)
        return;
    const auto& m = switches[(size_t) sw];
    fs->setLcdText (m.lcd.getText(), true);
    fs->setLcdText (m.lcd.getText2(), false);
    const int presetSwitch = effectiveOverride (sw);
    // The override counts from 0 and is shown from 1: 4 reads "Override: PP# 5". A negative value
    // means none and clears the text.
    fs->setOverrideText (presetSwitch < 0 ? juce::String() : "Override: PP# " + juce::String (presetSwitch + 1));
    fs->setCategoryText (m.tapCategory.getText(), true);
    fs->setCategoryText (m.holdCategory.getText(), false);
    // Category 9 runs a per-preset switch: its first value names it.
    fs->setFunctionText (m.tapCategory.getValue() == 9 ? "PP#" + juce::String (m.tapParam0.getValue()) : m.tapFunction.getText(), true);
    fs->setFunctionText (m.holdCategory.getValue() == 9 ? "PP#" + juce::String (m.holdParam0.getValue()) : m.holdFunction.getText(), false);
    // The ring follows the override and the tap function as well as the colour.
    updateRingColour (sw);
}

void KpSwitchEditor::closeTextEditors()
{
    // hideTextEditor is called only on a readout being edited, and either readout may be null.
    for (auto* readout : { editLayoutNumber, editLayoutName })
        if (readout != nullptr && readout->isEditing())
            readout->hideTextEditor();
}

void KpSwitchEditor::commitLayoutName (const juce::String& text)
{
    const auto values = kpLayoutNameValues (text);
    // All 32 places are written, zeros included, so a shorter name leaves no tail of the longer
    // one before it. Layout 2 starts 64 places after the first, so its fourth character goes to
    // idLayoutNames + 67.
    for (int i = 0; i < (int) values.size(); ++i)
        setValue (blockLayouts, idLayoutNames + 32 * layout + i, values[(size_t) i]);
}

// Sends the opposite of the mode last known. The button, labels and locks are not touched here;
// updateEzMode sets them from ez.mode.
void KpSwitchEditor::toggleEzMode() { setValue (blockLayouts, idEzMode, ez.mode.getValue() == 0 ? 1.0f : 0.0f); }

//==============================================================================
void KpSwitchEditor::applyEzValues()
{
    // Off: values that select nothing.
    ez.controllerIndex.resetTo (3);
    ez.footswitch.resetTo (12);
    ez.layout.resetTo (9);
    ez.view.resetTo (4);
    // updateEzMode accepts only 3, 6, 9 and 12, so 13 leaves the show type as it is.
    ez.showCount.resetTo (13);
}

void KpSwitchEditor::updateEzMode()
{
    const bool on = ez.mode.getValue() != 0;
    if (on)
    {
        // The index counts from 0: index 0 with a count of 2 reads "(KP# 1 of 2)". An index not
        // below the count, as after applyEzValues with a count of 2, gives no text.
        ezText = ez.controllerIndex.getValue() < ez.controllerCount.getValue()
                     ? juce::String::formatted ("(KP# %d of %d)", ez.controllerIndex.getValue() + 1, ez.controllerCount.getValue())
                     : juce::String();
        // Shown again only when it changes: showing the same type rebinds the layout.
        const int count = ez.showCount.getValue();
        // The show type has to come before the layout and the view. setShowCount returns to view 0
        // and binds the layout again, so a view set earlier would be lost.
        if ((count == 3 || count == 6 || count == 9 || count == 12) && showTypeOfSetting (count) != showType)
            setShowCount (showTypeOfSetting (count));
        if (ez.layout.getValue() < layoutCount && ez.layout.getValue() != layout)
            selectLayout (ez.layout.getValue(), false);
        if (ez.view.getValue() < viewCount && ez.view.getValue() != view)
            setView (ez.view.getValue());
        // Taken last, once the arrangement is final, because findFootswitch looks for the button
        // that shows this switch now. Its toggle is sent with a notification, so buttonClicked
        // does the actual selecting.
        const int sw = ez.footswitch.getValue();
        if (sw > footswitchCount - 1)
        {
            // A number past the last switch means none is selected, so the lit button goes out.
            // buttonClicked ignores a button that went off, and `selected` keeps its old value.
            for (auto& fs : footswitches)
                if (fs != nullptr && fs->getToggleState())
                    fs->setToggleState (false, juce::sendNotification);
        }
        else if (sw != selected)
            if (auto* fs = findFootswitch (sw))
                fs->setToggleState (true, juce::sendNotification);
    }
    else
    {
        // Puts back the values that select nothing, so the next time the mode comes on it does not
        // act on a layout, view or switch left from before.
        ezText.clear();
        applyEzValues();
    }
    if (labelEzMode != nullptr)
    {
        labelEzMode->setText (on ? ezText : juce::String(), juce::dontSendNotification);
        labelEzMode->setVisible (on);
    }
    if (labelEzModeHelp != nullptr)
        labelEzModeHelp->setVisible (on);
    toggle (btnEZMode, on);
    for (auto* b : showEdits)
        if (b != nullptr)
            b->setEnabled (! on);
    // Comes after the selecting above, so the locks are the last thing set and match the mode.
    updateEzLock();
}

void KpSwitchEditor::updateEzLock()
{
    const bool on = ez.mode.getValue() != 0;
    for (auto* b : { btnShow3, btnShow6, btnShow12 })
        if (b != nullptr)
            b->setEnabled (! on);
    for (auto& fs : footswitches)
        if (fs != nullptr)
        {
            fs->setEnabled (! on);
            fs->setFlashing (on);
        }
}

//==============================================================================
void KpSwitchEditor::showAsChanged()
{
    if (ddShowAs == nullptr)
        return;
    const int code = ddShowAs->getChangeCode();
    // The shown index is still the old one at this point, so a step is counted from it: with item
    // 1 shown, codes 5 and 6 ask for item 2, codes 7 and 8 for item 0.
    const int shown = ddShowAs->getShownIndex();
    int index = -1;
    if (code == 4)
        index = ddShowAs->getRequestedIndex();
    else if (code == 5 || code == 6)
        index = shown + 1;
    else if (code == 7 || code == 8)
        index = shown - 1;
    int value = 0, shownValue = -1;
    // A step past either end finds no item and changes nothing; the list does not wrap round.
    if (index < 0 || ! ddShowAs->getItemValue (index, value))
        return;
    // setShowCount binds the layout again and resets the switch records, so choosing the type
    // already shown is not passed on.
    if (! ddShowAs->getItemValue (shown, shownValue) || value != shownValue)
        setShowCount (value);
}

void KpSwitchEditor::postShowEditsClick (int n)
{
    // The click is handled later from the message queue, when the editor may have been deleted.
    juce::Component::SafePointer<KpSwitchEditor> self (this);
    juce::MessageManager::callAsync ([self, n] {
        if (self != nullptr)
            if (auto* b = self->showEdits[(size_t) n])
                self->handlePaintedButton (*b);
    });
}

void KpSwitchEditor::showHelp (int textId)
{
    juce::String text;
    if (services.language == nullptr || ! services.language->getText (textId, text) || text.isEmpty())
        return;
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, "TQ5-Edit", text);
}

void KpSwitchEditor::handlePaintedButton (VYXPaintedButton& b)
{
    const auto name = b.juce::Component::getName();
    using Dialog = KpSwitchEditorServices::Dialog;
    const auto open = [this] (Dialog which) {
        if (services.openDialog)
            services.openDialog (which, layout, selected);
    };
    // Widgets the editor holds pointers to are compared by address; the name is used only for the
    // buttons that open dialogs.
    for (int i = 0; i < layoutCount; ++i)
        if (&b == layoutButtons[(size_t) i])
            return chooseLayout (i);
    for (int n = 0; n < showEditsCount; ++n)
        if (&b == showEdits[(size_t) n])
        {
            // The handler flips the state itself, and must do so before setFollowSlots, which is
            // to work with the new state.
            b.setToggleState (! b.getToggleState(), juce::dontSendNotification);
            return setFollowSlots();
        }
    for (int v = 0; v < viewCount; ++v)
        if (&b == viewButtons[(size_t) v])
            return chooseView (v);
    if (handleClipboardButton (b) || handleFunctionsButton (b))
        return;
    if (&b == btnShow3 || &b == btnShow6 || &b == btnShow12)
        setShowCount (&b == btnShow3 ? 0 : (&b == btnShow6 ? 1 : 3));
    else if (&b == btnFunctionLcd || &b == btnFunctionFuncs)
        setDisplayMode (&b == btnFunctionLcd ? 0 : 1);
    else if (&b == btnEZMode)
        toggleEzMode();
    else if (name == "btnFSConfig")
        open (Dialog::config);
    else if (name == "btnCsMidi")
        open (Dialog::controlSwitchMidi);
    else if (name == "btnDevices")
        open (Dialog::devices);
    else if (name == "btnLayoutLinks")
        open (Dialog::layoutLinks);
}

void KpSwitchEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* dm = getServices().deviceManager;
    if (dm != nullptr && source == dm)
    {
        // Read once, so the cancelling and the handling below act on the same event.
        const int event = dm->getEvent();
        // Another preset is coming: what was asked of this one is of no use.
        if (event == 25 || event == 27 || event == 29)
            cancelAll();
        handleDeviceEvent (*dm, event);
        return;
    }
    // The cast gives the address of the widget's ChangeBroadcaster part, which is what source
    // points to.
    if (ddShowAs != nullptr && source == static_cast<juce::ChangeBroadcaster*> (ddShowAs))
        return showAsChanged();
    if (handleFunctionsChange (source))
        return;
    for (auto* readout : { editLayoutNumber, editLayoutName })
        if (readout != nullptr && source == static_cast<juce::ChangeBroadcaster*> (readout))
        {
            // A readout reports other changes too; only a committed text may change the layout or
            // write a name.
            if (readout->getChangeCode() != TolmFxReadout::committedCode)
                return;
            // Layouts are typed from 1 and kept from 0: "3" chooses layout 2.
            if (readout == editLayoutNumber)
                chooseLayout (readout->getReadoutText().trim().getIntValue() - 1);
            else
                commitLayoutName (readout->getReadoutText());
            return;
        }
    for (const auto& [key, c] : named)
        if (auto* b = dynamic_cast<VYXPaintedButton*> (c); b != nullptr && source == static_cast<juce::ChangeBroadcaster*> (b))
        {
            if (b->getChangeCode() == VYXPaintedButton::clickCode)
                handlePaintedButton (*b);
            return;
        }
}

void KpSwitchEditor::buttonClicked (juce::Button* button)
{
    for (auto& fs : footswitches)
        if (button == fs.get())
        {
            // A footswitch that goes off arrives here as well and is ignored; only the one that
            // comes on moves the selection. Its data is invalidated after selecting, so the
            // functions are read for the new switch, even if it is the one already selected.
            if (fs->getToggleState())
            {
                selectSwitch (fs->getSwitchIndex());
                invalidateSwitchData();
            }
            return;
        }
    const auto name = button->getComponentID();
    // Two areas have a button with the ID "btnEditMenu", so the ID alone cannot tell the layout's
    // menu from the switch's.
    const bool layoutArea = button == getImageButton ("Widget-Layout/btnEditMenu");
    // At the last layout, as at the first one for the down button, the current layout is passed
    // again, so stepping does not wrap round.
    if (button == btnLayoutUp)
        chooseLayout (layout + 1 > layoutCount - 1 ? layout : layout + 1);
    else if (button == btnLayoutDown)
        chooseLayout (layout - 1 < 0 ? layout : layout - 1);
    else if (name == "btnEditMenu" && layoutArea)
        showLayoutMenu (*button);
    else if (name == "btnEditMenu")
        showSwitchMenu (button);
    else if (name == "btnLayoutMenu")
        showLayoutChooser (*button);
    else if (name == "btnShowAsHelp")
        showHelp ((int) LanguageTextId::PROMPT_KP_SWITCHES_HELP);
    else if (name == "btnShowEditsHelp")
        showHelp ((int) LanguageTextId::PROMPT_KP_SHOWAS_HELP);
}

void KpSwitchEditor::switchDropped (FootswitchCtrl& source, FootswitchCtrl& target, int mode)
{
    auto* dm = getServices().deviceManager;
    if (dm == nullptr)
        return;
    // One byte each, from the top: layout, source, target, mode. Layout 1, source 2, target 5 and
    // mode 1 give 0x01020501. The switches are those shown by the two buttons, not their places.
    const auto word = (juce::uint32) (layout & 0xFF) << 24 | (juce::uint32) (source.getSwitchIndex() & 0xFF) << 16
                      | (juce::uint32) (target.getSwitchIndex() & 0xFF) << 8 | (juce::uint32) (mode & 0xFF);
    // Refused while a swap is queued or running: the drop is dropped.
    dm->queueSwitchOperation (swapSwitchOperation, (int) word);
}

void KpSwitchEditor::mouseDown (const juce::MouseEvent& e)
{
    // The editor listens to the mouse of its footswitches, so eventComponent tells a press on one
    // of them from a press on the editor itself.
    if (isEnabled() && e.mods.isRightButtonDown() && dynamic_cast<FootswitchCtrl*> (e.eventComponent) != nullptr)
        showSwitchMenu (e.eventComponent);
}

void KpSwitchEditor::paint (juce::Graphics& g)
{
    // The background goes first and covers the whole area; the panels are drawn over it in their
    // stored order.
    g.fillAll (juce::Colour (windowColour));
    for (const auto& panel : panels)
        paintSkinPanel (g, panel);
}

void KpSwitchEditor::applyScaleFactor (bool apply)
{
    // The present bounds are kept as the unscaled ones before any scaling, if none were set. Done
    // afterwards, this would take an already scaled size as the base.
    setUnscaledBoundsIfEmpty (getBounds());
    applyScaleFactorTo (*this, apply);
}
