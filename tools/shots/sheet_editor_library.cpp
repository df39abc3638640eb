// The effect editor's menus and library: the context menu of a page control
// (four channels, one channel with a modifier), the header's channel menu
// with the channel clipboard, the library and block menus, the library
// drop-down in its match and change colours, and the confirmations the
// library commands, "Set In Multiple Presets" and import scripts ask.

#include "EditorShotRig.h"
#include "MenuShots.h"
#include "ShotSheet.h"
#include "settings/TrevGlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "editor/TQ5EffectEditorContent.h"
#include "model/grid/BlockData.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "sim/SimParameterDefinitions.h"
#include "skin/ImageDepotSkin.h"
#include "skin/TQ5ImageDepot.h"
#include "widgets/VYXRotaryKnob.h"

#include <cstring>
#include <optional>

namespace
{
// Block ids, not effect types: the Amp block is 58 while its type is 10, the number given to
// BlockData below. Mixing the two would address another block.
constexpr int amp = 58, cab = 62, reverb = 66;

struct Host : public EffectEditorHost
{
    // The pointer leads into the optional itself, so it holds only until the clipboard is reset or
    // replaced. Null stands for an empty clipboard.
    const BlockData* getChannelClipboard() override { return clipboard.has_value() ? &*clipboard : nullptr; }
    std::optional<BlockData> clipboard;
};

/** The user library the editor's drop-down and commands use, in a folder of its own. */
struct LibraryParts
{
    // createTempFile only picks an unused name and creates nothing on disk; the library gets a
    // subfolder of it, and the destructor removes the whole tree.
    LibraryParts() { library.configureForStartup ({ temp.getChildFile ("Library") }); }
    ~LibraryParts() { temp.deleteRecursively(); }
    juce::File temp = juce::File::createTempFile ("shots-library");
    TQ5BlockLibraryManager library;
};

// The order of the bases matters: LibraryParts comes first so that the library is already built
// when its address goes to EditorShotRig, and is destroyed only after the editor that uses it.
struct Rig : LibraryParts, EditorShotRig<Host>
{
    // The second argument is the firmware's major number, 13 here, where the rig of the effect
    // editor pages passes 8.
    explicit Rig (SkinManager& skin) : EditorShotRig (skin, 13, &library) {}

    // Publishes a preset of three placed blocks, built anew on each call. Only the Amp takes the
    // given channel count; Cab and Reverb stay at four. The sheet calls it again whenever a menu
    // needs another count.
    void publish (int channels)
    {
        DeviceStatus status;
        const char name[] = "Crunch Rhythm";
        // sizeof counts the terminating zero, so 14 bytes are written, from offset 16 to 29.
        std::memcpy (status.bytes.data() + 16, name, sizeof (name));
        std::vector<BlockState> states;
        int i = 0;
        for (int b : { amp, cab, reverb })
        {
            // Each grid position takes four bytes from 304 on, with the block id in the first two,
            // low byte first. Amp lands at 304, Cab at 308 and Reverb at 312; for 58 the bytes are
            // 58 and 0.
            status.bytes[(size_t) (304 + 4 * i)] = (juce::uint8) (b & 0xFF);
            status.bytes[(size_t) (305 + 4 * i)] = (juce::uint8) (b >> 8);
            BlockState st;
            st.writeInt32 (0, b);
            // Offset 0 holds the block id and offset 24 the number of channels.
            st.writeInt32 (24, b == amp ? channels : 4);
            states.push_back (st);
            ++i;
        }
        // The qualified name is needed: publish (int) hides the base's overload, so a plain call
        // with these two arguments would not compile.
        EditorShotRig::publish (status, std::move (states));
    }

    // Gives the first rotary knob among the controls of the page now shown, or null when it has
    // none, so a block must be selected first. The editor keeps ownership.
    VYXRotaryKnob* knob()
    {
        for (auto* c : editor->getPageControls())
            if (auto* k = dynamic_cast<VYXRotaryKnob*> (c))
                return k;
        return nullptr;
    }

};

// Takes the picture of a confirmation without running it as a modal dialog, so no command follows
// from it. The first button gets the return value 1 and later ones 0: "OK" is 1 and "Cancel" 0.
void alert (ShotContext& shots, const juce::String& name, const juce::String& caption, const juce::String& title,
            const juce::String& message, juce::MessageBoxIconType icon, const juce::StringArray& buttons)
{
    juce::AlertWindow window (title, message, icon);
    for (int i = 0; i < buttons.size(); ++i)
        window.addButton (buttons[i], i == 0 ? 1 : 0);
    shots.save (name, window, caption);
}

void librarySheet (ShotContext& shots)
{
    Rig rig (shots.skin());
    rig.fillBlock (amp);

    // Context menus.
    rig.publish (4);
    rig.editor->selectBlock ((juce::uint16) amp, false);
    // Used only up to the menus just below. The selection made again further down may replace the
    // page's controls, so the pointer should not be kept beyond it.
    auto* knob = rig.knob();
    if (knob != nullptr)
    {
        auto menu = rig.editor->buildControlMenu (knob);
        menushots::saveMenu (shots, menu, "editor-menu-control-four-channels",
                             "Shift + right click on a knob of a four-channel block");
        // The same knob serves both menus; only the published channel count and the modifier mark
        // differ, and the menu is built again rather than altered.
        rig.publish (1);
        knob->setModifierAttached (true);
        menushots::saveMenu (shots, rig.editor->buildControlMenu (knob), "editor-menu-control-modifier",
                             "Shift + right click on a one-channel block's knob with a modifier");
        // Undone so that the later pictures of the editor do not show a modifier on this knob.
        knob->setModifierAttached (false);
    }

    // The header's menus.
    rig.publish (4);
    rig.host.clipboard = BlockData (10);
    rig.host.clipboard->setSourceBlockId ((juce::uint16) amp);
    // Channels count from zero, so 1 is channel B, as the caption says.
    rig.host.clipboard->setChannelOnly (true, 1);
    menushots::saveMenu (shots, rig.editor->buildChannelMenu(), "editor-menu-channels-clipboard",
                         "The channel menu of the Amp, channel B of the Amp on the clipboard");
    // From here getChannelClipboard returns null, which is the empty clipboard the next menu
    // shows.
    rig.host.clipboard.reset();
    rig.publish (6);
    menushots::saveMenu (shots, rig.editor->buildChannelMenu(), "editor-menu-channels-six-empty",
                         "The channel menu of a six-channel block, the clipboard empty");
    menushots::saveMenu (shots, rig.editor->buildLibraryMenu(), "editor-menu-library", "The library menu");
    // The names come from the three blocks publish placed; the disabled one is the Amp, selected
    // since the first menu.
    menushots::saveMenu (shots, rig.editor->buildBlockMenu(), "editor-menu-blocks",
                         "The block menu: the preset's blocks by name, the shown one disabled");

    // The library drop-down: linked and matching, then changed by a knob turn.
    rig.publish (4);
    // Three Amp items fill the list, but only "Lead" is linked to the block. The source block and
    // name are set before the move, as d is null afterwards. The number addItemUnchecked returns
    // is what setLink needs to point at the new item.
    for (auto* name : { "Crunch", "Clean", "Lead" })
    {
        auto d = std::make_unique<BlockData> (10);
        d->setSourceBlockId ((juce::uint16) amp);
        d->setName (name);
        const int n = rig.library.addItemUnchecked (std::move (d), false, true);
        if (juce::String (name) == "Lead")
            rig.library.setLink (amp, -1, n);
    }
    rig.editor->selectBlock ((juce::uint16) amp, false);
    rig.editor->showPageIndex (0);
    // The items went straight into the library, not through an editor command, so the drop-down is
    // filled again before the picture.
    rig.editor->reloadLibraryDropDown();
    shots.save ("editor-library-match", rig.frame, "The library drop-down: the block matches its item \"Lead\"");
    // No knob is turned: the match is dropped directly, and the label's colour is then updated to
    // show it.
    rig.editor->clearLibraryMatch();
    rig.editor->updateLibraryLabelColour();
    shots.save ("editor-library-changed", rig.frame, "The library drop-down after a knob turn: the block has changed");

    // Confirmations.
    alert (shots, "editor-confirm-library-overwrite", "Save under a name the type already has", "TQ5-Edit",
           "The name you provided is already in use for this block type.\nDo you want to overwrite the existing block entry?",
           juce::MessageBoxIconType::InfoIcon, { "OK", "Cancel" });
    // A refusal leaves nothing to choose, so it has a single button, which alert gives the value
    // 1.
    alert (shots, "editor-confirm-library-rename-refused", "Rename to a name the type already has", "TQ5-Edit",
           "The name you provided is already in use for this block type.\nPlease enter a new name.",
           juce::MessageBoxIconType::WarningIcon, { "OK" });
    alert (shots, "editor-confirm-library-delete", "Delete a library entry", "Confirm Library Delete",
           "Deleting the block entry from the library will also delete the library file from disk.\nDo you want to continue?",
           juce::MessageBoxIconType::WarningIcon, { "Yes", "No" });
    alert (shots, "editor-confirm-multiple-presets", "Set In Multiple Presets on an edited preset", "TQ5-Edit",
           "Warning: If you use Set in Multiple Presets your unsaved changes will be discarded.\nDo you wish to continue?\n\n"
           "The current preset has unsaved changes.If you continue these will be lost.",
           juce::MessageBoxIconType::InfoIcon, { "OK", "Cancel" });
    // The summary is typed out here, not made by the importer, so its figures must be kept in step
    // by hand: 3 Amp and 2 Reverb parameters make the 5 in 2 blocks, and two entries are listed as
    // skipped.
    alert (shots, "editor-confirm-import-script", "An import script's summary before it is applied", "Parameter Import",
           "The script sets 5 parameters in 2 blocks: Amp (3), Reverb (2).\n\n2 entries are skipped:\n"
           "entry 4 (ID_GLOBAL INPUT_GAIN): this block's parameters are not set by scripts\n"
           "entry 6 (ID_DISTORT1 BASS): value 40 is outside 0 to 10\n\nApply these changes to the unit?",
           juce::MessageBoxIconType::QuestionIcon, { "Apply", "Cancel" });
    alert (shots, "editor-library-write-failed", "A library save that could not write every item", "Library",
           "Some library entries could not be written:\n\nLead/Lead-Amp.blk: Permission denied",
           juce::MessageBoxIconType::WarningIcon, { "OK" });
}

// The object passes librarySheet to ShotSheet by being constructed; nothing else here calls it.
// The unnamed namespace keeps its name apart from the other sheets' objects, also called sheet.
ShotSheet sheet ("Library and menus of the effect editor", librarySheet);
} // namespace
