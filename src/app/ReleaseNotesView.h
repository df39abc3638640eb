#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The release notes as one tall component: every source line is laid out
    once, word-wrapped, when the text is set; painting draws only the lines
    in the area being painted, found by a binary search over their tops, so
    notes of hundreds of lines scroll smoothly. Blank lines (empty or only
    white space) take one line height. Screen readers get the whole text as
    static, read-only text. Message thread only.
*/
class ReleaseNotesText : public juce::Component
{
public:
    /** Without a typeface the notes use the default sans-serif one. */
    explicit ReleaseNotesText (juce::Typeface::Ptr typeface = nullptr);

    /** Lays the text out for the width (wrapping 12 px narrower, at least
        1 px) and takes that width and the height of the lines plus 4 px
        above and below. Tabs count as four spaces. */
    void setText (const juce::String& text, int width);
    const juce::String& getText() const noexcept { return text; }

    const juce::Font& getTextFont() const noexcept { return font; }
    const std::vector<int>& getLineTops() const noexcept { return lineTops; }
    const std::vector<int>& getLineHeights() const noexcept { return lineHeights; }

    /** The index of the first line painting a clip starting at y draws. */
    int firstLineAt (int y) const noexcept;

    void paint (juce::Graphics& g) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    juce::String text;
    juce::Font font { 14.0f };
    std::vector<juce::TextLayout> layouts;
    std::vector<int> lineTops, lineHeights;
};

/** The content of the release-notes window: a viewport over the notes with
    a vertical scroll bar when needed and never a horizontal one. The command
    that shows the notes owns it, fills it once (readEmbeddedReleaseNotes)
    and shows it in a dialog window. Message thread only.
*/
class ReleaseNotesView : public juce::Component
{
public:
    /** The typeface of the notes: the Roboto the skin ships (its "_s.stf"
        entry) when given, else the default sans-serif one. The view keeps our
        dark palette as its own text-editor colours. */
    explicit ReleaseNotesView (juce::Typeface::Ptr typeface = nullptr);
    ~ReleaseNotesView() override;

    /** Lays the notes out for the view's width less the scroll bar, then
        scrolls back to the top. */
    void setText (const juce::String& text);
    bool hasText() const noexcept { return notes.getText().isNotEmpty(); }

    juce::Viewport& getViewport() noexcept { return viewport; }
    ReleaseNotesText& getNotes() noexcept { return notes; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Viewport viewport;
    ReleaseNotesText notes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReleaseNotesView)
};

/** The name of the notes inside the program's skin archive. */
extern const char* const releaseNotesEntryName;

/** The notes the program carries (UTF-8); empty when the archive lacks them. */
juce::String readEmbeddedReleaseNotes();

/** The notes entry of an archive; empty when it has none. */
juce::String readReleaseNotes (juce::ZipFile& archive);
