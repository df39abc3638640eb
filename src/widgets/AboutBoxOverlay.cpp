/*
 * Dims its whole area and shows a centred box with product, device and link details. Showing the
 * box stores the details, turns them into label and value lines plus a sized logo, then computes
 * the row rectangles that painting only reads. That order matters, because the box height depends
 * on the number of lines, the logo size and the link. The OK button, a click outside the box, and
 * Return, Escape or Space hide it again.
 */
#include "widgets/AboutBoxOverlay.h"

#include "platform/Launcher.h"

namespace
{
// The widths belong together: 480 less an inset of 28 on both sides leaves the inner 424. Change
// one and the others must follow.
constexpr int boxWidth = 480;
constexpr int innerInset = 28;
constexpr int innerWidth = 424;
constexpr int lineHeight = 26;
// Doubles as a marker: versionText returns it for an absent version, and updateVersionLines
// compares against it to drop lines.
const juce::String missingValue ("--");

// Inverts red, green and blue but keeps alpha, so the logo's transparent edges survive: white at
// alpha 128 becomes black at alpha 128.
juce::Image invertedCopy (const juce::Image& source)
{
    auto copy = source.convertedToFormat (juce::Image::ARGB);
    // An image that is already ARGB comes back from the conversion sharing its pixels with the
    // source. Without this step the loop would invert the caller's logo too.
    copy.duplicateIfShared();
    juce::Image::BitmapData pixels (copy, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) (255 - c.getRed()), (juce::uint8) (255 - c.getGreen()),
                                                       (juce::uint8) (255 - c.getBlue()), c.getAlpha()));
        }

    return copy;
}
} // namespace

/** The box's OK button, painted in the box's blues; it takes no focus, the
    overlay handles the keys. */
class AboutBoxOverlay::OkButton final : public juce::Button
{
public:
    explicit OkButton (AboutBoxOverlay& ownerToUse) : juce::Button ("OK"), owner (ownerToUse)
    {
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        setWantsKeyboardFocus (false);
    }

    void paintButton (juce::Graphics& g, bool over, bool down) override
    {
        const bool lit = over || down;
        // The half pixel inset puts the one pixel outline on pixel centres, so it stays sharp and
        // inside the button.
        const auto r = getLocalBounds().toFloat().reduced (0.5f);
        g.setColour (juce::Colour (lit ? 0xff132640u : 0xff0d1b2eu));
        g.fillRoundedRectangle (r, 7.0f);
        g.setColour (juce::Colour (lit ? 0xff2e5584u : 0xff24426au));
        g.drawRoundedRectangle (r, 7.0f, 1.0f);
        g.setColour (juce::Colour (0xffdbe8f7));
        // The font is asked of the overlay at each paint, so typefaces set later take effect
        // without telling the button.
        g.setFont (owner.fontOf (15.0f, false));
        g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, false);
    }

private:
    AboutBoxOverlay& owner;
};

/** The link: opened through the program's launcher, never through a shell,
    and only when it is a web address: whoever fills the box, no file, other
    scheme or opener option ever reaches the opener. */
class AboutBoxOverlay::LinkButton final : public juce::HyperlinkButton
{
public:
    void clicked() override
    {
        // The true keeps the query parameters in the address that is opened.
        const auto target = getURL().toString (true);

        if (target.startsWithIgnoreCase ("https://") || target.startsWithIgnoreCase ("http://"))
            platform::Launcher::openUrl (target);
    }
};

AboutBoxOverlay::AboutBoxOverlay (int width, int height)
{
    // The overlay takes clicks itself as well as letting its children have them. This keeps clicks
    // from the components behind it and lets mouseDown see those beside the box.
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);

    okButton = std::make_unique<OkButton> (*this);
    okButton->onClick = [this] { setVisible (false); };
    addAndMakeVisible (*okButton);

    // The link's font is set when the box is given its typefaces or shown:
    // a font made now would have the system's fonts looked through at
    // start-up for a box that may never show.
    linkButton = std::make_unique<LinkButton>();
    linkButton->setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xff0099cc));
    linkButton->setWantsKeyboardFocus (false);
    // Added without being shown; updateVersionLines makes it visible once there is link text.
    addChildComponent (*linkButton);

    setVisible (false);
    // Last: the layout needs the buttons.
    setUnscaledBounds (0, 0, width, height);
    setBounds (0, 0, width, height);
}

// Defined here because deleting the buttons needs their complete classes, which this file defines.
AboutBoxOverlay::~AboutBoxOverlay() = default;

void AboutBoxOverlay::setTypefaces (juce::Typeface::Ptr regular, juce::Typeface::Ptr bold)
{
    regularTypeface = std::move (regular);
    boldTypeface = std::move (bold);
    // The new typefaces must be stored before this and before the layout, as both get their font
    // from fontOf.
    linkButton->setFont (fontOf (14.0f, false), false, juce::Justification::centred);
    layoutBox();
    repaint();
}

// Without a bold typeface, bold text is the regular one with the bold style added; without a
// regular one, the default font serves. Sizes are in points, not pixel heights.
juce::Font AboutBoxOverlay::fontOf (float points, bool bold) const
{
    if (bold && boldTypeface != nullptr)
        return juce::Font (boldTypeface).withPointHeight (points);

    juce::Font font = regularTypeface != nullptr ? juce::Font (regularTypeface) : juce::Font();
    font = font.withPointHeight (points);
    return bold ? font.boldened() : font;
}

// The mask strips flag bits from the major number, while "beta" is read from bit 0x40 of the
// unmasked one. Major 0x41, minor 5 and mask 0x40 give "1.05 beta"; major 0x40 with minor 0 counts
// as no version.
juce::String AboutBoxOverlay::versionText (int major, int minor, int mask)
{
    const int plainMajor = major & ~mask;

    if (plainMajor == 0 && minor == 0)
        return missingValue;

    return juce::String::formatted ("%d.%02d", plainMajor, minor) + ((major & 0x40) != 0 ? " beta" : "");
}

void AboutBoxOverlay::show (const AboutBoxInfo& newInfo)
{
    info = newInfo;
    linkButton->setFont (fontOf (14.0f, false), false, juce::Justification::centred);
    updateVersionLines();
    layoutBox();
    setVisible (true);
    // False leaves the focus alone; it is taken separately below, on a condition.
    toFront (false);

    // Only a box on screen can take the keys (not one drawn off screen).
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

// Rebuilds everything derived from info, so a second show leaves no line or logo of the first
// behind.
void AboutBoxOverlay::updateVersionLines()
{
    deviceLines.clear();
    const bool valid = info.deviceValid;

    deviceLines.emplace_back ("Device", valid && info.deviceName.isNotEmpty() ? info.deviceName : juce::String ("None"));

    // While a unit is connected a value it does not have leaves its line out.
    auto add = [this, valid] (const juce::String& label, const juce::String& value) {
        // With no unit connected the lines stay and show the marker.
        if (! valid || value != missingValue)
            deviceLines.emplace_back (label, value);
    };

    // A ready firmware text wins over the numbers. The USB version below uses the wider mask 0x60,
    // so one more bit is kept out of its major number.
    if (valid)
        add ("Firmware", info.firmwareText.isNotEmpty() ? info.firmwareText
                                                        : versionText (info.firmwareMajor, info.firmwareMinor, 0x40));
    else
        add ("Firmware", missingValue);

    if (info.showUsbFirmwareLine)
        add ("USB Firmware", valid ? versionText (info.usbFirmwareMajor, info.usbFirmwareMinor, 0x60) : missingValue);

    if (info.showFpgaLine)
        add ("FPGA", valid && info.fpgaVersion != 0 ? juce::String (info.fpgaVersion) : missingValue);

    // The logo is prepared once per show, not at each paint. A 300 by 80 image at scale 0.5 gets a
    // size of 150 by 40; a size that rounds to zero makes layoutBox treat the logo as absent.
    if (info.logo.isValid() && info.logoScale > 0.0f)
    {
        drawnLogo = info.invertLogo ? invertedCopy (info.logo) : info.logo;
        logoSize = { juce::roundToInt ((float) drawnLogo.getWidth() * info.logoScale),
                     juce::roundToInt ((float) drawnLogo.getHeight() * info.logoScale) };
    }
    else
    {
        drawnLogo = {};
        logoSize = {};
    }

    linkButton->setButtonText (info.linkText);
    linkButton->setURL (juce::URL (info.linkTarget));
    linkButton->setVisible (info.linkText.isNotEmpty());
}

void AboutBoxOverlay::layoutBox()
{
    // The layout works in unscaled units, since applyScaleFactor enlarges the finished component
    // through its transform.
    const auto unscaled = hasUnscaledBounds() ? getUnscaledBounds() : getLocalBounds();
    const int W = unscaled.getWidth(), H = unscaled.getHeight();
    const int lines = (int) deviceLines.size();
    const bool hasLogo = logoSize.x > 0 && logoSize.y > 0;
    const bool hasLink = info.linkText.isNotEmpty();
    const bool hasSubtitle = info.subtitle.isNotEmpty();

    const int base = hasLogo ? logoSize.y + 124 : 108;
    // These sums must match the rows taken below plus 24 pixels of margin above and below. With
    // two lines and no logo, subtitle or link: 108 + 52 + 118 = 278, and the rows and gaps, OK
    // button included, use 230 = 278 - 48.
    const int boxHeight = base + (hasSubtitle ? 20 : 0) + lineHeight * lines + (hasLink ? 144 : 118);
    boxArea = { (W - boxWidth) / 2, (H - boxHeight) / 2, boxWidth, boxHeight };

    const int innerX = boxArea.getX() + innerInset;
    int y = boxArea.getY() + 24;
    int left = juce::jmax (0, boxHeight - 48);

    // Every row takes what it asks for, or what is still left.
    auto take = [&] (int wanted) {
        const int h = juce::jmin (wanted, left);
        juce::Rectangle<int> row (innerX, y, innerWidth, h);
        y += h;
        left -= h;
        return row;
    };

    titleArea = take (20);
    // A take whose result is dropped is a gap between rows.
    take (16);

    if (hasLogo)
    {
        const auto slot = take (logoSize.y);
        logoArea = juce::Rectangle<int> (logoSize.x, logoSize.y).withCentre (slot.getCentre());
        take (16);
    }
    else
    {
        logoArea = {};
    }

    nameArea = take (24);
    subtitleArea = hasSubtitle ? take (20) : juce::Rectangle<int>();
    take (16);
    // The extra 16 is the padding of 8 above and below the lines, which paint also counts on.
    devicePanelArea = take (lineHeight * lines + 16);
    take (16);
    footerArea = take (18);

    if (hasLink)
    {
        take (6);
        const auto row = take (20);
        // Measured in the same 14 point font the button is given, rounded up, with 8 pixels to
        // spare: a text 101.3 wide gives 110. The clickable area thus hugs the text instead of
        // filling the row.
        const int width = juce::jmin (innerWidth, juce::roundToInt (std::ceil (fontOf (14.0f, false).getStringWidthFloat (info.linkText))) + 8);
        linkButton->setBounds (juce::Rectangle<int> (width, 20).withCentre (row.getCentre()));
    }

    take (16);
    // 324 + 100 = 424 puts the button flush with the inner right edge.
    okButton->setBounds (innerX + 324, y, 100, juce::jmin (36, left));
}

void AboutBoxOverlay::resized()
{
    layoutBox();
}

void AboutBoxOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x8c000000));

    const auto box = boxArea.toFloat();
    juce::Path boxShape;
    boxShape.addRoundedRectangle (box, 12.0f);
    // Drawn before the box is filled, so that only the part of the shadow outside the box remains
    // visible.
    juce::DropShadow (juce::Colour (0x99000000), 40, { 0, 12 }).drawForPath (g, boxShape);
    g.setColour (juce::Colour (0xff191919));
    g.fillPath (boxShape);
    g.setColour (juce::Colour (0xff555555));
    g.drawRoundedRectangle ({ box.getX() + 0.5f, box.getY() + 0.5f, box.getWidth() - 1.0f, box.getHeight() - 1.0f }, 12.0f, 1.0f);

    auto titleFont = fontOf (16.0f, true);
    // Extra kerning is a fraction of the font height; dividing by that height gives 1.2 pixels
    // between letters at whatever size.
    titleFont.setExtraKerningFactor (1.2f / titleFont.getHeight());
    g.setColour (juce::Colour (0xffcccccc));
    g.setFont (titleFont);
    g.drawText ("ABOUT " + info.productName.toUpperCase(), titleArea, juce::Justification::centredLeft, true);

    if (drawnLogo.isValid() && ! logoArea.isEmpty())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (drawnLogo, logoArea.toFloat(), juce::RectanglePlacement::centred);
    }

    g.setColour (juce::Colour (0xfff2f2f2));
    g.setFont (fontOf (18.0f, true));
    g.drawText (info.nameLine, nameArea, juce::Justification::centred, true);

    if (info.subtitle.isNotEmpty())
    {
        g.setColour (juce::Colour (0xffa0a0a0));
        g.setFont (fontOf (15.0f, false));
        g.drawText (info.subtitle, subtitleArea, juce::Justification::centred, true);
    }

    const auto panel = devicePanelArea.toFloat();
    const auto panelOutline = juce::Rectangle<float> (panel.getX() + 0.5f, panel.getY() + 0.5f, panel.getWidth() - 1.0f,
                                                      panel.getHeight() - 1.0f);
    g.setColour (juce::Colour (0xff1f1f1f));
    g.fillRoundedRectangle (panel, 8.0f);
    g.setColour (juce::Colour (0xff000000));
    g.drawRoundedRectangle (panelOutline, 8.0f, 1.0f);

    const auto labelFont = fontOf (15.0f, false);
    const auto valueFont = fontOf (15.0f, true);
    const int usableWidth = juce::jmax (0, devicePanelArea.getWidth() - 40);
    int heightLeft = juce::jmax (0, devicePanelArea.getHeight() - 16);
    int labelWidth = 0;

    // The widest label, colon included, sets the column, so all values start at the same x.
    for (const auto& line : deviceLines)
        labelWidth = juce::jmax (labelWidth, (int) std::ceil (labelFont.getStringWidthFloat (line.first + ":")));

    labelWidth = juce::jmin (labelWidth, usableWidth);
    int y = devicePanelArea.getY() + 8;
    const int x = devicePanelArea.getX() + 20;

    for (const auto& line : deviceLines)
    {
        const int h = juce::jmin (lineHeight, heightLeft);
        heightLeft -= h;
        g.setColour (juce::Colour (0xffb4b4b4));
        g.setFont (labelFont);
        g.drawText (line.first + ":", x, y, labelWidth, h, juce::Justification::centredLeft, true);

        // The gap shrinks before the value width could turn negative. With 384 usable and labels
        // 90 wide, values start 106 in and have 278 left.
        const int gap = juce::jmin (16, usableWidth - labelWidth);
        g.setColour (juce::Colour (0xfff2f2f2));
        g.setFont (valueFont);
        g.drawText (line.second, x + labelWidth + gap, y, juce::jmax (0, usableWidth - labelWidth - gap), h,
                    juce::Justification::centredLeft, true);
        y += h;
    }

    g.setColour (juce::Colour (0xffa0a0a0));
    g.setFont (fontOf (13.0f, false));
    g.drawText (info.footer, footerArea, juce::Justification::centred, true);
}

// True marks the key as used; other keys return false and travel on to the parent components.
bool AboutBoxOverlay::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::returnKey || code == juce::KeyPress::escapeKey || code == juce::KeyPress::spaceKey)
    {
        setVisible (false);
        return true;
    }

    return false;
}

void AboutBoxOverlay::mouseDown (const juce::MouseEvent& event)
{
    // Both sides are in the overlay's own coordinates. A click inside the box but beside the
    // buttons does nothing.
    if (! boxArea.contains (event.getPosition()))
        setVisible (false);
}

void AboutBoxOverlay::applyScaleFactor (bool apply)
{
    if (! apply)
        return;

    // The bounds must be the unscaled ones, because the transform multiplies them: 800 by 600 at a
    // factor of 1.5 covers 1200 by 900. Bounds already scaled would be enlarged twice.
    const auto unscaled = getUnscaledBounds();
    setBounds (unscaled);
    setTransform (juce::AffineTransform::scale ((float) getScaleFactor()));
}
