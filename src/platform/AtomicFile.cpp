#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{
namespace
{
bool syncToDisk (const juce::File& file)
{
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync (fd) == 0;
    ::close (fd);
    return ok;
}
} // namespace

bool AtomicFile::write (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent)
{
    if (target.getFullPathName().isEmpty() || target.isDirectory())
        return false;

    const auto folder = target.getParentDirectory();
    if (! Folders::ensureFolder (folder))
        return false;

    // A hidden sibling in the same folder, so that the final rename never
    // crosses a file system.
    const auto temp = folder.getNonexistentChildFile ("." + target.getFileName() + ".tmp", "", false);

    bool ok = false;
    {
        juce::FileOutputStream out (temp);
        if (out.openedOk())
        {
            ok = writeContent (out);
            out.flush();
            ok = ok && out.getStatus().wasOk();
        }
    }

    ok = ok && syncToDisk (temp);
    ok = ok && std::rename (temp.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;

    if (! ok)
        temp.deleteFile();
    return ok;
}

bool AtomicFile::writeData (const juce::File& target, const void* data, size_t numBytes)
{
    return write (target, [&] (juce::OutputStream& out) { return numBytes == 0 || out.write (data, numBytes); });
}

bool AtomicFile::writeData (const juce::File& target, const juce::MemoryBlock& data)
{
    return writeData (target, data.getData(), data.getSize());
}

bool AtomicFile::writeText (const juce::File& target, const juce::String& text)
{
    return write (target, [&] (juce::OutputStream& out) { return out.writeText (text, false, false, nullptr); });
}
} // namespace platform
