#include "device/link/messages/DeviceModels.h"

// One row per model byte, in the maker's order. Only this unit's row names a
// product the program is built for; the others let it name a unit it meets.
const IdTextEntry deviceModelTable[] = {
    { 0, "Vantrel Model 0" },
    { 1, "Vantrel Model 1" },
    { 2, "Vantrel Model 2" },
    { 3, "Vantrel Model 3" },
    { 4, "Vantrel Model 4" },
    { 5, "Vantrel Model 5" },
    { 10, "Vantrel Model 10" },
    { 6, "Vantrel Model 6" },
    { 7, "Vantrel Model 7" },
    { 8, "Vantrel Model 8" },
    { 16, "Vantrel Model 16" },
    { 17, "TQ5" },
    { 18, "Vantrel Model 18" },
    { 20, "Vantrel Model 20" },
    { 21, "Vantrel Model 21" },
    { -1, nullptr },
};
