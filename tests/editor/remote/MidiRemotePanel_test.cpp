// The MIDI and remote panel built by the program's control factory on our
// skin: its tabs, its controls on the right pages, the Mapping page's height,
// the digits-only preset drop-downs and the tab-change notice.
#include "editor/remote/MidiRemotePanel.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/VYXEffectParam.h"
#include "widgets/VYXLabelComponent.h"

#include <gtest/gtest.h>

namespace
{
// Builds a panel with everything it needs to run without a unit. The panel keeps working with the
// controls and the change listener it gets by pointer, so it is declared last: members are
// destroyed in reverse order, and the panel goes before them.
struct Rig
{
    explicit Rig (bool firmware12 = true)
    {
        // The stream reads the embedded skin in place (false: no copy) and the zip file owns the
        // stream (true), so nothing here has to be freed by hand.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        skinLoaded = loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
        // The generic controls are read from the skin, so this has to follow the loading above.
        controls.loadGenericControls (&skin);
        MidiRemotePanel::Services s;
        s.controlManager = &controls;
        s.changeListener = &changes;
        s.unit.offersBlock = [] (int id) { return id == 58 || id == 66 || id == 67 || id == 100; };
        s.unit.hasBlockInstance = [] (int) { return true; };
        s.unit.model = 17;
        s.unit.firmware12OrLater = firmware12;
        panel = std::make_unique<MidiRemotePanel> (s);
    }

    struct Changes : juce::ChangeListener
    {
        // The panel needs somebody to tell about changes, but no test here looks at what it says.
        void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    };

    platform::ScriptedAlertService alerts;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    // ASSERT_TRUE cannot be used in a constructor, as it returns from the function, so the result
    // is kept for a test to check.
    bool skinLoaded = false;
    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    TQ5DeviceManager device { TrevDeviceManager::Services {} };
    TrevGlobalConfiguration settings { "", "", "" };
    // Takes the addresses of four members above, which therefore have to be declared before it to
    // outlive it.
    TQ5ControlManager controls { { nullptr, &effects, &layouts, &settings, &device, nullptr } };
    Changes changes;
    std::unique_ptr<MidiRemotePanel> panel;
};

// Counts the notices, so that a doubled or a missing one shows as a wrong number.
struct Counter : MidiRemotePanel::Listener
{
    int calls = 0;
    void remotePageChanged() override { ++calls; }
};

TEST (MidiRemotePanel, SixTabsWithTheFactorysControlsAndAMappingPageTallEnoughForAllPrograms)
{
    Rig rig;
    ASSERT_TRUE (rig.skinLoaded);
    EXPECT_EQ (rig.panel->getTabNames(), juce::StringArray ({ "Bypass", "Channel", "External", "Looper", "Other", "Mapping" }));
    EXPECT_EQ (rig.panel->getBounds(), juce::Rectangle<int> (0, 0, 425, 360));
    for (int page = 0; page < MidiRemoteLayout::pageCount; ++page)
    {
        EXPECT_EQ (rig.panel->getParamView (page).getName(), "paramView");
        EXPECT_FALSE (rig.panel->getViewport (page).isHorizontalScrollBarShown());
        // The page lists hold VYXEffectParam pointers; the cast crosses over to the Component side
        // of the same object to ask for its parent.
        for (auto* c : rig.panel->getPageControls (page))
            EXPECT_EQ (dynamic_cast<juce::Component*> (c)->getParentComponent(), &rig.panel->getParamView (page));
    }

    const auto& mapping = rig.panel->getPageControls (MidiRemoteLayout::mapping);
    ASSERT_FALSE (mapping.empty());
    int lowest = 0;
    for (auto* c : mapping)
        lowest = juce::jmax (lowest, dynamic_cast<juce::Component*> (c)->getBottom());
    // It grows by each control that reaches out of it to that control's bottom + 10.
    const auto height = rig.panel->getParamView (MidiRemoteLayout::mapping).getHeight();
    EXPECT_GE (height, lowest);
    EXPECT_LE (height, lowest + 10);
    // 69 + 28 * 127 is 3625, so a page whose last control ended any higher would be too short for
    // 128 rows spaced 28 apart.
    EXPECT_GT (lowest, 69 + 28 * 127);
}

TEST (MidiRemotePanel, PresetDropDownsTakeFourDigitsAtMost)
{
    Rig rig;
    int checked = 0;
    for (int page : { (int) MidiRemoteLayout::mapping, (int) MidiRemoteLayout::other })
        for (auto* c : rig.panel->getPageControls (page))
        {
            auto* dropDown = dynamic_cast<QvDropDownCtrl*> (c);
            if (dropDown == nullptr)
                continue;
            const auto parameter = c->getParameterId();
            // Ids 646 to 773 are 128 parameters in a row; 117 and 118 are the two numeric ones
            // outside that range.
            const bool numeric = (parameter >= 646 && parameter < 774) || parameter == 117 || parameter == 118;
            EXPECT_EQ (dropDown->getEntryMode() != 0, numeric) << parameter;
            // The entry mode is compared for each drop-down, but only the first four numeric ones
            // are typed into.
            if (! numeric || checked > 3)
                continue;
            auto* label = dropDown->getValueLabel();
            ASSERT_NE (label, nullptr);
            label->showEditor();
            auto* editor = label->getCurrentTextEditor();
            ASSERT_NE (editor, nullptr) << parameter;
            editor->setText ({});
            // Five digits among other characters test both rules at once: a, - and x are dropped,
            // then the 5 is one digit too many, which leaves 1234.
            editor->insertTextAtCaret ("1a2-3x45");
            EXPECT_EQ (editor->getText(), "1234") << parameter;
            label->hideEditor (true);
            ++checked;
        }
    // Without this the test would pass on pages that hold no numeric drop-down at all.
    EXPECT_GT (checked, 0);
}

TEST (MidiRemotePanel, TabChangeTellsEachListenerOnce)
{
    Rig rig;
    Counter a, b;
    rig.panel->addListener (&a);
    // The second add of the same listener must not double its notices. Of the three tab calls
    // below, the repeated 3 is no change, which leaves two notices for each listener.
    rig.panel->addListener (&a);
    rig.panel->addListener (&b);
    rig.panel->setCurrentTabIndex (3);
    rig.panel->setCurrentTabIndex (3);
    rig.panel->setCurrentTabIndex (5);
    EXPECT_EQ (a.calls, 2);
    EXPECT_EQ (b.calls, 2);

    std::vector<VYXEffectParam*> current;
    rig.panel->getCurrentPageControls (current);
    EXPECT_EQ (current, rig.panel->getPageControls (5));
    // Both counters are destroyed before the rig, as they were declared after it, so they have to
    // leave the panel's list first.
    rig.panel->removeListener (&a);
    rig.panel->removeListener (&b);
}
} // namespace
