/*
 * Turns layout document bytes, from a folder, an archive or memory, into XML trees whose header
 * has been checked. The readCheckedConfigXml overloads collect bytes and pass them on even when
 * empty, so that a missing document and a malformed one meet in checkParsedLayoutDocument. That
 * function raises the alert and returns null, or gives the root back to the caller, who then owns
 * it. parseLayoutDocument stops before that step, which lets parsing run apart from the alert. The
 * readers share one limit of 16 MiB.
 */
#include "model/layouts/LayoutDocuments.h"

#include "model/layouts/EffectLayoutManager.h"
#include "platform/AlertService.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

#include <cstring>

const char* const layoutDocumentNames[3] = { "__block_layout.xml", "__amp_layout.xml", "__amp_layout_v08p00.xml" };

namespace
{
// Layout documents are a few hundred kilobytes; anything far larger is not one.
constexpr juce::int64 maxDocumentBytes = 16 * 1024 * 1024;

struct SupportedLayoutModel
{
    int model;
    int firmwareMajor;
};

// The models whose layouts the documents may describe, with the layout major
// version each requires.
constexpr SupportedLayoutModel supportedLayoutModels[] = { { 17, 1 } };

void refuse (const juce::String& entryName, const juce::String& reason)
{
    platform::AlertService::get().showAlert (platform::AlertService::Icon::warning,
                                             "There was an error while trying to load the effect layouts: "
                                                 + entryName + ": " + reason);
}
} // namespace

// Checks run from the root inwards and the first failure is reported. A document with no Device
// child passes on its root attributes alone; one unsupported Device among several refuses the
// whole document.
juce::String configXmlRefusal (const juce::XmlElement& root)
{
    if (root.getStringAttribute ("name") != "TQ5-Edit")
        return "Invalid application name.";
    if (! root.hasAttribute ("version") || root.getStringAttribute ("version").getIntValue() != 1)
        return "Invalid application version.";

    for (auto* device : root.getChildWithTagNameIterator ("Device"))
    {
        // A missing model reads as 0, which no row has, so it is refused.
        const auto model = device->getIntAttribute ("model", 0);
        const SupportedLayoutModel* row = nullptr;
        for (const auto& r : supportedLayoutModels)
            if (r.model == model)
                row = &r;
        if (row == nullptr)
            return "Invalid firmware model.";
        // Only the requirement's beta bit is cleared, so a document naming a
        // beta major number (0x41) is refused.
        if (device->getIntAttribute ("majorVersion", 0) != (row->firmwareMajor & ~0x40))
            return "Invalid firmware version.";
        (void) device->getIntAttribute ("minorVersion", 0); // read, never compared
    }
    return {};
}

bool layoutDocumentText (const void* data, size_t size, juce::String& text)
{
    text.clear();
    // Having no bytes counts as a valid empty text, not as a failure.
    if (data == nullptr || size == 0)
        return true;
    auto* start = static_cast<const char*> (data);
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (start))
    {
        start += 3;
        size -= 3;
    }
    // JUCE's own validity test lets a lead byte without its continuation
    // bytes through, and its string functions then read past the end: the
    // bytes must be strict UTF-8 before a string is made of them.
    if (size > (size_t) maxDocumentBytes || ! GuardedXml::isStrictUtf8 (start, size))
        return false;
    text = juce::String::fromUTF8 (start, (int) size);
    if (! isReadableLayoutText (text))
    {
        // Refused text is cleared so that a caller who ignores the result cannot use it.
        text.clear();
        return false;
    }
    return true;
}

bool isReadableLayoutText (const juce::String& text)
{
    return GuardedXml::checkMarkup (text) == GuardedXml::Refusal::none;
}

std::unique_ptr<juce::XmlElement> parseLayoutDocument (const void* data, size_t size)
{
    return GuardedXml::parse (data, size, (size_t) maxDocumentBytes);
}

std::unique_ptr<juce::XmlElement> readCheckedConfigXmlData (const void* data, size_t size, const juce::String& entryName)
{
    return checkParsedLayoutDocument (parseLayoutDocument (data, size), entryName);
}

std::unique_ptr<juce::XmlElement> readCheckedConfigXmlText (const juce::String& text, const juce::String& entryName)
{
    return checkParsedLayoutDocument (GuardedXml::parse (text, (size_t) maxDocumentBytes), entryName);
}

std::unique_ptr<juce::XmlElement> checkParsedLayoutDocument (std::unique_ptr<juce::XmlElement> root,
                                                             const juce::String& entryName)
{
    if (root == nullptr)
    {
        // Unreadable input has no reason to name, so the alert ends after the entry name and
        // colon.
        refuse (entryName, {});
        return {};
    }
    const auto reason = configXmlRefusal (*root);
    if (reason.isNotEmpty())
    {
        refuse (entryName, reason);
        return {};
    }
    return root;
}

std::unique_ptr<juce::XmlElement> readCheckedConfigXml (juce::ZipFile& archive, const juce::String& entryName)
{
    juce::MemoryBlock bytes;
    // A missing entry, an oversized one or a failed stream leaves bytes empty and goes on to the
    // common refusal below. The read stops one byte past the limit, so data longer than its
    // declared size still shows as too large instead of being cut to fit.
    if (auto* entry = archive.getEntry (entryName))
        if (entry->uncompressedSize <= maxDocumentBytes)
            if (std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (*entry)); in != nullptr)
                in->readIntoMemoryBlock (bytes, (ssize_t) maxDocumentBytes + 1);
    return readCheckedConfigXmlData (bytes.getData(), bytes.getSize(), entryName);
}

std::unique_ptr<juce::XmlElement> readCheckedConfigXml (const juce::File& folder, const juce::String& entryName)
{
    juce::MemoryBlock bytes;
    // Only a plain file name directly inside the folder is read.
    const bool plainName = entryName.isNotEmpty() && ! entryName.containsAnyOf ("/\\:") && entryName != "."
                           && entryName != "..";
    // A rejected name reads nothing, so the empty bytes end in the same alert as a missing file.
    if (plainName)
    {
        // The resolved path must still have this folder as its direct parent, whatever
        // getChildFile made of the name.
        const auto file = folder.getChildFile (entryName);
        if (file.getParentDirectory() == folder)
            platform::readRegularFile (file, (size_t) maxDocumentBytes, bytes);
    }
    return readCheckedConfigXmlData (bytes.getData(), bytes.getSize(), entryName);
}

int loadLayoutDocuments (EffectLayoutManager& manager, const juce::File& folder)
{
    int accepted = 0;
    // A refused document is skipped without ending the loop, so the result runs from 0 to 3.
    // keepLayouts receives the accepted roots in array order.
    for (auto* name : layoutDocumentNames)
        if (auto root = readCheckedConfigXml (folder, name))
        {
            manager.keepLayouts (std::move (root));
            ++accepted;
        }
    return accepted;
}
