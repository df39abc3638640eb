/*
 * Turns the layout documents compiled into the program into checked XML trees owned by the layout
 * manager. Both roads share parseEmbeddedDocument and keepChecked: one runs them in turn, the
 * other parses on a thread and checks later in loadInto. The parsed array passes from thread to
 * caller through the join, without a lock.
 */
#include "app/EmbeddedLayouts.h"

#include "model/layouts/EffectLayoutManager.h"
#include "model/layouts/LayoutDocuments.h"

#include <LayoutData.h>

#include <system_error>

namespace
{
// parseAll and loadInto use one index for both the three-element parsed array and the names, so a
// fourth name needs a larger array.
static_assert (std::size (layoutDocumentNames) == 3, "one parsed document per name");

const char* findEmbeddedDocument (const juce::String& fileName, int& size)
{
    // The two generated lists run in parallel: the index of the original file name also gives the
    // resource name.
    for (int i = 0; i < LayoutData::namedResourceListSize; ++i)
        if (fileName == LayoutData::originalFilenames[i])
            return LayoutData::getNamedResource (LayoutData::namedResourceList[i], size);
    size = 0;
    return nullptr;
}

/** A missing entry reads as an empty document, which the check refuses with its alert. */
std::unique_ptr<juce::XmlElement> parseEmbeddedDocument (const char* name)
{
    int size = 0;
    const auto* data = findEmbeddedDocument (name, size);
    return parseLayoutDocument (data != nullptr ? data : "", (size_t) size);
}

bool keepChecked (EffectLayoutManager& manager, std::unique_ptr<juce::XmlElement> parsed, const char* name)
{
    auto root = checkParsedLayoutDocument (std::move (parsed), name);
    if (root == nullptr)
        return false;
    // Each type's pages are read when the type is first shown.
    manager.keepLayouts (std::move (root));
    return true;
}
} // namespace

int loadEmbeddedLayoutDocuments (EffectLayoutManager& manager)
{
    int accepted = 0;
    for (const auto* name : layoutDocumentNames)
        accepted += keepChecked (manager, parseEmbeddedDocument (name), name) ? 1 : 0;
    return accepted;
}

EmbeddedLayoutReading::EmbeddedLayoutReading()
{
    // Without a thread to spare, loadInto parses them itself.
    try
    {
        // The thread is the last member declared, so the array it fills is already constructed
        // when it starts.
        parser = std::thread ([this] { parseAll(); });
    }
    catch (const std::system_error&)
    {
    }
}

void EmbeddedLayoutReading::parseAll()
{
    for (size_t i = 0; i < parsed.size(); ++i)
        parsed[i] = parseEmbeddedDocument (layoutDocumentNames[i]);
}

EmbeddedLayoutReading::~EmbeddedLayoutReading() { finishParsing(); }

void EmbeddedLayoutReading::finishParsing()
{
    if (parser.joinable())
        parser.join();
}

int EmbeddedLayoutReading::loadInto (EffectLayoutManager& manager)
{
    // The first call moves the trees out of parsed, so a second has nothing to hand over.
    if (loaded)
        return 0;
    loaded = true;
    // Since loaded stops repeat calls, a thread that is not joinable here was never started.
    // Joining must come before parsed is read.
    if (parser.joinable())
        finishParsing();
    else
        parseAll();
    int accepted = 0;
    for (size_t i = 0; i < parsed.size(); ++i)
        accepted += keepChecked (manager, std::move (parsed[i]), layoutDocumentNames[i]) ? 1 : 0;
    return accepted;
}
