// The Preferences dialog over the main content: every page, the General
// page connected (port mark shown) and disconnected, the Refresh page
// connected and disconnected and with its "refreshed" bubble.

#include "ShotSheet.h"
#include "app/MainContentComponent.h"
#include "app/preferences/PrefsCacheContent.h"
#include "app/preferences/PrefsGeneralContent.h"
#include "app/preferences/TQ5PreferencesDialog.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "skin/TQ5ImageDepot.h"

namespace
{
// One self-contained dialog with everything it points to. A new Scene is built for each picture,
// so no page, bubble or disabled state carries over.
struct Scene
{
    explicit Scene (SkinManager& skin, bool connected)
    {
        if (connected)
            midi.startProcessing (false, false);   // port-less: both directions count as open

        // Fills the texts from the built-in defaults before the dialog is made; the language
        // folder below is a name that nothing here creates.
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        settings.midiIn = settings.midiOut = connected ? "TQ5 (USB)" : "TQ5";
        PreferencesServices services;
        services.skin = &skin;
        services.deviceManager = &manager;
        services.midi = &midi;
        services.settings = &settings;
        services.language = &language;
        MainContentComponent::Managers managers;
        managers.skinManager = &skin;
        managers.imageDepot = &depot;
        content = std::make_unique<MainContentComponent> (nullptr, managers);
        content->setSize (MainContentComponent::designWidth, MainContentComponent::designHeight);

        auto made = std::make_unique<TQ5PreferencesDialog> (services);
        // The raw pointer is taken before ownership moves into the content's slot, and is valid
        // only as long as content is.
        dialog = made.get();
        content->fillSlot (MainContentComponent::Slot::preferences, std::move (made));
        dialog->showDialog();
    }

    ~Scene()
    {
        // The destructor body runs before any member is destroyed, so without this reset midi
        // would stop while the dialog still points to it.
        content.reset();
        midi.stop();
    }

    MidiProcessing midi;
    TQ5DeviceManager manager { TrevDeviceManager::Services {} };
    TQ5GlobalConfiguration settings;
    LanguageFile language { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no-language-here") };
    TQ5ImageDepot depot;
    // Declared after everything its dialog refers to, so it would also be destroyed first by
    // member order.
    std::unique_ptr<MainContentComponent> content;
    PreferencesDialog* dialog = nullptr;   // the content's
};

void preferencesSheet (ShotContext& shots)
{
    // category is the index given to selectCategory. Categories 0 and 2 appear twice because their
    // look depends on the connection.
    const struct { int category; bool connected; const char* name; const char* caption; } pages[] = {
        { 0, true, "preferences-general-connected", "General page, connected: the port chooser's mark shows the open port" },
        { 0, false, "preferences-general-disconnected", "General page, disconnected: no mark beside the port chooser" },
        { 1, true, "preferences-workspace", "Workspace page: the folders in read-only path boxes" },
        { 2, true, "preferences-refresh-connected", "Refresh page, connected: the three Refresh buttons enabled" },
        { 2, false, "preferences-refresh-disconnected", "Refresh page, disconnected: the buttons disabled" },
        { 3, true, "preferences-options", "Options page: the twelve check boxes of the shipped skin" },
        { 4, true, "preferences-cabinet-import", "Cabinet Import page" },
    };

    for (const auto& page : pages)
    {
        Scene scene (shots.skin(), page.connected);
        scene.dialog->selectCategory (page.category);
        shots.save (page.name, *scene.content, page.caption);
    }

    {
        Scene scene (shots.skin(), true);
        scene.dialog->selectCategory (2);
        // This scene and the menu scene put the content in a desktop window; the other pictures
        // are drawn from a component that was never shown.
        scene.content->addToDesktop (0);
        scene.content->setVisible (true);
        auto* cache = scene.dialog->getCachePage();
        // The bubble is raised directly with its text; no names are read for it.
        cache->showRefreshedBubble (cache->findWidget ("cabNamesRefreshBtn"), "Cab names refreshed.");
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        shots.save ("preferences-refresh-bubble", *scene.content, "Refresh page after the cabinet names were read again");
    }

    {
        // The refresh-rate menu open over the General page, as the user sees it.
        Scene scene (shots.skin(), true);
        scene.content->addToDesktop (0);
        scene.content->setVisible (true);
        // A missing button, or a widget of another type, gives nullptr, and the menu picture is
        // then skipped.
        auto* button = dynamic_cast<juce::Button*> (scene.dialog->getGeneralPage()->findWidget ("btnParameterRefresh"));
        if (button != nullptr)
        {
            button->triggerClick();
            // The posted click has to be delivered and the menu window opened before the snapshots
            // are taken.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (250);
            auto shot = scene.content->createComponentSnapshot (scene.content->getLocalBounds());
            auto& desktop = juce::Desktop::getInstance();
            // The open menu is a desktop window of its own, so the content's snapshot lacks it. It
            // is found by "menu", the name JUCE gives its popup windows, and painted into the
            // picture.
            for (int i = desktop.getNumComponents(); --i >= 0;)
                if (auto* menu = desktop.getComponent (i); menu != nullptr && menu->isShowing() && menu->getName() == "menu")
                {
                    juce::Graphics g (shot);
                    // Turns the menu's screen position into one inside the picture: content at
                    // (100, 80) and menu at (340, 210) give (240, 130).
                    const auto at = menu->getScreenPosition() - scene.content->getScreenPosition();
                    g.drawImageAt (menu->createComponentSnapshot (menu->getLocalBounds()), at.x, at.y);
                }
            shots.save ("preferences-general-refresh-menu", shot, "The Refresh Rate menu open: every choice, none ticked");
            // The menu is closed and the loop run again while the button and dialog still exist,
            // so its closing is handled before the scene is destroyed.
            juce::PopupMenu::dismissAllActiveMenus();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }
        scene.content->removeFromDesktop();
    }

    {
        Scene scene (shots.skin(), true);
        scene.dialog->selectCategory (1);
        // The scene is connected, so the greyed controls come from this call and not from a closed
        // port.
        scene.dialog->setCategoriesEnabled (false);
        shots.save ("preferences-disabled", *scene.content,
                    "While the unit is being read: every category and control disabled");
    }
}

ShotSheet sheet ("preferences", preferencesSheet);
} // namespace
