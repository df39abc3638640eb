// The picker window's construction from its skin section, its set-up calls
// and its painting. Events, fills and the result are in PickerWindowEvents.cpp.
#include "manager/picker/PickerWindowComponent.h"

#include "controls/QvDropDownCtrl.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/RectTextButton.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/list/SLCStatusLine.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// The most characters the search field takes.
constexpr int searchLength = 31;
// Height given to the title label when the skin's entry leaves it at 0; any other height from the
// skin stays.
constexpr int titleBarHeight = 57;

// The bullets are added as code point 0x2022 because a juce::String made from a plain char literal
// expects ASCII. The text is put together once, during static initialisation.
const juce::String multiSelectTooltip = juce::String ("MULTI-SELECT MODE\n"
                                                      "Toggle to enable multiple selections for the purpose of assigning colors.\n\n")
                                        + juce::String::charToString (0x2022)
                                        + " Click to select, shift-click to select a range.\n\n"
                                        + juce::String::charToString (0x2022)
                                        + " Hold Command (Mac) or Control (Win) to select non-adjacent entries.\n\n"
                                        + juce::String::charToString (0x2022)
                                        + " Right-click (or Ctrl-click on Mac) any selected item to assign a color to all.";

} // namespace

// Builds the widgets first and applies the defaults after, because the set-up calls act on the
// widgets that exist by then. With no skin, no skin XML or no child element of the section's name,
// nothing is built: the list and the widget slots stay null, which is why the set-up calls test
// each pointer before using it. The window starts hidden.
PickerWindowComponent::PickerWindowComponent (const Services& s, int width, int height, const juce::String& section)
    : services (s), sectionName (section)
{
    juce::Component::setName (section);
    setComponentID (section);
    setBounds (0, 0, width, height);
    setUnscaledBounds (0, 0, width, height);
    // Keeps Tab traversal among this window's own children.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    // A caller may supply its own test for the key; otherwise the live modifier state is asked, so
    // later code can call ctrlHeld without checking it for null.
    if (services.ctrlHeld == nullptr)
        services.ctrlHeld = [] { return juce::ModifierKeys::currentModifiers.isCtrlDown(); };

    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    if (auto* e = root != nullptr ? root->getChildByName (section) : nullptr)
        buildFromSkin (*e);
    applyConstructorDefaults();
    setVisible (false);
}

// Drops a queued asynchronous update before the members go, so no callback is left to reach a
// half-destroyed window, then lets go of the listeners.
PickerWindowComponent::~PickerWindowComponent()
{
    cancelPendingUpdate();
    removeAllChangeListeners();
}

// Sets the starting state through the same setters that are used later, so flags such as
// saveCancelShown and quickJumpShown agree with the widgets.
void PickerWindowComponent::applyConstructorDefaults()
{
    setManageButtonVisible (true);
    setSaveCancelVisible (false);
    setRefreshButtonVisible (true);
    setPushpinVisible (true);
    setQuickJumpVisible (true);
    setSortAlphaButton (false, false);
    if (btnSortAlpha != nullptr)
        btnSortAlpha->setEnabled (false);
    setKpBankButton (false, false);
    // Hiding the notice turns the jump controls on, in agreement with the setQuickJumpVisible call
    // above.
    showNotice (false, {});
    // buildWidget only stores the skin's placeholder; passing no text here is what first puts it
    // into the editor.
    setSearchPlaceholder ({});
    updateSortFilterDropDowns();
}

//==============================================================================
void PickerWindowComponent::buildFromSkin (const juce::XmlElement& section)
{
    // The order matters: readSectionValues supplies viewportBounds and cellHeight to createList,
    // and dlgBounds to the loop. Widget positions are relative to the dialog, so each element is
    // shifted by the dialog's corner: with dlgBounds at 40, 30 a widget at 10, 5 lands at 50, 35.
    // Elements are handled in document order, which the jump buttons depend on.
    readSectionValues (section);
    createList (section);
    for (auto* w : section.getChildWithTagNameIterator ("Widget"))
        buildWidget (*skinWidgetMovedBy (*w, dlgBounds.getPosition()));
}

// Most colours pass their current member as the fallback, so an attribute the skin leaves out
// keeps the value the member already has. dlgBounds and viewportBounds are both used as window
// coordinates; viewportBounds is not shifted by the dialog's corner as the Widget elements are.
void PickerWindowComponent::readSectionValues (const juce::XmlElement& e)
{
    dlgBounds = skinRectangle (e, "dlgBounds");
    viewportBounds = skinRectangle (e, "viewportBounds");
    overlayColor = skinColour (e, "overlayColor", overlayColor);
    titleBarColor = skinColour (e, "titleBarColor", titleBarColor);
    viewportColor = skinColour (e, "viewportColor", viewportColor);
    dialogOutlineColor = skinColour (e, "dialogOutlineColor", dialogOutlineColor);
    barEdgeColor = skinColour (e, "barEdgeColor", barEdgeColor);
    viewportPaddingY = skinInteger (e, "viewportPaddingY", 0);
    cellHeight = skinInteger (e, "cellHeight", 0);
    columnDividerColor = skinColour (e, "columnDividerColor", columnDividerColor);
    assignedNumberColor = skinColour (e, "assignedNumberColor", assignedNumberColor);
    // The two bank colours are kept as ARGB numbers, the form PickerFillInput carries, so the
    // fallback is wrapped in a juce::Colour and the result unwrapped.
    stripeColor = skinColour (e, "stripeColor", juce::Colour (stripeColor)).getARGB();
    bankOutlineColor = skinColour (e, "bankOutlineColor", juce::Colour (bankOutlineColor)).getARGB();
    bankOutlineRadius = (float) skinDecimal (e, "bankOutlineRadius", 4.0);
}

// Makes the list from the section's own attributes, not from a Widget element, so it exists even
// when the section holds no widgets. Its component ID is fixed, which lets findWidget return it
// like the others.
void PickerWindowComponent::createList (const juce::XmlElement& e)
{
    const auto* skin = services.skin;
    list = std::make_unique<VyxScrollableListCtrl> (viewportBounds.getX(), viewportBounds.getY(),
                                                    viewportBounds.getWidth(), viewportBounds.getHeight());
    list->setComponentID ("list");
    list->setCellSize (skinInteger (e, "cellWidth", 0), cellHeight);
    list->setLeftMargin (skinInteger (e, "columnWidthSpacer", 0));
    list->setScrollBarThickness();
    list->setLayoutMode (0, 0);

    const auto numbersSize = (float) skinDecimal (e, "numbersFontSize", 12.0);
    const auto namesSize = (float) skinDecimal (e, "namesFontSize", 12.0);
    juce::Font number, plain, bold, italic, italicBold, badge;
    const auto* fNumber = skinTypefaceFont (skin, e, "fontNumber", number);
    const auto numbersColour = skinColour (e, "numbersColor", juce::Colour (0xFFA2A5AB));
    list->setTextFont (fNumber, numbersSize, numbersColour);
    list->setCellFonts (skinTypefaceFont (skin, e, "fontPresetName", plain), skinTypefaceFont (skin, e, "fontBold", bold),
                        skinTypefaceFont (skin, e, "fontItalic", italic), skinTypefaceFont (skin, e, "fontItalicBold", italicBold),
                        namesSize, skinColour (e, "namesColor", juce::Colour (0xFFE8E8EA)),
                        skinColour (e, "namesColorSelected", juce::Colour (0xFF1C1D20)));
    // This call is given a font object and not a pointer, so a null fNumber has to be turned into
    // a default juce::Font.
    list->setSecondaryTextFont (fNumber != nullptr ? number : juce::Font(), numbersSize, numbersColour);
    list->setCellColours (skinColour (e, "mouseOverColor", {}), skinColour (e, "selectionColor", {}),
                          skinColour (e, "overlappingColor", {}));
    list->setHoverOverlay (skinFlag (e, "hoverOverlay", false));
    list->setSelectionAccent (skinColour (e, "selectionAccentColor", {}), skinInteger (e, "selectionAccentWidth", 0));
    // Negative insets, radii and paddings from the skin are raised to 0.
    list->setCellFillGeometry (juce::jmax (0, skinInteger (e, "cellFillInset", 0)),
                               juce::jmax (0.0f, (float) skinDecimal (e, "cellFillRadius", 0.0)),
                               juce::jmax (0, skinInteger (e, "cellRightPadding", 0)));
    // Badges are opt-in: without a badgeFontSize above 0 the list is given no badge style.
    const auto badgeSize = (float) skinDecimal (e, "badgeFontSize", 0.0);
    if (badgeSize > 0.0f)
        list->setBadgeStyle (skinTypefaceFont (skin, e, "fontBadge", badge), badgeSize, skinInteger (e, "badgeAreaWidth", 0));
    list->setBoldCurrentItem (skinFlag (e, "boldCurrentItem", true));
    list->setUnderlineCurrentItem (skinFlag (e, "underlineCurrentItem", true));
    // With the colour absent or fully transparent, no separate unfocused look is set up and the
    // list is not asked to track focus.
    if (const auto unfocused = skinColour (e, "selectionColorUnfocused", {}); ! unfocused.isTransparent())
    {
        list->setUnfocusedSelectionColour (unfocused);
        list->trackKeyboardFocus();
    }
    // The image is looked up by the 64-bit hash of its name, so the attribute must match that name
    // exactly, case included.
    if (skin != nullptr && e.hasAttribute ("cellIcon"))
        list->setDefaultCellIcon (skin->getImage (e.getStringAttribute ("cellIcon").hashCode64()));
    // Return acts as a click until setSaveCancelVisible shows Save and Cancel, which swaps in the
    // activate event.
    list->setReturnKeyEvent (VyxScrollableListCtrl::clickEvent);
    list->addChangeListener (this);
    addAndMakeVisible (*list);
}

// Takes ownership of a freshly made widget and shows it. A widget already in the slot is taken off
// the window before the assignment destroys it, so a name that occurs twice in a section ends with
// the later widget. A null widget empties the slot and returns nullptr, so callers test the result
// before configuring it. The name becomes the component ID that findWidget compares. An empty
// accessibilityLabel means no default label is applied.
template <typename Widget>
Widget* PickerWindowComponent::install (std::unique_ptr<Widget>& slot, std::unique_ptr<Widget> made, const juce::String& name,
                                        const juce::XmlElement& element, const juce::String& accessibilityLabel)
{
    if (slot != nullptr)
        removeChildComponent (slot.get());
    slot = std::move (made);
    if (slot == nullptr)
        return nullptr;
    slot->setComponentID (name);
    if (accessibilityLabel.isNotEmpty())
        applyDefaultAccessibilityLabel (slot.get(), &element, accessibilityLabel);
    addAndMakeVisible (*slot);
    return slot.get();
}

// Maps a Widget element's name to the member it fills. For fieldSearch and the slot shapes only
// settings are read, since paint draws them and no child is made. A name not matched here goes on
// to buildButtonWidget, where an unknown one is ignored. The label and dropDown factories run only
// in the branch that needs them.
void PickerWindowComponent::buildWidget (const juce::XmlElement& w)
{
    const auto name = w.getStringAttribute ("name");
    const auto* skin = services.skin;
    const auto label = [skin, &w]
    {
        LabelProperties p;
        VYXLabelComponent::readSkinSettings (skin, &w, p);
        return VYXLabelComponent::createFromSettings (p);
    };
    const auto dropDown = [this, skin, &w]
    {
        DropDownProperties p;
        DropDownCtrl::readSkinSettings (skin, &w, p);
        auto d = DropDownCtrl::createFromSettings (p);
        d->addChangeListener (this);
        return d;
    };

    if (name == "fieldSearch")
        readPanelSkinSettings (&w, fieldSearch);
    else if (name == "editSearch")
    {
        if (auto* r = install (editSearch, createReadoutFromSkin (skin, &w, name, this), name, w, "Search"))
        {
            r->setInputRestrictions (searchLength, ReadoutProperties::printableAscii());
            r->readEditorColours (&w);
            placeholderText = w.getStringAttribute ("placeholderText");
            placeholderColor = skinColour (w, "placeholderColor", placeholderColor);
        }
    }
    else if (name == "btnSearchClear")
    {
        clearHideWhenEmpty = skinFlag (w, "hideWhenEmpty", false);
        // Refusing keyboard focus keeps the clear button out of the Tab order.
        if (auto* b = install (btnSearchClear, createDrawableButtonFromSkin (skin, &w, name, this, false), name, w, "Clear search"))
            b->setWantsKeyboardFocus (false);
    }
    else if (name == "labelSearchIcon")
    {
        if (auto* l = install (labelSearchIcon, label(), name, w, {}))
        {
            // The icon is decoration: clicks fall through to what lies beneath, and screen readers
            // skip it.
            l->setInterceptsMouseClicks (false, false);
            l->setAccessible (false);
        }
    }
    else if (name == "labelColorFilter")
    {
        if (auto* l = install (labelColorFilter, label(), name, w, {}))
            l->setInterceptsMouseClicks (false, false);
    }
    else if (name == "labelTitle")
    {
        auto l = label();
        if (l->getHeight() == 0)
            l->setSize (l->getWidth(), titleBarHeight);
        // Read before the label moves into its slot; showNotice sets this colour again on each
        // call.
        titleTextColour = l->findColour (juce::Label::textColourId);
        install (labelTitle, std::move (l), name, w, {});
    }
    else if (name == "labelJump")
        install (labelJump, label(), name, w, {});
    else if (name == "statusLine")
    {
        auto line = std::make_unique<SLCStatusLine>();
        line->setBounds (skinBounds (w));
        juce::Font f;
        skinTypefaceFont (skin, w, "font", f);
        line->setStyle (f, (float) skinDecimal (w, "fontSize", 16.0), (float) skinDecimal (w, "descriptionFontSize", 13.0),
                        skinColour (w, "numberColor", juce::Colour (0xff8c8c8c)), skinColour (w, "nameColor", juce::Colour (0xffe4e4e4)),
                        skinColour (w, "descriptionColor", juce::Colour (0xff6f6f6f)),
                        skinColour (w, "emptyColor", juce::Colour (0xff8c8c8c)), skinInteger (w, "gap", 10));
        // The member's present text stays unless the attribute exists; an attribute that exists
        // but is empty does replace it.
        if (w.hasAttribute ("emptyText"))
            emptyText = w.getStringAttribute ("emptyText");
        statusBounds = line->getBounds();
        install (statusLine, std::move (line), name, w, {});
    }
    else if (name == "slotJumpButton")
        readRoundedRectSkinSettings (&w, slotJumpButton);
    else if (name == "slotManageButton")
        readRoundedRectSkinSettings (&w, slotManageButton);
    else if (name == "slotSaveButton")
        readRoundedRectSkinSettings (&w, slotSaveButton);
    else if (name == "slotCancelButton")
        readRoundedRectSkinSettings (&w, slotCancelButton);
    else if (name == "btnJump")
        createJumpButtons (w);
    else if (name == "dropdownBank")
        install (dropdownBank, dropDown(), name, w, "Bank");
    else if (name == "dropdownSort")
        install (dropdownSort, dropDown(), name, w, "Sort by");
    else if (name == "dropdownFilter")
        install (dropdownFilter, dropDown(), name, w, "Filter");
    else
        buildButtonWidget (name, w);
}

// Builds the button widgets, in two kinds: rect makes the text buttons and painted the image-style
// ones. A rect button accepts keyboard focus in either case; the argument decides only whether a
// click also takes it. Refresh and the pushpin pass false, so clicking them leaves the focus where
// it was, for example in the search field. The result of rect may be null, which install passes on
// as nullptr.
void PickerWindowComponent::buildButtonWidget (const juce::String& name, const juce::XmlElement& w)
{
    const auto* skin = services.skin;
    const auto rect = [this, skin, &w] (bool takesFocusOnClick)
    {
        auto b = createRectTextButtonFromSkin (skin, &w);
        if (b != nullptr)
        {
            b->addListener (this);
            b->setWantsKeyboardFocus (true);
            b->setMouseClickGrabsKeyboardFocus (takesFocusOnClick);
        }
        return b;
    };
    const auto painted = [this, skin, &w] { return createSkinPaintedButton (skin, &w, this, nullptr); };

    if (name == "labelFilterColor")
    {
        install (labelFilterColor, rect (true), name, w, "Filter by color");
        // The flag tells a skin that sets an empty text from one that leaves the attribute out,
        // since both read as an empty string.
        hasColorFilterTextAny = w.hasAttribute ("colorFilterTextAny");
        colorFilterTextAny = w.getStringAttribute ("colorFilterTextAny");
    }
    else if (name == "btnMultiSelection")
    {
        if (auto* b = install (btnMultiSelection, rect (true), name, w, "Multi-select for colors"))
            b->setTooltip (multiSelectTooltip);
    }
    else if (name == "btnRefresh")
        install (btnRefresh, rect (false), name, w, "Refresh");
    else if (name == "btnPushpin")
        install (btnPushpin, rect (false), name, w, "Pin window open");
    else if (name == "btnClose")
        install (btnClose, rect (true), name, w, "Close");
    else if (name == "btnManage")
        install (btnManage, painted(), name, w, "Manage");
    else if (name == "btnSave")
        install (btnSave, painted(), name, w, "Save");
    else if (name == "btnCancel")
        install (btnCancel, painted(), name, w, "Cancel");
    else if (name == "btnSortAlpha")
        install (btnSortAlpha, painted(), name, w, "Sort A to Z");
    else if (name == "btnKpBank")
        install (btnKpBank, painted(), name, w, "KP Banks");
}

// Expands one Widget element into six buttons: five for fixed numbers and a sixth for the current
// selection. The spacing comes from slotJumpButton, so the skin has to list that shape before
// btnJump. Each button stands deltaX to the right of the one before: with a deltaX of 40 they run
// from x to x + 200.
void PickerWindowComponent::createJumpButtons (const juce::XmlElement& w)
{
    PaintedButtonProperties p;
    VYXPaintedButton::readSkinSettings (services.skin, &w, p);
    const int selectionWidth = skinInteger (w, "selectionWidth", 0);
    jumpDeltaX = slotJumpButton.deltaX;
    for (int i = 0; i < 6; ++i)
    {
        // Each button gets its own copy of the shared properties, so clearing the images or
        // changing the width does not carry over to the next.
        auto q = p;
        q.x = p.x + i * jumpDeltaX;
        if (i < 5)
        {
            // The numbered buttons show text without images; paint draws a slot shape behind each.
            q.imageNormal = q.imageOver = q.imageDown = nullptr;
            // Gives 000, 127, 255, 383 and 511 for i = 0 to 4. The first would be -1, which jmax
            // raises to 0, and the precision of 3 pads it with zeros.
            q.labelText = juce::String::formatted ("%0.3d", juce::jmax (128 * i - 1, 0));
        }
        else
        {
            q.labelText = {};
            // Only the sixth button can take this width; a value of 0 or less keeps the shared
            // one.
            if (selectionWidth >= 1)
                q.width = selectionWidth;
        }
        auto b = VYXPaintedButton::createFromSettings (q);
        if (b == nullptr)
            continue;
        b->addChangeListener (this);
        b->setWantsKeyboardFocus (true);
        b->setLongName (i < 5 ? "Quick jump to " + q.labelText : juce::String ("Jump to current selection"));
        b->setTitle (b->getLongName());
        // The IDs run from btnJump1 to btnJump6 while the array counts from 0. No accessibility
        // label is passed, because the title set above already names the button.
        install (btnJump[(size_t) i], std::move (b), "btnJump" + juce::String (i + 1), w, {});
    }
}

// Searches the direct children only and returns the first whose ID matches, or nullptr. Shapes
// such as fieldSearch are painted and are not children, so they are not found.
juce::Component* PickerWindowComponent::findWidget (const juce::String& skinName) const
{
    for (auto* child : getChildren())
        if (child->getComponentID() == skinName)
            return child;
    return nullptr;
}

//==============================================================================
// Set-up calls.
void PickerWindowComponent::setListTitle (const juce::String& title)
{
    if (list != nullptr)
        list->setTitle (title);
}

void PickerWindowComponent::setAutoColumnWidths (bool automatic)
{
    if (list != nullptr)
        list->setAutoColumnWidths (automatic);
}

// The rounded shape behind the button is drawn by paint, which tests the button's visibility.
// Hiding a child refreshes only the child's own area, so the whole window is repainted to update
// the shape too.
void PickerWindowComponent::setManageButtonVisible (bool shown)
{
    if (btnManage != nullptr)
        btnManage->setVisible (shown);
    repaint();
}

// No shape is painted behind this button, so no extra repaint is needed.
void PickerWindowComponent::setRefreshButtonVisible (bool shown)
{
    if (btnRefresh != nullptr)
        btnRefresh->setVisible (shown);
}

void PickerWindowComponent::setPushpinVisible (bool shown)
{
    if (btnPushpin != nullptr)
    {
        btnPushpin->setEnabled (shown);
        btnPushpin->setVisible (shown);
    }
}

// Affects the jump buttons alone, in spite of the wide name; setControlsEnabled calls it for them.
void PickerWindowComponent::setButtonsEnabled (bool enabled)
{
    for (auto& b : btnJump)
        if (b != nullptr)
            b->setEnabled (enabled);
}

// Also changes what Return does in the list: it raises the activate event while Save and Cancel
// are shown and the click event otherwise. The flag is kept even when the skin has neither button.
void PickerWindowComponent::setSaveCancelVisible (bool shown)
{
    saveCancelShown = shown;
    for (auto* b : { btnSave.get(), btnCancel.get() })
        if (b != nullptr)
            b->setVisible (shown);
    if (list != nullptr)
        list->setReturnKeyEvent (shown ? VyxScrollableListCtrl::activateEvent : VyxScrollableListCtrl::clickEvent);
    repaint();
}

// The label matters beyond its own text: paint draws the number slots only while labelJump is
// visible, so it has to change together with the buttons.
void PickerWindowComponent::setQuickJumpVisible (bool shown)
{
    quickJumpShown = shown;
    if (labelJump != nullptr)
        labelJump->setVisible (shown);
    for (auto& b : btnJump)
        if (b != nullptr)
            b->setVisible (shown);
    repaint();
}

// Shows a notice and hides the jump controls, or the reverse. The jump controls are switched even
// when the skin has no title label, and a call with show false brings them back after an earlier
// setQuickJumpVisible (false).
void PickerWindowComponent::showNotice (bool show, const juce::String& text)
{
    if (labelTitle != nullptr)
    {
        labelTitle->setText (text, juce::dontSendNotification);
        labelTitle->setColour (juce::Label::textColourId, titleTextColour);
        // Fits the label to its text: a text 120.3 pixels wide with 5 pixels of border on either
        // side gives 121 + 10 + 2 = 133. The height stays as it was built.
        const auto width = (int) std::ceil (labelTitle->getFont().getStringWidthFloat (text))
                           + labelTitle->getBorderSize().getLeftAndRight() + 2;
        labelTitle->setSize (juce::jmax (1, width), labelTitle->getHeight());
        labelTitle->setVisible (show);
    }
    setQuickJumpVisible (! show);
}

// An empty text brings back the skin's own placeholder. The choice is remembered in
// shownPlaceholder even when there is no search editor.
void PickerWindowComponent::setSearchPlaceholder (const juce::String& text)
{
    shownPlaceholder = text.isNotEmpty() ? text : placeholderText;
    if (editSearch != nullptr)
        editSearch->setPlaceholder (shownPlaceholder, placeholderColor);
}

// A window without a search editor reads as an empty search.
juce::String PickerWindowComponent::getSearchText() const
{
    return editSearch != nullptr ? editSearch->getDisplayText() : juce::String();
}

// Hiding passes both a transparent colour and a width of 0.
void PickerWindowComponent::setColumnDividersVisible (bool shown)
{
    if (list != nullptr)
        list->setColumnDivider (shown ? columnDividerColor : juce::Colour(), shown ? 1 : 0);
}

// The two buttons are disabled as well as hidden; the label beside them is only hidden.
void PickerWindowComponent::setColourControlsVisible (bool shown)
{
    for (auto* b : { labelFilterColor.get(), btnMultiSelection.get() })
        if (b != nullptr)
        {
            b->setEnabled (shown);
            b->setVisible (shown);
        }
    if (labelColorFilter != nullptr)
        labelColorFilter->setVisible (shown);
}

// Switches the controls as one group. The jump buttons go through setButtonsEnabled, and
// btnSortAlpha is not in the group, so it keeps its own state.
void PickerWindowComponent::setControlsEnabled (bool enabled)
{
    // The element type is spelled out because the pointers are of different classes, from which no
    // common type would be deduced.
    for (auto* c : std::initializer_list<juce::Component*> {
             list.get(), btnManage.get(), btnSave.get(), btnCancel.get(), dropdownBank.get(), dropdownSort.get(),
             dropdownFilter.get(), editSearch.get(), btnSearchClear.get(), btnRefresh.get(), btnPushpin.get(),
             btnClose.get(), btnMultiSelection.get(), labelFilterColor.get(), btnKpBank.get() })
        if (c != nullptr)
            c->setEnabled (enabled);
    setButtonsEnabled (enabled);
    // Runs after the loop has enabled btnKpBank with the rest, so whatever this call decides for
    // the button comes last.
    if (enabled)
        updateKpBankButton();
}

void PickerWindowComponent::enableMultipleSelection()
{
    if (list != nullptr)
        list->setMultipleSelection (true);
}

// The flag is set first because baseLayout reads it; it also holds for later calls of baseLayout.
void PickerWindowComponent::useFourColumns()
{
    fourColumns = true;
    baseLayout();
}

// Puts the list into the window's standing layout: four columns once useFourColumns was called,
// otherwise the same mode createList starts with.
void PickerWindowComponent::baseLayout()
{
    if (list == nullptr)
        return;
    if (fourColumns)
        list->setLayoutMode (1, 4);
    else
        list->setLayoutMode (0, 0);
}

//==============================================================================
void PickerWindowComponent::paint (juce::Graphics& g)
{
    // Painted from back to front: the overlay over the whole window, the dialog in the title bar's
    // colour, then the viewport band, which leaves that colour showing around it. JUCE draws the
    // child widgets afterwards, on top of everything here.
    g.fillAll (overlayColor);
    const auto dialog = dlgBounds.toFloat();
    g.setColour (titleBarColor);
    g.fillRoundedRectangle (dialog, 6.0f);
    g.setColour (dialogOutlineColor);
    g.drawRoundedRectangle (dialog, 6.0f, 0.5f);

    // The band reaches viewportPaddingY beyond the list at both ends: a viewport at y 100 with
    // height 400 and a padding of 6 gives y 94 and height 412.
    const juce::Rectangle<int> band (viewportBounds.getX(), viewportBounds.getY() - viewportPaddingY,
                                     viewportBounds.getWidth(), viewportBounds.getHeight() + 2 * viewportPaddingY);
    g.setColour (viewportColor);
    g.fillRect (band);
    if (! barEdgeColor.isTransparent())
    {
        // One-pixel lines along the band's first and last rows, inside the band.
        g.setColour (barEdgeColor);
        g.fillRect (band.withHeight (1));
        g.fillRect (band.withTop (band.getBottom() - 1).withHeight (1));
    }

    // The shapes' bounds were placed in the dialog as the skin was read.
    paintSkinPanel (g, fieldSearch);
    // Each shape is drawn only while its button shows, so no empty frame stays behind a hidden
    // button.
    if (btnManage != nullptr && btnManage->isVisible())
        paintSkinRoundedRect (g, slotManageButton);
    if (btnSave != nullptr && btnSave->isVisible())
        paintSkinRoundedRect (g, slotSaveButton);
    if (btnCancel != nullptr && btnCancel->isVisible())
        paintSkinRoundedRect (g, slotCancelButton);
    // Five slots for the numbered buttons; the sixth button gets none. Each slot is a shifted
    // copy, so the member keeps the first position: a deltaX of 40 gives offsets 0, 40, 80, 120
    // and 160. createJumpButtons takes its step from the same field, which keeps slots and buttons
    // aligned.
    if (labelJump != nullptr && labelJump->isVisible())
        for (int i = 0; i < 5; ++i)
        {
            auto slot = slotJumpButton;
            slot.bounds = slot.bounds.translated ((float) (i * slotJumpButton.deltaX), 0.0f);
            paintSkinRoundedRect (g, slot);
        }
}

void PickerWindowComponent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}
