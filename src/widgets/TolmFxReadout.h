#pragma once

#include "widgets/VYXEffectParam.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** One readout's look as read from a skin element. */
struct ReadoutProperties
{
    juce::Rectangle<int> bounds;
    juce::uint32 backgroundColor = 0;
    juce::Font font;
    float fontSize = 0.0f;
    juce::Justification textJustify { 0 };
    juce::uint32 fontColor = 0;
    float minHorzScaling = 0.0f;
    juce::Rectangle<int> textRect;
    float strokeWidth = 0.0f;
    juce::uint32 strokeColor = 0;
    juce::uint32 strokeColorFocus = 0;
    juce::String toolTip;
    juce::String accessibilityLabel;
    bool editable = true;
    bool useAlpha = false;
    float alpha = 1.0f;
    bool useCharMask = false;
    int charMaskIndex = 0;
    float charMaskAlpha = 1.0f;
    bool hasInputLengthLimit = false;
    int inputLengthLimit = 0;
    juce::String allowedCharacters { printableAscii() };

    /** The 95 characters from the blank to "~". */
    static juce::String printableAscii();
};

/** The value readout: a small painted box that shows a text (a value with its
    units, a name, a search text) and lets the user type a new one in place.

    The display text is the binding's short name; while the readout is
    disabled the binding's disabled text replaces it. A press opens an editor
    (a hidden child label) with the display text, its units stripped; the
    readout reports code 1 for that press and code 10 when an entry is
    committed, after which getReadoutText and the display text hold it.

    Committing: Return commits the editor's text, changed or not (name and
    number fields rely on that); a changed text taken in by a loss of focus
    or a click outside commits too. Escape, hideTextEditor, refreshReadout
    and a focus loss with nothing typed commit nothing: the opening text is
    the display text rounded and without units, and sending it back would
    change the unit's value. Numeric readouts drop entries that are not
    numbers and may clamp them to a range.

    While the editor is open setDisplayText is ignored, so values arriving
    from the unit never overwrite what is being typed. The owner owns the
    readout; the readout owns its editor label. Message thread only.

    Both juce::Component and the binding have a setName and a getName: call
    them qualified.
*/
class TolmFxReadout : public juce::Component,
                      public juce::SettableTooltipClient,
                      public juce::Label::Listener,
                      public juce::TextEditor::Listener,
                      public VYXResizableComponent,
                      public VYXEffectParam_Impl
{
public:
    static constexpr int editorOpenedCode = 1;
    static constexpr int committedCode = 10;

    TolmFxReadout (int x, int y, int width, int height, const juce::String& componentName,
                   const juce::Image& backgroundImage, const juce::Font* font, float fontHeight,
                   juce::Colour textColour, juce::Justification justification, juce::Rectangle<int> textRect);
    ~TolmFxReadout() override;

    /** Resets the record and reads the element's keys when both are given. */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ReadoutProperties& properties);

    /** A new readout, owned by the caller, built from the record. */
    static std::unique_ptr<TolmFxReadout> createFromSettings (const ReadoutProperties& properties);

    /** The editor colours and the placeholder of the element (editBackgroundColor,
        editTextColor, editHighlightColor, editHighlightedTextColor,
        editCaretColor, placeholderText, placeholderColor). */
    void readEditorColours (const juce::XmlElement* element);

    //==============================================================================
    void setDisplayText (const juce::String& text);
    const juce::String& getDisplayText() const noexcept { return VYXEffectParam::getName(); }

    void setBackgroundColour (juce::Colour);
    void setTextColours (juce::Colour normal, juce::Colour over);
    void setStroke (float width, juce::Colour colour, juce::Colour colourOver);
    void setUseCharMask (bool);
    void setCharMask (bool use, int index, float alpha);
    void setUseDisabledAlpha (bool);
    void setDisabledAlpha (float);
    void setMinimumHorizontalScale (float);
    void setTextRect (juce::Rectangle<int>);
    juce::Rectangle<int> getTextRect() const noexcept { return textRect; }
    void setEditorBounds (juce::Rectangle<int>);
    void setOverlayImage (const juce::Image& image, juce::Rectangle<int> bounds);
    void setPlaceholder (const juce::String& text, juce::Colour colour);

    //==============================================================================
    void showTextEditor();
    void hideTextEditor();
    bool isEditing() const;
    /** The open editor, or nullptr. */
    juce::TextEditor* getCurrentTextEditor() const;

    void setInputRestrictions (int maxLength, const juce::String& allowedCharacters);
    void setNumericInput (bool allowDecimalPoint, bool allowSign, bool clamp, float minValue, float maxValue);
    void setEditable (bool);
    bool isEditable() const noexcept { return editable; }
    void setHideAfterEdit (bool);
    bool getHideAfterEdit() const noexcept { return hideAfterEdit; }
    void enableWheelEditing() { wheelEditing = true; }
    void setStripUnits (bool);
    bool getStripUnits() const noexcept { return stripUnits; }
    void setEnteredText (const juce::String& text) { enteredText = text; }

    /** A name of the units table sets the binding's units through its code;
        any other text becomes the units text as it is. */
    void setUnitsText (const juce::String& units);

    /** True unless numeric input is on; then whether the text is a number
        (replaced by its clamped value when clamping is on). */
    bool validateEnteredText (juce::String& text) const;

    /** The text, or with units stripped only its characters of "0123456789.-"
        (the text itself when none remain). */
    juce::String editableTextOf (const juce::String& text) const;

    bool isShowingPlaceholder() const;

    /** A number as entries and wheel steps write it: general notation, at
        most six significant digits (2.5, 100, 1.23457e+06). */
    static juce::String numberText (float value);

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void labelTextChanged (juce::Label*) override;
    void editorShown (juce::Label*, juce::TextEditor&) override;
    void editorHidden (juce::Label*, juce::TextEditor&) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    void applyScaleFactor (bool apply) override;

    void refreshReadout() override { hideTextEditor(); }
    bool isReadoutBeingEdited() override { return isEditing(); }
    void updateAccessibleTitle() override;
    juce::String getReadoutText() override { return enteredText; }
    float getFloatValue() override;
    void showValue (juce::uint16, juce::uint16, const juce::String& text) override { setDisplayText (text); }
    void unitsChanged() override { stripUnits = getUnitsText().isNotEmpty(); }
    void updateLabelText() override { repaint(); }

private:
    class EditorLabel;
    friend class EditorLabel;

    void commit (juce::String text);
    bool isDisabledHere() const { return ! isEnabled(); }
    bool overAndEnabled() const { return mouseOver && isEnabled(); }

    juce::String enteredText;
    juce::Font font;
    juce::Colour textColour, textColourOver;
    juce::Image backgroundImage;
    juce::Rectangle<int> backgroundImageBounds;
    juce::Colour backgroundColour { 0 };
    juce::Image overlayImage;
    juce::Rectangle<int> overlayBounds;
    float strokeWidth = 0.0f;
    juce::Colour strokeColour { 0 }, strokeColourOver { 0 };
    bool useDisabledAlpha = false;
    float disabledAlpha = 0.5f;
    int maxInputLength = 0;
    juce::String allowedCharacters;
    bool useCharMask = false;
    int charMaskIndex = 0;
    float charMaskAlpha = 1.0f;
    std::unique_ptr<EditorLabel> editorLabel;
    juce::String textAtEditStart;
    bool editable = true;
    juce::Justification justification;
    juce::String placeholderText;
    juce::Colour placeholderColour { 0 };
    juce::Rectangle<int> textRect;
    juce::Rectangle<int> editorBounds;
    bool stripUnits = false;
    bool numericInput = false;
    bool allowDecimalPoint = true;
    bool allowSign = false;
    bool clampInput = false;
    float minValue = 0.0f, maxValue = 0.0f;
    bool wheelEditing = false;
    bool mouseOver = false;
    bool hideAfterEdit = false;
    float minHorizontalScale = 1.0f;
    bool returnKeyClosing = false; // the editor is closing by its Return key

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolmFxReadout)
};
