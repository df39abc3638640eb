#pragma once

#include "settings/TrevGlobalConfiguration.h"

/** The settings object the program makes: the family settings with this
    unit's port names ("TQ5" in and out), its colour-assignment file
    ("color-assignments_iii.dat") and its start-up defaults (neither preset
    nor cabinet names are read at start-up unless the user asks).
    Message thread only. */
class TQ5GlobalConfiguration : public TrevGlobalConfiguration
{
public:
    TQ5GlobalConfiguration();
};
