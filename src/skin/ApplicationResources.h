#pragma once

#include <juce_core/juce_core.h>

class SkinManager;

/** Loads the skin at start-up: reads the named entry of the open archive
    (an absent entry gives an empty block), parses it with the engine version
    and registers the archive's resources. When either step fails the user is
    warned "Unable to load application resources." through the platform alert
    service and the result is false; without a skin manager there is nothing
    to load and the result is true. Message thread only. */
bool loadApplicationResources (SkinManager* skinManager, juce::ZipFile& archive, const juce::String& entryName,
                               double engineVersion);

/** The same from the archive's bytes: its resources are registered without
    being inflated (SkinManager::loadResources of the bytes), each inflated
    when it is first asked for. */
bool loadApplicationResources (SkinManager* skinManager, const juce::MemoryBlock& archiveBytes, const juce::String& entryName,
                               double engineVersion);

/** The same load without the warning: the document's or the resources'
    failure is the result. Any thread, while nothing else uses the skin
    manager (start-up loads it beside the display connection). */
juce::Result readApplicationResources (SkinManager& skinManager, const juce::MemoryBlock& archiveBytes,
                                       const juce::String& entryName, double engineVersion);

/** Warns "Unable to load application resources." through the platform
    alert service unless the result is ok; says whether it was. Message
    thread. */
bool warnUnlessResourcesLoaded (const juce::Result& result);
