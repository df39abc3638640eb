// The knob, the slider, the slider bar and the toggle at their minimum,
// middle and maximum, disabled, with a modifier attached and with the
// keyboard focus; at scale 1 and 2.

#include "ScaledBoard.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderBar.h"
#include "widgets/VYXSliderComponent.h"
#include "widgets/VYXToggleButton.h"

namespace
{
// The grid has the same numbers as the one in the shapes sheet, but this is a separate copy with
// internal linkage, so changing one does not move the other.
constexpr int left = 136, step = 118, cell = 110;
constexpr juce::uint32 primaryText = 0xffe8e8ea, secondaryText = 0xffa2a5ab;

// The position in this list is the state number that showState tests, so the order must match its
// branches. The list is defined above the sheet object and is therefore initialised before it.
const juce::StringArray sixStates { "minimum", "middle", "maximum", "disabled", "modifier attached", "keyboard focus" };

// Falls back to JUCE's default typeface at the same height when the skin does not supply the named
// one, so a missing font changes the look but does not stop the sheet.
juce::Font skinFont (SkinManager& skin, const char* name, float height)
{
    if (auto typeface = skin.getTypeface (name))
        return juce::Font (typeface).withHeight (height);
    return juce::Font (height);
}

// The height also chooses the typeface: 12 and above takes _lug.stf, anything smaller
// _klr_regular.stf. Row titles at 12 and captions at 11 therefore differ in face as well as size.
void addText (ScaledBoard& board, SkinManager& skin, juce::Rectangle<int> area, const juce::String& text, float height,
              juce::uint32 colour, juce::Justification justification)
{
    auto label = std::make_unique<VYXLabelComponent> (area.getX(), area.getY(), area.getWidth(), area.getHeight(), "caption", text,
                                                      skin.getTypeface (height >= 12.0f ? "_lug.stf" : "_klr_regular.stf"),
                                                      height, juce::Colour (colour), justification);
    board.add (std::move (label));
}

/** The row title at the left and a caption under each cell. */
void addRow (ScaledBoard& board, SkinManager& skin, int y, int height, const juce::String& title,
             const juce::StringArray& captions, int columnStep = step, int columnWidth = cell)
{
    addText (board, skin, { 12, y, 118, height }, title, 12.0f, secondaryText, juce::Justification::centredLeft);
    // Captions start 4 pixels under the row and are 16 high. With the knobs' y of 8 and height of
    // 84 they span 96 to 112, which is why the board heights further down add 24 to the row
    // height. The number of captions sets the number of columns.
    for (int i = 0; i < captions.size(); ++i)
        addText (board, skin, { left + i * columnStep, y + height + 4, columnWidth, 16 }, captions[i], 11.0f, secondaryText,
                 juce::Justification::centred);
}

/** The state of the column on a value widget: its position, the disabled
    look, a modifier driving it, or the focus (given once the board is on the
    display, as the user's Tab gives it). */
template <typename Widget>
void showState (Widget& widget, int state, const std::function<void (float)>& setPosition)
{
    // States 0, 1 and 2 map to 0, 0.5 and 1. The other three share 0.62, off the centre, so they
    // cannot be mistaken for the middle state. The callback is called for every state, so it must
    // never be an empty std::function, which would throw.
    setPosition (state == 0 ? 0.0f : (state == 2 ? 1.0f : (state == 1 ? 0.5f : 0.62f)));
    if (state == 3)
        widget.setEnabled (false);
    if (state == 4)
    {
        widget.setModifierAttached (true);
        widget.setModifierEnabled (true);
    }
    // Focus can only be taken by a component that is showing, and during the build the board is
    // not yet on the display, so the request is posted to the message loop. The widget may be gone
    // by the time it runs; the SafePointer then reads null and the callback does nothing.
    if (state == 5)
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (&widget)]
                                         {
                                             if (safe == nullptr)
                                                 return;
                                             // The window is brought to the front first, since
                                             // keyboard focus belongs to the active window.
                                             safe->getTopLevelComponent()->toFront (true);
                                             safe->grabKeyboardFocus();
                                         });
}

juce::String valueText (float p)
{
    return juce::String (-60.0f + 72.0f * p, 1) + " dB";
}

void buildKnobs (ScaledBoard& board, SkinManager& skin, int y)
{
    addRow (board, skin, y, 84, "Knob", sixStates);
    const auto readoutFont = skinFont (skin, "_klr_regular.stf", 12.0f);

    for (int state = 0; state < 6; ++state)
    {
        auto& knob = board.add (std::make_unique<VYXRotaryKnob>());
        // Centres the 64 pixel knob in its cell, (110 - 64) / 2 = 23, so the first starts at x
        // 159. Its 84 pixels of height hold the caption (0 to 14), the pointer area (16 to 60) and
        // the readout (64 to 82).
        knob.setBounds (left + state * step + (cell - 64) / 2, y, 64, 84);
        knob.setPointerBounds ({ 10.0f, 16.0f, 44.0f, 44.0f });
        knob.createCaptionLabel ({ 0, 0, 64, 14 }, juce::Justification::centred, skin.getTypeface ("_klr_regular.stf"),
                                 juce::Colour (secondaryText), 11.0f);
        knob.createReadoutFromValues ({ 0, 64, 64, 18 }, {}, &readoutFont, 12.0f, juce::Colour (primaryText),
                                      juce::Justification::centred, {}, 0.8f);
        // The qualified call picks the setName of VYXEffectParam; juce::Component has a setName of
        // its own.
        knob.VYXEffectParam::setName ("Drive");
        // The lambda holds the knob by reference, which is sound because showState calls it before
        // returning and does not pass it on to the posted focus callback.
        showState (knob, state, [&knob] (float p) { knob.setValue (p, valueText (p)); });
    }
}

// The result is always filled and has no stroke. A radius of half the width gives fully round
// ends, as with the 4 pixel slot and its radius of 2.
std::unique_ptr<juce::Drawable> rectangle (juce::Rectangle<float> r, juce::uint32 colour, float radius)
{
    juce::Path path;
    path.addRoundedRectangle (r, radius);
    auto d = std::make_unique<juce::DrawablePath>();
    d->setPath (path);
    d->setFill (juce::Colour (colour));
    return d;
}

void buildSliders (ScaledBoard& board, SkinManager& skin, int y)
{
    constexpr int height = 170;
    addRow (board, skin, y, height, "Slider", sixStates);
    const auto readoutFont = skinFont (skin, "_klr_regular.stf", 12.0f);
    const auto labelFont = skinFont (skin, "_klr_regular.stf", 11.0f);
    // One slot and one fader serve all six sliders. They are passed on with get(), so this
    // function keeps ownership and both are destroyed when it returns.
    auto slot = rectangle ({ 0.0f, 0.0f, 4.0f, 120.0f }, 0xff45474d, 2.0f);
    auto fader = rectangle ({ 0.0f, 0.0f, 28.0f, 12.0f }, 0xffd0d0d4, 3.0f);

    juce::Image background (juce::Image::ARGB, 44, 136, true);
    {
        // The inner scope ends the Graphics before the image is used, so all drawing into it has
        // been completed by then.
        juce::Graphics g (background);
        g.setColour (juce::Colour (0xff25262a));
        g.fillRoundedRectangle (background.getBounds().toFloat(), 4.0f);
    }

    for (int state = 0; state < 6; ++state)
    {
        auto& slider = board.add (std::make_unique<VYXSliderComponent>());
        slider.setBounds (left + state * step + (cell - 48) / 2, y, 48, height);
        slider.setBackgroundImage (background, { 2, 16, 44, 136 });
        // The thumb's top travels 18..132 px, its centre over the slot 24..138.
        slider.setSliderImages (slot.get(), { 22, 24, 4, 120 }, fader.get(), { 10, 132, 28, 12 }, true);
        // These limits are for the thumb's top edge. The thumb is 12 high, so adding 6 gives its
        // centre, and the 132 in its rectangle above is the lower end of this travel. Changing the
        // thumb's height or the slot means working these out again.
        slider.setTravel (18, 132);
        SliderIndicatorStyle bar;
        bar.type = 4;
        bar.centre = 0.0f;
        // The same rectangle and corner radius as the slot, so the indicator lies exactly over it.
        bar.bounds = { 22.0f, 24.0f, 4.0f, 120.0f };
        // The attached modifier is shown in the blue that the bars and the toggle's dot also use
        // for it.
        bar.colour = state == 4 ? 0xff00ccff : 0xffffbc00;
        bar.cornerRadius = 2.0f;
        slider.setIndicator (bar);
        slider.setLabelStyle ({ 0, 0, 48, 14 }, juce::Justification::centred, &labelFont, juce::Colour (secondaryText), 11.0f);
        slider.attachReadout ({ 0, 152, 48, 18 }, {}, &readoutFont, 12.0f, juce::Colour (primaryText),
                              juce::Justification::centred, {}, 0.8f);
        slider.VYXEffectParam::setName ("Level");
        // The same scale as valueText but without the unit, for a readout 48 pixels wide against
        // the knob's 64.
        showState (slider, state, [&slider] (float p) { slider.setValue (p, juce::String (-60.0f + 72.0f * p, 1)); });
    }
}

void buildBars (ScaledBoard& board, SkinManager& skin, int y)
{
    // A bar takes two grid columns: 236 = 2 * 118 and 228 = 236 - 8. The third ends at 136 + 2 *
    // 236 + 228 = 836, level with the sixth column on the other boards.
    constexpr int barStep = 236, barWidth = 228;
    SliderBarStyle style;
    // Two pixels clear of the bar's edge all round, where its focus frame runs.
    style.bounds = { 64, 2, 160, 20 };
    // The track and the text box share the 160 pixels of the style's bounds: 102, a gap of 4, then
    // 54. The track is centred in the height of 20 by 3 + 14 + 3.
    style.sliderBounds = { 0, 3, 102, 14 };
    style.textBoxBounds = { 106, 0, 54, 20 };
    style.backgroundColour = 0xff303136;
    style.trackColour = 0xffa47c16;
    style.borderColour = 0xff45474d;
    style.textColour = primaryText;
    style.textBackgroundColour = 0xff25262a;
    style.textOutlineColour = 0xff45474d;
    style.textEditBackgroundColour = 0xff1c1d20;
    style.textEditColour = primaryText;
    style.textEditHighlightColour = 0xffa47c16;
    style.textEditHighlightedTextColour = 0xff1c1d20;
    style.textEditOutlineColour = 0xffffbc00;
    style.font = skinFont (skin, "_klr_regular.stf", 12.0f);
    style.fontHeight = 12.0f;

    LabelProperties label;
    // The properties are filled in by hand here and not by a skin reader, so the flag has to be
    // set as well.
    label.valid = true;
    label.x = 0;
    label.y = 0;
    label.width = 60;
    label.height = 24;
    label.font = skinFont (skin, "_klr_regular.stf", 12.0f);
    label.fontSize = 12.0f;
    label.fontColour = secondaryText;
    label.justification = juce::Justification::centredLeft;

    ModifierGlyph glyph;
    // The glyph lies inside the last part of the label's 60 pixels, ending at 58, and is centred
    // in the height of 24. A longer label text could run under it.
    glyph.bounds = { 50.0f, 8.0f, 8.0f, 8.0f };
    glyph.onColour = 0xff00ccff;
    glyph.onFill = true;

    for (int row = 0; row < 2; ++row)
    {
        // A row takes 48 pixels: 24 for the bar, 4 of gap, 16 for the caption and 4 below. States
        // 0 to 2 fill the first row and 3 to 5 the second.
        const int rowY = y + row * 48;
        juce::StringArray captions;
        for (int i = 0; i < 3; ++i)
            captions.add (sixStates[row * 3 + i]);
        addRow (board, skin, rowY, 24, row == 0 ? "Slider bar" : "", captions, barStep, barWidth);

        for (int column = 0; column < 3; ++column)
        {
            const int state = row * 3 + column;
            auto& bar = board.add (std::make_unique<VYXSliderBar>());
            bar.setBounds (left + column * barStep, rowY, barWidth, 24);
            bar.setLabelSettings (label);
            bar.setModifierGlyphSettings (glyph);
            // A fresh copy for each bar keeps the blue track of state 4 from carrying over to
            // state 5, which is built after it.
            auto shown = style;
            if (state == 4)
                shown.trackColour = 0xff00ccff;
            bar.applySliderStyle (shown);
            bar.VYXEffectParam::setName ("Feedback");
            showState (bar, state, [&bar] (float p) { bar.setValue (p, juce::String (juce::roundToInt (100.0f * p)) + " %"); });
        }
    }
}

// Draws a pill with a radius of half its height and a 14 pixel dot 2 pixels from the edge: x 2
// when off, and x 20 when on, as 20 + 14 + 2 = 36.
juce::Image switchPicture (bool on, juce::uint32 track)
{
    juce::Image image (juce::Image::ARGB, 36, 18, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (track));
    g.fillRoundedRectangle (0.0f, 0.0f, 36.0f, 18.0f, 9.0f);
    g.setColour (juce::Colour (on ? 0xff1c1d20 : 0xffa2a5ab));
    g.fillEllipse (on ? 20.0f : 2.0f, 2.0f, 14.0f, 14.0f);
    return image;
}

void buildToggles (ScaledBoard& board, SkinManager& skin, int y)
{
    // A toggle has no middle position, so it has its own captions, and the column numbers below
    // are not the state numbers of showState.
    addRow (board, skin, y, 24, "Toggle", { "off", "on", "disabled", "modifier attached", "keyboard focus", "mouse over" });
    const auto off = switchPicture (false, 0xff45474d);
    const auto on = switchPicture (true, 0xffffbc00);
    juce::Image modifierOn (juce::Image::ARGB, 8, 8, true);
    {
        juce::Graphics g (modifierOn);
        g.setColour (juce::Colour (0xff00ccff));
        g.fillEllipse (0.0f, 0.0f, 8.0f, 8.0f);
    }

    for (int state = 0; state < 6; ++state)
    {
        juce::Rectangle<int> bounds (left + state * step, y, cell, 24);
        auto& toggle = board.add (std::make_unique<VYXToggleButton> (bounds, 14, 3, off, on));
        toggle.setLabel ({ 54, 0, 56, 24 }, juce::Justification::centredLeft, skinFont (skin, "_lug.stf", 13.0f),
                         juce::Colour (primaryText), 13.0f, {});
        toggle.setLabelColours (juce::Colour (primaryText), juce::Colours::white, juce::Colour (0xffffbc00), juce::Colour (primaryText));
        toggle.modifierImageBounds = { 2, 8, 8, 8 };
        toggle.modifierOnImage = modifierOn;
        toggle.VYXEffectParam::setName ("Bypass");
        if (state == 1)
            toggle.setOn (true);
        if (state == 2)
            toggle.setEnabled (false);
        if (state == 3)
        {
            toggle.setModifierAttached (true);
            toggle.setModifierEnabled (true);
        }
        // Column 4 borrows the focus branch of showState, which is state 5 there. The empty lambda
        // is needed because the position callback is called regardless, and a toggle has no
        // position to set.
        if (state == 4)
            showState (toggle, 5, [] (float) {});
        // Calls the handler directly with a made-up event, so the hover look does not depend on
        // where the real pointer is.
        if (state == 5)
            toggle.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                                 0.0f, 0.0f, &toggle, &toggle, juce::Time(), {}, juce::Time(), 1, false));
    }
}

/** One board per widget, so that each shows its own keyboard focus. */
ShotSheet sheet ("widgets-values", [] (ShotContext& shots) {
    auto& skin = shots.skin();
    const struct
    {
        const char* name;
        const char* caption;
        int height;
        // One signature for all four builders lets the table hold plain function pointers; a new
        // board needs just a row and a matching function.
        void (*build) (ScaledBoard&, SkinManager&, int);
    } boards[] = {
        { "widgets-knobs", "Knob in each state", 84 + 24, buildKnobs },
        { "widgets-sliders", "Slider in each state", 170 + 24, buildSliders },
        { "widgets-sliderbars", "Slider bar in each state", 48 + 24 + 24, buildBars },
        { "widgets-toggles", "Toggle in each state", 24 + 24, buildToggles },
    };

    for (const auto& b : boards)
        saveAtScales (shots, b.name, b.caption, [&skin, &b] (ScaledBoard& board) {
            // The 8 above the content must equal the y passed to build. The knobs' board comes to
            // 8 + 108 + 8 = 124 high.
            board.setSize (left + 6 * step + 8, 8 + b.height + 8);
            b.build (board, skin, 8);
        }, { 1.0, 2.0 });
});
} // namespace
