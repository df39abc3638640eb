// What this unit's pages do with every value that reaches one of their
// controls: relabel, show, hide, enable, dim and renumber other controls of
// the page. Part of TQ5EffectEditorContent.
#include "editor/TQ5EffectEditorContent.h"

#include "controls/CabNameLabel.h"
#include "controls/CabNumReadout.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvGraphCtrl.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/QvToggleCtrl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/definitions/EffectManager.h"
#include "model/layouts/EffectPage.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderComponent.h"

#include <cmath>

namespace
{
// The types that controlValueReceived routes by, plus typeModifier, which has no page handler
// here: controllersValueReceived compares it with the type of the block a value came from.
enum : int
{
    typeGlobal = 1,
    typeControllers = 2,
    typeModifier = 3,
    typeParametricEq = 9,
    typeAmp = 10,
    typeCab = 11,
    typeMultiDelay = 14,
    typePitch = 23,
    typeOutput1 = 46,
    typeOutput2 = 47,
    typeOutput3 = 48,
    typeOutput4 = 49,
    typeLooper = 50,
    typeMidiBlock = 53,
    typeIrPlayer = 55
};

// The shift range holds 32 scales of 12 parameters each: 902 + 32 * 12 - 1 = 1285.
constexpr juce::uint16 customScale = 96, shiftFirst = 902, shiftLast = 1285;
constexpr float mutedAlpha = 0.5f;

// The controls of each cabinet that a mute or another cabinet's solo dims.
const juce::uint16 cabinetGroup1[] = { 8, 12, 20, 48, 16, 0, 4, 0xFF02, 62, 66, 74, 78, 70, 85, 89, 93, 97, 101 };
// Entry by entry the partner of the first list, each id one higher. Both lists must keep the same
// length, since cabValueReceived picks one of them with a conditional expression inside a
// range-based for, which compiles only for arrays of the same type.
const juce::uint16 cabinetGroup2[] = { 9, 13, 21, 49, 17, 1, 5, 0xFF03, 63, 67, 75, 79, 71, 86, 90, 94, 98, 102 };

// Gives null for a null control and for one that is not a component, so the helpers below can take
// the result of a page lookup unchecked: a control the page lacks is skipped.
juce::Component* asComponent (VYXEffectParam* control)
{
    return dynamic_cast<juce::Component*> (control);
}

void showControl (VYXEffectParam* control, bool shown)
{
    if (auto* c = asComponent (control))
        c->setVisible (shown);
}

void enableControl (VYXEffectParam* control, bool enabled)
{
    if (auto* c = asComponent (control))
        c->setEnabled (enabled);
}

// The same test as in TQ5EffectEditorContent.cpp; each file has its own copy, so a change of the
// rule belongs in both.
bool firmwareFrom (juce::uint32 major, juce::uint32 minor, juce::uint32 wantMajor, juce::uint32 wantMinor)
{
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}
} // namespace

// A value of 4 gives 0.5 and 0.25 gives 2, so the result can exceed 1. Infinity gives 0 as well.
float TQ5EffectEditorContent::inverseRootLevel (float v)
{
    // A distance of 0 (or a reply that is no number) has no level to show.
    return v > 0.0f && std::isfinite (v) ? 1.0f / std::sqrt (v) : 0.0f;
}

// The base class handles the value first, so what the handlers below set on a control comes after
// it. The handler is chosen by the type of the shown block, not by that of the block the value
// came from; the handlers take the latter from the value.
void TQ5EffectEditorContent::controlValueReceived (VYXEffectParam* control, const ParamValue& v)
{
    EffectEditorContent::controlValueReceived (control, v);

    switch (shownType)
    {
        case typeGlobal:
            globalValueReceived (control, v);
            break;
        case typeControllers:
            controllersValueReceived (control, v);
            break;
        case typeParametricEq:
            parametricEqValueReceived (control, v);
            break;
        case typeAmp:
            ampValueReceived (control, v);
            break;
        case typeCab:
            cabValueReceived (control, v);
            break;
        // One handler serves both types and tells them apart again by shownType, because their
        // parameter numbers mean different lists.
        case typeMultiDelay:
        case typePitch:
            delayOrPitchValueReceived (control, v);
            break;
        case typeOutput1:
        case typeOutput2:
        case typeOutput3:
        case typeOutput4:
            outputValueReceived (control, v);
            break;
        case typeLooper:
            looperValueReceived (control, v);
            break;
        case typeMidiBlock:
            midiBlockValueReceived (control, v);
            break;
        case typeIrPlayer:
            irPlayerValueReceived (control, v);
            break;
        default:
            break;
    }
}

/** The global block: a custom scale moves its shift controls to the scale's parameters. */
void TQ5EffectEditorContent::globalValueReceived (VYXEffectParam* control, const ParamValue& v)
{
    const auto b = v.blockId;
    const auto p = v.parameterId;

    if (p == customScale && control != nullptr)
    {
        // k counts the shift controls in page order, so a control's place among them decides which
        // of the scale's 12 parameters it gets.
        int k = 0;
        bool changed = false;
        for (auto* c : getPageControls())
            if (c->getParameterId() >= shiftFirst && c->getParameterId() <= shiftLast)
            {
                // For scale 2 the third shift control gets 902 + 24 + 2 = 928. The scale is
                // limited to 0 to 31, which with up to 12 controls keeps the new ids inside the
                // shift range, where the test above finds them again at the next change.
                const auto id = (juce::uint16) (shiftFirst + 12 * juce::jlimit (0, 31, v.intValue) + k++);
                changed = changed || c->getParameterId() != id;
                c->setParameterId (id);
                c->getRequestTracker (0).clear();
            }
        // Skipped when the same scale arrives again, since the ids then stay as they were.
        if (changed)
            forgetWatchedBlock (b);
    }
}

/** The controllers' modifier description, read again when its source changes. */
void TQ5EffectEditorContent::controllersValueReceived (VYXEffectParam* control, const ParamValue& v)
{
    const auto b = v.blockId;
    const auto p = v.parameterId;
    const auto find = [this, b] (juce::uint16 id) { return findPageControl (b, id); };

    // The block's own type is tested because the Controllers page also receives values of the
    // modifier blocks, which requestShownBlockValues asks for.
    if (effectTypeOfBlock (b) == typeModifier && (p == 0 || p == 8 || p == 9))
    {
        // A source other than 0 has 8 and 9 read again. Their answers come back through this
        // method and build the text anew, so the label ends up matching all three values.
        if (p == 0 && v.intValue != 0)
        {
            requestParameterValue (b, 8);
            requestParameterValue (b, 9);
        }
        // The description sits on the control of parameter 0. A value of 0 brings that control
        // along; for 8 and 9 it has to be looked up.
        auto* label = dynamic_cast<VYXLabelComponent*> (p == 0 ? control : find (0));
        juce::String text;
        if (label != nullptr && services.comm.effectManager != nullptr
            && services.comm.effectManager->getModifierDescription (b, services.layoutManager, text))
        {
            label->setText (text, juce::dontSendNotification);
            fitLabelWidthToText (*label);
        }
    }
}

/** The parametric EQ shows the controls of the type chosen for its first
    and last band (firmware 1.4 and later, and beta builds). */
void TQ5EffectEditorContent::parametricEqValueReceived (VYXEffectParam*, const ParamValue& v)
{
    const auto b = v.blockId;
    const auto p = v.parameterId;
    const auto find = [this, b] (juce::uint16 id) { return findPageControl (b, id); };
    const auto major = firmwareMajor(), minor = firmwareMinor();

    // The beta bit is tested in the raw identity field; a beta build passes whatever its version
    // number is.
    if (! (firmwareFrom (major, minor, 1, 4) || (identity.firmwareMajor & DeviceInfo::betaBit) != 0))
        return;
    // Type 2 of the first band shows control 30 in place of 10 and 5; another type swaps them
    // back.
    if (p == 15)
    {
        showControl (find (30), v.intValue == 2);
        showControl (find (10), v.intValue != 2);
        showControl (find (5), v.intValue != 2);
    }
    else if (p == 19)
    {
        // The last band follows the same rule with 31 in place of 14 and 9.
        showControl (find (31), v.intValue == 2);
        showControl (find (14), v.intValue != 2);
        showControl (find (9), v.intValue != 2);
    }
}

/** The amp: its presence or high cut knob, its level meter, and the speaker
    list the automatic choice disables and names. */
void TQ5EffectEditorContent::ampValueReceived (VYXEffectParam* control, const ParamValue& v)
{
    const auto b = v.blockId;
    const auto p = v.parameterId;
    const auto find = [this, b] (juce::uint16 id) { return findPageControl (b, id); };
    const auto major = firmwareMajor();

    if (p == 26)
    {
        // Parameter 27 decides which role 26 plays. The choice is made from its cached value when
        // a value of 26 arrives; until 27 is cached, and on page 0, the controls stay as they are.
        ParamValue beta;
        if (getShownPage() == nullptr || getShownPage()->pageNumber == 0 || ! cachedValueOf (b, 27, beta))
            return;
        if (major < 4)
        {
            // Before firmware 4 one knob serves both roles and is only renamed. The qualified call
            // picks the parameter's setName, whatever other setName the knob's class has.
            if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
                knob->VYXEffectParam::setName (beta.intValue != 0 ? "Presence" : "High Cut");
        }
        else
        {
            // From firmware 4 the roles have a control each, 26 and 135, and exactly one of them
            // is to be seen.
            showControl (find (26), beta.intValue != 0);
            showControl (find (135), beta.intValue == 0);
        }
    }
    else if (p == 122 && major >= 4)
    {
        // The level falls as the value grows: a value of 4 sets the meter to 0.5.
        if (auto* meter = dynamic_cast<QvMeterCtrl*> (control))
            meter->setMeterValue (inverseRootLevel (v.normalisedValue), {});
    }
    else if (p == 142)
        enableControl (find (130), v.intValue == 0);
    else if (p == 130)
    {
        // With the speaker chosen automatically the list shows the unit's choice.
        ParamValue automatic;
        // Only the visible text is replaced, and only while the cached 142 is not 0, the same
        // state in which the branch above disables this list.
        auto* dropDown = dynamic_cast<QvDropDownCtrl*> (control);
        if (dropDown != nullptr && find (130) != nullptr && dropDown->getImageLabel() != nullptr
            && cachedValueOf (b, 142, automatic) && automatic.intValue != 0)
            dropDown->getImageLabel()->setText (v.displayText, juce::dontSendNotification);
    }
}

/** The multi-delay's and pitch block's named lists, and the pitch formant. */
void TQ5EffectEditorContent::delayOrPitchValueReceived (VYXEffectParam* control, const ParamValue& v)
{
    const auto b = v.blockId;
    const auto p = v.parameterId;
    const auto find = [this, b] (juce::uint16 id) { return findPageControl (b, id); };

    // These lists are set by the text the unit sends rather than by a number, so the entry names
    // have to match that text.
    if ((shownType == typeMultiDelay && (p == 59 || p == 60))
        || (shownType == typePitch && ((p >= 64 && p <= 70) || p == 107)))
        if (auto* dropDown = dynamic_cast<QvDropDownCtrl*> (control))
        {
            // An empty text means there is nothing to choose, and the list is disabled until a
            // value with text arrives.
            dropDown->setEnabled (v.displayText.isNotEmpty());
            dropDown->selectItemByName (v.displayText);
        }
    // A value of either parameter leads here: 114 may switch the knob on or off, and a new value
    // of 115 has passed through the base class, after which "N/A" must be put back while 114 is 0.
    if (shownType == typePitch && (p == 114 || p == 115))
    {
        ParamValue formant;
        auto* knob = dynamic_cast<VYXRotaryKnob*> (find (115));
        if (knob == nullptr || ! cachedValueOf (b, 114, formant))
            return;
        if (formant.normalisedValue == 0.0f)
        {
            knob->setUnits (0);
            knob->setValueText ("N/A");
            knob->setEnabled (false);
        }
        else
            knob->setEnabled (true);
    }
}

/** The outputs: the current scene's level slider stands out from the others. */
void TQ5EffectEditorContent::outputValueReceived (VYXEffectParam* control, const ParamValue& v)
{
    const auto p = v.parameterId;
    // Eight sliders, one for each scene: parameter 18 belongs to scene 0 and 25 to scene 7.
    if (p >= 18 && p <= 25)
        if (auto* slider = dynamic_cast<VYXSliderComponent*> (control))
        {
            // Without a valid status, scene 0 counts as the current one.
            const int scene = isStatusValid() ? (int) status.getCurrentScene() : 0;
            auto style = slider->getIndicator();
            // With scene 2 current, the slider of parameter 20 gets the bright colour and the
            // other seven grey, each when its own value arrives.
            const juce::uint32 colour = p - 18 == scene ? 0xff00ccffu : 0xff888888u;
            // Values arrive often and setting the indicator repaints, so an unchanged colour is
            // left alone.
            if (style.colour != colour)
            {
                style.colour = colour;
                slider->setIndicator (style); // repaints
            }
        }
}

/** The IR player's cabinet name follows its bank and number. */
void TQ5EffectEditorContent::irPlayerValueReceived (VYXEffectParam*, const ParamValue& v)
{
    const auto b = v.blockId;
    const auto p = v.parameterId;
    const auto find = [this, b] (juce::uint16 id) { return findPageControl (b, id); };

    // Bank and number arrive as separate values. Each sets its half on the label, and the name is
    // refreshed after either, so it is right once both are in.
    if (p == 0 || p == 1)
        if (auto* label = dynamic_cast<CabNameLabel*> (find (23)))
        {
            if (p == 0)
                label->setCabBank (v.intValue);
            else
                label->setCabNumber (v.intValue);
            label->refreshCabName();
        }
}

// Handles three separate groups of parameters and returns after each: the cabinets' bank and
// number (0, 1, 4, 5), the mono switch (42) and the mute states (24, 25). Even ids of the first
// and last group belong to the first cabinet, odd ones to the second.
void TQ5EffectEditorContent::cabValueReceived (VYXEffectParam*, const ParamValue& v)
{
    const auto b = v.blockId;
    const auto p = v.parameterId;
    const auto find = [this, b] (juce::uint16 id) { return findPageControl (b, id); };

    if (p <= 1 || p == 4 || p == 5)
    {
        // The cabinet's picker field shows the number of the cabinet in use,
        // limited to the bank its number parameter spans.
        if (p >= 4)
            if (auto* field = dynamic_cast<CabNumReadout*> (find ((juce::uint16) (p == 4 ? 0xFF00 : 0xFF01))))
            {
                // The size is one more than the highest number, so a maximum of 1023 gives 1024.
                // Without a definition, or with a maximum that is not finite, negative or 65535
                // and above, the field keeps its size; the upper limit keeps the sum within 16
                // bits.
                if (auto* effects = services.comm.effectManager)
                    if (auto definition = effects->findParameterDefinition (b, p))
                        if (const auto top = definition->getValues().maximum; std::isfinite (top) && top >= 0.0f && top < 65535.0f)
                            field->setBankSize ((int) top + 1);
                // A number being typed is not overwritten, and a negative value is skipped because
                // it would turn into a large number in the 16-bit cast.
                if (v.intValue >= 0 && ! field->isReadoutBeingEdited())
                    field->showValue ((juce::uint16) v.intValue, 0, v.displayText);
            }
        // Parameters 0 and 4 go to the first cabinet's name label, 1 and 5 to the second's.
        if (auto* label = dynamic_cast<CabNameLabel*> (find ((juce::uint16) (p == 0 || p == 4 ? 0xFF02 : 0xFF03))))
        {
            if (p <= 1)
                label->setCabBank (v.intValue);
            else
                label->setCabNumber (v.intValue);
            label->refreshCabName();
        }
        return;
    }

    if (p == 42)
    {
        // Mono drops the side letters from the captions, so the widths are fitted again.
        const bool mono = v.intValue != 0;
        for (int i = 0; i < 2; ++i)
            if (auto* label = dynamic_cast<VYXLabelComponent*> (find ((juce::uint16) (0xFF04 + i))))
            {
                label->setText (mono ? (i == 0 ? "CAB 1" : "CAB 2") : (i == 0 ? "CAB 1L" : "CAB 2R"),
                                juce::dontSendNotification);
                fitLabelWidthToText (*label);
            }
        return;
    }

    if (p != 24 && p != 25)
        return; // CABINET_MUTE3 and 4 change nothing on the page

    const int cabinet = p - 24; // 0 or 1
    const int state = v.intValue; // 0 normal, 1 muted, 2 solo
    // The buttons only mirror the unit's state here. Setting them without notification keeps their
    // listeners from taking this for a press by the user.
    if (auto* mute = dynamic_cast<VYXPaintedButton*> (find ((juce::uint16) (0xFF06 + cabinet))))
        mute->setToggleState (state == 1, juce::dontSendNotification);
    if (auto* solo = dynamic_cast<VYXPaintedButton*> (find ((juce::uint16) (0xFF08 + cabinet))))
        solo->setToggleState (state == 2, juce::dontSendNotification);
    // A trace disappears only when its own cabinet is muted; the solo of another cabinet dims the
    // controls further down but leaves the trace visible.
    for (auto* c : getPageControls())
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (c); graph != nullptr && graph->isTraceEnabled (cabinet))
            graph->setTraceVisible (cabinet, state != 1);

    // All four mute parameters are searched, so a solo on cabinet 3 or 4, which have no buttons
    // here, dims this cabinet too. A state not yet cached counts as no solo.
    bool solo = false;
    for (juce::uint16 m = 24; m <= 27; ++m)
    {
        ParamValue cached;
        solo = solo || (cachedValueOf (b, m, cached) && cached.intValue == 2);
    }
    // With this cabinet at 0 and another at 2 the result is 0.5. A cabinet that is itself soloed
    // stays at 1.0, even beside a second solo.
    const float alpha = (solo && state != 2) || state == 1 ? mutedAlpha : 1.0f;
    for (auto id : cabinet == 0 ? cabinetGroup1 : cabinetGroup2)
        if (auto* c = asComponent (find (id)))
            c->setAlpha (alpha);
}

// The graph may be null when the page has none active, so each case that uses it checks first.
void TQ5EffectEditorContent::looperValueReceived (VYXEffectParam* control, const ParamValue& v)
{
    const auto b = v.blockId;
    auto* graph = findFirstActiveGraph();
    switch (v.parameterId)
    {
        case 9:
            if (graph != nullptr)
                graph->setTraceCursorShown (0, v.normalisedValue != 0.0f);
            break;
        case 10:
        {
            // The name depends on parameter 9 but is set when a value of 10 arrives. Without a
            // cached 9 the toggle keeps its name.
            ParamValue play;
            if (auto* toggle = dynamic_cast<QvToggleCtrl*> (control); toggle != nullptr && cachedValueOf (b, 9, play))
                toggle->VYXEffectParam::setName (play.normalisedValue != 0.0f ? "Undo" : "Erase");
            break;
        }
        case 15:
            // The position arrives as parameter 15 but is drawn on the meter that carries
            // parameter 22, hence the lookup instead of using control.
            if (auto* meter = dynamic_cast<QvMeterCtrl*> (findPageControl (b, 22)))
            {
                meter->setMarkerPosition (v.normalisedValue);
                meter->repaint();
            }
            break;
        case 16:
            if (graph != nullptr)
                graph->placeEndCursorLabel (v.normalisedValue);
            break;
        case 17:
            if (graph != nullptr)
                graph->placeStartCursorLabel (v.normalisedValue);
            break;
        default:
            break;
    }
}

// Parameters 0 to 63 are eight rows for each of eight scenes, numbered 8 * scene + row. Each
// switches on or off the controls that belong to its row; afterwards the control that received the
// value may be moved to the current scene's parameter.
void TQ5EffectEditorContent::midiBlockValueReceived (VYXEffectParam* control, const ParamValue& v)
{
    const auto b = v.blockId;
    const auto p = v.parameterId;
    // Limited to 0 to 7 so that 8 * scene + row stays within the 64 parameters of a group; 0
    // stands in while the status is not valid.
    const int scene = isStatusValid() ? juce::jlimit (0, 7, (int) status.getCurrentScene()) : 0;

    if (p < 64)
    {
        // Parameter 19 is scene 2, row 3: it governs controls 83 and 211, control 261 if scene 2
        // is current, and control 147, which needs a value of exactly 1 where the others accept
        // anything but 0.
        enableControl (findPageControl (b, (juce::uint16) (p + 64)), v.intValue != 0);
        enableControl (findPageControl (b, (juce::uint16) (p + 192)), v.intValue != 0);
        // Controls 258 to 265 exist once for all scenes, so values of the other scenes must not
        // touch them.
        if (p / 8 == scene)
            enableControl (findPageControl (b, (juce::uint16) (p % 8 + 258)), v.intValue != 0);
        enableControl (findPageControl (b, (juce::uint16) (p + 128)), v.intValue == 1);
    }
    else if (p >= 128 && p <= 255)
    {
        // The readout shows the plain integer in place of the unit's own text.
        if (auto* readout = dynamic_cast<TolmFxReadout*> (findPageControl (b, p)))
            readout->setDisplayText (juce::String (v.intValue));
    }

    // Only controls that report a base parameter are renumbered. This comes after the lookups
    // above, which still search by the ids the controls had when the value arrived.
    juce::int16 base = 0;
    if (control != nullptr && control->getDynamicParamId (base))
    {
        // A scene's rows are the same controls with the scene's parameters.
        const auto wanted = (juce::uint16) (base + 8 * scene);
        // With base 3 and scene 2 the control should carry 19. A value for 3 moves it there; when
        // the value for 19 arrives the two agree, and that ends the cycle of renumbering and
        // reading.
        if (wanted != p)
        {
            control->setParameterId (wanted);
            forgetWatchedBlock (b);
            // Queued rather than requested at once: several rows change in the same pass, and the
            // block needs one full read for all of them.
            pendingBlockRefresh.addIfNotAlreadyThere (b);
        }
    }
}

// The base class is serviced first, then each queued block is requested once. Emptying the list
// afterwards keeps the next servicing from asking again; clearQuick leaves its storage allocated
// for the next scene change.
void TQ5EffectEditorContent::serviceRequests()
{
    EffectEditorContent::serviceRequests();
    for (auto b : pendingBlockRefresh)
        requestBlockRefresh (b);
    pendingBlockRefresh.clearQuick();
}
