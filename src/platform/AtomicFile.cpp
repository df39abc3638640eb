/*
 * Fills a temporary file beside the target, checks its size, syncs it and renames it over the
 * target, so the old content stays in place until the new is complete. The writeData and writeText
 * forms lead into write, which holds the whole sequence. Once the temporary name is chosen, each
 * step runs only while ok is true, and a failure falls through to one exit that deletes the
 * temporary file and hands back the reason.
 */
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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

bool AtomicFile::write (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent,
                        juce::String* errorText)
{
    const auto fail = [errorText] (const juce::String& why)
    {
        if (errorText != nullptr)
            *errorText = why;
        return false;
    };
    const auto systemError = [] { return juce::String (std::strerror (errno)); };

    if (target.getFullPathName().isEmpty() || target.isDirectory())
        return fail ("Not a file name: " + target.getFullPathName());

    const auto folder = target.getParentDirectory();
    if (! Folders::ensureFolder (folder))
        return fail ("Unable to create the folder " + folder.getFullPathName() + ": " + systemError());

    // A hidden sibling in the same folder, so that the final rename never
    // crosses a file system.
    const auto temp = folder.getNonexistentChildFile ("." + target.getFileName() + ".tmp", "", false);

    bool ok = false;
    juce::String why;
    juce::int64 written = -1;
    {
        // This block ends the stream's life, so its buffer is out and the file closed before the
        // size is read, the data synced and the name changed.
        juce::FileOutputStream out (temp);
        if (out.openedOk())
        {
            ok = writeContent (out);
            out.flush();
            if (ok && ! out.getStatus().wasOk())
            {
                why = out.getStatus().getErrorMessage();
                ok = false;
            }
            // The stream's own count of bytes taken: if it took 1000 and the disk holds 600, the
            // size check below fails the write.
            written = out.getPosition();
        }
        else
        {
            why = out.getStatus().getErrorMessage();
        }
    }

    // The stream does not report a short final write (a full disk, a size
    // limit): only the size on disk shows that the content is all there.
    if (ok && temp.getSize() != written)
    {
        why = "Only part of the file was written (is the disk full?)";
        ok = false;
    }
    // Must come before the rename: otherwise a crash could leave the target's name on content that
    // never reached the disk.
    if (ok && ! syncToDisk (temp))
    {
        why = systemError();
        ok = false;
    }
    if (ok && std::rename (temp.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        why = systemError();
        ok = false;
    }

    if (! ok)
    {
        temp.deleteFile();
        return fail (why);
    }
    return true;
}

bool AtomicFile::writeData (const juce::File& target, const void* data, size_t numBytes)
{
    // Zero bytes count as success without touching data, which may then be null; the target
    // becomes an empty file.
    return write (target, [&] (juce::OutputStream& out) { return numBytes == 0 || out.write (data, numBytes); });
}

bool AtomicFile::writeData (const juce::File& target, const juce::MemoryBlock& data)
{
    return writeData (target, data.getData(), data.getSize());
}

bool AtomicFile::writeText (const juce::File& target, const juce::String& text)
{
    // Writes UTF-8 without a byte order mark and leaves the line endings as they are.
    return write (target, [&] (juce::OutputStream& out) { return out.writeText (text, false, false, nullptr); });
}
} // namespace platform
