/*
 * Connects the memory manager and its folder-scan dialog to the content's panel slots and to the
 * commands that open them. installMemoryManager completes the services and leaves makers in the
 * slots; the commands then find the manager through findMemoryManager and open it or switch its
 * tab. On closing, the panels answer the content with true when they may go, and false from the
 * manager keeps it open.
 */
#include "app/MemoryManagerPanels.h"

#include "app/MainContentComponent.h"
#include "app/TrevApplication.h"
#include "app/commands/CommandTables.h"
#include "app/commands/TrevCommandTarget.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"

void MemoryManagerPanel::connectionChanged (bool connected)
{
    if (! connected)
        connectionLost();
}

bool MemoryManagerPanel::closeFromContent()
{
    // A hidden manager has nothing to close, so it must not hold up the dialog that asked.
    if (! isVisible())
        return true;
    // The content closes its dialogs when the unit goes too: then the manager
    // closes as on a lost connection, saying that changes were dropped.
    if (midi == nullptr || ! midi->isConnected())
    {
        connectionLost();
        return true;
    }
    // With the unit connected the manager decides for itself, and its answer goes back to the
    // content unchanged.
    return closeManager();
}

bool BrowserChooserPanel::closeFromContent()
{
    if (isVisible())
    {
        // A running scan is cancelled before the dialog closes. This panel has no refusal: the
        // result is true on every path.
        if (isScanning())
            cancelPressed();
        closeDialog (true);
    }
    return true;
}

bool MemoryManagerCommands::openManagerOnPresets()
{
    auto* manager = findMemoryManager (content);
    auto* dm = target.getServices().deviceManager;
    DeviceStatus status;
    // The order of the tests matters: status is read for edits only after getStatus has filled it.
    // A manager already showing skips the question, as does a unit whose preset is not edited.
    if (manager != nullptr && ! manager->isVisible() && dm != nullptr && dm->getStatus (status) && status.isEdited())
    {
        // Falls back to the English text when there is no language file or it lacks the entry.
        const auto text = [this] (LanguageTextId id, const char* fallback)
        {
            juce::String value;
            auto* language = target.getServices().languageFile;
            return language != nullptr && language->getText (static_cast<int> (id), value) ? value : juce::String (fallback);
        };
        // The manager shows the unit's stored presets: the edit would be lost unseen.
        if (platform::AlertService::get().askTitled (
                platform::AlertService::Icon::warning, text (LanguageTextId::TITLEBAR_MANAGE_PRESET, "Manage Presets"),
                text (LanguageTextId::PROMPT_MANAGER_WARN_PRESET_MOD,
                      "Warning: if you launch Manage Presets your unsaved changes will be discarded.\n\nDo you wish to continue?"),
                { "OK", "Cancel" })
            != 0)
            return true;
        // Reached on answer 0, the first button, "OK". Another answer has already returned true,
        // so the command counts as handled and the edit stays.
        dm->queueRevertPreset();
    }
    return openManagerOnTab (presetsTab);
}

bool MemoryManagerCommands::openManagerOnTab (int tab)
{
    auto* manager = findMemoryManager (content);
    // Valid tabs run from 0 to numManageTabs - 1. False here means the command was not handled,
    // for want of a manager or of such a tab.
    if (manager == nullptr || tab < 0 || tab >= numManageTabs)
        return false;
    auto* dm = target.getServices().deviceManager;
    // A tab the unit does not support opens nothing, yet the command counts as handled. Without a
    // device manager both of these tabs are treated as unsupported.
    if ((tab == plenixCabsTab && (dm == nullptr || ! dm->supportsPlenixCabs()))
        || (tab == namModelsTab && (dm == nullptr || ! dm->supportsNamModels())))
        return true;

    // A follow-up of a refresh opens the manager once.
    target.managerReopenTab = 0;
    if (manager->isVisible())
    {
        // The tab already shown is opened again with the target as listener; a different one goes
        // through switchTab.
        if (tab == manager->getCurrentTab())
            manager->openTab (&target, tab);
        else
            manager->switchTab (tab);
        return true;
    }
    // If the visible dialog refuses to close, the manager stays shut and the command still counts
    // as handled.
    if (content.getVisibleDialog() != nullptr && ! content.closeDialogs (true, false))
        return true;
    manager->openTab (&target, tab);
    return true;
}

// Fills in just the services the caller left empty, so those passed in win. The functions made
// here keep the content and the target as bare pointers, so both must outlive the manager that
// uses them.
void installMemoryManager (MainContentComponent& content, TolmManageDialog::Services services, TrevCommandTarget* target)
{
    if (target != nullptr)
    {
        if (! services.invokeCommand)
            services.invokeCommand = [target] (int commandId) { target->invoke (commandId); };
        if (services.deviceManager == nullptr)
            services.deviceManager = target->getServices().deviceManager;
        if (services.midi == nullptr)
            services.midi = target->getServices().midi;
        if (services.commandManager == nullptr)
            services.commandManager = target->getCommandManager();
    }
    if (! services.showMenu)
        services.showMenu = [] (const juce::PopupMenu& menu, juce::Component& at, int minimumWidth) {
            // showMenu is not a const function, so it is called on a copy of the menu.
            auto shown = menu;
            return shown.showMenu (juce::PopupMenu::Options().withTargetComponent (&at).withMinimumWidth (minimumWidth));
        };
    // The presets table alone decides: when it is null, all four tables are set together.
    if (services.slotMenus.presets == nullptr)
        services.slotMenus = { managerItemCommandTable, managerItemAuditionCommandTable, managerItemNamCommandTable,
                               managerItemShortcutTable() };
    if (! services.showBubbleMessage)
        services.showBubbleMessage = [shown = &content] (const juce::String& text) { shown->showBubbleMessage (text, -1); };
    // The folder-scan dialog is made with the manager, whose browser opens it.
    const bool ownChooser = services.browserChooser == nullptr
                            && content.fillSlotWhenFirstAsked (MainContentComponent::Slot::chooseFolder,
                                                               [language = services.language, settings = services.settings,
                                                                skin = services.skin]
                                                               { return std::make_unique<BrowserChooserPanel> (language, settings, skin); });
    if (services.browserItemMenu == nullptr)
        services.browserItemMenu = browserItemCommandTable;
    if (! services.commandKeyText)
        services.commandKeyText = [] (int commandId) {
            juce::KeyPress key;
            // A command with no default key gives an empty text.
            return findDefaultKeyPress (primaryCommandKeys, commandId, key) ? key.getTextDescription().trim() : juce::String();
        };
    if (! services.tooltipWindow)
        services.tooltipWindow = []() -> juce::TooltipWindow* {
            auto* app = TrevApplication::getTrevInstance();
            return app != nullptr ? app->getTooltipWindow() : nullptr;
        };
    auto* shell = &content;
    content.fillSlotWhenFirstAsked (MainContentComponent::Slot::memoryManager, [shell, services, ownChooser]() mutable
    {
        // The chooser is fetched when the manager is made, not at installation, so that it too
        // waits for first use. This is skipped when the caller supplied a chooser or the slot did
        // not take the maker; the lambda is mutable because it changes its own copy of the
        // services.
        if (ownChooser)
            services.browserChooser = dynamic_cast<BrowserChooserPanel*> (shell->getPanel (MainContentComponent::Slot::chooseFolder));
        return std::make_unique<MemoryManagerPanel> (services);
    });
}

MemoryManagerPanel* findMemoryManager (const MainContentComponent& content)
{
    // The cast also gives null if the slot holds a panel of another type.
    return dynamic_cast<MemoryManagerPanel*> (content.getPanel (MainContentComponent::Slot::memoryManager));
}
