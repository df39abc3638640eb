#pragma once

#include "firmware_tool/ui/vqPanel.h"

#include <memory>
#include <vector>

/** A titled page of the firmware tool: a title, lines under it, a scrolling
    read-only text area and one or two buttons. It is shown either as the
    host's overlay with the host as its listener (the release notes, with
    one grey Close button) or modally through runModal (a question such as
    "Install" / "Cancel"). Return acts as the primary button and Escape as
    Cancel (or as the primary button when there is no Cancel); both are
    consumed. Fonts and button templates come from the registered sheet
    skin. Owned by whoever shows it. Message thread only.
*/
class vqTextPanel : public vqPanel,
                    public juce::Button::Listener
{
public:
    vqTextPanel();
    ~vqTextPanel() override;

    void setTitle (const juce::String& title);
    void addLine (const juce::String& text, juce::Colour colour);
    /** Creates the text area on first use, then places it and shows text. */
    void showText (const juce::String& text, juce::Rectangle<int> bounds);
    /** Replaces both buttons: a grey or the normal primary button, and a
        Cancel button when its text is not empty. */
    void setButtons (const juce::String& primaryText, const juce::String& cancelText, bool grayPrimary);

    /** Shown by the host's hook while it runs: 1 primary, 0 cancel; 0 at
        once when no sheet can be shown. */
    int runModal();
    bool isRunningModally() const noexcept { return runningModally; }

    juce::TextEditor* getTextArea() const noexcept { return textArea.get(); }
    juce::Button* getPrimaryButton() const noexcept { return primaryButton.get(); }
    juce::Button* getCancelButton() const noexcept { return cancelButton.get(); }

    bool allowPrimary() override { return true; }
    bool allowSecondary() override { return true; }

    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;

private:
    struct Line
    {
        juce::String text;
        juce::Colour colour;
        juce::int32 y = 58;
    };

    juce::Font fontFor (bool bold, float height) const;
    void primary();
    void secondary();

    juce::String title;
    std::vector<Line> lines;
    juce::Typeface::Ptr regularTypeface, boldTypeface;
    std::unique_ptr<juce::TextEditor> textArea;
    std::unique_ptr<juce::Button> primaryButton, cancelButton;
    bool runningModally = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqTextPanel)
};
