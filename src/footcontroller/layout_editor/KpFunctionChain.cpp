/*
 * Fills one switch function's drop-downs from the values in the record, and turns the user's
 * changes on them into set, step and reset commands. bind gives the drop-downs the ids that later
 * sends read back. The update methods are the inward path: a fresh category or function refills
 * the dependent lists, other values only move a selection, and a block choice also refits the
 * channel lists. handleChange is the outward path; it sends without writing to the record, so the
 * record still decides what is selected at the next update. Each refill also stores the ranges
 * that typed values are checked against.
 */
#include "footcontroller/layout_editor/KpFunctionChain.h"

#include "controls/TrevControlManager.h"
#include "device/state/manager/TQ5KpFunctionCatalogue.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
constexpr int commandSet = 9, commandReset = 15;
constexpr int presetCategory = 2, blockCategory = 4, perPresetCategory = 9;

// The blocks a category-4 function acts on, by block value, in the order of
// the catalogue's names.
constexpr int assignableBlocks[KpFunctionChain::assignableBlockCount] = {
    58, 62, 78, 79, 46, 47, 2, 70, 71, 118, 119, 122, 123, 186, 187, 182, 183, 114, 115, 116, 117,
    82, 83, 98, 99, 146, 147, 50, 51, 37, 38, 166, 138, 126, 127, 128, 129, 154, 74, 191, 192, 42,
    43, 54, 55, 90, 91, 110, 178, 162, 163, 66, 150, 86, 87, 130, 158, 106, 107, 102, 103, 94, 95,
};

/** "01", "02", .. padded to the digits of count, each followed by two blanks. */
juce::String numbering (int number, int count)
{
    // With a count of 12, number 3 becomes "03" and two blanks; with a count of 9 it stays "3" and
    // two blanks.
    return juce::String (number).paddedLeft ('0', juce::String (juce::jmax (1, count)).length()) + "  ";
}

/** Value j of the function takes the unit's presets. */
bool takesPresets (int category, int function, int j) noexcept
{
    if (category != presetCategory)
        return false;
    // These values are listed by the unit's preset names instead of the catalogue's, and keep the
    // descriptor's range.
    return (function == 0 && j == 0) || (function == 2 && j < 2) || (function == 4 && (j == 2 || j == 3));
}

/** Value j of the function picks a preset within the bank. */
bool takesBankPlace (int category, int function, int j) noexcept
{
    // fillFunctionChoices cuts these values to the bank size, which is why a new bank size has to
    // refill them.
    return category == presetCategory && ((function == 1 && j == 0) || (function == 3 && j < 2));
}
} // namespace

//==============================================================================
std::unique_ptr<KpFunctionDropDown> KpFunctionDropDown::createFromSettings (const DropDownProperties& p)
{
    auto dropDown = std::make_unique<KpFunctionDropDown>();
    dropDown->layOut (p);
    return dropDown;
}

void KpFunctionDropDown::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (isEnabled() && isWheelEnabled() && wheel.deltaY != 0.0f)
    {
        // A zero delta was excluded above, so the <= of the reversed case never counts a still
        // wheel as a step up.
        const bool up = isWheelReversed() ? wheel.deltaY <= 0.0f : wheel.deltaY > 0.0f;
        broadcastChange (stepChangeCode (up), false, 0);
        // Returning here keeps the base class from handling the same wheel movement a second time.
        return;
    }
    QvDropDownCtrl::mouseWheelMove (e, wheel);
}

//==============================================================================
KpFunctionChain::KpFunctionChain (const Sources& s, const Controls& c, const KpFunctionMirror& r, const KpPolledValue& bank)
    : sources (s), controls (c), record (r), bankSize (bank)
{
}

// Changes ids only. The lists, the stored value ranges and the remembered category list id stay as
// they were until the fill methods run again.
void KpFunctionChain::bind (const Binding& b)
{
    binding = b;
    const auto point = [&b] (QvDropDownCtrl* dd, int id) {
        if (dd == nullptr)
            return;
        dd->setBlockId ((juce::uint16) b.block);
        dd->setParameterId ((juce::uint16) id);
    };
    point (controls.category, b.category);
    point (controls.function, b.function);
    point (controls.display, b.display);
    point (controls.custom, b.custom);
    for (int j = 0; j < valueCount; ++j)
        point (controls.values[(size_t) j], b.firstValue + j);
}

const KpFunctionTable* KpFunctionChain::catalogue (int category) const
{
    // Without a unit there is no firmware to choose the catalogue by.
    auto* dm = sources.deviceManager;
    // Also keeps a category outside the catalogue away from the device manager. The result may be
    // null, so each caller tests it before use.
    if (dm == nullptr || ! dm->isConnected() || category < 0 || category >= kpFunctionCategoryCount)
        return nullptr;
    return dm->getKpFunctionCategory (category);
}

// Null stands both for an index out of range and for a drop-down the owner did not supply.
QvDropDownCtrl* KpFunctionChain::getValueDropDown (int j) const
{
    return j >= 0 && j < valueCount ? controls.values[(size_t) j] : nullptr;
}

bool KpFunctionChain::isValueShown (int j) const
{
    auto* dd = getValueDropDown (j);
    // isVisible is the drop-down's own flag, which updateFunctionChoice sets from the caption; a
    // hidden parent does not change it.
    return dd != nullptr && dd->isVisible();
}

//==============================================================================
bool KpFunctionChain::fillCategories (int parameterId)
{
    // Remembered before the list is tried, so that updateCategoryChoice can try again with this id
    // after a failure.
    categoryListId = parameterId;
    auto* dd = controls.category;
    if (dd == nullptr || sources.controls == nullptr)
        return false;
    juce::StringArray shortTexts, names;
    juce::Array<int> values, extras;
    // On failure the drop-down is left untouched, so its item count stays 0 if it was never
    // filled, which is the sign for a later retry.
    if (! sources.controls->buildChoiceList ((juce::uint16) binding.block, (juce::uint16) parameterId, shortTexts, names,
                                             values, extras)
        || names.isEmpty())
        return false;
    dd->setEntryMode (0);
    // Filling closes a picker open on the list and ends picker mode.
    dd->setPickerAndItemsFromArrays (nullptr, shortTexts, names, values, extras, -1);
    dd->selectValue (record.category.getValue(), false);
    return true;
}

// Entry i stands for the value first + i. A blank name is dropped without shifting the values
// after it: the names "A", "" and "C" with first 1 and count 3 give item 1 with value 1 and item 2
// with value 3.
void KpFunctionChain::fillChoiceDropDown (QvDropDownCtrl& dd, const juce::StringArray& names, int count, int first,
                                          int selected)
{
    dd.clearItems();
    if (names.isEmpty() || count <= 0)
    {
        dd.setPickerAndItemsFromArrays (nullptr, {}, {}, {}, {}, -1);
        // A non-zero entry mode makes functionChoiceChanged read the typed text instead of the
        // requested value.
        dd.setEntryMode (1);
        dd.setTooltip ("Double-click to enter value.");
        dd.selectValue (selected, false);
        return;
    }
    juce::StringArray shown, shortTexts;
    juce::Array<int> values;
    for (int i = 0; i < count && i < names.size(); ++i)
        if (names[i].isNotEmpty())
        {
            shown.add (names[i]);
            values.add (first + i);
        }
    // Numbered in a second pass because the padding depends on how many names were kept.
    for (int k = 0; k < shown.size(); ++k)
        shortTexts.add (numbering (k + 1, shown.size()));
    dd.setEntryMode (0);
    dd.setPickerAndItemsFromArrays (nullptr, shortTexts, shown, values, {}, -1);
    dd.setTooltip ("Click to show menu.");
    dd.selectValue (selected, false);
}

void KpFunctionChain::fillPresetChoices (QvDropDownCtrl& dd, int selected)
{
    juce::StringArray names, numbers;
    if (sources.deviceManager != nullptr)
        sources.deviceManager->getPresetNames (names, false);
    const int offset = sources.displayOffset ? sources.displayOffset() : 0;
    juce::Array<int> values;
    for (int i = 0; i < names.size(); ++i)
    {
        // Only the number shown is shifted by the offset; the value stays the zero-based index.
        // With offset 1 and 128 presets, the first entry reads "001" and has value 0. Blank preset
        // names keep their place here.
        numbers.add (juce::String (offset + i).paddedLeft ('0', juce::String (names.size()).length()) + "  ");
        values.add (i);
    }
    dd.setEntryMode (0);
    dd.setPickerAndItemsFromArrays (sources.picker, numbers, names, values, {}, -1);
    dd.setTooltip ("Click to show menu.");
    dd.selectValue (selected, false);
}

// Rebuilds the function, display and value lists from the record's current category and function.
// Without a catalogue table nothing changes, not even the refresh flag.
void KpFunctionChain::fillFunctionChoices()
{
    const int c = record.category.getValue(), f = record.function.getValue();
    const auto* table = catalogue (c);
    if (table == nullptr)
        return;
    if (controls.function != nullptr)
        fillChoiceDropDown (*controls.function, table->functionNames, table->getFunctionCount(), 0, f);
    // A function number outside the table refills the function list alone, since there is no entry
    // to describe the display and the values.
    if (f >= 0 && f < table->getFunctionCount())
    {
        const auto& entry = table->functions[(size_t) f];
        if (controls.display != nullptr)
            fillChoiceDropDown (*controls.display, entry.displayNames, entry.getDisplayCount(), 0, record.display.getValue());
        for (int i = 0; i < juce::jmin (valueCount, entry.getValueCount()); ++i)
        {
            const auto& d = entry.values[(size_t) i];
            const int v = record.params[(size_t) i].getValue();
            // Stored even when the drop-down is absent, and before the preset branch, which leaves
            // it as it is.
            valueRanges[(size_t) i] = { true, d.minimum, d.maximum };
            auto* dd = controls.values[(size_t) i];
            if (dd == nullptr)
                continue;
            if (takesPresets (c, f, i))
            {
                fillPresetChoices (*dd, v);
                continue;
            }
            int maximum = d.maximum;
            // With minimum 0, a bank size of 4 and 5 names, the maximum becomes 3 and the list
            // gets 4 entries. A bank size of 8 stops at the 5 names.
            if (takesBankPlace (c, f, i))
                maximum = d.minimum - 1 + juce::jmin (bankSize.getValue(), d.names.size());
            valueRanges[(size_t) i].maximum = maximum;
            fillChoiceDropDown (*dd, d.names, maximum - d.minimum + 1, d.minimum, v);
        }
    }
    if (sources.refreshAll != nullptr)
        *sources.refreshAll = true;
}

//==============================================================================
void KpFunctionChain::updateCategoryChoice()
{
    // Shown before the unit's definitions were read, the list is filled now.
    if (controls.category != nullptr && controls.category->getItemCount() == 0 && categoryListId >= 0)
        fillCategories (categoryListId);
    if (controls.category != nullptr)
        controls.category->selectValue (record.category.getValue(), false);
    // Refilling is kept for a fresh category; otherwise only the selection above moves.
    if (record.category.isFresh())
        fillFunctionChoices();
}

void KpFunctionChain::updateFunctionChoice (bool bankSizeFresh)
{
    const int c = record.category.getValue(), f = record.function.getValue();
    if (controls.function != nullptr)
        controls.function->selectValue (f, false);
    if (record.function.isFresh() || bankSizeFresh)
        fillFunctionChoices();
    auto* dm = sources.deviceManager;
    for (int j = 0; j < valueCount; ++j)
    {
        // Stays empty without a connected unit, which hides all the value drop-downs.
        juce::String caption;
        if (dm != nullptr && dm->isConnected())
            dm->getKpFunctionLabel (c, f, j, caption);
        if (auto* dd = controls.values[(size_t) j])
        {
            dd->setVisible (caption.isNotEmpty());
            // The qualified calls mean the parameter's name, as juce::Component has a getName and
            // setName of its own. A hidden drop-down keeps its last name.
            if (caption.isNotEmpty() && caption != dd->VYXEffectParam::getName())
                dd->VYXEffectParam::setName (caption);
        }
    }
    if (auto* edit = controls.perPresetEdit)
        edit->setVisible (c == perPresetCategory);
}

void KpFunctionChain::updateDisplayChoice()
{
    auto* dd = controls.display;
    if (dd == nullptr)
        return;
    // Must come before the test below, which looks at the item now shown.
    dd->selectValue (record.display.getValue(), false);
    const auto* shown = dd->getItem (dd->getShownIndex());
    // Recognised by name, so the entry may stand at any index of a function's display list. No
    // shown item counts as not custom.
    const bool custom = shown != nullptr && shown->name == "Custom";
    if (auto* text = controls.custom)
    {
        text->setEnabled (custom);
        text->setTooltip (custom ? juce::String() : juce::String ("To use custom display text, set Mini-Display Label to \"Custom\"."));
    }
}

void KpFunctionChain::showCustomText()
{
    if (controls.custom != nullptr)
        controls.custom->selectItemByName (record.custom.getText());
}

void KpFunctionChain::updateValueChoice (int j)
{
    // In this category value 0 is the block acted on, so its arrival changes which channels the
    // other values can take.
    if (record.category.getValue() == blockCategory)
        limitChannelChoices (j);
    if (auto* dd = getValueDropDown (j))
        dd->selectValue (record.params[(size_t) j].getValue(), false);
}

// Value 0 gives block 58 and value 62 gives block 95.
int KpFunctionChain::assignableBlockId (int value) noexcept
{
    return value >= 0 && value < assignableBlockCount ? assignableBlocks[value] : -1;
}

// Shortens the channel lists to what the block chosen in value 0 offers. fillFunctionChoices puts
// the full descriptor lists and ranges back, so this has to run again after a refill.
void KpFunctionChain::limitChannelChoices (int j)
{
    const int v = record.params[0].getValue();
    if (record.category.getValue() != blockCategory || j != 0 || v < 0 || v >= assignableBlockCount)
        return;
    const int type = effectTypeOfBlock (assignableBlockId (v));
    // An unknown type counts as no channels, which turns the lists limited to this count into
    // typed entry.
    const int channels = type > 0 ? juce::jmax (0, channelCountOfType (type)) : 0;
    const auto* table = catalogue (blockCategory);
    const int f = record.function.getValue();
    if (table == nullptr || f < 0 || f >= table->getFunctionCount())
        return;
    const auto& entry = table->functions[(size_t) f];
    const auto limit = [&] (int i, int count) {
        auto* dd = getValueDropDown (i);
        if (dd == nullptr || i >= entry.getValueCount())
            return;
        const auto& d = entry.values[(size_t) i];
        // With minimum 0 and 4 channels the range is 0 to 3. A count of 0 keeps the descriptor's
        // full range for the typed entry.
        valueRanges[(size_t) i] = { true, d.minimum, count > 0 ? d.minimum + count - 1 : d.maximum };
        fillChoiceDropDown (*dd, d.names, count, d.minimum, record.params[(size_t) i].getValue());
    };
    if (f == 1)
        limit (1, channels);
    else if (f == 2)
    {
        limit (1, channels);
        limit (2, channels);
    }
    else if (f == 3)
    {
        limit (3, channels);
        // One entry fewer than the channels, but at least one: 4 channels give 3 entries, and 1 or
        // 0 channels give 1.
        limit (4, juce::jmax (1, channels - 1));
    }
}

//==============================================================================
const KpPolledValue* KpFunctionChain::recordItemOf (const QvDropDownCtrl& dd) const
{
    if (&dd == controls.category)
        return &record.category;
    if (&dd == controls.function)
        return &record.function;
    if (&dd == controls.display)
        return &record.display;
    for (int j = 0; j < valueCount; ++j)
        if (&dd == controls.values[(size_t) j])
            return &record.params[(size_t) j];
    // The custom text drop-down ends here too, as its record item holds text and not a number to
    // select.
    return nullptr;
}

bool KpFunctionChain::readWholeNumber (const juce::String& text, int& value)
{
    const auto t = text.trim();
    const auto digits = t.startsWithChar ('-') || t.startsWithChar ('+') ? t.substring (1) : t;
    // Nine digits at most keep the result inside a 32-bit int. One sign is removed, so "--5"
    // fails, as do "1.5" and empty text; value is then left unchanged.
    if (digits.isEmpty() || digits.length() > 9 || ! digits.containsOnly ("0123456789"))
        return false;
    value = t.getIntValue();
    return true;
}

bool KpFunctionChain::sendStepOrReset (VYXEffectParam& control, int code, const std::function<void (const ParamChange&, bool)>& send)
{
    int command = 0;
    // Codes 6 and 7 map crosswise to commands 12 and 11, so the command cannot be had by adding a
    // fixed offset to the code.
    switch (code)
    {
        case 5: command = 10; break;
        case 6: command = 12; break;
        case 7: command = 11; break;
        case 8: command = 13; break;
        case 9: command = commandReset; break;
        default: return false;
    }
    if (send)
        send ({ control.getBlockId(), control.getParameterId(), command, 0.0f }, command != commandReset);
    // True means the code was recognised, even if there was no sender to pass it to.
    return true;
}

bool KpFunctionChain::handleChange (juce::ChangeBroadcaster* source)
{
    QvDropDownCtrl* dd = nullptr;
    // The cast gives the address of the drop-down's broadcaster base, the one the message carries
    // as its source.
    for (auto* c : { controls.category, controls.function, controls.display, controls.custom })
        if (c != nullptr && source == static_cast<juce::ChangeBroadcaster*> (c))
            dd = c;
    for (auto* c : controls.values)
        if (c != nullptr && source == static_cast<juce::ChangeBroadcaster*> (c))
            dd = c;
    if (dd == nullptr)
        return false;
    const int code = dd->getChangeCode();
    if (code == VYXPaintedDropDown::requestCode)
        functionChoiceChanged (*dd);
    else
        sendStepOrReset (*dd, code, sources.send);
    // The source belongs to the chain, so the message counts as handled even when its code led to
    // no command.
    return true;
}

void KpFunctionChain::functionChoiceChanged (QvDropDownCtrl& dd)
{
    // Taken first because this text is not a number and goes out character by character.
    if (&dd == controls.custom)
        return sendCustomText (dd.getEnteredText(), binding.custom);
    int value = 0;
    if (dd.getEntryMode() != 0)
    {
        // A typed value goes only as a whole number its value can take.
        const auto* item = recordItemOf (dd);
        // Stays -1 for category, function and display, whose typed entry then needs only to be a
        // whole number.
        int j = -1;
        for (int i = 0; i < valueCount; ++i)
            if (&dd == controls.values[(size_t) i])
                j = i;
        const bool number = readWholeNumber (dd.getEnteredText(), value);
        // A value whose range was never stored accepts any whole number. With a stored range of 0
        // to 3, a typed 4 is refused.
        const bool inRange = j < 0 || ! valueRanges[(size_t) j].known
                             || (value >= valueRanges[(size_t) j].minimum && value <= valueRanges[(size_t) j].maximum);
        if (! number || ! inRange)
        {
            if (item != nullptr)
                dd.selectValue (item->getValue(), false);
            return;
        }
    }
    else
        value = dd.getRequestedValue();
    if (sources.send)
        sources.send ({ dd.getBlockId(), dd.getParameterId(), commandSet, (float) value }, true);
}

// Sends one set per character id, with the character code as the value. A function bound without a
// custom text id sends nothing.
void KpFunctionChain::sendCustomText (const juce::String& text, int firstId)
{
    if (! sources.send || firstId < 0)
        return;
    // Ten characters at most: the eleventh place keeps the terminating 0.
    const auto trimmed = text.trim().substring (0, customMaxCharacters);
    for (int i = 0; i < customLength; ++i)
    {
        // Unused places are sent as 0, which clears what a longer text left there: "AB" goes out
        // as 65, 66 and nine zeros.
        const float code = i < trimmed.length() ? (float) (int) trimmed[i] : 0.0f;
        sources.send ({ (juce::uint16) binding.block, (juce::uint16) (firstId + i), commandSet, code }, false);
    }
}
