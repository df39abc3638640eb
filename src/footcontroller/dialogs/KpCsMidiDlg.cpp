/*
 * Edits the external MIDI commands of one control switch at a time through a single table of
 * drop-downs that is rebound to another switch's parameters instead of being rebuilt. The
 * constructor makes the controls from the skin, open fills their lists, and poll asks the unit for
 * the value behind each bound control. Replies land in the received array, whose index is shared
 * by controlAt, indexOf and showReceived. A user edit is only sent; the table moves to another
 * switch when the unit's reply reports the new number.
 */
#include "footcontroller/dialogs/KpCsMidiDlg.h"

#include "controls/QvDropDownCtrl.h"
#include "controls/TrevControlManager.h"
#include "platform/AlertService.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
// Columns run type 0, channel 1, number 2, on value 3, off value 4. Those below numberColumn are
// picked from a menu, the others are typed.
constexpr int numberColumn = 2, maxLabels = 9;
constexpr juce::uint16 globalBlock = 1;
const juce::Rectangle<int> fixedPanel { 365, 316, 550, 300 };

// Channel, on value and off value can be off; type and number cannot.
bool isOffValueColumn (int column) noexcept { return column == 1 || column == 3 || column == 4; }
} // namespace

// The order matters: the panel must be placed before the widgets are read, because their positions
// are computed from it, and the controls must exist before selectControlSwitch can bind them and
// setFocusOrder can number them.
KpCsMidiDlg::KpCsMidiDlg (const KpDialogServices& s) : KpDialogFrame (s, "KpCsMidiDlg")
{
    setWantsKeyboardFocus (false);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    placePanel (fixedPanel);
    for (const juce::int16 block : { 1, 199, 200 })
        getWatchedBlocks().add (block);
    readFrameWidgets();
    readSkin();
    selectControlSwitch (0);
    setFocusOrder();
    setVisible (false);
}

KpCsMidiDlg::~KpCsMidiDlg()
{
    for (auto& cell : cells)
        cell.reset();
    ddControlSwitch.reset();
    ddEnable.reset();
    btnReset.reset();
    labels.clear();
}

// The first pass collects the shared looks and the reset button. The later passes build the
// drop-downs and labels from those looks, so their elements may stand before or after the look
// elements in the skin. Without the section the dialog has no controls, which is why the other
// methods test each one for null.
void KpCsMidiDlg::readSkin()
{
    auto* section = getSection();
    if (section == nullptr)
        return;
    // Skin positions count from the body's corner, not from the overlay's. With the fixed panel at
    // (365, 316) the body starts at (366, 343), so a position of "10,20" ends up at (376, 363).
    const auto inner = getInnerBounds().getPosition();
    DropDownProperties upper, table;
    LabelProperties labelLook;
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "btnReset")
        {
            PaintedButtonProperties p;
            VYXPaintedButton::readSkinSettings (services.skin, w, p);
            if (! p.loaded || (btnReset = VYXPaintedButton::createFromSettings (p)) == nullptr)
                continue;
            btnReset->setTopLeftPosition (inner + btnReset->getPosition());
            btnReset->setWantsKeyboardFocus (true);
            btnReset->addChangeListener (this);
            addAndMakeVisible (*btnReset);
        }
        else if (name == "dropdown_props")
            DropDownCtrl::readSkinSettings (services.skin, w, upper);
        else if (name == "dropdown_props_table")
            DropDownCtrl::readSkinSettings (services.skin, w, table);
        else if (name == "label_props_table")
            VYXLabelComponent::readSkinSettings (services.skin, w, labelLook);
    }

    for (auto* w : section->getChildWithTagNameIterator ("Widget-dd"))
    {
        auto d = QvDropDownCtrl::createFromSettings (upper);
        if (d == nullptr)
            continue;
        d->setBounds (juce::Rectangle<int> (upper.bounds.getWidth(), upper.bounds.getHeight())
                          .withPosition (inner + positionOf (w->getStringAttribute ("bounds"))));
        d->VYXEffectParam::setName (w->getStringAttribute ("label"));
        // Until a real parameter is bound, the control is neither polled nor able to send a
        // change.
        d->setParameterId (unbound);
        d->addChangeListener (this);
        addAndMakeVisible (*d);
        // Only these two names are kept. A drop-down with another name has no owner after this
        // iteration.
        const auto name = w->getStringAttribute ("name");
        if (name == "ddControlSwitch")
            ddControlSwitch = std::move (d);
        else if (name == "ddEnable")
            ddEnable = std::move (d);
    }

    for (auto* w : section->getChildWithTagNameIterator ("Widget-label"))
    {
        // Label elements after the ninth label are ignored.
        if ((int) labels.size() >= maxLabels)
            break;
        auto p = labelLook;
        const auto at = inner + positionOf (w->getStringAttribute ("bounds"));
        p.x = at.x;
        p.y = at.y;
        p.text = w->getStringAttribute ("label");
        auto label = VYXLabelComponent::createFromSettings (p);
        if (label == nullptr)
            continue;
        label->setText (p.text, juce::dontSendNotification);
        fitLabelWidthToText (*label);
        label->setWantsKeyboardFocus (false);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
        labels.push_back (std::move (label));
    }

    // Cells are filled in the order of the skin's elements, row by row: the first is row 0, column
    // 0 and the eighth (next = 7) is row 1, column 2. The skin must list them in that order, since
    // the position on screen plays no part in which parameter a cell gets. Elements beyond the
    // twentieth cell are ignored.
    size_t next = 0;
    for (auto* w : section->getChildWithTagNameIterator ("Widget-dd-table"))
    {
        if (next >= cells.size())
            break;
        auto d = QvDropDownCtrl::createFromSettings (table);
        if (d == nullptr)
            continue;
        d->setBounds (juce::Rectangle<int> (table.bounds.getWidth(), table.bounds.getHeight())
                          .withPosition (inner + positionOf (w->getStringAttribute ("bounds"))));
        d->setDisabledText ("--");
        d->setParameterId (unbound);
        d->addChangeListener (this);
        addAndMakeVisible (*d);
        cells[next++] = std::move (d);
    }
}

// Tab goes from the switch to the enable and then through the table row by row. Numbering starts
// at 1 because JUCE reads 0 as no explicit order.
void KpCsMidiDlg::setFocusOrder()
{
    if (ddControlSwitch != nullptr)
        ddControlSwitch->setExplicitFocusOrder (1);
    if (ddEnable != nullptr)
        ddEnable->setExplicitFocusOrder (2);
    int order = 3;
    for (auto& cell : cells)
        if (cell != nullptr)
            cell->setExplicitFocusOrder (order++);
}

// Returns null for a position outside the table as well as for a cell the skin did not supply.
QvDropDownCtrl* KpCsMidiDlg::getCell (int row, int column) const noexcept
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return nullptr;
    return cells[(size_t) (row * columns + column)].get();
}

// Maps an index of the received array to its control. Index 9, for example, is cell 9 - 2 = 7,
// thus row 1, column 2. The result may be null within the range too.
QvDropDownCtrl* KpCsMidiDlg::controlAt (int index) const
{
    if (index == 0)
        return ddControlSwitch.get();
    if (index == 1)
        return ddEnable.get();
    return index >= 2 && index < 2 + rows * columns ? cells[(size_t) (index - 2)].get() : nullptr;
}

// The inverse of controlAt. Empty places are skipped, so a null argument gives -1 instead of
// matching a missing control.
int KpCsMidiDlg::indexOf (const VYXEffectParam* control) const
{
    for (int i = 0; i < (int) received.size(); ++i)
        if (auto* d = controlAt (i); d != nullptr && static_cast<const VYXEffectParam*> (d) == control)
            return i;
    return -1;
}

//==============================================================================
// Opening and binding.

void KpCsMidiDlg::open (juce::uint8 model)
{
    // The lists are rebuilt at each opening, after the model byte is set. This clears what the
    // controls showed, and the replies to the following polls fill them again.
    setModelByte (model);
    restartPolling();
    firstPoll = true;
    setUpControls();
    showOverlay();
    // JUCE can give the focus only to a component that is on screen, so this has to follow
    // showOverlay.
    if (ddControlSwitch != nullptr && ddControlSwitch->isShowing())
        ddControlSwitch->grabKeyboardFocus();
    // Uses the switch number last reported, 0 before the first reply. A number above 5 leaves the
    // earlier binding in place.
    selectControlSwitch (juce::jmax (0, received[0].value));
}

void KpCsMidiDlg::fillChoices (QvDropDownCtrl& d, juce::uint16 parameter)
{
    juce::StringArray shortTexts, names;
    juce::Array<int> values, extras;
    d.closePicker();
    d.clearItems();
    // When no list can be built, the drop-down stays empty.
    if (services.controls != nullptr
        && services.controls->buildChoiceList (globalBlock, parameter, shortTexts, names, values, extras))
        d.setItemsFromArrays (shortTexts, names, std::vector<int> (values.begin(), values.end()),
                              std::vector<bool> ((size_t) values.size(), false), -1);
    d.setSelectedIndex (-1, false);
}

void KpCsMidiDlg::setUpControls()
{
    if (ddControlSwitch != nullptr)
    {
        ddControlSwitch->setBlockId (globalBlock);
        ddControlSwitch->setParameterId (editNumber);
        fillChoices (*ddControlSwitch, editNumber);
    }
    // The list made for the first switch serves all six, because selectControlSwitch changes the
    // parameter number and leaves the items alone.
    if (ddEnable != nullptr)
        fillChoices (*ddEnable, firstEnable);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            auto* d = getCell (r, c);
            if (d == nullptr)
                continue;
            if (c < numberColumn)
            {
                d->setEntryMode (0);
                d->setTooltip ("Click to show menu.");
            }
            else
            {
                // Entry mode 1 is the typed kind. The filter limits only length and characters, so
                // "999" or "1-2" can still be entered and is turned down later by dropDownValue.
                d->setEntryMode (1);
                if (c == numberColumn)
                {
                    d->setValueInputRestrictions (3, "0123456789");
                    d->setTooltip ("Click to enter value.");
                }
                else
                {
                    d->setValueInputRestrictions (3, "-0123456789");
                    d->setTooltip ("Click to enter a value of 0-127 or \"--\" for OFF.");
                }
            }
            // One list per column, taken from row 0 of switch 0: parameters 6986, 7010, 7034, 7058
            // and 7082 for columns 0 to 4.
            fillChoices (*d, cellParameter (0, 0, c));
        }
}

// Moves the enable and the table to another switch without asking the unit for anything itself;
// the next rounds of poll fetch the values. An invalid number keeps the old binding, so
// boundSwitch stays within 0..5.
void KpCsMidiDlg::selectControlSwitch (int cs)
{
    if (cs < 0 || cs >= switches)
        return;
    boundSwitch = cs;
    if (ddEnable != nullptr)
    {
        ddEnable->setBlockId (globalBlock);
        // Switch 5 gets enable 6984, just below the switch number's own 6985.
        ddEnable->setParameterId ((juce::uint16) (firstEnable + cs));
        ddEnable->getRequestTracker (0).clear();
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (auto* d = getCell (r, c))
            {
                d->setBlockId (globalBlock);
                // The last cell (switch 5, row 3, column 4) gets 6986 + 96 + 20 + 3 = 7105, which
                // is lastCell.
                d->setParameterId (cellParameter (cs, r, c));
                // Drops the mark of a request made for the previous switch. Its reply carries the
                // old parameter number, matches no control any more and so could not clear the
                // mark.
                d->getRequestTracker (0).clear();
            }
    getWatchedBlocks().resetAll();
}

//==============================================================================
// The poll and the replies.

void KpCsMidiDlg::poll()
{
    // The tracker is set with each request and cleared by the matching reply in
    // onParameterInteger.
    const auto ask = [this] (QvDropDownCtrl& d) {
        if (d.getParameterId() == unbound)
            return;
        requestParameterValue (d.getBlockId(), d.getParameterId());
        d.getRequestTracker (0).set();
    };
    // The first round after an opening asks for the switch number without consulting the gate,
    // because the rest of the table depends on it.
    if (ddControlSwitch != nullptr && (firstPoll || mayRequest (*ddControlSwitch)))
    {
        firstPoll = false;
        ask (*ddControlSwitch);
    }
    for (int i = 1; i < (int) received.size(); ++i)
        if (auto* d = controlAt (i); d != nullptr && mayRequest (*d))
            ask (*d);
    finishRound();
}

// Replies are matched by parameter number against the present bindings, so a late reply for a
// switch the table has left is dropped here and cannot appear in the wrong row.
void KpCsMidiDlg::onParameterInteger (const ParamValue& v)
{
    int index = -1;
    for (int i = 0; i < (int) received.size() && index < 0; ++i)
        if (auto* d = controlAt (i); d != nullptr && d->getParameterId() == v.parameterId)
            index = i;
    if (index < 0)
        return;
    auto& r = received[(size_t) index];
    // The old value must be saved before it is overwritten, as the test for a changed switch below
    // compares the two.
    r.previous = r.value;
    r.value = v.intValue;
    ++r.replies;
    controlAt (index)->getRequestTracker (0).clear();
    showReceived (index);

    if (index == 0)
    {
        // The first reply counts even without a change: value starts at 0, so a unit on switch 0
        // would otherwise look unchanged. Later replies rebind only on a change, which spares the
        // pending requests from being cleared at each poll.
        if (r.replies == 1 || r.value != r.previous)
            selectControlSwitch (r.value);
    }
    else if (index >= 2 && (index - 2) % columns == 0)
        applyType ((index - 2) / columns, r.value);
}

void KpCsMidiDlg::showReceived (int index)
{
    auto* d = controlAt (index);
    const int value = received[(size_t) index].value;
    // The switch and the enable get column -1, so they are never treated as off.
    const int column = index >= 2 ? (index - 2) % columns : -1;
    // For these columns 127 is still shown as a value, while 128 and 255 both show "--".
    if (isOffValueColumn (column) && value >= offAt)
    {
        d->selectItemByName ("--");
        // A list without an entry of that name still reads as off.
        if (d->getEntryMode() == 0 && d->getShownIndex() < 0)
            d->setDisplayText ("--");
    }
    else
        d->selectValue (value, false);
}

// Starts at column 1 because the type cell must stay usable, or a row of type 0 could not be given
// another type. Type 2 leaves channel, on value and off value enabled.
void KpCsMidiDlg::applyType (int row, int type)
{
    for (int c = 1; c < columns; ++c)
        if (auto* d = getCell (row, c))
            d->setEnabled (type != 0 && ! (type == 2 && c == numberColumn));
}

//==============================================================================
// Edits.

bool KpCsMidiDlg::isCloseRefused()
{
    for (int i = 0; i < (int) received.size(); ++i)
        if (auto* d = controlAt (i); d != nullptr && d->isReadoutBeingEdited())
            return true;
    return false;
}

// Compares as ChangeBroadcaster pointers, since a base part of the control may lie at another
// address than the control itself.
VYXEffectParam* KpCsMidiDlg::controlOf (juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < (int) received.size(); ++i)
        if (auto* d = controlAt (i); d != nullptr && static_cast<juce::ChangeBroadcaster*> (d) == source)
            return d;
    return nullptr;
}

// Replaces the value only for typed cells. For menu cells, the switch and the enable it returns
// true at once, and the value the frame derived from the control is sent.
bool KpCsMidiDlg::dropDownValue (VYXEffectParam& control, float& value)
{
    auto* d = dynamic_cast<QvDropDownCtrl*> (&control);
    const int index = indexOf (&control);
    if (d == nullptr || d->getEntryMode() == 0 || index < 2)
        return true;
    const auto text = d->getEnteredText().trim();
    const int column = (index - 2) % columns;
    // The number cell has no off state, so a dash typed there falls through and is refused.
    if (column != numberColumn && (text == "--" || text == "-"))
    {
        value = -1.0f;
        return true;
    }
    // "0", "64" and "127" pass, "007" is sent as 7, and an empty text, "128" or "1-2" is refused.
    if (text.isNotEmpty() && text.containsOnly ("0123456789") && text.getIntValue() <= 127)
    {
        value = (float) text.getIntValue();
        return true;
    }
    // Not a value the unit takes: show what it holds again.
    showReceived (index);
    // False stops sendControlChange before it sets anything.
    return false;
}

void KpCsMidiDlg::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The button is not among the controls that controlOf knows, so it is handled before the frame
    // sees the message. Its change codes other than a click are swallowed.
    if (btnReset != nullptr && source == static_cast<juce::ChangeBroadcaster*> (btnReset.get()))
    {
        if (btnReset->getChangeCode() == VYXPaintedButton::clickCode)
            resetCommands();
        return;
    }
    KpDialogFrame::changeListenerCallback (source);
}

void KpCsMidiDlg::resetCommands()
{
    if (ddControlSwitch == nullptr)
        return;
    // The switch the table is bound to, which is what the reset writes: a
    // value the unit sent above 5 was not followed.
    const auto message = "Reset all the commands for CS" + juce::String (boundSwitch + 1) + " External MIDI?";
    // The answer is the index of the pressed button: 0 is "OK", and any other result leaves the
    // unit untouched.
    if (platform::AlertService::get().askTitled (platform::AlertService::Icon::warning, "TQ5-Edit", message,
                                                 { "OK", "Cancel" })
        != 0)
        return;
    constexpr juce::uint32 resetCommand = 15;
    // One message goes to the enable and one to each cell, up to 21, all with coalescing off.
    // Cells disabled by their row's type are reset as well. The shown values are not changed here;
    // they follow with later replies.
    if (ddEnable != nullptr && ddEnable->getParameterId() != unbound)
        setParameter ({ globalBlock, ddEnable->getParameterId(), resetCommand, 0.0f }, false, nullptr);
    for (auto& cell : cells)
        if (cell != nullptr && cell->getParameterId() != unbound)
            setParameter ({ globalBlock, cell->getParameterId(), resetCommand, 0.0f }, false, nullptr);
}
