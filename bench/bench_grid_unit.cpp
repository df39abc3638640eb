// The grid editor's full rebuild from a status record, as a tick does it when
// the unit's routing changes: 48 occupied tiles and their cables made anew
// from the record (alternating two routings, so every pass really changes),
// with and without painting the grid afterwards, against painting 48 plain
// rectangles of a tile's size into an image of the grid's size, in the same
// run. Goal: a rebuild well inside one 33 ms tick.
#include "BenchSupport.h"

#include "device/state/manager/TQ5DeviceManager.h"
#include "grid/unit/GridUnitContent.h"
#include "platform/AlertService.h"
#include "sim/SimulatedUnit.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
/** The skin, the depot and a device manager fed by hand with two full routings. */
struct Rig
{
    Rig()
    {
        const platform::ScriptedAlertService quiet;
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
        manager.setPollingPublishArea (&area);
        manager.setPollingResultsEnabled (true);

        for (int layout = 0; layout < 2; ++layout)
        {
            sim::SimulatedUnit unit;
            for (int p = 0; p < grid::cells; ++p)
            {
                const int column = grid::columnOf (p);
                // Every cell a block; every cell after column 0 fed by two or four rows.
                const juce::uint16 mask = column == 0 ? 0 : (juce::uint16) (layout == 0 ? 0xF : 0x5);
                unit.frontPanelSetGridCell (p, (juce::uint16) (46 + p + layout), mask);
            }
            const auto bytes = unit.makeDeviceStatus();
            std::copy (bytes.begin(), bytes.end(), statuses[layout].bytes.begin());
            for (int p = 0; p < grid::cells; ++p)
            {
                BlockState state;
                const auto b = unit.makeBlockState (unit.getGridCell (p).blockId);
                std::copy (b.begin(), b.end(), state.bytes.begin());
                states[layout].push_back (state);
            }
        }

        GridUnitContent::Services services;
        services.deviceManager = &manager;
        services.skin = &skin;
        services.imageDepot = &depot;
        grid = std::make_unique<GridUnitContent> (services);
    }

    ~Rig()
    {
        grid.reset();
        manager.setPollingPublishArea (nullptr);
    }

    /** The unit reports the other routing; the grid's tick takes it. */
    void nextRouting()
    {
        layout = 1 - layout;
        {
            const juce::ScopedLock sl (area.publishLock);
            area.publishedStatus = statuses[layout];
            area.publishedStatusValid = true;
            area.publishedBlockStates = states[layout];
        }
        manager.copyPollingResults();
        grid->poll();
    }

    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    TQ5ImageDepot depot;
    TQ5DeviceManager manager { TrevDeviceManager::Services {} };
    PollingPublishArea area;
    DeviceStatus statuses[2];
    std::vector<BlockState> states[2];
    int layout = 0;
    std::unique_ptr<GridUnitContent> grid;
};

std::unique_ptr<Rig> shared;

Rig& rig()
{
    if (shared == nullptr)
        shared = std::make_unique<Rig>();
    return *shared;
}

void BM_PlainRectangles48 (benchmark::State& state)
{
    const auto& look = rig().grid->getSkin();
    juce::Image image (juce::Image::ARGB, GridUnitContent::unscaledBounds.getWidth(), GridUnitContent::unscaledBounds.getHeight(), true);

    for (auto _ : state)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        for (int r = 0; r < grid::rows; ++r)
            for (int c = 0; c < grid::columns; ++c)
            {
                g.setColour (juce::Colour (0xff222327));
                g.fillRect (look.cellBounds (r, c));
            }
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void BM_GridRebuildFromStatus (benchmark::State& state)
{
    auto& r = rig();
    for (auto _ : state)
    {
        r.nextRouting();
        benchmark::DoNotOptimize (r.grid->getNumCables());
    }
    state.counters["cables"] = (double) r.grid->getNumCables();
    state.SetLabel ("baseline=BM_PlainRectangles48");
}

void BM_GridRebuildAndPaint (benchmark::State& state)
{
    auto& r = rig();
    juce::Image image (juce::Image::ARGB, r.grid->getWidth(), r.grid->getHeight(), true);
    for (auto _ : state)
    {
        r.nextRouting();
        image.clear (image.getBounds());
        juce::Graphics g (image);
        r.grid->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
    state.counters["cables"] = (double) r.grid->getNumCables();
    state.SetLabel ("baseline=BM_PlainRectangles48");
}
} // namespace

BENCHMARK (BM_PlainRectangles48)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_GridRebuildFromStatus)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_GridRebuildAndPaint)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // As benchsupport::runWithMessageThread, with the grid gone before JUCE shuts down.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.reset();
    return 0;
}
