#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Escape anywhere in a dialog's window closes the dialog while it shows.
    The keys go to the component with the focus, and that may have gone back
    to the window itself (a menu or an alert closed, a focused control was
    hidden): such a key never passes the dialog. This listens on the window
    the dialog lies in, ahead of the window's own listeners.

    The dialog owns one, built with the function that closes it, and calls
    watch (true) as it opens and watch (false) as it closes. Message thread
    only. */
class WindowEscapeKey final : private juce::KeyListener
{
public:
    WindowEscapeKey (juce::Component& dialog, std::function<void()> close);
    ~WindowEscapeKey() override;

    /** Listens on the dialog's window from now on, or stops listening. */
    void watch (bool watching);

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

    juce::Component& dialog;
    std::function<void()> close;
    juce::Component::SafePointer<juce::Component> watchedWindow;

    JUCE_DECLARE_NON_COPYABLE (WindowEscapeKey)
};
