#pragma once

#include "app/preferences/PreferencesDialog.h"

/** This unit's Preferences dialog: its General page is a
    TQ5PrefsGeneralContent, whose one chooser picks the unit's port for both
    directions. Message thread only. */
class TQ5PreferencesDialog : public PreferencesDialog
{
public:
    using PreferencesDialog::PreferencesDialog;

    std::unique_ptr<PreferencesCategory> createGeneralPage (const juce::String& pageName, PreferencesPageHost& host) override;
};
