/*
 * Reads colours, fonts, sizes and the close button's art from the skin's XML into members and JUCE
 * colour ids, which the paint code then uses. Each loader fetches its own section and leaves the
 * present values alone when it gets none. Fonts and title bar buttons are made from what has been
 * loaded, so loadSkin has to run before a window asks for them; a close button created earlier
 * would be the base class's.
 */
#include "firmware_tool/ui/VantrelBotLookAndFeel.h"

#include "firmware_tool/ui/vqTitleBarButton.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

namespace
{
/** Hexadecimal ARGB; an absent attribute reads as 0 (transparent). */
juce::Colour hexColour (const juce::XmlElement& element, const char* key)
{
    // Eight digits are needed for a visible colour: "ff161616" is opaque, while "161616" has an
    // alpha of 0.
    return juce::Colour ((juce::uint32) element.getStringAttribute (key).getHexValue32());
}

/** The close art drawn at twice its size, so the stretched picture stays
    sharp on a display scaled by two, at one opacity. */
void setButtonPicture (juce::DrawableImage& target, const juce::Drawable& art, int width, int height, float opacity)
{
    // At least one pixel each way, so a zero size still gives a valid image; a 20 by 20 button
    // gets 40 by 40.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width * 2), juce::jmax (1, height * 2), true);
    {
        // Scoped so that the drawing context is gone before the image is handed on.
        juce::Graphics g (image);
        art.drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
    }
    target.setImage (image);
    target.setOpacity (opacity);
}
} // namespace

VantrelBotLookAndFeel::VantrelBotLookAndFeel (SkinManager* skinManager) : skin (skinManager)
{
    setUsingNativeAlertWindows (true);
}

VantrelBotLookAndFeel::~VantrelBotLookAndFeel() = default;

// Null means "keep the present values" to the loaders. A result that is not null also proves that
// skin is set, which the loaders and sizedFont rely on when they use it unchecked.
const juce::XmlElement* VantrelBotLookAndFeel::section (const char* name, bool onlyWhenLoaded) const
{
    if (skin == nullptr || skin->getSkinXml() == nullptr || (onlyWhenLoaded && ! skin->isLoaded()))
        return nullptr;

    return skin->getSkinXml()->getChildByName (name);
}

juce::Font VantrelBotLookAndFeel::sizedFont (const juce::XmlElement& element, const char* fontKey, const char* sizeKey) const
{
    // Stays JUCE's default font when the typeface is not found. A missing size reads as 0, which
    // JUCE raises to its tiny minimum height, so the skin has to name one.
    juce::Font font;

    if (auto typeface = skin->findTypeface (element.getStringAttribute (fontKey)))
        font = juce::Font (typeface);

    font.setHeight ((float) element.getDoubleAttribute (sizeKey, 0.0));
    return font;
}

void VantrelBotLookAndFeel::loadSkin()
{
    loadFontsSkin();
    loadControlsSkin();
    loadPopupMenuSkin();
    loadMenuBarSkin();
    loadAlertWindowSkin();
    loadTitlebarSkin();
}

void VantrelBotLookAndFeel::loadFontsSkin()
{
    if (const auto* fonts = section ("FontsSkin", false))
    {
        regularTypeface = skin->getTypeface (fonts->getStringAttribute ("regular"));
        mediumTypeface = skin->getTypeface (fonts->getStringAttribute ("medium"));
        boldTypeface = skin->getTypeface (fonts->getStringAttribute ("bold"));
    }
}

void VantrelBotLookAndFeel::loadControlsSkin()
{
    const auto* controls = section ("ControlsSkin", false);

    if (controls == nullptr)
        return;

    // Recolouring works on two copies, one for rest and one for hover, so the skin's own drawable
    // keeps its colour. Only parts in exactly 0xff1d1d1d change.
    if (auto* chevron = skin->getDrawable (controls->getStringAttribute ("chevron"), false))
    {
        chevronNormal = chevron->createCopy();
        chevronNormal->replaceColour (juce::Colour (0xff1d1d1d), juce::Colour (0xff6a6a6a));
        chevronOver = chevron->createCopy();
        chevronOver->replaceColour (juce::Colour (0xff1d1d1d), juce::Colour (0xff9a9a9a));
    }

    // With the member as the default, an absent attribute keeps the value already there.
    tooltipMaxRight = controls->getIntAttribute ("tooltipMaxRight", tooltipMaxRight);
}

void VantrelBotLookAndFeel::loadPopupMenuSkin()
{
    const auto* menu = section ("PopupMenuSkin", true);

    if (menu == nullptr)
        return;

    // 0xfe rather than opaque: the menu window is then not opaque, so its
    // rounded corners show what lies beneath.
    setColour (juce::PopupMenu::backgroundColourId, hexColour (*menu, "menuBackgroundColor").withAlpha ((juce::uint8) 0xfe));
    menuBorderColour = hexColour (*menu, "menuBorderColor");
    setColour (juce::PopupMenu::headerTextColourId, hexColour (*menu, "fontHeaderColor"));
    setColour (juce::PopupMenu::textColourId, hexColour (*menu, "fontColor"));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, hexColour (*menu, "itemHighlightedColor"));
    setColour (juce::PopupMenu::highlightedTextColourId, hexColour (*menu, "fontHighlightedColor"));
    popupMenuFont = sizedFont (*menu, "font", "fontSize");
}

void VantrelBotLookAndFeel::loadMenuBarSkin()
{
    const auto* bar = section ("MenuBarSkin", true);

    if (bar == nullptr)
        return;

    // Once the section exists, a colour left out reads as transparent and replaces the member's
    // initial one.
    menuBarTextColour = hexColour (*bar, "topLevelTextColor");
    menuBarTextColourSelected = hexColour (*bar, "topLevelTextColorSelected");
    menuBarFont = sizedFont (*bar, "font", "fontSize");
}

void VantrelBotLookAndFeel::loadAlertWindowSkin()
{
    const auto* alert = section ("AlertWindowSkin", true);

    if (alert == nullptr)
        return;

    setColour (juce::AlertWindow::backgroundColourId, hexColour (*alert, "backgroundColor"));
    setColour (juce::AlertWindow::textColourId, hexColour (*alert, "fontColor"));
    setColour (juce::AlertWindow::outlineColourId, hexColour (*alert, "borderColor"));
    alertWindowFont = sizedFont (*alert, "font", "fontSize");
    alertMessageFont = sizedFont (*alert, "msgFont", "msgFontSize");
}

void VantrelBotLookAndFeel::loadTitlebarSkin()
{
    const auto* titleBar = section ("TitlebarSkin", false);

    if (titleBar == nullptr)
        return;

    // An empty attribute is not parsed, so the bar keeps its initial dark grey.
    if (const auto colour = titleBar->getStringAttribute ("color"); colour.isNotEmpty())
        titleBarColour = juce::Colour (parseSkinColour (colour));

    // A section without a height sets 0, not the 26 the member starts with.
    titleBarHeight = titleBar->getIntAttribute ("height", 0);

    // Widgets are told apart by name and others are passed over; of two with the same name, the
    // later one's values win.
    for (const auto* widget : titleBar->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = widget->getStringAttribute ("name");

        if (name == "titleText")
            readTitleWidget (*widget);
        else if (name == "closeButton")
            readCloseButton (*widget);
    }
}

void VantrelBotLookAndFeel::readTitleWidget (const juce::XmlElement& widget)
{
    titleFont = sizedFont (widget, "font", "fontSize");
    titleTextColour = hexColour (widget, "fontColorActive");
    titleTextColourInactive = hexColour (widget, "fontColorInactive");
}

void VantrelBotLookAndFeel::readCloseButton (const juce::XmlElement& widget)
{
    closeButtonTooltip = widget.getStringAttribute ("toolTip");
    closeButtonX = widget.getIntAttribute ("positionX", 0);
    closeButtonY = widget.getIntAttribute ("positionY", 0);

    if (auto* image = skin->getDrawable (widget.getStringAttribute ("image"), false))
        closeButtonImage = image->createCopy();

    closeButtonWidth = widget.getIntAttribute ("width", closeButtonWidth);
    closeButtonHeight = widget.getIntAttribute ("height", closeButtonHeight);
    closeButtonOpacityNormal = (float) widget.getDoubleAttribute ("opacityNormal", closeButtonOpacityNormal);
    closeButtonOpacityOver = (float) widget.getDoubleAttribute ("opacityOver", closeButtonOpacityOver);
    closeButtonOpacityDown = (float) widget.getDoubleAttribute ("opacityDown", closeButtonOpacityDown);

    // The record is filled last because its pictures depend on the art, size and opacities read
    // above.
    closeImages.text = closeButtonTooltip;
    closeImages.positionX = closeButtonX;
    closeImages.positionY = closeButtonY;

    // Without art the pictures are not made, and createDocumentWindowButton falls back to the
    // base's button.
    if (closeButtonImage != nullptr)
    {
        setButtonPicture (closeImages.upImage, *closeButtonImage, closeButtonWidth, closeButtonHeight, closeButtonOpacityNormal);
        setButtonPicture (closeImages.overImage, *closeButtonImage, closeButtonWidth, closeButtonHeight, closeButtonOpacityOver);
        setButtonPicture (closeImages.downImage, *closeButtonImage, closeButtonWidth, closeButtonHeight, closeButtonOpacityDown);
    }
}

juce::Font VantrelBotLookAndFeel::makeFont (int style, float designSize) const
{
    const auto& typeface = style == 1 ? mediumTypeface : style == 2 ? boldTypeface : regularTypeface;
    juce::Font font = typeface != nullptr ? juce::Font (typeface) : juce::Font();
    // Scaled, then rounded to a tenth: 13 x 1.172 is 15.236, times ten rounds to 152, giving 15.2.
    font.setHeight ((float) juce::roundToInt (designSize * 1.172f * 10.0f) / 10.0f);
    return font;
}

juce::Typeface::Ptr VantrelBotLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // Only fonts that still name JUCE's default sans serif are swapped for the skin's faces. Other
    // fonts, and all of them while the face is not loaded, go to the base.
    if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName())
    {
        const auto& face = font.isBold() ? boldTypeface : regularTypeface;

        if (face != nullptr)
            return face;
    }

    return juce::LookAndFeel_V2::getTypefaceForFont (font);
}

juce::Button* VantrelBotLookAndFeel::createDocumentWindowButton (int buttonType)
{
    // The window that asked for the button takes ownership of the raw pointer.
    if (buttonType == juce::DocumentWindow::closeButton && closeButtonImage != nullptr)
        return new vqTitleBarButton (closeButtonTooltip, closeImages);

    return juce::LookAndFeel_V2::createDocumentWindowButton (buttonType);
}

void VantrelBotLookAndFeel::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                           int titleBarW, int, juce::Button*, juce::Button*,
                                                           juce::Button* closeButton, bool)
{
    // closeButtonX counts from the bar's right edge, so a negative value puts the button inside: a
    // bar from 0 to 400 with -30 places it at 370. The minimise and maximise buttons are left
    // where they are.
    if (closeButton != nullptr)
        closeButton->setBounds (titleBarX + titleBarW + closeButtonX, titleBarY + closeButtonY, closeButtonWidth,
                                closeButtonHeight);
}
