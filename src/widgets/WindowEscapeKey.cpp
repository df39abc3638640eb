#include "widgets/WindowEscapeKey.h"

WindowEscapeKey::WindowEscapeKey (juce::Component& d, std::function<void()> closeDialog)
    : dialog (d), close (std::move (closeDialog))
{
}

WindowEscapeKey::~WindowEscapeKey() { watch (false); }

void WindowEscapeKey::watch (bool watching)
{
    if (watchedWindow != nullptr)
        watchedWindow->removeKeyListener (this);
    watchedWindow = nullptr;

    auto* window = dialog.getTopLevelComponent();
    if (watching && window != nullptr && window != &dialog)
    {
        watchedWindow = window;
        window->addKeyListener (this);
    }
}

bool WindowEscapeKey::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key != juce::KeyPress::escapeKey || ! dialog.isVisible() || close == nullptr)
        return false;
    close();
    return true;
}
