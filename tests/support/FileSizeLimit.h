#pragma once

#include <csignal>
#include <cstddef>
#include <sys/resource.h>

namespace testsupport
{
/** Limits the size of the files this process writes while it lives: the
    system then writes a buffer only in part and reports no error for it,
    as it does on a full disk. The size-limit signal is ignored meanwhile. */
struct FileSizeLimit
{
    explicit FileSizeLimit (size_t bytes)
    {
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        active = getrlimit (RLIMIT_FSIZE, &saved) == 0;
        rlimit limited = saved;
        limited.rlim_cur = (rlim_t) bytes;
        active = active && setrlimit (RLIMIT_FSIZE, &limited) == 0;
    }

    ~FileSizeLimit()
    {
        if (active)
            setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, previousHandler);
    }

    bool active = false;

private:
    rlimit saved {};
    void (*previousHandler) (int) = nullptr;
};
} // namespace testsupport
