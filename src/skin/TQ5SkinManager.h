#pragma once

#include "skin/SkinManager.h"

/** The editor's skin manager: the one the application creates first among
    its managers and keeps until shutdown. It adds nothing to SkinManager but
    its own type, so that the editor's skin and the firmware tool's cannot be
    confused. Message thread only, but for the start-up load (see SkinManager). */
class TQ5SkinManager final : public SkinManager
{
public:
    TQ5SkinManager() = default;
    ~TQ5SkinManager() override;
};
