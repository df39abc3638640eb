// The IR capture: the unit measures a cabinet when asked (0x40 codes 1 and 2),
// reports itself busy on the status code (6) for a few polls, then hands out
// the last capture as raw data (5, or 8 for a Plenix capture) and as a cabinet
// dump (4 and 10), and stores it into a user cabinet slot (0x3F, then 3).
#include "sim/SimulatedUnit.h"

#include "sim/SimCaptureDump.h"
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <cmath>

namespace sim
{
using namespace unit;

namespace
{
/** The capture a measurement gives: a decaying impulse whose tail depends
    on the capture's number, so two captures differ. */
std::vector<float> measuredImpulse (int words, int captureNumber)
{
    std::vector<float> samples ((size_t) words, 0.0f);
    // The decay cycles through five lengths: capture 1 gets 40 samples, capture 4 gets 70 and
    // capture 5 starts again at 30.
    const float decay = 30.0f + 10.0f * (float) (captureNumber % 5);
    // The sign alternates from sample to sample, and everything past the first 4096 samples stays
    // 0.
    for (int i = 0; i < juce::jmin (words, 4096); ++i)
        samples[(size_t) i] = (i == 0 ? 0.95f : 0.6f * std::exp (-(float) i / decay)) * (i % 2 == 0 ? 1.0f : -1.0f);
    return samples;
}

/** A cabinet image of the capture: its name, the tag, then the samples. */
std::vector<juce::uint32> cabinetImageOfCapture (const std::vector<float>& samples, const juce::String& name, int words)
{
    std::vector<juce::uint32> image ((size_t) words, 0);
    juce::uint8 head[32];
    // The fill stops at 31 because the last of the 32 bytes is the tag; a longer name is cut to 31
    // characters, a shorter one keeps its blanks.
    std::fill (head, head + 31, (juce::uint8) ' ');
    for (int i = 0; i < juce::jmin (31, name.length()); ++i)
        head[i] = (juce::uint8) (name[i] & 0x7F);
    head[31] = 0x80;
    // Packs four bytes to a word, the first in the low byte, with shifts so that the host's byte
    // order plays no part. A name that is just "AB" gives 0x20204241 as its first word.
    for (int w = 0; w < 8; ++w)
        image[(size_t) w] = (juce::uint32) head[4 * w] | ((juce::uint32) head[4 * w + 1] << 8)
                            | ((juce::uint32) head[4 * w + 2] << 16) | ((juce::uint32) head[4 * w + 3] << 24);
    // The name and tag take the first 8 words, so at most words - 8 samples fit and the rest are
    // cut; a shorter capture leaves zeros at the end.
    for (int i = 8; i < words && (size_t) (i - 8) < samples.size(); ++i)
        image[(size_t) i] = unit::floatBits (samples[(size_t) (i - 8)]);
    return image;
}
} // namespace

// Returns false for an opcode that is neither of the two capture opcodes, leaving entry and frames
// alone. Otherwise it writes the note, appends the reply frames and returns true, also when it
// refuses. isDump is set just for the replies that carry data.
bool SimulatedUnit::answerCapture (const juce::uint8* data, int size, juce::uint8 opcode, SimRequestLogEntry& entry,
                                   std::vector<juce::MemoryBlock>& frames, bool& isDump)
{
    if (opcode == OP_CAPTURE_STORE)
    {
        const int target = (int) wire::getSeptets (data, size, 6, 2);
        // The bank sits above the low ten bits: a target of 2053 is bank 2, slot 5.
        const int bank = target >> 10, slot = target & 0x3ff;
        // The size covers the 8 bytes before the name, its 31 characters and 2 bytes after it, so
        // the name loop below stays inside the frame.
        if (size < 8 + 31 + 2 || capture.samples.empty() || bank != 2 || slot >= (int) cabinetNames[2].size())
        {
            entry.refused = true;
            entry.note = capture.samples.empty() ? "no capture to store" : "capture store outside the user bank";
            frames.push_back (responseFrame (opcode, RESULT_INVALID_CAB_NUMBER));
            return true;
        }
        juce::String name;
        for (int i = 0; i < 31; ++i)
            name += juce::String::charToString ((juce::juce_wchar) (data[8 + i] & 0x7F));
        name = name.trimEnd();
        cabinetNames[2][(size_t) slot] = name;
        // The image goes under the same slot as the name, numbered as the target is on the wire,
        // so the two have to be written together.
        cabinetImages[2 * 1024 + slot] = cabinetImageOfCapture (capture.samples, name, defaultCabinetWords);
        capture.stored = true;
        entry.note = "capture stored to U:" + juce::String (slot + 1).paddedLeft ('0', 4) + " as " + name.quoted();
        frames.push_back (responseFrame (opcode, RESULT_SUCCESS));
        return true;
    }
    if (opcode != OP_REQUEST_CAPTURE)
        return false;

    // A frame of 7 bytes or fewer has no room for a code ahead of its closing byte; -1 then
    // reaches the default case and is refused.
    const int code = size > 7 ? data[6] : -1;
    const bool plenix = valueOf (ID_GLOBAL, 0, 37) == 2.0f;
    switch (code)
    {
        case 1:
        case 2:
            // The test sweep makes the unit busy too, but leaves the last capture as it was.
            capture.busyPolls = capture.busyLength;
            if (code == 2)
            {
                ++capture.count;
                // The setting is kept as it stood at the measurement, along with samples of the
                // matching length; changing it later does not alter this capture.
                capture.plenix = plenix;
                capture.samples = measuredImpulse (plenix ? 65536 : 8192, capture.count);
                capture.stored = false;
            }
            entry.note = code == 1 ? "test sweep" : "capture " + juce::String (capture.count);
            frames.push_back (responseFrame (opcode, RESULT_SUCCESS));
            return true;

        case 6:
        {
            // The status is taken before the count goes down, so a count of 2 answers 1, 1 and
            // then 0. It is the polls that end the busy time, not a clock.
            const int status = capture.busyPolls > 0 ? 1 : 0;
            if (capture.busyPolls > 0)
                --capture.busyPolls;
            entry.note = "capture status " + juce::String (status);
            frames.push_back (responseFrame (opcode, status));
            return true;
        }

        case 5:
        case 8:
        {
            // Before the first capture the unit hands out silence of the asked size.
            const int words = code == 8 ? 65536 : 8192;
            // A capture of the other length counts as none: code 8 after an 8192-word capture
            // gives 65536 words of silence.
            const auto samples = (int) capture.samples.size() == words ? capture.samples : std::vector<float> ((size_t) words, 0.0f);
            isDump = true;
            for (auto& f : wire::captureDump (unitModel, words, scrambleCaptureWords (samples)))
                frames.push_back (std::move (f));
            entry.note = "capture data, " + juce::String (words) + " words";
            return true;
        }

        case 4:
        case 10:
            isDump = true;
            // With no capture taken yet, the image holds the name and the tag followed by zeros.
            for (auto& f : wire::cabDump (unitModel, scratchpadFirstCab,
                                          cabinetImageOfCapture (capture.samples, "Capture", defaultCabinetWords)))
                frames.push_back (std::move (f));
            entry.note = "last capture as a cabinet dump";
            return true;

        case 3:
            // The reply is the same in both cases and the note alone tells them apart. A new
            // capture clears the flag until it is stored in turn.
            entry.note = capture.stored ? "capture store confirmed" : "capture store confirmed, nothing stored";
            frames.push_back (responseFrame (opcode, RESULT_SUCCESS));
            return true;

        default:
            entry.refused = true;
            entry.note = "unknown capture request " + juce::String (code);
            frames.push_back (responseFrame (opcode, RESULT_MESSAGE_NOT_RECOGNIZED));
            return true;
    }
}
} // namespace sim
