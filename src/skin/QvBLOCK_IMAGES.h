#pragma once

#include "skin/BLOCK_IMAGES.h"

/** The picture family of this unit's blocks: BLOCK_IMAGES as it stands, a
    type of its own so that the unit's families are told apart from those of
    other models. Message thread only. */
class QvBLOCK_IMAGES final : public BLOCK_IMAGES
{
public:
    QvBLOCK_IMAGES() = default;
    ~QvBLOCK_IMAGES() override = default;
};
