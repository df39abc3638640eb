/*
 * Turns skin elements into placed button looks and function-chain drop-downs. Both builders get
 * their rectangle from placedBounds, which joins the element's text, the template's size and the
 * area's origin. makeFunctionDropDown also writes a raw pointer into the caller's tap or hold
 * controls while ownership leaves through the returned unique_ptr, so the caller must keep the
 * widget alive for as long as that slot is used.
 */
#include "footcontroller/layout_editor/KpSkinPlacing.h"

#include "skin/SkinAttributes.h"
#include "widgets/TolmFxReadout.h"

juce::Rectangle<int> placedBounds (const juce::String& text, juce::Rectangle<int> templateBounds, juce::Point<int> origin)
{
    juce::StringArray parts;
    parts.addTokens (text, ",", {});
    parts.trim();
    // On a 40 x 30 template with origin (10, 20), "5,6" gives (15, 26, 40, 30). Three numbers
    // count as two, because a size is read only when the fourth is there too.
    if (parts.size() < 2)
        return templateBounds + origin;
    juce::Rectangle<int> r (parts[0].getIntValue(), parts[1].getIntValue(), templateBounds.getWidth(), templateBounds.getHeight());
    if (parts.size() >= 4)
        r.setSize (parts[2].getIntValue(), parts[3].getIntValue());
    return r + origin;
}

PaintedButtonProperties ringColourButtonLook (PaintedButtonProperties look, const juce::XmlElement& e, juce::Point<int> origin)
{
    const auto r = placedBounds (e.getStringAttribute ("bounds"), { look.width, look.height }, origin);
    look.x = r.getX();
    look.y = r.getY();
    look.width = r.getWidth();
    look.height = r.getHeight();
    const auto fill = parseSkinColour (e.getStringAttribute ("fillColor"));
    look.fillNormalGradient = look.fillDownGradient = look.fillOverGradient = false;
    look.fillNormalColor1 = look.fillNormalColor2 = fill;
    look.fillDownColor1 = look.fillDownColor2 = fill;
    look.fillOverColor1 = look.fillOverColor2 = fill;
    look.toolTip = e.getStringAttribute ("name");
    look.toggleMode = true;
    return look;
}

std::unique_ptr<KpFunctionDropDown> makeFunctionDropDown (const juce::XmlElement& e, const DropDownProperties& templateLook,
                                                          juce::Point<int> origin, KpFunctionChain::Controls& tap,
                                                          KpFunctionChain::Controls& hold, juce::ChangeListener& listener)
{
    const auto name = e.getStringAttribute ("name");
    // Points at the caller's pointer, not at a widget, so the new drop-down can be stored there
    // once it exists.
    QvDropDownCtrl** slot = nullptr;
    QvDropDownCtrl** taps[] = { &tap.category, &tap.function, &tap.display, &tap.custom };
    QvDropDownCtrl** holds[] = { &hold.category, &hold.function, &hold.display, &hold.custom };
    const char* const kinds[] = { "Category", "Function", "Display", "Custom" };
    for (int i = 0; i < 4; ++i)
    {
        if (name == juce::String ("ddTap") + kinds[i])
            slot = taps[i];
        else if (name == juce::String ("ddHold") + kinds[i])
            slot = holds[i];
    }
    // The names count from 1 and the array from 0: "ddTapValue1" fills tap.values[0].
    for (int j = 0; j < KpFunctionChain::valueCount; ++j)
    {
        if (name == "ddTapValue" + juce::String (j + 1))
            slot = &tap.values[(size_t) j];
        else if (name == "ddHoldValue" + juce::String (j + 1))
            slot = &hold.values[(size_t) j];
    }
    if (slot == nullptr)
        return nullptr;

    auto look = templateLook;
    // The template's own position is dropped first, so an element without bounds lands on the
    // origin and not at the template's place plus the origin.
    look.bounds = placedBounds (e.getStringAttribute ("bounds"), templateLook.bounds.withPosition (0, 0), origin);
    auto dd = KpFunctionDropDown::createFromSettings (look);
    dd->juce::Component::setName (name);
    dd->setComponentID (name);
    if (const auto label = e.getStringAttribute ("label"); label != dd->VYXEffectParam::getName())
        dd->VYXEffectParam::setName (label);
    dd->setSynchronousEvents();
    dd->setWantsKeyboardFocus (true);
    dd->addChangeListener (&listener);
    if (name.endsWith ("Custom"))
    {
        dd->setEntryMode (1);
        dd->setValueInputRestrictions (KpFunctionChain::customMaxCharacters, ReadoutProperties::printableAscii());
        dd->setDisabledText ("  ");
    }
    dd->setVisible (! name.contains ("Value"));
    *slot = dd.get();
    return dd;
}
