// The Update All Presets popup: what its status line shows as the operation
// goes, its keys, its geometry as the content's size changes, and that it
// takes the keyboard focus when it is shown in a window.
#include "app/commands/UpdateAllPresetsPopup.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// Lays the popup over a resizable parent and checks its status text, keys, geometry and focus. The
// tests change the manager's opUpdateAllPresets or the parent's size, then read the popup through
// its getters, while the callback does nothing but count cancels. Status is checked after a direct
// refreshProgress(), so only the focus test needs a desktop window and a pumped message loop.
struct PopupOverContent : ::testing::Test
{
    PopupOverContent()
    {
        content.setSize (1280, 932);
        content.addAndMakeVisible (popup);
        popup.setBounds (content.getLocalBounds());
    }

    // Members are destroyed in reverse order, so the popup goes before its parent, the counter its
    // callback captures and the manager it was given.
    TQ5DeviceManager manager { TrevDeviceManager::Services {} };
    int cancels = 0;
    juce::Component content;
    UpdateAllPresetsPopup popup { &manager, [this] { ++cancels; } };
};
} // namespace

TEST_F (PopupOverContent, TheStatusShowsStartingUntilTheRunGivesATextAndKeepsTheLastOne)
{
    EXPECT_EQ (popup.getTitleText(), "Updating All Presets");
    struct Case
    {
        bool running;
        const char* text;
        const char* shown;
    };
    // One popup runs through the rows in order, so a row may expect the text an earlier one left
    // behind.
    const Case cases[] = {
        { false, "Preset 9 of 512", "Starting..." },   // not running: nothing read
        { true, "", "Starting..." },
        { true, "Preset 3 of 512", "Preset 3 of 512" },
        { true, "", "Preset 3 of 512" },               // an empty text never replaces one
        { false, "", "Preset 3 of 512" },
        { true, "Preset 4 of 512", "Preset 4 of 512" },
    };
    for (const auto& c : cases)
    {
        // The operation is started or reset only when the row differs from its current state;
        // consecutive running rows therefore belong to one run.
        if (c.running && ! manager.opUpdateAllPresets.isActive())
            manager.opUpdateAllPresets.start();
        else if (! c.running && manager.opUpdateAllPresets.isActive())
            manager.opUpdateAllPresets.reset();
        manager.opUpdateAllPresets.setBusyText (c.text);
        popup.refreshProgress();
        EXPECT_EQ (popup.getProgressText(), c.shown) << c.running << " " << c.text;
    }
    EXPECT_EQ (cancels, 0);
}

TEST_F (PopupOverContent, EscapeAloneCancelsAndEveryKeyIsConsumed)
{
    using K = juce::KeyPress;
    using M = juce::ModifierKeys;
    const struct
    {
        K key;
        int cancels;
    } cases[] = {
        { K (K::escapeKey, M::ctrlModifier, 0), 0 },
        { K (K::escapeKey, M::shiftModifier, 0), 0 },
        { K (K::escapeKey, M::altModifier, 0), 0 },
        { K ('a', M(), 'a'), 0 },
        { K (K::returnKey), 0 },
        { K (K::escapeKey), 1 },
    };
    for (const auto& c : cases)
    {
        cancels = 0;
        EXPECT_TRUE (popup.keyPressed (c.key)) << c.key.getTextDescription();
        EXPECT_EQ (cancels, c.cancels) << c.key.getTextDescription();
    }
}

TEST_F (PopupOverContent, TheBoxFollowsTheContentsSize)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> box, title, status, cancel;
    };
    // For 1280 x 932 the box is at (1280 - 420) / 2 = 430 and (932 - 150) / 2 = 391. Inset by 16,
    // the rows start at 446 and are 388 wide. Cancel is centred in that inner width: 446 + (388 -
    // 100) / 2 = 590, and in the 40 pixel case 26 + (0 - 100) / 2 = -24.
    const Case cases[] = {
        { 1280, 932, { 430, 391, 420, 150 }, { 446, 403, 388, 28 }, { 446, 431, 388, 70 }, { 590, 501, 100, 28 } },
        { 640, 480, { 110, 165, 420, 150 }, { 126, 177, 388, 28 }, { 126, 205, 388, 70 }, { 270, 275, 100, 28 } },
        // Narrower than 52 pixels: no inner width, the heights and rows stay.
        { 40, 300, { 10, 75, 20, 150 }, { 26, 87, 0, 28 }, { 26, 115, 0, 70 }, { -24, 185, 100, 28 } },
    };
    for (const auto& c : cases)
    {
        content.setSize (c.w, c.h);
        EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 0, c.w, c.h)) << c.w;
        EXPECT_EQ (popup.getBoxBounds(), c.box) << c.w;
        EXPECT_EQ (popup.getTitleLabel().getBounds(), c.title) << c.w;
        EXPECT_EQ (popup.getStatusLabel().getBounds(), c.status) << c.w;
        EXPECT_EQ (popup.getCancelButton().getBounds(), c.cancel) << c.w;
    }
}

TEST_F (PopupOverContent, ItTakesTheFocusWhenShownAndClicksStopAtIt)
{
    content.removeChildComponent (&popup);
    juce::TextButton under ("under");
    content.addAndMakeVisible (under);
    under.setBounds (0, 0, 200, 40);
    content.addToDesktop (0);
    content.setVisible (true);
    // Another component holds the focus first, so finding it in the popup later shows that it
    // moved.
    under.grabKeyboardFocus();
    testsupport::pumpFor (50);

    content.addAndMakeVisible (popup);
    popup.setBounds (content.getLocalBounds());
    testsupport::pumpFor (50);
    EXPECT_TRUE (popup.hasKeyboardFocus (true));
    // This point is over the button but outside the box, so the popup's surround must catch it.
    EXPECT_EQ (content.getComponentAt (10, 10), &popup);
    bool self = false, children = false;
    popup.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
    EXPECT_TRUE (children);
    content.removeFromDesktop();
}
