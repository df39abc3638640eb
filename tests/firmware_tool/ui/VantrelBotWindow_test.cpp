// The firmware tool's window over the tool's own skin, painted without a
// display: every widget at its box, the skin's variations, the footer's
// version text, the connection line, the delay control, drops and the
// settings the window saves when it goes.

#include "ToolSkinFixture.h"

#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ui/VantrelBotWindow.h"
#include "firmware_tool/ui/vqDrawableImage.h"
#include "firmware_tool/ui/vqTextPanel.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXLabelComponent.h"

#include "platform/AlertService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
/** The TQ5's descriptor with the flags a test turns off. */
struct FlagDevice : TQ5Device
{
    // The dialog is given the address of the fixture's device, so a flag changed after openWindow
    // counts from the next update on.
    bool polls = true, input = true;
    bool pollsDeviceInfo() const override { return polls; }
    bool usesMidiInput() const override { return input; }
};

// Each test opens its window itself, so that it can write settings or choose a transport first.
// The window keeps using the skin, the device and the transport, which the fixture owns and must
// keep alive longer than it.
struct ToolWindow : ::testing::Test
{
    std::unique_ptr<VantrelBotWindow> makeWindow (SkinManager* skinToUse, MidiProcessing* transport = nullptr)
    {
        // The settings live in the temporary folder, and the window takes ownership of them.
        return std::make_unique<VantrelBotWindow> (transport, skinToUse, std::make_unique<ToolSettings> (temp.folder));
    }

    void openWindow (MidiProcessing* transport = nullptr)
    {
        window = makeWindow (&tool.skin, transport);
        // Cleared before the device is added, so that selecting one leaves the ports closed. The
        // drop test relies on this when it expects a refusal until it starts the transport itself.
        window->getDialog().autoOpenPorts = false;
        window->getDialog().addDevice (&device);
    }

    /** The dialog's tick, which ends with the window taking its record. */
    void tick() { window->getDialog().timerCallback(); }

    juce::String connectionText() const
    {
        auto* l = dynamic_cast<juce::Label*> (window->findWidget ("labelConnected"));
        // The marker tells a missing label from one whose text is empty.
        return l != nullptr ? l->getText() : juce::String ("<none>");
    }

    // Never handed to the window, yet it receives the alerts raised while it exists, as the test
    // of the dropped zip counts.
    platform::ScriptedAlertService alerts;
    ToolSkin tool;
    testsupport::TempFolder temp;
    FlagDevice device;
    MidiProcessing midi;
    std::unique_ptr<VantrelBotWindow> window;

    ~ToolWindow() override
    {
        // The window goes first because it may still use the transport, the skin and the device
        // while it closes. Only then is the transport stopped.
        window.reset();
        midi.stop();
    }
};

/** The box art was fitted into. */
juce::Rectangle<float> fitted (juce::Component* c)
{
    // The inner call gives the parallelogram the art is fitted to, the outer one its upright
    // rectangle. The component's own bounds follow the drawn shapes, so they can differ from the
    // skin's box.
    if (auto* composite = dynamic_cast<juce::DrawableComposite*> (c))
        return composite->getBoundingBox().getBoundingBox();
    if (auto* bitmap = dynamic_cast<juce::DrawableImage*> (c))
        return bitmap->getBoundingBox().getBoundingBox();
    // Other kinds of component give an empty box, which matches no row of the table.
    return {};
}

juce::Rectangle<int> placed (juce::Component* c)
{
    // A missing component gives a box that no widget can have, so the comparison fails without a
    // crash.
    return c != nullptr ? c->getBoundsInParent() : juce::Rectangle<int> (-1, -1, 0, 0);
}
} // namespace

TEST_F (ToolWindow, EveryWidgetOfTheSkinLiesAtItsBox)
{
    openWindow();
    // Text buttons are 3 pixels larger on every side for their shadow, so
    // their face lands on the box; links reach 4 pixels above and below.
    enum Kind { exact, face, link };
    // Each row holds the widget's box in the skin, the way the component's bounds relate to that
    // box, and its visibility after one tick with no device selected.
    const struct
    {
        const char* name;
        juce::Rectangle<int> box;
        Kind kind;
        bool visible;
    } rows[] = {
        { "imgLogo", { 21, 7, 183, 58 }, exact, true },
        { "svgHelpBalloon", { 22, 94, 184, 146 }, exact, true },
        { "btnManual", { 49, 133, 129, 10 }, link, true },
        { "btnVideo", { 54, 151, 119, 10 }, link, true },
        { "btnForum", { 59, 169, 109, 10 }, link, true },
        { "btnSupport", { 52, 187, 123, 10 }, link, true },
        { "svgBot", { 7, 227, 212, 237 }, exact, true },
        { "svgBotEyes", { 84, 266, 60, 28 }, exact, false },
        { "svgTitle", { 10, 475, 208, 52 }, exact, true },
        { "labelStep1", { 254, 32, 30, 30 }, exact, true },
        { "labelStep2", { 254, 276, 30, 30 }, exact, true },
        { "labelStep3", { 254, 388, 30, 30 }, exact, true },
        { "labelDescription1", { 291, 32, 520, 30 }, exact, true },
        { "labelDescription2", { 291, 276, 520, 30 }, exact, true },
        { "labelDescription3", { 291, 388, 520, 30 }, exact, true },
        { "btnTabSend", { 291, 74, 118, 26 }, face, true },
        { "btnTabRecv", { 422, 74, 118, 26 }, face, true },
        { "labelModeDescription", { 573, 74, 260, 26 }, exact, true },
        { "labelDevice", { 235, 118, 50, 26 }, exact, true },
        { "labelIn", { 235, 162, 50, 26 }, exact, true },
        { "labelOut", { 235, 206, 50, 26 }, exact, true },
        { "ddDevice", { 291, 118, 249, 26 }, exact, true },
        { "ddInput", { 291, 162, 249, 26 }, exact, true },
        { "ddOutput", { 291, 206, 249, 26 }, exact, true },
        { "checkConnected", { 549, 125, 11, 12 }, exact, false },
        { "checkInput", { 549, 169, 11, 12 }, exact, false },
        { "checkOutput", { 549, 213, 11, 12 }, exact, false },
        { "labelConnected", { 573, 118, 260, 26 }, exact, false },
        { "labelBufDelay", { 573, 162, 150, 26 }, exact, false },
        { "labelBufDelayValue", { 734, 162, 80, 26 }, exact, false },
        { "sliderBufDelay", { 573, 188, 241, 14 }, exact, false },
        { "updateNotice", { 573, 151, 246, 48 }, exact, false },
        { "btnBrowse", { 291, 318, 80, 26 }, face, true },
        { "btnShowFile", { 713, 318, 80, 26 }, face, true },
        { "btnBegin", { 291, 430, 80, 26 }, face, true },
        { "btnCancel", { 713, 430, 80, 26 }, face, true },
        { "editorDirectory", { 380, 318, 324, 26 }, exact, true },
        { "progressBar", { 380, 430, 324, 26 }, exact, true },
        { "labelProgress", { 229, 467, 610, 22 }, exact, false },
    };
    // The tick has to come before the loop, since the window takes over the dialog's record at its
    // end and the table states the visibility after that.
    tick();
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        auto* c = window->findWidget (r.name);
        ASSERT_NE (c, nullptr);
        auto want = r.box;
        // For btnTabSend, { 291, 74, 118, 26 } becomes { 288, 71, 124, 32 }.
        if (r.kind == face)
            want = want.expanded (3);
        // Negative trims enlarge the box: btnManual at y 133 with height 10 becomes y 129 with
        // height 18.
        if (r.kind == link)
            want = want.withTrimmedTop (-4).withTrimmedBottom (-4);
        if (dynamic_cast<juce::Drawable*> (c) != nullptr)
            EXPECT_EQ (fitted (c), want.toFloat());
        else
            EXPECT_EQ (placed (c), want);
        // The boxes are in window coordinates, which bounds in the parent match only for direct
        // children of the window.
        EXPECT_EQ (c->getParentComponent(), window.get());
        EXPECT_EQ (c->isVisible(), r.visible);
    }
    EXPECT_EQ (window->getDropArea(), juce::Rectangle<int> (244, 268, 580, 86));
    EXPECT_EQ (window->getBounds().getWidth(), 850);
    EXPECT_EQ (window->getBounds().getHeight(), 538);

    // The drop-downs' master labels and the chevron of the skin, 20 pixels
    // left of the right edge.
    auto* input = dynamic_cast<RectTextButton*> (window->findWidget ("ddInput"));
    ASSERT_NE (input, nullptr);
    EXPECT_EQ (input->getMasterLabel().text, "Select an Input Port");
    ASSERT_EQ (input->getNormal().images.size(), 1u);
    // The drop-down is 249 by 26: 249 - 20 = 229 across, and (26 - 6) / 2 = 10 down to centre a
    // chevron 6 high.
    EXPECT_EQ (input->getNormal().images[0]->bounds, juce::Rectangle<float> (229.0f, 10.0f, 11.0f, 6.0f));
    EXPECT_EQ (input->getOver().images.size(), 1u);
}

TEST_F (ToolWindow, SkinVariationsKeepTheirDefaults)
{
    // The tool's own document changed three ways: no chevron, art with a
    // zero-width box at a position, and a bitmap named in upper case.
    auto xml = juce::XmlDocument::parse (tool.skin.getSkinXml()->toString());
    // This is a copy parsed from text, so the edits below leave tool.skin as it was. The title's
    // natural size is read from that unchanged skin later.
    ASSERT_NE (xml, nullptr);
    auto* section = xml->getChildByName ("VantrelBotDialog");
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        // The drop-downs take their chevron from this shared widget, so removing one attribute
        // here has to empty the images of ddDevice.
        if (name == "dropdownStyle")
            w->removeAttribute ("chevron");
        if (name == "svgTitle")
        {
            // A zero width asks for the art's natural size at positionX and positionY. The height
            // of 52 then has no effect either.
            w->setAttribute ("bounds", "0,0,0,52");
            w->setAttribute ("positionX", 30);
            w->setAttribute ("positionY", 40);
        }
        if (name == "svgBot")
            w->setAttribute ("image", "art/BOT.PNG");
    }
    SkinManager changed;
    const auto text = xml->toString();
    ASSERT_TRUE (changed.loadFromXmlData (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), vantrelBotSkinEngineVersion));
    // The tool's archive supplies the unchanged pictures, and the small archive loaded after it
    // adds to them: the title from the first and the bitmap from the second are both found below.
    ASSERT_TRUE (changed.loadResources (vantrelBotSkinArchive()).wasOk());
    {
        // A size of 40 by 20 has quite another shape than the widget's box of 212 by 237, so the
        // checks below can tell the picture's size from the fitted one.
        juce::Image picture (juce::Image::ARGB, 40, 20, true);
        picture.clear (picture.getBounds(), juce::Colours::red);
        juce::MemoryOutputStream png;
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, png));
        juce::ZipFile::Builder builder;
        // The stream copies its data, because the block passed in is a temporary that is gone
        // after this statement. The builder owns the stream.
        builder.addEntry (new juce::MemoryInputStream (png.getMemoryBlock(), true), 0, "art/BOT.PNG", juce::Time::getCurrentTime());
        juce::MemoryOutputStream zip;
        ASSERT_TRUE (builder.writeToStream (zip, nullptr));
        ASSERT_TRUE (changed.loadResources (zip.getMemoryBlock()).wasOk());
    }
    auto w = makeWindow (&changed);

    auto* dd = dynamic_cast<RectTextButton*> (w->findWidget ("ddDevice"));
    ASSERT_NE (dd, nullptr);
    EXPECT_TRUE (dd->getNormal().images.empty());
    EXPECT_TRUE (dd->getOver().images.empty());

    // The title's view box is its natural size.
    auto* title = dynamic_cast<juce::DrawableComposite*> (w->findWidget ("svgTitle"));
    auto* art = dynamic_cast<juce::DrawableComposite*> (tool.skin.getDrawable ("svg/title.svg", false));
    ASSERT_NE (title, nullptr);
    ASSERT_NE (art, nullptr);
    // The content area stands for the size declared by the picture, which need not equal the
    // extent of its shapes.
    const auto natural = art->getContentArea();
    EXPECT_EQ (title->getBoundingBox().getBoundingBox(), natural.withPosition (30.0f, 40.0f));

    auto* bot = dynamic_cast<vqDrawableImage*> (w->findWidget ("svgBot"));
    ASSERT_NE (bot, nullptr);
    EXPECT_EQ (bot->getImage().getWidth(), 40);
    // The bitmap is fitted to the box from the skin, whatever its own size.
    EXPECT_EQ (fitted (bot), juce::Rectangle<float> (7.0f, 227.0f, 212.0f, 237.0f));

    // Without a skin the window keeps its size and paints its plain ground.
    auto bare = makeWindow (nullptr);
    EXPECT_EQ (bare->getWidth(), 850);
    // Widgets are made from the skin, so without one the lookup returns null and callers have to
    // allow for that.
    EXPECT_EQ (bare->findWidget ("ddDevice"), nullptr);
    juce::Image image (juce::Image::ARGB, 850, 538, true);
    juce::Graphics g (image);
    bare->paintEntireComponent (g, true);
    EXPECT_EQ (argbAt (image, 425, 10), 0xff1d1d1du);
}

TEST_F (ToolWindow, FooterNamesTheToolsVersionCentred)
{
    openWindow();
    auto* footer = dynamic_cast<RectTextButton*> (window->findWidget ("btnCopyright"));
    ASSERT_NE (footer, nullptr);
    // The footer shows the current year, so the expected text is built when the test runs.
    const auto year = juce::String (juce::Time::getCurrentTime().getYear());
    const auto prefix = juce::String::fromUTF8 ("\xc2\xa9 ") + year + " the TQ5-Edit developers   Vantrel-Bot Version ";
    // The footer is centred on the box that labelProgress has, 229 to 839, so the middle is 229 +
    // 305 = 534.
    const auto centre = 229 + 610 / 2;

    const struct
    {
        bool embedded;
        const char* version;
    } rows[] = { { false, "1.7.18" }, { true, "3.1.1" } };
    // The order matters: setEmbeddedVersion takes no argument and changes the window for the rest
    // of the test, so the plain version is checked first.
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.version);
        if (r.embedded)
            window->setEmbeddedVersion();
        // The label is kept once for each button state, so a version change has to reach all
        // three.
        for (int state = 0; state < 3; ++state)
            EXPECT_EQ (footer->getStateLabel (state).text, prefix + r.version);
        EXPECT_FALSE (footer->getStateLabel (0).text.contains ("Copyright"));
        // The width follows the text, and an odd width cannot be centred exactly, hence the
        // tolerance of one pixel.
        EXPECT_NEAR (footer->getBounds().getCentreX(), centre, 1);
        EXPECT_EQ (footer->getY(), 514);
        EXPECT_EQ (footer->getHeight(), 20);
        EXPECT_GT (footer->getWidth(), 200);
    }
}

TEST_F (ToolWindow, ConnectionLineFollowsThePortsTheDescriptorUses)
{
    // Without polling, the line needs the output open, and the input only if the descriptor uses
    // it. With polling, open ports are not enough: the last row has both open and still reads as
    // unconnected until a unit matches.
    const struct
    {
        const char* name;
        bool polls, input, inOpen, outOpen, matches;
        const char* text;
        juce::uint32 colour;
    } rows[] = {
        { "no poll, both open", false, true, true, true, false, "Ready", 0xff09ad71 },
        { "no poll, input closed", false, true, false, true, false, "Check ports.", 0xffe5484d },
        { "no input used, input closed", false, false, false, true, false, "Ready", 0xff09ad71 },
        { "no input used, output closed", false, false, true, false, false, "Check ports.", 0xffe5484d },
        { "poll, unit matched", true, true, true, true, true, "Connected \xe2\x80\x94 Firmware TQ5 12.00", 0xff09ad71 },
        { "poll, no unit yet", true, true, true, true, false, "Check ports.", 0xffe5484d },
    };
    openWindow (&midi);
    window->getDialog().selectDevice (17);
    tick();
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        device.polls = r.polls;
        device.input = r.input;
        // Written straight into the dialog, in place of an answer from a unit. The device text is
        // set for every row but shows only in the one that polls and has a match.
        window->getDialog().deviceMatches = r.matches;
        window->getDialog().deviceText = "TQ5 12.00";
        window->updateConnectionText (r.inOpen, r.outOpen);
        EXPECT_EQ (connectionText(), juce::String::fromUTF8 (r.text));
        auto* label = window->findWidget ("labelConnected");
        EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), r.colour);
        EXPECT_TRUE (label->isVisible());
    }

    // A page over the window hides the line, and the circles and the
    // progress field are not painted under it.
    auto paintAt = [&] (int x, int y) {
        juce::Image image (juce::Image::ARGB, 850, 538, true);
        juce::Graphics g (image);
        // Paints the window's own ground without its child components, so the pixels below show
        // the circles and fields that the window draws itself.
        window->paint (g);
        return argbAt (image, x, y);
    };
    // The middle of the first step's circle: 254 + 15 = 269 and 32 + 15 = 47. The next point is 10
    // pixels inside the left edge of the progress field, at half its height.
    EXPECT_EQ (paintAt (269, 47), 0xff2a8362u);
    EXPECT_EQ (paintAt (390, 443), 0xff0c0c0cu);
    vqTextPanel page;
    window->handleSheet (&page, true);
    EXPECT_TRUE (window->isSheetShown());
    EXPECT_FALSE (window->findWidget ("labelConnected")->isVisible());
    EXPECT_FALSE (window->findWidget ("progressBar")->isVisible());
    EXPECT_NE (paintAt (269, 47), 0xff2a8362u);
    EXPECT_NE (paintAt (390, 443), 0xff0c0c0cu);
    // The page is local to this test while the window lives on in the fixture, so it has to be
    // taken off before the test ends.
    window->handleSheet (&page, false);
    EXPECT_FALSE (window->isSheetShown());
    EXPECT_TRUE (window->findWidget ("labelConnected")->isVisible());
    EXPECT_TRUE (window->findWidget ("progressBar")->isVisible());
}

TEST_F (ToolWindow, DelayControlStepsByTenAndNamesItsValue)
{
    openWindow();
    auto* slider = dynamic_cast<juce::Slider*> (window->findWidget ("sliderBufDelay"));
    auto* value = dynamic_cast<juce::Label*> (window->findWidget ("labelBufDelayValue"));
    ASSERT_NE (slider, nullptr);
    ASSERT_NE (value, nullptr);
    EXPECT_EQ (value->getText(), "0 ms");
    EXPECT_EQ (slider->getMinimum(), 0.0);
    EXPECT_EQ (slider->getMaximum(), 1000.0);
    EXPECT_EQ (slider->getInterval(), 10.0);
    // 253 snaps to the nearest step of ten, 250. The synchronous notification updates the label
    // and the dialog before setValue returns, so no message loop is needed.
    slider->setValue (253.0, juce::sendNotificationSync);
    EXPECT_EQ (slider->getValue(), 250.0);
    EXPECT_EQ (value->getText(), "250 ms");
    EXPECT_EQ (window->getDialog().bufferDelayMs, 250);
    // A value beyond the range is clamped to the maximum of 1000 and does not wrap or get refused.
    slider->setValue (5000.0, juce::sendNotificationSync);
    EXPECT_EQ (value->getText(), "1000 ms");
}

TEST_F (ToolWindow, DropsAreTakenOnlyWhenNothingElseRuns)
{
    openWindow (&midi);
    auto& d = window->getDialog();
    d.selectDevice (17);
    const auto file = temp.folder.getChildFile ("bank.syx");
    ASSERT_TRUE (file.replaceWithData ("\xf0\xf7", 2));
    const juce::StringArray one { file.getFullPathName() };

    // Closed output first; then the port-less carrier's open ports.
    EXPECT_FALSE (window->isInterestedInFileDrag (one));
    // Only the transport changes between the two questions, so the window has to ask for the port
    // state each time and not keep it from its opening.
    ASSERT_TRUE (midi.startProcessing (false, false));
    ASSERT_TRUE (midi.isOutputOpen());
    EXPECT_TRUE (window->isInterestedInFileDrag (one));

    const struct
    {
        const char* name;
        std::function<void (bool)> set;
    } refusals[] = {
        { "busy", [&] (bool on) { d.busy = on; } },
        { "install wait", [&] (bool on) { d.installWaiting = on; } },
        { "panel shown", [&] (bool on) { d.backupPanelShown = on; } },
    };
    // Each state is set alone and cleared again, which shows that it is enough to refuse a drop
    // and that acceptance returns by itself once it ends.
    for (const auto& r : refusals)
    {
        SCOPED_TRACE (r.name);
        r.set (true);
        EXPECT_FALSE (window->isInterestedInFileDrag (one));
        r.set (false);
        EXPECT_TRUE (window->isInterestedInFileDrag (one));
    }
    // The same good file twice is refused, so the number of paths decides here and not what they
    // point to.
    EXPECT_FALSE (window->isInterestedInFileDrag ({ file.getFullPathName(), file.getFullPathName() }));
}

TEST_F (ToolWindow, DroppedPathsReachTheirModeOnly)
{
    openWindow();
    auto& d = window->getDialog();
    d.selectDevice (17);
    auto& settings = window->getSettings();
    const auto file = temp.folder.getChildFile ("bank.syx");
    const auto zip = temp.folder.getChildFile ("FW.ZIP");
    const auto folder = temp.folder.getChildFile ("backups");
    ASSERT_TRUE (file.replaceWithData ("\xf0\xf7", 2));
    ASSERT_TRUE (zip.replaceWithData ("PK", 2));
    ASSERT_TRUE (folder.createDirectory());
    // The folder in use before any drop, which a refused drop must leave in place for both
    // directions.
    const auto home = settings.getFolder (true);

    struct Row
    {
        const char* name;
        bool send;
        juce::File dropped;
        juce::String sendDir, receiveDir;
        bool pending;
    };
    // The rows build on each other: the third stores the file as the send path, and the fourth
    // expects it still there while the receive folder changes. They cannot be reordered without
    // new expectations.
    const Row rows[] = {
        { "folder in send mode", true, folder, home, home, false },
        { "file in receive mode", false, file, home, home, false },
        { "file in send mode", true, file, file.getFullPathName(), home, true },
        { "folder in receive mode", false, folder, file.getFullPathName(), folder.getFullPathName(), false },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        d.setMode (r.send);
        window->fileDragEnter ({ r.dropped.getFullPathName() }, 10, 10);
        EXPECT_TRUE (window->isDragHovering());
        // The handlers are called directly, without asking isInterestedInFileDrag first, so this
        // test works with no transport. The hover must end even when the dropped path does not
        // suit the mode.
        window->filesDropped ({ r.dropped.getFullPathName() }, 10, 10);
        EXPECT_FALSE (window->isDragHovering());
        EXPECT_EQ (settings.getFolder (true), r.sendDir);
        EXPECT_EQ (settings.getFolder (false), r.receiveDir);
        // A plain file waits for the unit to identify itself.
        EXPECT_EQ (d.pendingFile, r.pending);
        // Cleared by hand so that a file left waiting by one row does not show up as pending in
        // the next.
        d.pendingFile = false;
    }
    // A .ZIP takes the zip route at once and says what is wrong with this one.
    d.setMode (true);
    // Drops any alert raised by the rows above, so that the count below belongs to the zip alone.
    alerts.clear();
    window->filesDropped ({ zip.getFullPathName() }, 10, 10);
    EXPECT_FALSE (d.pendingFile);
    EXPECT_EQ (alerts.shown().size(), 1u);
    // The path is kept as the send path even though the archive could not be used. The upper-case
    // extension is recognised as well.
    EXPECT_EQ (settings.getFolder (true), zip.getFullPathName());
}

TEST_F (ToolWindow, DropHighlightIsPaintedInsideTheDropArea)
{
    openWindow();
    auto paintAt = [&] (int x, int y) {
        juce::Image image (juce::Image::ARGB, 850, 538, true);
        juce::Graphics g (image);
        window->paint (g);
        return argbAt (image, x, y);
    };
    // The drop area starts at x 244, so 243 is the first column outside it. The other point is its
    // horizontal middle, 244 + 580 / 2 = 534.
    const auto outsideBefore = paintAt (243, 300);
    const auto inside = paintAt (534, 300);
    window->fileDragEnter ({ "/x" }, 0, 0);
    // The dashed outline starts at the top left corner's straight edge; the
    // fill tints the middle; nothing is painted outside the area.
    EXPECT_NE (paintAt (534, 300), inside);
    EXPECT_EQ (paintAt (243, 300), outsideBefore);
    window->fileDragExit ({ "/x" });
    // Leaving must bring back exactly the earlier colour, so no tint may remain.
    EXPECT_EQ (paintAt (534, 300), inside);
}

TEST_F (ToolWindow, ClosingSavesTheSettings)
{
    {
        // A separate settings object writes the file and is gone before the window opens the same
        // folder, so the window starts from what is on disk.
        ToolSettings before (temp.folder);
        before.loadSettings();
        before.getUserSettings()->setValue ("HIDE_LEGACY", "1");
        ASSERT_TRUE (before.getUserSettings()->saveIfNeeded());
    }
    ASSERT_TRUE (temp.folder.findChildFiles (juce::File::findFiles, true, "*.settings").size() == 1);
    openWindow();
    window->getDialog().selectDevice (17);
    const auto file = temp.folder.getChildFile ("bank.syx");
    ASSERT_TRUE (file.replaceWithData ("\xf0\xf7", 2));
    // No mode is set here, so this also relies on a new window starting in send mode, where a
    // file's path is stored for sending.
    window->filesDropped ({ file.getFullPathName() }, 0, 0);
    // Destroying the window is what writes the settings; nothing else in the test asks for a save.
    window.reset();

    const auto saved = temp.folder.findChildFiles (juce::File::findFiles, true, "*.settings");
    // There must still be one file, so the window wrote to the one prepared above and did not
    // start a second.
    ASSERT_EQ (saved.size(), 1);
    auto xml = juce::parseXML (saved[0]);
    ASSERT_NE (xml, nullptr);
    bool sendDir = false, hideLegacy = false;
    for (auto* value : xml->getChildIterator())
    {
        // The properties file keeps each setting as an element with its key in "name" and its
        // value in "val". The results are accumulated because the order of the elements is not
        // fixed.
        sendDir = sendDir || (value->getStringAttribute ("name") == "SEND_DIR" && value->getStringAttribute ("val") == file.getFullPathName());
        hideLegacy = hideLegacy || value->getStringAttribute ("name") == "HIDE_LEGACY";
    }
    EXPECT_TRUE (sendDir);
    // The key was put on disk before the window opened, so its absence shows that the window
    // removes it between opening and closing.
    EXPECT_FALSE (hideLegacy);
}
