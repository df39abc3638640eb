/*
 * Runs preset, scene and block editing jobs on a connected unit through series of request and
 * reply exchanges. run splits a packed argument and calls one job, and the job works through small
 * helpers that fill a TrevCommand and hand it to the DeviceJobRequests object given at
 * construction. Copied blocks stay in the member blocks between jobs, so a paste works on what an
 * earlier copyBlocks left there. Loops stop early once exiting() is true, but requests marked
 * restoring still go out, so the unit can be put back as it was. Failures are gathered in a
 * DeviceJobResult, with messages meant for the user.
 */
#include "device/state/jobs/DeviceJobs.h"

#include "device/link/messages/BulkTransfer.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

namespace
{
constexpr int idGlobal = 1;
constexpr int idControl = 2;
constexpr int noRedundantPc = 70;          // GLOBAL_NO_REDUNDANT_PC
constexpr int sceneCount = 8;
// Each base is the first of eight consecutive parameters, one per scene counted from 0. The bases
// are eight apart, so 72 + 3 = 75 is scene index 3 of the first group and the groups never overlap
// as long as the scene stays within 0 to 7.
constexpr int controllerBases[] = { 72, 80, 88, 96 };
// Indexed by scene in the same way: scene index 0 is parameter 18 and scene index 7 is parameter
// 25.
constexpr int outputSceneBase = 18;        // OUTPUT_SCENE1

// Copies the bit pattern rather than converting the number, because a request carries its value in
// a 32-bit integer field. 1.0f becomes 0x3F800000 and 0.0f becomes 0. memcpy avoids the undefined
// behaviour of reading a float through an integer pointer.
juce::uint32 floatBits (float f)
{
    juce::uint32 u;
    std::memcpy (&u, &f, sizeof u);
    return u;
}

/** Every output block (42-45) of the grid, once each, in grid order. */
std::vector<int> outputList (const DeviceStatus& status)
{
    std::vector<int> outputs;
    for (int i = 0; i < DeviceStatus::gridPositions; ++i)
    {
        const int id = status.getGridBlock (i);
        // The duplicate check matters to swapScenes: an output handled twice would have its two
        // levels swapped and then swapped back.
        if (id >= 42 && id <= 45 && std::find (outputs.begin(), outputs.end(), id) == outputs.end())
            outputs.push_back (id);
    }
    return outputs;
}

/** The messages of a byte image, each F0 .. F7. */
std::vector<juce::MidiMessage> messagesOf (const juce::MemoryBlock& image)
{
    std::vector<juce::MidiMessage> out;
    const auto* data = static_cast<const juce::uint8*> (image.getData());
    const size_t size = image.getSize();
    size_t i = 0;
    while (i < size)
    {
        // Bytes outside a message are skipped, so stray data before or between messages does no
        // harm to the split.
        if (data[i] != 0xF0)
        {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < size && data[end] != 0xF7)
            ++end;
        // A last message with no closing F7 is dropped, and the messages found before it are still
        // returned.
        if (end >= size)
            break;
        // The length counts both the F0 and the F7: a start at 0 and an end at 9 give 10 bytes.
        out.emplace_back (data + i, (int) (end - i + 1));
        i = end + 1;
    }
    return out;
}

void append (juce::MemoryBlock& image, const juce::MidiMessage& m)
{
    image.append (m.getRawData(), (size_t) m.getRawDataSize());
}

juce::String sceneText (int scene) { return "scene " + juce::String (scene + 1); }
} // namespace

//==============================================================================
juce::String DeviceJobResult::describe() const
{
    // Gives an empty string on success. Otherwise it returns the first message, and adds the total
    // when more than one failure was counted, so the text stays short however many steps failed.
    if (succeeded())
        return {};
    auto text = firstError;
    if (failures > 1)
        text << " (" << failures << " failures in all.)";
    return text;
}

DeviceJobs::DeviceJobs (DeviceJobRequests& requests) : io (requests) {}

// The meaning of the argument depends on the job: some take it whole, some as two 16-bit halves
// and moveSwitch as four bytes. A job number with no case returns an untouched result and sends
// nothing.
DeviceJobResult DeviceJobs::run (int job, juce::int32 argument)
{
    // An argument of 0x0003002A gives low 42 and high 3. The shift is done unsigned, so high is 0
    // to 65535 and neither half can reach a job as a negative number.
    const int low = (int) (argument & 0xFFFF);
    const int high = (int) ((juce::uint32) argument >> 16);
    DeviceJobResult r;
    switch (job)
    {
        case 6:  r = uploadImage (argument); break;
        case 7:  r = setChannelAllScenes (low, high); break;
        case 8:  r = setBypassAllScenes (low, high); break;
        case 9:  r = setBypassAll (argument); break;
        case 10: r = copyScene (low, high); break;
        case 11: r = swapScenes (low, high); break;
        case 13: r = copyBlocks (low); break;
        case 14: r = pasteBlock (low); break;
        case 15: r = pasteChannel (low, high); break;
        case 16: r = copyChannelToAll (low, high); break;
        case 17: r = connectBlocks(); break;
        case 18: r = revertPreset (argument); break;
        case 19: r = clearPreset(); break;
        case 20: r = copySwitch (high, low); break;
        case 21: r = pasteSwitch (high, low); break;
        case 22: r = clearSwitch (high, low); break;
        case 23: r = moveSwitch ((int) (((juce::uint32) argument >> 24) & 0xFF), (int) ((argument >> 16) & 0xFF),
                                 (int) ((argument >> 8) & 0xFF), (int) (argument & 0xFF)); break;
        case 24: r = copyLayouts (argument); break;
        case 25: r = pasteLayouts (argument); break;
        case 26: r = clearLayouts (argument); break;
        case 27: r = copyPresetSwitches (argument); break;
        case 28: r = pastePresetSwitches (argument); break;
        case 29: r = clearPresetSwitches (argument); break;
        case 30: r = unlinkGlobalBlocks(); break;
        case 31: r = batchSetParameter(); break;
        case 35: r = resaveAllPresets(); break;
        default: break;
    }
    // A job whose loop ended on exit may have recorded no failure, so stopped is what tells the
    // caller that the work may be incomplete.
    r.stopped = r.stopped || exiting();
    return r;
}

//==============================================================================
// Request functions

bool DeviceJobs::request (juce::uint32 command, int block, int parameter, juce::uint32 value, TrevCommand& reply,
                          const void* payload, int length, bool restoring)
{
    // This is the one gate for shutdown: ordinary requests are refused once the job is exiting,
    // while those that put the unit back are let through. Pass restoring only for such clean-up
    // steps, or stopping a job will be delayed by further work.
    if (exiting() && ! restoring)
        return false;
    TrevCommand q;
    q.command = command;
    q.block = (juce::uint32) block;
    q.parameter = (juce::uint32) parameter;
    q.value = value;
    // The length is held to the size of the payload array before the copy. A longer payload is
    // cut, not split over several requests, so callers must divide large data themselves, as
    // uploadImage does.
    q.length = juce::jlimit (0, (int) trevMaxPayload, length);
    if (payload != nullptr && q.length > 0)
        std::memcpy (q.payload, payload, (size_t) q.length);
    return io.sendRequest (q, reply, restoring);
}

// Stricter than request: the exchange must complete and the reply must carry status 0. The reply
// pointer may be null, in which case a local one takes the answer.
bool DeviceJobs::succeeds (juce::uint32 command, int block, int parameter, juce::uint32 value, TrevCommand* reply,
                           const void* payload, int length, bool restoring)
{
    TrevCommand local;
    auto& r = reply != nullptr ? *reply : local;
    return request (command, block, parameter, value, r, payload, length, restoring) && r.status == 0;
}

// Commands can differ between unit models, so the number is looked up for the connected model on
// each call instead of being stored.
juce::uint32 DeviceJobs::model (juce::uint32 command) const { return trevCommandForModel (command, io.getModel()); }

juce::uint32 DeviceJobs::model (const TrevPerModelCommand& command) const
{
    return trevCommandForModel (command, io.getModel());
}

juce::String DeviceJobs::blockName (int block) const
{
    juce::String name;
    // A block with no display name still gets usable text, such as "block 300", so error messages
    // can name it.
    if (! blockDisplayName (block, name))
        name = "block " + juce::String (block);
    return name;
}

// Returns two forms of one parameter from a single reply. The scene jobs use the value to copy
// settings and ignore the text. Both outputs are left alone when the request fails.
bool DeviceJobs::getParameterText (int block, int parameter, juce::uint32& value, juce::String& text)
{
    TrevCommand r;
    if (! succeeds (model (TREV_GET_PARAM_TEXT), block, parameter, 0, &r))
        return false;
    value = r.value;
    text.clear();
    // The text ends at the first zero byte, at 32 characters or at the reply's length, whichever
    // comes first, so it need not be terminated.
    for (int i = 0; i < juce::jmin (32, r.length) && r.payload[i] != 0; ++i)
        text += juce::String::charToString ((juce::juce_wchar) r.payload[i]);
    return true;
}

bool DeviceJobs::getParameterValue (int block, int parameter, juce::uint32& value)
{
    TrevCommand r;
    if (! succeeds (model (TREV_GET_PARAM_VALUE), block, parameter, 0, &r))
        return false;
    value = r.value;
    return true;
}

bool DeviceJobs::savePreset (int number, bool restoring)
{ return succeeds (model (TREV_SAVE_PRESET), 0, 0, (juce::uint32) number, nullptr, nullptr, 0, restoring); }

bool DeviceJobs::changePreset (int number, bool restoring)
{ return succeeds (model (TREV_CHANGE_PRESET), 0, 0, (juce::uint32) number, nullptr, nullptr, 0, restoring); }

bool DeviceJobs::getBlockChannel (int block, int& channel)
{
    TrevCommand r;
    if (! succeeds (model (TREV_GET_CHANNEL), block, 0, 0, &r))
        return false;
    channel = (int) r.value;
    return true;
}

bool DeviceJobs::setBlockChannel (int block, int channel, bool restoring)
{ return succeeds (model (TREV_SET_CHANNEL), block, 0, (juce::uint32) channel, nullptr, nullptr, 0, restoring); }

bool DeviceJobs::getCurrentScene (int& scene)
{
    TrevCommand r;
    if (! succeeds (model (TREV_GET_CURRENT_SCENE), 0, 0, 0, &r))
        return false;
    scene = (int) r.value;
    return true;
}

bool DeviceJobs::changeScene (int scene, bool restoring)
{ return succeeds (model (TREV_CHANGE_SCENE), 0, 1, (juce::uint32) scene, nullptr, nullptr, 0, restoring); }

// Succeeds when the exchange completes, without looking at the reply's status, unlike the helpers
// built on succeeds.
bool DeviceJobs::sendCommand (int block, int parameter, int command, juce::uint32 value, bool restoring)
{
    TrevCommand r;
    return request ((juce::uint32) command, block, parameter, value, r, nullptr, 0, restoring);
}

bool DeviceJobs::setSceneName (int scene, const juce::String& text)
{
    juce::uint8 name[32];
    // The field is a fixed 32 bytes padded with spaces and has no terminator. Longer text is cut,
    // and empty text gives 32 spaces, which is how clearPreset blanks a scene name.
    std::memset (name, ' ', sizeof name);
    for (int i = 0; i < juce::jmin (32, text.length()); ++i)
        name[i] = (juce::uint8) (text[i] < 256 ? text[i] : '?');
    // The scene number travels in the parameter field and the name in the payload.
    TrevCommand r;
    return request (model (TREV_SET_SCENE_NAME), 0, scene, 0, r, name, 32);
}

// Fetches the fixed-size state record from which other methods read the channel count at offset 24
// and the parameter count at offset 28. It tries twice, and a reply shorter than the record counts
// as a failed try.
bool DeviceJobs::readBlockState (int block, BlockState& out)
{
    for (int attempt = 0; attempt < 2 && ! exiting(); ++attempt)
    {
        TrevCommand r;
        if (succeeds (model (TREV_GET_BLOCK_DATA), block, 0, 0, &r) && r.length >= BlockState::size)
        {
            std::memcpy (out.bytes.data(), r.payload, (size_t) BlockState::size);
            return true;
        }
    }
    return false;
}

// Reads all values of a block, with up to three tries because a transfer can fail either in the
// exchange or when decoded. The outputs are assigned only after a good decode, so a caller's data
// survives a failure. Pass replies to keep the raw messages as well, as the copy jobs do.
bool DeviceJobs::readBlockDump (int block, juce::Array<juce::int32>& values, juce::MemoryBlock* replies)
{
    for (int attempt = 0; attempt < 3 && ! exiting(); ++attempt)
    {
        juce::MemoryBlock raw;
        if (! io.requestBlockDump (block, raw))
            continue;
        BlockDump dump;
        if (! decodeBlockData (raw, dump))
            continue;
        values = dump.values;
        if (replies != nullptr)
            *replies = raw;
        return true;
    }
    return false;
}

// A true return with modifier set to 0 means that the request worked but the parameter has none,
// so callers test both.
bool DeviceJobs::getModifier (int block, int parameter, juce::uint32& modifier)
{
    TrevCommand r;
    if (! succeeds (model (TREV_GET_MODIFIER), block, parameter, 0, &r))
        return false;
    modifier = r.value;
    return true;
}

// The argument is output only: its incoming value is not sent, and on success it holds the number
// from the reply. Callers treat a 0 there as a modifier that was not created.
bool DeviceJobs::setModifier (int block, int parameter, juce::uint32& modifier)
{
    TrevCommand r;
    if (! succeeds (model (TREV_SET_MODIFIER), block, parameter, 0, &r))
        return false;
    modifier = r.value;
    return true;
}

//==============================================================================
// Scene-wide jobs

namespace
{
// Selects each scene in turn and calls set while it is current, because the channel and bypass
// requests carry no scene number and are meant to act on the selected one. It ends at the first
// failure and then goes back to the starting scene.
template <typename SetInScene>
DeviceJobResult forAllScenes (DeviceJobs& jobs, DeviceJobRequests& io, const juce::String& what, SetInScene&& set)
{
    DeviceJobResult result;
    int startScene = 0;
    // The starting scene must be known before anything moves, since there would otherwise be no
    // scene to return to.
    if (! jobs.getCurrentScene (startScene))
    {
        result.fail ("The current scene could not be read, so " + what + " was not set in any scene.");
        return result;
    }
    bool moved = false;
    for (int scene = 0; scene < sceneCount; ++scene)
    {
        if (io.threadShouldExit())
            break;
        // Set before the request, not after it: a change that reports failure may still have
        // reached the unit, so the return to the starting scene is needed then too.
        moved = true;
        if (! jobs.changeScene (scene))
        {
            result.fail ("Scene " + juce::String (scene + 1) + " could not be selected, so " + what
                         + " was not set in scenes " + juce::String (scene + 1) + " to 8.");
            break;
        }
        if (! set (scene))
        {
            // The phrase is passed in lower case to fit the middle of a sentence, so its first
            // letter is raised here to start one.
            result.fail (what.substring (0, 1).toUpperCase() + what.substring (1) + " was not set in "
                         + sceneText (scene) + " or the scenes after it.");
            break;
        }
    }
    // The unit is left in the scene it was in, whatever happened above.
    if (moved && ! jobs.changeScene (startScene, true))
        result.fail ("The unit could not be returned to " + sceneText (startScene) + ".");
    return result;
}
} // namespace

DeviceJobResult DeviceJobs::setChannelAllScenes (int block, int channel)
{
    return forAllScenes (*this, io, "the channel of " + blockName (block),
                         [&] (int) { return setBlockChannel (block, channel); });
}

DeviceJobResult DeviceJobs::setBypassAllScenes (int block, int bypass)
{
    return forAllScenes (*this, io, "the bypass of " + blockName (block),
                         [&] (int) { return succeeds (model (TREV_SET_BYPASS), block, 0, (juce::uint32) bypass); });
}

DeviceJobResult DeviceJobs::setBypassAll (int bypass)
{
    DeviceJobResult result;
    DeviceStatus status;
    if (! io.pollStatus (false, status))
    {
        result.fail ("The unit's status could not be read, so no block was bypassed or engaged.");
        return result;
    }
    bool ok = true;
    for (int i = 0; i < DeviceStatus::gridPositions && ! exiting(); ++i)
    {
        const int id = status.getGridBlock (i);
        // Skips empty positions, which hold 0, and ids outside 37 to 209, which covers the shunt
        // ids from 1024 up.
        if (id < 37 || id > 209)
            continue;
        if (! ok)
        {
            // After one failure no more requests are sent, yet the remaining blocks are still
            // counted. If the second of five blocks fails, the three after it each add one to the
            // total.
            ++result.failures;   // skipped after the first failure
            continue;
        }
        if (! succeeds (model (TREV_SET_BYPASS), id, 0, (juce::uint32) bypass))
        {
            ok = false;
            result.fail ("The bypass of " + blockName (id) + " and the blocks after it was not set.");
        }
    }
    return result;
}

//==============================================================================
// Scene copy and swap

DeviceJobResult DeviceJobs::copyScene (int source, int mask)
{
    DeviceJobResult result;
    DeviceStatus status;
    // A failed status read is not fatal here. The scene copy and the controller values need only
    // the numbers passed in, while names and output levels are skipped because valid is false and
    // outputs stays empty.
    const bool valid = io.pollStatus (false, status);
    juce::String name;
    std::vector<int> outputs;
    if (valid)
    {
        outputs = outputList (status);
        if (source >= 0 && source < sceneCount)
            name = status.getSceneName (source).trim();
    }
    else
        result.fail ("The unit's status could not be read, so no scene name or output level was copied.");

    if (source < 0 || source >= sceneCount)
    {
        result.fail ("There is no scene " + juce::String (source + 1) + " to copy.");
        return result;
    }
    // Bit t of the mask stands for scene index t, so a mask of 5, binary 101, selects the scenes
    // shown to the user as 1 and 3.
    const auto inMask = [&] (int t) { return ((mask >> t) & 1) != 0; };

    for (int t = 0; t < sceneCount && ! exiting(); ++t)
        if (inMask (t))
        {
            // The target comes first and the source second.
            const juce::uint8 scenes[2] = { (juce::uint8) t, (juce::uint8) source };
            if (! succeeds (model (TREV_COPY_SCENE), 0, 0, 0, nullptr, scenes, 2))
                result.fail (juce::String ("The scene was not copied to ") + sceneText (t) + ".");
        }
    // Without the status the source's name is unknown: the targets keep theirs
    // rather than being renamed to nothing.
    for (int t = 0; t < sceneCount && valid && ! exiting(); ++t)
        if (inMask (t) && ! setSceneName (t, name))
            result.fail ("The name of " + sceneText (t) + " was not set.");

    for (int t = 0; t < sceneCount && ! exiting(); ++t)
        if (inMask (t))
            for (const int base : controllerBases)
            {
                juce::uint32 value = 0;
                juce::String text;
                if (! getParameterText (idControl, base + source, value, text))
                {
                    result.fail ("A scene controller value of " + sceneText (source) + " could not be read.");
                    // The value is read again for each target, so a failed read costs one
                    // controller for one scene and the others are still tried.
                    continue;
                }
                if (! sendCommand (idControl, base + t, TREV_SET_PARAM_VALUE, value))
                    result.fail ("A scene controller value of " + sceneText (t) + " was not set.");
            }

    for (const int o : outputs)
    {
        if (exiting())
            break;
        juce::uint32 value = 0;
        juce::String text;
        if (! getParameterText (o, outputSceneBase + source, value, text))
        {
            result.fail ("The level of " + blockName (o) + " in " + sceneText (source) + " could not be read.");
            continue;
        }
        // The source is left out because it already has this level. After the first failed write
        // the remaining targets of this output are given up, and the next output is still tried.
        for (int t = 0; t < sceneCount; ++t)
            if (inMask (t) && t != source && ! sendCommand (o, outputSceneBase + t, TREV_SET_PARAM_NORMALISED, value))
            {
                result.fail ("The level of " + blockName (o) + " in " + sceneText (t) + " was not set.");
                break;
            }
    }
    return result;
}

DeviceJobResult DeviceJobs::swapScenes (int a, int b)
{
    DeviceJobResult result;
    // A scene number out of range ends the job before any request, with no failure recorded.
    if (b >= sceneCount || a < 0 || a >= sceneCount)
        return result;
    DeviceStatus status;
    const bool valid = io.pollStatus (false, status);
    if (! valid)
    {
        result.fail ("The unit's status could not be read, so the scenes were not swapped.");
        return result;
    }
    const juce::uint8 scenes[2] = { (juce::uint8) b, (juce::uint8) a };
    if (! succeeds (model (trevSwapScenes), 0, 0, 0, nullptr, scenes, 2))
        result.fail ("The unit did not swap " + sceneText (a) + " and " + sceneText (b) + ".");

    for (const int base : controllerBases)
    {
        if (exiting())
            break;
        juce::uint32 va = 0, vb = 0;
        juce::String text;
        // Both values are read before either is written. Writing first would destroy the value
        // that the other scene is to receive: with 10 and 20 stored, both would end up as 20.
        const bool readA = getParameterText (idControl, base + a, va, text);
        const bool readB = getParameterText (idControl, base + b, vb, text);
        if (! readA || ! readB)
        {
            result.fail ("A scene controller value could not be read, so it was not swapped.");
            continue;
        }
        // The second write is tried only if the first succeeds, and one message covers the pair.
        if (! sendCommand (idControl, base + a, TREV_SET_PARAM_VALUE, vb)
            || ! sendCommand (idControl, base + b, TREV_SET_PARAM_VALUE, va))
            result.fail ("A scene controller value was not swapped.");
    }
    // Swapping a scene with itself would leave the levels as they are, so those requests are
    // saved.
    if (a != b)
        for (const int o : outputList (status))
        {
            if (exiting())
                break;
            juce::uint32 va = 0, vb = 0;
            juce::String text;
            if (! getParameterText (o, outputSceneBase + a, va, text) || ! getParameterText (o, outputSceneBase + b, vb, text))
            {
                result.fail ("The levels of " + blockName (o) + " could not be read, so they were not swapped.");
                continue;
            }
            if (! sendCommand (o, outputSceneBase + a, TREV_SET_PARAM_NORMALISED, vb)
                || ! sendCommand (o, outputSceneBase + b, TREV_SET_PARAM_NORMALISED, va))
                result.fail ("The levels of " + blockName (o) + " were not swapped.");
        }
    // Selecting b then a makes the unit show the swapped scene a.
    if (! changeScene (b, true) || ! changeScene (a, true))
        result.fail ("The unit could not be returned to " + sceneText (a) + ".");
    return result;
}

//==============================================================================
// Block copy and paste

bool DeviceJobs::readBlockIntoData (BlockData& data, int block)
{
    // A shunt has no data worth reading, so it counts as done and the record is left untouched.
    if (effectTypeOfBlock (block) == EFFECT_TYPE_SHUNT)
        return true;
    data.setEffectType (effectTypeOfBlock (block));
    data.setSourceBlockId ((juce::uint16) block);
    io.setProgressText ("Copying block: " + blockName (block));

    BlockState state;
    if (! readBlockState (block, state))
        return false;

    juce::Array<juce::int32> values;
    juce::MemoryBlock raw;
    if (! readBlockDump (block, values, &raw))
        return false;
    // The raw messages are stored, not the decoded values, so that a paste can send them again
    // after changing only the header.
    data.clearDataChunks (true);
    data.addDataChunk (raw, true);

    // The count comes from the unit and sets the length of the loop below, so it is held to a sane
    // range: a negative number gives no passes at all.
    const int parameterCount = juce::jlimit (0, 65535, state.readInt32 (28));
    for (int p = 0; p < parameterCount && ! exiting(); ++p)
    {
        // Parameters that cannot take a modifier are passed over first, which saves a request for
        // each of them.
        if (! io.canTakeModifier (block, p))
            continue;
        juce::uint32 m = 0;
        if (! getModifier (block, p, m) || m == 0)
            continue;
        juce::Array<juce::int32> modValues;
        juce::MemoryBlock modRaw;
        // A modifier is read like a block, under its own number. Its chunk is filed under the
        // parameter index, which assignModifiers later reads back from the channel field.
        if (readBlockDump ((int) m, modValues, &modRaw))
            data.addChannelChunk (p, modRaw);
    }
    return true;
}

// Copies one block, or the whole grid when block is 0. Earlier copies are dropped at once, so a
// failed copy does not leave old blocks to be pasted by mistake.
DeviceJobResult DeviceJobs::copyBlocks (int block)
{
    DeviceJobResult result;
    blocks.clear();
    if (block != 0)
    {
        blocks.emplace_back();
        if (! readBlockIntoData (blocks.back(), block))
            result.fail ("The data of " + blockName (block) + " could not be read.");
        return result;
    }
    io.setProgressText ({});
    DeviceStatus status;
    if (! io.pollStatus (false, status))
    {
        result.fail ("The unit's status could not be read, so no block was copied.");
        return result;
    }
    std::vector<int> ids;
    for (int i = 0; i < DeviceStatus::gridPositions; ++i)
    {
        const int id = status.getGridBlock (i);
        // Leaves out empty positions and shunts, whose ids run from 1024 to 1087.
        if (id != 0 && ! (id >= 1024 && id <= 1087))
            ids.push_back (id);
    }
    // Blocks 2 and 201 are added whatever the grid holds, and clearPreset likewise treats these
    // two separately from the grid.
    ids.push_back (2);
    ids.push_back (201);
    for (const int id : ids)
    {
        if (exiting())
            break;
        blocks.emplace_back();
        if (! readBlockIntoData (blocks.back(), id))
            result.fail ("The data of " + blockName (id) + " could not be read.");
    }
    return result;
}

// Makes a stored dump address another block by rebuilding its first message with the new id. The
// later messages are kept byte for byte. The model is taken from the stored header, and dump is
// replaced only at the end, so it is unchanged when false is returned.
bool DeviceJobs::retargetBlockDump (int block, juce::MemoryBlock& dump)
{
    const auto messages = messagesOf (dump);
    BlockHeaderFields fields;
    if (messages.empty() || ! parseBlockHeader (messages.front(), fields))
        return false;
    juce::uint8 model = 0;
    if (! getMessageModel (messages.front(), model))
        return false;
    fields.blockId = (juce::uint16) block;
    juce::MidiMessage header;
    if (! buildBlockHeader (&header, fields, model))
        return false;
    juce::MemoryBlock out;
    append (out, header);
    for (size_t i = 1; i < messages.size(); ++i)
        append (out, messages[i]);
    dump = out;
    return true;
}

void DeviceJobs::buildBlockDumpImage (int block, const juce::Array<juce::int32>& values, juce::uint8 model,
                                      juce::MemoryBlock& image)
{
    buildBlockImage (block, values, model, image);
}

// Recreates stored modifiers on the target. One that fails is reported and skipped, and the rest
// are still tried. The return value is false if any failed, with the details in result.
bool DeviceJobs::assignModifiers (const BlockData& data, int target, DeviceJobResult& result)
{
    BlockState state;
    // When the state cannot be read the count becomes -1, which turns off the range check below
    // instead of rejecting all the modifiers.
    const int parameterCount = readBlockState (target, state) ? state.readInt32 (28) : -1;
    bool ok = true;
    for (int i = 0; i < data.getNumChannelChunks() && ! exiting(); ++i)
    {
        const auto* chunk = data.getChannelChunk (i);
        const int p = chunk->channel;
        // A stored chunk may name a parameter the target does not have.
        if (parameterCount >= 0 && p >= parameterCount)
        {
            result.fail ("The modifier of parameter " + juce::String (p) + " does not fit " + blockName (target) + ".");
            ok = false;
            continue;
        }
        BlockDump dump;
        // More than eight values are required because index 8 is overwritten further down.
        if (! decodeBlockData (chunk->bytes, dump) || dump.values.size() <= 8)
        {
            result.fail ("A stored modifier of " + blockName (target) + " is not readable and was not attached.");
            ok = false;
            continue;
        }
        juce::uint32 m = 0;
        // An existing modifier on this parameter is reused and overwritten, and a new one is
        // requested only when there is none. Either way m must be nonzero before it is used as the
        // destination.
        if (! getModifier (target, p, m) || m == 0)
            if (! setModifier (target, p, m) || m == 0)
            {
                result.fail ("The unit did not create a modifier for parameter " + juce::String (p) + " of "
                             + blockName (target) + ".");
                ok = false;
                continue;
            }
        // Value 8 of a modifier names the block it drives.
        dump.values.set (8, target);
        juce::MemoryBlock image;
        buildBlockDumpImage ((int) m, dump.values, io.getModel(), image);
        if (! io.sendMultiMessage (image))
        {
            result.fail ("The modifier of parameter " + juce::String (p) + " of " + blockName (target)
                         + " was not written.");
            ok = false;
        }
    }
    return ok;
}

// Writes stored blocks to the target, checking each before it is sent so that a record that does
// not fit leaves the target as it was. Modifiers follow only once the block data has been sent
// successfully.
DeviceJobResult DeviceJobs::pasteBlock (int target)
{
    DeviceJobResult result;
    for (const auto& data : blocks)
    {
        if (exiting())
            break;
        io.setProgressText ("Pasting block: " + blockName (target));
        // Works on a copy, so the stored block keeps its own id and can be pasted again elsewhere.
        juce::MemoryBlock copy;
        if (! data.getDataChunk (copy) || ! retargetBlockDump (target, copy))
        {
            result.fail ("The stored block is not block data, so nothing was pasted into " + blockName (target) + ".");
            continue;
        }
        // Stored data may come from a file: it must fit the target block.
        BlockDump dump;
        BlockState state;
        if (! decodeBlockData (copy, dump))
        {
            result.fail ("The stored block data is damaged, so nothing was pasted into " + blockName (target) + ".");
            continue;
        }
        if (readBlockState (target, state))
        {
            // With 4 channels of 100 parameters the dump must hold 400 values. A block with no
            // channels reports 0 at offset 24 and must hold 100. If the state cannot be read, this
            // comparison is skipped.
            const int expected = state.readInt32 (24) > 0 ? state.readInt32 (24) * state.readInt32 (28)
                                                          : state.readInt32 (28);
            if (expected > 0 && dump.values.size() != expected)
            {
                result.fail ("The stored block does not fit " + blockName (target) + ", so nothing was pasted.");
                continue;
            }
        }
        if (! io.sendMultiMessage (copy))
        {
            result.fail ("The block data was not written to " + blockName (target) + ".");
            continue;
        }
        io.setProgressText ("Assigning modifiers...");
        assignModifiers (data, target, result);
    }
    return result;
}

// Replaces one channel of the target, or all of them when c is negative, with the channel selected
// in data. The target's full dump is read, changed and sent back whole, so the channels not pasted
// keep their values. True means the channel data was sent, and modifier problems are reported in
// result alone.
bool DeviceJobs::pasteChannelInto (const BlockData& data, int target, int c, DeviceJobResult& result)
{
    juce::MemoryBlock chunk;
    BlockDump source;
    if (! data.getDataChunk (chunk) || ! decodeBlockData (chunk, source))
    {
        result.fail ("The stored channel is not readable, so nothing was pasted into " + blockName (target) + ".");
        return false;
    }
    juce::Array<juce::int32> values;
    BlockState state;
    if (! readBlockDump (target, values) || ! readBlockState (target, state))
    {
        result.fail ("The data of " + blockName (target) + " could not be read, so no channel was pasted.");
        return false;
    }
    const int n = state.readInt32 (24);
    const int e = state.readInt32 (28);
    const int sourceCount = source.values.size();
    // Values lie channel after channel. With 4 channels and 200 stored values, each channel has
    // 50, so stored channel 2 starts at 100. A target without channels is treated as a single run
    // of all its parameters.
    const int perChannel = n <= 0 ? e : sourceCount / n;
    const int from = data.getChannel() * perChannel;

    // The stored record drives every offset: bound each by what is there.
    const bool sourceFits = perChannel > 0 && data.getChannel() >= 0 && from + perChannel <= sourceCount;
    // At least one copy is counted, so for a block without channels c must be 0 or negative. In
    // the example above, stored channel 4 would need values 200 to 249 of 200 and is refused.
    const int copies = n <= 0 ? 1 : n;
    // The products are taken in 64 bits, because the counts come from the unit and could overflow
    // an int before the comparison rejects them.
    const bool targetFits = e > 0 && (c < 0 ? (juce::int64) copies * perChannel <= values.size()
                                            : (c < copies && (juce::int64) c * e + juce::jmin (e, perChannel) <= values.size()));
    if (! sourceFits || ! targetFits)
    {
        result.fail ("The stored channel does not fit " + blockName (target) + ", so nothing was pasted.");
        return false;
    }
    if (c < 0)
    {
        for (int k = 0; k < copies; ++k)
            for (int i = 0; i < perChannel; ++i)
                values.set (k * perChannel + i, source.values[from + i]);
    }
    else
    {
        // Copies no more than the smaller of the two channel sizes, so the write cannot run into
        // the next channel. Pasting into channel 1 with 50 parameters per channel fills values 50
        // to 99.
        for (int i = 0; i < juce::jmin (e, perChannel); ++i)
            values.set (c * e + i, source.values[from + i]);
    }
    juce::MemoryBlock image;
    buildBlockDumpImage (target, values, io.getModel(), image);
    if (! io.sendMultiMessage (image))
    {
        result.fail ("The channel data was not written to " + blockName (target) + ".");
        return false;
    }
    if (! exiting())
        assignModifiers (data, target, result);
    return true;
}

// Takes the first stored block even if a whole grid was copied, and does nothing when none is
// stored.
DeviceJobResult DeviceJobs::pasteChannel (int target, int channel)
{
    DeviceJobResult result;
    if (! blocks.empty())
        pasteChannelInto (blocks.front(), target, channel, result);
    return result;
}

DeviceJobResult DeviceJobs::copyChannelToAll (int target, int sourceChannel)
{
    DeviceJobResult result;
    BlockData data;
    // The source channel is recorded before the read because pasteChannelInto asks data for it to
    // find the start of the values.
    data.setChannelOnly (true, sourceChannel);
    if (! readBlockIntoData (data, target))
    {
        result.fail ("The data of " + blockName (target) + " could not be read, so no channel was copied.");
        return result;
    }
    // The -1 asks for all channels. The local record is used here, so the blocks the user copied
    // earlier stay available for pasting.
    pasteChannelInto (data, target, -1, result);
    return result;
}

DeviceJobResult DeviceJobs::connectBlocks()
{
    DeviceJobResult result;
    for (const auto& entry : connections)
    {
        if (exiting())
            break;
        const juce::uint8 positions[2] = { entry.from, entry.to };
        // The two grid positions go in the payload and the kind of change in the value. A failed
        // entry is reported and the following ones are still sent.
        if (! succeeds (model (TREV_CONNECT_BLOCKS), 0, 0, (juce::uint32) entry.kind, nullptr, positions, 2))
            result.fail ("The grid connection between positions " + juce::String (positions[0]) + " and "
                         + juce::String (positions[1]) + " was not changed.");
    }
    return result;
}

//==============================================================================
// Presets

DeviceJobResult DeviceJobs::revertPreset (int preset)
{
    DeviceJobResult result;
    io.setProgressText ("Reverting preset...");
    juce::uint32 v = 0;
    if (! getParameterValue (idGlobal, noRedundantPc, v))
    {
        result.fail ("The preset was not reverted: the unit's program-change setting could not be read.");
        return result;
    }
    // The setting is read as an integer but written as float bits, so a stored 1 has to go back as
    // 1.0f, which is 0x3F800000. Sending the integer itself would write a different number.
    const float restoreValue = (float) (juce::int32) v;
    // A setting that is already zero needs neither this write nor the restore after the reload.
    if (v != 0 && ! sendCommand (idGlobal, noRedundantPc, TREV_SET_PARAM_VALUE, floatBits (0.0f)))
    {
        result.fail ("The preset was not reverted: the unit's program-change setting could not be changed.");
        // The write may have reached the unit: put the setting back.
        if (! sendCommand (idGlobal, noRedundantPc, TREV_SET_PARAM_VALUE, floatBits (restoreValue), true))
            result.fail ("The unit's program-change setting (GLOBAL_NO_REDUNDANT_PC) could not be restored.");
        return result;
    }
    if (! changePreset (preset))
        result.fail ("The preset was not reverted: the unit did not reload preset " + juce::String (preset) + ".");
    // Restored whether or not the reload worked, so the unit keeps its setting.
    if (v != 0 && ! sendCommand (idGlobal, noRedundantPc, TREV_SET_PARAM_VALUE, floatBits (restoreValue), true))
        result.fail ("The unit's program-change setting (GLOBAL_NO_REDUNDANT_PC) could not be restored.");
    return result;
}

DeviceJobResult DeviceJobs::clearPreset()
{
    DeviceJobResult result;
    io.setProgressText ("Clearing preset...");
    for (int pos = 0; pos < DeviceStatus::gridPositions && ! exiting(); ++pos)
    {
        // Deletion names no block and acts on the selected position, so the selection must succeed
        // first. If it fails, the delete is not sent, since it could hit the position chosen
        // before.
        if (! succeeds (model (TREV_SET_GRID_POSITION), 0, 0, (juce::uint32) pos)
            || ! succeeds (model (TREV_DELETE_BLOCK), 0, 0, 0))
            result.fail ("The block at grid position " + juce::String (pos) + " was not deleted.");
    }
    // Brings the selection back to the first position after the sweep. The outcome is not
    // reported, as nothing after this depends on it.
    succeeds (model (TREV_SET_GRID_POSITION), 0, 0, 0);
    // These two blocks are reset channel by channel, since clearing the grid does not reset their
    // contents here.
    for (const int block : { 2, 201 })
    {
        BlockState state;
        if (exiting() || ! readBlockState (block, state))
            continue;
        // The channel is selected before the reset, which carries no channel number of its own.
        for (int j = 0; j < state.getChannelCount() && ! exiting(); ++j)
            if (! setBlockChannel (block, j) || ! succeeds (model (TREV_RESET_BLOCK), block, 0, 0))
                result.fail ("Channel " + juce::String (j + 1) + " of " + blockName (block) + " was not reset.");
        // Marked restoring, so the block goes back to its first channel even if the job was
        // stopped halfway through the resets.
        if (! setBlockChannel (block, 0, true))
            result.fail (blockName (block) + " could not be returned to channel 1.");
    }
    juce::uint8 name[32];
    std::memset (name, ' ', sizeof name);
    // Seven bytes are copied without the terminator, which leaves the other 25 as spaces in the
    // fixed 32-byte field.
    std::memcpy (name, "<EMPTY>", 7);
    if (! succeeds (model (TREV_SET_PRESET_NAME), 0, 0, 0, nullptr, name, 32))
        result.fail ("The preset was not renamed.");
    for (int s = 0; s < sceneCount && ! exiting(); ++s)
        if (! setSceneName (s, {}))
            result.fail ("The name of " + sceneText (s) + " was not cleared.");
    return result;
}

// Loads each preset and saves it to the same slot, then returns to the preset that was selected at
// the start. A failed preset is counted and the run goes on.
DeviceJobResult DeviceJobs::resaveAllPresets()
{
    DeviceJobResult result;
    DeviceStatus status;
    if (! io.pollStatus (true, status))
    {
        result.fail ("The unit's status could not be read, so no preset was saved.");
        return result;
    }
    const int startPreset = status.getPresetNumber();
    const int count = io.getPresetCount();
    const int offset = io.getPresetNumberOffset();
    int failedFirst = -1;
    bool changed = false;
    for (int i = 0; i < count && ! exiting() && ! io.isAbortRequested(); ++i)
    {
        // The number shown includes the unit's offset and is padded to the width of the range:
        // index 7 with offset 1 reads 008 among 512 presets and 0008 among 1024.
        const auto number = juce::String (i + offset).paddedLeft ('0', count >= 1000 ? 4 : 3);
        io.setProgressText ("Saving preset " + number + " (" + juce::String (i + 1) + " of " + juce::String (count) + ")...");
        // Set before the change is tried, because a failed request may still have moved the unit
        // off the starting preset.
        changed = true;
        // The save must not run when the change failed: the unit would still hold another preset
        // and would store it over slot i.
        if (! changePreset (i) || ! savePreset (i))
        {
            ++result.failures;
            if (failedFirst < 0)
                failedFirst = i;
        }
    }
    if (result.failures > 0)
    {
        // The single failures are folded into one sentence with their number, which has to be
        // built before the count is set to 1. With that count, describe does not add a second
        // total.
        result.firstError = juce::String (result.failures) + " of " + juce::String (count)
                            + " presets were not saved; the first was preset "
                            + juce::String (failedFirst + offset).paddedLeft ('0', count >= 1000 ? 4 : 3) + ".";
        result.failures = 1;   // one sentence covers them all
    }
    // Back to where the user was: also after an abort, a failure or an exit.
    if (changed)
    {
        io.setProgressText ("Restoring the starting preset...");
        if (! changePreset (startPreset, true))
            result.fail ("The unit could not be returned to preset " + juce::String (startPreset + offset) + ".");
    }
    return result;
}

DeviceJobResult DeviceJobs::uploadImage (int destination)
{
    DeviceJobResult result;
    // The data must be exactly 8192 bytes, as the loop reads eight pieces of 1024 without a
    // further check. A wrong size or a destination outside 0 to 5119 ends the job before anything
    // is sent.
    if (destination < 0 || destination >= 5120 || uploadData.getSize() != 8192)
        return result;
    if (! succeeds (model (TREV_UPLOAD_BEGIN), 0, 0, 0))
    {
        result.fail ("The unit refused the upload.");
        return result;
    }
    const auto* bytes = static_cast<const juce::uint8*> (uploadData.getData());
    // Pieces go out in order, piece i starting at byte 1024 * i, so the last covers 7168 to 8191.
    // The first one that fails, or an exit, ends the job without a commit.
    for (int i = 0; i < 8; ++i)
        if (exiting() || ! succeeds (model (TREV_UPLOAD_CHUNK), 0, 0, 0, nullptr, bytes + 1024 * i, 1024))
        {
            result.fail ("The upload stopped at piece " + juce::String (i + 1) + " of 8.");
            return result;
        }
    // The destination is named only in this last request, after all eight pieces have been
    // accepted.
    if (! succeeds (model (TREV_UPLOAD_COMMIT), 0, 0, (juce::uint32) destination))
        result.fail ("The unit did not store the upload.");
    return result;
}
