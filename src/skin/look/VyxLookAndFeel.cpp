/*
 * Turns the sections of the skin document into the colours, fonts, pictures and sizes that the
 * application look-and-feel draws with. The constructor lays down a dark palette that needs no
 * skin; loadSkin then stores the manager and hands each section it finds to its own reader, which
 * overwrites part of that state. The readers share a few small helpers for colours, numbers, fonts
 * and button pictures. The manager has to be stored before any reader runs, because fonts and
 * pictures are fetched through it.
 */
#include "skin/look/VyxLookAndFeel.h"

#include "skin/SkinManager.h"
#include "skin/look/QMMenuBarModel.h"

namespace
{
/** The hex form of these sections: the last eight hex digits of the text,
    other characters skipped; an absent key is transparent. */
juce::Colour hexColour (const juce::XmlElement& section, const juce::String& key)
{
    // The alpha has to be written out: "ff303136" is an opaque grey, while "303136" reads as
    // 0x00303136, whose alpha is 0, and so draws nothing.
    return juce::Colour (section.getStringAttribute (key).getHexValue32());
}

float decimal (const juce::XmlElement& section, const juce::String& key)
{
    // An absent key gives 0, which the callers cannot tell from a written 0.
    return (float) section.getDoubleAttribute (key, 0.0);
}

int integer (const juce::XmlElement& section, const juce::String& key)
{
    return section.getIntAttribute (key, 0);
}

/** The first child of the document root with the tag, or none. */
const juce::XmlElement* sectionOf (const SkinManager* skin, const juce::String& tag, bool needsLoaded)
{
    // With no manager or no document there is no section, so the caller skips its reader and the
    // values already in place stay.
    if (skin == nullptr || skin->getSkinXml() == nullptr)
        return nullptr;

    // Some sections also wait for the manager to report a successful load; for the others a
    // document is enough.
    if (needsLoaded && ! skin->isLoaded())
        return nullptr;

    return skin->getSkinXml()->getChildByName (tag);
}

/** The image of a window button: the placeholder when the key is absent or unknown. */
void readButtonImage (const SkinManager& skin, const juce::XmlElement& widget, const juce::String& key,
                      juce::DrawableImage& image)
{
    // Images are registered under the hash of their entry name, so the attribute must match that
    // name exactly, folder included.
    const auto picture = skin.getImage (widget.getStringAttribute (key).hashCode64());
    image.setImage (picture);
    // The box has the picture's own size, so the drawable is laid out one unit to a pixel; a null
    // picture gives an empty box.
    image.setBoundingBox (juce::Rectangle<float> ((float) picture.getWidth(), (float) picture.getHeight()));
}
} // namespace

VyxLookAndFeel::VyxLookAndFeel()
{
    // These menu-bar colours hold only until loadSkin finds the matching section, whose reader
    // replaces them.
    mainMenuBar.selectedTextColour = juce::Colour (0xffffcc00);
    mainMenuBar.textColour = juce::Colour (0xff909090);
    managerMenuBar.selectedTextColour = juce::Colour (0xffffcc00);
    managerMenuBar.textColour = juce::Colour (0xff000000);

    // Message boxes opened through JUCE's static alert calls are the
    // system's own; the alert settings dress the alert windows we build.
    setUsingNativeAlertWindows (true);

    // No skin key dresses JUCE's own text buttons (the buttons of the alert
    // windows we build); left at JUCE's light defaults they glare on the dark
    // windows, so they take the palette's raised colour and primary text.
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303136));
    // The "on" fill differs from the normal one while both text ids are alike, so a toggled text
    // button shows its state by its fill alone.
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffa47c16));
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xffe8e8ea));
    setColour (juce::TextButton::textColourOnId, juce::Colour (0xffe8e8ea));
    setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xff303136));
    setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xff00ccff));

    // Nor does one dress JUCE's lists, text fields, toggles and labels where
    // a window uses them as they are: the palette's panel, raised field,
    // border, text and accent replace JUCE's light defaults.
    const juce::Colour panel (0xff25262a), raised (0xff303136), border (0xff45474d), text (0xffe8e8ea),
        secondary (0xffa2a5ab), disabled (0xff6a6d73), accent (0xffffbc00), accentDim (0xffa47c16),
        window (0xff1c1d20);
    // These are defaults: the skin readers, a derived look or a single component may set the same
    // ids later, and the last value set on the look counts.
    setColour (juce::ListBox::backgroundColourId, panel);
    setColour (juce::ListBox::outlineColourId, border);
    setColour (juce::ListBox::textColourId, text);
    setColour (juce::TextEditor::backgroundColourId, raised);
    setColour (juce::TextEditor::textColourId, text);
    setColour (juce::TextEditor::highlightColourId, accentDim);
    // Selected text keeps the plain text colour, so the selection fill has to stay dark enough for
    // light text to be read on it.
    setColour (juce::TextEditor::highlightedTextColourId, text);
    setColour (juce::TextEditor::outlineColourId, border);
    setColour (juce::TextEditor::focusedOutlineColourId, accent);
    // A transparent shadow leaves the outline as the only edge of a text field.
    setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    setColour (juce::CaretComponent::caretColourId, text);
    setColour (juce::Label::textColourId, text);
    setColour (juce::Label::textWhenEditingColourId, text);
    setColour (juce::Label::backgroundWhenEditingColourId, raised);
    setColour (juce::Label::outlineWhenEditingColourId, accent);
    setColour (juce::ToggleButton::textColourId, text);
    setColour (juce::ToggleButton::tickColourId, accent);
    setColour (juce::ToggleButton::tickDisabledColourId, disabled);
    setColour (juce::ComboBox::backgroundColourId, raised);
    setColour (juce::ComboBox::textColourId, text);
    setColour (juce::ComboBox::outlineColourId, border);
    setColour (juce::ComboBox::arrowColourId, secondary);
    setColour (juce::ComboBox::focusedOutlineColourId, accent);
    setColour (juce::ResizableWindow::backgroundColourId, window);
    setColour (juce::DocumentWindow::textColourId, text);

    // JUCE's own file chooser, shown where the system offers none: its path
    // box, file-name field, list and title are black on white otherwise.
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, raised);
    // The file chooser's parts have colour ids of their own, so the text field and combo box
    // colours set above do not reach them by themselves.
    setColour (juce::FileBrowserComponent::currentPathBoxTextColourId, text);
    setColour (juce::FileBrowserComponent::currentPathBoxArrowColourId, secondary);
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, raised);
    setColour (juce::FileBrowserComponent::filenameBoxTextColourId, text);
    // The chosen row: the accent darkened enough for the primary text on it.
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colour (0xff4a3d14));
    setColour (juce::DirectoryContentsDisplayComponent::textColourId, text);
    setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, text);
    setColour (juce::FileChooserDialogBox::titleTextColourId, text);
    setColour (juce::FileSearchPathListComponent::backgroundColourId, panel);
}

VyxLookAndFeel::~VyxLookAndFeel() = default;

// This is a flag and not a count: after two calls with true, a single call with false ends the
// busy state.
void VyxLookAndFeel::setBusyCursor (bool busy)
{
    if (busyFlag == busy)
        return;

    // The flag must change before the refresh below, which chooses the cursor anew.
    busyFlag = busy;

    // The cursor under the pointer changes now rather than at the next movement.
    juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
}

// The skin's tooltip section does not write these three values, so they can be set before or after
// loadSkin and survive a reload.
void VyxLookAndFeel::setTooltipMargins (int horizontalMargin, int verticalMargin, int verticalOffset)
{
    tooltipPaddingX = horizontalMargin;
    tooltipPaddingY = verticalMargin;
    tooltipOffsetY = verticalOffset;
}

const MenuBarStyle& VyxLookAndFeel::styleOfMenuBar (const juce::MenuBarComponent& bar) const
{
    // The cast yields null for a bar without a model as well as for one of another class, so both
    // get the main style. The reference is to a member and is valid only as long as this look.
    return dynamic_cast<const QMMenuBarModel*> (bar.getModel()) != nullptr ? managerMenuBar : mainMenuBar;
}

//==============================================================================
void VyxLookAndFeel::loadSkin (SkinManager* skin, const TitleBarButtonMaker& makeButton)
{
    // Stored even when null. The readers run only for a section that was found, which needs a
    // non-null manager, so they can rely on this pointer.
    skinManager = skin;

    // Each section is optional, and one that is missing leaves its values as the constructor or an
    // earlier load set them. This one and the next three need the manager's loaded state too.
    if (auto* section = sectionOf (skin, "PopupMenuSkin", true))
        readPopupMenuSkin (*section);

    if (auto* section = sectionOf (skin, "MenuBarSkin", true))
        readMenuBarSkin (*section, mainMenuBar);

    if (auto* section = sectionOf (skin, "QM-MenuBarSkin", true))
        readMenuBarSkin (*section, managerMenuBar);

    if (auto* section = sectionOf (skin, "AlertWindowSkin", true))
        readAlertWindowSkin (*section);

    // From here on a document is enough, whatever the loaded state says.
    if (auto* section = sectionOf (skin, "TitlebarSkin", false))
        readTitlebarSkin (*section, makeButton);

    if (auto* section = sectionOf (skin, "TooltipSkin", false))
        readTooltipSkin (*section);

    if (auto* section = sectionOf (skin, "ScrollbarSkin", false))
        readScrollbarSkin (*section);

    if (auto* section = sectionOf (skin, "TableHeaderSkin", false))
        readTableHeaderSkin (*section);
}

// Replaces the whole font, height included, with one at JUCE's default height, so a size must be
// applied afterwards. An unknown name gives the skin's fallback typeface; only when that is
// missing too does the font stay as it was.
void VyxLookAndFeel::readTypeface (const juce::XmlElement& section, const juce::String& key, juce::Font& font) const
{
    if (skinManager == nullptr)
        return;

    if (auto typeface = skinManager->getTypeface (section.getStringAttribute (key)))
        font = juce::Font (typeface);
}

void VyxLookAndFeel::readSizedFont (const juce::XmlElement& section, const juce::String& fontKey,
                                    const juce::String& sizeKey, juce::Font& font, float& size) const
{
    // The size is also handed out as read: for an absent key the caller gets 0 here, although the
    // font itself is held at JUCE's minimum.
    size = decimal (section, sizeKey);
    // The typeface comes before the height, since a new font would discard a height set earlier.
    // When no typeface is found, the height still applies to the font already there.
    readTypeface (section, fontKey, font);
    // An absent size makes the font as small as JUCE allows, 0.1 px.
    font.setHeight (size);
}

void VyxLookAndFeel::readPopupMenuSkin (const juce::XmlElement& section)
{
    // Within a section that is present, an absent colour key does not keep the earlier colour but
    // makes it transparent, so a skin has to give each key it wants seen.
    setColour (juce::PopupMenu::backgroundColourId, hexColour (section, "menuBackgroundColor"));
    menuBorderColour = hexColour (section, "menuBorderColor");
    setColour (juce::PopupMenu::headerTextColourId, hexColour (section, "fontHeaderColor"));
    setColour (juce::PopupMenu::textColourId, hexColour (section, "fontColor"));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, hexColour (section, "itemHighlightedColor"));
    setColour (juce::PopupMenu::highlightedTextColourId, hexColour (section, "fontHighlightedColor"));
    // Read after "fontHeaderColor", so it is the one that counts.
    setColour (juce::PopupMenu::headerTextColourId, hexColour (section, "headerTextColour"));
    readSizedFont (section, "font", "fontSize", popupFont, popupFontSize);
}

// One reader serves both menu bars; the caller picks which style it fills, and the two do not
// affect each other.
void VyxLookAndFeel::readMenuBarSkin (const juce::XmlElement& section, MenuBarStyle& style)
{
    style.textColour = hexColour (section, "topLevelTextColor");
    style.selectedTextColour = hexColour (section, "topLevelTextColorSelected");
    style.highlightColour = hexColour (section, "itemHighlightedColor");
    readSizedFont (section, "font", "fontSize", style.font, style.fontSize);
    // Place and size are whole numbers, and an absent one becomes 0 rather than keeping its
    // earlier value.
    style.positionX = integer (section, "positionX");
    style.positionY = integer (section, "positionY");
    style.width = integer (section, "width");
    style.height = integer (section, "height");
}

void VyxLookAndFeel::readAlertWindowSkin (const juce::XmlElement& section)
{
    setColour (juce::AlertWindow::backgroundColourId, hexColour (section, "backgroundColor"));
    setColour (juce::AlertWindow::textColourId, hexColour (section, "fontColor"));
    setColour (juce::AlertWindow::outlineColourId, hexColour (section, "borderColor"));
    alertIconColour = hexColour (section, "iconColor");
    alertWarningIconColour = hexColour (section, "warningIconColor");
    // The alert has two separate fonts, each with its own size key, so changing "fontSize" leaves
    // the message text as it is.
    readSizedFont (section, "font", "fontSize", alertFont, alertFontSize);
    readSizedFont (section, "msgFont", "msgFontSize", messageFont, messageFontSize);
}

// Uses the manager without a test, so it may be called only while one is stored; loadSkin ensures
// this by finding the section through that same manager.
void VyxLookAndFeel::readTitleBarButton (const juce::XmlElement& widget, TitleBarButtonImages& images)
{
    readButtonImage (*skinManager, widget, "upImage", images.upImage);
    readButtonImage (*skinManager, widget, "overImage", images.overImage);
    readButtonImage (*skinManager, widget, "downImage", images.downImage);
    // The "on" pictures do not fall back to the plain ones: a button whose skin entry omits them
    // gets the placeholder in those three.
    readButtonImage (*skinManager, widget, "upImageOn", images.upImageOn);
    readButtonImage (*skinManager, widget, "overImageOn", images.overImageOn);
    readButtonImage (*skinManager, widget, "downImageOn", images.downImageOn);
    images.text = widget.getStringAttribute ("toolTip");
    images.positionX = integer (widget, "positionX");
    images.positionY = integer (widget, "positionY");
}

void VyxLookAndFeel::readTitlebarSkin (const juce::XmlElement& section, const TitleBarButtonMaker& makeButton)
{
    titleGradientTop = hexColour (section, "gradientTop");
    titleGradientBottom = hexColour (section, "gradientBtm");
    titleBarHeight = integer (section, "height");

    // An empty maker gives null, so a look loaded without one has the pictures and colours of the
    // title bar but no pause, settings or netbook button.
    const auto make = [&] (const juce::XmlElement& widget, const juce::String& name)
    {
        return makeButton != nullptr ? makeButton (skinManager, widget, name) : nullptr;
    };

    // Widgets are taken in document order, so when two share a name the later one replaces the
    // earlier. Names are compared exactly, and a widget with another name is ignored.
    for (auto* widget : section.getChildWithTagNameIterator ("Widget"))
    {
        const auto name = widget->getStringAttribute ("name");

        if (name == "closeButton")
            readTitleBarButton (*widget, closeImages);
        else if (name == "maximizeButton")
            readTitleBarButton (*widget, maximizeImages);
        else if (name == "minimizeButton")
            readTitleBarButton (*widget, minimizeImages);
        else if (name == "pauseButton")
        {
            pauseButton = make (*widget, name);

            // The maker may return null, so the button is set up only when there is one.
            if (pauseButton != nullptr)
            {
                // Its owner shows "paused" through the toggle state; a click only asks.
                pauseButton->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (0x00000000));
                pauseButton->setClickingTogglesState (false);
                pauseButton->setWantsKeyboardFocus (false);
            }
        }
        else if (name == "settingsButton")
        {
            settingsButton = make (*widget, name);
        }
        else if (name == "netbookButton")
        {
            netbookButton = make (*widget, name);

            if (netbookButton != nullptr)
            {
                netbookButton->setWantsKeyboardFocus (false);
                // Records the x the maker gave the button; without a button the earlier value
                // stays.
                netbookButtonX = netbookButton->getX();
            }
        }
        else if (name == "connectedIcon")
        {
            // Only the font of this widget is used, for the title. No size is read with it, so the
            // font arrives at JUCE's default height.
            readTypeface (*widget, "font", titleFont);
        }
    }
}

void VyxLookAndFeel::readTooltipSkin (const juce::XmlElement& section)
{
    setColour (juce::TooltipWindow::backgroundColourId, hexColour (section, "backgroundColor"));
    setColour (juce::TooltipWindow::outlineColourId, hexColour (section, "outlineColor"));
    setColour (juce::TooltipWindow::textColourId, hexColour (section, "textColor"));

    // The test keeps the current font when the key is absent or empty; without it the lookup would
    // put the skin's fallback typeface in its place.
    if (section.getStringAttribute ("font").isNotEmpty())
        readTypeface (section, "font", tooltipFont);
}

void VyxLookAndFeel::readScrollbarSkin (const juce::XmlElement& section)
{
    // All three colours are overwritten together, and an absent key makes its part of the scroll
    // bar transparent.
    setColour (juce::ScrollBar::backgroundColourId, hexColour (section, "backgroundColor"));
    setColour (juce::ScrollBar::thumbColourId, hexColour (section, "thumbColor"));
    setColour (juce::ScrollBar::trackColourId, hexColour (section, "trackColor"));
}

void VyxLookAndFeel::readTableHeaderSkin (const juce::XmlElement& section)
{
    headerGradientTop = hexColour (section, "gradientTop");
    headerGradientBottom = hexColour (section, "gradientBtm");

    // As with the tooltip, the font is replaced only when the section names one.
    if (section.getStringAttribute ("font").isNotEmpty())
        readTypeface (section, "font", headerFont);

    headerFontColour = hexColour (section, "fontColor");
    // The size is kept beside the font and not applied to it here, so code that draws with the
    // header font has to set the height itself.
    headerFontSize = decimal (section, "fontSize");
    columnDividerColour = hexColour (section, "columnDividerColor");
    // An absent width becomes 0, whatever divider colour the section gives.
    columnDividerWidth = integer (section, "columnDividerWidth");
}
