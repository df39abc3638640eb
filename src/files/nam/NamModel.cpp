#include "files/nam/NamModel.h"
#include "platform/RegularFile.h"

namespace NamModel
{
void copyAsciiName (const juce::String& text, juce::uint8* field)
{
    std::memset (field, 0, (size_t) NamModelRecord::textSize);
    auto p = text.getCharPointer();
    for (int n = 0; n < NamModelRecord::textSize - 1 && ! p.isEmpty(); ++n)
    {
        const auto c = p.getAndAdvance();
        field[n] = (juce::uint8) (c >= 1 && c <= 127 ? c : '?');
    }
}

bool parseContentHash (const juce::String& text, juce::uint8* hash)
{
    const auto digits = text.fromLastOccurrenceOf (":", false, false);
    if (digits.length() != 64 || ! digits.containsOnly ("0123456789abcdefABCDEF"))
        return false;
    for (int i = 0; i < 32; ++i)
        hash[i] = (juce::uint8) digits.substring (2 * i, 2 * i + 2).getHexValue32();
    return true;
}

bool convertNamFile (const juce::File& file, int bank, juce::uint8 modelByte, juce::MemoryBlock& out, int* code)
{
    if (code != nullptr)
        *code = notAccepted;
    // Over-large files are refused before a byte is read; a missing or
    // unreadable one reads as nothing, which no parse accepts.
    juce::MemoryBlock text;
    if (! platform::readRegularFile (file, (size_t) maxNamFileSize, text))
        return false;

    auto model = std::make_unique<NamModelData>();
    if (! parseNamJson (static_cast<const char*> (text.getData()), text.getSize(), *model, code))
        return false;

    if (model->head.text (NamModelRecord::name)[0] == 0)
    {
        auto name = file.getFileName();
        if (name.lastIndexOfChar ('.') > 0)
            name = name.upToLastOccurrenceOf (".", false, false);
        copyAsciiName (name, model->head.text (NamModelRecord::name));
    }
    appendSysExStream (*model, bank, 0, modelByte, out);
    return true;
}
} // namespace NamModel

juce::String makeNotNamA2Message (const juce::File& file)
{
    return "\"" + file.getFileName() + "\" is not a NAM A2 model.\nOnly NAM A2 files are accepted.";
}
