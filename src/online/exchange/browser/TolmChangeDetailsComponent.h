#pragma once

#include "online/exchange/ExchangeRecords.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class RectTextButton;
class SkinManager;
class VYXCheckBox;
class VYXLabelComponent;
class VYXPaintedButton;

/** The code the details pane publishes for a click on one of its buttons. */
enum DetailsEvent : int
{
    detailsEventNone = 0,
    detailsEventPrevious = 1,
    detailsEventNext = 2,
    detailsEventAudition = 3,
    detailsEventSaveToDisk = 4,
    detailsEventSaveToDevice = 5
};

/** The pane under the exchange browser's result table: the fields of the
    selected result, PREV and NEXT with the result's position, the audition
    target (one of the unit's scratchpads, chosen from a menu; shown on the
    cabs tab), AUDITION with its "Auto" switch, SAVE TO DISK and SAVE TO
    DEVICE.

    Built from the skin section "TolmChangeDetailsComponent": every widget
    the section names by its "name", each absent when it is not named, and
    the three panel rectangles it paints (top strip, bottom panel, divider).
    A click on a button (change code 2) is published as a DetailsEvent by an
    asynchronous change message; nothing is published while the pane or a
    parent is disabled. The event is kept under the pane's lock, since the
    browser reads it when the message arrives.

    Owned by the browser. Message thread.
*/
class TolmChangeDetailsComponent : public juce::Component,
                                   public juce::ChangeBroadcaster,
                                   public juce::ChangeListener,
                                   public juce::Button::Listener,
                                   public VYXResizableComponent
{
public:
    /** The skin is not owned and outlives the pane. */
    explicit TolmChangeDetailsComponent (SkinManager* skin);
    ~TolmChangeDetailsComponent() override;

    void showPresetDetails (const ExchangeResult* result);
    void showCabDetails (const ExchangeResult* result);
    /** tab 0 presets, 1 cabs; any other tab does nothing. */
    void showDetails (const ExchangeResult* result, int tab);
    void clearDetails();

    void setItemIndexText (const juce::String& text);
    juce::String getItemIndexText() const;

    /** The buttons, both audition targets and the "Auto" switch; the labels
        and the description stay as they are. */
    void setControlsEnabled (bool enabled);
    void setAuditionTargetVisible (bool visible);

    bool isAutoAuditionOn() const;
    /** The scratchpad chosen as the audition target, from 0. */
    juce::uint16 getAuditionScratchpad() const noexcept { return auditionScratchpad; }
    void setScratchpadCount (int count) noexcept { scratchpadCount = count; }
    int getScratchpadCount() const noexcept { return scratchpadCount; }
    int getLastEvent() const;

    /** The bottom panel and the description follow the new height. */
    void setPaneBounds (int x, int y, int width, int height);

    /** Opens the scratchpad menu at the audition target and takes its choice. */
    void chooseAuditionTarget();
    /** What a chosen menu item does: item n (from 1) becomes the target. */
    void takeAuditionTarget (int item);
    /** The menu chooseAuditionTarget shows. */
    juce::PopupMenu makeScratchpadMenu() const;

    /** The widget of a skin name, or none. */
    juce::Component* findWidget (const juce::String& name) const;
    VYXCheckBox* getAutoAuditionCheckbox() const noexcept { return autoAudition.get(); }

    /** Shows a menu at a widget and gives the chosen item (0 when dismissed):
        modal, at the widget, unless replaced. */
    std::function<int (juce::PopupMenu, juce::Component&)> showMenu = [] (juce::PopupMenu menu, juce::Component& at)
    { return menu.showMenu (juce::PopupMenu::Options().withTargetComponent (&at)); };

    void paint (juce::Graphics& g) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;
    void applyScaleFactor (bool apply) override;

private:
    void buildFromSkin();
    void buildWidget (const juce::XmlElement& element);
    void readRectangle (const juce::XmlElement& element);
    void adopt (juce::Component& widget);
    void setAuditionTargetText (int number);
    void postEvent (int code);
    bool interactionAllowed() const;

    SkinManager* skin = nullptr;

    std::unique_ptr<VYXPaintedButton> previous, next, auditionTo, audition, saveToDisk, saveToDevice;
    std::unique_ptr<RectTextButton> auditionToDropDown;
    std::unique_ptr<VYXLabelComponent> itemIndex, auditionToLabel, name, author, artist, song, instrument;
    std::unique_ptr<VYXCheckBox> autoAudition;
    std::unique_ptr<juce::TextEditor> description;

    juce::Rectangle<int> dividerRect, topRect, bottomRect;
    juce::Colour dividerColour { 0xff808080 }, topColour { 0xff808080 }, bottomColour { 0xff808080 };
    float bottomCornerSize = 0.0f, bottomOutlineThickness = 0.0f;
    int descriptionBottomMargin = 0;

    juce::uint16 auditionScratchpad = 0;
    int scratchpadCount = 4;

    juce::CriticalSection eventLock;
    int lastEvent = detailsEventNone; // guarded by eventLock

    JUCE_DECLARE_NON_COPYABLE (TolmChangeDetailsComponent)
};
