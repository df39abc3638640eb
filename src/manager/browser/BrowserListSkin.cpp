// The browser list's build from the skin section "BrowserList": its paint
// colours, the search field and its clear button, and the list control with
// its fonts, colours and favourite mark.
#include "manager/browser/BrowserListComponent.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// Longest search text the field accepts, in characters.
constexpr int searchLength = 31;

/** The five-pointed favourite star around (5.5, 5.5), first point straight up. */
std::unique_ptr<juce::Drawable> makeStar (juce::Colour colour)
{
    juce::Path star;
    // The outer radius equals the centre's coordinates, so the star stays within an 11 by 11
    // square at the origin and its top point lies at y = 0. The inner radius of 2.4 sets how deep
    // the notches are.
    star.addStar ({ 5.5f, 5.5f }, 5, 2.4f, 5.5f);
    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath (star);
    drawable->setFill (colour);
    return drawable;
}

/** A typeface of the skin at height 14 until the list applies its sizes. */
const juce::Font* fontOf (const SkinManager* skin, const juce::XmlElement& e, const char* key, juce::Font& out)
{
    // A null result is passed on, which lets readListSkin tell that the skin names no usable
    // number font.
    const auto* font = skinTypefaceFont (skin, e, key, out);
    if (font != nullptr)
        out.setHeight (14.0f);
    return font;
}
} // namespace

const juce::XmlElement* BrowserListComponent::skinSection (const SkinManager* skin)
{
    // A missing skin, missing XML or missing section all give null. readSkin and
    // QvBrowserList::readOwnSkin then return and keep their present values.
    const auto* root = skin != nullptr ? skin->getSkinXml() : nullptr;
    return root != nullptr ? root->getChildByName ("BrowserList") : nullptr;
}

void BrowserListComponent::readSkin (const SkinManager* skin)
{
    const auto* section = skinSection (skin);
    if (section == nullptr)
        return;
    // Widgets are handled in the order of the skin, and a name not listed here is skipped.
    // QvBrowserList later walks the same section for its own names.
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "backgroundFill")
        {
            // The present colour is the fallback, so a skin without the attribute changes nothing.
            backgroundColour = skinColour (*w, "color", backgroundColour);
        }
        else if (name == "searchBackground")
        {
            searchBackgroundColour = skinColour (*w, "color", searchBackgroundColour);
            searchBarHeight = skinInteger (*w, "height", 0);
        }
        else if (name == "searchClear")
        {
            // A button from an earlier read leaves the pane before it is replaced. Creation may
            // yield null, so users of clearButton have to test it first.
            if (clearButton != nullptr)
                removeChildComponent (clearButton.get());
            clearButton = createDrawableButtonFromSkin (skin, w, name, this, false);
            if (clearButton != nullptr)
            {
                applyDefaultAccessibilityLabel (clearButton.get(), w, "Clear browser search");
                addAndMakeVisible (*clearButton);
            }
        }
        else if (name == "searchField")
        {
            if (searchField != nullptr)
                removeChildComponent (searchField.get());
            searchField = createReadoutFromSkin (skin, w, name, this);
            if (searchField != nullptr)
            {
                searchField->readEditorColours (w);
                // Limits typing to printable ASCII and to searchLength characters.
                searchField->setInputRestrictions (searchLength, ReadoutProperties::printableAscii());
                applyDefaultAccessibilityLabel (searchField.get(), w, "Search browser");
                addAndMakeVisible (*searchField);
            }
        }
        else if (name == "list")
        {
            readListSkin (*w);
        }
    }
}

void BrowserListComponent::readListSkin (const juce::XmlElement& e)
{
    const auto area = skinRectangle (e, "viewportRect");
    if (listCtrl != nullptr)
        removeChildComponent (listCtrl.get());
    // Replaces the whole control, so everything below has to be set again on the new one, and rows
    // shown by an earlier list are gone until the next rebuild.
    listCtrl = std::make_unique<VyxScrollableListCtrl> (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    listCtrl->setName ("BrowserListCtrl");
    listCtrl->setComponentID ("BrowserListCtrl");
    listCtrl->setBounds (area);
    listCtrl->setLayoutMode (1, 1);
    // The embedded skin spells its width key "cellWdith"; the width comes from the pane.
    listCtrl->setCellSize (skinInteger (e, "cellWidth", 0), skinInteger (e, "cellHeight", 0));
    listCtrl->setLeftMargin (skinInteger (e, "columnWidthSpacer", 0));
    listCtrl->setStretchSingleColumn (true);
    listCtrl->setScrollBarThickness();

    // A likeColor wins over an imageLike. With neither, or with an image that cannot be loaded,
    // favouriteMark keeps its former value, which may be null.
    if (e.hasAttribute ("likeColor"))
        favouriteMark = makeStar (skinColour (e, "likeColor", juce::Colours::gold));
    else if (skinManager != nullptr && e.hasAttribute ("imageLike"))
        if (const auto image = skinManager->getImage (e.getStringAttribute ("imageLike").hashCode64()); image.isValid())
        {
            auto drawable = std::make_unique<juce::DrawableImage>();
            drawable->setImage (image);
            favouriteMark = std::move (drawable);
        }
    // The list gets a plain pointer and favouriteMark keeps the ownership, so the mark must live
    // as long as the list draws it. The previous list was already replaced above, before its mark
    // could be.
    listCtrl->setDefaultCellIconDrawable (favouriteMark.get());

    const auto numbersSize = (float) skinDecimal (e, "numbersFontSize", 14.0);
    const auto namesSize = (float) skinDecimal (e, "namesFontSize", 14.0);
    const auto numbers = skinColour (e, "numbersColor", juce::Colour (0xFF808080));
    const auto names = skinColour (e, "namesColor", juce::Colours::black);
    // Each font is loaded into its own element of the member listFonts, because the list receives
    // pointers and the five fonts must not overwrite each other. Without a number font, the size
    // and colour are still applied with a null font, but the secondary font is left unset since it
    // is passed by reference.
    if (const auto* number = fontOf (skinManager, e, "fontNumber", listFonts[0]))
    {
        listCtrl->setTextFont (number, numbersSize, numbers);
        listCtrl->setSecondaryTextFont (*number, numbersSize, numbers);
    }
    else
    {
        listCtrl->setTextFont (nullptr, numbersSize, numbers);
    }
    listCtrl->setCellFonts (fontOf (skinManager, e, "fontPresetName", listFonts[1]), fontOf (skinManager, e, "fontBold", listFonts[2]),
                            fontOf (skinManager, e, "fontItalic", listFonts[3]),
                            fontOf (skinManager, e, "fontItalicBold", listFonts[4]), namesSize, names, names);
    // Fallback for all three cell colours when the skin leaves them out.
    const juce::Colour blue (0xFF0000FF);
    listCtrl->setCellColours (skinColour (e, "mouseOverColor", blue), skinColour (e, "selectionColor", blue),
                              skinColour (e, "overlappingColor", blue));
    listCtrl->setMultipleSelection (true);
    listCtrl->setAutoScroll (true);
    listCtrl->enableDragOut ("Tolm-Manage Browser");
    listCtrl->addAcceptedDragDescription ("Tolm-Manage Cell");
    // Registered after the setup, since a ChangeBroadcaster sends nothing while it has no
    // listener; the calls above therefore do not reach listEvent.
    listCtrl->addChangeListener (this);
    addAndMakeVisible (*listCtrl);
}
