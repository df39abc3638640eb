#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

/** The unit's 272-byte description of one NAM model, kept byte for byte:
    bytes 0-31 its name (NUL-padded), the last 16 bytes four 32-bit floats
    (all NaN in a cleared record); the rest belongs to the NAM windows. */
struct NamModelRecord
{
    static constexpr int size = 272;
    std::array<juce::uint8, size> bytes {};

    /** All bytes 0 and the last four floats NaN. */
    static NamModelRecord cleared() noexcept
    {
        NamModelRecord r;
        const float nan = std::nanf ("");
        for (int i = 0; i < 4; ++i)
            std::memcpy (r.bytes.data() + size - 16 + 4 * i, &nan, 4);
        return r;
    }

    /** The name bytes up to the first 0, one character per byte. */
    juce::String getName() const
    {
        juce::String text;
        for (int n = 0; n < 32 && bytes[(size_t) n] != 0; ++n)
            text += juce::String::charToString ((juce::juce_wchar) bytes[(size_t) n]);
        return text;
    }
};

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
    /** Upload of a converted model's messages (images built by the NAM windows). */
    virtual bool sendNamModelData (const juce::MemoryBlock& modelMessages) = 0;
    virtual bool sendNamFile (const juce::File& file, juce::String& result) = 0;
    virtual bool sendNamModel (const juce::MemoryBlock& sysexStream) = 0;
    virtual bool setNamMetadata (const NamModelRecord& record) = 0;
};
} // namespace VYX_NAM
