/*
 * Checks the sheet shown while communications are paused, built from small skin documents made in
 * memory. The first test compares the layout, font sizes and colours derived from the skin
 * section, including what happens when parts of it are absent. The second sends keys and a click
 * and counts the pause commands that reach a target through a command manager, which needs the
 * message loop to run. The last paints into images and reads single pixels back.
 */
#include "app/PausedCommContent.h"
#include "skin/SkinManager.h"
#include "support/MessageLoop.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

namespace
{
/** A skin document with one PauseCommunicationMode section of these attributes (none: no section). */
std::unique_ptr<SkinManager> skinWith (const char* attributes)
{
    juce::String text = "<SKIN skinEngineVersion=\"2.0\" skin=\"resources.zip\">";
    // Null leaves the section out altogether, which is a different case from a section with
    // attributes missing.
    if (attributes != nullptr)
        text << "<PauseCommunicationMode " << attributes << "/>";
    text << "</SKIN>";
    auto skin = std::make_unique<SkinManager>();
    // The byte count excludes the terminating zero, so the parser sees the XML text alone.
    const juce::MemoryBlock data (text.toRawUTF8(), text.getNumBytesAsUTF8());
    EXPECT_TRUE (skin->loadFromXmlData (data, 2.0).wasOk());
    return skin;
}

// Colours are hex with alpha first: 7F makes the sheet about half transparent.
constexpr const char* shipped = "backgroudBounds=\"0,0,1280,932\" backgroundColor=\"7F000000\" dlgBounds=\"0,0,744,260\" "
                                "dlgColor=\"9E808080\" textFontColor=\"ffffffff\" fontSizeLarge=\"48\" fontSizeSmall=\"16\"";

/** Counts the invocations of command 1404. */
struct PauseTarget final : juce::ApplicationCommandTarget
{
    // Null ends the search for a target here, so nothing else can take the command.
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& c) override { c.add (PausedCommContent::pauseCommand); }
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo& info) override { info.setInfo ("Pause Communications", {}, {}, 0); }
    bool perform (const InvocationInfo& info) override
    {
        if (info.commandID == PausedCommContent::pauseCommand)
            ++invoked;
        return true;
    }
    int invoked = 0;
};
} // namespace

TEST (PausedCommContent, ReadsItsSectionCentresAZeroPlacedBoxAndDerivesMissingSizes)
{
    struct Case
    {
        const char* name;
        const char* attributes;
        juce::Rectangle<int> box;
        float large, small;
    };
    // A box placed at 0,0 is centred: (1280 - 744) / 2 = 268 and (932 - 260) / 2 = 336. With x at
    // 10 it stays where the skin puts it, y = 0 included. Without sizes the large font is a fifth
    // of the box height, 260 / 5 = 52, and the small one a third of that.
    const Case cases[] = {
        { "shipped", shipped, { 268, 336, 744, 260 }, 48.0f, 16.0f },
        { "no sizes", "backgroudBounds=\"0,0,1280,932\" dlgBounds=\"0,0,744,260\"", { 268, 336, 744, 260 }, 52.0f, 52.0f / 3.0f },
        { "x not 0", "backgroudBounds=\"0,0,1280,932\" dlgBounds=\"10,0,744,260\"", { 10, 0, 744, 260 }, 52.0f, 52.0f / 3.0f },
        { "no section", nullptr, {}, 18.0f, 15.0f },
    };
    for (const auto& c : cases)
    {
        const auto skin = skinWith (c.attributes);
        PausedCommContent screen (skin.get(), "Communications paused.", "How to resume.");
        EXPECT_EQ (screen.getBoxBounds(), c.box) << c.name;
        EXPECT_FLOAT_EQ (screen.getLargeFontSize(), c.large) << c.name;
        EXPECT_FLOAT_EQ (screen.getSmallFontSize(), c.small) << c.name;
        EXPECT_FALSE (screen.isVisible()) << c.name;
    }

    const auto skin = skinWith (shipped);
    PausedCommContent screen (skin.get(), "a", "b");
    EXPECT_EQ (screen.getBounds(), juce::Rectangle<int> (0, 0, 1280, 932));
    // The box is split into two halves of 260 / 2 = 130, the lower one starting at 336 + 130 =
    // 466.
    EXPECT_EQ (screen.getLargeTextArea(), juce::Rectangle<int> (268, 336, 744, 130));
    EXPECT_EQ (screen.getSmallTextArea(), juce::Rectangle<int> (268, 466, 744, 130));
    EXPECT_EQ (screen.getBackgroundColour(), juce::Colour (0x7F000000));
    EXPECT_EQ (screen.getBoxColour(), juce::Colour (0x9E808080));

    // A section that leaves a colour out makes it transparent.
    const auto bare = skinWith ("dlgBounds=\"0,0,744,260\"");
    PausedCommContent sparse (bare.get(), "a", "b");
    EXPECT_EQ (sparse.getBackgroundColour().getARGB(), 0u);
    EXPECT_EQ (sparse.getTextColour().getARGB(), 0u);
}

TEST (PausedCommContent, OnlyTheSpaceBarAndAClickOnTheSheetInvokeThePauseCommand)
{
    const auto skin = skinWith (shipped);
    PausedCommContent screen (skin.get(), "a", "b");

    // Without a command manager the space bar is still taken, and nothing happens.
    EXPECT_TRUE (screen.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));

    juce::ApplicationCommandManager commands;
    PauseTarget target;
    commands.registerAllCommandsForTarget (&target);
    commands.setFirstCommandTarget (&target);
    screen.setCommandManager (&commands);

    // Other keys are reported as not handled, so they remain available to whoever comes next.
    EXPECT_FALSE (screen.keyPressed (juce::KeyPress ('p')));
    EXPECT_FALSE (screen.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (screen.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    // Asynchronous: nothing before the message loop runs.
    EXPECT_EQ (target.invoked, 0);
    // The pump gives up after its limit, so the count is checked again afterwards to turn a
    // timeout into a failure.
    testsupport::pumpUntil ([&] { return target.invoked == 1; }, 500);
    EXPECT_EQ (target.invoked, 1);

    screen.setShown (true);
    // The point 5,5 lies on the sheet, well outside the box that starts at 268,336.
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f },
                                  juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &screen, &screen,
                                  juce::Time::getCurrentTime(), { 5.0f, 5.0f }, juce::Time::getCurrentTime(), 1, false);
    screen.mouseDown (click);
    testsupport::pumpUntil ([&] { return target.invoked == 2; }, 500);
    EXPECT_EQ (target.invoked, 2);
    // The target is declared after the manager and so is destroyed before it; the manager must not
    // be left pointing at it.
    commands.setFirstCommandTarget (nullptr);
}

TEST (PausedCommContent, PaintsTheSheetAndTheBoxOnlyWhileShown)
{
    const auto skin = skinWith ("backgroudBounds=\"0,0,1280,932\" backgroundColor=\"FF101010\" dlgBounds=\"0,0,744,260\" "
                                "dlgColor=\"FF505050\" textFontColor=\"FFFFFFFF\"");
    PausedCommContent screen (skin.get(), "Communications paused.", "Click to resume.");

    // Starts fully transparent, so an alpha of 0 at the sheet's centre shows that paint drew
    // nothing there.
    juce::Image hidden (juce::Image::ARGB, 1280, 932, true);
    {
        juce::Graphics g (hidden);
        screen.paint (g);
    }
    EXPECT_EQ (hidden.getPixelAt (640, 466).getAlpha(), 0);

    screen.setVisible (true);
    juce::Image shown (juce::Image::ARGB, 1280, 932, true);
    {
        juce::Graphics g (shown);
        screen.paint (g);
    }
    // The skin's colours are opaque here, so the pixels can be compared exactly, without blending.
    EXPECT_EQ (shown.getPixelAt (5, 5), juce::Colour (0xFF101010));
    EXPECT_EQ (shown.getPixelAt (270 + 3, 338 + 200), juce::Colour (0xFF505050));   // inside the box, under the text
    // The rounded corner leaves the sheet showing at the box's very corner.
    EXPECT_EQ (shown.getPixelAt (268, 336), juce::Colour (0xFF101010));
}
