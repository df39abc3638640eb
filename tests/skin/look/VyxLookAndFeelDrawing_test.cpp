/*
 * Checks what VyxLookAndFeel and WindowProperties draw and lay out, mostly by painting into clear
 * off-screen images and reading pixels back, and otherwise by comparing the rectangles, strings,
 * fonts and cursors they return. A test that needs skin settings writes a section as XML into a
 * LookSkin and hands it to a local look through loadSkin before the first drawing call, so no look
 * is shared between tests. Flat fills are compared exactly, while gradients, blends and text get a
 * small tolerance or a brightness threshold.
 */
#include "LookSkinFixture.h"
#include "skin/look/QMMenuBarModel.h"
#include "skin/look/VyxLookAndFeel.h"
#include "skin/look/WindowProperties.h"

namespace
{
// Both ends are dark greys, 0x3B being a brightness of about 0.23, which leaves a wide gap to the
// 0.6 that brightPixels looks for.
const char* const titleBarSection = "<TitlebarSkin gradientTop=\"FF3B3B3B\" gradientBtm=\"FF2A2A2A\" height=\"28\"/>";

// The default size matches the section's height of 28 and puts the middle of the bar at (160, 14).
// The image starts out transparent, so whatever is found in it was painted by drawTitleBar.
juce::Image titleBar (VyxLookAndFeel& look, const juce::String& name, bool active, int w = 320, int h = 28)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    look.drawTitleBar (g, w, h, name, active);
    return image;
}

/** The box holding every pixel brighter than the gradient can be. */
juce::Rectangle<int> brightPixels (const juce::Image& image)
{
    // Stays empty when no pixel is bright enough, which is how the tests ask whether a title was
    // drawn. Bright pixels at (150, 8) and (170, 20) give a box at (150, 8) of 21 by 13, because
    // each hit counts as a one-pixel square.
    juce::Rectangle<int> box;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                box = box.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });

    return box;
}

// Compares red, green and blue one by one and leaves alpha out, so a pixel that must also be
// opaque needs a check of its own.
void expectNear (juce::Colour actual, juce::Colour expected, int tolerance, const juce::String& what)
{
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << what;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << what;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << what;
}

// Differs from ManagerMenus only in its base class, so when the two bars get different styles it
// is the model's type that decided.
struct StubMenus : juce::MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "File" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};

// Has the same single menu as StubMenus; deriving from QMMenuBarModel is what selects the manager
// style.
struct ManagerMenus final : QMMenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "File" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};
} // namespace

TEST (VyxLookAndFeelDrawing, TitleBarShowsTheGradientAndOnlyOtherWindowsNames)
{
    // Declared before the look so that it is destroyed after it: the look keeps the address of
    // fixture.skin.
    LookSkin fixture (titleBarSection);
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);

    for (bool active : { true, false })
    {
        // The inactive ends go through the same JUCE call instead of being written as literals.
        // 0x3b overlaid with 15 % white becomes about 0x58, a brightness near 0.35, so an inactive
        // bar still stays under the 0.6 of brightPixels.
        const auto top = active ? juce::Colour (0xff3b3b3b) : juce::Colour (0xff3b3b3b).contrasting (0.15f);
        const auto bottom = active ? juce::Colour (0xff2a2a2a) : juce::Colour (0xff2a2a2a).contrasting (0.15f);
        const auto state = juce::String (active ? "active" : "inactive");

        const auto main = titleBar (look, "TQ5-Edit", active);
        // Rows 0 and 27 are the first and last of the 28. The gradient changes by 17 levels over
        // the height, about 0.6 a row, so a tolerance of 2 covers sampling at the middle of a row.
        expectNear (main.getPixelAt (5, 0), top, 2, state + " top");
        expectNear (main.getPixelAt (5, 27), bottom, 2, state + " bottom");
        EXPECT_TRUE (brightPixels (main).isEmpty()) << state << ": the main window's bar carries no title";

        // Any other name, even one that starts with the program's, is shown centred.
        for (auto name : { "Preferences", "TQ5-Edit Preferences" })
        {
            const auto dialog = titleBar (look, name, active);
            expectNear (dialog.getPixelAt (2, 0), top, 2, state + " dialog top");
            const auto text = brightPixels (dialog);
            // An empty box would make the centre and height checks below meaningless, so this one
            // ends the test.
            ASSERT_FALSE (text.isEmpty()) << name;
            // The middle of a 320 by 28 bar. The slack of 3 is there because the ink of a word is
            // seldom symmetric within its text box.
            EXPECT_NEAR (text.getCentreX(), 160, 3) << name;
            EXPECT_NEAR (text.getCentreY(), 14, 3) << name;
            // Capitals at 0.65 of 28 px stand about 13 px tall.
            EXPECT_GE (text.getHeight(), 11) << name;
            // The whole font is 0.65 x 28 = 18.2 px high, so the tail of the Q or a soft edge row
            // still fits under 19.
            EXPECT_LE (text.getHeight(), 19) << name;
        }
    }

    // A mid grey or lighter darkens while inactive; a dark one lightens.
    EXPECT_LT (juce::Colour (0xff909090).contrasting (0.15f).getBrightness(), juce::Colour (0xff909090).getBrightness());
    EXPECT_GT (juce::Colour (0xff3b3b3b).contrasting (0.15f).getBrightness(), juce::Colour (0xff3b3b3b).getBrightness());
}

// Goes through the JUCE entry point that takes a window, where the look must find out the active
// state by itself instead of being told.
TEST (VyxLookAndFeelDrawing, WindowThatIsNotActiveDrawsTheContrastedBar)
{
    LookSkin fixture (titleBarSection);
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);
    // The last argument keeps the window off the desktop, so it cannot be the active one; the 0
    // asks for no title bar buttons.
    juce::DocumentWindow window ("Tuner", juce::Colours::black, 0, false);

    juce::Image image (juce::Image::ARGB, 200, 28, true);
    juce::Graphics g (image);
    // The title may use the full width from 0 to 200 and there is no icon. Where the text lands is
    // not checked here, only that some is drawn.
    look.drawDocumentWindowTitleBar (window, g, 200, 28, 0, 200, nullptr, true);
    expectNear (image.getPixelAt (2, 0), juce::Colour (0xff3b3b3b).contrasting (0.15f), 2, "inactive top");
    // Tuner is not the main window's name, so its title has to appear.
    EXPECT_FALSE (brightPixels (image).isEmpty());
}

TEST (VyxLookAndFeelDrawing, TooltipsArePlacedAsTheBaseDoesUntilMarginsAreGiven)
{
    VyxLookAndFeel look;
    // Serves as the reference: with all margins at zero the look must return exactly the rectangle
    // of LookAndFeel_V3.
    juce::LookAndFeel_V3 base;
    const juce::Rectangle<int> screen (0, 0, 1280, 800);

    // The shift is the vertical move expected with margins 4, 3 and 8. It is 3 + 8 = 11, downwards
    // when the tip lies below the pointer and upwards when it lies above.
    struct Case { const char* tip; juce::Point<int> pointer; int shift; };
    const Case cases[] = {
        { "Tip", { 100, 100 }, 11 },        // upper left: below and right of the pointer, pushed down
        { "Tip", { 1000, 700 }, -11 },      // lower right: above and left, pushed up
        { "Pause Communications\nwith the unit", { 100, 100 }, 11 },
    };

    for (const auto& c : cases)
    {
        const auto plain = look.getTooltipBounds (c.tip, c.pointer, screen);
        EXPECT_EQ (plain, base.getTooltipBounds (c.tip, c.pointer, screen)) << c.tip;

        // The first two margins are added on both sides, the third is an extra gap towards the
        // pointer. A tip that was at y 106 starts at 106 - 3 + 11 = 114, which is 8 px further
        // from the pointer.
        look.setTooltipMargins (4, 3, 8);
        const auto grown = look.getTooltipBounds (c.tip, c.pointer, screen);
        // Put back to zero, since the next round compares its plain rectangle with the base again.
        look.setTooltipMargins (0, 0, 0);

        EXPECT_EQ (grown.getWidth(), plain.getWidth() + 8) << c.tip;
        EXPECT_EQ (grown.getHeight(), plain.getHeight() + 6) << c.tip;
        EXPECT_EQ (grown.getX(), plain.getX() - 4) << c.tip;
        EXPECT_EQ (grown.getY(), plain.getY() - 3 + c.shift) << c.tip;
    }

    // The layout's own numbers: text width + 14, height + 6; right of the
    // pointer by 24 and below it by 6 in the upper left; left by 12 and above
    // by 6 in the lower right.
    const auto one = look.getTooltipBounds ("Tip", { 100, 100 }, screen);
    const auto two = look.getTooltipBounds ("Pause Communications\nwith the unit", { 100, 100 }, screen);
    EXPECT_EQ (one.getPosition(), juce::Point<int> (124, 106));
    // One line is L + 6 high and two lines are 2L + 6, which is twice the first height less 6.
    // Taking off 8 leaves 2 px for rounding.
    EXPECT_GE (two.getHeight(), 2 * one.getHeight() - 8);
    const auto lower = look.getTooltipBounds ("Tip", { 1000, 700 }, screen);
    // The right and bottom edges are the fixed ones here, at 988 and 694, and the box grows up and
    // to the left from them.
    EXPECT_EQ (lower.getRight(), 1000 - 12);
    EXPECT_EQ (lower.getBottom(), 700 - 6);
    EXPECT_EQ (one.getWidth(), lower.getWidth());

    // Kept on screen however large the margins.
    look.setTooltipMargins (4, 3, 8);
    // contains asks for the whole rectangle, not just its corner. By the offsets above, the
    // pointer at (1278, 798) gives a right edge of 1278 - 12 + 4 = 1270 and a bottom of 798 - 6 -
    // 8 = 784.
    EXPECT_TRUE (screen.contains (look.getTooltipBounds ("Tip", { 2, 2 }, screen)));
    EXPECT_TRUE (screen.contains (look.getTooltipBounds ("Tip", { 1278, 798 }, screen)));
}

TEST (VyxLookAndFeelDrawing, MenuShortcutTextIsTrimmedToItsKeys)
{
    // Text without the marker comes through unchanged. With it, only what stands between the
    // quotes is kept, and words in front such as Save are dropped; a missing closing quote leaves
    // nothing, so a lone X is not shown.
    struct Case { const char* shortcut; const char* shown; };
    const Case cases[] = {
        { "Ctrl+S", "Ctrl+S" },
        { "shortcut: 'Ctrl+S'", "Ctrl+S" },
        { "Save shortcut: 'Ctrl+Shift+S'", "Ctrl+Shift+S" },
        { "shortcut: '", "" },
        { "shortcut: 'X", "" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VyxLookAndFeel::trimShortcutText (c.shortcut), juce::String (c.shown)) << c.shortcut;
}

// A menu item as wide as the look asks for keeps its shortcut clear of the
// menu's right edge, highlighted or not.
TEST (VyxLookAndFeelDrawing, MenuShortcutsKeepClearOfTheRightEdge)
{
    // White text on black, with a black highlight too, so in both states a bright pixel can only
    // belong to text.
    LookSkin fixture ("<PopupMenuSkin fontSize=\"16\" fontColor=\"FFFFFFFF\" fontColorSelected=\"FFFFFFFF\""
                      " menuBackgroundColor=\"FF000000\" itemHighlightedColor=\"FF000000\"/>");
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);
    // These must follow loadSkin, which writes the same colour ids from the section. The section
    // has no fontHighlightedColor, the key behind highlightedTextColourId, so without the explicit
    // white the highlighted text would be transparent.
    look.setColour (juce::PopupMenu::textColourId, juce::Colours::white);
    look.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colours::black);

    const juce::String text ("Clear Preset"), shortcut ("ctrl + shift + delete");
    int width = 0, height = 0;
    // Text and shortcut are measured as one string joined by three spaces, the way JUCE's menu
    // measures such an item. The -1 says there is no standard item height, and width and height
    // are filled in by the call.
    look.getIdealPopupMenuItemSize (text + "   " + shortcut, false, -1, width, height);

    for (const bool highlighted : { false, true })
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        {
            // The inner scope ends the Graphics before the pixels are read.
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            // The two null pointers mean no icon and no colour of the item's own, so the text
            // takes the colours set on the look.
            look.drawPopupMenuItem (g, image.getBounds(), false, true, highlighted, false, false, text, shortcut, nullptr, nullptr);
        }
        // Stays at -1 when nothing is lit. That would satisfy the limit at the right edge, which
        // is why the check that something was drawn comes first.
        int rightmost = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.3f)
                    rightmost = juce::jmax (rightmost, x);
        EXPECT_GT (rightmost, width / 2) << "the shortcut is drawn";
        // The last lit column may be width - 8, which leaves at least 7 dark columns at the edge.
        EXPECT_LE (rightmost, width - 8) << "highlighted " << (int) highlighted;
    }
}

TEST (VyxLookAndFeelDrawing, ManagerMenuBarsUseTheManagerStyle)
{
    LookSkin fixture ("<MenuBarSkin fontSize=\"18\" topLevelTextColor=\"FFA8A8A8\" itemHighlightedColor=\"FF00FF00\"/>"
                      "<QM-MenuBarSkin fontSize=\"16\" topLevelTextColor=\"FF000000\"/>");
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);

    // The models come before the bars because a MenuBarComponent still deregisters from its model
    // when it is destroyed.
    StubMenus mainMenus;
    ManagerMenus managerMenus;
    juce::MenuBarComponent plainBar (&mainMenus), managerBar (&managerMenus), bareBar;

    EXPECT_FLOAT_EQ (look.getMenuBarFont (plainBar, 0, "File").getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (look.getMenuBarFont (managerBar, 0, "File").getHeight(), 16.0f);
    // A bar without a model falls back to the main style.
    EXPECT_FLOAT_EQ (look.getMenuBarFont (bareBar, 0, "File").getHeight(), 18.0f);

    // An item under the mouse sits on the highlight; the bar's own background stays clear.
    juce::Image image (juce::Image::ARGB, 60, 25, true);
    {
        juce::Graphics g (image);
        look.drawMenuBarBackground (g, 60, 25, true, plainBar);
    }
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    {
        juce::Graphics g (image);
        look.drawMenuBarItem (g, 60, 25, 0, "File", true, false, true, plainBar);
    }
    // The corner lies outside the text, so it shows the plain highlight colour.
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0xff00ff00u);

    // A disabled bar draws its text at half the text colour's opacity.
    plainBar.setEnabled (false);
    // A fresh image is needed, as the opaque highlight in the first one would hide the opacity of
    // the text.
    juce::Image disabled (juce::Image::ARGB, 60, 25, true);
    {
        juce::Graphics g (disabled);
        // The item is still reported as under the mouse, yet a disabled bar must not paint its
        // highlight.
        look.drawMenuBarItem (g, 60, 25, 0, "File", true, false, true, plainBar);
    }
    juce::uint8 strongest = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x)
            strongest = juce::jmax (strongest, disabled.getPixelAt (x, y).getAlpha());
    // The strongest pixel is one fully covered by a glyph, and half of 255 rounds to 128. A
    // highlight fill or full-strength text would give 255.
    EXPECT_NEAR (strongest, 128, 2);
}

TEST (VyxLookAndFeelDrawing, CornerGripHasTheSameSizeOnAnyResizer)
{
    VyxLookAndFeel look;
    // The image is 40 by 40 even for a resizer of 12, so the two results can be compared pixel by
    // pixel and ink beyond the smaller size shows as well.
    const auto grip = [&look] (int size)
    {
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (image);
        look.drawCornerResizer (g, size, size, false, false);
        return image;
    };

    const auto small = grip (12), large = grip (40);
    int inked = 0;

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
            EXPECT_EQ (small.getPixelAt (x, y), large.getPixelAt (x, y)) << x << "," << y;
            if (small.getPixelAt (x, y).getAlpha() > 0)
            {
                ++inked;
                EXPECT_LT (x, 15);
                EXPECT_LT (y, 15);
            }
        }

    // Two blank images would also be equal, so some ink has to be there.
    EXPECT_GT (inked, 20);
}

TEST (VyxLookAndFeelDrawing, BusyFlagGivesTheWaitCursorOverEveryComponent)
{
    VyxLookAndFeel look;
    juce::Component parent, child, own;
    parent.setMouseCursor (juce::MouseCursor::CrosshairCursor);
    parent.addAndMakeVisible (child);
    parent.addAndMakeVisible (own);
    // ParentCursor defers to the parent, so the child answers with the crosshair while its sibling
    // keeps its own cursor.
    child.setMouseCursor (juce::MouseCursor::ParentCursor);
    own.setMouseCursor (juce::MouseCursor::IBeamCursor);

    EXPECT_TRUE (look.getMouseCursorFor (child) == juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
    EXPECT_TRUE (look.getMouseCursorFor (own) == juce::MouseCursor (juce::MouseCursor::IBeamCursor));

    // The flag belongs to the look and leaves the components' cursors alone, which is why clearing
    // it brings both earlier answers back.
    look.setBusyCursor (true);
    for (auto* component : { &parent, &child, &own })
        EXPECT_TRUE (look.getMouseCursorFor (*component) == juce::MouseCursor (juce::MouseCursor::WaitCursor));

    look.setBusyCursor (false);
    EXPECT_TRUE (look.getMouseCursorFor (own) == juce::MouseCursor (juce::MouseCursor::IBeamCursor));
    EXPECT_TRUE (look.getMouseCursorFor (child) == juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
}

TEST (VyxLookAndFeelDrawing, PopupMenuBackgroundIsFramedTwice)
{
    // Pure red and pure blue keep the border and the text colour in separate channels, so the
    // share of each can be read from one blended pixel.
    LookSkin fixture ("<PopupMenuSkin menuBackgroundColor=\"FF202020\" menuBorderColor=\"FFFF0000\" fontColor=\"FF0000FF\" fontSize=\"16\"/>");
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);

    juce::Image image (juce::Image::ARGB, 40, 30, true);
    {
        juce::Graphics g (image);
        look.drawPopupMenuBackground (g, 40, 30);
    }
    EXPECT_EQ (image.getPixelAt (20, 15).getARGB(), 0xff202020u);
    // The text colour at 60 % over the border colour.
    const auto frame = image.getPixelAt (0, 15);
    // 0.6 x 255 = 153 = 0x99 for the blue on top, and the remaining 0.4 x 255 = 102 = 0x66 for the
    // red beneath.
    EXPECT_NEAR (frame.getBlue(), 0x99, 2);
    EXPECT_NEAR (frame.getRed(), 0x66, 2);
}

TEST (VyxLookAndFeelDrawing, FocusFrameIsAWhiteDashOnePixelOutside)
{
    WindowProperties properties;
    juce::Component component;
    component.setBounds (10, 20, 30, 40);
    // One pixel more on each side moves the origin by 1 and adds 2 to both width and height.
    EXPECT_EQ (properties.getOutlineBounds (component), juce::Rectangle<int> (9, 19, 32, 42));

    juce::Image image (juce::Image::ARGB, 32, 42, true);
    {
        juce::Graphics g (image);
        properties.drawOutline (g, 32, 42);
    }

    // Along the top edge: three pixels on, three off, from the corner.
    for (int x = 0; x < 12; ++x)
    {
        const auto pixel = image.getPixelAt (x, 0);
        // x 0 to 2 are on, 3 to 5 off, 6 to 8 on again. Brightness is asked for only where the
        // dash is on.
        const bool on = x % 6 < 3;
        EXPECT_EQ (pixel.getAlpha() > 0x40, on) << x;
        EXPECT_TRUE (! on || pixel.getBrightness() > 0.95f) << x;
    }

    // The middle stays clear, so the outline does not cover the component it surrounds.
    EXPECT_EQ (image.getPixelAt (16, 21).getAlpha(), 0);
}

TEST (VyxLookAndFeelDrawing, TableHeaderShowsItsGradientDividersAndNamesInTheSkinsColours)
{
    LookSkin fixture ("<TableHeaderSkin gradientTop=\"FF303030\" gradientBtm=\"FF101010\" fontColor=\"FFFFFFFF\" fontSize=\"14\""
                      " columnDividerColor=\"FFFF0000\" columnDividerWidth=\"2\"/>");
    VyxLookAndFeel look;
    look.loadSkin (&fixture.skin);

    juce::TableHeaderComponent header;
    header.addColumn ("Preset", 1, 120);
    header.setSize (120, 24);

    juce::Image image (juce::Image::ARGB, 120, 24, true);
    {
        juce::Graphics g (image);
        // The background goes first because the column is drawn on top of it.
        look.drawTableHeaderBackground (g, header);
        look.drawTableHeaderColumn (g, header, "Preset", 1, 120, 24, false, false, 0);
    }

    expectNear (image.getPixelAt (60, 0), juce::Colour (0xff303030), 2, "top");
    expectNear (image.getPixelAt (60, 23), juce::Colour (0xff101010), 2, "bottom");
    // A divider 2 px wide takes the last two columns of 120, x 118 and 119, and 117 belongs to the
    // header again.
    EXPECT_EQ (image.getPixelAt (119, 12).getARGB(), 0xffff0000u);
    EXPECT_EQ (image.getPixelAt (118, 12).getARGB(), 0xffff0000u);
    EXPECT_NE (image.getPixelAt (117, 12).getARGB(), 0xffff0000u);
    // The name is drawn in the skin's font colour, left in the column.
    juce::Image clear (juce::Image::ARGB, 120, 24, true);
    {
        juce::Graphics g (clear);
        // Drawn without the background, so alpha alone tells ink from empty space.
        look.drawTableHeaderColumn (g, "Preset", 1, 120, 24, false, false, 0);
    }
    bool lit = false;
    // The scan stops at x 59 to keep off the divider, whose pure red also has a brightness of 1
    // and would pass for text.
    for (int x = 4; x < 60 && ! lit; ++x)
        for (int y = 0; y < 24 && ! lit; ++y)
            lit = clear.getPixelAt (x, y).getAlpha() > 0xc0 && clear.getPixelAt (x, y).getBrightness() > 0.9f;
    EXPECT_TRUE (lit);
}

TEST (VyxLookAndFeelDrawing, FinishedProgressIsAFullBarNotTheBusyStripes)
{
    VyxLookAndFeel look;
    double progress = 1.0;
    // The bar holds a reference to progress, which therefore has to outlive it.
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (&look);
    const auto fill = look.findColour (juce::ProgressBar::foregroundColourId);

    // Every value from 0 to 1 inclusive fills its share of the bar evenly;
    // only values outside that range are the busy stripes.
    for (const auto value : { 0.5, 1.0 })
    {
        juce::Image image (juce::Image::ARGB, 200, 20, true);
        juce::Graphics g (image);
        // The value is passed in directly and no text is given, so no lettering covers the pixels
        // sampled.
        look.drawProgressBar (g, bar, 200, 20, value, {});

        // 198 is the width of 200 less one pixel at each end. A value of 0.5 fills to x 99 and is
        // sampled from 4 to 94; the 4 px margins keep off the rounded ends and the edge of the
        // fill.
        const auto filledTo = (int) (198.0 * value);
        for (int x = 4; x < filledTo - 4; x += 3)
            EXPECT_EQ (image.getPixelAt (x, 10), fill) << "value " << value << " at x " << x;
    }
    // A component must not go on pointing at a look that has been destroyed.
    bar.setLookAndFeel (nullptr);
}

TEST (VyxLookAndFeelDrawing, AProgressBarsRoundedCornersShowWhatLiesBehindIt)
{
    // An opaque bar background must not make the bar opaque: its corners are
    // rounded off, and an opaque component leaves what lies behind them unpainted.
    struct Backdrop final : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
    } backdrop;

    VyxLookAndFeel look;
    double progress = 1.0;
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (&look);
    bar.setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xff25262a));
    backdrop.setSize (220, 40);
    bar.setBounds (10, 10, 200, 20);
    backdrop.addAndMakeVisible (bar);

    // The snapshot paints the backdrop and then its child, leaving out the area behind an opaque
    // child, so it shows whether the bar claims to be opaque.
    const auto shot = backdrop.createComponentSnapshot (backdrop.getLocalBounds());
    // The bar covers x 10 to 209 and y 10 to 29, so these are its first and last pixels, in
    // opposite corners.
    EXPECT_EQ (shot.getPixelAt (10, 10), juce::Colours::red);
    EXPECT_EQ (shot.getPixelAt (209, 29), juce::Colours::red);
    bar.setLookAndFeel (nullptr);
}
