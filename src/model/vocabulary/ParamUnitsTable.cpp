#include "model/vocabulary/BlockVocabulary.h"

// The unit of a parameter's value, by the code the layout and definitions
// carry. Codes 9 and 11-13 exist but have no text.
const IdTextEntry paramUnitsTable[] = {
    { 0, "" },
    { 1, "dB" },
    { 2, "Hz" },
    { 3, "sec" },
    { 4, "ms" },
    { 5, "%" },
    { 6, "deg" },
    { 7, "ct" },
    { 8, "pF" },
    { 9, nullptr },
    { 10, "cm" },
    { 11, nullptr },
    { 12, nullptr },
    { 13, nullptr },
    { 14, "SAMPLES" },
    { -1, nullptr },
};
