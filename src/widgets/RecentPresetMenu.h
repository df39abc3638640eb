#pragma once

#include "device/state/manager/MostRecentPresetList.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Adds the recent-presets items (MostRecentPresetList::menuItems) to a menu;
    returns the number of items added, separators not counted. Message thread. */
int buildRecentPresetMenu (juce::PopupMenu& menu, const MostRecentPresetList& list,
                           const MostRecentPresetList::MenuSource& source);
