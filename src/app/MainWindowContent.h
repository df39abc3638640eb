#pragma once

#include "app/MainContentAccess.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class PausedCommContent;
class SkinManager;
class VYXResizableComponent;

/** The main window's content. Its panels and dialogs are laid out in the
    design pixels of the skin; whenever the content is resized it computes
    one scale factor, its width over the design width, reports it (the
    application object keeps it) and gives it to every panel and dialog it
    has created, which then shows itself scaled.

    It holds the paused-communication screen (created hidden, over
    everything) and answers the main window's calls (MainContentAccess):
    it has no dialogs or panels of its own yet, so none is ever shown.
    Message thread only.
*/
class MainWindowContent final : public juce::Component,
                                public MainContentAccess
{
public:
    /** The width and height the skin lays the main window out in. */
    static constexpr int designWidth = 1280;
    static constexpr int designHeight = 932;

    /** The skin and the two texts of the paused screen (none: its defaults). */
    explicit MainWindowContent (const SkinManager* skin = nullptr, const juce::String& pausedLargeText = {},
                                const juce::String& pausedSmallText = {});
    ~MainWindowContent() override;

    /** A top-level panel or dialog that takes the content's scale factor from
        now on (it stays the caller's); forget it before it is deleted. */
    void registerScaledPanel (VYXResizableComponent& panel);
    void forgetScaledPanel (VYXResizableComponent& panel);

    double getScaleFactor() const noexcept { return scaleFactor; }

    /** Told the new factor on every resize; the shell stores it. */
    std::function<void (double)> onScaleFactorChanged;

    /** The last bubble message asked for (the bubble itself comes with the
        main content's message bubble). */
    const juce::String& getLastBubbleMessage() const noexcept { return lastBubble; }

    void paint (juce::Graphics&) override;
    void resized() override;

    // MainContentAccess
    juce::Component& getContentComponent() override { return *this; }
    MainPanelTable getPanels() override { return {}; }
    juce::Component* getVisibleDialog() override { return nullptr; }
    bool updateCurrentModalDialog() override { return false; }
    void closeCurrentModalDialog() override {}
    void hideDialogsForDisconnect() override {}
    void showBubbleMessage (const juce::String& text) override { lastBubble = text; }
    PausedCommContent* getPausedScreen() override { return pausedScreen.get(); }
    bool isMemoryManagerShowing() override { return false; }
    void hideSwitchEditorForQuit() override {}
    void closeWindowsForQuit() override {}
    void requestFirmwareTool (const juce::String&) override {}
    bool isDevicesDialogShowing() override { return false; }

private:
    double scaleFactor = 1.0;
    std::vector<VYXResizableComponent*> scaledPanels;
    std::unique_ptr<PausedCommContent> pausedScreen;
    juce::String lastBubble;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindowContent)
};
