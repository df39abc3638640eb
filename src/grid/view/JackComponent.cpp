/*
 * Gives a tile's input or output jack its colours, pictures and tooltips and chooses among them by
 * state. The settings are read from the skin, then applied to a jack, which clones the pictures.
 * Flags set from outside (cable target, breaks, revealed) combine with the button's toggle, hover
 * and press states in currentLook, and paintButton draws the result. Mouse entry and exit also
 * switch the jack highlight of the tile, which the jack holds by reference and which must outlive
 * it.
 */
#include "grid/view/JackComponent.h"

#include "grid/view/QvBlockComponent.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

void JackSettings::readSkinSettings (const juce::XmlElement* element, const SkinManager* skin)
{
    if (element == nullptr || skin == nullptr)
        return;

    normalColour = skinColour (*element, "colorNormal", normalColour);
    toggledColour = skinColour (*element, "colorToggled", toggledColour);
    makeColour = skinColour (*element, "colorMake", makeColour);
    breakColour = skinColour (*element, "colorBreak", breakColour);
    overColour = skinColour (*element, "colorOver", overColour);
    overToggledColour = skinColour (*element, "colorOverToggled", overToggledColour);

    // An unnamed picture becomes null. The pointers belong to the skin manager, so these settings
    // must not be applied once it has dropped its drawables.
    const auto drawable = [&] (const char* key) -> const juce::Drawable* {
        const auto name = skinText (*element, key);
        return name.isNotEmpty() ? skin->getDrawable (name, false) : nullptr;
    };
    image = drawable ("image");
    makeCableImage = drawable ("imageMakeCable");
    breakCableImage = drawable ("imageBreakCable");

    normalTooltip = skinText (*element, "tooltipNormal");
    selectedTooltip = skinText (*element, "tooltipSelected");
    makeCableTooltip = skinText (*element, "tooltipMakeCable");
    breakCableTooltip = skinText (*element, "tooltipBreakCable");
    jackWidth = skinInteger (*element, "jackWidth");
    jackHeight = skinInteger (*element, "jackHeight");
    imageX = skinInteger (*element, "imageX");
    imageY = skinInteger (*element, "imageY");
    radius = (float) skinDecimal (*element, "radius");
}

JackComponent::JackComponent (QvBlockComponent& tileIn, bool inputIn)
    : juce::Button ("JackComponent"), tile (tileIn), input (inputIn)
{
}

void JackComponent::applySettings (const JackSettings& s)
{
    settings = s;

    // A null picture leaves an earlier copy in place. Painting uses these copies and not the
    // pointers kept in settings.
    const auto copy = [] (const juce::Drawable* d, std::unique_ptr<juce::Drawable>& into) {
        if (d != nullptr)
            into = d->createCopy();
    };
    copy (s.image, image);
    copy (s.makeCableImage, makeCableImage);
    copy (s.breakCableImage, breakCableImage);
    setTooltip (s.normalTooltip);
    repaint();
}

void JackComponent::setFlag (bool& flag, bool on)
{
    // The setters may be called repeatedly with the same value; a repaint follows only on a
    // change.
    if (flag != on)
    {
        flag = on;
        repaint();
    }
}

void JackComponent::setCableTarget (bool on) { setFlag (cableTarget, on); }
void JackComponent::setBreaksCable (bool on) { setFlag (breaks, on); }
void JackComponent::setRevealed (bool on) { setFlag (revealed, on); }

std::pair<juce::Colour, const juce::Drawable*> JackComponent::currentLook (bool highlighted, bool down) const
{
    // Order decides here. Being a cable target outranks the toggle state, which outranks plain
    // hover, and revealed comes last. A toggled jack that is a breaking target under the mouse
    // thus shows overToggledColour with the break picture; without the mouse it shows breakColour.
    if (cableTarget)
        return breaks ? std::pair { highlighted ? settings.overToggledColour : settings.breakColour, breakCableImage.get() }
                      : std::pair { highlighted ? settings.overToggledColour : settings.makeColour, makeCableImage.get() };

    // A press looks the same as the toggled state, so the jack responds before the toggle itself
    // changes.
    if (getToggleState() || down)
        return { highlighted ? settings.overToggledColour : settings.toggledColour, image.get() };

    if (highlighted)
        return { settings.overColour, image.get() };

    if (revealed)
        return { settings.normalColour, image.get() };

    // Nothing visible is drawn for an idle jack, but it remains a component that the mouse can
    // enter.
    return { juce::Colours::transparentBlack, nullptr };
}

void JackComponent::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // A jack under a modal box keeps still; paint is only ever asked of a visible one.
    if (isCurrentlyBlockedByAnotherModalComponent())
        return;

    const auto [colour, picture] = currentLook (highlighted, down);
    g.setColour (colour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), settings.radius);

    if (picture != nullptr)
        picture->drawAt (g, (float) settings.imageX, (float) settings.imageY, 1.0f);
}

void JackComponent::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);

    // The toggle is asked first, unlike in currentLook: a toggled jack that is also a cable target
    // shows the target's look with the selected tooltip. The choice is made on entry, so a state
    // that changes under a resting mouse does not alter the text until the next entry.
    if (getToggleState())
        setTooltip (settings.selectedTooltip);
    else if (cableTarget)
        setTooltip (breaks ? settings.breakCableTooltip : settings.makeCableTooltip);
    else
        setTooltip (settings.normalTooltip);

    if (isShowing())
        tile.setJackHighlight (true);
}

void JackComponent::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);

    const auto [inputTarget, outputTarget] = tile.getJackSelection();

    // While either jack of the tile is selected the highlight has to survive the mouse leaving, so
    // it is cleared only when both are unset.
    if (! inputTarget && ! outputTarget)
        tile.setJackHighlight (false);
}

void JackComponent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}
