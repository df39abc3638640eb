// Preset images from files and the unit are untrusted: a run of messages read
// with loadFromSysEx, or any parameter stream sealed into an image with a
// valid check word, must translate between the models 16, 17 and 18 (or fail
// cleanly) without reading or writing out of bounds.
#include "model/presets/HuffmanCodec.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
const int models[] = { 16, 17, 18 };

bool readStream (const juce::MemoryBlock& image, int model, PresetStream& stream)
{
    std::vector<juce::uint8> bytes;
    const auto* p = static_cast<const juce::uint8*> (image.getData());
    return decodePresetImageStream (p, image.getSize(), model, bytes)
           && readPresetStream (bytes.data(), bytes.size(), model, stream);
}

/** What a translation between two different models keeps of the source. */
void checkKept (const PresetTranslatorTrev& t, int target)
{
    PresetStream in, out;
    if (! readStream (t.getImage(), t.getImageKind(), in))
        return;
    if (! readStream (t.getOutput(), target, out) || out.head != in.head
        || ! std::equal (std::begin (in.bytes), std::end (in.bytes), std::begin (out.bytes)))
        __builtin_trap();
    for (const auto& cell : out.grid)
    {
        const bool fromSource = std::any_of (in.grid.begin(), in.grid.end(),
                                             [&cell] (const PresetGridCell& c) { return c.blockId == cell.blockId; });
        if (! fromSource && ! PresetTranslatorTrev::isShuntId (target, (int) cell.blockId) && cell.blockId != 0)
            __builtin_trap();
    }
}

void translateEverywhere (PresetTranslatorTrev& t)
{
    juce::Array<juce::int32> cells;
    t.analyseImage (cells);
    for (int target : models)
    {
        if (! t.translate (target))
            continue;
        if (t.getOutputKind() != target)
            __builtin_trap();
        const auto* out = static_cast<const juce::uint8*> (t.getOutput().getData());
        if (target != t.getImageKind())
        {
            if (! isPresetImageCheckValid (out, t.getOutput().getSize()))
                __builtin_trap();
            checkKept (t, target);
        }
        else if (t.getOutput() != t.getImage())
            __builtin_trap();

        juce::MemoryBlock run;
        t.buildSysExMessages (run);
        PresetTranslatorTrev back { juce::File() };
        if (run.getSize() > 0
            && (! back.loadFromSysEx (run, t.getOutputKind()) || back.getImage() != t.getOutput()
                || back.getPresetName() != t.getPresetName()))
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int source = models[(data[0] & 0x7f) % 3];
    const bool asMessages = (data[0] & 0x80) != 0;
    const auto* rest = data + 1;
    const size_t restSize = size - 1;

    PresetTranslatorTrev t { juce::File() };
    if (asMessages)
    {
        if (t.loadFromSysEx (rest, restSize, source))
            t.setImage (t.getImage(), source);
        translateEverywhere (t);
        return 0;
    }

    // The bytes as the parameter stream of a sealed image of the source model.
    const auto* layout = trevModelLayout (source);
    juce::MemoryBlock image ((size_t) layout->imageBytes, true);
    auto* p = static_cast<juce::uint8*> (image.getData());
    writeImageWord (p, PresetImageField::dataVersion, 327);
    writeImageWord (p, PresetImageField::marker, presetImageMarker);
    const std::vector<juce::uint8> stream (rest, rest + juce::jmin (restSize, (size_t) layout->streamCapacity));
    if (! encodePresetImageStream (p, image.getSize(), stream))
        return 0;
    sealPresetImage (p, image.getSize());
    t.setImage (image, source);
    translateEverywhere (t);
    return 0;
}
