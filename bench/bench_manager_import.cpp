// The memory manager's import of 50 stereo WAV files (100 items) on the user
// cab tab.
//
// BM_IrImportThread runs the import through an IrImportThread (its own
// converter, item copies, results) until it ends; the baseline,
// BM_IrConverterLoop, does the same 100 conversions with one IrConverter in a
// plain loop on the calling thread. Both make their converter per import, as
// the thread does. Goal: the thread within 1.1x the loop.
//
// BM_ManagerImportTick is the window's 33 ms period during that import (the
// main window's tick and the manager's timer, the thread held at an item);
// the baseline, BM_ManagerIdleTick, is the same window's tick with nothing
// running. Goal: within 2x.
#include "BenchSupport.h"
#include "CabBankManager.h"

#include "files/ir/IrConverter.h"
#include "manager/dialog/IrImportThread.h"
#include "manager/dialog/TolmManageDialog.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>

namespace
{
constexpr int wavFiles = 50;

/** 50 stereo WAV files of 48 kHz, each a decaying impulse in both channels. */
struct WavFolder
{
    WavFolder()
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("tq5-bench-import-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
        folder.createDirectory();
        for (int n = 0; n < wavFiles; ++n)
        {
            const auto file = folder.getChildFile ("IR " + juce::String (n + 1) + ".wav");
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (file.createOutputStream().release(), 48000.0, 2, 24, {}, 0));
            juce::AudioBuffer<float> buffer (2, 4096);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 4096; ++i)
                    buffer.setSample (c, i, (float) (std::exp (-i / (300.0 + 40.0 * n + 100.0 * c)) * std::sin (0.3 * i + c)));
            writer->writeFromAudioSampleBuffer (buffer, 0, 4096);
            for (int channel = 0; channel < 2; ++channel)
            {
                auto* item = items.add (new BROWSER_DATA());
                item->path = file.getFullPathName();
                item->name = file.getFileNameWithoutExtension() + (channel == 0 ? " (L)" : " (R)");
                item->type = channel == 0 ? BROWSER_ITEM_WAV_LEFT : BROWSER_ITEM_WAV_RIGHT;
            }
        }
    }
    ~WavFolder() { folder.deleteRecursively(); }

    juce::File folder;
    BrowserItemArray items;
};

WavFolder& wavs()
{
    static WavFolder folder;
    return folder;
}

void BM_IrConverterLoop (benchmark::State& state)
{
    auto& w = wavs();
    for (auto _ : state)
    {
        IrConverter converter;
        juce::OwnedArray<juce::MemoryBlock> results;
        for (auto* item : w.items)
        {
            auto* out = results.add (new juce::MemoryBlock());
            converter.convertBrowserItem (item->type, item->path, item->name, item->data, IR_MODE_MINIMUM_PHASE,
                                          IR_FORMAT_DENSIQ, *out);
        }
        benchmark::DoNotOptimize (results.size());
    }
    state.SetItemsProcessed (state.iterations() * w.items.size());
}

void BM_IrImportThread (benchmark::State& state)
{
    auto& w = wavs();
    for (auto _ : state)
    {
        IrImportThread thread (userCabsTab, 0, IR_MODE_MINIMUM_PHASE, IR_FORMAT_DENSIQ);
        for (auto* item : w.items)
            thread.addItem (*item);
        thread.startThread();
        thread.waitForThreadToExit (-1);
        if (thread.getStatus (w.items.size() - 1) != IrImportThread::converted)
            state.SkipWithError ("an item did not convert");
    }
    state.SetItemsProcessed (state.iterations() * w.items.size());
    state.SetLabel ("baseline=BM_IrConverterLoop");
}

struct TickRig
{
    TickRig()
    {
        // The shipped skin: the window's own progress bar, status line and list.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
        TolmManageDialog::Services s;
        s.deviceManager = &manager;
        s.settings = &settings;
        s.skin = &skin;
        dialog = std::make_unique<TolmManageDialog> (s);
        dialog->setSize (TolmManageDialog::designWidth, TolmManageDialog::designHeight);
        dialog->openTab (nullptr, userCabsTab);
        dialog->setVisible (true);
    }
    /** The import of the 100 items, held before its first item. */
    void startHeldImport()
    {
        juce::Array<const BROWSER_DATA*> list;
        for (auto* item : wavs().items)
            list.add (item);
        dialog->setIrImportStepGate (true);
        dialog->startIrImport (list, 0);
        dialog->stopTimer();   // the benchmark is the timer
    }
    CabBankManager manager { 1024 };
    TrevGlobalConfiguration settings { "", "", "" };
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    std::unique_ptr<TolmManageDialog> dialog;
};

std::unique_ptr<TickRig> idleRig, importRig;

void BM_ManagerIdleTick (benchmark::State& state)
{
    if (idleRig == nullptr)
        idleRig = std::make_unique<TickRig>();
    for (auto _ : state)
        idleRig->dialog->tick();
}

void BM_ManagerImportTick (benchmark::State& state)
{
    if (importRig == nullptr)
    {
        importRig = std::make_unique<TickRig>();
        importRig->startHeldImport();
    }
    if (! importRig->dialog->isIrImportActive() || importRig->dialog->findWidget ("progressBar") == nullptr)
    {
        state.SkipWithError ("no import");
        return;
    }
    for (auto _ : state)
    {
        importRig->dialog->tick();
        importRig->dialog->timerCallback();
    }
    state.SetLabel ("baseline=BM_ManagerIdleTick");
}
} // namespace

BENCHMARK (BM_IrConverterLoop)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_IrImportThread)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_ManagerIdleTick)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ManagerImportTick)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The rigs are windows' worth of components: they go before JUCE does.
    return benchsupport::runWithMessageThread (argc, argv, [] {
        importRig.reset();
        idleRig.reset();
    });
}
