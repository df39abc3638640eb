#pragma once

#include "widgets/VYXEffectParam.h"
#include "widgets/LabelProperties.h"
#include "widgets/ModifierGlyph.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class SkinManager;
class VYXLabelComponent;

/** One entry of a drop-down. The picture belongs to the skin and is only
    pointed to; the two extra fields travel with the item for its owners. */
struct DropDownItem
{
    juce::String shortText;
    juce::String name;
    bool flag = false;
    int value = 0;
    bool extraFlag = false;
    int extraNumber = 0;
    const juce::Drawable* image = nullptr;
};

/** A drop-down's look as read from a skin Widget element. Child bounds are
    relative to the drop-down. The pictures belong to the skin. */
struct DropDownProperties
{
    juce::Rectangle<int> bounds;
    PanelProperties field;
    PanelProperties fieldDisabled;
    ModifierGlyph modifier;
    LabelProperties label;
    LabelProperties labelValue;
    LabelProperties labelImage;
    std::vector<const juce::Drawable*> images;
    juce::String accessibilityLabel;
};

/** The program's drop-down list: a painted field with a value label showing
    the current item, an optional caption label and a popup menu of the items.

    It keeps two positions. The shown index is the item the value label
    shows; only the owner moves it (selectValue, setSelectedIndex and their
    relatives). The requested index is what the user asked for, in the popup
    or with the arrow keys (wrapping round at both ends); asking sends change
    code 4 and the owner reads getRequestedValue, acts on it and confirms by
    selecting it. In entry mode the list gives way to a number typed into the
    value label (code 4 on commit) and the arrow keys send step codes 5-8.

    The binding's getValue is the shown item's value (what the page shows);
    getRequestedValue is what the user asked for (what the owner acts on).
    Codes: 1 a press on the caption or focus by click or Tab, 3 a modifier
    request, 4 a request, 5-8 entry-mode steps, 9 a double press on the
    caption, 13 any other right press. Nothing is ever requested that the
    list does not hold.

    showPopup is the virtual that parameter drop-downs override; the base
    shows the menu without blocking and tolerates the drop-down being deleted
    while it is open. The owner owns the drop-down; it owns its items and
    labels. Message thread only. Both juce::Component and the binding have a
    setName: call them qualified.
*/
class VYXPaintedDropDown : public juce::Component,
                           public juce::Label::Listener,
                           public juce::SettableTooltipClient,
                           public juce::Timer,
                           public VYXEffectParam_Impl,
                           public VYXResizableComponent
{
public:
    static constexpr int pressCode = 1;
    static constexpr int modifierCode = 3;
    static constexpr int requestCode = 4;
    static constexpr int doublePressCode = 9;
    static constexpr int rightPressCode = 13;

    VYXPaintedDropDown();
    ~VYXPaintedDropDown() override;

    /** Resets the record, then reads the element (and its field,
        fieldDisabled, modifier, label, labelValue, labelImage and LabelImage
        children) when both are given. */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, DropDownProperties& properties);

    /** A new drop-down (owned by the caller) with the record's bounds, field
        looks and labels. */
    static std::unique_ptr<VYXPaintedDropDown> createFromSettings (const DropDownProperties& properties);

    //==============================================================================
    void setColours (const PanelProperties& panel, bool normal);
    void setValueLabel (const LabelProperties& properties);
    void setCaptionLabel (const LabelProperties& properties);
    VYXLabelComponent* getValueLabel() const noexcept { return valueLabel.get(); }
    VYXLabelComponent* getCaptionLabel() const noexcept { return captionLabel.get(); }
    void setValueLabelText (const juce::String& text);
    void setValueTextColour (juce::Colour colour);
    void setValueInputRestrictions (int maxLength, const juce::String& allowedCharacters);
    void setTooltip (const juce::String& text) override;
    void setSynchronousEvents() noexcept { synchronousEvents = true; }
    void setEntryMode (int mode);
    int getEntryMode() const noexcept { return entryMode; }
    void setShortTextOnly (bool b) noexcept { shortTextOnly = b; }
    void setShortTextAndName (bool b) noexcept { shortTextAndName = b; }
    void freezeDisplayText() noexcept { displayTextEnabled = false; }

    //==============================================================================
    void setItems (const std::vector<const DropDownItem*>& list, int index);
    bool setItemsFromArrays (const juce::StringArray& shortTexts, const juce::StringArray& names,
                             const std::vector<int>& values, const std::vector<bool>& flags, int index);
    void setNumberedItems (const juce::StringArray& names, int index);
    bool addItemIfNew (const juce::String& shortText, const juce::String& name, int value);
    void clearItems();
    int getItemCount() const noexcept { return (int) items.size(); }
    bool getItemValue (int index, int& value) const;
    const DropDownItem* getItem (int index) const;
    int getShownIndex() const noexcept { return shownIndex; }
    int getRequestedIndex() const noexcept { return requestedIndex; }

    //==============================================================================
    /** Shows the item (none for an index outside the list); with commit, also
        requests it (code 4) when there is an item to request. */
    bool setSelectedIndex (int index, bool commit);
    /** Shows the first item with the value; false and no request when none
        has it. In entry mode, shows the number. */
    bool selectValue (int value, bool commit);
    void selectItemByName (const juce::String& name);
    void setDisplayText (const juce::String& text);
    void requestIndex (int index);
    void setEnteredText (const juce::String& text, bool notify);

    /** What the user asked for: the typed number in entry mode, else the
        requested item's value (0 without one). */
    int getRequestedValue() const;
    /** The shown item's value, 0 without one. */
    int getShownItemValue() const;
    const juce::String& getEnteredText() const noexcept { return enteredText; }
    int getEnteredNumber() const noexcept { return enteredNumber; }

    //==============================================================================
    /** Opens the item menu; a choice requests its item (code 4). */
    virtual void showPopup();
    void activate();
    void stepForward();
    void stepBack();

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override { repaint(); }
    void resized() override {}
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void labelTextChanged (juce::Label*) override;
    void timerCallback() override;
    void applyScaleFactor (bool apply) override;

    juce::String getSelectedItemText() override;
    juce::uint16 getValue() override { return (juce::uint16) getShownItemValue(); }
    float getFloatValue() override { return (float) getRequestedValue(); }
    void showValue (juce::uint16 value, juce::uint16 position, const juce::String& text) override;
    juce::Component* getEventComponent() override;
    void updateLabelText() override;

protected:
    /** The requested index of one arrow step, or -1 with an empty list. */
    int wrappedIndex (int index) const;
    void send (int code);
    const DropDownItem* itemAt (int index) const;
    juce::String displayTextOf (const DropDownItem& item) const;
    std::unique_ptr<VYXLabelComponent> makeLabel (const LabelProperties& properties);

    int entryMode = 0;
    bool shortTextOnly = false;
    bool shortTextAndName = false;
    bool synchronousEvents = false;
    std::vector<std::unique_ptr<DropDownItem>> items;
    int shownIndex = -1;
    int requestedIndex = -1;
    bool displayTextEnabled = true;
    int enteredNumber = -1;
    juce::String enteredText;
    PanelProperties fieldPanel;
    PanelProperties disabledFieldPanel;
    std::unique_ptr<VYXLabelComponent> captionLabel;
    std::unique_ptr<VYXLabelComponent> valueLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXPaintedDropDown)
};
