/*
 * Paints a component at scale 1 into a PNG file, returning an empty File when the stream cannot be
 * opened or written.
 */
#include "support/Screenshot.h"
#include "support/MessageLoop.h"

namespace testsupport
{
juce::File saveScreenshot (juce::Component& component, const juce::String& name)
{
    const auto file = outputFolder().getChildFile (name + ".png");
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    // FileOutputStream appends to a file that exists, so an older image has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
        return {};
    return file;
}
} // namespace testsupport
