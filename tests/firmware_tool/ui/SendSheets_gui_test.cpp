// The sheets that ask where a file goes, run modally over a host on screen
// by the descriptor's own prepareSend; a script plays the user.
#include "ToolSkinFixture.h"

#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/TQ5DeviceViews.h"
#include "firmware_tool/ui/vqSheet.h"
#include "platform/AlertService.h"
#include "sim/SimCodec.h"
#include "support/MessageLoop.h"

#include <deque>

namespace
{
using Step = std::function<void (vqSheet&)>;

/** Plays one step on each sheet that runs modally, in order; a sheet left
    waiting past the budget is cancelled and the test fails. */
struct SheetScript : juce::Timer
{
    // The clock starts here and is not reset between steps, so the budget covers the whole script
    // and not one sheet.
    explicit SheetScript (std::deque<Step> s) : steps (std::move (s)), started (juce::Time::getMillisecondCounter())
    {
        // prepareSend blocks in a modal loop, and that loop delivers timer callbacks, which is how
        // a step gets to run while the call has not returned. Ticks that arrive before the first
        // sheet is up find nothing modal and do nothing.
        startTimer (5);
    }
    // Stopping here, while the steps still exist, keeps a late tick from reaching a half-destroyed
    // script.
    ~SheetScript() override { stopTimer(); }

    void timerCallback() override
    {
        // The cast gives null both when nothing is modal and when the modal component is not a
        // vqSheet; either way the step stays queued for a later tick.
        auto* sheet = dynamic_cast<vqSheet*> (juce::Component::getCurrentlyModalComponent());
        if (sheet == nullptr)
            return;
        // The unsigned subtraction gives the right elapsed time even if the millisecond counter
        // wraps past zero in between.
        if (steps.empty() || juce::Time::getMillisecondCounter() - started > (juce::uint32) testsupport::waitBudgetMs())
        {
            ADD_FAILURE() << "a sheet ran with no step left to play";
            // Ending the modal run lets the blocked prepareSend return, so the test reports a
            // failure and does not hang.
            sheet->exitModalState (0);
            return;
        }
        // The step leaves the queue before it runs, so a tick that arrives while it is still at
        // work would take the next step and not replay this one.
        auto step = std::move (steps.front());
        steps.pop_front();
        step (*sheet);
    }

    std::deque<Step> steps;
    juce::uint32 started;
};

// The key goes straight to the sheet's handler, so the result does not depend on which window the
// desktop has given the keyboard focus.
void press (vqSheet& sheet, int key)
{
    sheet.keyPressed (juce::KeyPress (key));
}
const Step send = [] (vqSheet& s) { press (s, juce::KeyPress::returnKey); };
const Step cancel = [] (vqSheet& s) { press (s, juce::KeyPress::escapeKey); };

/** The texts of the sheet's sections of one kind. */
juce::StringArray textsOf (const vqSheet& sheet, SheetSectionKind kind)
{
    // Texts keep the sheet's order. Comparing the result with a one-string array therefore also
    // proves that the sheet has exactly one section of that kind.
    juce::StringArray out;
    for (const auto& s : sheet.getSections())
        if (s.kind == kind)
            out.add (s.text);
    return out;
}

// Returns the components of the index-th control row, counted from 0 with sections of other kinds
// skipped. An index past the last row gives an empty array, which the bank test uses to show that
// no chooser is offered.
juce::Array<juce::Component*> row (const vqSheet& sheet, int index)
{
    // n advances on control rows alone, because && skips the increment for other kinds. With a
    // heading, a row, a paragraph and a row, index 1 picks the fourth section.
    int n = 0;
    for (const auto& s : sheet.getSections())
        if (s.kind == SheetSectionKind::ControlRow && n++ == index)
            return s.components;
    return {};
}

// Fetches a control by its row and its place in the row, as the type the test expects there. Both
// must name a control that exists, since callers use the reference at once.
template <typename T>
T& at (const vqSheet& sheet, int rowIndex, int index)
{
    auto* c = dynamic_cast<T*> (row (sheet, rowIndex)[index]);
    EXPECT_NE (c, nullptr);
    return *c;
}

/** Types into the slot chooser's field as the keyboard would, and leaves it. */
juce::String typeSlot (juce::ComboBox& chooser, const juce::String& text)
{
    // An editable ComboBox keeps its text in a child Label, and the text editor exists only while
    // that label is being edited, so the label has to be found first.
    for (auto* child : chooser.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            label->showEditor();
            auto* editor = label->getCurrentTextEditor();
            if (editor == nullptr)
                return "no editor";
            // Read before typing, to prove the field opens empty. Leftover text is returned as a
            // message that cannot equal the digits a test expects, so the failed comparison shows
            // the cause.
            const auto opened = editor->getText();
            // insertTextAtCaret runs the text through the editor's input filter, as typing does;
            // this is where letters and surplus digits are dropped.
            editor->insertTextAtCaret (text);
            // Has to be read before hideEditor, which deletes the editor.
            const auto typed = editor->getText();
            // Passing false keeps the typed text and commits it to the label; true would discard
            // it.
            label->hideEditor (false);
            return opened.isEmpty() ? typed : "opened with " + opened;
        }
    return "no label";
}

/** The tool's window on screen with its skin and look, the descriptor and
    its views as the tool's start makes them. */
struct Tool
{
    // Puts the host on screen and registers it before any sheet is asked for, and gives the device
    // its views before init. cabSlots becomes the user slot count the device reports, so 0 stands
    // for a unit without user cab slots.
    explicit Tool (int cabSlots = 1024)
    {
        host.setLookAndFeel (skin.look.get());
        host.setSize (850, 538);
        host.addToDesktop (0);
        host.setVisible (true);
        setSheetHost (&host, &skin.skin, {});
        device.setViews (std::make_unique<TQ5DeviceViews>());
        DeviceInfo info;
        info.firmwareMajor = 12;
        info.model = 17;
        SystemInfo sys;
        sys.value1 = 8;
        sys.value2 = (juce::uint16) cabSlots;
        device.init (17, info, sys);
    }
    ~Tool()
    {
        // The host is unregistered while it still exists, so no later sheet can be put over a
        // destroyed component.
        clearSheetHost (&host);
        host.setLookAndFeel (nullptr);
    }

    // Validates the file, then runs prepareSend with the script playing the user. The script must
    // exist before prepareSend, which returns only after its sheets have ended. The result is
    // whether the send was confirmed, and plan holds what would be sent.
    bool send (const juce::MemoryBlock& file, std::deque<Step> steps)
    {
        juce::String error;
        device.validateFile (file, error);
        SheetScript script (std::move (steps));
        const bool sent = device.prepareSend ("bank.syx", file, plan);
        // Leftover steps fail here, and a sheet without a step fails in the timer, so the number
        // of sheets has to match the script exactly.
        EXPECT_TRUE (script.steps.empty()) << script.steps.size() << " steps not played";
        return sent;
    }

    // Members are destroyed in reverse order, so the skin and its look, declared first, outlive
    // the host and the device that use them.
    ToolSkin skin;
    juce::Component host;
    platform::ScriptedAlertService alerts;
    TQ5Device device;
    TransferPlan plan;
};

juce::MemoryBlock join (const std::vector<juce::MemoryBlock>& parts)
{
    juce::MemoryBlock m;
    for (const auto& p : parts)
        m.append (p.getData(), p.getSize());
    return m;
}

// Builds a file of count cabs numbered from 2048, cab i filled with the word i + 1 so that
// contents differ. One cab brings up the single-cab sheet, two or more the bank sheet.
juce::MemoryBlock cabs (int count)
{
    std::vector<juce::MemoryBlock> parts;
    for (int i = 0; i < count; ++i)
        for (auto& m : sim::wire::cabDump (17, 2048 + i, std::vector<juce::uint32> (20, (juce::uint32) i + 1)))
            parts.push_back (m);
    return join (parts);
}

// Numbers wrap after 127, so presets (129) ends with a second preset 0. The count is what makes
// that file more than one bank.
juce::MemoryBlock presets (int count)
{
    std::vector<juce::MemoryBlock> parts;
    for (int i = 0; i < count; ++i)
        for (auto& m : sim::wire::presetDump (17, 0, i % 128, { 1, 2, 3 }))
            parts.push_back (m);
    return join (parts);
}

// Joins two 7-bit halves from the first message: a high part of 2 and a low part of 0 give 2 * 128
// + 0 = 256.
int firstPresetOf (const juce::MemoryBlock& image)
{
    const auto* b = static_cast<const juce::uint8*> (image.getData());
    return b[6] * 128 + b[7];
}

// Looks at the first message alone, which is enough to see where the sheet's choice has sent the
// file.
int firstCabOf (const juce::MemoryBlock& image)
{
    sim::wire::CabHeader h;
    sim::wire::readCabHeader (static_cast<const juce::uint8*> (image.getData()), 14, h);
    return h.cabNumber;
}

// All three sends share one Tool, because the last part depends on the device remembering the slot
// chosen in the second.
TEST (SendSheets, TheCabSheetAsksAUserSlotOrAScratchpad)
{
    Tool tool;
    const Step look = [] (vqSheet& s)
    {
        EXPECT_EQ (textsOf (s, SheetSectionKind::Heading), juce::StringArray ("SEND CAB FILE"));
        EXPECT_EQ (textsOf (s, SheetSectionKind::Subject), juce::StringArray ("bank.syx"));
        EXPECT_EQ (textsOf (s, SheetSectionKind::Detail), juce::StringArray ("TQ5 Cab file"));
        EXPECT_EQ (textsOf (s, SheetSectionKind::Paragraph),
                   juce::StringArray ("**Warning:** this overwrites the selected location."));
        // The user slot row holds three components with its chooser at index 2, while the
        // scratchpad row has its chooser at index 1; the indexes used below follow from that.
        const juce::Rectangle<int> sizes[] = { { 120, 22 }, { 100, 26 }, { 100, 26 } };
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (row (s, 0)[i]->getLocalBounds(), sizes[i]);
        EXPECT_EQ (row (s, 1)[0]->getLocalBounds(), sizes[0]);
        EXPECT_EQ (row (s, 1)[1]->getLocalBounds(), sizes[1]);
        auto& slot = at<juce::ComboBox> (s, 0, 2);
        EXPECT_TRUE (slot.isTextEditable());
        EXPECT_EQ (slot.getNumItems(), 1024);
        EXPECT_EQ (slot.getItemText (0), "Slot 0001");
        EXPECT_EQ (at<juce::ComboBox> (s, 1, 1).getItemText (15), "16");
        EXPECT_TRUE (at<juce::ToggleButton> (s, 1, 0).getToggleState());   // nothing chosen yet: the scratchpad

        // Scratchpad 3.
        at<juce::ComboBox> (s, 1, 1).setSelectedId (3);
        press (s, juce::KeyPress::returnKey);
    };
    ASSERT_TRUE (tool.send (cabs (1), { look }));
    // Scratchpads are numbered after the 8 of value1 and the 1024 user slots, counting from zero,
    // so scratchpad 3 is 8 + 1024 + 2 = 1034.
    EXPECT_EQ (firstCabOf (tool.plan.messages), 8 + 1024 + 2);

    // A typed slot: digits only, at most four, the field empty each time;
    // out of range brings the alert and the sheet again.
    const Step chooseUser = [] (vqSheet& s)
    {
        // The notification has to be synchronous, since the next two lines check that the sheet
        // has already swapped which chooser is enabled.
        at<juce::ToggleButton> (s, 0, 0).setToggleState (true, juce::sendNotificationSync);
        EXPECT_TRUE (at<juce::ComboBox> (s, 0, 2).isEnabled());
        EXPECT_FALSE (at<juce::ComboBox> (s, 1, 1).isEnabled());
        EXPECT_EQ (typeSlot (at<juce::ComboBox> (s, 0, 2), "12a"), "12");
        // The filter limits length and not value: 102599 is cut to 1025, one above the last slot,
        // so Return brings the range alert. The second typing also proves the field opens empty
        // although 12 was just committed.
        EXPECT_EQ (typeSlot (at<juce::ComboBox> (s, 0, 2), "102599"), "1025");
        press (s, juce::KeyPress::returnKey);
    };
    // The range alert is itself a vqSheet, so it uses up a step of its own.
    const Step dismiss = [] (vqSheet& s)
    {
        EXPECT_EQ (textsOf (s, SheetSectionKind::Paragraph), juce::StringArray ("Please enter a slot between 1 and 1024."));
        press (s, juce::KeyPress::returnKey);
    };
    const Step zero = [] (vqSheet& s)
    {
        EXPECT_EQ (typeSlot (at<juce::ComboBox> (s, 0, 2), "0"), "0");
        press (s, juce::KeyPress::returnKey);
    };
    const Step seventeen = [] (vqSheet& s)
    {
        EXPECT_EQ (typeSlot (at<juce::ComboBox> (s, 0, 2), "17"), "17");
        press (s, juce::KeyPress::returnKey);
    };
    // Five sheets in turn: 1025 is refused, the alert is closed, 0 is refused, the alert is
    // closed, and 17 is accepted.
    ASSERT_TRUE (tool.send (cabs (1), { chooseUser, dismiss, zero, dismiss, seventeen }));
    // The sheet counts slots from 1 and the messages from 2048, so slot 17 becomes 2048 + 16,
    // while cabTarget keeps the 17 the user saw.
    EXPECT_EQ (firstCabOf (tool.plan.messages), 2048 + 16);
    EXPECT_TRUE (tool.device.cabTarget.userCab);
    EXPECT_EQ (tool.device.cabTarget.slot, 17);

    // The next sheet opens on the last choice; Cancel keeps it.
    const Step remembers = [] (vqSheet& s)
    {
        EXPECT_TRUE (at<juce::ToggleButton> (s, 0, 0).getToggleState());
        EXPECT_EQ (at<juce::ComboBox> (s, 0, 2).getSelectedId(), 17);
        press (s, juce::KeyPress::escapeKey);
    };
    EXPECT_FALSE (tool.send (cabs (1), { remembers }));
    EXPECT_EQ (tool.device.cabTarget.slot, 17);
    // With a host registered, the range alerts appeared as sheets and nothing fell through to the
    // alert service.
    EXPECT_TRUE (tool.alerts.shown().empty());
}

// With a user slot count of 0 the user row stays on the sheet but is disabled and its chooser is
// empty, so the scratchpad is the preselected choice.
TEST (SendSheets, WithoutUserCabSlotsOnlyTheScratchpadIsOffered)
{
    Tool tool (0);
    const Step look = [] (vqSheet& s)
    {
        EXPECT_FALSE (at<juce::ToggleButton> (s, 0, 0).isEnabled());
        EXPECT_TRUE (at<juce::ToggleButton> (s, 1, 0).getToggleState());
        EXPECT_TRUE (at<juce::ComboBox> (s, 1, 1).isEnabled());
        EXPECT_EQ (at<juce::ComboBox> (s, 0, 2).getNumItems(), 0);
        press (s, juce::KeyPress::escapeKey);
    };
    EXPECT_FALSE (tool.send (cabs (1), { look }));

    // The bank warning names no number: it is shown whole.
    const Step bank = [] (vqSheet& s)
    {
        EXPECT_EQ (textsOf (s, SheetSectionKind::Paragraph),
                   juce::StringArray ("**Warning:** If you continue, you will permanently overwrite 0 cabs in your TQ5."));
        press (s, juce::KeyPress::escapeKey);
    };
    EXPECT_FALSE (tool.send (cabs (2), { bank }));
}

// Exactly 128 presets make one bank that could go to any of four places, so the sheet must ask. A
// larger preset file or a cab bank brings no chooser.
TEST (SendSheets, TheBankSheetOffersAChooserOnlyWhereThereIsAChoice)
{
    Tool tool;
    const Step chooseC = [] (vqSheet& s)
    {
        EXPECT_EQ (textsOf (s, SheetSectionKind::Heading), juce::StringArray ("SEND BANK FILE"));
        EXPECT_EQ (textsOf (s, SheetSectionKind::Detail), juce::StringArray ("TQ5 Bank file"));
        EXPECT_EQ (textsOf (s, SheetSectionKind::Paragraph),
                   juce::StringArray ("**Warning:** This will permanently overwrite 128 presets!"));
        auto& chooser = at<juce::ComboBox> (s, 0, 0);
        EXPECT_EQ (chooser.getLocalBounds(), juce::Rectangle<int> (236, 26));
        EXPECT_EQ (chooser.getNumItems(), 4);
        EXPECT_EQ (chooser.getTextWhenNothingSelected(), "Select a bank");
        ASSERT_NE (s.getPrimaryButton(), nullptr);
        EXPECT_FALSE (s.getPrimaryButton()->isEnabled());
        press (s, juce::KeyPress::returnKey);   // nothing chosen: Return does nothing
        // Still being modal proves that Return was ignored while the primary button was disabled.
        EXPECT_TRUE (s.isCurrentlyModal());
        chooser.setSelectedId (3, juce::sendNotificationSync);
        EXPECT_TRUE (s.getPrimaryButton()->isEnabled());
        press (s, juce::KeyPress::returnKey);
    };
    ASSERT_TRUE (tool.send (presets (128), { chooseC }));
    // The third bank starts at (3 - 1) * 128 = 256.
    EXPECT_EQ (firstPresetOf (tool.plan.messages), 256);

    struct Case
    {
        const char* name;
        juce::MemoryBlock file;
        const char* detail;
        const char* paragraph;
    };
    const Case cases[] = {
        { "all preset banks", presets (129), "TQ5 'All Preset Banks' file",
          "**Warning:** This will permanently overwrite 129 presets!" },
        { "cab bank", cabs (3), "TQ5 Cab Bank file", "**Warning:** This will permanently overwrite 3 cabs!" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Capturing the case by reference is sound because send does not return until the step has
        // been played or has failed.
        const Step noChooser = [&c] (vqSheet& s)
        {
            EXPECT_EQ (textsOf (s, SheetSectionKind::Detail), juce::StringArray (c.detail));
            EXPECT_EQ (textsOf (s, SheetSectionKind::Paragraph), juce::StringArray (c.paragraph));
            EXPECT_TRUE (row (s, 0).isEmpty());
            press (s, juce::KeyPress::returnKey);
        };
        ASSERT_TRUE (tool.send (c.file, { noChooser }));
        // The same device was given bank 3 above, so this also shows that the earlier choice does
        // not carry over to a file without a chooser.
        EXPECT_EQ (tool.device.bankSheetChoice, 0);
    }
    // Reads the plan of the last case, so the cab bank must stay last in the table. Its cabs keep
    // the numbers they have in the file.
    EXPECT_EQ (firstCabOf (tool.plan.messages), 2048);
}

TEST (SendSheets, TheSystemSheetConfirmsTheRestore)
{
    Tool tool;
    const Step look = [] (vqSheet& s)
    {
        EXPECT_EQ (textsOf (s, SheetSectionKind::Heading), juce::StringArray ("SEND SYSTEM FILE"));
        EXPECT_EQ (textsOf (s, SheetSectionKind::Bullet).size(), 3);
        EXPECT_EQ (textsOf (s, SheetSectionKind::Bullet)[0],
                   "Restoring a System backup replaces all global and system settings on your TQ5.");
        press (s, juce::KeyPress::returnKey);
    };
    const auto file = sim::wire::frame (17, 0x51, std::vector<juce::uint8> { 1, 2, 3 });
    ASSERT_TRUE (tool.send (file, { look }));
    // A system file has no destination to choose, so its bytes must go out unchanged.
    EXPECT_EQ (tool.plan.messages, file);
    // The sheet has to be taken off the host again once its run ends.
    EXPECT_EQ (tool.host.getNumChildComponents(), 0);
}
} // namespace
