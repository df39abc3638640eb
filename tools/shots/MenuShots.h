#pragma once

#include "ShotSheet.h"

#include <iostream>

/*  Photographing an open popup menu: it is shown beside a small anchor
    window, painted as it is on screen, saved and closed again. */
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
    anchor.addToDesktop (0);
    anchor.setVisible (true);

    if (look != nullptr)
        menu.setLookAndFeel (look);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&anchor));
    pump (200);

    // The first menu of a run may take a little longer to reach the screen.
    auto image = snapshotOpenMenu();
    for (int waited = 0; ! image.isValid() && waited < 1000; waited += 50)
    {
        pump (50);
        image = snapshotOpenMenu();
    }

    if (image.isValid())
        shots.save (name, image, caption);
    else
        std::cerr << "shots: the menu " << name << " did not open" << std::endl;

    juce::PopupMenu::dismissAllActiveMenus();
    pump (50);
}
} // namespace menushots
