// The effect editor's cabinet page in the main window with the application's
// panels, against the simulated unit on a pty on a manual clock: the Cab
// block selected on the grid shows, in each cabinet's name label, the name
// of the user cabinet its slot plays as the device manager's names list
// holds it.

#include "AppWindowSim.h"

#include "app/MainContentComponent.h"
#include "controls/CabNameLabel.h"
#include "editor/EffectEditorContent.h"
#include "grid/unit/GridUnitContent.h"
#include "model/grid/GridRouting.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "support/CabBlock.h"

using windowtest::AppWindowSim;

namespace
{
constexpr int userBank = 2;

struct CabinetPageSim : AppWindowSim
{
    void SetUp() override
    {
        AppWindowSim::SetUp();
        // Cabinet 1 plays user slot 2 (the unit's own "Cab 2-2"), cabinet 2
        // user slot 5, empty until the test loads a cabinet into it.
        unit.frontPanelClearGrid();
        unit.frontPanelSetGridCell (grid::positionOf (1, 1), (juce::uint16) ID_CAB1, 0);
        unit.frontPanelSetParameter (ID_CAB1, 0, (float) userBank);
        unit.frontPanelSetParameter (ID_CAB1, 4, 1.0f);
        unit.frontPanelSetParameter (ID_CAB1, 1, (float) userBank);
        unit.frontPanelSetParameter (ID_CAB1, 5, 4.0f);
        buildPanels();
    }

    GridUnitContent* grid() const
    {
        return dynamic_cast<GridUnitContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::grid));
    }
    EffectEditorContent* editor() const
    {
        return dynamic_cast<EffectEditorContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::effectEditor));
    }

    CabNameLabel* nameLabel (juce::uint16 parameter) const
    {
        for (auto* control : editor()->getPageControls())
            if (auto* label = dynamic_cast<CabNameLabel*> (control); label != nullptr && label->getParameterId() == parameter)
                return label;
        return nullptr;
    }
};
} // namespace

TEST_F (CabinetPageSim, EachCabinetsNameLabelShowsTheUserCabinetItsSlotPlays)
{
    ASSERT_TRUE (connectAndInitialise());
    ASSERT_TRUE (manager->importUserCab (userBank, 4, testsupport::cabBlock ("Studio 412")));
    ASSERT_TRUE (settle());
    ASSERT_TRUE (manager->queueRefreshCabinetNames (false));
    ASSERT_TRUE (settle());

    ASSERT_TRUE (tickUntil ([&] { return grid()->getBlockIdAt (1, 1) == ID_CAB1; }));
    grid()->selectCellAt (1, 1);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == ID_CAB1 && editor()->getShownPage() != nullptr; }));

    struct Case
    {
        juce::uint16 label;
        int slot;
        const char* name;
    };
    const Case cases[] = {
        { 0xFF02, 1, "Cab 2-2" },
        { 0xFF03, 4, "Studio 412" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::String held;
        int kind = 0;
        ASSERT_TRUE (manager->getCabinetName (userBank, c.slot, held, kind));
        ASSERT_EQ (held, c.name);

        auto* label = nameLabel (c.label);
        ASSERT_NE (label, nullptr);
        EXPECT_TRUE (tickUntil ([&] { return label->getText() == held; }))
            << "shows " << label->getText() << " for bank " << label->getCabBank() << ", number " << label->getCabNumber();
    }
}
