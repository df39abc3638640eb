#pragma once

#include "device/state/jobs/DeviceJobRequests.h"
#include "device/state/panels/ParamChange.h"
#include "model/footcontroller/KpRecords.h"
#include "model/grid/BlockData.h"
#include "model/grid/GridRouting.h"

#include <juce_core/juce_core.h>

#include <vector>

/** What a multi-request job achieved: the number of things that did not
    happen and a sentence naming the first of them. A job that was told to
    exit says so in `stopped` (the operation then ends as aborted or
    disconnected, not as failed). */
struct DeviceJobResult
{
    int failures = 0;
    juce::String firstError;
    bool stopped = false;

    bool succeeded() const noexcept { return failures == 0; }
    void fail (const juce::String& what)
    {
        if (failures++ == 0)
            firstError = what;
    }
    /** The alert text for a failed job, empty when it succeeded. */
    juce::String describe() const;
};

/** The device jobs that need many requests in a row: scene-wide channel and
    bypass, scene copy and swap, block and channel copy and paste with their
    modifiers, grid connections, revert, clear and "Update all presets"; the
    foot-controller switch and layout copy, paste, move and clear; unlinking
    global blocks; and the batch parameter set over presets and channels.

    The device job thread owns one, gives it the job's inputs before it
    starts, calls run (job code, argument) on the thread and takes the results
    (blocks, clipboards) after the thread has ended. Every request goes through
    the thread's DeviceJobRequests.

    A job that changes the unit's current scene, preset, a block's channel or
    GLOBAL_NO_REDUNDANT_PC to reach its goal puts them back on every way out
    (failure, abort, exit), and returns what did not happen.

    Job thread only (inputs and results are touched by the owner only while no
    job runs).
*/
class DeviceJobs
{
public:
    explicit DeviceJobs (DeviceJobRequests& requests);

    /** Runs one job (codes 6-11, 13-31, 35); other codes do nothing. */
    DeviceJobResult run (int job, juce::int32 argument);

    //==============================================================================
    // Inputs and results.
    std::vector<BlockData> blocks;
    std::vector<BlockConnection> connections;
    juce::MemoryBlock uploadData;
    KpSwitchAssignmentArray switchClipboard;
    KpLayoutArray layoutClipboard;
    KpSwitchAssignment switchInTransit;
    std::vector<int> batchPresets;
    int batchChannel = -1;
    ParamChange batchChange {};

    //==============================================================================
    // Preset, scene, block and channel jobs.
    DeviceJobResult setChannelAllScenes (int block, int channel);
    DeviceJobResult setBypassAllScenes (int block, int bypass);
    DeviceJobResult setBypassAll (int bypass);
    DeviceJobResult copyScene (int source, int targetMask);
    DeviceJobResult swapScenes (int a, int b);
    DeviceJobResult copyBlocks (int block);
    DeviceJobResult pasteBlock (int target);
    DeviceJobResult pasteChannel (int target, int channel);
    DeviceJobResult copyChannelToAll (int target, int sourceChannel);
    DeviceJobResult connectBlocks();
    DeviceJobResult revertPreset (int preset);
    DeviceJobResult clearPreset();
    DeviceJobResult resaveAllPresets();
    DeviceJobResult uploadImage (int destination);

    bool readBlockIntoData (BlockData& data, int block);
    bool pasteChannelInto (const BlockData& data, int target, int channel, DeviceJobResult& result);
    bool assignModifiers (const BlockData& data, int target, DeviceJobResult& result);
    /** Rewrites the header of a stored block dump for another block; false
        when the bytes do not begin with a block header message. */
    static bool retargetBlockDump (int block, juce::MemoryBlock& dump);
    /** Header for (block, count), ceil(count / 256) data messages, end. */
    static void buildBlockDumpImage (int block, const juce::Array<juce::int32>& values, juce::uint8 model,
                                     juce::MemoryBlock& image);

    //==============================================================================
    // Foot-controller, global-block and batch jobs.
    DeviceJobResult copySwitch (int layout, int sw);
    DeviceJobResult pasteSwitch (int layout, int sw);
    DeviceJobResult clearSwitch (int layout, int sw);
    DeviceJobResult moveSwitch (int layout, int a, int b, int mode);
    DeviceJobResult copyLayouts (int layout);
    DeviceJobResult pasteLayouts (int layout);
    DeviceJobResult clearLayouts (int layout);
    DeviceJobResult copyPresetSwitches (int n);
    DeviceJobResult pastePresetSwitches (int n);
    DeviceJobResult clearPresetSwitches (int n);
    DeviceJobResult unlinkGlobalBlocks();
    DeviceJobResult batchSetParameter();

    bool readSwitchFunction (int layout, int sw, bool tap, KpSwitchFunction& out);
    bool writeSwitchFunction (int layout, int sw, bool tap, const KpSwitchFunction& in);
    bool readSwitchValue (int layout, int sw, juce::int32& value);
    bool writeSwitchValue (int layout, int sw, juce::int32 value);
    bool readPresetSwitchFunction (int n, bool tap, KpSwitchFunction& out);
    bool writePresetSwitchFunction (int n, bool tap, const KpSwitchFunction& in);
    bool clearSwitchParams (int layout, int sw);
    bool clearPresetSwitch (int n);

    //==============================================================================
    // The blocking request functions the jobs share (true = succeeded: the
    // transaction completed with reply status 0, unless said otherwise).
    bool getParameterText (int block, int parameter, juce::uint32& value, juce::String& text);
    bool getParameterValue (int block, int parameter, juce::uint32& value);
    bool savePreset (int number, bool restoring = false);
    bool changePreset (int number, bool restoring = false);
    bool getBlockChannel (int block, int& channel);
    bool setBlockChannel (int block, int channel, bool restoring = false);
    bool getCurrentScene (int& scene);
    bool changeScene (int scene, bool restoring = false);
    /** True when the transaction completed, whatever the reply's status. */
    bool sendCommand (int block, int parameter, int command, juce::uint32 value, bool restoring = false);
    bool setSceneName (int scene, const juce::String& text);
    bool readBlockState (int block, BlockState& out);
    /** Block dump with up to 3 attempts; true when it decodes whole. */
    bool readBlockDump (int block, juce::Array<juce::int32>& values, juce::MemoryBlock* replies = nullptr);
    bool getModifier (int block, int parameter, juce::uint32& modifier);
    bool setModifier (int block, int parameter, juce::uint32& modifier);

private:
    bool request (juce::uint32 command, int block, int parameter, juce::uint32 value, TrevCommand& reply,
                  const void* payload = nullptr, int length = 0, bool restoring = false);
    bool succeeds (juce::uint32 command, int block, int parameter, juce::uint32 value, TrevCommand* reply = nullptr,
                   const void* payload = nullptr, int length = 0, bool restoring = false);
    bool setValue (int block, int parameter, juce::int32 value);
    bool writeText (int block, int firstParameter, int length, const juce::String& text);
    bool clearParameter (int block, int parameter);
    bool writeAssignment (int layout, int sw, const KpSwitchAssignment& a);
    bool exiting() const { return io.threadShouldExit(); }
    juce::uint32 model (juce::uint32 command) const;
    juce::uint32 model (const TrevPerModelCommand& command) const;
    juce::String blockName (int block) const;

    DeviceJobRequests& io;
};
