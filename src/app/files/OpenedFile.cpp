/*
 * Sorts a file into one Destination and fills a Verdict with what was found on the way.
 * recogniseOpenedFile checks the path and size, reads the bytes and hands them to recogniseBytes,
 * which goes by the extension for scripts and bundles and by classifySyxFile for the rest.
 * Refusals in both end in refuse, so destination, message and dumps agree. Nothing is kept between
 * calls; the caller owns the Verdict and may reuse it.
 */
#include "app/files/OpenedFile.h"

#include "settings/LanguageFile.h"
#include "settings/LanguageTextId.h"
#include "device/link/messages/DeviceModels.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

namespace openedfile
{
namespace
{
// The result starts as the fallback, so a null language file yields the built-in English text.
juce::String text (const LanguageFile* language, LanguageTextId id, const char* fallback)
{
    juce::String result (fallback);
    if (language != nullptr)
        language->getText (id, result);
    return result;
}

juce::String unsupportedText (const LanguageFile* language)
{
    return text (language, LanguageTextId::PROMPT_MANAGER_WARN_IMPORT,
                 "Unable to import file.\nThe selected file format is not supported.");
}

// Clears the dumps because a cut that ends in a fault may already have stored some. The type and
// fileModel stay as they were, so the caller can still see what was recognised. An empty message
// is replaced by the general one, which keeps a refusal from being silent.
void refuse (Verdict& verdict, const juce::String& message, const LanguageFile* language)
{
    verdict.destination = Destination::refused;
    verdict.message = message.isNotEmpty() ? message : invalidFileText (language);
    verdict.dumps.clear();
}

constexpr juce::uint8 deviceHeader[] = { 0xF0, 0x00, 0x01, 0x74 };
} // namespace

juce::String extensionOf (const juce::File& file)
{
    // juce::File looks for the dot only in the last part of the path.
    return file.getFileExtension().toLowerCase();
}

juce::uint8 fileModelOf (const juce::MemoryBlock& image) noexcept
{
    // The size is tested first so that memcmp and the read of byte 4 stay inside the block. An
    // image beginning F0 00 01 74 10 with at least one more byte gives 16.
    if (image.getSize() < 6 || std::memcmp (image.getData(), deviceHeader, sizeof (deviceHeader)) != 0)
        return 0;
    return static_cast<const juce::uint8*> (image.getData())[4];
}

bool acceptsFileModel (int connected, int file) noexcept
{
    // Equal models pass before the table is consulted, so a model without a case takes its own
    // files only.
    if (connected == file)
        return true;

    // The table is not symmetric: a connected 6 takes a file of model 3, but a connected 3 has no
    // case and refuses a file of model 6. Models 16, 17 and 18 accept one another, as do 5 and 10.
    switch (connected)
    {
        case 5:  return file == 10;
        case 6:  return file == 3 || file == 7;
        case 7:  return file == 3 || file == 6;
        case 10: return file == 5;
        case 16: return file == 17 || file == 18;
        case 17: return file == 16 || file == 18;
        case 18: return file == 16 || file == 17;
        default: return false;
    }
}

bool checkParameterScript (const juce::MemoryBlock& content, juce::String& reason)
{
    // The bound is the script reader's: a larger file would be refused there.
    constexpr size_t largestScript = 1 << 20;
    GuardedXml::Refusal refusal = GuardedXml::Refusal::none;
    const auto root = GuardedXml::parse (content.getData(), content.getSize(), largestScript, &refusal);
    // A null root covers both malformed XML and content over the bound; refusal tells which one
    // the reason describes.
    if (root == nullptr)
    {
        reason = GuardedXml::describe (refusal);
        return false;
    }
    if (! root->hasTagName ("PARAM_IMPORT_SCRIPT"))
    {
        reason = "the root element is " + root->getTagName() + ", not PARAM_IMPORT_SCRIPT";
        return false;
    }
    reason.clear();
    return true;
}

juce::String wrongModelText (int fileModel, const LanguageFile* language)
{
    // The placeholder is replaced after the lookup, so a text from the language file gets the
    // model name as well.
    return text (language, LanguageTextId::PROMPT_FILE_IMPORT_WARN_WRONG_MODEL,
                 "Unable to import.\nThe selected file contains data for the <VYXMODEL> and is not compatible "
                 "with this firmware.")
        .replace ("<VYXMODEL>", deviceModelName (fileModel));
}

juce::String invalidFileText (const LanguageFile* language)
{
    return text (language, LanguageTextId::PROMPT_FILE_IMPORT_WARN_INVALID,
                 "Unable to import.\nThe selected file is not a valid preset file.");
}

// The extension must arrive in lower case, since the comparisons below are exact. The destination
// is not reset at the start, so each path must set it before returning. The file is used only to
// name it in refusal texts; its content is taken from bytes.
void recogniseBytes (const juce::String& extension, const juce::MemoryBlock& bytes, int connectedModel,
                     const LanguageFile* language, Verdict& verdict, const juce::File& file)
{
    verdict.dumps.clear();
    verdict.message.clear();
    verdict.type = SYX_UNKNOWN;
    verdict.fileModel = fileModelOf (bytes);

    if (extension == ".xml")
    {
        juce::String reason;
        if (checkParameterScript (bytes, reason))
            verdict.destination = Destination::parameterScript;
        else
            refuse (verdict, unsupportedText (language) + "\n(" + reason + ")", language);
        return;
    }

    if (extension == ".vyxbundle")
    {
        // The extension alone decides here: the bytes are not examined, and type stays
        // SYX_UNKNOWN.
        verdict.destination = Destination::presetBundle;
        return;
    }

    verdict.type = classifySyxFile (bytes);
    switch (verdict.type)
    {
        case SYX_PRESET:
        case SYX_PRESET_BANK:
            // The model is checked before the dumps are cut, so a file for another model gets the
            // text naming that model even if its messages are damaged too.
            if (! acceptsFileModel (connectedModel, verdict.fileModel))
                return refuse (verdict, wrongModelText (verdict.fileModel, language), language);
            // The dumps go straight into the verdict; they survive only when there is no fault,
            // because the other cases end in refuse.
            switch (cutPresetRuns (bytes, verdict.fileModel, verdict.dumps))
            {
                case PresetRunFault::none:
                    verdict.destination = Destination::presetDumps;
                    return;
                case PresetRunFault::foreign:
                    return refuse (verdict, invalidFileText (language) + "\nIt holds messages other than presets:\n"
                                                + file.getFullPathName(), language);
                case PresetRunFault::damaged:
                case PresetRunFault::noPreset:
                default:
                    return refuse (verdict, invalidFileText (language) + "\nA message in it is damaged:\n"
                                                + file.getFullPathName(), language);
            }

        case SYX_CAB:
        case SYX_CAB_BANK:
            return refuse (verdict,
                           text (language, LanguageTextId::PROMPT_FILE_IMPORT_WARN_CAB_IR,
                                 "Unable to import.\nThe selected file is a User Cab.\nPlease use Manage Cabs, found "
                                 "in the Tools menu of the main TQ5-Edit window."),
                           language);

        case SYX_SYSTEM:
            return refuse (verdict,
                           text (language, LanguageTextId::PROMPT_FILE_IMPORT_WARN_SYSTEM_BANK,
                                 "Unable to import.\nThe selected file is a System Bank.\nPlease use Vantrel-Bot to "
                                 "update the System Bank."),
                           language);

        case SYX_FIRMWARE:
        case SYX_DYNAMIC_CAB:
            // Firmware needs the exact model, unlike presets: a connected 16 takes presets of
            // model 17 but not its firmware.
            if (verdict.fileModel != connectedModel)
                return refuse (verdict, wrongModelText (verdict.fileModel, language), language);
            verdict.destination = Destination::firmwareTool;
            return;

        case SYX_UNKNOWN:
        case SYX_PRESET_BUNDLE:
        case SYX_PRESET_BUNDLE_BANK:
        case SYX_NAM_MODEL:
        case SYX_NAM_MODEL_BANK:
        // A kind without a case above is refused rather than passed on.
        default:
            return refuse (verdict, unsupportedText (language), language);
    }
}

void recogniseOpenedFile (const juce::File& file, int connectedModel, const LanguageFile* language, Verdict& verdict)
{
    // Reset here as well as in recogniseBytes, because the refusals below return before that call
    // and would otherwise leave the type and model of an earlier file in a reused verdict.
    verdict.dumps.clear();
    verdict.type = SYX_UNKNOWN;
    verdict.fileModel = 0;

    const auto missing = "Unable to locate file: " + file.getFullPathName();
    // A FIFO or a device would block the reader for ever: only a regular file is read.
    if (! platform::isRegularFile (file))
        return refuse (verdict, missing, language);

    // A file of exactly 67108864 bytes still passes; one byte more is refused, and the division
    // puts 64 in the text.
    if (file.getSize() > maxOpenedFileBytes)
        return refuse (verdict,
                       "Unable to import.\nThe selected file is larger than "
                           + juce::String (maxOpenedFileBytes / (1024 * 1024)) + " MB:\n" + file.getFullPathName(),
                       language);

    // Read no more than the bound even when the file grew after the check.
    juce::MemoryBlock bytes;
    // When the read fails, the size is asked for again to choose the text: a file now above the
    // bound is reported as too large, any other failure as a file that cannot be located.
    if (! platform::readRegularFile (file, (size_t) maxOpenedFileBytes, bytes))
        return refuse (verdict,
                       file.getSize() > maxOpenedFileBytes
                           ? "Unable to import.\nThe selected file is too large:\n" + file.getFullPathName()
                           : missing,
                       language);

    recogniseBytes (extensionOf (file), bytes, connectedModel, language, verdict, file);
}
} // namespace openedfile
