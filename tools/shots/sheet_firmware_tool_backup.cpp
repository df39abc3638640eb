// The firmware tool's backup panel over its window, as the descriptor makes
// it from the tool's skin: everything mode with 1,024 user cabs, one preset
// with and without the edit buffer, one user cab, and a unit on firmware
// 11.01 with 512 user cab slots.

#include "ShotSheet.h"
#include "ToolWindowShot.h"
#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ui/TQ5BackupDialog.h"
#include "firmware_tool/ui/TQ5DeviceViews.h"
#include "firmware_tool/ui/VantrelBotLookAndFeel.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "widgets/VYXSpinControl.h"

// Runs one pass per entry of the cases table and saves the panel as that entry's choices leave it.
// The skin, look and window are shared, while each pass makes its own TQ5Device and takes the
// panel from it, so no toggle carries over. A pass gives the device its views and skin, fetches
// the panel, tells device and panel about the unit, makes the choices and takes the picture. The
// choices come last because they act on a panel that already knows its unit.
static ShotSheet sheet ("firmware_tool_backup", [] (ShotContext& shots)
{
    SkinManager skin;
    auto look = openVantrelBotLook (skin, vantrelBotSkinArchive());
    if (look == nullptr)
    {
        shots.fail ("the firmware tool's skin did not load");
        return;
    }

    ToolWindowShot window (skin, false);
    window.setLookAndFeel (look.get());

    struct Case
    {
        const char* name;
        const char* caption;
        int major, minor, slots;
        std::function<void (TQ5BackupDialog&)> choose;
    };
    // Does what a user's click does: flips the toggle, then calls the handler once. The flip is
    // silent, since a notification could reach the handler a second time.
    auto click = [] (TQ5BackupDialog& d, const char* toggle)
    {
        auto* t = d.getToggle (toggle);
        t->setToggleState (! t->getToggleState(), juce::dontSendNotification);
        d.buttonClicked (t);
    };
    const Case cases[] = {
        { "firmware-tool-backup-everything", "Backup panel, everything mode with 1,024 user cabs (bank B left out)", 12, 0,
          1024, [&] (TQ5BackupDialog& d) { click (d, "PresetBankBToggle"); } },
        { "firmware-tool-backup-one-preset", "Backup panel, one preset: number 300", 12, 0, 1024,
          [&] (TQ5BackupDialog& d)
          {
              click (d, "PresetToggle");
              d.getPresetSpin()->setValue (300);
          } },
        { "firmware-tool-backup-edit-buffer", "Backup panel, one preset: the edit buffer, the number field dimmed", 12, 0,
          1024,
          [&] (TQ5BackupDialog& d)
          {
              // One-preset mode comes first; the edit buffer is a choice within it.
              click (d, "PresetToggle");
              click (d, "PresetCurrentToggle");
          } },
        { "firmware-tool-backup-one-cab", "Backup panel, one user cab: slot 5", 12, 0, 1024,
          [&] (TQ5BackupDialog& d)
          {
              click (d, "UserCabToggle");
              d.getSlotSpin()->setValue (5);
          } },
        { "firmware-tool-backup-512", "Backup panel of a unit on firmware 11.01 with 512 user cab slots", 11, 1, 512,
          [] (TQ5BackupDialog&) {} },
    };
    for (const auto& c : cases)
    {
        TQ5Device device;
        device.setViews (std::make_unique<TQ5DeviceViews>());
        device.loadSkin (&skin);
        auto* panel = dynamic_cast<TQ5BackupDialog*> (device.getBackupPanel());
        if (panel == nullptr)
        {
            shots.fail ("no backup panel");
            break;
        }
        DeviceInfo info;
        info.firmwareMajor = (juce::uint32) c.major;
        // Major 11 and minor 1 stand for firmware 11.01.
        info.firmwareMinor = (juce::uint32) c.minor;
        info.model = 17;
        SystemInfo sys;
        sys.value2 = (juce::uint16) c.slots;
        device.init (17, info, sys);
        window.addAndMakeVisible (panel);
        panel->setDeviceInfo (info, sys);
        c.choose (*panel);
        shots.save (c.name, window.snapshot(), c.caption);
        // The window does not own the panel, so it gives it up before this pass's device ends.
        window.removeChildComponent (panel);
    }
    // The break above leads here too, so the window lets go of the look either way.
    window.setLookAndFeel (nullptr);
});
