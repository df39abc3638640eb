#include "controls/QvDropDownCtrl.h"

#include "support/PickerDriving.h"
#include "widgets/TolmFxReadout.h"

#include "skin/SkinManager.h"
#include "widgets/ValueWidgetTestSupport.h"
#include "widgets/VYXLabelComponent.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
const juce::String squareSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>";

/** A drop-down whose menu is only counted: a headless test has no screen to show one on. */
struct CountingDropDown : public QvDropDownCtrl
{
    using DropDownCtrl::layOut;
    int menus = 0;
    void showMenu() override { ++menus; }
};

struct DropDownFixture : public ::testing::Test
{
    DropDownFixture()
    {
        for (auto* name : { "svg/a.svg", "svg/b.svg" })
        {
            juce::MemoryInputStream in (squareSvg.toRawUTF8(), squareSvg.getNumBytesAsUTF8(), false);
            skin.addDrawable (name, &in);
        }
        auto e = juce::parseXML (R"(<Widget name="dropdown1" bounds="0,0,120,44">
            <Widget name="label" bounds="0,0,120,16"/>
            <Widget name="field" bounds="0,18,120,26" fillColor="ff303136"/>
            <Widget name="labelValue" bounds="6,18,100,26"/>
            <Widget name="labelImage" bounds="90,20,20,20"/>
            <Widget name="modifier" bounds="0,0,6,6" onFill="1" onColor="ff00ccff"/>
            <LabelImage image="svg/a.svg"/><LabelImage image="svg/none.svg"/><LabelImage image="svg/b.svg"/></Widget>)");
        DropDownCtrl::readSkinSettings (&skin, e.get(), properties);
        dropDown = std::make_unique<CountingDropDown>();
        dropDown->layOut (properties);
        dropDown->VYXEffectParam::setName ("Type");
    }

    void fill (int count)
    {
        juce::StringArray shortTexts, names;
        juce::Array<int> values, extras;
        for (int i = 0; i < count; ++i)
        {
            shortTexts.add (juce::String (i + 1) + "  ");
            names.add ("Item " + juce::String (i + 1));
            values.add (i);
        }
        dropDown->setPickerAndItemsFromArrays (&picker, shortTexts, names, values, extras, 0);
    }

    SkinManager skin;
    DropDownProperties properties;
    testsupport::PickerSkin pickerSkin;
    std::unique_ptr<PickerWindowComponent> sharedPicker = testsupport::makeSharedPicker (pickerSkin.skin);
    PickerWindowComponent& picker = *sharedPicker;
    std::unique_ptr<CountingDropDown> dropDown;
};
} // namespace

TEST_F (DropDownFixture, LongListsOpenThePickerShortOnesTheMenu)
{
    const struct
    {
        int items;
        int threshold;
        bool shift;
        bool picker;
    } cases[] = {
        { 39, 40, false, false }, { 40, 40, false, true }, { 3, 40, true, true },
        { 25, 25, false, true },  { 24, 25, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.items) + " items, threshold " + juce::String (c.threshold) + (c.shift ? ", Shift" : ""));
        fill (c.items);
        dropDown->pickerThreshold = c.threshold;
        dropDown->menus = 0;
        dropDown->open (c.shift);
        EXPECT_EQ (dropDown->isPickerOpen(), c.picker);
        EXPECT_EQ (dropDown->menus, c.picker ? 0 : 1);
        EXPECT_EQ (picker.isPickerShowing(), c.picker);
        if (c.picker)
        {
            EXPECT_EQ ((int) picker.getStoredItems().size(), c.items);
            EXPECT_EQ (picker.getStoredItems()[1].subText, "Item 2");
            EXPECT_EQ (picker.getList()->getTitle(), "Type");
        }
        dropDown->closePicker();
    }

    // The owner may refill the items before every opening.
    struct Refill : QvDropDownCtrl::Listener
    {
        int calls = 0;
        void dropDownAboutToShow (QvDropDownCtrl* d) override
        {
            ++calls;
            d->setPickerAndItemsFromArrays (d->getPicker(), { "1", "2" }, { "Fresh", "Items" }, { 0, 1 }, {}, 0);
        }
    } refill;
    fill (60);
    dropDown->setListener (&refill);
    dropDown->menus = 0;
    dropDown->open (false);
    EXPECT_EQ (refill.calls, 1);
    EXPECT_EQ (dropDown->menus, 1) << "the refilled list is short: the menu";
    EXPECT_FALSE (dropDown->isPickerOpen());
    dropDown->setListener (nullptr);

    // Without a picker a long list still opens the menu.
    dropDown->setPickerAndItemsFromArrays (nullptr, { "1" }, { "One" }, { 0 }, {}, 0);
    dropDown->menus = 0;
    dropDown->open (true);
    EXPECT_FALSE (dropDown->isPickerOpen());
    EXPECT_EQ (dropDown->menus, 1);
}

TEST_F (DropDownFixture, APickAfterSearchAndSortRequestsThePickedItem)
{
    fill (50);
    Deliveries deliveries (*dropDown);
    dropDown->open (false);
    testsupport::pumpFor (1);
    // "4" leaves Item 4, 14, 24, 34, 40 ... 49, sorted: the row of "Item 45" is not its place in the list.
    auto* search = dynamic_cast<TolmFxReadout*> (picker.findWidget ("editSearch"));
    ASSERT_NE (search, nullptr);
    search->setDisplayText ("4");
    picker.setSortAlphaButton (true, true);
    picker.applySearchText();
    ASSERT_EQ (picker.getList()->getNumFilledCells(), 14);
    ASSERT_TRUE (testsupport::clickPickerItem (picker, 44));
    EXPECT_EQ (deliveries(), Codes { 4 });
    EXPECT_EQ (dropDown->getRequestedIndex(), 44);
}

TEST_F (DropDownFixture, PickerEventsBecomeChangeCodes)
{
    fill (50);
    Deliveries deliveries (*dropDown);

    dropDown->open (false);
    ASSERT_TRUE (testsupport::clickPickerItem (picker, 7));
    EXPECT_EQ (deliveries(), Codes { 4 });
    EXPECT_EQ (dropDown->getRequestedIndex(), 7);
    EXPECT_FALSE (dropDown->isPickerOpen()) << "a choice closes the picker";

    dropDown->open (false);
    picker.setPinned (true);
    ASSERT_TRUE (testsupport::clickPickerItem (picker, 9));
    EXPECT_EQ (deliveries(), Codes { 4 });
    EXPECT_TRUE (dropDown->isPickerOpen()) << "a pinned picker stays open";
    dropDown->closePicker();

    dropDown->open (false);
    ASSERT_TRUE (testsupport::escapePicker (picker));
    EXPECT_EQ (deliveries(), Codes { 1 });
    EXPECT_EQ (dropDown->getRequestedIndex(), 9) << "dismissing chooses nothing";
    EXPECT_FALSE (picker.isPickerShowing());

    dropDown->showManageButton = true;
    dropDown->open (false);
    ASSERT_TRUE (testsupport::pressPickerButton (picker, "btnManage"));
    EXPECT_EQ (deliveries(), Codes { 12 });
    EXPECT_EQ (dropDown->getChangeValue(), 1);
    EXPECT_FALSE (dropDown->isPickerOpen());

    // Hiding the drop-down closes the picker it opened.
    dropDown->setVisible (true);
    dropDown->open (false);
    dropDown->setVisible (false);
    EXPECT_FALSE (picker.isPickerShowing());
}

TEST_F (DropDownFixture, ValueImagesAreIndexedByTheItemsValue)
{
    ASSERT_EQ (properties.images.size(), 3u);
    EXPECT_EQ (properties.images[1], nullptr) << "an unknown picture keeps its place as an empty entry";

    dropDown->setPickerAndItemsFromArrays (nullptr, { "1", "2", "3", "4", "5" }, { "A", "B", "C", "D", "E" },
                                           { 0, 1, 2, 5, -1 }, {}, -1);
    const struct
    {
        int index;
        bool image;
    } steps[] = {
        { 0, true },  // value 0: the first picture
        { 1, false }, // value 1: an empty entry
        { 2, true },  // value 2
        { 3, true },  // value 5 is past the list: what was shown stays
        { 4, false }, // a negative value removes it
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.index);
        dropDown->setSelectedIndex (s.index, false);
        EXPECT_EQ (dropDown->getShownImage() != nullptr, s.image);
    }
}

TEST_F (DropDownFixture, DisabledLookAndModifierMarkPlacement)
{
    // The mark's 0, 0 centres it on the field's bottom edge.
    const auto glyph = dropDown->getModifierGlyph().bounds;
    EXPECT_FLOAT_EQ (glyph.getX(), 57.0f);
    EXPECT_FLOAT_EQ (glyph.getY(), 41.0f);

    auto pixel = [&] {
        juce::Image image (juce::Image::ARGB, 120, 44, true);
        juce::Graphics g (image);
        dropDown->paint (g);
        return image.getPixelAt (60, 22);
    };
    EXPECT_EQ (pixel(), juce::Colour (0xff303136));
    dropDown->setEnabled (false);
    EXPECT_EQ (pixel(), juce::Colour (0xff303136)) << "no fieldDisabled: the normal field";
}

TEST (QvDropDownCtrl, APickerThatGoesFirstLeavesTheDropDownSafe)
{
    auto dropDown = std::make_unique<QvDropDownCtrl>();
    testsupport::PickerSkin skin;
    auto picker = testsupport::makeSharedPicker (skin.skin);
    juce::StringArray shortTexts, names;
    juce::Array<int> values;
    for (int i = 0; i < 45; ++i)
    {
        shortTexts.add (juce::String (i + 1));
        names.add ("Item");
        values.add (i);
    }
    dropDown->setPickerAndItemsFromArrays (picker.get(), shortTexts, names, values, {}, 0);
    dropDown->open (false);
    ASSERT_TRUE (dropDown->isPickerOpen());
    picker.reset();
    EXPECT_EQ (dropDown->getPicker(), nullptr);
    dropDown->closePicker();
    dropDown.reset(); // closing a picker that is gone touches nothing
}
