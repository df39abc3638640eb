/*
 * Lays out, paints and runs a modal sheet. layoutSections stacks the sections, wraps their text,
 * derives the box from the total height and then places the control rows and buttons by it. paint
 * and paintSection only read those stored lines and offsets, so sections and buttons have to be
 * added before the layout, and the layout has to run before painting. runModal waits on the modal
 * loop, which keyPressed and buttonClicked end through exitModalState.
 */
#include "firmware_tool/ui/vqSheet.h"

#include "firmware_tool/ui/SheetHost.h"

namespace
{
constexpr float headingHeight = 21.1f, textHeight = 16.4f;

// The space above a section depends on the one before it first: a Detail directly under its
// Subject gets 0, a Bullet after a Bullet 8.
int gapBetween (SheetSectionKind previous, SheetSectionKind kind)
{
    using K = SheetSectionKind;
    switch (previous)
    {
        case K::Heading: return 12;
        case K::Subject: return kind == K::Detail ? 0 : 14;
        case K::Detail: return 14;
        case K::Bullet: return kind == K::Bullet ? 8 : kind == K::ControlRow ? 12 : 10;
        case K::Paragraph: return kind == K::ControlRow ? 12 : 10;
        case K::ControlRow: return 12;
    }
    // Reached only by a value outside the enum, as each named kind returns above.
    return 10;
}
} // namespace

vqSheet::vqSheet()
{
    regularTypeface = sheetTypeface ("regular");
    boldTypeface = sheetTypeface ("bold");

    setOpaque (false);
    setWantsKeyboardFocus (true);
}

vqSheet::~vqSheet()
{
    for (const auto& section : sections)
        for (auto* component : section.components)
            if (component != nullptr)
                removeChildComponent (component);
}

juce::Font vqSheet::fontFor (bool bold, float height) const
{
    return sheetFont (bold ? boldTypeface : regularTypeface, bold, height);
}

void vqSheet::setButtons (const juce::String& primaryText, const juce::String& cancelText)
{
    primaryButton = createSheetButton ("btnPrimary", primaryText);
    cancelButton = cancelText.isNotEmpty() ? createSheetButton ("btnCancel", cancelText) : nullptr;

    // Either pointer may be null: cancel when its text is empty, and both when there is no sheet
    // skin.
    for (auto* button : { primaryButton.get(), cancelButton.get() })
    {
        if (button != nullptr)
        {
            button->addListener (this);
            addAndMakeVisible (button);
        }
    }
}

juce::Rectangle<int> vqSheet::layoutSections (juce::Rectangle<int>& boxOut)
{
    using K = SheetSectionKind;
    // Offsets count from the top of the box, whose position is not known until the heights are
    // summed.
    int y = 20;

    for (size_t i = 0; i < sections.size(); ++i)
    {
        auto& section = sections[i];

        if (i > 0)
            y += gapBetween (sections[i - 1].kind, section.kind);

        // 352 is the 400-pixel box less 24 on each side; bullets lose 16 more, the indent
        // paintSection gives their text.
        if (section.kind == K::Heading)
            wrapSectionText (section, 352, headingHeight);
        else if (section.kind == K::Bullet)
            wrapSectionText (section, 336, textHeight);
        else if (section.kind != K::ControlRow)
            wrapSectionText (section, 352, textHeight);

        // paintSection steps by the same 22 and 20, so the two must change together.
        const auto lineHeight = section.kind == K::Heading ? 22 : 20;
        section.height = section.kind == K::ControlRow ? 26 : lineHeight * (int) section.lines.size();
        section.y = y;
        y += section.height;
    }

    // One single-line paragraph ends at y 40, giving content 58, height 104 and a box top of 259 -
    // 52 = 207. An even height halves exactly, which keeps the box centred on (534, 259), the
    // middle of the bounds vqPanel sets.
    const auto content = sections.empty() ? y : y + 18;
    auto height = content + 46;
    height += height % 2;
    box = { 334, 259 - height / 2, 400, height };

    // This needs a second pass because the components take positions in the sheet, and those
    // depend on the finished box.
    for (const auto& section : sections)
    {
        if (section.kind != K::ControlRow)
            continue;

        auto x = box.getX() + 24;
        // The label starts 24 pixels in; the other 12 separate it from the first component.
        if (section.label.isNotEmpty())
            x = box.getX() + 36 + (int) std::ceil (fontFor (false, textHeight).getStringWidthFloat (section.label));

        for (auto* component : section.components)
        {
            if (component == nullptr)
                continue;
            // Centres the component in the 26-pixel row: one 20 high sits 3 pixels down.
            component->setTopLeftPosition (x, box.getY() + section.y + (26 - component->getHeight()) / 2);
            x += component->getWidth() + 12;
        }
    }

    const auto buttonY = box.getY() + content;
    // A lone primary button takes 160, the midpoint of the 113 and 207 used for a pair.
    placeButtonFace (primaryButton.get(), box.getX() + (cancelButton != nullptr ? 207 : 160), buttonY);
    placeButtonFace (cancelButton.get(), box.getX() + 113, buttonY);

    boxOut = box;
    return box;
}

int vqSheet::runModal()
{
    if (! canShowSheet() || ! placeSheet (*this))
        return 0;

   #if JUCE_MODAL_LOOPS_PERMITTED
    const auto result = runModalLoop();
   #else
    // Without modal loops the sheet cannot wait for an answer, so the caller gets the same 0 as
    // for Cancel.
    const auto result = 0;
   #endif

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    return result;
}

bool vqSheet::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
    {
        // Return counts as handled even when the button is missing or disabled; the sheet then
        // simply stays open.
        if (primaryButton != nullptr && primaryButton->isEnabled())
            exitModalState (1);
        return true;
    }

    if (key == juce::KeyPress::escapeKey)
    {
        exitModalState (cancelButton != nullptr ? 0 : 1);
        return true;
    }

    return false;
}

void vqSheet::buttonClicked (juce::Button* button)
{
    if (button == primaryButton.get())
        exitModalState (1);
    else if (button == cancelButton.get())
        exitModalState (0);
}

//==============================================================================
void vqSheet::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x8c));

    juce::Path outline;
    outline.addRoundedRectangle (box.toFloat(), 10.0f);
    // The shadow goes first so that the box fill covers the part beneath it.
    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0xb2), 32, { 0, 10 }).drawForPath (g, outline);
    g.setColour (juce::Colour (0xff262626));
    g.fillPath (outline);
    g.setColour (juce::Colour (0xff3a3a3a));
    // The half-pixel inset puts the 1-pixel border on whole pixels, and radius 9.5 follows the
    // fill's 10.
    g.drawRoundedRectangle ((float) box.getX() + 0.5f, (float) box.getY() + 0.5f, (float) juce::jmax (0, box.getWidth() - 1),
                            (float) juce::jmax (0, box.getHeight() - 1), 9.5f, 1.0f);

    for (const auto& section : sections)
        paintSection (g, section);
}

void vqSheet::paintSection (juce::Graphics& g, const SheetSection& section) const
{
    using K = SheetSectionKind;
    const auto top = box.getY() + section.y;
    auto textX = box.getX() + 24;

    if (section.kind == K::ControlRow)
    {
        // Only the caption is drawn here; the row's components are child components and paint
        // themselves.
        if (section.label.isNotEmpty())
        {
            g.setFont (fontFor (false, textHeight));
            g.setColour (section.colour);
            g.drawText (section.label, box.getX() + 24, top, 352, 26, juce::Justification::centredLeft, false);
        }
        return;
    }

    if (section.kind == K::Bullet)
    {
        g.setColour (juce::Colour (0xff8c8c8c));
        g.fillEllipse ((float) (box.getX() + 27), (float) (top + 8), 5.0f, 5.0f);
        textX += 16;
    }

    const auto heading = section.kind == K::Heading;
    const auto lineHeight = heading ? 22 : 20;
    // The right text edge, 24 + 352, is the same for bullets and unindented text.
    const auto right = box.getX() + 376;
    auto lineTop = top;

    for (const auto& line : section.lines)
    {
        for (const auto& run : line)
        {
            const auto bold = heading || run.bold;
            g.setFont (fontFor (bold, heading ? headingHeight : textHeight));
            // A heading ignores run colours; elsewhere bold wins over highlight when a word has
            // both.
            g.setColour (heading ? section.colour
                                 : run.bold ? juce::Colour (0xfff47125)
                                 : run.highlight ? juce::Colour (0xffd2d2d2)
                                 : section.colour);
            const auto x = textX + run.x;
            // A run 300 pixels into a paragraph has 52 left; a word too wide for that space ends
            // in an ellipsis.
            g.drawText (run.text, x, lineTop, juce::jmax (0, right - x), lineHeight, juce::Justification::centredLeft, true);
        }
        lineTop += lineHeight;
    }
}
