#pragma once

#include "platform/FileChooserService.h"

namespace platform
{
/** The real service: JUCE's modal file chooser. Message thread only. */
class JuceFileChooserService final : public FileChooserService
{
public:
    juce::Array<juce::File> choose (const Request& request) override;
};
} // namespace platform
