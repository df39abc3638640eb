#pragma once

#include "model/library/BlockLibraryManager.h"

/** The library of the newer family: a block of the unit's own model is
    refused only when it comes from a newer firmware than the unit's (beta bit
    cleared); blocks of other models meet the compatibility rows. Its
    conversion rebuilds a block's data for this unit through the preset
    translator's parameter tables. */
class TrevBlockLibraryManager : public BlockLibraryManager
{
public:
    BlockLibraryResult checkCompatibility (const BlockLibraryContext& context, const BlockOrigin* origin,
                                           int effectType, bool& needsConversion) const override;

    /** Translates one chunk (a block dump of the origin's model) into this
        unit's layout at the unit's data version: 0, or 9 when the bytes are
        not a whole block dump or the block is unknown. */
    static BlockLibraryResult convertBlockData (const BlockLibraryContext& context, juce::MemoryBlock& chunk,
                                                const DeviceInfo& origin);
};

/** This unit's library (the one the application makes): as the family's,
    and a block of its own model from an older firmware is converted where the
    unit's firmware changed that effect type's parameters. */
class TQ5BlockLibraryManager : public TrevBlockLibraryManager
{
public:
    BlockLibraryResult checkCompatibility (const BlockLibraryContext& context, const BlockOrigin* origin,
                                           int effectType, bool& needsConversion) const override;
    BlockLibraryResult convertBlock (const BlockLibraryContext& context, const DeviceInfo& origin,
                                     juce::MemoryBlock& chunk) const override;

    /** The rows start-up adds, in two tables: this unit's own model, then the
        models whose blocks it accepts (both end with model -1). */
    static const BlockCompatibilityRow ownModelRows[];
    static const BlockCompatibilityRow familyRows[];
    /** setConfiguration, both tables of rows and the folder, as start-up does. */
    void configureForStartup (const BlockLibrarySettings& settings);
};
