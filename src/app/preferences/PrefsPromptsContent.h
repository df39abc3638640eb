#pragma once

#include "app/preferences/PreferencesCategory.h"

/** The Options page: a column of check boxes, each bound to one yes/no
    setting (warnings and confirmations, tooltips, searches and pickers,
    what is read at start-up). A click stores the new state at once; the
    tooltip box also makes the application create or remove its tooltip
    window (command 1408). While the unit's version query or initialisation
    runs every box is disabled. Message thread only. */
class PrefsPromptsContent : public PreferencesCategory,
                            public juce::Button::Listener,
                            public juce::ChangeListener
{
public:
    PrefsPromptsContent (const juce::String& pageName, PreferencesPageHost& host);
    ~PrefsPromptsContent() override;

    void refreshFromSettings() override;
    void setControlsEnabled (bool enabled) override;

    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    void buildFromSkin();

    JUCE_DECLARE_NON_COPYABLE (PrefsPromptsContent)
};
