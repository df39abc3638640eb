#pragma once

#include "sim/SimCodec.h"
#include "device/link/messages/CabDumpImage.h"
#include "files/nam/NamTestFiles.h"
#include "model/presets/PresetImage.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

/*  Files for the browser's tests, made by our own writers: preset dumps as
    the simulated unit sends them, cab dumps from the link's encoders, NAM
    streams and records from the NAM writer, WAV files from JUCE's writer. */
namespace browsertest
{
inline DeviceInfo unit17()
{
    DeviceInfo d;
    d.model = 17;
    d.firmwareMajor = 12;
    return d;
}

inline juce::MemoryBlock joined (const std::vector<juce::MemoryBlock>& messages)
{
    juce::MemoryBlock out;
    for (const auto& m : messages)
        out.append (m.getData(), m.getSize());
    return out;
}

/** A preset dump of the model as the simulated unit sends it. */
inline juce::MemoryBlock presetFile (int model, const juce::String& name, int number = 0)
{
    std::vector<juce::uint16> words;
    if (model >= 16)
    {
        const auto image = buildTrevPresetImage (model, name, {});
        const auto* b = static_cast<const juce::uint8*> (image.getData());
        for (size_t i = 0; i + 1 < image.getSize(); i += 2)
            words.push_back ((juce::uint16) (b[i] | (b[i + 1] << 8)));
    }
    else
    {
        words.assign (4096, 0);
    }
    return joined (sim::wire::presetDump ((juce::uint8) model, 0, number, words));
}

inline juce::MemoryBlock cabBlock (const juce::String& name, int words = 300)
{
    juce::MemoryBlock block ((size_t) words * 4, true);
    writeBlockName (block, name);
    return block;
}

inline juce::MemoryBlock cabFile (const juce::String& name)
{
    juce::MemoryBlock image;
    EXPECT_TRUE (encodeCabDump (cabBlock (name), CAB_LOCATION_USER, 0, unit17(), nullptr, image));
    return image;
}

inline juce::MemoryBlock plenixCabFile (const juce::String& name)
{
    juce::MemoryBlock image;
    EXPECT_TRUE (encodeBankedCabDump (cabBlock (name), 17, 3, 0, image));
    return image;
}

inline juce::MemoryBlock namStream (const juce::String& name, const juce::String& gearType = "amp")
{
    namtest::NamFile file;
    file.metadata = "\"name\": \"" + name + "\", \"gear_type\": \"" + gearType + "\", \"loudness\": -18.5, \"gain\": 0.75";
    auto model = namtest::parsedModel (file);
    EXPECT_EQ (model->head.getName(), name);
    juce::MemoryBlock out;
    NamModel::appendSysExStream (*model, 0, 0, 17, out);
    return out;
}

inline juce::MemoryBlock irFile (int size, bool plenix)
{
    juce::MemoryBlock b ((size_t) size, true);
    b.copyFrom ("Bright IR", 0, 9);
    if (plenix && size >= 68)
        b[66] = 1;   // 65,536 as a little-endian word at byte 64
    return b;
}

inline void writeWav (const juce::File& file, int channels)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), 48000.0, (unsigned) channels, 24, {}, 0));
    ASSERT_NE (writer, nullptr);
    juce::AudioBuffer<float> buffer (channels, 256);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    writer->writeFromAudioSampleBuffer (buffer, 0, 256);
}

/** Rewrites a WAV file with one more chunk (`id`, `body`) between its
    format and its samples, as a file with metadata holds it. */
inline void addWavChunk (const juce::File& file, const char* id, const juce::String& body)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    const size_t fmtEnd = 20 + (size_t) (b[16] | (b[17] << 8));
    const auto length = body.getNumBytesAsUTF8();
    juce::MemoryOutputStream out;
    out.write (b, fmtEnd);
    out.write (id, 4);
    out.writeInt ((int) length);
    out.write (body.toRawUTF8(), length);
    if ((length & 1) != 0)
        out.writeByte (0);
    out.write (b + fmtEnd, bytes.getSize() - fmtEnd);
    auto image = out.getMemoryBlock();
    const auto riff = (juce::uint32) image.getSize() - 8;
    for (int i = 0; i < 4; ++i)
        image[(size_t) (4 + i)] = (char) ((riff >> (8 * i)) & 0xff);
    file.replaceWithData (image.getData(), image.getSize());
}

} // namespace browsertest
