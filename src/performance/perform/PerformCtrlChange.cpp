// Part of PerformCtrl: what one change of the slot's control sends.
#include "performance/perform/PerformCtrl.h"

#include "controls/ControlChange.h"
#include "controls/QvToggleCtrl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/definitions/EffectManager.h"
#include "model/definitions/ParameterDefinition.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "widgets/VYXEffectParam.h"

#include <cmath>

namespace
{
constexpr int cmdSetValue = 9, cmdStepUp = 10, cmdStepDown = 11, cmdSetNormalised = 82;
constexpr int typeSynth = 31, typeCrossover = 34;
constexpr int kindTenths = 5, kindDecibel = 6;
} // namespace

// A typed value is converted here, because it arrives in the unit shown on screen. Each other code
// is translated by parameterChangeOf, and only the command it chose may then be replaced. Callers
// may use change and coalesce only when the result is true.
bool PerformCtrl::changeOf (VYXEffectParam& c, int code, ParamChange& change, bool& coalesce) const
{
    const auto block = c.getBlockId();
    const auto parameter = c.getParameterId();
    const int type = effectTypeOfBlock (block);
    auto* effects = getServices().effectManager;

    if (code == VYXEffectParam::CHANGE_TYPED_VALUE)
    {
        const float v = c.getFloatValue();
        // Default for the typed path: the number as entered, with cmdSetValue. The branches below
        // overwrite only the command or value they need to change.
        change = { block, parameter, cmdSetValue, v };
        coalesce = false;
        // These parameters map -50..50 onto 0..1, so -50 gives 0, 0 gives 0.5 and 25 gives 0.75.
        // The early return keeps the definition's kind and scale from being applied on top.
        if (type == typeCrossover && parameter >= 6 && parameter <= 9)
        {
            change.commandId = cmdSetNormalised;
            change.value = (v + 50.0f) / 100.0f;
            return true;
        }
        auto definition = effects != nullptr ? effects->findParameterDefinition (block, parameter) : nullptr;
        if (definition == nullptr)
            return true;
        // Used only for decibel kinds. Without a manager the gain factor is sent: -20 becomes 0.1,
        // 0 becomes 1 and 20 becomes 10. With direct support, a decibel value falls through to the
        // display scale like other kinds, where a scale of 0 means no division.
        auto* manager = getServices().deviceManager;
        const int kind = definition->getKind();
        if (kind == kindTenths)
        {
            change.commandId = cmdSetNormalised;
            // 7.5 is sent as 0.75, while 12 is held at 1.
            change.value = juce::jlimit (0.0f, 1.0f, v / 10.0f);
        }
        else if (kind == kindDecibel && (manager == nullptr || ! manager->supportsDirectDecibelValues()))
            change.value = std::pow (10.0f, v / 20.0f);   // a gain factor before direct decibels
        else if (const auto scale = definition->getValues().displayScale; scale != 0.0f)
            change.value = v / scale;
        return true;
    }

    if (! parameterChangeOf (c, code, block, block, effects, change, coalesce))
        return false;

    if (code == VYXEffectParam::CHANGE_VALUE || code == VYXEffectParam::CHANGE_KNOB_VALUE)
    {
        // A block's bypass switch takes the plain value.
        if (dynamic_cast<QvToggleCtrl*> (&c) != nullptr && isBypassParam (block, parameter))
            change.commandId = cmdSetValue;
        // Checked last, so a control's own command also overrides the bypass choice above; -1
        // means it has none.
        if (c.getMessageId() != -1)
            change.commandId = c.getMessageId();
    }
    else if (type == typeSynth && (parameter == 3 || parameter == 14 || parameter == 32))
    {
        // The synth's shifts move in whole steps only.
        if (code == VYXEffectParam::CHANGE_STEP_UP_FINE)
            change.commandId = cmdStepUp;
        else if (code == VYXEffectParam::CHANGE_STEP_DOWN_FINE)
            change.commandId = cmdStepDown;
    }
    return true;
}
