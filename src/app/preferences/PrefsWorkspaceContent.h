#pragma once

#include "app/preferences/PreferencesCategory.h"

/** The Workspace page: the folders of the snapshots, the block library and
    the preset templates, each shown in a read-only path box and changed
    with the system's folder chooser (stored at once, untested; a new
    library folder makes the block library reload), and the settings folder,
    which can only be shown in the file manager. Folders are opened through
    the platform launcher, never through a shell. Message thread only. */
class PrefsWorkspaceContent : public PreferencesCategory,
                              public juce::ChangeListener
{
public:
    PrefsWorkspaceContent (const juce::String& pageName, PreferencesPageHost& host);
    ~PrefsWorkspaceContent() override;

    void refreshFromSettings() override;
    void setControlsEnabled (bool enabled) override;

    /** The folder chooser: true and the chosen folder's full path when the
        user confirmed. */
    static bool chooseDirectory (const juce::String& title, const juce::String& startFolder, juce::String& path);

    /** A read-only, single-line field for a path, from its skin element. */
    std::unique_ptr<juce::TextEditor> createPathBox (const juce::XmlElement& element);

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    void buildFromSkin();
    void browse (const juce::String& button);
    void showSettingsFolder();

    JUCE_DECLARE_NON_COPYABLE (PrefsWorkspaceContent)
};
