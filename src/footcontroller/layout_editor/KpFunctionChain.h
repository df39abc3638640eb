#pragma once

#include "controls/QvDropDownCtrl.h"
#include "device/state/panels/ParamChange.h"
#include "footcontroller/layout_editor/KpEditorMirror.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class PickerWindow;
class TrevControlManager;
class TrevDeviceManager;
class VYXPaintedButton;
struct KpFunctionTable;

/** A drop-down of a switch function: as the arrow keys in typed entry, a
    wheel step over it reports a step (codes 5-8), whatever its mode, so the
    unit steps the value itself. */
class KpFunctionDropDown : public QvDropDownCtrl
{
public:
    static std::unique_ptr<KpFunctionDropDown> createFromSettings (const DropDownProperties& properties);
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
};

/**
    One switch function (tap or hold) as a chain of drop-downs: category,
    function, up to six values, the mini-display choice and the custom
    display text. The function catalogue of the device manager fills the
    function, display and value lists from the category and function the
    unit reported (the record); the control manager's choice list fills the
    categories. Value captions come from the device manager and decide which
    value drop-downs show.

    The binding table says which block and parameter ids the drop-downs
    stand for, so the same chain serves the layout switches (block 199) and
    the per-preset switches (block 200). Every user change goes to the unit
    through the sender; nothing is changed here until the unit's value comes
    back into the record. A typed value is sent only when it is a whole
    number within its value's range; otherwise the record's value is shown
    again. Message thread only; the controls belong to the owner.
*/
class KpFunctionChain
{
public:
    static constexpr int valueCount = 6;
    static constexpr int customLength = 11;      // ten characters and the terminating 0
    static constexpr int customMaxCharacters = 10;
    static constexpr int assignableBlockCount = 63;

    struct Controls
    {
        QvDropDownCtrl *category = nullptr, *function = nullptr, *display = nullptr, *custom = nullptr;
        std::array<QvDropDownCtrl*, valueCount> values {};
        VYXPaintedButton* perPresetEdit = nullptr;
    };

    /** Block and parameter ids of one function; value j is firstValue + j,
        custom character i is custom + i. */
    struct Binding
    {
        int block = 0;
        int category = -1, function = -1, display = -1, custom = -1, firstValue = -1;
    };

    struct Sources
    {
        TrevDeviceManager* deviceManager = nullptr;   // catalogue, captions, preset names
        TrevControlManager* controls = nullptr;       // the category choice lists
        PickerWindow* picker = nullptr;               // long preset lists open here
        std::function<int()> displayOffset;           // the number the unit shows for preset 0
        std::function<void (const ParamChange&, bool coalesce)> send;
        bool* refreshAll = nullptr;                   // set by every refill when given
    };

    KpFunctionChain (const Sources& sources, const Controls& controls, const KpFunctionMirror& record,
                     const KpPolledValue& bankSize);

    /** Points the drop-downs at the function's ids. */
    void bind (const Binding& binding);
    const Binding& getBinding() const noexcept { return binding; }
    const Controls& getControls() const noexcept { return controls; }

    /** The category list from the control manager's choice list of the block
        and id; false when it gives none yet (the unit's definitions not read),
        and then tried again when a category arrives. */
    bool fillCategories (int parameterId);
    void fillFunctionChoices();
    void updateCategoryChoice();
    /** bankSizeFresh: a new bank size also refills (it limits the bank's choices). */
    void updateFunctionChoice (bool bankSizeFresh = false);
    void updateDisplayChoice();
    void showCustomText();
    void updateValueChoice (int j);
    void limitChannelChoices (int j);
    QvDropDownCtrl* getValueDropDown (int j) const;
    /** Value j's drop-down exists and shows. */
    bool isValueShown (int j) const;

    /** A change message of one of the chain's drop-downs: a committed choice
        or typed value, a step or a reset request. False for any other source. */
    bool handleChange (juce::ChangeBroadcaster* source);

    /** Named choices (empty names left out, numbered "01  " .. by the count
        of items), or typed entry when there are no names. */
    static void fillChoiceDropDown (QvDropDownCtrl& dropDown, const juce::StringArray& names, int count, int first,
                                    int selected);
    /** The unit's presets, numbered from its display offset, opening in the picker. */
    void fillPresetChoices (QvDropDownCtrl& dropDown, int selected);

    /** The drop-down's step (codes 5-8: commands 10, 12, 11, 13, coalesced) or
        reset (code 9: command 15, not coalesced), sent with value 0; false for
        any other code. */
    static bool sendStepOrReset (VYXEffectParam& control, int code, const std::function<void (const ParamChange&, bool)>& send);

    /** Text read as a whole decimal number (an optional sign and digits). */
    static bool readWholeNumber (const juce::String& text, int& value);

    /** The block id of an assignable block value (0..62); -1 outside. */
    static int assignableBlockId (int value) noexcept;

private:
    const KpFunctionTable* catalogue (int category) const;
    const KpPolledValue* recordItemOf (const QvDropDownCtrl& dropDown) const;
    void functionChoiceChanged (QvDropDownCtrl& dropDown);
    void sendCustomText (const juce::String& text, int firstId);

    Sources sources;
    Controls controls;
    const KpFunctionMirror& record;
    const KpPolledValue& bankSize;
    Binding binding;
    int categoryListId = -1;   // the id whose choice list names the categories
    // The range a typed value j must fall in (its descriptor's, or the bank's).
    struct Range { bool known = false; int minimum = 0, maximum = 0; };
    std::array<Range, valueCount> valueRanges {};
};
