// The firmware tool's own look, from its own skin archive: the skinned text
// buttons in each state, the help links, the update notice's three looks,
// a popup menu, toggles, combo boxes, the slider, the progress bar, a
// tooltip and the title bar with its close button.

#include "ScaledBoard.h"
#include "ShotSheet.h"
#include "firmware_tool/ui/SkinnedButtons.h"
#include "firmware_tool/ui/VantrelBotLookAndFeel.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "firmware_tool/ui/vqUpdateNotice.h"
#include "widgets/RectTextButton.h"

namespace
{
// Draws the firmware tool's widgets from its own skin and saves five pictures. ToolLook loads the
// skin and the look that the rest depends on. Real components are put on a ScaledBoard that owns
// them, with their states forced by code instead of a mouse, and the board's overlay callback adds
// the captions; snapshot then paints it into an image without a window. The menu and the title bar
// are made instead by calling the look's own drawing methods. Overlays capture locals by
// reference, so each picture is taken before its function returns.
const juce::Colour ground (0xff1d1d1d), caption (0xff8c8c8c);

/** The tool's skin and look, read as the tool's start reads them. */
struct ToolLook
{
    // Leaves look null when the skin cannot be loaded; the sheet tests this once, and the
    // functions below then use look without a test.
    ToolLook() : look (openVantrelBotLook (skin, vantrelBotSkinArchive())) {}

    const juce::XmlElement* widget (const char* section, const char* name) const
    {
        return findToolWidget (skin, section, name);
    }

    // Must stay declared before look. Members are built in the order of declaration, and the call
    // that makes look is handed this skin, which has to be constructed by then. It is also
    // destroyed after look.
    SkinManager skin;
    std::unique_ptr<VantrelBotLookAndFeel> look;
};

juce::Image snapshot (juce::Component& board)
{
    juce::Image image (juce::Image::ARGB, board.getWidth(), board.getHeight(), true);
    juce::Graphics g (image);
    board.paintEntireComponent (g, true);
    return image;
}

void label (juce::Graphics& g, VantrelBotLookAndFeel& look, const juce::String& text, int x, int y, int w)
{
    g.setColour (caption);
    g.setFont (look.makeFont (0, 11.0f));
    g.drawText (text, x, y, w, 16, juce::Justification::centredLeft, false);
}

/** A text button from the skin's element, moved to x, y, in a state. */
RectTextButton& placeButton (ScaledBoard& board, ToolLook& tool, const char* name, int x, int y,
                             juce::Button::ButtonState state, bool on, bool enabled)
{
    // The board takes the button over, so the returned reference is good for as long as the board
    // lives.
    auto& button = board.add (createSkinnedButton (&tool.skin, tool.widget ("VantrelBotDialog", name)));
    button.setTopLeftPosition (x, y);
    button.setToggleState (on, juce::dontSendNotification);
    // Set after the add, which would otherwise replace the state. Enabling a button that is
    // already enabled changes nothing, so the forced state stays.
    button.setState (state);
    button.setEnabled (enabled);
    return button;
}

void saveButtons (ShotContext& shots, ToolLook& tool)
{
    ScaledBoard board (ground);
    board.setSize (900, 130);
    struct State
    {
        // Inside this struct the name hides the caption colour above; label still uses the colour.
        const char* caption;
        const char* widget;
        juce::Button::ButtonState state;
        bool on, enabled;
    };
    const State states[] = {
        { "normal", "btnTabSend", juce::Button::buttonNormal, false, true },
        { "over", "btnTabSend", juce::Button::buttonOver, false, true },
        { "down (push)", "btnBrowse", juce::Button::buttonDown, false, true },
        { "toggle on", "btnTabSend", juce::Button::buttonNormal, true, true },
        { "pressed", "btnTabSend", juce::Button::buttonDown, true, true },
        { "disabled", "btnTabSend", juce::Button::buttonNormal, false, false },
    };
    // Buttons start 145 apart, at x 20, 165 and so on to 745. The count of 6 is written here and
    // in the overlay, and must match the states table.
    for (int i = 0; i < 6; ++i)
        placeButton (board, tool, states[i].widget, 20 + i * 145, 30, states[i].state, states[i].on, states[i].enabled);
    placeButton (board, tool, "btnBegin", 20, 84, juce::Button::buttonNormal, false, true);
    placeButton (board, tool, "btnCancel", 120, 84, juce::Button::buttonNormal, false, true);
    placeButton (board, tool, "btnBegin", 220, 84, juce::Button::buttonNormal, false, false);

    board.overlay = [&] (juce::Graphics& g)
    {
        for (int i = 0; i < 6; ++i)
            label (g, *tool.look, states[i].caption, 23 + i * 145, 10, 130);
        label (g, *tool.look, "Begin, Cancel, Begin disabled", 320, 90, 300);
    };
    shots.save ("firmware-tool-buttons", snapshot (board),
                "Firmware tool: skinned buttons normal, over, down, toggle on, pressed, disabled; the green and grey faces");
}

void saveLinksAndNotice (ShotContext& shots, ToolLook& tool)
{
    struct Board : public ScaledBoard
    {
        Board() : ScaledBoard (ground) {}
        std::vector<vqUpdateNotice*> notices;
        // A component is normally clipped to its own bounds, so the parent draws the glow. JUCE
        // paints a parent before its children, so the glow lies beneath the notices.
        void paint (juce::Graphics& g) override
        {
            ScaledBoard::paint (g);
            for (auto* notice : notices)
                notice->paintGlow (g);
        }
    };
    Board board;
    board.setSize (1000, 140);
    for (int i = 0; i < 2; ++i)
    {
        auto button = createSkinnedImageButton (&tool.skin, tool.widget ("VantrelBotDialog", "btnManual"));
        button->setTopLeftPosition (20, 40 + i * 40);
        // After it is added: joining the board sets a button's state anew.
        board.add (std::move (button)).setState (i == 0 ? juce::Button::buttonNormal : juce::Button::buttonOver);
    }

    const char* captions[] = { "offer", "pressed, with its glow", "done" };
    for (int i = 0; i < 3; ++i)
    {
        auto notice = std::make_unique<vqUpdateNotice>();
        notice->loadSkin (&tool.skin, tool.widget ("VantrelBotDialog", "updateNotice"));
        notice->setTopLeftPosition (200 + i * 265, 60);
        notice->setLines (i == 2 ? "Firmware 12.04 installed" : "Firmware 12.04 is out", i == 2 ? "Your TQ5 is up to date" : "Click to download it");
        notice->setDone (i == 2);
        // notice is empty after the move, so only added is used from here on.
        auto& added = board.add (std::move (notice));
        if (i == 1)
        {
            // A made-up left-button press at 20, 20 in the notice. It goes straight to mouseDown
            // and no mouseUp follows, so the notice stays pressed and no click is completed.
            const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 20.0f },
                                          juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &added,
                                          &added, juce::Time::getCurrentTime(), { 20.0f, 20.0f }, juce::Time::getCurrentTime(), 1, false);
            added.mouseDown (press);
        }
        board.notices.push_back (&added);
    }
    board.overlay = [&] (juce::Graphics& g)
    {
        label (g, *tool.look, "help link, normal / over", 20, 14, 160);
        for (int i = 0; i < 3; ++i)
            label (g, *tool.look, captions[i], 200 + i * 265, 14, 240);
    };
    shots.save ("firmware-tool-links-notice", snapshot (board),
                "Firmware tool: a help link normal and under the mouse; the update notice offered, pressed with its glow, done");
}

/** A popup menu as the look draws it: a "LEGACY" heading, ticked, highlighted
    and inactive items and a separator. */
juce::Image paintMenu (VantrelBotLookAndFeel& look)
{
    juce::Image image (juce::Image::ARGB, 240, 176, true);
    juce::Graphics g (image);
    g.fillAll (ground);
    const juce::Rectangle<int> menu (10, 10, 220, 156);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (menu.getPosition());
        look.drawPopupMenuBackground (g, menu.getWidth(), menu.getHeight());
        // Rows follow one another from the border: 22 for an item or a heading and 9 for the
        // separator, so the offsets run 0, 22, 44, 53, 75, 97, 119. Changing one height moves all
        // later rows.
        const int b = look.getPopupMenuBorderSize();
        // The five flags are separator, active, highlighted, ticked and has submenu, in that
        // order.
        look.drawPopupMenuItem (g, { b, b, 212, 22 }, false, true, false, true, false, "TQ5", {}, nullptr, nullptr);
        look.drawPopupMenuItem (g, { b, b + 22, 212, 22 }, false, true, true, false, false, "TQ5 (USB)", {}, nullptr, nullptr);
        look.drawPopupMenuItem (g, { b, b + 44, 212, 9 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        look.drawPopupMenuSectionHeader (g, { b, b + 53, 212, 22 }, "LEGACY");
        look.drawPopupMenuItem (g, { b, b + 75, 212, 22 }, false, true, false, false, false, "Older unit", {}, nullptr, nullptr);
        // Inactive and highlighted at once, which shows how the look treats the pair.
        look.drawPopupMenuItem (g, { b, b + 97, 212, 22 }, false, false, true, false, false, "Not connected", {}, nullptr, nullptr);
        look.drawPopupMenuItem (g, { b, b + 119, 212, 22 }, false, false, false, true, false, "Inactive, ticked", {}, nullptr, nullptr);
    }
    return image;
}

void saveToolControls (ShotContext& shots, VantrelBotLookAndFeel& look)
{
    shots.save ("firmware-tool-menu", paintMenu (look),
                "Firmware tool: popup menu with a tick, the highlighted item, a separator, the LEGACY heading and inactive items");

    ScaledBoard board (ground);
    board.setSize (640, 250);
    // Children without a look of their own take the board's, so this covers the controls added
    // below.
    board.setLookAndFeel (&look);
    const char* toggles[] = { "User Cab Bank (1\u20131024)", "System Settings", "Everything selected below", "Preset Bank D (384\u2013511)" };
    for (int i = 0; i < 4; ++i)
    {
        // Two of the names hold an en dash. juce::String expects a plain char pointer to be ASCII,
        // so the bytes are marked as UTF-8.
        auto& t = board.add (std::make_unique<juce::ToggleButton> (juce::String (juce::CharPointer_UTF8 (toggles[i]))));
        t.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffd2d2d2));
        t.setBounds (20, 20 + i * 28, 280, 22);
        t.setToggleState (i != 1, juce::dontSendNotification);
        // The only member of its group, so no other toggle is switched off by it.
        if (i == 2)
            t.setRadioGroupId (1);
        t.setEnabled (i != 3);
    }
    for (int i = 0; i < 2; ++i)
    {
        auto& box = board.add (std::make_unique<juce::ComboBox>());
        box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
        box.addItem ("USER", 2);
        // Selects by item id, not by position; JUCE keeps id 0 for no selection.
        box.setSelectedId (2, juce::dontSendNotification);
        box.setBounds (330, 20 + i * 36, 120, 26);
        box.setEnabled (i == 0);
    }
    auto& slider = board.add (std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox));
    slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff0c0c0c));
    slider.setColour (juce::Slider::trackColourId, juce::Colour (0xff2a8362));
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffd2d2d2));
    // Must precede the value: a JUCE slider starts with a range of 0 to 10, which would cut 40
    // down to 10.
    slider.setRange (0.0, 100.0);
    slider.setValue (40.0);
    slider.setBounds (330, 100, 241, 14);
    // The bar keeps a reference to this number, and the board that owns the bar is declared
    // earlier, so it is destroyed after a plain local here would be. Being static, the number
    // outlives the bar.
    static double progress = 0.62;
    auto& bar = board.add (std::make_unique<juce::ProgressBar> (progress));
    bar.setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xff0c0c0c));
    bar.setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xff2a8362));
    // Fixed text shown in place of the bar's own percentage, so it has to be kept in step with
    // 0.62.
    bar.setTextToDisplay ("Sending 62 %");
    bar.setBounds (330, 130, 241, 26);

    board.overlay = [&look] (juce::Graphics& g)
    {
        label (g, look, "combo box, enabled / disabled", 460, 25, 180);
        label (g, look, "slider and progress bar", 330, 160, 240);
        const juce::String tip ("Send files to the device.");
        // The look works out the tip's size and place for the board's 640 by 250 area. Moving the
        // origin there lets drawTooltip draw from 0, 0.
        const auto tipBounds = look.getTooltipBounds (tip, { 20, 150 }, { 0, 0, 640, 250 });
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (tipBounds.getPosition());
        look.drawTooltip (g, tip, tipBounds.getWidth(), tipBounds.getHeight());
    };
    shots.save ("firmware-tool-controls", snapshot (board),
                "Firmware tool: toggles with and without their grey note (the last disabled), a radio toggle, combo boxes, slider, progress bar, tooltip");
    board.setLookAndFeel (nullptr);

    // Gives the look a window to work from; only the title bar is painted, straight into an image.
    juce::DocumentWindow window ("Vantrel-Bot", juce::Colour (0xffd3d3d3), juce::DocumentWindow::closeButton);
    window.setLookAndFeel (&look);
    window.setUsingNativeTitleBar (false);
    window.setTitleBarHeight (look.getTitleBarHeight());
    window.setSize (850, 60);
    juce::Image title (juce::Image::ARGB, 850, look.getTitleBarHeight(), true);
    {
        juce::Graphics g (title);
        look.drawDocumentWindowTitleBar (window, g, 850, look.getTitleBarHeight(), 0, 850, nullptr, false);
        std::unique_ptr<juce::Button> close (look.createDocumentWindowButton (juce::DocumentWindow::closeButton));
        // The two null pointers are the minimise and maximise buttons, which this window does not
        // have. The call sets the close button's bounds, which the next line needs.
        look.positionDocumentWindowButtons (window, 0, 0, 850, look.getTitleBarHeight(), nullptr, nullptr, close.get(), false);
        g.setOrigin (close->getPosition());
        close->paintEntireComponent (g, true);
    }
    shots.save ("firmware-tool-titlebar", title, "Firmware tool: the title bar (inactive window) and its close button");
    window.setLookAndFeel (nullptr);
}
} // namespace

static ShotSheet sheet ("firmware_tool_look", [] (ShotContext& shots)
{
    ToolLook tool;
    if (tool.look == nullptr)
    {
        shots.fail ("the firmware tool's skin did not load");
        return;
    }
    saveButtons (shots, tool);
    saveLinksAndNotice (shots, tool);
    saveToolControls (shots, *tool.look);
});
