/*
 * Reads the attributes that several control templates share. The functions keep no state and treat
 * a missing skin or attribute as "nothing there".
 */
#include "controls/TemplateReading.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

namespace TemplateReading
{
juce::Rectangle<int> boundsOf (const juce::XmlElement& e)
{
    const auto bounds = skinRectangle (e, "bounds");
    // A rectangle counts as empty when either side is zero, so bounds of 50 by 0 also fall back to
    // the control size.
    return bounds.isEmpty() ? juce::Rectangle<int> (0, 0, skinInteger (e, "controlWidth"), skinInteger (e, "controlHeight"))
                            : bounds;
}

juce::Image backgroundOf (const SkinManager* skin, const juce::XmlElement& e)
{
    const auto name = skinText (e, "background");
    // The skin finds images by the 64-bit hash of their name.
    return skin != nullptr && name.isNotEmpty() ? skin->getImage (name.hashCode64()) : juce::Image();
}

bool backgroundRectOf (const juce::XmlElement& e, const juce::Image& image, juce::Rectangle<float>& out)
{
    if (! e.hasAttribute ("backgroundRect"))
        return false;
    out = parseSkinRect (e.getStringAttribute ("backgroundRect"));
    // With an 80 by 40 image, 5, 5, 0, 20 becomes 5, 5, 80, 20. A null image has size 0, so the
    // side then stays zero.
    if (out.getWidth() == 0.0f)
        out.setWidth ((float) image.getWidth());
    if (out.getHeight() == 0.0f)
        out.setHeight ((float) image.getHeight());
    return true;
}

void readTypeface (const SkinManager* skin, const juce::XmlElement& e, const char* key, juce::Font& font)
{
    const auto name = skinText (e, key);
    if (skin != nullptr && name.isNotEmpty())
        if (auto face = skin->findTypeface (name))
            font = juce::Font (face);
}
const juce::XmlElement* childWidget (const juce::XmlElement& e, const char* name)
{
    const juce::XmlElement* found = nullptr;
    // The loop runs on after a match, which is what lets the last one win.
    for (auto* child : e.getChildWithTagNameIterator ("Widget"))
        if (child->getStringAttribute ("name") == name)
            found = child;
    return found;
}
} // namespace TemplateReading
