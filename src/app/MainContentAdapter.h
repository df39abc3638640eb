#pragma once

#include "app/MainContentAccess.h"
#include "app/MainContentComponent.h"

#include <memory>

class SkinManager;

/** The main content component as the main window sees it: owns the
    MainContentComponent, fills its paused-screen slot with the
    PausedCommContent and answers MainContentAccess through the content's own
    operations. The panel table is read from the content's slots: a slot
    whose panel implements MainPanel is its entry. Message thread only.
*/
class MainContentAdapter final : public MainContentAccess
{
public:
    /** The content is made for the owner window with the application's
        managers; the paused screen with the skin and the two language texts. */
    MainContentAdapter (juce::DocumentWindow& owner, const SkinManager* skin, const juce::String& pausedLargeText,
                        const juce::String& pausedSmallText);
    /** The same with the managers given (those of the window that owns it). */
    MainContentAdapter (juce::DocumentWindow& owner, const MainContentComponent::Managers& managers, const SkinManager* skin,
                        const juce::String& pausedLargeText, const juce::String& pausedSmallText);
    ~MainContentAdapter() override;

    MainContentComponent& getMainContent() const noexcept { return *content; }

    juce::Component& getContentComponent() override;
    MainPanelTable getPanels() override;
    void setPanelMadeCallback (std::function<void (MainPanel*)> told) override;
    juce::Component* getVisibleDialog() override;
    bool updateCurrentModalDialog() override;
    void closeCurrentModalDialog() override;
    void hideDialogsForDisconnect() override;
    void showBubbleMessage (const juce::String& text) override;
    PausedCommContent* getPausedScreen() override;
    bool isMemoryManagerShowing() override;
    void closeMemoryManagerAsLinkLost() override;
    void hideSwitchEditorForQuit() override;
    void closeWindowsForQuit() override;
    void requestFirmwareTool (const juce::String& path) override;
    bool isFirmwareToolOpen() override;
    bool isDevicesDialogShowing() override;
    void showDeviceBusyState (const TrevDeviceManager::BusyState& state) override;

private:
    std::unique_ptr<MainContentComponent> content;
};
