#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class VYXResizableComponent;

/** The main window's content. Its panels and dialogs are laid out in the
    design pixels of the skin; whenever the content is resized it computes
    one scale factor, its width over the design width, reports it (the
    application object keeps it) and gives it to every panel and dialog it
    has created, which then shows itself scaled. Message thread only.
*/
class MainWindowContent final : public juce::Component
{
public:
    /** The width and height the skin lays the main window out in. */
    static constexpr int designWidth = 1280;
    static constexpr int designHeight = 932;

    MainWindowContent();
    ~MainWindowContent() override;

    /** A top-level panel or dialog that takes the content's scale factor from
        now on (it stays the caller's); forget it before it is deleted. */
    void registerScaledPanel (VYXResizableComponent& panel);
    void forgetScaledPanel (VYXResizableComponent& panel);

    double getScaleFactor() const noexcept { return scaleFactor; }

    /** Told the new factor on every resize; the shell stores it. */
    std::function<void (double)> onScaleFactorChanged;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    double scaleFactor = 1.0;
    std::vector<VYXResizableComponent*> scaledPanels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindowContent)
};
