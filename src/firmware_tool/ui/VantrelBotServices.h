#pragma once

#include "firmware_tool/VantrelBotCore.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What the tool's window gives its headless half: alerts and questions as
    the tool's sheets titled "TQ5-Edit" over the associated component (the
    platform's alert service when no sheet can show), and the modifier keys
    of the last input event, so a click's Ctrl or Shift is the one held as
    it was made. The drop-downs are the window's own. Message thread. */
VantrelBotCore::Services makeVantrelBotServices (juce::Component* associatedComponent);
