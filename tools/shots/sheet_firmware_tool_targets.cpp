// The firmware tool's target sheets as the descriptor's prepareSend shows
// them over the tool's window: the cab sheet (a user cab chosen; no user cab
// count yet, so only the scratchpad), the slot range alert, the bank sheet
// with its chooser and without it, the system sheet.

#include "ShotSheet.h"
#include "ToolWindowShot.h"
#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/TQ5DeviceViews.h"
#include "firmware_tool/ui/VantrelBotLookAndFeel.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "firmware_tool/ui/vqSheet.h"
#include "sim/SimCodec.h"

#include <deque>

namespace
{
using SheetStep = std::function<void (vqSheet&)>;

/** Plays one step on each sheet that comes up modally; a sheet with no
    step left is cancelled. */
struct SheetPlayer : juce::Timer
{
    // The timer is what lets a step run while prepareSend is still waiting on its modal sheet. It
    // looks for a sheet every 20 ms.
    explicit SheetPlayer (std::deque<SheetStep> s) : steps (std::move (s)) { startTimer (20); }
    ~SheetPlayer() override { stopTimer(); }

    void timerCallback() override
    {
        // Gives null between two sheets, or when something other than a vqSheet is modal. The tick
        // then does nothing, and the step waits for a later one.
        auto* sheet = dynamic_cast<vqSheet*> (juce::Component::getCurrentlyModalComponent());
        if (sheet == nullptr)
            return;
        // An unscripted sheet would otherwise wait for a click that does not come, and prepareSend
        // would not return.
        if (steps.empty())
        {
            sheet->exitModalState (0);
            return;
        }
        // The step leaves the queue before it runs. If it opens a further sheet in a nested modal
        // loop, the tick there takes the next step and not this one again.
        auto step = std::move (steps.front());
        steps.pop_front();
        step (*sheet);
    }

    // The front is the step for the next sheet. What is left after prepareSend belongs to sheets
    // that did not come up.
    std::deque<SheetStep> steps;
};

// Joins the messages end to end, the whole list once per copy, into one file image. One preset
// with 128 copies makes a bank, with 384 copies three banks.
juce::MemoryBlock imageOf (const std::vector<juce::MemoryBlock>& messages, int copies = 1)
{
    juce::MemoryBlock image;
    for (int i = 0; i < copies; ++i)
        for (const auto& m : messages)
            image.append (m.getData(), m.getSize());
    return image;
}

/** The descriptor of a TQ5 with slots user cabs, its views the tool's own. */
std::unique_ptr<TQ5Device> connectedDevice (int slots)
{
    auto device = std::make_unique<TQ5Device>();
    device->setViews (std::make_unique<TQ5DeviceViews>());
    DeviceInfo info;
    info.firmwareMajor = 12;
    info.model = 17;
    SystemInfo sys;
    // The slot count is narrowed to 16 bits. 0 stands for a unit that has not told its count yet.
    sys.value2 = (juce::uint16) slots;
    device->init (17, info, sys);
    return device;
}

// Takes the third component of the first control row that has exactly three. The result is null
// when no such row exists or when that component is not a combo box, so callers must check it.
juce::ComboBox* slotChooserOf (vqSheet& sheet)
{
    for (const auto& s : sheet.getSections())
        if (s.kind == SheetSectionKind::ControlRow && s.components.size() == 3)
            return dynamic_cast<juce::ComboBox*> (s.components[2]);
    return nullptr;
}
} // namespace

static ShotSheet sheet ("firmware_tool_targets", [] (ShotContext& shots)
{
    SkinManager skin;
    auto look = openVantrelBotLook (skin, vantrelBotSkinArchive());
    if (look == nullptr)
    {
        shots.fail ("the firmware tool's skin did not load");
        return;
    }

    ToolWindowShot window (skin);
    window.setLookAndFeel (look.get());
    // JUCE counts a child as showing only when its top-level window is on the desktop and visible,
    // and the modal sheets and the key press below work on such children.
    window.addToDesktop (0);
    window.setVisible (true);
    setSheetHost (&window, &skin, nullptr);

    // The 17 is the same model number that connectedDevice gives the device.
    const auto cab = imageOf (sim::wire::cabDump (17, 2048, std::vector<juce::uint32> (24, 7u)));
    const auto preset = sim::wire::presetDump (17, 0, 0, { 1, 2, 3 });
    // Plays one file through the device with one step per expected sheet. The player is made just
    // before prepareSend, so its timer already runs when the first sheet comes up. The plan is
    // dropped, as only the sheets matter here.
    auto send = [&] (TQ5Device& device, const juce::String& fileName, const juce::MemoryBlock& file,
                     std::deque<SheetStep> steps)
    {
        juce::String error;
        device.validateFile (file, error);
        SheetPlayer player (std::move (steps));
        TransferPlan plan;
        device.prepareSend (fileName, file, plan);
        if (! player.steps.empty())
            shots.fail ("a sheet of " + fileName + " did not come up");
    };
    // Makes a step that saves the window and then closes the sheet, in that order, so the sheet is
    // still in the picture. The name and caption are captured by value because the step runs after
    // this call has returned.
    auto snap = [&] (const char* name, const char* caption)
    {
        return [&shots, &window, name, caption] (vqSheet& s)
        {
            shots.save (name, window.snapshot(), caption);
            s.exitModalState (0);
        };
    };

    {
        auto device = connectedDevice (1024);
        // Set before the send so that the sheet opens with User Cab chosen and slot 17 filled in.
        device->cabTarget = { 0, 17, true };
        send (*device, "Greenback 4x12.syx", cab,
              { snap ("firmware-tool-cab-sheet-user", "Cab sheet: User Cab chosen, slot 17 of 1,024, the scratchpad chooser dimmed") });

        // Puts 0, below the first slot, into the chooser and confirms with Return. The cab sheet
        // uses up this step, so the snap after it meets the range alert.
        const SheetStep typeZero = [] (vqSheet& s)
        {
            if (auto* slot = slotChooserOf (s))
                slot->setText ("0", juce::dontSendNotification);
            s.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        };
        send (*device, "Greenback 4x12.syx", cab,
              { typeZero, snap ("firmware-tool-cab-range-alert", "The slot range alert over the cab sheet's host") });
    }
    {
        auto device = connectedDevice (0);
        send (*device, "Greenback 4x12.syx", cab,
              { snap ("firmware-tool-cab-sheet-scratchpad", "Cab sheet before the unit told its user cab count: only Scratchpad") });
    }
    {
        auto device = connectedDevice (1024);
        send (*device, "Live set.syx", imageOf (preset, 128),
              { snap ("firmware-tool-bank-sheet-chooser", "Bank sheet of a preset bank: the Send to chooser, Send dimmed until a bank is chosen") });
        send (*device, "All banks.syx", imageOf (preset, 384),
              { snap ("firmware-tool-bank-sheet-all", "Bank sheet of an 'All Preset Banks' file: no chooser") });
        send (*device, "System backup.syx", sim::wire::frame (17, 0x51, std::vector<juce::uint8> { 1, 2, 3 }),
              { snap ("firmware-tool-system-sheet", "System sheet: what a system restore changes and keeps") });
    }

    // The host is cleared before the window leaves the desktop and drops its look.
    clearSheetHost (&window);
    window.removeFromDesktop();
    window.setLookAndFeel (nullptr);
});
