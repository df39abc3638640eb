// Any bytes as the skin document: the check of root, engine version and
// archive name must never crash, and its result must agree with what it
// keeps: a success has a SKIN root with a version of exactly 2 and an
// archive name; a failure keeps no document and says why.
#include "skin/SkinManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    SkinManager skin;
    const auto result = skin.loadFromXmlData (juce::MemoryBlock (data, size), 2.0);

    if (result.wasOk() != skin.isLoaded() || result.wasOk() != (skin.getSkinXml() != nullptr))
        abort();

    if (result.wasOk())
    {
        auto* root = skin.getSkinXml();

        if (root->getTagName() != "SKIN" || root->getDoubleAttribute ("skinEngineVersion") != 2.0
            || skin.getArchiveName().isEmpty())
            abort();
    }
    else if (result.getErrorMessage() != "Not a valid Skin file"
             && ! result.getErrorMessage().startsWith ("Wrong Skin Engine Version; "))
    {
        abort();
    }

    return 0;
}
