#pragma once

#include "firmware_tool/ToolSettings.h"
#include "firmware_tool/VantrelBotDialog.h"
#include "firmware_tool/ui/vqPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AboutBoxOverlay;
class RectTextButton;
class SkinManager;
class VYXLabelComponent;
class VYXProgressBar;
class vqUpdateNotice;

/** The "LEGACY" heading of the tool's device menu: a disabled line that
    paints the look-and-feel's section header with its name. */
class vqMenuHeading : public juce::PopupMenu::CustomComponent
{
public:
    explicit vqMenuHeading (const juce::String& name);
    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics&) override;
};

/**
    The firmware tool's window content: one 850 x 538 panel laid out from the
    skin section "VantrelBotDialog" of the tool's own archive, over the
    tool's headless dialog (VantrelBotDialog), which it owns together with
    the tool's settings file.

    Every widget is built from the skin element of its name and placed at the
    element's box; an element the skin lacks leaves its widget absent, and
    every step skips absent widgets. After each of the dialog's 100 ms ticks
    the window puts the dialog's VantrelBotView on its widgets, changing a
    text only where it differs from what the widget shows; the connection
    line follows the descriptor's port needs and the unit's identity.

    The window is the sheet host of the tool (its sheets and text pages
    cover it and hide the connection line, the marks, the circles and the
    progress field while they show) and the backup panel's listener. One
    file or folder may be dropped on it while the output port is open and
    nothing runs or covers it: a file in send mode (a .zip takes the zip
    route), a folder in receive mode.

    Closing: the owner asks mayClose first (refused, with the tool's alert,
    while a send or backup runs); the destructor saves the settings (the
    "HIDE_LEGACY" key goes) and stops a send still running before the
    dialog goes.

    Message thread only.
*/
class VantrelBotWindow : public juce::Component,
                         public juce::Button::Listener,
                         public juce::FileDragAndDropTarget,
                         private vqPanel::Listener
{
public:
    static constexpr int windowWidth = 850;
    static constexpr int windowHeight = 538;
    static constexpr int embeddedMajor = 3, embeddedMinor = 1, embeddedBuild = 1;
    static constexpr int ownMajor = 1, ownMinor = 7, ownBuild = 18;
    static inline const juce::String busyCloseText { "A file is currently being sent to the TQ5.\n"
                                                     "Please cancel the transmission before closing Vantrel-Bot." };

    /** midi may be null (no port ever opens); skin is the tool's, not owned,
        and must outlive the window (null: no widgets). settings null: the
        tool's file under the program's settings folder. */
    VantrelBotWindow (MidiProcessing* midi, SkinManager* skin, std::unique_ptr<ToolSettings> settings = nullptr);
    ~VantrelBotWindow() override;

    VantrelBotDialog& getDialog() noexcept { return *dialog; }
    ToolSettings& getSettings() noexcept { return *settings; }

    /** Inside the editor: the version text names the tool's version 3.1.1. */
    void setEmbeddedVersion();
    /** "© <year> <rights notice>   Vantrel-Bot Version <a.b.c>". */
    juce::String makeVersionText() const;

    /** False (after the alert) while a send or a backup runs. */
    bool mayClose();
    bool saveSettings();

    /** Puts the dialog's record on the widgets (after each tick). */
    void applyView();
    void updateConnectionText (bool inputOpen, bool outputOpen);
    void setDropDownEnabled (RectTextButton* dropDown, bool enabled);
    bool isSheetShown() const;
    /** The sheet hook: a sheet or text page covers the window (shown) or
        leaves it. */
    void handleSheet (juce::Component* sheet, bool shown);

    /** The widget built from the skin element of that name, or null. */
    juce::Component* findWidget (const juce::String& name) const;
    juce::Rectangle<int> getDropArea() const noexcept { return dropArea; }
    bool isDragHovering() const noexcept { return dragHover; }

    void paint (juce::Graphics&) override;
    void paintDropHighlight (juce::Graphics&);
    void buttonClicked (juce::Button*) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    class ToolDialog;

    // The skin layout (VantrelBotWindow.cpp).
    void loadSkinLayout();
    void readDropDownStyle (const juce::XmlElement& style);
    void readWidget (const juce::XmlElement& widget);
    bool readArtWidget (const juce::String& name, const juce::XmlElement& widget);
    bool readLabelWidget (const juce::String& name, const juce::XmlElement& widget);
    bool readButtonWidget (const juce::String& name, const juce::XmlElement& widget);
    bool readAreaWidget (const juce::String& name, const juce::XmlElement& widget);
    void readSlider (const juce::XmlElement& widget);
    void readProgressBar (const juce::XmlElement& widget);
    void readPathField (const juce::XmlElement& widget);
    std::unique_ptr<juce::Drawable> createToolDrawable (const juce::XmlElement& widget) const;
    void addDropDownChevron (RectTextButton& dropDown);
    void layoutFooter();
    void placeFooterButton (RectTextButton& button, int x, int w);

    // The view, clicks, menus and help links (VantrelBotWindowView.cpp).
    void applyTexts (const VantrelBotView& v);
    void applyControls (const VantrelBotView& v);
    void setMainControlsVisible (bool visible);
    void showBackupPanel (bool show);
    void showMenu (const ToolMenu& menu, std::function<void (int)> chosen);
    void openHelpLink (juce::Button* button);
    void bufferDelayChanged();

    // The backup panel's buttons.
    void primaryClicked() override;
    void secondaryClicked() override;
    void installFileData (const juce::MemoryBlock& data) override;
    void cancelTransmission() override;
    void selectSendMode() override;
    void selectReceiveMode() override;

    SkinManager* const skin;
    std::unique_ptr<ToolSettings> settings;
    std::unique_ptr<VantrelBotDialog> dialog;

    bool embeddedVersion = false;
    int versionMajor = 0, versionMinor = 0, versionBuild = 0;
    bool dragHover = false;
    juce::Rectangle<int> dropArea;
    juce::Colour dropColour { 0xff7e90f9 };
    float dropRadius = 8.0f, dropFillAlpha = 0.08f, dropStroke = 2.0f, dropDash = 6.0f, dropGap = 4.0f;
    struct StepCircle
    {
        juce::Rectangle<float> box;
        juce::Colour colour;
    };
    StepCircle stepCircles[3];
    juce::Colour disabledTextColour { 0xff8c8c8c };
    float disabledAlpha = 0.35f;
    juce::Rectangle<float> chevronArea;
    std::unique_ptr<juce::Drawable> chevron, chevronOver;
    juce::Colour connectedColour { 0xffaaaaaa }, alertColour { 0xfff47125 };
    juce::Rectangle<float> fieldArea;
    juce::Colour fieldColour { 0xff0c0c0c };
    float fieldRadius = 3.0f;
    juce::Rectangle<int> footerArea;
    juce::Font footerFont;
    std::unique_ptr<juce::Drawable> backgroundArt;
    juce::Component* shownSheet = nullptr;
    vqPanel* shownPanel = nullptr;
    RectTextButton* menuTarget = nullptr;

    // One member per skin element, named like it.
    std::unique_ptr<juce::Drawable> imgLogo, svgHelpBalloon, svgBot, svgBotEyes, svgTitle;
    std::unique_ptr<juce::Drawable> checkConnected, checkInput, checkOutput;
    std::unique_ptr<AboutBoxOverlay> aboutOverlay;
    std::unique_ptr<juce::Button> btnManual, btnVideo, btnForum, btnSupport;
    std::unique_ptr<VYXLabelComponent> labelStep1, labelStep2, labelStep3;
    std::unique_ptr<VYXLabelComponent> labelDescription1, labelDescription2, labelDescription3;
    std::unique_ptr<VYXLabelComponent> labelModeDescription, labelDevice, labelIn, labelOut;
    std::unique_ptr<VYXLabelComponent> labelConnected, labelBufDelay, labelBufDelayValue, labelProgress;
    std::unique_ptr<RectTextButton> btnTabSend, btnTabRecv, ddDevice, ddInput, ddOutput;
    std::unique_ptr<RectTextButton> btnBrowse, btnShowFile, btnBegin, btnCancel, btnCopyright;
    std::unique_ptr<juce::Slider> sliderBufDelay;
    std::unique_ptr<vqUpdateNotice> updateNotice;
    std::unique_ptr<juce::TextEditor> editorDirectory;
    std::unique_ptr<VYXProgressBar> progressBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelBotWindow)
};
