#pragma once

#include "skin/ImageDepot.h"

/** The editor's image depot: ImageDepot with this unit's blocks. Each family
    of the skin, by its exact name, draws a fixed run of block ids; families
    the unit has no blocks for ("Crossover", "IRPlayer", "RTA", "Vocoder",
    "Vosmer", or a name written in other capitals) keep no ids, so no lookup
    finds them. Created by the application, filled by the routing grid.
    Message thread only. */
class TQ5ImageDepot final : public ImageDepot
{
public:
    TQ5ImageDepot() = default;
    ~TQ5ImageDepot() override;

    void assignEffectIds() override;

};
