#pragma once

#include "files/nam/NamModelData.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace VYX_NAM
{
/** What the NAM model windows need of the device: the unit's NAM models, the
    download of prepared model images, and whether the unit takes NAM uploads.
    The device manager implements it; the windows hold the manager by this
    interface. Message thread only. */
class NamDevice
{
public:
    virtual ~NamDevice() = default;

    virtual bool isEditorRefreshRequested() = 0;
    virtual bool supportsNamModels() = 0;
    virtual int namReserved() = 0;
    virtual int getModelId() = 0;
    virtual void getNamModels (std::vector<NamModelRecord>& list) = 0;
    virtual bool getNamModelMetadata (int index, NamModelRecord& record) = 0;
    virtual bool queueDownload (const juce::MemoryBlock* image) = 0;
    virtual void queueRefreshNamModels() = 0;
    virtual bool isDownloadActive() = 0;
    virtual double getDownloadProgress() = 0;
    virtual void setRemoteMute (bool on) = 0;
    virtual bool canSendNamModels() = 0;
    /** The three direct downloads to the scratchpad (bank 127, slot 0, the
        connected model byte), each only while canSendNamModels() answers
        true: a parsed model, a .nam file (result then says why a file was
        refused) and a model's SysEx stream. True when "Download" was queued. */
    virtual bool sendNamModelData (const NamModelData& model) = 0;
    virtual bool sendNamFile (const juce::File& file, juce::String& result) = 0;
    virtual bool sendNamModel (const juce::MemoryBlock& sysexStream) = 0;
    virtual bool setNamMetadata (const NamModelRecord& record) = 0;
};
} // namespace VYX_NAM
