#include "device/link/messages/SyxFileType.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceModels.h"
#include "device/link/framing/SysExFieldLayout.h"
#include "device/link/framing/SysExFileScanner.h"

#include <cstring>
#include <limits>

namespace
{
const char* const typeTexts[] = {
    "<unknown file type>",
    "Cab File",
    "Cab-Bank File",
    "Preset File",
    "Preset-Bank File",
    "System File",
    "Preset Bundle File",
    "Preset Bundle Bank File",
    "Firmware File",
    "NAM Model File",
    "NAM Model-Bank File",
    "Velkor File",
};

const juce::uint8* bytesOf (const juce::MemoryBlock& b) { return static_cast<const juce::uint8*> (b.getData()); }

/** Messages of each kind in a file. */
struct KindCounts
{
    int bundleHeaders = 0, presetHeaders = 0, presetEnds = 0, cabHeaders = 0, cabEnds = 0;
    int namHeaders = 0, namEnds = 0, dynamicCabs = 0, firmwareHeaders = 0, firmwareEnds = 0;
    int messages = 0;
    bool system = false;
};

KindCounts countKinds (const juce::MemoryBlock& image)
{
    KindCounts c;
    const int model = bytesOf (image)[4];
    SysExFileScanner scanner;
    // The scanner's selectors match the file's own convention: 0xFE any model, 0xFF any SysEx.
    scanner.init (image.getData(), image.getSize(), model);
    c.messages = scanner.getMessageCount();

    juce::MemoryBlock message;
    for (;;)
    {
        message.reset();
        if (! scanner.next (message))
            break;
        if (message.getSize() < 6)
            continue;
        const auto* m = bytesOf (message);
        switch (m[5])
        {
            case OP_BUNDLE_HEADER:       ++c.bundleHeaders; break;
            case OP_PRESET_HEADER:
            {
                ++c.presetHeaders;
                // The system bank of the older models travels as a preset of its own bank.
                const int bank = message.getSize() > 6 ? (m[6] & 0x7F) : 0;
                if ((model == 3 && bank == 3) || ((model == 6 || model == 7) && bank == 6))
                    c.system = true;
                break;
            }
            case OP_PRESET_END:          ++c.presetEnds; break;
            case OP_CAB_HEADER:
            case OP_BANKED_CAB_HEADER:   ++c.cabHeaders; break;
            case OP_CAB_END:
            case OP_BANKED_CAB_END:      ++c.cabEnds; break;
            case OP_NAM_HEADER:          ++c.namHeaders; break;
            case OP_NAM_END:             ++c.namEnds; break;
            case OP_DYNAMIC_CAB:         ++c.dynamicCabs; break;
            case OP_FIRMWARE_HEADER:     ++c.firmwareHeaders; break;
            case OP_FIRMWARE_END:        ++c.firmwareEnds; break;
            case OP_LEGACY_BACKUP_HEADER: c.system = true; break;
            default: break;
        }
    }
    return c;
}

/** The data messages a preset header announces: its value count over what
    one data message of the model holds, rounded up; -1 for a header too
    short to hold its fields before its checksum and F7. */
int announcedDataMessages (const juce::uint8* m, int length, juce::uint8 model)
{
    const auto* table = isNewFamilyModel (model) ? presetHeaderLayout : presetHeaderLayoutLegacy;
    const int countField = 2;
    if (length < layoutOffset (table, countField) + layoutSeptets (table, countField) + 2)
        return -1;
    // The whole field, not the 16 bits a parsed header keeps: a count above
    // them must not wrap round to a small one that the data happens to match.
    const auto count = (int) readLayoutField (m, length, table, countField);
    const int capacity = presetDataCapacity (model);
    return (count + capacity - 1) / capacity;
}
} // namespace

juce::String syxFileTypeText (int type)
{
    if (type < 0 || type >= (int) juce::numElementsInArray (typeTexts))
        type = SYX_UNKNOWN;
    return typeTexts[type];
}

SyxFileType classifySyxFile (const juce::MemoryBlock& image)
{
    if (image.getSize() < 6 || ! hasMakerHeader (bytesOf (image), (int) image.getSize()))
        return SYX_UNKNOWN;

    const auto c = countKinds (image);
    const bool noCabs = c.cabHeaders == 0 && c.cabEnds == 0;
    const bool noPresets = c.presetHeaders == 0 && c.presetEnds == 0;

    if (c.system)
        return SYX_SYSTEM;
    if (c.bundleHeaders > 1 && c.presetHeaders >= 1 && c.presetEnds > 0 && c.presetHeaders == c.presetEnds)
        return SYX_PRESET_BUNDLE_BANK;
    if (c.bundleHeaders == 1 && c.presetHeaders == 1 && c.presetEnds == 1)
        return SYX_PRESET_BUNDLE;
    if (c.presetHeaders == 1 && c.presetEnds == 1 && noCabs)
        return SYX_PRESET;
    if (c.presetHeaders == c.presetEnds && c.presetHeaders >= 2 && noCabs && c.bundleHeaders <= 1)
        return SYX_PRESET_BANK;
    if (noPresets)
    {
        if (c.cabHeaders == 1 && c.cabEnds == 1)
            return SYX_CAB;
        if (c.cabHeaders == c.cabEnds && c.cabHeaders >= 2)
            return SYX_CAB_BANK;
    }
    // A firmware file must hold nothing else: a NAM model among firmware messages
    // is a mixed file, and sending it as firmware would hand the unit foreign data.
    if (c.firmwareHeaders == 1 && c.firmwareEnds == 1 && c.presetHeaders == 0 && c.cabHeaders == 0
        && c.namHeaders == 0 && c.namEnds == 0)
        return SYX_FIRMWARE;
    if (c.namHeaders == 1 && c.namEnds == 1 && c.firmwareHeaders == 0 && c.presetHeaders == 0 && c.cabHeaders == 0)
        return SYX_NAM_MODEL;
    if (c.namHeaders == c.namEnds && c.namHeaders >= 2 && noPresets && noCabs)
        return SYX_NAM_MODEL_BANK;
    if (c.dynamicCabs > 0 && c.firmwareHeaders == 0 && c.presetHeaders == 0 && c.cabHeaders == 0
        && c.namHeaders == 0)
        return SYX_DYNAMIC_CAB;
    return SYX_UNKNOWN;
}

void describeSyxFile (const juce::MemoryBlock& image, juce::String& text)
{
    juce::String device;
    if (image.getSize() > 5 && hasMakerHeader (bytesOf (image), (int) image.getSize()))
        device = deviceModelName (bytesOf (image)[4]);
    if (device.isEmpty())
        device = "<unknown device>";
    text = "Device:        " + device + "\n" + "File Type:    " + syxFileTypeText (classifySyxFile (image));
}

//==============================================================================
bool splitBundleReplies (const TransactionReplies& transaction, BundleHeaderBytes& header,
                         juce::OwnedArray<juce::MemoryBlock>& dumps)
{
    if (transaction.getOpCode() != OP_BUNDLE_HEADER || ! transaction.isComplete())
        return false;

    juce::MemoryBlock* current = nullptr;
    for (const auto& reply : transaction.replies)
    {
        const auto* bytes = reply.getRawData();
        const int size = reply.getRawDataSize();
        if (size < 6 || bytes[0] != 0xF0)
            return false;
        switch (bytes[5])
        {
            case OP_BUNDLE_HEADER:
                readBundleHeader (reply, header);
                break;
            case OP_CAB_HEADER:
            {
                CabHeaderFields fields;
                if (! parseCabHeader (reply, fields))
                    return false;
                current = dumps.add (new juce::MemoryBlock (bytes, (size_t) size));
                break;
            }
            case OP_PRESET_HEADER:
                current = dumps.add (new juce::MemoryBlock (bytes, (size_t) size));
                break;
            case OP_PRESET_DATA:
            case OP_PRESET_END:
            case OP_CAB_DATA:
            case OP_CAB_END:
                if (current != nullptr)
                    current->append (bytes, (size_t) size);
                break;
            default:
                return false;
        }
    }
    return true;
}

bool decodeBundleFile (const juce::MemoryBlock& image, juce::uint8 model, juce::OwnedArray<juce::MemoryBlock>& dumps)
{
    dumps.clear();

    // Only a bundle is read as one: it begins with its bundle header, and
    // each bundle header brings one preset and at most four cabinets, so the
    // messages it may hold are bounded by its headers, not by what a file of
    // small frames would make of it.
    const auto type = classifySyxFile (image);
    if ((type != SYX_PRESET_BUNDLE && type != SYX_PRESET_BUNDLE_BANK) || bytesOf (image)[5] != OP_BUNDLE_HEADER)
        return false;
    const auto counts = countKinds (image);
    const int presetMessages = juce::jmax (66, presetDumpMessageCountForModel (model));
    const int cabMessages = isTrevCommandModel (model) ? 10 : 66;
    if ((juce::int64) counts.messages > (juce::int64) counts.bundleHeaders * (1 + presetMessages + 4 * cabMessages))
        return false;

    juce::OwnedArray<juce::MemoryBlock> pieces;
    splitSysExMessages (image, 0xFF, model, pieces);

    TransactionReplies transaction;
    BundleHeaderBytes header;
    bool ok = buildBundleHeaderRequest (&transaction.request, model);
    if (ok)
    {
        transaction.expectedReplies = pieces.size();
        transaction.replies.reserve ((size_t) pieces.size());
        for (const auto* piece : pieces)
            transaction.replies.emplace_back (piece->getData(), (int) piece->getSize());
        pieces.clear();
        ok = splitBundleReplies (transaction, header, dumps);
    }
    // A bundle always carries its preset.
    ok = ok && ! dumps.isEmpty() && dumps.getFirst()->getSize() > 5 && bytesOf (*dumps.getFirst())[5] == OP_PRESET_HEADER;
    if (! ok)
        dumps.clear();
    return ok;
}

//==============================================================================
PresetRunFault cutPresetRuns (const juce::MemoryBlock& image, juce::uint8 model,
                              juce::OwnedArray<juce::MemoryBlock>& dumps)
{
    dumps.clear();
    const auto* d = bytesOf (image);
    const int size = (int) juce::jmin (image.getSize(), (size_t) std::numeric_limits<int>::max());
    const juce::uint8 header[] = { 0xF0, 0x00, 0x01, 0x74, model };

    auto fail = [&dumps] (PresetRunFault fault) { dumps.clear(); return fault; };
    juce::MemoryBlock* run = nullptr;
    bool seenHeader = false;
    int dataExpected = 0, dataSeen = 0;
    for (int i = 0; i < size;)
    {
        if (d[i] != 0xF0)
        {
            // Between a preset's header and its end every byte belongs to a
            // message: a stray one is a message whose F0 was damaged, and the
            // rest of the run must not go to the unit without it.
            if (run != nullptr)
                return fail (PresetRunFault::damaged);
            ++i;
            continue;
        }
        // A message ends at the first byte of 0x80 or above after its F0:
        // anything but F7 there is no system-exclusive message.
        int end = i + 1;
        while (end < size && d[end] < 0x80)
            ++end;
        if (end >= size || d[end] != 0xF7)
            return fail (PresetRunFault::damaged);
        const int length = end + 1 - i;
        const auto* m = d + i;
        if (! checksumMatches (m, length))
            return fail (PresetRunFault::damaged);
        i = end + 1;

        const bool ours = length >= 8 && std::memcmp (m, header, sizeof (header)) == 0;
        const int opcode = ours ? m[5] : -1;
        if (opcode == OP_PRESET_HEADER)
        {
            if (run != nullptr)
                return fail (PresetRunFault::noPreset);
            // A run whose data messages do not number what its header says
            // lost or gained a message whole: the unit would refuse the image.
            dataExpected = announcedDataMessages (m, length, model);
            if (dataExpected < 0)
                return fail (PresetRunFault::damaged);
            dataSeen = 0;
            seenHeader = true;
            run = dumps.add (new juce::MemoryBlock (m, (size_t) length));
            continue;
        }
        if (! seenHeader)
            continue; // not sent: only the runs go to the unit
        if (run == nullptr || (opcode != OP_PRESET_DATA && opcode != OP_PRESET_END))
            return fail (PresetRunFault::foreign);
        run->append (m, (size_t) length);
        if (opcode == OP_PRESET_DATA)
            ++dataSeen;
        else if (dataSeen != dataExpected)
            return fail (PresetRunFault::damaged);
        else
            run = nullptr;
    }
    if (! seenHeader || run != nullptr)
        return fail (PresetRunFault::noPreset);
    return PresetRunFault::none;
}
