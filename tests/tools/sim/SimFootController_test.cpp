// The unit's foot controller: blocks 199 and 200 and the controllers' settings of block 1.
#include "SimTestSupport.h"

#include "sim/SimFootController.h"

#include "device/link/framing/TrevCommandCodec.h"
#include "device/state/manager/TQ5KpFunctionCatalogue.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

#include <cstring>

using sim::SimFootController;

namespace
{
struct FootControllerFixture : ::testing::Test
{
    FootControllerFixture() { codec.setModel (17); }

    TrevCommand exchange (int block, int parameter, juce::uint32 number, juce::uint32 value)
    {
        juce::MidiMessage m;
        codec.buildCommand (m, (juce::uint32) block, (juce::uint32) parameter, number, value);
        const auto replies = unit.request (m);
        EXPECT_EQ (replies.size(), 1u);
        TrevCommand r;
        if (replies.empty() || ! parseCommandMessage (replies[0], r))
            r.status = 0xFFFF;
        return r;
    }

    /** Command 9 with the value as a float, as the editors set these; the status. */
    int set (int block, int parameter, float value)
    {
        return (int) exchange (block, parameter, TREV_SET_PARAM_VALUE, trevValueFromFloat (value)).status;
    }

    /** The display text of command 26, every character of the payload kept. */
    juce::String text (int block, int parameter)
    {
        const auto r = exchange (block, parameter, TREV_GET_PARAM_TEXT, 0);
        EXPECT_EQ (r.status, 0u) << block << "/" << parameter;
        return juce::String (reinterpret_cast<const char*> (r.payload), (size_t) juce::jlimit (0, 32, (int) r.length));
    }

    /** Command 27's value, read as the editors read these: low 16 bits, sign-extended. */
    int value (int block, int parameter)
    {
        const auto r = exchange (block, parameter, TREV_GET_PARAM_VALUE, 0);
        EXPECT_EQ (r.status, 0u) << block << "/" << parameter;
        return (int) (juce::int16) (r.value & 0xFFFF);
    }

    /** The value names of a parameter: its definition (28), then each name (31). */
    juce::StringArray names (int block, int parameter)
    {
        juce::MidiMessage m;
        codec.buildGetParameterStrings (m, (juce::uint32) block, (juce::uint32) parameter);
        juce::uint32 b = 0, p = 0;
        juce::MemoryBlock payload;
        const auto replies = unit.request (m);
        if (replies.size() != 1 || codec.parseBlockParamPayloadReply (replies[0], b, p, payload) != 0 || payload.getSize() != 32)
        {
            ADD_FAILURE() << "no definition of " << block << "/" << parameter;
            return {};
        }
        float minimum = 0, maximum = 0;
        juce::int32 named = 0;
        std::memcpy (&minimum, static_cast<const char*> (payload.getData()) + 8, 4);
        std::memcpy (&maximum, static_cast<const char*> (payload.getData()) + 12, 4);
        std::memcpy (&named, static_cast<const char*> (payload.getData()) + 24, 4);
        juce::StringArray out;
        if (named == 0)
            return out;
        for (int i = (int) minimum; i <= (int) maximum; ++i)
        {
            codec.buildGetBlockString (m, (juce::uint32) block, (juce::uint32) parameter, (juce::uint32) i);
            juce::String name;
            const auto reply = unit.request (m);
            EXPECT_EQ (reply.size(), 1u);
            if (reply.empty() || codec.parseIdNameReply (reply[0], b, p, name) != 0)
                ADD_FAILURE() << "no name " << i << " of " << block << "/" << parameter;
            out.add (name);
        }
        return out;
    }

    juce::uint32 counter (int block)
    {
        const auto r = exchange (block, 0, 131, 0);
        EXPECT_EQ (r.status, 0u);
        return r.value;
    }

    /** Sets a text run one character a parameter, as the editors write names. */
    void setText (int block, int firstId, int length, const juce::String& t)
    {
        for (int i = 0; i < length; ++i)
            ASSERT_EQ (set (block, firstId + i, i < t.length() ? (float) (int) t[i] : 0.0f), 0) << firstId + i;
    }

    static juce::StringArray toArray (const std::vector<juce::String>& v)
    {
        juce::StringArray a;
        for (const auto& s : v)
            a.add (s);
        return a;
    }

    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
};

constexpr int fc = ID_FOOTCONTROLLER, pkp = ID_PRESET_KP;
} // namespace

TEST_F (FootControllerFixture, ThirtyTwoNameSetsReadBackAsOneQuery)
{
    const int name9 = 1944 + 32 * 8;
    const juce::String full = "Master Layout Menu: do not edit!";   // 32 characters
    ASSERT_EQ (full.length(), 32);
    unit.clearRequestLog();
    setText (fc, name9, 32, full);
    EXPECT_EQ (unit.countRequests (0x01, TREV_SET_PARAM_VALUE), 32);
    EXPECT_EQ (text (fc, name9), full);
    EXPECT_EQ (unit.countRequests (0x01, TREV_GET_PARAM_TEXT), 1);

    struct Case
    {
        int block, firstId, length;
        juce::String written, readBack;
    };
    const Case cases[] {
        { fc, 1944, 32, "Clean", "Clean" },                                   // layout 1's name, 0 after its end
        { fc, 1944 + 32 * 4, 32, "Thirty-one characters, then one", "Thirty-one characters, then one" },
        { fc, 2241 + 11 * 107, 11, "Lead Boost!", "Lead Boost!" },           // tap custom text of layout 9 switch 12
        { fc, 3429, 11, "Hold", "Hold" },                                     // hold custom text of layout 1 switch 1
        { pkp, 432 + 11 * 23, 11, "PP 24 tap", "PP 24 tap" },                 // per-preset switch 24
        { pkp, 696 + 11 * 9, 11, "PP10 hold", "PP10 hold" },
    };
    for (const auto& c : cases)
    {
        juce::String w = c.written;
        for (int i = 0; i < c.length; ++i)
            ASSERT_EQ (set (c.block, c.firstId + i, i < w.length() ? (float) (int) w[i] : 0.0f), 0);
        EXPECT_EQ (text (c.block, c.firstId), c.readBack) << c.firstId;
    }
    // A run ends at its first 0.
    setText (fc, 1944 + 32, 32, "Abcd");
    ASSERT_EQ (set (fc, 1944 + 32 + 2, 0.0f), 0);
    EXPECT_EQ (text (fc, 1944 + 32), "Ab");
    // Another id of a run shows its own value, the character code.
    EXPECT_EQ (text (fc, 1944 + 1), juce::String ((int) 'l'));
    // So does a run typed at the unit.
    unit.frontPanelSetKpText (fc, 1944 + 32 * 2, "Typed at the unit");
    EXPECT_EQ (text (fc, 1944 + 32 * 2), "Typed at the unit");
}

TEST_F (FootControllerFixture, CategoryAndFunctionNamesAgreeWithTheNewestCatalogue)
{
    int catalogueCategories = 0;
    while (lookupKpFunctionTable (KpFunctionGeneration::from5_04, catalogueCategories) != nullptr)
        ++catalogueCategories;
    ASSERT_EQ (catalogueCategories, 14);

    // 28 on the first tap and hold category of each block gives the 14 names.
    const auto categories = toArray (SimFootController::categoryNames (true));
    EXPECT_EQ (categories.size(), catalogueCategories);
    for (const auto& [block, id] : { std::pair { fc, 0 }, { fc, 972 }, { pkp, 0 }, { pkp, 216 } })
        EXPECT_EQ (names (block, id), categories) << block << "/" << id;

    // A function id names the functions of its switch's category.
    const int f = 12 * 4 + 7;   // layout 5, switch 8
    for (int c = 0; c < catalogueCategories; ++c)
    {
        const auto* table = lookupKpFunctionTable (KpFunctionGeneration::from5_04, c);
        ASSERT_EQ (set (fc, f, (float) c), 0);
        EXPECT_EQ (text (fc, f), categories[c]);
        EXPECT_EQ (names (fc, 108 + f), table->functionNames) << "category " << c;
        const int last = table->functionNames.size() - 1;
        ASSERT_EQ (set (fc, 108 + f, (float) last), 0);
        EXPECT_EQ (text (fc, 108 + f), table->functionNames[last]) << "category " << c;
    }

    // The looper's names, on a tap of block 199 and a hold of block 200.
    const juce::StringArray looper { "Record", "Play/Stop", "Reverse", "Once", "Undo/Erase", "Half Speed" };
    ASSERT_EQ (set (fc, 972 + 3, 8.0f), 0);
    EXPECT_EQ (names (fc, 1080 + 3), looper);
    ASSERT_EQ (set (pkp, 216 + 17, 8.0f), 0);
    EXPECT_EQ (names (pkp, 240 + 17), looper);
    // A function the category lacks is refused.
    unit.expectRefusals();
    EXPECT_NE (set (pkp, 240 + 17, 6.0f), 0);
}

TEST_F (FootControllerFixture, SetListSongAndSectionCategoriesCameWith504)
{
    unit.expectRefusals();   // it chooses a category the firmware lacks
    unit.setFirmware (5, 3);
    const auto older = names (fc, 0);
    EXPECT_EQ (older.size(), 11);
    EXPECT_EQ (older, toArray (SimFootController::categoryNames (false)));
    for (int c = 0; c < 11; ++c)
        EXPECT_NE (lookupKpFunctionTable (KpFunctionGeneration::from5_02, c), nullptr) << c;
    EXPECT_EQ (lookupKpFunctionTable (KpFunctionGeneration::from5_02, 11), nullptr);
    EXPECT_NE (set (fc, 0, 11.0f), 0);
    unit.setFirmware (5, 4);
    EXPECT_EQ (set (fc, 0, 11.0f), 0);
    EXPECT_EQ (text (fc, 0), "Setlist");
}

TEST_F (FootControllerFixture, DisplayTextsFollowTheLayoutTheEditorNames)
{
    struct Side
    {
        int category, function, display;
        juce::String custom;
    };
    struct Case
    {
        const char* what;
        int layout, footswitch;
        Side tap, hold;
        const char* shown;   // 22 characters: tap, then hold
    };
    const Case cases[] {
        { "names, one exactly 11 long", 0, 0, { 2, 0, 0, "" }, { 8, 1, 0, "" }, "Select by #Play/Stop  " },
        { "custom tap, long hold name cut", 3, 5, { 4, 1, 1, "Lead" }, { 4, 3, 0, "" }, "Lead       Chan Inc / " },
        { "custom texts of 11, custom hold", 8, 11, { 5, 0, 1, "ABCDEFGHIJK" }, { 0, 0, 1, "Hold text" },
          "ABCDEFGHIJKHold text  " },
        { "an empty custom text and no function", 6, 2, { 3, 1, 1, "" }, { 0, 0, 0, "" }, "           None       " },
    };
    for (const auto& c : cases)
    {
        const int f = 12 * c.layout + c.footswitch;
        for (const bool hold : { false, true })
        {
            const auto& s = hold ? c.hold : c.tap;
            const int base = hold ? 972 : 0;
            ASSERT_EQ (set (fc, base + f, (float) s.category), 0) << c.what;
            ASSERT_EQ (set (fc, base + 108 + f, (float) s.function), 0) << c.what;
            ASSERT_EQ (set (fc, base + 216 + f, (float) s.display), 0) << c.what;
            setText (fc, (hold ? 3429 : 2241) + 11 * f, 11, s.custom);
        }
    }
    for (const auto& c : cases)
    {
        ASSERT_EQ (set (fc, 5602, (float) c.layout), 0);
        EXPECT_EQ (text (fc, 5603 + c.footswitch), juce::String (c.shown)) << c.what;
    }
    // The texts are those of the layout 5602 names, not of the same switch elsewhere.
    ASSERT_EQ (set (fc, 5602, 1.0f), 0);
    EXPECT_EQ (text (fc, 5603 + 5), "None       None       ");
    ASSERT_EQ (set (fc, 5602, 3.0f), 0);
    EXPECT_EQ (text (fc, 5603 + 5), "Lead       Chan Inc / ");
}

TEST_F (FootControllerFixture, APresetChangeSwapsBlock200AndASaveKeepsIt)
{
    const int overrideOf17 = 960 + 17;
    // A preset never stored: categories 0 and no overrides.
    EXPECT_EQ (value (pkp, 3), 0);
    EXPECT_EQ (value (pkp, overrideOf17), -1);

    ASSERT_EQ (set (pkp, 3, 4.0f), 0);
    ASSERT_EQ (set (pkp, overrideOf17, 7.0f), 0);
    ASSERT_EQ (set (fc, 4618, 5.0f), 0);   // a layout's ring colour: not the preset's
    EXPECT_TRUE (unit.isEdited());
    juce::MidiMessage m;
    codec.buildSavePreset (m, 0);
    ASSERT_EQ (unit.request (m).size(), 1u);

    codec.buildChangePreset (m, 1);
    ASSERT_EQ (unit.request (m).size(), 1u);
    EXPECT_EQ (value (pkp, 3), 0);
    EXPECT_EQ (value (pkp, overrideOf17), -1);
    EXPECT_EQ (value (fc, 4618), 5);
    ASSERT_EQ (set (pkp, overrideOf17, 2.0f), 0);   // edited, not saved

    codec.buildChangePreset (m, 0);
    ASSERT_EQ (unit.request (m).size(), 1u);
    EXPECT_EQ (value (pkp, 3), 4);
    EXPECT_EQ (value (pkp, overrideOf17), 7);
    EXPECT_EQ (text (pkp, 3), "Effect");

    codec.buildChangePreset (m, 1);
    ASSERT_EQ (unit.request (m).size(), 1u);
    EXPECT_EQ (value (pkp, overrideOf17), -1);   // the unsaved edit went with the change
}

TEST_F (FootControllerFixture, TheControllersSettingsNameTheirValues)
{
    juce::StringArray layouts { "--" }, views { "--" };
    for (int i = 1; i <= 9; ++i)
        layouts.add ("Layout " + juce::String (i));
    for (int i = 1; i <= 4; ++i)
        views.add ("View " + juce::String (i));
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_EQ (names (fc, 2237 + n), layouts) << n;
        EXPECT_EQ (names (ID_GLOBAL, 3602 + n), layouts) << n;
        EXPECT_EQ (names (fc, 5640 + n), views) << n;
        EXPECT_EQ (names (ID_GLOBAL, 3606 + n).size(), 5) << n;
    }
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ (names (ID_GLOBAL, 8686 + n), views) << n;
    ASSERT_EQ (set (fc, 2237, 4.0f), 0);
    EXPECT_EQ (text (fc, 2237), "Layout 4");
    ASSERT_EQ (set (fc, 5641, 2.0f), 0);
    EXPECT_EQ (text (fc, 5641), "View 2");

    // Three controllers keep a count of the switches they show: 3, 6, 9 or 12.
    for (int n = 0; n < 3; ++n)
    {
        EXPECT_EQ (value (fc, 4726 + n), 3) << n;
        ASSERT_EQ (set (fc, 4726 + n, 12.0f), 0);
        EXPECT_EQ (value (fc, 4726 + n), 12) << n;
    }
}

TEST_F (FootControllerFixture, IdsTheMapLeavesFreeAndWhatTheUnitReportsAreRefused)
{
    unit.expectRefusals();   // every request here is one a unit refuses
    struct Case
    {
        int block, parameter;
        juce::uint32 command;
        float value;
        const char* why;
    };
    const Case cases[] {
        { fc, 4729, TREV_GET_PARAM_VALUE, 0.0f, "no fourth show count" },
        { fc, 5598, TREV_GET_PARAM_VALUE, 0.0f, "after the versions" },
        { fc, 5615, TREV_GET_PARAM_TEXT, 0.0f, "after the display texts" },
        { fc, 5054, TREV_SET_PARAM_VALUE, 1.0f, "between tap and hold links" },
        { pkp, 1068, TREV_GET_PARAM_VALUE, 0.0f, "between overrides and ring colours" },
        { pkp, 1165, TREV_SET_PARAM_VALUE, 1.0f, "after the tap links" },
        { fc, 5594, TREV_SET_PARAM_VALUE, 0x0305, "a controller's version" },
        { fc, 2236, TREV_SET_PARAM_VALUE, 2.0f, "the controller count" },
        { fc, 5603, TREV_SET_PARAM_VALUE, 0.0f, "a display text" },
        { fc, 4726, TREV_SET_PARAM_VALUE, 5.0f, "a show count of 5" },
        { fc, 0, TREV_SET_PARAM_VALUE, 14.0f, "category 14" },
        { fc, 216, TREV_SET_PARAM_VALUE, 2.0f, "a third display choice" },
    };
    for (const auto& c : cases)
    {
        const auto r = exchange (c.block, c.parameter, c.command, trevValueFromFloat (c.value));
        EXPECT_NE (r.status, 0u) << c.why;
        EXPECT_TRUE (unit.getRequestLog().back().refused) << c.why;
        EXPECT_FALSE (unit.getRequestLog().back().byFaultKnob) << c.why;
    }
    // Past the map the blocks are plain stores as before.
    EXPECT_EQ (set (fc, 6401, 9.0f), 0);
    EXPECT_EQ (set (pkp, 1501, 9.0f), 0);
}

TEST_F (FootControllerFixture, FrontPanelChangesMoveTheChangeCountersAndShowInTheValues)
{
    const auto before199 = counter (fc), before200 = counter (pkp);
    unit.frontPanelSetParameter (fc, 2238, 3.0f);            // controller 2 moved to layout 3
    unit.frontPanelSetParameter (pkp, 960 + 4, 11.0f);      // an override chosen at the unit
    EXPECT_GT (counter (fc), before199);
    EXPECT_GT (counter (pkp), before200);
    EXPECT_EQ (value (fc, 2238), 3);
    EXPECT_EQ (value (pkp, 964), 11);
    EXPECT_TRUE (unit.isEdited());   // block 200 is the preset's

    // EZ mode with its items; 2235 shows the switch as 2234 does.
    const auto beforeEz = counter (fc);
    unit.frontPanelSetEzMode (true, 1, 6, 2, 4);
    EXPECT_GT (counter (fc), beforeEz);
    struct Item
    {
        int id, expected;
    };
    for (const auto& item : { Item { 2232, 1 }, { 2233, 1 }, { 4617, 6 }, { 5644, 2 }, { 2234, 4 }, { 2235, 4 } })
        EXPECT_EQ (value (fc, item.id), item.expected) << item.id;
    EXPECT_EQ (text (fc, 2232), "On");
    // The editor leaves EZ mode as the unit's own switch would.
    ASSERT_EQ (set (fc, 2232, 0.0f), 0);
    EXPECT_EQ (value (fc, 2232), 0);

    // Controllers plugged in: their versions and their count.
    unit.setKpControllers ({ 0x0305, 0x4312 });
    EXPECT_EQ (value (fc, 2236), 2);
    EXPECT_EQ (value (fc, 5594), 0x0305);
    EXPECT_EQ (value (fc, 5595), 0x4312);
    EXPECT_EQ (value (fc, 5596), 0);
    EXPECT_EQ (value (fc, 5597), 0);
    unit.setKpControllers ({});
    EXPECT_EQ (value (fc, 2236), 0);
    EXPECT_EQ (value (fc, 5594), 0);
}

TEST_F (FootControllerFixture, FaultKnobsReachTheFootController)
{
    setText (fc, 1944, 32, "Knobs");
    unit.aimFaultsAt (0x01, TREV_GET_PARAM_TEXT);
    unit.failNextRequests (1, 14);
    const auto refused = exchange (fc, 1944, TREV_GET_PARAM_TEXT, 0);
    EXPECT_EQ (refused.status, 14u);
    EXPECT_TRUE (unit.getRequestLog().back().byFaultKnob);
    EXPECT_EQ (text (fc, 1944), "Knobs");

    unit.dropNextReplies (1);
    juce::MidiMessage m;
    codec.buildGetParameterText (m, fc, 5603);
    EXPECT_TRUE (unit.request (m).empty());
    EXPECT_TRUE (unit.getRequestLog().back().dropped);
}
