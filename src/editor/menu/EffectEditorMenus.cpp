// Part of EffectEditorContent: the context menu of a page control ("Set In
// Multiple Presets", "Edit Modifier..."), the modifier shortcut, and the
// menus behind the header's three arrow labels (channels and the channel
// clipboard, the block library, the preset's blocks).
#include "editor/EffectEditorContent.h"

#include "controls/CabNumReadout.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvToggleCtrl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "device/state/panels/ParamBatchSetter.h"
#include "editor/EffectEditorHost.h"
#include "editor/modifier/ModifierDialog.h"
#include "model/grid/BlockData.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockListOrder.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderComponent.h"
#include "widgets/VYXToggleButton.h"
#include "model/vocabulary/CommandId.h"

#include <algorithm>

namespace
{
constexpr int itemEditModifier = 100, itemAllChannels = 101;
constexpr int selectEffectCommand = CMD_SELECT_EFFECT;
constexpr int ampType = 10;

bool isShunt (int block) { return block >= 1024 && block <= 1087; }

juce::String channelLetter (int index) { return juce::String::charToString ((juce::juce_wchar) ('A' + index)); }

juce::String withoutLineBreaks (juce::String text) { return text.replaceCharacter ('\n', ' ').replaceCharacter ('\r', ' '); }

/** One menu item that the command target performs. */
struct CommandItem
{
    int id;
    const char* text;
};
} // namespace

//==============================================================================
// The context menu of a page control.

juce::PopupMenu EffectEditorContent::buildControlMenu (VYXEffectParam* control)
{
    juce::PopupMenu menu;
    if (control == nullptr)
        return menu;
    BlockState state;
    const auto block = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
    const int n = services.deviceManager != nullptr && services.deviceManager->getBlockState (block, state)
                      ? juce::jlimit (0, 8, (int) state.getChannelCount())
                      : 0;
    if (n < 2)
        menu.addItem (itemAllChannels, "Set In Multiple Presets...");
    else
    {
        juce::PopupMenu channels;
        for (int k = 1; k <= n; ++k)
            channels.addItem (k, "Channel " + channelLetter (k - 1) + "...");
        channels.addSeparator();
        channels.addItem (itemAllChannels, "All Channels...");
        menu.addSubMenu ("Set In Multiple Presets", channels);
    }
    if (control->isModifierAttached())
    {
        menu.addSeparator();
        juce::PopupMenu::Item item ("Edit Modifier...");
        item.itemID = itemEditModifier;
        item.shortcutKeyDescription = "M";
        menu.addItem (item);
    }
    return menu;
}

void EffectEditorContent::showControlMenu (VYXEffectParam* control)
{
    if (control == nullptr)
        return;
    if (! juce::ModifierKeys::currentModifiers.isShiftDown())
    {
        if (control->isModifierAttached())
            editControlModifier (control);
        return;
    }
    auto menu = buildControlMenu (control);
    const int result = host != nullptr ? host->showPopupMenu (menu, control->getEventComponent()) : 0;
    if (result == itemEditModifier)
    {
        control->setEnabledState (true);
        editControlModifier (control);
    }
    else if (result == itemAllChannels)
        setInMultiplePresets (control, -1);
    else if (result >= 1 && result <= 8)
        setInMultiplePresets (control, result - 1);
}

void EffectEditorContent::editControlModifier (VYXEffectParam* control)
{
    if (control == nullptr || ! control->getEnabledState())
        return;
    const auto block = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
    openModifierEditor (block, control->getParameterId(), withoutLineBreaks (control->getName()));
}

juce::String EffectEditorContent::modifierEditorTitle (juce::uint16 b, juce::uint16 p, juce::String name) const
{
    juce::String title ("Edit Modifier");
    juce::String blockName;
    if (! blockDisplayName (b, blockName))
        blockName.clear();
    if (name.isEmpty() && services.comm.effectManager != nullptr)
        services.comm.effectManager->getParameterDisplayName (b, p, false, services.layoutManager, name);
    if (blockName.isNotEmpty())
        title << ": " << blockName;
    if (name.isNotEmpty())
        title << " - " << name;
    return title;
}

void EffectEditorContent::openModifierEditor (juce::uint16 b, juce::uint16 p, juce::String name)
{
    // Nothing happens while the window has no modifier dialog.
    if (auto* dialog = host != nullptr ? host->getModifierDialog() : nullptr)
        dialog->openFor ((juce::uint8) identity.model, b, p, modifierEditorTitle (b, p, name));
}

void EffectEditorContent::setInMultiplePresets (VYXEffectParam* control, int channel)
{
    auto* dm = services.deviceManager;
    if (control == nullptr || dm == nullptr)
        return;

    // The value to spread is the one the editor read; one it has not read
    // yet would go to every preset as 0. It is asked for now.
    const auto block = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
    int current = 0;
    if (! dm->getBlockChannel (block, current))
        current = 0;
    ParamValue cached;
    if (services.comm.effectManager == nullptr
        || ! services.comm.effectManager->getParameterInfo (block, control->getParameterId(), current, cached))
    {
        requestParameterText (block, control->getParameterId());
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, "TQ5-Edit",
                                                       "The value of this control has not been read from the unit yet.\n"
                                                       "Please try again in a moment.");
        return;
    }

    // 1. The batch re-reads every chosen preset: what is not saved goes.
    if (statusValid && status.isEdited())
    {
        const int answer = platform::AlertService::get().askTitled (
            platform::AlertService::Icon::info, "TQ5-Edit",
            "Warning: If you use Set in Multiple Presets your unsaved changes will be discarded.\nDo you wish to continue?\n\n"
            "The current preset has unsaved changes.If you continue these will be lost.",
            { "OK", "Cancel" });
        if (answer != 0)
            return;
    }

    // 2. The value to spread: the cached one of the block's current channel.
    ParamChange change { block, control->getParameterId(), 9, 0.0f };
    if (dynamic_cast<VYXRotaryKnob*> (control) != nullptr || dynamic_cast<VYXSliderComponent*> (control) != nullptr)
        change = { block, control->getParameterId(), 82, cached.normalisedValue };
    else if (auto* toggle = dynamic_cast<QvToggleCtrl*> (control))
        change = { block, control->getParameterId(), 82, toggle->getToggleState() ? 1.0f : 0.0f };
    else if (auto* button = dynamic_cast<VYXToggleButton*> (control))
        change = { block, control->getParameterId(), 82, button->isOn() ? 1.0f : 0.0f };
    else if (dynamic_cast<QvDropDownCtrl*> (control) != nullptr || dynamic_cast<CabNumReadout*> (control) != nullptr)
        change = { block, control->getParameterId(), 9, (float) cached.intValue };
    else
        change = { block, control->getParameterId(), 9, cached.normalisedValue };

    // 3.-6. The setter waits for the names when the cached list is short.
    if (batchSetter == nullptr)
        batchSetter = std::make_unique<ParamBatchSetter> (dm, services.comm.settings, services.presetPicker);
    batchSetter->start (change, channel);
}

//==============================================================================
// The header's menus.

juce::String EffectEditorContent::clipboardHeaderText() const
{
    const auto* clip = host != nullptr ? host->getChannelClipboard() : nullptr;
    if (clip == nullptr)
        return "[Clipboard empty]";
    juce::String name;
    blockDisplayName (clip->getSourceBlockId(), name);
    return "[Clipboard: " + name + "-" + channelLetter (juce::jlimit (0, 25, (int) clip->getChannel())) + "]";
}

juce::PopupMenu EffectEditorContent::buildChannelMenu()
{
    juce::PopupMenu menu;
    BlockState state;
    const int c = services.deviceManager != nullptr && services.deviceManager->getBlockState (shownBlock, state)
                      ? (int) state.getChannelCount()
                      : 0;
    const int letters = c > 4 ? 6 : 4;

    const auto add = [this] (juce::PopupMenu& m, int id, const juce::String& text) {
        auto name = host != nullptr ? host->getCommandName (id) : juce::String();
        m.addItem (id, name.isNotEmpty() ? name : text, host == nullptr || host->isCommandAvailable (id));
    };

    if (c <= 4)
    {
        for (int i = 0; i < 4; ++i)
        {
            juce::String label;
            getChannelLabel (shownBlock, i, label);
            add (menu, CMD_CHANNEL_A + i, "Channel " + channelLetter (i) + (label.isNotEmpty() ? " (" + label + ")" : juce::String()));
        }
        menu.addSeparator();
    }
    add (menu, CMD_COPY_CHANNEL_TO_CLIPBOARD, "Copy Current Channel to Clipboard");
    add (menu, CMD_PASTE_CHANNEL_CLIPBOARD, "Paste Clipboard to Current Channel");
    menu.addSeparator();
    for (int from = 0; from < letters; ++from)
    {
        juce::PopupMenu sub;
        for (int to = 0; to < letters; ++to)
            if (to != from)
                add (sub, CMD_COPY_CHANNEL_A_TO_B + 6 * from + to - (to > from ? 1 : 0), "Channel " + channelLetter (to));
        menu.addSubMenu ("Copy Channel " + channelLetter (from) + " to", sub);
    }
    menu.addSeparator();
    add (menu, CMD_COPY_CHANNEL_TO_ALL, "Copy Current Channel to All Channels");
    menu.addSeparator();
    juce::PopupMenu scenes;
    add (scenes, CMD_BYPASS_ALL_SCENES, "Bypass");
    add (scenes, CMD_ENGAGE_ALL_SCENES, "Engage");
    scenes.addSeparator();
    for (int i = 0; i < letters; ++i)
        add (scenes, CMD_SET_ALL_SCENES_TO_A + i, "Set to " + channelLetter (i));
    menu.addSubMenu ("All Scenes", scenes);
    add (menu, CMD_RESET_CURRENT_CHANNEL, "Reset Current Channel");

    const bool fromTen = identityValid && firmwareMajor() >= 10;
    if (fromTen && effectTypeOfBlock (shownBlock) == ampType)
        add (menu, CMD_SOFT_RESET_AMP_CHANNEL, "Soft Reset Current Amp Channel");
    menu.addSeparator();
    menu.addSectionHeader (clipboardHeaderText());
    return menu;
}

juce::PopupMenu EffectEditorContent::buildLibraryMenu()
{
    juce::PopupMenu menu;
    const auto add = [this, &menu] (int id, const char* text) {
        menu.addItem (id, text, host == nullptr || host->isCommandAvailable (id));
    };
    add (CMD_LIBRARY_SAVE, "Save");
    add (CMD_LIBRARY_SAVE_AS, "Save As...");
    add (CMD_LIBRARY_RENAME, "Rename");
    add (CMD_LIBRARY_DELETE, "Delete");
    menu.addSeparator();
    add (CMD_LIBRARY_REFRESH, "Refresh Library");
    menu.addSeparator();
    add (CMD_LIBRARY_SHOW_FOLDER, "Show Folder");
    return menu;
}

juce::PopupMenu EffectEditorContent::buildBlockMenu()
{
    struct Entry
    {
        juce::String name;
        int block;
    };
    std::vector<Entry> entries;
    std::vector<std::pair<juce::uint16, juce::uint16>> grid;
    if (services.deviceManager != nullptr)
        services.deviceManager->getGridBlocks (grid);
    const auto before = [] (const Entry& a, const Entry& b) { return compareBlockListEntries (a.block, a.name, b.block, b.name); };
    for (const auto& [id, mask] : grid)
    {
        juce::ignoreUnused (mask);
        if (id == 0 || isShunt (id))
            continue;
        Entry e { {}, id };
        blockDisplayName (id, e.name);
        entries.insert (std::upper_bound (entries.begin(), entries.end(), e, before), e);
    }

    juce::PopupMenu menu;
    for (const auto& e : entries)
        menu.addItem ((e.block << 16) + selectEffectCommand, e.name, e.block != shownBlock);
    menu.addSeparator();
    menu.addItem ((2 << 16) + selectEffectCommand, "Controllers", shownBlock != 2);
    menu.addItem ((1 << 16) + selectEffectCommand, "Global", shownBlock != 1);
    return menu;
}

void EffectEditorContent::showHeaderMenu (juce::Component* label)
{
    if (label == nullptr || host == nullptr)
        return;
    juce::PopupMenu menu;
    if (label == labelChannelArrow.get())
        menu = buildChannelMenu();
    else if (label == labelBlockLibArrow.get())
        menu = buildLibraryMenu();
    else if (label == labelBlockArrow.get())
        menu = buildBlockMenu();
    else
        return;

    const int result = host->showPopupMenu (menu, label);
    if (result == 0)
        return;
    if (label != labelBlockArrow.get())
    {
        host->performCommand (result);
        return;
    }
    if ((result & 0xFFFF) != selectEffectCommand)
        return;
    // The block may have left the grid while the menu was open.
    const int h = (result >> 16) & 0xFFFF;
    bool present = h == 1 || h == 2;
    std::vector<std::pair<juce::uint16, juce::uint16>> grid;
    if (! present && services.deviceManager != nullptr)
    {
        services.deviceManager->getGridBlocks (grid);
        present = std::any_of (grid.begin(), grid.end(), [h] (const auto& e) { return e.first == h; });
    }
    if (present)
        host->performCommand ((h << 16) + selectEffectCommand);
}

//==============================================================================
// The header's change messages.

bool EffectEditorContent::handleHeaderChange (juce::ChangeBroadcaster* source)
{
    for (auto* arrow : { labelChannelArrow.get(), labelBlockArrow.get(), labelBlockLibArrow.get() })
        if (arrow != nullptr && source == arrow)
        {
            if (arrow->getChangeCode() == VYXLabelComponent::pressCode)
                showHeaderMenu (arrow);
            return true;
        }
    if (dropdownBlockLib != nullptr && source == dropdownBlockLib.get())
    {
        if (dropdownBlockLib->getChangeCode() == VYXPaintedDropDown::requestCode)
        {
            const int value = dropdownBlockLib->getRequestedValue();
            dropdownBlockLib->selectValue (value, false);
            updateLibraryLabelColour();
            if (host != nullptr)
                host->performCommand ((value << 16) + CMD_INSERT_LIBRARY_ITEM);
        }
        return true;
    }
    return false;
}
