#pragma once

#include "skin/look/TitleBarButtonImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class SkinManager;

/** Makes one title-bar button from its skin element (the widget builders'
    maker), or none. The look paints and makes no widget itself. */
using TitleBarButtonMaker = std::function<std::unique_ptr<juce::DrawableButton> (
    const SkinManager* skin, const juce::XmlElement& widget, const juce::String& name)>;

/** The look of one menu bar: the font and colours of its top-level items and
    where the bar sits in its window. */
struct MenuBarStyle
{
    juce::Font font;
    float fontSize = 0.0f;
    juce::Colour selectedTextColour;
    juce::Colour textColour;
    juce::Colour highlightColour;
    int positionX = 0, positionY = 0, width = 0, height = 0;

    juce::Rectangle<int> getBounds() const noexcept { return { positionX, positionY, width, height }; }
};

/** The one look-and-feel of the editor's windows: popup menus, menu bars,
    alert windows, tooltips, scroll bars, table headers, the title bar and its
    buttons, the corner resizer and the keyboard-focus outline are painted
    from the skin's eight look-and-feel sections.

    The application object owns one instance, built before any manager; once
    the skin has loaded, start-up calls loadSkin and makes it the desktop's
    default, before any window exists. The device manager raises the busy
    flag while a long operation runs (every cursor is then the wait cursor).

    Colours in these sections are plain hex (the last eight digits count;
    colour names are not known here). Inside a section that exists an absent
    colour is transparent, an absent number 0 and a font whose size is absent
    0.1 px high; a missing section keeps the values of construction.

    Message thread only.
*/
class VyxLookAndFeel : public juce::LookAndFeel_V3
{
public:
    VyxLookAndFeel();
    ~VyxLookAndFeel() override;

    /** Stores the skin manager and reads PopupMenuSkin, MenuBarSkin,
        QM-MenuBarSkin, AlertWindowSkin, TitlebarSkin, TooltipSkin,
        ScrollbarSkin and TableHeaderSkin, in that order. Once per instance.
        The title-bar buttons are made by makeButton (none without it). */
    void loadSkin (SkinManager* skin, const TitleBarButtonMaker& makeButton = nullptr);

    /** While set, every component shows the wait cursor. */
    void setBusyCursor (bool busy);
    bool isBusy() const noexcept { return busyFlag; }

    void setTooltipMargins (int horizontalMargin, int verticalMargin, int verticalOffset);

    //==============================================================================
    // The settings the skin gives, for the windows that place things by them.
    SkinManager* getSkinManager() const noexcept { return skinManager; }

    const juce::Font& getPopupFontSetting() const noexcept { return popupFont; }
    float getPopupFontSize() const noexcept { return popupFontSize; }
    juce::Colour getMenuBorderColour() const noexcept { return menuBorderColour; }
    void setMenuBorderColour (juce::Colour colour) noexcept { menuBorderColour = colour; }

    const MenuBarStyle& getMainMenuBarStyle() const noexcept { return mainMenuBar; }
    const MenuBarStyle& getManagerMenuBarStyle() const noexcept { return managerMenuBar; }

    float getAlertFontSize() const noexcept { return alertFontSize; }
    float getMessageFontSize() const noexcept { return messageFontSize; }

    const TitleBarButtonImages& getCloseButtonImages() const noexcept { return closeImages; }
    const TitleBarButtonImages& getMaximizeButtonImages() const noexcept { return maximizeImages; }
    const TitleBarButtonImages& getMinimizeButtonImages() const noexcept { return minimizeImages; }

    juce::Colour getTitleBarGradientTop() const noexcept { return titleGradientTop; }
    juce::Colour getTitleBarGradientBottom() const noexcept { return titleGradientBottom; }
    /** The main window's title-bar height; 0 leaves the window's own. */
    int getTitleBarHeight() const noexcept { return titleBarHeight; }
    const juce::Font& getTitleFont() const noexcept { return titleFont; }

    /** The skin-built title-bar buttons of the main window, or none where the
        skin has no such widget. The look owns them; the main window adds them
        as children and listens to them. */
    juce::DrawableButton* getPauseButton() const noexcept { return pauseButton.get(); }
    juce::DrawableButton* getSettingsButton() const noexcept { return settingsButton.get(); }
    juce::DrawableButton* getNetbookButton() const noexcept { return netbookButton.get(); }
    /** The netbook button's x, counted from the window's right edge. */
    int getNetbookButtonX() const noexcept { return netbookButtonX; }

    const juce::Font& getTooltipFont() const noexcept { return tooltipFont; }
    int getTooltipPaddingX() const noexcept { return tooltipPaddingX; }
    int getTooltipPaddingY() const noexcept { return tooltipPaddingY; }
    int getTooltipOffsetY() const noexcept { return tooltipOffsetY; }

    juce::Colour getTableHeaderGradientTop() const noexcept { return headerGradientTop; }
    juce::Colour getTableHeaderGradientBottom() const noexcept { return headerGradientBottom; }
    const juce::Font& getTableHeaderFont() const noexcept { return headerFont; }
    juce::Colour getTableHeaderFontColour() const noexcept { return headerFontColour; }
    float getTableHeaderFontSize() const noexcept { return headerFontSize; }
    juce::Colour getColumnDividerColour() const noexcept { return columnDividerColour; }
    int getColumnDividerWidth() const noexcept { return columnDividerWidth; }

    /** The style a bar is drawn in: the manager's for a QMMenuBarModel, else the main one. */
    const MenuBarStyle& styleOfMenuBar (const juce::MenuBarComponent& bar) const;

    //==============================================================================
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent (juce::Component&) override;
    juce::MouseCursor getMouseCursorFor (juce::Component&) override;

    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    juce::Font getPopupMenuFont() override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar,
                                juce::MenuBarComponent&) override;
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    void drawMenuBarItem (juce::Graphics&, int width, int height, int itemIndex, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar,
                          juce::MenuBarComponent&) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    /** The title bar of a window of that name: the gradient (each colour
        contrasted by 15 % while the window is not active) and, for any window
        but the main one, its name centred at 0.65 of the height. */
    void drawTitleBar (juce::Graphics&, int w, int h, const juce::String& windowName, bool isActive);
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW,
                                        int titleBarH, juce::Button* minimiseButton, juce::Button* maximiseButton,
                                        juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;

    /** A progress bar in the palette. A value of exactly 1 is a finished bar
        (JUCE's own drawing shows it as the busy stripes); below 0 or above 1
        stays the busy stripes. The text reads dark over the fill and light
        beside it. */
    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height, double progress,
                          const juce::String& textToShow) override;
    /** Never: the bar's corners are rounded off and show what lies behind. */
    bool isProgressBarOpaque (juce::ProgressBar&) override { return false; }

    /** JUCE's own file chooser (where the system has none): a row of the
        file list in the list's colours, with folder and document outlines of
        our own and the size and date in the secondary text. */
    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&, const juce::String& filename,
                             juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                             int itemIndex, juce::DirectoryContentsDisplayComponent&) override;
    /** The chooser's "up" button: an arrow in the secondary text. */
    juce::Button* createFileBrowserGoUpButton() override;
    /** The chooser's title and instructions in the alert window's fonts and
        the chooser's title colour. */
    juce::AttributedString createFileChooserHeaderText (const juce::String& title, const juce::String& instructions) override;

    /** One column of a table header: its right-edge divider, the sort arrow
        and the name in the table-header font and colour. */
    virtual void drawTableHeaderColumn (juce::Graphics&, const juce::String& columnName, int columnId, int width,
                                        int height, bool isMouseOver, bool isMouseDown, int columnFlags);

    /** JUCE's form: the base's hover and press highlight, then the column as
        above, so the skin's header font, colour and dividers reach the screen
        (the base would draw the names in black on the dark header). */
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

    /** The shortcut text a menu item shows: the key description of a text
        holding "shortcut: '<keys>'", any other text unchanged. */
    static juce::String trimShortcutText (const juce::String& shortcutKeyText);

private:
    /** Room between a menu item's shortcut and the menu's right edge. */
    static constexpr int shortcutRightMargin = 10;

    void readPopupMenuSkin (const juce::XmlElement&);
    void readMenuBarSkin (const juce::XmlElement&, MenuBarStyle&);
    void readAlertWindowSkin (const juce::XmlElement&);
    void readTitlebarSkin (const juce::XmlElement&, const TitleBarButtonMaker&);
    void readTitleBarButton (const juce::XmlElement&, TitleBarButtonImages&);
    void readTooltipSkin (const juce::XmlElement&);
    void readScrollbarSkin (const juce::XmlElement&);
    void readTableHeaderSkin (const juce::XmlElement&);

    /** Replaces font with the typeface the key names when the skin has it. */
    void readTypeface (const juce::XmlElement&, const juce::String& key, juce::Font& font) const;

    /** The size key into size, the typeface of the font key, then the height. */
    void readSizedFont (const juce::XmlElement&, const juce::String& fontKey, const juce::String& sizeKey,
                        juce::Font& font, float& size) const;

    bool busyFlag = false;
    SkinManager* skinManager = nullptr;

    juce::Font popupFont;
    float popupFontSize = 0.0f;
    juce::Colour menuBorderColour;

    MenuBarStyle mainMenuBar, managerMenuBar;

    juce::Font alertFont;
    float alertFontSize = 0.0f;
    juce::Font messageFont;
    float messageFontSize = 0.0f;
    juce::Colour alertIconColour, alertWarningIconColour;

    TitleBarButtonImages closeImages, maximizeImages, minimizeImages;
    juce::Colour titleGradientTop, titleGradientBottom;
    int titleBarHeight = 26;
    juce::Font titleFont;

    juce::Font tooltipFont;
    int tooltipPaddingX = 0, tooltipPaddingY = 0, tooltipOffsetY = 0;

    juce::Colour headerGradientTop, headerGradientBottom;
    juce::Font headerFont;
    juce::Colour headerFontColour;
    float headerFontSize = 0.0f;
    juce::Colour columnDividerColour;
    int columnDividerWidth = 0;

    // Last, so they go first: they may still be children of a window.
    std::unique_ptr<juce::DrawableButton> settingsButton, netbookButton, pauseButton;
    int netbookButtonX = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyxLookAndFeel)
};
