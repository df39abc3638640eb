// The text side of vqSheet: a marked-up message into sections, and a
// section's text into lines of words. Its layout and painting are in
// vqSheet.cpp.

#include "firmware_tool/ui/vqSheet.h"

namespace
{
const juce::Colour headingColour (0xffd2d2d2), subjectColour (0xff7e90f9), detailColour (0xffaaaaaa),
    actionColour (0xfff47125);

/** The prefix a paragraph's first line asks for ("Warning!", "important:"). */
juce::String prefixOf (const juce::String& paragraph)
{
    // Looks at the first line alone and needs the whole line to be the word: "Warning!" matches,
    // "Warning: hot" does not.
    const auto word = paragraph.upToFirstOccurrenceOf ("\n", false, false).trim().trimCharactersAtEnd ("!:");

    if (word.equalsIgnoreCase ("Warning"))
        return "**Warning:** ";
    if (word.equalsIgnoreCase ("Important"))
        return "**Important:** ";
    return {};
}
} // namespace

void vqSheet::add (SheetSectionKind kind, juce::Colour colour, const juce::String& text, bool isAction)
{
    // The text is kept unwrapped; lines, y and height are filled in by layoutSections.
    SheetSection section;
    section.kind = kind;
    section.colour = colour;
    section.text = text;
    section.isAction = isAction;
    sections.push_back (std::move (section));
}

void vqSheet::addHeading (const juce::String& text) { add (SheetSectionKind::Heading, headingColour, text); }
void vqSheet::addSubject (const juce::String& text) { add (SheetSectionKind::Subject, subjectColour, text); }
void vqSheet::addDetail (const juce::String& text) { add (SheetSectionKind::Detail, detailColour, text); }
void vqSheet::addBullet (const juce::String& text) { add (SheetSectionKind::Bullet, detailColour, text); }

void vqSheet::addParagraph (const juce::String& text, bool isAction)
{
    add (SheetSectionKind::Paragraph, isAction ? actionColour : detailColour, text, isAction);
}

void vqSheet::addControlRow (const juce::String& label, const juce::Array<juce::Component*>& components)
{
    add (SheetSectionKind::ControlRow, headingColour, {});
    // add has just appended the row, so back() is that row.
    sections.back().label = label;
    sections.back().components = components;

    for (auto* component : components)
        if (component != nullptr)
            addAndMakeVisible (component);
}

// Cuts the message at blank lines and appends a section for each piece, after any sections already
// there.
void vqSheet::formatSheetText (const juce::String& title, const juce::String& message)
{
    // Line ends are unified first, or a blank line written as "\r\n\r\n" would not be found.
    auto remainder = message.replace ("\r\n", "\n").trim();

    if (title.isNotEmpty() && title != "TQ5-Edit" && ! title.equalsIgnoreCase ("Vantrel-Bot"))
        addHeading (title.toUpperCase());

    // Holds the prefix of a paragraph that was nothing but "Warning!" or "Important", for the next
    // paragraph to take: "Warning!", a blank line and "Unplug it" give "**Warning:** Unplug it".
    // With no paragraph after it, the prefix is dropped.
    juce::String pending;

    while (remainder.isNotEmpty())
    {
        const auto gap = remainder.indexOf ("\n\n");
        auto paragraph = (gap < 0 ? remainder : remainder.substring (0, gap)).trim();
        remainder = gap < 0 ? juce::String() : remainder.substring (gap + 2);

        // Extra blank lines can leave an empty piece, which makes no section.
        if (paragraph.isEmpty())
            continue;

        if (paragraph.startsWith ("[[heading]]"))
        {
            addHeading (paragraph.substring (11).trim());
            continue;
        }

        const auto isAction = paragraph.startsWith ("[[action]]");

        if (isAction)
            paragraph = paragraph.substring (10).trim();

        const auto prefix = prefixOf (paragraph);

        if (prefix.isNotEmpty())
        {
            // The first line has become the prefix, so only the text below it stays.
            paragraph = paragraph.containsChar ('\n') ? paragraph.fromFirstOccurrenceOf ("\n", false, false).trim() : juce::String();
        }
        else if (paragraph.startsWithIgnoreCase ("IMPORTANT:") || paragraph.startsWithIgnoreCase ("Warning:"))
        {
            // Here the word shares its line with the text: "Warning: hot" becomes "**Warning:**
            // hot", with its capitals as written.
            const auto colon = paragraph.indexOfChar (':');
            paragraph = "**" + paragraph.substring (0, colon + 1) + "**" + paragraph.substring (colon + 1);
        }

        if (paragraph.isNotEmpty())
        {
            addParagraph (pending + prefix + paragraph, isAction);
            pending.clear();
        }
        else
        {
            pending = prefix;
        }
    }
}

// Reads the text one character at a time, collecting a word until a space, line break or marker
// calls flush, which places it on the current line or starts a new one.
void vqSheet::wrapSectionText (SheetSection& section, int width, float fontHeight) const
{
    // A heading is drawn bold whatever its markup says, so every word of it
    // is measured bold: a "**" inside it must not let a line run past its
    // width.
    const auto heading = section.kind == SheetSectionKind::Heading;
    const auto text = heading ? "**" + section.text + "**" : section.text;
    section.lines.clear();

    SheetLine line;
    juce::String word;
    bool wordBold = false, wordHighlight = false;
    bool bold = false, highlight = false, pendingSpace = false;
    float x = 0.0f;

    const auto flush = [&]
    {
        // Returning before pendingSpace is cleared keeps the space in "a **b**" when the marker
        // flushes an empty word.
        if (word.isEmpty())
            return;

        const auto font = fontFor (heading || wordBold, fontHeight);
        const auto wordWidth = font.getStringWidthFloat (word);
        auto space = pendingSpace ? font.getStringWidthFloat (" ") : 0.0f;

        // At width 352, a 60-pixel word after x 300 and a 4-pixel space would reach 364, so it
        // starts a new line. A line's first word skips the test, so an overlong one stands alone
        // instead of leaving an empty line.
        if (! line.empty() && x + space + wordWidth > (float) width)
        {
            section.lines.push_back (std::move (line));
            line = {};
            x = 0.0f;
            space = 0.0f;
        }

        if (line.empty())
            space = 0.0f;

        x += space;
        // Only the stored offset is rounded; x stays fractional so that rounding errors do not add
        // up along the line.
        line.push_back ({ word, (juce::int32) juce::roundToInt (x), wordBold, wordHighlight });
        x += wordWidth;
        word.clear();
        pendingSpace = false;
    };

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = *p;
        auto next = p + 1;

        // At the last character next reads the terminating zero, which matches no marker, so a
        // single "*" or brace is ordinary text.
        if ((c == '*' && *next == '*') || (c == '{' && *next == '{') || (c == '}' && *next == '}'))
        {
            // The finished word must be placed before the style changes. No space is recorded, so
            // the two parts of "ab**cd**" touch.
            flush();
            if (c == '*')
                bold = ! bold;
            else
                highlight = c == '{';
            p = next + 1;
            continue;
        }

        if (c == '\n')
        {
            flush();
            // Pushed even when empty, so a line break directly after another keeps a blank line.
            section.lines.push_back (std::move (line));
            line = {};
            x = 0.0f;
            pendingSpace = false;
        }
        else if (c == ' ')
        {
            flush();
            // A flag, not a count: several spaces in a row are drawn as one.
            pendingSpace = true;
        }
        else
        {
            if (word.isEmpty())
            {
                // The style is taken at the first character and holds for the whole word, since a
                // marker inside it would have ended it.
                wordBold = bold;
                wordHighlight = highlight;
            }
            word += juce::String::charToString (c);
        }

        p = next;
    }

    flush();
    // The last line is added even for empty text, so layoutSections counts at least one line for a
    // text section.
    section.lines.push_back (std::move (line));
}
