/*
 * Builds a page of drop-down buttons from a skin section and ties each button to one integer
 * setting through a shared table. That table drives the display of the stored values, the enabling
 * of the buttons and the handling of clicks, where the chosen menu id is written straight into the
 * settings member.
 */
#include "app/preferences/PrefsCabImport.h"

#include "app/preferences/PreferenceChoice.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/VYXDrawableButton.h"

namespace
{
struct CabChoice
{
    const char* button;
    const PreferenceChoice* table;
    // A pointer to member lets one loop read and write different fields: for btnWavImport,
    // settings->*setting is settings->wavImportFormat.
    int GlobalConfiguration::*setting;
};

const CabChoice cabChoices[] = {
    { "btnIrProcessing", irProcessingChoices, &GlobalConfiguration::irProcessingMode },
    { "btnIrOutput", irOutputChoices, &GlobalConfiguration::irOutputFormat },
    { "btnWavImport", wavImportChoices, &GlobalConfiguration::wavImportFormat },
};
} // namespace

PrefsCabImport::PrefsCabImport (const juce::String& pageName, PreferencesPageHost& host)
    : PreferencesCategory (pageName, host)
{
    buildFromSkin();
}

void PrefsCabImport::buildFromSkin()
{
    auto* section = findSkinSection ("PreferencesCabImport");
    if (section == nullptr)
        return;

    for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = widget->getStringAttribute ("name");

        // Widgets with other names are passed over. A button accepted here also needs a row in
        // cabChoices, otherwise a click on it does nothing.
        if (name == "labelCabImport" || name == "labelIrProcessing" || name == "labelIrOutput" || name == "labelWavImport")
            addLabel (*widget);
        else if (name == "notesIrProcessing" || name == "notesIrOutput" || name == "notesWavImport")
            addStringLabel (*widget);
        else if (name == "btnIrProcessing" || name == "btnIrOutput" || name == "btnWavImport")
            addDropDownButton (*widget, this);
    }
}

void PrefsCabImport::refreshFromSettings()
{
    auto* settings = services().settings;
    if (settings == nullptr)
        return;

    for (const auto& choice : cabChoices)
        showChoice (findWidgetAs<VYXDrawableButton> (choice.button), choice.table, settings->*choice.setting);
}

void PrefsCabImport::setControlsEnabled (bool enabled)
{
    for (const auto& choice : cabChoices)
        if (auto* button = findWidget (choice.button))
            button->setEnabled (enabled);
}

void PrefsCabImport::buttonClicked (juce::Button* button)
{
    for (const auto& choice : cabChoices)
    {
        // The component ID has to equal the table's button name for a click to find its row.
        if (button->getComponentID() != choice.button)
            continue;

        // The menu may answer after the page has gone, so the callback goes through a SafePointer
        // and fetches the settings again at that moment.
        juce::Component::SafePointer<PrefsCabImport> safeThis (this);
        getHost().showChoiceMenu (findWidgetAs<VYXDrawableButton> (choice.button), choice.table,
                                    [safeThis, setting = choice.setting] (int id)
                                    {
                                        if (safeThis != nullptr)
                                            if (auto* settings = safeThis->services().settings)
                                                settings->*setting = id;
                                    });
        return;
    }
}
