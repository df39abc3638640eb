#pragma once

#include "skin/look/TitleBarButtonImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** The firmware tool's flat, dark look: its title bar and close button,
    scroll bars, tick boxes and toggles, text fields, combo boxes, popup
    menus, the horizontal slider, progress bars, drop shadows and tooltips,
    read from six sections of the tool's own skin (FontsSkin, ControlsSkin,
    PopupMenuSkin, MenuBarSkin, AlertWindowSkin, TitlebarSkin). Everything it
    does not draw itself is LookAndFeel_V2's.

    Made by whoever opens the tool, right after the tool's skin loaded, set
    on the tool's dialog only (never the desktop's default) and deleted after
    the dialog. The skin manager is not owned and must outlive it. The close
    button's pictures are kept as one TitleBarButtonImages record (up, over
    and down at the skin's three opacities). Message thread only.
*/
class VantrelBotLookAndFeel : public juce::LookAndFeel_V2
{
public:
    explicit VantrelBotLookAndFeel (SkinManager* skin);
    ~VantrelBotLookAndFeel() override;

    /** The six loaders in order; each does nothing without its section. */
    void loadSkin();
    void loadFontsSkin();
    void loadControlsSkin();
    void loadPopupMenuSkin();
    void loadMenuBarSkin();
    void loadAlertWindowSkin();
    void loadTitlebarSkin();

    /** A font of the style's typeface (1 medium, 2 bold, else regular; the
        default font without it) at designSize x 1.172, to a tenth. */
    juce::Font makeFont (int style, float designSize) const;

    /** The title bar's height from the skin (26 until read). */
    int getTitleBarHeight() const noexcept { return titleBarHeight; }
    const TitleBarButtonImages& getCloseButtonImages() const noexcept { return closeImages; }
    int getTooltipMaxRight() const noexcept { return tooltipMaxRight; }

    //==============================================================================
    bool areScrollbarButtonsVisible() override { return false; }
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    int getDefaultScrollbarWidth() override { return 10; }
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    std::unique_ptr<juce::DropShadower> createDropShadowerForComponent (juce::Component&) override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked, bool isEnabled,
                      bool highlighted, bool down) override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    juce::Font getAlertWindowMessageFont() override { return alertMessageFont; }
    juce::Font getAlertWindowFont() override { return alertWindowFont; }

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& name) override;
    juce::Font getPopupMenuFont() override { return popupMenuFont; }
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar, juce::MenuBarComponent&) override;
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    void drawMenuBarItem (juce::Graphics&, int width, int height, int itemIndex, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar, juce::MenuBarComponent&) override;
    int getPopupMenuBorderSize() override { return 4; }

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;

    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW,
                                        int titleBarH, juce::Button* minimiseButton, juce::Button* maximiseButton,
                                        juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height, double progress,
                          const juce::String& textToShow) override;

private:
    const juce::XmlElement* section (const char* name, bool onlyWhenLoaded) const;
    void readTitleWidget (const juce::XmlElement& widget);
    void readCloseButton (const juce::XmlElement& widget);
    juce::Font sizedFont (const juce::XmlElement& element, const char* fontKey, const char* sizeKey) const;

    SkinManager* skin;
    juce::Typeface::Ptr regularTypeface, mediumTypeface, boldTypeface;
    std::unique_ptr<juce::Drawable> chevronNormal, chevronOver;
    int tooltipMaxRight = 839;

    juce::Colour titleBarColour { 0xff161616 };
    int titleBarHeight = 26;
    juce::Font titleFont;
    juce::Colour titleTextColour { 0x00000000 };
    juce::Colour titleTextColourInactive { 0x00000000 };

    std::unique_ptr<juce::Drawable> closeButtonImage;
    juce::String closeButtonTooltip;
    int closeButtonX = 0, closeButtonY = 0;
    int closeButtonWidth = 20, closeButtonHeight = 20;
    float closeButtonOpacityNormal = 0.4f, closeButtonOpacityOver = 0.6f, closeButtonOpacityDown = 1.0f;
    TitleBarButtonImages closeImages;

    juce::Font popupMenuFont;
    juce::Colour menuBorderColour { 0x00000000 };
    juce::Font menuBarFont;
    juce::Colour menuBarTextColour { 0xff909090 };
    juce::Colour menuBarTextColourSelected { 0xffffcc00 };
    juce::Font alertWindowFont, alertMessageFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelBotLookAndFeel)
};

/** The tick: the closed path (1,-5) (3,-5) (3,5) (-3,5) (-3,3) (1,3) turned
    by a quarter of pi about the origin, moved to centre and filled. */
void drawCheckMark (juce::Graphics&, juce::Point<float> centre, juce::Colour colour);
