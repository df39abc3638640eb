/*
 * Checks a footswitch widget built from the real skin: settings are read from the skin's XML into
 * a properties struct, applied to the widget and then verified through its labels, its state and
 * single pixels of a snapshot. Two views share the widget, and switching between them changes
 * which labels show and where the ring and number sit. Blinking is stepped by calling the timer
 * callback directly, and drops are simulated by calling the drag target methods with the global
 * modifier keys set by hand.
 */
#include "footcontroller/layout_editor/FootswitchCtrl.h"

#include "WidgetTestSupport.h"
#include "skin/ApplicationResources.h"
#include "skin/ImageDepot.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/VYXLabelComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Our shipped skin, loaded as the program loads it. */
struct ShippedSkin
{
    ShippedSkin()
    {
        // The archive owns the stream, but the stream reads the built-in bytes without copying
        // them. The archive itself is gone after the constructor, so tests work with what loading
        // left in the skin.
        juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loaded = loadApplicationResources (&skin, archive, "__components.xml", 2.0);
    }
    // The element belongs to the skin, so the pointer must not outlive this struct. It is null
    // when the skin has no such section.
    const juce::XmlElement* section() const { return skin.getSkinXml()->getChildByName ("KpFootSwitch"); }
    TQ5SkinManager skin;
    bool loaded = false;
};

struct Drop
{
    FootswitchCtrl* source;
    FootswitchCtrl* target;
    int mode;
};

// Keeps the drops in order of arrival. The pointers are compared for identity and aren't owned.
struct RecordingListener : FootswitchCtrl::DragListener
{
    void switchDropped (FootswitchCtrl& source, FootswitchCtrl& target, int mode) override { drops.push_back ({ &source, &target, mode }); }
    std::vector<Drop> drops;
};

/** A footswitch made from our skin, at its skin size. */
std::unique_ptr<FootswitchCtrl> makeFootswitch (const ShippedSkin& s)
{
    FootswitchProperties p;
    FootswitchCtrl::readSkinSettings (&s.skin, s.section(), p);
    auto f = std::make_unique<FootswitchCtrl> ("footswitch");
    // The widget doesn't take its size from the properties here, so the bounds are set separately.
    // Pixel positions in the tests count on the resulting 129 by 103.
    f->applySkinProperties (p);
    f->setBounds (p.bounds);
    return f;
}

/** The phases of the next n blink steps, as '1' (down border) and '0'. */
std::string blinkSteps (FootswitchCtrl& f, int n)
{
    // Steps first and reads the phase afterwards, so character i belongs to step i + 1. No real
    // time passes, which keeps the result independent of the timer.
    std::string out;
    for (int i = 0; i < n; ++i)
    {
        f.timerCallback();
        out += f.getBlinkPhase() ? '1' : '0';
    }
    return out;
}

// Takes a new snapshot on each call, so it shows the state at that moment.
juce::Colour pixel (FootswitchCtrl& f, int x, int y)
{
    return widgettest::snapshot (f).getPixelAt (x, y);
}
} // namespace

TEST (FootswitchCtrl, OurSkinGivesTheFootswitchItsShippedValues)
{
    ShippedSkin s;
    // Checked before section() is used, because that goes through the skin's XML.
    ASSERT_TRUE (s.loaded);
    ASSERT_NE (s.section(), nullptr);
    FootswitchProperties p;
    FootswitchCtrl::readSkinSettings (&s.skin, s.section(), p);
    EXPECT_EQ (p.bounds, juce::Rectangle<int> (0, 0, 129, 103));
    EXPECT_EQ (p.ringBoundsLcd, juce::Rectangle<int> (52, 55, 24, 24));
    EXPECT_EQ (p.ringBoundsFunction, juce::Rectangle<int> (7, 24, 20, 20));
    EXPECT_EQ (p.borderWidth, 1);
    EXPECT_EQ (p.borderColor, 0xff444444u);
    EXPECT_EQ (p.borderWidthOver, 2);
    EXPECT_EQ (p.borderColorOver, 0xffffffffu);
    EXPECT_EQ (p.borderWidthDown, 2);
    // Skin colours can also be names, so the expected value comes from the same parser instead of
    // a number.
    EXPECT_EQ (p.borderColorDown, parseSkinColour ("vyxYellow"));
    EXPECT_FLOAT_EQ (p.borderRadius, 6.0f);
    EXPECT_EQ (p.fillColor, 0xff141414u);
    EXPECT_EQ (p.tapField.panel.fillColour, 0xffa1bcccu);
    EXPECT_EQ (p.holdField.panel.fillColour, 0xff3a3a3au);
    EXPECT_EQ (p.tapField.panel.bounds, juce::Rectangle<float> (13, 6, 103, 21));
    EXPECT_EQ (p.holdField.panel.bounds, juce::Rectangle<float> (13, 31, 103, 21));
    EXPECT_EQ (p.tapField.label.fontColour, 0xff000000u);
    EXPECT_EQ (p.holdField.label.fontColour, 0xffa1bcccu);
    EXPECT_EQ (p.tagTap.text, "TAP:");
    EXPECT_EQ (p.tagHold.text, "HOLD:");
    EXPECT_EQ (p.labelOverride.fontColour, 0xff66cc33u);
    EXPECT_EQ (p.labelIndex.fontColour, 0xff777777u);

    // The index label has the same rectangle as the LCD ring, so the number sits inside it, and
    // the tap and hold labels cover exactly their field panels.
    const struct { const LabelProperties* label; juce::Rectangle<int> bounds; } places[] = {
        { &p.tagTap, { 4, 7, 35, 16 } }, { &p.tagHold, { 4, 46, 35, 16 } },
        { &p.labelTapCategory, { 35, 6, 92, 16 } }, { &p.labelHoldCategory, { 35, 45, 92, 16 } },
        { &p.labelTapFunction, { 35, 24, 92, 16 } }, { &p.labelHoldFunction, { 35, 63, 92, 16 } },
        { &p.labelOverride, { 0, 82, 129, 18 } }, { &p.labelIndex, { 52, 55, 24, 24 } },
        { &p.tapField.label, { 13, 6, 103, 21 } }, { &p.holdField.label, { 13, 31, 103, 21 } },
    };
    for (const auto& place : places)
    {
        EXPECT_TRUE (place.label->valid);
        EXPECT_EQ (juce::Rectangle<int> (place.label->x, place.label->y, place.label->width, place.label->height), place.bounds);
    }
}

TEST (FootswitchCtrl, TheViewsShowTheirLabelsAndMoveTheNumberIntoTheirRing)
{
    ShippedSkin s;
    auto f = makeFootswitch (s);
    f->setSwitchIndex (4);
    // The index counts from 0 and the label from 1, so 4 shows as "5".
    EXPECT_EQ (f->getLabel ("labelIndex")->getText(), "5");
    // The flag picks the tap side when true and the hold side when false, for the LCD, category
    // and function texts alike.
    f->setLcdText ("Lead", true);
    f->setLcdText ("Delay", false);
    f->setCategoryText ("Effects", true);
    f->setFunctionText ("Bypass", false);
    f->setOverrideText ("Preset 3");
    EXPECT_EQ (f->getLabel ("labelTap")->getText(), "Lead");
    EXPECT_EQ (f->getLabel ("labelHold")->getText(), "Delay");
    EXPECT_EQ (f->getLabel ("labelTapCategory")->getText(), "Effects");
    EXPECT_EQ (f->getLabel ("labelHoldFunction")->getText(), "Bypass");
    EXPECT_EQ (f->getLabel ("labelOverride")->getText(), "Preset 3");

    const char* lcdLabels[] = { "labelTap", "labelHold" };
    const char* functionLabels[] = { "tagTap", "tagHold", "labelTapCategory", "labelTapFunction", "labelHoldCategory", "labelHoldFunction" };
    // Goes back to the LCD view at the end to show that the switch can be undone. The pixel check
    // after the loop relies on that last view.
    const struct { bool lcd; juce::Rectangle<int> index; } views[] = {
        { true, { 52, 55, 24, 24 } }, { false, { 7, 24, 20, 20 } }, { true, { 52, 55, 24, 24 } },
    };
    for (const auto& view : views)
    {
        SCOPED_TRACE (view.lcd ? "LCD view" : "function view");
        f->setLcdMode (view.lcd);
        EXPECT_EQ (f->getLabel ("labelIndex")->getBounds(), view.index);
        for (auto* name : lcdLabels)
            EXPECT_EQ (f->getLabel (name)->isVisible(), view.lcd) << name;
        for (auto* name : functionLabels)
            EXPECT_EQ (f->getLabel (name)->isVisible(), ! view.lcd) << name;
        EXPECT_TRUE (f->getLabel ("labelOverride")->isVisible());
        EXPECT_TRUE (f->getLabel ("labelIndex")->isVisible());
    }
    // The LCD fields are painted only in the LCD view.
    const auto inTapField = juce::Point<int> (20, 9);
    EXPECT_EQ (pixel (*f, inTapField.x, inTapField.y).getARGB(), 0xffa1bcccu);
    // The same point now shows the widget's own fill, so the field panel is gone along with its
    // label.
    f->setLcdMode (false);
    EXPECT_EQ (pixel (*f, inTapField.x, inTapField.y).getARGB(), 0xff141414u);
}

TEST (FootswitchCtrl, WithoutItsSectionEveryLabelIsAbsentAndTheSettersAreSafe)
{
    FootswitchProperties p;
    // Without a skin section the properties hold no valid labels, so no child components are made,
    // and getLabel answers null for the names tried here.
    FootswitchCtrl::readSkinSettings (nullptr, nullptr, p);
    FootswitchCtrl f ("footswitch");
    f.applySkinProperties (p);
    f.setBounds (0, 0, 50, 40);
    for (auto* name : { "tagTap", "labelTap", "labelHold", "labelIndex", "labelOverride" })
        EXPECT_EQ (f.getLabel (name), nullptr);
    f.setSwitchIndex (3);
    f.setLcdText ("x", true);
    f.setCategoryText ("x", false);
    f.setFunctionText ("x", true);
    f.setOverrideText ("x");
    f.setLcdMode (false);
    EXPECT_EQ (f.getNumChildComponents(), 0);
    // The index is kept even though there is no label to show it.
    EXPECT_EQ (f.getSwitchIndex(), 3);
}

TEST (FootswitchCtrl, TheBlinkPatternRepeatsEveryTwoSecondsAndOnlyASwitchThatIsOnShowsIt)
{
    ShippedSkin s;
    auto f = makeFootswitch (s);
    f->setToggleState (true, juce::dontSendNotification);
    f->setFlashing (true);
    EXPECT_TRUE (f->isTimerRunning());
    // Twenty steps of 100 ms make the two seconds of one round.
    EXPECT_EQ (f->getTimerInterval(), 100);
    // Steps 1..80: the first twenty, then each twenty from step 20 on.
    const auto steps = blinkSteps (*f, 80);
    // A round has three dark gaps of two steps, here at steps 3-4, 8-9 and 13-14. The first round
    // looks one step shorter because its opening phase is already there before step 1. Later
    // rounds begin at steps 20, 40 and 60 and show all three opening steps, so their gaps come at
    // 23-24, 28-29 and 33-34, and so on.
    EXPECT_EQ (steps.substr (0, 20), "11001110011100111111");
    // The values are string positions counted from 0, so 19 is step 20.
    for (size_t from : { 19u, 39u, 59u })
        EXPECT_EQ (steps.substr (from, 20), "11100111001110011111") << "from step " << from + 1;

    // The border alternates between the down and the normal style.
    const auto border = [&] { return pixel (*f, 64, 0).getARGB(); };
    // Runs on to the wanted phase instead of counting steps, and ends because a round contains
    // both phases.
    while (! f->getBlinkPhase())
        f->timerCallback();
    EXPECT_EQ (border(), juce::Colour (parseSkinColour ("vyxYellow")).getARGB());
    while (f->getBlinkPhase())
        f->timerCallback();
    EXPECT_EQ (border(), 0xff444444u);

    // A footswitch that is off keeps its normal border through the pattern.
    f->setToggleState (false, juce::dontSendNotification);
    // One full round, so the dark and the lit phases are both covered.
    for (int i = 0; i < 20; ++i)
    {
        f->timerCallback();
        ASSERT_EQ (border(), 0xff444444u) << "step " << i;
    }
    f->setFlashing (false);
    EXPECT_FALSE (f->isTimerRunning());
    // Restarting begins the pattern from its first step.
    f->setFlashing (true);
    // A fresh start gives 11001, whereas a later round opens with 11100.
    EXPECT_EQ (blinkSteps (*f, 5), "11001");
    f->setFlashing (false);
}

TEST (FootswitchCtrl, AStillSwitchThatIsOnDrawsTheDownBorder)
{
    ShippedSkin s;
    auto f = makeFootswitch (s);
    EXPECT_EQ (pixel (*f, 64, 0).getARGB(), 0xff444444u);
    f->setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (pixel (*f, 64, 0).getARGB(), juce::Colour (parseSkinColour ("vyxYellow")).getARGB());
    // The second row tells the widths apart: the down border is 2 wide, the normal one 1.
    EXPECT_EQ (pixel (*f, 64, 1).getARGB(), juce::Colour (parseSkinColour ("vyxYellow")).getARGB());
}

TEST (FootswitchCtrl, DropsReportTheModeOfTheModifierKeysAndNeverOntoTheDraggedSwitch)
{
    ShippedSkin s;
    auto source = makeFootswitch (s);
    auto target = makeFootswitch (s);
    RecordingListener listener;
    source->setDragListener (&listener);
    target->setDragListener (&listener);

    // The description identifies the kind of drag. A target refuses a different description as
    // well as a drag that started on itself.
    const FootswitchCtrl::SourceDetails fromSource (juce::var (FootswitchCtrl::dragDescription), source.get(), { 5, 5 });
    EXPECT_TRUE (target->isInterestedInDragSource (fromSource));
    EXPECT_FALSE (source->isInterestedInDragSource (fromSource));
    EXPECT_FALSE (target->isInterestedInDragSource ({ juce::var ("PERFORM_TO_PERFORM"), source.get(), { 5, 5 } }));

    // Control moves and shift copies. Both together cancel out to a swap, which is also the result
    // for no key and for alt.
    const struct { int mods; int mode; } cases[] = {
        { 0, FootswitchCtrl::dropSwap },
        { juce::ModifierKeys::ctrlModifier, FootswitchCtrl::dropMove },
        { juce::ModifierKeys::shiftModifier, FootswitchCtrl::dropCopy },
        { juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, FootswitchCtrl::dropSwap },
        { juce::ModifierKeys::altModifier, FootswitchCtrl::dropSwap },
    };
    // The modifiers are global to the process, so they are put back after the loop to keep later
    // tests from seeing a held key.
    const auto saved = juce::ModifierKeys::currentModifiers;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mods);
        EXPECT_EQ (FootswitchCtrl::dropModeFor (juce::ModifierKeys (c.mods)), c.mode);
        listener.drops.clear();
        // The left button is included because it can still count as held during a drop, and it
        // must not change the mode.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (c.mods | juce::ModifierKeys::leftButtonModifier);
        target->itemDropped (fromSource);
        ASSERT_EQ (listener.drops.size(), 1u);
        EXPECT_EQ (listener.drops[0].source, source.get());
        EXPECT_EQ (listener.drops[0].target, target.get());
        EXPECT_EQ (listener.drops[0].mode, c.mode);

        // Onto itself: nothing.
        listener.drops.clear();
        source->itemDropped (fromSource);
        EXPECT_TRUE (listener.drops.empty());
    }
    juce::ModifierKeys::currentModifiers = saved;

    // A drag over the target lights its over border; leaving puts it back.
    target->itemDragEnter (fromSource);
    EXPECT_EQ (target->getState(), juce::Button::buttonOver);
    // Row 1 is white because the over border is 2 wide. With the normal border of 1 it would show
    // the fill.
    EXPECT_EQ (pixel (*target, 64, 1).getARGB(), 0xffffffffu);
    target->itemDragExit (fromSource);
    EXPECT_EQ (target->getState(), juce::Button::buttonNormal);

    // Without a listener a drop is ignored.
    target->setDragListener (nullptr);
    listener.drops.clear();
    target->itemDropped (fromSource);
    EXPECT_TRUE (listener.drops.empty());
}

TEST (FootswitchCtrl, TheRingIsACopyReplacedOnlyByAnotherNameAndDrawnAtTheWidgetsAlpha)
{
    ShippedSkin s;
    auto f = makeFootswitch (s);
    juce::DrawableRectangle white;
    white.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 10, 10)));
    white.setFill (juce::Colours::white);
    juce::DrawableRectangle red;
    red.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 10, 10)));
    red.setFill (juce::Colours::red);

    f->setRingImage ("ring_white", nullptr);
    // A call without an image must not store the name, or the next call with that name would be
    // taken for a repeat and the ring would stay empty.
    EXPECT_TRUE (f->getRingImageName().isEmpty());
    f->setRingImage ("ring_white", &white);
    // A point of the LCD ring outside the number's text.
    const juce::Point<int> inRing (54, 57);
    EXPECT_EQ (pixel (*f, inRing.x, inRing.y).getARGB(), 0xffffffffu);
    // The name alone decides: the same name with another image keeps the white ring, and a new
    // name brings the red one.
    f->setRingImage ("ring_white", &red);
    EXPECT_EQ (pixel (*f, inRing.x, inRing.y).getARGB(), 0xffffffffu);
    f->setRingImage ("ring_red", &red);
    EXPECT_EQ (pixel (*f, inRing.x, inRing.y).getARGB(), 0xffff0000u);

    // Dimmed: the ring is drawn at the widget's own alpha over the fill.
    f->setAlpha (84.0f / 255.0f);
    const auto dimmed = pixel (*f, inRing.x, inRing.y);
    // With alpha 84 of 255, red is 20 + 235 * 84 / 255 = 97 and green is 20 * 171 / 255 = 13. The
    // fill counts at full strength and just the ring is dimmed, with 3 allowed for rounding.
    EXPECT_NEAR (dimmed.getRed(), 0x14 + (255 - 0x14) * 84 / 255, 3);
    EXPECT_NEAR (dimmed.getGreen(), 0x14 * (255 - 84) / 255, 3);

    // In the function view the ring moves to its own bounds.
    f->setAlpha (1.0f);
    f->setLcdMode (false);
    // Two pixels in from the corner of the function ring at (7, 24), just as inRing is from the
    // LCD ring's corner. The old place must show the fill again.
    EXPECT_EQ (pixel (*f, 9, 26).getARGB(), 0xffff0000u);
    EXPECT_EQ (pixel (*f, inRing.x, inRing.y).getARGB(), 0xff141414u);
}
