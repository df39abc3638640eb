/*
 * Drives the whole page from one static table that ties a skin widget name to a text and, for a
 * check box, to a bool member of the settings. Building creates the widgets that both the skin
 * section and the table name; refreshing looks them up by that name to fill in text and state. A
 * click travels the other way, from the button's component ID through the table to the setting.
 * The device manager's change messages only switch the boxes on and off.
 */
#include "app/preferences/PrefsPromptsContent.h"

#include "model/vocabulary/CommandId.h"
#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
using FlagMember = bool TrevGlobalConfiguration::*;

/** One widget of the page, in the page's own order. Notes have no setting. */
struct PromptRow
{
    // Used three ways: matched against the skin's name attribute, passed to findWidget, and
    // compared with the component ID of a clicked button. All three have to agree for a row to
    // work.
    const char* widget;
    LanguageTextId textId;
    const char* fallback;
    // A null pointer marks a text-only row: it is built as a label, and the state, enable and
    // click code passes over it.
    FlagMember setting;
};

// A plain setting needs only a row here and a skin element of the same name. Names must be unique,
// because a lookup stops at the first match.
const PromptRow promptRows[] = {
    { "generalNotes", LanguageTextId::PREFS_DESC_PROMPT_SUPPRESSION, "De-select the checkboxes below to hide the associated prompts.", nullptr },
    { "checkPromptQMLoad", LanguageTextId::PREFS_CHECK_MANAGER_LOAD, "Warn about making backups before Manage Presets/Cabs/NAM.",
      &TrevGlobalConfiguration::promptManagerLoad },
    { "checkPromptQMSave", LanguageTextId::PREFS_CHECK_PROMPT_MANAGER_SAVE, "Confirm before saving changes in Manage Presets/Cabs/NAM.",
      &TrevGlobalConfiguration::promptManagerSave },
    { "checkShowTooltips", LanguageTextId::PREFS_CHECK_SHOW_TOOLTIPS, "Show tooltips when the mouse hovers over buttons.",
      &TrevGlobalConfiguration::showTooltips },
    { "checkExportStripGlobals", LanguageTextId::PREFS_CHECK_EXPORT_STRIP_GLOBALS, "Unlink Global Blocks when exporting presets.",
      &TrevGlobalConfiguration::exportStripGlobals },
    { "notesExportStripGlobals", LanguageTextId::PREFS_DESC_EXPORT_STRIP_GLOBALS,
      "When selected, Global Blocks will be unlinked from all Export functionality\n"
      "including \"Export Preset\", \"Save as Template\", and Manage Export.", nullptr },
    { "checkSnapshotStripGlobals", LanguageTextId::PREFS_CHECK_SNAPSHOT_STRIP_GLOBALS, "Unlink Global Blocks when taking preset snapshots.",
      &TrevGlobalConfiguration::snapshotStripGlobals },
    { "checkAllowMoreThanOneInstance", LanguageTextId::PREFS_CHECK_ALLOW_MORE_THAN_ONE,
      "Allow more than one application instance of TQ5-Edit to execute (requires restart)",
      &TrevGlobalConfiguration::allowMoreThanOne },
    { "checkSearchNumberAndName", LanguageTextId::PREFS_SEARCH_NUMBER_AND_NAME,
      "Search returns matches from number and name fields in picker windows.",
      &TrevGlobalConfiguration::searchNumberAndName },
    { "checkCheckForUpdate", LanguageTextId::PREFS_CHECK_FOR_UPDATE, "Automatically check for a new version at startup.",
      &TrevGlobalConfiguration::checkForUpdate },
    { "checkPromptEdited", LanguageTextId::PREFS_CHECK_PROMPT_EDITED,
      "Prompt on edited preset when changing or importing a preset from TQ5-Edit.", &TrevGlobalConfiguration::promptEdited },
    { "checkDefaultAllBanks", LanguageTextId::PREFS_CHECK_DEFAULT_ALL_BANKS, "Default to <All Banks> when launching the Cabinet Picker.",
      &TrevGlobalConfiguration::defaultAllBanks },
    { "checkPromptKpMlm", LanguageTextId::PREFS_CHECK_PROMPT_KP_MLM, "Warn when editing the KP Master Layout Menu.",
      &TrevGlobalConfiguration::promptKpMlm },
    { "checkDefaultAmpIdeal", LanguageTextId::PREFS_DEFAULT_AMP_IDEAL, "Default the Amp block to \"Ideal\" upon initial view.",
      &TrevGlobalConfiguration::defaultAmpIdeal },
    { "checkRefreshScratchpads", LanguageTextId::PREFS_REFRESH_SCRATCHPADS,
      "Refresh the Scratchpad names each time the CAB block is selected.", &TrevGlobalConfiguration::refreshScratchpads },
    { "checkReadPresetsAtStartup", LanguageTextId::PREFS_READ_PRESETS_AT_STARTUP, "Read the Preset names at startup.",
      &TrevGlobalConfiguration::readPresetsAtStartup },
    { "checkReadCabsAtStartup", LanguageTextId::PREFS_READ_CABS_AT_STARTUP, "Read the User Cab names at startup.",
      &TrevGlobalConfiguration::readCabsAtStartup },
};

// Case-sensitive search by content. Returns nullptr for an unknown name, which callers must test;
// the pointer otherwise stays valid, since the table is static.
const PromptRow* rowOf (const juce::String& widget)
{
    for (const auto& row : promptRows)
        if (widget == row.widget)
            return &row;
    return nullptr;
}
} // namespace

PrefsPromptsContent::PrefsPromptsContent (const juce::String& pageName, PreferencesPageHost& host)
    : PreferencesCategory (pageName, host)
{
    // The registration is paired with the removal in the destructor, and both tolerate a missing
    // manager.
    if (auto* manager = services().deviceManager)
        manager->addChangeListener (this);

    buildFromSkin();
}

PrefsPromptsContent::~PrefsPromptsContent()
{
    // Without this the manager would keep a pointer to a destroyed page and call it with its next
    // change message.
    if (auto* manager = services().deviceManager)
        manager->removeChangeListener (this);
}

void PrefsPromptsContent::buildFromSkin()
{
    auto* section = findSkinSection ("PreferencesPrompts");
    if (section == nullptr)
        return;

    // The skin decides which widgets appear and the table which are known, so an unknown name is
    // skipped and a row without a skin element simply has no widget.
    for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto* row = rowOf (widget->getStringAttribute ("name"));
        if (row == nullptr)
            continue;

        // For example, "generalNotes" has no setting and becomes a label, while
        // "checkPromptEdited" has one and becomes a check box that reports its clicks to this
        // page.
        if (row->setting == nullptr)
            addLabel (*widget);
        else
            addCheckBox (*widget, this);
    }
}

void PrefsPromptsContent::refreshFromSettings()
{
    // Texts come first because they need no settings object: when there is none, the page still
    // gets its texts and the boxes keep their present state.
    for (const auto& row : promptRows)
    {
        auto* widget = findWidget (row.widget);
        if (widget == nullptr)
            continue;

        const auto text = languageText (row.textId, row.fallback);
        if (auto* box = dynamic_cast<VYXCheckBox*> (widget))
        {
            box->setButtonText (text);
            box->fitWidthToText();
        }
        else if (auto* label = dynamic_cast<VYXLabelComponent*> (widget))
        {
            label->setText (text, juce::dontSendNotification);
        }
    }

    auto* settings = services().settings;
    if (settings == nullptr)
        return;

    // The states are set without notification, otherwise a refresh would run buttonClicked,
    // writing settings back and invoking the tooltip command.
    for (const auto& row : promptRows)
        if (row.setting != nullptr)
            if (auto* box = findWidgetAs<VYXCheckBox> (row.widget))
                box->setToggleState (settings->*row.setting, juce::dontSendNotification);
}

void PrefsPromptsContent::setControlsEnabled (bool enabled)
{
    // Only rows with a setting are touched, so the notes keep their normal look while the boxes
    // are disabled.
    for (const auto& row : promptRows)
        if (row.setting != nullptr)
            if (auto* box = findWidget (row.widget))
                box->setEnabled (enabled);
}

void PrefsPromptsContent::buttonClicked (juce::Button* button)
{
    const auto* row = rowOf (button->getComponentID());
    if (row == nullptr || row->setting == nullptr)
        return;

    auto* settings = services().settings;
    if (settings == nullptr)
        return;

    // The member pointer selects the field to write: a click on "checkForUpdate"'s box,
    // checkCheckForUpdate, writes settings->checkForUpdate. The store comes before the follow-up
    // steps below, so they work with the new value.
    settings->*row->setting = button->getToggleState();

    // The device manager keeps its own copy of the preset-change question's flag.
    if (row->setting == &TrevGlobalConfiguration::promptEdited)
        if (auto* manager = services().deviceManager)
            manager->setPromptEdited (settings->promptEdited);

    // Wrapped in a juce::String to compare the characters; two plain const char pointers would
    // compare addresses.
    if (juce::String (row->widget) == "checkShowTooltips")
        if (auto* commands = services().commands)
            commands->invokeDirectly (CMD_TOOLTIP_STATUS);
}

void PrefsPromptsContent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* manager = services().deviceManager;
    if (manager == nullptr || source != manager)
        return;

    // A change message carries no data of its own, so the reason for it has to be asked of the
    // manager.
    switch (manager->getEvent())
    {
        case DME_QUERY_DEVICE_VERSION_STARTED:
        case DME_INITIALIZATION_STARTED:
            setControlsEnabled (false);
            break;
        case DME_QUERY_DEVICE_VERSION_FINISHED:
        case DME_INITIALIZATION_FINISHED:
            setControlsEnabled (true);
            break;
        // Other events leave the boxes as they are.
        default:
            break;
    }
}
