#include "app/StartUpSkinLoading.h"

#include "skin/ApplicationResources.h"
#include "skin/SkinManager.h"

#include <system_error>

namespace
{
constexpr const char* skinDocumentName = "__components.xml";
constexpr double skinEngineVersion = 2.0;
} // namespace

StartUpSkinLoading::StartUpSkinLoading (SkinManager* s, juce::MemoryBlock bytes, juce::StringArray leftOut)
    : skin (s), archiveBytes (std::move (bytes)), sectionsNotDecodedAhead (std::move (leftOut))
{
    // Without a thread to spare, finish() loads it itself.
    try
    {
        loader = std::thread ([this] { run(); });
    }
    catch (const std::system_error&)
    {
    }
}

StartUpSkinLoading::~StartUpSkinLoading()
{
    if (loader.joinable())
        loader.join();
}

void StartUpSkinLoading::run()
{
    if (skin != nullptr)
        result = readApplicationResources (*skin, archiveBytes, skinDocumentName, skinEngineVersion);
    if (result.failed())
        return;

    layoutReading = std::make_unique<EmbeddedLayoutReading>();
    if (skin != nullptr && skin->getSkinXml() != nullptr)
        skin->startDecodingAhead (skin->namedResources (*skin->getSkinXml(), sectionsNotDecodedAhead));
}

juce::Result StartUpSkinLoading::finish()
{
    if (! finished)
    {
        finished = true;
        if (loader.joinable())
            loader.join();
        else
            run();
    }
    return result;
}

std::unique_ptr<EmbeddedLayoutReading> StartUpSkinLoading::takeLayoutReading()
{
    return finished ? std::move (layoutReading) : nullptr;
}
