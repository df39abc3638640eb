/*
 * Drives a PickerWindowComponent built from a small in-memory skin by pressing its buttons, cells
 * and keys, then checks what its change listener is told. A test opens the picker, runs the
 * message loop so that the deferred first fill happens, moves the manual clock past the guard
 * against the opening click, acts, and runs the loop again before it looks at the listener. User
 * messages are read from a scripted alert service. The last test leaves the fixture aside and
 * loads the application's own skin archive to check that one button gets its pictures.
 */
#include "manager/picker/PickerWindowComponent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/QvDropDownCtrl.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "platform/FileChooserService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/SkinManager.h"
#include "skin/TQ5SkinManager.h"
#include "support/FileSizeLimit.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/list/SLCStatusLine.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <gtest/gtest.h>

namespace
{
// A section with every widget the tests press, in a 1000 x 700 picker.
const char* fixtureSkin = R"(<SKIN skinEngineVersion="2.0" skin="r.zip">
  <PickerWindow dlgBounds="20,20,960,660" viewportBounds="30,80,940,500" cellHeight="20" cellWidth="150"
                overlayColor="80000000" titleBarColor="ff25262A" viewportColor="ff1C1D20">
    <Widget name="labelTitle" bounds="10,0,300,0"/>
    <Widget name="labelJump" bounds="10,16,60,24" text="Jump"/>
    <Widget name="slotJumpButton" bounds="70,12,60,32" radius="6" fillColor="ff1C1D20" deltaX="64"/>
    <Widget name="btnJump" bounds="72,16,56,24" labelText="000" selectionWidth="30"/>
    <Widget name="dropdownBank" bounds="500,14,120,28"><Widget name="labelValue" bounds="4,0,112,28"/></Widget>
    <Widget name="editSearch" bounds="700,14,150,28" textRect="0,0,150,28" editable="1" placeholderText="Search"/>
    <Widget name="btnSortAlpha" bounds="10,600,90,30" toggleMode="1" labelText="Sort A-Z"/>
    <Widget name="btnKpBank" bounds="110,600,90,30" toggleMode="1" labelText="KP Banks"/>
    <Widget name="statusLine" bounds="10,600,600,30"/>
    <Widget name="btnSave" bounds="620,600,100,30" labelText="Save"/>
    <Widget name="btnCancel" bounds="730,600,100,30" labelText="Cancel"/>
    <Widget name="btnManage" bounds="840,600,100,30" labelText="Manage"/>
  </PickerWindow>
</SKIN>)";

// Sets just the id, number and name; the other fields keep their defaults. The id is what the
// picker reports back, and it need not match the row or the number text.
SLC_ITEM item (int id, const juce::String& number, const juce::String& name)
{
    SLC_ITEM i;
    i.id = id;
    i.text = number;
    i.subText = name;
    return i;
}

// Ids count from 0 while numbers and names count from 1, so id 4 reads "005" and "Preset 5". Keep
// the shift in mind when an expectation mixes ids and names.
std::vector<SLC_ITEM> presets (int count)
{
    std::vector<SLC_ITEM> items;
    for (int i = 0; i < count; ++i)
        items.push_back (item (i, juce::String (i + 1).paddedLeft ('0', 3) + "  ", "Preset " + juce::String (i + 1)));
    return items;
}

/** Counts the picker's change messages and keeps the last result. */
struct Listener : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        ++messages;
        // getPickedValues both returns the event code and rewrites the array, so each message
        // replaces the previous result. The reference cast throws if a broadcaster other than a
        // picker calls in.
        event = dynamic_cast<PickerWindowComponent&> (*source).getPickedValues (values);
    }
    // An event of 0 stands for "nothing heard yet"; a test can set it back to 0 to detect the next
    // message.
    int messages = 0, event = 0;
    juce::Array<int> values;
};

struct PickerFixture : ::testing::Test
{
    PickerFixture()
    {
        const juce::String doc (fixtureSkin);
        // The string is a named local because the pointer from toRawUTF8 is valid only while that
        // string lives. The byte count leaves out the terminating zero. Loading comes before the
        // picker is made, since the picker builds its widgets from the skin as it is constructed.
        skin.loadFromXmlData ({ doc.toRawUTF8(), doc.getNumBytesAsUTF8() }, 2.0);
        settings.commSettings.presetNumberOffset = 1;
        settings.defaultAllBanks = true;
        PickerWindowComponent::Services s;
        s.skin = &skin;
        s.settings = &settings;
        // The flag is read when the picker asks, not copied here, so a test can change ctrl
        // between two openings.
        s.ctrlHeld = [this] { return ctrl; };
        picker = std::make_unique<PickerWindowComponent> (s, 1000, 700, "PickerWindow");
    }

    /** Opens the picker and lets the deferred first fill run. */
    void open (const std::vector<SLC_ITEM>& items, int current = 0, bool presetsMode = true)
    {
        picker->showPicker (&listener, items, {}, current, presetsMode, {});
        // Without this pump the cells would still be unfilled and cellOf would find nothing. Tests
        // that must act before the first fill call showPicker themselves.
        testsupport::pumpFor (5);
    }

    void settle() { testsupport::pumpFor (10); }
    VyxScrollableListCtrl& list() { return *picker->getList(); }
    // Looks the cell up by id, because a search or a sort changes which row an item is in.
    // Unfilled cells are skipped. The result is -1 when the item is filtered out or the list has
    // not been filled yet.
    int cellOf (int id)
    {
        for (int i = 0; i < list().getNumCells(); ++i)
            if (list().getCell (i)->isFilled() && list().getCell (i)->getItemId() == id)
                return i;
        return -1;
    }
    // Goes straight to the list's mouse handler, so no screen position is involved. The id must be
    // in view: a -1 from cellOf is not checked here.
    void click (int id) { list().cellMouseDown (list().getCell (cellOf (id)), false); }
    // Sends the button's own click notification, as its listeners would get it from a real click.
    // A failed assertion returns from this function only, so the calling test carries on after an
    // unknown name.
    void press (const juce::String& name)
    {
        auto* b = dynamic_cast<VYXPaintedButton*> (picker->findWidget (name));
        ASSERT_NE (b, nullptr) << name;
        b->broadcastChange (VYXPaintedButton::clickCode, true, 0);
    }
    // A message on the line takes priority over its part 1. The "?" marks a skin without the
    // widget, which no expected text matches.
    juce::String statusText() const
    {
        auto* line = dynamic_cast<SLCStatusLine*> (picker->findWidget ("statusLine"));
        return line == nullptr ? "?" : line->getMessage().isNotEmpty() ? line->getMessage() : line->getPart (1);
    }

    // Members are built in this order and destroyed in reverse, so everything up to ctrl exists
    // before the picker and outlives it. That matters because Services holds plain pointers to
    // skin and settings, and its callback reads ctrl. The clock and the alert service are not
    // handed over through Services.
    platform::ManualClock clock;
    platform::ScriptedAlertService alerts;
    SkinManager skin;
    TrevGlobalConfiguration settings { "", "", "" };
    bool ctrl = false;
    std::unique_ptr<PickerWindowComponent> picker;
    Listener listener;
};
} // namespace

// Ids 40 and 41 differ from their rows 0 and 1, so reporting a row instead of an id would fail
// here.
TEST_F (PickerFixture, AClickSoonAfterOpeningNeverPicksAndALaterOnePicksTheItemsId)
{
    open ({ item (40, "040", "Clean"), item (41, "041", "Lead") });
    clock.advance (150);
    click (41);
    settle();
    EXPECT_EQ (listener.messages, 0) << "the click that opened the picker";

    // The clock now stands at 250 since the opening. A click at 150 was dropped and this one
    // counts, so the guard ends somewhere between; the other tests advance by 300 to be past it.
    clock.advance (100);
    click (41);
    settle();
    EXPECT_EQ (listener.messages, 1);
    EXPECT_EQ (listener.event, PickerWindow::chosen);
    EXPECT_EQ (listener.values, juce::Array<int> { 41 });
    EXPECT_EQ (picker->getCurrentValue(), 41);
    // Starting at -1 shows that the call really writes the value.
    int value = -1;
    EXPECT_EQ (picker->getPickedValue (value), PickerWindow::chosen);
    EXPECT_EQ (value, 41);
}

// While Save is hidden, the first press already picks. The activation that follows on the same
// cell must not send a second message.
TEST_F (PickerFixture, WithSaveHiddenADoubleClickPicksOnce)
{
    open (presets (10));
    clock.advance (300);
    const int cell = cellOf (6);
    list().cellMouseDown (list().getCell (cell), false);       // the first press selects and picks
    settle();
    list().cellActivated (list().getCell (cell), VyxScrollableListCtrl::activateEvent);   // the double click
    settle();
    EXPECT_EQ (listener.messages, 1);
    EXPECT_EQ (listener.values, juce::Array<int> { 6 });
}

// With Save visible, selecting and picking are separate steps. The message count carries through
// the whole test: 1 after Return, still 1 after Return with two cells, 2 after Save.
TEST_F (PickerFixture, SaveModePicksThroughReturnAndSave)
{
    open (presets (10));
    picker->setSaveCancelVisible (true);
    picker->enableMultipleSelection();
    clock.advance (300);

    // Return with one selected cell picks it; with two it does nothing.
    list().setCellSelected (cellOf (3), true, true, false);
    list().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    ASSERT_EQ (listener.messages, 1);
    EXPECT_EQ (listener.values, juce::Array<int> { 3 });
    // The third argument was true above, which left id 3 as the sole selection. False adds to the
    // selection, so 3 and 5 are now both selected.
    list().setCellSelected (cellOf (5), true, false, false);
    list().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    EXPECT_EQ (listener.messages, 1);

    // Save picks every selected id in cell order.
    list().setCellSelected (cellOf (1), true, false, false);
    press ("btnSave");
    settle();
    ASSERT_EQ (listener.messages, 2);
    EXPECT_EQ (listener.event, PickerWindow::chosen);
    // The cells were selected in the order 3, 5, 1, yet the result follows the rows.
    EXPECT_EQ (listener.values, (juce::Array<int> { 1, 3, 5 }));
    // The single-value call gives the first of the picked ids, here 1.
    int first = 0;
    picker->getPickedValue (first);
    EXPECT_EQ (first, 1);

    // Save with nothing selected says so and tells nobody.
    list().setCellSelected (-1, false, false, false);
    // Cell -1 with false has just cleared the whole selection, so Save has nothing to send and
    // raises the alert instead.
    press ("btnSave");
    settle();
    EXPECT_EQ (listener.messages, 2);
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "You must select an item from the list.");
    EXPECT_EQ (alerts.shown()[0].title, "TQ5-Edit");

    // Cancel, Escape, Manage: no values, and getPickedValue gives 0.
    struct Case { std::function<void()> act; int event; };
    // Cancel and Escape end in the same event, while Manage has its own.
    const Case cases[] = {
        { [this] { press ("btnCancel"); }, PickerWindow::dismissed },
        { [this] { picker->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); }, PickerWindow::dismissed },
        { [this] { press ("btnManage"); }, PickerWindow::manage },
    };
    for (const auto& c : cases)
    {
        c.act();
        settle();
        EXPECT_EQ (listener.event, c.event);
        // On the first pass the array still holds 1, 3, 5 from Save, so finding it empty proves
        // that getPickedValues clears it and does not merely leave it alone.
        EXPECT_TRUE (listener.values.isEmpty());
        int value = -1;
        EXPECT_EQ (picker->getPickedValue (value), c.event);
        EXPECT_EQ (value, 0);
    }
}

// Holding Ctrl at the moment of opening is what pins the window.
TEST_F (PickerFixture, OpenedWithCtrlItIsPinnedAndTheArrowKeysPick)
{
    ctrl = true;
    open (presets (10), 2);
    EXPECT_TRUE (picker->isPinned());
    clock.advance (300);
    // Focus is put on the current item first, so that Down has a known start: from id 2 it moves
    // to id 3 and picks it without a click.
    list().focusCell (list().getCell (cellOf (2)));
    list().keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    settle();
    ASSERT_EQ (listener.messages, 1);
    EXPECT_EQ (listener.values, juce::Array<int> { 3 });

    // Opening again replaces the listener: the first hears no more.
    Listener second;
    ctrl = false;
    // Called directly because open would register the fixture's own listener again.
    picker->showPicker (&second, presets (10), {}, 0, true, {});
    settle();
    clock.advance (300);
    click (4);
    settle();
    EXPECT_EQ (listener.messages, 1);
    EXPECT_EQ (second.messages, 1);
}

// Each setting is first moved away from its default, so that a value found afterwards can only
// come from hidePicker. Highlight mode is the one that must survive.
TEST_F (PickerFixture, HidingRestoresTheConstructorsDefaultsButNotHighlightMode)
{
    // The pointer is not checked, so the name must be one the picker has.
    const auto visible = [this] (const char* name) { return picker->findWidget (name)->isVisible(); };
    open (presets (10));
    EXPECT_TRUE (visible ("btnManage"));
    EXPECT_FALSE (visible ("btnSave"));
    EXPECT_FALSE (visible ("btnSortAlpha"));

    picker->useHighlightMode();
    picker->setPinned (true);
    picker->setManageButtonVisible (false);
    picker->setSaveCancelVisible (true);
    picker->setSortAlphaButton (true, true);
    picker->setKpBankButton (true, true);
    picker->setQuickJumpVisible (false);
    picker->showNotice (true, "Pick one");
    picker->setSearchPlaceholder ("Search cabs");
    PickerSetup setup;
    setup.sortOptions = { "By name" };
    picker->setPickerSetup (setup);
    picker->setColourAssignment (true, 3);
    picker->hidePicker();

    EXPECT_FALSE (picker->isVisible());
    EXPECT_FALSE (picker->isPinned());
    // isVisible tells a component's own flag, not its parent's, so these checks still work
    // although the picker itself is hidden now.
    EXPECT_TRUE (visible ("btnManage"));
    EXPECT_FALSE (visible ("btnSave"));
    EXPECT_FALSE (visible ("btnCancel"));
    EXPECT_FALSE (visible ("btnSortAlpha"));
    EXPECT_FALSE (picker->isSortAlphaOn());
    EXPECT_FALSE (visible ("btnKpBank"));
    EXPECT_FALSE (picker->isKpBanksOn());
    // The skin describes a single btnJump; the picker makes the numbered buttons btnJump1 to
    // btnJump5 from it.
    EXPECT_TRUE (visible ("btnJump1"));
    EXPECT_FALSE (visible ("labelTitle"));
    // This is the placeholder text that the fixture skin gives editSearch.
    EXPECT_EQ (picker->getSearchPlaceholder(), "Search");
    EXPECT_TRUE (picker->getPickerSetup().sortOptions.isEmpty());
    EXPECT_TRUE (picker->getStoredItems().empty());
    EXPECT_EQ (list().getNumFilledCells(), 0);
    EXPECT_TRUE (picker->isHighlightMode()) << "highlight mode stays";
}

TEST_F (PickerFixture, QuickJumpLabelsFollowTheFilledCellsAndJumpWithinThem)
{
    struct Case { int count; juce::StringArray labels; };
    // The two counts sit on either side of a change in spacing. With 1023 items the labels go up
    // in steps of about 128 and stop at 512, halfway through the list; with 1024 they go up by
    // about 256 and reach the last item.
    const Case cases[] = {
        { 1023, { "001", "129", "257", "385", "512" } },
        { 1024, { "001", "256", "512", "768", "1024" } },
    };
    for (const auto& c : cases)
    {
        open (presets (c.count));
        for (int i = 0; i < 5; ++i)
        {
            auto* b = dynamic_cast<VYXPaintedButton*> (picker->findWidget ("btnJump" + juce::String (i + 1)));
            ASSERT_NE (b, nullptr);
            // getName is called through the VYXEffectParam base, which holds the label. The name
            // used for the lookup stays btnJump1 to btnJump5 whatever the label says.
            EXPECT_EQ (b->VYXEffectParam::getName(), c.labels[i]) << c.count;
            EXPECT_EQ (b->getLongName(), "Quick jump to " + c.labels[i]);
        }
    }

    // A button beyond the last cell selects the last one.
    open (presets (300), 5);
    // jumpTo counts from 0: 4 is the fifth number button, and 5 is the jump to the current
    // selection. The last of 300 presets has id 299.
    picker->jumpTo (4);
    ASSERT_NE (list().getFirstSelectedCell(), nullptr);
    EXPECT_EQ (list().getFirstSelectedCell()->getItemId(), 299);

    // With an empty list the number buttons do nothing.
    open ({});
    picker->jumpTo (2);
    EXPECT_TRUE (alerts.shown().empty());

    // The current item filtered out: "Jump to current selection" says so.
    open (presets (300), 5);
    // The current id 5 is named "Preset 6", which does not contain "Preset 2", so the search hides
    // it. Setting the text does not stand in for the search; applySearchText is called for that.
    dynamic_cast<TolmFxReadout*> (picker->findWidget ("editSearch"))->setDisplayText ("Preset 2");
    picker->applySearchText();
    picker->jumpTo (5);
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message,
               "The selected value is not in the current view.\nPlease change the bank and/or search criteria.");
}

TEST_F (PickerFixture, ColourAssignmentWhileOpeningAddsNoFill)
{
    // Called without the pump that open does, so both colour calls arrive while the first fill is
    // still waiting.
    picker->showPicker (&listener, presets (20), {}, 0, true, {});
    picker->setColourAssignment (true, 2);
    picker->setColourAssignment (true, 2);
    testsupport::pumpFor (5);
    EXPECT_EQ (picker->getFillCount(), 1) << "merged into the deferred first fill";
    picker->setColourAssignment (true, 2);
    EXPECT_EQ (picker->getFillCount(), 1) << "the same values again: no fill";
    // A real change after the opening fills at once: the count is already 2 with no run of the
    // message loop in between.
    picker->setColourAssignment (false, 0);
    EXPECT_EQ (picker->getFillCount(), 2);
}

// Both setters take visibility first and the on state second. The checks follow each press
// directly, since the toggles are handled within the click itself.
TEST_F (PickerFixture, SortAToZTurnsKpBanksOffAndDisablesIt)
{
    open (presets (20));
    picker->setKpBankButton (true, true);
    picker->setSortAlphaButton (true, false);
    auto* kp = picker->findWidget ("btnKpBank");
    EXPECT_TRUE (picker->isKpBanksOn());
    EXPECT_TRUE (kp->isEnabled());

    press ("btnSortAlpha");
    EXPECT_TRUE (picker->isSortAlphaOn());
    EXPECT_FALSE (picker->isKpBanksOn());
    EXPECT_FALSE (kp->isEnabled());

    // Switching the sort off gives the KP button back to the user but does not restore its earlier
    // state.
    press ("btnSortAlpha");
    EXPECT_FALSE (picker->isSortAlphaOn());
    EXPECT_FALSE (picker->isKpBanksOn()) << "still off";
    EXPECT_TRUE (kp->isEnabled());
}

TEST_F (PickerFixture, TheExportWritesEveryStoredItemAndKeepsTheOldFileWhenAWriteFails)
{
    testsupport::TempFolder folder;
    const auto file = folder.folder.getChildFile ("list.txt");
    // The spaces around the first number and name are there to show that the export trims both
    // fields.
    open ({ item (1, " 012 ", " Clean Lead "), item (2, "013", "Crunch"), item (3, "014", "Solo") });
    dynamic_cast<TolmFxReadout*> (picker->findWidget ("editSearch"))->setDisplayText ("Crunch");
    picker->applySearchText();
    ASSERT_EQ (list().getNumFilledCells(), 1);

    platform::ScriptedFileChooserService chooser;
    // One result is queued and the first export uses it up. The second export then finds none,
    // which counts as a cancelled chooser.
    chooser.queueResult ({ file });
    picker->exportList();
    EXPECT_EQ (file.loadFileAsString(), "012,Clean Lead\n013,Crunch\n014,Solo\n") << "hidden items too";
    ASSERT_EQ (chooser.requests().size(), 1u);
    EXPECT_EQ (chooser.requests()[0].title, "Export List Items");
    EXPECT_TRUE (alerts.shown().empty());

    // A cancelled chooser stays silent.
    picker->exportList();
    EXPECT_TRUE (alerts.shown().empty());

    // Each line takes at least 30 bytes, so 4000 of them come to 120,000 or more, far past the
    // 4096 byte limit below.
    std::vector<SLC_ITEM> many;
    for (int i = 0; i < 4000; ++i)
        many.push_back (item (i, juce::String (i), "A rather long preset name " + juce::String (i)));
    open (many);
    {
        // The inner scope lifts the limit before the file is read back. The assertion on active
        // matters because without a working limit the write would succeed and the failure path
        // would go untested.
        testsupport::FileSizeLimit limit (4096);
        ASSERT_TRUE (limit.active);
        EXPECT_FALSE (picker->exportListTo (file));
    }
    EXPECT_EQ (file.loadFileAsString(), "012,Clean Lead\n013,Crunch\n014,Solo\n") << "the old file stays";
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].title, "TQ5-Edit");
    EXPECT_TRUE (alerts.shown()[0].message.contains (file.getFullPathName()));
}

// The clock is never advanced here: neither Escape nor a press outside waits for the delay that
// guards item clicks.
TEST_F (PickerFixture, EscapeAClickOutsideAndDroppedFiles)
{
    open (presets (5));
    EXPECT_FALSE (list().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "the list leaves Escape to the picker";
    EXPECT_TRUE (picker->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    settle();
    EXPECT_EQ (listener.event, PickerWindow::dismissed);

    // Escape has already left the dismissed code here, so it is reset; otherwise the press outside
    // could not be told from it.
    listener.event = 0;
    const auto now = juce::Time::getCurrentTime();
    // Builds a single left press at a point in the picker's own coordinates, with the picker as
    // both the event's component and its original target.
    const auto at = [&] (juce::Point<float> p)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, juce::ModifierKeys::leftButtonModifier,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, picker.get(), picker.get(), now, p, now, 1, false);
    };
    // The skin's dialog covers x 20 to 980 and y 20 to 680, so (500, 300) is inside it and (5, 5)
    // is on the overlay around it.
    picker->mouseDown (at ({ 500.0f, 300.0f }));   // inside the dialog
    settle();
    EXPECT_EQ (listener.event, 0);
    picker->mouseDown (at ({ 5.0f, 5.0f }));
    settle();
    EXPECT_EQ (listener.event, PickerWindow::dismissed);

    list().notifyListeners (VyxScrollableListCtrl::filesDroppedOnCellEvent);
    settle();
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message,
               "Drag and drop is not supported in the Picker.\nTo use drag and drop, first click Manage below.");
    EXPECT_EQ (alerts.shown()[0].icon, platform::AlertService::Icon::info);
}

TEST_F (PickerFixture, BanksSearchAndTheStatusLine)
{
    const std::vector<PickerBank> banks { { "Factory", 3 }, { "User", 10 } };
    // Overrides the fixture's setting, so that the picker opens on the bank holding the current
    // item instead of on all banks.
    settings.defaultAllBanks = false;
    picker->showPicker (&listener, presets (8), banks, 4, false, {});
    settle();
    auto* bank = dynamic_cast<DropDownCtrl*> (picker->findWidget ("dropdownBank"));
    ASSERT_NE (bank, nullptr);
    EXPECT_TRUE (bank->isVisible());
    EXPECT_EQ (bank->getShownItemValue(), 1) << "the bank of the current item";
    // Factory takes ids 0 to 2 and User begins at id 3. There are just 8 presets, so User shows
    // ids 3 to 7, which is 5 rows. The bank value above counts from 0.
    EXPECT_EQ (list().getNumFilledCells(), 5);
    EXPECT_EQ (statusText(), "Preset 5");

    // An empty bank list hides the drop-down. Id 99 belongs to no preset, which must leave the
    // list without a selection rather than fall back to some row.
    picker->showPicker (&listener, presets (8), {}, 99, false, {});
    settle();
    EXPECT_FALSE (bank->isVisible());
    EXPECT_EQ (list().getFirstSelectedCell(), nullptr) << "the current value is not among the rows";
    EXPECT_EQ (statusText(), "Nothing selected");

    // Several selected cells in multi-select: a count.
    picker->enableMultipleSelection();
    for (int id : { 1, 2, 3 })
        list().setCellSelected (cellOf (id), true, false, false);
    picker->updateStatusLabel();
    EXPECT_EQ (statusText(), "3 items selected");
}

TEST (PickerWithOurSkin, TheSearchClearButtonsOfThePickersAndTheManagerShowTheirPictures)
{
    TQ5SkinManager skin;
    // The stream reads the embedded bytes in place without copying them, and the archive deletes
    // the stream when it is destroyed.
    juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
    ASSERT_TRUE (loadApplicationResources (&skin, archive, "__components.xml", 2.0));

    // Both windows make the button with the image-button builder; a picture
    // named under keys that builder does not read leaves the button blank.
    for (const char* section : { "PickerWindow", "Tolm-Manage-Dialog", "SetListSongsPicker" })
    {
        const auto* element = skin.getSkinXml()->getChildByName (section);
        ASSERT_NE (element, nullptr) << section;
        const juce::XmlElement* widget = nullptr;
        for (auto* w : element->getChildWithTagNameIterator ("Widget"))
            if (w->getStringAttribute ("name") == "btnSearchClear")
                widget = w;
        ASSERT_NE (widget, nullptr) << section;
        auto button = createDrawableButtonFromSkin (&skin, widget, "btnSearchClear", nullptr, false);
        ASSERT_NE (button, nullptr) << section;
        EXPECT_NE (button->getNormalImage(), nullptr) << section;
        EXPECT_NE (button->getOverImage(), nullptr) << section;
        EXPECT_NE (button->getDownImage(), nullptr) << section;
    }

    // The loop above checked the builder alone. This part checks the button that the picker itself
    // makes, down to the pixels. The fixture's skin has no btnSearchClear, so the real one is
    // needed.
    TrevGlobalConfiguration settings { "", "", "" };
    PickerWindowComponent::Services s;
    s.skin = &skin;
    s.settings = &settings;
    PickerWindowComponent picker (s, 1280, 932, "PickerWindow");
    auto* clear = dynamic_cast<juce::DrawableButton*> (picker.findWidget ("btnSearchClear"));
    ASSERT_NE (clear, nullptr);
    clear->setVisible (true);
    // The image starts fully transparent, so a pixel with any alpha was painted by the button.
    // More than a quarter of them must be, which a blank button cannot reach.
    juce::Image image (juce::Image::ARGB, clear->getWidth(), clear->getHeight(), true);
    {
        juce::Graphics g (image);
        clear->paintEntireComponent (g, false);
    }
    int painted = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            painted += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (painted, image.getWidth() * image.getHeight() / 4) << "the clear button paints its picture";
}
