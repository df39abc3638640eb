#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "app/preferences/PreferenceChoice.h"
#include "app/preferences/PreferencesPageHost.h"
#include "app/preferences/PreferencesServices.h"
#include "widgets/LabelProperties.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"
#include "widgets/WindowEscapeKey.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class PreferencesCategory;
class PrefsCacheContent;
class PrefsGeneralContent;
class VYXDrawableButton;
class VYXLabelComponent;

/** The Preferences dialog: an overlay as large as the main window's content
    that darkens the editor and shows, in a panel in its middle, a title, a
    column of category names and the page of the selected category.

    There is no OK and no Cancel: every page writes its setting at the moment
    the user changes it; closing only hides the dialog. The dialog is built
    from the skin section `PreferencesDialog` and the five page sections on
    its first showing; a missing section leaves out that page, the others
    keep consecutive numbers. Around the device operations that change what
    the pages show, the categories and the pages' controls are disabled and
    then refreshed. The main window calls updateConnectionStatus on its
    ticks.

    Created hidden by the main content, which owns it; it listens to the
    device manager itself. Message thread only; the change code is kept
    under its own lock for the listener that reads it.
*/
class PreferencesDialog : public juce::Component,
                          public juce::ChangeListener,
                          public juce::ChangeBroadcaster,
                          public juce::Button::Listener,
                          public VYXResizableComponent,
                          public ContentPanel,
                          public MainPanel,
                          public PreferencesPageHost
{
public:
    explicit PreferencesDialog (PreferencesServices services);
    ~PreferencesDialog() override;

    // The dialog's own geometry, in design pixels.
    static juce::Rectangle<int> dialogArea() noexcept { return { 0, 0, 1280, 932 }; }
    static juce::Rectangle<int> panelArea() noexcept { return { 211, 220, 858, 492 }; }
    static juce::Rectangle<int> contentArea() noexcept { return { 211, 256, 858, 456 }; }
    static juce::Rectangle<int> pageArea() noexcept { return { 387, 294, 676, 412 }; }

    /** The factory of the General page; this unit's dialog makes its own. */
    virtual std::unique_ptr<PreferencesCategory> createGeneralPage (const juce::String& pageName, PreferencesPageHost& host);

    /** Builds on first use, refreshes every page, updates the connection
        marks, shows itself and takes the keyboard focus. */
    void showDialog();
    /** Hides the dialog when it is visible. */
    void closeDialog();

    /** The General page's port marks and the Refresh page's buttons from the
        transport's port state. */
    void updateConnectionStatus();
    /** The window's table entry: on every setConnected call. */
    void refreshConnectionStatus() override { updateConnectionStatus(); }

    /** Builds from the skin when no category exists yet, then selects 0. */
    void ensureBuilt();

    /** Selects category n; nothing when n is not below the count. */
    void selectCategory (int n);
    int getSelectedCategory() const;
    /** Up (-1) or Down (+1), wrapping round at both ends. */
    void selectAdjacentCategory (int step);
    bool isCategoryLabel (const juce::Component* component) const;

    int getNumCategories() const noexcept { return (int) categories.size(); }
    VYXLabelComponent* getCategoryLabel (int n) const;
    PreferencesCategory* getPage (int n) const;
    PrefsGeneralContent* getGeneralPage() const noexcept { return generalPage; }
    PrefsCacheContent* getCachePage() const noexcept { return cachePage; }

    /** Stores the code and tells the change listeners (asynchronously). */
    void notifyChange (int code) override;
    int getChangeCode() const;

    void setCategoriesEnabled (bool enabled);
    void refreshAllPages();

    /** Shows the table as a menu at the button; a choice other than 0 shows
        its text on the button and is handed to the callback. Nothing opens
        without the button or the settings object. */
    void showChoiceMenu (VYXDrawableButton* button, const PreferenceChoice* table, std::function<void (int)> chosen) override;

    const PreferencesServices& getServices() const noexcept override { return services; }
    /** The command target the pages invoke (null: none). */
    void setCommandTarget (PreferencesCommandTarget* target) noexcept { services.commands = target; }

    /** Closing from the main content: hides the dialog. */
    bool closeFromContent() override
    {
        closeDialog();
        return true;
    }

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override {}
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void applyScaleFactor (bool apply) override;

private:
    struct PreferencesCategoryEntry
    {
        VYXLabelComponent* label = nullptr;
        PreferencesCategory* page = nullptr;
    };

    void buildFromSkin();
    VYXLabelComponent* createCategoryLabel (const juce::String& text);
    void addCategory (VYXLabelComponent* label, PreferencesCategory* page);
    void handleDeviceEvent (int event);

    PreferencesServices services;
    WindowEscapeKey windowEscape { *this, [this] { closeDialog(); } };

    mutable juce::CriticalSection changeLock;
    int changeCode = PREFS_CHANGE_NONE;

    std::vector<PreferencesCategoryEntry> categories;
    LabelProperties categoryLabelTemplate;
    PanelProperties categoryField;
    RoundedRectProperties closeSlot;

    std::unique_ptr<VYXDrawableButton> closeButton;
    std::unique_ptr<VYXLabelComponent> titleLabel, descriptionLabel;
    std::vector<std::unique_ptr<VYXLabelComponent>> categoryLabels;
    std::vector<std::unique_ptr<PreferencesCategory>> pages;
    PrefsGeneralContent* generalPage = nullptr;
    PrefsCacheContent* cachePage = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesDialog)
};
