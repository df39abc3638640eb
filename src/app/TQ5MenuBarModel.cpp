#include "app/TQ5MenuBarModel.h"

#include "skin/look/VyxLookAndFeel.h"

void TQ5MenuBarModel::placeMenuBar (juce::Component& menuBar, const VyxLookAndFeel& look)
{
    menuBar.setBounds (look.getMainMenuBarStyle().getBounds());
}
