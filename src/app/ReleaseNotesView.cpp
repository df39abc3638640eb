/*
 * Lays out the release notes line by line, shows them in a scrolling view and reads them from the
 * skin archive. setText on the view passes the usable width to ReleaseNotesText, which fills three
 * parallel vectors of layouts, tops and heights; painting and firstLineAt rely on these alone.
 * Layout happens only in setText, so the view needs its width before the text is set, and a later
 * resize moves the viewport without wrapping again.
 */
#include "app/ReleaseNotesView.h"

#include "skin/SkinArchive.h"

#include <algorithm>
#include <cmath>

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this translation unit.
const char* const releaseNotesEntryName = "TQ5-Edit-Release-Notes.txt";

namespace
{
constexpr int margin = 4;
constexpr int sideInset = 6;
} // namespace

ReleaseNotesText::ReleaseNotesText (juce::Typeface::Ptr typeface)
{
    if (typeface != nullptr)
        font = juce::Font (typeface).withHeight (14.0f);

    setWantsKeyboardFocus (true);
}

void ReleaseNotesText::setText (const juce::String& newText, int width)
{
    // The colour is stored in the layouts, so a changed text colour shows only after the next
    // setText.
    const auto colour = findColour (juce::TextEditor::textColourId);
    const int baseLineHeight = juce::roundToInt (font.getHeight());

    text = newText;
    const float wrapWidth = (float) juce::jmax (1, width - 2 * sideInset);

    layouts.clear();
    lineTops.clear();
    lineHeights.clear();

    // The pair must be replaced before the single carriage return; otherwise one Windows line end
    // would turn into two breaks and add a blank line.
    juce::StringArray lines;
    // Lines end at a line feed, a carriage return or both.
    lines.addTokens (text.replace ("\t", "    ").replace ("\r\n", "\n").replace ("\r", "\n"), "\n", {});

    int y = margin;

    for (const auto& line : lines)
    {
        juce::TextLayout layout;
        // A blank line keeps an empty layout and this height. With a font height of 14, three
        // blank lines get the tops 4, 18 and 32, and the component becomes 50 high.
        int height = baseLineHeight;

        if (line.trim().isNotEmpty())
        {
            juce::AttributedString attributed;
            attributed.setJustification (juce::Justification::left);
            attributed.setWordWrap (juce::AttributedString::byWord);
            attributed.append (line, font, colour);
            layout.createLayout (attributed, wrapWidth, 10000000.0f);
            height = juce::jmax (baseLineHeight, (int) std::ceil (layout.getHeight()));
        }

        // The three vectors grow together, so one index names the same line in each.
        layouts.push_back (std::move (layout));
        lineTops.push_back (y);
        lineHeights.push_back (height);
        y += height;
    }

    setSize (width, y + margin);
    // setSize repaints nothing when the size is unchanged, yet the text may differ.
    repaint();
}

int ReleaseNotesText::firstLineAt (int y) const noexcept
{
    // The last line whose top is at or above y; the first line when none is.
    const auto after = std::upper_bound (lineTops.begin(), lineTops.end(), y);
    // The search needs ascending tops, which the positive line heights ensure. With tops 4, 18 and
    // 32, y = 20 finds the top 32 at index 2 and returns 1; y = 0 returns 0. Without lines the
    // result is also 0, so callers must check the size.
    return after == lineTops.begin() ? 0 : (int) (after - lineTops.begin()) - 1;
}

void ReleaseNotesText::paint (juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    const float width = (float) juce::jmax (1, getWidth() - 2 * sideInset);

    // The loop stops at the first line that starts at or below the clip's bottom edge.
    for (int i = firstLineAt (clip.getY()); i < (int) lineTops.size() && lineTops[(size_t) i] < clip.getBottom(); ++i)
        if (layouts[(size_t) i].getNumLines() > 0)
            layouts[(size_t) i].draw (g, { (float) sideInset, (float) lineTops[(size_t) i], width, (float) lineHeights[(size_t) i] });
}

std::unique_ptr<juce::AccessibilityHandler> ReleaseNotesText::createAccessibilityHandler()
{
    struct NotesValue final : juce::AccessibilityTextValueInterface
    {
        explicit NotesValue (ReleaseNotesText& ownerToUse) : owner (ownerToUse) {}
        bool isReadOnly() const override { return true; }
        // The text is read from the component at each request, so a later setText needs no new
        // handler.
        juce::String getCurrentValueAsString() const override { return owner.getText(); }
        void setValueAsString (const juce::String&) override {}
        ReleaseNotesText& owner;
    };

    return std::make_unique<juce::AccessibilityHandler> (
        *this, juce::AccessibilityRole::staticText, juce::AccessibilityActions(),
        juce::AccessibilityHandler::Interfaces { std::make_unique<NotesValue> (*this) });
}

ReleaseNotesView::ReleaseNotesView (juce::Typeface::Ptr typeface) : notes (typeface)
{
    setName ("Release Notes");
    // The window's background and the primary text of our palette.
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1c1d20));
    notes.setColour (juce::TextEditor::textColourId, juce::Colour (0xffe8e8ea));
    // The false keeps ownership here: notes is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&notes, false);
    viewport.setScrollBarsShown (true, false, false, false);
    const int step = juce::roundToInt (notes.getTextFont().getHeight());
    viewport.setSingleStepSizes (step, 3 * step);
    addAndMakeVisible (viewport);
}

ReleaseNotesView::~ReleaseNotesView()
{
    // Members are destroyed in reverse order, notes before viewport, so the viewport has to let go
    // of it first.
    viewport.setViewedComponent (nullptr, false);
}

void ReleaseNotesView::setText (const juce::String& text)
{
    // The scroll bar's width is always set aside, so a bar that appears covers no text. A view 600
    // wide with a bar of 8 lays out for 592 and wraps at 580.
    notes.setText (text, getWidth() - viewport.getScrollBarThickness());
    viewport.setViewPosition (0, 0);
}

void ReleaseNotesView::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::TextEditor::backgroundColourId));
}

void ReleaseNotesView::resized()
{
    viewport.setBounds (getLocalBounds());
}

juce::String readReleaseNotes (juce::ZipFile& archive)
{
    const auto* entry = archive.getEntry (releaseNotesEntryName);

    if (entry == nullptr)
        return {};

    std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (*entry));
    return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
}

juce::String readEmbeddedReleaseNotes()
{
    // The false means the archive bytes are read in place, without a copy. The stream is declared
    // before the ZipFile, which only refers to it, and so outlives it.
    juce::MemoryInputStream bytes (skinArchiveData(), skinArchiveSize(), false);
    juce::ZipFile archive (bytes);
    return readReleaseNotes (archive);
}
