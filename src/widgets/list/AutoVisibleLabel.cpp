/*
 * Keeps a rename label visible for just as long as its text editor is open: opening restricts the
 * input and shows the label, closing hides it and passes the keyboard focus to the enclosing list.
 */
#include "widgets/list/AutoVisibleLabel.h"

#include "widgets/list/VyxScrollableListCtrl.h"

AutoVisibleLabel::AutoVisibleLabel (const juce::String& componentName, const juce::String& text)
    : juce::Label (componentName, text)
{
    setVisible (false);
}

void AutoVisibleLabel::setRestrictions (int maximumLength, const juce::String& allowedCharacters)
{
    // A negative length becomes 0, which the text editor takes as no limit.
    maxLength = juce::jmax (0, maximumLength);
    allowedChars = allowedCharacters;
}

void AutoVisibleLabel::editorShown (juce::TextEditor* editor)
{
    if (editor != nullptr)
        editor->setInputRestrictions (maxLength, allowedChars);

    setVisible (true);
    juce::Label::editorShown (editor);
}

void AutoVisibleLabel::editorAboutToBeHidden (juce::TextEditor* editor)
{
    setVisible (false);
    // Made before the base call, after which this object may be gone.
    juce::Component::SafePointer<AutoVisibleLabel> self (this);
    juce::Label::editorAboutToBeHidden (editor);

    // A listener may have deleted the cell and with it this label.
    if (self == nullptr)
        return;

    if (auto* list = findParentComponentOfClass<VyxScrollableListCtrl>())
        list->grabKeyboardFocus();
}
