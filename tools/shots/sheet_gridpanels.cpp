// The grid's panels: Quick Build with blocks free and placed, the global
// block link control in both states with its menu and a loading sub-menu,
// and the block library's naming dialog when saving and when renaming.

#include "MenuShots.h"
#include "settings/TrevGlobalConfiguration.h"
#include "grid/globalblock/GlobalBlockCtrl.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "grid/quickbuild/QuickBuildPanel.h"
#include "skin/ImageDepotSkin.h"
#include "skin/TQ5ImageDepot.h"
#include "widgets/VYXLabelComponent.h"

#include <set>

namespace
{
const juce::Colour windowColour (0xff1c1d20);

using menushots::pump;

/** A unit offering the blocks of this model, a few of them placed in the grid. */
struct GalleryUnit : QuickBuildDevice
{
    // The ids must also be in the table of isBlockAvailable, as all five are. Being a set, they
    // reach the panel in ascending order and without duplicates.
    std::set<int> placed { 37, 42, 58, 62, 66 };
    // Answers from a fixed table by a linear search, so an id that is not listed, such as 39,
    // counts as not offered.
    bool isBlockAvailable (int id) const override
    {
        static const int offered[] = { 37, 38, 42, 43, 46, 47, 50, 51, 54, 55, 58, 62, 66, 70, 71, 74, 78, 79, 82, 83,
                                       86, 87, 90, 91, 94, 95, 98, 99, 102, 103, 106, 107, 110, 114, 115, 116, 117,
                                       118, 119, 122, 123, 126, 127, 128, 129, 130, 138, 146, 147, 150, 154, 158, 162,
                                       163, 166, 178, 182, 183, 186, 187, 190, 191, 192 };
        return std::find (std::begin (offered), std::end (offered), id) != std::end (offered);
    }
    // Appends to the caller's list without clearing it. The ids come from the set above, so
    // changing that set changes which blocks the picture shows as placed.
    void getGridBlocks (GridList& list) const override
    {
        for (int id : placed)
            list.push_back ({ (juce::uint16) id, 0 });
    }
    // Agrees to every addition whatever the arguments, so the look of the panel depends on the two
    // methods above and not on a refusal from here.
    bool canAddBlock (int, const GridList&, int) override { return true; }
};

// The services hold plain pointers to the settings, the unit and the depot. The first two are
// locals declared before the panel, so they are destroyed after it; keep that order.
void quickBuildShot (ShotContext& shots, TQ5ImageDepot& depot)
{
    TrevGlobalConfiguration settings { "", "", "" };
    settings.computePollIntervals();
    GalleryUnit unit;
    QuickBuildPanel::Services s;
    s.skinManager = &shots.skin();
    s.imageDepot = &depot;
    s.settings = &settings;
    s.device = &unit;
    QuickBuildPanel panel (s);
    panel.setTopLeftPosition (0, 0);
    // This function runs no message loop of its own, so the panel is brought up to date by direct
    // calls before it is photographed.
    panel.showAvailableBlocks();
    panel.refreshAvailability();
    shots.save ("quickbuild-panel", panel,
                "Quick Build: inputs and outputs first, then every block by name; Input 1, Output 1, Amp, Cab and Reverb 1 are in the preset");
}

// Menus are photographed by the shared helper, which keeps the process in
// the foreground and reports a menu that does not open.
using menushots::saveMenu;

// Reads the control's look from the skin once, then builds a new control from those settings for
// each state and for the menus, so no label or focus carries over from one picture to the next.
void globalBlockShots (ShotContext& shots)
{
    // The search covers the direct Widget children of the section and does not stop at a match, so
    // with two widgets of that name the later one is used.
    const juce::XmlElement* element = nullptr;
    if (auto* section = shots.skin().getSkinXml()->getChildByName ("EffectEditorSkin"))
        for (auto* w : section->getChildWithTagNameIterator ("Widget"))
            if (w->getStringAttribute ("name") == "dropdownGlobalBlock")
                element = w;
    if (element == nullptr)
        return;

    GlobalBlockCtrlSettings settings;
    GlobalBlockCtrl::readSkinSettings (&shots.skin(), element, settings);

    struct State { const char* name; int linked; bool focused; const char* caption; };
    const State states[] = {
        { "unlinked", 0, false, "The global block link control: the block is not linked" },
        { "linked", 3, false, "The global block link control: linked to global block 3" },
        { "focused", 3, true, "The global block link control with the keyboard focus" },
    };
    for (const auto& st : states)
    {
        struct Board : juce::Component
        {
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff25262a)); }
        } board;
        // Declared after the board, so the control is destroyed first, while its parent still
        // exists.
        std::unique_ptr<GlobalBlockCtrl> control (GlobalBlockCtrl::create (settings));
        // The 24 pixels are a margin of 12 on both sides: a control 100 wide gives a board of 124
        // with the control at x = 12.
        board.setSize (control->getWidth() + 24, control->getHeight() + 24);
        control->setTopLeftPosition (12, 12);
        board.addAndMakeVisible (*control);
        control->setBlockId (66);
        control->updateLabel ((juce::uint16) st.linked);
        if (st.focused)
        {
            // JUCE gives keyboard focus only to a component that is showing in a window, so this
            // state needs a real desktop window, and a short run of the message loop for the focus
            // change to arrive.
            board.addToDesktop (0);
            board.setVisible (true);
            control->grabKeyboardFocus();
            pump (50);
        }
        shots.save (juce::String ("globalblock-") + st.name, board, st.caption);
        // Does nothing for the two states that were never put on the desktop, so no condition is
        // needed.
        board.removeFromDesktop();
    }

    std::unique_ptr<GlobalBlockCtrl> control (GlobalBlockCtrl::create (settings));
    control->updateLabel (3);
    saveMenu (shots, control->buildLinkMenu(), "globalblock-menu",
              "The link menu of a block linked to global block 3 (its sub-menus list the eight global blocks)");

    // A sub-menu as it opens, with global blocks 6 to 8 not to be loaded from.
    for (int i = 5; i < 8; ++i)
        control->setGlobalBlockEnabled (i, false);
    // Built again because the menu photographed above was made before the blocks were disabled.
    // The indexes count from zero: 5, 6 and 7 are global blocks 6, 7 and 8. The local must outlive
    // the loop, which borrows the sub-menu from it.
    const auto menu = control->buildLinkMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Load" && it.getItem().subMenu != nullptr)
            saveMenu (shots, *it.getItem().subMenu, "globalblock-menu-load",
                      "The \"Load\" sub-menu with global blocks 6 to 8 disabled");
}

void saveDialogShots (ShotContext& shots)
{
    TQ5BlockLibraryManager library;
    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (windowColour);
            g.setColour (juce::Colour (0xff25262a));
            // With the backdrop at 1280 by 932, both panels end 8 pixels from the right edge (8 +
            // 1264 = 1272), and the lower one ends 8 from the bottom (522 + 402 = 924).
            g.fillRoundedRectangle (8.0f, 8.0f, 1264.0f, 500.0f, 6.0f);
            g.fillRoundedRectangle (8.0f, 522.0f, 1264.0f, 402.0f, 6.0f);
        }
    };

    struct Mode { BlockLibrarySaveMode mode; const char* name; const char* text; const char* caption; };
    const Mode modes[] = {
        { BlockLibrarySaveMode::save, "save", "Crunch Rhythm",
          "The library's naming dialog when saving: the name, the current channel or the entire block" },
        { BlockLibrarySaveMode::rename, "rename", "Crunch Rhythm 2",
          "The library's naming dialog when renaming: no channel choice" },
    };
    // Each mode gets its own backdrop and dialog, so the second picture does not start from the
    // text or the choices of the first.
    for (const auto& m : modes)
    {
        Backdrop backdrop;
        backdrop.setSize (1280, 932);
        BlockLibrarySaveDlg dialog (&shots.skin(), &library);
        // Added without being made visible; showing the dialog is left to showFor, which runs once
        // the backdrop is on the desktop.
        backdrop.addChildComponent (dialog);
        backdrop.addToDesktop (0);
        backdrop.setVisible (true);
        dialog.showFor (nullptr, m.mode, juce::Uuid::null(), m.text);
        pump (50);
        shots.save (juce::String ("librarydialog-") + m.name, backdrop, m.caption);
        backdrop.removeFromDesktop();
    }
}

void gridPanelsSheet (ShotContext& shots)
{
    // Filled from the skin before any picture is taken, and kept here so that it outlives the
    // Quick Build panel that points to it.
    TQ5ImageDepot depot;
    fillImageDepotFromSkin (depot, shots.skin(), shots.skin().getSkinXml()->getChildByName ("GridUnitSkin"));
    quickBuildShot (shots, depot);
    globalBlockShots (shots);
    saveDialogShots (shots);
}

// Constructed at program start with the function to run later. The unnamed namespace keeps this
// object apart from those called sheet in the other sheets.
ShotSheet sheet ("Grid panels: Quick Build, the global block link and the library's naming dialog", gridPanelsSheet);
} // namespace
