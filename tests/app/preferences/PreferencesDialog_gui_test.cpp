// The Preferences dialog: its categories and pages as the skin builds them,
// keyboard and mouse, device events and the change codes the General page
// announces.
#include "preferences/PrefsFixture.h"

#include "app/preferences/TQ5PrefsGeneralContent.h"
#include "device/link/transport/MidiProcessing.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using prefstest::DialogFixture;

namespace
{
// Reads the dialog's code when the callback runs, not when the change was made, so a test must
// wait for the callback before it looks at codes. The dialog pointer has to be set before the
// first change message, because the callback uses it unchecked.
struct ChangeCodes : juce::ChangeListener
{
    PreferencesDialog* dialog = nullptr;
    std::vector<int> codes;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { codes.push_back (dialog->getChangeCode()); }
};
} // namespace

// Calls ensureBuilt rather than showDialog, so the layout is checked without the dialog being
// shown. Label and title bounds are in dialog coordinates. Page visibility is each page's own flag
// and can be tested while the dialog itself is hidden.
TEST (PreferencesDialog, CategoryLabelsAndPagesLieWhereTheSkinPutsThem)
{
    DialogFixture f;
    ASSERT_TRUE (f.ourSkin.loaded);
    f.dialog->ensureBuilt();

    const char* names[] = { "General", "Workspace", "Refresh", "Options", "Cabinet Import" };
    ASSERT_EQ (f.dialog->getNumCategories(), 5);
    for (int i = 0; i < 5; ++i)
    {
        auto* label = f.dialog->getCategoryLabel (i);
        EXPECT_EQ (label->getText(), names[i]);
        // Rows are 22 apart and 18 high, which leaves a gap of 4. The last label, i = 4, has its
        // top at 298 + 88 = 386.
        EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (233, 298 + 22 * i, 148, 18)) << names[i];
        // The component ID is the category's index as text, so it has to follow the order in which
        // the categories were built.
        EXPECT_EQ (label->getComponentID(), juce::String (i));
        EXPECT_EQ (f.dialog->getPage (i)->getBounds(), PreferencesDialog::pageArea());
        EXPECT_EQ (f.dialog->getPage (i)->isVisible(), i == 0) << names[i];
    }
    EXPECT_EQ (f.dialog->getSelectedCategory(), 0);
    EXPECT_NE (dynamic_cast<TQ5PrefsGeneralContent*> (f.dialog->getGeneralPage()), nullptr);

    // The title spans the title strip whatever the skin says; the description
    // sits at its skin place in the content area, as wide as its text.
    juce::Label* title = nullptr;
    juce::Label* description = nullptr;
    // The labels are found by component name among the dialog's direct children. The cast gives
    // null for a child of another type, so the two asserts below catch a wrong type as well as a
    // missing label.
    for (auto* child : f.dialog->getChildren())
    {
        if (child->getName() == "labelTitle")
            title = dynamic_cast<juce::Label*> (child);
        if (child->getName() == "labelDescription")
            description = dynamic_cast<juce::Label*> (child);
    }
    ASSERT_NE (title, nullptr);
    ASSERT_NE (description, nullptr);
    EXPECT_EQ (title->getBounds(), juce::Rectangle<int> (211, 220, 858, 36));
    EXPECT_EQ (title->getText(), "Preferences");
    EXPECT_EQ (description->getPosition(), juce::Point<int> (219, 264));
    EXPECT_EQ (description->getText(), "Select a category below to display preferences");
    // Strictly greater: the label must leave some room beyond the measured text, so that the text
    // is not cut off or squeezed.
    EXPECT_GT (description->getWidth(), description->getFont().getStringWidth (description->getText()));
}

TEST (PreferencesDialog, EachPagesControlsLieAtTheirPositions)
{
    DialogFixture f;
    f.dialog->ensureBuilt();

    // Positions are relative to the page, not to the dialog. Pages and widgets are looked up by
    // name, so a widget that moves to another page fails here even if its coordinates stay the
    // same.
    const struct { const char* page; const char* widget; juce::Point<int> at; } cases[] = {
        { "General", "btnMidiIn", { 130, 35 } },
        { "General", "MidiInCheck", { 372, 39 } },
        { "General", "btnResetPort", { 450, 35 } },
        { "General", "btnKnobControl", { 130, 193 } },
        { "General", "btnKnobRing", { 130, 249 } },
        { "General", "btnMouseWheel", { 130, 305 } },
        { "General", "btnParameterRefresh", { 130, 361 } },
        { "Workspace", "snapshotsBrowse", { 48, 35 } },
        { "Workspace", "snapshotEditBox", { 134, 35 } },
        { "Workspace", "blockLibBrowse", { 48, 121 } },
        { "Workspace", "templatesEditBox", { 134, 229 } },
        { "Workspace", "settingsShow", { 48, 337 } },
        { "Refresh", "presetNamesRefreshBtn", { 48, 65 } },
        { "Refresh", "cabNamesRefreshBtn", { 48, 184 } },
        { "Refresh", "blockDefsRefreshBtn", { 48, 306 } },
        { "Options", "checkCheckForUpdate", { 26, 8 } },
        { "Options", "checkShowTooltips", { 26, 43 } },
        { "Options", "checkReadCabsAtStartup", { 26, 363 } },
        { "Cabinet Import", "btnIrProcessing", { 130, 36 } },
        { "Cabinet Import", "btnIrOutput", { 130, 146 } },
        { "Cabinet Import", "btnWavImport", { 130, 208 } },
    };
    for (const auto& c : cases)
    {
        auto* page = f.page (c.page);
        ASSERT_NE (page, nullptr) << c.page;
        auto* widget = page->findWidget (c.widget);
        ASSERT_NE (widget, nullptr) << c.widget;
        EXPECT_EQ (widget->getPosition(), c.at) << c.widget;
        // Every control fits inside the page.
        EXPECT_TRUE (page->getLocalBounds().contains (widget->getBounds())) << c.widget;
    }

    // The shipped sections leave out the output chooser and five of the Options boxes.
    for (const auto* absent : { "btnMidiOut", "MidiOutCheck", "labelMidiOut" })
        EXPECT_EQ (f.page ("General")->findWidget (absent), nullptr) << absent;
    // Counts only toggle buttons that are direct children of the page. The total fails when a box
    // is added or lost, which the few boxes in the table above would not show.
    int boxes = 0;
    for (auto* child : f.page ("Options")->getChildren())
        boxes += dynamic_cast<juce::ToggleButton*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (boxes, 12);
    EXPECT_EQ (f.page ("Options")->findWidget ("checkAllowMoreThanOneInstance"), nullptr);
}

TEST (PreferencesDialog, UpAndDownMoveThroughTheCategoriesWithWrap)
{
    DialogFixture f;
    f.dialog->ensureBuilt();

    // The first two rows are the wraps: up from 0 gives 4 and down from 4 gives 0. The last row
    // leaves category 1 selected, which the final check of this test relies on.
    const struct { int from; int key; int to; } cases[] = {
        { 0, juce::KeyPress::upKey, 4 },
        { 4, juce::KeyPress::downKey, 0 },
        { 2, juce::KeyPress::downKey, 3 },
        { 2, juce::KeyPress::upKey, 1 },
    };
    for (const auto& c : cases)
    {
        f.dialog->selectCategory (c.from);
        EXPECT_TRUE (f.dialog->keyPressed (juce::KeyPress (c.key)));
        EXPECT_EQ (f.dialog->getSelectedCategory(), c.to) << c.from << " " << c.key;
        // Exactly one page may be visible after each move, so the page left behind must be hidden
        // as well as the new one shown.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (f.dialog->getPage (i)->isVisible(), i == c.to);
    }

    // A key the dialog has no use for must return false, because JUCE then goes on offering it to
    // parent components.
    EXPECT_FALSE (f.dialog->keyPressed (juce::KeyPress ('a')));
    f.dialog->selectCategory (5);   // beyond the count: nothing changes
    EXPECT_EQ (f.dialog->getSelectedCategory(), 1);
}

TEST (PreferencesDialog, AClickOutsideThePanelClosesItAndOneInsideDoesNot)
{
    // The points pin the panel's edges. It covers x from 211 to 1068 and y from 220 to 711, the
    // right and bottom limits of 1069 and 712 being outside. That is 858 wide, like the title
    // strip, and 492 high. So 210 closes and 211 does not.
    const struct { float x, y; bool closes; } cases[] = {
        { 640.0f, 100.0f, true },
        { 210.0f, 400.0f, true },
        { 211.0f, 220.0f, false },
        { 1068.0f, 711.0f, false },
        { 1069.0f, 500.0f, true },
        { 640.0f, 712.0f, true },
        { 300.0f, 600.0f, false },
    };
    for (const auto& c : cases)
    {
        // Each point gets a new fixture, so a dialog closed by one point has no effect on the
        // next.
        DialogFixture f;
        f.dialog->showDialog();
        ASSERT_TRUE (f.dialog->isVisible());
        f.dialog->mouseDown (prefstest::mouseEventAt (*f.dialog, { c.x, c.y }));
        EXPECT_EQ (f.dialog->isVisible(), ! c.closes) << c.x << ", " << c.y;
    }
}

TEST (PreferencesDialog, EscapeAndTheCloseButtonClose)
{
    DialogFixture f;
    f.dialog->showDialog();
    EXPECT_TRUE (f.dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (f.dialog->isVisible());

    f.dialog->showDialog();
    juce::Button* close = nullptr;
    for (auto* child : f.dialog->getChildren())
        if (child->getName() == "btnClose")
            close = dynamic_cast<juce::Button*> (child);
    ASSERT_NE (close, nullptr);
    // The panel's origin (211, 220) plus the button's own offset (828, 8), which gives (1039, 228)
    // in the dialog.
    EXPECT_EQ (close->getPosition(), juce::Point<int> (211 + 828, 220 + 8));
    // triggerClick only posts the click, so nothing happens until the message loop runs. The wait
    // ends as soon as the dialog hides, and the check after it fails if the wait ran out instead.
    close->triggerClick();
    testsupport::pumpUntil ([&] { return ! f.dialog->isVisible(); });
    EXPECT_FALSE (f.dialog->isVisible());
}

// Sends real peer events through a desktop window, unlike the test above, which calls keyPressed
// on the dialog directly. This way the outcome depends on which component holds the keyboard focus
// after a click.
TEST (PreferencesDialog, EscapeThroughTheWindowClosesItAfterAnyOfItsButtonsWasClicked)
{
    DialogFixture f;
    juce::Component window;
    window.setSize (1280, 932);
    // Adds the dialog without making it visible, so that showDialog is still what shows it.
    window.addChildComponent (*f.dialog);
    f.dialog->setBounds (window.getLocalBounds());
    // Lets the window itself take the focus. The second variant below needs this, since otherwise
    // grabKeyboardFocus would not leave the focus on the window.
    window.setWantsKeyboardFocus (true);
    // Creates the native peer. Without it getPeer returns null and neither the clicks nor the key
    // press could be sent.
    window.addToDesktop (0);
    window.setVisible (true);
    testsupport::pumpFor (50);

    // Clicks the centre of a component, converted to window coordinates because the peer expects
    // those. The first event has the left button down and the second has no button, which JUCE
    // turns into a press and a release. The short pump afterwards lets posted click handlers run.
    const auto clickAt = [&window] (juce::Component& c)
    {
        const auto at = window.getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        auto* peer = window.getPeer();
        const auto t = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, t);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, t + 10);
        testsupport::pumpFor (20);
    };

    struct Case { const char* page; const char* widget; };
    const Case cases[] = {
        { "Options", "checkShowTooltips" },
        { "General", "btnKnobControl" },
        { "General", "btnResetPort" },
        { "Refresh", "blockDefsRefreshBtn" },
        { "Cabinet Import", "btnIrProcessing" },
    };
    // Variant 0 leaves the focus where the click put it, and variant 1 moves it back to the
    // window. With five widgets that makes ten rounds, each starting with showDialog because the
    // round before ended with the dialog closed.
    for (int variant = 0; variant < 2; ++variant)
        for (const auto& c : cases)
        {
            f.dialog->showDialog();
            // selectCategory needs an index, while the fixture's page() returns a pointer, so the
            // index is searched for by page name.
            for (int i = 0; i < f.dialog->getNumCategories(); ++i)
                if (f.dialog->getPage (i)->getPageName() == c.page)
                    f.dialog->selectCategory (i);
            testsupport::pumpFor (20);
            auto* widget = f.page (c.page)->findWidget (c.widget);
            ASSERT_NE (widget, nullptr) << c.widget;
            clickAt (*widget);
            // If the click itself had closed the dialog, the Escape check below would pass without
            // testing anything.
            ASSERT_TRUE (f.dialog->isVisible()) << c.widget;
            // Where the click left the focus, or back on the window itself, as
            // the window's focus gain does after a menu or an alert closed.
            if (variant == 1)
                window.grabKeyboardFocus();
            // The peer offers the key to the focused component and then to its parents. In variant
            // 1 that path starts at the window, above the dialog, so the dialog has to get Escape
            // in some other way than as a parent of the focused widget.
            window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
            testsupport::pumpFor (20);
            EXPECT_FALSE (f.dialog->isVisible()) << "Escape after a click on " << c.widget << (variant == 1 ? ", the focus back on the window" : "");
        }
    // The fixture owns the dialog. This only detaches it from the window and does not delete it.
    window.removeChildComponent (f.dialog.get());
    window.removeFromDesktop();
}

// Compares the page pointer from before and after closing: the same address means the second
// showDialog kept the existing pages. The selection is also expected to survive, so showing must
// not go back to category 0.
TEST (PreferencesDialog, ShowingTwiceBuildsOnceAndKeepsTheChosenCategory)
{
    DialogFixture f;
    f.dialog->showDialog();
    auto* firstPage = f.dialog->getPage (3);
    f.dialog->selectCategory (3);
    f.dialog->closeDialog();
    f.dialog->showDialog();
    EXPECT_EQ (f.dialog->getNumCategories(), 5);
    EXPECT_EQ (f.dialog->getPage (3), firstPage);
    EXPECT_EQ (f.dialog->getSelectedCategory(), 3);
}

TEST (PreferencesDialog, ClickingACategoryLabelSelectsIt)
{
    DialogFixture f;
    f.dialog->showDialog();
    auto* label = f.dialog->getCategoryLabel (4);
    label->mouseDown (prefstest::mouseEventAt (*label, { 5.0f, 5.0f }));
    label->mouseUp (prefstest::mouseEventAt (*label, { 5.0f, 5.0f }));
    // Waits for the selection instead of checking it at once, so the test holds whether the label
    // reports its click immediately or through a message.
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return f.dialog->getSelectedCategory() == 4; }));
}

// A category's index is its place among the sections found, not a fixed number: without Workspace,
// Options moves from 3 to 2 and its label moves up one row. Code that needs a particular page
// should look it up by name.
TEST (PreferencesDialog, ASkinWithoutASectionLeavesOutThatPageAndNumbersTheRest)
{
    DialogFixture f;
    auto* document = f.ourSkin.skin.getSkinXml();
    // This has to come before ensureBuilt, which reads the skin. The second argument deletes the
    // element as well, and as the skin belongs to this fixture, other tests keep their section.
    document->removeChildElement (document->getChildByName ("PreferencesWorkspace"), true);
    f.dialog->ensureBuilt();

    const char* names[] = { "General", "Refresh", "Options", "Cabinet Import" };
    ASSERT_EQ (f.dialog->getNumCategories(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (f.dialog->getCategoryLabel (i)->getText(), names[i]);
        EXPECT_EQ (f.dialog->getCategoryLabel (i)->getY(), 298 + 22 * i);
        EXPECT_EQ (f.dialog->getCategoryLabel (i)->getComponentID(), juce::String (i));
    }
}

TEST (PreferencesDialog, NoSkinSectionLeavesAnEmptyOverlay)
{
    DialogFixture f;
    auto* document = f.ourSkin.skin.getSkinXml();
    document->removeChildElement (document->getChildByName ("PreferencesDialog"), true);
    f.dialog->showDialog();
    EXPECT_EQ (f.dialog->getNumCategories(), 0);
    EXPECT_EQ (f.dialog->getSelectedCategory(), -1);
    // The key is still consumed when there is nothing to select. A wrap that takes the remainder
    // by the number of categories would divide by zero here, so the empty case has to be handled
    // first.
    EXPECT_TRUE (f.dialog->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
}

TEST (PreferencesDialog, ListedOperationsDisableTheCategoriesAndTheirEndRefreshesEveryPage)
{
    DialogFixture f;
    f.dialog->showDialog();
    auto* wheel = f.page ("General")->findWidget ("btnMouseWheel");

    // Each pair is the event that starts an operation and the one that ends it. The start is odd
    // and the end is the next even number.
    const struct { int started, finished; } operations[] = {
        { 3, 4 }, { 7, 8 }, { 9, 10 }, { 19, 20 }, { 21, 22 },
    };
    for (const auto& op : operations)
    {
        f.deliver (op.started);
        for (int i = 0; i < f.dialog->getNumCategories(); ++i)
            EXPECT_FALSE (f.dialog->getCategoryLabel (i)->isEnabled()) << op.started;
        // One control on the General page stands for the page contents, which must be locked along
        // with the category labels.
        EXPECT_FALSE (wheel->isEnabled());

        // Changes the setting behind the page's back, so the button can show the new text only if
        // the end event refreshes the page. The starts 3, 7, 9, 19 and 21 give 1, 2, 1, 2, 1, so
        // every round differs from the one before and a stale text is noticed.
        f.settings.mouseScrolling = op.started % 3 + 1;
        f.deliver (op.finished);
        for (int i = 0; i < f.dialog->getNumCategories(); ++i)
            EXPECT_TRUE (f.dialog->getCategoryLabel (i)->isEnabled()) << op.finished;
        EXPECT_TRUE (wheel->isEnabled());
        EXPECT_EQ (prefstest::shownText (wheel), findPreferenceChoiceText (mouseWheelChoices, f.settings.mouseScrolling));
    }

    f.deliver (3);
    f.deliver (1);   // idle or aborted: enabled again, nothing refreshed
    EXPECT_TRUE (f.dialog->getCategoryLabel (0)->isEnabled());
    // 25 is odd like the starts above, so this fails if the dialog goes by odd and even instead of
    // by the listed events.
    f.deliver (25);  // an operation the dialog does not watch
    EXPECT_TRUE (f.dialog->getCategoryLabel (0)->isEnabled());
}

TEST (PreferencesDialog, TheGeneralPagesKnobSettingsAreStoredAndAnnounced)
{
    DialogFixture f;
    ChangeCodes codes;
    codes.dialog = f.dialog.get();
    f.dialog->addChangeListener (&codes);
    f.dialog->showDialog();
    auto* general = f.page ("General");

    // The choice is the menu item's ID and is stored unchanged in the setting, while the code
    // tells listeners which setting it was. The repeated row requires an announcement even when
    // the value stays the same, so the page must not skip equal choices.
    const struct { const char* button; int choice; int* setting; int code; const char* shown; } cases[] = {
        { "btnKnobControl", 2, &f.settings.knobTracking, 1, "Circular Knob Mode" },
        { "btnKnobControl", 2, &f.settings.knobTracking, 1, "Circular Knob Mode" },   // the same mode again
        { "btnKnobRing", 1, &f.settings.knobContrast, 2, "Low" },
        { "btnMouseWheel", 3, &f.settings.mouseScrolling, 3, "Disable mouse wheel/scroll action" },
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, as the wait below would otherwise end at once on the code from
        // the case before.
        codes.codes.clear();
        // The answer is queued before the click because the scripted menu answers as soon as it
        // opens. With an empty queue it would answer 0, which counts as dismissed.
        f.menus.answers.push_back (c.choice);
        dynamic_cast<juce::Button*> (general->findWidget (c.button))->triggerClick();
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! codes.codes.empty(); })) << c.button;
        EXPECT_EQ (*c.setting, c.choice);
        EXPECT_EQ (codes.codes.back(), c.code);
        EXPECT_EQ (prefstest::shownText (general->findWidget (c.button)), c.shown);
    }

    // The menu lists every row, the current one unmarked; a dismissed menu changes nothing.
    EXPECT_EQ (f.menus.shown.back(), juce::StringArray ({ "Default mouse wheel/scroll action ",
                                                          "Reverse mouse wheel/scroll action",
                                                          "Disable mouse wheel/scroll action" }));
    codes.codes.clear();
    // No answer is queued this time, so the menu reports 0. The setting keeps the 3 from the last
    // case and no code may arrive.
    dynamic_cast<juce::Button*> (general->findWidget ("btnMouseWheel"))->triggerClick();
    // There is no event to wait for when nothing should happen, so the loop runs for a fixed time
    // in which a wrong announcement could arrive.
    testsupport::pumpFor (50);
    EXPECT_EQ (f.settings.mouseScrolling, 3);
    EXPECT_TRUE (codes.codes.empty());
    // The listener is declared after the fixture and so is destroyed before the dialog. It has to
    // be removed first, or the dialog would keep a pointer to a dead object.
    f.dialog->removeChangeListener (&codes);
}

TEST (PreferencesDialog, SlowRefreshRateGivesTheSlowPeriodsAndAnnouncesNothing)
{
    DialogFixture f;
    ChangeCodes codes;
    codes.dialog = f.dialog.get();
    f.dialog->addChangeListener (&codes);
    f.dialog->showDialog();

    f.menus.answers.push_back (3);
    dynamic_cast<juce::Button*> (f.page ("General")->findWidget ("btnParameterRefresh"))->triggerClick();
    testsupport::pumpFor (50);

    EXPECT_EQ (f.settings.globalRefreshRate, 3);
    // Matched by index with the expected values below, and a failure prints that index: 5, for
    // example, is slowPollMs, expected to be 1800. Both lists must keep the same order and length,
    // as the loop's count of 8 is written out separately.
    const int periods[] = { f.settings.statusPollMs(), f.settings.blockStatePollMs(), f.settings.pollCopyMs(),
                            f.settings.meterPollMs.load(), f.settings.fastPollMs.load(), f.settings.slowPollMs.load(),
                            f.settings.panelPollMs.load(), f.settings.switchPollMs.load() };
    const int expected[] = { 750, 500, 300, 99, 99, 1800, 300, 1500 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (periods[i], expected[i]) << i;
    // Unlike the knob and mouse wheel settings, the refresh rate is stored without a change code,
    // so dialog listeners are not told about it.
    EXPECT_TRUE (codes.codes.empty());
    EXPECT_EQ (prefstest::shownText (f.page ("General")->findWidget ("btnParameterRefresh")), "Slow");
    f.dialog->removeChangeListener (&codes);
}

TEST (PreferencesDialog, ASettingThatMatchesNoRowLeavesItsButtonsText)
{
    DialogFixture f;
    f.dialog->showDialog();
    auto* ring = f.page ("General")->findWidget ("btnKnobRing");
    EXPECT_EQ (prefstest::shownText (ring), "High");
    // 9 matches no row of the knob ring menu. Refreshing must then leave the button as it is,
    // neither blanking it nor falling back to another row's text.
    f.settings.knobContrast = 9;
    f.dialog->refreshAllPages();
    EXPECT_EQ (prefstest::shownText (ring), "High");
}

TEST (PreferencesDialog, CabinetImportStoresItsThreeSettings)
{
    DialogFixture f;
    f.dialog->showDialog();
    auto* page = f.page ("Cabinet Import");

    // The last column is the number of rows the menu must offer. The repeated row checks that
    // choosing the current value again leaves the setting and the text as they were.
    const struct { const char* button; int choice; int* setting; const char* shown; int items; } cases[] = {
        { "btnIrProcessing", 2, &f.settings.irProcessingMode, "Auto Trim", 3 },
        { "btnIrOutput", 1, &f.settings.irOutputFormat, "Normal", 2 },
        { "btnWavImport", 1, &f.settings.wavImportFormat, "Left Only", 3 },
        { "btnWavImport", 1, &f.settings.wavImportFormat, "Left Only", 3 },   // the value already set
    };
    for (const auto& c : cases)
    {
        f.menus.answers.push_back (c.choice);
        dynamic_cast<juce::Button*> (page->findWidget (c.button))->triggerClick();
        testsupport::pumpFor (20);
        EXPECT_EQ (*c.setting, c.choice) << c.button;
        EXPECT_EQ (prefstest::shownText (page->findWidget (c.button)), c.shown);
        EXPECT_EQ (f.menus.shown.back().size(), c.items);
    }
    // These settings are only stored. None of the four choices may run a command.
    EXPECT_TRUE (f.commands.invoked.empty());
}

TEST (PreferencesDialog, OptionsBoxesStoreTheirSettingsAndTheTooltipBoxRunsTooltipStatus)
{
    DialogFixture f;
    f.dialog->showDialog();
    auto* page = f.page ("Options");

    auto* tooltips = dynamic_cast<juce::Button*> (page->findWidget ("checkShowTooltips"));
    ASSERT_NE (tooltips, nullptr);
    EXPECT_TRUE (tooltips->getToggleState());
    tooltips->triggerClick();
    testsupport::pumpFor (20);
    EXPECT_FALSE (f.settings.showTooltips);
    // Comparing the whole list proves that one click runs the command exactly once and runs no
    // other.
    EXPECT_EQ (f.commands.invoked, std::vector<int> { 1408 });

    auto* edited = dynamic_cast<juce::Button*> (page->findWidget ("checkPromptEdited"));
    edited->triggerClick();
    testsupport::pumpFor (20);
    EXPECT_TRUE (f.settings.promptEdited);
    // Still the single command from the tooltip box: this box stores its setting without running
    // one.
    EXPECT_EQ (f.commands.invoked.size(), 1u);

    // The version query disables every box until it finishes.
    f.deliver (3);
    EXPECT_FALSE (edited->isEnabled());
    f.deliver (4);
    EXPECT_TRUE (edited->isEnabled());
}

TEST (PreferencesDialog, EveryOptionsBoxReachesWhatItControls)
{
    using Flag = bool TrevGlobalConfiguration::*;
    // One box and the setting it must flip. The setting is a pointer to member, so the table can
    // name it without a configuration object and the loop applies it to the fixture's own
    // settings.
    struct Case
    {
        const char* widget;
        Flag setting;
        /** What reads the option besides the settings, when something keeps its own copy. */
        std::function<bool (DialogFixture&)> consumer;
    };
    // The table has 14 rows, but the shipped skin has 12 of these boxes. The loop skips a box it
    // cannot find, and the count at the end makes sure that exactly two were skipped, so a renamed
    // box cannot go unnoticed.
    const Case cases[] = {
        { "checkPromptQMLoad", &TrevGlobalConfiguration::promptManagerLoad, {} },
        { "checkPromptQMSave", &TrevGlobalConfiguration::promptManagerSave, {} },
        { "checkShowTooltips", &TrevGlobalConfiguration::showTooltips,
          [] (DialogFixture& f) { return ! f.commands.invoked.empty() && f.commands.invoked.back() == 1408; } },
        { "checkExportStripGlobals", &TrevGlobalConfiguration::exportStripGlobals, {} },
        { "checkSnapshotStripGlobals", &TrevGlobalConfiguration::snapshotStripGlobals, {} },
        { "checkSearchNumberAndName", &TrevGlobalConfiguration::searchNumberAndName, {} },
        { "checkCheckForUpdate", &TrevGlobalConfiguration::checkForUpdate, {} },
        { "checkPromptEdited", &TrevGlobalConfiguration::promptEdited,
          [] (DialogFixture& f) { return f.deviceManager->isPromptEdited() == f.settings.promptEdited; } },
        { "checkDefaultAllBanks", &TrevGlobalConfiguration::defaultAllBanks, {} },
        { "checkPromptKpMlm", &TrevGlobalConfiguration::promptKpMlm, {} },
        { "checkDefaultAmpIdeal", &TrevGlobalConfiguration::defaultAmpIdeal, {} },
        { "checkRefreshScratchpads", &TrevGlobalConfiguration::refreshScratchpads, {} },
        { "checkReadPresetsAtStartup", &TrevGlobalConfiguration::readPresetsAtStartup, {} },
        { "checkReadCabsAtStartup", &TrevGlobalConfiguration::readCabsAtStartup, {} },
    };

    DialogFixture f;
    f.dialog->showDialog();
    auto* page = f.page ("Options");
    ASSERT_NE (page, nullptr);
    int boxes = 0;
    for (const auto& c : cases)
    {
        auto* box = dynamic_cast<juce::Button*> (page->findWidget (c.widget));
        if (box == nullptr)
            continue;   // left out of the shipped skin
        ++boxes;
        // Two clicks test both directions, for example true to false and back to true. They also
        // return the setting to its starting value before the next box is tried.
        for (int click = 0; click < 2; ++click)
        {
            const bool before = f.settings.*c.setting;
            box->triggerClick();
            testsupport::pumpFor (10);
            EXPECT_NE (f.settings.*c.setting, before) << c.widget;
            EXPECT_EQ (box->getToggleState(), f.settings.*c.setting) << c.widget;
            // An empty std::function tests as false, so rows given {} skip this check.
            if (c.consumer)
            {
                EXPECT_TRUE (c.consumer (f)) << c.widget << " after click " << click;
            }
        }
    }
    EXPECT_EQ (boxes, 12);
}

TEST (PreferencesDialog, ALanguageFileTextReplacesABoxTextAndItsWidthFollows)
{
    // The language file must be on disk before the second fixture is built, because that fixture
    // is given its folder in the constructor. The first fixture points at a folder that does not
    // exist and so shows the built-in texts.
    testsupport::TempFolder languageFolder { "tq5-language" };
    // PROPERTIES with VALUE children holding name and val is the XML layout JUCE uses for property
    // files. The name is the text's key and val is the replacement.
    juce::XmlElement doc ("PROPERTIES");
    auto* value = doc.createNewChildElement ("VALUE");
    value->setAttribute ("name", "PREFS_CHECK_FOR_UPDATE");
    value->setAttribute ("val", "Look for a newer editor each time it starts, before anything else happens.");
    ASSERT_TRUE (doc.writeTo (languageFolder.folder.getChildFile ("english.laxml")));

    DialogFixture plain;
    plain.dialog->showDialog();
    DialogFixture translated (nullptr, nullptr, languageFolder.folder);
    translated.dialog->showDialog();

    auto* before = dynamic_cast<juce::Button*> (plain.page ("Options")->findWidget ("checkCheckForUpdate"));
    auto* after = dynamic_cast<juce::Button*> (translated.page ("Options")->findWidget ("checkCheckForUpdate"));
    EXPECT_EQ (before->getButtonText(), "Automatically check for a new version at startup.");
    EXPECT_EQ (after->getButtonText(), "Look for a newer editor each time it starts, before anything else happens.");
    EXPECT_GT (after->getWidth(), before->getWidth());
    // A longer text may widen the box only to the right, so the boxes stay aligned on their left
    // edge.
    EXPECT_EQ (after->getPosition(), before->getPosition());
}

TEST (PreferencesDialog, WithNoPortTheMenuHoldsOnlyNoneAndWithoutSettingsNoChoiceMenuOpens)
{
    // Declared before the fixture, which keeps a pointer to it, so it is destroyed after the
    // dialog.
    MidiProcessing midi;   // no port listed
    DialogFixture f (&midi);
    f.dialog->showDialog();
    auto* general = f.page ("General");
    dynamic_cast<juce::Button*> (general->findWidget ("btnMidiIn"))->triggerClick();
    testsupport::pumpFor (20);
    ASSERT_EQ (f.menus.shown.size(), 1u);
    // The "---" is how the scripted menu records a separator, not an item's text. The none row
    // comes first even when no port follows it.
    EXPECT_EQ (f.menus.shown[0], juce::StringArray ({ "<< none >>", "---" }));
    EXPECT_TRUE (f.commands.invoked.empty());

    // A choice menu needs the settings object.
    PreferencesServices services = f.dialog->getServices();
    services.settings = nullptr;
    TQ5PreferencesDialog bare (services);
    bare.showDialog();
    // Goes through the second dialog's own accessor, because the fixture's page() searches only
    // the fixture's dialog.
    dynamic_cast<juce::Button*> (bare.getGeneralPage()->findWidget ("btnKnobRing"))->triggerClick();
    testsupport::pumpFor (20);
    // Still the one menu from the port button, which shows that the knob ring button opened none.
    EXPECT_EQ (f.menus.shown.size(), 1u);
}
