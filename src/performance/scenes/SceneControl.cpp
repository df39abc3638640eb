/*
 * Shows one scene as a row: a button that selects it, its editable name, a menu, and for each
 * column the bypass state and channel of one block. buildFromSkin creates the widgets, and
 * setSceneIndex and assignColumn then tell the row which scene and blocks it stands for. poll
 * queues queries for values not yet asked for, and the on... methods store the replies and show
 * them. User actions travel the other way, through changeListenerCallback to the set methods,
 * which queue a message for the device or hand the work to the device manager. What each column
 * knows is kept in columns and queries, both indexed by column.
 */
#include "performance/scenes/SceneControl.h"

#include "settings/LanguageFile.h"
#include "settings/TrevGlobalConfiguration.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvPaintedButton.h"
#include "controls/TrevControlManager.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/modifier/ModifierDialog.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "skin/SkinAttributes.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"

#include <cstdlib>

namespace
{
constexpr int sceneCount = 8;
constexpr int bypassModifierWarning = 129;
constexpr juce::uint32 oddRowColour = 0xff2a2a2a;

// Works in 64 bits so that the order of the arguments doesn't matter. When the counter has
// wrapped, say from 4294967290 to 50, the distance comes out huge, so poll simply finds its period
// exceeded and queries at once.
juce::uint32 clockDistance (juce::uint32 a, juce::uint32 b) noexcept
{
    return (juce::uint32) std::abs ((juce::int64) a - (juce::int64) b);
}

// Channel indexes count from 0, so 0 gives "A" and 3 gives "D".
juce::String channelLetter (int k) { return juce::String::charToString ((juce::juce_wchar) ('A' + k)); }
} // namespace

SceneControl::SceneControl (const SceneServices& s) : QvComponentComm (s.comm), services (s)
{
    if (auto* manager = getServices().deviceManager)
        manager->addChangeListener (this);
}

SceneControl::~SceneControl()
{
    if (auto* manager = getServices().deviceManager)
        manager->removeChangeListener (this);
}

//==============================================================================
void SceneControl::buildFromSkin (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    // A size missing from the skin leaves the present one in force.
    setSize (skinInteger (*element, "width", getWidth()), skinInteger (*element, "height", getHeight()));

    for (auto* child : element->getChildWithTagNameIterator ("Widget"))
        buildWidget (*child);

    // The column widgets copy the two templates at their own places.
    const auto* bypassTemplate = element->getChildByAttribute ("name", "btnBypass_props");
    // Read once and copied for each column below, where only the position changes.
    ParamButtonProperties bypassLook;
    QvPaintedButton::readSkinSettings (services.skin, bypassTemplate, bypassLook);
    for (auto* child : element->getChildWithTagNameIterator ("Widget_btn"))
    {
        // The number in the name counts from 1: "btnBypass3" gives column 2. A name without a
        // number reads as 0, becomes -1 and is rejected by the range test that follows.
        const int column = child->getStringAttribute ("name").fromFirstOccurrenceOf ("btnBypass", false, false).getIntValue() - 1;
        if (! child->getStringAttribute ("name").startsWith ("btnBypass") || column < 0 || column >= columnCount)
            continue;
        auto look = bypassLook;
        look.x = skinInteger (*child, "x");
        look.y = skinInteger (*child, "y");
        auto& button = bypass[(size_t) column];
        button = QvPaintedButton::createFromSettings (look);
        if (button == nullptr)
            continue;
        // The base class is named explicitly because the widget has a setName of its own for the
        // parameter, the one setSceneIndex uses on the scene button.
        button->juce::Component::setName ("btnBypass" + juce::String (column + 1));
        // Stays disabled until assignColumn gives the column a block.
        button->setEnabled (false);
        button->addChangeListener (this);
        addAndMakeVisible (*button);
    }

    DropDownProperties channelLook;
    DropDownCtrl::readSkinSettings (services.skin, element->getChildByAttribute ("name", "ddChannel_props"), channelLook);
    for (auto* child : element->getChildWithTagNameIterator ("Widget_dd"))
    {
        const auto name = child->getStringAttribute ("name");
        const int column = name.fromFirstOccurrenceOf ("ddChannel", false, false).getIntValue() - 1;
        if (! name.startsWith ("ddChannel") || column < 0 || column >= columnCount)
            continue;
        // The copy keeps the template's size and look; only its top left corner is taken from the
        // column's own element.
        auto look = channelLook;
        look.bounds.setPosition (skinInteger (*child, "x"), skinInteger (*child, "y"));
        auto& dropDown = channel[(size_t) column];
        dropDown = QvDropDownCtrl::createFromSettings (look);
        if (dropDown == nullptr)
            continue;
        dropDown->juce::Component::setName (name);
        dropDown->setBounds (look.bounds);
        dropDown->setSynchronousEvents();
        dropDown->addChangeListener (this);
        addAndMakeVisible (*dropDown);
    }
}

// Handles the three widgets that exist once per row, told apart by name. Other names are ignored.
void SceneControl::buildWidget (const juce::XmlElement& element)
{
    const auto name = element.getStringAttribute ("name");
    if (name == "btnScene")
    {
        PaintedButtonProperties look;
        VYXPaintedButton::readSkinSettings (services.skin, &element, look);
        btnScene = VYXPaintedButton::createFromSettings (look);
        if (btnScene == nullptr)
            return;
        btnScene->setWantsKeyboardFocus (true);
        btnScene->juce::Component::setName (name);
        // A click must not change the button's look by itself: the toggle state means "current
        // scene" and is set by setCurrent alone.
        btnScene->setClickingTogglesState (false);
        btnScene->addChangeListener (this);
        addAndMakeVisible (*btnScene);
    }
    else if (name == "labelSceneArrow")
    {
        if (services.controls == nullptr)
            return;
        labelSceneArrow = services.controls->createMenuArrowLabel();
        labelSceneArrow->juce::Component::setName (name);
        labelSceneArrow->setTopLeftPosition (skinInteger (element, "positionX"), skinInteger (element, "positionY"));
        labelSceneArrow->setTooltip (skinText (element, "toolTip"));
        labelSceneArrow->addChangeListener (this);
        addAndMakeVisible (*labelSceneArrow);
    }
    else if (name == "labelName")
    {
        LabelProperties look;
        VYXLabelComponent::readSkinSettings (services.skin, &element, look);
        labelName = VYXLabelComponent::createFromSettings (look);
        if (labelName == nullptr)
            return;
        labelName->juce::Component::setName (name);
        // Editing starts on a double click, not a single one, and leaving the field keeps the
        // typed text instead of discarding it.
        labelName->setEditable (false, true, false);
        labelName->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::white);
        labelName->setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
        labelName->setColour (juce::TextEditor::highlightColourId, juce::Colour (0xffffbc00));
        labelName->setInputRestrictions (maxNameLength, ReadoutProperties::printableAscii());
        labelName->addListener (this);
        addAndMakeVisible (*labelName);
    }
}

// The index counts from 0, while the button and the titles show it from 1: index 0 appears as
// "Scene 1".
void SceneControl::setSceneIndex (int index)
{
    sceneIndex = index;
    if (btnScene != nullptr)
    {
        btnScene->VYXEffectParam::setName (juce::String (index + 1));
        btnScene->updateLabelText();
        btnScene->setTitle ("Scene " + juce::String (index + 1));
    }
    if (labelName != nullptr)
        labelName->setTitle ("Scene " + juce::String (index + 1) + " name");
    // The background depends on whether the index is odd, so a new index needs a repaint.
    repaint();
}

// Besides lighting the button, this decides which messages the row sends: setChannelInScene and
// the bypass methods address the current scene differently from the others.
void SceneControl::setCurrent (bool isCurrent)
{
    current = isCurrent;
    if (btnScene != nullptr)
        btnScene->setToggleState (isCurrent, juce::dontSendNotification);
}

void SceneControl::setNameMasked (bool masked)
{
    if (labelName != nullptr)
        labelName->setUseCharMask (masked);
}

// Called with the name to display. It leaves the label alone while the user is typing, as the text
// being entered would otherwise be overwritten.
void SceneControl::showName (const juce::String& name)
{
    // The label is changed without notification; otherwise labelTextChanged would send the
    // displayed name back to the device as if the user had typed it.
    if (labelName != nullptr && ! labelName->isBeingEdited() && labelName->getText() != name)
        labelName->setText (name, juce::dontSendNotification);
}

//==============================================================================
void SceneControl::assignColumn (int column, int blockId)
{
    if (column < 0 || column >= columnCount)
        return;
    auto& c = columns[(size_t) column];
    c.blockId = blockId;
    const int parameter = blockId != 0 ? bypassParamOfBlock (blockId) : -1;
    // A block without a bypass parameter gets the marker value, which keeps sendQueries from
    // asking for its modifier and editBypassModifier from opening the dialog.
    c.bypassParameter = parameter >= 0 ? parameter : SceneRowColumn::noParameter;
    // Zero means "list not filled yet" and is what makes fillChannelLists pick up this column.
    c.channelCount = 0;

    if (auto* button = bypass[(size_t) column].get())
    {
        button->setEnabled (blockId != 0);
        // Becomes true only when the parameter's definition is found and the lowest bit of its
        // flags is set. editBypassModifier later reads this back through isModifierAttached.
        bool modifiable = false;
        if (auto* effects = getServices().effectManager; effects != nullptr && c.bypassParameter != SceneRowColumn::noParameter)
            if (auto definition = effects->findParameterDefinition ((juce::uint16) blockId, (juce::uint16) c.bypassParameter))
                modifiable = (definition->getValues().flags & 1) != 0;
        button->setModifierAttached (modifiable);
        button->setModifierEnabled (false);
        button->setToggleState (false, juce::dontSendNotification);
    }
    if (auto* dropDown = channel[(size_t) column].get())
    {
        // The channel count of the new block may not be known yet, so the list stays empty until
        // fillChannelLists has a block state to work from.
        dropDown->clearItems();
        dropDown->setSelectedIndex (-1, false);
        dropDown->setValueLabelText ({});
    }
    auto& q = queries[(size_t) column];
    q.channel.flag.clear();
    q.bypass.flag.clear();
    q.modifier.flag.clear();
}

//==============================================================================
void SceneControl::poll (bool statusValid)
{
    const auto now = platform::getMillisecondCounter();
    if (statusValid && isShowing())
    {
        fillChannelLists();
        auto* settings = services.settings;
        const auto period = (juce::uint32) juce::jmax (0, settings != nullptr ? settings->panelPollMs.load() : 100);
        // The test is strict: with a period of 100, a distance of 100 still waits and 101 queries.
        // A period of 0 turns the queries off altogether.
        if (period != 0 && clockDistance (now, lastQueryTime) > period)
        {
            lastQueryTime = now;
            sendQueries();
        }
    }
    serviceRequests();
}

// The variant of poll that queues no new queries; channel lists are still filled and waiting
// requests still served.
void SceneControl::pollHeldBack (bool statusValid)
{
    if (statusValid && isShowing())
        fillChannelLists();
    serviceRequests();
}

void SceneControl::fillChannelLists()
{
    auto* manager = getServices().deviceManager;
    if (manager == nullptr)
        return;
    for (int column = 0; column < columnCount; ++column)
    {
        auto& c = columns[(size_t) column];
        BlockState state;
        // Skips empty columns, columns already filled, and blocks whose state is not available or
        // reports no channels. Such blocks are tried again on the next call, because their count
        // is still 0.
        if (c.blockId == 0 || c.channelCount != 0 || ! manager->getBlockState (c.blockId, state) || state.getChannelCount() <= 0)
            continue;
        c.channelCount = state.getChannelCount();
        // A channel reply that came while the list was empty had no item to select, so the channel
        // is asked for once more now that the items are being added.
        queries[(size_t) column].channel.flag.clear();
        if (auto* dropDown = channel[(size_t) column].get())
        {
            dropDown->clearItems();
            // A block with 4 channels gets the keys "1" to "4", the texts "A" to "D" and the
            // values 0 to 3. The values are the channel indexes used in the messages.
            for (int k = 0; k < c.channelCount; ++k)
                dropDown->addItemIfNew (juce::String (k + 1), channelLetter (k), k);
        }
    }
}

// Takes the result of a codec build call along with its message, and drops the message when
// building it failed.
void SceneControl::queue (bool built, const juce::MidiMessage& message)
{
    if (built)
        queueRequest (message);
}

// Asks for the channel, bypass state and bypass modifier of each assigned column. A flag is set as
// its request is queued, and while it stays set the same question is not repeated.
void SceneControl::sendQueries()
{
    auto& codec = getCodec();
    const auto scene = (juce::uint8) sceneIndex;
    for (int column = 0; column < columnCount; ++column)
    {
        const auto& c = columns[(size_t) column];
        if (c.blockId == 0)
            continue;
        auto& q = queries[(size_t) column];
        juce::MidiMessage m;
        if (! q.channel.flag.isSet())
        {
            q.channel.flag.set();
            queue (codec.buildGetChannelInScene (m, (juce::uint32) c.blockId, scene), m);
        }
        if (! q.bypass.flag.isSet())
        {
            q.bypass.flag.set();
            queue (codec.buildGetBypassInScene (m, (juce::uint32) c.blockId, scene), m);
        }
        // The modifier belongs to the bypass parameter itself, so this request carries no scene
        // number, unlike the two above.
        if (c.bypassParameter != SceneRowColumn::noParameter && ! q.modifier.flag.isSet())
        {
            q.modifier.flag.set();
            requestModifierValue ((juce::uint16) c.blockId, (juce::uint16) c.bypassParameter);
        }
    }
}

//==============================================================================
void SceneControl::setChannelInScene (int scene, int blockId, int channelIndex)
{
    juce::MidiMessage m;
    auto& codec = getCodec();
    if (scene == sceneIndex && current)
        queue (codec.buildSetChannel (m, (juce::uint32) blockId, (juce::uint32) channelIndex), m);
    else
        queue (codec.buildSetChannelInScene (m, (juce::uint32) blockId, (juce::uint32) channelIndex, (juce::uint8) scene), m);
}

// Sends nothing for a block that has no bypass on this model. As with channels, the current scene
// is addressed without a scene number.
void SceneControl::setBypassInScene (int scene, int blockId, int value)
{
    if (! blockHasBypass (blockId, getModelByte()))
        return;
    juce::MidiMessage m;
    auto& codec = getCodec();
    if (scene == sceneIndex && current)
        queue (codec.buildSetBypass (m, (juce::uint32) blockId, (juce::uint32) value), m);
    else
        queue (codec.buildSetBypassInScene (m, (juce::uint32) blockId, (juce::uint32) value, (juce::uint8) scene), m);
}

// Calls f with the block id, its channel count and the last four bytes of its state read as a
// number. Nothing is called without a device manager or a status, and a block whose state can't be
// read is passed over.
void SceneControl::forEachGridBlock (const std::function<void (int, int, juce::int32)>& f) const
{
    auto* manager = getServices().deviceManager;
    if (manager == nullptr)
        return;
    DeviceStatus status;
    if (! manager->getStatus (status))
        return;
    for (int position = 0; position < DeviceStatus::gridPositions; ++position)
    {
        const int blockId = status.getGridBlock (position);
        BlockState state;
        // Grid entries outside 37 to 209 are left out, an entry of 0 among them.
        if (blockId >= 37 && blockId <= 209 && manager->getBlockState (blockId, state))
            f (blockId, state.getChannelCount(), state.readInt32 (BlockState::size - 4));
    }
}

// Blocks with too few channels are left as they are: index 2, channel C, is sent to a block with 4
// channels but not to one with 2.
void SceneControl::setChannelForAllBlocks (int channelIndex)
{
    forEachGridBlock ([this, channelIndex] (int blockId, int channelCount, juce::int32) {
        if (channelIndex < channelCount)
            setChannelInScene (sceneIndex, blockId, channelIndex);
    });
}

void SceneControl::setBypassForAllBlocks (int value)
{
    // Every placed block whose state's last field is 0, bypassable by its type or not.
    forEachGridBlock ([this, value] (int blockId, int, juce::int32 lastField) {
        if (lastField != 0)
            return;
        juce::MidiMessage m;
        auto& codec = getCodec();
        // Builds the messages here rather than through setBypassInScene, whose test of the block
        // type would leave some blocks out.
        if (current)
            queue (codec.buildSetBypass (m, (juce::uint32) blockId, (juce::uint32) value), m);
        else
            queue (codec.buildSetBypassInScene (m, (juce::uint32) blockId, (juce::uint32) value, (juce::uint8) sceneIndex), m);
    });
}

// Inverts the bypass state last reported for this column. If the last reported modifier value is
// not 0, the user gets a notice instead and no message is sent.
void SceneControl::toggleBypass (int column)
{
    if (column < 0 || column >= columnCount)
        return;
    const auto& q = queries[(size_t) column];
    if (q.modifier.value != 0)
    {
        // This wording is what appears when there is no language file.
        juce::String text ("This block's Bypass parameter is currently controlled by a modifier. Scene bypass states will "
                           "have no effect until this modifier is removed.");
        if (services.language != nullptr)
            services.language->getText (bypassModifierWarning, text);
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, "Scene Manager", text);
        return;
    }
    // The new state comes from the stored reply, not from the button: a stored 0 sends 1, and any
    // other value sends 0.
    setBypassInScene (sceneIndex, columns[(size_t) column].blockId, q.bypass.value == 0 ? 1 : 0);
}

// Opens the modifier dialog for the column's bypass parameter. Nothing happens if the parameter
// takes no modifier or no dialog is available.
void SceneControl::editBypassModifier (int column)
{
    if (column < 0 || column >= columnCount)
        return;
    const auto& c = columns[(size_t) column];
    auto* button = bypass[(size_t) column].get();
    if (button == nullptr || ! button->isModifierAttached() || c.bypassParameter == SceneRowColumn::noParameter)
        return;
    auto* dialog = services.modifierDialog ? services.modifierDialog() : nullptr;
    if (dialog == nullptr)
        return;

    // The title grows with what is known: block name after a colon, then parameter name after a
    // dash. A name that can't be found is left out with its separator.
    juce::String title ("Edit Modifier");
    juce::String blockName;
    if (blockDisplayName (c.blockId, blockName) && blockName.isNotEmpty())
        title << ": " << blockName;
    juce::String parameterName;
    if (auto* effects = getServices().effectManager)
        effects->getParameterDisplayName ((juce::uint16) c.blockId, (juce::uint16) c.bypassParameter, false, services.layouts,
                                          parameterName);
    if (parameterName.isNotEmpty())
        title << " - " << parameterName;
    dialog->openFor (getModelByte(), (juce::uint16) c.blockId, (juce::uint16) c.bypassParameter, title);
}

//==============================================================================
juce::PopupMenu SceneControl::buildSceneMenu()
{
    const int s = sceneIndex;
    juce::PopupMenu copy;
    // The scene's own entry is listed but disabled, which keeps the ids in step with the scene
    // numbers.
    for (int k = 0; k < sceneCount; ++k)
        copy.addItem (copyToScene + k, "Copy to Scene " + juce::String (k + 1), k != s);
    copy.addSeparator();
    copy.addItem (copyToAll, "Copy to ALL");
    // Disabled for the last scene, which has none after it: with s = 7, 8 < 8 is false.
    copy.addItem (copyToEnd, "Copy to END", s + 1 < sceneCount);

    juce::PopupMenu menu;
    menu.addSubMenu ("Copy", copy);

    juce::String refusal;
    // The Swap submenu is left out altogether when there is no device manager or the device
    // doesn't support swapping.
    if (auto* manager = getServices().deviceManager; manager != nullptr && manager->supportsSceneSwap (refusal))
    {
        juce::PopupMenu swap;
        for (int k = 0; k < sceneCount; ++k)
            swap.addItem (swapWithScene + k, "Swap with Scene " + juce::String (k + 1), k != s);
        menu.addSubMenu ("Swap", swap);
    }

    juce::PopupMenu all;
    all.addItem (allBypass, "Bypass");
    all.addItem (allEngage, "Engage");
    all.addSeparator();
    for (int k = 0; k < 4; ++k)
        all.addItem (allChannel + k, "Set to Ch. " + channelLetter (k));
    menu.addSubMenu ("All Blocks", all);
    return menu;
}

// Turns a menu id back into an action. Copy targets are passed as a mask with one bit per scene:
// copyToScene + 3 gives 1 << 3 = 8, the fourth scene. For copyToEnd with s = 2, (2 << 2) - 1 = 7
// masks out the first three scenes and leaves 0xF8, scenes 4 to 8.
void SceneControl::performSceneMenuItem (int id)
{
    auto* manager = getServices().deviceManager;
    const int s = sceneIndex;
    if (s < 0 || s >= sceneCount)
        return;
    if (id >= copyToScene && id < copyToScene + sceneCount && manager != nullptr)
        manager->queueCopyScene (s, 1 << (id - copyToScene));
    else if (id == copyToAll && manager != nullptr)
        manager->queueCopyScene (s, 0xFF);
    else if (id == copyToEnd && manager != nullptr && s + 1 < sceneCount)
        manager->queueCopyScene (s, 0xFF & ~((2 << s) - 1));
    else if (id >= swapWithScene && id < swapWithScene + sceneCount && manager != nullptr)
        manager->queueSwapScenes (s, id - swapWithScene);
    else if (id == allBypass || id == allEngage)
        setBypassForAllBlocks (id == allBypass ? 1 : 0);
    else if (id >= allChannel && id < allChannel + 4)
        setChannelForAllBlocks (id - allChannel);
}

void SceneControl::showSceneMenu()
{
    if (labelSceneArrow == nullptr)
        return;
    const auto id = services.runMenu (buildSceneMenu(), *labelSceneArrow);
    // An id of 0 means that nothing was chosen.
    if (id != 0)
        performSceneMenuItem (id);
}

//==============================================================================
void SceneControl::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* manager = getServices().deviceManager; manager != nullptr && source == manager)
    {
        const int event = manager->getEvent();
        // The arrow is disabled by the copy and swap events and enabled again by the next event of
        // another kind, so the menu can't be opened in between.
        if (labelSceneArrow != nullptr)
            labelSceneArrow->setEnabled (event != copyEvent && event != swapEvent);
        return;
    }
    controlChanged (source);
}

// Works out which widget sent the change and acts on its code. The null test after the cast also
// matters for the comparisons below: a null source would match a column whose widget was never
// created.
void SceneControl::controlChanged (juce::ChangeBroadcaster* source)
{
    auto* control = dynamic_cast<VYXEffectParam*> (source);
    if (control == nullptr)
        return;
    const int code = control->getChangeCode();

    if (source == btnScene.get())
    {
        if (code == VYXPaintedButton::clickCode && services.invokeCommand && sceneIndex < sceneCount)
            services.invokeCommand (selectSceneCommand + sceneIndex);
        return;
    }
    if (source == labelSceneArrow.get())
    {
        if (code == VYXLabelComponent::pressCode)
            showSceneMenu();
        return;
    }
    for (int column = 0; column < columnCount; ++column)
    {
        if (source == bypass[(size_t) column].get())
        {
            // A click toggles the bypass; a modifier event or a right press opens the modifier
            // dialog instead.
            if (code == VYXPaintedButton::clickCode)
                toggleBypass (column);
            else if (code == VYXPaintedButton::modifierCode || code == VYXPaintedButton::rightPressCode)
                editBypassModifier (column);
            return;
        }
        if (source == channel[(size_t) column].get())
        {
            // Sends the value the user asked for. The list shows a device value when a reply
            // reaches onChannelInScene.
            if (code == VYXPaintedDropDown::requestCode)
                setChannelInScene (sceneIndex, columns[(size_t) column].blockId, channel[(size_t) column]->getRequestedValue());
            return;
        }
    }
}

void SceneControl::labelTextChanged (juce::Label* label)
{
    // If the name label was never created, a null argument would equal it, hence the second test.
    if (label != labelName.get() || label == nullptr)
        return;
    // Leading blanks are the user's; trailing ones are cut. The name shown
    // is the unit's, refreshed from the next status.
    const auto name = label->getText().trimEnd().substring (0, maxNameLength);
    if (auto* manager = getServices().deviceManager)
        manager->queueSetSceneName (sceneIndex, name);
}

void SceneControl::paint (juce::Graphics& g)
{
    // Rows with an odd index get a filled background; the others paint nothing and let the parent
    // show through.
    if (sceneIndex % 2 == 1)
        g.fillAll (juce::Colour (oddRowColour));
}

//==============================================================================
void SceneControl::onModifierValue (juce::uint16 block, juce::uint16, juce::int32 value)
{
    for (int column = 0; column < columnCount; ++column)
    {
        if (columns[(size_t) column].blockId != (juce::int32) block)
            continue;
        queries[(size_t) column].modifier.replied (value);
        if (auto* button = bypass[(size_t) column].get())
            button->setModifierEnabled (value != 0);
    }
}

void SceneControl::onChannelInScene (juce::uint16 block, juce::int32 value)
{
    for (int column = 0; column < columnCount; ++column)
    {
        if (columns[(size_t) column].blockId != (juce::int32) block)
            continue;
        queries[(size_t) column].channel.replied (value);
        // The false argument sets this apart from a choice by the user: the value came from the
        // device.
        if (auto* dropDown = channel[(size_t) column].get())
            dropDown->selectValue (value, false);
    }
}

// Keeps the value that toggleBypass will invert, and shows it on the button without notification
// so that it is not taken for a user action.
void SceneControl::onBypassInScene (juce::uint16 block, juce::int32 value)
{
    for (int column = 0; column < columnCount; ++column)
    {
        if (columns[(size_t) column].blockId != (juce::int32) block)
            continue;
        queries[(size_t) column].bypass.replied (value);
        if (auto* button = bypass[(size_t) column].get())
            button->setToggleState (value != 0, juce::dontSendNotification);
    }
}
