/*
 * Fixes a panel's bounds and lets its parent show through.
 */
#include "firmware_tool/ui/vqPanel.h"

vqPanel::vqPanel()
{
    setOpaque (false);
    setBounds (229, 8, 610, 502);
}

vqPanel::~vqPanel() = default;
