#pragma once

#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

/** What the About box shows, filled by its caller and copied when shown. */
struct AboutBoxInfo
{
    juce::String productName;   // title: "ABOUT " + the name in capitals
    juce::String nameLine;      // first line under the title (the version)
    juce::String subtitle;      // its row exists only when not empty
    juce::String footer;
    juce::String linkText;      // no link when empty
    juce::String linkTarget;
    juce::Image logo;
    bool invertLogo = true;
    float logoScale = 1.0f;     // no logo at 0 or less
    juce::String deviceName;
    bool deviceValid = false;   // a unit is connected and the fields below hold
    int firmwareMajor = 0;      // bit 0x40 marks a beta build
    int firmwareMinor = 0;
    int usbFirmwareMajor = 0;   // bits 0x20 and 0x40 are flags; 0x40 marks beta
    int usbFirmwareMinor = 0;
    int fpgaVersion = 0;
    juce::String firmwareText;  // replaces the computed firmware version when not empty
    bool showUsbFirmwareLine = true;
    bool showFpgaLine = true;
};

/** The About box: a component that covers its parent, dims it and shows a
    centred, rounded box with the title, an optional logo, the name line, an
    optional subtitle, the device lines (Device, Firmware, USB Firmware,
    FPGA), a footer, an optional link and an OK button. Drawn in code; the
    text is Roboto, the typeface the program ships (the skin's entries, given
    by the owner; the default sans-serif until then).

    The main content makes one the size of the design area and keeps it
    hidden; the About command fills an AboutBoxInfo and shows it. Return,
    Escape, Space, a click outside the box or OK hide it. Message thread only.
*/
class AboutBoxOverlay : public juce::Component,
                        public VYXResizableComponent
{
public:
    AboutBoxOverlay (int width, int height);
    ~AboutBoxOverlay() override;

    /** The regular and bold typefaces of the text; null keeps the default. */
    void setTypefaces (juce::Typeface::Ptr regular, juce::Typeface::Ptr bold);

    void show (const AboutBoxInfo& info);
    const AboutBoxInfo& getInfo() const noexcept { return info; }

    /** "%d.%02d" of the major number without the mask bits and the minor,
        plus " beta" when the major has bit 0x40; "--" when both are 0. */
    static juce::String versionText (int major, int minor, int mask);

    using DeviceLine = std::pair<juce::String, juce::String>;
    const std::vector<DeviceLine>& getDeviceLines() const noexcept { return deviceLines; }

    juce::Rectangle<int> getBoxBounds() const noexcept { return boxArea; }
    juce::Rectangle<int> getLogoBounds() const noexcept { return logoArea; }
    juce::Rectangle<int> getDevicePanelBounds() const noexcept { return devicePanelArea; }
    juce::Button& getOkButton() noexcept { return *okButton; }
    juce::HyperlinkButton& getLinkButton() noexcept { return *linkButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void applyScaleFactor (bool apply) override;

private:
    class OkButton;
    class LinkButton;

    void updateVersionLines();
    void layoutBox();
    juce::Font fontOf (float points, bool bold) const;

    AboutBoxInfo info;
    juce::Image drawnLogo;
    juce::Point<int> logoSize;
    std::vector<DeviceLine> deviceLines;
    std::unique_ptr<juce::Button> okButton;
    std::unique_ptr<juce::HyperlinkButton> linkButton;
    juce::Typeface::Ptr regularTypeface, boldTypeface;
    juce::Rectangle<int> boxArea, titleArea, logoArea, nameArea, subtitleArea, devicePanelArea, footerArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutBoxOverlay)
};
