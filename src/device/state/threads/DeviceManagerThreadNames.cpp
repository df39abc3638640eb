// The definition and name jobs of DeviceManagerThread: every parameter
// definition with its value strings (jobs 2 and 3), the preset names (job 4),
// the preset and scene listing (job 32) and the NAM model names (job 34).
#include "device/state/threads/DeviceManagerThread.h"

#include "device/link/messages/DeviceModels.h"
#include "device/link/transport/SysExTransaction.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/EffectManager.h"

#include <cmath>
#include <cstring>

namespace
{
// The key under ID_GLOBAL where readPresetNames files the preset names as value strings.
constexpr juce::uint16 presetNameParameter = 0xFFFF;
constexpr juce::uint16 namBlock = 206;
// Inclusive: both passes of readAllDefinitions run from type 1 up to and including this one.
constexpr int lastEffectType = 60;

/** The cabinet pseudo parameter of a factory bank (0, 1, 3), 0 for others. */
juce::uint16 factoryBankParameter (int bank) noexcept
{
    // The 0 means "no factory bank", so a bank added to the loop in readAllDefinitions needs its
    // own value here; otherwise its names would be filed under parameter 0.
    return bank == 0 ? 0xFFF0 : bank == 1 ? 0xFFF1 : bank == 3 ? 0xFFF2 : 0;
}

/** A status text field as one listing line: bytes above 0x7F as blanks, trimmed. */
juce::String cleanStatusText (const DeviceStatus& status, int offset)
{
    juce::String out;
    // The field is 32 bytes and need not end in a zero, so the loop bound ends a name that fills
    // it.
    for (int i = 0; i < 32; ++i)
    {
        const auto b = status.bytes[(size_t) (offset + i)];
        if (b == 0)
            break;
        out += juce::String::charToString ((juce::juce_wchar) (b > 0x7F ? ' ' : b));
    }
    return out.trim();
}

/** A definition's string-index range, or false when its limits are no numbers.
    Indices are counted from 0; at most `cap` of them. */
bool stringIndexRange (float minimum, float maximum, int cap, int& first, int& last)
{
    // Comparisons with NaN are false, so the test of maximum against minimum would let one
    // through; the finite checks must stay.
    if (! std::isfinite (minimum) || ! std::isfinite (maximum) || maximum < minimum)
        return false;
    // Limited while still a float, because converting a float beyond the int range is undefined.
    // The ceiling of ten million also leaves room for adding the cap without overflow.
    const auto clampToIndex = [] (float v) { return (int) juce::jlimit (0.0f, 1.0e7f, v); };
    first = clampToIndex (minimum);
    // Both ends count. Limits 5 and 7 give 5 to 7, three strings; limits 0 and 2047 with a cap of
    // 1024 give 0 to 1023.
    last = juce::jmin (clampToIndex (maximum), first + cap - 1);
    return last >= first;
}
} // namespace

int DeviceManagerThread::presetCount() const
{
    // The system info is passed on only when it was really read; a null leaves the count to be
    // worked out from the device info alone.
    const auto count = presetCountForModel (deviceInfo, services.sysInfoValid ? &services.sysInfo : nullptr);
    return juce::jlimit (0, maxPresets, count);
}

void DeviceManagerThread::storeDefinitionReply (const juce::MidiMessage& reply)
{
    TrevCommand record;
    if (services.effects == nullptr || ! parseCommandMessage (reply, record) || record.status != 0)
        return;
    // Filed under the block and parameter the reply names, not those that were asked for. The
    // length comes from the reply too, so it is limited to the payload's size before it is used.
    services.effects->parseParameterDefinition ((juce::uint16) record.block, (juce::uint16) record.parameter, record.payload,
                                                (size_t) juce::jlimit (0, trevMaxPayload, (int) record.length));
}

void DeviceManagerThread::storeValueStringReply (const juce::MidiMessage& reply)
{
    juce::uint32 block = 0, parameter = 0;
    juce::String name;
    // No index is passed with the name, so the order of these calls is all that places a string;
    // readValueStrings therefore asks in ascending order.
    if (services.effects != nullptr && command.parseIdNameReply (reply, block, parameter, name) == 0)
        services.effects->addParameterValueString ((juce::uint16) block, (juce::uint16) parameter, name);
}

void DeviceManagerThread::readValueStrings (int block, int parameter)
{
    // services.effects is used without a null check here: both callers have returned already when
    // it is null.
    auto definition = services.effects->findParameterDefinition ((juce::uint16) block, (juce::uint16) parameter);
    if (definition == nullptr)
        return;
    const auto values = definition->getValues();
    int first = 0, last = -1;
    if (! stringIndexRange (values.minimum, values.maximum, maxValueStrings, first, last))
        return;
    // The callbacks capture locals by reference, which works because requestEachInTurn returns
    // only after the last of them has been called.
    requestEachInTurn (
        last - first + 1,
        [&] (int i, juce::MidiMessage& m)
        { return command.buildGetBlockString (m, (juce::uint32) block, (juce::uint32) parameter, (juce::uint32) (first + i)); },
        {},
        [this] (int, int state, const juce::MidiMessage& reply)
        {
            if (state == SYSEX_COMPLETE)
                storeValueStringReply (reply);
        });
}

//==============================================================================
void DeviceManagerThread::readAllDefinitions()
{
    // Works in three passes: the definitions, then the value strings, then the factory cabinet
    // names. The strings need a pass after the definitions, because a definition's kind and limits
    // decide whether strings are asked for and how many.
    auto* effects = services.effects;
    if (effects == nullptr)
        return;
    effects->clearDefinitions();

    // The first block of an effect type, with the progress text naming the
    // type; -1 for a type without blocks.
    const auto startType = [this] (int type, const juce::String& reading)
    {
        const int block = firstBlockOfType (type);
        if (block >= 0)
        {
            juce::String name;
            effectTypeDisplayName (type, name);
            setProgressText (reading + name);
        }
        return block;
    };

    for (int type = 1; type <= lastEffectType && ! threadShouldExit(); ++type)
    {
        const int block = startType (type, "Reading Block Definition for ");
        if (block < 0)
            continue;

        // The unit's count is believed only as far as this model's table goes.
        const int tableCount = juce::jmax (0, parameterCountOfBlock (block));
        int count = tableCount;
        if (block != ID_FOOTCONTROLLER)
        {
            // A block state that cannot be read gives 0, so the type's definitions are skipped.
            // With a table of 40, a reported 55 becomes 40 and a reported -1 becomes 0.
            BlockState state;
            count = readBlockState (block, state) ? juce::jlimit (0, tableCount, (int) state.readInt32 (28)) : 0;
        }

        // Requests are numbered without gaps while parameter ids may have them, so this list maps
        // one to the other: with ids 0, 1 and 4 wanted, request 2 asks for id 4.
        std::vector<int> asked;
        for (int p = 0; p < count; ++p)
            if (hasParameter (type, p))
                asked.push_back (p);
        requestEachInTurn (
            (int) asked.size(),
            [&] (int i, juce::MidiMessage& m)
            { return command.buildGetParameterStrings (m, (juce::uint32) block, (juce::uint32) asked[(size_t) i]); },
            {},
            [this] (int, int state, const juce::MidiMessage& reply)
            {
                if (state == SYSEX_COMPLETE)
                    storeDefinitionReply (reply);
            });
    }

    for (int type = 1; type <= lastEffectType && ! threadShouldExit(); ++type)
    {
        const int block = startType (type, "Reading Block Definition Strings for ");
        if (block < 0)
            continue;

        // The table's full count will do here: a parameter that the first pass did not read has no
        // definition and is passed over below.
        const int count = juce::jmax (0, parameterCountOfBlock (block));
        for (int p = 0; p < count && ! threadShouldExit(); ++p)
        {
            if (! hasParameter (type, p))
                continue;
            auto definition = effects->findParameterDefinition ((juce::uint16) block, (juce::uint16) p);
            if (definition == nullptr || ! definition->hasNamedValues())
                continue;
            const int kind = definition->getKind();
            if (kind == 1 || kind == 2 || kind == 10 || kind == 11 || kind == 12)
                readValueStrings (block, p);
        }
    }

    for (const int bank : { 0, 1, 3 })
    {
        if (threadShouldExit())
            break;
        // The list is only a carrier between readCabinetBank and the effect manager. Without
        // emptying it, one bank's names could be filed again under the next bank's parameter.
        cabinetNames.clear();
        readCabinetBank (bank);
        const auto parameter = factoryBankParameter (bank);
        for (const auto& entry : cabinetNames)
        {
            // Name and code are added as a pair from the same entry, so that both lists stay in
            // step.
            effects->addParameterValueString (ID_CAB1, parameter, entry.name);
            effects->addCabinetValueCode (parameter, entry.code);
        }
    }

    // A partial set must never be taken for the unit's whole vocabulary.
    if (threadShouldExit())
        effects->clearDirty();
}

void DeviceManagerThread::readOneDefinition()
{
    auto* effects = services.effects;
    if (effects == nullptr)
        return;
    // The block is in the low half of the argument and the parameter in the high half: 0x0012003A
    // means block 58, parameter 18.
    const auto block = (juce::uint16) (jobArgument & 0xFFFF);
    const auto parameter = (juce::uint16) (((juce::uint32) jobArgument >> 16) & 0xFFFF);

    // The old strings must go first, since readValueStrings only adds and would otherwise append
    // the new set to the old one.
    if (auto definition = effects->findParameterDefinition (block, parameter))
    {
        definition->clearValueCodes();
        definition->clearValueStrings();
        definition->setDirty();
    }
    setProgressText ({});

    if (threadShouldExit())
        return;
    juce::MidiMessage reply;
    if (requestMessage ([&] (juce::MidiMessage& m) { return command.buildGetParameterStrings (m, block, parameter); }, &reply) == SYSEX_COMPLETE)
        storeDefinitionReply (reply);

    if (threadShouldExit())
        return;
    // Looked up afresh, as the reply just stored may have supplied a definition that the first
    // lookup did not find.
    if (auto definition = effects->findParameterDefinition (block, parameter))
    {
        const int kind = definition->getKind();
        if (definition->hasNamedValues() && (kind == 1 || kind == 10 || kind == 11 || kind == 12))
            readValueStrings (block, parameter);
    }
}

//==============================================================================
void DeviceManagerThread::readPresetNames()
{
    const int count = presetCount();
    // The list gets its full length before any request, so a name can be set at its preset's index
    // and a stopped job leaves the unread ones blank.
    presetNames.clear();
    for (int i = 0; i < count; ++i)
        presetNames.add ({});

    // While the unit answers one name, the next waits in the transport's
    // queue, sent only when this one is answered with a name; otherwise it
    // is dropped unsent and this one asked again first, as one at a time.
    // Until the back-off after a unit that answers again, one at a time.
    const auto answeredWithAName = [] (const SysExTransaction& asked)
    {
        juce::MidiMessage reply;
        TrevCommand record;
        return asked.getReply (0, reply) && parseCommandMessage (reply, record) && record.status == 0;
    };
    const auto queueName = [&] (int i, SysExTransactionPtr after)
    {
        return queueRequest ([&] (juce::MidiMessage& m) { return command.buildGetPresetName (m, (juce::uint32) i); },
                             std::move (after), answeredWithAName);
    };

    bool backOffAfterNext = false;
    // At the start of each attempt this is either null or the request for preset i. Success leaves
    // the request for i + 1 here for the next turn of the outer loop; failure finishes it below,
    // so the retry queues preset i anew.
    SysExTransactionPtr next;
    for (int i = 0; i < count && ! threadShouldExit(); ++i)
    {
        setProgressText (juce::String::formatted ("Reading preset name %d of %d...", i + 1, count));
        bool done = false;
        for (int attempt = 0; attempt < 3 && ! done && ! threadShouldExit(); ++attempt)
        {
            auto asked = next != nullptr ? std::move (next) : queueName (i, nullptr);
            next = nullptr;
            if (i + 1 < count && ! backOffAfterNext && asked != nullptr)
                next = queueName (i + 1, asked);
            // The request behind is handed over as well, so that an exit during this wait cancels
            // both.
            const int state = finishRequest (std::move (asked), nullptr, next.get());
            // This refers to the codec's one reply record, which a later finishRequest may
            // overwrite, so it is read before the next one is finished. The state is a copy and
            // stays usable after that.
            const auto& r = command.getReply();
            if (state == SYSEX_COMPLETE && r.status == 0)
            {
                juce::String name;
                // A name that starts with a byte above 0x7F is taken as blank, yet counts as
                // answered and is not asked again.
                if (r.length > 0 && r.payload[0] <= 0x7F)
                    for (int n = 0; n < juce::jmin (32, (int) r.length) && r.payload[n] != 0; ++n)
                        name += juce::String::charToString ((juce::juce_wchar) r.payload[n]);
                presetNames.set (i, name);
                done = true;
            }
            else
            {
                finishRequest (std::move (next));   // never sent: ends as it reaches the head
            }

            // Give a unit that stopped answering a moment, and once more after
            // it has answered again.
            if (state == SYSEX_TIMED_OUT)
            {
                // For example, attempt 1 times out: wait 250 ms, and attempt 2 goes out with
                // nothing behind it. If that is answered, wait once more, and queueing ahead
                // resumes. Three time-outs cost about 3 x (3,000 + 250) = 9,750 ms, and the flag
                // then carries over to the next preset.
                backOff();
                backOffAfterNext = true;
            }
            else if (backOffAfterNext)
            {
                backOff();
                backOffAfterNext = false;
            }
        }
        // The placeholder marks a preset that failed all three attempts, while a stop leaves its
        // entry blank.
        if (! done && ! threadShouldExit())
            presetNames.set (i, "<UNKNOWN>");
    }
    // Told to exit: the name queued ahead is taken back unsent.
    finishRequest (std::move (next));

    // A stopped job leaves the effect manager's list as it was, rather than replacing it with a
    // partial one.
    if (threadShouldExit() || services.effects == nullptr)
        return;
    if (auto list = services.effects->findParameterDefinition (ID_GLOBAL, presetNameParameter))
    {
        list->clearValueStrings();
        list->setDirty();
    }
    // Added in preset order, unknown and blank names included, so that a string's position equals
    // its preset number counted from 0.
    for (const auto& name : presetNames)
        services.effects->addParameterValueString (ID_GLOBAL, presetNameParameter, name);
}

//==============================================================================
void DeviceManagerThread::readPresetSceneNames()
{
    // Gets the names by making each preset the unit's current one and reading its status, so the
    // unit visibly changes presets while this runs.
    const int count = presetCount();
    text.clear();
    // Once false this stays false: the loop then only counts its progress text to the end and
    // sends nothing more.
    bool ok = services.sysInfoValid;
    // Taken from the status as it was when the job was created, before the first change; without a
    // valid one the unit goes back to preset 0.
    const int startPreset = ok && services.managerStatusValid ? services.managerStatus.getPresetNumber() : 0;
    const int offset = services.presetNumberOffset;
    const char* numberFormat = services.sysInfo.value4 < 1000 ? "%03d: " : "%04d: ";
    bool moved = false;

    for (int i = 0; i < count && ! threadShouldExit(); ++i)
    {
        setProgressText (juce::String::formatted ("Reading preset-scene names %0.3d (%d of %d)...", i + offset, i + 1, count));
        if (! ok)
            continue;
        moved = true;   // a change that timed out may still have reached the unit
        ok = changePreset (i);
        // Forced, because a status that is still valid from the previous turn would be taken as it
        // is and give the previous preset's names.
        if (ok && ! threadShouldExit())
            ok = pollStatus (true);
        if (threadShouldExit())
            break;
        if (! ok)
        {
            jobResult.fail ("Preset " + juce::String (i + offset) + " could not be read, so the list stops before it.");
            continue;
        }

        const auto current = getWorkingStatus();
        const auto presetName = cleanStatusText (current, 16);
        if (presetName == "<EMPTY>")
            continue;
        // The number comes from the status that gave the name, not from the loop counter, so the
        // two belong together.
        text << juce::String::formatted (numberFormat, current.getPresetNumber() + offset) << presetName << "\n";
        for (int scene = 1; scene <= 8; ++scene)
        {
            // The scene names follow the preset name in fields of 32 bytes: scene 1 starts at byte
            // 48, scene 8 at 48 + 224 = 272.
            const auto sceneName = cleanStatusText (current, 48 + 32 * (scene - 1));
            if (sceneName.isNotEmpty())
                text << juce::String::formatted ("\t%d: ", scene) << sceneName << "\n";
        }
    }

    // The user's preset comes back on every way out: a failure and an exit too.
    jobResult.stopped = threadShouldExit();
    // Nothing is sent when no change was attempted, as with no presets or no valid system info.
    if (moved && ! jobs.changePreset (startPreset, true))
        jobResult.fail ("The unit could not be returned to preset " + juce::String (startPreset + offset) + ".");
}

//==============================================================================
void DeviceManagerThread::readNamModelNames()
{
    namModels.clear();
    // This unit reports no NAM model slots, so nothing is asked for; the
    // pseudo parameter is still emptied so no stale names remain.
    const int count = 0;
    if (services.effects != nullptr)
        if (auto list = services.effects->findParameterDefinition (namBlock, 0))
        {
            list->clearValueStrings();
            list->setDirty();
        }

    for (int k = 0; k < count && ! threadShouldExit(); ++k)
    {
        setProgressText (juce::String::formatted ("Reading NAM Model name %d of %d...", k + 1, count));
        auto record = NamModelRecord::cleared();
        const int state = requestMessage ([&] (juce::MidiMessage& m) { return command.buildGetNamModelName (m, (juce::uint32) k); });
        const auto& r = command.getReply();
        // The exact length is required because the copy below always takes a whole record from the
        // payload.
        if (state == SYSEX_COMPLETE && r.status == 0 && r.length == NamModelRecord::size)
        {
            std::memcpy (record.bytes.data(), r.payload, (size_t) NamModelRecord::size);
            if (record.getName().trim().isEmpty())
            {
                // The name field is zeroed first because the seven characters are copied without
                // an ending zero.
                std::memset (record.bytes.data(), 0, 32);
                std::memcpy (record.bytes.data(), "<EMPTY>", 7);
            }
        }
        else if (state != SYSEX_COMPLETE)
        {
            std::memcpy (record.bytes.data(), "<UNKNOWN>", 9);
        }
        namModels.push_back (record);
        if (services.effects != nullptr)
            services.effects->addParameterValueString (namBlock, 0, record.getName());
    }
}
