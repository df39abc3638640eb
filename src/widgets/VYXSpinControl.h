#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class SkinManager;

/** One of the spin control's two step buttons: a dark rounded half with its
    "+" or "−" label. While held it repeats its step, first after 300 ms and
    then every 100 ms, timed by the program's clock (platform) so that tests
    can step time. */
class VYXSpinButton : public juce::Button, private juce::Timer
{
public:
    VYXSpinButton (const juce::String& name, const juce::String& label, bool roundedOnTheLeft, const juce::Font& font);
    ~VYXSpinButton() override;

    /** Called on every repeated step while the button is held. */
    std::function<void()> onRepeat;

    /** Checks the clock and repeats a step when one is due; the button's
        timer calls it, tests call it after advancing their clock. */
    void pollRepeat();

    const juce::String& getLabel() const noexcept { return label; }
    const juce::Font& getFont() const noexcept { return font; }

    static constexpr juce::uint32 firstRepeatMs = 300;
    static constexpr juce::uint32 repeatMs = 100;

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void buttonStateChanged() override;

private:
    void timerCallback() override { pollRepeat(); }

    juce::String label;
    bool roundedOnTheLeft;
    juce::Font font;
    bool held = false;
    juce::uint32 nextRepeatAt = 0;
};

/** A small whole-number entry, 92 x 26: a text field between a "−" and a
    "+" button. It starts inactive (dimmed to 0.35); the first click on any
    part activates it and does that part's action. Change messages are sent
    only after that first click (lastEvent 0) and after Return or Escape in
    the field (lastEvent 1); steps send none, the owner reads getValue.
    Fonts: the "regular" (15.2) and "medium" (17.6) typefaces of the skin's
    `FontsSkin` section, else JUCE's default at those heights. Message thread.
*/
class VYXSpinControl : public juce::Component,
                       public juce::ChangeBroadcaster,
                       public juce::TextEditor::Listener,
                       public juce::Button::Listener,
                       public juce::KeyListener
{
public:
    VYXSpinControl (const SkinManager* skin, int minimum, int maximum, int interval, int initialValue,
                    const juce::String& allowedCharacters);
    ~VYXSpinControl() override;

    /** The editor's number; -1 when it is empty. */
    int getValue() const;

    /** Shows the value (formatted to the digit count) without clamping it,
        remembering it or notifying. */
    void setValue (int value);

    /** 0: no leading zeros; -1: as many digits as the maximum has; n > 0: at
        least n digits. Re-formats a non-empty editor. */
    void setDigitWidth (int digits);

    /** Minimum 1, this maximum, interval 1; re-applies a digit count. */
    void setMaximum (int maximum);
    int getMinimum() const noexcept { return minimum; }
    int getMaximum() const noexcept { return maximum; }
    int getInterval() const noexcept { return interval; }

    /** Activates or deactivates the control. Deactivating an empty editor
        writes the remembered value, limited to the range; otherwise it
        remembers the editor's number. */
    void setEnabledState (bool enabled);
    bool isActive() const noexcept { return editor.isEnabled(); }

    /** 0 after the activating click, 1 after Return or Escape; -1 before. */
    int lastEvent = -1;

    void increment();
    void decrement();

    juce::TextEditor& getEditor() noexcept { return editor; }
    VYXSpinButton& getIncrementButton() noexcept { return incrementButton; }
    VYXSpinButton& getDecrementButton() noexcept { return decrementButton; }
    juce::Label& getEditorOverlay() noexcept { return editorOverlay; }
    juce::Label& getIncrementOverlay() noexcept { return incrementOverlay; }
    juce::Label& getDecrementOverlay() noexcept { return decrementOverlay; }
    const juce::Font& getRegularFont() const noexcept { return regularFont; }
    const juce::Font& getMediumFont() const noexcept { return mediumFont; }

    static constexpr float inactiveAlpha = 0.35f;

    void mouseDown (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void buttonClicked (juce::Button* button) override;

private:
    void report (int event);

    juce::Font regularFont, mediumFont;
    VYXSpinButton incrementButton, decrementButton;
    juce::TextEditor editor;
    juce::Label editorOverlay, incrementOverlay, decrementOverlay;
    int editorWidth = 44;
    int minimum, maximum, interval, initialValue, rememberedValue;
    juce::String allowedCharacters;
    int digitCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXSpinControl)
};
