/*
 * Checks a modal sheet from its text to its closing: marked-up text becomes sections,
 * layoutSections breaks them into runs with positions and places the buttons, and a key or button
 * ends the sheet with a result. Skin and host are one global registration made through
 * setSheetHost, so a test that registers them must clear them again before its locals go. The free
 * functions that show alerts are tested on the path they take when no sheet can appear, where a
 * scripted alert service records what it was asked.
 */
#include "ToolSkinFixture.h"

#include "support/MessageLoop.h"
#include "firmware_tool/ui/FirmwareToolTexts.h"
#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/vqSheet.h"
#include "firmware_tool/vqDevice.h"
#include "platform/AlertService.h"


namespace
{
using K = SheetSectionKind;

/** The tool's skin registered as the sheets' skin for a test's length. */
struct RegisteredSkin
{
    // The registration gets the addresses of both members, and the destructor body clears it while
    // they still exist. The null third argument leaves the sheets without a runner.
    RegisteredSkin() { setSheetHost (&host, &tool.skin, nullptr); }
    ~RegisteredSkin() { clearSheetHost (&host); }
    ToolSkin tool;
    juce::Component host;
};

// Flattens a laid-out section to one string, with "*" before a bold run and "^" before a
// highlighted one. Line breaks and missing spaces between runs don't show here, so positions need
// their own checks. Without layoutSections there are no lines to read.
juce::String runsOf (const SheetSection& section)
{
    juce::StringArray words;
    for (const auto& line : section.lines)
        for (const auto& run : line)
            words.add ((run.bold ? "*" : "") + juce::String (run.highlight ? "^" : "") + run.text);
    return words.joinIntoString (" ");
}

// The button component reaches 3 pixels beyond its drawn face, so a face at 334 belongs to a
// component at 331.
int faceX (const juce::Button* button) { return button->getX() + 3; }
int faceY (const juce::Button* button) { return button->getY() + 3; }
} // namespace

TEST (vqSheet, FormatsMarkedUpTextIntoSections)
{
    RegisteredSkin registered;

    struct Section
    {
        K kind;
        const char* text;
        juce::uint32 colour;
    };
    struct Case
    {
        const char* title;
        const char* message;
        std::vector<Section> sections;
    };
    // A first line reading "Warning" or "Important", in whatever case and with or without "!", is
    // joined in bold to the text after it, and with no text after it nothing remains. The [[...]]
    // markers choose colour or kind and must match in case, otherwise they stay as text. A title
    // becomes an upper-case heading unless it is empty, exactly "TQ5-Edit", or the bot's name in
    // either case.
    const Case cases[] = {
        { "TQ5-Edit", "", {} },
        { "TQ5-Edit", "Warning\r\n\r\nThe unit restarts.", { { K::Paragraph, "**Warning:** The unit restarts.", 0xffaaaaaa } } },
        { "TQ5-Edit", "Warning!\nKeep it on.\nDo not unplug.",
          { { K::Paragraph, "**Warning:** Keep it on.\nDo not unplug.", 0xffaaaaaa } } },
        { "TQ5-Edit", "important: x", { { K::Paragraph, "**important:** x", 0xffaaaaaa } } },
        { "TQ5-Edit", "IMPORTANT: read this", { { K::Paragraph, "**IMPORTANT:** read this", 0xffaaaaaa } } },
        { "TQ5-Edit", "[[action]] Press Begin.", { { K::Paragraph, "Press Begin.", 0xfff47125 } } },
        { "TQ5-Edit", "[[Action]] Press Begin.", { { K::Paragraph, "[[Action]] Press Begin.", 0xffaaaaaa } } },
        { "TQ5-Edit", "[[heading]]Abc", { { K::Heading, "Abc", 0xffd2d2d2 } } },
        { "vantrel-bot", "x", { { K::Paragraph, "x", 0xffaaaaaa } } },
        { "VANTREL-BOT", "x", { { K::Paragraph, "x", 0xffaaaaaa } } },
        { "tq5-edit", "x", { { K::Heading, "TQ5-EDIT", 0xffd2d2d2 }, { K::Paragraph, "x", 0xffaaaaaa } } },
        { "", "Important\n\n\n\nLast words.\n\nMore.",
          { { K::Paragraph, "**Important:** Last words.", 0xffaaaaaa }, { K::Paragraph, "More.", 0xffaaaaaa } } },
        { "", "Warning", {} },
    };

    for (const auto& c : cases)
    {
        vqSheet sheet;
        sheet.formatSheetText (c.title, c.message);
        const auto& sections = sheet.getSections();
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ (sections.size(), c.sections.size()) << c.title << " / " << c.message;

        for (size_t i = 0; i < sections.size(); ++i)
        {
            EXPECT_EQ (sections[i].kind, c.sections[i].kind) << c.message;
            EXPECT_EQ (sections[i].text, c.sections[i].text) << c.message;
            EXPECT_EQ (sections[i].colour.getARGB(), c.sections[i].colour) << c.message;
        }
    }
}

TEST (vqSheet, WrapsWordsWithTheirBoldAndHighlightAndNeverSplitsOne)
{
    RegisteredSkin registered;

    struct Case
    {
        const char* text;
        const char* runs;
    };
    // Bold without a closing "**" runs to the end of the text. A highlight spanning two words
    // marks both runs, and a marker with nothing after it still makes a section, but one without
    // runs.
    const Case cases[] = {
        { "**Warning:** keep", "*Warning: keep" },
        { "a {{b}} c", "a ^b c" },
        { "ab{{cd ef}} g", "ab ^cd ^ef g" },
        { "**lone", "*lone" },
        { "{{", "" },
    };

    for (const auto& c : cases)
    {
        vqSheet sheet;
        sheet.addParagraph (c.text, false);
        juce::Rectangle<int> box;
        sheet.layoutSections (box);
        EXPECT_EQ (runsOf (sheet.getSections()[0]), c.runs) << c.text;
    }

    // "{{" inside a word highlights from there on: the rest of the word
    // follows at once, without a space.
    vqSheet sheet;
    sheet.addParagraph ("ab{{cd ef}} g", false);
    juce::Rectangle<int> box;
    sheet.layoutSections (box);
    const auto& line = sheet.getSections()[0].lines[0];
    // The four runs are "ab", "cd", "ef" and "g": a change of style splits a word into runs just
    // as a space does.
    ASSERT_EQ (line.size(), 4u);
    EXPECT_FALSE (line[0].highlight);
    EXPECT_TRUE (line[1].highlight);
    const auto ab = juce::roundToInt (juce::Font (16.4f).getStringWidthFloat ("ab"));
    EXPECT_NEAR (line[1].x, ab, 3);
    // The step from "cd" to "ef" includes a space and the step from "ab" to "cd" does not, so it
    // has to be the larger one.
    EXPECT_GT (line[2].x - line[1].x, line[1].x - line[0].x);

    // A word wider than the line stands alone on its own line.
    vqSheet wide;
    const auto longWord = juce::String::repeatedString ("W", 60);
    wide.addParagraph ("short " + longWord + " tail", false);
    wide.layoutSections (box);
    const auto& lines = wide.getSections()[0].lines;
    ASSERT_EQ (lines.size(), 3u);
    ASSERT_EQ (lines[1].size(), 1u);
    EXPECT_EQ (lines[1][0].text, longWord);
    EXPECT_EQ (lines[1][0].x, 0);
}

TEST (vqSheet, AHeadingIsMeasuredInTheBoldFaceItIsDrawnIn)
{
    // A "**" inside a heading changes neither its font nor its measure: a
    // word measured narrower than it is drawn would run past the line. The
    // default faces (no skin) differ in width between bold and plain.
    const juce::Font bold (21.1f, juce::Font::bold), plain (21.1f, juce::Font::plain);
    const juce::String word ("mmmm");
    // If both faces were equally wide, the spacing check below would pass with the wrong font too.
    ASSERT_GT (bold.getStringWidthFloat (word) - plain.getStringWidthFloat (word), 2.0f);

    vqSheet headed;
    headed.addHeading (word + " " + word + " ** " + juce::String::repeatedString (word + " ", 8).trim());
    juce::Rectangle<int> box;
    headed.layoutSections (box);
    // The distance between neighbouring words if both the word and the space are measured in bold.
    // The lone "**" must add no run and no extra space.
    const auto step = bold.getStringWidthFloat (word) + bold.getStringWidthFloat (" ");
    // Counts the compared pairs, so that a layout with one word per line can't pass by comparing
    // nothing.
    int pairs = 0;
    for (const auto& line : headed.getSections()[0].lines)
        for (size_t i = 1; i < line.size(); ++i, ++pairs)
            EXPECT_NEAR ((float) (line[i].x - line[i - 1].x), step, 1.0f) << i;
    EXPECT_GT (pairs, 4);
}

TEST (vqSheet, LaysOutTheBoxAndTheButtonFaces)
{
    RegisteredSkin registered;

    vqSheet empty;
    empty.formatSheetText ("TQ5-Edit", "");
    empty.setButtons ("OK", "");
    juce::Rectangle<int> box;
    empty.layoutSections (box);
    // The box is centred on y 259: 226 + 66 / 2. Without sections the button face sits 20 below
    // the top, and the face's 26 plus 20 below it make the 66.
    EXPECT_EQ (box, juce::Rectangle<int> (334, 226, 400, 66));
    ASSERT_NE (empty.getPrimaryButton(), nullptr);
    EXPECT_EQ (empty.getCancelButton(), nullptr);
    EXPECT_EQ (faceX (empty.getPrimaryButton()), 334 + 160);
    EXPECT_EQ (faceY (empty.getPrimaryButton()), 246);

    vqSheet sheet;
    sheet.addHeading ("Heading");
    sheet.addParagraph ("One.", false);
    sheet.addParagraph ("Two.", false);
    sheet.setButtons ("Begin", "Cancel");
    sheet.layoutSections (box);
    const auto& sections = sheet.getSections();
    EXPECT_EQ (sections[0].y, 20);
    EXPECT_EQ (sections[1].y, 54);
    EXPECT_EQ (sections[2].y, 84);
    // Content 104 + 18; the box 168 high, centred on y 259.
    EXPECT_EQ (box, juce::Rectangle<int> (334, 175, 400, 168));
    // Two faces 80 wide with 14 between them take 174, so the first starts at (400 - 174) / 2 =
    // 113 and the second at 113 + 94 = 207. A single face starts at (400 - 80) / 2 = 160.
    EXPECT_EQ (faceX (sheet.getCancelButton()), 334 + 113);
    EXPECT_EQ (faceX (sheet.getPrimaryButton()), 334 + 207);
    EXPECT_EQ (faceY (sheet.getPrimaryButton()), 175 + 122);

    // Gaps between kinds, and a control row's components placed after its label.
    juce::Component a, b;
    // The heights differ to show the centring: in a row 26 high the component of height 20 moves
    // down by 3. Both are declared before the sheet that becomes their parent, so they outlive it.
    a.setSize (40, 20);
    b.setSize (30, 26);
    vqSheet rows;
    rows.addSubject ("S");
    rows.addDetail ("D");
    rows.addBullet ("B1");
    rows.addBullet ("B2");
    rows.addControlRow ({}, { &a, &b });
    rows.layoutSections (box);
    const auto& r = rows.getSections();
    // A line is 20 high here. A detail follows its subject without a gap, then come 14 before the
    // first bullet, 8 between bullets and 12 before the control row.
    EXPECT_EQ (r[1].y, r[0].y + 20);
    EXPECT_EQ (r[2].y, r[1].y + 20 + 14);
    EXPECT_EQ (r[3].y, r[2].y + 20 + 8);
    EXPECT_EQ (r[4].y, r[3].y + 20 + 12);
    EXPECT_EQ (a.getPosition(), juce::Point<int> (box.getX() + 24, box.getY() + r[4].y + 3));
    EXPECT_EQ (b.getPosition(), juce::Point<int> (box.getX() + 24 + 40 + 12, box.getY() + r[4].y));
    EXPECT_EQ (a.getParentComponent(), &rows);
}

TEST (vqSheet, KeysEndTheSheetAsItsButtonsDo)
{
    RegisteredSkin registered;

    struct Case
    {
        bool withCancel;
        bool primaryEnabled;
        int key;
        int result;   // -1: the sheet stays
    };
    // Escape acts as Cancel where there is one and otherwise as the primary button. Return does
    // nothing while the primary button is disabled, yet the key still counts as handled.
    const Case cases[] = {
        { false, true, juce::KeyPress::escapeKey, 1 },
        { true, true, juce::KeyPress::escapeKey, 0 },
        { true, true, juce::KeyPress::returnKey, 1 },
        { false, false, juce::KeyPress::returnKey, -1 },
    };

    for (const auto& c : cases)
    {
        vqSheet sheet;
        sheet.setButtons ("OK", c.withCancel ? "Cancel" : "");
        sheet.getPrimaryButton()->setEnabled (c.primaryEnabled);
        int result = -1;
        // The callback arrives through the message loop and writes to a local by reference, so
        // each case has to pump until it has run.
        sheet.enterModalState (false, juce::ModalCallbackFunction::create ([&result] (int r) { result = r; }));
        EXPECT_TRUE (sheet.keyPressed (juce::KeyPress (c.key)));
        EXPECT_FALSE (sheet.keyPressed (juce::KeyPress ('a')));

        if (c.result >= 0)
        {
            EXPECT_TRUE (testsupport::pumpUntil ([&] { return result >= 0; }));
            EXPECT_EQ (result, c.result);
        }
        else
        {
            EXPECT_TRUE (sheet.isCurrentlyModal());
            // Ends the sheet that stayed open with a value no button gives, so the pending
            // callback runs before result and sheet go out of scope.
            sheet.exitModalState (5);
            EXPECT_TRUE (testsupport::pumpUntil ([&] { return result == 5; }));
        }
    }
}

TEST (vqSheet, WithoutAHostOrOffTheMessageThreadTheAlertServiceIsAsked)
{
    platform::ScriptedAlertService alerts (1);

    vqSheet sheet;
    // Without a host this answers 0 at once and asks no alert: the four alerts counted below come
    // from the other calls.
    EXPECT_EQ (sheet.runModal(), 0);

    showAlertSheet ((int) juce::MessageBoxIconType::WarningIcon, "Backup", "Select at least one item to back up.", {}, nullptr);
    EXPECT_FALSE (showOkCancelSheet ("Install", "Install now?", "Install", {}, nullptr));
    // The answers match button positions: 0 is the first button and gives true, while the Install
    // question above came back false with 1, the place of Cancel.
    alerts.queueAnswer (0);
    EXPECT_TRUE (showOkCancelSheet ("Install", "Install now?", {}, {}, nullptr));

    // A host is registered, but it is not on screen.
    juce::Component host;
    setSheetHost (&host, nullptr, nullptr);
    showAlertSheet ((int) juce::MessageBoxIconType::InfoIcon, "Done", "Sent.", "Close", nullptr);
    clearSheetHost (&host);

    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 4u);
    EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
    EXPECT_EQ (shown[0].title, "Backup");
    EXPECT_EQ (shown[0].message, "Select at least one item to back up.");
    // Empty button texts fall back to "OK" and "Cancel".
    EXPECT_EQ (shown[0].buttons, juce::StringArray ("OK"));
    EXPECT_EQ (shown[1].buttons, juce::StringArray ("Install", "Cancel"));
    EXPECT_EQ (shown[1].icon, platform::AlertService::Icon::info);
    EXPECT_EQ (shown[2].buttons, juce::StringArray ("OK", "Cancel"));
    EXPECT_EQ (shown[3].title, "Done");
    EXPECT_EQ (shown[3].buttons, juce::StringArray ("Close"));
}

TEST (vqSheet, SheetButtonsNeedTheSkinsTemplates)
{
    EXPECT_EQ (createSheetButton ("btnPrimary", "OK"), nullptr);

    RegisteredSkin registered;
    auto button = createSheetButton ("btnPrimary", "Install");
    ASSERT_NE (button, nullptr);
    EXPECT_FALSE (button->getWantsKeyboardFocus());
    placeButtonFace (button.get(), 265, 456);
    // The face was asked for at (265, 456), and the 3 pixel margin puts the component at (262,
    // 453), 86 by 32 around a face of 80 by 26.
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (262, 453, 86, 32));
    EXPECT_EQ (createSheetButton ("btnMissing", "x"), nullptr);
    placeButtonFace (nullptr, 1, 1);
}

TEST (FirmwareToolTexts, NameTheUnit)
{
    // The dash and the ellipsis are written as UTF-8 bytes and need CharPointer_UTF8, since a
    // juce::String made from a plain char pointer expects ASCII.
    EXPECT_EQ (programmingText ("TQ5"), juce::String (juce::CharPointer_UTF8 ("Please wait \xe2\x80\x94 the TQ5 is programming the new firmware\xe2\x80\xa6")));
    EXPECT_EQ (deviceFamilyName ("TQ5", 17), "TQ5");
}
