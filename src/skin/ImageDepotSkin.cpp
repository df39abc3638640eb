/*
 * Copies picture references from the skin document into an ImageDepot. The grid section is read in
 * two passes, block families and then drag cursors, before the depot assigns block ids; the NAM
 * gear pictures come from a section of their own and can be read independently. Attributes name
 * the pictures, and the skin manager resolves those names.
 */
#include "skin/ImageDepotSkin.h"

#include "skin/QvBLOCK_IMAGES.h"

namespace
{
// Images are looked up by the 64-bit hash of their name. An empty or missing attribute gives a
// null image, which for a drag cursor means the system cursor.
juce::Image imageOf (const SkinManager& skinManager, const juce::XmlElement& element, const char* key)
{
    const auto name = element.getStringAttribute (key);
    return name.isNotEmpty() ? skinManager.getImage (name.hashCode64()) : juce::Image();
}

juce::DrawableComposite* overlayOf (const SkinManager& skinManager, const juce::XmlElement& element, const char* key)
{
    const auto name = element.getStringAttribute (key);

    if (name.isEmpty())
        return nullptr;

    // The cast gives nullptr both for a name without a drawable and for a drawable that is not a
    // composite. The box is then set on the skin manager's own object, not on a copy.
    auto* composite = dynamic_cast<juce::DrawableComposite*> (skinManager.getDrawable (name, false));

    if (composite != nullptr)
        composite->setBoundingBox (composite->getDrawableBounds());

    return composite;
}

void readBlockIcons (ImageDepot& depot, const SkinManager& skinManager, const juce::XmlElement& blockIcons)
{
    for (auto* icon : blockIcons.getChildWithTagNameIterator ("BlockIcon"))
    {
        auto family = std::make_unique<QvBLOCK_IMAGES>();
        family->name = icon->getStringAttribute ("name");
        family->menuIcon = imageOf (skinManager, *icon, "iconMenu");
        family->normalBackground = imageOf (skinManager, *icon, "bgNormal");
        // The key has three s and must match the skin's attribute exactly; an attribute that is
        // not found reads as empty and leaves this background null.
        family->bypassedBackground = imageOf (skinManager, *icon, "bgBypasssed");
        family->normalOverlay = overlayOf (skinManager, *icon, "svgNormal");
        family->bypassedOverlay = overlayOf (skinManager, *icon, "svgBypassed");
        depot.addGroup (std::move (family));
    }
}

void readCursors (ImageDepot& depot, const SkinManager& skinManager, const juce::XmlElement& mouseCursors)
{
    for (auto* cursor : mouseCursors.getChildWithTagNameIterator ("Cursor"))
    {
        for (int i = 0; i < ImageDepot::numDragCursors; ++i)
        {
            // Relies on the enum running from 0 to numDragCursors - 1 without gaps.
            const auto which = (ImageDepot::DragCursor) i;

            // The comparison is case-sensitive, and unknown names are ignored. When two elements
            // share a name the later one wins. A missing hotspot key reads as 0.
            if (cursor->getStringAttribute ("name") == ImageDepot::dragCursorName (which))
                depot.setDragCursor (which, imageOf (skinManager, *cursor, "image"),
                                     { cursor->getIntAttribute ("hotspotX"), cursor->getIntAttribute ("hotspotY") });
        }
    }
}
} // namespace

void fillImageDepotFromSkin (ImageDepot& depot, const SkinManager& skinManager, const juce::XmlElement* gridUnitSkin)
{
    if (gridUnitSkin != nullptr)
    {
        if (auto* blockIcons = gridUnitSkin->getChildByName ("BlockIcons"))
            readBlockIcons (depot, skinManager, *blockIcons);

        if (auto* mouseCursors = gridUnitSkin->getChildByName ("MouseCursors"))
            readCursors (depot, skinManager, *mouseCursors);
    }

    // Must come last, because ids can only go to families already in the depot.
    depot.assignEffectIds();
}

void fillNamGearIconsFromSkin (ImageDepot& depot, const SkinManager& skinManager)
{
    const auto* root = skinManager.getSkinXml();
    const auto* icons = root != nullptr ? root->getChildByName ("NamGearIcons") : nullptr;
    if (icons == nullptr)
        return;

    const std::pair<const char*, const char*> pictures[] = { { "iconAmp", ImageDepot::namGearAmpKey },
                                                             { "iconCab", ImageDepot::namGearCabKey },
                                                             { "iconPedal", ImageDepot::namGearPedalKey },
                                                             { "iconModel", ImageDepot::namGearModelKey } };
    // The depot gets its own copy, as it deletes its drawables and the original stays with the
    // skin manager. A picture that is not found leaves its key untouched.
    for (const auto& [attribute, key] : pictures)
        if (const auto name = icons->getStringAttribute (attribute); name.isNotEmpty())
            if (auto* drawable = skinManager.getDrawable (name, false))
                depot.setDrawable (key, drawable->createCopy());

    // The defaults equal the depot's initial values, so a section without these keys gives the
    // same cell as no section at all.
    depot.setNamBadgeCell (icons->getIntAttribute ("cellSize", -1), icons->getIntAttribute ("cellGap", 2));
}
