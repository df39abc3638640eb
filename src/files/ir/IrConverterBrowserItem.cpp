// One import item of the memory manager (a browser row or a dropped file)
// turned into a cab data block.
#include "files/ir/IrConverter.h"

bool IrConverter::convertBrowserItem (int itemType, const juce::String& path, const juce::String& displayName,
                                      const juce::MemoryBlock& bytes, int processingMode, int outputFormat,
                                      juce::MemoryBlock& out)
{
    IrFileItem item;
    item.path = path;
    switch (itemType)
    {
        case 2:
        case 3:
            item.fileType = IR_FILE_SYX;
            loadCabSysEx (bytes, item);
            break;
        case 4:
        case 5:
            loadCaptureBytes (bytes, item);
            break;
        case 6:
        case 7:
        case 8:
            loadWavFile (path, item);
            item.channelChoice = itemType == 8 ? 2 : 1;
            if (displayName.isNotEmpty())
                item.name = displayName;
            break;
        default:
            return false;
    }
    if (! item.ok && item.code != IR_LOAD_DENSIQ_CABINET)
        return false;
    return convertItem (&item, processingMode, outputFormat, out);
}
