#include "firmware_tool/ui/vqTextPanel.h"

#include "firmware_tool/ui/SheetHost.h"

vqTextPanel::vqTextPanel()
{
    regularTypeface = sheetTypeface ("regular");
    boldTypeface = sheetTypeface ("bold");

    setWantsKeyboardFocus (true);
}

vqTextPanel::~vqTextPanel() = default;

juce::Font vqTextPanel::fontFor (bool bold, float height) const
{
    return sheetFont (bold ? boldTypeface : regularTypeface, bold, height);
}

void vqTextPanel::setTitle (const juce::String& newTitle)
{
    title = newTitle;
    repaint();
}

void vqTextPanel::addLine (const juce::String& text, juce::Colour colour)
{
    lines.push_back ({ text, colour, 58 });
    repaint();
}

void vqTextPanel::showText (const juce::String& text, juce::Rectangle<int> bounds)
{
    if (textArea == nullptr)
    {
        textArea = std::make_unique<juce::TextEditor>();
        auto& t = *textArea;
        const auto font = fontFor (false, 15.2f);
        t.setFont (font);
        t.setMultiLine (true, true);
        t.setReadOnly (true);
        t.setCaretVisible (false);
        t.setScrollbarsShown (true);
        t.setWantsKeyboardFocus (false);
        t.setIndents (14, 10);
        t.setBorder ({});
        t.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0c0c0c));
        t.setColour (juce::TextEditor::textColourId, juce::Colour (0xffd2d2d2));
        t.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
        t.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
        t.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff444444));
        t.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
        t.setLineSpacing (juce::jmax (1.0f, 18.0f / font.getHeight()));
        t.getProperties().set ("vqFieldRadius", 3);
        addAndMakeVisible (t);
    }

    textArea->setBounds (bounds);
    textArea->setText (text, false);
}

void vqTextPanel::setButtons (const juce::String& primaryText, const juce::String& cancelText, bool grayPrimary)
{
    primaryButton = createSheetButton (grayPrimary ? "btnPrimaryGray" : "btnPrimary", primaryText);
    cancelButton = cancelText.isNotEmpty() ? createSheetButton ("btnCancel", cancelText) : nullptr;

    for (auto* button : { primaryButton.get(), cancelButton.get() })
    {
        if (button != nullptr)
        {
            button->addListener (this);
            addAndMakeVisible (button);
        }
    }

    if (cancelButton != nullptr)
    {
        placeButtonFace (cancelButton.get(), 218, 456);
        placeButtonFace (primaryButton.get(), 312, 456);
    }
    else
    {
        placeButtonFace (primaryButton.get(), 265, 456);
    }
}

int vqTextPanel::runModal()
{
    if (! canShowSheet())
        return 0;

    runningModally = true;
    notifySheetHook (this, true);
   #if JUCE_MODAL_LOOPS_PERMITTED
    const auto result = runModalLoop();
   #else
    const auto result = 0;
   #endif
    notifySheetHook (this, false);
    runningModally = false;
    return result;
}

void vqTextPanel::primary()
{
    if (runningModally)
        exitModalState (1);
    else if (auto* l = getListener())
        l->primaryClicked();
}

void vqTextPanel::secondary()
{
    if (runningModally)
        exitModalState (0);
    else if (auto* l = getListener())
        l->secondaryClicked();
}

bool vqTextPanel::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
    {
        primary();
        return true;
    }

    if (key == juce::KeyPress::escapeKey)
    {
        if (cancelButton != nullptr)
            secondary();
        else if (runningModally)
            exitModalState (1);
        else
            primary();
        return true;
    }

    return false;
}

void vqTextPanel::buttonClicked (juce::Button* button)
{
    if (button == primaryButton.get())
        primary();
    else if (button == cancelButton.get())
        secondary();
}

void vqTextPanel::paint (juce::Graphics& g)
{
    g.setFont (fontFor (true, 21.1f));
    g.setColour (juce::Colour (0xffd2d2d2));
    g.drawText (title, 25, 20, 560, 22, juce::Justification::centredLeft, false);

    g.setFont (fontFor (false, 16.4f));
    for (const auto& line : lines)
    {
        g.setColour (line.colour);
        g.drawText (line.text, 25, line.y, 560, 22, juce::Justification::centredLeft, false);
    }
}
