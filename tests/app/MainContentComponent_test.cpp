/*
 * Exercises the main content component largely on its own: slots are filled with small fake
 * panels, the content is resized, asked to close things or sent commands, and the fakes' counters
 * and lists show what reached them. The fill helper gives a panel to the content and returns a
 * reference, which is good only while that content lives. The firmware tool opens from the message
 * loop, so its tests script a fake session through a callback and pump until the session has both
 * run and ended. Managers handed to a content are declared before it, so the content is destroyed
 * first.
 */
#include "app/MainContentComponent.h"

#include "widgets/AboutBoxOverlay.h"
#include "app/ContentPanel.h"
#include "widgets/ColoredMenuItem.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/QvBubbleMessage.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/panels/UndoManagerClient.h"
#include "platform/Clock.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "support/MessageLoop.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/VYXResizableComponent.h"

#include <gtest/gtest.h>

namespace
{
using Slot = MainContentComponent::Slot;

/** A stand-in for a later subsystem's dialog: it closes its own way and
    may refuse, as the memory manager does. */
struct FakeDialog : juce::Component, ContentPanel, VYXResizableComponent
{
    explicit FakeDialog (bool refuse = false) : refuses (refuse) { setBounds (100, 100, 400, 300); }
    bool closeFromContent() override
    {
        // Counted before the refusal is looked at, so a test can tell a dialog that was asked and
        // refused from one that was not asked.
        ++closes;
        // A refusal leaves the dialog visible. The false result is what the content has to
        // interpret.
        if (refuses)
            return false;
        setVisible (false);
        return true;
    }
    bool isBusy() const override { return busy; }
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }
    bool refuses;
    bool busy = false;
    int closes = 0;
};

// A dialog that also has an undo manager. The focus goes to its child field, not to the panel
// itself, so finding the undo manager means looking up from the focused component to the panel
// around it.
struct FakeUndoPanel final : FakeDialog, UndoManagerClient
{
    FakeUndoPanel() { addAndMakeVisible (field); field.setWantsKeyboardFocus (true); field.setBounds (10, 10, 50, 20); }
    juce::Component field;
};

// Makes a panel, passes its ownership to the content and returns a reference taken before the
// move. The extra arguments go to the panel's constructor, so a trailing true makes a FakeDialog
// that refuses to close. The slot must be free: a refused fill fails the test without stopping it,
// and the reference must not be used after that.
template <typename T = FakeDialog, typename... Args>
T& fill (MainContentComponent& content, Slot slot, Args... args)
{
    auto panel = std::make_unique<T> (args...);
    auto& ref = *panel;
    EXPECT_TRUE (content.fillSlot (slot, std::move (panel)));
    return ref;
}
} // namespace

TEST (MainContentComponent, TheProgressBarScalesWithTheContentWidth)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> bar;
    };
    // At the design width the bar is inset by 160 on both sides (160 + 960 + 160 = 1280) and ends
    // 4 above the bottom (908 + 20 = 928 of 932). The other rows are the same rectangle times 0.5
    // and 1.5.
    const Case cases[] = {
        { 1280, { 160, 908, 960, 20 } },
        { 640, { 80, 454, 480, 10 } },
        { 1920, { 240, 1362, 1440, 30 } },
    };

    MainContentComponent content;
    // A new content takes its design size by itself, so the bar is already in its first position
    // before any setSize call.
    EXPECT_EQ (content.getBounds().getWidth(), MainContentComponent::designWidth);
    EXPECT_FALSE (content.getProgressBar().isVisible());
    EXPECT_EQ (content.getProgressBar().getBounds(), cases[0].bar);

    for (const auto& c : cases)
    {
        // Multiplying before dividing keeps the aspect in whole numbers: 640 * 932 / 1280 gives
        // 466, and 1920 gives 1398.
        content.setSize (c.width, c.width * 932 / 1280);
        EXPECT_DOUBLE_EQ (content.getScaleFactor(), c.width / 1280.0);
        EXPECT_EQ (content.getProgressBar().getBounds(), c.bar) << c.width;
    }
}

TEST (MainContentComponent, TheBarAndTheCursorFollowTheDeviceManagersBusyState)
{
    // The wait cursor is read back from the look and feel, so the test installs its own as the
    // default. It is declared before the content and therefore outlives it.
    VyxLookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    MainContentComponent content;
    auto& bar = content.getProgressBar();

    struct Step
    {
        TrevDeviceManager::BusyState state;
        bool shown;
        const char* text;
        double progress;
    };
    // In this order: an operation past its delay, its job's progress text, a
    // step that only shows the wait cursor, the end (the bar keeps its last
    // text and value while hidden).
    const Step steps[] = {
        { { true, "Please wait... Communicating", 1.0, true }, true, "Please wait... Communicating", 1.0 },
        { { true, "Reading preset names (40 of 512)", 0.25, true }, true, "Reading preset names (40 of 512)", 0.25 },
        { { false, {}, 0.0, true }, false, "Reading preset names (40 of 512)", 0.25 },
        { { false, {}, 0.0, false }, false, "Reading preset names (40 of 512)", 0.25 },
    };

    for (const auto& s : steps)
    {
        // One content takes the steps in turn. The last two rows expect the text and the 0.25 left
        // by the second, so a row cannot be moved or run alone.
        content.showBusyState (s.state);
        EXPECT_EQ (bar.isVisible(), s.shown) << s.state.text;
        EXPECT_EQ (bar.getStatusText(), juce::String (s.text));
        EXPECT_DOUBLE_EQ (bar.progress, s.progress);
        // The cursor is a state apart from the bar: in the third step the bar is hidden while the
        // look is still busy.
        EXPECT_EQ (look.isBusy(), s.state.waitCursor) << s.state.text;
    }

    // JUCE only borrows the default look and feel. It is reset before the local object goes away,
    // so that later tests do not start with it.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (MainContentComponent, ScalingReachesEveryFilledPanelAndTheAboutBox)
{
    MainContentComponent content;
    auto& editor = fill (content, Slot::effectEditor);
    auto& picker = fill (content, Slot::picker);
    content.setSize (640, 466);
    EXPECT_DOUBLE_EQ (editor.getScaleFactor(), 0.5);
    EXPECT_DOUBLE_EQ (picker.getScaleFactor(), 0.5);
    EXPECT_DOUBLE_EQ (content.getAboutBox().getScaleFactor(), 0.5);
    // Half of the 100, 100, 400, 300 set in the fake's constructor: the position scales along with
    // the size.
    EXPECT_EQ (picker.getBoundsInParent(), juce::Rectangle<int> (50, 50, 200, 150));

    // A panel that arrives later takes the current factor at once.
    auto& tuner = fill (content, Slot::tuner);
    EXPECT_DOUBLE_EQ (tuner.getScaleFactor(), 0.5);
}

TEST (MainContentComponent, SlotsAreFilledOnceInStackingOrder)
{
    MainContentComponent content;
    // The picker is filled before the grid. If stacking followed the order of filling, the grid
    // would end up on top and the index checks below would fail.
    auto& picker = fill (content, Slot::picker);
    auto& grid = fill (content, Slot::grid);
    // A refused fill returns false and leaves the first panel in place. The about box and the
    // bubble belong to the content from the start, so their slots refuse a panel even though
    // nothing was filled in here.
    EXPECT_FALSE (content.fillSlot (Slot::grid, std::make_unique<FakeDialog>()));
    EXPECT_FALSE (content.fillSlot (Slot::aboutBox, std::make_unique<FakeDialog>()));
    EXPECT_FALSE (content.fillSlot (Slot::bubbleMessage, std::make_unique<FakeDialog>()));
    EXPECT_EQ (content.getPanel (Slot::grid), &grid);

    // Home panels start visible, the rest hidden; a later slot lies above.
    EXPECT_TRUE (grid.isVisible());
    EXPECT_FALSE (picker.isVisible());
    // JUCE draws children from index 0 upwards, so a higher index lies in front. The order
    // expected here is bubble, grid, picker, about box.
    const int gridIndex = content.getIndexOfChildComponent (&grid);
    EXPECT_LT (gridIndex, content.getIndexOfChildComponent (&picker));
    EXPECT_LT (content.getIndexOfChildComponent (&picker), content.getIndexOfChildComponent (&content.getAboutBox()));
    EXPECT_LT (content.getIndexOfChildComponent (&content.getBubbleMessage()), gridIndex);

    // A desktop window is no child of the content.
    auto& meters = fill (content, Slot::metersWindow);
    EXPECT_EQ (meters.getParentComponent(), nullptr);
}

TEST (MainContentComponent, ThePickerWinsTheVisibleDialog)
{
    MainContentComponent content;
    EXPECT_EQ (content.getVisibleDialog(), nullptr);

    auto& manager = fill (content, Slot::memoryManager);
    auto& picker = fill (content, Slot::picker);
    auto& pause = fill (content, Slot::pauseScreen);
    auto& quickBuild = fill (content, Slot::quickBuild);

    // Overlays and tool panels are not dialogs.
    pause.setVisible (true);
    quickBuild.setVisible (true);
    content.getAboutBox().setVisible (true);
    EXPECT_EQ (content.getVisibleDialog(), nullptr);

    manager.setVisible (true);
    EXPECT_EQ (content.getVisibleDialog(), &manager);
    // Both dialogs are visible now, so the answer comes from a ranking between them. Code that
    // needs to know about the manager must not conclude from this result that it is hidden.
    picker.setVisible (true);
    EXPECT_EQ (content.getVisibleDialog(), &picker);
    EXPECT_TRUE (content.isDialogVisible());
}

TEST (MainContentComponent, ARefusingManagerMakesCloseDialogsFalseAndTheOthersStillClose)
{
    MainContentComponent content;
    // The trailing true is the fake's refuse flag: this manager stays open when asked to close.
    auto& manager = fill (content, Slot::memoryManager, true);
    auto& tuner = fill (content, Slot::tuner);
    auto& songs = fill (content, Slot::songs);
    // A bare component without the ContentPanel interface. The reference is kept because the raw
    // pointer goes into a unique_ptr on the next line, and from then on the content owns it.
    auto& plain = *new juce::Component();
    ASSERT_TRUE (content.fillSlot (Slot::layoutLinks, std::unique_ptr<juce::Component> (&plain)));

    // The casts give the list one element type, which a braced list in a range-based loop
    // requires.
    for (juce::Component* c : { (juce::Component*) &manager, (juce::Component*) &tuner, (juce::Component*) &songs, &plain })
        c->setVisible (true);
    content.getAboutBox().setVisible (true);

    // The refusal decides the result but does not cut the pass short: the tuner, the songs panel,
    // the plain component and the about box are still hidden.
    EXPECT_FALSE (content.closeDialogs (true, true));
    EXPECT_TRUE (manager.isVisible());
    EXPECT_EQ (manager.closes, 1);
    EXPECT_FALSE (tuner.isVisible());
    EXPECT_FALSE (songs.isVisible());
    EXPECT_FALSE (plain.isVisible());   // no close of its own: hidden
    EXPECT_FALSE (content.getAboutBox().isVisible());

    // Another dialog refusing does not count; an agreeing manager does.
    MainContentComponent other;
    auto& sequencer = fill (other, Slot::sequencer, true);
    auto& agreeing = fill (other, Slot::memoryManager);
    sequencer.setVisible (true);
    agreeing.setVisible (true);
    // The sequencer refuses here and the call returns true all the same. A true result therefore
    // says only that the memory manager did not refuse, not that every dialog has gone.
    EXPECT_TRUE (other.closeDialogs (false, false));
    EXPECT_FALSE (agreeing.isVisible());

    // A hidden manager is never asked.
    manager.setVisible (false);
    EXPECT_TRUE (content.closeDialogs (true, true));
    // Still the one request from the first call. A hidden manager that refuses would otherwise
    // make the call return false with nothing on screen to explain it.
    EXPECT_EQ (manager.closes, 1);
}

TEST (MainContentComponent, PreferencesAndTheDevicesDialogCloseOnlyWithTheirFlags)
{
    MainContentComponent content;
    auto& preferences = fill (content, Slot::preferences);
    auto& devices = fill (content, Slot::devices);

    struct Case
    {
        bool alsoPreferences, alsoDevices;
    };
    for (auto c : { Case { false, false }, Case { true, false }, Case { false, true }, Case { true, true } })
    {
        // Both are shown again on each turn, since the turn before may have closed them.
        preferences.setVisible (true);
        devices.setVisible (true);
        // A dialog left open because its flag is false is no refusal, so the result is true for
        // all four combinations.
        EXPECT_TRUE (content.closeDialogs (c.alsoPreferences, c.alsoDevices));
        EXPECT_EQ (preferences.isVisible(), ! c.alsoPreferences);
        EXPECT_EQ (devices.isVisible(), ! c.alsoDevices);
    }
}

TEST (MainContentComponent, HideToolPanelsTellsWhetherAnythingWasHidden)
{
    MainContentComponent content;
    EXPECT_FALSE (content.hideToolPanels (true));

    auto& quickBuild = fill (content, Slot::quickBuild);
    auto& perPreset = fill (content, Slot::perPresetSwitchEditor);
    auto& perform = fill (content, Slot::performControls);
    // Filled slots whose panels are hidden count the same as empty ones: the result is about what
    // was showing.
    EXPECT_FALSE (content.hideToolPanels (true));

    perform.setVisible (true);
    // The flag covers the perform controls only. With false they stay open, and since nothing else
    // is showing the result is false.
    EXPECT_FALSE (content.hideToolPanels (false));
    EXPECT_TRUE (perform.isVisible());

    quickBuild.setVisible (true);
    perPreset.setVisible (true);
    EXPECT_TRUE (content.hideToolPanels (false));
    EXPECT_FALSE (quickBuild.isVisible());
    // The switch editor is closed through its own closeFromContent, which the counter shows.
    // Merely hiding it would leave the counter at 0.
    EXPECT_EQ (perPreset.closes, 1);
    EXPECT_TRUE (perform.isVisible());

    // The other two are already hidden, so this true comes from the perform controls alone.
    EXPECT_TRUE (content.hideToolPanels (true));
    EXPECT_FALSE (perform.isVisible());
}

TEST (MainContentComponent, UndoGoesToTheShowingPanelThatHoldsTheFocusElseToTheEditor)
{
    MainContentComponent content;
    auto& editor = fill<FakeUndoPanel> (content, Slot::effectEditor);
    auto& sequencer = fill<FakeUndoPanel> (content, Slot::sequencer);
    auto& tuner = fill (content, Slot::tuner);   // no undo manager
    tuner.setWantsKeyboardFocus (true);
    // Declared after the content, so it is destroyed first. A JUCE component takes itself out of
    // its parent when it is destroyed, so the content is not left with a dangling child.
    juce::Component elsewhere;   // a main panel without an undo manager
    elsewhere.setWantsKeyboardFocus (true);
    elsewhere.setBounds (0, 0, 20, 20);
    content.addAndMakeVisible (elsewhere);

    // Keyboard focus needs a native window, so the content itself goes on the desktop. The short
    // pump lets that window come up before focus is requested.
    content.addToDesktop (0);
    content.setVisible (true);
    testsupport::pumpFor (50);

    // A knob turned with the mouse leaves the focus nowhere or on the window:
    // Undo is the editor's.
    EXPECT_EQ (content.getFocusedUndoManager(), &editor.getUndoManager());   // nothing focused
    elsewhere.grabKeyboardFocus();
    // Focus may arrive with a later event, so the test waits for it, for at most a second. It
    // stops if the focus does not come, because the check that follows would then be testing
    // another case.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return elsewhere.hasKeyboardFocus (false); }, 1000));
    EXPECT_EQ (content.getFocusedUndoManager(), &editor.getUndoManager());

    editor.field.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return editor.field.hasKeyboardFocus (false); }, 1000));
    EXPECT_EQ (content.getFocusedUndoManager(), &editor.getUndoManager());

    // JUCE gives the focus only to a component that is showing. The editor was filled visible, but
    // the sequencer starts hidden and has to be shown first.
    sequencer.setVisible (true);
    sequencer.field.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return sequencer.field.hasKeyboardFocus (false); }, 1000));
    EXPECT_EQ (content.getFocusedUndoManager(), &sequencer.getUndoManager());

    // A dialog without an undo manager keeps Undo from the editor it covers.
    tuner.setVisible (true);
    tuner.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return tuner.hasKeyboardFocus (false); }, 1000));
    // Null means there is nothing to undo here, which differs from the case of the component
    // elsewhere: there the editor's manager was the fallback.
    EXPECT_EQ (content.getFocusedUndoManager(), nullptr);

    content.removeFromDesktop();
}

TEST (MainContentComponent, OurSkinSectionsGoToTheImageDepotAndTheBubble)
{
    // The false tells the stream to read the archive data in place without copying it. The true
    // makes the ZipFile delete the stream.
    juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
    TQ5SkinManager skin;
    ASSERT_TRUE (loadApplicationResources (&skin, archive, "__components.xml", 2.0));
    TQ5ImageDepot depot;
    MainContentComponent::Managers managers;
    managers.skinManager = &skin;
    managers.imageDepot = &depot;

    // No section is passed in by hand in this test, so the content has to read them from the skin
    // manager while it is constructed. The resources must therefore be loaded before this line.
    MainContentComponent content (nullptr, managers);
    const auto& look = content.getBubbleLook();
    EXPECT_EQ (look.popTime, 3000);
    EXPECT_FLOAT_EQ (look.fontSize, 15.0f);
    EXPECT_EQ (look.backgroundColour, 0xff303136u);

    EXPECT_GT (depot.getColourMenuItemSize().x, 0);
    ASSERT_GE (depot.getColourMenuItems().size(), 2);
    // The depot hands out its menu items under a more general type, so the cast also checks that
    // the entry is a coloured one. The first entry stands for no colour and has the value 0.
    auto* none = dynamic_cast<ColoredMenuItem*> (depot.getColourMenuItems()[0]);
    ASSERT_NE (none, nullptr);
    EXPECT_EQ (none->getText(), "None");
    EXPECT_EQ (none->getColour(), 0u);

    EXPECT_NE (depot.getDrawable (ImageDepot::libraryMenuBlockKey), nullptr);
    EXPECT_NE (depot.getDrawable (ImageDepot::libraryMenuChannelKey), nullptr);
    for (int kind = 0; kind < ImageDepot::numCabKinds; ++kind)
        EXPECT_TRUE (depot.getCabBadge (kind)->letter.isNotEmpty()) << kind;
    // An index beyond the last kind gives null, not an empty badge, so a caller with an unchecked
    // index must test the pointer before using it.
    EXPECT_EQ (depot.getCabBadge (3), nullptr);
    // The NAM gear pictures of the lists and the NAM picker, the wide one three cells across.
    for (const char* key : { ImageDepot::namGearAmpKey, ImageDepot::namGearCabKey, ImageDepot::namGearPedalKey })
    {
        auto* icon = dynamic_cast<juce::DrawableComposite*> (depot.getDrawable (key));
        ASSERT_NE (icon, nullptr) << key;
        EXPECT_EQ (icon->getContentArea().getWidth(), 24.0f) << key;
    }
    auto* wide = dynamic_cast<juce::DrawableComposite*> (depot.getDrawable (ImageDepot::namGearModelKey));
    ASSERT_NE (wide, nullptr);
    // Three cells of 24 make 72, and the picture has to be wider than that.
    EXPECT_GT (wide->getContentArea().getWidth(), 3 * 24.0f);
    EXPECT_EQ (depot.getNamBadgeCellSize(), -1);
    EXPECT_EQ (depot.getNamBadgeCellGap(), 2);
}

TEST (MainContentComponent, SkinSectionsFromAFixture)
{
    TQ5GlobalConfiguration settings;
    auto& table = settings.colourAssignments;
    // Two marks of different kinds share ff111111 and a third has another colour. The Red entry in
    // the XML below names ff111111 as its previousColor, so only the first two should turn into
    // ffee0000.
    table.setColor (0, "Clean", 0xff111111);
    table.setColor (11, "4x12", 0xff111111);
    table.setColor (11, "2x12", 0xff222222);

    TQ5ImageDepot depot;
    MainContentComponent::Managers managers;
    managers.imageDepot = &depot;
    managers.settings = &settings;
    MainContentComponent content (nullptr, managers);

    auto root = juce::parseXML (R"(<SKIN>
        <PauseModeBubbleMsgSkin fontSize="20" fontBold="1" fontColor="ff222222" backgroundColor="ffbbbbbb"/>
        <ColorFilterMenu width="90" height="18">
          <Widget name="None" color="0"/>
          <Widget name="Red" color="ffee0000" previousColor="ff111111" fontSize="13" fontColor="ff000000"/>
        </ColorFilterMenu>
        <CabPickerIcons iconWidth="20" badgeDensiq="D" badgeDensiqColor="ff00ccff" badgeDensiqText="Densiq"/>
      </SKIN>)");
    // No skin manager was given, so whatever the depot and the settings table show below was put
    // there by this call.
    content.readSkinSections (root.get());

    const auto& look = content.getBubbleLook();
    EXPECT_FLOAT_EQ (look.fontSize, 20.0f);
    EXPECT_TRUE (look.font.isBold());
    EXPECT_EQ (look.fontColour, 0xff222222u);
    EXPECT_EQ (look.backgroundColour, 0xffbbbbbbu);
    EXPECT_EQ (look.popTime, 2000);   // not in the section: the default

    EXPECT_EQ (depot.getColourMenuItemSize(), juce::Point<int> (90, 18));
    EXPECT_EQ (depot.getColourMenuItems().size(), 2);

    // The old colour's marks follow it in every kind, other colours stay.
    EXPECT_EQ (table.getColor (0, "Clean"), 0xffee0000u);
    EXPECT_EQ (table.getColor (11, "4x12"), 0xffee0000u);
    EXPECT_EQ (table.getColor (11, "2x12"), 0xff222222u);

    EXPECT_EQ (depot.getCabIconWidth(), 20);
    // Kind 0 has no badge attribute in the section. It still has a badge object, only with an
    // empty letter, unlike an index out of range, which gives null.
    EXPECT_TRUE (depot.getCabBadge (0)->letter.isEmpty());
    EXPECT_EQ (depot.getCabBadge (1)->letter, "D");
    EXPECT_EQ (depot.getCabBadge (1)->colour, 0xff00ccffu);
    EXPECT_EQ (depot.getCabBadge (1)->word, "Densiq");
    // The section gives kind 1 a badge but no icon. The two are independent, and the missing icon
    // reads as null.
    EXPECT_EQ (depot.getCabIcon (1), nullptr);
}

TEST (MainContentComponent, TheBubbleTakesThePopTimeAndTheScaledFont)
{
    // Time stands still on this clock unless the test moves it, so the expiry times below can be
    // compared exactly.
    platform::ManualClock clock;
    MainContentComponent content;
    auto root = juce::parseXML (R"(<SKIN><PauseModeBubbleMsgSkin fontSize="20" bubblePopTime="3000"/></SKIN>)");
    content.readSkinSections (root.get());
    auto& bubble = content.getBubbleMessage();

    // A time of -1 takes the skin's bubblePopTime, here 3000. Zero keeps the bubble with no
    // expiry, and a positive value such as 500 is used as milliseconds from now.
    content.showBubbleMessage ("Close the open dialog first.", -1);
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_TRUE (bubble.isAlwaysOnTop());
    EXPECT_EQ (bubble.getExpiryTime(), (juce::int64) clock.now() + 3000);
    ASSERT_GT (bubble.getTextLayout().getNumLines(), 0);
    // Ascent plus descent of the first line stands for the font size in use, measured here at
    // scale 1 for comparison after the resize.
    const float fullHeight = bubble.getTextLayout().getLine (0).ascent + bubble.getTextLayout().getLine (0).descent;

    content.showBubbleMessage ("Until a click.", 0);
    EXPECT_EQ (bubble.getExpiryTime(), 0);

    content.setSize (640, 466);
    content.showBubbleMessage ("Close the open dialog first.", 500);
    EXPECT_EQ (bubble.getExpiryTime(), (juce::int64) clock.now() + 500);
    // At 640 of 1280 the font is half as high. The tolerance of one leaves room for rounding in
    // the font metrics.
    EXPECT_NEAR (bubble.getTextLayout().getLine (0).ascent + bubble.getTextLayout().getLine (0).descent, fullHeight / 2.0f, 1.0f);
    // Pointed at the top centre of the content, wherever the content lies in
    // its window.
    EXPECT_NEAR (bubble.getBounds().getCentreX(), 320, 2);
    // The bubble's bounds are relative to the content, so the centre stays at 320 and does not
    // become 324.
    content.setTopLeftPosition (4, 30);
    content.showBubbleMessage ("Close the open dialog first.", 500);
    EXPECT_NEAR (bubble.getBounds().getCentreX(), 320, 2);
}

namespace
{
// A firmware tool session scripted by the test. Its flags are the answers to the content's
// questions, and the callback runs once with the tool itself, so a test can act from inside the
// open session.
struct FakeTool final : FirmwareToolSession
{
    explicit FakeTool (std::function<void (FakeTool&)> whileOpen) : onOpen (std::move (whileOpen))
    {
        panel.setSize (300, 200);
        // Posted, not called directly: inside the constructor the factory has not returned yet, so
        // no window surrounds the panel. When the message arrives the callback can find that
        // window. The message holds a bare pointer, so the tool must still be alive by then.
        juce::MessageManager::callAsync ([this] { onOpen (*this); });
    }
    juce::Component& getPanel() override { return panel; }
    void requestLoadFile (const juce::String& path) override { loaded.add (path); }
    bool isBusy() const override { return busy; }
    bool sentPresets() const override { return presetsSent; }
    bool sentCabinets() const override { return cabinetsSent; }
    bool sentNamModels() const override { return namSent; }
    bool keepListsAfterSend() const override { return keepLists; }
    bool mayClose() override
    {
        // Each question is counted, refused or not, so a test can tell whether a way of closing
        // the window went through the tool.
        ++closeAsks;
        return ! busy;
    }

    // Ends the session from the tool's side by leaving the window's modal state. It does not go
    // through mayClose, so it works while busy and adds nothing to closeAsks. Outside a dialog
    // window it does nothing.
    void close()
    {
        if (auto* window = panel.findParentComponentOfClass<juce::DialogWindow>())
            window->exitModalState (0);
    }

    juce::Component panel;
    std::function<void (FakeTool&)> onOpen;
    juce::StringArray loaded;
    bool busy = false;
    bool presetsSent = false, cabinetsSent = false, namSent = false, keepLists = false;
    int closeAsks = 0;
};
} // namespace

TEST (MainContentComponent, ASecondFirmwareToolRequestWhileItIsOpenChangesNothing)
{
    MainContentComponent content;
    int made = 0;
    juce::StringArray loadedFiles;
    bool sawModal = false, busyKeptOpen = false;

    content.setFirmwareToolFactory ([&] (const juce::String&, const juce::String&) {
        ++made;
        return std::make_unique<FakeTool> ([&] (FakeTool& tool) {
            // The load request comes through the message loop: let it arrive.
            juce::MessageManager::callAsync ([&] {
                // The session is already open, so this request must neither call the factory again
                // nor hand its path to the running tool.
                content.requestFirmwareTool ("/tmp/second.syx");
                sawModal = content.updateCurrentModalDialog() == &tool.getPanel();
                tool.busy = true;
                // A busy tool turns the close down and the call returns false. The flag is cleared
                // again afterwards, or the real close below would be refused too.
                busyKeptOpen = ! content.closeCurrentModalDialog();
                tool.busy = false;
                // Copied while the tool still exists, because the session is over once its window
                // has closed.
                loadedFiles = tool.loaded;
                EXPECT_TRUE (content.closeCurrentModalDialog());
            });
        });
    });

    content.requestFirmwareTool ("/tmp/first.syx");
    EXPECT_FALSE (content.isFirmwareToolOpen());   // it opens from the message loop
    // Both conditions are needed: before the tool opens, isFirmwareToolOpen is false as well, and
    // waiting for that alone would end at once.
    testsupport::pumpUntil ([&] { return made > 0 && ! content.isFirmwareToolOpen(); }, 3000);

    EXPECT_EQ (made, 1);
    EXPECT_TRUE (sawModal);
    EXPECT_TRUE (busyKeptOpen);
    // The first path reaches the tool as a load request after it has opened. The second one is
    // missing because the request was dropped.
    EXPECT_EQ (loadedFiles, juce::StringArray ("/tmp/first.syx"));
    EXPECT_FALSE (content.isFirmwareToolOpen());
    EXPECT_EQ (content.getPanel (Slot::firmwareTool), nullptr);

    // Without a firmware tool in the program a request opens nothing.
    MainContentComponent bare;
    bare.requestFirmwareTool ({});
    // Requests take effect from the message loop, so without this pump the check would pass even
    // if a tool were about to open.
    testsupport::pumpFor (50);
    EXPECT_FALSE (bare.isFirmwareToolOpen());
}

TEST (MainContentComponent, TheToolsWindowAsksTheToolBeforeItCloses)
{
    MainContentComponent content;
    bool refusedByButton = false, refusedByEscape = false, closed = false;
    int asks = 0;
    content.setFirmwareToolFactory ([&] (const juce::String&, const juce::String&) {
        return std::make_unique<FakeTool> ([&] (FakeTool& tool) {
            auto* window = tool.panel.findParentComponentOfClass<juce::DialogWindow>();
            // An assertion in a lambda leaves only the lambda. The closed flag would then stay
            // false, and the pump at the end would fail after its three seconds.
            ASSERT_NE (window, nullptr);
            EXPECT_EQ (window->getName(), "Vantrel-Bot");
            tool.busy = true;
            window->closeButtonPressed();
            refusedByButton = window->isCurrentlyModal() && window->isVisible();
            // The call goes through the base class, but keyPressed is virtual, so the dialog
            // window's own handling of Escape still runs.
            static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            refusedByEscape = window->isCurrentlyModal() && window->isVisible();
            tool.busy = false;
            // Read before the last Escape, so the expected 2 counts exactly the two refused
            // attempts, one by the button and one by the key.
            asks = tool.closeAsks;
            static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            closed = ! window->isCurrentlyModal();
        });
    });
    content.requestFirmwareTool ({});
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return closed && ! content.isFirmwareToolOpen(); }, 3000));
    EXPECT_TRUE (refusedByButton);
    EXPECT_TRUE (refusedByEscape);
    EXPECT_EQ (asks, 2);
}

TEST (MainContentComponent, TheMetersCommandTogglesTheMetersWindow)
{
    MainContentComponent content;
    content.handleCommandMessage (MainContentComponent::ioMetersCommand);   // no window: nothing

    auto& meters = fill (content, Slot::metersWindow);
    // The window starts hidden, so the first command shows it and the second hides it again.
    content.handleCommandMessage (MainContentComponent::ioMetersCommand);
    EXPECT_TRUE (meters.isVisible());
    content.handleCommandMessage (MainContentComponent::ioMetersCommand);
    EXPECT_FALSE (meters.isVisible());
    content.handleCommandMessage (1234);
    // An unknown command id leaves the window as it was, here hidden.
    EXPECT_FALSE (meters.isVisible());
}

namespace
{
// Keeps the sources in the order they were heard, so one comparison checks both who was heard and
// that nobody was heard twice.
struct HeardPanel final : FakeDialog, juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster* source) override { heard.add (source); }
    juce::Array<juce::ChangeBroadcaster*> heard;
};

struct BroadcastingPanel final : FakeDialog, juce::ChangeBroadcaster
{
};

// Stands in for the main window, which takes part in both directions: panels listen to it, and it
// listens to the device manager.
struct BroadcastingWindow final : juce::DocumentWindow, juce::ChangeBroadcaster, juce::ChangeListener
{
    BroadcastingWindow() : juce::DocumentWindow ("w", juce::Colours::black, 0) {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override { heard.add (source); }
    juce::Array<juce::ChangeBroadcaster*> heard;
};
} // namespace

TEST (MainContentComponent, PanelsHearTheBroadcastersOfTheirTable)
{
    BusyCounter busy;
    // Only the busy counter is supplied. The other services are null, which is enough because the
    // test does no more than send the manager's change messages.
    TQ5DeviceManager devices { TrevDeviceManager::Services { nullptr, nullptr, nullptr, &busy, nullptr } };
    BroadcastingWindow window;
    MainContentComponent::Managers managers;
    managers.deviceManager = &devices;

    {
        // The inner block ends the content's life while the window and the device manager go on,
        // which the last check depends on.
        MainContentComponent content (&window, managers);
        auto& editor = fill<HeardPanel> (content, Slot::effectEditor);
        auto& modifier = fill<BroadcastingPanel> (content, Slot::modifierEditor);
        auto& preferences = fill<BroadcastingPanel> (content, Slot::preferences);
        auto& tuner = fill<HeardPanel> (content, Slot::tuner);   // in no row of the table

        for (juce::ChangeBroadcaster* b : { (juce::ChangeBroadcaster*) &window, (juce::ChangeBroadcaster*) &modifier,
                                            (juce::ChangeBroadcaster*) &preferences, (juce::ChangeBroadcaster*) &devices })
            b->sendSynchronousChangeMessage();

        EXPECT_EQ (editor.heard, (juce::Array<juce::ChangeBroadcaster*> { &window, &modifier, &preferences, &devices }));
        EXPECT_TRUE (tuner.heard.isEmpty());
        // The window hears the device manager alone, although the editor beside it heard both
        // panels as well.
        EXPECT_EQ (window.heard, (juce::Array<juce::ChangeBroadcaster*> { &devices }));
    }

    // The content and its panels are gone: the device manager no longer calls them.
    window.heard.clear();
    devices.sendSynchronousChangeMessage();
    // The window still exists, so its silence shows that the content also removed the registration
    // it had made on the window's behalf.
    EXPECT_TRUE (window.heard.isEmpty());
}

TEST (MainContentComponent, AtTheWindowsDefaultSizeTheContentIsAtScaleOne)
{
    // The window's border takes its share of the window, not of the content:
    // a 1280-wide content is drawn at its design size whatever the border.
    juce::DocumentWindow window ("TQ5-Edit", juce::Colours::black, juce::DocumentWindow::allButtons);
    window.setUsingNativeTitleBar (false);
    window.setResizable (true, false);
    // With no border the window and its content would be equally wide, and the test could not tell
    // which of them the scale is taken from.
    ASSERT_GT (window.getBorderThickness().getLeftAndRight(), 0);

    auto* content = new MainContentComponent (&window);
    // The window takes ownership of the raw pointer. The true makes it size itself around the
    // content, so the border is added outside the 1280.
    window.setContentOwned (content, true);
    EXPECT_EQ (content->getWidth(), 1280);
    EXPECT_DOUBLE_EQ (content->getScaleFactor(), 1.0);
    EXPECT_EQ (content->getProgressBar().getBounds(), juce::Rectangle<int> (160, 908, 960, 20));
}

TEST (MainContentComponent, AfterTheToolSentPresetsOrCabinetsTheirNamesAreReadAgain)
{
    struct Case
    {
        bool presets, cabinets, nam, keep;
        int operationsQueued;
    };
    // Presets and cabinets each add one operation. In the last row keep outweighs the three sent
    // flags, so nothing is queued.
    const Case cases[] = {
        { false, false, false, false, 0 },
        { true, false, false, false, 1 },
        { true, true, false, false, 2 },
        { true, true, true, true, 0 },   // a kind of file after which the lists must stay as they are
    };

    for (const auto& c : cases)
    {
        // Each case has its own manager, so the queue starts empty and its length counts that case
        // alone.
        BusyCounter busy;
        TQ5DeviceManager devices { TrevDeviceManager::Services { nullptr, nullptr, nullptr, &busy, nullptr } };
        DeviceInfo unit;
        unit.model = 17;
        unit.firmwareMajor = 3;
        // Gives the manager a unit's identity by hand, with no link behind it. Nothing ticks the
        // manager in this test, so what the content queues stays there to be counted.
        devices.adoptIdentity (unit, SystemInfo());
        MainContentComponent::Managers managers;
        managers.deviceManager = &devices;
        MainContentComponent content (nullptr, managers);
        bool opened = false;

        content.setFirmwareToolFactory ([&] (const juce::String&, const juce::String&) {
            return std::make_unique<FakeTool> ([&] (FakeTool& tool) {
                opened = true;
                tool.presetsSent = c.presets;
                tool.cabinetsSent = c.cabinets;
                tool.namSent = c.nam;
                tool.keepLists = c.keep;
                // The flags are set before this call because they have to be in place when the
                // session ends and the content decides what to read again.
                tool.close();
            });
        });

        content.requestFirmwareTool ({});
        testsupport::pumpUntil ([&] { return opened && ! content.isFirmwareToolOpen(); }, 3000);
        EXPECT_TRUE (opened);
        EXPECT_EQ (devices.getQueueLength(), c.operationsQueued) << c.presets << c.cabinets << c.keep;
    }
}

TEST (MainContentComponent, APanelWaitingForItsFirstUseIsMadeOnceWhenAskedForAndPlacedAsAFilledOne)
{
    BusyCounter busy;
    TQ5DeviceManager devices { TrevDeviceManager::Services { nullptr, nullptr, nullptr, &busy, nullptr } };
    BroadcastingWindow window;
    MainContentComponent::Managers managers;
    managers.deviceManager = &devices;
    MainContentComponent content (&window, managers);
    auto& editor = fill<HeardPanel> (content, Slot::effectEditor);
    auto& picker = fill (content, Slot::picker);
    // The content is at half scale before the waiting panel exists, so the 0.5 checked further
    // down can only have been applied when the panel was made.
    content.setSize (640, 466);

    int made = 0;
    BroadcastingPanel* modifier = nullptr;
    juce::Array<Slot> told;
    content.onPanelMade = [&] (Slot slot) { told.add (slot); };
    ASSERT_TRUE (content.fillSlotWhenFirstAsked (Slot::modifierEditor, [&]
    {
        ++made;
        // A maker that asks for its own slot finds it empty.
        EXPECT_EQ (content.getPanel (Slot::modifierEditor), nullptr);
        auto panel = std::make_unique<BroadcastingPanel>();
        // A second pointer to a panel the content will own, kept to compare it and to send its
        // change message. It stays null until the maker has run.
        modifier = panel.get();
        return panel;
    }));

    // Taken: neither a panel nor another maker goes in; the questions of what shows make nothing.
    EXPECT_FALSE (content.fillSlot (Slot::modifierEditor, std::make_unique<FakeDialog>()));
    EXPECT_FALSE (content.fillSlotWhenFirstAsked (Slot::modifierEditor, [] { return std::make_unique<FakeDialog>(); }));
    EXPECT_FALSE (content.fillSlotWhenFirstAsked (Slot::picker, [] { return std::make_unique<FakeDialog>(); }));
    EXPECT_FALSE (content.fillSlotWhenFirstAsked (Slot::aboutBox, [] { return std::make_unique<FakeDialog>(); }));
    EXPECT_TRUE (content.hasPanel (Slot::modifierEditor));
    EXPECT_FALSE (content.hasPanel (Slot::tuner));
    EXPECT_EQ (content.getVisibleDialog(), nullptr);
    // Null because the editor here is a HeardPanel, which has no undo manager. The answer is
    // reached without making the waiting panel.
    EXPECT_EQ (content.getFocusedUndoManager(), nullptr);
    EXPECT_TRUE (content.closeDialogs (true, true));
    EXPECT_FALSE (content.hideToolPanels (true));
    // The scale goes to 1 and back to 0.5 while the maker waits, so resizing must skip the slot
    // without calling the maker.
    content.setSize (1280, 932);
    content.setSize (640, 466);
    // This question reports only a panel that exists already. Code that must not trigger the
    // making uses it instead of getPanel, which runs the maker.
    EXPECT_EQ (content.findMadePanel (Slot::modifierEditor), nullptr);
    EXPECT_EQ (made, 0);

    // Asked for: made once, hidden, stacked between its neighbours, at the
    // content's scale, heard by the editor, and the content tells of it.
    auto* panel = content.getPanel (Slot::modifierEditor);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel, modifier);
    EXPECT_EQ (content.getPanel (Slot::modifierEditor), panel);
    EXPECT_EQ (content.findMadePanel (Slot::modifierEditor), panel);
    EXPECT_EQ (made, 1);
    EXPECT_EQ (told, juce::Array<Slot> { Slot::modifierEditor });
    EXPECT_EQ (panel->getParentComponent(), &content);
    EXPECT_FALSE (panel->isVisible());
    EXPECT_LT (content.getIndexOfChildComponent (&editor), content.getIndexOfChildComponent (panel));
    EXPECT_LT (content.getIndexOfChildComponent (panel), content.getIndexOfChildComponent (&picker));
    EXPECT_DOUBLE_EQ (modifier->getScaleFactor(), 0.5);
    modifier->sendSynchronousChangeMessage();
    EXPECT_EQ (editor.heard, juce::Array<juce::ChangeBroadcaster*> { modifier });

    // From now on it counts as every made panel does.
    panel->setVisible (true);
    EXPECT_EQ (content.getVisibleDialog(), panel);
    EXPECT_TRUE (content.closeDialogs (false, false));
    EXPECT_EQ (modifier->closes, 1);
}

TEST (MainContentComponent, AWaitingDesktopWindowIsMadeOffTheContentAndAMakerGivingNothingLeavesTheSlotEmpty)
{
    MainContentComponent content;
    // Waiting makers follow the slot's own placement rule, so the meters window is made without a
    // parent, as a filled one is.
    ASSERT_TRUE (content.fillSlotWhenFirstAsked (Slot::metersWindow, [] { return std::make_unique<FakeDialog>(); }));
    ASSERT_TRUE (content.fillSlotWhenFirstAsked (Slot::tuner, [] { return std::unique_ptr<juce::Component>(); }));

    auto* meters = content.getPanel (Slot::metersWindow);
    ASSERT_NE (meters, nullptr);
    EXPECT_EQ (meters->getParentComponent(), nullptr);

    EXPECT_EQ (content.getPanel (Slot::tuner), nullptr);
    // The maker ran and returned nothing, so the slot no longer counts as taken, whereas a maker
    // still waiting makes hasPanel true. An ordinary fill is accepted after that.
    EXPECT_FALSE (content.hasPanel (Slot::tuner));
    EXPECT_TRUE (content.fillSlot (Slot::tuner, std::make_unique<FakeDialog>()));
}
