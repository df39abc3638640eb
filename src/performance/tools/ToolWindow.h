#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A desktop tool window of the editor (the I/O meters, the preset
    levelling): titled with its name and the program's, only a close button,
    not resizable, drawn with the look-and-feel's title bar, black behind its
    one panel, which it holds without owning it.

    Its place is kept as a window-state text in a settings string the owner
    names: closing (the close button, Escape, closeWindow) stores it, and
    every showing puts the window back there, or centres it when nothing is
    stored or when the stored place would leave its title bar where it
    cannot be grabbed (off every display's user area). A window is shown by
    making it visible; the subclass prepares its panel first
    (prepareToShow) and tidies it when closing (closing).

    Message thread only.
*/
class ToolWindow : public juce::DocumentWindow
{
public:
    /** The stored state lives in *state (none: nothing is kept). */
    ToolWindow (const juce::String& name, juce::String* state);
    ~ToolWindow() override;

    /** The window and its panel's component: the panel is the content's only child. */
    void setPanel (juce::Component& panel);

    /** Stores the state, tidies the panel and hides the window. */
    void closeWindow();

    /** Whether a window at those screen bounds, with that title bar, could
        be grabbed by its title bar on some display's user area. */
    static bool isTitleBarReachable (juce::Rectangle<int> titleBar);

    /** The title bar of the window as it stands, in screen coordinates. */
    juce::Rectangle<int> getTitleBarScreenArea();

    /** The program name that follows the window's name in the title. */
    static juce::String programName();

    void closeButtonPressed() override { closeWindow(); }
    bool keyPressed (const juce::KeyPress& key) override;
    void visibilityChanged() override;

protected:
    /** Called just before the window is shown: the panel gets ready and takes its size. */
    virtual void prepareToShow() {}
    /** Called as the window closes, before it hides. */
    virtual void closing() {}

private:
    /** The content component: sizes itself to the panel. */
    struct PanelComponent : juce::Component
    {
        juce::Component* panel = nullptr;
    };

    void placeWindow();
    /** The title bar of a window at the place a state text gives; empty when it gives none. */
    juce::Rectangle<int> storedTitleBar (const juce::String& state);

    juce::String* state;
    PanelComponent content;
    bool wasVisible = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolWindow)
};
