#pragma once

#include "device/state/panels/ParamChange.h"

class EffectManager;
class VYXEffectParam;

/** What a panel sends for a control's change code: the command and value of
    one parameter set, and whether it may wait behind an outstanding set of
    the same parameter (coalescing).

    | code | command and value | coalescing |
    |---|---|---|
    | 2, 4 | knob: 82 with its position (0 for an empty range); slider: 82 with its normalised position; toggle: 82 with 1.0 or 0.0; drop-down: 9 with the value asked for; any other control: 9 with its integer value | on |
    | 5, 6, 7, 8 | 10, 12, 11, 13 with 0 (step up, up by the second step, down, down by the second step) | on |
    | 9 | 15 with 0 (reset) | off |
    | 10 | 9 with the typed value over the display scale of the parameter's definition (of definitionBlock) when it has a finite, non-zero one | off |

    False for the other codes (nothing to send). The change carries
    changeBlock and the control's parameter. Message thread (it reads the
    control). */
bool parameterChangeOf (VYXEffectParam& control, int code, juce::uint16 changeBlock, juce::uint16 definitionBlock,
                        const EffectManager* effects, ParamChange& change, bool& coalesce);
