#pragma once

// What the Preferences tests share: the editor's own skin, a settings object
// in a temporary home, a device manager, menus answered from a script and a
// command target that records what the pages run.

#include "app/preferences/PreferencesDialog.h"
#include "app/preferences/PreferencesCategory.h"
#include "app/preferences/TQ5PreferencesDialog.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include "settings/SettingsEnvironment.h"

#include <deque>
#include <vector>

namespace prefstest
{
/** The editor's own skin, loaded from the embedded archive. */
struct OurSkin
{
    OurSkin()
    {
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loaded = loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
    }
    platform::ScriptedAlertService alerts;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    bool loaded = false;
};

/** Records the commands the pages invoke. */
struct RecordingCommands : PreferencesCommandTarget
{
    std::vector<int> invoked;
    std::function<void (int)> onInvoke;
    bool invokeDirectly (int commandId) override
    {
        invoked.push_back (commandId);
        if (onInvoke)
            onInvoke (commandId);
        return true;
    }
};

/** Answers every menu at once from a queue (0, dismissed, when it runs out)
    and keeps the item texts of each menu shown. */
struct ScriptedMenus
{
    std::deque<int> answers;
    std::vector<juce::StringArray> shown;
    std::vector<juce::Component*> targets;

    PreferencesServices::MenuRunner runner()
    {
        return [this] (const juce::PopupMenu& menu, juce::Component& target, std::function<void (int)> chosen)
        {
            juce::StringArray texts;
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                texts.add (it.getItem().isSeparator ? juce::String ("---") : it.getItem().text);
            shown.push_back (texts);
            targets.push_back (&target);
            int answer = 0;
            if (! answers.empty())
            {
                answer = answers.front();
                answers.pop_front();
            }
            chosen (answer);
        };
    }
};

inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                             &component, now, position, now, 1, false);
}

/** Clicks a painted button as the user does: its binding reports code 2. */
inline void clickPainted (juce::Component* widget)
{
    auto* button = dynamic_cast<VYXPaintedButton*> (widget);
    if (button == nullptr)
        return;
    button->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

/** The text a drop-down button shows. */
inline juce::String shownText (juce::Component* widget)
{
    auto* button = dynamic_cast<VYXDrawableButton*> (widget);
    return button != nullptr ? static_cast<VYXEffectParam&> (*button).getName() : juce::String ("<no button>");
}

/** The dialog of this unit over the editor's skin, with everything a page
    may need; the device manager has no transport unless one is given. */
struct DialogFixture
{
    explicit DialogFixture (MidiProcessing* midi = nullptr, TrevDeviceManager* manager = nullptr,
                            const juce::File& languageFolder = {})
        : language (languageFolder != juce::File() ? languageFolder
                                                   : environment.temp.folder.getChildFile ("no-language-here")),
          deviceManager (manager != nullptr ? manager : &ownManager)
    {
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        PreferencesServices services;
        services.skin = &ourSkin.skin;
        services.deviceManager = deviceManager;
        services.midi = midi;
        services.settings = &settings;
        services.language = &language;
        services.commands = &commands;
        services.showMenu = menus.runner();
        dialog = std::make_unique<TQ5PreferencesDialog> (services);
    }

    /** Posts a device-manager event and delivers it as the tick does. */
    void deliver (int event)
    {
        deviceManager->postEvent (event, false, (event & 1) != 0);
        deviceManager->takeEvent();
        deviceManager->sendSynchronousChangeMessage();
    }

    PreferencesCategory* page (const juce::String& name) const
    {
        for (int i = 0; i < dialog->getNumCategories(); ++i)
            if (dialog->getPage (i)->getPageName() == name)
                return dialog->getPage (i);
        return nullptr;
    }

    SettingsEnvironment environment;
    OurSkin ourSkin;
    TQ5GlobalConfiguration settings;
    LanguageFile language;
    TQ5DeviceManager ownManager { TrevDeviceManager::Services {} };
    TrevDeviceManager* deviceManager;
    RecordingCommands commands;
    ScriptedMenus menus;
    std::unique_ptr<PreferencesDialog> dialog;
};
} // namespace prefstest
