#pragma once

#include "ShotSheet.h"

/*  Photographing an open popup menu: it is shown beside a small anchor
    window, painted as it is on screen, saved and closed again.

    On X11 the process counts as the foreground one only once one of its
    windows has taken the keyboard focus, and an open popup menu closes
    itself within a few milliseconds while the process is not in the
    foreground. A sheet that runs before any other sheet has focused a
    window would therefore photograph nothing, so the anchor takes the
    focus before the menu opens. */
namespace menushots
{
inline void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

/** The topmost window of an open popup menu, painted as it is on screen. */
inline juce::Image snapshotOpenMenu()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->isShowing() && window->getName() == "menu")
            return window->createComponentSnapshot (window->getLocalBounds());

    return {};
}

/** Opens the menu beside a small anchor window, photographs it, closes it. */
inline void saveMenu (ShotContext& shots, juce::PopupMenu menu, const juce::String& name, const juce::String& caption,
                      juce::LookAndFeel* look = nullptr)
{
    juce::Component anchor;
    anchor.setBounds (40, 40, 10, 10);
    anchor.setWantsKeyboardFocus (true);
    anchor.addToDesktop (0);
    anchor.setVisible (true);
    anchor.grabKeyboardFocus();
    pump (20);

    if (look != nullptr)
        menu.setLookAndFeel (look);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&anchor));
    pump (200);

    // A menu may take a little longer to reach a loaded display.
    auto image = snapshotOpenMenu();
    for (int waited = 0; ! image.isValid() && waited < 1000; waited += 50)
    {
        pump (50);
        image = snapshotOpenMenu();
    }

    if (image.isValid())
        shots.save (name, image, caption);
    else
        shots.fail ("the menu " + name + " did not open");

    juce::PopupMenu::dismissAllActiveMenus();
    pump (50);
}
} // namespace menushots
