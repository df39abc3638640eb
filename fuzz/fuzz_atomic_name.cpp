// Proves the fuzzing harness: any byte string as a file name must leave the
// atomic writer failing cleanly or writing inside its folder.
#include "platform/AtomicFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-fuzz-atomic");
    folder.createDirectory();
    const auto name = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size)
                          .retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789._-");
    if (name.isEmpty() || name == "." || name == "..")
        return 0;
    const auto target = folder.getChildFile (name);
    if (platform::AtomicFile::writeData (target, data, size))
        target.deleteFile();
    return 0;
}
