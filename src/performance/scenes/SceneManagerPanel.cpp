#include "performance/scenes/SceneManagerPanel.h"

#include "controls/QvDropDownCtrl.h"
#include "controls/QvPaintedButton.h"
#include "controls/TrevControlManager.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "grid/unit/GridUnitContent.h"
#include "model/vocabulary/BlockListOrder.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr juce::uint32 panelColour = 0xff2a2a2a;
constexpr int gridTableOffset = 304, gridTableBytes = 192;
constexpr int sceneNameOffset = 48, sceneNameBytes = 32;

bool isShunt (int block) noexcept { return block >= 1024 && block <= 1087; }

/** A scene name as the status holds it: cut at its first zero, trailing
    blanks removed; empty when its first byte is not printable. */
juce::String statusSceneName (const DeviceStatus& status, int scene)
{
    const auto* field = status.bytes.data() + sceneNameOffset + sceneNameBytes * scene;
    if (field[0] < 0x20 || field[0] > 0x7e)
        return {};
    return readDeviceText (field, sceneNameBytes).trimEnd();
}
} // namespace

constexpr int SceneManagerPanel::defaultBlocks[];
const juce::Rectangle<int> SceneManagerPanel::defaultBounds { 0, 522, 1280, 410 };

SceneManagerPanel::SceneManagerPanel (const SceneServices& s) : QvComponentComm (s.comm), services (s)
{
    lastStatus.clear();
    // The rows exist whatever the skin gives; the skin builds and places them.
    for (int i = 0; i < rowCount; ++i)
    {
        rows[(size_t) i] = std::make_unique<SceneControl> (services);
        rows[(size_t) i]->setSceneIndex (i);
        addAndMakeVisible (*rows[(size_t) i]);
    }
    buildFromSkin();
    setUnscaledBounds (defaultBounds.getX(), defaultBounds.getY(), defaultBounds.getWidth(), defaultBounds.getHeight());
    setBounds (defaultBounds);
    setWantsKeyboardFocus (true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    setTitle ("Scene Manager");
}

SceneManagerPanel::~SceneManagerPanel() = default;

//==============================================================================
void SceneManagerPanel::buildFromSkin()
{
    auto* document = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = document != nullptr ? document->getChildByName ("SceneManagerPanel") : nullptr;
    if (section == nullptr)
        return;
    const auto* rowTemplate = section->getChildByName ("SceneControl");
    for (auto* child : section->getChildWithTagNameIterator ("Widget"))
    {
        if (child->getStringAttribute ("name") == "sceneControls")
            buildRows (*child, rowTemplate);
        else
            buildWidget (*child);
    }
    buildColumnWidgets (*section);
}

void SceneManagerPanel::buildWidget (const juce::XmlElement& element)
{
    const auto name = element.getStringAttribute ("name");
    const auto makeLabel = [this, &element, &name] (std::unique_ptr<VYXLabelComponent>& label) {
        LabelProperties look;
        VYXLabelComponent::readSkinSettings (services.skin, &element, look);
        label = VYXLabelComponent::createFromSettings (look);
        if (label != nullptr)
        {
            label->juce::Component::setName (name);
            addAndMakeVisible (*label);
        }
    };
    if (name == "fieldGrid")
        readPanelSkinSettings (&element, gridPanel);
    else if (name == "labelSceneNum")
        makeLabel (labelSceneNum);
    else if (name == "labelSceneName")
        makeLabel (labelSceneName);
    else if (name == "btnTracking" || name == "btnReset")
    {
        auto& button = name == "btnTracking" ? btnTracking : btnReset;
        PaintedButtonProperties look;
        VYXPaintedButton::readSkinSettings (services.skin, &element, look);
        button = VYXPaintedButton::createFromSettings (look);
        if (button == nullptr)
            return;
        button->juce::Component::setName (name);
        button->setWantsKeyboardFocus (true);
        button->setClickingTogglesState (false);
        button->addChangeListener (this);
        addAndMakeVisible (*button);
        if (name == "btnTracking")
        {
            button->setToggleState (true, juce::dontSendNotification);
            tracking = true;
        }
    }
    else if (name == "btnClose")
    {
        btnClose = createDrawableButtonFromSkin (services.skin, &element, name, this, false);
        if (btnClose != nullptr)
            addAndMakeVisible (*btnClose);
    }
}

void SceneManagerPanel::buildRows (const juce::XmlElement& element, const juce::XmlElement* rowTemplate)
{
    // The rows sit inside the grid field, so the field must come first.
    const int x = skinInteger (element, "x") + gridPanel.bounds.getX();
    const int y = skinInteger (element, "y") + gridPanel.bounds.getY();
    const int offset = skinInteger (element, "y_offset");
    for (int i = 0; i < rowCount; ++i)
    {
        auto& row = *rows[(size_t) i];
        row.buildFromSkin (rowTemplate);
        row.setSceneIndex (i);
        row.setTopLeftPosition (x, y + i * offset);
    }
}

void SceneManagerPanel::buildColumnWidgets (const juce::XmlElement& section)
{
    DropDownProperties look;
    DropDownCtrl::readSkinSettings (services.skin, section.getChildByAttribute ("name", "ddBlock_props"), look);
    for (auto* child : section.getChildWithTagNameIterator ("Widget_dd"))
    {
        const auto name = child->getStringAttribute ("name");
        const int column = name.fromFirstOccurrenceOf ("ddBlock", false, false).getIntValue() - 1;
        if (! name.startsWith ("ddBlock") || column < 0 || column >= columnCount)
            continue;
        auto placed = look;
        placed.bounds.setPosition (skinInteger (*child, "x"), skinInteger (*child, "y"));
        auto& dropDown = blockColumns[(size_t) column];
        dropDown = QvDropDownCtrl::createFromSettings (placed);
        if (dropDown == nullptr)
            continue;
        dropDown->juce::Component::setName (name);
        dropDown->setBounds (placed.bounds);
        dropDown->setTitle ("Block column " + juce::String (column + 1));
        // A commit assigns the column before the next column looks at it.
        dropDown->setSynchronousEvents();
        dropDown->addChangeListener (this);
        addAndMakeVisible (*dropDown);
    }
    for (auto* child : section.getChildWithTagNameIterator ("Widget_arrow"))
    {
        const auto name = child->getStringAttribute ("name");
        std::unique_ptr<VYXLabelComponent>* slot = nullptr;
        if (name == "labelSceneNameArrow")
            slot = &labelSceneNameArrow;
        else if (const int column = name.fromFirstOccurrenceOf ("labelArrow", false, false).getIntValue() - 1;
                 name.startsWith ("labelArrow") && column >= 0 && column < columnCount)
            slot = &columnArrows[(size_t) column];
        if (slot == nullptr || services.controls == nullptr)
            continue;
        *slot = services.controls->createMenuArrowLabel();
        auto& arrow = **slot;
        arrow.juce::Component::setName (name);
        arrow.setTopLeftPosition (skinInteger (*child, "x"), skinInteger (*child, "y"));
        arrow.addChangeListener (this);
        addAndMakeVisible (arrow);
    }
}

//==============================================================================
void SceneManagerPanel::showPanel()
{
    auto* manager = getServices().deviceManager;
    juce::String refusal;
    if (manager == nullptr || ! manager->supportsSceneManager (refusal))
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, "Scene Manager", refusal);
        return;
    }
    deviceInfo = DeviceInfo();
    manager->getDeviceInfo (deviceInfo);
    setModelByte (deviceInfo.model);
    for (auto& row : rows)
        row->setModelByte (deviceInfo.model);
    setVisible (true);
    toFront (true);
    if (isShowing())
        grabKeyboardFocus();
}

void SceneManagerPanel::hidePanel()
{
    setVisible (false);
    cancelAll();
}

//==============================================================================
void SceneManagerPanel::poll()
{
    if (isShowing())
    {
        readStatus();
        if (statusValid)
            showStatus();
        if (statusValid && choicesDirty)
            refreshBlockChoices();
        followGridSelection();
    }
    pollRows();
    // Qualified: the shell's panel overrides the name for its table.
    QvComponentComm::serviceRequests();
}

void SceneManagerPanel::serviceAllRequests()
{
    for (auto& row : rows)
        row->serviceRequests();
    QvComponentComm::serviceRequests();
}

void SceneManagerPanel::readStatus()
{
    auto* manager = getServices().deviceManager;
    DeviceStatus scratch;
    if (manager != nullptr && manager->getStatus (scratch))
    {
        if (std::memcmp (scratch.bytes.data() + gridTableOffset, lastStatus.bytes.data() + gridTableOffset, gridTableBytes) != 0)
            choicesDirty = true;
        // A status that turns valid again rebuilds the lists.
        if (! statusValid)
            choicesDirty = true;
        statusValid = true;
        lastStatus = scratch;
    }
    else if (statusValid)
    {
        statusValid = false;
        choicesDirty = true;
        lastStatus.clear();
    }
}

void SceneManagerPanel::showStatus()
{
    const int currentScene = lastStatus.getCurrentScene();
    for (auto& row : rows)
        row->setCurrent (row->getSceneIndex() == currentScene);
    for (int i = 0; i < rowCount; ++i)
        rows[(size_t) i]->showName (statusSceneName (lastStatus, i));
}

void SceneManagerPanel::followGridSelection()
{
    auto* grid = services.grid ? services.grid() : nullptr;
    auto* first = blockColumns[0].get();
    if (! tracking || grid == nullptr || first == nullptr)
        return;
    const int selected = (int) grid->getSelectedBlockId();
    if (selected == 0 || isShunt (selected) || getColumnBlock (0) == selected)
        return;
    if (! first->selectValue (selected, true))
    {
        // A block the list does not hold leaves the column empty.
        emptyColumn (0);
    }
}

void SceneManagerPanel::pollRows()
{
    auto* midi = getServices().midi;
    // The gate is asked before each row: one row's round adds at most twelve.
    for (auto& row : rows)
    {
        if (midi == nullptr || midi->getQueueLength() < queueGate)
            row->poll (statusValid);
        else
            row->pollHeldBack (statusValid);
    }
}

//==============================================================================
void SceneManagerPanel::refreshBlockChoices()
{
    if (! statusValid || ! choicesDirty)
        return;
    choicesDirty = false;

    std::array<int, columnCount> remembered {};
    for (int column = 0; column < columnCount; ++column)
    {
        remembered[(size_t) column] = getColumnBlock (column);
        if (auto* dropDown = blockColumns[(size_t) column].get())
        {
            dropDown->clearItems();
            dropDown->setSelectedIndex (-1, false);
            dropDown->setValueLabelText ({});
        }
    }

    struct Entry
    {
        juce::String name;
        int block;
    };
    std::vector<Entry> list;
    const auto before = [] (const Entry& a, const Entry& b) { return compareBlockListEntries (a.block, a.name, b.block, b.name); };
    const auto insert = [&list, &before] (Entry e) { list.insert (std::upper_bound (list.begin(), list.end(), e, before), e); };
    std::vector<std::pair<juce::uint16, juce::uint16>> grid;
    if (auto* manager = getServices().deviceManager)
        manager->getGridBlocks (grid);
    for (const auto& cell : grid)
    {
        const int id = cell.first;
        if (id == 0 || isShunt (id))
            continue;
        Entry e { {}, id };
        blockDisplayName (id, e.name);
        insert (e);
    }
    juce::String controllers ("Controllers");
    effectTypeDisplayName (controllersBlock, controllers);
    insert ({ controllers, controllersBlock });

    for (size_t p = 0; p < list.size(); ++p)
        for (auto& dropDown : blockColumns)
            if (dropDown != nullptr)
                dropDown->addItemIfNew (juce::String ((int) p + 1), list[p].name, list[p].block);

    for (int column = 0; column < columnCount; ++column)
        selectColumnBlock (column, remembered[(size_t) column], defaultBlocks[column]);
}

bool SceneManagerPanel::otherColumnShows (int column, int blockId) const
{
    for (int other = 0; other < columnCount; ++other)
        if (other != column && getColumnBlock (other) == blockId)
            return true;
    return false;
}

void SceneManagerPanel::selectColumnBlock (int column, int wanted, int fallback)
{
    if (column < 0 || column >= columnCount)
        return;
    auto* dropDown = blockColumns[(size_t) column].get();
    if (dropDown == nullptr)
        return;
    // The rows keep their assignment when the wanted block is still listed.
    if (wanted != 0 && dropDown->selectValue (wanted, false))
        return;
    if (! otherColumnShows (column, fallback) && dropDown->selectValue (fallback, true))
        return;
    for (int p = 0; p < dropDown->getItemCount(); ++p)
    {
        int value = 0;
        if (dropDown->getItemValue (p, value) && ! otherColumnShows (column, value))
        {
            dropDown->setSelectedIndex (p, true);
            return;
        }
    }
    emptyColumn (column);
}

void SceneManagerPanel::emptyColumn (int column)
{
    if (auto* dropDown = blockColumns[(size_t) column].get())
    {
        dropDown->setSelectedIndex (-1, false);
        dropDown->setValueLabelText ({});
    }
    setColumnBlock (column, 0);
}

int SceneManagerPanel::getColumnBlock (int column) const
{
    auto* dropDown = column >= 0 && column < columnCount ? blockColumns[(size_t) column].get() : nullptr;
    return dropDown != nullptr && dropDown->getShownIndex() >= 0 ? dropDown->getShownItemValue() : 0;
}

void SceneManagerPanel::setColumnBlock (int column, int blockId)
{
    for (auto& row : rows)
        row->assignColumn (column, blockId);
}

void SceneManagerPanel::resetColumns()
{
    for (int column = 0; column < columnCount; ++column)
        emptyColumn (column);
    for (int column = 0; column < columnCount; ++column)
        selectColumnBlock (column, 0, defaultBlocks[column]);
    cancelAll();
}

//==============================================================================
int SceneManagerPanel::knownChannelCount (int column) const
{
    return rows[0] != nullptr ? rows[0]->getColumn (column).channelCount : 0;
}

juce::PopupMenu SceneManagerPanel::buildColumnMenu (int column)
{
    const int block = getColumnBlock (column);
    const bool bypassable = blockHasBypass (block, getModelByte());
    // Only the channels the block is known to have: the unit refuses others.
    const int channels = block != 0 ? knownChannelCount (column) : 0;
    juce::PopupMenu menu;
    menu.addItem (bypassAll, "Bypass in All Scenes", bypassable);
    menu.addItem (engageAll, "Engage in All Scenes", bypassable);
    menu.addSeparator();
    for (int k = 0; k < 4; ++k)
        menu.addItem (channelAll + k, "Channel " + juce::String::charToString ((juce::juce_wchar) ('A' + k)) + " in All Scenes",
                      block != 0 && (k == 0 || channels > k));
    menu.addSeparator();
    menu.addItem (patternAbcd, "A-B-C-D-A-B-C-D", block != 0 && channels >= 4);
    menu.addItem (patternAabb, "A-A-B-B-C-C-D-D", block != 0 && channels >= 4);
    return menu;
}

void SceneManagerPanel::performColumnMenuItem (int column, int id)
{
    const int block = getColumnBlock (column);
    if (block == 0)
        return;
    const int channels = knownChannelCount (column);
    if (id == bypassAll || id == engageAll)
        setBypassInAllScenes (block, id == bypassAll ? 1 : 0);
    else if (id >= channelAll && id < channelAll + 4 && (id == channelAll || channels > id - channelAll))
        setChannelInAllScenes (block, [id] (int) { return id - channelAll; });
    else if (id == patternAbcd && channels >= 4)
        setChannelInAllScenes (block, [] (int scene) { return scene % 4; });
    else if (id == patternAabb && channels >= 4)
        setChannelInAllScenes (block, [] (int scene) { return scene / 2; });
}

void SceneManagerPanel::showColumnMenu (int column)
{
    auto* arrow = column >= 0 && column < columnCount ? columnArrows[(size_t) column].get() : nullptr;
    if (arrow == nullptr || blockColumns[(size_t) column] == nullptr)
        return;
    const int id = services.runMenu (buildColumnMenu (column), *arrow);
    if (id != 0)
        performColumnMenuItem (column, id);
}

void SceneManagerPanel::setBypassInAllScenes (int blockId, int value)
{
    for (int i = 0; i < rowCount; ++i)
        rows[(size_t) i]->setBypassInScene (i, blockId, value);
}

void SceneManagerPanel::setChannelInAllScenes (int blockId, const std::function<int (int)>& channelOfScene)
{
    for (int i = 0; i < rowCount; ++i)
        rows[(size_t) i]->setChannelInScene (i, blockId, channelOfScene (i));
}

void SceneManagerPanel::clearAllNames()
{
    auto& codec = getCodec();
    for (int scene = 0; scene < rowCount; ++scene)
    {
        juce::MidiMessage m;
        if (codec.buildSetSceneName (m, (juce::uint32) scene, {}))
            queueRequest (m);
    }
}

void SceneManagerPanel::showSceneNameMenu()
{
    if (labelSceneNameArrow == nullptr)
        return;
    juce::PopupMenu menu;
    menu.addItem (1, "Clear All Names");
    if (services.runMenu (menu, *labelSceneNameArrow) == 1)
        clearAllNames();
}

void SceneManagerPanel::setNameMasking (bool masked)
{
    for (auto& row : rows)
        row->setNameMasked (masked);
}

//==============================================================================
void SceneManagerPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* control = dynamic_cast<VYXEffectParam*> (source);
    if (control == nullptr)
        return;
    const int code = control->getChangeCode();
    for (int column = 0; column < columnCount; ++column)
    {
        auto* dropDown = blockColumns[(size_t) column].get();
        if (source == dropDown)
        {
            if (code != VYXPaintedDropDown::requestCode)
                return;
            const int block = dropDown->getRequestedIndex() >= 0 ? dropDown->getRequestedValue() : 0;
            if (block == 0 || ! dropDown->selectValue (block, false))
                dropDown->setSelectedIndex (-1, false);
            setColumnBlock (column, block);
            return;
        }
        if (source == columnArrows[(size_t) column].get())
        {
            if (code == VYXLabelComponent::pressCode)
                showColumnMenu (column);
            return;
        }
    }
    if (source == btnTracking.get() && code == VYXPaintedButton::clickCode)
    {
        btnTracking->setToggleState (! btnTracking->getToggleState(), juce::dontSendNotification);
        tracking = btnTracking->getToggleState();
    }
    else if (source == btnReset.get() && code == VYXPaintedButton::clickCode)
        resetColumns();
    else if (source == labelSceneNameArrow.get() && code == VYXLabelComponent::pressCode)
        showSceneNameMenu();
}

void SceneManagerPanel::buttonClicked (juce::Button* button)
{
    if (button == btnClose.get() && services.invokeCommand)
        services.invokeCommand (toggleCommand);
}

void SceneManagerPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (panelColour));
    paintSkinPanel (g, gridPanel);
}

void SceneManagerPanel::applyScaleFactor (bool apply)
{
    setUnscaledBoundsIfEmpty (getBounds());
    applyScaleFactorTo (*this, apply);
}
