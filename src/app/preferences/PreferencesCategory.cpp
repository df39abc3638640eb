/*
 * Gives the Preferences pages their common base: builders turn skin elements into widgets, and
 * addWidget takes each one over, shows it and files it under its skin name. The vector owns the
 * widgets and the map only points at them, so the two must change together. The builders pass a
 * failed creation on as nullptr, which lets a page do without a widget its skin cannot supply.
 * Texts come from the choice tables or from the language file with a fallback.
 */
#include "app/preferences/PreferencesCategory.h"

#include "app/preferences/PreferenceChoice.h"
#include "settings/LanguageFile.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

PreferencesCategory::PreferencesCategory (const juce::String& name, PreferencesPageHost& owner)
    : pageName (name), host (owner)
{
    setName (name);
}

// pop_back fixes the order of deletion, which the vector's own destructor leaves open. The map
// still points at deleted widgets meanwhile, so findWidget must not be called from here on.
PreferencesCategory::~PreferencesCategory()
{
    // Newest first, so nothing outlives a widget it was made after.
    while (! widgets.empty())
        widgets.pop_back();
}

const PreferencesServices& PreferencesCategory::services() const noexcept { return host.getServices(); }

juce::Component* PreferencesCategory::findWidget (const juce::String& name) const
{
    const auto found = widgetsByName.find (name);
    return found != widgetsByName.end() ? found->second : nullptr;
}

void PreferencesCategory::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    passScaleFactorToChildren (*this);
}

const juce::XmlElement* PreferencesCategory::findSkinSection (const char* tag) const
{
    // Each step may be missing, and the null is handed on, so a page can ask for its section
    // without a skin being loaded.
    auto* skin = services().skin;
    auto* document = skin != nullptr ? skin->getSkinXml() : nullptr;
    return document != nullptr ? document->getChildByName (tag) : nullptr;
}

juce::Component* PreferencesCategory::addWidget (const juce::String& name, std::unique_ptr<juce::Component> owned)
{
    if (owned == nullptr)
        return nullptr;
    // Kept for the return value, because owned is empty after it moves into the vector.
    auto* widget = owned.get();

    // A second element of the same name replaces the first.
    if (auto* previous = findWidget (name))
        for (auto it = widgets.begin(); it != widgets.end(); ++it)
            if (it->get() == previous)
            {
                // Deletes the old widget, which also takes it out of this component. Its map entry
                // dangles until the new pointer overwrites it below.
                widgets.erase (it);
                // The erase has invalidated the iterator, so the loop must not go on.
                break;
            }

    owned->setComponentID (name);
    addAndMakeVisible (*owned);
    // Done before the move, while owned still points at the widget.
    widgetsByName[name] = owned.get();
    widgets.push_back (std::move (owned));
    return widget;
}

VYXLabelComponent* PreferencesCategory::addLabel (const juce::XmlElement& element)
{
    LabelProperties properties;
    VYXLabelComponent::readSkinSettings (services().skin, &element, properties);
    auto label = VYXLabelComponent::createFromSettings (properties);
    if (label == nullptr)
        return nullptr;

    // The qualified call sets the component's own name, whichever other setName the label class
    // may have.
    label->juce::Component::setName (element.getStringAttribute ("name"));
    return addWidget (element.getStringAttribute ("name"), std::move (label));
}

VYXLabelComponent* PreferencesCategory::addStringLabel (const juce::XmlElement& element)
{
    auto* label = addLabel (element);
    // Set without notification, so building a page does not look like an edit to the label's
    // listeners.
    if (label != nullptr)
        label->setText (element.getStringAttribute ("string"), juce::dontSendNotification);
    return label;
}

VYXDrawableButton* PreferencesCategory::addDropDownButton (const juce::XmlElement& element, juce::Button::Listener* listener)
{
    const auto name = element.getStringAttribute ("name");
    // A null button needs no check here: addWidget ignores it and returns nullptr.
    return addWidget (name, createDrawableButtonFromSkin (services().skin, &element, name, listener, false));
}

VYXPaintedButton* PreferencesCategory::addPaintedButton (const juce::XmlElement& element, juce::ChangeListener* listener)
{
    auto button = createPaintedButtonFromSkin (services().skin, &element, false);
    if (button == nullptr)
        return nullptr;

    const auto name = element.getStringAttribute ("name");
    button->juce::Component::setName (name);
    button->setTooltip (element.getStringAttribute ("toolTip"));
    button->setWantsKeyboardFocus (true);
    // Changes are reported through a ChangeListener, unlike the drop-down buttons and check boxes,
    // which take a Button::Listener.
    if (listener != nullptr)
        button->addChangeListener (listener);
    return addWidget (name, std::move (button));
}

VYXCheckBox* PreferencesCategory::addCheckBox (const juce::XmlElement& element, juce::Button::Listener* listener)
{
    if (services().skin == nullptr)
        return nullptr;

    // Our square tick box, drawn by the box itself in the skin's colours.
    CheckBoxProperties properties;
    VYXCheckBox::readSkinSettings (services().skin, &element, properties);
    auto box = VYXCheckBox::createFromSettings (properties);
    box->setName (element.getStringAttribute ("name"));

    if (listener != nullptr)
        box->addListener (listener);
    return addWidget (element.getStringAttribute ("name"), std::move (box));
}

juce::String PreferencesCategory::languageText (LanguageTextId textId, const juce::String& fallback) const
{
    // Starts as the fallback, which therefore stands when there is no language file, or when
    // getText leaves the string untouched.
    juce::String text (fallback);
    if (auto* language = services().language)
        language->getText (textId, text);
    return text;
}

void PreferencesCategory::showChoice (VYXDrawableButton* button, const PreferenceChoice* table, int value)
{
    if (button == nullptr)
        return;

    // The cast picks the setName of VYXEffectParam, not the component's name. With
    // refreshRateChoices, 2 shows "Medium", while 0 matches no row and changes nothing.
    if (auto* text = findPreferenceChoiceText (table, value))
        static_cast<VYXEffectParam&> (*button).setName (text);
}
