/*
 * Turns a template into a button in two steps: readSkinSettings fills a plain record,
 * createFromSettings later makes the component from it, or gives nullptr when the record is not
 * marked loaded, and paint lays the copied glyph over the base painting while a modifier is
 * attached.
 */
#include "controls/QvPaintedButton.h"

QvPaintedButton::QvPaintedButton (int x, int y, int width, int height) : VYXPaintedButton (x, y, width, height) {}

QvPaintedButton::~QvPaintedButton() = default;

void QvPaintedButton::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ParamButtonProperties& p)
{
    p = ParamButtonProperties();
    if (element == nullptr)
        return;
    for (auto* child : element->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = child->getStringAttribute ("name");
        if (name == "btn")
        {
            // Read into a record of its own and then copied over the base part only, so a modifier
            // found in an earlier child survives.
            PaintedButtonProperties look;
            VYXPaintedButton::readSkinSettings (skin, child, look);
            static_cast<PaintedButtonProperties&> (p) = look;
        }
        else if (name == "modifier")
            ModifierGlyph::readSkinSettings (child, p.modifier);
    }
}

std::unique_ptr<QvPaintedButton> QvPaintedButton::createFromSettings (const ParamButtonProperties& p)
{
    if (! p.loaded)
        return nullptr;
    std::unique_ptr<QvPaintedButton> button (new QvPaintedButton (p.x, p.y, p.width, p.height));
    button->applySettings (p);
    button->glyph = p.modifier;
    button->repaint();
    button->setWantsKeyboardFocus (true);
    return button;
}

void QvPaintedButton::paint (juce::Graphics& g)
{
    // The button's own painting (face, label, focus) first; the mark goes on top.
    juce::Button::paint (g);
    if (isModifierAttached())
        ModifierGlyph::paint (g, glyph, isModifierEnabled());
}
