/*
 * Provides the overlay, panel, closing rules, poll timing and parameter sending on which the
 * foot-controller dialogs build. The main window's tick drives everything: it calls the dialog's
 * own poll when one is due and then services the replies. In the other direction a control's
 * change message passes through controlOf and sendControlChange, where dropDownValue lets the
 * dialog adjust or withhold a drop-down's value. A dialog has to place its panel before it reads
 * the frame widgets.
 */
#include "footcontroller/dialogs/KpDialogFrame.h"

#include "controls/ControlChange.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/QvToggleCtrl.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/SkinManager.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderComponent.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr juce::uint32 overlayColour = 0x7F000000, frameColour = 0xFF444444, bodyColour = 0xFF191919;
constexpr float cornerSize = 6.0f;
constexpr juce::uint32 defaultPanelPollMs = 100;

// Distance in either direction, widened to 64 bits so that the subtraction cannot wrap. When the
// counter restarts, 5 against 0xFFFFFFFF gives 4294967290, which counts as due, so polling goes
// on.
juce::uint32 clockDistance (juce::uint32 a, juce::uint32 b) noexcept
{
    return (juce::uint32) std::abs ((juce::int64) a - (juce::int64) b);
}
} // namespace

KpDialogFrame::KpDialogFrame (const KpDialogServices& s, const juce::String& section)
    : QvComponentComm (s.comm), services (s), sectionName (section)
{
    setBounds (0, 0, overlayWidth, overlayHeight);
    setUnscaledBounds (0, 0, overlayWidth, overlayHeight);
}

KpDialogFrame::~KpDialogFrame()
{
    btnClose.reset();
    labelTitle.reset();
}

const juce::XmlElement* KpDialogFrame::getSection() const
{
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    return root != nullptr ? root->getChildByName (sectionName) : nullptr;
}

void KpDialogFrame::placePanelFromSkin (int defaultWidth, int defaultHeight)
{
    int w = defaultWidth, h = defaultHeight;
    if (auto* section = getSection())
    {
        if (const int sw = section->getIntAttribute ("width"); sw > 0)
            w = sw;
        if (const int sh = section->getIntAttribute ("height"); sh > 0)
            h = sh;
    }
    // A panel of 790 x 540 gets its corner at (640 - 395, 466 - 270) = (245, 196).
    panel = { overlayWidth / 2 - w / 2, overlayHeight / 2 - h / 2, w, h };
}

// Uses the panel's position, so the panel must be placed first. The null tests keep the first
// element of each name and make a repeated call harmless to widgets already made.
void KpDialogFrame::readFrameWidgets()
{
    auto* section = getSection();
    if (section == nullptr)
        return;
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "btnClose" && btnClose == nullptr)
        {
            DrawableButtonProperties p;
            VYXDrawableButton::readSkinSettings (services.skin, w, p);
            p.bounds.translate (panel.getX(), panel.getY());
            if ((btnClose = VYXDrawableButton::createFromSettings (p)) != nullptr)
            {
                btnClose->addListener (this);
                btnClose->setWantsKeyboardFocus (false);
                btnClose->setAlwaysOnTop (true);
                addAndMakeVisible (*btnClose);
            }
        }
        else if (name == "labelTitle" && labelTitle == nullptr)
        {
            LabelProperties p;
            VYXLabelComponent::readSkinSettings (services.skin, w, p);
            labelTitle = std::make_unique<VYXLabelComponent>();
            VYXLabelComponent::applySettings (*labelTitle, p);
            // The title spans the panel's full width whatever bounds the skin gives it.
            labelTitle->setBounds (panel.getX(), panel.getY(), panel.getWidth(), titleHeight);
            labelTitle->setInterceptsMouseClicks (false, false);
            labelTitle->setWantsKeyboardFocus (false);
            addAndMakeVisible (*labelTitle);
        }
    }
}

//==============================================================================
// Closing and the tick.

bool KpDialogFrame::requestClose()
{
    // Only this route asks for permission; a direct call of closeDialog hides the dialog
    // regardless.
    if (isCloseRefused())
        return false;
    closeDialog();
    return true;
}

void KpDialogFrame::showOverlay()
{
    setVisible (true);
    toFront (false);
}

void KpDialogFrame::closeDialog()
{
    setVisible (false);
}

void KpDialogFrame::tick()
{
    // A hidden dialog does not poll, but replies still under way are serviced below.
    if (isVisible())
    {
        const auto now = platform::getMillisecondCounter();
        const auto* period = services.settings != nullptr ? &services.settings->panelPollMs : nullptr;
        // Read on every tick, so a changed setting takes effect without reopening. A period of 0
        // or less turns polling off, even for the first tick after an opening.
        const auto interval = (juce::uint32) juce::jmax (0, period != nullptr ? period->load() : (int) defaultPanelPollMs);
        // The comparison is strict: with a period of 100, a poll at 1000 is followed by the next
        // at 1101 at the earliest.
        if (interval != 0 && (lastPoll == 0 || clockDistance (now, lastPoll) > interval))
        {
            poll();
            // 0 is reserved for "poll at once", so a clock reading of 0 is stored as 1.
            lastPoll = now != 0 ? now : 1;
        }
    }
    serviceRequests();
}

void KpDialogFrame::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == this && ! panel.contains (e.getPosition()))
        requestClose();
}

bool KpDialogFrame::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    // Escape counts as handled even when the close is refused, so it does not travel on to the
    // parent.
    requestClose();
    return true;
}

void KpDialogFrame::buttonClicked (juce::Button* button)
{
    if (button == btnClose.get())
        requestClose();
}

void KpDialogFrame::applyScaleFactor (bool apply)
{
    setUnscaledBoundsIfEmpty (getBounds());
    if (apply)
        setTransform (juce::AffineTransform::scale ((float) getScaleFactor()));
    if (btnClose != nullptr)
        btnClose->setScaleFactor (getScaleFactor(), false);
}

void KpDialogFrame::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;
    g.fillAll (juce::Colour (overlayColour));
    g.setColour (juce::Colour (frameColour));
    g.fillRoundedRectangle (panel.toFloat(), cornerSize);
    // The body is painted over the frame colour and leaves 27 pixels at the top as the title bar
    // and a border of one pixel on the other sides.
    const auto inner = getInnerBounds();
    g.setColour (juce::Colour (bodyColour));
    g.fillRoundedRectangle (inner.toFloat(), cornerSize);
    // Only the body's bottom corners are round: its top meets the title bar.
    g.fillRect (inner.withHeight (juce::jmin (100, inner.getHeight())));
}

//==============================================================================
// Changes and replies.

void KpDialogFrame::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* control = controlOf (source))
        if (control->getParameterId() != unbound)
            sendControlChange (*control);
}

void KpDialogFrame::sendControlChange (VYXEffectParam& control)
{
    const int code = control.getChangeCode();
    const auto block = control.getBlockId();
    ParamChange change;
    bool coalesce = true;
    // False means that the change code calls for no parameter change, so nothing is sent.
    if (! parameterChangeOf (control, code, block, block, getServices().effectManager, change, coalesce))
        return;
    // Only a drop-down's value codes consult the dialog, which may rewrite change.value or veto
    // the set; its other codes, such as a reset, go out as they are.
    if ((code == VYXEffectParam::CHANGE_VALUE || code == VYXEffectParam::CHANGE_KNOB_VALUE)
        && dynamic_cast<VYXPaintedDropDown*> (&control) != nullptr && ! dropDownValue (control, change.value))
        return;
    setParameter (change, coalesce, nullptr);
}

// Knobs and sliders take the normalised value together with the text, drop-downs and toggles the
// integer, and readouts the text alone. A control of another class gets its units and a cleared
// request mark, but no value.
void KpDialogFrame::showValueWithText (VYXEffectParam& control, const ParamValue& v)
{
    control.getRequestTracker (0).clear();
    control.setUnits (unitsCodeOfText (v.displayText));
    if (auto* knob = dynamic_cast<VYXRotaryKnob*> (&control))
        knob->setValue (v.normalisedValue, v.displayText);
    else if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (&control))
        dropDown->selectValue (v.intValue, false);
    else if (auto* slider = dynamic_cast<VYXSliderComponent*> (&control))
        slider->setValue (v.normalisedValue, v.displayText);
    else if (dynamic_cast<QvToggleCtrl*> (&control) != nullptr)
        control.showValue ((juce::uint16) v.intValue, 0, v.displayText);
    else if (dynamic_cast<QvReadoutCtrl*> (&control) != nullptr)
        control.showValue (0, 0, v.displayText);
}

bool KpDialogFrame::mayRequest (VYXEffectParam& control)
{
    return control.getParameterId() != unbound && getWatchedBlocks().shouldRequestParam (&control);
}

void KpDialogFrame::finishRound()
{
    // Must come after every control has passed mayRequest: acknowledging earlier would hide a
    // block's change from the controls still to be tested.
    getWatchedBlocks().acknowledgeAll();
    pollWatchedBlocks();
}

juce::Point<int> KpDialogFrame::positionOf (const juce::String& text)
{
    juce::StringArray parts;
    parts.addTokens (text, ",", {});
    // "12, 30" gives (12, 30). A missing part reads as an empty string in a JUCE array and becomes
    // 0, so "12" gives (12, 0).
    return { parts[0].trim().getIntValue(), parts[1].trim().getIntValue() };
}
