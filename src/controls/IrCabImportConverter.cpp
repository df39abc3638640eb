/*
 * Adapts the IR converter to the label's import interface, one file at a time: addFile,
 * loadNextItem, then convertItem. Loading fills the shared `loaded` item and copies its findings
 * out to the label's item. Conversion reads `loaded` and ignores the item it is handed, so it must
 * follow the load it belongs to.
 */
#include "controls/IrCabImportConverter.h"

#include "files/ir/IrConverter.h"

IrCabImportConverter::IrCabImportConverter()
    : converter (std::make_unique<IrConverter>()), loaded (std::make_unique<IrFileItem>())
{
}

// Defined here because the unique_ptr members need the complete types to delete them.
IrCabImportConverter::~IrCabImportConverter() = default;

void IrCabImportConverter::clearItems()
{
    converter->clearItems();
    loaded->reset();
}

void IrCabImportConverter::addFile (const juce::String& path)
{
    converter->setFiles (path);
}

bool IrCabImportConverter::loadNextItem (CabImportItem& item)
{
    loaded->reset();
    const bool read = converter->loadNextItem (*loaded);
    // A cab block holds one channel: a stereo file gives its left.
    loaded->channelChoice = 1;
    item.kind = loaded->fileType;
    item.sampleCount = loaded->sourceLength;
    item.ok = loaded->ok;
    item.resultCode = (int) loaded->code;
    return read;
}

bool IrCabImportConverter::convertItem (const CabImportItem&, int processingMode, int outputFormat,
                                        juce::MemoryBlock& cabinet)
{
    return converter->convertItem (loaded.get(), processingMode, outputFormat, cabinet);
}

std::unique_ptr<CabImportConverter> makeIrCabImportConverter()
{
    return std::make_unique<IrCabImportConverter>();
}
