/*
 * Fills the tabs' cells from a device manager that has no connection, so that names, banks and
 * slot counts can be set to lengths and orders a test chooses. Data goes from the manager through
 * a fill function into tab.cells and tab.jumpPoints, and from the cells through loadSlotsFromCells
 * into tab.slots, where edits are made. The cells keep the state before the edits, which is what a
 * revert goes back to. FillRig ties manager, colour table and mismatch callback together for most
 * of the fills.
 */
#include "manager/slots/SlotCellFill.h"

#include "settings/ColorAssignmentTable.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"

#include <gtest/gtest.h>

namespace
{
/** This unit's manager, identified (model 17, firmware 12.00), its preset
    names set directly. No transport: it never counts as connected. */
struct IdentifiedManager : TQ5DeviceManager
{
    // The base is built from servicesWith, which has to be static because no object exists yet at
    // that point. The identity is adopted in the body, once the base is complete.
    explicit IdentifiedManager (TQ5EffectManager& effects) : TQ5DeviceManager (servicesWith (effects))
    {
        DeviceInfo info;
        info.model = 17;
        info.firmwareMajor = 12;
        SystemInfo system;
        system.value2 = 1024;
        adoptIdentity (info, system);
    }

    static Services servicesWith (TQ5EffectManager& effects)
    {
        // Services not set here keep their defaults; the effect manager is passed by address and
        // has to outlive this object.
        Services s;
        s.effectManager = &effects;
        return s;
    }
};

/** A unit with two user-cab banks, ids 5 and 2 in that order, and NAM slots. */
struct TwoBankManager : IdentifiedManager
{
    using IdentifiedManager::IdentifiedManager;

    void listWritableCabinetBanks (bool withUser, bool, bool, juce::Array<int>& list) const override
    {
        // The ids are out of numeric order on purpose of the tests: a fill that sorted the banks,
        // or took the id for the position, would give other labels.
        if (withUser)
            list.addArray ({ 5, 2 });
    }

    int getCabinetBank (int bank, juce::StringArray& names, juce::Array<int>& codes, juce::Array<int>& numbers) const override
    {
        // Appends to the three arrays without clearing them. Entry 1 of each bank is an empty
        // slot, and numbers carry the bank id: entry 0 of bank 5 is 5120.
        for (int i = 0; i < 1024; ++i)
        {
            names.add (i == 1 ? juce::String ("<EMPTY>") : "Bank " + juce::String (bank) + " cab " + juce::String (i));
            codes.add (0);
            numbers.add (bank * 1024 + i);
        }
        return 1024;
    }

    void getNamModels (std::vector<NamModelRecord>& list) override { list = namModels; }
    // Independent of namModels.size(), so a test can make the reported slot count and the length
    // of the list disagree.
    int getNumNamSlots() override { return namSlots; }

    std::vector<NamModelRecord> namModels;
    int namSlots = 0;
};

// Copies the characters without a terminator and without a length check, so both texts have to fit
// their fields. What follows them is what cleared() left, and an empty string copies nothing.
NamModelRecord namModel (const char* name, const char* gearType)
{
    auto r = NamModelRecord::cleared();
    std::memcpy (r.text (NamModelRecord::name), name, std::strlen (name));
    std::memcpy (r.text (NamModelRecord::gearType), gearType, std::strlen (gearType));
    return r;
}

juce::StringArray numberedNames (int count)
{
    juce::StringArray names;
    // The spaces around each name are there to be trimmed: "  Preset 3 " has to appear in the
    // cell, and be looked up in the colour table, as "Preset 3".
    for (int i = 0; i < count; ++i)
        names.add ("  Preset " + juce::String (i) + " ");
    return names;
}

struct FillRig
{
    // Has to come before manager, which is constructed with a reference to it.
    TQ5EffectManager effects;
    TwoBankManager manager { effects };
    ColorAssignmentTable colours;
    std::vector<int> reported;
    // The result points into this rig and its callback captures this, so the rig has to stay
    // alive, and in place, while the services are used.
    SlotFillServices services()
    {
        SlotFillServices s;
        s.deviceManager = &manager;
        s.colours = &colours;
        s.onNameCountMismatch = [this] (int kind) { reported.push_back (kind); };
        return s;
    }
};
} // namespace

TEST (SlotCellFill, PresetListsOfAnyLengthAreShownAndOnlyAWrongLengthIsReported)
{
    // The expected length is 512. A shorter, empty or longer list is reported once with kind 0,
    // and is still shown in full: 513 names give 513 cells.
    const struct
    {
        int names;
        std::vector<int> reported;
    } cases[] = {
        { 512, {} },
        { 500, { 0 } },
        { 0, { 0 } },
        { 513, { 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.names);
        FillRig rig;
        rig.manager.setCachedPresetNames (numberedNames (c.names));
        ManageTabState tab;
        // Leftovers from an earlier fill. Both have to be gone afterwards, also when the new list
        // is empty.
        tab.jumpPoints.add ({ "old", 3 });
        tab.cells.add (new SLC_ITEM());
        EXPECT_EQ (fillPresetCells (tab, rig.services()), -1);   // no status read yet
        EXPECT_EQ (rig.reported, c.reported);
        ASSERT_EQ (tab.cells.size(), c.names);
        EXPECT_TRUE (tab.jumpPoints.isEmpty());
        loadSlotsFromCells (tab, presetsTab);
        EXPECT_EQ (tab.slots.getNumItems(), c.names);
        EXPECT_EQ (tab.slots.getKind(), (int) presetsTab);
        // With no cells getLast returns null, so there is no last cell to look at.
        if (c.names == 0)
            continue;
        const auto& last = *tab.cells.getLast();
        EXPECT_EQ (last.id, c.names - 1);
        EXPECT_EQ (last.subText, "Preset " + juce::String (c.names - 1));
    }
}

TEST (SlotCellFill, PresetCellsCarryTheDisplayOffsetRenameRulesAndColours)
{
    FillRig rig;
    auto names = numberedNames (512);
    // A name of spaces only is empty once trimmed, so cell 7 below reads "<EMPTY>".
    names.set (7, "   ");
    rig.manager.setCachedPresetNames (names);
    rig.colours.setColor (0, "Preset 3", 0xFF336699);
    rig.colours.setColor (11, "Preset 4", 0xFF112233);   // a cabinet colour, not a preset's
    auto services = rig.services();
    // The offset moves the displayed number and nothing else: cell 3 reads "004 " while its id,
    // which addresses the slot, stays 3.
    services.presetNumberOffset = 1;
    ManageTabState tab;
    fillPresetCells (tab, services);
    ASSERT_EQ (tab.cells.size(), 512);

    const auto& cell = *tab.cells[3];
    EXPECT_EQ (cell.text, "004 ");
    EXPECT_EQ (cell.subText, "Preset 3");
    EXPECT_EQ (cell.id, 3);
    EXPECT_TRUE (cell.renamable);
    EXPECT_TRUE (cell.hasRenameRestrictions);
    EXPECT_EQ (cell.renameMaxLength, 31);
    // The printable ASCII characters in code order: space is 32 and '~' is 126, which makes 126 -
    // 32 + 1 = 95.
    EXPECT_EQ (cell.renameAllowedChars.length(), 95);
    EXPECT_EQ (cell.renameAllowedChars[0], (juce::juce_wchar) ' ');
    EXPECT_EQ (cell.renameAllowedChars[94], (juce::juce_wchar) '~');
    EXPECT_TRUE (cell.dragDropEnabled && cell.dropKind1Allowed && cell.dropKind2Allowed && cell.dropKind3Allowed);
    EXPECT_TRUE (cell.textBackground);
    EXPECT_EQ (cell.textBackgroundColour.getARGB(), 0xFF336699u);
    // The table has a colour for "Preset 4", but under kind 11; preset cells look theirs up under
    // kind 0, so this cell stays uncoloured.
    EXPECT_EQ (tab.cells[4]->textBackgroundColour.getARGB(), 0u);
    EXPECT_EQ (tab.cells[7]->subText, "<EMPTY>");
    EXPECT_EQ (tab.cells[0]->text, "001 ");
    EXPECT_EQ (tab.cells[511]->text, "512 ");
}

TEST (SlotCellFill, TwoUserBanksAreNumberedByPositionAndIdentifiedByBankId)
{
    FillRig rig;
    rig.colours.setColor (11, "Bank 2 cab 0", 0xFF00FF00);
    ManageTabState tab;
    EXPECT_EQ (fillCabCells (tab, userCabsTab, rig.services()), -1);
    ASSERT_EQ (tab.cells.size(), 2048);

    EXPECT_EQ (tab.cells[0]->text, "U1.0001  ");
    // Text and id come from different numbers: the first listed bank is U1 by position, but its id
    // 5 gives 5 * 1024 = 5120. The second, U2, has bank id 2 and so starts at 2048, below the
    // first.
    EXPECT_EQ (tab.cells[0]->id, 5 * 1024);
    EXPECT_EQ (tab.cells[1023]->text, "U1.1024  ");
    const auto& second = *tab.cells[1024];
    EXPECT_EQ (second.text, "U2.0001  ");
    EXPECT_EQ (second.id, 2048);
    EXPECT_EQ (second.subText, "Bank 2 cab 0");
    EXPECT_EQ (second.textBackgroundColour.getARGB(), 0xFF00FF00u);
    EXPECT_EQ (tab.cells[2047]->id, 2048 + 1023);
    // Not connected: the resolutions are not known, so no cell has a badge.
    for (const auto* cell : tab.cells)
        ASSERT_FALSE (cell->badge.shown) << cell->id;

    juce::StringArray labels;
    for (const auto& p : tab.jumpPoints)
        labels.add (p.label + "=" + juce::String (p.slotIndex));
    // U1.1024 is not a point here, because U2.0001 follows directly after it; the last bank alone
    // ends with one. Indices run on across banks: U2.0256 is 1024 + 255 = 1279.
    EXPECT_EQ (labels, juce::StringArray ({ "U1.0001=0", "U1.0256=255", "U1.0512=511", "U1.0768=767", "U2.0001=1024",
                                            "U2.0256=1279", "U2.0512=1535", "U2.0768=1791", "U2.1024=2047" }));

    // This unit has no Plenix bank: the Plenix tab is empty, without jump points.
    ManageTabState plenix;
    plenix.jumpPoints.add ({ "old", 1 });
    EXPECT_EQ (fillCabCells (plenix, plenixCabsTab, rig.services()), -1);
    EXPECT_TRUE (plenix.cells.isEmpty());
    EXPECT_TRUE (plenix.jumpPoints.isEmpty());
}

TEST (SlotCellFill, NamCellsGetTheirSubItemsAndAWrongLengthIsReported)
{
    FillRig rig;
    // Three records for four slots: a model with padded texts, one named "<EMPTY>" and one without
    // a name. The last two both count as holding no model, although they have a gear type.
    rig.manager.namModels = { namModel ("Plexi Crunch ", "  amp "), namModel ("<EMPTY>", "cab"), namModel ("", "pedal") };
    rig.manager.namSlots = 4;
    rig.colours.setColor (60, "Plexi Crunch", 0xFFAA0000);
    ManageTabState tab;
    EXPECT_EQ (fillNamCells (tab, rig.services()), -1);
    // NAM mismatches are reported as kind 4, where the preset list uses 0.
    EXPECT_EQ (rig.reported, std::vector<int> ({ 4 }));
    ASSERT_EQ (tab.cells.size(), 3);
    EXPECT_EQ (tab.cells[0]->text, "1 ");
    EXPECT_EQ (tab.cells[0]->subText, "Plexi Crunch");
    EXPECT_EQ (tab.cells[0]->textBackgroundColour.getARGB(), 0xFFAA0000u);
    EXPECT_EQ (tab.cells[2]->id, 2);
    const char* texts[] = { "amp", "", "" };   // no text for a slot without a model
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ (tab.cells[i]->subItems.size(), 2u) << i;
        EXPECT_EQ (tab.cells[i]->subItems[0].text, texts[i]) << i;
        EXPECT_TRUE (tab.cells[i]->subItems[1].text.isEmpty()) << i;
    }

    // The hook lays the sub-items out instead, told whether a model is held.
    std::vector<std::pair<juce::String, bool>> seen;
    auto services = rig.services();
    // The hook replaces the default layout, so it gets the text as stored, "  amp " with its
    // spaces, and the gear type even of slots without a model. Trimming and hiding are then its
    // own task.
    services.layoutNamCellTexts = [&] (SLC_ITEM& cell, const juce::String& text, bool holdsModel)
    {
        seen.emplace_back (text, holdsModel);
        cell.subItems[1].text = "icons";
    };
    // Now equal to the number of records, so the second fill must report nothing; the list is
    // cleared first to show that.
    rig.manager.namSlots = 3;
    rig.reported.clear();
    fillNamCells (tab, services);
    EXPECT_TRUE (rig.reported.empty());
    EXPECT_EQ (seen, (std::vector<std::pair<juce::String, bool>> { { "  amp ", true }, { "cab", false }, { "pedal", false } }));
    EXPECT_EQ (tab.cells[1]->subItems[1].text, "icons");
}

TEST (SlotCellFill, SlotsTakeNameColourAndBadgeFromTheCellsAndRevertToThem)
{
    ManageTabState tab;
    const struct
    {
        const char* name;
        juce::uint32 colour;
        bool badge;
        int kind;
        int resolution;
    } cells[] = {
        { "  Greenback  ", 0xFF00FF00, true, 1, 1 },
        { "<EMPTY>", 0, false, 2, -1 },   // a kind without a shown badge is no badge
        { "Room", 0xFF0000FF, true, 0, 0 },
    };
    for (const auto& c : cells)
    {
        auto* cell = tab.cells.add (new SLC_ITEM());
        cell->subText = c.name;
        cell->textBackground = c.colour != 0;
        cell->textBackgroundColour = juce::Colour (c.colour);
        cell->badge.shown = c.badge;
        cell->badge.value = c.kind;
    }
    // An older slot list of another length, with an edit in it. Loading has to replace it whole,
    // not merge into it.
    tab.slots.reset (1, 9);
    tab.slots.setName (0, "stale", true);
    loadSlotsFromCells (tab, userCabsTab);
    ASSERT_EQ (tab.slots.getNumItems(), 3);
    EXPECT_EQ (tab.slots.getKind(), (int) userCabsTab);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        const auto& item = *tab.slots.getItem (i);
        EXPECT_EQ (item.name, juce::String (cells[i].name).trim());
        EXPECT_EQ (item.hasColour, cells[i].colour != 0);
        EXPECT_EQ (item.colour, cells[i].colour);
        // The resolution comes from badge.value while the badge is shown: row 0 gives 1, and row 1
        // gives -1 although its value is 2.
        EXPECT_EQ (item.resolution, cells[i].resolution);
        EXPECT_EQ (item.flags, 0u);
    }

    // Edits, then a revert of one slot: that slot is as the cell shows it, unmarked.
    tab.slots.setName (0, "Renamed", true);
    tab.slots.setColour (0, false, 0);
    tab.slots.setResolution (0, 2);
    juce::MemoryBlock data ("xy", 2);
    tab.slots.setData (0, data, true);
    tab.slots.clearSlot (2);
    ASSERT_TRUE (revertSlotFromCell (tab, 0));
    const auto& item = *tab.slots.getItem (0);
    EXPECT_EQ (item.name, "Greenback");
    EXPECT_TRUE (item.hasColour);
    EXPECT_EQ (item.colour, 0xFF00FF00u);
    EXPECT_EQ (item.resolution, 1);
    EXPECT_EQ (item.flags, 0u);
    // Cells hold no slot data, so reverting means dropping the data, not restoring it.
    EXPECT_FALSE (tab.slots.hasData (0));
    EXPECT_EQ (tab.slots.firstChangedIndex(), 2);   // the other edit stays
    // Three cells have indices 0 to 2. An index past either end is refused with false.
    EXPECT_FALSE (revertSlotFromCell (tab, 3));
    EXPECT_FALSE (revertSlotFromCell (tab, -1));
}

TEST (SlotCellFill, FreeCellsDropsOneTabsOrEveryTabsCells)
{
    ManageTabStates tabs;
    for (auto& tab : tabs)
        tab.cells.add (new SLC_ITEM());
    // The overload for one tab; the one for the whole set, called below, also has to cope with tab
    // 1 being empty already.
    freeCells (tabs[1]);
    EXPECT_TRUE (tabs[1].cells.isEmpty());
    EXPECT_EQ (tabs[0].cells.size(), 1);
    freeCells (tabs);
    for (auto& tab : tabs)
        EXPECT_TRUE (tab.cells.isEmpty());
}

TEST (SlotCellFill, WithoutADeviceManagerEveryTabIsEmpty)
{
    ManageTabState tab;
    tab.cells.add (new SLC_ITEM());
    tab.jumpPoints.add ({ "old", 0 });
    // No device manager is set. Each fill still clears what the tab held before it returns -1, so
    // old cells cannot be taken for the unit's present contents.
    const SlotFillServices none;
    EXPECT_EQ (fillPresetCells (tab, none), -1);
    EXPECT_EQ (fillCabCells (tab, userCabsTab, none), -1);
    EXPECT_EQ (fillNamCells (tab, none), -1);
    EXPECT_TRUE (tab.cells.isEmpty());
    EXPECT_TRUE (tab.jumpPoints.isEmpty());
}

TEST (SlotCellFill, PendingOperationResetsToNoOperation)
{
    ManageTabState tab;
    EXPECT_FALSE (tab.pending.active);
    EXPECT_EQ (tab.pending.target, -1);
    // Every field checked below is first moved off its default, so a field that reset() left out
    // would show.
    tab.pending.active = true;
    tab.pending.kind = PendingSlotOperationKind::DropMove;
    tab.pending.readList.add (3);
    tab.pending.sources.add (4);
    tab.pending.target = 9;
    tab.pending.reset();
    EXPECT_FALSE (tab.pending.active);
    EXPECT_EQ (tab.pending.kind, PendingSlotOperationKind::None);
    EXPECT_TRUE (tab.pending.readList.isEmpty());
    EXPECT_TRUE (tab.pending.sources.isEmpty());
    EXPECT_EQ (tab.pending.target, -1);
}
