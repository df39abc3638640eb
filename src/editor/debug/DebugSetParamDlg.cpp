/*
 * Four text entries are turned into one ParamChange and sent when the set button is pressed, while
 * a 33 ms timer keeps the inherited request handling running. Replies come back through the
 * parameter callbacks, which all end in showAnswer and replace the text of the answer field.
 * Separately, the toggle lowers or raises the shared busy counter, and countsGivenBack remembers
 * how much this dialog has lowered it, so that it does not raise the counter by more than that.
 */
#include "editor/debug/DebugSetParamDlg.h"

namespace
{
constexpr int servicePeriodMs = 33;

// Adding the label to the parent does not transfer ownership; the caller must keep the returned
// pointer for as long as the caption is to be shown.
std::unique_ptr<juce::Label> makeCaption (juce::Component& parent, const juce::String& text)
{
    auto label = std::make_unique<juce::Label> (juce::String(), text);
    label->setJustificationType (juce::Justification::centredLeft);
    parent.addAndMakeVisible (*label);
    return label;
}

/** Whole-string decimal parse; anything else is 0. */
juce::int64 parseInteger (const juce::String& text)
{
    const auto t = text.trim();
    // Signs are stripped for the test alone and the untouched text is converted. "-7" gives -7,
    // while "12a" and "1.5" give 0.
    if (t.isEmpty() || ! t.trimCharactersAtStart ("-+").containsOnly ("0123456789"))
        return 0;
    return t.getLargeIntValue();
}

float parseNumber (const juce::String& text)
{
    const auto t = text.trim();
    // Exponents are let through, so "1e-3" gives 0.001, while "1.5x" gives 0 instead of its
    // leading number.
    if (t.isEmpty() || ! t.trimCharactersAtStart ("-+").containsOnly ("0123456789.eE+-"))
        return 0.0f;
    return t.getFloatValue();
}
} // namespace

DebugSetParamDlg::DebugSetParamDlg (const QvComponentComm::Services& services)
    : QvComponentComm (services)
{
    blockEntry = makeEntry();
    parameterEntry = makeEntry();
    commandEntry = makeEntry();
    valueEntry = makeEntry();

    blockCaption = makeCaption (*this, "Block");
    parameterCaption = makeCaption (*this, "Parameter");
    commandCaption = makeCaption (*this, "Command");
    valueCaption = makeCaption (*this, "Value");

    setButton = std::make_unique<juce::TextButton> ("Set");
    setButton->addListener (this);
    addAndMakeVisible (*setButton);

    answer = std::make_unique<juce::TextEditor>();
    answer->setMultiLine (true);
    answer->setReadOnly (true);
    addAndMakeVisible (*answer);

    busyToggle = std::make_unique<juce::ToggleButton> ("Release busy");
    busyToggle->addListener (this);
    addAndMakeVisible (*busyToggle);

    setSize (360, 260);
    // Started last, when the controls that a reply writes to already exist.
    startTimer (servicePeriodMs);
}

DebugSetParamDlg::~DebugSetParamDlg()
{
    // The busy counter is left alone: a count the dialog did not release
    // belongs to whoever raised it.
    stopTimer();

    // The listeners are removed while the buttons still exist; after the resets below these
    // pointers would be null.
    setButton->removeListener (this);
    busyToggle->removeListener (this);
    blockEntry.reset();
    parameterEntry.reset();
    commandEntry.reset();
    valueEntry.reset();
    answer.reset();
    setButton.reset();
    busyToggle.reset();
    blockCaption.reset();
    parameterCaption.reset();
    commandCaption.reset();
    valueCaption.reset();
}

std::unique_ptr<juce::TextEditor> DebugSetParamDlg::makeEntry()
{
    auto entry = std::make_unique<juce::TextEditor>();
    entry->setMultiLine (false);
    addAndMakeVisible (*entry);
    return entry;
}

ParamChange DebugSetParamDlg::readEntries() const
{
    ParamChange change;
    // Both ids are narrowed to 16 bits, so 65535 is the largest that arrives unchanged; 65536
    // becomes 0.
    change.blockId = (juce::uint16) parseInteger (blockEntry->getText());
    change.parameterId = (juce::uint16) parseInteger (parameterEntry->getText());
    change.commandId = (juce::int32) parseInteger (commandEntry->getText());
    change.value = parseNumber (valueEntry->getText());
    return change;
}

void DebugSetParamDlg::buttonClicked (juce::Button* button)
{
    if (button == setButton.get())
    {
        setParameter (readEntries(), false, nullptr);
        // Wipes the previous reply, so the field stays empty until the next one is shown.
        answer->clear();
    }
    else if (button == busyToggle.get())
    {
        auto* busy = getServices().settings != nullptr ? getServices().settings->busyCounter : nullptr;
        if (busy == nullptr)
            return;
        // The button has already flipped when this runs, so the state read here is the new one.
        // With a counter at 2, switching on lowers it to 1 and sets countsGivenBack to 1;
        // switching off restores 2 and 0. With a counter at 0, switching on records nothing, so
        // switching off does not raise it.
        if (busyToggle->getToggleState())
        {
            // Lowering a count of 0 leaves it at 0 and gives nothing back.
            if (busy->getCount() > 0)
                ++countsGivenBack;
            busy->changeBusyCount (true);
        }
        else if (countsGivenBack > 0)
        {
            --countsGivenBack;
            busy->changeBusyCount (false);
        }
    }
}

void DebugSetParamDlg::timerCallback()
{
    serviceRequests();
}

juce::String DebugSetParamDlg::answerText (const ParamValue& reply)
{
    // The float is shown with four decimals, so 0.5 reads "f: 0.5000".
    return juce::String::formatted ("f: %0.4f", (double) reply.normalisedValue) + "\n"
         + "n: " + juce::String (reply.intValue) + "\n" + reply.displayText;
}

void DebugSetParamDlg::showAnswer (const ParamValue& reply)
{
    answer->setText (answerText (reply), juce::dontSendNotification);
}

void DebugSetParamDlg::resized()
{
    auto area = getLocalBounds().reduced (10);
    // The two arrays are paired by index and must stay in the same order, or captions end up
    // beside the wrong entries.
    juce::Label* captions[] = { blockCaption.get(), parameterCaption.get(), commandCaption.get(), valueCaption.get() };
    juce::TextEditor* entries[] = { blockEntry.get(), parameterEntry.get(), commandEntry.get(), valueEntry.get() };
    for (int i = 0; i < 4; ++i)
    {
        auto row = area.removeFromTop (26);
        captions[i]->setBounds (row.removeFromLeft (90));
        entries[i]->setBounds (row.reduced (0, 2));
    }
    auto buttons = area.removeFromTop (30);
    setButton->setBounds (buttons.removeFromLeft (80).reduced (0, 3));
    busyToggle->setBounds (buttons.removeFromRight (140));
    // The answer takes what is left. At the initial 360 by 260, the margins leave 240 in height,
    // the four rows use 104 and the buttons 30, and after the gap of 4 the answer gets 102.
    answer->setBounds (area.withTrimmedTop (4));
}

void DebugSetParamDlg::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::ResizableWindow::backgroundColourId));
}
