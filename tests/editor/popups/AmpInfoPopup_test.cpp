// The amp information popup: its lines from the amp blocks' values, the
// request cycle's conditions, and how it closes. Headless, on the embedded
// skin, with a fake unit and the manual clock.
#include "editor/popups/AmpInfoPopup.h"

#include "settings/TrevGlobalConfiguration.h"
#include "editor/popups/AmpInfoDevice.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// Runs an AmpInfoPopup over a unit, a three-name model list and a clock that the tests control,
// and checks its line texts, layout and visibility. FakeAmpUnit answers from plain fields, which a
// test sets before the call that reads them. Lines are filled either by handing values to
// handleBlockValues or by poll(), which runs the popup's own cycle. The tests that poll leave both
// amps unplaced, so the cycle can finish without a unit to answer it. Rig ties the parts together
// and reads the lines back.
struct FakeAmpUnit : AmpInfoDevice
{
    bool statusValid = true;
    // Block 58 fills the lines of amp 0 and block 59 those of amp 1.
    std::set<int> placed { 58, 59 };
    int channels = 4;
    bool secondAmp = true;
    mutable int stateReads = 0;

    bool hasValidStatus() const override { return statusValid; }
    int findGridPosition (int id) const override { return placed.count (id) != 0 ? (id == 58 ? 5 : 9) : -1; }
    bool getBlockState (int id, BlockState& out) const override
    {
        // Counted before the placement check, so refused reads count too; the field is mutable
        // because this method is const.
        ++stateReads;
        if (placed.count (id) == 0)
            return false;
        // Clearing first leaves zero in whatever is not written below, so only the id and the
        // channel count carry information.
        out.clear();
        out.writeInt32 (0, id);
        out.writeInt32 (24, channels);
        return true;
    }
    bool getDeviceInfo (DeviceInfo& out) const override
    {
        out.model = 17;
        return true;
    }
    bool hasSecondAmp() const override { return secondAmp; }
};

struct Rig
{
    Rig()
    {
        const platform::ScriptedAlertService quietAlerts;
        // The archive owns the stream and deletes it, while the stream reads the embedded skin
        // data in place without a copy.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        // The result is kept in a field because a constructor cannot use the ASSERT macros; a test
        // that depends on the skin asserts it.
        skinLoaded = loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
        // The order of adding sets the index: 0 is Clean, 1 is Crunch and 2 is Lead. The expected
        // lines in the tests rest on this.
        auto amp = effects.findOrAddEffectDefinition (10)->findOrAddParameter (6);
        for (auto* name : { "Clean", "Crunch", "Lead" })
            amp->appendValueString (name);
        settings.globalRefreshRate = 1;
        // Must follow the refresh rate, from which the intervals are worked out.
        settings.computePollIntervals();
        AmpInfoPopup::Services s;
        s.comm.effectManager = &effects;
        s.skinManager = &skin;
        s.settings = &settings;
        s.device = &unit;
        popup = std::make_unique<AmpInfoPopup> (s);
        popup->refreshDeviceInfo();
    }

    juce::StringArray lines (int amp) const
    {
        juce::StringArray out;
        for (int i = 0; i < AmpInfoPopup::linesPerAmp; ++i)
            out.add (popup->getLine (amp, i).getText());
        return out;
    }

    /** Values of four channels of ten, with the amp model of each channel. */
    static juce::Array<juce::int32> valuesWithModels (std::initializer_list<int> models)
    {
        // The values lie channel after channel, so the model of channel c is at index 10 * c + 6.
        // For { 2, 0, 1 } that puts 2 at 6, 0 at 16 and 1 at 26. The other cells hold 1000 and up,
        // far outside the three names, so reading a wrong cell shows as an empty line instead of a
        // plausible name.
        juce::Array<juce::int32> v;
        for (int m : models)
            for (int p = 0; p < 10; ++p)
                v.add (p == 6 ? m : 1000 + p);
        return v;
    }

    platform::ManualClock clock;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    bool skinLoaded = false;
    TQ5EffectManager effects;
    TrevGlobalConfiguration settings { "", "", "" };
    FakeAmpUnit unit;
    // Declared last so that it is destroyed first, while the skin, settings, effects and unit it
    // was given pointers to still exist.
    std::unique_ptr<AmpInfoPopup> popup;
};

TEST (AmpInfoPopup, SkinPlacesThePopupAndItsTwoColumnsOfLines)
{
    Rig rig;
    ASSERT_TRUE (rig.skinLoaded);
    EXPECT_EQ (rig.popup->getBounds(), juce::Rectangle<int> (452, 140, 533, 100));
    // A raised panel of our dark look, its lines in light text.
    EXPECT_EQ (rig.popup->getBackgroundColour(), juce::Colour (0xff303136));
    EXPECT_EQ (rig.popup->getLine (0, 0).findColour (juce::Label::textColourId), juce::Colour (0xffe8e8ea));
    EXPECT_EQ (rig.popup->getLine (0, 2).getBounds(), juce::Rectangle<int> (23, 50, 266 - 23, 25));
    const auto right = rig.popup->getLine (1, 3).getBounds();
    EXPECT_EQ (right.getX(), 278);
    EXPECT_EQ (right.getY(), 75);
    // The right column has to reach at least the popup's right edge, its width being 533.
    EXPECT_GE (right.getRight(), 533);
    EXPECT_FLOAT_EQ (rig.popup->getLine (0, 0).getFont().getHeight(), 16.0f);
    EXPECT_EQ (rig.popup->getDeviceInfo().model, 17u);
}

TEST (AmpInfoPopup, LinesFromTheValuesOfEachChannel)
{
    struct Case
    {
        const char* what;
        juce::uint16 block;
        juce::Array<juce::int32> values;
        bool withDefinition;
        juce::StringArray lines;
    };
    const Case cases[] = {
        { "models of all four channels", 58, Rig::valuesWithModels ({ 1, 0, 2, 1 }), true,
          { "Amp 1: (A) Crunch", "Amp 1: (B) Clean", "Amp 1: (C) Lead", "Amp 1: (D) Crunch" } },
        { "an index outside the list or negative is an empty line", 59, Rig::valuesWithModels ({ 3, -1, 0, 99 }), true,
          { "", "", "Amp 2: (C) Clean", "" } },
        { "no amp-model definition: empty lines", 58, Rig::valuesWithModels ({ 0, 1, 2, 0 }), false,
          { "", "", "", "" } },
        { "no values: every line Not Used", 58, {}, true,
          { "Amp 1: Not Used", "Amp 1: Not Used", "Amp 1: Not Used", "Amp 1: Not Used" } },
    };
    for (const auto& c : cases)
    {
        // A new rig for each case starts with blank lines, which the check on the other amp below
        // depends on.
        Rig rig;
        if (! c.withDefinition)
        {
            rig.effects.clearDefinitions();
            // The rig's constructor has already refreshed once with the definitions in place, so
            // the popup is refreshed again after they are cleared.
            rig.popup->refreshDeviceInfo();
        }
        rig.popup->handleBlockValues (c.block, c.values);
        EXPECT_EQ (rig.lines (c.block == 58 ? 0 : 1), c.lines) << c.what;
        EXPECT_EQ (rig.lines (c.block == 58 ? 1 : 0), juce::StringArray ({ "", "", "", "" })) << c.what;
    }

    // A block of three channels: the fourth line is Not Used; another block changes nothing.
    Rig rig;
    rig.unit.channels = 3;
    // Count and list agree: 30 values over 3 channels are ten for each, as with four channels.
    rig.popup->handleBlockValues (58, Rig::valuesWithModels ({ 2, 0, 1 }));
    EXPECT_EQ (rig.lines (0), juce::StringArray ({ "Amp 1: (A) Lead", "Amp 1: (B) Clean", "Amp 1: (C) Crunch", "Amp 1: Not Used" }));
    // Block 66 is neither amp. Its models are all 1, so if it were taken for amp 0 the first line
    // would turn from Lead to Crunch.
    rig.popup->handleBlockValues (66, Rig::valuesWithModels ({ 1, 1, 1, 1 }));
    EXPECT_EQ (rig.lines (0)[0], "Amp 1: (A) Lead");
}

TEST (AmpInfoPopup, RequestCycleRunsOnlyWhenShownOncePerPeriodWithAValidStatus)
{
    Rig rig;
    rig.unit.placed = {};   // both amps unplaced: the cycle fills Not Used without a request
    const juce::StringArray notUsed1 { "Amp 1: Not Used", "Amp 1: Not Used", "Amp 1: Not Used", "Amp 1: Not Used" };

    rig.clock.advance (500);
    rig.popup->poll();   // hidden
    EXPECT_EQ (rig.lines (0)[0], "");

    rig.popup->setVisible (true);
    rig.unit.statusValid = false;
    rig.popup->poll();
    EXPECT_EQ (rig.lines (0)[0], "");

    // The clock has not moved since the poll with the invalid status, so a status that turns valid
    // does not by itself bring the cycle forward.
    rig.unit.statusValid = true;
    rig.popup->poll();   // the last cycle was this period: wait
    EXPECT_EQ (rig.lines (0)[0], "");
    rig.clock.advance (101);
    rig.popup->poll();
    EXPECT_EQ (rig.lines (0), notUsed1);
    EXPECT_EQ (rig.lines (1)[0], "Amp 2: Not Used");

    // Without a second amp, its lines keep their last texts.
    Rig single;
    single.unit.placed = {};
    single.unit.secondAmp = false;
    // The constructor read the device while it still had a second amp, so the popup must be told
    // to read it again.
    single.popup->refreshDeviceInfo();
    // A marker text tells lines left alone from lines that were cleared or set to Not Used.
    single.popup->getLine (1, 0).setText ("earlier", juce::dontSendNotification);
    single.popup->setVisible (true);
    single.clock.advance (500);
    single.popup->poll();
    EXPECT_EQ (single.lines (0), notUsed1);
    EXPECT_EQ (single.lines (1)[0], "earlier");

    // A period of 0 means no cycle at all.
    Rig off;
    off.unit.placed = {};
    // The popup is shown and 500 ms pass, so only the zero period can hold the cycle back. Zero
    // has to be a case of its own, because taken as a plain interval it would be over at every
    // poll.
    off.settings.clearPollIntervals();
    off.popup->setVisible (true);
    off.clock.advance (500);
    off.popup->poll();
    EXPECT_EQ (off.lines (0)[0], "");
}

TEST (AmpInfoPopup, ClosesOnClicksElsewhereButNotOnTheLauncherNorRightAfterShowing)
{
    Rig rig;
    // Declared after the rig, so the window goes first and merely detaches the popup, which the
    // rig owns.
    juce::Component window, launcher, other;
    window.setBounds (0, 0, 1200, 600);
    // The popup knows its launcher by component name, so the name is all that sets it apart from
    // the other component here.
    launcher.setName (AmpInfoPopup::launcherName);
    launcher.setBounds (10, 10, 40, 20);
    other.setBounds (100, 10, 40, 20);
    window.addAndMakeVisible (launcher);
    window.addAndMakeVisible (other);
    rig.popup->setVisible (false);
    window.addChildComponent (*rig.popup);

    rig.popup->setVisible (true);
    rig.clock.advance (5);
    rig.popup->mouseDown (widgettest::mouseEventAt (other, { 5, 5 }));
    EXPECT_TRUE (rig.popup->isVisible()) << "within 10 ms of being shown";

    rig.clock.advance (20);
    // Now 25 ms after showing, the 10 ms of grace are over and only the launcher's name keeps the
    // popup open. The same press on the other component closes it next.
    rig.popup->mouseDown (widgettest::mouseEventAt (launcher, { 5, 5 }));
    EXPECT_TRUE (rig.popup->isVisible()) << "the launcher toggles it itself";

    rig.popup->mouseDown (widgettest::mouseEventAt (other, { 5, 5 }));
    EXPECT_FALSE (rig.popup->isVisible());

    // A launcher click toggles it both ways; the popup lets that click pass.
    rig.popup->toggleShown();
    EXPECT_TRUE (rig.popup->isVisible());
    rig.clock.advance (20);
    // One click brings the press first and the toggle second. If the press closed the popup, the
    // toggle would show it again and the click could never close it.
    rig.popup->mouseDown (widgettest::mouseEventAt (launcher, { 5, 5 }));
    rig.popup->toggleShown();
    EXPECT_FALSE (rig.popup->isVisible());

    rig.popup->setVisible (true);
    EXPECT_FALSE (rig.popup->keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (rig.popup->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (rig.popup->isVisible());
}
} // namespace
