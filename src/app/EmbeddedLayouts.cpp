#include "app/EmbeddedLayouts.h"

#include "model/layouts/EffectLayoutManager.h"
#include "model/layouts/LayoutDocuments.h"

#include <LayoutData.h>

namespace
{
const char* findEmbeddedDocument (const juce::String& fileName, int& size)
{
    for (int i = 0; i < LayoutData::namedResourceListSize; ++i)
        if (fileName == LayoutData::originalFilenames[i])
            return LayoutData::getNamedResource (LayoutData::namedResourceList[i], size);
    size = 0;
    return nullptr;
}
} // namespace

int loadEmbeddedLayoutDocuments (EffectLayoutManager& manager)
{
    int accepted = 0;
    for (const auto* name : layoutDocumentNames)
    {
        int size = 0;
        const auto* data = findEmbeddedDocument (name, size);
        // A missing entry reads as an empty document, which the check refuses with its alert.
        if (auto root = readCheckedConfigXmlData (data != nullptr ? data : "", (size_t) size, name))
        {
            manager.loadLayouts (root.get());
            ++accepted;
        }
    }
    return accepted;
}
