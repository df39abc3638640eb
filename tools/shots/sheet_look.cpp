// The application look: popup menus, the title bars of the main window and of
// a dialog, every title-bar button in every state, a tooltip, an alert
// window, JUCE's own file chooser, scroll bars, a table header, the focus
// frame on a button, and the memory manager's popup look with its buttons
// and tick boxes.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "app/MainAppWindow.h"
#include "app/TQ5MenuBarModel.h"
#include "skin/look/ManagePopupLookAndFeel.h"
#include "skin/look/WindowProperties.h"
#include "widgets/VYXDrawableButton.h"

namespace
{
// Opaque colours: windowColour fills the ground behind the tooltips, the button grid and the focus
// frame, and captionColour is for the labels the sheets write beside their pictures.
const juce::Colour windowColour (0xff1c1d20), panelColour (0xff25262a), captionColour (0xffa2a5ab);

using menushots::pump;
using menushots::saveMenu;

// Nothing is ever chosen from these menus, so the item numbers need only be non-zero, because JUCE
// keeps 0 for a menu dismissed without a choice.
void menusSheet (ShotContext& shots)
{
    juce::PopupMenu plain;
    plain.addItem (1, "New Preset");
    plain.addItem (2, "Open Preset...");
    plain.addItem (3, "Save Preset");
    plain.addSeparator();
    plain.addItem (4, "Exit");
    saveMenu (shots, plain, "look-menu-plain", "Popup menu: plain items and a separator");

    // The last two arguments of addItem are enabled, then ticked. The unticked item stands between
    // two ticked ones, so the picture shows whether the text stays aligned when the tick is
    // absent.
    juce::PopupMenu ticks;
    ticks.addSectionHeader ("Grid");
    ticks.addItem (10, "Show Cables", true, true);
    ticks.addItem (11, "Show Block Names", true, false);
    ticks.addItem (12, "Snap to Grid", true, true);
    saveMenu (shots, ticks, "look-menu-ticks", "Popup menu: a section header and ticked items");

    juce::PopupMenu disabled;
    disabled.addItem (20, "Paste Block", false, false);
    disabled.addItem (21, "Copy Block");
    disabled.addItem (22, "Clear Block", false, false);
    saveMenu (shots, disabled, "look-menu-disabled", "Popup menu: disabled items between enabled ones");

    // One menu serves as both sub-menus: addSubMenu takes its menu by value, so each parent item
    // holds its own copy.
    juce::PopupMenu inputs;
    inputs.addItem (31, "Input 1");
    inputs.addItem (32, "Input 2");
    juce::PopupMenu withSub;
    withSub.addSubMenu ("Add Input", inputs);
    withSub.addSubMenu ("Add Output", inputs);
    withSub.addItem (33, "Remove Block");
    saveMenu (shots, withSub, "look-menu-submenus", "Popup menu: items that open sub-menus");

    juce::PopupMenu shortcuts;
    // The first entry spells out the tuple type because the loop's element type is deduced from
    // it; the plain braces after it are then converted. Two entries wrap their keys as "shortcut:
    // '...'" and the third gives them bare, so both forms pass through the look.
    for (auto [id, text, keys] : { std::tuple<int, const char*, const char*> { 40, "Undo", "shortcut: 'Ctrl+Z'" },
                                   { 41, "Redo", "shortcut: 'Ctrl+Y'" },
                                   { 42, "Save", "Ctrl+S" } })
    {
        // The item is filled in field by field because the addItem overload used for the other
        // menus has no argument for a shortcut description.
        juce::PopupMenu::Item item (text);
        item.itemID = id;
        item.shortcutKeyDescription = keys;
        shortcuts.addItem (item);
    }
    saveMenu (shots, shortcuts, "look-menu-shortcuts", "Popup menu: shortcuts, the marked ones trimmed to their keys");
}

// Gives the menu bar its five names and nothing more. The empty menus are enough because the sheet
// only photographs the bar and never opens one.
struct StubMenus final : TQ5MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "File", "Edit", "View", "Tools", "Help" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};

// Paints a title bar straight into a transparent image, with no window behind it, so an inactive
// bar can be drawn without taking focus from anything. The height comes from the look, so callers
// must read it from the image and not assume a number.
juce::Image titleBarImage (VyxLookAndFeel& look, const juce::String& name, bool active, int width)
{
    const auto h = look.getTitleBarHeight();
    juce::Image image (juce::Image::ARGB, width, h, true);
    juce::Graphics g (image);
    look.drawTitleBar (g, width, h, name, active);
    return image;
}

void titleBarSheet (ShotContext& shots)
{
    auto& look = shots.look();

    {
        MainAppWindow window (&look);
        StubMenus menus;
        window.setMainMenuBarModel (&menus);
        window.setSize (900, 120);
        window.addToDesktop();
        window.setVisible (true);
        // The window needs time to lay itself out and settle after it is shown; the snapshot below
        // depends on that.
        pump (100);
        // Only the top 40 pixels of the 120 pixel high window are kept, over its full width.
        const auto image = window.createComponentSnapshot ({ 0, 0, window.getWidth(), 40 });
        shots.save ("look-titlebar-main", image, "The main window's title bar: gradient, pause and normal-size buttons, menu bar and window buttons, no title");

        // Without a pause button the lit picture is left out and the sheet carries on, with no
        // failure reported.
        if (auto* pause = look.getPauseButton())
        {
            // The toggle is set without notification, so the button lights up but its listeners
            // are not told that anything was paused.
            pause->setToggleState (true, juce::dontSendNotification);
            pump (50);
            shots.save ("look-titlebar-main-paused", window.createComponentSnapshot ({ 0, 0, 200, 40 }),
                        "While communication is paused the pause button is lit");
            // The button was reached through the look, which the later sheets go on using, so its
            // state is put back.
            pause->setToggleState (false, juce::dontSendNotification);
        }
        // The model is declared after the window and so is destroyed before it. Detaching it here
        // keeps the window from holding a pointer to a dead model while it is torn down.
        window.setMainMenuBarModel (nullptr);
    }

    for (bool active : { true, false })
    {
        const auto state = juce::String (active ? "active" : "inactive");
        // This call and the dialog one below differ only in the name they pass, so the name is all
        // that drawTitleBar has to tell the main window from a dialog.
        shots.save ("look-titlebar-main-" + state, titleBarImage (look, "TQ5-Edit", active, 480),
                    "Main window title bar, " + state);
        shots.save ("look-titlebar-dialog-" + state, titleBarImage (look, "Preferences", active, 480),
                    "A dialog's title bar, " + state + ": its name centred at 0.65 of the height");
    }
}

void buttonsSheet (ShotContext& shots)
{
    auto& skin = shots.skin();
    // Pictures are looked up by the 64-bit hash of their path, so the strings in the table must
    // match the skin's names to the letter.
    const auto picture = [&skin] (const juce::String& name) { return skin.getImage (name.hashCode64()); };

    struct Row
    {
        const char* title;
        juce::StringArray images;
    };
    // Only the pause button has a fourth picture. The drawing loop runs to the length of each
    // row's own list, so the "engaged" column stays empty for the others.
    const Row rows[] = {
        { "pause", { "png/btn-pause.png", "png/btn-pause-over.png", "png/btn-pause-down.png", "png/btn-pause-engaged.png" } },
        { "close", { "png/btn-window-close.png", "png/btn-window-close-over.png", "png/btn-window-close-down.png" } },
        { "maximise", { "png/btn-window-max.png", "png/btn-window-max-over.png", "png/btn-window-max-down.png" } },
        { "restore", { "png/btn-window-restore.png", "png/btn-window-restore-over.png", "png/btn-window-restore-down.png" } },
        { "minimise", { "png/btn-window-min.png", "png/btn-window-min-over.png", "png/btn-window-min-down.png" } },
        { "netbook", { "png/btn-netbook.png", "png/btn-netbook-over.png", "png/btn-netbook-down.png" } },
    };
    const char* columns[] = { "normal", "over", "down", "engaged" };

    // Each picture on the title bar's gradient, drawn at scale 3 beside its
    // real size so the strokes can be judged.
    const int scale = 3, cellW = 24 * scale + 48, cellH = 28 * scale + 12, labelW = 80, headerH = 24;
    // With scale 3 a cell is 24 * 3 + 48 = 120 wide and 28 * 3 + 12 = 96 high, so six rows give an
    // image of 80 + 480 = 560 by 24 + 576 = 600.
    juce::Image image (juce::Image::ARGB, labelW + cellW * 4, headerH + cellH * (int) std::size (rows), true);
    juce::Graphics g (image);
    g.fillAll (windowColour);
    g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain));

    for (int c = 0; c < 4; ++c)
    {
        g.setColour (captionColour);
        g.drawText (columns[c], labelW + c * cellW, 0, cellW, headerH, juce::Justification::centred);
    }

    for (int r = 0; r < (int) std::size (rows); ++r)
    {
        const int y = headerH + r * cellH;
        g.setColour (captionColour);
        g.drawText (rows[r].title, 4, y, labelW - 8, cellH, juce::Justification::centredLeft);

        for (int c = 0; c < rows[r].images.size(); ++c)
        {
            const int x = labelW + c * cellW;
            const auto bar = titleBarImage (shots.look(), "TQ5-Edit", true, 24 * scale + 12);
            // The bar is already 84 pixels wide, so only its height is stretched, to 28 * 3 = 84.
            // That spreads the gradient over the same height as the enlarged button's
            // surroundings.
            g.drawImage (bar, x, y + 4, bar.getWidth(), 28 * scale, 0, 0, bar.getWidth(), bar.getHeight());
            const auto button = picture (rows[r].images[c]);
            g.drawImage (button, x + 6, y + 4 + 6 * scale, button.getWidth() * scale, button.getHeight() * scale, 0, 0,
                         button.getWidth(), button.getHeight());
            // A strip 28 pixels wide for the real-size button. It starts 88 pixels into the cell
            // and ends at 116, just inside the cell's 120.
            g.drawImage (bar, x + 24 * scale + 16, y + 4, 28, 28 * scale, 0, 0, 28, bar.getHeight());
            g.drawImageAt (button, x + 24 * scale + 18, y + 4 + 6);
        }
    }

    shots.save ("look-titlebar-buttons", image, "Title-bar buttons in every state, at three times and at their real size");
}

void tooltipSheet (ShotContext& shots)
{
    auto& look = shots.look();
    // Taking the JUCE base class lets one helper serve both the program's look and the manager's.
    const auto draw = [&] (juce::LookAndFeel_V2& lf, const juce::String& tip)
    {
        // The size depends on how the look breaks the text, so it must be asked for before the
        // image exists. Only the width and height are used; a tip of 100 by 20 gives an image of
        // 124 by 44, a margin of 12 on each side.
        const auto bounds = lf.getTooltipBounds (tip, { 0, 0 }, { 0, 0, 1000, 1000 });
        juce::Image image (juce::Image::ARGB, bounds.getWidth() + 24, bounds.getHeight() + 24, true);
        juce::Graphics g (image);
        g.fillAll (windowColour);
        // drawTooltip paints from its own origin, so the margin is made by moving the origin after
        // the background is filled.
        g.setOrigin (12, 12);
        lf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
        return image;
    };

    shots.save ("look-tooltip", draw (look, "Pause Communications"), "A tooltip");
    shots.save ("look-tooltip-two-lines",
                draw (look, "Drag a block from the library onto the grid, or double-click an empty cell to pick one"),
                "A long tooltip, its lines balanced");

    const auto element = juce::parseXML ("<PopupColours tooltipOffsetY=\"8\" tooltipPaddingY=\"3\" tooltipPaddingX=\"4\"/>");
    // The element is only lent to the call; it is owned by the variable above, which outlives the
    // look made from it.
    auto popupLook = createManagePopupLookAndFeel (element.get(), &shots.skin());
    shots.save ("look-tooltip-manager", draw (*popupLook, "Rename Preset"), "The manager's tooltip with its margins");
}

void alertSheet (ShotContext& shots)
{
    juce::AlertWindow alert ("Save Preset", "The preset \"Crunch Rhythm\" has changed. Save it before loading another?",
                             juce::MessageBoxIconType::QuestionIcon);
    // The numbers are the results a modal run would return. The window is never run here, only
    // painted.
    alert.addButton ("Save", 1);
    alert.addButton ("Discard", 2);
    alert.addButton ("Cancel", 0);
    shots.save ("look-alert", alert, "An alert window the program builds itself");
}

/** JUCE's own file chooser, as the program shows it where the system has
    none: a save into a folder with a sub-folder and three files, one chosen. */
void fileChooserSheet (ShotContext& shots)
{
    // The name is one that does not exist yet, with a number added if the plain one is taken, so
    // the recursive delete at the end removes only what this function created.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tq5-shots-chooser", {}, false);
    // Creating the sub-folder creates its parent too, which is why the folder itself is never made
    // separately and the files can be written next.
    folder.getChildFile ("Live sets").createDirectory();
    for (auto* name : { "club.vyx-setlists", "festival.vyx-setlists", "rehearsal.vyx-setlists" })
        folder.getChildFile (name).replaceWithText ("-");
    {
        // The second pattern lets every folder through; without it "Live sets" would be filtered
        // out and the wait for four rows would time out. The filter is declared before the browser
        // because the browser keeps a pointer to it.
        juce::WildcardFileFilter filter ("*.vyx-setlists", "*", {});
        juce::FileBrowserComponent browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                                | juce::FileBrowserComponent::warnAboutOverwriting,
                                            folder.getChildFile ("festival.vyx-setlists"), &filter, nullptr);
        juce::Component holder;
        holder.setSize (600, 440);
        // Given a parent, the box becomes a child of the holder instead of a desktop window, so a
        // snapshot of the holder contains it.
        juce::FileChooserDialogBox box ("Export Set Lists", {}, browser, true,
                                        browser.findColour (juce::AlertWindow::backgroundColourId), &holder);
        box.setBounds (holder.getLocalBounds());
        // The folder is read on a thread of JUCE's: its four entries, then a paint.
        auto* list = dynamic_cast<juce::ListBox*> (browser.getDisplayComponent());
        // Polls every 20 ms for at most 5000 ms, 250 rounds, and stops as soon as the rows are
        // there. If the browser's display is not a list box, the cast gives null and the loop is
        // skipped.
        for (int waited = 0; list != nullptr && list->getModel()->getNumRows() < 4 && waited < 5000; waited += 20)
            pump (20);
        if (list == nullptr || list->getModel()->getNumRows() < 4)
            shots.fail ("the file chooser did not list its folder");
        else
            list->selectRow (2);
        pump (100);
        // The picture is saved even after a failure was reported, so there is something to look
        // at.
        shots.save ("look-file-chooser", holder, "JUCE's own file chooser where the system has none: a save, a file chosen");
    }
    // The inner block has ended by now, so the browser and its reading thread are finished with
    // the folder before it is deleted.
    folder.deleteRecursively();
}

struct Rows final : juce::TableListBoxModel
{
    int getNumRows() override { return 0; }
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
};

void scrollAndHeaderSheet (ShotContext& shots)
{
    juce::Component panel;
    panel.setSize (260, 140);
    juce::ScrollBar vertical (true), horizontal (false);
    for (auto* bar : { &vertical, &horizontal })
    {
        // The limits must come first, because setCurrentRange clips to them and a new bar runs
        // only from 0 to 1. The thumb then starts at 20 and is 30 long, covering 20 to 50 of 100.
        bar->setRangeLimits (0.0, 100.0);
        bar->setCurrentRange (20.0, 30.0);
        panel.addAndMakeVisible (*bar);
    }
    vertical.setBounds (230, 10, 14, 120);
    horizontal.setBounds (10, 116, 210, 14);

    struct Backdrop final : juce::Component
    {
        // The panel is a plain component that paints nothing, so the ground behind the bars has to
        // come from here.
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff25262a)); }
    } backdrop;
    backdrop.setSize (260, 140);
    backdrop.addAndMakeVisible (panel);
    shots.save ("look-scrollbars", backdrop, "Scroll bars, vertical and horizontal, on a panel");

    juce::TableHeaderComponent header;
    header.addColumn ("Preset", 1, 200);
    header.addColumn ("Bank", 2, 80);
    header.addColumn ("Modified", 3, 120);
    header.setSortColumnId (1, true);
    // The width is the sum of the columns, 200 + 80 + 120 = 400, so no empty header is left at the
    // right.
    header.setSize (400, 28);
    shots.save ("look-table-header", header, "A table header, sorted by its first column");
}

void focusSheet (ShotContext& shots)
{
    juce::TextButton button ("Apply");
    button.setBounds (0, 0, 96, 28);
    // The button never has the keyboard focus. Its face is photographed in the plain state and the
    // frame is painted over it afterwards.
    const auto face = button.createComponentSnapshot (button.getLocalBounds());

    juce::Image image (juce::Image::ARGB, 96 + 24, 28 + 24, true);
    juce::Graphics g (image);
    g.fillAll (windowColour);
    g.drawImageAt (face, 12, 12);

    // The outline window lies one pixel outside the button.
    WindowProperties outline;
    // One pixel less than the 12 pixel margin, with a frame of 96 + 2 by 28 + 2, leaves the frame
    // one pixel outside the button on all sides.
    g.setOrigin (11, 11);
    outline.drawOutline (g, 98, 30);
    shots.save ("look-focus-outline", image, "The keyboard-focus frame on a button");
}

void managerSheet (ShotContext& shots)
{
    // An element without attributes: unlike the tooltip sheet, no setting is given here.
    const auto element = juce::parseXML ("<PopupColours/>");
    auto look = createManagePopupLookAndFeel (element.get(), &shots.skin());

    struct State
    {
        const char* name;
        bool over, down, enabled, focused;
    };
    // The fields after the name are over, down, enabled and focused. "Down" sets over as well,
    // since a pressed button has the mouse on it.
    const State states[] = { { "normal", false, false, true, false }, { "over", true, false, true, false },
                             { "down", true, true, true, false },     { "focused", false, false, true, true },
                             { "disabled", false, false, false, false } };

    const int cellW = 120, cellH = 40, labelH = 20;
    // Five columns of 120 plus 16 make 616, and three rows of 60 plus 16 make 196: one row of text
    // buttons and two of tick boxes.
    juce::Image image (juce::Image::ARGB, cellW * (int) std::size (states) + 16, (cellH + labelH) * 3 + 16, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff2c2c2c));

    for (int i = 0; i < (int) std::size (states); ++i)
    {
        const auto& s = states[i];
        const int x = 8 + i * cellW;
        g.setColour (captionColour);
        g.setFont (12.0f);
        g.drawText (s.name, x, 4, cellW - 8, labelH, juce::Justification::centred);

        juce::TextButton button ("Rename");
        button.setLookAndFeel (look.get());
        button.setBounds (0, 0, cellW - 16, 26);
        button.setEnabled (s.enabled);
        // The button has no real focus, so the look's border colour is swapped for the focus
        // colour while it is drawn.
        if (s.focused)
            look->buttonBorderColour = look->buttonFocusColour; // how a focused button is outlined
        {
            // setOrigin adds to the current origin, so without the saved state each column would
            // be shifted by all those before it.
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin (x + 4, 8 + labelH);
            // The look's drawing methods are called directly because over and down are arguments
            // there; no mouse has to be simulated.
            look->drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), s.over, s.down);
            look->drawButtonText (g, button, s.over, s.down);
        }
        // All columns share one look. Without this reset the tick boxes of the focused column and
        // the disabled column after it would be drawn with the focus colour still set.
        look->buttonBorderColour = juce::Colour (0xff5a5a5a);
        button.setLookAndFeel (nullptr);

        // Row 0 is ticked and row 1 is not. Their tops lie at 28 + 44 = 72 and 28 + 88 = 116,
        // below the text button at 28.
        for (int row = 0; row < 2; ++row)
        {
            juce::ToggleButton check ("Keep names");
            check.setLookAndFeel (look.get());
            check.setBounds (0, 0, cellW - 8, 24);
            check.setToggleState (row == 0, juce::dontSendNotification);
            check.setEnabled (s.enabled);
            {
                juce::Graphics::ScopedSaveState saved (g);
                g.setOrigin (x + 4, 8 + labelH + (row + 1) * (cellH + 4));
                look->drawToggleButton (g, check, s.over, s.down);
            }
            check.setLookAndFeel (nullptr);
        }
    }

    shots.save ("look-manager-buttons", image, "The manager's popup look: text buttons and tick boxes in each state");

    juce::PopupMenu menu;
    menu.addSectionHeader ("Preset 042");
    menu.addItem (1, "Rename");
    menu.addItem (2, "Copy", true, false);
    menu.addItem (3, "Paste", false, false);
    menu.addSeparator();
    menu.addItem (4, "Initialise", true, true);
    // The look is passed explicitly, unlike in the other menu pictures, and stays alive until the
    // call has returned.
    saveMenu (shots, menu, "look-manager-menu", "The manager's context menu in its own palette", look.get());
}

void lookSheet (ShotContext& shots)
{
    // Menus open only once a window of the program has been on screen, as
    // the main window always has been by the time a user opens one.
    titleBarSheet (shots);
    menusSheet (shots);
    buttonsSheet (shots);
    tooltipSheet (shots);
    alertSheet (shots);
    fileChooserSheet (shots);
    scrollAndHeaderSheet (shots);
    focusSheet (shots);
    managerSheet (shots);
}

// Constructed during static initialisation, this object hands the sheet's name and function to
// ShotSheet; no function here calls lookSheet itself.
ShotSheet sheet ("look", lookSheet);
} // namespace
