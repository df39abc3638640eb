/*
 * Builds the editor's widgets from the skin's XML and gives them their keyboard order. loadSkin
 * walks three widget groups, and each element is turned by its name into a panel, label, button,
 * readout or drop-down. Those components are held in owned and listed in named under "group/name",
 * while the ones used directly also get a raw pointer member. Footswitches are made separately and
 * live in their own array. setFocusOrder reads these members, so it belongs after loadSkin.
 */
#include "footcontroller/layout_editor/KpSwitchEditor.h"

#include "controls/QvDropDownCtrl.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/builders/SkinWidgetBuilders.h"

namespace
{
/** Titles whose width follows their text. */
bool isFittedTitle (const juce::String& group, const juce::String& name)
{
    static const juce::StringArray layoutTitles { "labelTitle" };
    static const juce::StringArray switchTitles { "labelTitle", "labelShowCount", "labelShowView", "labelShowFunction" };
    static const juce::StringArray functionTitles { "labelTitle", "labelColor", "labelTap", "labelHold", "labelLayoutLinks",
                                                    "labelOverride" };
    if (group == "Widget-Layout")
        return layoutTitles.contains (name);
    if (group == "Widget-Switches")
        return switchTitles.contains (name);
    // Any group other than the two above falls through to the functions list, so a new group needs
    // its own test here.
    return functionTitles.contains (name);
}

/** The functions area's frame: its panel, titles and layout-links widgets. */
bool isFunctionsFrameElement (const juce::String& name)
{
    // Names in this list are built by buildElement. Every other element after the first in the
    // functions area goes to buildFunctionsElement, so adding a name here changes which method
    // creates it.
    static const juce::StringArray names { "fieldBackground", "labelTitle", "labelColor", "labelTap", "labelHold",
                                           "labelLayoutLinks", "btnLayoutLinks", "labelLayoutLinksHelp" };
    return names.contains (name);
}

juce::Rectangle<int> shifted (juce::Rectangle<int> r, juce::Point<int> origin) { return r + origin; }
} // namespace

void KpSwitchEditor::loadSkin()
{
    auto* document = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    // With no skin document nothing at all is built, footswitches included.
    if (document == nullptr)
        return;
    if (auto* section = document->getChildByName ("KpSwitchEditor"))
    {
        buildGroup (*section, "Widget-Layout", {}, false);
        buildGroup (*section, "Widget-Switches", {}, false);
        buildGroup (*section, "Widget-Functions", {}, true);
        // Runs after the Widget-Functions pass, which is where functionsOrigin gets its value.
        buildFunctionEditors (*section);
    }
    // Stands outside the section test, so footswitches are created even when the skin has no
    // KpSwitchEditor section. The argument is null if KpFootSwitch is absent.
    createFootswitches (document->getChildByName ("KpFootSwitch"));
}

// Element order in the skin matters when functions is true: the first element must be the
// background panel, because its position becomes the origin for the rest. The other groups keep
// the origin they were called with.
void KpSwitchEditor::buildGroup (const juce::XmlElement& section, const juce::String& tag, juce::Point<int> origin,
                                 bool functions)
{
    bool first = true;
    for (auto* e : section.getChildWithTagNameIterator (tag))
    {
        const auto name = e->getStringAttribute ("name");
        // Later elements of the functions area sit in its first panel.
        if (functions && first)
        {
            first = false;
            // Without a leading panel there is no origin to place the others by, so the whole
            // group is given up.
            if (name != "fieldBackground")
                return;
            PanelProperties panel;
            readPanelSkinSettings (e, panel);
            panels.push_back (panel);
            // Skin coordinates after this point are relative to the panel. With a panel at (10,
            // 300), a label at (5, 8) ends up at (15, 308).
            origin = panel.bounds.getPosition().toInt();
            functionsOrigin = origin;
            continue;
        }
        if (functions && ! isFunctionsFrameElement (name))
        {
            buildFunctionsElement (*e, origin);
            continue;
        }
        buildElement (*e, origin, tag);
    }
}

// The chain tests exact button names before the general "btn" prefix; reordered, btnLayoutUp or
// btnLayout would become ordinary painted buttons. A name that matches no branch is ignored.
void KpSwitchEditor::buildElement (const juce::XmlElement& e, juce::Point<int> origin, const juce::String& group)
{
    const auto name = e.getStringAttribute ("name");
    // Takes ownership and returns a raw pointer that stays valid while owned holds the component,
    // even if the vector reallocates. The group in the key keeps equal names apart, such as
    // labelTitle in two areas.
    const auto keep = [this, &group, &name] (std::unique_ptr<juce::Component> c) {
        auto* raw = c.get();
        raw->setComponentID (name);
        addAndMakeVisible (*raw);
        named.emplace_back (group + "/" + name, raw);
        owned.push_back (std::move (c));
        return raw;
    };

    if (name == "fieldBackground" || name == "fieldLayoutName")
    {
        PanelProperties panel;
        readPanelSkinSettings (&e, panel);
        // Panels are stored as properties and not as child components, so they have no entry in
        // named.
        panel.bounds = panel.bounds + origin.toFloat();
        panels.push_back (panel);
    }
    else if (name.startsWith ("label"))
    {
        LabelProperties look;
        VYXLabelComponent::readSkinSettings (services.skin, &e, look);
        // Labels are shifted in their settings before creation, unlike the buttons and readouts
        // below, which are moved once they exist.
        look.x += origin.x;
        look.y += origin.y;
        auto label = VYXLabelComponent::createFromSettings (look);
        if (label == nullptr)
            return;
        // The qualified call runs juce::Component's own setName, whatever the label class declares
        // under that name.
        label->juce::Component::setName (name);
        auto* shown = static_cast<VYXLabelComponent*> (keep (std::move (label)));
        if (isFittedTitle (group, name))
            fitLabelWidthToText (*shown);
        if (name == "labelEzMode" || name == "labelEzModeHelp")
        {
            // These two labels start hidden, and the members give later code a way to reach them.
            shown->setVisible (false);
            (name == "labelEzMode" ? labelEzMode : labelEzModeHelp) = shown;
        }
    }
    else if (name == "btnEditMenu" || name == "btnLayoutMenu" || name == "btnLayoutUp" || name == "btnLayoutDown"
             || name == "btnShowEditsHelp" || name == "btnShowAsHelp")
    {
        auto button = createDrawableButtonFromSkin (services.skin, &e, name, this, false);
        if (button == nullptr)
            return;
        button->setTopLeftPosition (button->getPosition() + origin);
        button->setWantsKeyboardFocus (false);
        auto* shown = static_cast<VYXDrawableButton*> (keep (std::move (button)));
        if (name == "btnLayoutUp")
            btnLayoutUp = shown;
        else if (name == "btnLayoutDown")
            btnLayoutDown = shown;
    }
    else if (name == "editLayoutNumber" || name == "editLayoutName")
    {
        auto readout = createReadoutFromSkin (services.skin, &e, name, nullptr);
        if (readout == nullptr)
            return;
        readout->setBounds (readout->getBounds() + origin);
        const bool number = name == "editLayoutNumber";
        readout->setInputRestrictions (number ? 3 : 31, number ? juce::String ("123456789") : ReadoutProperties::printableAscii());
        readout->setEditable (true);
        // The cast selects the VYXEffectParam base, so the editor listens to that side of the
        // readout.
        static_cast<VYXEffectParam&> (*readout).addChangeListener (this);
        auto* shown = static_cast<TolmFxReadout*> (keep (std::move (readout)));
        (number ? editLayoutNumber : editLayoutName) = shown;
    }
    else if (name == "btnLayout")
        createLayoutButtons (e);
    else if (name == "ddShowAs")
    {
        DropDownProperties look;
        DropDownCtrl::readSkinSettings (services.skin, &e, look);
        look.bounds = shifted (look.bounds, origin);
        auto dropDown = DropDownCtrl::createFromSettings (look);
        if (dropDown == nullptr)
            return;
        dropDown->juce::Component::setName (name);
        dropDown->setBounds (look.bounds);
        dropDown->setSynchronousEvents();
        dropDown->addChangeListener (this);
        // The member has to be set before fillShowAs, which returns at once while it is null.
        ddShowAs = static_cast<DropDownCtrl*> (keep (std::move (dropDown)));
        fillShowAs();
    }
    else if (name.startsWith ("btn"))
        buildPaintedButton (e, origin, group);
}

// Registers the button as keep does in buildElement, then stores it in the member matching its
// name. A button with no such member, like btnDevices, is still listed in named.
void KpSwitchEditor::buildPaintedButton (const juce::XmlElement& e, juce::Point<int> origin, const juce::String& group)
{
    const auto name = e.getStringAttribute ("name");
    PaintedButtonProperties look;
    VYXPaintedButton::readSkinSettings (services.skin, &e, look);
    auto button = VYXPaintedButton::createFromSettings (look);
    if (button == nullptr)
        return;
    button->juce::Component::setName (name);
    button->setComponentID (name);
    button->setBounds (button->getBounds() + origin);
    button->setWantsKeyboardFocus (true);
    button->setUseFocusRect (true);
    // A click does not flip the toggle state by itself; code has to set it.
    button->setClickingTogglesState (false);
    button->addChangeListener (this);
    auto* shown = button.get();
    addAndMakeVisible (*shown);
    named.emplace_back (group + "/" + name, shown);
    owned.push_back (std::move (button));

    // Turns a one-based suffix into a zero-based index, or -1. "btnView3" gives 2 if viewCount is
    // at least 3. A missing or non-numeric suffix reads as 0 and so gives -1, which keeps the
    // array writes below in range.
    const auto numbered = [&name] (const char* prefix, int count) {
        const int n = name.fromFirstOccurrenceOf (prefix, false, false).getIntValue() - 1;
        return name.startsWith (prefix) && n >= 0 && n < count ? n : -1;
    };
    if (name == "btnLayoutMaster")
        layoutButtons[layoutCount - 1] = shown;
    else if (const int n = numbered ("btnShowEdits", showEditsCount); n >= 0)
        showEdits[(size_t) n] = shown;
    else if (const int v = numbered ("btnView", viewCount); v >= 0)
        viewButtons[(size_t) v] = shown;
    else if (name == "btnShow3")
        btnShow3 = shown;
    else if (name == "btnShow6")
        btnShow6 = shown;
    else if (name == "btnShow12")
        btnShow12 = shown;
    else if (name == "btnFunctionLcd")
        btnFunctionLcd = shown;
    else if (name == "btnFunctionFuncs")
        btnFunctionFuncs = shown;
    else if (name == "btnEZMode")
        btnEZMode = shown;
}

// One skin element serves as the template for all numbered layout buttons. Its position is used
// without any origin, which suits the zero origin loadSkin passes for Widget-Layout.
void KpSwitchEditor::createLayoutButtons (const juce::XmlElement& e)
{
    PaintedButtonProperties look;
    VYXPaintedButton::readSkinSettings (services.skin, &e, look);
    for (int i = 0; i < layoutCount - 1; ++i)
    {
        auto placed = look;
        // Four buttons per row at a pitch of 29. For i = 5 the column and row are both 1, so the
        // button sits 29 right and 29 down and is labelled 6.
        placed.x = look.x + 29 * (i % 4);
        placed.y = look.y + 29 * (i / 4);
        placed.labelText = juce::String (i + 1);
        auto button = VYXPaintedButton::createFromSettings (placed);
        if (button == nullptr)
            return;
        const auto name = "btnLayout" + juce::String (i + 1);
        button->juce::Component::setName (name);
        button->setComponentID (name);
        button->setBounds (placed.x, placed.y, placed.width, placed.height);
        button->setWantsKeyboardFocus (true);
        button->setUseFocusRect (true);
        button->setClickingTogglesState (false);
        button->addChangeListener (this);
        layoutButtons[(size_t) i] = button.get();
        addAndMakeVisible (*button);
        named.emplace_back ("Widget-Layout/" + name, button.get());
        owned.push_back (std::move (button));
    }
}

void KpSwitchEditor::createFootswitches (const juce::XmlElement* section)
{
    FootswitchProperties look;
    FootswitchCtrl::readSkinSettings (services.skin, section, look);
    // Stays (0, 0) when no switches panel is found.
    juce::Point<int> origin;
    // The switches area's panel places the footswitches.
    if (auto* document = services.skin != nullptr ? services.skin->getSkinXml() : nullptr)
        if (auto* editor = document->getChildByName ("KpSwitchEditor"))
            for (auto* e : editor->getChildWithTagNameIterator ("Widget-Switches"))
                if (e->getStringAttribute ("name") == "fieldBackground")
                {
                    PanelProperties panel;
                    readPanelSkinSettings (e, panel);
                    origin = panel.bounds.getPosition().toInt();
                    break;
                }
    const juce::Point<int> size { look.bounds.getWidth(), look.bounds.getHeight() };
    for (int i = 0; i < footswitchCount; ++i)
    {
        auto fs = std::make_unique<FootswitchCtrl> ("footswitch");
        fs->applySkinProperties (look);
        fs->setClickingTogglesState (true);
        // Together with click toggling, the shared group id means that turning one footswitch on
        // turns its siblings off.
        fs->setRadioGroupId (radioGroup);
        // The press selects the switch, not the release, so selection comes before any drag.
        fs->setTriggeredOnMouseDown (true);
        fs->addListener (this);
        fs->setDragListener (this);
        fs->setCursorSource (services.imageDepot);
        // The true also delivers mouse events from components nested inside the footswitch.
        fs->addMouseListener (this, true);
        fs->setWantsKeyboardFocus (true);
        fs->setSwitchIndex (i);
        // Indexes 0 to 5 form the lower row and 6 to 11 the upper one. Index 7 is in column 1, so
        // it lands at origin + (350, 7), while index 0 lands at origin + (200, 119).
        const int x = origin.x + 200 + 150 * (i % 6);
        const int y = origin.y + (i < 6 ? 119 : 7);
        fs->setBounds (x, y, size.x, size.y);
        fs->setUnscaledBounds (x, y, size.x, size.y);
        addAndMakeVisible (*fs);
        footswitches[(size_t) i] = std::move (fs);
    }
}

void KpSwitchEditor::fillShowAs()
{
    if (ddShowAs == nullptr)
        return;
    // Clearing first lets the list be refilled without leftovers.
    ddShowAs->clearItems();
    ddShowAs->addItemIfNew ("1", "KP-4", 1);
    ddShowAs->addItemIfNew ("2", "KP-10", 3);
}

void KpSwitchEditor::setFocusOrder()
{
    std::vector<juce::Component*> order;
    for (auto* b : layoutButtons)
        order.push_back (b);
    for (auto* b : showEdits)
        order.push_back (b);
    for (const char* name : { "btnShowEditsHelp", "btnEZMode", "btnDevices", "btnCsMidi", "btnFSConfig" })
        order.push_back (name[3] == 'S' && name[4] == 'h' ? (juce::Component*) getImageButton (name) : getButton (name));
    for (auto* b : { btnShow3, btnShow6, btnShow12 })
        order.push_back (b);
    order.push_back (ddShowAs);
    order.push_back (getImageButton ("btnShowAsHelp"));
    order.push_back (btnFunctionLcd);
    order.push_back (btnFunctionFuncs);
    // Upper row first, then lower, so focus follows the rows as createFootswitches places them.
    for (int p : { 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5 })
        order.push_back (footswitches[(size_t) p].get());
    appendFunctionsFocusOrder (order);
    order.push_back (getButton ("btnLayoutLinks"));
    order.push_back (ddOverride);
    order.push_back (btnOverrideEdit);
    order.push_back (btnOverrideClear);
    // Starts at 1 because JUCE reads 0 as no explicit order. Null entries are skipped without
    // using up a number, so widgets absent from the skin leave no gap.
    int next = 1;
    for (auto* c : order)
        if (c != nullptr)
            c->setExplicitFocusOrder (next++);
}
