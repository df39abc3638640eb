#pragma once

#include "widgets/VYXEffectParam.h"
#include "widgets/LabelProperties.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** The text widget of every skinned window: captions, values, headings with
    group lines, names edited in place, and image-only labels (a background
    picture and no text).

    A juce::Label with state colours (normal, selected, mouse over), a rounded
    background field, a background drawable, a drop shadow, a dimmed look while
    disabled, a placeholder shown while the text is empty, a two-tone character
    mask and group lines. Its look comes from a LabelProperties record
    (readSkinSettings, then applySettings or createFromSettings). Through its
    parameter binding it reports, once enableClickEvents is on, code 1 when the
    mouse is pressed on it and code 10 when the user has edited its text in
    place; the owner listens as a change listener and reads getChangeCode.

    The owner creates and owns it (a subclass may build on the full
    constructor); the label owns its background drawable and its drop-shadow
    effect. Message thread only.

    Both juce::Component and the binding have a setName and a getName: call
    them qualified (Component::setName is the component name, the binding's is
    the short name that follows the text).
*/
class VYXLabelComponent : public juce::Label,
                          public VYXResizableComponent,
                          public VYXEffectParam_Impl
{
public:
    /** Pressed on the label, and a text edited in place. */
    static constexpr int pressCode = 1;
    static constexpr int editedCode = 10;

    VYXLabelComponent();
    VYXLabelComponent (int x, int y, int width, int height, const juce::String& componentName,
                       const juce::String& text, juce::Typeface::Ptr typeface, float fontHeight,
                       juce::Colour textColour, juce::Justification justification);
    ~VYXLabelComponent() override;

    /** Resets properties and reads the element's keys into it; the record
        stays invalid without a skin manager or an element. */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, LabelProperties& properties);

    /** A new label configured from the record, or nullptr when the record
        was never read. The caller owns it. */
    static std::unique_ptr<VYXLabelComponent> createFromSettings (const LabelProperties& properties);

    /** Configures the label from the record; nothing for an invalid record.
        A width or height of 0 sizes the label to its image or its text. */
    static void applySettings (VYXLabelComponent& label, const LabelProperties& properties);

    //==============================================================================
    void setStateColours (juce::Colour normalText, juce::Colour normalBackground,
                          juce::Colour selectedText, juce::Colour selectedBackground,
                          juce::Colour mouseOverText, juce::Colour mouseOverBackground);

    struct StateColours
    {
        bool use = false;
        juce::Colour normalText, normalBackground, selectedText, selectedBackground, mouseOverText, mouseOverBackground;
    };
    StateColours getStateColours() const;

    /** Stores the normal text colour and shows it at once (no state lookup). */
    void setNormalTextColour (juce::Colour colour);

    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }
    bool isMouseOverState() const noexcept { return mouseOver; }

    /** A placement width or height of 0 takes the picture's own. */
    void setBackgroundImage (const juce::Image& image, juce::Rectangle<int> placement);
    /** Shows a copy of the drawable (the caller keeps its own); nullptr removes it. */
    void setBackgroundDrawable (const juce::Drawable* drawable, juce::Rectangle<int> placement);
    const juce::Drawable* getBackgroundDrawable() const noexcept { return backgroundDrawable.get(); }
    juce::Rectangle<int> getBackgroundPlacement() const noexcept { return backgroundPlacement; }

    /** Enabled while the rectangle has a width and a height above 0. */
    void setBackgroundField (juce::Rectangle<int> field, float radius);
    bool hasBackgroundField() const noexcept { return backgroundFieldEnabled; }

    void setGroupLines (bool enabled, int style, juce::Colour colour, float thickness);

    void setDimWhenDisabled (bool shouldDim);
    void setDisabledAlpha (float alpha);
    bool getDimWhenDisabled() const noexcept { return dimWhenDisabled; }
    float getDisabledAlpha() const noexcept { return disabledAlpha; }

    void setUseCharMask (bool use);
    bool isCharMaskEnabled() const noexcept { return useCharMask; }
    /** As setUseCharMask with index and alpha; does not repaint. */
    void setCharMask (bool use, int index, float alpha);

    /** The placeholder drawn while the text is empty; does not repaint. */
    void setEmptyText (const juce::String& text, float alpha);
    const juce::String& getEmptyText() const noexcept { return emptyText; }

    /** -1 derives the count from the height. */
    void setMaxLineCount (int count);
    int getMaxLineCount() const noexcept { return maxLineCount; }

    /** Limits the in-place editor; a length of 0 turns the limit off. */
    void setInputRestrictions (int maximumLength, const juce::String& allowedCharacters);

    /** Turns on codes 1 and 10, delivered at once or through the message queue. */
    void enableClickEvents (bool synchronous);

    bool isDropShadowInstalled() const noexcept { return getComponentEffect() == &dropShadow; }

    /** The border a label starts with: 2 px at the sides, so that a label
        sized to its text (its width plus 4) shows the text unsqueezed. */
    static juce::BorderSize<int> defaultBorder() noexcept { return { 1, 2, 1, 2 }; }

    //==============================================================================
    void applyScaleFactor (bool apply) override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

    /** The label shows its own text, which is also its short name. */
    void updateLabelText() override {}

protected:
    juce::TextEditor* createEditorComponent() override;
    void textWasEdited() override;
    void textWasChanged() override;

    /** Writes the pair of the current state (selected, else mouse over, else
        normal) into the text and background colours, when state colours are on. */
    void applyStateColours();

private:
    bool parentAllowsInteraction() const;
    void updateMouseOverState (bool pointerIsOver);
    void paintGroupLines (juce::Graphics&);

    int maxLineCount = -1;
    bool restrictInput = false;
    int inputMaximumLength = 0;
    juce::String inputAllowedCharacters;
    juce::DropShadowEffect dropShadow;
    bool mouseOver = false;
    bool selected = false;
    bool dimWhenDisabled = true;
    float disabledAlpha = 0.5f;
    bool useCharMask = false;
    int charMaskIndex = 0;
    float charMaskAlpha = 1.0f;
    juce::Colour normalTextColour { 0xff000000 }, normalBackgroundColour { 0x00000000 };
    bool useStateColours = false;
    juce::Colour selectedTextColour { normalTextColour }, selectedBackgroundColour { normalBackgroundColour };
    juce::Colour mouseOverTextColour { normalTextColour }, mouseOverBackgroundColour { normalBackgroundColour };
    bool groupLinesEnabled = false;
    int groupLinesStyle = LabelProperties::groupLinesNone;
    juce::Colour groupLinesColour { 0x00000000 };
    float groupLinesThickness = 0.0f;
    std::unique_ptr<juce::Drawable> backgroundDrawable;
    juce::Rectangle<int> backgroundPlacement;
    bool backgroundFieldEnabled = false;
    juce::Rectangle<float> backgroundField;
    float backgroundFieldRadius = 0.0f;
    float emptyTextAlpha = 1.0f;
    juce::String emptyText;
    bool clickEventsEnabled = false;
    bool clickEventsSynchronous = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXLabelComponent)
};

/** Sets the label's width to the width of its text followed by three blanks
    in its font, rounded up; position and height stay. */
void fitLabelWidthToText (juce::Label& label);
