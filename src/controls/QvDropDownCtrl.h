#pragma once

#include "controls/PickerWindow.h"
#include "widgets/VYXPaintedDropDown.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** A drop-down laid out from a skin template: the field (and its disabled
    look), caption and value labels, an image label that shows the picture
    of the shown value (the template's LabelImage list, indexed by value),
    and the modifier mark. Message thread only. */
class DropDownCtrl : public VYXPaintedDropDown
{
public:
    DropDownCtrl();
    ~DropDownCtrl() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, DropDownProperties& properties);
    static std::unique_ptr<DropDownCtrl> createFromSettings (const DropDownProperties& properties);

    void setImageLabel (const LabelProperties& properties);
    /** Glyph bounds of 0, 0 centre it on the field's bottom edge. */
    void setModifierGlyph (const ModifierGlyph& glyph);
    void setImage (const juce::Drawable* drawable, juce::Rectangle<int> placement);

    VYXLabelComponent* getImageLabel() const noexcept { return imageLabel.get(); }
    /** The picture the image label shows now, or nullptr. */
    const juce::Drawable* getShownImage() const;
    const ModifierGlyph& getModifierGlyph() const noexcept { return glyph; }

    void selectionChanged() override;
    void modifierEnabledChanged() override;
    void modifierAttachedChanged() override;
    void paint (juce::Graphics&) override;

protected:
    /** The steps both drop-down kinds share when they are made from a record. */
    void layOut (const DropDownProperties& properties);

    DropDownProperties properties;

private:
    ModifierGlyph glyph;
    std::unique_ptr<VYXLabelComponent> imageLabel;
};

/** The drop-down of a parameter: a short list opens the menu, a list of at
    least pickerThreshold items (or any list while Shift is held) opens the
    shared picker, when there is one.

    Codes, besides the base's: 4 an item was chosen (from menu or picker; its
    position is the requested index), 1 the picker was dismissed, 12 (value
    1) the picker's Manage button. Only the drop-down that opened the picker
    closes it; hiding or deleting the drop-down closes it too. */
class QvDropDownCtrl : public DropDownCtrl,
                       public juce::ChangeListener
{
public:
    /** Told before every opening, so that it can refill the items. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void dropDownAboutToShow (QvDropDownCtrl* dropDown) = 0;
    };

    static constexpr int pickerDismissedCode = 1;
    static constexpr int manageCode = 12;

    QvDropDownCtrl();
    ~QvDropDownCtrl() override;

    static std::unique_ptr<QvDropDownCtrl> createFromSettings (const DropDownProperties& properties);

    void setPickerAndItems (PickerWindow* picker, const std::vector<const DropDownItem*>& list, int index);
    void setPickerAndItemsFromArrays (PickerWindow* picker, const juce::StringArray& shortTexts,
                                      const juce::StringArray& names, const juce::Array<int>& values,
                                      const juce::Array<int>& extras, int index);
    void setListener (Listener* l) noexcept { listener = l; }
    void setPickerColourAssignment (bool use, int colourSet) noexcept;
    /** False when this drop-down has no picker open. */
    bool closePicker();
    bool isPickerOpen() const noexcept { return pickerOpen; }
    PickerWindow* getPicker() const noexcept { return picker.get(); }

    int pickerThreshold = 40;
    bool showManageButton = false;
    bool showCurrentMarker = false;
    bool autoColumnWidths = false;
    bool pickerButtonsEnabled = true;

    void showPopup() override;
    /** Opens the picker when the list is long (or when forced), else the
        menu; for the owners' keys and tests, showPopup passes the Shift key. */
    void open (bool shiftHeld);

    /** The picker's list item of an item; a subclass may decorate it. */
    virtual void decoratePickerItem (const DropDownItem& item, SLC_ITEM& listItem);
    /** Sort and filter options for the picker; none by default. */
    virtual bool getPickerSetup (PickerSetup& setup);

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void visibilityChanged() override;

protected:
    /** The short list's pop-up menu. */
    virtual void showMenu() { VYXPaintedDropDown::showPopup(); }

private:
    juce::String heading() const;

    juce::WeakReference<PickerWindow> picker;
    bool pickerOpen = false;
    Listener* listener = nullptr;
    bool useColourAssignment = false;
    int colourSet = 0;
};
