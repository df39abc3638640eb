#pragma once

#include "app/preferences/PreferencesCategory.h"

#include <juce_gui_extra/juce_gui_extra.h>

/** The Refresh page: three buttons that make the device manager read again
    the preset names, the user and scratchpad cabinet names, and the block
    definitions. When such a refresh finishes, whoever started it, a bubble
    next to its button says so. The buttons follow the port state on every
    main-window tick (updateEnablement). The page stores no setting.
    Message thread only. */
class PrefsCacheContent : public PreferencesCategory,
                          public juce::ChangeListener
{
public:
    PrefsCacheContent (const juce::String& pageName, PreferencesPageHost& host);
    ~PrefsCacheContent() override;

    void refreshFromSettings() override;
    void setControlsEnabled (bool enabled) override;

    /** Enabled exactly while both ports are open (or paused with a unit). */
    void updateEnablement();

    /** Shows the text next to the button for the display time. */
    void showRefreshedBubble (juce::Component* button, const juce::String& text);

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    static constexpr int bubbleTimeMs = 2000;

    // What the bubble showed last and where (for those who look at the page).
    const juce::String& getLastBubbleText() const noexcept { return lastBubbleText; }
    juce::Component* getLastBubbleTarget() const noexcept { return lastBubbleTarget; }
    juce::BubbleMessageComponent& getBubble() noexcept { return bubble; }

private:
    void buildFromSkin();
    void buttonClicked (const juce::String& name);
    void handleDeviceEvent (int event);

    juce::Font bubbleFont;
    juce::Colour bubbleTextColour { 0xff000000 }, bubbleBackground { 0xffffffff };
    juce::BubbleMessageComponent bubble;
    juce::String lastBubbleText;
    juce::Component::SafePointer<juce::Component> lastBubbleTarget;

    JUCE_DECLARE_NON_COPYABLE (PrefsCacheContent)
};
