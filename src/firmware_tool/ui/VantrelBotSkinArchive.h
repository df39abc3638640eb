#pragma once

#include <cstddef>

/*  The firmware tool's skin archive compiled into the program: built from
    resources/firmware_tool/skin by tools/skinpack at build time and linked in
    through the tq5_firmware_tool_skin_data library. The bytes live for the
    whole run; any thread may read them. */

const void* vantrelBotSkinArchiveData() noexcept;
std::size_t vantrelBotSkinArchiveSize() noexcept;
