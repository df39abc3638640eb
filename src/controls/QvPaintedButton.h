#pragma once

#include "widgets/VYXPaintedButton.h"

/** The painted button bound to a parameter (bypass, ignore scene, kill dry,
    reverse): the toolkit's painted button with the modifier mark over its
    face while a modifier is attached. Its template keeps the painted look in
    the child "btn" and the mark in the child "modifier". Message thread only. */
class QvPaintedButton : public VYXPaintedButton
{
public:
    QvPaintedButton (int x, int y, int width, int height);
    ~QvPaintedButton() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ParamButtonProperties& properties);
    /** nullptr when the template had no "btn" child. */
    static std::unique_ptr<QvPaintedButton> createFromSettings (const ParamButtonProperties& properties);

    void paint (juce::Graphics&) override;

private:
    ModifierGlyph glyph;
};
