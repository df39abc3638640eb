#include "files/ir/IrConverter.h"

#include "device/link/framing/SysExFileScanner.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/CabDumpImage.h"
#include "files/ir/CabScramble.h"
#include "files/ir/IrResampler.h"
#include "files/ir/WavChunks.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
constexpr int densiqTag = 0xA0;
constexpr int workLength = 16384;
constexpr int standardWorkingLength = 8192;

const juce::uint8* bytesOf (const juce::MemoryBlock& b)
{
    return static_cast<const juce::uint8*> (b.getData());
}

juce::uint32 wordAt (const juce::uint8* p)
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

float floatAt (const juce::uint8* p)
{
    const auto w = wordAt (p);
    float f;
    std::memcpy (&f, &w, sizeof (f));
    return f;
}

bool isMakerImage (const juce::MemoryBlock& image)
{
    return image.getSize() >= 6 && hasMakerHeader (bytesOf (image), (int) image.getSize());
}

/** One message of a capture dump as the scanner cut it; false for a bad frame. */
bool takeCaptureMessage (const juce::MemoryBlock& raw, juce::MidiMessage& message)
{
    const auto size = (int) raw.getSize();
    if (size < sysExFrameOverhead || bytesOf (raw)[size - 1] != 0xF7 || ! checksumMatches (bytesOf (raw), size))
        return false;
    assignMessage (message, bytesOf (raw), size);
    return true;
}
} // namespace

IrConverter::IrConverter() : resampleTable ((size_t) resampleTableSize)
{
    buildResampleTable (resampleCutoff, resampleTable.data());
    fillFadeTable (fade);
}

const double* IrConverter::resampleTableFor (double rate)
{
    if (rate <= 48000.0)
        return resampleTable.data();
    if (downsampleTable.empty() || downsampleRate != rate)
    {
        downsampleTable.resize ((size_t) resampleTableSize);
        buildResampleTable (resampleCutoffFor (rate), downsampleTable.data());
        downsampleRate = rate;
    }
    return downsampleTable.data();
}

void IrConverter::setFiles (const juce::String& path)
{
    files.clearQuick();
    files.add (path);
    loadPosition = 0;
    items.clear();
}

void IrConverter::loadAllItems()
{
    for (;;)
    {
        auto item = std::make_unique<IrFileItem>();
        if (! loadNextItem (*item))
            return;
        items.add (item.release());
    }
}

void IrConverter::clearItems()
{
    items.clear();
}

int IrConverter::fileTypeOf (const juce::String& path)
{
    const auto extension = juce::File::createFileWithoutCheckingPath (path).getFileExtension();
    if (extension.equalsIgnoreCase (".syx"))
        return IR_FILE_SYX;
    if (extension.equalsIgnoreCase (".ir"))
        return IR_FILE_IR;
    if (extension.equalsIgnoreCase (".wav"))
        return IR_FILE_WAV;
    return IR_FILE_OTHER;
}

bool IrConverter::loadNextItem (IrFileItem& item)
{
    if (loadPosition >= files.size())
        return false;
    const auto path = files[loadPosition++];
    item.reset();
    item.path = path;

    const bool usable = path.isNotEmpty() && juce::File::isAbsolutePath (path);
    const auto file = usable ? juce::File (path) : juce::File();
    if (! usable || ! platform::isRegularFile (file))
    {
        item.code = IR_LOAD_NO_FILE;
    }
    else
    {
        item.fileType = fileTypeOf (path);
        juce::MemoryBlock bytes;
        switch (item.fileType)
        {
            case IR_FILE_SYX:
                item.sysexRead = true;
                if (platform::readRegularFile (file, (size_t) maxSysExFileBytes, bytes))
                    loadCabSysEx (bytes, item);
                else
                    item.code = IR_LOAD_NOT_CAB_SYSEX;
                break;
            case IR_FILE_IR:
                if (platform::readRegularFile (file, (size_t) (captureFileHeaderBytes + 4 * wavFrames), bytes))
                {
                    loadCaptureBytes (bytes, item);
                }
                else
                {
                    item.sysexRead = true;
                    item.code = IR_LOAD_NOT_CAB_SYSEX;
                }
                break;
            case IR_FILE_WAV:
                loadWavFile (path, item);
                break;
            default:
                item.code = IR_LOAD_UNSUPPORTED;
                break;
        }
    }

    if (! item.ok)
        item.name = juce::File::createFileWithoutCheckingPath (path).getFileName();
    return true;
}

void IrConverter::loadCaptureBytes (const juce::MemoryBlock& bytes, IrFileItem& item)
{
    item.fileType = IR_FILE_IR;
    item.sysexRead = true;
    item.ok = readCaptureFile (bytes, item.left, item.sourceLength, item.processed, item.name);
    if (item.ok)
    {
        item.channelCount = 1;
        item.fromFile = true;
    }
    else
    {
        item.code = IR_LOAD_NOT_CAB_SYSEX;
    }
}

void IrConverter::loadWavFile (const juce::String& path, IrFileItem& item)
{
    item.ok = true;
    item.fromFile = true;
    item.fileType = IR_FILE_WAV;   // also when called on its own, so the conversion treats it as one
    item.name = juce::File::createFileWithoutCheckingPath (path).getFileNameWithoutExtension();
    const auto fail = [&item] (juce::uint32 code)
    {
        item.ok = false;
        item.code = code;
    };

    // Only the audio chunks reach JUCE's reader: it would parse the others.
    std::unique_ptr<juce::AudioFormatReader> reader;
    if (juce::File::isAbsolutePath (path))
        reader = wavchunks::createReader (juce::File (path));
    if (reader == nullptr || ! (reader->sampleRate > 0.0) || ! std::isfinite (reader->sampleRate))
        return fail (IR_LOAD_WAV_UNREADABLE);
    if (! foundWavFrames (*reader))
        return fail (IR_LOAD_WAV_UNREADABLE);
    if (reader->numChannels != 1 && reader->numChannels != 2)
        return fail (IR_LOAD_WAV_CHANNELS);

    const int channels = (int) reader->numChannels;
    item.stereo = channels == 2;
    if (item.stereo)
        item.channelChoice = 3;
    item.channelCount = channels;
    item.sampleCount = (int) juce::jlimit ((juce::int64) 0, (juce::int64) std::numeric_limits<int>::max(),
                                           reader->lengthInSamples);
    item.sourceLength = wavFrames;

    juce::AudioBuffer<float> frames (channels, wavFrames);
    frames.clear();
    if (! reader->read (&frames, 0, wavFrames, 0, true, channels == 2))
        return fail (IR_LOAD_WAV_UNREADABLE);

    const double rate = reader->sampleRate;
    for (int c = 0; c < channels; ++c)
    {
        const float* in = frames.getReadPointer (c);
        std::vector<double> samples ((size_t) wavFrames);
        for (int i = 0; i < wavFrames; ++i)
        {
            if (! std::isfinite (in[i]))
                return fail (IR_LOAD_WAV_UNREADABLE);
            samples[(size_t) i] = in[i];
        }
        if (rate != 48000.0)
        {
            std::vector<double> resampled ((size_t) wavFrames, 0.0);
            const int count = rate < 48000.0 ? wavFrames : (int) std::floor (wavFrames * 48000.0 / rate);
            resampleTo48k (samples.data(), wavFrames, resampled.data(), 1.0 - rate / 48000.0, count,
                           resampleTableFor (rate));
            samples.swap (resampled);
        }
        (c == 0 ? item.left : item.right) = std::move (samples);
    }
}

bool IrConverter::foundWavFrames (const juce::AudioFormatReader& reader)
{
    return reader.lengthInSamples > 0;
}

void IrConverter::loadCabSysEx (const juce::MemoryBlock& image, IrFileItem& item)
{
    item.ok = false;
    item.code = IR_LOAD_NOT_CAB_SYSEX;
    if (! isMakerImage (image))
        return;

    const auto opcode = bytesOf (image)[5];
    bool decoded = false;
    if (opcode == OP_BANKED_CAB_HEADER || opcode == OP_CAB_HEADER)
    {
        item.sourceLength = opcode == OP_BANKED_CAB_HEADER ? plenixWords : standardWords - headerWords;
        decoded = decodeBulkDump (image, output);
        if (decoded && readBlockTag (output) == densiqTag)
        {
            // Already scrambled Densiq data: kept as it is for the conversion.
            item.code = IR_LOAD_DENSIQ_CABINET;
            item.rawSysEx = image;
            return;
        }
        if (decoded && readCabinetBlock (item))
            item.ok = true;
    }
    else if (opcode == OP_CAPTURE_HEADER)
    {
        item.capture = true;
        item.sourceLength = standardWords - headerWords;
        if (decodeCaptureDump (image, output))
        {
            std::vector<double> samples ((size_t) captureWords);
            bool finite = true;
            for (int i = 0; i < captureWords && finite; ++i)
            {
                samples[(size_t) i] = floatAt (bytesOf (output) + 4 * i);
                finite = std::isfinite (samples[(size_t) i]);
            }
            if (finite)
            {
                item.left = std::move (samples);
                item.name.clear();
                item.ok = true;
            }
        }
    }
    if (item.ok)
    {
        item.code = 0;
        item.channelCount = 1;
    }
}

bool IrConverter::readCabinetBlock (IrFileItem& item)
{
    const int words = (int) (output.getSize() / 4);
    if (words <= headerWords)
        return false;
    const bool floats = (readBlockTag (output) & 0x80) != 0;
    std::vector<double> samples ((size_t) words, 0.0);
    for (int k = 0; k < words - headerWords; ++k)
    {
        const auto* p = bytesOf (output) + 4 * (headerWords + k);
        const double v = floats ? (double) floatAt (p) : (double) (juce::int32) wordAt (p) * (1.0 / 2147483648.0);
        if (! std::isfinite (v))
            return false;
        samples[(size_t) k] = v;
    }
    item.left = std::move (samples);
    readBlockName (output, item.name);
    return true;
}

bool IrConverter::readCaptureFile (const juce::MemoryBlock& bytes, std::vector<double>& left, int& sourceLength,
                                   bool& processed, juce::String& name)
{
    if (bytes.getSize() < (size_t) captureFileHeaderBytes)
        return false;
    const auto* b = bytesOf (bytes);
    const auto count = wordAt (b + 64);
    if (count < 1 || count > (juce::uint32) wavFrames
        || bytes.getSize() != (size_t) captureFileHeaderBytes + 4 * (size_t) count)
        return false;

    std::vector<double> samples (count);
    for (juce::uint32 i = 0; i < count; ++i)
    {
        samples[i] = floatAt (b + captureFileHeaderBytes + 4 * i);
        if (! std::isfinite (samples[i]))
            return false;
    }

    int nameLength = 0;
    while (nameLength < 64 && b[nameLength] != 0)
        ++nameLength;
    const auto* text = reinterpret_cast<const char*> (b);
    if (GuardedXml::isStrictUtf8 (text, (size_t) nameLength))
        name = juce::String::fromUTF8 (text, nameLength).trimEnd();
    else
        readBlockText64 (bytes, name);

    left = std::move (samples);
    sourceLength = (int) count;
    processed = (wordAt (b + 68) & 1) != 0;
    return true;
}

bool IrConverter::writeCaptureFile (const std::vector<double>& samples, const juce::String& name, bool processed,
                                    juce::MemoryBlock& out)
{
    out.reset();
    if (samples.empty() || samples.size() > (size_t) wavFrames)
        return false;
    for (const auto s : samples)
        if (! std::isfinite (s) || ! std::isfinite ((float) s))
            return false;

    out.setSize ((size_t) captureFileHeaderBytes + 4 * samples.size(), true);
    auto* b = static_cast<juce::uint8*> (out.getData());
    // Whole characters only: a cut inside one would make the reader fall
    // back to reading the name as bytes.
    juce::String kept;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto next = kept + juce::String::charToString (*p);
        if (next.getNumBytesAsUTF8() > 63)
            break;
        kept = next;
    }
    std::memcpy (b, kept.toRawUTF8(), kept.getNumBytesAsUTF8());
    const auto putWord = [] (juce::uint8* p, juce::uint32 w)
    {
        for (int i = 0; i < 4; ++i)
            p[i] = (juce::uint8) (w >> (8 * i));
    };
    putWord (b + 64, (juce::uint32) samples.size());
    putWord (b + 68, processed ? 1u : 0u);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto f = (float) samples[i];
        juce::uint32 w;
        std::memcpy (&w, &f, 4);
        putWord (b + captureFileHeaderBytes + 4 * i, w);
    }
    return true;
}

bool IrConverter::decodeCaptureDump (const juce::MemoryBlock& image, juce::MemoryBlock& words)
{
    words.reset();
    if (! isMakerImage (image) || bytesOf (image)[4] > 0x7F)
        return false;
    SysExFileScanner scanner;
    if (! scanner.init (image.getData(), image.getSize(), bytesOf (image)[4]))
        return false;

    bool headerSeen = false, endSeen = false;
    juce::uint32 sum = 0;
    juce::MemoryBlock raw;
    juce::MidiMessage message;
    for (;;)
    {
        raw.reset();
        if (! scanner.next (raw))
            break;
        if (endSeen || ! takeCaptureMessage (raw, message))
            return false;
        const auto opcode = bytesOf (raw)[5];
        if (opcode == OP_CAPTURE_HEADER)
        {
            CaptureHeaderFields fields;
            if (headerSeen || ! parseCaptureHeader (message, fields) || fields.wordCount != (juce::uint32) captureWords)
                return false;
            headerSeen = true;
        }
        else if (opcode == OP_CAPTURE_DATA)
        {
            CabDataChunk chunk;
            if (! headerSeen || ! parseCaptureData (message, chunk)
                || words.getSize() + chunk.words.getSize() > (size_t) captureWords * 4)
                return false;
            for (size_t i = 0; i + 4 <= chunk.words.getSize(); i += 4)
                sum ^= wordAt (bytesOf (chunk.words) + i);
            words.append (chunk.words.getData(), chunk.words.getSize());
        }
        else if (opcode == OP_CAPTURE_END)
        {
            juce::uint32 check = 0;
            if (! headerSeen || ! parseCaptureEnd (message, check) || check != sum)
                return false;
            endSeen = true;
        }
        else
        {
            return false;
        }
    }

    if (! endSeen || words.getSize() != (size_t) captureWords * 4)
    {
        words.reset();
        return false;
    }
    unscrambleWords (static_cast<juce::uint8*> (words.getData()), captureWords);
    return true;
}

juce::String IrConverter::padCabName (const juce::String& name, int groups)
{
    const int length = (groups + 1) * 32;
    if (name.isEmpty() || name.length() >= length)
        return name;
    return name.paddedRight (' ', length);
}

bool IrConverter::buildCabDataBlock (const std::vector<double>& samples, juce::uint8 tag, const juce::String& name,
                                     int words, juce::MemoryBlock& out)
{
    if (samples.empty() || words <= headerWords)
        return false;
    const int count = juce::jmin ((int) samples.size(), words - headerWords);
    for (int k = 0; k < count; ++k)
        if (! std::isfinite (samples[(size_t) k]) || std::abs (samples[(size_t) k]) > FLT_MAX)
            return false;

    out.setSize ((size_t) words * 4, true);
    out.fillWith (0);
    auto* b = static_cast<juce::uint8*> (out.getData());
    const auto padded = name.paddedRight (' ', 32);
    auto chars = padded.getCharPointer();
    for (int i = 0; i < 31; ++i)
        b[i] = (juce::uint8) (chars.getAndAdvance() & 0xFF);
    b[31] = tag;
    for (int k = 0; k < count; ++k)
    {
        const float f = (float) samples[(size_t) k];
        juce::uint32 w;
        std::memcpy (&w, &f, sizeof (w));
        auto* p = b + 4 * (headerWords + k);
        p[0] = (juce::uint8) w;
        p[1] = (juce::uint8) (w >> 8);
        p[2] = (juce::uint8) (w >> 16);
        p[3] = (juce::uint8) (w >> 24);
    }
    return true;
}

bool IrConverter::processSamples (const IrFileItem& item, int mode, int format, std::vector<double>& work)
{
    const bool plenix = format == IR_FORMAT_PLENIX;
    const bool wav = item.fileType == IR_FILE_WAV && item.fromFile;
    const bool captureFile = item.fileType == IR_FILE_IR && item.fromFile;

    if (work.size() < (size_t) (plenix ? plenixWords : workLength))
        work.resize ((size_t) (plenix ? plenixWords : workLength), 0.0);
    if (! plenix && wav)
        MinimumPhaseProcessor::applyEndFade (fade, work.data(), juce::jmin (item.sampleCount, standardWorkingLength));

    // A silent channel has no level to normalise to: the item is refused.
    const int workingLength = plenix ? plenixWords : standardWorkingLength;
    if ((wav || captureFile) && ! normaliseIrEnergy (work.data(), workingLength))
        return false;

    if (wav || (captureFile && ! item.processed))
    {
        if (mode == IR_MODE_AUTO_TRIM)
            autoTrimIr (work.data(), plenix ? plenixWords : workLength);
        else if (mode == IR_MODE_MINIMUM_PHASE && ! plenix)
            minimumPhase.process (work.data());
    }

    if (format == IR_FORMAT_DENSIQ)
    {
        MinimumPhaseProcessor::applyEndFade (fade, work.data(), standardWorkingLength);
        densiq.convert (work.data());
    }
    return true;
}

bool IrConverter::convertItem (const IrFileItem* item, int mode, int format, juce::MemoryBlock& out)
{
    if (item == nullptr)
        return false;

    if (! item->ok)
    {
        // A Densiq cabinet goes to the unit as it came, whatever was asked.
        if (item->code != IR_LOAD_DENSIQ_CABINET || ! isMakerImage (item->rawSysEx))
            return false;
        const auto opcode = bytesOf (item->rawSysEx)[5];
        bool decoded = false;
        if (opcode == OP_BANKED_CAB_HEADER || opcode == OP_CAB_HEADER)
            decoded = decodeBulkDump (item->rawSysEx, output);
        else if (opcode == OP_CAPTURE_HEADER)
            decoded = decodeCaptureDump (item->rawSysEx, output);
        if (! decoded)
            return false;
        out.append (output.getData(), output.getSize());
        return true;
    }

    const auto& chosen = item->channelChoice == 1 ? item->left : item->right;
    if (chosen.empty())
        return false;
    std::vector<double> work (chosen);
    if (! processSamples (*item, mode, format, work))
        return false;

    const auto name = padCabName (item->name.isEmpty() ? juce::String ("EMPTY") : item->name, 0);
    const juce::uint8 tag = format == IR_FORMAT_DENSIQ ? 0xA0 : format == IR_FORMAT_PLENIX ? 0xB0 : 0x80;
    const int words = format == IR_FORMAT_PLENIX ? plenixWords : standardWords;
    if (! buildCabDataBlock (work, tag, name, words, output))
        return false;
    if (format == IR_FORMAT_DENSIQ)
    {
        static_cast<juce::uint8*> (output.getData())[31] = 0xA0;
        scrambleDensiqData (static_cast<juce::uint8*> (output.getData()));
    }
    out.append (output.getData(), output.getSize());
    return true;
}
