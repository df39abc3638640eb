#pragma once

#include "device/state/panels/QvComponentComm.h"
#include "model/definitions/ParamValue.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class EffectLayoutManager;
class PickerWindow;
class SkinManager;
class TrevControlManager;
class TrevGlobalConfiguration;
class VYXDrawableButton;
class VYXEffectParam;
class VYXLabelComponent;

/** What the foot-controller dialogs are made with. Any pointer may be null;
    each use checks. */
struct KpDialogServices
{
    QvComponentComm::Services comm;
    SkinManager* skin = nullptr;
    EffectLayoutManager* layouts = nullptr;     // the pages of the configuration and devices dialogs
    TrevControlManager* controls = nullptr;     // the control factory and the choice lists
    TrevGlobalConfiguration* settings = nullptr; // the panel poll period (GLOBAL_REFRESH_RATE x 100 ms)
    std::function<PickerWindow*()> picker;       // long lists open there
};

/**
    The frame the four foot-controller dialogs share: an overlay of the whole
    main content (1280 x 932) that darkens it and draws a panel in its middle,
    with a title bar (the skin's `labelTitle`, always at the panel's top, 28
    high) and a close button (`btnClose`, placed from the panel's corner).

    A close request (the button, Escape, a press outside the panel) closes
    unless the dialog refuses it (isCloseRefused). The per-tick update (tick)
    polls at most once per panel poll period, at once on the first tick after
    an opening (restartPolling), and services the replies on every tick.

    A control's user action becomes one parameter set of its own block and
    parameter, without undo:

    | change code | sent | coalescing |
    |---|---|---|
    | 2, 4 | knob, slider, toggle: 82 with the normalised value; drop-down: 9 with its value; other: 9 | on |
    | 5, 6, 7, 8 | 10, 12, 11, 13 with 0 | on |
    | 9 | 15 with 0 | off |
    | 10 | 9 with the typed value over the display scale of its definition (when it has a finite, non-zero one) | off |

    An unbound control (parameter 65535) sends nothing. Message thread only.
*/
class KpDialogFrame : public juce::Component,
                      public juce::Button::Listener,
                      public juce::ChangeListener,
                      public VYXResizableComponent,
                      public QvComponentComm
{
public:
    static constexpr int overlayWidth = 1280, overlayHeight = 932, titleHeight = 28;
    static constexpr juce::uint16 unbound = 0xFFFF;

    KpDialogFrame (const KpDialogServices& services, const juce::String& sectionName);
    ~KpDialogFrame() override;

    juce::Rectangle<int> getPanelBounds() const noexcept { return panel; }
    /** The body below the title bar. */
    juce::Rectangle<int> getInnerBounds() const noexcept
    {
        return { panel.getX() + 1, panel.getY() + 27, panel.getWidth() - 2, panel.getHeight() - 28 };
    }

    /** The main window's tick: a poll when visible and due, then the replies. */
    void tick();
    /** Close, Escape or a press outside: closes unless refused. True when it closed. */
    bool requestClose();
    /** Hides the dialog (the page dialogs also delete their controls). */
    virtual void closeDialog();

    VYXLabelComponent* getTitleLabel() const noexcept { return labelTitle.get(); }
    VYXDrawableButton* getCloseButton() const noexcept { return btnClose.get(); }
    juce::uint32 getLastPollTime() const noexcept { return lastPoll; }

    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void applyScaleFactor (bool apply) override;

protected:
    /** The panel from the section's `width` and `height` (the defaults when an
        attribute is missing or 0), centred in the overlay. */
    void placePanelFromSkin (int defaultWidth, int defaultHeight);
    void placePanel (juce::Rectangle<int> bounds) noexcept { panel = bounds; }
    /** The title and the close button of the section. */
    void readFrameWidgets();
    const juce::XmlElement* getSection() const;

    /** The dialog's own request round. */
    virtual void poll() = 0;
    virtual bool isCloseRefused() { return false; }
    /** The control a change message came from (null: not one of the dialog's). */
    virtual VYXEffectParam* controlOf (juce::ChangeBroadcaster* source) = 0;
    /** The value a drop-down sends for codes 2 and 4, given its committed
        value; false sends nothing. */
    virtual bool dropDownValue (VYXEffectParam&, float&) { return true; }

    /** Shows the overlay above the content's other panels (a tool panel
        shown later than the dialog was made stands above it otherwise). */
    void showOverlay();
    /** The next tick polls at once. */
    void restartPolling() noexcept { lastPoll = 0; }
    /** Sends what the control's change code asks for. */
    void sendControlChange (VYXEffectParam& control);
    /** A value-with-text reply shown by the control's class. */
    static void showValueWithText (VYXEffectParam& control, const ParamValue& v);
    /** The poll gate: the modifier, the block's set counter or the time-out. */
    bool mayRequest (VYXEffectParam& control);
    /** After the controls: acknowledge the watched blocks and query them. */
    void finishRound();
    /** A skin element's position written as "x,y". */
    static juce::Point<int> positionOf (const juce::String& text);

    KpDialogServices services;
    juce::String sectionName;

private:
    juce::Rectangle<int> panel;
    std::unique_ptr<VYXLabelComponent> labelTitle;
    std::unique_ptr<VYXDrawableButton> btnClose;
    juce::uint32 lastPoll = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KpDialogFrame)
};
