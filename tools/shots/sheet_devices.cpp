// The available-devices dialog over the main window: scanning, with two
// units found (the first selected), and after a scan that found none.

#include "ShotSheet.h"
#include "app/devices/DeviceEnumerator.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"

namespace
{
/** The main window's background the dialog dims. */
struct WindowBackground final : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff1c1d20));
        g.setColour (juce::Colour (0xff25262a));
        // Tiles of 96 by 80 with a gap of 10 both ways, hence the steps of 106 and 90. At 1280 by
        // 932 this gives 11 columns (x from 40 to 1100) and 8 rows (y from 120 to 750).
        for (int x = 40; x < getWidth() - 100; x += 106)
            for (int y = 120; y < getHeight() - 100; y += 90)
                g.fillRoundedRectangle (juce::Rectangle<float> ((float) x, (float) y, 96.0f, 80.0f), 6.0f);
    }
};

// Input and output share one port name and one index, so a unit is described by a single pair.
// Fields not set here keep the defaults of FoundDevice.
FoundDevice unit (const juce::String& name, const juce::String& port, int index, int minor)
{
    FoundDevice device;
    device.info.model = 17;
    device.info.firmwareMajor = 12;
    device.info.firmwareMinor = (juce::uint32) minor;
    device.name = name;
    device.inputName = device.outputName = port;
    device.inputIndex = device.outputIndex = index;
    return device;
}

void shoot (ShotContext& shots, SkinManager& skin, const juce::String& name, const juce::String& caption,
            const std::function<void (DeviceEnumerator&)>& setUp)
{
    WindowBackground window;
    window.setSize (1280, 932);
    // A fresh dialog for each picture, so no state carries over to the next. Declared after the
    // window, it is destroyed first and takes itself out of its parent, which does not own it.
    DeviceEnumerator dialog (&skin, nullptr);
    window.addAndMakeVisible (dialog);
    setUp (dialog);
    shots.save (name, window, caption);
}
} // namespace

static ShotSheet sheet ("devices", [] (ShotContext& shots)
{
    auto& skin = shots.skin();

    shoot (shots, skin, "device-enumerator-scanning", "Available devices: a scan under way (the bar in the Test button's place)",
           [] (DeviceEnumerator& d) {
               // No scan runs here: the button is hidden and the bar shown by hand, filled to
               // 5/12, about 42 percent.
               d.getTestButton()->setVisible (false);
               d.getProgressBar()->setVisible (true);
               d.getProgressBar()->progress = 5.0 / 12.0;
           });

    shoot (shots, skin, "device-enumerator-two-units", "Available devices: two units found, the first selected",
           [] (DeviceEnumerator& d) {
               d.setDevices ({ unit ("Stage", "TQ5", 0, 0), unit ("Studio", "TQ5 (2)", 1, 3) });
           });

    shoot (shots, skin, "device-enumerator-empty", "Available devices: a scan that found no unit",
           [] (DeviceEnumerator& d) { d.setDevices ({}); });
});
