/*
 * Sets the fallbacks that a later load uses for absent start-up keys.
 */
#include "settings/TQ5GlobalConfiguration.h"

TQ5GlobalConfiguration::TQ5GlobalConfiguration()
    : TrevGlobalConfiguration ("TQ5", "TQ5", "color-assignments_iii.dat")
{
    readPresetsAtStartupDefault = false;
    readCabsAtStartupDefault = false;
}
