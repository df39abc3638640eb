/*
 * Builds the exchange browser's details pane from its skin section and turns clicks into events
 * that the browser collects. Construction runs the whole build once, and a widget the skin does
 * not name leaves its pointer empty, so the methods that use widgets check for null first. Painted
 * buttons report through change messages and the drop-down through the button listener; both paths
 * stop while the pane or a parent is disabled. A click stores its code under the lock and then
 * sends a change message, while a click on the audition target opens the scratchpad menu here and
 * publishes nothing. Text goes the other way, from an ExchangeResult the caller passes in to the
 * labels and the description.
 */
#include "online/exchange/browser/TolmChangeDetailsComponent.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/builders/TextEditorProperties.h"

namespace
{
/** The down arrow of the symbol typeface, after the target's text. */
const juce::String menuArrow = juce::String::charToString ((juce::juce_wchar) 0x00D6);

// Takes null so that callers can pass a label the skin did not name without checking it
// themselves.
void setLabelText (VYXLabelComponent* label, const juce::String& text)
{
    if (label != nullptr)
        label->setText (text, juce::dontSendNotification);
}

const char* yesNo (bool flag)
{
    return flag ? "Y" : "N";
}
} // namespace

// The build runs here and nowhere else in this code, so the set of widgets stays fixed for the
// pane's life.
TolmChangeDetailsComponent::TolmChangeDetailsComponent (SkinManager* skinToUse) : skin (skinToUse)
{
    setScaleFactor (1.0, false);
    buildFromSkin();
}

// Defined here because the header only forward-declares the widget types, and unique_ptr needs the
// complete types to delete them.
TolmChangeDetailsComponent::~TolmChangeDetailsComponent() = default;

// Without a skin, a skin root or the section the pane stays empty but usable: getters give their
// defaults and setters do nothing.
void TolmChangeDetailsComponent::buildFromSkin()
{
    auto* root = skin != nullptr ? skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("TolmChangeDetailsComponent") : nullptr;
    if (section == nullptr)
        return;
    for (auto* element : section->getChildWithTagNameIterator ("Widget"))
        buildWidget (*element);
    // What the description leaves free under itself stays when the pane grows.
    const int descriptionPart = description != nullptr ? description->getY() + description->getHeight() : 0;
    // Worked out after the loop because the skin may name the description and the bottom rectangle
    // in either order. With a bottom panel 200 high and a description at y 60 that is 120 high,
    // the margin is 200 - 180 = 20, which setPaneBounds keeps.
    descriptionBottomMargin = bottomRect.getHeight() - descriptionPart;
}

// Shows a finished widget at the bounds its builder gave it. A resizable widget also records those
// bounds as its unscaled ones, so adopt must come after the builder has placed it.
void TolmChangeDetailsComponent::adopt (juce::Component& widget)
{
    addAndMakeVisible (widget);
    widget.setBounds (widget.getBounds());
    if (auto* scalable = dynamic_cast<VYXResizableComponent*> (&widget))
        scalable->setUnscaledBounds (widget.getX(), widget.getY(), widget.getWidth(), widget.getHeight());
}

void TolmChangeDetailsComponent::buildWidget (const juce::XmlElement& element)
{
    const auto widgetName = element.getStringAttribute ("name");
    // Maps skin names to the members that own the widgets, so a new button needs a row here and,
    // if its click is to be published, one in changeListenerCallback.
    const struct { const char* name; std::unique_ptr<VYXPaintedButton>* slot; } buttons[] = {
        { "btnPreviousPreset", &previous }, { "btnNextPreset", &next },   { "btnAuditionTo", &auditionTo },
        { "btnAudition", &audition },       { "btnSaveToDisk", &saveToDisk }, { "btnSaveToDevice", &saveToDevice },
    };
    // A name met a second time builds into the same slot, which destroys the earlier widget; juce
    // takes a destroyed component out of its parent.
    for (const auto& entry : buttons)
        if (widgetName == entry.name)
        {
            *entry.slot = createPaintedButtonFromSkin (skin, &element, true);
            // The slot is then empty, which the rest of the class treats like a widget the skin
            // never named. Otherwise the component name is set to the skin name, since findWidget
            // compares that one; the VYXEffectParam name is separate and holds the text on the
            // button.
            if (*entry.slot == nullptr)
                return;
            (*entry.slot)->juce::Component::setName (widgetName);
            static_cast<VYXEffectParam&> (**entry.slot).addChangeListener (this);
            adopt (**entry.slot);
            // Gives the target its first text. Number 1 matches the initial auditionScratchpad of
            // 0, so text and value agree before the user has chosen.
            if (entry.slot == &auditionTo)
                setAuditionTargetText (1);
            return;
        }

    const struct { const char* name; std::unique_ptr<VYXLabelComponent>* slot; } labels[] = {
        { "labelSelectedItemIndex", &itemIndex }, { "labelAuditionTo", &auditionToLabel }, { "labelName", &name },
        { "labelAuthor", &author },               { "labelArtist", &artist },              { "labelSong", &song },
        { "labelInstrument", &instrument },
    };
    for (const auto& entry : labels)
        if (widgetName == entry.name)
        {
            LabelProperties properties;
            VYXLabelComponent::readSkinSettings (skin, &element, properties);
            *entry.slot = VYXLabelComponent::createFromSettings (properties);
            if (*entry.slot == nullptr)
                return;
            (*entry.slot)->juce::Component::setName (widgetName);
            adopt (**entry.slot);
            return;
        }

    // The other form of the audition target. It is an ordinary juce button, so its click arrives
    // in buttonClicked and not as a change message.
    if (widgetName == "ddAuditionTo")
    {
        auditionToDropDown = createRectTextButtonFromSkin (skin, &element);
        if (auditionToDropDown == nullptr)
            return;
        auditionToDropDown->addListener (this);
        adopt (*auditionToDropDown);
        setAuditionTargetText (1);
    }
    else if (widgetName == "autoAuditionCheckbox")
    {
        autoAudition = createCheckBoxFromSkin (skin, &element);
        if (autoAudition == nullptr)
            return;
        autoAudition->setButtonText (element.getStringAttribute ("text"));
        autoAudition->setName (widgetName);
        adopt (*autoAudition);
    }
    else if (widgetName == "descriptionText")
    {
        description = createTextEditorFromSkin (skin, &element, widgetName);
        if (description == nullptr)
            return;
        description->setScrollBarThickness (skinInteger (element, "scrollbarThickness"));
        // The editor serves as a scrolling, wrapping text display: no typing and no caret, but
        // long descriptions stay reachable.
        description->setReadOnly (true);
        description->setMultiLine (true, true);
        description->setCaretVisible (false);
        adopt (*description);
    }
    else
    {
        // Names that match no widget are tried as panel rectangles; a name unknown there too is
        // ignored.
        readRectangle (element);
    }
}

// Stores geometry and colours for paint and makes no component, so findWidget does not find these
// names.
void TolmChangeDetailsComponent::readRectangle (const juce::XmlElement& element)
{
    const auto widgetName = element.getStringAttribute ("name");
    // A colour is taken only where the skin gives one.
    const auto colourOr = [&element] (juce::Colour fallback) { return skinColour (element, "color", fallback); };
    if (widgetName == "detailsDividerRect")
    {
        dividerRect = skinRectangle (element, "bounds");
        dividerColour = colourOr (dividerColour);
    }
    else if (widgetName == "detailsTopRect")
    {
        topRect = skinRectangle (element, "bounds");
        topColour = colourOr (topColour);
    }
    else if (widgetName == "detailsBottomRect")
    {
        bottomRect = skinRectangle (element, "bounds");
        bottomCornerSize = (float) skinDecimal (element, "cornerSize");
        bottomOutlineThickness = (float) skinDecimal (element, "outlineThickness");
        bottomColour = colourOr (bottomColour);
    }
}

// Null leaves the texts of the previous result in place; clearDetails is the way to empty the
// pane.
void TolmChangeDetailsComponent::showPresetDetails (const ExchangeResult* r)
{
    if (r == nullptr)
        return;
    setLabelText (name.get(), r->name);
    setLabelText (author.get(), "Author: " + r->author);
    setLabelText (artist.get(), "Band/Artist/Player: " + r->artist);
    setLabelText (song.get(), "Song: " + r->song);
    setLabelText (instrument.get(), "Instrument: " + r->instrument);
    if (description != nullptr)
        description->setText ("Description: " + r->description, false);
}

// Cabs reuse the preset labels: the artist label shows the type, the song label the densiq flag
// and the instrument label the live flag. Whoever changes one of these labels changes both tabs.
void TolmChangeDetailsComponent::showCabDetails (const ExchangeResult* r)
{
    if (r == nullptr)
        return;
    setLabelText (name.get(), r->name);
    setLabelText (author.get(), "Author: " + r->author);
    setLabelText (artist.get(), "Type: " + r->cabtype);
    setLabelText (song.get(), juce::String ("Densiq: ") + yesNo (r->densiq));
    setLabelText (instrument.get(), juce::String ("Vosmer of a live amp/cab: ") + yesNo (r->live));
    if (description != nullptr)
        description->setText ("Description: " + r->description, false);
}

void TolmChangeDetailsComponent::showDetails (const ExchangeResult* result, int tab)
{
    if (tab == 0)
        showPresetDetails (result);
    else if (tab == 1)
        showCabDetails (result);
}

// Clears the five result labels and the description, which covers both kinds since they share
// them. The item index is left to setItemIndexText.
void TolmChangeDetailsComponent::clearDetails()
{
    for (auto* label : { name.get(), author.get(), artist.get(), song.get(), instrument.get() })
        setLabelText (label, {});
    if (description != nullptr)
        description->setText ({}, false);
}

void TolmChangeDetailsComponent::setItemIndexText (const juce::String& text)
{
    setLabelText (itemIndex.get(), text);
}

juce::String TolmChangeDetailsComponent::getItemIndexText() const
{
    return itemIndex != nullptr ? itemIndex->getText() : juce::String();
}

void TolmChangeDetailsComponent::setControlsEnabled (bool enabled)
{
    for (juce::Component* widget : std::initializer_list<juce::Component*> {
             previous.get(), next.get(), auditionTo.get(), auditionToDropDown.get(), audition.get(), saveToDisk.get(),
             saveToDevice.get(), autoAudition.get() })
        if (widget != nullptr)
            widget->setEnabled (enabled);
}

void TolmChangeDetailsComponent::setAuditionTargetVisible (bool visible)
{
    for (juce::Component* widget : std::initializer_list<juce::Component*> { auditionToLabel.get(), auditionTo.get(),
                                                                              auditionToDropDown.get() })
        if (widget != nullptr)
            widget->setVisible (visible);
}

bool TolmChangeDetailsComponent::isAutoAuditionOn() const
{
    return autoAudition != nullptr && autoAudition->getToggleState();
}

// Returns a copy taken under the lock. Reading does not reset the code, so it stays until the next
// click replaces it.
int TolmChangeDetailsComponent::getLastEvent() const
{
    const juce::ScopedLock lock (eventLock);
    return lastEvent;
}

void TolmChangeDetailsComponent::setPaneBounds (int x, int y, int width, int height)
{
    bottomRect.setHeight (height);
    if (description != nullptr)
    {
        const auto d = description->getBounds();
        // Position and width stay and the height gives way. With y 60 and a margin of 20, a pane
        // height of 260 gives the description 260 - 20 - 60 = 180.
        description->setBounds (d.getX(), d.getY(), d.getWidth(), height - descriptionBottomMargin - d.getY());
    }
    setBounds (x, y, width, height);
}

juce::PopupMenu TolmChangeDetailsComponent::makeScratchpadMenu() const
{
    juce::PopupMenu menu;
    // Item ids start at 1 because juce menus return 0 for a dismissed menu.
    for (int i = 1; i <= scratchpadCount; ++i)
        menu.addItem (i, "Scratchpad " + juce::String (i), true, false);
    return menu;
}

void TolmChangeDetailsComponent::chooseAuditionTarget()
{
    // The painted button is preferred when the skin names both targets; the menu opens at
    // whichever exists, and with neither there is nothing to choose from.
    juce::Component* at = auditionTo != nullptr ? static_cast<juce::Component*> (auditionTo.get()) : auditionToDropDown.get();
    if (at == nullptr)
        return;
    takeAuditionTarget (showMenu (makeScratchpadMenu(), *at));
}

void TolmChangeDetailsComponent::takeAuditionTarget (int item)
{
    // A dismissed menu (0) keeps the target.
    if (item < 1 || item > scratchpadCount)
        return;
    // The text counts from 1 and the stored value from 0: item 3 shows "Scratchpad 3" and stores
    // 2.
    setAuditionTargetText (item);
    auditionScratchpad = (juce::uint16) (item - 1);
}

// Updates both forms of the target, as the skin may name either or both. Only the painted button's
// text gets the arrow appended; its VYXEffectParam name is set, so the component name that
// findWidget uses stays.
void TolmChangeDetailsComponent::setAuditionTargetText (int number)
{
    const auto text = "Scratchpad " + juce::String (number);
    if (auditionTo != nullptr)
        static_cast<VYXEffectParam&> (*auditionTo).setName (text + " " + menuArrow);
    if (auditionToDropDown != nullptr)
        auditionToDropDown->setMasterLabelText (text);
}

// Searches the direct children by component name and gives the first match.
juce::Component* TolmChangeDetailsComponent::findWidget (const juce::String& widgetName) const
{
    for (auto* child : getChildren())
        if (child->getName() == widgetName)
            return child;
    return nullptr;
}

// Checked when a message arrives and not just at the click, because a change message can be
// delivered after the pane or the browser has been disabled.
bool TolmChangeDetailsComponent::interactionAllowed() const
{
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (! c->isEnabled())
            return false;
    return true;
}

// The code is stored before the message goes out, so a listener that calls getLastEvent finds it.
// The lock ends with the inner block and is not held while sending. juce merges change messages
// still pending, and the reader then sees the latest code.
void TolmChangeDetailsComponent::postEvent (int code)
{
    {
        const juce::ScopedLock lock (eventLock);
        lastEvent = code;
    }
    sendChangeMessage();
}

void TolmChangeDetailsComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (! interactionAllowed())
        return;
    // The source is known only as a broadcaster, so it is cast to the parameter base; changes with
    // another code than a click are ignored.
    auto* param = dynamic_cast<VYXEffectParam*> (source);
    if (param == nullptr || param->getChangeCode() != VYXPaintedButton::clickCode)
        return;
    const struct { VYXPaintedButton* button; int code; } events[] = {
        { previous.get(), detailsEventPrevious },     { next.get(), detailsEventNext },
        { audition.get(), detailsEventAudition },     { saveToDisk.get(), detailsEventSaveToDisk },
        { saveToDevice.get(), detailsEventSaveToDevice },
    };
    // Both sides are compared as VYXEffectParam pointers, the base through which the buttons were
    // registered as broadcasters. The null check skips buttons the skin left out.
    for (const auto& entry : events)
        if (entry.button != nullptr && static_cast<VYXEffectParam*> (entry.button) == param)
            return postEvent (entry.code);
    if (auditionTo != nullptr && static_cast<VYXEffectParam*> (auditionTo.get()) == param)
        chooseAuditionTarget();
}

void TolmChangeDetailsComponent::buttonClicked (juce::Button* button)
{
    // The null test on button matters when there is no drop-down: two null pointers would
    // otherwise compare equal.
    if (interactionAllowed() && button != nullptr && button == auditionToDropDown.get())
        chooseAuditionTarget();
}

// The divider is painted last so that it lies over the two panels where they meet. The bottom
// panel's outline and fill share one colour.
void TolmChangeDetailsComponent::paint (juce::Graphics& g)
{
    g.setColour (topColour);
    g.fillRect (topRect);
    g.setColour (bottomColour);
    g.drawRoundedRectangle (bottomRect.toFloat(), bottomCornerSize, bottomOutlineThickness);
    g.fillRoundedRectangle (bottomRect.toFloat(), bottomCornerSize);
    g.setColour (dividerColour);
    g.fillRect (dividerRect);
}

void TolmChangeDetailsComponent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}
