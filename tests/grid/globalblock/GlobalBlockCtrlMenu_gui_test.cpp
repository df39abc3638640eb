// The link control on screen: Return and a press on the value open the real
// link menu, dismissing it stores and announces nothing, and a press on the
// title activates the control.
#include "grid/globalblock/GlobalBlockCtrl.h"

#include "support/MessageLoop.h"
#include "widgets/VYXLabelComponent.h"

#include <gtest/gtest.h>

namespace
{
struct Counter : juce::ChangeListener
{
    int calls = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
};

bool menuIsOpen()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* w = desktop.getComponent (i); w != nullptr && w->isShowing() && w->getName() == "menu")
            return true;
    return false;
}

/** Whether a popup menu window is on screen; closes it. */
bool closeOpenMenu()
{
    auto& desktop = juce::Desktop::getInstance();
    bool open = false;
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* w = desktop.getComponent (i); w != nullptr && w->isShowing() && w->getName() == "menu")
            open = true;
    juce::PopupMenu::dismissAllActiveMenus();
    return open;
}

juce::MouseEvent pressOn (juce::Component& c)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> p (5.0f, 5.0f);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, juce::ModifierKeys::leftButtonModifier,
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p, now, 1, false);
}

TEST (GlobalBlockCtrlMenu, ReturnAndTheValueOpenTheMenuADismissalStoresNothing)
{
    GlobalBlockCtrl control;
    LabelProperties p;
    p.valid = true;
    p.width = 120;
    p.height = 18;
    control.setTitleLabel (p);
    p.y = 20;
    control.setValueLabel (p);
    control.setBounds (0, 0, 120, 40);
    control.addToDesktop (0);
    control.setVisible (true);
    testsupport::pumpFor (50);
    control.updateLabel (2);
    Counter counter;
    control.addChangeListener (&counter);
    control.setPendingAction (1, 6);
    testsupport::pumpFor (30);
    counter.calls = 0;

    // Return opens the menu; Escape (a dismissal) leaves the last choice as it was.
    EXPECT_TRUE (control.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (testsupport::pumpUntil ([] { return menuIsOpen(); }, 2000));
    EXPECT_TRUE (closeOpenMenu());
    testsupport::pumpFor (100);
    int action = 0;
    juce::uint8 index = 0;
    control.getPendingAction (action, index);
    EXPECT_EQ (action, 1);
    EXPECT_EQ (index, 6);
    EXPECT_EQ (counter.calls, 0);

    // A press on the value opens it too; one on the title activates.
    control.mouseDown (pressOn (*control.getValueLabel()));
    EXPECT_TRUE (testsupport::pumpUntil ([] { return menuIsOpen(); }, 2000));
    EXPECT_TRUE (closeOpenMenu());
    testsupport::pumpFor (50);
    EXPECT_EQ (counter.calls, 0);

    control.mouseDown (pressOn (*control.getTitleLabel()));
    control.getPendingAction (action, index);
    EXPECT_EQ (action, GlobalBlockCtrl::activated);
    EXPECT_EQ (index, 0);
    testsupport::pumpFor (30);
    EXPECT_EQ (counter.calls, 1);

    // Other keys reach the parent; a press elsewhere does nothing.
    EXPECT_FALSE (control.keyPressed (juce::KeyPress ('x')));
    control.mouseDown (pressOn (control));
    testsupport::pumpFor (50);
    EXPECT_FALSE (closeOpenMenu());
    control.removeFromDesktop();
}
} // namespace
