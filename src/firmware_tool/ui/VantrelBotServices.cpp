/*
 * Wraps the program's sheets and JUCE's modifier state as callbacks around a SafePointer, so an
 * alert or question raised after the associated component is deleted passes a null owner, not a
 * dangling pointer.
 */
#include "firmware_tool/ui/VantrelBotServices.h"

#include "firmware_tool/ui/SheetHost.h"

VantrelBotCore::Services makeVantrelBotServices (juce::Component* associatedComponent)
{
    VantrelBotCore::Services services;
    juce::Component::SafePointer<juce::Component> owner (associatedComponent);
    services.showAlert = [owner] (int iconType, const juce::String& text) {
        showAlertSheet (iconType, "TQ5-Edit", text, {}, owner.getComponent());
    };
    services.askOkCancel = [owner] (const juce::String& text, const juce::String& okText, const juce::String& cancelText) {
        return showOkCancelSheet ("TQ5-Edit", text, okText, cancelText, owner.getComponent());
    };
    // The modifiers are read at each call, not when the services are made.
    services.ctrlHeld = [] { return juce::ModifierKeys::currentModifiers.isCtrlDown(); };
    services.shiftHeld = [] { return juce::ModifierKeys::currentModifiers.isShiftDown(); };
    return services;
}
