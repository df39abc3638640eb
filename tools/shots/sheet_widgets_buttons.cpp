// The painted, rectangle text, image and check-box buttons and the value
// readout, each in its normal, over, down, on, disabled and focused states;
// the readout while editing and with its placeholder; at scale 1 and 1.5.

#include "ScaledBoard.h"
#include "widgets/RectTextButton.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
// The column grid in pixels: column i starts at 136 + i * 118, and a cell of 110 leaves a gap of
// 8. The sixth cell therefore runs from 726 to 836 on a board 852 wide.
constexpr int left = 136, step = 118, cell = 110;

// Builds the bounds attribute with a space at its end, so that the next attribute can be appended
// directly: at (136, 12, 110, 28) gives bounds="136,12,110,28" and the space.
juce::String at (int x, int y, int w, int h)
{
    return "bounds=\"" + juce::String (x) + "," + juce::String (y) + "," + juce::String (w) + "," + juce::String (h) + "\" ";
}

// Goes the way of a skin file: attributes become XML, the XML fills the properties, and the
// properties make the label. The attributes are pasted in as they are, so a text must not contain
// a quote, an ampersand or an opening angle bracket, which would spoil the XML.
void addText (ScaledBoard& board, SkinManager& skin, const juce::String& attributes)
{
    auto element = juce::parseXML ("<Widget name=\"label\" " + attributes + "/>");
    LabelProperties properties;
    VYXLabelComponent::readSkinSettings (&skin, element.get(), properties);
    board.add (std::unique_ptr<VYXLabelComponent> (VYXLabelComponent::createFromSettings (properties)));
}

/** The row title at the left and a caption under each of the six cells. */
void addRow (ScaledBoard& board, SkinManager& skin, int y, int height, const juce::String& title,
             const juce::StringArray& captions)
{
    // The title takes the row's own height, so its centred text lines up with the buttons. It ends
    // at 130, 6 px before the first column.
    addText (board, skin, at (12, y, 118, height) + "font=\"_lug.stf\" fontSize=\"12\" fontColor=\"ffa2a5ab\" "
                                                    "textJustify=\"centredLeft\" text=\"" + title + "\"");
    // Captions start 4 px below the row and are 16 high: a row at 12 with height 28 has them from
    // 44 to 60. The loop follows the number of captions, so a row with five leaves the last column
    // free.
    for (int i = 0; i < captions.size(); ++i)
        addText (board, skin, at (left + i * step, y + height + 4, cell, 16) + "font=\"_klr_regular.stf\" fontSize=\"11\" "
                                                   "fontColor=\"ffa2a5ab\" textJustify=\"centred\" text=\"" + captions[i] + "\"");
}

// The order is that of the numbers showState takes, because buildRectText uses one index for both
// the caption and the state.
const juce::StringArray sixStates { "normal", "mouse over", "pressed", "on", "disabled", "keyboard focus" };

/** Puts the state on the button; "focused" once the board is on the display,
    as the user's Tab gives it. */
void showState (juce::Button& button, int state)
{
    // State 0 falls to the default and leaves the button as it was built, which lets a caller pass
    // 0 for "nothing more". The cases add to one another, so two calls can combine states.
    switch (state)
    {
        // Sets the drawn state directly, with no pointer over the button. It does not touch the
        // toggle state, so it can be laid over a button that is on.
        case 1: button.setState (juce::Button::buttonOver); break;
        case 2: button.setState (juce::Button::buttonDown); break;
        // Without a notification, so that switching a button on for its picture triggers no click
        // or listener.
        case 3: button.setToggleState (true, juce::dontSendNotification); break;
        case 4: button.setEnabled (false); break;
        case 5:
            // The call is posted because a component has to be showing before it can take the
            // keyboard focus, and the board is still being built here. The safe pointer turns null
            // if the button is deleted before the message is delivered.
            juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Button> (&button)]
                                             {
                                                 if (safe == nullptr)
                                                     return;
                                                 // The window comes to the front first, since the
                                                 // keyboard focus goes to a component of the active
                                                 // window.
                                                 safe->getTopLevelComponent()->toFront (true);
                                                 safe->grabKeyboardFocus();
                                             });
            break;
        default: break;
    }
}

// A text button in the look of the program: raised field, lighter under the
// mouse, lit in the accent while pressed or on; disabled at 40 %.
const char* const paintedLook =
    "radius=\"4\" borderThickness=\"1\" borderNormalColor=\"ff45474d\" borderOverColor=\"ff6a6d73\" "
    "borderDownColor=\"ffffbc00\" fillNormalColor1=\"ff303136\" fillOverColor1=\"ff3a3b41\" fillDownColor1=\"ffa47c16\" "
    "labelNormalColor=\"ffe8e8ea\" labelOverColor=\"ffffffff\" labelDownColor=\"ff1c1d20\" labelFont=\"_lug.stf\" "
    "labelFontSize=\"13\" useFocusRect=\"true\" overWhenToggledOn=\"false\" useAlpha=\"true\" alphaEnabled=\"1\" alphaDisabled=\"0.4\" ";

void buildPainted (ScaledBoard& board, SkinManager& skin)
{
    // Room for two rows of 56 px. The second row starts at 68, and its captions run from 100 to
    // 116 on a board 120 high.
    board.setSize (left + 6 * step + 8, 2 * 56 + 8);

    // The push row shows the focus; the toggle row its on states.
    const struct { const char* title; const char* keys; juce::StringArray captions; std::vector<std::pair<int, int>> states; } rows[] = {
        { "Push", "labelText=\"Save preset\"", { "normal", "mouse over", "pressed", "disabled", "keyboard focus" },
          { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 4, 0 }, { 5, 0 } } },
        { "Toggle", "toggleMode=\"true\" labelText=\"Bypass\"", { "off", "mouse over", "pressed", "on", "on, mouse over (stays lit)", "disabled, on" },
          { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 3, 1 }, { 3, 4 } } },
    };

    for (int row = 0; row < 2; ++row)
    {
        const auto y = 12 + row * 56;
        // Captions and states are two lists matched by position alone: five and five in the push
        // row, six and six in the toggle row. An entry added to one needs its partner in the
        // other.
        addRow (board, skin, y, 28, rows[row].title, rows[row].captions);

        for (size_t i = 0; i < rows[row].states.size(); ++i)
        {
            // New properties for every button, so that no setting is carried over from the one
            // before.
            PaintedButtonProperties p;
            auto element = juce::parseXML ("<Widget " + at (left + (int) i * step, y, cell, 28) + paintedLook
                                           + rows[row].keys + "/>");
            VYXPaintedButton::readSkinSettings (&skin, element.get(), p);
            auto& button = board.add (std::unique_ptr<VYXPaintedButton> (VYXPaintedButton::createFromSettings (p)));
            // The two states of a pair are applied one after the other: { 3, 4 } switches the
            // button on and then disables it, while { 1, 0 } is plain mouse over because 0 changes
            // nothing.
            showState (button, rows[row].states[i].first);
            showState (button, rows[row].states[i].second);
        }
    }
}

void buildRectText (ScaledBoard& board, SkinManager& skin)
{
    // One row: 12 above it, 28 for the button, 4 of space and 16 for the caption make 60, which
    // leaves 8 below.
    board.setSize (left + 6 * step + 8, 68);
    addRow (board, skin, 12, 28, "Rect text", sixStates);

    for (int i = 0; i < 6; ++i)
    {
        // The browser-panel toggle of the manager: a field, a hover field,
        // the accent while on, and an arrow beside its text.
        auto element = juce::parseXML ("<Widget name=\"btnBrowser\" " + at (left + i * step, 12, cell, 28) + R"(isToggle="true">
              <shape bounds="0,0,110,28" color="ff303136" radius="4" btnState="buttonNormal"/>
              <shape bounds="0.5,0.5,109,27" color="ff45474d" radius="4" type="rect_line" lineThickness="1" btnState="buttonNormal"/>
              <shape bounds="0,0,110,28" color="ff3a3b41" radius="4" btnState="buttonNormal" mouseOver="true"/>
              <shape bounds="0.5,0.5,109,27" color="ff6a6d73" radius="4" type="rect_line" lineThickness="1" btnState="buttonNormal" mouseOver="true"/>
              <shape bounds="0,0,110,28" color="ffa47c16" radius="4" btnState="buttonDown"/>
              <shape bounds="0.5,0.5,109,27" color="ffffbc00" radius="4" type="rect_line" lineThickness="1" btnState="buttonDown"/>
              <shape bounds="90,12,9,5" type="down_arrow" color="ffa2a5ab" btnState="buttonNormal"/>
              <shape bounds="90,12,9,5" type="down_arrow" color="ffe8e8ea" btnState="buttonNormal" mouseOver="true"/>
              <shape bounds="90,12,9,5" type="down_arrow" color="ff1c1d20" btnState="buttonDown"/>
              <label text="Browser" color="ffe8e8ea" font="_lug.stf" fontSize="13" textJustify="centredLeft" btnState="buttonNormal"/>
              <label text="Browser" color="ff1c1d20" font="_lug.stf" fontSize="13" textJustify="centredLeft" btnState="buttonDown"/>
            </Widget>)");
        // The function returns a plain pointer, which is put into a unique_ptr at once and handed
        // to the board. The reference that comes back is used just to set the state.
        auto& button = board.add (std::unique_ptr<RectTextButton> (createRectTextButtonFromSkin (&skin, element.get())));
        // Pressed shows the toggle's own hover-while-on look; the owner sets on.
        showState (button, i);
    }
}

void buildCheckBoxes (ScaledBoard& board, SkinManager& skin)
{
    // Two rows of 48 px: the second starts at 60 and its captions run from 88 to 104, exactly to
    // the lower edge. A taller row needs a taller board.
    board.setSize (left + 6 * step + 8, 2 * 48 + 8);
    const juce::StringArray captions { "off", "mouse over", "pressed", "on", "disabled, on", "keyboard focus" };
    const char* const look = "font=\"_klr_regular.stf\" fontSize=\"13\" squareTickBox=\"true\" textColor=\"ffe8e8ea\" "
                             "buttonColor=\"ff303136\" tickColor=\"ffffbc00\" tickDisabledColor=\"ff6a6d73\" "
                             "focusedOutlineColor=\"ffffbc00\" textJustify=\"centredLeft\" ";

    for (int row = 0; row < 2; ++row)
    {
        const auto y = 12 + row * 48;
        // The second row has no keyboard-focus example, so its caption list stops at five, as does
        // the loop below. Just one button on the board then asks for the focus.
        addRow (board, skin, y, 24, row == 0 ? "Check box" : "Box at right",
                row == 0 ? captions : juce::StringArray { "off", "mouse over", "pressed", "on", "disabled, on" });

        for (int i = 0; i < (row == 0 ? 6 : 5); ++i)
        {
            CheckBoxProperties p;
            // The boxes of the second row are 96 wide instead of 110, so a tick box at the right
            // edge stands 14 px inside its column. The captions keep the full cell width.
            auto element = juce::parseXML ("<Widget " + at (left + i * step, y, row == 0 ? cell : 96, 24) + look + "text=\"Auto-save\" "
                                           + (row == 1 ? "leftTickBox=\"false\"" : "") + "/>");
            VYXCheckBox::readSkinSettings (&skin, element.get(), p);
            auto& box = board.add (std::unique_ptr<VYXCheckBox> (VYXCheckBox::createFromSettings (p)));
            // Column 4 is captioned "disabled, on", but state 4 of showState merely disables. The
            // tick is therefore set here first, without a notification.
            if (i == 4)
                box.setToggleState (true, juce::dontSendNotification);
            showState (box, i);
        }
    }
}

void buildImageButtons (ScaledBoard& board, SkinManager& skin)
{
    // The row is 32 high here, so the caption runs from 48 to 64 and the board needs 72.
    board.setSize (left + 6 * step + 8, 72);
    addRow (board, skin, 12, 32, "Image button", { "normal", "mouse over", "pressed", "on", "disabled", "keyboard focus" });

    for (int i = 0; i < 6; ++i)
    {
        // Every state is two layers: the tile picture, then the SVG icon.
        DrawableButtonProperties p;
        // The offset of 39 centres the 32 px picture in its 110 px cell: (110 - 32) / 2. The "on"
        // pictures are the same as the pressed one, so the captions "pressed" and "on" stand under
        // the same look.
        auto element = juce::parseXML ("<Widget " + at (left + i * step + 39, 12, 32, 32)
                                       + "imageNormal=\"png/button_tile.png;svg/icon_refresh.svg\" "
                                         "imageOver=\"png/button_tile_over.png;svg/icon_refresh.svg\" "
                                         "imageDown=\"png/button_tile_down.png;svg/icon_refresh.svg\" "
                                         "imageNormalOn=\"png/button_tile_down.png;svg/icon_refresh.svg\" "
                                         "imageOverOn=\"png/button_tile_down.png;svg/icon_refresh.svg\" "
                                         "imageDownOn=\"png/button_tile_down.png;svg/icon_refresh.svg\" "
                                         "accessibilityLabel=\"Refresh\"/>");
        VYXDrawableButton::readSkinSettings (&skin, element.get(), p);
        auto& button = board.add (std::unique_ptr<VYXDrawableButton> (VYXDrawableButton::createFromSettings (p)));
        // The attributes name pictures for normal, over, down and the three "on" states, but none
        // for disabled. The dimming is therefore put on the whole component, at the 40 % the
        // painted buttons use.
        if (i == 4)
            button.setAlpha (0.4f);
        showState (button, i);
    }
}

void buildReadouts (ScaledBoard& board, SkinManager& skin)
{
    // A row 24 high has its captions from 40 to 56, which leaves 12 px below them.
    board.setSize (left + 6 * step + 8, 68);
    addRow (board, skin, 12, 24, "Readout", { "value with units", "mouse over", "editing", "placeholder", "disabled",
                                              "character mask" });

    // The last column replaces the quoted word "centred" in this string to change its
    // justification. The replacement affects every match, so no other attribute here may have that
    // same quoted value.
    const char* const look = "font=\"_klr_regular.stf\" fontSize=\"13\" fontColor=\"ff00ccff\" textJustify=\"centred\" "
                             "backgroundColor=\"ff25262a\" strokeWidth=\"1\" strokeColor=\"ff45474d\" "
                             "strokeColorFocus=\"ff00ccff\" useAlpha=\"true\" alpha=\"0.4\" ";

    for (int i = 0; i < 6; ++i)
    {
        ReadoutProperties p;
        // The character mask reads from the left, as preset names do.
        const auto justified = i == 5 ? juce::String (look).replace ("\"centred\"", "\"centredLeft\"") : juce::String (look);
        auto element = juce::parseXML ("<Widget " + at (left + i * step, 12, cell, 24) + justified
                                       + "editTextColor=\"ffe8e8ea\" editBackgroundColor=\"ff303136\" "
                                         "editHighlightColor=\"ff00ccff\" editHighlightedTextColor=\"ff1c1d20\" "
                                         "editCaretColor=\"ffffbc00\""
                                       + (i == 3 ? juce::String (" placeholderText=\"Search presets\"") : juce::String()) + "/>");
        TolmFxReadout::readSkinSettings (&skin, element.get(), p);
        auto& readout = board.add (std::unique_ptr<TolmFxReadout> (TolmFxReadout::createFromSettings (p)));
        // The editor colours are read from the element itself in a second step, after the readout
        // exists, and so while the element is still alive.
        readout.readEditorColours (element.get());
        // The setting for the columns that show a value. Columns 3 and 5, which show a placeholder
        // and a name, set it to 0 in the switch.
        readout.setUnits (1);

        switch (i)
        {
            case 1:
                readout.setDisplayText ("-3.5");
                // A made-up event passed straight to the handler, as no real pointer is over the
                // board. Position and times are left empty, and the readout stands both as the
                // component the event is for and as the one it came from.
                readout.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                                      0.0f, 0.0f, &readout, &readout, juce::Time(), {}, juce::Time(), 0, false));
                break;
            case 2:
                readout.setDisplayText ("-3.5");
                // The editor is opened by a posted call, when the board can be on the display and
                // the window can be brought to the front. The value is set before that, so it is
                // already there when the editor opens. A readout deleted in the meantime leaves a
                // null pointer, and the call does nothing.
                juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<TolmFxReadout> (&readout)]
                                                 {
                                                     if (safe == nullptr)
                                                         return;
                                                     safe->getTopLevelComponent()->toFront (true);
                                                     safe->showTextEditor();
                                                 });
                break;
            // No display text is set in this column, so that the placeholder has an empty field to
            // appear in.
            case 3: readout.setUnits (0); break;
            case 4:
                readout.setDisplayText ("-3.5");
                readout.setEnabled (false);
                break;
            case 5:
                readout.setUnits (0);
                // The index is the length of the number and its space: "012 " has four characters,
                // so the mask parts the number from "Clean Rhythm".
                readout.setCharMask (true, 4, 0.45f);
                // Keeps the text 8 px from both sides: it starts at 8 and is 94 wide in a cell of
                // 110.
                readout.setTextRect ({ 8, 0, cell - 16, 24 });
                readout.setDisplayText ("012 Clean Rhythm");
                break;
            default: readout.setDisplayText ("-3.5"); break;
        }
    }
}

// The builders keep nothing between calls and set the board's size themselves, so the same one can
// fill a new board for each scale. The lambdas hold the context by reference and must not be kept
// beyond this call.
void buttonsSheet (ShotContext& shots)
{
    saveAtScales (shots, "painted-button-states", "Painted buttons: push and toggle in each state",
                  [&] (ScaledBoard& board) { buildPainted (board, shots.skin()); });
    saveAtScales (shots, "rect-text-button-states", "Rectangle text button (a toggle) in each state",
                  [&] (ScaledBoard& board) { buildRectText (board, shots.skin()); });
    saveAtScales (shots, "check-box-states", "Check boxes, box left and right, in each state",
                  [&] (ScaledBoard& board) { buildCheckBoxes (board, shots.skin()); });
    saveAtScales (shots, "image-button-states", "Image buttons with layered pictures (tile PNG + SVG icon) in each state",
                  [&] (ScaledBoard& board) { buildImageButtons (board, shots.skin()); });
    saveAtScales (shots, "readout-states", "Value readouts: units, mouse over, editing, placeholder, disabled, char mask",
                  [&] (ScaledBoard& board) { buildReadouts (board, shots.skin()); });
}

// The constructor receives the title and the function while the program's static objects are set
// up; nothing else in this file calls buttonsSheet.
ShotSheet sheet ("Widgets II: buttons, check boxes, readouts", buttonsSheet);
} // namespace
