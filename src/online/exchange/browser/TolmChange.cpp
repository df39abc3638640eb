/*
 * Builds the exchange browser from the skin's TolmChangeDlg section and turns its events into
 * searches, tab changes and popups. Most widgets are owned by the widgets map under their skin
 * names; pointers such as searchEditor, presetsTable and splitter only refer into it, while
 * details and pagination have owners of their own. The request state of each kind lives in client,
 * and switching tabs copies it back into the shared filter and paging controls. Events arrive
 * through buttonClicked, changeListenerCallback and mouseDown, which pick the action by widget
 * name or by pointer. The constructor leaves the browser hidden; open fills and shows it, and
 * close hides it but keeps its search state.
 */
#include "online/exchange/browser/TolmChange.h"

#include "device/link/messages/DeviceModels.h"
#include "online/exchange/browser/TolmChangeDetailsComponent.h"
#include "online/exchange/table/TolmChangeTableListBox.h"
#include "platform/AlertService.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXWindowSplitter.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/builders/TextEditorProperties.h"
#include "widgets/builders/VYXPaginationComponent.h"

namespace
{
// The skin names that buildDrawableButton accepts. switchTab and buttonClicked look for some of
// the same names, so a rename has to be made there and in the skin as well.
const char* const drawableButtonNames[] = {
    "closeSmallX", "helpSearch", "searchBackground", "searchFieldsBackground", "searchSetupsBackground",
    "searchProductsBackground", "tabPreset", "tabPresetBack", "tabCab", "tabCabBack", "iconPresets", "iconCabs",
    "filterBackground",
};

// The skin names that buildLabel accepts. The two lists below pick from these, so a name added
// only there would never be built as a label.
const char* const labelNames[] = {
    "labelSearchText", "labelClearSearchText", "labelSearchFields", "labelSearchSetups", "labelSearchProducts",
    "labelTabPresets", "labelTabCabs", "labelTabNumPresets", "labelTabNumCabs", "labelTabOverlayPreset",
    "labelTabOverlayCab", "labelFilterResults", "labelFilterText", "labelClearFilterText", "labelResultsPerPage",
    "labelColumnHeaderId", "labelColumnHeaderName", "labelColumnHeaderGenre", "labelColumnHeaderArtist",
    "labelColumnHeaderFW", "labelColumnHeaderDate", "labelColumnHeaderAuthor", "labelColumnHeaderVosmer",
    "labelColumnHeaderDownloads", "labelTableListBoxHeaderOverlay",
};

/** The labels whose presses the browser takes itself. */
const char* const pressedLabelNames[] = {
    "labelSearchText", "labelClearSearchText", "labelTabOverlayPreset",
    "labelTabOverlayCab", "labelFilterText", "labelClearFilterText",
};

/** The labels that report a press as a change message (the choosers). */
const char* const chooserLabelNames[] = { "labelSearchFields", "labelSearchSetups", "labelSearchProducts" };

// Taking the array by reference lets the compiler supply its length, so a list can grow without a
// count to maintain.
template <size_t N>
bool isOneOf (const juce::String& name, const char* const (&names)[N])
{
    for (auto* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

/** The widgets that setControlsEnabled leaves as they are. */
bool keepsEnablement (const juce::String& name)
{
    // The close button stays usable while the other controls are off. The tables are left out
    // because setControlsEnabled switches them through setTableEnabled.
    return name == "closeSmallX" || name == "searchBackground" || name == "windowSplitter"
           || name == "labelTableListBoxHeaderOverlay" || name == "tableListBoxPresets" || name == "tableListBoxCabs";
}
} // namespace

TolmChange::TolmChange (SkinManager* skinToUse, GlobalConfiguration* settingsToUse, juce::int32 argument)
    : skin (skinToUse), settings (settingsToUse), familyArgument (argument)
{
    setScaleFactor (1.0, false);
    // The state has to be set before the widgets are built: buildTable reads currentTab to decide
    // which table is visible, and buildLabel shows searchTerms.
    reset (true);
    client.setListener (this);
    buildFromSkin();
    setEnabled (false);
    setVisible (false);
    setWantsKeyboardFocus (false);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

TolmChange::~TolmChange()
{
    // Detached first, so that the client no longer reports to this object while its widgets are
    // being destroyed.
    client.setListener (nullptr);
    // The tables and the pane are listened to: they go before the browser's parts.
    pagination.reset();
    details.reset();
    // Pointers such as searchEditor and currentTable refer to nothing from here on.
    widgets.clear();
}

//==============================================================================
// Building from the skin.

void TolmChange::buildFromSkin()
{
    // Without a skin or this section nothing is built. That is why methods such as
    // setControlsEnabled and restoreTabState test each widget for null.
    auto* root = skin != nullptr ? skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("TolmChangeDlg") : nullptr;
    if (section == nullptr)
        return;
    readImages (*section);
    // Widgets are added in the order of the skin, and a later one lies in front of an earlier one
    // where they overlap.
    for (auto* element : section->getChildWithTagNameIterator ("Widget"))
        buildWidget (*element);

    if (auto* element = section->getChildByName ("PaginationWidget"))
    {
        pagination = std::make_unique<VYXPaginationComponent> (skin, element);
        pagination->addChangeListener (this);
        // adopt makes the widget visible, so hiding it has to come afterwards.
        adopt (*pagination, true);
        pagination->setVisible (false);
    }
    setBounds (skinRectangle (*section, "backgroudBounds"));
}

void TolmChange::readImages (const juce::XmlElement& section)
{
    // The skin finds images by the 64-bit hash of their name. An empty name gives a null image,
    // which paint skips.
    const auto image = [this] (const juce::String& name) { return name.isEmpty() ? juce::Image() : skin->getImage (name.hashCode64()); };
    backgroundImage = image (skinText (section, "backgroundTolmChange"));
    const auto logoName = skinText (section, "logoTolmChange");
    if (logoName.isNotEmpty())
    {
        logoImage = image (logoName);
        logoRect = { skinInteger (section, "logoPositionX"), skinInteger (section, "logoPositionY"),
                     skinInteger (section, "logoWidth"), skinInteger (section, "logoHeight") };
    }
}

// Adds a widget as a child without taking ownership; the caller stores it. The widget needs its
// skin bounds before the call, because they are recorded here as the unscaled ones. A widget that
// is no VYXResizableComponent is added all the same, without that record.
void TolmChange::adopt (juce::Component& widget, bool recordUnscaled)
{
    addAndMakeVisible (widget);
    widget.setBounds (widget.getBounds());
    if (recordUnscaled)
        if (auto* scalable = dynamic_cast<VYXResizableComponent*> (&widget))
            scalable->setUnscaledBounds (widget.getX(), widget.getY(), widget.getWidth(), widget.getHeight());
}

void TolmChange::buildWidget (const juce::XmlElement& element)
{
    const auto name = element.getStringAttribute ("name");
    // Both builders also return true for a listed name whose widget could not be made, so such a
    // name never reaches the branches below.
    if (buildDrawableButton (name, element) || buildLabel (name, element))
        return;

    if (name == "editSearchTerms" || name == "editFilterTerms")
    {
        auto editor = createTextEditorFromSkin (skin, &element, name);
        if (editor == nullptr)
            return;
        editor->addListener (this);
        adopt (*editor, true);
        editor->setVisible (false);
        (name == "editSearchTerms" ? searchEditor : filterEditor) = editor.get();
        // The plain pointer was taken above because this move empties editor. If the skin repeats
        // a name, the assignment destroys the earlier widget, and the pointer already refers to
        // the new one.
        widgets[name] = std::move (editor);
    }
    else if (name == "btnSearch" || name == "btnResultsPerPage")
    {
        auto button = createPaintedButtonFromSkin (skin, &element, true);
        if (button == nullptr)
            return;
        // This name is what findWidget's callers and the event routing know the widget by, so it
        // must equal the skin's name.
        button->juce::Component::setName (name);
        // The cast selects the broadcaster inside VYXEffectParam. changeListenerCallback compares
        // its source with that same one.
        static_cast<VYXEffectParam&> (*button).addChangeListener (this);
        adopt (*button, true);
        (name == "btnSearch" ? searchButton : pageSizeButton) = button.get();
        widgets[name] = std::move (button);
        if (name == "btnResultsPerPage")
            showPageSizeDisplay (15);
    }
    else if (name == "ddResultsPerPage")
    {
        auto button = createRectTextButtonFromSkin (skin, &element);
        if (button == nullptr)
            return;
        button->juce::Component::setName (name);
        button->addListener (this);
        adopt (*button, true);
        pageSizeDropDown = button.get();
        widgets[name] = std::move (button);
        // 15 is the itemsPerPage a new ExchangeRequest starts with. The button's branch makes the
        // same call, so the order of the two in the skin does not matter.
        showPageSizeDisplay (15);
    }
    else if (name == "searchHeader")
    {
        const auto image = skinText (element, "image");
        // The header is no component: only its image and area are kept, and paint draws them. The
        // scrollbar background below is handled the same way.
        searchHeaderImage = image.isEmpty() ? juce::Image() : skin->getImage (image.hashCode64());
        searchHeaderRect = { skinInteger (element, "positionX"), skinInteger (element, "positionY"),
                             skinInteger (element, "width"), skinInteger (element, "height") };
    }
    else if (name == "scrollbarBackground")
    {
        scrollbarBackgroundRect = parseSkinRect (skinText (element, "bounds"));
        scrollbarBackgroundColour = skinColour (element, "color", scrollbarBackgroundColour);
    }
    else if (name == "tableListBoxPresets" || name == "tableListBoxCabs")
        buildTable (name, element);
    else
        buildSplitterAndPane (name, element);
}

bool TolmChange::buildDrawableButton (const juce::String& name, const juce::XmlElement& element)
{
    if (! isOneOf (name, drawableButtonNames))
        return false;
    // An earlier button of this name goes before the new one is made, so a failed creation leaves
    // no old button behind.
    widgets.erase (name);
    auto button = createDrawableButtonFromSkin (skin, &element, name, this, false);
    if (button == nullptr)
        return true;
    addAndMakeVisible (*button);
    // The presets tab starts in front.
    if (name == "tabPresetBack" || name == "tabCab")
        button->setVisible (false);
    widgets[name] = std::move (button);
    return true;
}

bool TolmChange::buildLabel (const juce::String& name, const juce::XmlElement& element)
{
    if (! isOneOf (name, labelNames))
        return false;
    widgets.erase (name);
    LabelProperties properties;
    VYXLabelComponent::readSkinSettings (skin, &element, properties);
    auto made = VYXLabelComponent::createFromSettings (properties);
    if (made == nullptr)
        return true;
    made->juce::Component::setName (name);
    adopt (*made, true);
    if (name == "labelSearchText")
    {
        searchPlaceholderColour = skinColour (element, "defaultTextColor", searchPlaceholderColour);
        searchTextColour = skinColour (element, "fontColor", searchTextColour);
        searchPlaceholder = skinText (element, "defaultText");
    }
    else if (name == "labelFilterText")
        filterTextColour = skinColour (element, "fontColor", filterTextColour);
    else if (name == "labelTableListBoxHeaderOverlay")
        made->setVisible (false);

    // Presses on these labels arrive in mouseDown, which picks the action by the label's name. A
    // name added to the list also needs an entry there.
    if (isOneOf (name, pressedLabelNames))
        made->addMouseListener (this, false);
    if (isOneOf (name, chooserLabelNames))
    {
        made->enableClickEvents (false);
        static_cast<VYXEffectParam&> (*made).addChangeListener (this);
    }
    // Stored before the search text is set, so that a lookup by name already finds the new label.
    widgets[name] = std::move (made);
    if (name == "labelSearchText")
        setSearchLabelText (searchTerms);
    return true;
}

void TolmChange::buildTable (const juce::String& name, const juce::XmlElement& element)
{
    auto table = std::make_unique<TolmChangeTableListBox> (&element, skin);
    table->setName (name);
    table->setBounds (skinRectangle (element, "bounds"));
    table->setScrollBarThickness (skinInteger (element, "scrollbarThickness"));
    table->setScrollStepSizes (skinInteger (element, "scrollbarStepSizeX"), skinInteger (element, "scrollbarStepSizeY"));
    if (skinText (element, "backgroundColor").isNotEmpty())
        table->setBackgroundColour (juce::Colour (parseSkinColour (skinText (element, "backgroundColor"))));
    // Turns off the header's own menu, through which a user could otherwise hide columns.
    table->getHeader().setPopupMenuActive (false);
    table->addChangeListener (this);
    addAndMakeVisible (*table);
    const bool presets = name == "tableListBoxPresets";
    // The table of the current tab is the visible one. With currentTab 0 the presets table
    // compares true with true and shows; the cabs table compares false with true and stays hidden.
    table->setVisible (presets == (currentTab == 0));
    (presets ? presetsTable : cabsTable) = table.get();
    // Matches the presets tab that reset chose in the constructor. The table is null until this
    // runs, and stays so if the skin has no presets table.
    if (presets)
        currentTable = presetsTable;
    widgets[name] = std::move (table);
}

void TolmChange::buildSplitterAndPane (const juce::String& name, const juce::XmlElement& element)
{
    if (name == "windowSplitter")
    {
        widgets.erase (name);
        auto made = createWindowSplitterFromSkin (&element);
        if (made == nullptr)
            return;
        made->setName (name);
        made->addChangeListener (this);
        addAndMakeVisible (*made);
        made->setPosition (2.0, false);
        splitter = made.get();
        widgets[name] = std::move (made);
    }
    else if (name == "detailsComponent")
    {
        // The pane is owned by details and not by the widgets map, so loops over the map miss it
        // and findWidget answers for it separately. A name that fits neither branch is left
        // unbuilt.
        details = std::make_unique<TolmChangeDetailsComponent> (skin);
        details->setName (name);
        details->setBounds (skinRectangle (element, "bounds"));
        details->addChangeListener (this);
        adopt (*details, true);
        // The presets tab comes first; switchTab shows the target when the cabs tab is chosen.
        details->setAuditionTargetVisible (false);
    }
}

//==============================================================================

juce::Component* TolmChange::findWidget (const juce::String& name) const
{
    if (name == "detailsComponent")
        return details.get();
    const auto found = widgets.find (name);
    return found != widgets.end() ? found->second.get() : nullptr;
}

VYXLabelComponent* TolmChange::label (const char* name) const
{
    // Null both when the widget is missing and when it is of another type, so callers test the
    // result once for either case.
    return dynamic_cast<VYXLabelComponent*> (findWidget (name));
}

VYXDrawableButton* TolmChange::drawable (const char* name) const
{
    return dynamic_cast<VYXDrawableButton*> (findWidget (name));
}

TolmChangeTableListBox* TolmChange::getTable (ExchangeKind kind) const noexcept
{
    // Every kind but exchangeCabs gives the presets table, exchangeCurrentKind included, so a
    // caller that means the current tab has to resolve the kind first. The result can be null.
    return kind == exchangeCabs ? cabsTable : presetsTable;
}

//==============================================================================
// Opening, closing, resetting.

void TolmChange::open (const DeviceInfo& device, const SystemInfo& system, juce::uint16 value)
{
    deviceInfo = device;
    systemInfo = system;
    openValue = value;
    // The unit the browser is opened for is the product it searches first.
    if (productModel == 0)
        productModel = device.model;

    // close empties productList, so the list has to be filled again before each open for the
    // product chooser to appear.
    const bool showProduct = ! productList.isEmpty();
    if (auto* productLabel = label ("labelSearchProducts"))
    {
        productLabel->setVisible (showProduct);
        // Shows productModel and not device.model, because a product kept from an earlier opening
        // stays in force.
        productLabel->setText (deviceModelName (productModel), juce::dontSendNotification);
    }
    if (auto* frame = findWidget ("searchProductsBackground"))
        frame->setVisible (showProduct);

    // close leaves hasSearched as it is, so reopening after a search shows the kept results
    // without asking the service again. Only a full reset clears the flag here.
    if (! hasSearched)
    {
        searchExchange (1, exchangeCabs, true);
        searchExchange (1, exchangePresets, true);
        // Rows are selected in both tables before updateDetails runs, the hidden one included.
        for (auto* table : { presetsTable, cabsTable })
            if (table != nullptr)
                table->selectRow (0);
        updateDetails();
        updatePageLabel();
    }
    // Outside the block above, because the count comes with each opening and not with a search.
    if (details != nullptr)
        details->setScratchpadCount (system.value3);
    setShown (true);
}

void TolmChange::close()
{
    setShown (false);
    // With false this returns at once: tab, search terms, chosen product and client state survive
    // closing, and only the product list is dropped.
    reset (false);
    productList.clear();
}

void TolmChange::reset (bool full)
{
    // Everything below is the starting state and is set only by a full reset. The constructor
    // relies on it before any widget exists, so nothing here may need one.
    if (! full)
        return;
    currentTab = 0;
    productModel = 0;
    fieldChoice = setupChoice = 1;
    searchTerms.clear();
    lastSortBy.clear();
    lastSortForwards = false;
    lastFilterText.clear();
    hasSearched = skipNextAudition = false;
    client.resetSearchState();
}

void TolmChange::setShown (bool shown)
{
    // The three settings change together, so a hidden browser neither takes input nor asks for the
    // keyboard focus.
    setEnabled (shown);
    setVisible (shown);
    setWantsKeyboardFocus (shown);
}

void TolmChange::setControlsEnabled (bool enabled)
{
    // Goes through the widgets map only. The pagination and the pane are owned elsewhere and
    // follow separately below.
    for (auto& [name, widget] : widgets)
        if (! keepsEnablement (name))
            widget->setEnabled (enabled);
    if (pagination != nullptr)
        pagination->setEnabled (enabled);
    if (details != nullptr)
        details->setControlsEnabled (enabled);
    for (auto* table : { presetsTable, cabsTable })
        if (table != nullptr)
            table->setTableEnabled (enabled);
    if (auto* overlay = findWidget ("labelTableListBoxHeaderOverlay"))
    {
        // The overlay is the reverse of the controls: it shows while they are off. It is brought
        // to the front to lie above its siblings, without taking the keyboard focus.
        overlay->setVisible (! enabled);
        if (! enabled)
            overlay->toFront (false);
    }
}

void TolmChange::requestClose()
{
    // Inside a document window the window decides how to close, and close is not called here.
    // Without one the browser hides itself.
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->closeButtonPressed();
    else
        close();
}

//==============================================================================
// Tabs and splitter.

void TolmChange::switchTab (int tab)
{
    // Any number other than 1 means the presets tab.
    const bool toCabs = tab == 1;
    auto* front = findWidget (toCabs ? "tabCab" : "tabPreset");
    // A click on the current tab's overlay does nothing.
    if (front != nullptr && front->isVisible())
        return;
    // Must change before restoreTabState, which works on the current kind.
    currentTab = toCabs ? 1 : 0;
    restoreTabState();
    // Each tab has a front and a back picture, and one of each pair shows. Going to the cabs shows
    // tabPresetBack and tabCab, and hides tabPreset and tabCabBack.
    const struct { const char* name; bool visible; } tabs[] = {
        { "tabPreset", ! toCabs }, { "tabPresetBack", toCabs }, { "tabCabBack", ! toCabs }, { "tabCab", toCabs },
        { "searchProductsBackground", ! toCabs }, { "labelSearchProducts", ! toCabs },
    };
    for (const auto& entry : tabs)
        if (auto* widget = findWidget (entry.name))
            widget->setVisible (entry.visible);
    if (details != nullptr)
        details->setAuditionTargetVisible (toCabs);
    if (presetsTable != nullptr)
        presetsTable->setVisible (! toCabs);
    if (cabsTable != nullptr)
        cabsTable->setVisible (toCabs);
    // changeListenerCallback accepts table events only from currentTable, so this has to follow
    // each tab change. The two updates below come after it, so that they see the new table.
    currentTable = toCabs ? cabsTable : presetsTable;
    updatePageLabel();
    updateDetails();
}

void TolmChange::restoreTabState()
{
    const auto kind = currentKind();
    auto& request = client.getRequest (kind);
    // Both tabs share one filter label and one editor, so the text of this kind's last search is
    // put back. Neither call sends a change message, so restoring does not count as typing.
    if (auto* filterLabel = label ("labelFilterText"))
        filterLabel->setText (request.filterText, juce::dontSendNotification);
    if (filterEditor != nullptr)
        filterEditor->setText (request.filterText, false);
    showPageSizeDisplay (request.itemsPerPage);
    if (pagination != nullptr)
    {
        const auto total = client.getTotalResults (kind);
        // allPerPage is stored as 1, which would mean one result per page here, so the total is
        // passed as the page size instead. With 240 results, "All" gives one page and 15 gives 16
        // pages.
        pagination->setItemCount (total, request.itemsPerPage == ExchangeRequest::allPerPage ? total : request.itemsPerPage);
        paginationTo (request.pageNumber);
    }
}

void TolmChange::layoutAroundSplitter()
{
    if (splitter == nullptr)
        return;
    // Both tables are resized, the hidden one too, so a tab change needs no new layout. The top
    // edge stays: a table at y 100 with the splitter at 400 becomes 300 high.
    for (auto* table : { presetsTable, cabsTable })
        if (table != nullptr)
            table->setBounds (table->getX(), table->getY(), table->getWidth(), splitter->getY() - table->getY());
    // The pane keeps its bottom edge and only its top follows the splitter. With the splitter
    // ending at 410 and the pane at 600, the pane becomes 190 high, and the next move starts from
    // 600 again.
    if (details != nullptr)
        details->setPaneBounds (details->getX(), splitter->getBottom(), details->getWidth(),
                                details->getBottom() - splitter->getBottom());
}

//==============================================================================
// Setup help, painting, keys.

juce::String TolmChange::setupHelpText()
{
    // Neighbouring texts without a comma between them form one paragraph, so a lost comma would
    // silently join two.
    const juce::StringArray paragraphs {
        "The \"Setup\" filter helps you to focus on those presets best-suited for how you use your Tolm-Fx.",
        "Direct/FRFR presets (like all of the Factory presets) are designed for \"full-range flat-response\" systems "
        "such as studio monitors, PAs, headphones, etc.",
        "Power Amp + Cab presets use real power amps and guitar speakers.",
        "4-Cable Method (aka, 4CM) presets require a special setup with connectors both in front of and in the "
        "effects loop of a real amp.",
        "FX Loop presets in the loop of a real amp. A loop may be SERIES or PARALLEL and the preset needs to be "
        "built accordingly.",
        "Guitar Amp Input presets should be used in front of a (real) head or combo. Guitar->Tolm-Fx->Amp Input.",
        "Other setups also exist (e.g. combinations of the above).",
        "The Tolm-Fx II manual (chapter three) includes more information about setups.",
        "\"Cab\" search results ignore the settings of this filter.",
    };
    return paragraphs.joinIntoString ("\n\n");
}

void TolmChange::showSetupHelp()
{
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, "Determining Your Setup",
                                                   setupHelpText());
}

void TolmChange::paint (juce::Graphics& g)
{
    // The whole image is stretched to the component's current size, so it follows a change of
    // scale.
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, 0, 0, backgroundImage.getWidth(), backgroundImage.getHeight(), 0, 0, getWidth(),
                     getHeight());
    // Draws an image at its own size around the middle of the area: one 100 wide in an area
    // centred on 200 starts at 150. A larger image reaches past the area.
    const auto centred = [&g] (const juce::Image& image, juce::Rectangle<int> area)
    {
        if (image.isValid())
            g.drawImageAt (image, area.getCentreX() - image.getWidth() / 2, area.getCentreY() - image.getHeight() / 2);
    };
    centred (logoImage, logoRect);
    centred (searchHeaderImage, searchHeaderRect);
    g.setColour (scrollbarBackgroundColour);
    // Child components are painted after this, so the tables lie on top of the fill.
    g.fillRect (scrollbarBackgroundRect);
}

bool TolmChange::keyPressed (const juce::KeyPress& key)
{
    // Returning false lets other keys travel on to the parent component.
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    requestClose();
    return true;
}

void TolmChange::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}

//==============================================================================
// Event routing.

void TolmChange::runByName (const juce::String& name, std::initializer_list<NamedAction> actions)
{
    // The first match runs and ends the search, and an unknown name does nothing. No code here
    // follows the action, which may be the one that closes the browser.
    for (const auto& action : actions)
        if (name == action.name)
            return (this->*action.run)();
}

void TolmChange::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;
    // The drop-down is recognised by its pointer, so it has no entry in the name list below.
    if (button == pageSizeDropDown)
        return fillItemsPerPageList();
    runByName (button->getName(), { { "closeSmallX", &TolmChange::requestClose },
                                    { "searchBackground", &TolmChange::openSearchEditor },
                                    { "searchFieldsBackground", &TolmChange::fillFieldList },
                                    { "searchSetupsBackground", &TolmChange::fillSetupList },
                                    { "searchProductsBackground", &TolmChange::fillProductList },
                                    { "filterBackground", &TolmChange::openFilterEditor },
                                    { "helpSearch", &TolmChange::showSetupHelp } });
}

void TolmChange::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Compares the source with the broadcaster inside VYXEffectParam, the one the listener was
    // added to. A null widget gives false, so labels the skin lacks can be passed in.
    const auto isParam = [source] (juce::Component* widget)
    {
        auto* param = dynamic_cast<VYXEffectParam*> (widget);
        return param != nullptr && static_cast<juce::ChangeBroadcaster*> (param) == source;
    };
    if (searchButton != nullptr && isParam (searchButton))
    {
        // The button also reports changes that are no clicks; those must not start a search.
        if (static_cast<VYXEffectParam&> (*searchButton).getChangeCode() == VYXPaintedButton::clickCode)
            searchBothTabs();
    }
    else if (details != nullptr && source == details.get())
        handleDetailsEvent();
    else if (isParam (label ("labelSearchFields")))
        fillFieldList();
    else if (isParam (label ("labelSearchSetups")))
        fillSetupList();
    else if (isParam (label ("labelSearchProducts")))
        fillProductList();
    else if (currentTable != nullptr && source == currentTable)
        handleTableEvent();
    else if (pageSizeButton != nullptr && isParam (pageSizeButton))
        fillItemsPerPageList();
    else if (pagination != nullptr && source == pagination.get())
    {
        int page = 0;
        // Returns the kind of event and writes the page into page, which stays 0 if nothing is
        // written.
        const int code = pagination->getLastEvent (page);
        if (code >= 1 && code <= 5)
        {
            juce::MouseCursor::showWaitCursor();
            // The wait cursor spans the search and the label update, so an early return added
            // between them would have to hide it too.
            searchExchange (page, exchangeCurrentKind, true);
            updatePageLabel();
            juce::MouseCursor::hideWaitCursor();
        }
    }
    else if (splitter != nullptr && source == splitter)
    {
        const int code = splitter->getLastEvent();
        // Following both events keeps the tables and the pane aligned during a drag as well as at
        // its end.
        if (code == VYXWindowSplitter::moved || code == VYXWindowSplitter::settled)
            layoutAroundSplitter();
    }
}

void TolmChange::mouseDown (const juce::MouseEvent& e)
{
    // The browser listens to its labels' presses and also receives its own; eventComponent tells
    // them apart, and its own are dropped.
    auto* from = e.eventComponent;
    if (from == nullptr || from == this)
        return;
    runByName (from->getName(), { { "labelSearchText", &TolmChange::openSearchEditor },
                                  { "labelClearSearchText", &TolmChange::clearSearchText },
                                  { "labelFilterText", &TolmChange::openFilterEditor },
                                  { "labelClearFilterText", &TolmChange::clearFilterText },
                                  { "labelTabOverlayPreset", &TolmChange::switchToPresets },
                                  { "labelTabOverlayCab", &TolmChange::switchToCabs } });
}
