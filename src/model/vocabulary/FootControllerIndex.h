#pragma once

#include "device/link/messages/DeviceMessages.h"

#include <juce_core/juce_core.h>

/*  Foot-controller block indices. A foot-controller switch that acts on a block
    stores an index into a per-model list of block ids; a second list of the
    same length (the bypass list) holds 0 where the block cannot be bypassed;
    each model's bypass list is written as its differences from its list and
    expanded once, on first use. Models 16 and 18 use a prefix of their lists whose length depends on the
    firmware; model 17's lists are fixed. Pure functions: any thread.

    kpBlockIndexConvert: direction 0 returns the block id at an index (0 when the
    index is outside the list); direction 1 returns the first index holding a
    block id (-1 when none); any other direction returns 0.
*/

constexpr int kpBlockIndexLengthModel17 = 63;
constexpr int kpBlockIndexLengthModel16 = 104; // all firmware
constexpr int kpBlockIndexLengthModel18 = 86;  // all firmware

extern const juce::int16 kpBlockIndexModel17[];
extern const juce::int16 kpBlockIndexModel16[];
extern const juce::int16 kpBlockIndexModel18[];

/** One entry of a list that differs. */
struct KpIndexEntry
{
    int index;
    juce::int16 blockId;
};

/** Blocks every bypass list holds 0 for (ended by -1), and the further
    differences of model 17's bypass list (ended by index -1). */
extern const juce::int16 kpUnbypassableBlocks[];
extern const KpIndexEntry kpBypassChangesModel17[];

enum KpIndexDirection
{
    KP_INDEX_TO_BLOCK = 0,
    KP_BLOCK_TO_INDEX = 1
};

/** Entries in use: 63 on model 17; 100 / 102 / 104 on model 16 for firmware
    major below 20 / 20-32 / from 33; 83 / 84 / 86 on model 18 below 8.02 /
    8.02-12.x / from 13 (the beta bit of the major masked off). */
int kpBlockIndexCountModel17();
int kpBlockIndexCountModel16 (const DeviceInfo& info);
int kpBlockIndexCountModel18 (const DeviceInfo& info);

int kpBlockIndexConvert (bool bypassList, int direction, int value); // model 17
int kpBlockIndexConvertModel16 (const DeviceInfo& info, bool bypassList, int direction, int value);
int kpBlockIndexConvertModel18 (const DeviceInfo& info, bool bypassList, int direction, int value);
