/*
 * Shows folder settings in path boxes and replaces them through the folder chooser. One table ties
 * a box to its browse button, its setting and the chooser's title. A click arrives as a change
 * message, is matched to a button by address and then dispatched by name: either the settings
 * folder is shown, or the chosen path is stored, the boxes are refilled and, for the block
 * library, a reload is queued.
 */
#include "app/preferences/PrefsWorkspaceContent.h"

#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/FileChooserService.h"
#include "platform/Launcher.h"
#include "widgets/builders/TextEditorProperties.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
using FolderMember = juce::String GlobalConfiguration::*;

struct FolderRow
{
    const char* box;
    const char* button;   // nullptr: shown only
    // Read for the box and the chooser's start folder, and written when the user confirms a new
    // one.
    FolderMember setting;
    LanguageTextId titleId;
    const char* title;
};

// The last row has no button, so browse never reaches its null title; its folder is opened by
// "settingsShow", which is handled apart from this table.
const FolderRow folderRows[] = {
    { "snapshotEditBox", "snapshotsBrowse", &GlobalConfiguration::snapshotsDir, LanguageTextId::PROMPT_CHOOSE_DIR_SNAPSHOT,
      "Please choose the directory where Snapshots will be stored." },
    { "blockLibEditBox", "blockLibBrowse", &GlobalConfiguration::blocksDefsDir, LanguageTextId::PROMPT_CHOOSE_DIR_BLOCKLIB,
      "Please choose the directory where Library entries will be stored." },
    { "templatesEditBox", "templatesBrowse", &GlobalConfiguration::templatesDir, LanguageTextId::PROMPT_CHOOSE_DIR_TEMPLATE,
      "Please choose the directory where Template Library entries will be stored." },
    { "settingsEditBox", nullptr, &GlobalConfiguration::effectDefsDir, LanguageTextId {}, nullptr },
};

const char* const labelNames[] = { "snapshotsLabel", "blockLibLabel", "blockLibNotes", "templatesLabel",
                                   "templatesNotes", "settingsLabel", "settingsNotes" };
// Covers building, enabling, click handling and listener removal. A new browse button needs an
// entry here as well as a row in folderRows.
const char* const buttonNames[] = { "snapshotsBrowse", "blockLibBrowse", "templatesBrowse", "settingsShow" };

// The array length is deduced, so one function serves both the seven labels and the four buttons.
template <size_t N>
bool isOneOf (const juce::String& name, const char* const (&names)[N])
{
    return std::any_of (std::begin (names), std::end (names), [&] (const char* n) { return name == n; });
}
} // namespace

PrefsWorkspaceContent::PrefsWorkspaceContent (const juce::String& pageName, PreferencesPageHost& host)
    : PreferencesCategory (pageName, host)
{
    buildFromSkin();
}

PrefsWorkspaceContent::~PrefsWorkspaceContent()
{
    // Done here because the base class, and with it the widget lookup, is still alive in this
    // body. Buttons that the skin did not supply are skipped.
    for (auto* name : buttonNames)
        if (auto* button = findWidgetAs<VYXPaintedButton> (name))
            button->removeChangeListener (this);
}

void PrefsWorkspaceContent::buildFromSkin()
{
    auto* section = findSkinSection ("PreferencesWorkspace");
    if (section == nullptr)
        return;

    for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = widget->getStringAttribute ("name");

        // A name found in none of the three tables creates nothing.
        if (isOneOf (name, labelNames))
            addStringLabel (*widget);
        else if (isOneOf (name, buttonNames))
            addPaintedButton (*widget, this);
        else
            for (const auto& row : folderRows)
                if (name == row.box)
                    addWidget (name, createPathBox (*widget));
    }
}

std::unique_ptr<juce::TextEditor> PrefsWorkspaceContent::createPathBox (const juce::XmlElement& element)
{
    TextEditorProperties properties;
    // The skin is read first so that the fixed values set below win over whatever it holds.
    readTextEditorProperties (services().skin, &element, properties);
    // Keeps the height within 0.1 to 10000: a skin height of 0 becomes 0.1, while 14 stays 14.
    properties.font.setHeight (juce::jlimit (0.1f, 10000.0f, properties.font.getHeight()));

    // The user may read and select the path but not edit it.
    properties.multiline = false;
    properties.caretVisible = false;
    properties.readOnly = true;

    auto box = properties.createTextEditor();
    box->setName (element.getStringAttribute ("name"));
    box->setWantsKeyboardFocus (true);
    return box;
}

void PrefsWorkspaceContent::refreshFromSettings()
{
    auto* settings = services().settings;
    if (settings == nullptr)
        return;

    // The false argument suppresses the editor's change notification.
    for (const auto& row : folderRows)
        if (auto* box = findWidgetAs<juce::TextEditor> (row.box))
            box->setText (settings->*row.setting, false);
}

void PrefsWorkspaceContent::setControlsEnabled (bool enabled)
{
    // The path boxes are left enabled, so a path can still be read and selected meanwhile.
    for (auto* name : buttonNames)
        if (auto* button = findWidget (name))
            button->setEnabled (enabled);
}

bool PrefsWorkspaceContent::chooseDirectory (const juce::String& title, const juce::String& startFolder, juce::String& path)
{
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::chooseFolder;
    request.title = title;
    // juce::File expects an absolute path. An empty or relative setting such as "Snapshots"
    // therefore gives an empty File instead of a start folder.
    request.initial = juce::File::isAbsolutePath (startFolder) ? juce::File (startFolder) : juce::File();
    request.patterns = "*";

    // An empty result means nothing was chosen; path then keeps its old value, so the caller must
    // test the return value.
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return false;

    path = chosen.getFirst().getFullPathName();
    return true;
}

void PrefsWorkspaceContent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (auto* name : buttonNames)
        if (auto* button = findWidgetAs<VYXPaintedButton> (name);
            button != nullptr && source == static_cast<juce::ChangeBroadcaster*> (button))
        {
            // The button also sends change messages with other codes; only a click may open a
            // chooser or a folder.
            if (button->getChangeCode() != VYXPaintedButton::clickCode)
                return;

            if (juce::String (name) == "settingsShow")
                showSettingsFolder();
            else
                browse (name);
            return;
        }
}

void PrefsWorkspaceContent::browse (const juce::String& button)
{
    auto* settings = services().settings;
    if (settings == nullptr)
        return;

    for (const auto& row : folderRows)
    {
        if (row.button == nullptr || button != row.button)
            continue;

        juce::String path;
        // Cancelling leaves the setting and the boxes alone and queues no reload.
        if (! chooseDirectory (languageText (row.titleId, row.title), settings->*row.setting, path))
            return;

        // Stored before the refresh, which reads the boxes' texts from the settings, and before
        // the reload is queued.
        settings->*row.setting = path;
        refreshFromSettings();

        // The library is read again, now from the new folder (also when the
        // folder is the one already set).
        if (button == "blockLibBrowse")
            if (auto* manager = services().deviceManager)
                manager->queueLibraryLoad();
        return;
    }
}

void PrefsWorkspaceContent::showSettingsFolder()
{
    auto* settings = services().settings;
    // Stops an empty or relative setting before a File is built from it.
    if (settings == nullptr || ! juce::File::isAbsolutePath (settings->effectDefsDir))
        return;

    // The folder goes to the opener as one argument of its own: whatever its
    // name holds, no shell ever reads it.
    const juce::File folder (settings->effectDefsDir);
    // A path that names a plain file or a missing folder opens nothing.
    if (folder.isDirectory())
        platform::Launcher::openFile (folder);
}
