#pragma once

#include "widgets/LabelProperties.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class SkinManager;
class VYXLabelComponent;

/** The skin settings of a GlobalBlockCtrl: its bounds, the field painted
    behind it and its two labels (placed in the control's own coordinates). */
struct GlobalBlockCtrlSettings
{
    juce::Rectangle<int> bounds;
    PanelProperties fieldStyle;
    LabelProperties titleLabel, valueLabel;
};

/**
    The global-block link control of the effect editor's header: a title and
    a value label that reads "Linked to: G<n>" or "(Unlinked)" for the shown
    block. Clicking the value label, or Return while the control has the
    keyboard focus, opens a menu that links the block to one of the unit's
    eight global blocks, loads a global block's settings into it, does both,
    or unlinks it.

    The control never talks to the unit. A choice is stored as a pending
    action with its global block index under the control's lock, followed by
    an asynchronous change message; the host (the effect editor) reads it in
    its change callback and sends the unit command 114 with the arguments
    linkRequestFor gives. The host also sets the shown block and the link
    the unit reports (updateLabel) and decides when the control is shown.

    The host owns the control; the control owns its labels. Message thread
    only; the lock only keeps (action, index) consistent for a reader.
*/
class GlobalBlockCtrl : public juce::Component,
                        public juce::ChangeBroadcaster,
                        public VYXResizableComponent
{
public:
    /** The pending actions. For link, load and linkAndLoad the index is the
        0-based global block; for unlink it is the current link (1-based). */
    enum Action
    {
        none = 0,
        link = 1,
        load = 2,
        linkAndLoad = 3,
        unlink = 4,
        activated = 5
    };

    static constexpr int globalBlockCount = 8;

    GlobalBlockCtrl();
    ~GlobalBlockCtrl() override;

    /** Fills the settings from the control's skin element: its bounds, then
        the Widget children "label", "labelValue" and "field". Nothing without
        an element or a skin manager. */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, GlobalBlockCtrlSettings& settings);

    /** A new control (the caller owns it) with the settings' bounds, field and labels. */
    static std::unique_ptr<GlobalBlockCtrl> create (const GlobalBlockCtrlSettings& settings);

    /** Replace the label with one made from the properties. */
    void setTitleLabel (const LabelProperties& properties);
    void setValueLabel (const LabelProperties& properties);
    VYXLabelComponent* getTitleLabel() const noexcept { return titleLabel.get(); }
    VYXLabelComponent* getValueLabel() const noexcept { return valueLabel.get(); }

    void setFieldStyle (const PanelProperties& style);

    /** The block whose link is shown; 0 empties the value label. */
    void setBlockId (juce::uint16 id);
    juce::uint16 getBlockId() const noexcept { return blockId; }

    /** The global block the shown block is linked to, 0 when unlinked. */
    void updateLabel (juce::uint16 linkedNumber);
    juce::uint16 getLinkedNumber() const noexcept { return linked; }

    /** Whether global block i (0..7) can be loaded from; all can at first. */
    void setGlobalBlockEnabled (int index, bool enabled);
    bool isGlobalBlockEnabled (int index) const noexcept;

    /** Stores the pair under the lock; a non-zero action is then announced
        with an asynchronous change message. */
    void setPendingAction (int action, juce::uint8 index);
    /** The last stored pair (reading does not clear it). */
    void getPendingAction (int& action, juce::uint8& index) const;

    /** "1" .. "8" for the indices 0 .. 7; empty for others. */
    static juce::String formatGlobalNumber (int index);

    /** The menu as showLinkMenu shows it: "Link", "Link-to and Load-from"
        and "Load" with the eight global blocks each (ids (i << 16) + 1, 3
        and 2), then "Unlink" (id (linked << 16) + 4, only while linked). */
    juce::PopupMenu buildLinkMenu() const;
    /** Acts on a menu result: a choice becomes the pending action, 0 (the
        menu was dismissed) only repaints. */
    void handleMenuResult (int result);
    /** Opens the menu under the value label; the choice arrives through handleMenuResult. */
    void showLinkMenu();

    /** What the host sends the unit (command 114: parameter, value) for a
        pending action: link (g + 1, 0), load (g + 1, 1), link and load
        (g + 1, 2), unlink (0, 0); nothing for the other actions. */
    struct LinkRequest
    {
        bool send = false;
        int parameter = 0;
        int value = 0;
    };
    static LinkRequest linkRequestFor (int action, int index);

    //==========================================================================
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    void applyScaleFactor (bool apply) override;

    /** The value label's texts. */
    static constexpr const char* unlinkedText = "(Unlinked)";
    static juce::String linkedText (int number) { return "Linked to: G" + juce::String (number); }

private:
    std::unique_ptr<VYXLabelComponent> makeLabel (const LabelProperties& properties);
    void replaceLabel (std::unique_ptr<VYXLabelComponent>& slot, const LabelProperties& properties);
    bool acceptsUserInput() const;

    juce::CriticalSection pendingLock;   // guards pendingAction and pendingIndex
    int pendingAction = none;
    juce::uint8 pendingIndex = 0;

    juce::uint16 blockId = 0;
    juce::uint16 linked = 0;
    std::array<bool, globalBlockCount> enabled;
    PanelProperties fieldStyle;
    std::unique_ptr<VYXLabelComponent> titleLabel, valueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalBlockCtrl)
};
