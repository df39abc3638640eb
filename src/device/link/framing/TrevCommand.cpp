#include "device/link/framing/TrevCommand.h"

#include "device/link/framing/SysExMessage.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
 #include <immintrin.h>
 #define TQ5_SEPTETS_AVX2 1
#endif

namespace
{
// Seven bytes as one 56-bit number, first byte most significant.
inline juce::uint64 loadGroup (const juce::uint8* b) noexcept
{
    return ((juce::uint64) b[0] << 48) | ((juce::uint64) b[1] << 40) | ((juce::uint64) b[2] << 32)
         | ((juce::uint64) b[3] << 24) | ((juce::uint64) b[4] << 16) | ((juce::uint64) b[5] << 8)
         | (juce::uint64) b[6];
}

// The eight septets of a 56-bit group, first septet in the lowest byte (the
// first byte in memory on a little-endian machine, the store below handles both).
inline juce::uint64 spreadGroup (juce::uint64 v) noexcept
{
    return ((v >> 49) & 0x7F) | (((v >> 42) & 0x7F) << 8) | (((v >> 35) & 0x7F) << 16) | (((v >> 28) & 0x7F) << 24)
         | (((v >> 21) & 0x7F) << 32) | (((v >> 14) & 0x7F) << 40) | (((v >> 7) & 0x7F) << 48) | ((v & 0x7F) << 56);
}

inline void storeSeptets (juce::uint8* out, juce::uint64 w, int count) noexcept
{
    for (int j = 0; j < count; ++j)
        out[j] = (juce::uint8) (w >> (8 * j));
}

// Eight septets back into a 56-bit number.
inline juce::uint64 gatherGroup (const juce::uint8* s, int count) noexcept
{
    juce::uint64 v = 0;
    for (int j = 0; j < count; ++j)
        v |= (juce::uint64) (s[j] & 0x7F) << (49 - 7 * j);
    return v;
}

inline void storeBytes (juce::uint8* out, juce::uint64 v, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = (juce::uint8) (v >> (48 - 8 * i));
}

#if TQ5_SEPTETS_AVX2
// The packing is a fixed shuffle of bits, so it runs 28 bytes (four groups)
// at a time in AVX2 registers on the machines that have it; the byte loops
// below finish the rest and serve every other machine.
// Read while the program loads: the feature table must be filled first, as
// this may run before the runtime's own initialiser.
const bool cpuHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}();

inline bool hasAvx2() noexcept
{
    return cpuHasAvx2;
}

// Septet j of a group is ((b[j-1] << 8 | b[j]) >> (j + 1)) & 0x7F: each
// 16-bit lane is given its two bytes by a shuffle, and the per-lane shift is
// a high multiply by 2^(15 - j). One step packs the 28 bytes at in into 32
// septets. The first step of a run reads in .. in + 29 in two halves; later
// steps read in - 2 .. in + 29 in one load, which the shuffles allow for.
template <bool readsTwoBefore>
__attribute__ ((target ("avx2"))) inline void packStepAvx2 (const juce::uint8* in, juce::uint8* out) noexcept
{
    __m256i x, firstGroup, secondGroup;
    if constexpr (readsTwoBefore)
    {
        x = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (in - 2));
        firstGroup = _mm256_setr_epi8 (2, -128, 3, 2, 4, 3, 5, 4, 6, 5, 7, 6, 8, 7, -128, 8,
                                       0, -128, 1, 0, 2, 1, 3, 2, 4, 3, 5, 4, 6, 5, -128, 6);
        secondGroup = _mm256_setr_epi8 (9, -128, 10, 9, 11, 10, 12, 11, 13, 12, 14, 13, 15, 14, -128, 15,
                                        7, -128, 8, 7, 9, 8, 10, 9, 11, 10, 12, 11, 13, 12, -128, 13);
    }
    else
    {
        x = _mm256_loadu2_m128i (reinterpret_cast<const __m128i*> (in + 14), reinterpret_cast<const __m128i*> (in));
        firstGroup = _mm256_setr_epi8 (0, -128, 1, 0, 2, 1, 3, 2, 4, 3, 5, 4, 6, 5, -128, 6,
                                       0, -128, 1, 0, 2, 1, 3, 2, 4, 3, 5, 4, 6, 5, -128, 6);
        secondGroup = _mm256_setr_epi8 (7, -128, 8, 7, 9, 8, 10, 9, 11, 10, 12, 11, 13, 12, -128, 13,
                                        7, -128, 8, 7, 9, 8, 10, 9, 11, 10, 12, 11, 13, 12, -128, 13);
    }
    const auto shifts = _mm256_setr_epi16 ((short) 32768, 16384, 8192, 4096, 2048, 1024, 512, 256,
                                           (short) 32768, 16384, 8192, 4096, 2048, 1024, 512, 256);
    const auto low7 = _mm256_set1_epi16 (0x7F);

    const auto a = _mm256_and_si256 (_mm256_mulhi_epu16 (_mm256_shuffle_epi8 (x, firstGroup), shifts), low7);
    const auto b = _mm256_and_si256 (_mm256_mulhi_epu16 (_mm256_shuffle_epi8 (x, secondGroup), shifts), low7);
    _mm256_storeu_si256 (reinterpret_cast<__m256i*> (out), _mm256_packus_epi16 (a, b));
}

// Returns the bytes consumed, always whole groups; their septets are written.
__attribute__ ((target ("avx2"))) int packSeptetsAvx2 (const juce::uint8* bytes, int n, juce::uint8* out) noexcept
{
    if (n < 30)
        return 0;

    packStepAvx2<false> (bytes, out);
    int in = 28, written = 32;
    for (; in + 114 <= n; in += 112, written += 128)
    {
        packStepAvx2<true> (bytes + in, out + written);
        packStepAvx2<true> (bytes + in + 28, out + written + 32);
        packStepAvx2<true> (bytes + in + 56, out + written + 64);
        packStepAvx2<true> (bytes + in + 84, out + written + 96);
    }
    for (; in + 30 <= n; in += 28, written += 32)
        packStepAvx2<true> (bytes + in, out + written);

    // One more step placed back so that it ends inside the bytes: it starts
    // on a group boundary, so the septets it writes again are the same.
    // The caller's byte loops finish the last group or two.
    if (in < n && (n - 30) / 7 * 7 + 28 > in)
    {
        in = (n - 30) / 7 * 7;
        if (in >= 2)
            packStepAvx2<true> (bytes + in, out + in / 7 * 8);
        else
            packStepAvx2<false> (bytes + in, out + in / 7 * 8);
        in += 28;
    }
    return in;
}

// A group of eight septets is the 56-bit big-endian number of its seven
// bytes. Multiply-adds join septet pairs into 14 bits and those pairs into
// 28 bits, a shift joins the two halves of each 64-bit lane into the 56-bit
// number, and one shuffle takes its bytes high to low. One step reads 32
// septets and writes 30 bytes (28 of them the result).
__attribute__ ((target ("avx2"))) inline void unpackStepAvx2 (const juce::uint8* in, juce::uint8* out) noexcept
{
    const auto pairWeights = _mm256_set1_epi16 (0x0180);          // first septet x 128 + second
    const auto quadWeights = _mm256_set1_epi32 (0x00014000);      // first pair x 16384 + second
    const auto low56 = _mm256_set1_epi64x (0x00FFFFFFFFFFFFFFLL);
    const auto highToLow = _mm256_setr_epi8 (6, 5, 4, 3, 2, 1, 0, 14, 13, 12, 11, 10, 9, 8, -128, -128,
                                             6, 5, 4, 3, 2, 1, 0, 14, 13, 12, 11, 10, 9, 8, -128, -128);
    const auto low7 = _mm256_set1_epi8 (0x7F);

    const auto s = _mm256_and_si256 (_mm256_loadu_si256 (reinterpret_cast<const __m256i*> (in)), low7);
    const auto pairs = _mm256_maddubs_epi16 (pairWeights, s);
    const auto quads = _mm256_madd_epi16 (pairs, quadWeights);
    const auto groups = _mm256_or_si256 (_mm256_and_si256 (_mm256_slli_epi64 (quads, 28), low56), _mm256_srli_epi64 (quads, 32));
    const auto bytes = _mm256_shuffle_epi8 (groups, highToLow);
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (out), _mm256_castsi256_si128 (bytes));
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (out + 14), _mm256_extracti128_si256 (bytes, 1));
}

// Returns the septets consumed, always whole groups; written tells the bytes.
__attribute__ ((target ("avx2"))) int unpackSeptetsAvx2 (const juce::uint8* septets, int n, juce::uint8* out, int& written) noexcept
{
    int in = 0;
    written = 0;
    // Four steps a round, as packing does, so the rounds overlap in the pipeline.
    for (; in + 128 <= n && written + 114 <= trevMaxPayload; in += 128, written += 112)
    {
        unpackStepAvx2 (septets + in, out + written);
        unpackStepAvx2 (septets + in + 32, out + written + 28);
        unpackStepAvx2 (septets + in + 64, out + written + 56);
        unpackStepAvx2 (septets + in + 96, out + written + 84);
    }
    for (; in + 32 <= n && written + 30 <= trevMaxPayload; in += 32, written += 28)
        unpackStepAvx2 (septets + in, out + written);

    // One more step placed back so that it ends inside the septets and its
    // 30 bytes of output inside the largest payload; it starts on a group
    // boundary and its two spare bytes land past every byte written so far.
    if (in < n && written < trevMaxPayload && n >= 32)
    {
        const int groups = juce::jmin ((n - 32) / 8, (trevMaxPayload - 30) / 7);
        if (groups * 8 + 32 > in) // only when it reaches past what the loops did
        {
            in = groups * 8;
            written = groups * 7;
            unpackStepAvx2 (septets + in, out + written);
            in += 32;
            written += 28;
        }
    }
    return in;
}
#endif

constexpr int fieldBytes = 15;       // command, block, parameter, value, status, length
constexpr int minimumReplySize = 22; // a reply without payload may lack its F7
} // namespace

juce::uint32 trevCommandForModel (juce::uint32 command, juce::uint8 model) noexcept
{
    return isTrevCommandModel (model) ? command : 0;
}

juce::uint32 trevCommandForModel (const TrevPerModelCommand& command, juce::uint8 model) noexcept
{
    switch (model)
    {
        case 16: return command.model16;
        case 17: return command.model17;
        case 18: return command.model18;
        default: return 0;
    }
}

juce::uint32 trevValueFromFloat (float value) noexcept
{
    juce::uint32 bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

float trevFloatFromValue (juce::uint32 value) noexcept
{
    float f;
    std::memcpy (&f, &value, sizeof (f));
    return f;
}

int packSeptets (const juce::uint8* bytes, int n, juce::uint8* out) noexcept
{
    if (out == nullptr)
        return 0;
    if (bytes == nullptr || n <= 0)
    {
        out[0] = 0;
        return 1;
    }

    int in = 0, written = 0;
#if TQ5_SEPTETS_AVX2
    if (hasAvx2())
    {
        in = packSeptetsAvx2 (bytes, n, out);
        written = in / 7 * 8;
    }
#endif
    for (; in + 7 <= n; in += 7, written += 8)
    {
        // One wide read where an eighth byte exists; its bits are shifted out.
        const auto v = in + 8 <= n ? (juce::uint64) juce::ByteOrder::bigEndianInt64 (bytes + in) >> 8 : loadGroup (bytes + in);
        const auto w = spreadGroup (v);
        if constexpr (juce::ByteOrder::isBigEndian())
            storeSeptets (out + written, w, 8);
        else
            std::memcpy (out + written, &w, 8);
    }

    if (const int rest = n - in; rest > 0)
    {
        juce::uint64 v = 0; // the missing bytes read as zero bits
        for (int k = 0; k < rest; ++k)
            v |= (juce::uint64) bytes[in + k] << (48 - 8 * k);
        storeSeptets (out + written, spreadGroup (v), rest + 1);
        written += rest + 1;
    }
    return written;
}

int unpackSeptets (const juce::uint8* septets, int n, juce::uint8* out) noexcept
{
    if (septets == nullptr || out == nullptr || n <= 0)
        return 0;

    int in = 0, written = 0;
#if TQ5_SEPTETS_AVX2
    if (hasAvx2())
        in = unpackSeptetsAvx2 (septets, n, out, written);
#endif
    for (; in + 8 <= n && written + 7 <= trevMaxPayload; in += 8, written += 7)
        storeBytes (out + written, gatherGroup (septets + in, 8), 7);

    // A last, incomplete group of k septets carries k - 1 whole bytes; the
    // byte cap can also cut a whole group short.
    if (in < n && written < trevMaxPayload)
    {
        const int k = juce::jmin (n - in, 8);
        const int count = juce::jmin ((k * 7) / 8, trevMaxPayload - written);
        storeBytes (out + written, gatherGroup (septets + in, k), count);
        written += count;
    }
    return written;
}

int writeCommandMessage (juce::uint8* out, const TrevCommand& record, juce::uint8 model) noexcept
{
    if (record.length < 0 || record.length > trevMaxPayload)
        return 0;

    // The fields and the packed payload go straight into the frame's payload
    // area, then the frame is closed around them in place.
    juce::uint8* p = out + 6;
    writeSeptets (p + 0, record.command & 0x3FFF, 2);
    writeSeptets (p + 2, record.block & 0x3FFF, 2);
    writeSeptets (p + 4, record.parameter & 0x3FFF, 2);
    writeSeptets (p + 6, record.value, 5);
    writeSeptets (p + 11, record.status & 0x3FFF, 2);
    writeSeptets (p + 13, (juce::uint32) record.length, 2);
    int payloadLength = fieldBytes;
    if (record.length > 0)
        payloadLength += packSeptets (record.payload, record.length, p + fieldBytes);

    out[0] = 0xF0;
    out[1] = 0x00;
    out[2] = 0x01;
    out[3] = 0x74;
    out[4] = model;
    out[5] = OP_COMMAND;
    out[payloadLength + 6] = sysExChecksum (out, payloadLength + 6);
    out[payloadLength + 7] = 0xF7;
    return payloadLength + 8;
}

bool parseCommandMessage (const juce::uint8* data, int size, TrevCommand* record) noexcept
{
    if (data == nullptr || record == nullptr)
        return false;

    record->status = 1;
    record->length = 0;

    if (size < minimumReplySize || data[0] != 0xF0 || data[5] != OP_COMMAND)
        return false;

    record->command = readSeptets (data, size, 6, 2);
    record->block = readSeptets (data, size, 8, 2);
    record->parameter = readSeptets (data, size, 10, 2);
    record->value = readSeptets (data, size, 12, 5);
    const auto status = readSeptets (data, size, 17, 2);
    const auto length = (int) readSeptets (data, size, 19, 2);

    if (length > trevMaxPayload)
        return false;

    const int septets = trevPackedLength (length);
    if (size < trevPayloadOffset + septets)
        return false;

    record->status = status;
    record->length = length;
    if (length == 0)
        return true;

    std::memset (record->payload, 0, sizeof (record->payload));
    unpackSeptets (data + trevPayloadOffset, septets, record->payload);
    return true;
}

bool parseCommandMessage (const juce::MidiMessage& message, TrevCommand& record) noexcept
{
    return parseCommandMessage (message.getRawData(), message.getRawDataSize(), &record);
}

bool peekCommandNumber (const juce::uint8* data, int size, juce::uint32& command) noexcept
{
    if (data == nullptr || size <= 8 || data[0] != 0xF0 || data[5] != OP_COMMAND)
        return false;
    command = readSeptets (data, size, 6, 2);
    return true;
}

bool peekCommandNumber (const juce::MidiMessage& message, juce::uint32& command) noexcept
{
    return peekCommandNumber (message.getRawData(), message.getRawDataSize(), command);
}
