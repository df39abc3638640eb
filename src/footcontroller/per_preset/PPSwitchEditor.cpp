/*
 * Sets the editor up, shows and hides it, switches pages and sends each notification to its
 * handler. Change messages are matched by source: the device manager first, then the page buttons,
 * the rows' edit labels and the named painted buttons, and the rest goes to handleParameterChange.
 * Footswitch clicks come through buttonClicked and end in selectSwitch. Device events are heard
 * from showEditor until hideEditor or destruction.
 */
#include "footcontroller/per_preset/PPSwitchEditor.h"

#include "controls/QvDropDownCtrl.h"
#include "device/link/messages/DeviceModels.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
constexpr juce::uint32 windowColour = 0xff2a2a2a;
constexpr int eventChangePreset = 25, eventRevertPreset = 27, eventClearPreset = 29;
constexpr int eventClearEnded = 106, eventCopyEnded = 108, eventPasteEnded = 110;
} // namespace

PPSwitchEditor::PPSwitchEditor (const PPSwitchEditorServices& s) : QvComponentComm (s.comm), services (s)
{
    bankSize.resetTo (0);
    for (auto& c : defaultColours)
        c.resetTo (0);
    for (auto& n : layoutNames)
        n.resetTo (0);
    for (auto& row : rows)
    {
        row.tapCategory.resetTo (0);
        row.tapFunction.resetTo (0);
        // Here 0 is a real target, the first per-preset switch, so an override that is not yet
        // known has to start at -1.
        row.presetOverride.resetTo (-1);
    }
    tapFunction.reset();
    holdFunction.reset();

    // selectSwitch later looks up two of these blocks in the same list to restart their counters.
    for (int block : { blockGlobal, blockLayouts, blockPresetSwitches })
        getWatchedBlocks().add ((juce::int16) block);

    parentOverrides = std::make_unique<juce::Component> ("parentOverrides");
    parentDefinitions = std::make_unique<juce::Component> ("parentDefinitions");
    for (auto* parent : { parentOverrides.get(), parentDefinitions.get() })
        addChildComponent (*parent);
    setUnscaledBounds (defaultBounds.getX(), defaultBounds.getY(), defaultBounds.getWidth(), defaultBounds.getHeight());
    setBounds (defaultBounds);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    setTitle ("Per-Preset Switches");

    // The widgets come first: selectPage and clickFootswitch pass silently over a button or switch
    // that is null.
    loadSkin();
    setFocusOrder();
    makeFunctionChains();
    selectPage (1);
    // The click is posted, so the resulting selectSwitch runs after the constructor has returned;
    // until then selected keeps its initial 0.
    clickFootswitch (0);
}

PPSwitchEditor::~PPSwitchEditor()
{
    // A broadcaster holds plain pointers to its listeners, so this one must be gone before the
    // editor is.
    if (auto* dm = getServices().deviceManager)
        dm->removeChangeListener (this);
    for (auto& fs : footswitches)
        if (fs != nullptr)
            fs->removeMouseListener (this);
    // The chains refer to the drop-downs, so they go before the widgets do.
    tapChain.reset();
    holdChain.reset();
    // Children before their parents.
    for (auto& fs : footswitches)
        fs.reset();
    owned.clear();
}

//==============================================================================
void PPSwitchEditor::showEditor()
{
    lastPreset = -1;
    auto* dm = getServices().deviceManager;
    // Emptied first, so that details from an earlier showing do not remain when the unit gives
    // none now.
    snapshot = DeviceInfo();
    if (dm != nullptr && dm->getDeviceInfo (snapshot, true))
        setModelByte (snapshot.model);
    if (dm != nullptr)
    {
        juce::StringArray names;
        dm->getPresetNames (names, false);
        SystemInfo system;
        const bool haveSystem = dm->getSysInfo (system);
        // The request refuses itself while the refresh is queued or running.
        if (names.size() != presetCountForModel (snapshot, haveSystem ? &system : nullptr) && dm->isConnected())
            dm->queueRefreshPresetNames();
        // Showing twice without hiding adds nothing, since a ChangeBroadcaster keeps a listener
        // only once.
        dm->addChangeListener (this);
    }
    if (tapChain != nullptr)
        tapChain->fillCategories (0);
    // 216 is the category id that bindFunctions gives the hold side of switch 0; the tap side
    // starts at 0.
    if (holdChain != nullptr)
        holdChain->fillCategories (216);
    setVisible (true);
    toFront (false);
    // The shared picker opens over the editor, not behind it.
    if (auto* picker = dynamic_cast<juce::Component*> (services.picker); picker != nullptr && picker->getParentComponent() == getParentComponent())
        picker->toFront (false);
    // JUCE expects a component to be on screen when it grabs the focus, hence both isShowing
    // tests.
    if (page == 1 && tapControls.category != nullptr && tapControls.category->isShowing())
        tapControls.category->grabKeyboardFocus();
    else if (isShowing())
        grabKeyboardFocus();
}

void PPSwitchEditor::hideEditor()
{
    // Listening stops before the rest, so no device event reaches the hidden editor; showEditor
    // starts it again.
    if (auto* dm = getServices().deviceManager)
        dm->removeChangeListener (this);
    setVisible (false);
    cancelAll();
}

void PPSwitchEditor::selectPage (int n)
{
    for (int i = 0; i < 2; ++i)
        if (auto* b = pageButtons[(size_t) i])
        {
            b->setSelected (i == n);
            if (i == n)
            {
                // Only the x position follows the chosen button. The fill starts one pixel right
                // of the stroke: a button at 200 puts the stroke at 200 and the fill at 201,
                // leaving a rim on the left.
                highlightStroke.bounds.setX ((float) b->getX());
                highlightFill.bounds.setX ((float) b->getX() + 1.0f);
            }
        }
    // An n other than 0 or 1 hides both pages, and paint then draws the background only.
    parentOverrides->setVisible (n == 0);
    parentDefinitions->setVisible (n == 1);
    page = n;
    pageChanged = true;
    repaint();
}

void PPSwitchEditor::clickFootswitch (int n)
{
    if (auto* fs = findFootswitch (n))
        fs->triggerClick();
}

//==============================================================================
void PPSwitchEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* dm = getServices().deviceManager;
    if (dm != nullptr && source == dm)
    {
        bool fromStep = false, starting = false;
        const int event = dm->getEvent (fromStep, starting);
        // Another preset is coming: what was asked of this one is of no use.
        if (event == eventChangePreset || event == eventRevertPreset || event == eventClearPreset)
            cancelAll();
        else if (event == eventClearEnded || event == eventPasteEnded)
            refreshAll = true;
        else if (event == eventCopyEnded && services.switchClipboard)
            switchClipboard = services.switchClipboard();
        return;
    }
    for (int i = 0; i < 2; ++i)
        if (auto* b = pageButtons[(size_t) i]; b != nullptr && source == static_cast<juce::ChangeBroadcaster*> (b))
        {
            if (b->getChangeCode() == VYXLabelComponent::pressCode)
                selectPage (i);
            return;
        }
    for (int f = 0; f < rowCount; ++f)
        if (auto* edit = rows[(size_t) f].edit; edit != nullptr && source == static_cast<juce::ChangeBroadcaster*> (edit))
        {
            // An override of 5 opens the Definitions page and clicks footswitch 5. At -1, or
            // outside 0 to 23, there is no switch to go to and the page stays.
            const int target = getOverride (f);
            if (edit->getChangeCode() == VYXLabelComponent::pressCode && target >= 0 && target < presetSwitchCount)
            {
                selectPage (1);
                clickFootswitch (target);
            }
            return;
        }
    // The list holds widgets of several kinds; the cast picks out the painted buttons.
    for (const auto& [key, c] : named)
        if (auto* b = dynamic_cast<VYXPaintedButton*> (c); b != nullptr && source == static_cast<juce::ChangeBroadcaster*> (b))
        {
            if (b->getChangeCode() == VYXPaintedButton::clickCode)
                handleDefinitionsButton (*b);
            return;
        }
    handleParameterChange (source);
}

void PPSwitchEditor::buttonClicked (juce::Button* button)
{
    if (button == btnCopyAll)
        return copyAllOverrides();
    if (button == btnPasteAll)
        return pasteAllOverrides();
    if (button == btnClearAll)
        return clearAllOverrides();
    for (auto& fs : footswitches)
        if (button == fs.get())
        {
            // When one switch of a radio group turns on, JUCE can also report a click for the one
            // it turns off. Without this test that report could select the switch just left.
            if (fs->getToggleState())
                selectSwitch (fs->getSwitchIndex());
            return;
        }
}

void PPSwitchEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (windowColour));
    if (page == 0)
    {
        // Later panels cover earlier ones where they overlap, so the page fill goes over the
        // highlight's stroke and the highlight's fill comes last of the four.
        paintSkinPanel (g, overridesStroke);
        paintSkinPanel (g, highlightStroke);
        paintSkinPanel (g, overridesFill);
        paintSkinPanel (g, highlightFill);
    }
    else if (page == 1)
    {
        paintSkinPanel (g, switchesStroke);
        paintSkinPanel (g, highlightStroke);
        paintSkinPanel (g, switchesFill);
        paintSkinPanel (g, highlightFill);
        paintSkinPanel (g, functionsBackground);
    }
}

void PPSwitchEditor::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}
