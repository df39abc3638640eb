/*
 * Draws a darkening overlay with a raised panel and shows one settings page at a time, chosen from
 * a column of category labels. The widgets and pages are built from the skin on the first showing;
 * each showing then refreshes the pages from the settings. A label's component ID is its index in
 * categories, and that index links clicks, arrow keys and page visibility. Device manager events
 * disable the labels and pages during device operations and refresh the pages when these end. The
 * selected label itself is the only record of the current category.
 */
#include "app/preferences/PreferencesDialog.h"

#include "app/preferences/PrefsCabImport.h"
#include "app/preferences/PrefsCacheContent.h"
#include "app/preferences/PrefsGeneralContent.h"
#include "app/preferences/PrefsPromptsContent.h"
#include "app/preferences/PrefsWorkspaceContent.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "skin/SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
template <typename Page>
std::unique_ptr<PreferencesCategory> makePage (const juce::String& name, PreferencesDialog& dialog)
{
    return std::make_unique<Page> (name, dialog);
}

// Our palette: the overlay darkens the editor, the panel is raised above it
// and the page area is the panel colour.
const juce::Colour overlayColour (0x7f000000);
const juce::Colour panelColour (0xff303136);
const juce::Colour contentColour (0xff25262a);
const juce::Colour panelBorderColour (0xff45474d);
} // namespace

PreferencesDialog::PreferencesDialog (PreferencesServices servicesToUse)
    : services (std::move (servicesToUse))
{
    setBounds (dialogArea());
    setUnscaledBounds (0, 0, dialogArea().getWidth(), dialogArea().getHeight());
    setName ("PreferencesDialog");

    // Listening starts before any page exists. Events that arrive before the first showing loop
    // over an empty category list and do nothing.
    if (services.deviceManager != nullptr)
        services.deviceManager->addChangeListener (this);
}

PreferencesDialog::~PreferencesDialog()
{
    // The escape watch and the device listener go first, so neither can call into a dialog that is
    // partly taken down.
    windowEscape.watch (false);
    if (services.deviceManager != nullptr)
        services.deviceManager->removeChangeListener (this);

    // The entries hold plain pointers to labels and pages, so they are dropped before the owners.
    // generalPage and cachePage are likewise cleared before pages.
    categories.clear();
    closeButton.reset();
    titleLabel.reset();
    descriptionLabel.reset();
    categoryLabels.clear();
    generalPage = nullptr;
    cachePage = nullptr;
    pages.clear();
}

std::unique_ptr<PreferencesCategory> PreferencesDialog::createGeneralPage (const juce::String& pageName, PreferencesPageHost& host)
{
    return std::make_unique<PrefsGeneralContent> (pageName, host);
}

//==============================================================================
void PreferencesDialog::ensureBuilt()
{
    // An existing category marks the dialog as built. If the skin was missing and no page came
    // out, the next showing tries again.
    if (! categories.empty())
        return;

    buildFromSkin();
    // Needed even though the first page is already visible: every page is added visible, and this
    // hides the others.
    selectCategory (0);
}

void PreferencesDialog::buildFromSkin()
{
    auto* document = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = document != nullptr ? document->getChildByName ("PreferencesDialog") : nullptr;
    // Past this check document is known to be non-null as well, which the page loop further down
    // relies on.
    if (section == nullptr)
        return;

    // The skin gives positions relative to an area, not to the dialog. The description and
    // category field are moved by the content area's corner, the close slot and close button by
    // the panel's.
    const auto content = contentArea().getPosition();
    const auto panel = panelArea().getPosition();

    for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = widget->getStringAttribute ("name");

        if (name == "labelTitle" || name == "labelDescription")
        {
            LabelProperties properties;
            VYXLabelComponent::readSkinSettings (services.skin, widget, properties);
            std::unique_ptr<VYXLabelComponent> label (VYXLabelComponent::createFromSettings (properties));
            if (label == nullptr)
                continue;

            label->juce::Component::setName (name);
            if (name == "labelTitle")
            {
                // The title always spans the panel's title strip.
                label->setBounds (panelArea().withHeight (36));
                addAndMakeVisible (*label);
                titleLabel = std::move (label);
            }
            else
            {
                label->setBounds (label->getBounds() + content);
                fitLabelWidthToText (*label);
                addAndMakeVisible (*label);
                descriptionLabel = std::move (label);
            }
        }
        else if (name == "fieldCategory")
        {
            // Not a component but a set of drawing values, used by paint(); closeSlot is handled
            // the same way.
            readPanelSkinSettings (widget, categoryField);
            categoryField.bounds = categoryField.bounds + content.toFloat();
        }
        else if (name == "labelCategory")
        {
            // Only stored here. createCategoryLabel copies it once for each page.
            VYXLabelComponent::readSkinSettings (services.skin, widget, categoryLabelTemplate);
        }
        else if (name == "slotCloseButton")
        {
            readRoundedRectSkinSettings (widget, closeSlot);
            closeSlot.bounds = closeSlot.bounds + panel.toFloat();
        }
        else if (name == "btnClose")
        {
            closeButton = createDrawableButtonFromSkin (services.skin, widget, name, this, false);
            if (closeButton != nullptr)
            {
                closeButton->setTopLeftPosition (closeButton->getPosition() + panel);
                addAndMakeVisible (*closeButton);
            }
        }
    }

    // The category labels sit in the field, below its top edge.
    categoryLabelTemplate.x = (int) categoryField.bounds.getX() + 2;
    // Set after the loop, so the field and label elements may come in either order in the skin.
    // These values replace the position the skin gave the label.
    categoryLabelTemplate.y = (int) categoryField.bounds.getY() + 4;

    struct PageSection
    {
        const char* tag;
        std::function<std::unique_ptr<PreferencesCategory> (const juce::String&)> make;
    };
    // This array, not the skin, sets the order of the categories. A page whose section is missing
    // is skipped and the later ones move up, so an index does not stand for a fixed page.
    const PageSection sections[] = {
        { "PreferencesGeneral", [this] (const juce::String& n) { return createGeneralPage (n, *this); } },
        { "PreferencesWorkspace", [this] (const juce::String& n) { return makePage<PrefsWorkspaceContent> (n, *this); } },
        { "PreferencesCache", [this] (const juce::String& n) { return makePage<PrefsCacheContent> (n, *this); } },
        { "PreferencesPrompts", [this] (const juce::String& n) { return makePage<PrefsPromptsContent> (n, *this); } },
        { "PreferencesCabImport", [this] (const juce::String& n) { return makePage<PrefsCabImport> (n, *this); } },
    };

    for (const auto& pageSection : sections)
    {
        auto* skinSection = document->getChildByName (pageSection.tag);
        if (skinSection == nullptr)
            continue;

        // Serves as the page's name and as the text of its category label.
        const auto pageName = skinSection->getStringAttribute ("name");
        auto page = pageSection.make (pageName);
        if (page == nullptr)
            continue;

        page->setBounds (pageArea());
        addAndMakeVisible (*page);

        // These pointers let updateConnectionStatus reach the two pages directly. Each stays null
        // if no page of its type was made.
        if (generalPage == nullptr)
            generalPage = dynamic_cast<PrefsGeneralContent*> (page.get());
        if (cachePage == nullptr)
            cachePage = dynamic_cast<PrefsCacheContent*> (page.get());

        // Must come before addCategory, because the label's row is worked out from the number of
        // categories so far.
        auto* label = createCategoryLabel (pageName);
        // Takes the raw pointer before the page is moved into pages; after the move page.get()
        // would be null.
        addCategory (label, page.get());
        pages.push_back (std::move (page));
    }
}

VYXLabelComponent* PreferencesDialog::createCategoryLabel (const juce::String& text)
{
    auto properties = categoryLabelTemplate;
    properties.text = text;
    // Labels are stacked 4 apart. With a first y of 54 and a height of 20, the third label has two
    // categories before it and lands at 54 + 2 * 24 = 102.
    properties.y += (int) categories.size() * (properties.height + 4);

    std::unique_ptr<VYXLabelComponent> label (VYXLabelComponent::createFromSettings (properties));
    // selectCategory and others use entry.label without a null check, so each category gets a
    // label even when the settings yield none.
    if (label == nullptr)
        label = std::make_unique<VYXLabelComponent>();

    label->setText (text, juce::dontSendNotification);
    label->juce::Component::setName (text);
    label->setSelected (false);
    label->enableClickEvents (false);
    label->addChangeListener (this);
    addAndMakeVisible (*label);
    categoryLabels.push_back (std::move (label));
    return categoryLabels.back().get();
}

void PreferencesDialog::addCategory (VYXLabelComponent* label, PreferencesCategory* page)
{
    // The size is read before the push, so the first entry gets ID 0 and IDs match positions in
    // categories.
    label->setComponentID (juce::String ((int) categories.size()));
    categories.push_back ({ label, page });
}

//==============================================================================
void PreferencesDialog::selectCategory (int n)
{
    // An index out of range leaves the current selection as it is.
    if (! juce::isPositiveAndBelow (n, (int) categories.size()))
        return;

    for (auto& entry : categories)
    {
        // One pass both selects and deselects, so exactly one category is left chosen.
        const bool chosen = entry.label->getComponentID().getIntValue() == n;
        entry.label->setSelected (chosen);
        entry.label->repaint();
        if (entry.page != nullptr)
            entry.page->setVisible (chosen);
    }
}

int PreferencesDialog::getSelectedCategory() const
{
    for (const auto& entry : categories)
        if (entry.label->isSelected())
            return entry.label->getComponentID().getIntValue();
    // Reached while nothing is built or selected.
    return -1;
}

void PreferencesDialog::selectAdjacentCategory (int step)
{
    const int count = (int) categories.size();
    if (count == 0)
        return;

    // Turns the -1 for no selection into the first category. With five categories, a step of 1
    // from index 4 gives 5 and wraps to 0, and -1 from index 0 wraps to 4. A larger step would
    // also land on the first or last, without carrying a remainder.
    const int current = juce::jmax (0, getSelectedCategory());
    int next = current + step;
    if (next >= count)
        next = 0;
    else if (next < 0)
        next = count - 1;

    selectCategory (next);
}

bool PreferencesDialog::isCategoryLabel (const juce::Component* component) const
{
    // Compares pointers only, so it may be asked about any component, including null.
    for (const auto& entry : categories)
        if (entry.label == component)
            return true;
    return false;
}

VYXLabelComponent* PreferencesDialog::getCategoryLabel (int n) const
{
    return juce::isPositiveAndBelow (n, (int) categories.size()) ? categories[(size_t) n].label : nullptr;
}

PreferencesCategory* PreferencesDialog::getPage (int n) const
{
    return juce::isPositiveAndBelow (n, (int) categories.size()) ? categories[(size_t) n].page : nullptr;
}

//==============================================================================
void PreferencesDialog::showDialog()
{
    // The pages must exist before they can be refreshed, and the refresh comes before setVisible
    // so that old values are not shown.
    ensureBuilt();
    refreshAllPages();
    updateConnectionStatus();
    setVisible (true);
    setWantsKeyboardFocus (true);
    // JUCE gives focus only to a component that is really on screen. isShowing() also checks the
    // parents, which setVisible alone does not settle, and the wish for focus has to be set first.
    if (isShowing())
        grabKeyboardFocus();
    windowEscape.watch (true);
}

void PreferencesDialog::closeDialog()
{
    // A repeated close ends here, so the steps below run once per showing.
    if (! isVisible())
        return;

    setWantsKeyboardFocus (false);
    setVisible (false);
    windowEscape.watch (false);
}

void PreferencesDialog::updateConnectionStatus()
{
    if (generalPage != nullptr)
        generalPage->updatePortChecks();

    if (cachePage != nullptr)
        cachePage->updateEnablement();
}

void PreferencesDialog::notifyChange (int code)
{
    {
        // The lock covers the write alone and is released before the message is sent, so a
        // listener can take it in getChangeCode.
        const juce::ScopedLock sl (changeLock);
        changeCode = code;
    }

    // Nothing is sent while no one listens.
    sendChangeMessage();
}

int PreferencesDialog::getChangeCode() const
{
    const juce::ScopedLock sl (changeLock);
    return changeCode;
}

void PreferencesDialog::setCategoriesEnabled (bool enabled)
{
    for (auto& entry : categories)
    {
        entry.label->setEnabled (enabled);
        if (entry.page != nullptr)
            entry.page->setControlsEnabled (enabled);
    }
}

void PreferencesDialog::refreshAllPages()
{
    for (auto& entry : categories)
        if (entry.page != nullptr)
            entry.page->refreshFromSettings();
}

void PreferencesDialog::showChoiceMenu (VYXDrawableButton* button, const PreferenceChoice* table, std::function<void (int)> chosen)
{
    // Without a settings object there is nowhere to put a choice, so no menu opens.
    if (button == nullptr || services.settings == nullptr)
        return;

    // The menu's answer may come after the button is deleted, so the callback holds a SafePointer.
    // The table is kept as a plain pointer and must outlive the menu, as the static choice tables
    // do.
    juce::Component::SafePointer<VYXDrawableButton> safeButton (button);
    services.runMenu (buildPreferenceChoiceMenu (table), *button,
                      [safeButton, table, chosen = std::move (chosen)] (int result)
                      {
                          // 0 means the menu was dismissed without a choice.
                          if (result == 0 || safeButton == nullptr)
                              return;

                          // The button shows the new text before the callback runs. The cast
                          // selects VYXEffectParam's setName, as PreferencesCategory::showChoice
                          // does.
                          if (auto* text = findPreferenceChoiceText (table, result))
                              static_cast<VYXEffectParam&> (*safeButton).setName (text);

                          // Calling an empty std::function throws, so a caller that passes none is
                          // allowed for here.
                          if (chosen)
                              chosen (result);
                      });
}

//==============================================================================
void PreferencesDialog::paint (juce::Graphics& g)
{
    g.fillAll (overlayColour);

    g.setColour (panelColour);
    g.fillRoundedRectangle (panelArea().toFloat(), 6.0f);
    g.setColour (panelBorderColour);
    // The half-pixel inset centres the 1 pixel line on the panel's outermost pixels, so the stroke
    // stays inside the panel.
    g.drawRoundedRectangle (panelArea().toFloat().reduced (0.5f), 6.0f, 1.0f);

    // Square top corners under the title strip, rounded bottom corners.
    const auto content = contentArea().toFloat();
    // The inset of 1 at the sides and bottom keeps the panel's border visible. The second, plain
    // rectangle covers the rounded top corners of the first.
    g.setColour (contentColour);
    g.fillRoundedRectangle (content.reduced (1.0f, 0.0f).withTrimmedBottom (1.0f), 6.0f);
    g.fillRect (content.reduced (1.0f, 0.0f).withHeight (100.0f));

    // Drawn last, or the content fill would cover the category field.
    paintSkinPanel (g, categoryField);
    paintSkinRoundedRect (g, closeSlot);
}

bool PreferencesDialog::keyPressed (const juce::KeyPress& key)
{
    // Returning true marks the key as used; any key not handled here returns false and can travel
    // on to the parent component.
    if (key == juce::KeyPress::escapeKey)
    {
        closeDialog();
        return true;
    }

    if (key == juce::KeyPress::upKey)
    {
        selectAdjacentCategory (-1);
        return true;
    }

    if (key == juce::KeyPress::downKey)
    {
        selectAdjacentCategory (1);
        return true;
    }

    return false;
}

void PreferencesDialog::mouseDown (const juce::MouseEvent& event)
{
    // Inclusive of the panel's last row and column.
    const auto p = event.getPosition();
    const auto panel = panelArea();
    // getRight() and getBottom() lie one past the last pixel. A panel at x 100 with width 600
    // takes 100 to 699 as inside, and a press at 700 closes the dialog.
    const bool inside = p.x >= panel.getX() && p.x <= panel.getRight() - 1 && p.y >= panel.getY()
                        && p.y <= panel.getBottom() - 1;
    if (! inside)
        closeDialog();
}

void PreferencesDialog::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get())
        closeDialog();
}

void PreferencesDialog::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The device manager is checked first and returns, so what follows deals only with label
    // clicks.
    if (services.deviceManager != nullptr && source == services.deviceManager)
    {
        handleDeviceEvent (services.deviceManager->getEvent());
        return;
    }

    // The cast alone is not enough, since the title and description are labels of the same class;
    // isCategoryLabel lets only the listed ones through.
    if (auto* label = dynamic_cast<VYXLabelComponent*> (source); label != nullptr && isCategoryLabel (label))
        selectCategory (label->getComponentID().getIntValue());
}

void PreferencesDialog::handleDeviceEvent (int event)
{
    // Each start event disables the labels and pages, and its finish event enables them and
    // reloads the settings the operation may have changed. The idle event only enables. This is a
    // plain on/off state, not a count of running operations, and other events leave it alone.
    switch (event)
    {
        case DME_IDLE:
            setCategoriesEnabled (true);
            break;

        case DME_QUERY_DEVICE_VERSION_STARTED:
        case DME_INITIALIZATION_STARTED:
        case DME_LIBRARY_LOAD_STARTED:
        case DME_REFRESH_PRESET_NAMES_STARTED:
        case DME_REFRESH_CAB_NAMES_STARTED:
            setCategoriesEnabled (false);
            break;

        case DME_QUERY_DEVICE_VERSION_FINISHED:
        case DME_INITIALIZATION_FINISHED:
        case DME_LIBRARY_LOAD_FINISHED:
        case DME_REFRESH_PRESET_NAMES_FINISHED:
        case DME_REFRESH_CAB_NAMES_FINISHED:
            setCategoriesEnabled (true);
            refreshAllPages();
            break;

        default:
            break;
    }
}

void PreferencesDialog::applyScaleFactor (bool apply)
{
    // Runs first, because the labels below are given the factor read back from the dialog. Both
    // labels are null until the first build, hence the checks.
    applyScaleFactorTo (*this, apply);

    // The pages and category labels scale with the dialog's transform.
    if (titleLabel != nullptr)
        titleLabel->setScaleFactor (getScaleFactor(), false);
    if (descriptionLabel != nullptr)
        descriptionLabel->setScaleFactor (getScaleFactor(), false);
}
