// The grid list with hundreds to thousands of items: handing it the items
// (setItems builds one cell per grid position and measures every text), and
// one full scroll through the list painting every page. The baseline of both
// is a plain juce::ListBox over a model of the same texts, of the same size
// and row height, measured in the same run. Goal: setItems of 1,024 items
// within 2x the list box, growing linearly with the count.
#include "BenchSupport.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr int viewWidth = 420, viewHeight = 360, rowHeight = 22;

juce::Font benchFont (float height)
{
    static juce::Typeface::Ptr typeface = [] {
        juce::MemoryBlock data;
        juce::File ("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf").loadFileAsData (data);
        return data.isEmpty() ? juce::Typeface::Ptr() : juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }();
    return (typeface != nullptr ? juce::Font (typeface) : juce::Font()).withHeight (height);
}

/** Items as the memory manager shows presets: a number and a name. */
juce::OwnedArray<SLC_ITEM> makeItems (int count)
{
    juce::OwnedArray<SLC_ITEM> items;
    for (int i = 0; i < count; ++i)
    {
        auto* item = items.add (new SLC_ITEM());
        item->id = i;
        item->text = juce::String (i + 1).paddedLeft ('0', 3);
        item->subText = "Preset name " + juce::String (i * 7919 % 1000);
        item->tooltip = item->subText;
    }
    return items;
}

/** The plain list box's model: the same two texts per row, drawn alike. */
struct PlainModel : public juce::ListBoxModel
{
    juce::StringArray numbers, names;
    juce::Font font = benchFont (13.0f);

    void fill (const juce::OwnedArray<SLC_ITEM>& items)
    {
        numbers.clearQuick();
        names.clearQuick();
        numbers.ensureStorageAllocated (items.size());
        names.ensureStorageAllocated (items.size());
        for (auto* item : items)
        {
            numbers.add (item->text);
            names.add (item->subText);
        }
    }

    int getNumRows() override { return names.size(); }

    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override
    {
        if (selected)
            g.fillAll (juce::Colour (0xffffbc00));
        g.setFont (font);
        g.setColour (juce::Colour (0xffa2a5ab));
        g.drawText (numbers[row], 0, 0, 40, height, juce::Justification::centredLeft, true);
        g.setColour (juce::Colour (0xffe8e8ea));
        g.drawText (names[row], 40, 0, width - 40, height, juce::Justification::centredLeft, true);
    }
};

std::unique_ptr<VyxScrollableListCtrl> makeList()
{
    auto list = std::make_unique<VyxScrollableListCtrl> (0, 0, viewWidth, viewHeight);
    const auto font = benchFont (13.0f);
    list->setTextFont (&font, 13.0f, juce::Colour (0xffa2a5ab));
    list->setCellFonts (&font, &font, &font, &font, 13.0f, juce::Colour (0xffe8e8ea), juce::Colour (0xff1c1d20));
    list->setCellColours (juce::Colour (0xff303136), juce::Colour (0xffffbc00), juce::Colour (0xffa47c16));
    list->setCellSize (viewWidth - 20, rowHeight);
    list->setLayoutMode (1, 1);
    list->setVisible (true);
    return list;
}

std::unique_ptr<juce::ListBox> makeListBox (PlainModel& model)
{
    auto box = std::make_unique<juce::ListBox> ("plain", &model);
    box->setBounds (0, 0, viewWidth, viewHeight);
    box->setRowHeight (rowHeight);
    box->setVisible (true);
    return box;
}

void BM_PlainListBoxSetItems (benchmark::State& state)
{
    const auto items = makeItems ((int) state.range (0));
    PlainModel model;
    auto box = makeListBox (model);
    for (auto _ : state)
    {
        model.fill (items);
        box->updateContent();
        benchmark::DoNotOptimize (box->getNumRowsOnScreen());
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));
}

void BM_ListSetItems (benchmark::State& state)
{
    const auto items = makeItems ((int) state.range (0));
    auto list = makeList();
    for (auto _ : state)
    {
        list->setItems (items);
        benchmark::DoNotOptimize (list->getNumCells());
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));
    state.SetLabel ("baseline=BM_PlainListBoxSetItems/" + std::to_string (state.range (0)));
}

/** Scrolls from the top to the end a page at a time, painting each page. */
template <typename Scroll>
void scrollAndPaint (juce::Component& component, int contentHeight, juce::Image& page, Scroll&& scrollTo)
{
    for (int y = 0;; y += viewHeight)
    {
        scrollTo (juce::jmin (y, juce::jmax (0, contentHeight - viewHeight)));
        juce::Graphics g (page);
        component.paintEntireComponent (g, false);
        if (y + viewHeight >= contentHeight)
            break;
    }
}

void BM_PlainListBoxScrollAndPaint (benchmark::State& state)
{
    const auto items = makeItems ((int) state.range (0));
    PlainModel model;
    model.fill (items);
    auto box = makeListBox (model);
    box->updateContent();
    juce::Image page (juce::Image::ARGB, viewWidth, viewHeight, true);
    const auto height = items.size() * rowHeight;
    for (auto _ : state)
        scrollAndPaint (*box, height, page, [&] (int y) {
            box->getViewport()->setViewPosition (0, y);
        });
}

void BM_ListScrollAndPaint (benchmark::State& state)
{
    const auto items = makeItems ((int) state.range (0));
    auto list = makeList();
    list->setItems (items);
    juce::Image page (juce::Image::ARGB, viewWidth, viewHeight, true);
    const auto height = list->getArea().getHeight();
    for (auto _ : state)
        scrollAndPaint (*list, height, page, [&] (int y) { list->setViewPosition ({ 0, y }); });
    state.SetLabel ("baseline=BM_PlainListBoxScrollAndPaint/" + std::to_string (state.range (0)));
}
} // namespace

BENCHMARK (BM_PlainListBoxSetItems)->Arg (512)->Arg (1024)->Arg (4096)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ListSetItems)->Arg (512)->Arg (1024)->Arg (4096)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PlainListBoxScrollAndPaint)->Arg (512)->Arg (1024)->Arg (4096)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ListScrollAndPaint)->Arg (512)->Arg (1024)->Arg (4096)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return benchsupport::runWithMessageThread (argc, argv);
}
