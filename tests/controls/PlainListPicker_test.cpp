#include "controls/PlainListPicker.h"

#include <gtest/gtest.h>

// The picked value is the id of the chosen item, so that an owner whose ids
// carry meaning (a cabinet's bank and number) reads it straight back.
TEST (PlainListPicker, ThePickedValueIsTheChosenItemsIdAndMinusOneWithoutAChoice)
{
    PlainListPicker picker (300, 200, "PickerWindow");
    std::vector<SLC_ITEM> items (3);
    items[0].id = 7;
    items[1].id = 2050;
    items[2].id = 4096;
    picker.showPicker (nullptr, items, {}, -1, false, {});

    struct Case { std::function<void()> act; int event; int value; };
    const Case cases[] = {
        { [] {}, PickerWindow::none, -1 },
        { [&] { picker.choose (1); }, PickerWindow::chosen, 2050 },
        { [&] { picker.choose (2); }, PickerWindow::chosen, 4096 },
        { [&] { picker.choose (3); }, PickerWindow::chosen, 4096 },   // outside the list: no new event
        { [&] { picker.pressManage(); }, PickerWindow::manage, -1 },
        { [&] { picker.dismiss(); }, PickerWindow::dismissed, -1 },
    };
    int n = 0;
    for (const auto& c : cases)
    {
        c.act();
        int event = -5, value = -5;
        picker.getPickedValue (event, value);
        EXPECT_EQ (event, c.event) << n;
        EXPECT_EQ (value, c.value) << n;
        ++n;
    }
    EXPECT_EQ (picker.getItemId (-1), -1);
    EXPECT_EQ (picker.getItemId (3), -1);
}
