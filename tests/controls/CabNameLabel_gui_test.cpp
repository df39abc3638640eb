/*
 * Opens the context menu of a CabNameLabel in a desktop window and checks that the right click is
 * reported only once the menu has closed. The device behind the label is a stub that refuses
 * nearly everything, so only the menu and the click matter. The message loop is pumped between the
 * steps, since the menu's opening and closing are completed by messages.
 */
#include "controls/CabNameLabel.h"

#include "support/MessageLoop.h"
#include "widgets/ValueWidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
/** A cab bank source that knows no names and exports nothing. */
struct NoCabs : public CabLabelDevice
{
    juce::ChangeBroadcaster events;
    bool getCabName (int, int, juce::String&, int&) override { return false; }
    bool isCabBankWritable (int) override { return false; }
    // Bank 2 is the one the test selects below.
    bool isCabBankExportable (int bank) override { return bank == 2; }
    bool isScratchpadCabBank (int) override { return false; }
    bool isPlenixCabBank (int) override { return false; }
    bool scratchpadTakesPlenix() override { return false; }
    void getCabImportBanks (bool, juce::Array<int>&) override {}
    bool importCab (int, int, const juce::MemoryBlock&) override { return false; }
    bool requestCabExport (int, int) override { return false; }
    bool isCabExportPending() override { return false; }
    bool isExportedCabFrom (int, int) override { return false; }
    juce::MemoryBlock getExportedCab() override { return {}; }
    juce::ChangeBroadcaster& getEventBroadcaster() override { return events; }
    int getEventCode() override { return 0; }
};
} // namespace

TEST (CabNameLabelWindow, ARightPressReportsItsClickOnlyAfterTheMenuCloses)
{
    NoCabs device;
    LabelProperties p;
    p.valid = true;
    p.width = 200;
    p.height = 24;
    std::unique_ptr<CabNameLabel> label (CabNameLabel::createFromSettings (p, { &device, nullptr, nullptr }));
    label->setCabBank (2);

    juce::Component window;
    window.setBounds (100, 100, 240, 60);
    // The window doesn't take ownership; the label still belongs to its unique_ptr.
    window.addAndMakeVisible (*label);
    window.addToDesktop (0);
    window.setVisible (true);
    // The menu is opened only after the window is on screen.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return window.isShowing(); }));

    Deliveries deliveries (*label);
    label->mouseDown (pointer (*label, { 8.0f, 8.0f }, 1, juce::ModifierKeys::rightButtonModifier));
    auto* modal = juce::ModalComponentManager::getInstance();
    ASSERT_TRUE (testsupport::pumpUntil ([modal] { return modal->getNumModalComponents() > 0; })) << "the menu opens";
    EXPECT_EQ (deliveries(), Codes {}) << "nothing while the menu is open";

    // Modal component 0 is the frontmost one, here the menu. Escape closes it with no item chosen,
    // and the click still has to be reported.
    modal->getModalComponent (0)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    testsupport::pumpFor (50);
    EXPECT_EQ (deliveries(), Codes { VYXEffectParam::CHANGE_FROM_READOUT });

    // A failed expectation above doesn't end the test, so a menu that is still open is closed here
    // before its window leaves the desktop.
    juce::PopupMenu::dismissAllActiveMenus();
    testsupport::pumpFor (30);
    window.removeFromDesktop();
}
