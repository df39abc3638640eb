#include "device/link/framing/LinkUtilities.h"

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <cmath>
#include <limits>

namespace
{
// Words that display case keeps exactly as written.
const char* const abbreviations[] = {
    "AA", "AB", "AC", "ACB", "ACE", "ADSR", "AES", "AFS", "AQ", "AT", "PZ", "BAT", "BB", "BBD", "BE", "BF", "BG",
    "BS", "BQ", "CA", "CC", "CCV", "CE", "CJ", "CS", "CV", "dB", "dBu", "dBV", "DC", "DSL", "EC", "ECC", "EF",
    "EL", "EJ", "EV", "EQ", "VYX", "FB", "KP", "FF", "FET", "FO", "PN", "FRFR", "FT", "FW", "FX", "GB", "HBE",
    "HRM", "HV", "II", "IIC", "III", "IV", "JFET", "JJ", "ZT", "JP", "JS", "JVM", "KSM", "KT", "LB", "LED", "LD",
    "LFO", "LV", "MA", "MC", "ML", "NR", "OD", "ODS", "OH", "PAB", "PC", "pF", "PI", "PR", "PVH", "RCA", "RCB",
    "RI", "RMS", "RNR", "RV", "RW", "SDD", "SE", "SF", "SLP", "SM", "SPDIF", "SS", "SSB", "SV", "TAF", "TB", "TV",
    "TX", "UK", "UR", "US", "USA", "USB", "VCA", "VI", "VII", "VIII", "IX", "XTC",
};

bool isAbbreviation (const juce::String& run)
{
    for (auto* word : abbreviations)
        if (run == word)
            return true;
    return false;
}

bool isDigitRun (const juce::String& run)
{
    return run.isNotEmpty() && run.containsOnly ("0123456789");
}

enum class CharClass { letter, digit, space, punctuation };

CharClass classOf (juce::juce_wchar c)
{
    if (c >= '0' && c <= '9')
        return CharClass::digit;
    if (juce::CharacterFunctions::isLetter (c))
        return CharClass::letter;
    if (juce::CharacterFunctions::isWhitespace (c))
        return CharClass::space;
    return CharClass::punctuation;
}

juce::String displayRun (const juce::String& run, const juce::String& previous, const juce::String& next)
{
    if (isAbbreviation (run))
        return run;
    if (run == "W" && next == "/")
        return "w";
    if (run.equalsIgnoreCase ("S") && previous == "'")
        return "s";
    if (run.equalsIgnoreCase ("X") && isDigitRun (previous) && isDigitRun (next))
        return "x";
    if (isDigitRun (previous))
        for (auto* suffix : { "ST", "ND", "RD", "TH", "US" })
            if (run.equalsIgnoreCase (suffix))
                return run.toLowerCase();
    if (run == "DB")
        return "dB";
    if (run == "0" && previous.equalsIgnoreCase ("stere"))
        return "o";
    if (run.equalsIgnoreCase ("eigth"))
        return "Eighth";
    if (run.equalsIgnoreCase ("densiq"))
        return "Densiq";
    if (run.equalsIgnoreCase ("ztpre"))
        return "ZTPre";

    juce::String result;
    bool first = true;
    for (auto p = run.getCharPointer(); ! p.isEmpty(); ++p)
    {
        auto c = *p;
        if (juce::CharacterFunctions::isLetter (c))
        {
            c = first ? juce::CharacterFunctions::toUpperCase (c) : juce::CharacterFunctions::toLowerCase (c);
            first = false;
        }
        result += c;
    }
    return result;
}
} // namespace

juce::String lookupIdText (const IdTextEntry* table, int id)
{
    if (table == nullptr || id == -1)
        return {};
    for (auto* row = table; row->id != -1; ++row)
        if (row->id == id)
            return row->text != nullptr ? juce::String (row->text) : juce::String();
    return {};
}

bool toFixedName32 (const juce::String& text, juce::uint8* out)
{
    if (out == nullptr)
        return false;

    std::fill (out, out + 32, (juce::uint8) ' ');
    int i = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty() && i < 32; ++p, ++i)
        out[i] = (juce::uint8) (((juce::uint32) *p) & 0x7F);
    return true;
}

void buildNumberedList (int first, int count, const juce::String& prefix, const juce::String& suffix, juce::StringArray& out)
{
    if (count < 1)
        return;

    // Counted with integers: a floating-point log10 may round 1,000 down to 2.99...
    int digits = 1;
    for (int rest = count; rest >= 10; rest /= 10)
        ++digits;
    for (int i = 0; i < count; ++i)
        out.add (prefix + juce::String (first + i).paddedLeft ('0', digits) + suffix);
}

bool isValidNumberText (const juce::String& text, bool allowSign, bool allowDecimalPoint)
{
    if (text.isEmpty())
        return false;

    bool seenPoint = false, seenDigit = false;
    int index = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p, ++index)
    {
        const auto c = *p;
        if (c >= '0' && c <= '9')
        {
            seenDigit = true;
            continue;
        }
        if ((c == '+' || c == '-') && index == 0 && allowSign)
            continue;
        if (c == '.' && allowDecimalPoint && ! seenPoint)
        {
            seenPoint = true;
            continue;
        }
        return false;
    }
    // A sign or a point alone reads as 0, and a run of digits too long for a
    // float as infinity: neither is a number anyone typed.
    const auto value = text.getDoubleValue();
    return seenDigit && std::isfinite (value) && std::abs (value) <= (double) std::numeric_limits<float>::max();
}

juce::String saveDataToFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    const auto folder = file.getParentDirectory();
    juce::String folderError;
    if (! platform::Folders::ensureFolder (folder, &folderError))
        return folderError;

    // Written beside the target and renamed over it, so the old file survives
    // a failed write instead of being deleted first.
    if (! platform::AtomicFile::writeData (file, bytes))
        return "Could not write the file " + file.getFullPathName();
    return {};
}

void splitByCharClass (const juce::String& text, juce::StringArray& out)
{
    juce::String run;
    CharClass runClass = CharClass::letter;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        const auto cls = classOf (c);
        if (run.isNotEmpty() && cls != runClass)
        {
            out.add (run);
            run.clear();
        }
        run += c;
        runClass = cls;
    }
    if (run.isNotEmpty())
        out.add (run);
}

void toDisplayCase (juce::String& text)
{
    juce::StringArray runs;
    splitByCharClass (text, runs);

    juce::String result, previous;
    for (int i = 0; i < runs.size(); ++i)
    {
        const auto next = i + 1 < runs.size() ? runs[i + 1] : juce::String();
        previous = displayRun (runs[i], previous, next);
        result += previous;
    }
    text = result;
}
