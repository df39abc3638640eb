#pragma once

#include "ManageDialogFixture.h"

#include "platform/AlertService.h"
#include "support/PickerDriving.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <memory>

namespace managetest
{
/** A manager over the double, with the test's skin and settings; menus are
    answered by the test and commands recorded. */
struct ManagerRig
{
    explicit ManagerRig (const juce::String& skinText, bool plenix = true, bool withLanguage = false,
                         const TolmManageDialog::SlotMenuTables& slotMenus = {})
    {
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        manager.plenix = plenix;
        manager.setCachedPresetNames (presetNames (512));
        if (skinText.isNotEmpty())
            skin.loadFromXmlData ({ skinText.toRawUTF8(), skinText.getNumBytesAsUTF8() }, 2.0);
        settings.searchNumberAndName = false;
        settings.promptManagerLoad = false;
        TolmManageDialog::Services s;
        s.deviceManager = &manager;
        s.skin = &skin;
        s.settings = &settings;
        if (withLanguage)
            s.language = &language;
        s.invokeCommand = [this] (int id) { invoked.push_back (id); };
        s.showMenu = [this] (const juce::PopupMenu& menu, juce::Component&, int) {
            lastMenu = std::make_unique<juce::PopupMenu> (menu);
            return menuAnswer;
        };
        s.slotMenus = slotMenus;
        dialog = std::make_unique<TQ5TolmManageDialog> (s);
        dialog->setSize (1280, 932);
    }

    /** The services of a second manager over this rig's double and settings,
        drawn with the given skin (ours, for the tests of our own sections). */
    TolmManageDialog::Services servicesWith (SkinManager& otherSkin)
    {
        TolmManageDialog::Services s;
        s.deviceManager = &manager;
        s.skin = &otherSkin;
        s.settings = &settings;
        return s;
    }

    VyxScrollableListCtrl& list() { return *dialog->getDeviceList(); }
    template <typename T>
    T* widget (const char* name) const { return dynamic_cast<T*> (dialog->findWidget (name)); }

    /** Types the text into the search box and commits it as the user would. */
    void search (const juce::String& text)
    {
        widget<TolmFxReadout> ("editSearch")->setDisplayText (text);
        dialog->runSearch (text);
    }

    juce::Array<int> selected()
    {
        juce::Array<int> out;
        for (int i = 0; i < list().getNumCells(); ++i)
            if (list().getCell (i)->isSelected())
                out.add (i);
        return out;
    }

    platform::ScriptedAlertService alerts;
    TQ5EffectManager effects;
    FullManager manager { effects };
    TQ5SkinManager skin;
    TrevGlobalConfiguration settings { "", "", "" };
    LanguageFile language { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-no-language") };
    RecordingListener listener;
    std::vector<int> invoked;
    std::unique_ptr<juce::PopupMenu> lastMenu;
    int menuAnswer = 0;
    std::unique_ptr<TQ5TolmManageDialog> dialog;
};

} // namespace managetest
