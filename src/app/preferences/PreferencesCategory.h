#pragma once

#include "app/preferences/PreferencesPageHost.h"
#include "settings/LanguageTextId.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

class VYXLabelComponent;
class VYXDrawableButton;
class VYXPaintedButton;
class VYXCheckBox;

/** One page of the Preferences dialog: a component over the dialog's page
    area that shows some settings and writes each change into the settings
    object at once.

    A page reads its own skin section and makes a widget only for a name it
    knows that the section holds; the widgets are the page's, found by their
    skin names (findWidget). The dialog refreshes a page from the settings
    on every showing and enables or disables its controls around the
    device operations that change what it shows. Pages scale with the
    dialog's transform. Owned by the dialog; message thread only.
*/
class PreferencesCategory : public juce::Component,
                            public VYXResizableComponent
{
public:
    PreferencesCategory (const juce::String& pageName, PreferencesPageHost& host);
    ~PreferencesCategory() override;

    /** Shows the current settings in the page's controls. */
    virtual void refreshFromSettings() = 0;
    /** Enables or disables the page's active controls. */
    virtual void setControlsEnabled (bool enabled) = 0;

    const juce::String& getPageName() const noexcept { return pageName; }
    PreferencesPageHost& getHost() const noexcept { return host; }

    /** The page's widget of that skin name, or nullptr. */
    juce::Component* findWidget (const juce::String& name) const;
    template <typename Widget>
    Widget* findWidgetAs (const juce::String& name) const { return dynamic_cast<Widget*> (findWidget (name)); }

    void applyScaleFactor (bool apply) override;

protected:
    const PreferencesServices& services() const noexcept;

    /** The first child of the skin document with this tag, or nullptr. */
    const juce::XmlElement* findSkinSection (const char* tag) const;

    /** Takes the widget, names it, adds it as a visible child and returns
        it (the page keeps it). Null is ignored. */
    juce::Component* addWidget (const juce::String& name, std::unique_ptr<juce::Component> widget);
    template <typename Widget>
    Widget* addWidget (const juce::String& name, std::unique_ptr<Widget> widget)
    {
        return static_cast<Widget*> (addWidget (name, std::unique_ptr<juce::Component> (std::move (widget))));
    }

    // Builders of the kinds the pages share; each adds the widget under the
    // element's name and returns it (nullptr without a skin or element).
    VYXLabelComponent* addLabel (const juce::XmlElement& element);
    /** A label whose text comes from the element's `string` attribute. */
    VYXLabelComponent* addStringLabel (const juce::XmlElement& element);
    VYXDrawableButton* addDropDownButton (const juce::XmlElement& element, juce::Button::Listener* listener);
    VYXPaintedButton* addPaintedButton (const juce::XmlElement& element, juce::ChangeListener* listener);
    VYXCheckBox* addCheckBox (const juce::XmlElement& element, juce::Button::Listener* listener);

    /** The language text of the id, or the fallback when the file has none. */
    juce::String languageText (LanguageTextId textId, const juce::String& fallback) const;

    /** Shows the text of the row whose id equals value on the button; a value
        that matches no row leaves the button's text as it was. */
    static void showChoice (VYXDrawableButton* button, const struct PreferenceChoice* table, int value);

private:
    juce::String pageName;
    PreferencesPageHost& host;
    std::vector<std::unique_ptr<juce::Component>> widgets;   // in creation order
    std::map<juce::String, juce::Component*> widgetsByName;

    JUCE_DECLARE_NON_COPYABLE (PreferencesCategory)
};
