// Bundle files: writeBundleZip and readBundleFile of a preset with eight
// Plenix-size cabinets, against a bare juce::ZipFile::Builder writing the
// same entries at the same level and a bare juce::ZipFile reading them back
// (the map document, the guarded parse and the bounded entry reads are
// what the bundle adds).
//
// The bundle operations: "Export Preset Bundle" and "Import Preset Bundle"
// of a preset with two user cabinets on the simulated unit (SimLinkRig's
// carrier: 1 ms latency a request, 1 Mbaud), against bare transactions and
// multi-message sender runs of the same requests and streams on the same
// rig, made straight from the message thread.
#include "files/bundle/PresetBundleMap.h"

#include "BenchSupport.h"
#include "SimLinkRig.h"

#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/RequestSetters.h"
#include "device/link/sender/SysExMultiMsgTimer.h"
#include "device/link/transport/SysExTransaction.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace
{
/** A SysEx-like stream: 7-bit bytes with the repetitions a dump has. */
juce::MemoryBlock streamBytes (int size, int seed)
{
    juce::MemoryBlock b ((size_t) size);
    auto* p = static_cast<juce::uint8*> (b.getData());
    // A fixed seed gives the same bytes in each run, so the bare archive and the bundle compress
    // identical data.
    juce::Random random (seed);
    // In each stretch of 263 bytes the first eight are 0xF7 and the rest random values below 128,
    // so positions 0 to 7 and 263 to 270 hold the repeated byte.
    for (int i = 0; i < size; ++i)
        p[i] = (juce::uint8) ((i % 263) < 8 ? 0xF7 : random.nextInt (128));
    return b;
}

constexpr int plenixStreamBytes = 330000;
constexpr int cabinets = 8;

// Fills a map with a preset and eight cabinets, 2,656,600 bytes of streams before compression. The
// cabinets cover two slots in four channels without repeating a pair: cabinet 5 lands in slot 1 of
// channel 2. Separate seeds keep their data different.
void fill (PresetBundleMap& map)
{
    map.deviceId = 17;
    map.preset.name = "Bench";
    map.preset.file = "Bench.syx";
    map.preset.data = streamBytes (16600, 1);
    for (int i = 0; i < cabinets; ++i)
    {
        CabData c;
        c.cabId = 62;
        c.slotIndex = i % 2;
        c.channel = i / 2;
        c.bank = 2;
        c.number = i;
        c.name = "Cab " + juce::String (i);
        c.file = "cabs/Cab " + juce::String (i) + ".syx";
        c.data = streamBytes (plenixStreamBytes, 10 + i);
        map.cabs.push_back (c);
    }
}

juce::File benchFile (const char* name)
{
    // The random number keeps the archives of two runs apart in the shared temporary folder.
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (juce::String (name) + "-"
                                                                                     + juce::String (juce::Random::getSystemRandom().nextInt()) + ".zip");
}

void BM_BareZipWriteAndRead (benchmark::State& state)
{
    PresetBundleMap map;
    fill (map);
    juce::MemoryBlock document;
    // Built once outside the loop, so the baseline pays for storing the document but not for
    // making it.
    map.writeMapXml (document);
    const auto file = benchFile ("bare");
    for (auto _ : state)
    {
        juce::ZipFile::Builder builder;
        const auto now = juce::Time::getCurrentTime();
        // The streams refer to the blocks without copying them, so document and map must stay
        // alive until writeToStream has run; the builder owns the streams themselves.
        builder.addEntry (new juce::MemoryInputStream (document, false), 9, ".bundle", now);
        builder.addEntry (new juce::MemoryInputStream (map.preset.data, false), 9, map.preset.file, now);
        for (const auto& c : map.cabs)
            builder.addEntry (new juce::MemoryInputStream (c.data, false), 9, c.file, now);
        juce::MemoryBlock archive;
        {
            // The scope ends the output stream before the archive is used: its destructor trims
            // the block to the bytes written, and getSize() is right only after that.
            juce::MemoryOutputStream out (archive, false);
            builder.writeToStream (out, nullptr);
        }
        file.replaceWithData (archive.getData(), archive.getSize());

        juce::ZipFile zip (file);
        size_t total = 0;
        // Unpacks all ten entries: the document, the preset and eight cabinets.
        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
            juce::MemoryBlock bytes;
            in->readIntoMemoryBlock (bytes);
            total += bytes.getSize();
        }
        benchmark::DoNotOptimize (total);
    }
    file.deleteFile();
}

void BM_BundleWriteAndRead (benchmark::State& state)
{
    PresetBundleMap map;
    fill (map);
    const auto file = benchFile ("bundle");
    juce::String error;
    for (auto _ : state)
    {
        if (! map.writeBundleZip (file, error))
            state.SkipWithError ("write failed");
        // A new map in each round, so that the cabinets counted below come from this read.
        PresetBundleMap back;
        if (! back.readBundleFile (file, error))
            state.SkipWithError ("read failed");
        benchmark::DoNotOptimize (back.cabs.size());
    }
    file.deleteFile();
    state.SetLabel ("baseline=BM_BareZipWriteAndRead");
}

//==============================================================================
// The operations

using benchsupport::Rig;

void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (1); }

// Differs from the rig's own tickUntil in that it runs the message loop between ticks where the
// other sleeps, so that timers and senders on the message thread can advance. A last check after
// the deadline catches a condition met during the final pump.
bool tickUntil (Rig& rig, const std::function<bool()>& done, int maxMs = 60000)
{
    const auto end = benchsupport::Clock::now() + std::chrono::milliseconds (maxMs);
    while (benchsupport::Clock::now() < end)
    {
        if (done())
            return true;
        rig.driver.tick();
        pump();
    }
    return done();
}

// Builds a cabinet of 8192 bytes: a 32-byte header with the name padded by spaces, then 2040
// floats. The name may take at most 31 bytes, as byte 31 holds a value of its own.
juce::MemoryBlock cabBlock (const juce::String& name)
{
    juce::MemoryBlock block ((size_t) 8192, true);
    auto* b = static_cast<juce::uint8*> (block.getData());
    std::memset (b, ' ', 31);
    std::memcpy (b, name.toRawUTF8(), (size_t) name.getNumBytesAsUTF8());
    b[31] = 0x80;
    // The samples start at word 8, right after the header, and decay with alternating sign: 0.5 at
    // word 8, about -0.488 at word 9 and about 0.184 at word 48.
    for (int i = 8; i < 2048; ++i)
    {
        const float v = 0.5f * std::exp (-(float) (i - 8) / 40.0f) * (i % 2 == 0 ? 1.0f : -1.0f);
        std::memcpy (b + 4 * i, &v, 4);
    }
    return block;
}

/** A connected rig whose edited preset plays user cabinets 5 and 6 in
    channel A, their names known to the editor. */
bool prepare (Rig& rig)
{
    // The grid and parameters are set on the unit before connecting, so the editor finds them in
    // place when it initialises.
    rig.unit.frontPanelClearGrid();
    rig.unit.frontPanelSetGridCell (0, (juce::uint16) ID_CAB1, 0);
    rig.unit.frontPanelSetChannel (ID_CAB1, 0);
    // Parameter slot holds the bank and parameter 4 + slot the number, counted from zero: slot 0
    // gets bank 2, number 4, and slot 1 gets bank 2, number 5.
    for (int slot = 0; slot < 2; ++slot)
    {
        rig.unit.frontPanelSetParameter (ID_CAB1, slot, 2.0f);
        rig.unit.frontPanelSetParameter (ID_CAB1, 4 + slot, (float) (4 + slot));
    }
    if (! rig.connect())
        return false;
    for (int slot = 0; slot < 2; ++slot)
    {
        if (! rig.manager.importUserCab (2, 4 + slot, cabBlock ("Bench " + juce::String (slot))))
            return false;
        // Waits for one import to end before the next is queued, and for the last before the names
        // are read.
        if (! tickUntil (rig, [&] { return rig.idle() && ! rig.manager.opImportUserCab.isActive(); }))
            return false;
    }
    rig.manager.queueRefreshCabinetNames (false);
    if (! tickUntil (rig, [&] { return rig.idle() && ! rig.manager.opRefreshCabinetNames.isActive(); }))
        return false;
    // Polling is switched off so that its requests do not mix with the measured ones.
    rig.manager.setStatusPollingEnabled (false);
    rig.manager.setBlockPollingEnabled (false);
    // The condition is never true, so this spends the full 100 ms letting polling already under
    // way finish; the result says nothing and is ignored.
    tickUntil (rig, [] { return false; }, 100);
    return true;
}

/** One bare transaction, waited for on the message thread; true when complete. */
bool bareRequest (Rig& rig, const std::function<bool (SysExTransaction&)>& set, int timeoutMs = 10000)
{
    const auto t = std::make_shared<SysExTransaction> (timeoutMs);
    if (! set (*t) || ! rig.midi.queueTransaction (t))
        return false;
    // Pumping keeps the message thread's timers running while the reply is awaited. The loop has
    // no deadline of its own and relies on the transaction's timeout to end the pending state.
    while (t->getState() == SYSEX_PENDING)
        pump();
    return t->getState() == SYSEX_COMPLETE;
}

bool bareCommand (Rig& rig, TrevCommandCodec&, const std::function<bool (juce::MidiMessage&)>& build)
{
    // The command is built directly into the transaction's request; if building fails, bareRequest
    // returns false and nothing is queued.
    return bareRequest (rig, [&] (SysExTransaction& t) { return build (t.request); }, 3000);
}

bool bareSend (Rig& rig, const juce::MemoryBlock& stream)
{
    auto& sender = rig.midi.getMultiMessageSender();
    // The rig has one sender, so an earlier run has to end before new messages are set.
    while (sender.isRunning())
        pump();
    if (! sender.setMessages (stream.getData(), stream.getSize(), 17) || ! sender.start (1))
        return false;
    while (sender.isRunning())
        pump();
    return sender.getState() == MULTIMSG_COMPLETE;
}

bool runOperation (Rig& rig, const std::function<bool()>& queue, PresetStateMachine& op)
{
    // True means that the operation was queued and came to an end, not that it succeeded. The
    // callers therefore also look at the bundle map or at the list of what was not written.
    return queue() && tickUntil (rig, [&] { return ! op.isActive() && rig.idle() && ! rig.manager.isBundleWorkerAlive(); }, 120000);
}

void BM_BareExportRequests (benchmark::State& state)
{
    benchsupport::ensureMessageThread();
    Rig rig;
    if (! prepare (rig))
    {
        state.SkipWithError ("the unit was not prepared");
        return;
    }
    TrevCommandCodec codec;
    codec.setModel (17);
    PresetLocation editBuffer;
    editBuffer.bank = editBuffer.number = 127;
    for (auto _ : state)
    {
        // What the export asks: the status, the preset, the Cab block's state
        // and values, the two cabinets.
        bool ok = bareCommand (rig, codec, [&] (juce::MidiMessage& m) { return codec.buildGetStatus (m); })
                  && bareRequest (rig, [&] (SysExTransaction& t) { return setPresetRequest (&t, &editBuffer, 17); })
                  && bareCommand (rig, codec, [&] (juce::MidiMessage& m) { return codec.buildGetBlockData (m, ID_CAB1); })
                  && bareRequest (rig, [&] (SysExTransaction& t) { return setBlockRequest (&t, (juce::uint16) ID_CAB1, 17); }, 3000);
        // A cabinet is addressed as bank times 1024 plus number, so bank 2 gives 2048 and the two
        // requests ask for 2052 and 2053, the cabinets prepare() stored.
        for (int slot = 0; slot < 2 && ok; ++slot)
            ok = bareRequest (rig, [&] (SysExTransaction& t) { return setCabRequest (&t, 2048 + 4 + slot, 17); });
        if (! ok)
            state.SkipWithError ("a bare request failed");
    }
}

void BM_BundleExport (benchmark::State& state)
{
    benchsupport::ensureMessageThread();
    Rig rig;
    if (! prepare (rig))
    {
        state.SkipWithError ("the unit was not prepared");
        return;
    }
    for (auto _ : state)
        if (! runOperation (rig, [&] { return rig.manager.queueExportPresetBundle(); }, rig.manager.opExportPresetBundle)
            || rig.manager.getBundleMap().cabs.empty())
            state.SkipWithError ("the export did not complete");
    state.SetLabel ("baseline=BM_BareExportRequests");
}

/** The map an export of the prepared rig gives, pointed at cabinets 10 and 11 and preset 20. */
bool importMap (Rig& rig, PresetBundleMap& map)
{
    if (! runOperation (rig, [&] { return rig.manager.queueExportPresetBundle(); }, rig.manager.opExportPresetBundle))
        return false;
    map.assign (rig.manager.getBundleMap());
    map.importPreset = true;
    map.preset.location = 20;
    // Selects the first two cabinets that carry data of their own and gives them numbers 9 and 10,
    // which are cabinets 10 and 11 counted from one. With fewer than two, next stays below 11 and
    // the result is false.
    int next = 9;
    for (auto& c : map.cabs)
        if (! c.data.isEmpty() && ! c.sharedData && next < 11)
        {
            c.selected = true;
            c.bank = 2;
            c.number = next++;
        }
    return next == 11;
}

void BM_BareImportRequests (benchmark::State& state)
{
    benchsupport::ensureMessageThread();
    Rig rig;
    PresetBundleMap map;
    if (! prepare (rig) || ! importMap (rig, map))
    {
        state.SkipWithError ("the unit was not prepared");
        return;
    }
    // The streams the import sends: the preset re-addressed to the edit
    // buffer, each cabinet as the device manager builds it.
    auto preset = map.preset.data;
    std::vector<juce::MemoryBlock> cabs;
    if (! rig.manager.retargetPresetDump (127, 127, preset))
        state.SkipWithError ("the preset did not re-address");
    for (const auto& c : map.cabs)
        if (c.selected)
        {
            // The exported dump is decoded and encoded again for its new bank and number. A
            // cabinet that fails here is left out, and the count of streams checked in the loop
            // then reports it.
            juce::MemoryBlock words, stream;
            if (decodeBulkDump (c.data, words) && rig.manager.buildCabinetImport (c.bank, c.number, words, false, stream))
                cabs.push_back (stream);
        }
    TrevCommandCodec codec;
    codec.setModel (17);
    // Sends a value as the bit pattern of its float, not as a rounded integer: 2.0 travels as
    // 0x40000000.
    auto set = [&] (int parameter, float value)
    {
        juce::uint32 bits = 0;
        std::memcpy (&bits, &value, 4);
        return bareCommand (rig, codec, [&] (juce::MidiMessage& m) { return codec.buildCommand (m, ID_CAB1, (juce::uint32) parameter, 9, bits); });
    };
    for (auto _ : state)
    {
        // The unit is moved to preset 20 before the stream fills the edit buffer, and the save
        // comes after the cabinet parameters, so that the stored preset refers to the new cabinet
        // numbers.
        bool ok = bareCommand (rig, codec, [&] (juce::MidiMessage& m) { return codec.buildChangePreset (m, 20); }) && bareSend (rig, preset);
        // For each selected cabinet this asks for the current channel, switches to the cabinet's
        // channel, sets bank and number, and returns to channel 0. Slot 1 with number 10 sets
        // parameter 1 to 2 and parameter 5 to 10.
        for (const auto& c : map.cabs)
            if (c.selected && ok)
                ok = bareCommand (rig, codec, [&] (juce::MidiMessage& m) { return codec.buildGetChannel (m, ID_CAB1); })
                     && bareCommand (rig, codec, [&] (juce::MidiMessage& m) { return codec.buildSetChannel (m, ID_CAB1, (juce::uint32) c.channel); })
                     && set (c.slotIndex, (float) c.bank) && set (4 + c.slotIndex, (float) c.number)
                     && bareCommand (rig, codec, [&] (juce::MidiMessage& m) { return codec.buildSetChannel (m, ID_CAB1, 0); });
        ok = ok && bareCommand (rig, codec, [&] (juce::MidiMessage& m) { return codec.buildSavePreset (m, 20); });
        for (const auto& stream : cabs)
            ok = ok && bareSend (rig, stream);
        if (! ok || cabs.size() != 2)
            state.SkipWithError ("a bare request failed");
    }
}

void BM_BundleImport (benchmark::State& state)
{
    benchsupport::ensureMessageThread();
    Rig rig;
    PresetBundleMap map;
    if (! prepare (rig) || ! importMap (rig, map))
    {
        state.SkipWithError ("the unit was not prepared");
        return;
    }
    // Every round imports the same map to the same places. An import can end with parts left out,
    // so the list of what was not written has to be empty too.
    for (auto _ : state)
        if (! runOperation (rig, [&] { return rig.manager.queueBundleImport (map); }, rig.manager.opImportPresetBundle)
            || ! rig.manager.getBundleNotWritten().isEmpty())
            state.SkipWithError ("the import did not write everything");
    state.SetLabel ("baseline=BM_BareImportRequests");
}
} // namespace

BENCHMARK (BM_BareZipWriteAndRead)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BundleWriteAndRead)->Unit (benchmark::kMillisecond);
// These four are timed by the wall clock, because they mostly wait for the carrier and worker
// threads, which the benchmark thread's CPU time would not show.
BENCHMARK (BM_BareExportRequests)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_BundleExport)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_BareImportRequests)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_BundleImport)->Unit (benchmark::kMillisecond)->UseRealTime();

int main (int argc, char** argv)
{
    // The benchmarks run on the message thread itself, which pump() needs in order to run the
    // dispatch loop.
    return benchsupport::runWithMessageThread (argc, argv);
}
