// The fills of the memory manager's tabs against the simulated unit: what the
// device manager reads from the unit is what the cells show.
#include "manager/slots/SlotCellFill.h"

#include "ThreadSim.h"

#include "controls/TQ5ControlManager.h"
#include "skin/TQ5ImageDepot.h"

#include <gtest/gtest.h>

namespace
{
/** Badges for every resolution kind, as the skin gives them. */
struct Badges
{
    Badges()
    {
        // The first argument is the resolution number that a cell later carries as its badge
        // value; 0 gives the text "S".
        depot.setCabBadge (0, { "S", 0xFF808080, "Standard" });
        depot.setCabBadge (1, { "D", 0xFF9361E6, "Densiq" });
        depot.setCabBadge (2, { "P", 0xFFE69361, "Plenix" });
    }
    // Declared before controls, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse.
    TQ5ImageDepot depot;
    TQ5ControlManager controls { { nullptr, nullptr, nullptr, nullptr, nullptr, &depot } };
};
} // namespace

TEST (SlotCellFillOnSim, PresetCellsShowTheUnitsNamesAfterARefreshAndItsCurrentPreset)
{
    statetest::ThreadSim s;
    // The padding and the blank name below exercise the two rules of a cell's sub-text: it is
    // trimmed, and a name with nothing left is shown as "<EMPTY>".
    s.unit.setStoredPresetName (5, "   Spaced Lead   ");
    s.unit.setStoredPresetName (6, "");
    s.unit.frontPanelChangePreset (37);
    ASSERT_TRUE (s.connect());
    ASSERT_TRUE (s.manager.queueRefreshPresetNames());
    // Waits for the finished event and for the manager to go idle, so that no name is still on its
    // way when the cells are filled.
    ASSERT_TRUE (s.tickUntil ([&] { return s.countEvents (DME_REFRESH_PRESET_NAMES_FINISHED) == 1 && s.idle(); }, 60000));
    // The current preset number arrives apart from the names. Without this wait the fill could
    // return a number other than 37.
    ASSERT_TRUE (s.tickUntil ([&] { int n = -1; return s.manager.getCurrentPresetNumber (n) && n == 37; }, 10000));

    std::vector<int> reported;
    SlotFillServices services;
    services.deviceManager = &s.manager;
    services.onNameCountMismatch = [&] (int kind) { reported.push_back (kind); };
    ManageTabState tab;
    EXPECT_EQ (fillPresetCells (tab, services), 37);
    EXPECT_TRUE (reported.empty());
    ASSERT_EQ (tab.cells.size(), 512);
    for (int i = 0; i < 512; ++i)
    {
        // The expectation comes from the simulated unit itself, so all 512 cells are checked
        // without a list of factory names here.
        const auto stored = s.unit.getPresetName (i).trim();
        ASSERT_EQ (tab.cells[i]->subText, stored.isEmpty() ? juce::String ("<EMPTY>") : stored) << i;
        ASSERT_EQ (tab.cells[i]->id, i);
    }
    EXPECT_EQ (tab.cells[5]->subText, "Spaced Lead");
    EXPECT_EQ (tab.cells[6]->subText, "<EMPTY>");
    EXPECT_EQ (tab.cells[0]->text, "000 ");
    EXPECT_EQ (tab.cells[511]->text, "511 ");

    loadSlotsFromCells (tab, presetsTab);
    EXPECT_EQ (tab.slots.getNumItems(), 512);
    EXPECT_EQ (tab.slots.getItem (5)->name, "Spaced Lead");
    // -1 means that no slot is marked as changed: loading from the cells does not count as an
    // edit.
    EXPECT_EQ (tab.slots.firstChangedIndex(), -1);

    // This unit has neither a Plenix bank nor NAM slots: both tabs are empty,
    // and an empty NAM list is the length the unit reports.
    ManageTabState plenix, nam;
    fillCabCells (plenix, plenixCabsTab, services);
    fillNamCells (nam, services);
    EXPECT_TRUE (plenix.cells.isEmpty());
    EXPECT_TRUE (nam.cells.isEmpty());
    EXPECT_TRUE (reported.empty());
}

TEST (SlotCellFillOnSim, UserCabCellsCarryBadgesOnlyFromFirmwareThatReportsThem)
{
    // The version has to be compared by major number first: 12.0 has a smaller minor number than
    // 3.3 and still reports badges.
    const struct
    {
        int major, minor;
        bool badges;
    } cases[] = {
        { 3, 2, false },
        { 3, 3, true },
        { 12, 0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.major) + "." + juce::String (c.minor));
        statetest::ThreadSim s;
        // Set before connect, so that the manager meets this firmware version when it identifies
        // the unit. Each case has its own simulated unit for the same reason.
        s.unit.setFirmware (c.major, c.minor);
        s.unit.setCabinetName (2, 0, "Greenback 4x12");
        s.unit.setCabinetName (2, 9, "  Open Back  ");
        s.unit.setCabinetName (2, 10, "");
        ASSERT_TRUE (s.connect());

        // Has to outlive the fill, since services holds a plain pointer to its controls.
        Badges badges;
        SlotFillServices services;
        services.deviceManager = &s.manager;
        services.controls = &badges.controls;
        ManageTabState tab;
        EXPECT_EQ (fillCabCells (tab, userCabsTab, services), -1);
        ASSERT_EQ (tab.cells.size(), 1024);
        for (int i = 0; i < 1024; ++i)
        {
            const auto& cell = *tab.cells[i];
            // An id is bank * 1024 plus the place in the bank, so cell 0 of bank 2 has id 2048.
            ASSERT_EQ (cell.id, 2048 + i);
            const auto stored = s.unit.getCabinetName (2, i).trim();
            ASSERT_EQ (cell.subText, stored.isEmpty() ? juce::String ("<EMPTY>") : stored) << i;
            // Two conditions together: firmware that reports resolutions and a slot that holds a
            // cabinet. Cell 10 has a blank name and so has no badge on 3.3 either.
            ASSERT_EQ (cell.badge.shown, c.badges && cell.subText != "<EMPTY>") << i;
        }
        EXPECT_EQ (tab.cells[0]->text, "U1.0001  ");
        EXPECT_EQ (tab.cells[9]->subText, "Open Back");
        EXPECT_EQ (tab.cells[10]->subText, "<EMPTY>");
        if (c.badges)
        {
            EXPECT_EQ (tab.cells[0]->badge.text, "S");
            EXPECT_EQ (tab.cells[0]->badge.value, 0);
        }

        juce::StringArray points;
        for (const auto& p : tab.jumpPoints)
            points.add (p.label + "=" + juce::String (p.slotIndex));
        // Labels count from 1 and indices from 0, so U1.0256 points at cell 255. With a single
        // bank its last cell, 1023, is a point too.
        EXPECT_EQ (points, juce::StringArray ({ "U1.0001=0", "U1.0256=255", "U1.0512=511", "U1.0768=767", "U1.1024=1023" }));

        loadSlotsFromCells (tab, userCabsTab);
        // A slot takes its resolution from the badge shown on its cell; where no badge is shown it
        // is -1, which keeps "unknown" apart from resolution 0.
        EXPECT_EQ (tab.slots.getResolution (0), c.badges ? 0 : -1);
        EXPECT_EQ (tab.slots.getResolution (10), -1);
        EXPECT_EQ (tab.slots.getItem (9)->name, "Open Back");
    }
}
