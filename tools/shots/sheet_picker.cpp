// The searchable picker window over the main content: the preset list of
// the simulated unit (plain, in foot-controller banks, sorted, searched),
// the cabinet picker with its bank drop-down and badges, the colour menus,
// a multi-selection, save mode, the notice title, an empty result and
// highlight mode.
#include "MenuShots.h"
#include "ShotSheet.h"
#include "app/MainContentComponent.h"
#include "app/commands/PresetCommandHandlers.h"
#include "settings/TrevGlobalConfiguration.h"
#include "manager/picker/PickerWindowComponent.h"
#include "sim/SimUnitSupport.h"
#include "skin/TQ5ImageDepot.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// Photographs one picker window, shared by all the states, over the real main content. PickerStage
// owns both; the preset states go through openPresets, which puts the picker back to a known
// start, and the state functions then change it and save the content with the picker on top.
// Between steps pump runs the message loop for a few milliseconds, so that posted work is done
// before a picture. The states run in a fixed order, with highlight mode last, because nothing
// here switches it off again.
void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

/** The main content (its skin sections read into the depot) with the shared picker over it. */
struct PickerStage
{
    explicit PickerStage (SkinManager& skin)
    {
        // An offset of 1 makes the first preset read 001. The 5 below matches the banks of five in
        // the "KP Banks" picture.
        settings.commSettings.presetNumberOffset = 1;
        settings.defaultAllBanks = true;
        settings.unitCommand67Value = 5;
        MainContentComponent::Managers m;
        m.settings = &settings;
        m.imageDepot = &depot;
        m.skinManager = &skin;
        // Built before the picker because it fills the image depot, which the picker is given too.
        content = std::make_unique<MainContentComponent> (nullptr, m);
        content->setSize (1280, 932);
        PickerWindowComponent::Services s;
        s.skin = &skin;
        s.settings = &settings;
        s.imageDepot = &depot;
        s.ctrlHeld = [] { return false; };
        picker = std::make_unique<PickerWindowComponent> (s, 1280, 932, "PickerWindow");
        // Added hidden and not owned by the content; showPicker brings it up.
        content->addChildComponent (*picker);
    }

    // Replaces the previous search text, so calls do not add up. If the search field is missing or
    // of another type, nothing is typed and only the wait remains.
    void search (const juce::String& text)
    {
        // Typed and committed with Return, as a user searches.
        if (auto* field = dynamic_cast<TolmFxReadout*> (picker->findWidget ("editSearch")))
        {
            field->showTextEditor();
            if (auto* editor = field->getCurrentTextEditor())
            {
                // Set without a change notification; the Return key below is what commits the
                // text.
                editor->setText (text, false);
                editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            }
        }
        pump (30);
    }

    // Settings and depot come first because the content and the picker keep pointers to them;
    // members are destroyed in reverse, so the picker goes before the content it sits in.
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ImageDepot depot;
    std::unique_ptr<MainContentComponent> content;
    std::unique_ptr<PickerWindowComponent> picker;
};

// Builds the list for 512 presets; current is an index from 0, so 2 stands for the preset shown as
// 003.
std::vector<SLC_ITEM> simPresets (int current)
{
    juce::StringArray names;
    for (int i = 0; i < 512; ++i)
        names.add (sim::unit::presetDefaultName (i));
    return PresetCommandHandlers::buildPresetItems (names, 512, current, true);
}

void openPresets (PickerStage& stage, bool kpBanks, bool sortAlpha)
{
    // Every opening starts from the picker's defaults, as after a caller hid it.
    auto& p = *stage.picker;
    // Hidden even when it is already hidden, so a state does not depend on how the one before it
    // ended.
    p.hidePicker();
    p.showPicker (nullptr, simPresets (2), {}, 2, true, {});
    // Both buttons are set on every opening, also to off; otherwise the banks or the sorting of an
    // earlier state could carry over.
    p.setSortAlphaButton (true, sortAlpha);
    p.setKpBankButton (true, kpBanks);
    // 0 is the group under which the preset colours are stored; the cabinets use 1.
    p.setColourAssignment (true, 0);
    pump (20);
}

void presetStates (ShotContext& shots, PickerStage& stage)
{
    // Colours are stored with the preset's name, and before the first opening, so the list finds
    // them when it is built. They stay in the settings for all later preset states.
    stage.settings.colourAssignments.setColor (0, "Sim Preset 3", 0xFF30A46C);
    stage.settings.colourAssignments.setColor (0, "Sim Preset 6", 0xFFE5484D);

    openPresets (stage, false, false);
    shots.save ("picker-presets", *stage.content,
                "Picker: the simulated unit's 512 presets, numbers from 001, quick-jump row, the edited current preset selected, two with colours");
    openPresets (stage, true, false);
    shots.save ("picker-presets-kp-banks", *stage.content, "Picker: \"KP Banks\" on, banks of 5: 20 rows per column, alternate banks striped");
    openPresets (stage, false, true);
    shots.save ("picker-presets-sort-az", *stage.content, "Picker: \"Sort A-Z\" on: named presets first, <EMPTY> last; \"KP Banks\" disabled");
    openPresets (stage, false, false);
    // Typed in lower case although the names read "Sim Preset", so the picture also shows that
    // case does not matter.
    stage.search ("sim preset");
    shots.save ("picker-presets-search", *stage.content, "Picker: the search \"sim preset\" leaves the eight named presets");
    // Follows without reopening the picker: the new text takes the place of the old search.
    stage.search ("zzz");
    shots.save ("picker-empty-result", *stage.content, "Picker: a search that matches nothing: the status line says \"Nothing selected\"");

    openPresets (stage, false, false);
    stage.picker->enableMultipleSelection();
    auto* list = stage.picker->getList();
    // Cell 2 is also the current preset, so the selection is these three cells and not four.
    for (int i : { 2, 3, 5 })
        list->setCellSelected (i, true, false, false);
    // The status line is refreshed by hand once all the cells are set, so that it counts all
    // three.
    stage.picker->updateStatusLabel();
    shots.save ("picker-multi-select", *stage.content, "Picker: three cells selected for colour assignment: \"3 items selected\"");

    openPresets (stage, false, false);
    stage.picker->setSaveCancelVisible (true);
    stage.picker->setManageButtonVisible (false);
    stage.picker->setListTitle ("Save a Copy to...");
    // Moves the selection to the tenth preset, away from the edited one at index 2, as a target
    // for the copy.
    stage.picker->setCurrentValue (9);
    shots.save ("picker-save-mode", *stage.content, "Picker: save mode: Save and Cancel instead of Manage");

    openPresets (stage, false, false);
    stage.picker->showNotice (true, "Select the preset to copy the block to:");
    shots.save ("picker-notice", *stage.content, "Picker: a notice title in place of the quick-jump row");
    stage.picker->hidePicker();
}

void cabinetState (ShotContext& shots, PickerStage& stage)
{
    // Each row gives a bank's name, the prefix of its numbers, its size and its index. The index
    // also decides the ids and the padding below.
    const struct { const char* name; const char* prefix; int count; int bank; } banks[] = {
        { "Factory 1", "F1.", 1024, 0 }, { "Factory 2", "F2.", 1024, 1 }, { "User 1", "U.", 128, 2 },
    };
    std::vector<SLC_ITEM> items;
    std::vector<PickerBank> pickerBanks;
    for (const auto& b : banks)
    {
        pickerBanks.push_back ({ b.name, b.count });
        for (int i = 0; i < b.count; ++i)
        {
            SLC_ITEM item;
            // Ids leave 1024 places per bank, so they never overlap: the first cabinet of Factory
            // 2 is 1024 and the first of User 1 is 2048. A bank with more entries would run into
            // the next.
            item.id = b.bank * 1024 + i;
            // Factory numbers are padded to four digits, "F1.0001"; user numbers are not padded,
            // "U.1".
            item.text = juce::String (b.prefix) + juce::String (i + 1).paddedLeft ('0', b.bank < 2 ? 4 : 1) + "  ";
            item.textJustification = juce::Justification::centred;
            item.subText = b.bank < 2 ? "4x12 Vintage " + juce::String (i + 1) : juce::String (i < 6 ? "My IR " + juce::String (i + 1) : "<EMPTY>");
            // Spreads two kinds of badge over the list: 3, 10 and 17 get kind 1, while 5 and 16
            // get kind 2. Where both tests hold, as at 38, kind 1 wins.
            const int kind = i % 7 == 3 ? 1 : (i % 11 == 5 ? 2 : 0);
            // Kind 0 is never looked up, and an unknown badge or one without a letter leaves the
            // item without a badge.
            if (const auto* badge = kind != 0 ? stage.depot.getCabBadge (kind) : nullptr; badge != nullptr && badge->letter.isNotEmpty())
            {
                item.badge.shown = true;
                item.badge.text = badge->letter;
                item.badge.colour = juce::Colour (badge->colour);
                item.badge.accessibleText = badge->word;
                item.badge.value = kind;
            }
            items.push_back (std::move (item));
        }
    }
    // Off for this state only, so that the picker opens on the bank of the cabinet in use instead
    // of all banks. It is put back below because the preset states share these settings.
    stage.settings.defaultAllBanks = false;
    auto& p = *stage.picker;
    p.showPicker (nullptr, items, pickerBanks, 3, false, {});
    p.setCurrentValue (3);
    p.setColourAssignment (true, 1);
    p.setSearchPlaceholder ("Search cabs");
    p.setListTitle ("Cabs");
    pump (20);
    // Repeated after the wait, so the selection stands whatever the message loop has done in
    // between.
    p.setCurrentValue (3);
    shots.save ("picker-cabinets", *stage.content,
                "Cabinet picker: the bank drop-down on Factory 1 (the bank of the cabinet in use), resolution badges, the description in the status line");
    stage.settings.defaultAllBanks = true;
    p.hidePicker();
}

void menusAndHighlight (ShotContext& shots, PickerStage& stage)
{
    openPresets (stage, false, false);
    menushots::saveMenu (shots, stage.picker->buildPaletteMenu (1), "picker-colour-filter-menu",
                         "Picker: the colour-filter menu (the skin's palette)", &shots.look());
    menushots::saveMenu (shots, stage.picker->buildAssignColourMenu(), "picker-assign-colour-menu",
                         "Picker: the list's context menu with its \"Assign Color\" submenu", &shots.look());
    // The same builder as for the filter menu, with another argument, so a change to the palette
    // shows in both pictures.
    menushots::saveMenu (shots, stage.picker->buildPaletteMenu (1317), "picker-assign-colour-submenu",
                         "Picker: the \"Assign Color\" submenu's colours", &shots.look());
    stage.picker->hidePicker();

    // Switched on while the picker is hidden, before the list is opened and searched.
    stage.picker->useHighlightMode();
    openPresets (stage, false, false);
    stage.search ("preset 4");
    shots.save ("picker-highlight-mode", *stage.content, "Picker: highlight mode: the search marks \"Sim Preset 4\" and removes no row");
    stage.picker->hidePicker();
}

void pickerSheet (ShotContext& shots)
{
    // One stage for all three groups, so settings changed in one are still in force in the next
    // unless they are put back.
    PickerStage stage (shots.skin());
    presetStates (shots, stage);
    cabinetState (shots, stage);
    menusAndHighlight (shots, stage);
}

ShotSheet sheet ("picker: the searchable picker window and its states", pickerSheet);
} // namespace
