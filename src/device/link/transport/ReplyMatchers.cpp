/*
 * Decides whether a received SysEx message answers a given request, and how many replies that
 * request should then wait for. For the newer family, readTrevReply checks and parses a message
 * once into a TrevReply; answers compares it with a request and changes nothing, and applyTo
 * writes the expected count to the transaction. applyTo has to run before the reply is stored,
 * because the end of an open-ended transfer is counted as the replies so far plus one.
 * matchLegacyReply does the same work in one pass for the older models, and also passes some
 * messages to the status object whether or not they are replies. In both paths -2 means that the
 * count is left alone.
 */
#include "device/link/transport/ReplyMatchers.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/DeviceModels.h"
#include "device/link/framing/SysExFieldLayout.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"

namespace
{
constexpr juce::uint8 opNamHeaderRequest44 = 0x44;   // the cab-family request without a name of its own

// Rounds up, for n of zero or more and d above zero: 256 items at 256 each give 511 / 256 = 1, and
// 257 give 512 / 256 = 2. repliesFor clamps the count first, so n is never negative here.
int ceilDiv (juce::int64 n, juce::int64 d) { return (int) ((n + d - 1) / d); }

/** A whole frame, F0 to F7, whose checksum byte matches. */
bool hasValidChecksum (const juce::uint8* data, int size) noexcept
{
    // The size test comes first because the last byte is read at size - 1.
    return size >= 3 && data[0] == 0xF0 && data[size - 1] == 0xF7 && checksumMatches (data, size);
}

/** The older models send 0x0D, 0x0E and 0x10 also without a checksum. A
    0x0D long enough to hold its three fields and a checksum carries one, and
    it is checked; the forms of 0x0E and 0x10 are not known to carry one. */
bool legacyChecksumOptional (juce::uint8 opcode, int size) noexcept
{
    constexpr int legacy0DWithChecksum = sysExFrameOverhead + 3;
    // Only a 0x0D too short for its fields and a checksum is exempt; from this length on, a wrong
    // checksum gets it dropped by matchLegacyReply.
    if (opcode == OP_LEGACY_0D)
        return size < legacy0DWithChecksum;
    return opcode == 0x0E || opcode == 0x10;
}

// Joins two seven-bit bytes, the low one first: 0x05 then 0x02 gives 5 + 2 * 128 = 261. The caller
// must have checked that offset + 1 lies inside the message.
juce::uint32 read14 (const juce::uint8* data, int offset) noexcept
{
    return (juce::uint32) (data[offset] & 0x7F) | ((juce::uint32) (data[offset + 1] & 0x7F) << 7);
}

// The kind of exchange a reply opcode belongs to. TrevReply carries it as a plain int, and answers
// casts it back; none marks an opcode that readTrevReply refuses.
enum class TrevFamily { none, single, preset, cab, bankedCab, capture, block, backup, nam };

// What an opcode alone says about a reply. With both flags false it is either a data message of a
// transfer or, in the single family, a reply that stands by itself.
struct TrevRule
{
    TrevFamily family = TrevFamily::none;
    bool isHeader = false;
    bool isEnd = false;
};

// The one table from reply opcode to family and role. A new transfer needs its opcodes here, its
// requests in trevFamilyAnswers, and its size in limitsOf and announcedReplies unless it is
// open-ended.
TrevRule trevRuleFor (juce::uint8 r)
{
    switch (r)
    {
        case OP_COMMAND: case OP_SEQUENCE_LEAD: case OP_QUERY_VERSION: case OP_QUERY_SYS_INFO: case OP_RESPONSE:
            return { TrevFamily::single };
        case OP_PRESET_HEADER:       return { TrevFamily::preset, true };
        case OP_PRESET_DATA:         return { TrevFamily::preset };
        case OP_PRESET_END:          return { TrevFamily::preset, false, true };
        case OP_CAB_HEADER:          return { TrevFamily::cab, true };
        case OP_CAB_DATA:            return { TrevFamily::cab };
        case OP_CAB_END:             return { TrevFamily::cab, false, true };
        case OP_BANKED_CAB_HEADER:   return { TrevFamily::bankedCab, true };
        case OP_BANKED_CAB_DATA:     return { TrevFamily::bankedCab };
        case OP_BANKED_CAB_END:      return { TrevFamily::bankedCab, false, true };
        case OP_CAPTURE_HEADER:      return { TrevFamily::capture, true };
        case OP_CAPTURE_DATA:        return { TrevFamily::capture };
        case OP_CAPTURE_END:         return { TrevFamily::capture, false, true };
        case OP_BLOCK_HEADER:        return { TrevFamily::block, true };
        case OP_BLOCK_DATA:          return { TrevFamily::block };
        case OP_BLOCK_END:           return { TrevFamily::block, false, true };
        case OP_BACKUP_HEADER:       return { TrevFamily::backup, true };
        case OP_BACKUP_DATA:         return { TrevFamily::backup };
        case OP_BACKUP_END:          return { TrevFamily::backup, false, true };
        case OP_NAM_HEADER:          return { TrevFamily::nam, true };
        case OP_NAM_DATA:            return { TrevFamily::nam };
        case OP_NAM_END:             return { TrevFamily::nam, false, true };
        default:                     return {};
    }
}

/** Does reply opcode r (of the given family) answer request opcode q? */
bool trevFamilyAnswers (TrevFamily family, juce::uint8 r, juce::uint8 q)
{
    switch (family)
    {
        // A command is answered only by a command, and the other single opcodes by their own echo.
        // OP_RESPONSE passes for every request at this point; TrevReply::answers then compares the
        // opcode it names.
        case TrevFamily::single:    return r == OP_COMMAND ? q == OP_COMMAND : (r == OP_RESPONSE || q == r);
        case TrevFamily::preset:    return q == OP_REQUEST_PRESET;
        // One request may be answered by more than one family: OP_REQUEST_CAPTURE accepts cab,
        // banked cab and capture messages, so the reply's family cannot be derived from the
        // request.
        case TrevFamily::cab:       return q == OP_REQUEST_CAB || q == OP_REQUEST_CAPTURE || q == opNamHeaderRequest44;
        case TrevFamily::bankedCab: return q == OP_REQUEST_CAB_BY_BANK || q == OP_REQUEST_CAPTURE;
        case TrevFamily::capture:   return q == OP_REQUEST_CAPTURE;
        case TrevFamily::block:     return q == OP_REQUEST_BLOCK;
        case TrevFamily::backup:    return q == OP_REQUEST_BACKUP;
        case TrevFamily::nam:       return q == OP_REQUEST_NAM;
        case TrevFamily::none:      break;
    }
    return false;
}

/** How far one transfer of a family can go: the items its header can
    announce and the items one data message carries. A header that announces
    more than this is answered as if it announced the most the family carries,
    so a peer's count never sets a wait the transfer itself cannot fill. */
struct FamilyLimits
{
    juce::uint32 largestItemCount;
    juce::uint32 itemsPerMessage;
};

FamilyLimits limitsOf (TrevFamily family) noexcept
{
    switch (family)
    {
        // At the largest count this is 64 data messages, so repliesFor never returns more than 66
        // for a preset.
        case TrevFamily::preset:    return { 0xFFFF, 1024 };     // the header record keeps 16 bits of the count
        case TrevFamily::cab:       return { 0x3FFF, 256 };      // two septets of words
        case TrevFamily::bankedCab: return { 0x1FFFFF, 256 };    // three septets of words
        case TrevFamily::capture:   return { 0x1FFFFF, 256 };    // three septets of words
        case TrevFamily::block:     return { 0xFFFF, 256 };      // the header record keeps 16 bits of the count
        case TrevFamily::backup:    return { 0x1FFFFF, 1024 };   // three septets of bytes
        case TrevFamily::nam: case TrevFamily::single: case TrevFamily::none: break;
    }
    // The divisor is 1, not 0, so that repliesFor can divide for a family without limits.
    return { 0, 1 };
}

/** Header, the data messages for count items (no more than the family
    carries), and the end. */
int repliesFor (TrevFamily family, juce::int64 count)
{
    const auto limits = limitsOf (family);
    // A preset of 2000 items gives (2000 + 1023) / 1024 = 2 data messages, 4 replies in all. A
    // count of zero still gives 2, the header and the end. The sum is done in 64 bits, so the
    // rounding cannot overflow.
    return ceilDiv (juce::jlimit<juce::int64> (0, (juce::int64) limits.largestItemCount, count), (juce::int64) limits.itemsPerMessage) + 2;
}

/** The reply count a header announces; -2 when it cannot be read (the count
    then stays as it is). */
int announcedReplies (TrevFamily family, const juce::MidiMessage& header)
{
    switch (family)
    {
        case TrevFamily::preset:
        {
            // The parse serves only as the test that the header is readable; the count is taken
            // from the raw message, so that one above 16 bits reaches the clamp in repliesFor
            // whole.
            PresetHeaderFields fields;
            if (! parsePresetHeader (header, fields))
                return -2;
            // The count is three septets wide; the record keeps only 16 bits of it.
            return repliesFor (family, readLayoutField (header.getRawData(), header.getRawDataSize(), presetHeaderLayout, 2));
        }
        case TrevFamily::cab:
        {
            CabHeaderFields fields;
            return parseCabHeader (header, fields) ? repliesFor (family, fields.wordCount) : -2;
        }
        case TrevFamily::bankedCab:
        {
            // The count sits in bytes 9 to 11. A header too short to hold them is treated as
            // announcing no data, which sets the count to 2 instead of leaving it as it was.
            if (header.getRawDataSize() < 12)
                return 2;
            return repliesFor (family, readSeptets (header, 9, 3));
        }
        case TrevFamily::capture:
        {
            CaptureHeaderFields fields;
            return parseCaptureHeader (header, fields) ? repliesFor (family, fields.wordCount) : -2;
        }
        case TrevFamily::block:
        {
            BlockHeaderFields fields;
            return parseBlockHeader (header, fields) ? repliesFor (family, fields.valueCount) : -2;
        }
        case TrevFamily::backup:
        {
            juce::uint32 length = 0;
            return readBackupHeader (header, length) ? repliesFor (family, length) : -2;
        }
        case TrevFamily::nam:
            // The header gives no count for this family. Unlike -2, the -1 is written to the
            // transaction by applyTo and stands until the end message replaces it with a real
            // number.
            return -1;
        case TrevFamily::single:
        case TrevFamily::none:
            break;
    }
    return -2;
}

// Returns 0 for a request too short to have an opcode at byte 5 or not starting with F0.
juce::uint8 requestOpcode (const juce::MidiMessage& request)
{
    const auto* bytes = request.getRawData();
    return request.getRawDataSize() >= 6 && bytes[0] == 0xF0 ? bytes[5] : (juce::uint8) 0;
}
} // namespace

// Chooses how strictly TrevReply::answers compares a command reply. A command listed here must
// match in block and parameter too, so listing one whose reply does not echo them would get its
// replies refused. For an unlisted command the number alone decides, and replies about different
// blocks are not told apart.
bool commandReplyEchoesBlockAndParameter (juce::uint32 command) noexcept
{
    switch (command)
    {
        case TREV_SET_PARAM_VALUE: case TREV_SET_PARAM_10: case TREV_SET_PARAM_11: case TREV_SET_PARAM_12:
        case TREV_SET_PARAM_13: case TREV_SET_PARAM_14: case TREV_SET_PARAM_16: case TREV_SET_PARAM_NORMALISED:
        case TREV_GET_PARAM_FLOAT: case TREV_GET_PARAM_TEXT: case TREV_GET_PARAM_VALUE: case TREV_GET_PARAM_STRINGS:
        case TREV_GET_BLOCK_STRING: case TREV_GET_GRAPH_VALUE: case TREV_GET_GRAPH_DATA:
        case TREV_GET_MODIFIER: case TREV_SET_MODIFIER:
            return true;
        default:
            return false;
    }
}

// Returns 0 for a message outside any transfer, 1 for a header, 2 for an end and 3 for data.
// readTrevReply casts the result to TrevReplyRole, so the two numberings must stay in step. Only
// the size and the opcode are looked at, not the checksum.
int trevReplyRole (const juce::MidiMessage& reply) noexcept
{
    if (reply.getRawDataSize() < 6)
        return 0;
    const auto rule = trevRuleFor (reply.getRawData()[5]);
    if (rule.family == TrevFamily::none || rule.family == TrevFamily::single)
        return 0;
    return rule.isHeader ? 1 : rule.isEnd ? 2 : 3;
}

// Looks at the maker header and the model byte only. Neither the opcode nor the checksum is
// tested, so true does not mean that readTrevReply will accept the message.
bool isTrevFamilyMessage (const juce::MidiMessage& message) noexcept
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    return size >= 6 && hasMakerHeader (data, size) && isNewFamilyModel (data[4]);
}

// Parses without knowing the request, so one result can be tested against several. A message that
// is short, damaged or of unknown opcode comes back before valid is set, and answers then refuses
// it.
TrevReply readTrevReply (const juce::MidiMessage& message)
{
    TrevReply reply;
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (size < 6 || ! hasValidChecksum (data, size))
        return reply;

    const auto rule = trevRuleFor (data[5]);
    if (rule.family == TrevFamily::none)
        return reply;

    reply.valid = true;
    reply.opcode = data[5];
    reply.size = size;
    reply.family = (int) rule.family;
    reply.role = (TrevReplyRole) trevReplyRole (message);
    if (rule.isHeader)
        reply.announcedReplies = announcedReplies (rule.family, message);
    // Set only for the family whose header announces -1; the other transfers already have their
    // count from the header.
    reply.endsOpenTransfer = rule.isEnd && rule.family == TrevFamily::nam;
    // The fields below are filled in by size alone, whatever the opcode. Byte 6 is read both as
    // the low half of the command number and as the answered opcode; answers uses the one that
    // fits the opcode.
    if (size > 8)
        reply.command = read14 (data, 6);
    if (size >= 12)
    {
        reply.block = read14 (data, 8);
        reply.parameter = read14 (data, 10);
    }
    if (size >= 8)
        reply.answeredOpcode = data[6];
    return reply;
}

bool TrevReply::answers (const juce::MidiMessage& request) const
{
    const auto q = requestOpcode (request);
    if (! valid || ! trevFamilyAnswers ((TrevFamily) family, opcode, q))
        return false;
    // This is where a response is tied to its request, since the family test lets it through for
    // all of them.
    if (opcode == OP_RESPONSE)
        return answeredOpcode == q;
    // Transfer messages match on opcode alone: two requests of the same kind for different items
    // cannot be told apart here.
    if (opcode != OP_COMMAND)
        return true;

    // The command rule: same command number and, for the commands that echo
    // them, the same block and parameter.
    const auto* r = request.getRawData();
    const int rs = request.getRawDataSize();
    if (rs <= 8 || size <= 8 || read14 (r, 6) != command)
        return false;
    if (! commandReplyEchoesBlockAndParameter (command))
        return true;
    // A listed command whose request or reply is too short to hold block and parameter is refused,
    // not matched on the number alone.
    if (rs < 12 || size < 12)
        return false;
    return read14 (r, 8) == block && read14 (r, 10) == parameter;
}

void TrevReply::applyTo (SysExTransaction& transaction) const
{
    // A header's -1 passes this test as well and marks the transfer as open-ended. When the end
    // message arrives after a header and five data messages, six replies are stored and the
    // expected count becomes 7, which the end message itself then fills.
    if (announcedReplies != -2)
        transaction.setExpectedReplies (announcedReplies);
    else if (endsOpenTransfer)
        // An open-ended transfer: its end message is the last reply, however many came.
        transaction.setExpectedReplies ((int) transaction.getNumReplies() + 1);
}

bool trevReplyAnswersRequest (const juce::MidiMessage& request, const juce::MidiMessage& reply)
{
    return readTrevReply (reply).answers (request);
}

// The count is touched only after the reply has been accepted, so a message that belongs elsewhere
// leaves the transaction unchanged.
bool matchTrevReply (const juce::MidiMessage& message, SysExTransaction* transaction)
{
    if (transaction == nullptr)
        return false;
    const auto reply = readTrevReply (message);
    if (! reply.answers (transaction->request))
        return false;
    reply.applyTo (*transaction);
    return true;
}

// Returns true only when the message answers the transaction, but may record a status on the way
// even if it returns false. A null transaction is allowed: nothing can match, yet unasked status
// messages are still recorded.
bool matchLegacyReply (VYXAudioDeviceManager& legacyStatus, SysExTransaction* transaction, const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (size < 6 || data[0] != 0xF0)
        return false;

    const auto r = data[5];
    if (! legacyChecksumOptional (r, size) && ! hasValidChecksum (data, size))
        return false;

    // With no transaction q is 0, which equals none of the literal reply opcodes below.
    const juce::uint8 q = transaction != nullptr ? transaction->getOpCode() : (juce::uint8) 0;
    const auto note = [&] { legacyStatus.recordStatus (r, data, size); };

    bool isReply = false;
    int expected = -2;   // -2: leave the count as it is

    switch (r)
    {
        case 0x01: case 0x08: case 0x0F: case 0x11: case 0x12: case 0x13: case 0x15: case 0x16: case 0x17:
        case 0x18: case 0x1A: case 0x1C: case 0x20: case 0x28: case 0x2A: case 0x2F: case 0x30: case 0x31:
        case 0x35: case 0x36: case 0x3A: case 0x44: case 0x45: case 0x47: case 0x48:
            isReply = q == r;
            break;

        // These are a reply when they were asked for and a status otherwise, never both.
        case 0x0E: case OP_LEGACY_14:
            isReply = q == r;
            if (! isReply)
                note();
            break;

        // Recorded in either case, so the status stays current even when a requester also takes
        // the message as its reply.
        case OP_LEGACY_23: case OP_LEGACY_38: case OP_LEGACY_39:
            isReply = q == r;
            note();
            break;

        // Status only: these never count as a reply, not even to a request with the same opcode.
        case OP_LEGACY_0D: case 0x10: case 0x21:
            note();
            break;

        case 0x02: isReply = q == 0x02 || q == 0x2E; break;
        case 0x07: isReply = q == 0x07 || q == 0x3B; break;
        case 0x29: isReply = q == 0x29 || q == 0x0E; break;
        case 0x2C: isReply = q == 0x2B || q == 0x2C; break;

        // The count comes from the message itself: a status count of 8 sets 10 expected replies.
        // The 0x33 messages that answer the same requests leave that number alone.
        case OP_LEGACY_32:
        {
            isReply = q == 0x01 || q == 0x12 || q == 0x2B;
            Legacy32Status status;
            if (isReply && readLegacy32 (message, status))
                expected = status.count + 2;
            break;
        }
        case 0x33: isReply = q == 0x01 || q == 0x12 || q == 0x2B; break;

        case OP_BUNDLE_HEADER:
        {
            isReply = q == OP_BUNDLE_HEADER;
            BundleHeaderBytes header;
            if (isReply && readBundleHeader (message, header))
            {
                // k is the number of bits set among the lowest four of the first header value,
                // each adding s replies. A value of 0x05 has two set, which adds 20 for a model
                // with s = 10 and 132 for one with 66, on top of the preset dump's own count plus
                // one.
                int k = 0;
                for (int bit = 0; bit < 4; ++bit)
                    k += (header.values[0] >> bit) & 1;
                // Counted for the unit that sends the bundle: the model byte of its header.
                const auto model = data[4];
                const int s = isTrevCommandModel (model) ? 10 : 66;
                expected = presetDumpMessageCountForModel (model) + 1 + k * s;
            }
            break;
        }

        // Counted in steps of 64, not by the newer family's limits: a length of 640 gives 10 + 2 =
        // 12 replies.
        case OP_LEGACY_BACKUP_HEADER:
        {
            isReply = q == OP_REQUEST_BACKUP;
            juce::uint32 length = 0;
            if (isReply && readBackupHeader (message, length))
                expected = (int) (length / 64) + 2;
            break;
        }
        case OP_LEGACY_BACKUP_DATA: case OP_LEGACY_BACKUP_END: isReply = q == OP_REQUEST_BACKUP; break;

        case OP_RESPONSE:
            // The null test is needed because q is 0 without a transaction, and byte 6 could be 0
            // too.
            isReply = transaction != nullptr && size >= 8 && data[6] == q;
            // A response to a block request stands in for the whole transfer, so the count drops
            // to 1 and nothing further is awaited.
            if (isReply && q == OP_REQUEST_BLOCK)
                expected = 1;
            // A response naming 0x42 that the current request did not ask for is kept as a status.
            if (size >= 8 && data[6] == 0x42 && q != 0x42)
                note();
            break;

        case OP_CAPTURE_HEADER: case OP_CAPTURE_DATA: case OP_CAPTURE_END: isReply = q == OP_REQUEST_CAPTURE; break;

        case OP_BLOCK_HEADER:
        {
            isReply = q == OP_REQUEST_BLOCK;
            BlockHeaderFields fields;
            if (isReply && parseBlockHeader (message, fields))
                expected = fields.valueCount / 64 + 3;
            break;
        }
        case OP_BLOCK_DATA: case OP_BLOCK_END: isReply = q == OP_REQUEST_BLOCK; break;

        // Also accepted while a bundle is being received. No count is set, so the total worked out
        // from the bundle header stands.
        case OP_PRESET_HEADER: case OP_PRESET_DATA: case OP_PRESET_END:
            isReply = q == OP_REQUEST_PRESET || q == OP_REQUEST_NAM || q == OP_BUNDLE_HEADER;
            break;
        case OP_CAB_HEADER: case OP_CAB_DATA: case OP_CAB_END:
            isReply = q == OP_REQUEST_CAB || q == OP_REQUEST_CAPTURE || q == opNamHeaderRequest44 || q == OP_BUNDLE_HEADER;
            break;

        default:
            break;
    }

    // Tested after the switch, so that the statuses above are recorded even when there is no
    // transaction or no match.
    if (! isReply || transaction == nullptr)
        return false;
    if (expected != -2)
        transaction->setExpectedReplies (expected);
    return true;
}
