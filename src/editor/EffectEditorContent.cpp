/*
 * Builds and paints the editor of one grid block: a header with name, icon, type and channel, a
 * column of page tabs, and the controls of the page shown. Header and tabs are made once from the
 * skin and afterwards only filled, shown and hidden, while buildPage makes the page's controls
 * anew. The way to a page leads from the effect's layout set through a variant, chosen by a
 * parameter value and the firmware, to the tabs. shownBlock, shownType, shownVariant and shownPage
 * carry the choice from step to step, and values come from the effect manager's cache for the
 * channel shown.
 */
#include "editor/EffectEditorContent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/TrevControlManager.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "device/state/panels/ParamBatchSetter.h"
#include "editor/import/ParamImportScript.h"
#include "model/grid/BlockData.h"
#include "controls/ParamValueBubble.h"
#include "editor/EffectEditorHost.h"
#include "grid/globalblock/GlobalBlockCtrl.h"
#include "model/definitions/EffectManager.h"
#include "model/layouts/EffectEditorControls.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/layouts/EffectPage.h"
#include "model/layouts/EffectVariant.h"
#include "model/layouts/EditorControl.h"
#include "model/layouts/LayoutValueForms.h"
#include "model/layouts/PageLayoutId.h"
#include "model/layouts/QvPageLayout.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "skin/BLOCK_IMAGES.h"
#include "skin/ImageDepot.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderComponent.h"
#include "widgets/VYXToggleButton.h"

#include <set>

namespace
{
// Assumed by buildBlockEditor and paint as long as the identity is unknown or gives model 0.
constexpr int modelOfThisUnit = 17;
constexpr int ampType = 10;
constexpr int namPlayerType = 60;
constexpr int editorWidth = 1280, editorHeight = 414;

/** Firmware rule of pages and controls: bounds compare (major, minor). */
bool admits (const VersionControl& v, juce::uint32 major, juce::uint32 minor)
{
    return v.isValidFor (major, minor);
}

/** A position attribute: the first two numbers. */
void readPoint (const juce::XmlElement& e, const char* key, juce::int32& x, juce::int32& y)
{
    int a = 0, b = 0;
    layoutvalues::readPair (e.getStringAttribute (key), a, b);
    x = a;
    y = b;
}
} // namespace

//==============================================================================
EffectEditorContent::EffectEditorContent (const Services& s, EffectEditorHost* h)
    : QvComponentComm (s.comm), services (s), host (h)
{
    setWantsKeyboardFocus (false);
    // Keyboard traversal stays within this component, which is the scope in which the focus order
    // numbers set by buildPage count.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    rememberedPage.fill (0);
    // A player who prefers the Amp's second page sees it first.
    if (services.settings != nullptr && services.settings->defaultAmpIdeal)
        rememberedPage[(size_t) ampType] = 1;

    // The size has to be set before readSkin, which uses getWidth() to centre the warning label.
    setUnscaledBounds (0, 518, editorWidth, editorHeight);
    setBounds (0, 518, editorWidth, editorHeight);
    // Header widgets and tabs must exist before buildBlockEditor runs: it fills and shows what it
    // finds and passes over null members.
    readSkin();
    createPageTabs();
    buildBlockEditor (0);
}

EffectEditorContent::~EffectEditorContent()
{
    // Has to come before clearControls, which deletes the page's controls and cancels its reads.
    saveLibraryOnClose();
    clearControls();
    for (auto& tab : tabs)
        if (tab.label != nullptr)
            removeChildComponent (tab.label.get());
    // The overlay drawn on the icon is a child that blockIconDrawable owns, so it is detached
    // before the members are destroyed.
    if (blockIcon != nullptr)
        blockIcon->removeAllChildren();
    // True discards what is being typed, so closing the editor does not commit half a name. The
    // scene names below are treated the same way.
    for (auto* label : { labelPresetName.get() })
        if (label != nullptr)
            label->hideEditor (true);
    for (auto& label : sceneNames)
        if (label != nullptr)
            label->hideEditor (true);
}

//==============================================================================
// Skin.

std::unique_ptr<VYXLabelComponent> EffectEditorContent::makeLabel (const juce::XmlElement& widget, bool addAsChild)
{
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (services.skinManager, &widget, p);
    std::unique_ptr<VYXLabelComponent> label (VYXLabelComponent::createFromSettings (p));
    // This adds the label hidden; buildBlockEditor and other methods decide later when it is seen.
    if (label != nullptr && addAsChild)
        addChildComponent (label.get());
    return label;
}

void EffectEditorContent::makeNameEditable (VYXLabelComponent& label)
{
    // Editing starts with a double click, and losing the focus keeps the text instead of
    // discarding it. The restrictions below act while the user types, so characters outside the
    // set never get into the name.
    label.setEditable (false, true, false);
    label.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xffffffff));
    label.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xff000000));
    label.setInputRestrictions (nameLength, ReadoutProperties::printableAscii());
    label.addListener (this);
}

std::unique_ptr<VYXLabelComponent> EffectEditorContent::makeArrowLabel (const juce::XmlElement& widget)
{
    // The label's looks come from the control manager; the skin adds only position, title and
    // tooltip. Without a control manager the arrow stays null, which buildBlockEditor tests for.
    if (services.controlManager == nullptr)
        return {};
    std::unique_ptr<VYXLabelComponent> label (services.controlManager->createMenuArrowLabel());
    label->setTopLeftPosition (widget.getIntAttribute ("positionX"), widget.getIntAttribute ("positionY"));
    const auto title = widget.getStringAttribute ("accessibilityLabel");
    if (title.isNotEmpty())
        label->setTitle (title);
    const auto tip = widget.getStringAttribute ("tooltip");
    if (tip.isNotEmpty())
        label->setTooltip (tip);
    label->addChangeListener (this);
    addChildComponent (label.get());
    return label;
}

void EffectEditorContent::readWidget (const juce::XmlElement& w)
{
    // The name decides what becomes of the element: some create a component, others only fill
    // settings that paint or a later step uses. An unknown name is ignored.
    const auto name = w.getStringAttribute ("name");

    if (name == "labelInstructions")
        labelInstructions = makeLabel (w, true);
    else if (name == "labelPresetNumber")
        labelPresetNumber = makeLabel (w, true);
    else if (name == "labelPresetName")
    {
        labelPresetName = makeLabel (w, true);
        if (labelPresetName != nullptr)
            makeNameEditable (*labelPresetName);
    }
    else if (name == "labelSceneNumber" || name == "labelSceneName")
    {
        // One skin element is the template for eight rows, set apart by the label's height: with y
        // 100 and height 20, scene 4 (k = 3) lands at y 160.
        auto& row = name == "labelSceneNumber" ? sceneNumbers : sceneNames;
        for (int k = 0; k < 8; ++k)
        {
            row[(size_t) k] = makeLabel (w, true);
            auto* label = row[(size_t) k].get();
            if (label == nullptr)
                continue;
            label->setTopLeftPosition (label->getX(), label->getY() + k * label->getHeight());
            if (name == "labelSceneNumber")
            {
                label->setText ("Scene " + juce::String (k + 1), juce::dontSendNotification);
                label->enableClickEvents (false);
                label->addChangeListener (this);
            }
            else
                makeNameEditable (*label);
        }
    }
    else if (name == "fieldBlockIcon")
        readPanelSkinSettings (&w, fieldBlockIcon);
    else if (name == "blockIcon")
    {
        blockIconBounds = skinRectangle (w, "bounds");
        blockIcon = std::make_unique<juce::ImageComponent>();
        blockIcon->setBounds (blockIconBounds);
        // Lets clicks pass through the picture to whatever lies beneath it.
        blockIcon->setInterceptsMouseClicks (false, false);
        addChildComponent (blockIcon.get());
    }
    else if (name == "blockName")
    {
        blockName = makeLabel (w, true);
        if (blockName != nullptr)
            blockName->setWantsKeyboardFocus (false);
    }
    else if (name == "labelPerformWarning")
    {
        // Created without a parent, because its width is needed to centre it: 200 wide in the
        // 1,280 wide editor gives x = 640 - 100 = 540.
        labelPerformWarning = makeLabel (w, false);
        if (labelPerformWarning != nullptr)
        {
            labelPerformWarning->setTopLeftPosition (getWidth() / 2 - labelPerformWarning->getWidth() / 2,
                                                     labelPerformWarning->getY());
            addChildComponent (labelPerformWarning.get());
        }
    }
    else if (name == "fieldChannels")
        readPanelSkinSettings (&w, fieldChannels);
    else if (name == "btnChannel")
        VYXPaintedButton::readSkinSettings (services.skinManager, &w, channelButtonSettings);
    else if (name == "labelChannel")
        labelChannel = makeLabel (w, true);
    else if (name == "labelChannelArrow")
        labelChannelArrow = makeArrowLabel (w);
    else if (name == "labelBlockArrow")
    {
        labelBlockArrow = makeArrowLabel (w);
        arrowNormal = skinColour (w, "normalTextColor", juce::Colour (0xff888888));
        arrowPerform = skinColour (w, "performTextColor", juce::Colour (0xff888888));
        if (labelBlockArrow != nullptr)
            labelBlockArrow->setNormalTextColour (arrowNormal);
    }
    else if (name == "dropdownType" || name == "dropdownBlockLib")
    {
        DropDownProperties p;
        VYXPaintedDropDown::readSkinSettings (services.skinManager, &w, p);
        std::unique_ptr<VYXPaintedDropDown> dropDown (VYXPaintedDropDown::createFromSettings (p));
        if (dropDown != nullptr)
        {
            // The caption shows the binding's name: the skin gives it as its label's text.
            for (auto* child : w.getChildWithTagNameIterator ("Widget"))
                if (child->getStringAttribute ("name") == "label")
                    dropDown->VYXEffectParam::setName (child->getStringAttribute ("text"));
            dropDown->addChangeListener (this);
            addChildComponent (dropDown.get());
        }
        if (name == "dropdownType")
            dropdownType = std::move (dropDown);
        else
        {
            dropdownBlockLib = std::move (dropDown);
            if (w.hasAttribute ("colorLibraryMatch"))
                libraryMatch = juce::Colour (parseSkinColour (w.getStringAttribute ("colorLibraryMatch")));
            if (w.hasAttribute ("colorLibraryChange"))
                libraryChange = juce::Colour (parseSkinColour (w.getStringAttribute ("colorLibraryChange")));
        }
    }
    else if (name == "dropdownGlobalBlock")
    {
        // Shown by the editor only for a block that can be linked.
        GlobalBlockCtrlSettings settings;
        GlobalBlockCtrl::readSkinSettings (services.skinManager, &w, settings);
        globalBlockCtrl = GlobalBlockCtrl::create (settings);
        globalBlockCtrl->addChangeListener (this);
        addChildComponent (globalBlockCtrl.get());
    }
    else if (name == "labelBlockLibArrow")
        labelBlockLibArrow = makeArrowLabel (w);
    else if (name == "fieldSeparator")
        readPanelSkinSettings (&w, fieldSeparator);
    else if (name == "param_field_stroke")
        readPanelSkinSettings (&w, pageFieldStroke);
    else if (name == "param_page_stroke")
        readPanelSkinSettings (&w, pageTabStroke);
    else if (name == "param_field_fill")
        readPanelSkinSettings (&w, pageFieldFill);
    else if (name == "param_page_fill")
        readPanelSkinSettings (&w, pageTabFill);
    else if (name == "mixerDivider")
    {
        readPanelSkinSettings (&w, mixerDivider);
        // The skin's x is kept as an offset, because buildPage overwrites the bounds for each page
        // with a mixer; adding to the bounds themselves would let the divider wander.
        dividerOffset = (int) mixerDivider.bounds.getX();
        dividerInSkin = true;
    }
}

void EffectEditorContent::readSkin()
{
    // Without a skin the header members stay null, and the methods that use them test for that.
    auto* root = services.skinManager != nullptr ? services.skinManager->getSkinXml() : nullptr;
    if (root == nullptr)
        return;

    if (auto* section = root->getChildByName ("EffectEditorSkin"))
        for (auto* w : section->getChildWithTagNameIterator ("Widget"))
            readWidget (*w); // a name read twice replaces the first widget

    // Ownership passes to the layout manager only when addPageLayout returns true. A refused
    // layout stays with the unique_ptr and is deleted here, so reading the same skin for another
    // editor does not leak.
    if (services.layoutManager != nullptr)
        if (auto* layouts = root->getChildByName ("PageLayouts"))
            for (auto* e : layouts->getChildWithTagNameIterator ("PageLayout"))
                if (auto layout = readPageLayout (e))
                    if (services.layoutManager->addPageLayout (layout.get())) // the first of an id wins
                        layout.release();

    if (auto* bubble = root->getChildByName ("ParamValueBubble"))
    {
        ParamValueBubbleProperties p;
        ParamValueBubble::readSkinSettings (services.skinManager, bubble, p);
        // A bubble from an earlier read is taken off the editor before the assignment below
        // deletes it.
        if (valueBubble != nullptr)
            removeChildComponent (valueBubble.get());
        valueBubble = ParamValueBubble::createFromSettings (p);
        if (valueBubble != nullptr)
            addChildComponent (valueBubble.get());
    }
    // Comes after the widget loop, in which btnChannel fills the button settings.
    createChannelButtons();
}

std::unique_ptr<QvPageLayout> EffectEditorContent::readPageLayout (const juce::XmlElement* e) const
{
    if (e == nullptr || services.skinManager == nullptr)
        return {};
    auto layout = std::make_unique<QvPageLayout>();
    const auto name = e->getStringAttribute ("name");
    // A name that is not in the table keeps id 0; the table ends at the row with id -1.
    layout->id = 0;
    for (auto* row = pageLayoutIdNames; row->id != -1; ++row)
        if (name == row->text)
        {
            layout->id = row->id;
            break;
        }
    // Integer attributes that are absent read as 0. For mixerX this has a meaning: buildPage then
    // draws no mixer divider.
    layout->background = e->getStringAttribute ("background");
    layout->backgroundX = e->getIntAttribute ("backgroundX");
    layout->backgroundY = e->getIntAttribute ("backgroundY");
    layout->parametersX = e->getIntAttribute ("parametersX");
    layout->parametersY = e->getIntAttribute ("parametersY");
    layout->parametersSpacingX = e->getIntAttribute ("parametersSpacingX");
    layout->parametersSpacingY = e->getIntAttribute ("parametersSpacingY");
    layout->mixerX = e->getIntAttribute ("mixerX");
    layout->mixerY = e->getIntAttribute ("mixerY");
    layout->mixerSpacingX = e->getIntAttribute ("mixerSpacingX");
    layout->mixerSpacingY = e->getIntAttribute ("mixerSpacingY");
    readPoint (*e, "btnBypassPosition", layout->bypassX, layout->bypassY);
    readPoint (*e, "btnIgnoreScenePosition", layout->ignoreSceneX, layout->ignoreSceneY);
    readPoint (*e, "btnKillDryPosition", layout->killDryX, layout->killDryY);
    return layout;
}

//==============================================================================
// Tabs.

void EffectEditorContent::createPageTabs()
{
    // The tab template sits in GenericControls beside the controls' own.
    LabelProperties p;
    if (auto* root = services.skinManager != nullptr ? services.skinManager->getSkinXml() : nullptr)
        if (auto* generic = root->getChildByName ("GenericControls"))
            for (auto* w : generic->getChildWithTagNameIterator ("Widget"))
                if (w->getStringAttribute ("name") == "labelPage")
                    VYXLabelComponent::readSkinSettings (services.skinManager, w, p);

    // The number of tabs is fixed and they are reused for every block; buildPageTabs only hands
    // pages to them. They are stacked by the template's height: with y 40 and height 30 the third
    // tab is at y 100.
    for (int i = 0; i < pageTabCount; ++i)
    {
        auto label = std::make_unique<VYXLabelComponent>();
        VYXLabelComponent::applySettings (*label, p);
        label->setTopLeftPosition (p.x, p.y + i * p.height);
        label->setText ("Page " + juce::String (i + 1), juce::dontSendNotification);
        label->setWantsKeyboardFocus (false);
        label->enableClickEvents (false);
        label->addChangeListener (this);
        addChildComponent (label.get());
        tabs[(size_t) i].label = std::move (label);
        tabs[(size_t) i].page = nullptr;
    }
}

VYXLabelComponent* EffectEditorContent::getPageTab (int slot) const
{
    // Null for a slot out of range, so showPageIndex needs to test only the result.
    return juce::isPositiveAndBelow (slot, pageTabCount) ? tabs[(size_t) slot].label.get() : nullptr;
}

const EffectPage* EffectEditorContent::getPageOfTab (int slot) const
{
    return juce::isPositiveAndBelow (slot, pageTabCount) ? tabs[(size_t) slot].page : nullptr;
}

int EffectEditorContent::countVisibleTabs() const
{
    int c = 0;
    for (auto& t : tabs)
        if (t.label != nullptr && t.label->isVisible())
            ++c;
    return c;
}

int EffectEditorContent::getRememberedPage (int type) const
{
    // An effect type outside the table reads as page 0, and setRememberedPage ignores it, so
    // neither can index past the array.
    return juce::isPositiveAndBelow (type, effectTypeSlots) ? rememberedPage[(size_t) type] : 0;
}

void EffectEditorContent::setRememberedPage (int type, int index)
{
    if (juce::isPositiveAndBelow (type, effectTypeSlots))
        rememberedPage[(size_t) type] = index;
}

VYXLabelComponent* EffectEditorContent::getSceneNameLabel (int scene) const
{
    return juce::isPositiveAndBelow (scene, 8) ? sceneNames[(size_t) scene].get() : nullptr;
}

void EffectEditorContent::getPageTabName (const EffectPage* page, juce::String& name)
{
    name = page != nullptr ? page->name : juce::String();
}

void EffectEditorContent::hidePageTabs()
{
    // Only hides the tabs; the slots keep their page pointers until buildPageTabs resets them.
    for (auto& t : tabs)
        if (t.label != nullptr)
        {
            t.label->setEnabled (false);
            t.label->setVisible (false);
        }
}

void EffectEditorContent::buildPageTabs()
{
    // Gives tab slot i the first page numbered i that passes its value rule and its firmware
    // range. Pages may share a number as alternatives: if two pages are numbered 0, one for value
    // 1 and one for value 2, a cached 2 puts the second in slot 0. A slot without a fitting page
    // stays hidden.
    int n = 0;
    for (int i = 0; i < pageTabCount; ++i)
    {
        auto& slot = tabs[(size_t) i];
        if (slot.label == nullptr)
            continue;
        slot.label->setEnabled (false);
        slot.label->setVisible (false);
        slot.page = nullptr;
        if (shownVariant == nullptr)
            continue;

        const EffectPage* taken = nullptr;
        for (auto* page : shownVariant->pages)
        {
            if (page->pageNumber != i)
                continue;
            if (page->hasControllingParameter())
            {
                // Stays 0 when nothing is cached, so the page is then judged as if the parameter
                // were 0.
                int v = 0;
                cachedInteger ((juce::uint16) page->controllingParameterId, v);
                if (! page->isShownForValue ((juce::int16) v))
                    continue;
            }
            if (! admits (*page, firmwareMajor(), firmwareMinor()))
                continue;
            taken = page;
            break;
        }
        if (taken == nullptr)
            continue;

        juce::String caption;
        getPageTabName (taken, caption);
        // n is the number of tabs shown so far, so a page without a name is numbered by its place
        // among the visible tabs.
        if (caption.isEmpty())
            caption = "Page " + juce::String (n + 1);
        slot.label->setText (caption, juce::dontSendNotification);
        slot.label->setLongName ("Page: " + caption);
        slot.label->setTitle ("Page: " + caption);
        slot.label->setEnabled (true);
        slot.label->setVisible (true);
        slot.page = taken;
        ++n;
    }

    // The index may stem from a variant with more pages: a remembered 3 with two tabs shown goes
    // back to 0. The clamp keeps the array access in range in any case.
    int k = getRememberedPage (shownType);
    if (k >= n)
    {
        k = 0;
        setRememberedPage (shownType, 0);
    }
    selectPageTab (tabs[(size_t) juce::jlimit (0, pageTabCount - 1, k)].label.get());
}

void EffectEditorContent::selectPageTab (VYXLabelComponent* label)
{
    // Marks one tab as selected, moves the tab frame to it and remembers its index for the effect
    // type. It only chooses the page; building the controls is left to the callers, showPage at
    // once and applyLayoutVariant after a comparison with the last page built.
    int index = 0;
    for (int i = 0; i < pageTabCount; ++i)
    {
        auto* tab = tabs[(size_t) i].label.get();
        if (tab == nullptr)
            continue;
        if (tab == label)
        {
            index = i;
            tab->setSelected (true);
            // The frame panels are shared by the tabs, so they take the tab's y. The fill starts
            // one pixel lower, which leaves the stroke's top edge visible.
            const auto top = (float) tab->getY();
            pageTabStroke.bounds.setY (top);
            pageTabFill.bounds.setY (top + 1.0f);
        }
        else
            tab->setSelected (false);
    }
    if (getRememberedPage (shownType) != index)
    {
        setRememberedPage (shownType, index);
        repaint();
    }
    // For a label that is not a tab, index is still 0; the comparison then keeps slot 0's page
    // from being taken by mistake. A tab without a page leaves shownPage as it was.
    if (tabs[(size_t) index].label.get() == label && tabs[(size_t) index].page != nullptr)
        shownPage = tabs[(size_t) index].page;
}

void EffectEditorContent::showPage (VYXLabelComponent* label)
{
    selectPageTab (label);
    buildPage();
}

bool EffectEditorContent::showPageIndex (int n)
{
    // Wraps round at both ends, which stepPage relies on: with three tabs, 3 becomes 0 and -1
    // becomes 2. Refused while the host shows a dialog or when no tab is visible.
    const int c = countVisibleTabs();
    if ((host != nullptr && host->isDialogShown()) || c == 0)
        return false;
    if (n < 0)
        n = c - 1;
    else if (n >= c)
        n = 0;
    auto* label = getPageTab (n);
    if (label == nullptr)
        return false;
    showPage (label);
    return true;
}

void EffectEditorContent::stepPage (bool forward)
{
    showPageIndex (getRememberedPage (shownType) + (forward ? 1 : -1));
}

//==============================================================================
// The header.

void EffectEditorContent::buildBlockEditor (juce::uint16 b)
{
    // Fills the header for block b, where 0 means that no block is shown. typeParameterId must
    // already belong to b, because the type list and its binding are made from it.
    const int model = identityValid && identity.model != 0 ? identity.model : modelOfThisUnit;

    if (labelBlockArrow != nullptr)
        labelBlockArrow->setVisible (connected);

    juce::String name;
    if (isShuntId (b))
        name = "Shunt";
    else if (b != 0)
        blockDisplayName (b, name);
    if (blockName != nullptr)
    {
        blockName->setText (name, juce::dontSendNotification);
        blockName->setVisible (b != 0);
    }

    if (blockIcon != nullptr)
    {
        auto* group = b != 0 && services.imageDepot != nullptr ? services.imageDepot->findGroupById ((BlockId) b) : nullptr;
        // The old overlay leaves the icon before it is deleted. The new one is a copy, since the
        // transform and the new parent would otherwise alter the depot's own drawable.
        blockIcon->removeAllChildren();
        blockIconDrawable.reset();
        if (group != nullptr)
        {
            blockIcon->setImage (group->normalBackground, juce::RectanglePlacement::centred);
            if (group->normalOverlay != nullptr)
            {
                blockIconDrawable = group->normalOverlay->createCopy();
                blockIconDrawable->setTransformToFit (blockIcon->getLocalBounds().toFloat(),
                                                      juce::RectanglePlacement::centred);
                blockIcon->addAndMakeVisible (blockIconDrawable.get());
            }
            blockIcon->setVisible (true);
        }
        else
            blockIcon->setVisible (false);
    }

    const bool channels = b != 0 && blockHasChannels (b, model);
    if (labelChannel != nullptr)
        labelChannel->setVisible (channels);
    if (labelChannelArrow != nullptr)
        labelChannelArrow->setVisible (channels);

    if (dropdownType != nullptr)
    {
        const int type = b != 0 ? effectTypeOfBlock (b) : 0;
        // A NAM Player has no type box, nor has a block without a type parameter. If
        // buildChoiceList fails, the box is still shown with the items it had.
        const bool shown = b != 0 && type != namPlayerType && typeParameterId != noParameter;
        if (shown && services.controlManager != nullptr)
        {
            juce::StringArray shortTexts, names;
            juce::Array<int> values, extras;
            if (services.controlManager->buildChoiceList (b, typeParameterId, shortTexts, names, values, extras))
            {
                const std::vector<int> items (values.begin(), values.end());
                dropdownType->setItemsFromArrays (shortTexts, names, items, {}, 0);
            }
        }
        dropdownType->setVisible (shown);
        // Bound even when hidden, so the box does not stay tied to the block shown before.
        dropdownType->setBlockId (b);
        dropdownType->setParameterId (typeParameterId);
    }

    resetGlobalLinkControl (b);
    // No page is built without a block, so the library box goes with the header here.
    if (b == 0)
        showLibraryControls (0);

    // With a unit connected and no block chosen, the preset's name and the eight scenes are shown
    // instead of a block; without a unit both are hidden.
    const bool empty = connected && b == 0;
    for (auto* label : { labelInstructions.get(), labelPresetNumber.get(), labelPresetName.get() })
        if (label != nullptr)
            label->setVisible (empty);
    for (size_t k = 0; k < 8; ++k)
    {
        if (sceneNumbers[k] != nullptr)
            sceneNumbers[k]->setVisible (empty);
        if (sceneNames[k] != nullptr)
            sceneNames[k]->setVisible (empty);
    }
}

//==============================================================================
// Pages.

void EffectEditorContent::applyLayoutVariant()
{
    // Stays 0 when the effect has no variant parameter or its value is not cached, and the variant
    // is then looked up for value 0.
    int v = 0;
    if (variantParameterId != noParameter)
        cachedInteger (variantParameterId, v);

    layoutSet = services.layoutManager != nullptr ? services.layoutManager->findEffectLayout (shownType) : nullptr;
    shownVariant = layoutSet != nullptr ? layoutSet->findValidVariant (v, firmwareMajor(), firmwareMinor()) : nullptr;
    // May change shownPage through selectPageTab. The comparison that follows spares a rebuild
    // when a new value leaves the same page in place, so the controls the user is working with are
    // not replaced.
    buildPageTabs();

    if (shownPage != lastBuiltPage)
    {
        lastBuiltPage = shownPage;
        buildPage();
        pageFrame = true;
        repaint();
    }
}

void EffectEditorContent::buildPage()
{
    // The old page goes first: clearControls also forgets due reads and the control last touched,
    // which must not happen once the new controls exist.
    clearControls();
    showLibraryControls (shownBlock);

    const PageLayout* layout = nullptr;
    if (shownPage != nullptr && services.layoutManager != nullptr)
        layout = services.layoutManager->findPageLayout (shownPage->layout);

    if (layout != nullptr)
    {
        // This page is shown by the host's own component. No controls are made here, so the loops
        // over pageControls below have nothing to do.
        if (shownBlock == ID_CONTROL && shownPage->name == "Sequencer")
        {
            if (auto* sequencer = host != nullptr ? host->getSequencerPage() : nullptr)
                sequencer->showSequencerPage (*shownPage, *layout, identityValid ? identity.model : 0, identityValid);
        }
        else
        {
            createPageControls (layout, shownPage, shownPage->controls, false);
            createPageControls (layout, shownPage, shownPage->parameterControls, false);
            createPageControls (layout, shownPage, shownPage->mixerControls, true);
            if (shownBlock == ID_GLOBAL && shownPage->name == "MIDI/Remote" && host != nullptr)
            {
                // clearControls has dropped the previous panel, so building the page again makes a
                // new one.
                if (midiRemotePanel == nullptr)
                    midiRemotePanel = host->createMidiRemotePanel (*this);
                if (midiRemotePanel != nullptr)
                {
                    midiRemotePanel->addListener (this);
                    midiRemotePanel->setTopLeftPosition (830, 30);
                    addAndMakeVisible (midiRemotePanel.get());
                }
            }
        }
        // The divider moves with the page's mixer: a skin offset of -12 and a mixerX of 900 put it
        // at 888.
        dividerDrawn = dividerInSkin && layout->mixerX != 0;
        if (dividerDrawn)
            mixerDivider.bounds.setX ((float) (dividerOffset + layout->mixerX));
    }
    else
        dividerDrawn = false;

    // Keyboard focus goes through the page's controls in the order they were made and then on to
    // the tabs.
    int order = 1;
    for (auto* control : pageControls)
        if (auto* c = dynamic_cast<juce::Component*> (control))
            c->setExplicitFocusOrder (order++);
    for (auto& t : tabs)
        if (t.label != nullptr)
            t.label->setExplicitFocusOrder (order++);

    // Values the page's rules depend on are kept current by hidden holders.
    if (layoutSet != nullptr)
        for (auto id : layoutSet->parameters)
            if ((juce::uint16) id != noParameter && findControl (shownBlock, (juce::uint16) id) == nullptr)
            {
                // Bound to a parameter like a control but never added as a child, so it cannot be
                // seen. It is made only where the page has no control for that parameter.
                auto* holder = hiddenHolders.add (new VYXLabelComponent());
                holder->setBlockId (shownBlock);
                holder->setParameterId ((juce::uint16) id);
            }
    addSecondaryHolders();

    // A control with block id 0 belongs to the block shown; others may be bound to a different
    // block, whose values need refreshing too. The set leads to one request for a block, however
    // many controls share it.
    std::set<juce::uint16> others;
    for (auto* control : pageControls)
    {
        const auto b = control->getBlockId() == 0 ? shownBlock : control->getBlockId();
        if (b != shownBlock)
            others.insert (b);
    }
    for (auto b : others)
        requestBlockRefresh (b);

    // Cached values are put into the new controls at once, without waiting for the unit to answer.
    if (services.comm.effectManager != nullptr)
    {
        const int channel = shownChannel();
        for (auto* control : pageControls)
        {
            if (control->getParameterId() == noParameter)
                continue;
            const auto b = control->getBlockId() == 0 ? shownBlock : control->getBlockId();
            ParamValue value;
            if (services.comm.effectManager->getParameterInfo (b, control->getParameterId(), channel, value))
            {
                // The cache can hold a number without its text, which would leave a readout blank.
                if (value.displayText.isEmpty())
                    services.comm.effectManager->getValueString (b, control->getParameterId(), value.intValue,
                                                                 value.displayText);
                updateControls (control, value);
            }
        }
    }
    showAwaitedControls();
    resetPollState();
    repaint();
}

void EffectEditorContent::createPageControls (const PageLayout* layout, const EffectPage* page,
                                              const juce::OwnedArray<EditorControl>& list, bool mixer)
{
    if (layout == nullptr || page == nullptr || services.controlManager == nullptr)
        return;
    for (auto* entry : list)
    {
        // A control outside the firmware range is not created at all, whereas one ruled by a
        // parameter is created hidden and left to applyControlVisibility.
        if (! admits (*entry, firmwareMajor(), firmwareMinor()))
            continue;
        // Long lists open in the window's shared picker.
        auto made = services.controlManager->createControl (shownBlock, entry, layout, mixer, getPickerWindow());
        // Only something that is also a juce::Component passes into the ownership of pageControls;
        // anything else is deleted together with made.
        auto* component = dynamic_cast<juce::Component*> (made.get());
        if (component == nullptr)
            continue;
        auto* control = pageControls.add (made.release());
        control->addChangeListener (this);
        // The control is made after the editor got its scale, so the current factor has to be
        // applied to it here.
        if (auto* scalable = dynamic_cast<VYXResizableComponent*> (component))
            scalable->setScaleFactor (getScaleFactor(), true);
        addChildComponent (component);
        component->setVisible (! entry->hasControllingParameter);

        // True brings in the events of the control's own children as well. clearControls removes
        // this listener again.
        if (dynamic_cast<VYXRotaryKnob*> (component) != nullptr || dynamic_cast<VYXSliderComponent*> (component) != nullptr
            || dynamic_cast<VYXPaintedDropDown*> (component) != nullptr
            || dynamic_cast<VYXToggleButton*> (component) != nullptr
            || dynamic_cast<VYXPaintedButton*> (component) != nullptr)
            component->addMouseListener (this, true);
        controlCreated (control);
    }
}

void EffectEditorContent::applyControlVisibility (VYXEffectParam* control)
{
    // Applies a control's value rule; a control without a list of controlling values keeps the
    // visibility it has.
    auto* component = dynamic_cast<juce::Component*> (control);
    if (control == nullptr || component == nullptr || ! control->hasControllingValueList())
        return;

    ParamValue value;
    const bool cached = services.comm.effectManager != nullptr
                        && services.comm.effectManager->getParameterInfo (
                            shownBlock, (juce::uint16) control->getControllingParameterId(), shownChannel(), value);
    // The rule cannot be tested without a value, so the control stays hidden until a later call
    // finds one.
    if (! cached)
    {
        component->setVisible (false);
        return;
    }
    const auto& strings = control->getControllingStringValues();
    // Rules given as text go before rules given as numbers, and one match is enough. The test is
    // for a part of the text: "Dual Tape" satisfies a list of "Tape" and "Digital".
    if (! strings.isEmpty())
    {
        bool match = false;
        for (auto s : strings)
            if (value.displayText.contains (s.trim()))
                match = true;
        component->setVisible (match);
        return;
    }
    // Only the low 16 bits count, so 65537 is compared as 1.
    component->setVisible (control->matchesControllingValue ((juce::int16) (value.intValue & 0xFFFF)));
}

VYXEffectParam* EffectEditorContent::findControl (juce::uint16 blockId, juce::uint16 parameterId) const
{
    // Takes the first match; getFirst on an empty array gives null, which buildPage uses to see
    // that a parameter has no control.
    juce::Array<VYXEffectParam*> found;
    collectControls (blockId, parameterId, found);
    return found.getFirst();
}

void EffectEditorContent::clearControls()
{
    // An open menu may belong to a box that is about to be deleted, so menus are closed first.
    // dismissAllActiveMenus returns true only when one was open, and only then is the focus taken
    // back from it.
    for (auto* control : pageControls)
        if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (control))
            if (juce::PopupMenu::dismissAllActiveMenus())
                dropDown->grabKeyboardFocus();
    hiddenHolders.clear();
    for (auto* control : pageControls)
        if (auto* c = dynamic_cast<juce::Component*> (control))
        {
            // Listener and parent are released while the control still exists;
            // pageControls.clear() then deletes it.
            c->removeMouseListener (this);
            removeChildComponent (c);
        }
    pageControls.clear();
    if (midiRemotePanel != nullptr)
    {
        removeChildComponent (midiRemotePanel.get());
        midiRemotePanel.reset();
    }
    // May point at one of the controls just deleted.
    lastTouched = nullptr;
    forgetDueReads();
    // The page's reads are of no use any more; a value the user set is.
    cancelReads();
    repaint();
}

//==============================================================================
// State.

void EffectEditorContent::setUnitIdentity (const DeviceInfo& info)
{
    identity = info;
    identityValid = true;
    setModelByte (info.model);
}

void EffectEditorContent::refreshIdentity()
{
    // When the manager has no information to give, the identity known so far is kept.
    DeviceInfo info;
    if (services.deviceManager != nullptr && services.deviceManager->getDeviceInfo (info, false))
        setUnitIdentity (info);
}

void EffectEditorContent::setConnected (bool c)
{
    if (c == connected)
        return;
    connected = c;
    if (! c)
    {
        // What the user confirmed was for this unit and its preset, not the next one.
        dropPendingImport();
        // Everything that refers to the old unit is reset before the controls are cleared and the
        // header is rebuilt, because buildBlockEditor reads typeParameterId and the layout
        // pointers must not lead back to the old page.
        statusValid = false;
        status.clear();
        shownBlock = 0;
        previousPollBlock = 0xFFFF;
        shownType = 0;
        typeParameterId = variantParameterId = noParameter;
        layoutSet = nullptr;
        shownVariant = nullptr;
        shownPage = lastBuiltPage = nullptr;
        channelAtPoll = -1;
        setEditorEnabled (false);
        clearControls();
        hidePageTabs();
        updateChannelButtons();
        updateCaptions();
    }
    // Runs for both directions, since it reads connected: after connecting it shows the preset and
    // scene labels, after disconnecting it hides them.
    buildBlockEditor (0);
}

void EffectEditorContent::setNameMasking (bool masked)
{
    auto apply = [masked] (VYXLabelComponent* label) {
        if (label != nullptr)
            label->setUseCharMask (masked);
    };
    apply (labelPresetName.get());
    for (auto& label : sceneNames)
        apply (label.get());
}

int EffectEditorContent::shownChannel() const
{
    // Falls back to 0, the first channel, when the manager cannot tell. Cache lookups go through
    // here, so that the values belong to the channel on screen.
    int channel = 0;
    if (services.deviceManager == nullptr || ! services.deviceManager->getBlockChannel (shownBlock, channel))
        return 0;
    return channel;
}

bool EffectEditorContent::cachedInteger (juce::uint16 parameterId, int& out) const
{
    // On failure the caller's variable is not touched; buildPageTabs and applyLayoutVariant set it
    // to 0 beforehand and rely on that.
    ParamValue value;
    if (services.comm.effectManager == nullptr
        || ! services.comm.effectManager->getParameterInfo (shownBlock, parameterId, shownChannel(), value))
        return false;
    out = value.intValue;
    return true;
}

void EffectEditorContent::requestBlockRefresh (juce::uint16 blockId)
{
    if (services.deviceManager != nullptr)
        services.deviceManager->sendBlockCommand (blockId);
}

//==============================================================================
// Painting and events.

void EffectEditorContent::paintPanel (juce::Graphics& g, const PanelProperties& panel) const
{
    if (! panel.bounds.isEmpty())
        paintSkinPanel (g, panel);
}

void EffectEditorContent::paint (juce::Graphics& g)
{
    if (shownBlock == 0)
        return;
    paintPanel (g, fieldBlockIcon);
    // Drawn only after applyLayoutVariant has built a page. Both strokes come before both fills,
    // so where the field and the selected tab overlap the fills cover the lines between them.
    if (pageFrame)
    {
        paintPanel (g, fieldSeparator);
        paintPanel (g, pageFieldStroke);
        paintPanel (g, pageTabStroke);
        paintPanel (g, pageFieldFill);
        paintPanel (g, pageTabFill);
        if (dividerDrawn)
            paintPanel (g, mixerDivider);
    }
    // The same model and test as in buildBlockEditor, so the channel field appears together with
    // the channel labels.
    const int model = identityValid && identity.model != 0 ? identity.model : modelOfThisUnit;
    if (blockHasChannels (shownBlock, model))
        paintPanel (g, fieldChannels);
}

void EffectEditorContent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}
