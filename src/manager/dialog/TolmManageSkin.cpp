// The memory manager's build from its skin section: colours and their
// defaults, the popup look, the two change glyphs, the device list, the
// browser pane and every widget of the section by name.
#include "manager/dialog/TolmManageDialog.h"

#include "controls/NamMetadataInfo.h"

#include "controls/QvDropDownCtrl.h"
#include "manager/browser/QvBrowserList.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/RectTextButton.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/VYXWindowSplitter.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/list/SLCStatusLine.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
constexpr int searchLength = 31;
/** The smallest NAM metadata panel that is made. */
constexpr int minimumNamPanelHeight = 59;

// Indexed by tab number: buildButtonWidget uses a name's position here both for the slot in
// tabButtons and for the comparison with userCabsTab and plenixCabsTab, so the order must follow
// the tab numbers.
const char* const tabNames[numManageTabs] = { "tabPresets", "tabCabs", "tabCabsPN", "tabNAMProfiles" };
} // namespace

// An attribute that is missing or holds only spaces gives the default. Callers that must tell a
// missing colour from a given one test the attribute themselves, as the returned value alone
// cannot show it.
juce::uint32 TolmManageDialog::readColourAttribute (const juce::XmlElement& element, const juce::String& name,
                                                    juce::uint32 defaultColour)
{
    const auto text = element.getStringAttribute (name).trim();
    return text.isEmpty() ? defaultColour : parseSkinColour (text);
}

// Without a skin, its XML or the section it returns before anything is changed, so skinBuilt keeps
// its value. Otherwise the steps build on each other: the section values come first because the
// device list takes its cell sizes and text colours from them, and the browser its offset.
void TolmManageDialog::applySkin()
{
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName (sectionName) : nullptr;
    if (section == nullptr)
        return;

    skinBuilt = true;
    readSectionValues (*section);
    // Must precede both lists: createDeviceList reads hasPopupColours and dialogColours, and the
    // browser takes the pointer to popupLookAndFeel. A section without the child passes null here.
    applyPopupColours (section->getChildByName ("PopupColours"));
    createDeviceList (*section);
    createBrowser (*section);
    // Widgets are added after the list and the browser, and a later child lies in front of an
    // earlier one, so they show on top. Each element is moved by the corner of contentRect first,
    // so buildWidget works in the dialog's coordinates.
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
        buildWidget (*skinWidgetMovedBy (*w, contentRect.getPosition()));
}

void TolmManageDialog::readSectionValues (const juce::XmlElement& e)
{
    cellHeight = skinInteger (e, "cellHeight", 0);
    cellWidth = skinInteger (e, "cellWidth", 0);
    columnWidthSpacer = skinInteger (e, "columnWidthSpacer", 0);
    // Defaults come from a fresh Colours, not from the current members, so a second read does not
    // carry over values of an earlier skin.
    const Colours defaults;
    colours.names = readColourAttribute (e, "namesColor", defaults.names);
    colours.namesSelected = readColourAttribute (e, "namesColorSelected", defaults.namesSelected);
    colours.searchMatch = readColourAttribute (e, "nameSearchMatchColor", defaults.searchMatch);
    colours.numbers = readColourAttribute (e, "numbersColor", defaults.numbers);
    colours.stripe = readColourAttribute (e, "stripeColor", defaults.stripe);
    colours.titleBar = readColourAttribute (e, "titleBarColor", defaults.titleBar);
    colours.viewport = readColourAttribute (e, "viewportColor", defaults.viewport);
    colours.overlay = readColourAttribute (e, "overlayColor", defaults.overlay);
    colours.emptyName = readColourAttribute (e, "emptyNameColor", defaults.emptyName);
    colours.pending = readColourAttribute (e, "pendingColor", defaults.pending);
    colours.saved = readColourAttribute (e, "savedColor", defaults.saved);
    // The flag is kept beside the colour because a missing attribute yields 0, which is also a
    // fully transparent colour; the hint highlight below does the same.
    colours.hasBankOutline = e.getStringAttribute ("bankOutlineColor").trim().isNotEmpty();
    colours.bankOutline = readColourAttribute (e, "bankOutlineColor", 0);
    colours.bankOutlineRadius = (float) skinDecimal (e, "bankOutlineRadius", 4.0);
    colours.hasHintHighlight = e.getStringAttribute ("hintHighlightColor").trim().isNotEmpty();
    colours.hintHighlight = readColourAttribute (e, "hintHighlightColor", 0);
    browserOffset = { skinInteger (e, "browserXOffset", 0), skinInteger (e, "browserYOffset", 0) };

    if (services.skin != nullptr && e.hasAttribute ("imageRedDot"))
    {
        const auto image = services.skin->getImage (e.getStringAttribute ("imageRedDot").hashCode64());
        if (image.isValid())
        {
            auto dot = std::make_unique<juce::DrawableImage>();
            dot->setImage (image);
            redDot = std::move (dot);
        }
    }

    // Only a skin that names pendingColor itself gets the glyphs; the default in colours.pending
    // does not count. With pendingColor but no savedColor both are built, the tick in the default
    // saved colour.
    if (e.getStringAttribute ("pendingColor").trim().isNotEmpty())
        buildGlyphs();
}

// Both glyphs are drawn within a square of 10 by 10 units; the dot spans 1 to 9 each way. The
// colours are fixed into the fills, so this has to run after they are read.
void TolmManageDialog::buildGlyphs()
{
    auto pending = std::make_unique<juce::DrawablePath>();
    juce::Path dot;
    dot.addEllipse (1.0f, 1.0f, 8.0f, 8.0f);
    pending->setPath (dot);
    pending->setFill (juce::Colour (colours.pending));
    pendingGlyph = std::move (pending);

    // The tick's points span 1.5 to 8.5 across and 2 to 8 down. Half the 1.75 stroke, 0.875, on
    // each side makes that 0.625 to 9.375 and 1.125 to 8.875, still inside the dot's square.
    juce::Path tick;
    tick.startNewSubPath (1.5f, 5.5f);
    tick.lineTo (4.0f, 8.0f);
    tick.lineTo (8.5f, 2.0f);
    juce::Path stroked;
    juce::PathStrokeType (1.75f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, tick);
    auto saved = std::make_unique<juce::DrawablePath>();
    saved->setPath (stroked);
    saved->setFill (juce::Colour (colours.saved));
    savedGlyph = std::move (saved);
}

// Null means the section has no PopupColours; the look is asked for all the same. dialogColours
// goes into the call by pointer, and createDeviceList reads it only when hasPopupColours is set.
void TolmManageDialog::applyPopupColours (const juce::XmlElement* popupColours)
{
    hasPopupColours = popupColours != nullptr;
    popupLookAndFeel = createManagePopupLookAndFeel (popupColours, services.skin, &dialogColours);
}

void TolmManageDialog::createDeviceList (const juce::XmlElement& e)
{
    const auto* skin = services.skin;
    deviceList = std::make_unique<VyxScrollableListCtrl> (listRect.getX(), listRect.getY(), listRect.getWidth(), listRect.getHeight());
    deviceList->setName ("DeviceMemoryListCtrl");
    deviceList->setComponentID ("DeviceMemoryListCtrl");
    deviceList->setLayoutMode (0, 1);
    deviceList->setCellSize (cellWidth, cellHeight);
    deviceList->setLeftMargin (columnWidthSpacer);
    deviceList->setScrollBarThickness();
    deviceList->setColumnDivider (skinColour (e, "columnDividerColor", {}), skinInteger (e, "columnDividerWidth", 1));

    // skinTypefaceFont fills the Font it is given, and setCellFonts takes four of them in one
    // call, so each needs a variable of its own.
    juce::Font number, plain, bold, italic, italicBold, badge;
    deviceList->setTextFont (skinTypefaceFont (skin, e, "fontNumber", number), (float) skinDecimal (e, "numbersFontSize", 12.0),
                             juce::Colour (colours.numbers));
    // A selected-name colour of 0 stands for none, and selected names then keep the colour of the
    // others.
    deviceList->setCellFonts (skinTypefaceFont (skin, e, "fontPresetName", plain), skinTypefaceFont (skin, e, "fontBold", bold),
                              skinTypefaceFont (skin, e, "fontItalic", italic), skinTypefaceFont (skin, e, "fontItalicBold", italicBold),
                              (float) skinDecimal (e, "namesFontSize", 12.0), juce::Colour (colours.names),
                              juce::Colour (colours.namesSelected != 0 ? colours.namesSelected : colours.names));
    deviceList->setCellColours (skinColour (e, "mouseOverColor", {}), skinColour (e, "selectionColor", {}),
                                skinColour (e, "overlappingColor", {}));
    deviceList->setHoverOverlay (skinFlag (e, "hoverOverlay", false));
    deviceList->setSelectionAccent (skinColour (e, "selectionAccentColor", {}), skinInteger (e, "selectionAccentWidth", 0));
    deviceList->setCellFillGeometry (juce::jmax (0, skinInteger (e, "cellFillInset", 0)),
                                     juce::jmax (0.0f, (float) skinDecimal (e, "cellFillRadius", 0.0)),
                                     juce::jmax (0, skinInteger (e, "cellRightPadding", 0)));
    // A missing attribute means size 12, so badges get a style unless the skin sets the size to 0
    // or less; then setBadgeStyle is not called.
    if (const auto badgeSize = (float) skinDecimal (e, "badgeFontSize", 12.0); badgeSize > 0.0f)
        deviceList->setBadgeStyle (skinTypefaceFont (skin, e, "fontBadge", badge), badgeSize, skinInteger (e, "badgeAreaWidth", 0));
    deviceList->setRenameNameOnly (skinFlag (e, "inplaceEditNameOnly", false));
    // A missing colour comes out transparent and leaves the list's own setting alone; a skin that
    // asks for a fully transparent one gets the same result.
    if (const auto unfocused = skinColour (e, "selectionColorUnfocused", {}); ! unfocused.isTransparent())
        deviceList->setUnfocusedSelectionColour (unfocused);
    // The outline gets the same colour with and without focus, so the border does not change as
    // editing starts.
    if (hasPopupColours)
    {
        deviceList->setRenameEditorColour (juce::TextEditor::backgroundColourId, dialogColours.editBackground);
        deviceList->setRenameEditorColour (juce::TextEditor::textColourId, dialogColours.editText);
        deviceList->setRenameEditorColour (juce::TextEditor::highlightColourId, dialogColours.editHighlight);
        deviceList->setRenameEditorColour (juce::TextEditor::outlineColourId, dialogColours.editBorder);
        deviceList->setRenameEditorColour (juce::TextEditor::focusedOutlineColourId, dialogColours.editBorder);
    }
    // These two texts form a pair with createBrowserPane: the browser accepts the "Tolm-Manage
    // Cell" that this list sends out, and this list accepts "Tolm-Manage Browser". A change to
    // either has to be made on both sides, or drops are no longer recognised.
    deviceList->enableDragOut ("Tolm-Manage Cell");
    deviceList->addAcceptedDragDescription ("Tolm-Manage Browser");
    deviceList->setMultipleSelection (true);
    deviceList->setAutoScroll (true);
    deviceList->trackKeyboardFocus();
    deviceList->setDefaultCellIconDrawable (getChangeMarker());
    deviceList->addChangeListener (this);
    addAndMakeVisible (*deviceList);
}

// The pane is set up here but not placed or added; createBrowser does that and keeps it in
// browserPane. The callbacks hold this, so the pane must not outlive the dialog.
std::unique_ptr<ManageBrowserPane> TolmManageDialog::createBrowserPane()
{
    auto list = std::make_unique<QvBrowserList> (services.language, services.settings, services.skin);
    list->setChooser (services.browserChooser);
    list->setContextMenuTable (services.browserItemMenu, services.commandKeyText);
    list->addAcceptedDragDescription ("Tolm-Manage Cell");
    list->setPopupLookAndFeel (popupLookAndFeel.get());
    list->setListener (this);
    list->setCellDecorator ([this] (const BROWSER_DATA& item, SLC_ITEM& cell) { decorateBrowserNamCell (item, cell); });
    // A scan closed with OK or Cancel gives the window its controls back.
    list->onScanClosed = [this] (int) { setControlsEnabled (true); };
    return list;
}

void TolmManageDialog::createBrowser (const juce::XmlElement&)
{
    browserPane = createBrowserPane();
    if (browserPane == nullptr)
        return;
    // The width starts at 0; only the place and height are settled here. The vertical offset
    // counts at top and bottom, so a listHeight of 400 with an offset of 10 gives 380, and too
    // large an offset gives 0.
    browserPane->setBounds (listRect.getX() + browserOffset.x, listTop + browserOffset.y, 0,
                            juce::jmax (0, listHeight - 2 * browserOffset.y));
    browserPane->setLookAndFeel (popupLookAndFeel.get());
    addAndMakeVisible (*browserPane);
}

// Puts a made widget into its slot and into the dialog. The slot owns it; the pointer returned is
// for further set-up and becomes invalid when the slot is filled again. If a skin names the same
// widget twice, the later one replaces the earlier.
template <typename Widget>
Widget* TolmManageDialog::install (std::unique_ptr<Widget>& slot, std::unique_ptr<Widget> made, const juce::XmlElement& element,
                                   const juce::String& accessibilityLabel)
{
    if (slot != nullptr)
        removeChildComponent (slot.get());
    // A factory that returned null still empties the slot, so the old widget is gone and callers
    // must check the result.
    slot = std::move (made);
    if (slot == nullptr)
        return nullptr;
    slot->setComponentID (element.getStringAttribute ("name"));
    if (accessibilityLabel.isNotEmpty())
        applyDefaultAccessibilityLabel (slot.get(), &element, accessibilityLabel);
    // The widget becomes visible here, so callers that want it hidden at first, such as the search
    // arrows and the progress bar, hide it after install.
    addAndMakeVisible (*slot);
    return slot.get();
}

// Picks the widget by its name in the skin and passes names it does not know to buildButtonWidget.
// The first three names make no component: their settings are only read into members.
void TolmManageDialog::buildWidget (const juce::XmlElement& w)
{
    const auto name = w.getStringAttribute ("name");
    const auto* skin = services.skin;
    const auto label = [skin, &w] {
        LabelProperties p;
        VYXLabelComponent::readSkinSettings (skin, &w, p);
        return VYXLabelComponent::createFromSettings (p);
    };

    if (name == "fieldSearch")
        readPanelSkinSettings (&w, fieldSearch);
    else if (name == "slotSaveButton")
        readRoundedRectSkinSettings (&w, slotSaveButton);
    else if (name == "slotCancelButton")
        readRoundedRectSkinSettings (&w, slotCancelButton);
    else if (name == "editSearch")
    {
        if (auto* r = install (editSearch, createReadoutFromSkin (skin, &w, name, this), w, "Search"))
        {
            r->setInputRestrictions (searchLength, ReadoutProperties::printableAscii());
            r->readEditorColours (&w);
            // The general text is read first because it is the fallback for the two others. The
            // fallback applies to a missing attribute only; one that is present but empty gives an
            // empty placeholder.
            placeholderText = w.getStringAttribute ("placeholderText");
            placeholderTextCabs = w.getStringAttribute ("placeholderTextCabs", placeholderText);
            placeholderTextNam = w.getStringAttribute ("placeholderTextNAM", placeholderText);
            placeholderColor = juce::Colour (readColourAttribute (w, "placeholderColor", 0xff999999));
        }
    }
    else if (name == "btnSearchClear")
    {
        hideClearWhenEmpty = skinFlag (w, "hideWhenEmpty", false);
        if (auto* b = install (btnSearchClear, createDrawableButtonFromSkin (skin, &w, name, this, false), w, "Clear search"))
            b->setWantsKeyboardFocus (false);
    }
    else if (name == "btnSearchPrevious" || name == "btnSearchNext")
    {
        // One branch serves both arrows. In juce::ArrowButton 0.25 points down and 0.75 up, so
        // "Next" points down the list and "Previous" up.
        const bool next = name == "btnSearchNext";
        auto& slot = next ? btnSearchNext : btnSearchPrevious;
        auto* arrow = new juce::ArrowButton (next ? "Next" : "Previous", next ? 0.25f : 0.75f, juce::Colours::white);
        arrow->setBounds (skinBounds (w));
        arrow->setTooltip (w.getStringAttribute ("tooltip", next ? "Find next" : "Find previous"));
        arrow->addListener (this);
        install (slot, std::unique_ptr<juce::ArrowButton> (arrow), w, next ? "Find next" : "Find previous");
        arrow->setVisible (false);
    }
    else if (name == "labelSearchStatus")
        install (labelSearchStatus, label(), w, {});
    else if (name == "labelStatusBar")
    {
        install (labelStatusBar, label(), w, {});
        // Remembers the place the skin gives the status display. The statusLine branch sets the
        // same member, so with both in a skin the later element decides.
        statusSkinBounds = skinBounds (w);
    }
    else if (name == "labelSearchIcon" || name == "labelTitleBarTabCover")
    {
        auto& slot = name == "labelSearchIcon" ? labelSearchIcon : labelTitleBarTabCover;
        if (auto* l = install (slot, label(), w, {}))
        {
            l->setInterceptsMouseClicks (false, false);
            l->setAccessible (false);
        }
    }
    else if (name == "cab_AuditionLabel")
        install (cabAuditionLabel, label(), w, {});
    else if (name == "cab_arrowScratchpad")
    {
        if (auto* l = install (cabArrowScratchpad, label(), w, {}))
        {
            l->enableClickEvents (false);
            l->addChangeListener (this);
        }
    }
    else if (name == "statusLine")
    {
        auto* line = new SLCStatusLine();
        line->setBounds (skinBounds (w));
        juce::Font f;
        skinTypefaceFont (skin, w, "font", f);
        line->setStyle (f, (float) skinDecimal (w, "fontSize", 16.0), (float) skinDecimal (w, "descriptionFontSize", 13.0),
                        skinColour (w, "numberColor", juce::Colour (0xff8c8c8c)), skinColour (w, "nameColor", juce::Colour (0xffe4e4e4)),
                        skinColour (w, "descriptionColor", juce::Colour (0xff6f6f6f)),
                        skinColour (w, "emptyColor", juce::Colour (0xff8c8c8c)), skinInteger (w, "gap", 10));
        statusSkinBounds = line->getBounds();
        install (statusLine, std::unique_ptr<SLCStatusLine> (line), w, {});
    }
    else if (name == "dropdownJumpTo")
    {
        DropDownProperties p;
        DropDownCtrl::readSkinSettings (skin, &w, p);
        if (auto* d = install (dropdownJumpTo, DropDownCtrl::createFromSettings (p), w, "Jump to"))
        {
            d->setTooltip ("Select an item to jump to that position in the list.");
            d->addChangeListener (this);
        }
    }
    else if (name == "windowSplitter")
    {
        if (auto* s = install (windowSplitter, createWindowSplitterFromSkin (&w), w, {}))
            s->addChangeListener (this);
    }
    else if (name == "progressBar")
    {
        auto* bar = new VYXProgressBar();
        bar->setBounds (skinBounds (w));
        bar->setColour (juce::ProgressBar::foregroundColourId, skinColour (w, "foregroundColor", juce::Colour (0xffffbc00)));
        bar->setColour (juce::ProgressBar::backgroundColourId, skinColour (w, "backgroundColor", juce::Colour (0xff25262a)));
        install (progressBar, std::unique_ptr<VYXProgressBar> (bar), w, {});
        bar->setVisible (false);
    }
    else if (name == "namMetadataPanel")
    {
        // The two numbers and the panel's place are stored even when no panel is made. A
        // panelHeight of 58, or none at all, makes no panel; 59 does.
        namPanelHeight = skinInteger (w, "panelHeight", 0);
        statusBarOffsetY = skinInteger (w, "statusBarOffsetY", 0);
        // Its position is counted from the panel's own place, not the frame's.
        namPanelSkinBounds = skinBounds (w).translated (-contentRect.getX(), -contentRect.getY());
        if (namPanelHeight >= minimumNamPanelHeight)
        {
            NamMetadataInfoProperties properties;
            NamMetadataInfo::readSkinSettings (services.skin, w, properties);
            if (auto* panel = install (namMetadataPanel, NamMetadataInfo::createFromSettings (properties), w, {}))
                panel->setVisible (false);
        }
    }
    else
        buildButtonWidget (name, w);
}

// Makes the buttons and ignores a name that matches nothing, so a skin can hold widgets this
// dialog does not know. rect registers the dialog as listener itself, while painted hands it to
// the factory.
void TolmManageDialog::buildButtonWidget (const juce::String& name, const juce::XmlElement& w)
{
    const auto* skin = services.skin;
    const auto rect = [this, skin, &w] {
        auto b = createRectTextButtonFromSkin (skin, &w);
        if (b != nullptr)
        {
            b->addListener (this);
            b->setWantsKeyboardFocus (true);
        }
        return b;
    };
    const auto painted = [this, skin, &w] { return createSkinPaintedButton (skin, &w, this, nullptr); };

    if (name == "btnRefresh")
        install (btnRefresh, rect(), w, "Refresh");
    else if (name == "btnCloseSmallX")
        install (btnCloseSmallX, rect(), w, "Close");
    else if (name == "btnBrowserPanel")
    {
        if (auto* b = install (btnBrowserPanel, rect(), w, "Show computer browser"))
            b->setClickingTogglesState (false);
    }
    else if (name == "btnBrowserMenu")
        install (btnBrowserMenu, rect(), w, "Browser menu");
    else if (name == "btnHelp")
        install (btnHelp, rect(), w, "Help");
    else if (name == "btnSave")
        install (btnSave, painted(), w, "Save");
    else if (name == "btnCancel")
        install (btnCancel, painted(), w, "Cancel");
    else if (name == "btnAutoAudition")
        install (btnAutoAudition, painted(), w, "Auto audition");
    else if (name == "cab_scratchpad")
        install (cabScratchpad, painted(), w, "Audition to");
    else if (name == "btnKpBank")
        install (btnKpBank, painted(), w, "KP Banks");
    else
        for (int t = 0; t < numManageTabs; ++t)
            if (name == tabNames[t])
            {
                if (auto* b = install (tabButtons[(size_t) t], painted(), w, {}))
                    for (const auto* child : w.getChildWithTagNameIterator ("Widget"))
                    {
                        // The trademark marks lie on their tab, placed from its corner.
                        auto& mark = t == userCabsTab ? tabCabsTM : tabCabsPNTM;
                        // Only the two cab tabs carry a mark, named after the tab: "tabCabs" takes
                        // the child "tabCabsTM" and "tabCabsPN" the child "tabCabsPNTM". Other
                        // children are skipped.
                        if ((t != userCabsTab && t != plenixCabsTab) || child->getStringAttribute ("name") != name + "TM")
                            continue;
                        LabelProperties p;
                        VYXLabelComponent::readSkinSettings (skin, child, p);
                        mark = VYXLabelComponent::createFromSettings (p);
                        if (mark != nullptr)
                        {
                            // The mark covers part of its tab, so clicks must pass through to the
                            // button. The button is only the parent; the dialog's member owns the
                            // label.
                            mark->setInterceptsMouseClicks (false, false);
                            b->addAndMakeVisible (*mark);
                        }
                    }
                return;
            }
}
