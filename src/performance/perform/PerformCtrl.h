#pragma once

#include "device/state/panels/QvComponentComm.h"
#include "model/definitions/TimedFlag.h"
#include "widgets/LabelProperties.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class EffectLayoutManager;
class EffectManager;
class ImageDepot;
class SkinManager;
class SysExTransaction;
class TrevControlManager;
class VYXEffectParam;
class VYXLabelComponent;

/** One performance-control assignment: slot 0..9, the group (global or the
    preset's), the kind of control (0 empty, 1 knob, 2 drop-down, 7 toggle),
    the block and parameter it drives and its two names. The empty
    assignment is kind 0, block 0, parameter 0 and two empty names. */
using PerformSlotData = PerformControlAssignment;

/** The skin record of a slot (the skin's "PerformCtrl" element): its
    bounds, the frame of each state, the fill, the two name labels and
    where each kind of control sits inside the slot. */
struct PerformCtrlProperties
{
    juce::Rectangle<int> bounds;
    int borderWidth = 0, borderWidthOver = 0, borderWidthDown = 0;
    juce::uint32 borderColor = 0, borderColorOver = 0, borderColorDown = 0;
    float borderRadius = 0.0f;
    juce::uint32 fillColor = 0;
    LabelProperties label1, label2;
    juce::Point<int> placementKnob, placementToggle, placementDropdown;
};

/**
    One of the unit's twenty performance slots: a selectable button that
    shows the control assigned to the slot (a knob, drop-down or toggle made
    by the control factory, bound to the assigned block parameter) above its
    two names.

    The slot reads its assignment from five parameters of its group (kind,
    block id, parameter id with command 27; the two 16-character names with
    command 26 on their first character) and rebuilds its control when the
    kind, block or parameter changes. The assignment itself is taken only
    from those reads, never from the replies to the slot's own sets, whose
    value is a normalised number of no use here. Turning the control edits
    the unit at once. A double-click on a name edits it (16 printable
    characters, all 16 written). Dragging a slot by a name label onto
    another moves (Ctrl) or swaps the two assignments; the second write goes
    out only once the unit took the first, so a refused write never loses an
    assignment. Delete clears the slot on the unit.

    Created and owned by PerformCtrlsPanel, which gives it its slot, polls
    it and is its listener. Each slot has its own request part. Message
    thread only.
*/
class PerformCtrl : public juce::Button,
                    public juce::ChangeListener,
                    public juce::Label::Listener,
                    public juce::DragAndDropTarget,
                    public VYXResizableComponent,
                    public QvComponentComm
{
public:
    static constexpr int slotCount = 10, nameLength = 16, globalBase = 8295;
    static constexpr juce::uint16 noParameter = 0xFFFF;
    static constexpr int kindKnob = 1, kindDropDown = 2, kindToggle = 7;
    /** The drag descriptions a slot takes. */
    static const char* const effectDragName;
    static const char* const performDragName;

    /** The panel's side of a slot. */
    class PerformListener
    {
    public:
        virtual ~PerformListener() = default;
        /** A parameter control of the effect editor was dropped on the slot. */
        virtual void controlDropped (int slot, bool global, juce::Component* control) = 0;
        /** The slot's control received a value. */
        virtual void valueReceived (const ParamValue& value) = 0;
        /** The slot is about to write a new assignment; block is the block of
            the control shown so far (0 when none). */
        virtual void assignmentWriting (juce::uint16 block) = 0;
        virtual void controlRemoved (juce::uint16 block, juce::uint16 parameter) = 0;
        virtual void controlAdded (juce::uint16 block, juce::uint16 parameter) = 0;
    };

    struct Services
    {
        QvComponentComm::Services comm;
        TrevControlManager* controls = nullptr;
        ImageDepot* imageDepot = nullptr;
        SkinManager* skin = nullptr;
        EffectLayoutManager* layouts = nullptr;   // the parameters' long names
    };

    /** One of the five values a slot watches (kind, block, parameter, the
        first character of each name). */
    struct WatchedValue
    {
        juce::uint16 block = 0, parameter = 0;
        TimedFlag request { 3000 };
        int replies = 0;
        juce::int32 previous = 0, value = 0;
        juce::String text;
    };
    enum Watched { watchKind = 0, watchBlock, watchParameter, watchName1, watchName2, watchedCount };

    PerformCtrl (const juce::String& name, const Services& services);
    ~PerformCtrl() override;

    /** The slot's index and group; the watched ids follow them. */
    void setSlot (int index, bool global);
    int getSlotIndex() const noexcept { return slotIndex; }
    bool isGlobal() const noexcept { return global; }
    void setListener (PerformListener* l) noexcept { listener = l; }
    void clearListener() noexcept { listener = nullptr; }

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, PerformCtrlProperties& out);
    /** Takes the record and makes both labels anew. */
    void applySkin (const PerformCtrlProperties& properties);
    const PerformCtrlProperties& getSkin() const noexcept { return skinRecord; }

    /** Requests all five watched values anew, whatever their pending state. */
    void refresh();
    /** Puts kind, block and parameter back to "never read" (as showing the panel does). */
    void resetAssignmentValues();
    /** Asks the modifier state of the control when one is attached and not asked. */
    void pollModifier();
    /** Asks the control's value text when the watched blocks say it is due. */
    void requestValueText (BlockSetCnt& watched);

    /** The assignment shown: false when the slot shows no control. */
    bool getSlotData (PerformSlotData& out) const;
    /** The assignment as last read, control or not (what a drag carries). */
    PerformSlotData getStoredData() const;
    /** Writes the assignment into this slot (its own index and group). */
    void writeSlotData (PerformSlotData data);
    /** Writes the block's name and the parameter's long name as the two names. */
    void resetNames();
    /** Clears the slot, writing the empty assignment first when asked. */
    void clearAssignment (bool writeToUnit);
    /** The block of the shown control; 0 when there is none. */
    juce::uint16 getAssignedBlock() const noexcept;

    VYXEffectParam* getControl() const noexcept { return control; }
    juce::Component* getControlComponent() const noexcept;
    VYXLabelComponent* getLabel (int which) const noexcept { return which == 1 ? label1.get() : label2.get(); }
    const WatchedValue& getWatched (int which) const noexcept { return watched[(size_t) which]; }
    int getDragMode() const noexcept { return dragMode; }
    bool isDragging() const noexcept { return dragging; }
    /** True while a move or swap waits for the unit's answer to a write. */
    bool isWriteAwaited() const noexcept { return awaited != nullptr; }

    /** Writes an assignment through this slot's request part, telling the listener first. */
    void setPerformControl (const PerformControlAssignment& assignment) override;

    //==========================================================================
    void serviceRequests() override;
    void handleCommandReply (SysExTransaction* transaction) override;
    void onParameterValue (const ParamValue& v) override;
    void onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void labelTextChanged (juce::Label* label) override;

    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void applyScaleFactor (bool apply) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** The command and value one change of the control sends (step, reset,
        typed and value changes by the control's class); false when the code
        sends nothing. Public for the tests of the change table. */
    bool changeOf (VYXEffectParam& control, int code, ParamChange& change, bool& coalesce) const;

private:
    void takeReply (const ParamValue& v);
    void rebuildControl();
    void deleteControl (bool notify);
    void updateControl (const ParamValue& v);
    void writeName (int which, const juce::String& text);
    std::unique_ptr<VYXLabelComponent> makeLabel (const LabelProperties& p);
    void updateDragCursor();
    /** Writes the assignment of another slot's index and group through this request part. */
    void writeThrough (const PerformSlotData& data, juce::uint16 shownBlock);
    /** Writes, then runs next with whether the unit took the last set. */
    void writeThen (const PerformSlotData& data, juce::uint16 shownBlock, std::function<void (bool)> next);
    void finishAwaited (bool accepted);
    void dropFrom (PerformCtrl& source);

    Services services;
    int slotIndex = 0;
    bool global = false;
    std::array<WatchedValue, watchedCount> watched;
    VYXEffectParam* control = nullptr;   // owned
    std::unique_ptr<VYXLabelComponent> label1, label2;
    PerformCtrlProperties skinRecord;
    int dragMode = 0;   // 0 none, 1 move, 2 swap
    bool dragging = false;
    bool dragOver = false;
    PerformListener* listener = nullptr;
    SysExTransactionPtr awaited;   // the last set of a move or swap step
    std::function<void (bool)> afterAwaited;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformCtrl)
};
