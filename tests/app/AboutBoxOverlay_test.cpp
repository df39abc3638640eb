/*
 * Checks the about box through its public interface: show() is given an info struct, then the text
 * lines, bounds, visibility and painted pixels are read back. Calling show() again on the same
 * overlay replaces what it displayed, and several tests use that to compare inputs. Mouse and key
 * handlers are called directly, while button clicks are delivered by the message loop, so those
 * tests run it before looking at the result. Only the focus test puts a component on the desktop.
 */
#include "widgets/AboutBoxOverlay.h"

#include "support/MessageLoop.h"
#include "support/RecordingOpener.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<AboutBoxOverlay::DeviceLine>;

// The point serves as both the current and the mouse-down position, in the coordinates of c; one
// click, no drag, no modifiers.
juce::MouseEvent clickAt (juce::Component& c, juce::Point<float> p)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                             juce::Time(), p, juce::Time(), 1, false);
}
} // namespace

TEST (AboutBoxOverlay, DisconnectedWithALinkAndNoLogoIsFourLinesAndTheBoxOfThoseInputs)
{
    AboutBoxOverlay box (1280, 932);
    AboutBoxInfo info;
    info.productName = "TQ5-Edit";
    info.nameLine = "Version 1.07.18";
    info.linkText = "Product page";
    info.linkTarget = "https://example.invalid/tq5";
    box.show (info);

    EXPECT_EQ (box.getDeviceLines(), (Lines { { "Device", "None" }, { "Firmware", "--" }, { "USB Firmware", "--" }, { "FPGA", "--" } }));
    // The box is centred: (1280 - 480) / 2 = 400 and (932 - 356) / 2 = 288.
    EXPECT_EQ (box.getBoxBounds(), juce::Rectangle<int> (400, 288, 480, 356));
    EXPECT_TRUE (box.getLinkButton().isVisible());
    EXPECT_TRUE (box.isVisible());

    // The OK button closes the box's rows: the whole inner height is used.
    EXPECT_EQ (box.getOkButton().getBounds(), juce::Rectangle<int> (400 + 28 + 324, 288 + 356 - 24 - 36, 100, 36));

    // Without the link the box is 26 px shorter and the link hides.
    info.linkText.clear();
    box.show (info);
    EXPECT_EQ (box.getBoxBounds().getHeight(), 356 - 26);
    EXPECT_FALSE (box.getLinkButton().isVisible());
}

TEST (AboutBoxOverlay, VersionTexts)
{
    struct Case
    {
        // The mask names the bits of major that are flags and not part of the number: 0x43 without
        // 0x40 is 3. Of these flags only 0x40 adds "beta", as 0x21 with mask 0x60 reads "1.02".
        int major, minor, mask;
        const char* expected;
    };
    const Case cases[] = {
        { 0x43, 5, 0x40, "3.05 beta" },   // firmware with the beta bit
        { 3, 0, 0x40, "3.00" },
        { 0, 0, 0x40, "--" },
        { 0x40, 0, 0x40, "--" },          // the beta bit alone is no version
        { 0x61, 2, 0x60, "1.02 beta" },   // USB firmware: 0x20 and 0x40 are flags
        { 0x21, 2, 0x60, "1.02" },
        { 0, 7, 0x40, "0.07" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (AboutBoxOverlay::versionText (c.major, c.minor, c.mask), c.expected) << c.major << "." << c.minor;
}

TEST (AboutBoxOverlay, AConnectedUnitLeavesOutTheValuesItDoesNotHave)
{
    AboutBoxOverlay box (1280, 932);
    AboutBoxInfo info;
    info.deviceValid = true;
    info.deviceName = "TQ5";
    info.usbFirmwareMajor = 0x61;
    info.usbFirmwareMinor = 2;
    box.show (info);
    // Firmware and FPGA have no value yet, so their lines are missing; a disconnected box shows
    // "--" for them.
    EXPECT_EQ (box.getDeviceLines(), (Lines { { "Device", "TQ5" }, { "USB Firmware", "1.02 beta" } }));

    info.firmwareMajor = 0x43;
    info.firmwareMinor = 5;
    info.fpgaVersion = 12;
    // The USB version is still set; this switch alone hides its line.
    info.showUsbFirmwareLine = false;
    box.show (info);
    EXPECT_EQ (box.getDeviceLines(), (Lines { { "Device", "TQ5" }, { "Firmware", "3.05 beta" }, { "FPGA", "12" } }));

    // A ready-made text takes the place of the one built from the numbers.
    info.firmwareText = "3.05 (build 7)";
    info.deviceName.clear();
    box.show (info);
    EXPECT_EQ (box.getDeviceLines()[0].second, "None");
    EXPECT_EQ (box.getDeviceLines()[1].second, "3.05 (build 7)");
}

TEST (AboutBoxOverlay, ALogoAddsItsScaledHeightAndIsDrawnInverted)
{
    juce::Image logo (juce::Image::ARGB, 200, 100, true);
    logo.clear (logo.getBounds(), juce::Colour (0xff102030));

    AboutBoxOverlay box (1280, 932);
    AboutBoxInfo info;
    box.show (info);
    const int without = box.getBoxBounds().getHeight();

    info.logo = logo;
    info.logoScale = 0.5f;
    box.show (info);
    // The 100 px high image takes 50 at scale 0.5, and 16 more come with it.
    EXPECT_EQ (box.getBoxBounds().getHeight() - without, 66);
    EXPECT_EQ (box.getLogoBounds().getWidth(), 100);
    EXPECT_EQ (box.getLogoBounds().getHeight(), 50);
    EXPECT_EQ (box.getLogoBounds().getCentreX(), 640);

    juce::Image shot (juce::Image::ARGB, 1280, 932, true);
    {
        juce::Graphics g (shot);
        box.paint (g);
    }
    const auto centre = box.getLogoBounds().getCentre();
    // Each colour channel is 255 minus the original: 0x10 becomes 0xef, 0x20 becomes 0xdf and 0x30
    // becomes 0xcf, while alpha stays.
    EXPECT_EQ (shot.getPixelAt (centre.x, centre.y).getARGB(), 0xffefdfcfu);

    // Scale 0 counts as no logo, so the extra 16 px go too.
    info.logoScale = 0.0f;
    box.show (info);
    EXPECT_EQ (box.getBoxBounds().getHeight(), without);
}

TEST (AboutBoxOverlay, ClicksInsideTheBoxKeepItOpenAndTheKeysAndOutsideClicksCloseIt)
{
    AboutBoxOverlay box (1280, 932);
    box.show ({});
    const auto inside = box.getBoxBounds().getCentre().toFloat();

    box.mouseDown (clickAt (box, inside));
    EXPECT_TRUE (box.isVisible());
    box.mouseDown (clickAt (box, { 10.0f, 10.0f }));
    EXPECT_FALSE (box.isVisible());

    for (int key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey, juce::KeyPress::spaceKey })
    {
        // Shown again each time, since the step before closed the box.
        box.show ({});
        EXPECT_TRUE (box.keyPressed (juce::KeyPress (key)));
        EXPECT_FALSE (box.isVisible()) << key;
    }

    box.show ({});
    EXPECT_FALSE (box.keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (box.isVisible());
    box.getOkButton().triggerClick();
    // triggerClick() only posts the click; the loop has to run for it to arrive.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FALSE (box.isVisible());
}

TEST (AboutBoxOverlay, ATooSmallOverlayShrinksTheRowsToNothing)
{
    AboutBoxOverlay box (300, 120);
    AboutBoxInfo info;
    info.linkText = "link";
    box.show (info);
    const auto b = box.getBoxBounds();
    // The box keeps its width, so x is (300 - 480) / 2 = -90; only the rows give way.
    EXPECT_EQ (b.getWidth(), 480);
    EXPECT_LT (b.getX(), 0);
    // Every row fits into the inner height: the OK button ends at its bottom.
    EXPECT_LE (box.getOkButton().getBottom(), b.getBottom() - 24);
    // Zero is allowed, a negative height is not.
    EXPECT_GE (box.getOkButton().getHeight(), 0);
}

TEST (AboutBoxOverlay, ShownOnScreenItTakesTheKeys)
{
    juce::Component parent;
    parent.setSize (1280, 932);
    AboutBoxOverlay box (1280, 932);
    parent.addChildComponent (box);
    parent.addToDesktop (0);
    parent.setVisible (true);

    box.show ({});
    // Keyboard focus needs a component on the desktop, and it may arrive only after messages are
    // handled, hence the wait.
    EXPECT_TRUE (testsupport::pumpUntil ([&box] { return box.hasKeyboardFocus (false); }));
    EXPECT_EQ (parent.getIndexOfChildComponent (&box), parent.getNumChildComponents() - 1);
    parent.removeFromDesktop();
}

TEST (AboutBoxOverlay, TheLinkOpensOnlyAWebAddress)
{
    testsupport::TempFolder work { "tq5-about-link" };
    const testsupport::RecordingOpener opener { work.folder };

    AboutBoxOverlay box (1280, 932);
    AboutBoxInfo info;
    info.linkText = "the product page";

    // The refused ones first: the web address, last, is then the only line.
    for (const char* target : { "file:///etc/passwd", "--help", "ftp://example.org/", "javascript:alert(1)",
                                "https://tq5-edit.example.org/" })
    {
        info.linkTarget = target;
        box.show (info);
        // The link is shown for the refused targets too: the target is judged on the click.
        ASSERT_TRUE (box.getLinkButton().isVisible());
        box.getLinkButton().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    ASSERT_TRUE (opener.waitForOpens (1));
    EXPECT_EQ (opener.arguments(), juce::StringArray { "https://tq5-edit.example.org/" });
}
