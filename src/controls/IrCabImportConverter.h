#pragma once

#include "controls/CabNameLabel.h"

#include <memory>

class IrConverter;
struct IrFileItem;

/** The cab name label's converter: the IR converter of files/ir behind the
    label's CabImportConverter. It loads one file at a time and keeps that
    item for the conversion; a WAV file converts its left channel. Each label
    makes its own at its first import (its resampling table is 1 MB), owns it
    and uses it on the message thread. */
class IrCabImportConverter : public CabImportConverter
{
public:
    IrCabImportConverter();
    ~IrCabImportConverter() override;

    void clearItems() override;
    /** The file the next load reads (the label asks for one file at a time). */
    void addFile (const juce::String& path) override;
    bool loadNextItem (CabImportItem& item) override;
    /** Converts the item last loaded. */
    bool convertItem (const CabImportItem& item, int processingMode, int outputFormat, juce::MemoryBlock& cabinet) override;

private:
    std::unique_ptr<IrConverter> converter;
    std::unique_ptr<IrFileItem> loaded;
};

/** The factory the control manager hands every cab name label. */
std::unique_ptr<CabImportConverter> makeIrCabImportConverter();
