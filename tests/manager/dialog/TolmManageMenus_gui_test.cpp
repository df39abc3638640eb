// The memory manager's menus, shown on the desktop (the test answers them).
#include "ManageDialogRig.h"

#include <gtest/gtest.h>

using namespace managetest;

TEST (TolmManageDialog, TheScratchpadAndBrowserMenusRunTheirCommands)
{
    // The two widgets go in front of the save button by matching the start of its tag, so the
    // replacement has to end with that same text or the button would lose its tag.
    ManagerRig rig (juce::String (fixtureSkin (0, true, true))
                        .replace ("<Widget name=\"btnSave\"",
                                  "<Widget name=\"cab_scratchpad\" bounds=\"436,762,124,32\" labelText=\"Scratchpad 1\"/>\n"
                                  "<Widget name=\"btnBrowserMenu\" bounds=\"90,762,84,32\"/>\n<Widget name=\"btnSave\""));
    auto& d = *rig.dialog;
    juce::Component host;
    host.setSize (1280, 932);
    host.addToDesktop (0);
    host.setVisible (true);
    host.addAndMakeVisible (d);
    d.openTab (&rig.listener, userCabsTab);
    // The answer counts the menu's items from 1, and the commands lie in two runs: items 1 to 4
    // give 2216 + choice, the later ones tested give 2492 + choice (5 gives 2497, 16 gives 2508).
    for (const auto& [choice, command] : std::vector<std::pair<int, int>> { { 1, 2217 }, { 4, 2220 }, { 5, 2497 }, { 16, 2508 } })
    {
        rig.menuAnswer = choice;
        d.showScratchpadMenu();
        ASSERT_FALSE (rig.invoked.empty());
        EXPECT_EQ (rig.invoked.back(), command) << choice;
    }
    ASSERT_NE (rig.lastMenu, nullptr);
    EXPECT_EQ (rig.lastMenu->getNumItems(), 16);

    // Here the answer is the command id itself, not an item's position.
    rig.menuAnswer = 2228;
    d.showBrowserMenu();
    EXPECT_EQ (rig.invoked.back(), 2228);
    juce::StringArray subMenus;
    for (juce::PopupMenu::MenuItemIterator it (*rig.lastMenu); it.next();)
        if (it.getItem().subMenu != nullptr)
            subMenus.add (it.getItem().text);
    EXPECT_TRUE (subMenus.contains ("Cab Bank"));
    EXPECT_TRUE (subMenus.contains ("Audition to"));

    // The presets tab has no scratchpad: its menu is not shown.
    d.switchTab (presetsTab);
    const auto before = rig.invoked.size();
    // 3 lies within the cab menu's 16 items, so an unchanged count means that no command ran, not
    // that the answer was out of range.
    rig.menuAnswer = 3;
    d.showScratchpadMenu();
    EXPECT_EQ (rig.invoked.size(), before);
    d.showBrowserMenu();
    subMenus.clear();
    for (juce::PopupMenu::MenuItemIterator it (*rig.lastMenu); it.next();)
        if (it.getItem().subMenu != nullptr)
            subMenus.add (it.getItem().text);
    EXPECT_TRUE (subMenus.contains ("Bank"));
    EXPECT_FALSE (subMenus.contains ("Audition to"));
    host.removeChildComponent (&d);
}
