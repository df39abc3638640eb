#include "platform/RegularFile.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace platform
{
bool isRegularFile (const juce::File& file)
{
#if JUCE_WINDOWS
    return file.existsAsFile();
#else
    struct stat info;
    return file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
#endif
}
} // namespace platform
