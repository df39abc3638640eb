#include "app/preferences/TQ5PreferencesDialog.h"

#include "app/preferences/TQ5PrefsGeneralContent.h"

PreferencesCategory* TQ5PreferencesDialog::createGeneralPage (const juce::String& pageName, PreferencesDialog& dialog)
{
    return new TQ5PrefsGeneralContent (pageName, dialog);
}
