#include "device/link/framing/SysExFieldLayout.h"

// One row per line: { field id, byte offset from the F0, septet count }.
// Every table ends with the row whose field id is -1.

const SysExFieldLayout presetRequestLayout[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { 2, 8, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout presetRequestLayoutLegacy[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout cabRequestLayout[] = {
    { 0, 6, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout cabRequestLayoutLegacy[] = {
    { 0, 6, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout cabRequestLayoutSplit[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout blockRequestLayout[] = {
    { 0, 6, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout captureRequestLayout[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout captureStoreLayout[] = {
    { 0, 6, 2 },
    { 1, 8, 31 },
    { -1, 0, 0 },
};

const SysExFieldLayout responseLayout[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout systemInfoLayout[] = {
    { 0, 6, 2 },
    { 1, 8, 2 },
    { 2, 10, 2 },
    { 3, 12, 2 },
    { 4, 14, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout versionReplyLayoutLegacy[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { 2, 8, 1 },
    { 3, 9, 1 },
    { 4, 10, 1 },
    { 5, 11, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout bundleHeaderLayout[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout backupHeaderLayout[] = {
    { 0, 6, 3 },
    { -1, 0, 0 },
};

const SysExFieldLayout presetHeaderLayout[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { 2, 8, 3 },
    { -1, 0, 0 },
};

const SysExFieldLayout presetHeaderLayoutLegacy[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { 2, 8, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout presetDataLayout[] = {
    { 0, 6, 2 },
    { 1, 8, 3072 },
    { -1, 0, 0 },
};

const SysExFieldLayout presetDataLayoutLegacy[] = {
    { 0, 6, 2 },
    { 1, 8, 192 },
    { -1, 0, 0 },
};

const SysExFieldLayout presetEndLayout[] = {
    { 0, 6, 3 },
    { -1, 0, 0 },
};

const SysExFieldLayout cabHeaderLayout[] = {
    { 0, 6, 2 },
    { 1, 8, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout cabHeaderLayoutLegacy[] = {
    { 0, 6, 1 },
    { 1, 7, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout cabHeaderLayoutSplit[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { 2, 8, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout cabDataLayout[] = {
    { 0, 6, 2 },
    { 1, 8, 1280 },
    { -1, 0, 0 },
};

const SysExFieldLayout cabDataLayoutLegacy[] = {
    { 0, 6, 2 },
    { 1, 8, 160 },
    { -1, 0, 0 },
};

const SysExFieldLayout cabEndLayout[] = {
    { 0, 6, 5 },
    { -1, 0, 0 },
};

const SysExFieldLayout blockHeaderLayout[] = {
    { 0, 6, 2 },
    { 1, 8, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout blockHeaderLayoutLegacy[] = {
    { 0, 6, 2 },
    { 1, 8, 2 },
    { 2, 10, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout blockDataLayout[] = {
    { 0, 6, 2 },
    { 1, 8, 768 },
    { -1, 0, 0 },
};

const SysExFieldLayout blockDataLayoutLegacy[] = {
    { 0, 6, 2 },
    { 1, 8, 192 },
    { -1, 0, 0 },
};

const SysExFieldLayout captureHeaderLayoutLegacy[] = {
    { 0, 6, 1 },
    { 1, 7, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout captureDataLayout[] = {
    { 0, 6, 2 },
    { 1, 8, 1280 },
    { -1, 0, 0 },
};

const SysExFieldLayout captureDataLayoutLegacy[] = {
    { 0, 6, 2 },
    { 1, 8, 160 },
    { -1, 0, 0 },
};

const SysExFieldLayout captureEndLayout[] = {
    { 0, 6, 5 },
    { -1, 0, 0 },
};

const SysExFieldLayout legacy0DLayout[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { 2, 8, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout legacy14Layout[] = {
    { 0, 6, 1 },
    { 1, 7, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout legacy23Layout[] = {
    { 1, 6, 1 },
    { 2, 7, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout legacy32Layout[] = {
    { 0, 6, 1 },
    { 1, 7, 2 },
    { -1, 0, 0 },
};

const SysExFieldLayout legacy38Layout[] = {
    { 1, 6, 2 },
    { 2, 8, 1 },
    { -1, 0, 0 },
};

const SysExFieldLayout legacy39Layout[] = {
    { 2, 6, 1 },
    { -1, 0, 0 },
};
