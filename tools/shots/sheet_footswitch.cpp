// The footswitch of the foot-controller layout editor from our skin: the LCD
// view (normal, mouse over, selected, with an override note and a ring), the
// function view, a selected footswitch flashing in both phases of its blink,
// a dimmed (inactive) one, and one without the skin section; at scale 1 and
// 1.5.

#include "ScaledBoard.h"
#include "footcontroller/layout_editor/FootswitchCtrl.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
// Draws ten footswitches on one board, five to a row, with a caption under each. A table of Cell
// records describes the states; build turns each record into a FootswitchCtrl, sets its texts,
// ring and button state through the control's own methods, and places it. The skin section is read
// once and copied for each skinned switch. Captions are skin labels, made by addCaption from a
// small XML element. The ShotSheet object at the end passes build to saveAtScales.
constexpr int left = 16, step = 141, top = 16;

void addCaption (ScaledBoard& board, SkinManager& skin, int x, int y, const juce::String& text)
{
    // The text enters the XML unescaped, so a caption must be free of quotes, ampersands and angle
    // brackets. The label is 133 wide, 2 more on each side than the 129 of a switch, which centres
    // it under a switch placed at x + 2.
    auto element = juce::parseXML ("<Widget name=\"caption\" bounds=\"" + juce::String (x) + "," + juce::String (y)
                                   + ",133,16\" font=\"_klr_regular.stf\" fontSize=\"11\" fontColor=\"ffa2a5ab\" "
                                     "textJustify=\"centred\" text=\"" + text + "\"/>");
    LabelProperties properties;
    VYXLabelComponent::readSkinSettings (&skin, element.get(), properties);
    board.add (std::unique_ptr<VYXLabelComponent> (VYXLabelComponent::createFromSettings (properties)));
}

/** A ring drawable of the colour: the LED ring the window gives a switch. */
std::unique_ptr<juce::Drawable> ringOf (juce::Colour colour)
{
    // The circle spans 2 to 22 and the 3-wide stroke adds 1.5 on each side, so the ring reaches
    // from 0.5 to 23.5. The caller owns the result.
    auto ring = std::make_unique<juce::DrawablePath>();
    juce::Path path;
    path.addEllipse (2.0f, 2.0f, 20.0f, 20.0f);
    ring->setPath (path);
    ring->setFill (juce::Colours::transparentBlack);
    ring->setStrokeFill (colour);
    ring->setStrokeType (juce::PathStrokeType (3.0f));
    return ring;
}

struct Cell
{
    juce::String caption;
    // The table in build fills the fields by position, so adding or moving one means changing the
    // rows there.
    bool lcd = true, on = false, flashing = false, blinkOn = false, over = false, dimmed = false, skinned = true;
    juce::String tap, hold, category, function, holdCategory, holdFunction, override;
    juce::Colour ring;
};

void build (ScaledBoard& board, SkinManager& skin)
{
    FootswitchProperties shipped;
    FootswitchCtrl::readSkinSettings (&skin, skin.getSkinXml()->getChildByName ("KpFootSwitch"), shipped);
    const Cell cells[] = {
        { "LCD view", true, false, false, false, false, false, true, "Lead", "Rhythm", {}, {}, {}, {}, {}, juce::Colour (0xff30a46c) },
        { "mouse over", true, false, false, false, true, false, true, "Chorus", "Tap Tempo", {}, {}, {}, {}, {}, juce::Colour (0xff00ccff) },
        { "selected", true, true, false, false, false, false, true, "Delay", "Reverb", {}, {}, {}, {}, {}, juce::Colour (0xffffbc00) },
        { "override", true, false, false, false, false, false, true, "Boost", "Looper", {}, {}, {}, {}, "Per-Preset 3", juce::Colour (0xffe5484d) },
        { "function view", false, false, false, false, false, false, true, {}, {}, "Effects", "Bypass", "Looper", "Record", {}, juce::Colour (0xff30a46c) },
        { "function selected", false, true, false, false, false, false, true, {}, {}, "Preset", "Increment", "Scene", "Scene 2", "Per-Preset 1", juce::Colour (0xffffbc00) },
        { "EZ flash on", true, true, true, true, false, false, true, "Layout 2", "View 1", {}, {}, {}, {}, {}, juce::Colour (0xff00ccff) },
        { "EZ flash off", true, true, true, false, false, false, true, "Layout 2", "View 1", {}, {}, {}, {}, {}, juce::Colour (0xff00ccff) },
        { "inactive", true, false, false, false, false, true, true, "Amp", "Cab", {}, {}, {}, {}, {}, juce::Colour (0xff30a46c) },
        { "no skin section", true, false, false, false, false, false, false, "Amp", "Cab", {}, {}, {}, {}, {}, {} },
    };
    constexpr int perRow = 5;
    int i = 0;
    for (const auto& c : cells)
    {
        // Cell 7 lands in column 2 of the second row: x = 16 + 2 * 141 = 298, y = 16 + 130 = 146.
        const int x = left + (i % perRow) * step, y = top + (i / perRow) * 130;
        auto& f = board.add (std::make_unique<FootswitchCtrl> ("footswitch"));
        FootswitchProperties record;
        if (c.skinned)
            record = shipped;
        else
            record.bounds = { 0, 0, 129, 103 };
        f.applySkinProperties (record);
        f.setSwitchIndex (i);
        f.setLcdMode (c.lcd);
        f.setLcdText (c.tap, true);
        f.setLcdText (c.hold, false);
        f.setCategoryText (c.category, true);
        f.setFunctionText (c.function, true);
        f.setCategoryText (c.holdCategory, false);
        f.setFunctionText (c.holdFunction, false);
        f.setOverrideText (c.override);
        // A cell with an empty colour is transparent and gets no ring.
        if (c.ring.isOpaque())
        {
            const auto ring = ringOf (c.ring);
            f.setRingImage ("ring" + c.ring.toString(), ring.get());
        }
        f.setToggleState (c.on, juce::dontSendNotification);
        if (c.over)
            f.setState (juce::Button::buttonOver);
        if (c.flashing)
        {
            f.setFlashing (true);
            // Steps the blink by hand until it reaches the wanted phase, then stops the timer, so
            // the picture does not depend on when it is taken. The loop relies on timerCallback
            // changing the phase.
            while (f.getBlinkPhase() != c.blinkOn)
                f.timerCallback();
            f.stopTimer();
        }
        if (c.dimmed)
            f.setAlpha (84.0f / 255.0f);
        f.setBounds (x + 2, y, 129, 103);
        addCaption (board, skin, x, y + 108, c.caption);
        ++i;
    }
    // Gives 729 by 284. The 8 taken off the width is the gap after the last caption, 141 - 133.
    board.setSize (left * 2 + perRow * step - 8, top + 2 * 130 + 8);
}
} // namespace

static ShotSheet sheet ("footswitch", [] (ShotContext& shots) {
    saveAtScales (shots, "footswitch-states", "Footswitches of the layout editor: LCD and function views, over, selected, "
                                              "override note, EZ flash phases, inactive, without the skin section",
                  [&] (ScaledBoard& board) { build (board, shots.skin()); });
});
