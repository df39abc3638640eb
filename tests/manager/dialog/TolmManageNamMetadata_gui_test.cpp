// The NAM tab's metadata panel and the gear texts and icons of its cells, on
// the desktop so that the keyboard focus decides which list the panel follows.
#include "ManageDialogRig.h"

#include "files/nam/NamModel.h"
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/BrowserListComponent.h"
#include "manager/browser/BrowserTestFiles.h"
#include "skin/TQ5ImageDepot.h"
#include "support/MessageLoop.h"
#include "widgets/list/ScrollableListCell.h"

#include <gtest/gtest.h>

using namespace managetest;

namespace
{
// The dialog and the scan dialog are given plain pointers to other members of the fixture, so
// those members have to outlive both; SetUp builds the two after the rest is ready and TearDown
// drops them first.
struct NamPanelOnDesktop : ::testing::Test
{
    void SetUp() override
    {
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        const auto text = fixtureSkin (80, true, true)
                              .replace ("</SKIN>", "<BrowserList><Widget name=\"list\" viewportRect=\"0,44,336,642\" "
                                                   "cellHeight=\"26\" cellWdith=\"300\" columnWidthSpacer=\"20\"/>"
                                                   "</BrowserList></SKIN>");
        skin.loadFromXmlData ({ text.toRawUTF8(), text.getNumBytesAsUTF8() }, 2.0);
        // The shape drawn does not matter: cellTexts only tells a null icon from a set one, so
        // each gear key just needs some drawable.
        for (const char* key : { "namGearAmp", "namGearCab", "namGearPedal", "namGearModel" })
        {
            auto icon = std::make_unique<juce::DrawableRectangle>();
            icon->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 10, 10)));
            depot.setDrawable (key, std::move (icon));
        }
        manager.setNamModels (manager.namModels);
        settings.promptManagerLoad = false;
        scanDialog = std::make_unique<BrowserChooserDlg> (&language, &settings, &skin);
        TolmManageDialog::Services s;
        s.deviceManager = &manager;
        s.skin = &skin;
        s.settings = &settings;
        s.imageDepot = &depot;
        s.browserChooser = scanDialog.get();
        dialog = std::make_unique<TQ5TolmManageDialog> (s);
        host.setSize (1280, 932);
        host.addToDesktop (0);
        host.setVisible (true);
        host.addAndMakeVisible (*dialog);
        dialog->openTab (&listener, namModelsTab);
        // A fatal failure in SetUp keeps the test body from running, so panel() can dereference
        // the pointer without a check of its own.
        ASSERT_NE (dialog->getNamMetadataPanel(), nullptr);
    }

    void TearDown() override
    {
        // The dialog goes before the scan dialog it points to, and while host, its parent, still
        // exists; left to the members' own destruction, host would go first, as it is declared
        // last.
        dialog.reset();
        scanDialog.reset();
    }

    BrowserListComponent& pane() { return *dynamic_cast<BrowserListComponent*> (dialog->getBrowserPane()); }
    VyxScrollableListCtrl& list() { return *dialog->getDeviceList(); }
    NamMetadataInfo& panel() { return *dialog->getNamMetadataPanel(); }

    // Moves the focus and lets one tick bring the panel up to date with it. A child of c holding
    // the focus counts too. If the focus does not arrive in 5 seconds the ASSERT leaves this
    // helper before the tick, but the calling test goes on.
    void focus (juce::Component& c)
    {
        c.grabKeyboardFocus();
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return c.hasKeyboardFocus (true); }, 5000)) << c.getName();
        dialog->tick();
    }

    void selectSlot (int slot)
    {
        list().setCellSelected (-1, false, true, false);
        list().setCellSelected (slot, true, true, false);
    }

    /** The cell's gear text and which of its three icon places hold a picture ("G3": the generic one over all three). */
    std::pair<juce::String, juce::String> cellTexts (const SLC_ITEM& item)
    {
        // A cell without the two sub-items gives a pair that no expectation uses, so the
        // comparison fails with a readable text instead of reading past the vector.
        if (item.subItems.size() < 2)
            return { "none", "none" };
        const auto& icons = item.subItems[1];
        juce::String places;
        // A single icon entry gives G and its count, so one picture over three places reads "G3";
        // separate entries give one mark each, so a picture in the first of three reads "X--".
        if (icons.icons.size() == 1)
            places << (icons.icons[0] != nullptr ? "G" : "-") << icons.getIconCount (0);
        else
            for (const auto& i : icons.icons)
                places << (i != nullptr ? "X" : "-");
        return { item.subItems[0].text, places };
    }

    platform::ScriptedAlertService alerts;
    TQ5EffectManager effects;
    FullManager manager { effects };
    TQ5SkinManager skin;
    TQ5ImageDepot depot;
    TrevGlobalConfiguration settings { "", "", "" };
    LanguageFile language { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-no-language") };
    RecordingListener listener;
    std::unique_ptr<BrowserChooserDlg> scanDialog;
    std::unique_ptr<TQ5TolmManageDialog> dialog;
    juce::Component host;
};
} // namespace

TEST_F (NamPanelOnDesktop, TheSlotsCellsAndPanelShowTheCachedClearedAndImportedMetadata)
{
    // The unit's slot 2 ("Plexi Crunch", "Amp") and slot 9 ("Abbey Road Desk": no gear word).
    EXPECT_EQ (cellTexts (list().getCell (2)->getItemRef()), std::make_pair (juce::String ("Amp"), juce::String ("X--")));
    EXPECT_EQ (cellTexts (list().getCell (9)->getItemRef()), std::make_pair (juce::String ("Abbey Road Desk"), juce::String ("G3")));
    selectSlot (2);
    focus (list());
    EXPECT_EQ (panel().valueOf ("Name:"), "Plexi Crunch");
    EXPECT_EQ (panel().valueOf ("Gear Type:"), "Amp");
    EXPECT_EQ (panel().valueOf ("Note:"), "Amp Head - Requires Cabinet IR");

    // Cleared by the user: the cache is not asked, nothing is shown.
    dialog->clearSelected();
    ASSERT_NE (dialog->getTabState (namModelsTab).slots.getItem (2)->flags & SlotCleared, 0u);
    dialog->tick();
    EXPECT_TRUE (panel().getLeftLabels().isEmpty());
    // A cleared slot keeps three separate places, all empty, and does not fall back to the generic
    // picture that slot 9 gets.
    EXPECT_EQ (cellTexts (list().getCell (2)->getItemRef()), std::make_pair (juce::String(), juce::String ("---")));

    // Imported data: its own head, decoded, in the panel and the cell.
    ASSERT_TRUE (dialog->placeSlotData (browsertest::namStream ("Imported", "Full Rig"), 5));
    EXPECT_EQ (cellTexts (list().getCell (5)->getItemRef()), std::make_pair (juce::String ("Full Rig"), juce::String ("XXX")));
    // The slot list still has the focus from the first check, so a new selection and one tick are
    // enough for the panel to follow.
    selectSlot (5);
    dialog->tick();
    EXPECT_EQ (panel().valueOf ("Name:"), "Imported");
    EXPECT_EQ (panel().valueOf ("Gear Type:"), "Full Rig");
}

TEST_F (NamPanelOnDesktop, ThePanelFollowsTheBrowserAndKeepsItWhenTheFocusGoesElsewhere)
{
    DeviceInfo info;
    manager.getDeviceInfo (info);
    ASSERT_TRUE (scanDialog->openFor (pane().getKind(), info, {}, true, true));
    scanDialog->getWorker().addItem ("/tmp/Browsed.syx", {}, "Browsed", BROWSER_ITEM_NAM_SYSEX,
                                     browsertest::namStream ("Browsed", "Amp + Cab"), false);
    scanDialog->timerCallback();
    scanDialog->okPressed();
    // The pane fills while messages are dispatched, so the test pumps the loop until the one item
    // is there.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return pane().getItems().size() == 1; }, 20000));
    auto& rows = *pane().getListCtrl();
    ASSERT_GE (rows.getNumCells(), 1);
    EXPECT_EQ (cellTexts (rows.getCell (0)->getItemRef()), std::make_pair (juce::String ("Amp + Cab"), juce::String ("XX-")));

    selectSlot (2);
    focus (list());
    EXPECT_EQ (panel().valueOf ("Name:"), "Plexi Crunch");
    // Slot 2 stays selected in the other list, so from here on both lists have a selection and
    // only the focus decides between them.
    rows.setCellSelected (0, true, true, false);
    focus (rows);
    EXPECT_EQ (dialog->getShownNamSelection().side, 1);
    EXPECT_EQ (panel().valueOf ("Name:"), "Browsed");
    EXPECT_EQ (panel().valueOf ("Gear Type:"), "Amp + Cab");

    // Neither list: the panel stays with the browser's item.
    juce::Component other;
    other.setName ("other control");
    // A plain JUCE component does not want the focus; without this the grab would not land on it
    // and focus() would time out.
    other.setWantsKeyboardFocus (true);
    other.setBounds (0, 0, 10, 10);
    dialog->addAndMakeVisible (other);
    focus (other);
    EXPECT_EQ (dialog->getShownNamSelection().side, 1);
    EXPECT_EQ (panel().valueOf ("Name:"), "Browsed");

    focus (list());
    EXPECT_EQ (panel().valueOf ("Name:"), "Plexi Crunch");
    // other is a local and ends with the test, while the dialog lives until TearDown.
    dialog->removeChildComponent (&other);
}
