#pragma once

#include "device/state/threads/DeviceManagerThread.h"
#include "files/bundle/PresetBundleMap.h"
#include "files/ir/IrConverter.h"

#include <memory>

struct NamModelData;

/** The worker that moves a preset bundle between the unit and a
    PresetBundleMap: an export reads the edited preset and every user cabinet
    and NAM model its Cab, IR Player and NAM Player blocks use into the map;
    an import writes a map's selected NAM models, its preset (its cabinet and
    NAM references pointed at the chosen targets, then saved) and its
    selected cabinets.

    The device manager owns it for one bundle operation: it starts it with
    startExport or startImport, copies the progress text while it runs and
    takes the map (getBundleMap) and the list of what was not written
    (getNotWritten) once it has ended; every one of them refuses while the
    thread runs, so the map is the worker's alone while it runs. Every
    request waits in the base's 20 ms steps that poll the exit flag, so a
    stop ends the job at the next request and never needs a kill: the
    destructor waits (stopLimitMs, then on, logged).
*/
class PresetCabBundleThread : public DeviceManagerThread
{
public:
    /** What the import takes from the settings. */
    struct Settings
    {
        int presetNumberBase = 0;
        int irProcessingMode = 1;
        int irOutputFormat = 1;
    };

    static constexpr int dumpTimeoutMs = 10000;
    static constexpr int commandTimeoutMs = 3000;
    /** The destructor's first wait: the longest request's time-out and a margin. */
    static constexpr int stopLimitMs = 11000;

    PresetCabBundleThread (const DeviceInfo& info, const Services& services, const Settings& settings);
    ~PresetCabBundleThread() override;

    bool startExport();
    bool startImport (const PresetBundleMap& source);
    bool getBundleMap (PresetBundleMap& out) const;
    /** What the last import did not write: "Preset", and each IR and NAM
        model by name in double quotes. Empty while the thread runs. */
    juce::StringArray getNotWritten() const;

    /** The cabinet slots a Cab block has on the model (0 for a model without
        them; 4 when there is no device manager to ask). */
    int cabSlotsPerBlock() const;
    /** Whether the unit takes a preset of the bundle's model. */
    static bool isPresetModelCompatible (int connected, int bundle) noexcept;

    /** A NAM item for the slot (export), true when one was made: a shared
        copy of an item of the map for the same slot, or the model read. */
    bool readNamSlot (int slot, NamData& out);
    /** What the export does for a NAM Player channel: readNamSlot, and the
        item with the block and channel appended to the map. This thread, or
        while the thread does not run. */
    bool exportNamSlot (int namId, int channel, int slot);

    bool hasParameter (int, int) override { return false; }
    void readCabinetNames (bool, bool) override {}
    void readCabinetBank (int) override {}

protected:
    void run() override;

private:
    struct SlotParameters
    {
        int bank = -1, number = -1, mute = -1;
    };

    void runExport();
    void exportBlock (int blockId, bool& ok, bool velkorUnit);
    bool readBlockValues (int blockId, juce::Array<juce::int32>& values);
    bool readUserCab (const juce::Array<juce::int32>& values, int base, int slot, const SlotParameters& p, bool velkor, CabData& out);
    bool requestDump (const std::function<bool (SysExTransaction&)>& set, int timeoutMs, juce::MemoryBlock& replies,
                      const std::function<bool (SysExTransaction&)>& accepts);

    void runImport();
    void importNamModels();
    bool importPreset();
    void importCabinets();
    bool pointCabinet (const CabData& item);
    bool sendSet (int block, int parameter, float value);

    Settings settings;
    PresetBundleMap map;
    bool exporting = false;
    IrConverter converter;
    juce::StringArray notWritten;

    JUCE_DECLARE_NON_COPYABLE (PresetCabBundleThread)
};
