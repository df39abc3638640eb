// The picker's fill: 16,384 stored items, a search text every item matches
// and "Sort A-Z", turned into rows and handed to its list. The baseline is
// the list's own setItems of as many rows of the same texts, measured in the
// same run. Goal: the fill within 2x the baseline.
#include "BenchSupport.h"
#include "manager/picker/PickerWindowComponent.h"
#include "skin/SkinManager.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr int itemCount = 16384;

const char* benchSkin = R"(<SKIN skinEngineVersion="2.0" skin="r.zip">
  <PickerWindow dlgBounds="24,24,1232,884" viewportBounds="36,89,1208,748" cellHeight="22" cellWidth="200">
    <Widget name="btnSortAlpha" bounds="12,838,96,32" toggleMode="1" labelText="Sort A-Z"/>
  </PickerWindow>
</SKIN>)";

std::vector<SLC_ITEM> makeItems()
{
    std::vector<SLC_ITEM> items;
    items.reserve (itemCount);
    for (int i = 0; i < itemCount; ++i)
    {
        SLC_ITEM item;
        item.id = i;
        item.text = juce::String (i + 1).paddedLeft ('0', 5) + "  ";
        item.subText = "Preset name " + juce::String (i * 7919 % 10000);
        items.push_back (std::move (item));
    }
    return items;
}

struct PickerRig
{
    PickerRig()
    {
        const juce::String doc (benchSkin);
        skin.loadFromXmlData ({ doc.toRawUTF8(), doc.getNumBytesAsUTF8() }, 2.0);
        PickerWindowComponent::Services s;
        s.skin = &skin;
        s.ctrlHeld = [] { return false; };
        picker = std::make_unique<PickerWindowComponent> (s, 1280, 932, "PickerWindow");
    }
    SkinManager skin;
    std::unique_ptr<PickerWindowComponent> picker;
};

void BM_PickerListSetItems (benchmark::State& state)
{
    PickerRig rig;
    const auto items = makeItems();
    juce::Array<const SLC_ITEM*> rows;
    for (const auto& item : items)
        rows.add (&item);
    auto* list = rig.picker->getList();
    for (auto _ : state)
    {
        list->setItems (rows);
        benchmark::DoNotOptimize (list->getNumCells());
    }
    state.SetItemsProcessed (state.iterations() * itemCount);
}

void BM_PickerFillSearchSortAZ (benchmark::State& state)
{
    PickerRig rig;
    rig.picker->showPicker (nullptr, makeItems(), {}, 0, false, {});
    rig.picker->setSortAlphaButton (true, true);
    for (auto _ : state)
    {
        rig.picker->fillList ("preset", 0);
        benchmark::DoNotOptimize (rig.picker->getList()->getNumCells());
    }
    state.SetItemsProcessed (state.iterations() * itemCount);
    state.SetLabel ("baseline=BM_PickerListSetItems");
}
} // namespace

BENCHMARK (BM_PickerListSetItems)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PickerFillSearchSortAZ)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return benchsupport::runWithMessageThread (argc, argv);
}
