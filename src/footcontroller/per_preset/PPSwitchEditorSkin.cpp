/*
 * Builds the editor's widgets from the skin's XML and wires them up. loadSkin() walks the elements
 * in a fixed order, because page elements place the two parent components, panel elements then
 * give the origins measured from them, and rows, drop-downs and buttons are placed from those
 * origins. Looks read from one element are kept in members and copied for each widget made later.
 * Most widgets are held in a list of owners while other members keep plain pointers to them, and a
 * list of names serves the lookups at the end. Focus order and function chains depend on the
 * controls made here.
 */
#include "footcontroller/per_preset/PPSwitchEditor.h"

#include "footcontroller/layout_editor/KpSkinPlacing.h"
#include "controls/QvDropDownCtrl.h"
#include "skin/SkinAttributes.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
// Indexes into colourButtons. Ids 1 to 11 lie between them and are filled by
// createColourButtons().
constexpr int colourDefaultId = 0, colourOffId = 12;

// Reads "12, 34" as (12, 34). A missing part is an empty string in a StringArray and counts as 0,
// so "12" gives (12, 0) and an absent attribute gives (0, 0).
juce::Point<int> pointOf (const juce::String& text)
{
    juce::StringArray parts;
    parts.addTokens (text, ",", {});
    return { parts[0].trim().getIntValue(), parts[1].trim().getIntValue() };
}

// These titles have their width fitted to their text once they are made; other labels keep the
// width from the skin. The match is case-sensitive.
bool isFittedTitle (const juce::String& name)
{
    static const juce::StringArray names { "labelTitle", "labelColor", "labelTap", "labelHold", "labelLayoutLinks" };
    return names.contains (name);
}
} // namespace

const juce::Rectangle<int> PPSwitchEditor::defaultBounds { 0, 147, 1280, 789 };

//==============================================================================
void PPSwitchEditor::loadSkin()
{
    // Without a skin document, or before both parent components exist, nothing is built, so the
    // parents must be created first.
    auto* document = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    if (document == nullptr || parentOverrides == nullptr || parentDefinitions == nullptr)
        return;
    if (auto* section = document->getChildByName ("PPSwitchEditor"))
    {
        // Page elements come first: the origins of the three panels below are worked out from the
        // top edges of the parents, which are set here.
        for (auto* e : section->getChildWithTagNameIterator ("Widget-Page"))
            buildPageElement (*e);
        for (auto* e : section->getChildWithTagNameIterator ("Widget-Overrides"))
            buildOverridesElement (*e);
        // Runs after the override elements, since it copies the looks and the header origin they
        // leave behind.
        createOverrideRows (*section);
        for (auto* e : section->getChildWithTagNameIterator ("Widget-Switches"))
            buildSwitchesElement (*e);
        for (auto* e : section->getChildWithTagNameIterator ("Widget-Functions"))
            buildFunctionsElement (*e);
        // Needs the drop-down and colour button looks, and the functions origin, from the loop
        // above; without a look its widgets are not made.
        createFunctionDropDowns (*section);
        createColourButtons (*section);
        for (auto* e : section->getChildWithTagNameIterator ("Widget-ring"))
            ringImages.add (e->getStringAttribute ("image"));
    }
    // Placed last because it uses the grid origin from the switches panel. It also runs when the
    // editor's own section is absent, and its argument is null when the skin has no such element.
    createFootswitches (document->getChildByName ("PerPresetFootSwitch"));
}

// The label is kept alive by owned; named and the returned pointer only borrow it. A null return
// means that the look gave no label, and callers have to test for it. Unlike addPaintedButton(), a
// repeated name does not replace the earlier label.
VYXLabelComponent* PPSwitchEditor::addLabel (juce::Component& parent, const LabelProperties& look, const juce::String& name)
{
    auto label = VYXLabelComponent::createFromSettings (look);
    if (label == nullptr)
        return nullptr;
    label->juce::Component::setName (name);
    label->setComponentID (name);
    auto* raw = label.get();
    parent.addAndMakeVisible (*raw);
    named.emplace_back (name, raw);
    owned.push_back (std::move (label));
    return raw;
}

// Makes a button that reports to this editor, and returns a borrowed pointer, or null if the look
// gives no button.
VYXPaintedButton* PPSwitchEditor::addPaintedButton (juce::Component& parent, const PaintedButtonProperties& look,
                                                    const juce::String& name)
{
    auto button = VYXPaintedButton::createFromSettings (look);
    if (button == nullptr)
        return nullptr;
    button->juce::Component::setName (name);
    button->setComponentID (name);
    button->setBounds (look.x, look.y, look.width, look.height);
    button->setWantsKeyboardFocus (true);
    button->setUseFocusRect (true);
    // A click does not flip the button's toggle state by itself, so a button that should look
    // selected has to be set by code.
    button->setClickingTogglesState (false);
    button->addChangeListener (this);
    auto* raw = button.get();
    parent.addAndMakeVisible (*raw);
    // An element read again replaces the earlier widget.
    for (auto it = named.begin(); it != named.end(); ++it)
        if (it->first == name)
        {
            // The old widget is hidden and loses its name but stays in owned, so a pointer kept
            // elsewhere remains valid. The search runs before the new button is added, or it would
            // find the new one.
            auto* old = it->second;
            // Erasing makes the iterator invalid, so the loop must be left without advancing it.
            named.erase (it);
            old->setVisible (false);
            break;
        }
    named.emplace_back (name, raw);
    owned.push_back (std::move (button));
    return raw;
}

void PPSwitchEditor::buildPageElement (const juce::XmlElement& e)
{
    const auto name = e.getStringAttribute ("name");
    if (name == "button")
    {
        // The first two button elements take pages 0 and 1 in document order; a further one is
        // ignored.
        const int n = pageButtons[0] == nullptr ? 0 : (pageButtons[1] == nullptr ? 1 : -1);
        if (n < 0)
            return;
        LabelProperties look;
        VYXLabelComponent::readSkinSettings (services.skin, &e, look);
        auto* label = addLabel (*this, look, "page" + juce::String (n));
        if (label == nullptr)
            return;
        // Labels serve as page buttons here, so they need click events turned on, and a listener,
        // to act on the mouse.
        label->enableClickEvents (true);
        label->addChangeListener (this);
        label->setWantsKeyboardFocus (false);
        label->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        pageButtons[(size_t) n] = label;
    }
    else if (name == "background_page_stroke")
        readPanelSkinSettings (&e, highlightStroke);
    else if (name == "background_page_fill")
        readPanelSkinSettings (&e, highlightFill);
    else if (name == "parentOverrides" || name == "parentDefinitions")
    {
        const auto at = pointOf (e.getStringAttribute ("bounds"));
        auto& parent = name == "parentOverrides" ? parentOverrides : parentDefinitions;
        // The parent spans the editor's width and reaches down to its bottom edge: at a height of
        // 789 and a top of 40 it is 749 high. The editor must therefore have its size before the
        // skin is loaded.
        parent->setBounds (at.x, at.y, getWidth(), getHeight() - at.y);
    }
}

void PPSwitchEditor::buildOverridesElement (const juce::XmlElement& e)
{
    const auto name = e.getStringAttribute ("name");
    if (name == "background_field_stroke")
    {
        readPanelSkinSettings (&e, overridesStroke);
        // The panel's position is given in editor coordinates while the headers are children of
        // parentOverrides, so the parent's top is taken off: a panel at y 60 in a parent at y 40
        // gives 20.
        headerOrigin = { (int) overridesStroke.bounds.getX(), (int) overridesStroke.bounds.getY() - parentOverrides->getY() };
    }
    else if (name == "background_field_fill")
        readPanelSkinSettings (&e, overridesFill);
    else if (name == "labelLayoutHeader")
        VYXLabelComponent::readSkinSettings (services.skin, &e, headerLook);
    else if (name == "labelLayoutNumber")
        VYXLabelComponent::readSkinSettings (services.skin, &e, numberLook);
    else if (name == "labelLayoutType")
        VYXLabelComponent::readSkinSettings (services.skin, &e, typeLook);
    else if (name == "ddLayoutPp")
        DropDownCtrl::readSkinSettings (services.skin, &e, choiceLook);
    else if (name == "labelLayoutPpEdit")
        VYXLabelComponent::readSkinSettings (services.skin, &e, editLook);
    else if (name == "btnCopyAll" || name == "btnPasteAll" || name == "btnClearAll")
    {
        PaintedButtonProperties look;
        VYXPaintedButton::readSkinSettings (services.skin, &e, look);
        // The pointer may be null if no button could be made, which is why the code using these
        // members tests them.
        auto* b = addPaintedButton (*parentOverrides, look, name);
        (name == "btnCopyAll" ? btnCopyAll : (name == "btnPasteAll" ? btnPasteAll : btnClearAll)) = b;
    }
}

// Makes the layout headers first and then, column by column, the widgets of each row, placed
// relative to its layout's header.
void PPSwitchEditor::createOverrideRows (const juce::XmlElement& section)
{
    int n = 0;
    for (auto* e : section.getChildWithTagNameIterator ("Widget-Overrides-Header"))
    {
        // Extra header elements are ignored. Without a valid header look no header is made, and
        // then no rows either.
        if (n >= layoutCount || ! headerLook.valid)
            break;
        auto look = headerLook;
        const auto at = pointOf (e->getStringAttribute ("bounds")) + headerOrigin;
        look.x = at.x;
        look.y = at.y;
        // Stands in until the layout's name arrives and updateHeader() adds it after the number.
        look.text = "LAYOUT " + juce::String (n + 1);
        layoutHeaders[(size_t) n] = addLabel (*parentOverrides, look, "header" + juce::String (n + 1));
        ++n;
    }
    // Kind selects the look, the name and the member of the row: 0 number, 1 type, 2 override
    // drop-down, 3 edit label.
    struct Column { const char* tag; int kind; };
    const Column columns[] = { { "Widget-Overrides-Number", 0 }, { "Widget-Overrides-Type", 1 }, { "Widget-Overrides-PP", 2 },
                               { "Widget-Overrides-PP-Edit", 3 } };
    for (const auto& column : columns)
    {
        auto* e = section.getChildByName (column.tag);
        // A column missing from the skin is left out, and its pointer in the rows stays unset.
        if (e == nullptr)
            continue;
        const auto offset = pointOf (e->getStringAttribute ("offset"));
        const int step = e->getIntAttribute ("y");
        for (int layout = 0; layout < layoutCount; ++layout)
        {
            auto* header = layoutHeaders[(size_t) layout];
            // Rows hang on their header, so a layout without one gets no widgets.
            if (header == nullptr)
                continue;
            for (int s = 0; s < switchesPerLayout; ++s)
            {
                // Rows are numbered through all layouts: the first switch of layout 1 has f equal
                // to switchesPerLayout. The override ids use this same number.
                const int f = switchesPerLayout * layout + s;
                // With a header at (10, 20), an offset of (5, 30) and a step of 40, the third
                // switch (s = 2) lands at (15, 130).
                const juce::Point<int> at { header->getX() + offset.x, header->getY() + offset.y + s * step };
                auto& row = rows[(size_t) f];
                if (column.kind == 2)
                {
                    auto look = choiceLook;
                    look.bounds.setPosition (at);
                    auto dd = QvDropDownCtrl::createFromSettings (look);
                    if (dd == nullptr)
                        continue;
                    dd->setComponentID ("override" + juce::String (f));
                    dd->setBlockId ((juce::uint16) blockPresetSwitches);
                    // Ties the choice to the id that pollOverrides() asks for and
                    // onParameterInteger() stores, so the three must change together.
                    dd->setParameterId ((juce::uint16) (idOverride + f));
                    dd->setSynchronousEvents();
                    dd->setWantsKeyboardFocus (true);
                    // Names and values run in parallel: "None" stands for -1, "PP# 1" for 0, and
                    // so on. The shown number is one above the value sent.
                    juce::StringArray names { "None" };
                    std::vector<int> values { -1 };
                    for (int p = 0; p < presetSwitchCount; ++p)
                    {
                        names.add ("PP# " + juce::String (p + 1));
                        values.push_back (p);
                    }
                    dd->setItemsFromArrays ({}, names, values, {}, -1);
                    // A row not read yet shows no choice.
                    dd->selectValue (-2, false);
                    dd->addChangeListener (this);
                    // The plain pointer is taken before the owner is moved into the list below,
                    // after which dd is empty.
                    row.choice = dd.get();
                    parentOverrides->addAndMakeVisible (*dd);
                    owned.push_back (std::move (dd));
                    continue;
                }
                auto look = column.kind == 0 ? numberLook : (column.kind == 1 ? typeLook : editLook);
                if (! look.valid)
                    continue;
                look.x = at.x;
                look.y = at.y;
                // The number starts again at 1 in each layout. The type stays empty until
                // updateOverrideRow() has the category and function texts.
                if (column.kind == 0)
                    look.text = juce::String (s + 1);
                else if (column.kind == 1)
                    look.text = {};
                auto* label = addLabel (*parentOverrides, look, (column.kind == 0 ? "number" : (column.kind == 1 ? "type" : "edit"))
                                                                    + juce::String (f));
                (column.kind == 0 ? row.number : (column.kind == 1 ? row.type : row.edit)) = label;
                if (label != nullptr && column.kind == 3)
                {
                    label->enableClickEvents (true);
                    label->addChangeListener (this);
                    label->setMouseCursor (juce::MouseCursor::PointingHandCursor);
                    // Hidden until updateOverrideRow() finds that the override names an existing
                    // per-preset switch.
                    label->setVisible (false);
                }
            }
        }
    }
}

void PPSwitchEditor::buildSwitchesElement (const juce::XmlElement& e)
{
    const auto name = e.getStringAttribute ("name");
    if (name == "background_field_stroke")
    {
        readPanelSkinSettings (&e, switchesStroke);
        // As for the header origin, the parent's top is taken off, since the footswitches placed
        // from this point are children of parentDefinitions.
        gridOrigin = { (int) switchesStroke.bounds.getX(), (int) switchesStroke.bounds.getY() - parentDefinitions->getY() };
    }
    else if (name == "background_field_fill")
        readPanelSkinSettings (&e, switchesFill);
}

void PPSwitchEditor::buildFunctionsElement (const juce::XmlElement& e)
{
    const auto name = e.getStringAttribute ("name");
    if (name == "fieldBackground")
    {
        readPanelSkinSettings (&e, functionsBackground);
        // Labels and buttons add this origin at the moment they are read, so the background
        // element has to stand before them in the skin.
        functionsOrigin = { (int) functionsBackground.bounds.getX(), (int) functionsBackground.bounds.getY() - parentDefinitions->getY() };
    }
    else if (name == "dropdown_props")
    {
        // Read into a member and marked as present; createFunctionDropDowns() makes nothing
        // without it.
        DropDownCtrl::readSkinSettings (services.skin, &e, dropDownLook);
        haveDropDownLook = true;
    }
    else if (name == "color_btn_props")
    {
        VYXPaintedButton::readSkinSettings (services.skin, &e, colourLook);
        haveColourLook = true;
    }
    else if (name == "color-selection")
    {
        selectionImage = e.getStringAttribute ("image");
        juce::StringArray p;
        p.addTokens (e.getStringAttribute ("placement"), ",", {});
        // A placement that does not have exactly four parts is ignored and the former one is kept.
        if (p.size() == 4)
            selectionPlacement = { (float) p[0].getIntValue(), (float) p[1].getIntValue(), (float) p[2].getIntValue(),
                                   (float) p[3].getIntValue() };
    }
    else if (name.startsWith ("label"))
    {
        LabelProperties look;
        VYXLabelComponent::readSkinSettings (services.skin, &e, look);
        look.x += functionsOrigin.x;
        look.y += functionsOrigin.y;
        if (auto* label = addLabel (*parentDefinitions, look, name); label != nullptr && isFittedTitle (name))
            fitLabelWidthToText (*label);
    }
    else if (name.startsWith ("btn"))
    {
        PaintedButtonProperties look;
        VYXPaintedButton::readSkinSettings (services.skin, &e, look);
        look.x += functionsOrigin.x;
        look.y += functionsOrigin.y;
        auto* b = addPaintedButton (*parentDefinitions, look, name);
        if (name == "btnColorOff" || name == "btnColorDefault")
        {
            if (b != nullptr)
                b->setTooltip (name == "btnColorOff" ? "Off" : "Default");
            // The "Off" and "Default" buttons are stored by colour id next to the numbered
            // colours, so they leave before the name table below.
            colourButtons[name == "btnColorOff" ? colourOffId : colourDefaultId] = b;
            return;
        }
        // Slots and names are matched by position: a button added to one array must be added at
        // the same place in the other, or a pointer lands in the wrong member. A button not in the
        // table is still found through getButton().
        VYXPaintedButton** slots[] = { &btnTapCopy, &btnTapPaste, &btnTapClear, &btnHoldCopy, &btnHoldPaste, &btnHoldClear, &btnLayoutLinks };
        const char* names[] = { "btnTapCopy", "btnTapPaste", "btnTapClear", "btnHoldCopy", "btnHoldPaste", "btnHoldClear", "btnLayoutLinks" };
        for (size_t i = 0; i < std::size (names); ++i)
            if (name == names[i])
                *slots[i] = b;
    }
}

// Makes the drop-downs of both functions. It must run before setFocusOrder(), which takes them
// from tapControls and holdControls.
void PPSwitchEditor::createFunctionDropDowns (const juce::XmlElement& section)
{
    if (! haveDropDownLook)
        return;
    for (auto* e : section.getChildWithTagNameIterator ("Widget-dd"))
        if (auto dd = makeFunctionDropDown (*e, dropDownLook, functionsOrigin, tapControls, holdControls, *this))
        {
            // Added without being made visible, unlike the other widgets here.
            parentDefinitions->addChildComponent (*dd);
            // The lookup list borrows the pointer, so it is filled before dd is moved into owned.
            functionDropDowns.emplace_back (dd->juce::Component::getName(), dd.get());
            owned.push_back (std::move (dd));
        }
}

void PPSwitchEditor::createColourButtons (const juce::XmlElement& section)
{
    // Colour ids follow document order from 1, as 0 is the default colour. The loop ends after 11,
    // because 12 is "Off" and would be overwritten by a further element.
    int id = 1;
    for (auto* e : section.getChildWithTagNameIterator ("Widget-color"))
    {
        if (id > 11 || ! haveColourLook)
            break;
        const auto look = ringColourButtonLook (colourLook, *e, functionsOrigin);
        colourButtons[(size_t) id] = addPaintedButton (*parentDefinitions, look, "btnColor" + juce::String (id));
        ++id;
    }
}

void PPSwitchEditor::createFootswitches (const juce::XmlElement* section)
{
    PPFootSwitchProperties look;
    PPFootSwitchCtrl::readSkinSettings (services.skin, section, look);
    for (int i = 0; i < presetSwitchCount; ++i)
    {
        // Six switches to a row: i = 7 gives row 1, column 1.
        const int r = i / 6, c = i % 6;
        auto fs = std::make_unique<PPFootSwitchCtrl> ("footswitch");
        fs->applySkinProperties (look);
        fs->setSwitchIndex (i);
        fs->setClickingTogglesState (true);
        // Being in one radio group under one parent, switching one footswitch on turns the others
        // off, so one selection is kept.
        fs->setRadioGroupId (radioGroup);
        fs->setTriggeredOnMouseDown (true);
        fs->setWantsKeyboardFocus (true);
        fs->setComponentID ("footswitch" + juce::String (i + 1));
        // Columns are 209 apart and rows 79, with a margin of 8 from the grid's corner. Switch 7
        // therefore sits at the origin plus (217, 87).
        const int x = gridOrigin.x + 8 + 209 * c, y = gridOrigin.y + 8 + 79 * r;
        fs->setBounds (x, y, look.bounds.getWidth(), look.bounds.getHeight());
        fs->setUnscaledBounds (x, y, look.bounds.getWidth(), look.bounds.getHeight());
        fs->addListener (this);
        // True includes the children, so mouse events on parts inside the footswitch reach this
        // editor too.
        fs->addMouseListener (this, true);
        parentDefinitions->addAndMakeVisible (*fs);
        // Held by the footswitches array itself, not by owned, so findFootswitch() hands out
        // pointers that live as long as this entry.
        footswitches[(size_t) i] = std::move (fs);
    }
}

// Sets the keyboard order: footswitches, colours, the tap controls, the hold controls, then the
// layout links button. It reads the widget pointers, so it belongs after loadSkin().
void PPSwitchEditor::setFocusOrder()
{
    std::vector<juce::Component*> order;
    for (auto& fs : footswitches)
        order.push_back (fs.get());
    for (int id = 1; id <= 11; ++id)
        order.push_back (colourButtons[(size_t) id]);
    // "Off" and "Default" follow the numbered colours, although the id of "Default" is the lowest.
    order.push_back (colourButtons[colourOffId]);
    order.push_back (colourButtons[colourDefaultId]);
    for (const bool tap : { true, false })
    {
        const auto& c = tap ? tapControls : holdControls;
        const std::array<juce::Component*, 3> buttons { tap ? btnTapCopy : btnHoldCopy, tap ? btnTapPaste : btnHoldPaste,
                                                        tap ? btnTapClear : btnHoldClear };
        for (auto* b : buttons)
            order.push_back (b);
        order.push_back (c.category);
        order.push_back (c.function);
        for (auto* v : c.values)
            order.push_back (v);
        order.push_back (c.display);
        order.push_back (c.custom);
    }
    order.push_back (btnLayoutLinks);
    // Counting starts at 1, because JUCE takes 0 to mean that no order was set. Widgets the skin
    // did not provide are null and skipped without using up a number.
    int next = 1;
    for (auto* c : order)
        if (c != nullptr)
            c->setExplicitFocusOrder (next++);
}

// Gives the tap and hold chains the same sources, but each its own controls and record. Other code
// tests the chain pointers, so replies may arrive before this has run.
void PPSwitchEditor::makeFunctionChains()
{
    KpFunctionChain::Sources s;
    s.deviceManager = getServices().deviceManager;
    s.controls = services.controls;
    s.picker = services.picker;
    auto* settings = services.settings;
    // The offset is read at each call, so a changed setting takes effect without making the chains
    // again. The lambda holds the settings pointer, which must outlive the chains.
    s.displayOffset = [settings] { return settings != nullptr ? settings->commSettings.presetNumberOffset : 0; };
    // Sends through this editor and captures it, so the function must not be called after the
    // editor is gone.
    s.send = [this] (const ParamChange& change, bool coalesce) { setParameter (change, coalesce, nullptr); };
    // A refill asks nothing again here: the function's values are asked as they fall due.
    s.refreshAll = nullptr;
    tapChain = std::make_unique<KpFunctionChain> (s, tapControls, tapFunction, bankSize);
    holdChain = std::make_unique<KpFunctionChain> (s, holdControls, holdFunction, bankSize);
}

// The cast passes over a label of the same name and the search goes on. As addPaintedButton()
// drops the earlier entry, a name that was read twice gives the newer button.
VYXPaintedButton* PPSwitchEditor::getButton (const juce::String& name) const
{
    for (const auto& [key, c] : named)
        if (key == name)
            if (auto* b = dynamic_cast<VYXPaintedButton*> (c))
                return b;
    return nullptr;
}

// Returns the first label added under the name, or null if there is none.
VYXLabelComponent* PPSwitchEditor::getLabel (const juce::String& name) const
{
    for (const auto& [key, c] : named)
        if (key == name)
            if (auto* l = dynamic_cast<VYXLabelComponent*> (c))
                return l;
    return nullptr;
}

// Searches the separate list of function drop-downs; the override drop-downs are not in it and are
// reached through their rows.
QvDropDownCtrl* PPSwitchEditor::getFunctionDropDown (const juce::String& name) const
{
    for (const auto& [key, dd] : functionDropDowns)
        if (key == name)
            return dd;
    return nullptr;
}

// Compares the switch's own index rather than its place in the array, and skips empty entries, so
// it can be called before the skin is loaded and then gives null.
PPFootSwitchCtrl* PPSwitchEditor::findFootswitch (int p) const
{
    for (const auto& fs : footswitches)
        if (fs != nullptr && fs->getSwitchIndex() == p)
            return fs.get();
    return nullptr;
}
