/*
 * Builds the function-editing part of the editor from skin elements, ties its widgets to the
 * parameter ids of the selected switch, and turns clicks and drop-down changes into parameter
 * writes. The shared look elements have to be read before buildFunctionEditors runs, because
 * drop-downs and numbered colour buttons are made from the stored looks. After that
 * makeFunctionChains creates one chain for tap and one for hold, and bindFunctionsArea points them
 * at the current layout and switch. Ring colours and the override area are worked out from the
 * polled items in switches, presetRings and defaultColours, which the polling code fills.
 */
#include "footcontroller/layout_editor/KpSwitchEditor.h"

#include "footcontroller/layout_editor/KpSkinPlacing.h"
#include "model/footcontroller/KpRingColour.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
// Category 9 is a placeholder: its first value names a per-preset switch, counted from 1 to 24.
// Override values count the same switches from 0 to 23.
constexpr int perPresetCategory = 9, perPresetSwitches = 24;
// These ids are both indexes into colourButtons and the values written as ring colour; 1 to 11
// between them are the numbered colours.
constexpr int colourDefaultId = 0, colourOffId = 12;
} // namespace

//==============================================================================
bool KpSwitchEditor::buildFunctionsElement (const juce::XmlElement& e, juce::Point<int> origin)
{
    const auto name = e.getStringAttribute ("name");
    // Only the look is stored here. buildFunctionDropDown makes nothing while haveDropDownLook is
    // false, so this element must come before the drop-downs that use it.
    if (name == "dropdown_props")
    {
        DropDownCtrl::readSkinSettings (services.skin, &e, dropDownLook);
        haveDropDownLook = true;
        return true;
    }
    if (name == "color_btn_props")
    {
        VYXPaintedButton::readSkinSettings (services.skin, &e, colourLook);
        haveColourLook = true;
        return true;
    }
    if (name == "color-selection")
    {
        selectionImage = e.getStringAttribute ("image");
        juce::StringArray p;
        p.addTokens (e.getStringAttribute ("placement"), ",", {});
        // A placement with any other number of parts is ignored and selectionPlacement keeps what
        // it had.
        if (p.size() == 4)
            selectionPlacement = { (float) p[0].getIntValue(), (float) p[1].getIntValue(), (float) p[2].getIntValue(),
                                   (float) p[3].getIntValue() };
        return true;
    }
    if (name == "btnColorOff" || name == "btnColorDefault")
    {
        PaintedButtonProperties look;
        VYXPaintedButton::readSkinSettings (services.skin, &e, look);
        // The skin gives the position relative to the section, and buildColourButton uses look.x
        // and look.y as they are, so the origin is added here.
        look.x += origin.x;
        look.y += origin.y;
        buildColourButton (e, name == "btnColorOff" ? colourOffId : colourDefaultId, look);
        return true;
    }
    if (name == "ddOverride")
    {
        DropDownProperties look;
        DropDownCtrl::readSkinSettings (services.skin, &e, look);
        look.bounds = look.bounds + origin;
        auto dd = KpFunctionDropDown::createFromSettings (look);
        dd->juce::Component::setName (name);
        dd->setComponentID (name);
        dd->VYXEffectParam::setName (e.getStringAttribute ("label"));
        dd->setSynchronousEvents();
        dd->setWantsKeyboardFocus (true);
        dd->addChangeListener (this);
        // The names count from 1 while the values count from 0: "PP# 1" carries 0 and "PP# 24"
        // carries 23. "None" carries -1, the value setOverride writes to clear an override.
        juce::StringArray names { "None" };
        std::vector<int> values { -1 };
        for (int p = 0; p < perPresetSwitches; ++p)
        {
            names.add ("PP# " + juce::String (p + 1));
            values.push_back (p);
        }
        dd->setItemsFromArrays ({}, names, values, {}, -1);
        dd->selectValue (-1, false);
        // ddOverride is a plain pointer; owned keeps the object alive. The pointers are taken
        // before the move below, which leaves dd empty.
        ddOverride = dd.get();
        addAndMakeVisible (*dd);
        named.emplace_back ("Widget-Functions/" + name, dd.get());
        owned.push_back (std::move (dd));
        return true;
    }
    if (name == "btnPPOverlayDismiss")
    {
        // Placed inside the overlay: it goes and comes with it.
        buildPaintedButton (e, {}, "Widget-Functions");
        btnPPOverlayDismiss = getButton (name);
        // The button moves into the overlay only if labelPPOverlay is already built, so the
        // overlay's element has to precede this one in the skin.
        if (btnPPOverlayDismiss != nullptr && labelPPOverlay != nullptr)
            labelPPOverlay->addAndMakeVisible (*btnPPOverlayDismiss);
        return true;
    }
    // Names in neither list make the function return false, which tells the caller that the
    // element was not handled here.
    static const juce::StringArray built { "btnTapPPEdit", "btnHoldPPEdit", "labelOverride", "btnOverrideEdit",
                                           "btnOverrideClear", "labelOverrideHelp", "labelPPOverlay" };
    static const juce::StringArray clipboardButtons { "btnTapCopy", "btnTapPaste", "btnTapClear",
                                                      "btnHoldCopy", "btnHoldPaste", "btnHoldClear" };
    if (clipboardButtons.contains (name))
    {
        // Found by name once the skin is read (the constructor keeps them by role).
        buildElement (e, origin, "Widget-Functions");
        return true;
    }
    if (! built.contains (name))
        return false;
    buildElement (e, origin, "Widget-Functions");
    // The list holds three label names, so the last branch can only be labelPPOverlay. It starts
    // hidden until updateOverrideArea finds an override on the selected switch.
    if (name.startsWith ("label"))
    {
        auto* label = getLabel (name);
        if (name == "labelOverride")
            labelOverride = label;
        else if (name == "labelOverrideHelp")
            labelOverrideHelp = label;
        else if (label != nullptr)
        {
            labelPPOverlay = label;
            label->setVisible (false);
        }
        return true;
    }
    auto* button = getButton (name);
    if (name == "btnTapPPEdit" || name == "btnHoldPPEdit")
    {
        (name == "btnTapPPEdit" ? tapControls : holdControls).perPresetEdit = button;
        if (button != nullptr)
            button->setVisible (false);
    }
    else if (name == "btnOverrideEdit")
        btnOverrideEdit = button;
    else
        btnOverrideClear = button;
    return true;
}

// The id decides the component name and the slot in colourButtons. handleFunctionsButton later
// finds the slot by address and sends its index as the colour, so slot and colour value must stay
// equal.
void KpSwitchEditor::buildColourButton (const juce::XmlElement& e, int id, const PaintedButtonProperties& look)
{
    auto button = VYXPaintedButton::createFromSettings (look);
    if (button == nullptr)
        return;
    const auto name = id == colourOffId ? juce::String ("btnColorOff")
                                        : (id == colourDefaultId ? juce::String ("btnColorDefault") : "btnColor" + juce::String (id));
    button->juce::Component::setName (name);
    button->setComponentID (name);
    button->setBounds (look.x, look.y, look.width, look.height);
    button->setWantsKeyboardFocus (true);
    button->setUseFocusRect (true);
    // A click must not flip the button by itself: the toggle state shows the colour held for the
    // selected switch, and updateRingColour sets it.
    button->setClickingTogglesState (false);
    button->addChangeListener (this);
    if (button->getTooltip().isEmpty())
        button->setTooltip (e.getStringAttribute ("name"));
    colourButtons[(size_t) id] = button.get();
    addAndMakeVisible (*button);
    named.emplace_back ("Widget-color/" + name, button.get());
    owned.push_back (std::move (button));
}

void KpSwitchEditor::buildFunctionDropDown (const juce::XmlElement& e)
{
    // Any other name is not one of the chain's.
    if (! haveDropDownLook)
        return;
    // The two control sets are passed along so that the new drop-down can be entered in its role
    // there; an element that yields no drop-down is skipped.
    auto dd = makeFunctionDropDown (e, dropDownLook, functionsOrigin, tapControls, holdControls, *this);
    if (dd == nullptr)
        return;
    const auto name = dd->juce::Component::getName();
    // addChildComponent, unlike addAndMakeVisible, does not make the drop-down visible.
    addChildComponent (*dd);
    functionDropDowns.emplace_back (name, dd.get());
    named.emplace_back ("Widget-dd/" + name, dd.get());
    owned.push_back (std::move (dd));
}

void KpSwitchEditor::buildFunctionEditors (const juce::XmlElement& section)
{
    for (auto* e : section.getChildWithTagNameIterator ("Widget-dd"))
        buildFunctionDropDown (*e);
    // Colours get their ids from document order: the first Widget-color becomes 1, the eleventh
    // 11, and further ones are ignored. Reordering them in the skin changes which colour a button
    // sends.
    int id = 1;
    for (auto* e : section.getChildWithTagNameIterator ("Widget-color"))
    {
        if (id > 11 || ! haveColourLook)
            break;
        const auto look = ringColourButtonLook (colourLook, *e, functionsOrigin);
        buildColourButton (*e, id++, look);
    }
    // The position in this list is the ring colour value that updateRingColour looks up. An
    // element without an image still adds an empty entry, so the ones after it keep their index.
    for (auto* e : section.getChildWithTagNameIterator ("Widget-ring"))
        ringImages.add (e->getStringAttribute ("image"));
    // The overlay covers the function editors.
    if (labelPPOverlay != nullptr)
        labelPPOverlay->toFront (false);
}

// Both chains share one set of sources and the same bankSize item, but each has its own controls
// and function record. The lambda in send captures this and refreshAll is passed by address, so
// the chains must not be used after the editor is gone.
void KpSwitchEditor::makeFunctionChains()
{
    KpFunctionChain::Sources s;
    s.deviceManager = getServices().deviceManager;
    s.controls = services.controls;
    s.picker = services.picker;
    auto* settings = services.settings;
    // The offset is read at the time of the call, so a setting changed later takes effect without
    // rebuilding the chains.
    s.displayOffset = [settings] { return settings != nullptr ? settings->commSettings.presetNumberOffset : 0; };
    s.send = [this] (const ParamChange& change, bool coalesce) { setParameter (change, coalesce, nullptr); };
    s.refreshAll = &refreshAll;
    tapChain = std::make_unique<KpFunctionChain> (s, tapControls, tapFunction, bankSize);
    holdChain = std::make_unique<KpFunctionChain> (s, holdControls, holdFunction, bankSize);
}

// Looks a drop-down up by component name, with ddOverride kept apart from the others; an unknown
// name gives null.
QvDropDownCtrl* KpSwitchEditor::getFunctionDropDown (const juce::String& name) const
{
    if (name == "ddOverride")
        return ddOverride;
    for (const auto& [key, dd] : functionDropDowns)
        if (key == name)
            return dd;
    return nullptr;
}

void KpSwitchEditor::bindFunctionsArea()
{
    // f numbers a switch across the layouts. With layout 2 and switch 5, both counted from 0, f is
    // 29: the tap category is id 29, the function 137, the display 245 and the six values start at
    // 498. The hold ids for the same switch are 1001, 1109, 1217 and 1470. The poll code uses the
    // same sums, so both must change together.
    const int f = 12 * layout + selected;
    if (tapChain != nullptr)
        tapChain->bind ({ blockLayouts, f, 108 + f, 216 + f, idTapCustom + 11 * f, 324 + 6 * f });
    if (holdChain != nullptr)
        holdChain->bind ({ blockLayouts, 972 + f, 1080 + f, 1188 + f, idHoldCustom + 11 * f, 1296 + 6 * f });
    if (ddOverride != nullptr)
    {
        ddOverride->setBlockId ((juce::uint16) blockPresetSwitches);
        ddOverride->setParameterId ((juce::uint16) (idOverride + f));
    }
    // A dismissal counts for one binding: on the next switch or layout the overlay may show again.
    overlayDismissed = false;
    updateRingColour (selected);
    updateOverrideArea();
}

void KpSwitchEditor::appendFunctionsFocusOrder (std::vector<juce::Component*>& order) const
{
    // Order is colours 1 to 11, off, default, then the tap controls and the hold controls.
    // Pointers go in unchecked, so a widget the skin did not supply appears as null and the user
    // of the list must allow for it.
    for (int id = 1; id <= 11; ++id)
        order.push_back (colourButtons[(size_t) id]);
    order.push_back (colourButtons[colourOffId]);
    order.push_back (colourButtons[colourDefaultId]);
    for (const auto* c : { &tapControls, &holdControls })
    {
        const auto& buttons = c == &tapControls ? tapButtons : holdButtons;
        for (auto* b : { buttons.copy, buttons.paste, buttons.reset })
            order.push_back (b);
        order.push_back (c->category);
        order.push_back (c->function);
        for (auto* v : c->values)
            order.push_back (v);
        order.push_back (c->perPresetEdit);
        order.push_back (c->display);
        order.push_back (c->custom);
    }
}

//==============================================================================
int KpSwitchEditor::effectiveOverride (int sw) const
{
    if (sw < 0 || sw >= footswitchCount)
        return -1;
    const auto& item = switches[(size_t) sw].presetOverride;
    // An override that has not been read yet counts as none, so an initial value is not taken for
    // a per-preset switch.
    return item.isRead() ? item.getValue() : -1;
}

// Does two jobs: for the selected switch it marks the matching colour button, and for a valid n it
// works out the colour the ring really shows and sets that image on the footswitch.
void KpSwitchEditor::updateRingColour (int n)
{
    // The index is clamped just to get a valid reference; an n outside the range uses 0 as its own
    // colour and leaves after the button part.
    const auto& m = switches[(size_t) juce::jlimit (0, footswitchCount - 1, n)];
    const int own = n >= 0 && n < footswitchCount ? m.ring.getValue() : 0;
    if (n == selected)
    {
        const auto* marker = services.skin != nullptr && selectionImage.isNotEmpty()
                                 ? services.skin->getDrawable (selectionImage, false)
                                 : nullptr;
        // Stays -1 for default and off, which have no marker image and show the choice by their
        // toggle state alone.
        markedColour = own >= 1 && own <= 11 && colourButtons[(size_t) own] != nullptr ? own : -1;
        for (int id = 0; id < ringColourCount; ++id)
            if (auto* b = colourButtons[(size_t) id])
            {
                if (id >= 1 && id <= 11)
                    b->setImages (id == own ? marker : nullptr, id == own ? marker : nullptr, id == own ? marker : nullptr,
                                  selectionPlacement);
                b->setToggleState (id == own, juce::dontSendNotification);
            }
    }
    if (n < 0 || n >= footswitchCount)
        return;

    kpring::CategoryDefaults defaults {};
    for (size_t i = 0; i < defaults.size(); ++i)
        defaults[i] = defaultColours[i].getValue();
    // An override wins over the switch's own colour. With override 4 the colour comes from
    // presetRings[4], and if that is categoryDefault, the overriding tap category and function
    // choose it. Without an override, a category 9 switch with first value 3 takes presetRings[2].
    int e = own;
    if (const int p = effectiveOverride (n); p >= 0)
    {
        e = p < perPresetSwitches ? presetRings[(size_t) p].getValue() : own;
        if (e == kpring::categoryDefault)
            e = kpring::defaultRingColour (m.presetTapCategory.getValue(), m.presetTapFunction.getValue(), defaults);
    }
    else if (m.tapCategory.getValue() == perPresetCategory)
    {
        // The placeholder runs the per-preset switch its first value names.
        const int w = m.tapParam0.getValue();
        e = w >= 1 && w <= perPresetSwitches ? presetRings[(size_t) w - 1].getValue() : own;
    }
    else if (e == kpring::categoryDefault)
        e = kpring::defaultRingColour (m.tapCategory.getValue(), m.tapFunction.getValue(), defaults);

    auto* fs = findFootswitch (n);
    // With no footswitch, no skin or a colour that has no ring image, the footswitch keeps the
    // image it had.
    if (fs == nullptr || e < 0 || e >= ringImages.size() || services.skin == nullptr)
        return;
    const auto& name = ringImages[e];
    if (auto* drawable = services.skin->getDrawable (name, false))
        fs->setRingImage (name, drawable);
}

// One category default or per-preset ring can colour several switches, so a change to either needs
// the whole row worked out again.
void KpSwitchEditor::updateAllRingColours()
{
    for (int k = 0; k < footswitchCount; ++k)
        updateRingColour (k);
}

// Writes the colour for the selected switch without touching its ring item; onParameterInteger
// stores the value and redraws when a reply brings it.
void KpSwitchEditor::setRingColour (int colourId)
{
    setParameter ({ (juce::uint16) blockLayouts, (juce::uint16) (idRing + 12 * layout + selected), 9, (float) colourId }, false,
                  nullptr);
}

// Takes 0 to 23 for a per-preset switch or -1 for none. With layout 1 and switch 3 the id is
// idOverride + 15.
void KpSwitchEditor::setOverride (int presetSwitch)
{
    setParameter ({ (juce::uint16) blockPresetSwitches, (juce::uint16) (idOverride + 12 * layout + selected), 9,
                    (float) presetSwitch },
                  true, nullptr);
}

// Brings the drop-down, labels, buttons and overlay in line with the selected switch's override.
// It has to run after the override item or the selection changes.
void KpSwitchEditor::updateOverrideArea (bool fromReply)
{
    const int p = effectiveOverride (selected);
    const bool on = p >= 0;
    if (ddOverride != nullptr)
    {
        ddOverride->selectValue (p, false);
        if (auto* value = ddOverride->getValueLabel())
            value->setSelected (on);
    }
    if (labelOverride != nullptr)
        labelOverride->setSelected (on);
    if (labelOverrideHelp != nullptr)
        labelOverrideHelp->setText (on ? "Don't forget to save the preset after making any changes!"
                                       : "Select a Per-Preset Switch # above to enable the current preset to override this "
                                         "footswitch with custom settings.",
                                    juce::dontSendNotification);
    for (auto* b : { btnOverrideEdit, btnOverrideClear })
        if (b != nullptr)
            b->setEnabled (on);
    // Only a reply that isFresh() reports brings a dismissed overlay back; calls for other reasons
    // respect the dismissal.
    if (fromReply && switches[(size_t) selected].presetOverride.isFresh())
        overlayDismissed = false;
    if (labelPPOverlay != nullptr)
        labelPPOverlay->setVisible (on && ! overlayDismissed);
}

void KpSwitchEditor::dismissOverrideOverlay()
{
    if (labelPPOverlay != nullptr)
        labelPPOverlay->setVisible (false);
    // The flag is what keeps the overlay hidden, since the next updateOverrideArea would otherwise
    // show it again.
    overlayDismissed = true;
}

void KpSwitchEditor::editOverride()
{
    const int p = effectiveOverride (selected);
    if (p < 0)
        return;
    if (auto* pp = services.perPresetEditor ? services.perPresetEditor() : nullptr)
    {
        // The page is chosen before the footswitch is clicked, and both happen before the command
        // is invoked. Without a per-preset editor the command is still sent.
        pp->selectPage (1);
        if (p < perPresetSwitches)
            pp->clickFootswitch (p);
    }
    if (services.invokeCommand)
        services.invokeCommand (commandPerPresetEditor);
}

void KpSwitchEditor::editPerPresetSwitch (bool tap)
{
    const auto& rec = tap ? tapFunction : holdFunction;
    if (rec.category.getValue() != perPresetCategory)
        return;
    // This value counts from 1, so a 7 clicks footswitch 6; the override in editOverride counts
    // from 0 and needs no shift. A value below 1 names no switch and ends here.
    const int n = rec.params[0].getValue();
    if (n < 1)
        return;
    if (auto* pp = services.perPresetEditor ? services.perPresetEditor() : nullptr)
    {
        pp->selectPage (1);
        if (n <= perPresetSwitches)
            pp->clickFootswitch (n - 1);
    }
    if (services.invokeCommand)
        services.invokeCommand (commandPerPresetEditor);
}

//==============================================================================
bool KpSwitchEditor::handleFunctionsButton (VYXPaintedButton& b)
{
    // The slot index is the colour value itself. Empty slots are null and cannot match the address
    // of a real button.
    for (int id = 0; id < ringColourCount; ++id)
        if (&b == colourButtons[(size_t) id])
        {
            setRingColour (id);
            return true;
        }
    if (&b == btnOverrideEdit)
        editOverride();
    else if (&b == btnOverrideClear)
        setOverride (-1);
    else if (&b == btnPPOverlayDismiss)
        dismissOverrideOverlay();
    else if (&b == tapControls.perPresetEdit || &b == holdControls.perPresetEdit)
        editPerPresetSwitch (&b == tapControls.perPresetEdit);
    else
        return false;
    return true;
}

// The tap chain is offered the change first, then the hold chain, then the override drop-down;
// false means that none of them owns the source.
bool KpSwitchEditor::handleFunctionsChange (juce::ChangeBroadcaster* source)
{
    if (tapChain != nullptr && tapChain->handleChange (source))
        return true;
    if (holdChain != nullptr && holdChain->handleChange (source))
        return true;
    // The source arrives as a ChangeBroadcaster address, so the drop-down is converted to that
    // base before the two are compared.
    if (ddOverride == nullptr || source != static_cast<juce::ChangeBroadcaster*> (ddOverride))
        return false;
    const int code = ddOverride->getChangeCode();
    // A request carries the picked value. The other codes go to the helper the chains provide,
    // which sends through the same setParameter call.
    if (code == VYXPaintedDropDown::requestCode)
        setOverride (ddOverride->getRequestedValue());
    else
        KpFunctionChain::sendStepOrReset (*ddOverride, code, [this] (const ParamChange& c, bool coalesce) {
            setParameter (c, coalesce, nullptr);
        });
    return true;
}
