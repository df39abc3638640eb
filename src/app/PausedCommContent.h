#pragma once

#include "model/vocabulary/CommandId.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** The paused-communication screen: while the user has paused the
    conversation with the unit it covers the main content with a translucent
    sheet and a rounded box in the middle that says so and how to resume.

    A click on the sheet or the space bar invokes "Pause Communications"
    (1404) again, asynchronously, through the command manager; the screen
    never hides itself: the main window shows and hides it (setShown) when
    the pause state changes. Its look is the skin section
    PauseCommunicationMode (`backgroudBounds` is spelled as the format has
    it). Created hidden by the main content. Message thread only.
*/
class PausedCommContent final : public juce::Component,
                                public VYXResizableComponent
{
public:
    /** Command 1404, "Pause Communications". */
    static constexpr int pauseCommand = CMD_PAUSE_COMMUNICATIONS;

    /** Reads the skin section (defaults without it) and takes the
        background bounds as its own. The two texts are the language file's
        PROMPT_PAUSE_COMM_BLOCK1 and BLOCK2. */
    PausedCommContent (const SkinManager* skin, const juce::String& largeText, const juce::String& smallText);

    void setCommandManager (juce::ApplicationCommandManager* manager) noexcept { commandManager = manager; }

    /** Visible and holding the keyboard focus, or hidden and out of the focus order. */
    void setShown (bool shown);

    /** Invokes the command asynchronously; nothing without a command manager. */
    void invokeCommand();

    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void applyScaleFactor (bool apply) override;

    // What the skin gave, for tests and the gallery.
    juce::Rectangle<int> getBackgroundBounds() const noexcept { return backgroundBounds; }
    juce::Rectangle<int> getBoxBounds() const noexcept { return boxBounds; }
    juce::Rectangle<int> getLargeTextArea() const noexcept;
    juce::Rectangle<int> getSmallTextArea() const noexcept;
    float getLargeFontSize() const noexcept { return largeFontSize; }
    float getSmallFontSize() const noexcept { return smallFontSize; }
    juce::Colour getBackgroundColour() const noexcept { return backgroundColour; }
    juce::Colour getBoxColour() const noexcept { return boxColour; }
    juce::Colour getTextColour() const noexcept { return textColour; }

private:
    void readSkin (const SkinManager* skin);

    juce::ApplicationCommandManager* commandManager = nullptr;
    juce::String largeText, smallText;
    int commandId = pauseCommand;
    juce::Rectangle<int> backgroundBounds, boxBounds;
    juce::Colour backgroundColour { 0xff000000 }, boxColour { 0xff808080 };
    float boxCornerSize = 6.0f;
    juce::Font textFont;
    juce::Colour textColour { 0xffffff00 };
    float largeFontSize = 18.0f, smallFontSize = 15.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PausedCommContent)
};
