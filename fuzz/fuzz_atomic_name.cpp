// Any byte string as the name of an export file: the name the program makes
// of it must stay a child of the export folder, and what the atomic writer
// writes there must be the bytes given, with nothing left beside it.
#include "platform/AtomicFile.h"
#include "platform/ExportFileNames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto folder = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-fuzz-atomic");
        f.deleteRecursively();
        f.createDirectory();
        return f;
    }();
    const auto name = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);

    juce::File target;
    if (! platform::makeUniqueExportFile (folder, name, ".syx", false, platform::currentTime, target))
        return 0;
    check (target.getParentDirectory() == folder);

    if (platform::AtomicFile::writeData (target, data, size))
    {
        check (target.getParentDirectory() == folder);
        juce::MemoryBlock back;
        check (target.loadFileAsData (back) && back == juce::MemoryBlock (data, size));
        check (target.deleteFile());
    }
    // Neither the file nor its temporary sibling stays behind.
    check (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*") == 0);
    return 0;
}
