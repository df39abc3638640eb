/*
 * Supplies the General page as a TQ5PrefsGeneralContent and passes its ownership to the caller.
 */
#include "app/preferences/TQ5PreferencesDialog.h"

#include "app/preferences/TQ5PrefsGeneralContent.h"

std::unique_ptr<PreferencesCategory> TQ5PreferencesDialog::createGeneralPage (const juce::String& pageName, PreferencesPageHost& host)
{
    return std::make_unique<TQ5PrefsGeneralContent> (pageName, host);
}
