/*
 * Writes and reads a scale's texts and unit identity as a small XML document. Both writers share
 * one document builder, and the three readers, over a file, bytes or a string, narrow to one
 * parser result that readDocument checks and unpacks. The module holds no changing state; results
 * go out through reference arguments beside a juce::Result whose message is ready to show. Numbers
 * on the way in pass through leadingInteger, which the importer also applies to the texts
 * themselves.
 */
#include "editor/scale/GlobalScaleFile.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

#include <cstring>
#include <limits>

namespace globalscale
{
const char* const extension = ".glblscale";

namespace
{
const char* const unableToCreate = "Unable to create file.";
const char* const unableToOpen = "Unable to open file.";
const char* const badVersion = "Bad file version.";

// A scale file is a dozen lines; anything far larger is not one.
constexpr juce::int64 largestFile = 1 << 20;

// A null root, from a failed parse, becomes the open error here, so the callers pass their parser
// result on untested.
juce::Result readDocument (const juce::XmlElement* root, juce::StringArray& texts, GlobalScaleIdentity& identity)
{
    if (root == nullptr)
        return juce::Result::fail (unableToOpen);

    // The numbers come from a file: they are read saturating rather than
    // through an int parse that may overflow.
    auto number = [root] (const char* name) { return leadingInteger (root->getStringAttribute (name)); };
    // Only the low 16 bits count in the test below: 1 and 65537 both pass, while a missing
    // attribute reads as 0 and fails.
    const int version = number ("version");
    identity.deviceId = (juce::uint8) number ("deviceId");
    identity.deviceMajor = (juce::uint32) number ("deviceMajor");
    identity.deviceMinor = (juce::uint32) number ("deviceMinor");

    // The version is a 16-bit field of the format.
    if ((juce::uint16) version != 1)
        return juce::Result::fail (badVersion);

    // Cleared only once the version has passed, so a refused document leaves the caller's texts as
    // they were.
    texts.clearQuick();
    for (auto* child : root->getChildWithTagNameIterator ("param"))
        texts.add (child->getStringAttribute ("value"));
    return juce::Result::ok();
}
} // namespace

namespace
{
std::unique_ptr<juce::XmlElement> makeDocument (const juce::StringArray& texts, const GlobalScaleIdentity& identity)
{
    auto root = std::make_unique<juce::XmlElement> ("Global-Scale");
    root->setAttribute ("version", 1);
    root->setAttribute ("deviceId", (int) identity.deviceId);
    // The cast keeps all 32 bits: 4294967295 is written as -1, and the reader's cast back to
    // juce::uint32 restores it.
    root->setAttribute ("deviceMajor", (int) identity.deviceMajor);
    root->setAttribute ("deviceMinor", (int) identity.deviceMinor);
    for (const auto& text : texts)
        root->createNewChildElement ("param")->setAttribute ("value", text);
    return root;
}
} // namespace

juce::Result writeFile (const juce::File& file, const juce::StringArray& texts, const GlobalScaleIdentity& identity)
{
    if (file == juce::File() || file.isDirectory())
        return juce::Result::fail (unableToCreate);
    return makeDocument (texts, identity)->writeTo (file, juce::XmlElement::TextFormat()) ? juce::Result::ok()
                                                                                          : juce::Result::fail (unableToCreate);
}

juce::String writeText (const juce::StringArray& texts, const GlobalScaleIdentity& identity)
{
    return makeDocument (texts, identity)->toString (juce::XmlElement::TextFormat());
}

juce::Result readFile (const juce::File& file, juce::StringArray& texts, GlobalScaleIdentity& identity)
{
    juce::MemoryBlock bytes;
    if (! platform::readRegularFile (file, (size_t) largestFile, bytes))
        return juce::Result::fail (unableToOpen);
    return readData (bytes.getData(), bytes.getSize(), texts, identity);
}

juce::Result readData (const void* data, size_t size, juce::StringArray& texts, GlobalScaleIdentity& identity)
{
    const auto root = GuardedXml::parse (data, size, (size_t) largestFile);
    return readDocument (root.get(), texts, identity);
}

juce::Result readText (const juce::String& text, juce::StringArray& texts, GlobalScaleIdentity& identity)
{
    const auto root = GuardedXml::parse (text, (size_t) largestFile);
    return readDocument (root.get(), texts, identity);
}

int leadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (! p.isEmpty() && p.isWhitespace())
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    // The guard tests n before each step, so n ends below 21474836480 and fits a long long;
    // further digits are skipped, and the final limit brings it into int range.
    long long n = 0;
    while (! p.isEmpty() && p.isDigit())
    {
        // Keep within the 32-bit range however long the digit run is.
        if (n <= (long long) std::numeric_limits<int>::max())
            n = n * 10 + (*p - '0');
        ++p;
    }
    // Negating before the limit lets -2147483648 through exactly, while -99999999999 ends at that
    // same minimum.
    if (negative)
        n = -n;
    return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(), (long long) std::numeric_limits<int>::max(), n);
}

juce::String defaultBaseName (int scaleIndex)
{
    return juce::String::formatted ("global-scale-%02d", scaleIndex + 1);
}

juce::File withExtension (const juce::File& chosen)
{
    // Another ending is kept: scale.txt becomes scale.txt.glblscale.
    if (chosen.getFileName().endsWithIgnoreCase (extension))
        return chosen;
    return chosen.getSiblingFile (chosen.getFileName() + extension);
}
} // namespace globalscale
