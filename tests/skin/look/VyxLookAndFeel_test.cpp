/*
 * Checks how the XML of a skin becomes the settings of VyxLookAndFeel. A test puts sections into a
 * LookSkin, runs loadSkin and reads the result back through findColour, the getters or the buttons
 * the look creates. A table drives the plain key-to-setting cases; the remaining tests cover
 * colour parsing, sections that are missing or empty, fonts, and title bar buttons. The fixture
 * has to outlive the look, because the look keeps the skin's address.
 */
#include "LookSkinFixture.h"
#include "skin/SkinAttributes.h"
#include "skin/look/QMMenuBarModel.h"
#include "skin/look/VyxLookAndFeel.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/builders/SkinWidgetBuilders.h"

#include <functional>

namespace
{
using Read = std::function<double (VyxLookAndFeel&)>;

// A double holds any 32-bit value exactly, so colours, whole numbers and font heights can share
// one Read type and still be compared for equality.
double argb (juce::Colour colour) { return (double) colour.getARGB(); }

// The id is captured by value because the returned function runs long after this call, when the
// test reaches its row of the table.
Read colourId (int id)
{
    return [id] (VyxLookAndFeel& look) { return argb (look.findColour (id)); };
}

/** One key of one section, the value written and the setting it must reach. */
struct KeyCase
{
    const char* section;
    const char* key;
    const char* value;
    // Run after loadSkin, on a look that has seen just this one key.
    Read read;
    // A colour is stored as its unsigned ARGB number, so 0xff010203 is held as 4278256131.
    double expected;
};

// Each row is loaded alone, so the other keys of its section are absent. Every expected value is
// non-zero, which means a setting that missed its key and read as absent fails. The spellings vary
// on purpose of coverage: with and without 0x, in upper and lower case, and with alpha below ff.
const KeyCase keyCases[] = {
    { "PopupMenuSkin", "menuBackgroundColor", "FF010203", colourId (juce::PopupMenu::backgroundColourId), 0xff010203 },
    { "PopupMenuSkin", "menuBorderColor", "0xFF040506", [] (VyxLookAndFeel& l) { return argb (l.getMenuBorderColour()); }, 0xff040506 },
    { "PopupMenuSkin", "headerTextColour", "ff070809", colourId (juce::PopupMenu::headerTextColourId), 0xff070809 },
    { "PopupMenuSkin", "fontColor", "FF0A0B0C", colourId (juce::PopupMenu::textColourId), 0xff0a0b0c },
    { "PopupMenuSkin", "itemHighlightedColor", "dd111111", colourId (juce::PopupMenu::highlightedBackgroundColourId), 0xdd111111 },
    { "PopupMenuSkin", "fontHighlightedColor", "FFDCDCDC", colourId (juce::PopupMenu::highlightedTextColourId), 0xffdcdcdc },
    { "PopupMenuSkin", "fontSize", "16", [] (VyxLookAndFeel& l) { return (double) l.getPopupMenuFont().getHeight(); }, 16 },
    { "MenuBarSkin", "topLevelTextColor", "FFa8a8a8", [] (VyxLookAndFeel& l) { return argb (l.getMainMenuBarStyle().textColour); }, 0xffa8a8a8 },
    { "MenuBarSkin", "topLevelTextColorSelected", "FFFFBC00", [] (VyxLookAndFeel& l) { return argb (l.getMainMenuBarStyle().selectedTextColour); }, 0xffffbc00 },
    { "MenuBarSkin", "itemHighlightedColor", "dd121212", [] (VyxLookAndFeel& l) { return argb (l.getMainMenuBarStyle().highlightColour); }, 0xdd121212 },
    { "MenuBarSkin", "fontSize", "18", [] (VyxLookAndFeel& l) { return (double) l.getMainMenuBarStyle().font.getHeight(); }, 18 },
    { "MenuBarSkin", "positionX", "290", [] (VyxLookAndFeel& l) { return (double) l.getMainMenuBarStyle().positionX; }, 290 },
    { "MenuBarSkin", "positionY", "5", [] (VyxLookAndFeel& l) { return (double) l.getMainMenuBarStyle().positionY; }, 5 },
    { "MenuBarSkin", "width", "400", [] (VyxLookAndFeel& l) { return (double) l.getMainMenuBarStyle().width; }, 400 },
    { "MenuBarSkin", "height", "25", [] (VyxLookAndFeel& l) { return (double) l.getMainMenuBarStyle().height; }, 25 },
    { "QM-MenuBarSkin", "topLevelTextColor", "ff000001", [] (VyxLookAndFeel& l) { return argb (l.getManagerMenuBarStyle().textColour); }, 0xff000001 },
    { "QM-MenuBarSkin", "topLevelTextColorSelected", "FFF5F5F5", [] (VyxLookAndFeel& l) { return argb (l.getManagerMenuBarStyle().selectedTextColour); }, 0xfff5f5f5 },
    { "QM-MenuBarSkin", "itemHighlightedColor", "FF7AA9F5", [] (VyxLookAndFeel& l) { return argb (l.getManagerMenuBarStyle().highlightColour); }, 0xff7aa9f5 },
    { "QM-MenuBarSkin", "fontSize", "16", [] (VyxLookAndFeel& l) { return (double) l.getManagerMenuBarStyle().font.getHeight(); }, 16 },
    { "QM-MenuBarSkin", "positionX", "40", [] (VyxLookAndFeel& l) { return (double) l.getManagerMenuBarStyle().positionX; }, 40 },
    { "QM-MenuBarSkin", "height", "26", [] (VyxLookAndFeel& l) { return (double) l.getManagerMenuBarStyle().height; }, 26 },
    { "AlertWindowSkin", "backgroundColor", "FFacacac", colourId (juce::AlertWindow::backgroundColourId), 0xffacacac },
    { "AlertWindowSkin", "fontColor", "ff161616", colourId (juce::AlertWindow::textColourId), 0xff161616 },
    { "AlertWindowSkin", "borderColor", "ff111112", colourId (juce::AlertWindow::outlineColourId), 0xff111112 },
    { "AlertWindowSkin", "fontSize", "12", [] (VyxLookAndFeel& l) { return (double) l.getAlertWindowFont().getHeight(); }, 12 },
    { "AlertWindowSkin", "msgFontSize", "15", [] (VyxLookAndFeel& l) { return (double) l.getAlertWindowMessageFont().getHeight(); }, 15 },
    { "TitlebarSkin", "gradientTop", "FF3B3B3B", [] (VyxLookAndFeel& l) { return argb (l.getTitleBarGradientTop()); }, 0xff3b3b3b },
    { "TitlebarSkin", "gradientBtm", "FF2A2A2A", [] (VyxLookAndFeel& l) { return argb (l.getTitleBarGradientBottom()); }, 0xff2a2a2a },
    { "TitlebarSkin", "height", "28", [] (VyxLookAndFeel& l) { return (double) l.getTitleBarHeight(); }, 28 },
    { "TooltipSkin", "backgroundColor", "ffbbbbbb", colourId (juce::TooltipWindow::backgroundColourId), 0xffbbbbbb },
    { "TooltipSkin", "outlineColor", "66909090", colourId (juce::TooltipWindow::outlineColourId), 0x66909090 },
    { "TooltipSkin", "textColor", "ff222222", colourId (juce::TooltipWindow::textColourId), 0xff222222 },
    { "ScrollbarSkin", "backgroundColor", "01000000", colourId (juce::ScrollBar::backgroundColourId), 0x01000000 },
    { "ScrollbarSkin", "thumbColor", "FF616161", colourId (juce::ScrollBar::thumbColourId), 0xff616161 },
    { "ScrollbarSkin", "trackColor", "ffc1c1c1", colourId (juce::ScrollBar::trackColourId), 0xffc1c1c1 },
    { "TableHeaderSkin", "gradientTop", "0xFFBABDBD", [] (VyxLookAndFeel& l) { return argb (l.getTableHeaderGradientTop()); }, 0xffbabdbd },
    { "TableHeaderSkin", "gradientBtm", "0xFF878889", [] (VyxLookAndFeel& l) { return argb (l.getTableHeaderGradientBottom()); }, 0xff878889 },
    { "TableHeaderSkin", "fontColor", "FF181818", [] (VyxLookAndFeel& l) { return argb (l.getTableHeaderFontColour()); }, 0xff181818 },
    { "TableHeaderSkin", "fontSize", "18", [] (VyxLookAndFeel& l) { return (double) l.getTableHeaderFontSize(); }, 18 },
    { "TableHeaderSkin", "columnDividerColor", "FFCCCCCC", [] (VyxLookAndFeel& l) { return argb (l.getColumnDividerColour()); }, 0xffcccccc },
    { "TableHeaderSkin", "columnDividerWidth", "1", [] (VyxLookAndFeel& l) { return (double) l.getColumnDividerWidth(); }, 1 },
};

// Builds a self-closing element with a single attribute. The value is not escaped, so it must not
// contain quotes or other XML characters.
juce::String sectionWith (const char* tag, const char* key, const char* value)
{
    // Starting from a juce::String makes each + a string concatenation; two bare char pointers
    // could not be added.
    return juce::String ("<") + tag + " " + key + "=\"" + value + "\"/>";
}
} // namespace

TEST (VyxLookAndFeelSkin, EachKeyReachesTheSettingItNames)
{
    for (const auto& c : keyCases)
    {
        // A new fixture and a new look for each row, so nothing left over from an earlier row can
        // satisfy a later one.
        LookSkin fixture (sectionWith (c.section, c.key, c.value));
        VyxLookAndFeel look;
        look.loadSkin (&fixture.skin);
        // Equality is exact because the table holds whole numbers, which the float font heights
        // represent without rounding. The message names the row, and a failure does not stop the
        // rows after it.
        EXPECT_EQ (c.read (look), c.expected) << c.section << "@" << c.key << "=" << c.value;
    }
}

TEST (VyxLookAndFeelSkin, ColoursAreHexOnlyAndTheLastEightDigitsCount)
{
    struct Case { const char* text; juce::uint32 expected; };
    // Digits beyond eight drop off the front: 12FFBABDBD loses its 12. The x of a 0x prefix is
    // skipped, and the 0 before it adds nothing.
    const Case cases[] = { { "0xFFBABDBD", 0xffbabdbd }, { "FFBABDBD", 0xffbabdbd }, { "ffbabdbd", 0xffbabdbd },
                           { "12FFBABDBD", 0xffbabdbd }, { "", 0x00000000 } };

    for (const auto& c : cases)
    {
        LookSkin fixture (sectionWith ("TitlebarSkin", "gradientTop", c.text));
        VyxLookAndFeel look;
        look.loadSkin (&fixture.skin);
        EXPECT_EQ (look.getTitleBarGradientTop().getARGB(), c.expected) << c.text;
    }

    // A colour name is no colour here: its stray hex digits are.
    LookSkin named (sectionWith ("TitlebarSkin", "gradientTop", "vyxYellow"));
    VyxLookAndFeel look;
    look.loadSkin (&named.skin);
    // parseSkinColour gives a different value for the same text, so the look's own keys follow
    // another rule than the attributes read through that function.
    EXPECT_NE (look.getTitleBarGradientTop().getARGB(), parseSkinColour ("vyxYellow"));
    // The one hex digit in vyxYellow is the e, so the result is 14 in the blue channel with an
    // alpha of zero.
    EXPECT_EQ (look.getTitleBarGradientTop().getARGB(), 0x0000000eu);
}

TEST (VyxLookAndFeelSkin, MissingSectionsKeepTheDefaultsOfConstruction)
{
    LookSkin fixture ("");
    // The second look is never loaded and supplies the values of construction to compare with.
    VyxLookAndFeel look, fresh;
    look.loadSkin (&fixture.skin);

    // The menu bar styles and the title bar height are checked against literals, so changing a
    // default means changing it here too.
    EXPECT_EQ (look.getMainMenuBarStyle().textColour.getARGB(), 0xff909090u);
    EXPECT_EQ (look.getMainMenuBarStyle().selectedTextColour.getARGB(), 0xffffcc00u);
    // Position and size start at zero, which makes the rectangle the empty one at the origin.
    EXPECT_EQ (look.getMainMenuBarStyle().getBounds(), juce::Rectangle<int>());
    EXPECT_EQ (look.getManagerMenuBarStyle().textColour.getARGB(), 0xff000000u);
    EXPECT_EQ (look.getTitleBarHeight(), 26);
    EXPECT_EQ (look.getPopupMenuFont().getHeight(), fresh.getPopupMenuFont().getHeight());
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), fresh.findColour (juce::PopupMenu::backgroundColourId));
    EXPECT_EQ (look.findColour (juce::TooltipWindow::textColourId), fresh.findColour (juce::TooltipWindow::textColourId));
    // The skin manager is remembered even though it had no section to offer.
    EXPECT_EQ (look.getSkinManager(), &fixture.skin);

    // No skin manager at all: the same.
    VyxLookAndFeel none;
    // Null is a valid argument and must leave the defaults in place, as a skin without sections
    // does.
    none.loadSkin (nullptr);
    EXPECT_EQ (none.getTitleBarHeight(), 26);
    EXPECT_EQ (none.getMainMenuBarStyle().textColour.getARGB(), 0xff909090u);
}

TEST (VyxLookAndFeelSkin, AnEmptySectionGivesTransparentColoursZeroNumbersAndTinyFonts)
{
    // A section that is present is read in full, so its absent keys overwrite the defaults. That
    // is the difference from a missing section, which leaves them alone.
    LookSkin fixture ("<PopupMenuSkin/><MenuBarSkin/><QM-MenuBarSkin/><AlertWindowSkin/><TitlebarSkin/>"
                      "<TooltipSkin/><ScrollbarSkin/><TableHeaderSkin/>");
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);

    // The casts give the list a single element type, since the ids come from the enums of
    // different classes.
    for (int id : { (int) juce::PopupMenu::backgroundColourId, (int) juce::PopupMenu::textColourId, (int) juce::PopupMenu::headerTextColourId,
                     (int) juce::PopupMenu::highlightedBackgroundColourId, (int) juce::PopupMenu::highlightedTextColourId,
                     (int) juce::AlertWindow::backgroundColourId, (int) juce::AlertWindow::textColourId,
                     (int) juce::AlertWindow::outlineColourId, (int) juce::TooltipWindow::backgroundColourId,
                     (int) juce::TooltipWindow::outlineColourId, (int) juce::TooltipWindow::textColourId,
                     (int) juce::ScrollBar::backgroundColourId, (int) juce::ScrollBar::thumbColourId,
                     (int) juce::ScrollBar::trackColourId })
        EXPECT_EQ (look.findColour (id).getARGB(), 0u) << juce::String::toHexString (id);

    EXPECT_EQ (look.getMenuBorderColour().getARGB(), 0u);
    EXPECT_EQ (look.getMainMenuBarStyle().textColour.getARGB(), 0u);
    EXPECT_EQ (look.getManagerMenuBarStyle().selectedTextColour.getARGB(), 0u);
    EXPECT_EQ (look.getMainMenuBarStyle().getBounds(), juce::Rectangle<int>());
    // Zero, not the 26 of construction: a TitlebarSkin section without a height collapses the
    // title bar.
    EXPECT_EQ (look.getTitleBarHeight(), 0);
    EXPECT_EQ (look.getColumnDividerWidth(), 0);

    // A missing size is read as 0, and a juce::Font does not go below a height of 0.1.
    for (auto height : { look.getPopupMenuFont().getHeight(), look.getAlertWindowFont().getHeight(),
                         look.getAlertWindowMessageFont().getHeight(), look.getMainMenuBarStyle().font.getHeight(),
                         look.getManagerMenuBarStyle().font.getHeight() })
        EXPECT_FLOAT_EQ (height, 0.1f);
}

TEST (VyxLookAndFeelSkin, TheLaterHeaderKeyReplacesTheEarlierOne)
{
    // Both fontHeaderColor and headerTextColour end up in headerTextColourId, the second one read
    // last. Only the first is given here, so the absent second key replaces ff006010 with
    // transparent.
    LookSkin fixture (sectionWith ("PopupMenuSkin", "fontHeaderColor", "ff006010"));
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);
    EXPECT_EQ (look.findColour (juce::PopupMenu::headerTextColourId).getARGB(), 0u);
}

TEST (VyxLookAndFeelSkin, FontsTakeTheRegisteredTypefaceAndKeepTheirOwnOtherwise)
{
    // The fixture knows face.stf under the name Face but has nothing registered for nothing.stf,
    // so one section covers both a font that is found and one that is not.
    LookSkin fixture ("<PopupMenuSkin font=\"face.stf\" fontSize=\"16\"/><AlertWindowSkin font=\"nothing.stf\" fontSize=\"12\""
                      " msgFont=\"face.stf\" msgFontSize=\"15\"/><TooltipSkin font=\"face.stf\"/>");
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);

    // The name is asked of the typeface object itself, which is the face that would draw the text.
    EXPECT_EQ (look.getPopupMenuFont().getTypefacePtr()->getName(), "Face");
    // An unknown file keeps the default typeface and raises no error.
    EXPECT_EQ (look.getAlertWindowFont().getTypefaceName(), juce::Font().getTypefaceName());
    // The alert window's title and message fonts are separate: the message finds its face although
    // the title's is unknown.
    EXPECT_EQ (look.getAlertWindowMessageFont().getTypefacePtr()->getName(), "Face");
    EXPECT_FLOAT_EQ (look.getAlertWindowMessageFont().getHeight(), 15.0f);
    // The tooltip font keeps JUCE's default height.
    EXPECT_EQ (look.getTooltipFont().getTypefacePtr()->getName(), "Face");
    EXPECT_FLOAT_EQ (look.getTooltipFont().getHeight(), 14.0f);
}

TEST (VyxLookAndFeelSkin, WindowButtonsTakeTheirPicturesTextAndPlace)
{
    // One button with a picture, one without, and a widget whose name belongs to none of the
    // window buttons. There is no maximise widget, so that record keeps its zeros.
    LookSkin fixture ("<TitlebarSkin height=\"28\">"
                      "<Widget name=\"closeButton\" toolTip=\"close\" positionX=\"-25\" positionY=\"6\" upImage=\"png/up.png\"/>"
                      "<Widget name=\"minimizeButton\" toolTip=\"Minimize\" positionX=\"-79\" positionY=\"6\"/>"
                      "<Widget name=\"somethingElse\" positionX=\"5\"/></TitlebarSkin>");
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);

    const auto& close = look.getCloseButtonImages();
    EXPECT_EQ (close.text, "close");
    EXPECT_EQ (close.positionX, -25);
    EXPECT_EQ (close.positionY, 6);
    // The picture itself is 20 by 16, and the drawable must have the same bounds, since the button
    // takes its size from it.
    EXPECT_EQ (close.upImage.getImage().getBounds(), juce::Rectangle<int> (20, 16));
    EXPECT_EQ (close.upImage.getBounds(), juce::Rectangle<int> (20, 16));

    // A button without pictures shows the placeholder at its size.
    const auto& minimise = look.getMinimizeButtonImages();
    EXPECT_EQ (minimise.upImage.getImage().getBounds(), juce::Rectangle<int> (24, 24));
    // The centre of the 24 by 24 placeholder, which must show its own solid colour.
    EXPECT_EQ (minimise.upImage.getImage().getPixelAt (12, 12).getARGB(), 0xffe5484du);
    EXPECT_EQ (look.getMaximizeButtonImages().positionX, 0);

    // The buttons JUCE asks for carry the record's text and sit at its place.
    std::unique_ptr<juce::Button> closeButton (look.createDocumentWindowButton (juce::DocumentWindow::closeButton));
    std::unique_ptr<juce::Button> minimiseButton (look.createDocumentWindowButton (juce::DocumentWindow::minimiseButton));
    EXPECT_EQ (closeButton->getName(), "close");
    juce::DocumentWindow window ("w", juce::Colours::black, 0, false);
    // The bar is 500 wide and starts at (3, 4), there is no maximise button, and the last flag
    // asks for buttons on the left.
    look.positionDocumentWindowButtons (window, 3, 4, 500, 28, minimiseButton.get(), nullptr, closeButton.get(), true);
    // A negative x counts back from the right end: 500 - 25 = 475. Neither the bar's origin of (3,
    // 4) nor the flag for the left side changes the place the skin gives.
    EXPECT_EQ (closeButton->getBounds(), juce::Rectangle<int> (475, 6, 20, 16));
    // 500 - 79 = 421, at the size of the placeholder.
    EXPECT_EQ (minimiseButton->getBounds(), juce::Rectangle<int> (421, 6, 24, 24));
}

TEST (VyxLookAndFeelSkin, TitleBarButtonsAreBuiltFromTheirWidgets)
{
    LookSkin fixture ("<TitlebarSkin height=\"28\">"
                      "<Widget name=\"pauseButton\" toolTip=\"Pause Communications\" positionX=\"8\" positionY=\"6\" upImage=\"png/up.png\"/>"
                      "<Widget name=\"netbookButton\" toolTip=\"View Normal Size\" positionX=\"-106\" positionY=\"6\" upImage=\"png/up.png\"/>"
                      "</TitlebarSkin>");
    VyxLookAndFeel look;
    // The second argument is the function that builds the extra title bar buttons from their
    // widgets. The other tests in this group load without it and do not ask for those buttons.
    look.loadSkin (&fixture.skin, makeTitleBarButtonFromSkin);

    auto* pause = look.getPauseButton();
    // Stops the test here, because the lines below dereference the pointer.
    ASSERT_NE (pause, nullptr);
    EXPECT_EQ (pause->juce::Component::getName(), "pauseButton");
    // A positive x is used as it stands, counted from the left; width and height come from the 20
    // by 16 picture.
    EXPECT_EQ (pause->getBounds(), juce::Rectangle<int> (8, 6, 20, 16));
    EXPECT_FALSE (pause->getClickingTogglesState());
    // A title bar button must not take the keyboard focus away from the control being edited.
    EXPECT_FALSE (pause->getWantsKeyboardFocus());
    // Transparent, so switching the button on does not paint a box behind its picture.
    EXPECT_EQ (pause->findColour (juce::DrawableButton::backgroundOnColourId).getARGB(), 0u);
    // A click asks; only its owner shows "paused".
    pause->triggerClick();
    // triggerClick only posts a message, so the loop has to run for a moment before the toggle
    // state says anything about the click.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (pause->getToggleState());

    auto* netbook = look.getNetbookButton();
    ASSERT_NE (netbook, nullptr);
    EXPECT_FALSE (netbook->getWantsKeyboardFocus());
    // The offset is returned as written in the skin, still negative and not yet resolved against
    // the width of a bar.
    EXPECT_EQ (look.getNetbookButtonX(), -106);

    // Our skin, like this one, has no settings button.
    EXPECT_EQ (look.getSettingsButton(), nullptr);
}
