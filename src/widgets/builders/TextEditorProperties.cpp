#include "widgets/builders/TextEditorProperties.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

void readTextEditorProperties (const SkinManager* skin, const juce::XmlElement* element, TextEditorProperties& p)
{
    if (skin == nullptr || element == nullptr)
        return;

    const auto& e = *element;

    if (const auto bounds = skinRectangle (e, "bounds"); ! bounds.isEmpty())
        p.bounds = bounds;

    p.colorBackground = e.getStringAttribute ("colorBackground");
    p.colorText = e.getStringAttribute ("colorText");
    p.colorHighlight = e.getStringAttribute ("colorHighlight");
    p.colorHighlightText = e.getStringAttribute ("colorHighlightText");
    p.colorBoxOutline = e.getStringAttribute ("colorBoxOutline");
    p.colorFocusOutline = e.getStringAttribute ("colorFocusOutline");
    p.colorBoxShadow = e.getStringAttribute ("colorBoxShadow");

    if (const auto name = e.getStringAttribute ("font"); name.isNotEmpty())
        if (auto typeface = skin->getTypeface (name))
            p.font = juce::Font (typeface);

    p.fontSize = (float) skinDecimal (e, "fontSize");
    p.font.setHeight (p.fontSize);
    p.justification = e.getStringAttribute ("textJustify").isNotEmpty() ? skinJustification (e, "textJustify")
                                                                       : juce::Justification (juce::Justification::topLeft);
    p.toolTip = e.getStringAttribute ("toolTip");
    p.emptyText = e.getStringAttribute ("emptyText");
    p.emptyTextColor = e.getStringAttribute ("emptyTextColor");
    p.multiline = skinFlag (e, "multiline");
    p.caretVisible = skinFlag (e, "caretVisible");
    p.readOnly = skinFlag (e, "readOnly");
    p.selectAllWhenFocused = skinFlag (e, "selectAllWhenFocused");
}

std::unique_ptr<juce::TextEditor> TextEditorProperties::createTextEditor() const
{
    auto editor = std::make_unique<juce::TextEditor>();
    editor->setMultiLine (multiline, multiline);
    editor->setCaretVisible (caretVisible);
    editor->setReadOnly (readOnly);
    editor->setSelectAllWhenFocused (selectAllWhenFocused);
    editor->setTabKeyUsedAsCharacter (false);
    editor->setEscapeAndReturnKeysConsumed (false);
    editor->setTooltip (toolTip);
    editor->setJustification (justification);

    if (emptyTextColor.isNotEmpty())
        editor->setTextToShowWhenEmpty (emptyText, juce::Colour (parseSkinColour (emptyTextColor)));

    editor->setFont (font);
    editor->setBounds (bounds);

    if (multiline)
        editor->setReturnKeyStartsNewLine (true);
    else
        editor->setIndents (4, (int) ((float) bounds.getHeight() * 0.5f - font.getHeight() * 0.5f));

    const struct { const juce::String& text; std::initializer_list<int> ids; } colours[] = {
        { colorBackground, { juce::TextEditor::backgroundColourId } },
        { colorText, { juce::TextEditor::textColourId, juce::CaretComponent::caretColourId } },
        { colorHighlight, { juce::TextEditor::highlightColourId } },
        { colorHighlightText, { juce::TextEditor::highlightedTextColourId } },
        { colorBoxOutline, { juce::TextEditor::outlineColourId } },
        { colorFocusOutline, { juce::TextEditor::focusedOutlineColourId } },
        { colorBoxShadow, { juce::TextEditor::shadowColourId } },
    };

    for (const auto& c : colours)
        if (c.text.isNotEmpty())
            for (auto id : c.ids)
                editor->setColour (id, juce::Colour (parseSkinColour (c.text)));

    return editor;
}

std::unique_ptr<juce::TextEditor> createTextEditorFromSkin (const SkinManager* skin, const juce::XmlElement* element,
                                            const juce::String& componentName)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;

    TextEditorProperties properties;
    readTextEditorProperties (skin, element, properties);
    auto editor = properties.createTextEditor();
    editor->setName (componentName);
    return editor;
}
