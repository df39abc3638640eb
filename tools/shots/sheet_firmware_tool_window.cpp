// The firmware tool's window as the editor opens it (850 x 538, its own
// skin and look): without a unit ("Check ports."), with a file chosen,
// sending, programming, in receive mode, with a file dragged over it and
// with a sheet over it.

#include "ShotSheet.h"
#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/TQ5DeviceViews.h"
#include "firmware_tool/ui/VantrelBotLookAndFeel.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "firmware_tool/ui/VantrelBotWindow.h"
#include "firmware_tool/ui/vqSheet.h"

static ShotSheet sheet ("firmware_tool_window", [] (ShotContext& shots)
{
    SkinManager skin;
    auto look = openVantrelBotLook (skin, vantrelBotSkinArchive());
    if (look == nullptr)
    {
        shots.fail ("the firmware tool's skin did not load");
        return;
    }
    // The tool's settings go to a folder of the gallery's own.
    const auto settingsFolder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-shots-tool-window");
    settingsFolder.createDirectory();

    // One picture: set brings a freshly made window and dialog into the state to show.
    struct Case
    {
        // Names the saved picture, and an ending of "sheet" also makes the loop put a sheet over
        // the window.
        const char* name;
        const char* caption;
        std::function<void (VantrelBotWindow&, VantrelBotDialog&)> set;
    };
    const Case cases[] = {
        { "firmware-tool-window-disconnected", "No unit on the editor's ports: \"Check ports.\"",
          [] (VantrelBotWindow&, VantrelBotDialog&) {} },
        { "firmware-tool-window-file", "A preset bank chosen, Begin enabled",
          [] (VantrelBotWindow&, VantrelBotDialog& d) {
              d.fileDisplayName = "/home/user/Presets/Live Set 2026.syx";
              // Only the size is set and the bytes are left as they are: the picture needs a file
              // that is not empty, not its content.
              d.fileData.setSize (100);
          } },
        { "firmware-tool-window-sending", "Sending: the status line, Cancel offered, everything else held",
          [] (VantrelBotWindow&, VantrelBotDialog& d) {
              d.fileDisplayName = "/home/user/Presets/Live Set 2026.syx";
              d.fileData.setSize (100);
              // The flag is set by hand, so the sending state shows without a transfer.
              d.busy = true;
          } },
        { "firmware-tool-window-programming", "After a firmware send: the unit programs itself",
          [] (VantrelBotWindow&, VantrelBotDialog& d) {
              d.fileDisplayName = "/home/user/Downloads/TQ5 firmware 12.01.syx";
              d.installWaiting = true;
          } },
        { "firmware-tool-window-receive", "Receive mode: the receive folder in the path field",
          [] (VantrelBotWindow&, VantrelBotDialog& d) { d.setMode (false); } },
        { "firmware-tool-window-drop", "A file dragged over the window: the drop highlight",
          [] (VantrelBotWindow& w, VantrelBotDialog&) { w.fileDragEnter ({ "/home/user/bank.syx" }, 400, 300); } },
        { "firmware-tool-window-sheet", "A sheet over the window: the circles, field and marks give way",
          [] (VantrelBotWindow&, VantrelBotDialog&) {} },
    };
    // Device and window are made anew for each case, so no state carries over to the next picture.
    // The device comes first because the dialog keeps a pointer to it, and so it outlives the
    // window.
    for (const auto& c : cases)
    {
        TQ5Device device;
        device.setViews (std::make_unique<TQ5DeviceViews>());
        device.loadSkin (&skin);
        VantrelBotWindow window (nullptr, &skin, std::make_unique<ToolSettings> (settingsFolder));
        window.setLookAndFeel (look.get());
        auto& d = window.getDialog();
        d.addDevice (&device);
        // Turned off before the port selection and the tick below, so the pictures do not depend
        // on what is plugged in.
        d.autoOpenPorts = false;
        window.setEmbeddedVersion();
        // Empty port names stand for an editor without a unit.
        d.selectEditorDevice ({}, {});
        // Runs after the common setup, which could otherwise overwrite what the case sets.
        c.set (window, d);
        // The cases write fields directly, and no message loop runs before the picture. One tick
        // called by hand brings the controls in line with those fields.
        d.timerCallback();
        // Declared outside the if so that the sheet lives until the picture is taken. It is null
        // for the other cases.
        std::unique_ptr<vqSheet> shown;
        if (juce::String (c.name).endsWith ("sheet"))
        {
            shown = std::make_unique<vqSheet>();
            shown->formatSheetText ("TQ5-Edit", VantrelBotWindow::busyCloseText);
            shown->setButtons ("OK", {});
            placeSheet (*shown);
            // Tells the window that a sheet is up, so that its circles, field and marks give way.
            // The matching call with false follows the picture, while the sheet still exists.
            window.handleSheet (shown.get(), true);
        }
        juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
        {
            // The inner scope ends the Graphics, and with it the drawing, before the image is
            // saved.
            juce::Graphics g (image);
            window.paintEntireComponent (g, true);
        }
        shots.save (c.name, image, c.caption);
        if (shown != nullptr)
            window.handleSheet (shown.get(), false);
        window.setLookAndFeel (nullptr);
    }
    // By now the last window is gone, and with it the settings object that used the folder.
    settingsFolder.deleteRecursively();
});
