// The window's services for the tool's headless half: with no sheet host
// the texts reach the platform's alert service under the tool's title, and
// the modifier query reads the keys of the last input event.
#include "firmware_tool/ui/VantrelBotServices.h"

#include "platform/AlertService.h"

#include <gtest/gtest.h>

namespace
{
TEST (VantrelBotServices, SheetsFallBackToTheAlertServiceUnderTheToolsTitle)
{
    platform::ScriptedAlertService alerts;
    const auto services = makeVantrelBotServices (nullptr);
    services.showAlert (2, "The zip file does not contain a .syx file.");
    alerts.queueAnswer (1);
    EXPECT_FALSE (services.askOkCancel ("Load it unchecked?", "Load Unchecked", "Cancel"));
    alerts.queueAnswer (0);
    EXPECT_TRUE (services.askOkCancel ("Load it unchecked?", "Load Unchecked", "Cancel"));

    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 3u);
    EXPECT_EQ (shown[0].title, "TQ5-Edit");
    EXPECT_EQ (shown[0].message, "The zip file does not contain a .syx file.");
    EXPECT_EQ (shown[1].buttons, juce::StringArray ("Load Unchecked", "Cancel"));
}

TEST (VantrelBotServices, TheModifierQueryReadsTheLastInputEventsKeys)
{
    const auto services = makeVantrelBotServices (nullptr);
    const auto saved = juce::ModifierKeys::currentModifiers;
    for (const auto& [keys, ctrl, shift] : { std::tuple { juce::ModifierKeys::ctrlModifier, true, false },
                                             std::tuple { juce::ModifierKeys::shiftModifier, false, true },
                                             std::tuple { juce::ModifierKeys::noModifiers, false, false } })
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (keys);
        EXPECT_EQ (services.ctrlHeld(), ctrl);
        EXPECT_EQ (services.shiftHeld(), shift);
    }
    juce::ModifierKeys::currentModifiers = saved;
}
} // namespace
