#pragma once

#include <cstddef>

/*  The skin archive compiled into the program: built from resources/skin by
    tools/skinpack at build time and linked in through the tq5_skin_data
    library. The bytes live for the whole run; any thread may read them. */

const void* skinArchiveData() noexcept;
std::size_t skinArchiveSize() noexcept;
