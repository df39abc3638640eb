// The NAM controls and the memory manager's browser menus: the metadata
// panel and texts, the NAM drop-down's picker with its badges and its drop
// outline, and the Browser and scratchpad menus with their states.

#include "MenuShots.h"
#include "ScaledBoard.h"
#include "ShotSheet.h"
#include "controls/NamMetadataInfo.h"
#include "controls/NamMetadataText.h"
#include "controls/NamModelDropdown.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "files/nam/NamModel.h"
#include "manager/dialog/TQ5TolmManageDialog.h"
#include "manager/picker/PickerWindowComponent.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/vocabulary/CommandId.h"
#include "settings/TQ5GlobalConfiguration.h"

namespace
{
// Draws the NAM controls and the manager's menus from invented model records, with no unit
// attached. The record builder starts from a cleared record, fills in the texts and serves both
// the metadata panel and the callback through which the drop-down asks for a slot's metadata. The
// menus come from a real manager dialog, while ManagerStates answers the command manager's
// questions about ticks and enabled items. The three groups of shots share only the ShotContext,
// and each builds its own objects.
NamModelRecord model (const juce::String& name, const juce::String& gearType, bool calibrated)
{
    auto r = NamModelRecord::cleared();
    NamModel::copyAsciiName (name, r.text (NamModelRecord::name));
    NamModel::copyAsciiName (gearType, r.text (NamModelRecord::gearType));
    NamModel::copyAsciiName ("Vantrel Amplification", r.text (NamModelRecord::gearMake));
    NamModel::copyAsciiName ("Plexi 1959", r.text (NamModelRecord::gearModel));
    NamModel::copyAsciiName ("J. Doe", r.text (NamModelRecord::modeledBy));
    NamModel::copyAsciiName ("crunch", r.text (NamModelRecord::toneType));
    NamModel::copyAsciiName ("Standard A2", r.text (NamModelRecord::trainer));
    // Without this the level stays as cleared() left it, which is how the second panel picture
    // comes to show a model that is not calibrated.
    if (calibrated)
        r.setLevel (NamModelRecord::inputLevelDbu, 12.0f);
    return r;
}

// The caller owns the result and has to keep it for as long as a control uses the raw pointer.
std::unique_ptr<juce::Drawable> badge (juce::Colour colour)
{
    auto shape = std::make_unique<juce::DrawablePath>();
    juce::Path p;
    p.addRoundedRectangle (0.0f, 0.0f, 16.0f, 16.0f, 3.0f);
    shape->setPath (p);
    shape->setFill (colour);
    return shape;
}

void metadataShots (ShotContext& shots)
{
    ScaledBoard board (juce::Colour (0xff25262a));
    NamMetadataInfoProperties p;
    p.bounds = { 12, 10, 900, 130 };
    p.font = juce::Font (15.0f);
    auto& panel = board.add (NamMetadataInfo::createFromSettings (p));
    panel.setMetadata ({}, model ("Plexi Crunch", "amp", true));
    // The panel's bounds plus an equal margin on both sides: 12 + 900 + 12 = 924 and 10 + 130 + 10
    // = 150. A change to the bounds needs the same change here.
    board.setSize (924, 150);
    shots.save ("nam-metadata-panel", board, "The NAM tab's metadata panel: name and gear on the left, author, calibration and the gear note on the right");
    // The same panel is filled again, so this picture also shows that new metadata replaces the
    // old.
    panel.setMetadata ("A name longer than the column gives it room for, shortened", model ("Desk", "Full Rig", false));
    shots.save ("nam-metadata-panel-long", board, "A long name shortened with an ellipsis; not calibrated; the gear note of a text that is no code stays empty");

    for (bool note : { false, true })
    {
        // A new board and control for each pass, because note mode is part of the properties and
        // so is fixed when the control is created.
        ScaledBoard textBoard (juce::Colour (0xff25262a));
        NamMetadataTextProperties t;
        t.bounds = { 12, 10, 600, 96 };
        t.font = juce::Font (14.0f);
        t.backgroundColour = juce::Colour (0xff1c1d20);
        t.labelColour = juce::Colour (0xffa2a5ab);
        t.valueColour = juce::Colour (0xffe8e8ea);
        t.noteOnly = note;
        auto& text = textBoard.add (NamMetadataText::createFromSettings (t));
        text.getLabelsEditor().setText ("Name:\nGear:\nAuthor:", false);
        text.getValuesEditor().setText (note ? "Amp Head - Requires Cabinet IR: put a cabinet IR after the NAM block."
                                             : "Plexi Crunch\nVantrel Plexi 1959\nJ. Doe",
                                        false);
        textBoard.setSize (624, 116);
        shots.save (note ? "nam-metadata-text-note" : "nam-metadata-text", textBoard,
                    note ? "NamMetadataText in note mode: one box over the whole control"
                         : "NamMetadataText: labels right-aligned in 15 % of the width, values beside them");
    }
}

void dropDownShots (ShotContext& shots)
{
    // Either the skin XML or its GenericControls section may be absent; both cases leave the
    // pointer null and end in the failure below. The search does not stop at a match, so the last
    // widget of that name would win.
    const auto* controls = shots.skin().getSkinXml() != nullptr ? shots.skin().getSkinXml()->getChildByName ("GenericControls") : nullptr;
    const juce::XmlElement* element = nullptr;
    if (controls != nullptr)
        for (auto* w : controls->getChildWithTagNameIterator ("Widget"))
            if (w->getStringAttribute ("name") == "dropdown1p5")
                element = w;
    if (element == nullptr)
    {
        // Only the drop-down pictures are given up; the menu pictures after them are still made.
        shots.fail ("the skin has no dropdown1p5 template");
        return;
    }
    DropDownProperties properties;
    DropDownCtrl::readSkinSettings (&shots.skin(), element, properties);

    PickerWindowComponent::Services services;
    services.skin = &shots.skin();
    // Ctrl always reads as released, so a key held down while the shots run cannot change the
    // picker's behaviour.
    services.ctrlHeld = [] { return false; };
    PickerWindowComponent picker (services, 1280, 932, "PickerWindow");
    ScaledBoard board;
    auto& d = board.add (NamModelDropdown::createFromSettings (properties));
    d.setTopLeftPosition (12, 12);
    const auto amp = badge (juce::Colour (0xffffbc00)), cab = badge (juce::Colour (0xff4fc3f7)), pedal = badge (juce::Colour (0xff81c784)),
               untyped = badge (juce::Colour (0xffa2a5ab));
    // The drop-down gets plain pointers, so the four badges have to stay alive until the last
    // picker picture is taken.
    d.setSlotImages (amp.get(), cab.get(), pedal.get(), untyped.get(), 16, 2);
    // Codes and spelled-out texts are mixed on purpose of coverage: the picker gets both forms of
    // gear type, and the list repeats every six slots.
    const char* gear[] = { "amp", "Amp + Cab", "pedal", "Full Rig", "Desk", "amp_cab" };
    // The lambda refers to the local gear array, so it may be called only while this function
    // runs.
    d.setMetadataSource ([&gear] (int index, VYX_NAM::NAM_METADATA& out) {
        // Every seventh slot is empty: 6, 13, 20, 27, 34 and 41. The names built below use the
        // same test, and the two must agree or a slot's name and its metadata would contradict
        // each other. Slot 8, for example, is "Model 9" with gear[2], "pedal".
        out = index % 7 == 6 ? model ("<EMPTY>", "", false) : model ("Model " + juce::String (index + 1), gear[index % 6], true);
        return true;
    });
    juce::StringArray shortTexts, names;
    juce::Array<int> values;
    for (int i = 0; i < 48; ++i)
    {
        // Numbers count from 1 and are padded to two digits: slot 0 gives "01" and slot 47 gives
        // "48", each followed by two spaces.
        shortTexts.add (juce::String (i + 1).paddedLeft ('0', 2) + "  ");
        names.add (i % 7 == 6 ? juce::String ("<EMPTY>") : "Model " + juce::String (i + 1));
        values.add (i);
    }
    d.setPickerAndItemsFromArrays (&picker, shortTexts, names, values, {}, 3);
    d.setShortTextAndName (true);
    d.showManageButton = true;
    d.showCurrentMarker = true;
    d.autoColumnWidths = true;
    board.setSize (320, 60);
    // The drag handler is called directly with a made-up path; no file of that name has to exist.
    d.fileDragEnter ({ "/tmp/Model.nam" }, 4, 4);
    shots.save ("nam-dropdown-drop-outline", board, "A .nam file dragged over the NAM drop-down: the dashed drop outline");
    // Ends the pretended drag, so the outline does not stay on for the picker picture.
    d.fileDragExit ({});

    // Added without being made visible; opening the drop-down is what shows it. The board then
    // grows to the 1280 x 932 the picker was built for.
    board.addChildComponent (picker);
    board.setSize (1280, 932);
    d.open (true);
    // Lets messages posted by the opening run before the picture is taken.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
    shots.save ("nam-dropdown-picker", board, "The NAM drop-down's picker: gear types and badges, sort and filter drop-downs, empty slots greyed");
    d.closePicker();
}

/** What the menus ask the application: the states the manager reports. */
struct ManagerStates : juce::ApplicationCommandTarget
{
    explicit ManagerStates (TolmManageDialog& d) : dialog (d) {}
    // Ends the chain of command targets here, so the states come from this object alone.
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& ids) override
    {
        // Relies on the command ids between the two constants being consecutive. Both ends are
        // included, and a command outside this range and the next one is not registered.
        for (int id = CMD_BROWSER_SHOW_HIDE; id <= CMD_BROWSER_SORT_BY_FILE_NAME; ++id)
            ids.add (id);
        for (int id = CMD_AUDITION_TO_SCRATCHPAD_5; id <= CMD_AUDITION_TO_SCRATCHPAD_16; ++id)
            ids.add (id);
    }
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
    {
        info.shortName = juce::String ((int) id);
        const int sort = dialog.getBrowserSortMode();
        // Scratchpad indexes count from 0 and commands from 1, so index 2 ticks the command of
        // Scratchpad 3. Mode 3 is the value that ticks Sort by Date.
        const bool ticked = (id == CMD_BROWSER_SORT_BY_DATE && sort == 3) || (id == CMD_BROWSER_AUTO_AUDITION && dialog.isAutoAuditionOn())
                            || id == TolmManageDialog::scratchpadCommand (dialog.getScratchpadIndex() + 1);
        // These commands act on selected entries. The shots select none, so they are reported as
        // disabled without asking the dialog.
        const bool needsSelection = id == CMD_BROWSER_SAVE_BANK_AS || id == CMD_BROWSER_SHOW_IN_FOLDER || id == CMD_BROWSER_CLEAR_SELECTED_ENTRIES;
        info.setTicked (ticked);
        info.setActive (! needsSelection);
    }
    // The menus are only drawn, so no command is ever carried out.
    bool perform (const InvocationInfo&) override { return false; }
    TolmManageDialog& dialog;
};

void menuShots (ShotContext& shots)
{
    TQ5EffectManager effects;
    TrevDeviceManager::Services ds;
    ds.effectManager = &effects;
    TQ5DeviceManager manager (ds);
    TQ5GlobalConfiguration settings;
    settings.promptManagerLoad = false;
    juce::ApplicationCommandManager commands;
    TolmManageDialog::Services s;
    s.deviceManager = &manager;
    s.skin = &shots.skin();
    s.settings = &settings;
    s.commandManager = &commands;
    TQ5TolmManageDialog dialog (s);
    dialog.setLookAndFeel (&shots.look());
    ManagerStates states (dialog);
    // Registration tells the command manager which commands exist; setting the first target then
    // sends its questions about their state to this object. Both have to precede the building of a
    // menu.
    commands.registerAllCommandsForTarget (&states);
    commands.setFirstCommandTarget (&states);

    dialog.openTab (nullptr, presetsTab);
    dialog.setBrowserSortMode (3);
    dialog.setAutoAudition (true);
    menushots::saveMenu (shots, dialog.buildBrowserMenu(), "manager-browser-menu-presets",
                         "The Browser menu on the presets tab: Sort by Date and Auto-Audition ticked, Save As... off without a selection",
                         dialog.getPopupLookAndFeel());
    dialog.openTab (nullptr, userCabsTab);
    dialog.selectScratchpad (2);
    // Set again after the tab change, so the picture does not depend on whether the mode carries
    // over from one tab to another.
    dialog.setBrowserSortMode (3);
    menushots::saveMenu (shots, dialog.buildBrowserMenu(), "manager-browser-menu-cabs",
                         "The Browser menu on a cab tab: Cab Bank, Audition to (Scratchpad 3 ticked), IR processing and WAV import",
                         dialog.getPopupLookAndFeel());
    juce::PopupMenu scratchpads;
    // Ids start at 1 because JUCE uses 0 for a menu dismissed without a choice.
    for (int n = 1; n <= 16; ++n)
        scratchpads.addItem (n, juce::String::formatted (" Scratchpad %d", n));
    menushots::saveMenu (shots, scratchpads, "manager-scratchpad-menu", "The cab scratchpad button's menu: sixteen scratchpads",
                         dialog.getPopupLookAndFeel());
    // The states object is declared after the command manager and so is destroyed before it;
    // clearing the target keeps no pointer to a dead object.
    commands.setFirstCommandTarget (nullptr);
    dialog.closeManager();
    // The look belongs to the ShotContext, so the dialog lets go of it before it is destroyed.
    dialog.setLookAndFeel (nullptr);
}
} // namespace

static ShotSheet sheet ("nam", [] (ShotContext& shots)
{
    metadataShots (shots);
    dropDownShots (shots);
    menuShots (shots);
});
