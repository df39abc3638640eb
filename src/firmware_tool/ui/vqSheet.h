#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class SkinManager;

/** What a block of a sheet's content is. */
enum class SheetSectionKind : juce::int32 { Heading = 0, Subject = 1, Detail = 2, Bullet = 3, Paragraph = 4, ControlRow = 5 };

/** One word as drawn: its offset from the section's text edge and its look. */
struct SheetRun
{
    juce::String text;
    juce::int32 x = 0;
    bool bold = false;
    bool highlight = false;
};

using SheetLine = std::vector<SheetRun>;

/** One block of a sheet: its text and the lines it wraps to, or a caption
    with the components of a control row (not owned), and its place in the
    box once laid out. */
struct SheetSection
{
    SheetSectionKind kind = SheetSectionKind::Paragraph;
    juce::Colour colour;
    std::vector<SheetLine> lines;
    juce::String text;
    bool isAction = false;
    juce::String label;
    juce::Array<juce::Component*> components;
    juce::int32 y = 0;
    juce::int32 height = 0;
};

/** A modal message box drawn inside the firmware tool's window: it dims the
    whole window and shows a centred box of laid-out text with one or two
    buttons. The text is a small markup (formatSheetText): paragraphs apart
    by blank lines, "[[heading]]" and "[[action]]" paragraphs, "Warning" and
    "Important" prefixes, "**" bold (orange) and "{{" "}}" highlighted words.
    Words are never split; one wider than its line stands alone and is cut
    with an ellipsis when drawn.

    Owned by whoever creates it (on the stack for a blocking sheet, on the
    heap for an asynchronous one); the components of control rows stay their
    creator's. Fonts and button templates come from the registered sheet
    skin (SheetHost.h); without one the default font at the same sizes and
    no buttons. Message thread only.
*/
class vqSheet : public juce::Component,
                public juce::Button::Listener
{
public:
    vqSheet();
    ~vqSheet() override;

    void formatSheetText (const juce::String& title, const juce::String& message);

    void addHeading (const juce::String& text);
    void addSubject (const juce::String& text);
    void addDetail (const juce::String& text);
    void addBullet (const juce::String& text);
    void addParagraph (const juce::String& text, bool isAction);
    void addControlRow (const juce::String& label, const juce::Array<juce::Component*>& components);

    /** The primary button from "btnPrimary", the cancel button from
        "btnCancel" when its text is not empty. */
    void setButtons (const juce::String& primaryText, const juce::String& cancelText);

    /** Wraps every section, computes the box and places the buttons and the
        control rows' components; the box is also returned through boxOut. */
    juce::Rectangle<int> layoutSections (juce::Rectangle<int>& boxOut);

    /** Rebuilds the section's lines from its text at the width and height. */
    void wrapSectionText (SheetSection& section, int width, float fontHeight) const;

    /** Places the sheet over the host and runs it: 1 for the primary button
        or Return, 0 for Cancel, Escape 0 with a cancel button and 1
        without; 0 at once when no sheet can be shown. */
    int runModal();

    const std::vector<SheetSection>& getSections() const noexcept { return sections; }
    juce::Rectangle<int> getBox() const noexcept { return box; }
    juce::Button* getPrimaryButton() const noexcept { return primaryButton.get(); }
    juce::Button* getCancelButton() const noexcept { return cancelButton.get(); }

    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;

private:
    void add (SheetSectionKind kind, juce::Colour colour, const juce::String& text, bool isAction = false);
    juce::Font fontFor (bool bold, float height) const;
    void paintSection (juce::Graphics&, const SheetSection&) const;

    std::vector<SheetSection> sections;
    std::unique_ptr<juce::Button> primaryButton, cancelButton;
    juce::Typeface::Ptr regularTypeface, boldTypeface;
    juce::Rectangle<int> box;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqSheet)
};
