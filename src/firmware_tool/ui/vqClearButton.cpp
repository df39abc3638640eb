/*
 * Passes the fixed name "About" to juce::Button and adds no state.
 */
#include "firmware_tool/ui/vqClearButton.h"

vqClearButton::vqClearButton() : juce::Button ("About") {}

vqClearButton::~vqClearButton() = default;
