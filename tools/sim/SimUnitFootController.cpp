/*
 * Handles the parameters that belong to the foot controller, with SimFootController::classify()
 * deciding what each id is. definitionOf() builds the definition for such an id on demand, and
 * answerFootControllerCommand() steps in on sets that need their own rules, returning false to
 * leave the others to its caller. Text replies are put together from character codes held as
 * parameter values. The methods that act for the front panel write through
 * frontPanelSetParameter(), one value at a time.
 */
#include "sim/SimulatedUnit.h"

#include "sim/SimFootController.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <cmath>

/*  The foot controller: blocks 199 (layouts) and 200 (per-preset switches,
    kept with the preset) and the controllers' settings of block 1. Their
    values are plain parameter values; what is the foot controller's own is
    which ids exist, what each holds (a function's list follows its
    switch's category), the texts read back as one, and the display texts.
*/
namespace sim
{
using namespace unit;
using Kind = SimKpItem::Kind;

namespace
{
bool isSet (juce::uint32 command) noexcept
{
    // Relies on the command codes from TREV_SET_PARAM_VALUE to TREV_SET_PARAM_16 being one
    // unbroken run of sets.
    return (command >= TREV_SET_PARAM_VALUE && command <= TREV_SET_PARAM_16) || command == TREV_SET_PARAM_NORMALISED;
}

/** A text cut or padded with blanks to width. */
juce::String fitted (const juce::String& text, int width)
{
    return text.substring (0, width).paddedRight (' ', width);
}
} // namespace

const SimParameterDefinition* SimulatedUnit::definitionOf (int blockId, int parameterId) const
{
    const auto item = SimFootController::classify (blockId, parameterId);
    if (item.kind == Kind::notMine)
        return findDefinition (blockId, parameterId);
    if (item.kind == Kind::none)
        return nullptr;
    int category = 0;
    // The list a function chooses from depends on another parameter, so its definition is built
    // from the category as it stands now and is out of date once that changes.
    if (item.kind == Kind::function)
        category = (int) valueOf (blockId, channelOf (blockId), SimFootController::categoryIdOf (blockId, item));
    // The result points into kpDefinition, which the next call for a foot controller id replaces.
    // Callers must finish with one definition before they ask for another, and calls must not
    // overlap, although the method is const.
    kpDefinition = std::make_unique<SimParameterDefinition> (
        SimFootController::definitionOf (item, parameterId, category, firmwareFrom (5, 4)));
    return kpDefinition.get();
}

bool SimulatedUnit::answerFootControllerCommand (CommandExchange& x)
{
    const auto item = SimFootController::classify (x.block, x.parameter);
    // True means the command is finished here, with the reply decided; false leaves it to the
    // caller.
    if (item.kind == Kind::notMine || item.kind == Kind::none || ! isSet (x.q.command))
        return false;
    if (SimFootController::isReadOnly (item))
    {
        x.refuse (RESULT_BAD_ARGUMENT, "the unit reports this value; it is not set");
        return true;
    }
    if ((item.kind == Kind::csChannel || item.kind == Kind::csNumber || item.kind == Kind::csValue)
        && x.q.command == TREV_SET_PARAM_VALUE)
    {
        // A channel, on or off value of -1 turns it off (128); the number
        // has no off. Anything else outside the range is refused.
        const auto given = bitsFloat (x.q.value);
        // For a channel, -1 means off and the whole numbers 1 to 16 pass, while 0, 2.5 and 17 are
        // refused. A -1 for the number is not off, so it fails the range test. NaN is refused too,
        // as it never equals its own floor.
        const bool off = given == -1.0f && item.kind != Kind::csNumber;
        const float top = item.kind == Kind::csChannel ? 16.0f : 127.0f;
        const float bottom = item.kind == Kind::csChannel ? 1.0f : 0.0f;
        if (! off && (given != std::floor (given) || given < bottom || given > top))
        {
            x.refuse (RESULT_BAD_ARGUMENT, "a MIDI value of the control switch outside its range");
            return true;
        }
        if (off)
        {
            // Finished here because the value to store is csOff and not the -1 that was sent.
            storeEditedValue (x, *definitionOf (x.block, x.parameter), (float) SimFootController::csOff, "set off: ");
            return true;
        }
        return false;
    }
    if (item.kind == Kind::showCount && x.q.command == TREV_SET_PARAM_VALUE)
    {
        const auto count = bitsFloat (x.q.value);
        // Exact comparison works because small whole numbers have exact float values. An accepted
        // count falls through to the false at the end.
        if (count != 3.0f && count != 6.0f && count != 9.0f && count != 12.0f)
        {
            x.refuse (RESULT_BAD_ARGUMENT, "a controller shows 3, 6, 9 or 12 switches");
            return true;
        }
    }
    return false;
}

juce::String SimulatedUnit::kpRunText (int blockId, int firstId, int length) const
{
    juce::String text;
    const int channel = channelOf (blockId);
    for (int c = 0; c < length; ++c)
    {
        const auto code = (int) valueOf (blockId, channel, firstId + c);
        // The first code of 0 or below ends the text, so whatever the run holds after it is
        // ignored; codes above 255 are read as 255.
        if (code <= 0)
            break;
        text += juce::String::charToString ((juce::juce_wchar) juce::jlimit (1, 255, code));
    }
    return text;
}

juce::String SimulatedUnit::kpLcdText (int footswitch) const
{
    // The switch of the layout that 5602 names: tap text, then hold text,
    // each the custom text when its display choice is "Custom", else the
    // function's name.
    const int layout = juce::jlimit (0, SimFootController::layouts - 1,
                                     (int) valueOf (ID_FOOTCONTROLLER, 0, SimFootController::lcdLayoutId));
    // The stored layout is clamped above, but footswitch is not: it must be below switches, or f
    // would name a switch of another layout.
    const int f = SimFootController::switches * layout + footswitch;
    juce::String text;
    for (const bool hold : { false, true })
    {
        // The hold settings repeat the tap settings 972 ids higher, with category, function and
        // display 108 apart. For f = 3 the tap ids are 3, 111 and 219, the hold ids 975, 1083 and
        // 1191.
        const int base = hold ? 972 : 0;
        const auto category = (int) valueOf (ID_FOOTCONTROLLER, 0, base + f);
        const auto function = (int) valueOf (ID_FOOTCONTROLLER, 0, base + 108 + f);
        const auto display = (int) valueOf (ID_FOOTCONTROLLER, 0, base + 216 + f);
        juce::String half;
        if (display == SimFootController::customDisplayChoice)
            half = kpRunText (ID_FOOTCONTROLLER, (hold ? 3429 : 2241) + SimFootController::customLength * f,
                              SimFootController::customLength);
        else
        {
            const auto names = SimFootController::functionNames (category);
            // A function number beyond the category's list leaves the half empty, so it shows as
            // blanks instead of reading past the end.
            if (function >= 0 && function < (int) names.size())
                half = names[(size_t) function];
        }
        // Both halves have a fixed width, so the hold text starts at the same column however short
        // the tap text is.
        text << fitted (half, SimFootController::lcdHalf);
    }
    return text;
}

void SimulatedUnit::replyWithFootControllerText (CommandExchange& x) const
{
    if (x.q.command != TREV_GET_PARAM_TEXT || (x.block != ID_FOOTCONTROLLER && x.block != ID_PRESET_KP))
        return;
    int length = 0;
    // Just the first id of a run answers with its text; an id further along has a different run
    // start and fails this test.
    if (SimFootController::textRunStart (x.block, x.parameter, length) == x.parameter)
        setPayloadText (x.r, kpRunText (x.block, x.parameter, length));
    else if (const auto item = SimFootController::classify (x.block, x.parameter);
             x.block == ID_FOOTCONTROLLER && item.kind == Kind::lcdText)
        setPayloadText (x.r, kpLcdText (item.sw), 2 * SimFootController::lcdHalf);
}

void SimulatedUnit::frontPanelSetKpText (int blockId, int firstId, const juce::String& text)
{
    int length = 0;
    {
        // The lock covers the check alone and is released at the end of this scope, so the
        // characters below are written as separate steps, not as one locked change.
        const std::lock_guard<std::mutex> lock (stateLock);
        if (SimFootController::textRunStart (blockId, firstId, length) != firstId)
            return;
    }
    // Writes the whole run: the zeros after the text wipe what a longer earlier text left behind,
    // and characters beyond the run's length are dropped.
    for (int c = 0; c < length; ++c)
        frontPanelSetParameter (blockId, firstId + c, c < text.length() ? (float) (int) text[c] : 0.0f);
}

void SimulatedUnit::frontPanelSetEzMode (bool on, int controller, int layout, int view, int footswitch)
{
    frontPanelSetParameter (ID_FOOTCONTROLLER, SimFootController::ezControllerId, (float) controller);
    frontPanelSetParameter (ID_FOOTCONTROLLER, SimFootController::ezLayoutId, (float) layout);
    frontPanelSetParameter (ID_FOOTCONTROLLER, SimFootController::ezViewId, (float) view);
    frontPanelSetParameter (ID_FOOTCONTROLLER, SimFootController::ezSwitchId, (float) footswitch);
    // The mode is written last, so the controller, layout, view and switch are already in place
    // when it turns on.
    frontPanelSetParameter (ID_FOOTCONTROLLER, SimFootController::ezModeId, on ? 1.0f : 0.0f);
}

void SimulatedUnit::setKpControllers (const std::vector<int>& versions)
{
    int connected = 0;
    for (int n = 0; n < SimFootController::controllers; ++n)
    {
        // Version 0 means not connected. Controllers the list does not reach get 0, which clears
        // earlier ones, a negative entry becomes 0 as well, and entries beyond the last controller
        // are ignored.
        const int version = n < (int) versions.size() ? juce::jlimit (0, 0x7FFF, versions[(size_t) n]) : 0;
        connected += version != 0 ? 1 : 0;
        frontPanelSetParameter (ID_FOOTCONTROLLER, SimFootController::versionId + n, (float) version);
    }
    frontPanelSetParameter (ID_FOOTCONTROLLER, SimFootController::controllerCountId, (float) connected);
}
} // namespace sim
