#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "model/presets/EffectIdSet.h"

#include <juce_core/juce_core.h>

#include <vector>

/*  Block parameter translation between the models 16, 17, 18, 20 and 21.

    The models store a block's parameters as runs of 16-bit words, one run per
    channel, but not always in the same order, with the same value sets or on
    the same scales, and a firmware generation may change a layout. These
    functions translate one channel of one block from a source model and data
    version to a target model and data version: preset translation runs them for
    every block of a preset, the block importer with target 17 for a single
    block saved on another model. They also own the tables that tie firmware
    versions to preset data versions.

    Effect types are always those of model 16's block-to-type table. A firmware
    version is one number, major x 100 + minor (9.00 is 900).

    Pure functions over static tables: any thread.
*/

/** Data version of the firmware of a unit (the info's model byte picks the
    table; the beta bit of the major is cleared). */
juce::uint16 presetVersionForFirmware (const DeviceInfo& info);
juce::uint16 presetVersionForFirmware (int model, int firmware);

/** Firmware that writes a data version on a model (reverse of the above). */
int firmwareForDataVersion (int model, int version);

/** Data version a translated image gets. */
juce::uint16 targetDataVersion (int target, int source, int sourceVersion);

/** Which parameter layout a model uses for an effect type; -1 for a model
    outside the family. */
int layoutColumn (int model, int version, int type);

/** Index in the target layout of a source parameter; -1 when it has no place. */
int mapParamIndex (int target, int source, int targetVersion, int sourceVersion, int type, int index);

/** The largest mapParamIndex over source indices 0 .. count - 1, or -1. */
int maxMappedIndex (int target, int source, int targetVersion, int sourceVersion, int type, int count);

/** Effect type of a block by model 16's table. */
int translationTypeOfBlock (int blockId);

/** Translates one channel of one block: `count` source words into the
    `targetCount` target words (which the caller has cleared). Target words
    beyond targetCount are never written. `targetBlocks`, when given, holds the
    cells of the target grid: a modifier aimed at an effect block missing from
    it is cleared. */
void translateBlockParams (int target, int source, int targetVersion, int sourceVersion, int blockId,
                           int count, const juce::uint16* sourceWords, juce::uint16* targetWords, int targetCount,
                           const EffectIdSet* targetBlocks = nullptr);

/** The rescaling curves on a 16-bit value (0..65534 full scale). */
juce::uint16 translationCurveP (juce::uint16 value);
juce::uint16 translationCurveI (juce::uint16 value);
juce::uint16 translationCurveG (juce::uint16 value);

/** True when the block is one of the model's instances (false outside 16-21). */
bool isBlockAvailableOnModel (int model, int blockId);
