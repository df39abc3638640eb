/*
 * Reads a whole file into memory within a byte limit and refuses what isn't a regular file.
 * readRegularFile() runs the test hook, lets readBounded() do the work, and on failure empties the
 * block and fills in the shared message. On POSIX systems the checks and the read use the same
 * open descriptor. The two test functions are shared by all threads under one lock.
 */
#include "platform/RegularFile.h"

#include <mutex>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
 #include <cerrno>
#endif

namespace platform
{
namespace
{
std::mutex seamLock;
std::function<bool (const juce::File&)> openFails;
std::function<void (const juce::File&)> readHook;

bool openFailsForTests (const juce::File& file)
{
    const std::lock_guard<std::mutex> lock (seamLock);
    // The predicate runs with seamLock held, so it must not call either test setter, which would
    // wait for the same lock.
    return openFails != nullptr && openFails (file);
}

void callReadHookForTests (const juce::File& file)
{
    std::function<void (const juce::File&)> hook;
    {
        const std::lock_guard<std::mutex> lock (seamLock);
        hook = readHook;
    }
    // Called unlocked: a hook that holds its reader must not hold the others.
    if (hook != nullptr)
        hook (file);
}
} // namespace

bool isRegularFile (const juce::File& file)
{
#if JUCE_WINDOWS
    return file.existsAsFile();
#else
    struct stat info;
    // stat() follows links, so a link counts as what it points to.
    return file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
#endif
}

juce::String refusalMessage (const juce::File& file)
{
    return "Unable to read \"" + file.getFileName() + "\": not a readable file within its size bound.";
}

void setOpenFailsForTests (std::function<bool (const juce::File&)> fails)
{
    const std::lock_guard<std::mutex> lock (seamLock);
    openFails = std::move (fails);
}

void setReadHookForTests (std::function<void (const juce::File&)> hook)
{
    const std::lock_guard<std::mutex> lock (seamLock);
    readHook = std::move (hook);
}

namespace
{
bool readBounded (const juce::File& file, size_t maxBytes, juce::MemoryBlock& out)
{
    if (file.getFullPathName().isEmpty() || openFailsForTests (file))
        return false;
#if JUCE_WINDOWS
    if (! file.existsAsFile() || file.getSize() > (juce::int64) maxBytes)
        return false;
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;
    out.reset();
    // Asks for one byte more than allowed, so a file that grew after the size check shows up as
    // too long instead of being cut off unnoticed.
    return (size_t) in.readIntoMemoryBlock (out, (ssize_t) maxBytes + 1) <= maxBytes;
#else
    // Opened without blocking and looked at through the descriptor itself, so
    // nothing can swap a FIFO in between a check and the open.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    // Closes the descriptor on every return below.
    struct Closer { int fd; ~Closer() { ::close (fd); } } closer { fd };
    struct stat info;
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode) || info.st_size < 0 || (juce::uint64) info.st_size > maxBytes)
        return false;

    out.setSize ((size_t) info.st_size, false);
    size_t got = 0;
    // Takes the single byte read once the block is full. For a 10-byte file, the first read may
    // fill all 10; the next asks for one more, where 0 means the end and 1 means the file grew. An
    // empty file goes straight to this check.
    char over = 0;
    for (;;)
    {
        const bool inBound = got < out.getSize();
        auto* into = inBound ? static_cast<char*> (out.getData()) + got : &over;
        const auto n = ::read (fd, into, inBound ? out.getSize() - got : 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (! inBound)
            return false;  // grew past what it held when looked at
        got += (size_t) n;
    }
    // A file that shrank meanwhile ends early, so the block is cut to the bytes that were read.
    out.setSize (got);
    return true;
#endif
}
} // namespace

bool readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& out, juce::String* refusal)
{
    callReadHookForTests (file);
    if (readBounded (file, maxBytes, out))
        return true;
    // A failed read may leave part of the file here; the caller gets an empty block instead.
    out.reset();
    if (refusal != nullptr)
        *refusal = refusalMessage (file);
    return false;
}
} // namespace platform
