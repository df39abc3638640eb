#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class BlockSetCnt;
class EditorControl;
class EffectLayoutManager;
class EffectPage;
class PageLayout;
class PickerWindow;
class TrevControlManager;
class TrevDeviceManager;
class VYXEffectParam;

/*  Makes the parameter controls of one layout page for a dialog that shows the
    page outside the effect editor (the modifier, IR capture, sequencer, tuner
    settings, levelling and foot-controller page dialogs), and takes them down
    again. For each entry of the page's lists, in order, that the firmware
    admits and the dialog accepts, the control factory makes the control; the
    control is appended to the dialog's list, which owns it from then on, the
    dialog becomes its change listener, its block joins the watched set, it is
    scaled, given its focus outline and the next focus order (its place in the
    list), offset by the origin and added to the parent, visible. The
    dialog's own touches (a knob's enable rule, a mouse listener) run through
    `adjust` before the control is placed.

    Message thread only.
*/
struct LayoutControlsSpec
{
    juce::uint16 block = 0;                  // the block of entries that name none
    const PageLayout* layout = nullptr;
    PickerWindow* picker = nullptr;          // opens the drop-downs' long lists
    std::optional<juce::Point<juce::uint32>> firmware; // major (no beta bit), minor; without it every entry
    std::optional<double> scale;             // the dialog's scale factor; without it none is set
    bool applyScale = false;                 // the control scales itself rather than being drawn scaled
    bool focusOutline = false;
    juce::Point<int> origin;                 // added to each layout position
    BlockSetCnt* watched = nullptr;          // receives the blocks to watch; none without it
    std::function<bool (const VYXEffectParam&)> watches; // the controls whose block is watched; without it those of a block but 0
    std::function<bool (const EditorControl&)> accepts;  // the entries the dialog takes; without it all
    std::function<void (VYXEffectParam&, juce::Component&)> adjust;
};

/** The connected unit's firmware as the layouts compare it: the major number
    without the beta bit, and the minor; 0.0 without a device manager or
    before the unit's version is read. */
juce::Point<juce::uint32> layoutFirmwareOf (const TrevDeviceManager* manager);

/** A page of a layout set and the page layout it names. */
struct LayoutPage
{
    const EffectPage* page = nullptr;
    const PageLayout* layout = nullptr;
};

/** Page 0 that the firmware admits of the named variant (the first for an
    empty name) of the layout set of `type`, with its page layout; both
    nullptr when the set, the variant, such a page or its layout is missing. */
LayoutPage findLayoutPage (const EffectLayoutManager& layouts, juce::int32 type, const juce::String& variant,
                           juce::Point<juce::uint32> firmware);

/** Appends the controls made from the lists to `controls` (see above). */
void buildLayoutControls (TrevControlManager& factory, std::initializer_list<const juce::OwnedArray<EditorControl>*> lists,
                          const LayoutControlsSpec& spec, juce::Component& parent, juce::ChangeListener& listener,
                          std::vector<VYXEffectParam*>& controls);

/** Stops `listener` hearing each control, takes it from its parent, deletes
    it and empties the list. */
void clearLayoutControls (std::vector<VYXEffectParam*>& controls, juce::ChangeListener& listener);
