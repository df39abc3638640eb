/*
 * Shows a titled list and reports what the user did as one event code with at most one row number.
 * A row click, a key or a button ends in report, which stores the outcome under the lock and then
 * posts a change message; the listener given to showPicker fetches it with getPickedValue. No
 * event hides the picker by itself: the client calls hidePicker, which also lets go of the
 * listener. Visibility doubles as the "is showing" state.
 */
#include "controls/PlainListPicker.h"

namespace
{
const juce::Colour panel { 0xff25262a }, raised { 0xff303136 }, border { 0xff45474d };
const juce::Colour primary { 0xffe8e8ea }, secondary { 0xffa2a5ab }, accent { 0xffffbc00 };
} // namespace

PlainListPicker::PlainListPicker (int width, int height, const juce::String& componentName)
{
    juce::Component::setName (componentName);
    setSize (width, height);
    setWantsKeyboardFocus (true);

    title.setColour (juce::Label::textColourId, primary);
    title.setFont (juce::Font (15.0f, juce::Font::bold));
    addAndMakeVisible (title);

    list.setModel (this);
    list.setRowHeight (22);
    list.setColour (juce::ListBox::backgroundColourId, panel);
    list.setColour (juce::ListBox::outlineColourId, border);
    list.setOutlineThickness (1);
    addAndMakeVisible (list);

    for (auto* b : { &manageButton, &cancelButton })
    {
        b->setColour (juce::TextButton::buttonColourId, raised);
        b->setColour (juce::TextButton::textColourOffId, primary);
        addAndMakeVisible (*b);
    }
    manageButton.onClick = [this] { pressManage(); };
    cancelButton.onClick = [this] { dismiss(); };
    pin.setColour (juce::ToggleButton::textColourId, secondary);
    pin.setColour (juce::ToggleButton::tickColourId, accent);
    addAndMakeVisible (pin);
    manageButton.setVisible (false);
    setVisible (false);
}

PlainListPicker::~PlainListPicker()
{
    // The list is a member and is destroyed after this body has run, so it is detached first and
    // has no model to ask while it is torn down.
    list.setModel (nullptr);
}

void PlainListPicker::showPicker (juce::ChangeListener* newListener, const std::vector<SLC_ITEM>& newItems,
                                  const juce::Array<int>&, int currentValue, bool, const juce::String&)
{
    // Clients take turns with one picker. A client replaced without hidePicker would stay
    // registered and receive the next client's events.
    if (listener != nullptr)
        removeChangeListener (listener);
    listener = newListener;
    if (listener != nullptr)
        addChangeListener (listener);

    // The vector is copied, so the caller's list may go once this returns. The current value is
    // used directly as a row number, not looked up as an id.
    items = newItems;
    current = currentValue;
    // The number column is as wide as its widest text (cabinet labels such
    // as "F1.0001" are wider than preset numbers).
    textColumn = 48;
    // The font must match the one in paintListBoxItem, or the measured width is wrong. A widest
    // text of 100 pixels gives a column of 108; short texts keep 48.
    const juce::Font font (14.0f);
    for (const auto& item : items)
        textColumn = juce::jmax (textColumn, font.getStringWidth (item.text.trimEnd()) + 8);
    {
        // An outcome left from the previous showing must not be read as an answer to this one.
        const juce::ScopedLock sl (lock);
        lastEvent = none;
        lastSelected.clear();
    }
    // The list box accepts only rows it knows of, so it has to learn the new row count before the
    // selection is made.
    list.updateContent();
    list.selectRow (current, false, true);
    setVisible (true);
    toFront (true);
}

bool PlainListPicker::selectItemById (int id)
{
    for (int row = 0; row < (int) items.size(); ++row)
        if (items[(size_t) row].id == id)
        {
            // The first match wins when ids repeat. No event is reported, and the list does not
            // scroll. Arrow keys may have moved the selection away from the old current row, so
            // the whole list is repainted to move the marker.
            current = row;
            list.selectRow (row, true, true);
            list.repaint();
            return true;
        }
    return false;
}

void PlainListPicker::hidePicker()
{
    setVisible (false);
    // A change message still waiting in the queue no longer reaches the client after this. The
    // items and the last outcome stay until the next showPicker.
    if (listener != nullptr)
        removeChangeListener (listener);
    listener = nullptr;
    title.setText ({}, juce::dontSendNotification);
    manageButton.setVisible (false);
    manageButton.setEnabled (true);
    pin.setToggleState (false, juce::dontSendNotification);
    currentMarker = false;
}

void PlainListPicker::getPickedValue (int& event, juce::Array<int>& selected) const
{
    // Event and rows are copied under one lock, so the pair comes from the same report.
    const juce::ScopedLock sl (lock);
    event = lastEvent;
    selected = lastSelected;
}

int PlainListPicker::getItemId (int index) const
{
    // Rows and ids can differ: an owner that left out its entry 1 gives row 1 the id 2. A row
    // outside the list yields -1.
    return index >= 0 && index < (int) items.size() ? items[(size_t) index].id : -1;
}

void PlainListPicker::setListTitle (const juce::String& text)
{
    title.setText (text, juce::dontSendNotification);
}

void PlainListPicker::report (int event, int row)
{
    {
        // The lock is released before the message is posted. Delivery is asynchronous and merged,
        // so two reports made before the message loop runs give one callback, which sees only the
        // second outcome.
        const juce::ScopedLock sl (lock);
        lastEvent = event;
        lastSelected.clear();
        if (row >= 0)
            lastSelected.add (row);
    }
    sendChangeMessage();
}

void PlainListPicker::choose (int row)
{
    // With nothing selected, the Return key passes -1 here and nothing is reported.
    if (row >= 0 && row < (int) items.size())
        report (chosen, row);
}

void PlainListPicker::dismiss()
{
    report (dismissed, -1);
}

void PlainListPicker::pressManage()
{
    report (manage, -1);
}

void PlainListPicker::paint (juce::Graphics& g)
{
    g.fillAll (panel);
    g.setColour (border);
    g.drawRect (getLocalBounds(), 1);
}

void PlainListPicker::resized()
{
    // Each slice shrinks what remains, so the order matters. At 300 by 400 the inner area is 284
    // by 384, and the list keeps 384 - 24 - 28 - 6 = 326 pixels of height.
    auto area = getLocalBounds().reduced (8);
    title.setBounds (area.removeFromTop (24));
    auto buttons = area.removeFromBottom (28);
    area.removeFromBottom (6);
    list.setBounds (area);
    cancelButton.setBounds (buttons.removeFromRight (88));
    buttons.removeFromRight (6);
    manageButton.setBounds (buttons.removeFromRight (88));
    pin.setBounds (buttons.removeFromLeft (120));
}

bool PlainListPicker::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        dismiss();
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        choose (list.getSelectedRow());
        return true;
    }
    return false;
}

void PlainListPicker::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A list box may ask for rows past the end of the list.
    if (row < 0 || row >= (int) items.size())
        return;
    const auto& item = items[(size_t) row];
    if (selected)
        g.fillAll (raised);
    else if (item.hasBackground)
        g.fillAll (item.backgroundColour);
    // The marker follows the current row, which is separate from the selected one.
    const bool isCurrent = currentMarker && row == current;
    if (isCurrent)
    {
        g.setColour (accent);
        g.fillRect (0, 0, 3, height);
    }
    g.setFont (juce::Font (14.0f));
    // An owner's colour (an edited current preset, an empty slot) wins.
    g.setColour (item.textColourOverride ? item.overrideTextColour : secondary);
    g.drawText (item.text, 8, 0, textColumn, height, juce::Justification::centred);
    g.setColour (item.subTextColourOverride ? item.overrideSubTextColour : isCurrent ? accent : primary);
    // With a column of 48 in a row 300 wide, the text takes 8 to 56 and the subtext 60 to 292,
    // which leaves a margin of 8.
    g.drawText (item.subText, textColumn + 12, 0, width - textColumn - 20, height, juce::Justification::centredLeft);
}

void PlainListPicker::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    choose (row);
}
