/*
 * Fills the set of collaborators from the application object and shows menus through an injected
 * runner or, without one, JUCE's asynchronous popup.
 */
#include "app/preferences/PreferencesServices.h"

#include "app/TrevApplication.h"
#include "skin/TQ5SkinManager.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/state/manager/TQ5DeviceManager.h"

PreferencesServices PreferencesServices::fromApplication()
{
    PreferencesServices services;

    // Without an application object every pointer keeps its null default; commands stays null here
    // in either case.
    if (auto* app = TrevApplication::getTrevInstance())
    {
        services.skin = app->getSkinManager();
        services.deviceManager = app->getDeviceManager();
        services.midi = app->getMidiProcessing();
        services.settings = app->getConfiguration();
        services.language = app->getLanguageFile();
    }

    return services;
}

void PreferencesServices::runMenu (const juce::PopupMenu& menu, juce::Component& target, std::function<void (int)> chosen) const
{
    if (showMenu)
    {
        showMenu (menu, target, std::move (chosen));
        return;
    }

    // showMenuAsync returns at once and the target may be deleted before an item is picked, so the
    // lambda holds a SafePointer instead of the reference.
    juce::Component::SafePointer<juce::Component> safeTarget (&target);
    auto shown = menu;
    shown.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target).withMinimumWidth (target.getWidth()),
                        [safeTarget, chosen = std::move (chosen)] (int result)
                        {
                            if (safeTarget != nullptr && chosen)
                                chosen (result);
                        });
}
