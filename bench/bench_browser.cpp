// The file browser: a folder scan of 10,000 mixed files (preset, cab and IR
// files, which the user-cab scan all reads) against reading the same files'
// bytes; rebuildList with a search over 20,000 items against a bare
// case-blind search over their names; and the peak memory per byte the list
// keeps after a scan against holding the same bytes once, each measured in a
// child process of its own so that one peak does not hide the other.
#include "BenchSupport.h"

#include "device/link/messages/CabDumpImage.h"
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/QvBrowserList.h"
#include "manager/browser/scan/BrowserWorkerThread.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "sim/SimCodec.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace
{
constexpr int fileCount = 10000;
constexpr int itemCount = 20000;

// Joins the messages of one preset dump, 4096 zero words for model 17, back to back in a single
// block.
juce::MemoryBlock presetBytes()
{
    juce::MemoryBlock out;
    for (const auto& m : sim::wire::presetDump (17, 0, 0, std::vector<juce::uint16> (4096, 0)))
        out.append (m.getData(), m.getSize());
    return out;
}

juce::MemoryBlock cabBytes()
{
    // 2048 words of four bytes make 8192 bytes, zero apart from the name written next; the encoder
    // turns them into a dump for user slot 0.
    juce::MemoryBlock block (2048 * 4, true);
    writeBlockName (block, "Bench Cab");
    DeviceInfo info;
    info.model = 17;
    juce::MemoryBlock image;
    encodeCabDump (block, CAB_LOCATION_USER, 0, info, nullptr, image);
    return image;
}

/** The folder of mixed files, made once per run. */
const juce::File& mixedFolder()
{
    // The lambda runs at the first call and later calls return the same folder, so the benchmarks
    // that read files share one set of them.
    static const juce::File folder = [] {
        const auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tq5-bench-browser", "");
        f.createDirectory();
        const auto preset = presetBytes(), cab = cabBytes();
        juce::MemoryBlock ir (8256, true);
        ir.copyFrom ("Bench IR", 0, 8);
        for (int i = 0; i < fileCount; ++i)
        {
            // Out of five files two are presets, two cabinets and one an IR: 0 and 1 give presets,
            // 2 and 3 cabinets, 4 the IR. That makes 4000, 4000 and 2000 files.
            const auto& bytes = i % 5 < 2 ? preset : i % 5 < 4 ? cab : ir;
            const auto name = juce::String (i) + (i % 5 < 4 ? ".syx" : ".ir");
            f.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
        }
        return f;
    }();
    return folder;
}

void BM_ReadFileBytes (benchmark::State& state)
{
    const auto& folder = mixedFolder();
    for (auto _ : state)
    {
        // Keeps all the blocks until the round ends, as the scan keeps its items, so freeing them
        // is timed here too.
        juce::OwnedArray<juce::MemoryBlock> kept;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        {
            auto* block = kept.add (new juce::MemoryBlock());
            entry.getFile().loadFileAsData (*block);
        }
        benchmark::DoNotOptimize (kept.size());
    }
    state.SetItemsProcessed (state.iterations() * fileCount);
}

// Runs one scan from start to end on the worker's own thread. The device, kind and folders are set
// before the thread starts, and the items are taken after it has exited; the wait has no time
// limit.
BrowserItemArray scanMixed()
{
    BrowserWorkerThread worker;
    DeviceInfo info;
    info.model = 17;
    worker.setDeviceInfo (info);
    worker.setKind (BROWSER_KIND_USER_CABS);
    worker.setFolders ({ mixedFolder().getFullPathName() }, false, true);
    worker.startThread();
    worker.waitForThreadToExit (-1);
    BrowserItemArray items;
    worker.takeItems (items);
    return items;
}

void BM_BrowserScan (benchmark::State& state)
{
    // The returned items are destroyed at the end of this statement, so the time covers their
    // release.
    for (auto _ : state)
        benchmark::DoNotOptimize (scanMixed().size());
    state.SetItemsProcessed (state.iterations() * fileCount);
    state.SetLabel ("baseline=BM_ReadFileBytes");
}

// Every hundredth name starts with "Plexi Drive", so a search for "plexi" matches 200 of the
// 20,000.
juce::StringArray itemNames()
{
    juce::StringArray names;
    for (int i = 0; i < itemCount; ++i)
        names.add ((i % 100 == 0 ? "Plexi Drive " : "Clean Tone ") + juce::String (i));
    return names;
}

void BM_BareCaseBlindSearch (benchmark::State& state)
{
    const auto names = itemNames();
    for (auto _ : state)
    {
        int found = 0;
        for (const auto& n : names)
            found += n.containsIgnoreCase ("plexi") ? 1 : 0;
        benchmark::DoNotOptimize (found);
    }
    state.SetItemsProcessed (state.iterations() * itemCount);
}

void BM_RebuildListWithSearch (benchmark::State& state)
{
    juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
    TQ5SkinManager skin;
    if (! loadApplicationResources (&skin, archive, "__components.xml", 2.0))
    {
        // Marking the benchmark as skipped does not leave the function, so the return is needed to
        // keep the browser from being built without its skin.
        state.SkipWithError ("the skin did not load");
        return;
    }
    TrevGlobalConfiguration settings { "", "", "" };
    BrowserChooserDlg chooser (nullptr, &settings, &skin);
    QvBrowserList browser (nullptr, &settings, &skin);
    browser.setSize (340, 686);
    browser.setChooser (&chooser);
    chooser.openFor (BROWSER_KIND_PRESETS, {}, {}, true, false);
    // The items go straight to the chooser's worker, so the list is filled without 20,000 files on
    // disk.
    for (const auto& n : itemNames())
        chooser.getWorker().addItem ("/bench/" + n + ".syx", {}, n, BROWSER_ITEM_PRESET, {}, false);
    // The benchmark occupies the message thread and no dispatch loop turns, so the timer, the OK
    // button and the pending messages are driven by hand, in this order, before the timing starts.
    chooser.timerCallback();
    chooser.okPressed();
    chooser.dispatchPendingMessages();
    for (auto _ : state)
        browser.rebuildList ("plexi");
    state.SetItemsProcessed (state.iterations() * itemCount);
    state.SetLabel ("baseline=BM_BareCaseBlindSearch");
}

/** Peak resident kilobytes a child gains while it does the job. */
template <typename Job>
double childPeakKilobytes (Job&& job, double& keptBytes)
{
    // What the parent freed must not be reused unseen by the child.
    malloc_trim (0);
    int pipeFds[2];
    if (pipe (pipeFds) != 0)
        return -1;
    // The child starts from a copy of the parent and reports its own peak, so one job's high-water
    // mark cannot cover another's.
    const auto pid = fork();
    if (pid == 0)
    {
        rusage before {}, after {};
        getrusage (RUSAGE_SELF, &before);
        const double kept = job();
        getrusage (RUSAGE_SELF, &after);
        // ru_maxrss is a high-water mark in kilobytes, so the difference is how far the job raised
        // the peak above the child's starting point. Memory the job frees again still counts.
        const double result[2] = { (double) (after.ru_maxrss - before.ru_maxrss), kept };
        [[maybe_unused]] auto written = write (pipeFds[1], result, sizeof (result));
        // Leaves without running the exit handlers, static destructors and buffer flushes
        // inherited from the parent, which still has to do these itself.
        _exit (0);
    }
    double result[2] = { -1, 0 };
    [[maybe_unused]] auto got = read (pipeFds[0], result, sizeof (result));
    waitpid (pid, nullptr, 0);
    close (pipeFds[0]);
    close (pipeFds[1]);
    keptBytes = result[1];
    return result[0];
}

void reportPeak (benchmark::State& state, double kilobytes, double kept)
{
    // For example, a gain of 40,000 kilobytes for 20,000,000 kept bytes gives 2.048. With nothing
    // kept the counter is -1 instead of a division by zero.
    state.counters["peak_bytes_per_kept_byte"] = kept > 0 ? kilobytes * 1024.0 / kept : -1.0;
}

void BM_HoldFileBytesPeak (benchmark::State& state)
{
    // Makes the files in the parent. Otherwise the child would write them during its measurement,
    // and the parent would not know the folder the child chose.
    mixedFolder();
    double kept = 0, peak = 0;
    for (auto _ : state)
        peak = childPeakKilobytes ([] {
            juce::OwnedArray<juce::MemoryBlock> blocks;
            double bytes = 0;
            for (const auto& entry : juce::RangedDirectoryIterator (mixedFolder(), false, "*", juce::File::findFiles))
            {
                auto* block = blocks.add (new juce::MemoryBlock());
                entry.getFile().loadFileAsData (*block);
                bytes += (double) block->getSize();
            }
            return bytes;
        }, kept);
    reportPeak (state, peak, kept);
}

void BM_BrowserScanPeak (benchmark::State& state)
{
    mixedFolder();
    double kept = 0, peak = 0;
    for (auto _ : state)
        peak = childPeakKilobytes ([] {
            // The items as the pane ends up holding them: worker, dialog, list.
            auto items = scanMixed();
            BrowserItemArray list;
            for (auto* i : items)
                list.add (i);
            // Lets go of the pointers without deleting the items, since the list owns them now;
            // deleting here would leave the list dangling.
            items.clear (false);
            // Counts the items' data alone, so whatever else an item holds shows up in the peak
            // but not in the divisor.
            double bytes = 0;
            for (auto* i : list)
                bytes += (double) i->data.getSize();
            return bytes;
        }, kept);
    reportPeak (state, peak, kept);
    state.SetLabel ("baseline=BM_HoldFileBytesPeak;metric=peak_bytes_per_kept_byte;unit=B per kept B");
}
} // namespace

// The peaks first, while the parent has freed little that a child could reuse.
BENCHMARK (BM_HoldFileBytesPeak)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BrowserScanPeak)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadFileBytes)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BrowserScan)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BareCaseBlindSearch)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_RebuildListWithSearch)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    const auto result = benchsupport::runWithMessageThread (argc, argv);
    // Deleted after the whole run, because the file benchmarks share the folder.
    mixedFolder().deleteRecursively();
    return result;
}
