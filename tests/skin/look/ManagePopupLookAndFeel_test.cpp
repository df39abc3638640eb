#include "LookSkinFixture.h"
#include "skin/look/ManagePopupLookAndFeel.h"

namespace
{
std::unique_ptr<ManagePopupLookAndFeel> popupLook (const juce::String& attributes, ManageDialogColours* kept = nullptr)
{
    const auto element = juce::parseXML ("<PopupColours " + attributes + "/>");
    return createManagePopupLookAndFeel (element.get(), nullptr, kept);
}

struct Expected
{
    int id;
    juce::uint32 argb;
};
} // namespace

TEST (ManagePopupLookAndFeel, AnEmptyElementGivesEveryDefault)
{
    ManageDialogColours kept;
    kept.editBorder = juce::Colours::red;
    auto look = popupLook ("", &kept);

    const Expected colours[] = {
        { juce::PopupMenu::backgroundColourId, 0xff2c2c2c },           { juce::PopupMenu::textColourId, 0xfff0f0f0 },
        { juce::PopupMenu::headerTextColourId, 0xffa6a6a6 },           { juce::PopupMenu::highlightedBackgroundColourId, 0xff4a4a4a },
        { juce::PopupMenu::highlightedTextColourId, 0xffffffff },      { juce::TooltipWindow::backgroundColourId, 0xff3c3c3c },
        { juce::TooltipWindow::outlineColourId, 0xff5a5a5a },          { juce::TooltipWindow::textColourId, 0xfff0f0f0 },
        { juce::AlertWindow::backgroundColourId, 0xff2c2c2c },         { juce::AlertWindow::textColourId, 0xfff0f0f0 },
        { juce::AlertWindow::outlineColourId, 0xff5a5a5a },            { juce::TextButton::buttonColourId, 0xff3c3c3c },
        { juce::TextButton::textColourOffId, 0xfff0f0f0 },             { juce::TextButton::textColourOnId, 0xfff0f0f0 },
        { juce::ToggleButton::textColourId, 0xfff0f0f0 },              { juce::ToggleButton::tickColourId, 0xfff0f0f0 },
        { juce::ToggleButton::tickDisabledColourId, 0x80f0f0f0 },      { juce::TextEditor::focusedOutlineColourId, 0xffa6a6a6 },
    };

    for (const auto& c : colours)
        EXPECT_EQ (look->findColour (c.id).getARGB(), c.argb) << juce::String::toHexString (c.id);

    EXPECT_EQ (look->getMenuBorderColour().getARGB(), 0xff5a5a5au);
    EXPECT_EQ (look->buttonBorderColour.getARGB(), 0xff5a5a5au);
    EXPECT_EQ (look->buttonFocusColour.getARGB(), 0xffa6a6a6u);
    EXPECT_EQ (look->checkFillColour.getARGB(), 0xff1f1f1fu);
    EXPECT_EQ (look->getTooltipPaddingX() + look->getTooltipPaddingY() + look->getTooltipOffsetY(), 0);

    EXPECT_EQ (kept.editBackground.getARGB(), 0xff0f0f0fu);
    EXPECT_EQ (kept.editText.getARGB(), 0xfff0f0f0u);
    EXPECT_EQ (kept.editBorder.getARGB(), 0xff00ffffu);
    EXPECT_EQ (kept.editHighlight.getARGB(), 0xff1d5866u);
    EXPECT_EQ (kept.primaryButtonFill.getARGB(), 0xff593b3du);
    EXPECT_EQ (kept.primaryButtonText.getARGB(), 0xfff0f0f0u);

    // No element at all reads the same.
    EXPECT_EQ (createManagePopupLookAndFeel (nullptr, nullptr)->findColour (juce::TooltipWindow::outlineColourId).getARGB(),
               0xff5a5a5au);
}

TEST (ManagePopupLookAndFeel, BorderAloneReachesEveryOutlineThatFollowsIt)
{
    auto look = popupLook ("border=\"ff123456\"");

    EXPECT_EQ (look->findColour (juce::TooltipWindow::outlineColourId).getARGB(), 0xff123456u);
    EXPECT_EQ (look->findColour (juce::AlertWindow::outlineColourId).getARGB(), 0xff123456u);
    EXPECT_EQ (look->buttonBorderColour.getARGB(), 0xff123456u);
    EXPECT_EQ (look->getMenuBorderColour().getARGB(), 0xff123456u);
    // The rest keep their defaults.
    EXPECT_EQ (look->buttonFocusColour.getARGB(), 0xffa6a6a6u);
    EXPECT_EQ (look->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff2c2c2cu);
}

TEST (ManagePopupLookAndFeel, KeysFollowTheirSourcesAndKnowColourNames)
{
    ManageDialogColours kept;
    auto look = popupLook ("text=\"ff111111\" surface=\"ff222222\" checkText=\"ff333333\" highlightedText=\"white\""
                           " tooltipOffsetY=\"8\" tooltipPaddingY=\"3\" tooltipPaddingX=\"4\" checkTick=\"\"",
                           &kept);

    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (look->findColour (juce::AlertWindow::backgroundColourId).getARGB(), 0xff222222u);
    EXPECT_EQ (look->findColour (juce::AlertWindow::textColourId).getARGB(), 0xff111111u);
    EXPECT_EQ (look->findColour (juce::TooltipWindow::textColourId).getARGB(), 0xff111111u);
    EXPECT_EQ (look->findColour (juce::TextButton::textColourOnId).getARGB(), 0xff111111u);
    EXPECT_EQ (look->findColour (juce::ToggleButton::textColourId).getARGB(), 0xff333333u);
    // An empty tick colour is the default: the check text's.
    EXPECT_EQ (look->findColour (juce::ToggleButton::tickColourId).getARGB(), 0xff333333u);
    EXPECT_EQ (look->findColour (juce::ToggleButton::tickDisabledColourId).getARGB(), 0x80333333u);
    EXPECT_EQ (look->getTooltipPaddingX(), 4);
    EXPECT_EQ (look->getTooltipPaddingY(), 3);
    EXPECT_EQ (look->getTooltipOffsetY(), 8);
    EXPECT_EQ (kept.editText.getARGB(), 0xff111111u);
    EXPECT_EQ (kept.primaryButtonText.getARGB(), 0xff111111u);

    juce::TextButton primary ("OK");
    kept.applyToPrimaryButton (primary);
    EXPECT_EQ (primary.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff593b3du);
    EXPECT_EQ (primary.findColour (juce::TextButton::textColourOffId).getARGB(), 0xff111111u);
}

TEST (ManagePopupLookAndFeel, StartsFromTheApplicationLooksSkinSettings)
{
    LookSkin fixture ("<TitlebarSkin height=\"28\"/><MenuBarSkin positionX=\"290\"/>");
    const auto element = juce::parseXML ("<PopupColours/>");
    auto look = createManagePopupLookAndFeel (element.get(), &fixture.skin);
    EXPECT_EQ (look->getTitleBarHeight(), 28);
    EXPECT_EQ (look->getMainMenuBarStyle().positionX, 290);
}

TEST (ManagePopupLookAndFeel, ButtonsAreFilledShadedAndOutlined)
{
    auto look = popupLook ("");
    juce::TextButton button ("Rename");
    button.setSize (60, 24);
    const juce::Colour fill (0xff3c3c3c);

    struct Case { bool over, down, enabled; juce::Colour expected; };
    const Case cases[] = {
        { false, false, true, fill },
        { true, false, true, fill.brighter (0.2f) },
        { true, true, true, fill.darker (0.4f) },
        { false, false, false, fill.withAlpha ((juce::uint8) 0x80) },
    };

    for (const auto& c : cases)
    {
        button.setEnabled (c.enabled);
        juce::Image image (juce::Image::ARGB, 60, 24, true);
        {
            juce::Graphics g (image);
            look->drawButtonBackground (g, button, fill, c.over, c.down);
        }
        const auto centre = image.getPixelAt (30, 12);
        EXPECT_EQ (centre.getAlpha(), c.expected.getAlpha());
        EXPECT_NEAR (centre.getRed(), c.expected.getRed(), 1);
        // Without the focus the outline is the border colour (the left edge, mid height).
        if (c.enabled)
        {
            EXPECT_NEAR (image.getPixelAt (0, 12).getRed(), 0x5a, 0x14);
        }
    }

    // One pixel wide: a box of no width, nothing filled.
    button.setEnabled (true);
    button.setSize (1, 24);
    juce::Image thin (juce::Image::ARGB, 4, 24, true);
    {
        juce::Graphics g (thin);
        look->drawButtonBackground (g, button, juce::Colour (0xffff0000), false, false);
    }
    for (int y = 0; y < 24; ++y)
        EXPECT_NE (thin.getPixelAt (0, y).getARGB(), 0xffff0000u);
}

TEST (ManagePopupLookAndFeel, DisabledTickBoxDrawsAtHalfAlphaWithTheDisabledTick)
{
    auto look = popupLook ("checkTick=\"ff00ff00\" checkFill=\"ff102030\"");
    juce::ToggleButton box ("Keep");
    box.setLookAndFeel (look.get());

    const auto draw = [&] (bool enabled)
    {
        juce::Image image (juce::Image::ARGB, 24, 24, true);
        juce::Graphics g (image);
        look->drawTickBox (g, box, 0.0f, 0.0f, 24.0f, 24.0f, true, enabled, false, false);
        return image;
    };

    const auto on = draw (true), off = draw (false);
    // The fill in a corner of the box the tick does not cross.
    EXPECT_EQ (on.getPixelAt (4, 20).getARGB(), 0xff102030u);
    EXPECT_EQ (off.getPixelAt (4, 20).getAlpha(), 0x80);
    // The tick: its middle joint lies at (0.42, 0.72) of the box.
    const auto joint = juce::Point<int> (1 + juce::roundToInt (0.42f * 22), 1 + juce::roundToInt (0.72f * 22));
    const auto lit = on.getPixelAt (joint.x, joint.y - 1);
    EXPECT_GT (lit.getGreen(), 0xc0);
    EXPECT_EQ (lit.getAlpha(), 0xff);
    // The disabled tick is the tick colour at alpha 0x80 over the half-alpha box.
    const auto dim = off.getPixelAt (joint.x, joint.y - 1);
    EXPECT_GT (dim.getGreen(), 0x60);
    EXPECT_LT (dim.getAlpha(), 0xe0);
    box.setLookAndFeel (nullptr);
}

TEST (ManagePopupLookAndFeel, LentToTheMainWindowOnlyWhileTheDialogShows)
{
    auto look = popupLook ("");
    juce::Component mainWindow;
    juce::LookAndFeel_V3 other;

    look->lendToMainWindow (mainWindow, true);
    EXPECT_EQ (&mainWindow.getLookAndFeel(), look.get());
    look->lendToMainWindow (mainWindow, false);
    EXPECT_NE (&mainWindow.getLookAndFeel(), look.get());

    // A window that has taken another look since keeps it.
    look->lendToMainWindow (mainWindow, true);
    mainWindow.setLookAndFeel (&other);
    look->lendToMainWindow (mainWindow, false);
    EXPECT_EQ (&mainWindow.getLookAndFeel(), &other);
    mainWindow.setLookAndFeel (nullptr);
}
