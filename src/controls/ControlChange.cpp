/*
 * Turns a control's change code into the command, value and coalescing flag that a panel sends for
 * one parameter. The code picks the command; for a plain value change, the control's concrete
 * class then decides whether a normalised position or a plain value goes out. A typed value takes
 * a longer path, through the parameter's definition, which gives the display scale and the allowed
 * range.
 */
#include "controls/ControlChange.h"

#include "controls/QvToggleCtrl.h"
#include "model/definitions/EffectManager.h"
#include "model/definitions/ParameterDefinition.h"
#include "widgets/VYXEffectParam.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderComponent.h"

#include <cmath>

namespace
{
constexpr juce::int32 cmdSetValue = 9, cmdStepUp = 10, cmdStepDown = 11, cmdStepUpFine = 12, cmdStepDownFine = 13,
                      cmdReset = 15, cmdSetNormalised = 82;
}

bool parameterChangeOf (VYXEffectParam& control, int code, juce::uint16 changeBlock, juce::uint16 definitionBlock,
                        const EffectManager* effects, ParamChange& change, bool& coalesce)
{
    // Steps and reset send this zero value unchanged. The outputs are overwritten even when the
    // result is false, so a caller must test the result before using them.
    change = { changeBlock, control.getParameterId(), 0, 0.0f };
    coalesce = true;
    switch (code)
    {
        case VYXEffectParam::CHANGE_VALUE:
        case VYXEffectParam::CHANGE_KNOB_VALUE:
            change.commandId = cmdSetNormalised;
            if (auto* knob = dynamic_cast<VYXRotaryKnob*> (&control))
            {
                // An empty range has no meaningful position, so it sends 0 instead of whatever the
                // knob reports.
                const auto lo = knob->getRangeMin(), hi = knob->getRangeMax();
                change.value = juce::approximatelyEqual (lo, hi) ? 0.0f : juce::jlimit (0.0f, 1.0f, knob->getPosition());
            }
            else if (auto* slider = dynamic_cast<VYXSliderComponent*> (&control))
                change.value = slider->getNormalisedPosition();
            else if (auto* toggle = dynamic_cast<QvToggleCtrl*> (&control))
                change.value = toggle->getToggleState() ? 1.0f : 0.0f;
            else
            {
                // Replaces the normalised command chosen above, because these controls supply a
                // value in the parameter's own units.
                change.commandId = cmdSetValue;
                if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (&control))
                    change.value = (float) dropDown->getRequestedValue();
                else
                    change.value = (float) control.getValue();
            }
            return true;
        case VYXEffectParam::CHANGE_STEP_UP:        change.commandId = cmdStepUp; return true;
        case VYXEffectParam::CHANGE_STEP_UP_FINE:   change.commandId = cmdStepUpFine; return true;
        case VYXEffectParam::CHANGE_STEP_DOWN:      change.commandId = cmdStepDown; return true;
        case VYXEffectParam::CHANGE_STEP_DOWN_FINE: change.commandId = cmdStepDownFine; return true;
        case VYXEffectParam::CHANGE_RESET:
            change.commandId = cmdReset;
            coalesce = false;
            return true;
        case VYXEffectParam::CHANGE_TYPED_VALUE:
        {
            change.commandId = cmdSetValue;
            coalesce = false;
            // Without a definition these stay 0: no scaling takes place, and top > bottom fails
            // below, so the typed number is sent unclamped.
            float scale = 0.0f, bottom = 0.0f, top = 0.0f;
            if (effects != nullptr)
                if (auto definition = effects->findParameterDefinition (definitionBlock, change.parameterId))
                {
                    const auto& values = definition->getValues();
                    scale = values.displayScale;
                    // Ordered here because a definition may hold its minimum above its maximum,
                    // and jlimit needs its lower bound first.
                    bottom = juce::jmin (values.minimum, values.maximum);
                    top = juce::jmax (values.minimum, values.maximum);
                }
            // A scale from a cache file or the unit that is not a number
            // would send NaN or infinity: such a scale counts as none.
            const bool scaled = std::isfinite (scale) && scale != 0.0f;
            // Undoes the display scaling: 50 typed with a scale of 100 becomes 0.5. This must come
            // before the clamp, since the range is in unscaled units.
            change.value = scaled ? control.getFloatValue() / scale : control.getFloatValue();
            // A typed number outside the parameter's range goes as the
            // nearest end of it, never as a value the unit would not take.
            if (std::isfinite (bottom) && std::isfinite (top) && top > bottom)
                change.value = juce::jlimit (bottom, top, change.value);
            return true;
        }
        default:
            return false;
    }
}
