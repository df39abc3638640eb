#include "performance/tools/ToolWindow.h"

namespace
{
/** How much of the title bar must lie on a display for a pointer to grab it. */
constexpr int grabbableWidth = 48;
} // namespace

ToolWindow::ToolWindow (const juce::String& name, juce::String* stateText)
    : juce::DocumentWindow (name + " - " + programName(), juce::Colour (0xff000000), juce::DocumentWindow::closeButton, true),
      state (stateText)
{
    setUsingNativeTitleBar (false);
    setResizable (false, false);
    setContentNonOwned (&content, true);
}

ToolWindow::~ToolWindow() { clearContentComponent(); }

juce::String ToolWindow::programName()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        if (const auto name = app->getApplicationName(); name.isNotEmpty())
            return name;
    return "TQ5-Edit";
}

void ToolWindow::setPanel (juce::Component& panel)
{
    content.panel = &panel;
    content.addChildComponent (panel);
    panel.setTopLeftPosition (0, 0);
    content.setSize (panel.getWidth(), panel.getHeight());
    setContentComponentSize (panel.getWidth(), panel.getHeight());
}

void ToolWindow::closeWindow()
{
    if (state != nullptr)
        *state = getWindowStateAsString();
    closing();
    setVisible (false);
}

bool ToolWindow::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    closeWindow();
    return true;
}

void ToolWindow::visibilityChanged()
{
    const bool visible = isVisible();
    // Showing (whoever made the window visible) prepares the panel and puts
    // the window in its place before it is seen.
    if (visible && ! wasVisible)
    {
        wasVisible = true;
        prepareToShow();
        placeWindow();
    }
    wasVisible = visible;
    juce::DocumentWindow::visibilityChanged();
}

juce::Rectangle<int> ToolWindow::getTitleBarScreenArea()
{
    const auto border = getBorderThickness();
    const auto bounds = getScreenBounds();
    return { bounds.getX() + border.getLeft(), bounds.getY() + border.getTop(),
             bounds.getWidth() - border.getLeftAndRight(), getTitleBarHeight() };
}

bool ToolWindow::isTitleBarReachable (juce::Rectangle<int> titleBar)
{
    if (titleBar.isEmpty())
        return false;
    const int needed = juce::jmin (grabbableWidth, titleBar.getWidth());
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
    {
        const auto onIt = display.userArea.getIntersection (titleBar);
        if (onIt.getHeight() == titleBar.getHeight() && onIt.getWidth() >= needed)
            return true;
    }
    return false;
}

void ToolWindow::placeWindow()
{
    if (auto* panel = content.panel)
    {
        content.setSize (panel->getWidth(), panel->getHeight());
        setContentComponentSize (panel->getWidth(), panel->getHeight());
    }
    const int width = getWidth(), height = getHeight();

    // The stored place counts only while its title bar can be grabbed: the
    // window's own restoring keeps any place that shows a little of it, the
    // title bar perhaps above every display. The stored size gives way to
    // the panel's.
    if (state != nullptr && isTitleBarReachable (storedTitleBar (*state)) && restoreWindowStateFromString (*state))
    {
        setSize (width, height);
        if (isTitleBarReachable (getTitleBarScreenArea()))
            return;
    }
    centreWithSize (width, height);
}

juce::Rectangle<int> ToolWindow::storedTitleBar (const juce::String& text)
{
    // "[fs] x y width height [frame ...]", as getWindowStateAsString writes it.
    juce::StringArray tokens;
    tokens.addTokens (text, false);
    tokens.removeEmptyStrings();
    const int first = tokens[0].startsWithIgnoreCase ("fs") ? 1 : 0;
    if (tokens.size() < first + 4)
        return {};
    const juce::Rectangle<int> stored (tokens[first].getIntValue(), tokens[first + 1].getIntValue(),
                                       tokens[first + 2].getIntValue(), tokens[first + 3].getIntValue());
    if (stored.isEmpty())
        return {};
    const auto border = getBorderThickness();
    return { stored.getX() + border.getLeft(), stored.getY() + border.getTop(),
             stored.getWidth() - border.getLeftAndRight(), getTitleBarHeight() };
}
