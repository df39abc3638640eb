// The editor's context menu, the header's channel and block menus, the
// modifier shortcut and the performance slots.
#include "EditorLibraryRig.h"

#include "device/state/panels/ParamBatchSetter.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXRotaryKnob.h"

#include <gtest/gtest.h>

using namespace editorlibtest;

namespace
{
// The first Amp, Cab and Reverb blocks (effect types 10, 11, 12).
constexpr int amp = 58, cab = 62, reverb = 66;

/** The menu's items as "text" lines, submenus indented, disabled ones marked. */
void listItems (const juce::PopupMenu& menu, juce::StringArray& out, const juce::String& indent = {})
{
    // The iterator stays on one menu level by default, so submenus are reached through the
    // recursive call below. Each level adds two spaces, which is why the tests look for entries
    // such as "  Set to D" with the leading spaces.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            out.add (indent + "---");
        else if (item.isSectionHeader)
            out.add (indent + "#" + item.text);
        else
        {
            // The suffixes let a plain string comparison check more than the text: an enabled
            // "Edit Modifier..." with the shortcut description "M" becomes "Edit Modifier... [M]",
            // and an item that was disabled by mistake would carry " (off)" and fail to match.
            out.add (indent + item.text + (item.isEnabled ? "" : " (off)")
                     + (item.shortcutKeyDescription.isNotEmpty() ? " [" + item.shortcutKeyDescription + "]" : ""));
            if (item.subMenu != nullptr)
                listItems (*item.subMenu, out, indent + "  ");
        }
    }
}

juce::StringArray itemsOf (const juce::PopupMenu& menu)
{
    juce::StringArray out;
    listItems (menu, out);
    return out;
}

// Returns the first page control that is a rotary knob, or null if the page has none, so callers
// assert on the result before using it. The page belongs to the selected block, so a block must be
// selected first.
VYXRotaryKnob* firstKnob (SlotEditor& editor)
{
    for (auto* c : editor.getPageControls())
        if (auto* k = dynamic_cast<VYXRotaryKnob*> (c))
            return k;
    return nullptr;
}
} // namespace

TEST (EffectEditorMenus, ContextMenuOffersEachChannelOrOneItemAndTheModifier)
{
    Rig rig;
    struct Case { int channels; bool modifier; juce::StringArray expected; };
    // Several channels give a submenu with one entry per channel plus "All Channels...", while a
    // single channel folds it into one item ending in dots. The modifier item and its separator
    // appear only when a modifier is attached.
    const Case cases[] = {
        { 4, false, { "Set In Multiple Presets", "  Channel A...", "  Channel B...", "  Channel C...", "  Channel D...", "  ---",
                      "  All Channels..." } },
        { 1, false, { "Set In Multiple Presets..." } },
        { 1, true, { "Set In Multiple Presets...", "---", "Edit Modifier... [M]" } },
    };
    for (const auto& c : cases)
    {
        rig.publish ("Lead", { { amp, c.channels, 0 } });
        rig.editor->selectBlock ((juce::uint16) amp, false);
        // The knob is looked up again in each pass because publishing and selecting may rebuild
        // the page.
        auto* knob = firstKnob (*rig.editor);
        ASSERT_NE (knob, nullptr);
        knob->setModifierAttached (c.modifier);
        EXPECT_EQ (itemsOf (rig.editor->buildControlMenu (knob)), c.expected) << c.channels;
    }
}

TEST (EffectEditorMenus, RightClickWithoutShiftOpensTheModifierEditorOnlyWithAModifier)
{
    Rig rig;
    rig.publish ("Lead", { { amp, 4, 0 } });
    rig.editor->selectBlock ((juce::uint16) amp, false);
    auto* knob = firstKnob (*rig.editor);
    ASSERT_NE (knob, nullptr);
    // The line break is deliberate: the dialog title checked below must show it as a space, "Input
    // Drive". The qualified call names the parameter's own setName, whatever else the knob's class
    // inherits under that name.
    knob->VYXEffectParam::setName ("Input\nDrive");

    knob->setModifierAttached (false);
    // The broadcast stands in for a right click. Shift is not simulated here, so without a
    // modifier the click must have no effect at all: no dialog and no menu.
    knob->broadcastChange (VYXEffectParam::CHANGE_CONTEXT_MENU, true, 0);
    EXPECT_FALSE (rig.modifier->isVisible());
    EXPECT_TRUE (rig.host.shownMenus.empty());

    knob->setModifierAttached (true);
    knob->broadcastChange (VYXEffectParam::CHANGE_CONTEXT_MENU, true, 0);
    ASSERT_TRUE (rig.modifier->isVisible());
    juce::String name;
    blockDisplayName (amp, name);
    EXPECT_EQ (rig.modifierTitle(), "Edit Modifier: " + name + " - Input Drive");
    EXPECT_EQ (rig.modifier->getTargetBlock(), amp);
    EXPECT_EQ (rig.modifier->getTargetParameter(), knob->getParameterId());
    EXPECT_TRUE (rig.host.shownMenus.empty()) << "no menu without Shift";
}

TEST (EffectEditorMenus, ChannelMenuShowsTheClipboardAndTheSoftResetFromFirmwareTen)
{
    Rig rig;
    rig.publish ("Lead", { { amp, 4, 0 } });
    rig.editor->selectBlock ((juce::uint16) amp, false);

    auto items = itemsOf (rig.editor->buildChannelMenu());
    EXPECT_EQ (items[0], "Channel A");
    EXPECT_TRUE (items.contains ("Copy Channel D to")) << items.joinIntoString ("|");
    EXPECT_TRUE (items.contains ("  Set to D"));
    // With four channels the copy targets must stop at D, so the absence of E checks the upper end
    // of the list.
    EXPECT_FALSE (items.contains ("  Set to E"));
    EXPECT_TRUE (items.contains ("Soft Reset Current Amp Channel"));
    // The "#" comes from listItems and shows that the clipboard line is a section header, not an
    // item that can be chosen. It has to be the last entry.
    EXPECT_EQ (items[items.size() - 1], "#[Clipboard empty]");

    rig.host.clipboard = storedRecord (amp);
    // The channel index counts from 0, so 1 is channel B and the header text ends in "-B".
    rig.host.clipboard->setChannelOnly (true, 1);
    juce::String ampName;
    blockDisplayName (amp, ampName);
    EXPECT_EQ (rig.editor->clipboardHeaderText(), "[Clipboard: " + ampName + "-B]");

    DeviceInfo old;
    old.model = 17;
    // Major version 9 is just below the first one that offers the soft reset, so the item must
    // vanish although the block is still an amp.
    old.firmwareMajor = 9;
    rig.editor->setUnitIdentity (old);
    EXPECT_FALSE (itemsOf (rig.editor->buildChannelMenu()).contains ("Soft Reset Current Amp Channel"));

    // Six channels: no channel items, copies among A to F.
    rig.publish ("Lead", { { amp, 6, 0 } });
    // The block is not selected again after the publish: the editor stays on the amp and has to
    // take over the new channel count by itself.
    items = itemsOf (rig.editor->buildChannelMenu());
    EXPECT_EQ (items[0], "Copy Current Channel to Clipboard");
    EXPECT_TRUE (items.contains ("Copy Channel F to"));
    EXPECT_TRUE (items.contains ("  Set to F"));

    // A choice goes to the command target: "Copy Channel B to" "Channel D".
    rig.host.menuAnswer = 2422;
    rig.editor->showHeaderMenu (rig.editor->getChannelArrow());
    ASSERT_EQ (rig.host.commands.size(), 1u);
    EXPECT_EQ (rig.host.commands[0], 2422);
}

TEST (EffectEditorMenus, BlockMenuListsThePresetsBlocksByNameAndIgnoresOnesThatLeft)
{
    Rig rig;
    // The blocks are published out of name order, so the expected list can only come from sorting.
    // Block 1030 is in the preset but must not be listed.
    rig.publish ("Lead", { { reverb, 1, 0 }, { 1030, 0, 0 }, { cab, 4, 0 }, { amp, 4, 0 } });
    rig.editor->selectBlock ((juce::uint16) amp, false);
    juce::String a, c, d;
    blockDisplayName (amp, a);
    blockDisplayName (cab, c);
    blockDisplayName (reverb, d);
    // The amp is marked off because it is the block already being edited.
    juce::StringArray expected { a + " (off)", c, d, "---", "Controllers", "Global" };
    juce::StringArray sorted { a, c, d };
    sorted.sort (false);
    const juce::StringArray listed { a, c, d };
    // The expected list is written in a fixed order, so this guards the assumption behind it: if
    // the display names changed their order, the test would stop here and not blame the menu.
    ASSERT_EQ (sorted, listed) << "the fixture's names sort as listed";
    EXPECT_EQ (itemsOf (rig.editor->buildBlockMenu()), expected);

    // A block choice packs the block id into the bits above the low 16 and adds 2004: for the
    // reverb, 66 * 65536 + 2004 = 4327380.
    rig.host.menuAnswer = (reverb << 16) + 2004;
    rig.editor->showHeaderMenu (rig.editor->getBlockArrow());
    ASSERT_EQ (rig.host.commands.size(), 1u);
    EXPECT_EQ (rig.host.commands[0], (reverb << 16) + 2004);

    // The reverb left the grid while the menu was open.
    rig.host.commands.clear();
    rig.publish ("Lead", { { amp, 4, 0 } });
    // The host still answers with the reverb's id, although the preset now holds only the amp. The
    // choice must be dropped and not sent for a block that is gone.
    rig.editor->showHeaderMenu (rig.editor->getBlockArrow());
    EXPECT_TRUE (rig.host.commands.empty());
}

TEST (EffectEditorMenus, SetInMultiplePresetsWarnsOfUnsavedChangesFirst)
{
    Rig rig;
    DeviceInfo info;
    info.model = 17;
    info.firmwareMajor = 13;
    rig.device.adoptIdentity (info, SystemInfo {});
    rig.publish ("Lead", { { amp, 4, 0 } }, true);
    rig.editor->selectBlock ((juce::uint16) amp, false);
    rig.editor->poll();
    auto* knob = firstKnob (*rig.editor);
    ASSERT_NE (knob, nullptr);

    // Before its value was read the control spreads nothing (it would be 0).
    rig.editor->setInMultiplePresets (knob, -1);
    ASSERT_EQ (rig.alerts.shown().size(), 1u);
    EXPECT_TRUE (rig.alerts.shown()[0].message.contains ("has not been read from the unit yet"));
    EXPECT_EQ (rig.editor->getBatchSetter(), nullptr);
    // The next check again expects exactly one alert, so the earlier one has to be cleared away.
    rig.alerts.clear();
    ParamValue read;
    read.blockId = (juce::uint16) amp;
    read.parameterId = knob->getParameterId();
    read.normalisedValue = 0.3f;
    // Storing a value for channel 0 counts as having read it, which lifts the first refusal and
    // lets the next call get as far as the unsaved changes warning.
    ASSERT_TRUE (rig.effects.storeParameterValue (0, read));

    rig.alerts.queueAnswer (1); // Cancel
    rig.editor->setInMultiplePresets (knob, -1);
    ASSERT_EQ (rig.alerts.shown().size(), 1u);
    EXPECT_TRUE (rig.alerts.shown()[0].message.startsWith ("Warning: If you use Set in Multiple Presets"));
    EXPECT_EQ (rig.editor->getBatchSetter(), nullptr) << "Cancel sends nothing";

    // Only one answer was queued and the cancelled call used it up, so this call gets the alert
    // service's default answer, which goes ahead.
    rig.editor->setInMultiplePresets (knob, 2); // OK
    ASSERT_NE (rig.editor->getBatchSetter(), nullptr);
    // Command 82 carries a normalised value, so the 0.3 stored above must arrive unchanged and not
    // be replaced by the knob's own position.
    EXPECT_EQ (rig.editor->getBatchSetter()->getChange().commandId, 82);
    EXPECT_FLOAT_EQ (rig.editor->getBatchSetter()->getChange().value, 0.3f) << "the value read";
    EXPECT_EQ (rig.editor->getBatchSetter()->getChannelSelector(), 2);
    EXPECT_TRUE (rig.editor->getBatchSetter()->isWaitingForNames()) << "512 names are expected, none is known";
    EXPECT_TRUE (rig.device.opRefreshPresetNames.isActive());
}

TEST (EffectEditorMenus, PerformanceSlotsCutNamesToFifteenAndNeedATouchedControl)
{
    Rig rig;
    rig.editor->setVisible (true);
    rig.publish ("Lead", { { amp, 4, 0 } });
    rig.editor->selectBlock ((juce::uint16) amp, false);
    // Ids of -1 ask for the control touched last. With none touched the call must return false and
    // leave the slot list empty.
    EXPECT_FALSE (rig.editor->assignToPerformSlot (0, false, -1, -1)) << "nothing touched yet";
    EXPECT_TRUE (rig.editor->slots.empty());

    auto* knob = firstKnob (*rig.editor);
    ASSERT_NE (knob, nullptr);
    struct Case { const char* name; const char* written; };
    // Fifteen characters stay whole, the sixteenth ("P") is cut off, and a line break becomes a
    // space.
    for (auto c : { Case { "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO" }, Case { "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO" },
                    Case { "Two\nLines", "Two Lines" } })
    {
        knob->VYXEffectParam::setName (c.name);
        // A value change is what marks the knob as touched; without it the call with -1 ids would
        // find no control.
        knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
        ASSERT_TRUE (rig.editor->assignToPerformSlot (7, true, -1, -1));
        const auto& a = rig.editor->slots.back();
        EXPECT_EQ (a.secondText, c.written);
        EXPECT_EQ (a.slot, 7);
        EXPECT_TRUE (a.global);
        EXPECT_EQ (a.kind, 1);
        EXPECT_EQ (a.blockId, amp);
        EXPECT_EQ (a.parameterId, knob->getParameterId());
    }
    // By ids, the first control of the page with them.
    ASSERT_TRUE (rig.editor->assignToPerformSlot (0, false, amp, knob->getParameterId()));
    EXPECT_FALSE (rig.editor->slots.back().global);
    EXPECT_FALSE (rig.editor->assignToPerformSlot (0, false, amp, 4000)) << "no such control";
    // The knob was touched earlier, so this shows that hiding the editor alone is enough to refuse
    // the assignment.
    rig.editor->setVisible (false);
    EXPECT_FALSE (rig.editor->assignToPerformSlot (0, false, -1, -1)) << "a hidden editor has no control";
}

TEST (EffectEditorMenus, ShiftRightClickShowsTheMenuAndCarriesOutTheChoice)
{
    Rig rig;
    rig.publish ("Lead", { { amp, 4, 2 } });
    rig.editor->selectBlock ((juce::uint16) amp, false);
    auto* knob = firstKnob (*rig.editor);
    ASSERT_NE (knob, nullptr);
    knob->setModifierAttached (true);
    // The current modifiers are static and shared by the whole process, so they are saved here and
    // put back on the last line to keep Shift out of other tests.
    const auto saved = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);

    rig.host.menuAnswer = 100; // "Edit Modifier..."
    knob->broadcastChange (VYXEffectParam::CHANGE_CONTEXT_MENU, true, 0);
    EXPECT_EQ (rig.host.shownMenus.size(), 1u);
    EXPECT_TRUE (rig.modifier->isVisible());
    // Hidden again so that the last check can tell whether a dismissed menu opened the dialog.
    rig.modifier->setVisible (false);

    // The value the editor read (on the block's current channel) is what spreads.
    int channel = 0;
    // The value is stored under the channel the device reports, not under an assumed 0, because
    // the spread is refused while the current channel's value is unread.
    rig.device.getBlockChannel (amp, channel);
    ParamValue read;
    read.blockId = (juce::uint16) amp;
    read.parameterId = knob->getParameterId();
    ASSERT_TRUE (rig.effects.storeParameterValue (channel, read));
    // JUCE returns 0 for a dismissed menu, so the channel items count from 1: answer 3 is channel
    // C, which the batch setter holds as the zero-based selector 2.
    rig.host.menuAnswer = 3; // "Channel C..."
    knob->broadcastChange (VYXEffectParam::CHANGE_CONTEXT_MENU, true, 0);
    ASSERT_NE (rig.editor->getBatchSetter(), nullptr);
    EXPECT_EQ (rig.editor->getBatchSetter()->getChannelSelector(), 2);

    rig.host.menuAnswer = 0; // dismissed
    knob->broadcastChange (VYXEffectParam::CHANGE_CONTEXT_MENU, true, 0);
    EXPECT_FALSE (rig.modifier->isVisible());
    juce::ModifierKeys::currentModifiers = saved;
}

TEST (EffectEditorMenus, OnlyASwitchedOffControlIsDraggedToThePerformancePanel)
{
    // JUCE looks for a drag container among a component's parents, so the editor is placed in a
    // window that is one.
    struct Panel : juce::Component, juce::DragAndDropContainer {};
    Rig rig;
    Panel window;
    juce::Component performPanel;
    window.addAndMakeVisible (rig.editor.get());
    rig.publish ("Lead", { { amp, 4, 0 } });
    rig.editor->selectBlock ((juce::uint16) amp, false);
    auto* knob = firstKnob (*rig.editor);
    ASSERT_NE (knob, nullptr);
    auto* component = dynamic_cast<juce::Component*> (knob);
    // Builds a left-button event at (20, 20), pressed 300 ms earlier. For a moved drag the press
    // was at (2, 2), about 25 pixels away; otherwise it was at the same point and the dragged flag
    // is false.
    const auto dragged = [&] (bool moved) {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 20.0f },
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, component, component,
                                 now, moved ? juce::Point<float> (2.0f, 2.0f) : juce::Point<float> (20.0f, 20.0f),
                                 now - juce::RelativeTime::milliseconds (300), 1, moved);
    };

    struct Case { bool panelShown, switchedOff, moved; bool dragged; };
    // The first case meets all three conditions and each other case breaks exactly one, so a
    // failure points to the condition that is not being checked.
    for (auto c : { Case { true, true, true, true }, Case { false, true, true, false }, Case { true, false, true, false },
                    Case { true, true, false, false } })
    {
        rig.host.performPanel = c.panelShown ? &performPanel : nullptr;
        knob->setEnabledState (! c.switchedOff);
        const auto e = dragged (c.moved);
        auto* expected = c.dragged ? component : nullptr;
        EXPECT_EQ (rig.editor->controlToDragToPerform (e), expected) << c.panelShown << c.switchedOff << c.moved;
    }
    // The window only borrows the editor, which the rig owns, so it is taken out before the locals
    // are destroyed.
    window.removeChildComponent (rig.editor.get());
}
