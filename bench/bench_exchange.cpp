// An exchange search reply of 200 and of 10,000 results: read by the reply
// reader and shown in the result table (setResults and a paint of the
// visible rows), against juce::JSON::parse of the same text alone; and the
// table's paint at 10,000 results against its paint at 200. Goals: reading
// and filling within 1.0x of the parse at 10,000; the paint of 10,000 within
// 1.2x of the paint of 200.
#include "online/exchange/ExchangeReply.h"
#include "online/exchange/table/TolmChangeTableListBox.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::String replyText (int count)
{
    juce::MemoryOutputStream out;
    out << "{\"totalPages\":1,\"totalResults\":" << count << ",\"results\":[";
    for (int i = 0; i < count; ++i)
        out << (i > 0 ? "," : "") << "{\"id\":" << (40000 + i) << ",\"author\":\"author_" << (i % 97)
            << "\",\"name\":\"Preset number " << i << "\",\"date\":\"2026-10-" << (10 + i % 20)
            << "\",\"downloads\":" << (i * 7 % 5000) << ",\"fw\":\"9.01\",\"genre\":\"Classic Rock\",\"artist\":\"Band "
            << (i % 31) << "\",\"song\":\"Song " << i << "\",\"instrument\":\"Guitar\",\"vosmer\":" << (i % 2)
            << ",\"description\":\"A preset for the bench, with a description of some length.\",\"filename\":\"preset_" << i
            << ".syx\"}";
    out << "]}";
    return out.toString();
}

/** The shipped skin, its look and the presets table made from its element. */
struct TableRig
{
    TableRig()
    {
        readApplicationResources (skin, juce::MemoryBlock (skinArchiveData(), skinArchiveSize()), "__components.xml", 2.0);
        look.loadSkin (&skin);
        auto* section = skin.getSkinXml() != nullptr ? skin.getSkinXml()->getChildByName ("TolmChangeDlg") : nullptr;
        table = std::make_unique<TolmChangeTableListBox> (
            section != nullptr ? section->getChildByAttribute ("name", "tableListBoxPresets") : nullptr, &skin);
        table->setLookAndFeel (&look);
        table->setBounds (0, 0, 1248, 352);
    }
    ~TableRig() { table->setLookAndFeel (nullptr); }

    void paint()
    {
        juce::Graphics g (image);
        table->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }

    SkinManager skin;
    VyxLookAndFeel look;
    std::unique_ptr<TolmChangeTableListBox> table;
    juce::Image image { juce::Image::ARGB, 1248, 352, true };
};

void BM_JuceJsonParse (benchmark::State& state)
{
    const auto text = replyText ((int) state.range (0));
    for (auto _ : state)
        benchmark::DoNotOptimize (juce::JSON::parse (text));
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
}

void BM_ReadReplyAndFillTable (benchmark::State& state)
{
    const auto text = replyText ((int) state.range (0));
    TableRig rig;
    for (auto _ : state)
    {
        const auto reply = ExchangeReply::read (text.toRawUTF8(), text.getNumBytesAsUTF8());
        rig.table->setResults (reply.results, false);
        rig.paint();
    }
    if (rig.table->getNumResults() != (int) state.range (0))
        state.SkipWithError ("the table does not hold the results");
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
    state.SetLabel ("baseline=BM_JuceJsonParse");
}

void BM_PaintTable (benchmark::State& state)
{
    const auto text = replyText ((int) state.range (0));
    TableRig rig;
    rig.table->setResults (ExchangeReply::read (text.toRawUTF8(), text.getNumBytesAsUTF8()).results, false);
    for (auto _ : state)
        rig.paint();
    if (state.range (0) != 200)
        state.SetLabel ("baseline=BM_PaintTable/200");
}
} // namespace

BENCHMARK (BM_JuceJsonParse)->Arg (200)->Arg (10000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadReplyAndFillTable)->Arg (200)->Arg (10000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PaintTable)->Arg (200)->Arg (10000)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
