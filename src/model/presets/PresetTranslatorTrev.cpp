/*
 * Translates a preset image of one model into the layout of a sibling model, builds empty images
 * and reads summary values out of an image. For targets 16 to 18, translatePreset copies and
 * checks the source, decodes it to a stream, has buildTargetGrid settle which blocks stay,
 * converts the parameter sections that are still wanted and seals the new image. The grid has to
 * come first, since the set of placed blocks decides which sections are carried over. Translation
 * reads the held image but does not write to it, and blocks lost on the way are named in the log.
 */
#include "model/presets/PresetTranslatorTrev.h"

#include "device/link/messages/DeviceModels.h"
#include "model/presets/BlockParamTranslation.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/RegularFile.h"
#include "platform/GuardedXml.h"

#include <algorithm>

namespace
{
const char* const notCompatible = ": not compatible with device.";
const char* const exceedsSpace = ": effect exceeds parameter space.";
const char* const noFreeCell = ": no free cell in the grid.";

// Applied when an earlier log is read back, not to the lines added afterwards.
constexpr juce::int64 maxLogBytesKept = 1 << 20;

bool isTrevKind (int kind) { return kind == 16 || kind == 17 || kind == 18 || kind == 20 || kind == 21; }

// Blocks placed in the grid that spend the target's parameter space.
bool isEffectBlock (int blockId) { return (blockId >= 46 && blockId <= 198) || (blockId >= 202 && blockId <= 211); }

const ModelVocabulary* vocabularyOf (int model) { return ModelVocabulary::forModel (model); }

// The lowest shunt id no cell made so far uses; 0 when all are taken.
juce::uint16 lowestFreeShunt (const EffectIdSet& made)
{
    // A negative result would turn into a large id in 16 bits (-1 into 65,535), so it is clamped
    // to 0, the id of an empty cell.
    return (juce::uint16) juce::jmax (0, made.nextFreeShuntId());
}

juce::String nameOfImage (const juce::uint8* image)
{
    int length = 0;
    while (length < PresetImageField::nameBytes && image[PresetImageField::name + length] != 0)
        ++length;
    const auto* text = reinterpret_cast<const char*> (image + PresetImageField::name);
    if (GuardedXml::isStrictUtf8 (text, (size_t) length))
        return juce::String (juce::CharPointer_UTF8 (text), (size_t) length).trim();
    juce::String name;   // not UTF-8: one character per byte
    // Each byte gives the character of the same code, so 0xE9 becomes é.
    for (int i = 0; i < length; ++i)
        name += juce::String::charToString ((juce::juce_wchar) image[PresetImageField::name + i]);
    return name.trim();
}
} // namespace

//==============================================================================
PresetTranslatorTrev::PresetTranslatorTrev (const juce::File& folder) : logFolder (folder) {}
PresetTranslatorTrev::~PresetTranslatorTrev() = default;

int PresetTranslatorTrev::channelCountOf (int model, int blockId)
{
    const auto* v = vocabularyOf (model);
    return v != nullptr ? v->channelCountOfType (v->effectTypeOfBlock (blockId)) : 0;
}

int PresetTranslatorTrev::parameterCountOf (int model, int blockId)
{
    const auto* v = vocabularyOf (model);
    return v != nullptr ? v->parameterCountOfBlock (blockId) : 0;
}

bool PresetTranslatorTrev::isBlockAvailableOnModel (int model, int blockId)
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::isBlockAvailableOnModel (model, blockId);
}

bool PresetTranslatorTrev::isShuntId (int model, int blockId)
{
    return isTrevCommandModel (model) && ::isShuntId (blockId);
}

// Adds channels times parameters for 32 modifiers and for the three blocks named below, plus a
// constant of the model's own. buildTargetGrid starts its count of used words from this sum.
int PresetTranslatorTrev::fixedPartOf (int model)
{
    const auto* v = vocabularyOf (model);
    const auto* layout = trevModelLayout (model);
    if (v == nullptr || layout == nullptr)
        return 0;
    auto words = [v] (int type)
    {
        const auto* info = v->typeInfo (type);
        return info != nullptr ? info->channels * info->parameterCount : 0;
    };
    return 32 * words (EFFECT_TYPE_MODIFIER) + layout->fixedPartConstant + channelCountOf (model, ID_CONTROL) * parameterCountOf (model, ID_CONTROL)
         + channelCountOf (model, ID_PRESET_KP) * parameterCountOf (model, ID_PRESET_KP)
         + channelCountOf (model, ID_PERFORMANCE) * parameterCountOf (model, ID_PERFORMANCE);
}

// A block with 4 channels of 50 parameters costs 200 words plus the section header. A block whose
// type has no row still costs the header.
int PresetTranslatorTrev::blockCostOn (int model, int blockId)
{
    return channelCountOf (model, blockId) * parameterCountOf (model, blockId) + presetSectionHeaderWords;
}

void PresetTranslatorTrev::writeLog (const juce::String& text)
{
    if (! logOpened)
    {
        // Set before the attempt, so a folder that cannot be made is tried once and later lines
        // are dropped.
        logOpened = true;
        const auto file = getLogFile();
        logUsable = logFolder != juce::File() && platform::Folders::ensureFolder (logFolder);
        juce::MemoryBlock kept;
        // When the read fails, logText stays empty and the write below replaces the old file.
        if (logUsable && platform::readRegularFile (file, (size_t) maxLogBytesKept, kept))
            logText = juce::String::createStringFromData (kept.getData(), (int) kept.getSize());
    }
    if (! logUsable)
        return;
    logText << text << juce::newLine;
    platform::AtomicFile::writeText (getLogFile(), logText);
}

void PresetTranslatorTrev::logRemoval (int blockId, const char* reason)
{
    juce::String name;
    // Names come from model 16's table whatever the source model is; an id missing there gives a
    // line with an empty name.
    if (const auto* v16 = vocabularyOf (16))
        v16->blockDisplayName (blockId, name);
    writeLog ("- Removing " + name + reason);
}

//==============================================================================
bool PresetTranslatorTrev::translate (int targetKind)
{
    if (isTrevCommandModel (targetKind))
        return translatePreset (imageKind, targetKind);
    if (targetKind == 20 || targetKind == 21)
    {
        // The image is handed over byte for byte under its own kind: a model 20 image requested
        // for 21 comes out tagged 20.
        if (imageKind == 20 || imageKind == 21)
        {
            setOutput (image, imageKind);
            return true;
        }
        setError (4, 4);
        return false;
    }
    return PresetTranslator::translate (targetKind);
}

bool PresetTranslatorTrev::makeEmptyImage (int kind)
{
    if (const auto* layout = trevModelLayout (kind))
    {
        // The new image is not sealed, and an output from an earlier translation stays in place.
        image.setSize ((size_t) layout->imageBytes);
        image.fillWith (0xFF);
        imageKind = kind;
        return true;
    }
    return PresetTranslator::makeEmptyImage (kind);
}

bool PresetTranslatorTrev::analyseImage (juce::Array<juce::int32>& out)
{
    // Must come before the layout is fetched, because the layout is then used without a null test.
    if (! isTrevKind (imageKind))
        return false;

    const auto* layout = trevModelLayout (imageKind);
    if (image.getSize() < (size_t) layout->imageBytes)
        return true;

    // A copy of exactly the model's size: the held image stays as it is.
    const std::vector<juce::uint8> copy (static_cast<const juce::uint8*> (image.getData()),
                                         static_cast<const juce::uint8*> (image.getData()) + layout->imageBytes);
    std::vector<juce::uint8> stream;
    if (! isPresetImageCheckValid (copy.data(), copy.size())
        || ! decodePresetImageStream (copy.data(), copy.size(), imageKind, stream))
        return true;

    if (imageKind <= 18)
    {
        const size_t gridEnd = (size_t) presetStreamHeadBytes + (size_t) layout->gridCells * 4;
        // Either the whole grid is reported or nothing, so a caller does not get a partial list.
        if (stream.size() < gridEnd)
            return true;
        for (int i = 0; i < layout->gridCells; ++i)
        {
            const auto id = readImageWord (stream.data(), presetStreamHeadBytes + 4 * i);
            const auto data = readImageWord (stream.data(), presetStreamHeadBytes + 4 * i + 2);
            // For example, id 0x003A with data word 0x0012 gives 0x00120039 + 1, that is
            // 0x0012003A.
            out.add ((juce::int32) ((juce::uint32) id | ((juce::uint32) data << 16)));
        }
        return true;
    }

    // Models 20 and 21: sections from word 162 on, each words 5 x 6 + 7 long.
    const size_t words = stream.size() / 2;
    auto word = [&stream] (size_t w) { return readImageWord (stream.data(), (int) (w * 2)); };
    size_t at = 162;
    // Seven words must remain, because the two counts are read at offsets 5 and 6 of the section.
    while (at + 7 <= words)
    {
        const auto id = word (at);
        if (id == 0)
            break;
        // With counts 2 and 10 the section is 27 words long, so a section at 162 is followed by
        // one at 189. The 7 header words keep the walk moving forward even when a count is 0.
        const size_t length = (size_t) word (at + 5) * word (at + 6) + 7;
        if (id == 206)
        {
            // Words 22 to 25 of the section go into the low halves and words 0 to 3 of the stream
            // into the high halves; a section cut short adds nothing.
            if (at + 26 <= words)
                for (size_t i = 0; i < 4; ++i)
                    out.add ((juce::int32) ((juce::uint32) word (at + 22 + i) | ((juce::uint32) word (i) << 16)));
            break;
        }
        at += length;
    }
    return true;
}

//==============================================================================
void PresetTranslatorTrev::buildTargetGrid (int source, int target, const PresetStream& in,
                                            std::vector<PresetGridCell>& cells)
{
    // The target must have a layout, as tl is used straight away; translatePreset tests this
    // before calling.
    const auto* sl = trevModelLayout (source);
    const auto* tl = trevModelLayout (target);
    // The capacity is in bytes and the costs are in 16-bit words, hence the half.
    const int space = tl->streamCapacity / 2;
    int used = fixedPartOf (target);

    cells.assign ((size_t) tl->gridCells, {});
    EffectIdSet made;   // the target cells made so far, in order

    // Other pairs are not held to the space count here; they meet the capacity limit later,
    // section by section, in translatePreset.
    const bool testSpace = target == 17 || (target == 18 && source == 16);
    // Decides one cell in place; returns the cell the target gets.
    auto place = [&] (PresetGridCell cell) -> PresetGridCell
    {
        const int id = cell.blockId;
        if (id == 0)
            return cell;
        // Shunts are numbered anew in the order they are placed, and only their data word carries
        // over.
        if (::isShuntId (id))
            return { lowestFreeShunt (made), cell.data };
        // A block refused here or for lack of space is replaced by a shunt with the same data
        // word, so its cell stays occupied unless the shunt ids have run out.
        if (! isBlockAvailableOnModel (target, id))
        {
            logRemoval (id, notCompatible);
            return { lowestFreeShunt (made), cell.data };
        }
        if (testSpace && isEffectBlock (id))
        {
            const int cost = blockCostOn (target, id);
            // Reaching the limit exactly is refused too: with 1,000 words of space and 900 used, a
            // cost of 99 fits and 100 does not.
            if (used + cost >= space)
            {
                logRemoval (id, exceedsSpace);
                return { lowestFreeShunt (made), cell.data };
            }
            used += cost;
        }
        return cell;
    };

    if (sl == nullptr || source > 18)
        return;   // sources 20 and 21: the target grid stays empty

    // Works in two passes. Cells inside the target's area keep their column and row and are
    // charged first; blocks outside it are then moved into empty cells with whatever space is
    // left.
    if (target == 17 && (source == 16 || source == 18))
    {
        std::vector<PresetGridCell> outside;
        for (int col = 0; col < sl->gridColumns; ++col)
            for (int row = 0; row < sl->gridRows; ++row)
            {
                const auto& cell = in.grid[(size_t) (col * sl->gridRows + row)];
                if (col < tl->gridColumns && row < tl->gridRows)
                {
                    const auto placed = place (cell);
                    // Cells are stored column by column, so the index changes with the row count.
                    // If the source had 6 rows and the target 4, column 2, row 1 would move from
                    // index 13 to index 9.
                    cells[(size_t) (col * tl->gridRows + row)] = placed;
                    // Recorded at once, because the next shunt takes the lowest id not in made;
                    // otherwise two shunts could get the same id.
                    made.add ((juce::int16) placed.blockId, (juce::int16) placed.data);
                }
                else
                {
                    outside.push_back (cell);
                }
            }

        for (const auto& cell : outside)
        {
            const int id = cell.blockId;
            if (id == 0 || ::isShuntId (id))
                continue;   // shunts outside the area are dropped
            if (! isBlockAvailableOnModel (target, id))
            {
                logRemoval (id, notCompatible);
                continue;
            }
            // Blocks that are not effect blocks cost nothing, but they too are refused once the
            // space is used up.
            const int cost = isEffectBlock (id) ? blockCostOn (target, id) : 0;
            if (used + cost >= space)
            {
                logRemoval (id, exceedsSpace);
                continue;
            }
            // Takes the first empty cell in column order. The data word is set to 0, since the old
            // one belonged to another position.
            auto free = std::find_if (cells.begin(), cells.end(), [] (const PresetGridCell& c) { return c.blockId == 0; });
            if (free == cells.end())
            {
                logRemoval (id, noFreeCell);
                continue;
            }
            *free = { cell.blockId, 0 };
            // Charged only after a cell was found, so a block dropped for want of a cell does not
            // use up space.
            used += cost;
        }
        return;
    }

    if ((target == 16 && source == 18) || (target == 18 && source == 16))
    {
        // Copying by plain index keeps each cell's column and row only while both grids have the
        // same number of rows.
        for (int i = 0; i < tl->gridCells && i < (int) in.grid.size(); ++i)
        {
            cells[(size_t) i] = place (in.grid[(size_t) i]);
            made.add ((juce::int16) cells[(size_t) i].blockId, (juce::int16) cells[(size_t) i].data);
        }
        return;
    }

    if ((target == 16 || target == 18) && source == 17)
    {
        // The target grid must have at least as many columns and rows as the source, since the
        // index is not tested. Cells beyond the source's area stay empty.
        for (int col = 0; col < sl->gridColumns; ++col)
            for (int row = 0; row < sl->gridRows; ++row)
            {
                const auto placed = place (in.grid[(size_t) (col * sl->gridRows + row)]);
                cells[(size_t) (col * tl->gridRows + row)] = placed;
                made.add ((juce::int16) placed.blockId, (juce::int16) placed.data);
            }
    }
}

bool PresetTranslatorTrev::translatePreset (int source, int target)
{
    // Cleared first, so a failed translation leaves an empty output and not the result of an
    // earlier one.
    output.reset();
    outputKind = 0;
    sourceVersion = sourceSeed = sourceCheck = 0;
    targetVersion = 0;
    clearError();

    // The image is passed on as it is here, without the size and check tests below.
    if (source == target)
    {
        setOutput (image, target);
        return true;
    }

    const auto* sl = trevModelLayout (source);
    const auto* tl = trevModelLayout (target);
    if (sl == nullptr || tl == nullptr || target > 18)
    {
        setError (4, 4);
        return false;
    }

    // Work on a copy of exactly the source's size: the held image is never changed.
    if (image.getSize() < (size_t) sl->imageBytes)
        return false;
    std::vector<juce::uint8> src (static_cast<const juce::uint8*> (image.getData()),
                                  static_cast<const juce::uint8*> (image.getData()) + sl->imageBytes);
    if (! isPresetImageCheckValid (src.data(), src.size()))
        return false;

    sourceVersion = readImageWord (src.data(), PresetImageField::dataVersion);
    sourceSeed = readImageWord (src.data(), PresetImageField::marker);
    sourceCheck = readImageWord (src.data(), PresetImageField::check);
    // Parameter layouts depend on the data version as well as the model, so both versions go into
    // every mapping call below.
    targetVersion = targetDataVersion (target, source, sourceVersion);

    writeLog ("Translating " + deviceModelName (source) + " preset: " + nameOfImage (src.data()));

    std::vector<juce::uint8> streamBytes;
    PresetStream in;
    if (! decodePresetImageStream (src.data(), src.size(), source, streamBytes)
        || ! readPresetStream (streamBytes.data(), streamBytes.size(), source, in))
    {
        setError (3, 4);
        return false;
    }

    PresetStream out;
    out.head = in.head;
    std::copy (std::begin (in.bytes), std::end (in.bytes), std::begin (out.bytes));
    buildTargetGrid (source, target, in, out.grid);

    // Built from the finished grid, so a block that was replaced by a shunt is missing here and
    // its section is skipped below.
    EffectIdSet targetBlocks;
    for (const auto& cell : out.grid)
        targetBlocks.add ((juce::int16) cell.blockId, (juce::int16) cell.data);

    const size_t capacity = (size_t) tl->streamCapacity;
    // Counted in bytes: each grid cell takes two 16-bit words.
    size_t length = (size_t) presetStreamHeadBytes + out.grid.size() * 4 + 2;   // with the final 0 word

    for (const auto& section : in.sections)
    {
        const int id = section.blockId();
        // Sections below ID_INPUT1 are kept without a test, three blocks need only exist on the
        // target, and the rest must have a cell in the new grid.
        const bool keep = id < ID_INPUT1
                       || ((id == ID_FOOTCONTROLLER || id == ID_PRESET_KP || id == ID_PERFORMANCE)
                               ? isBlockAvailableOnModel (target, id)
                               : targetBlocks.contains ((juce::int16) id));
        if (! keep)
            continue;

        const int type = translationTypeOfBlock (id);
        const int p = section.wordsPerChannel;
        // The highest parameter index after mapping, so the target needs f + 1 words per channel.
        // When f is -1 the section has no parameters and the loop below does not run.
        const int f = maxMappedIndex (target, source, targetVersion, sourceVersion, type, p);

        // Checked before anything is allocated: the counts come from the stream.
        const size_t paramWords = (size_t) section.channels * (size_t) (f + 1);
        const size_t sectionBytes = ((size_t) presetSectionHeaderWords + paramWords) * 2;
        // Skips just this section, so a smaller one further on may still fit.
        if (length + sectionBytes > capacity)
        {
            logRemoval (id, exceedsSpace);
            continue;
        }

        PresetBlockSection translated;
        std::copy (std::begin (section.header), std::end (section.header), std::begin (translated.header));
        translated.wordsPerChannel = f + 1;
        translated.channels = section.channels;
        translated.params.assign (paramWords, 0);

        // Each channel is a slice of its own: with p = 50 and f = 41, channel 2 is read from word
        // 100 and written from word 84. Words that get no value keep the 0 they were filled with.
        for (int ch = 0; ch < section.channels && f >= 0; ++ch)
            translateBlockParams (target, source, targetVersion, sourceVersion, id, p,
                                  section.params.data() + (size_t) ch * (size_t) p,
                                  translated.params.data() + (size_t) ch * (size_t) (f + 1), f + 1, &targetBlocks);

        length += sectionBytes;
        out.sections.push_back (std::move (translated));
    }

    std::vector<juce::uint8> outBytes;
    juce::MemoryBlock result ((size_t) tl->imageBytes, true);
    auto* dst = static_cast<juce::uint8*> (result.getData());
    if (! writePresetStream (out, capacity, outBytes) || ! encodePresetImageStream (dst, result.getSize(), outBytes))
    {
        setError (7, 4);
        return false;
    }

    writeImageWord (dst, PresetImageField::dataVersion, targetVersion);
    writeImageWord (dst, PresetImageField::marker, sourceSeed);
    // Copied as raw bytes, not through nameOfImage, so padding and encoding stay as they were.
    std::copy (src.begin() + PresetImageField::name, src.begin() + PresetImageField::name + PresetImageField::nameBytes,
               dst + PresetImageField::name);
    // Sealing must be the last write: the check word is tested when an image is read, so a later
    // change could make it fail.
    writeImageWord (dst, PresetImageField::check, 0);
    sealPresetImage (dst, result.getSize());

    setOutput (result, target);
    return true;
}
