/*
 * Holds the main screen's panels in a fixed array of slots and scales, stacks, connects and closes
 * them. A panel arrives either finished through fillSlot or as a maker that getPanel runs on first
 * demand; findMadePanel only looks. Filling a slot joins the panel to the change broadcasters
 * again, and a new width is turned into one scale factor passed on to the panels. Fixed slot lists
 * decide which dialog counts as showing, who receives undo and in what order things close. The
 * firmware tool lives outside the array: a request is queued, then run in a modal loop whose end
 * triggers the list refreshes.
 */
#include "app/MainContentComponent.h"

#include "app/commands/TrevCommandTarget.h"

#include "widgets/AboutBoxOverlay.h"
#include "app/ContentPanel.h"
#include "app/PanelContext.h"
#include "app/TrevApplication.h"
#include "widgets/ColoredMenuItem.h"
#include "settings/LanguageFile.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/PickerWindow.h"
#include "controls/QvBubbleMessage.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/panels/UndoManagerClient.h"
#include "editor/EffectEditorContent.h"
#include "skin/ImageDepotSkin.h"
#include "skin/SkinAttributes.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/VYXResizableComponent.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace
{
using Slot = MainContentComponent::Slot;

/** The dialogs in the sense of "a dialog is showing": the first visible one
    of this list is the visible dialog. */
constexpr Slot dialogOrder[] = {
    Slot::picker,           Slot::preferences,          Slot::tuner,             Slot::modifierEditor, Slot::sequencer,
    Slot::memoryManager,    Slot::chooseFolder,         Slot::blockLibrarySave,  Slot::footControllerDevices,
    Slot::footControllerConfig, Slot::controlSwitchMidi, Slot::layoutLinks,      Slot::bundleExport,
    Slot::bundleImport,     Slot::songs,            Slot::irCapture,
};

/** Who may take undo and redo, in this order. */
constexpr Slot undoOrder[] = {
    Slot::effectEditor,     Slot::sequencer,        Slot::modifierEditor,  Slot::footControllerDevices,
    Slot::footControllerConfig, Slot::controlSwitchMidi, Slot::picker,     Slot::preferences,
    Slot::tuner,            Slot::memoryManager,    Slot::chooseFolder,    Slot::blockLibrarySave,
    Slot::layoutLinks,      Slot::bundleExport,     Slot::bundleImport,    Slot::levelingWindow,
    Slot::songs,
};

/** The order in which closeDialogs closes; the two flagged ones are marked there. */
constexpr Slot closeOrder[] = {
    Slot::picker,       Slot::preferences,  Slot::tuner,          Slot::modifierEditor,        Slot::sequencer,
    Slot::bundleExport, Slot::bundleImport, Slot::songs,          Slot::aboutBox,              Slot::memoryManager,
    Slot::chooseFolder, Slot::blockLibrarySave, Slot::footControllerDevices, Slot::footControllerConfig,
    Slot::controlSwitchMidi, Slot::layoutLinks, Slot::devices, Slot::irCapture,
};

// The performance controls are left out because hideToolPanels closes them only on request.
constexpr Slot toolPanelOrder[] = { Slot::quickBuild, Slot::sceneManager, Slot::switchEditor, Slot::perPresetSwitchEditor };

/** The top-level panels that take the scale factor, in this order. */
constexpr Slot scaledOrder[] = {
    Slot::controlStrip,    Slot::grid,            Slot::effectEditor,   Slot::picker,          Slot::preferences,
    Slot::tuner,           Slot::modifierEditor,  Slot::pauseScreen,    Slot::sequencer,       Slot::bundleExport,
    Slot::bundleImport,    Slot::memoryManager,   Slot::chooseFolder,   Slot::blockLibrarySave, Slot::quickBuild,
    Slot::sceneManager,    Slot::devices,         Slot::ampInfo,        Slot::switchEditor,    Slot::perPresetSwitchEditor,
    Slot::footControllerDevices, Slot::footControllerConfig, Slot::controlSwitchMidi, Slot::layoutLinks,
    Slot::performControls, Slot::songs,           Slot::aboutBox,       Slot::irCapture,
};

constexpr int index (Slot slot) noexcept { return (int) slot; }

// Home panels become visible as soon as their slot is filled; the others start hidden until
// something shows them.
bool isHomePanel (Slot slot) noexcept
{
    return slot == Slot::controlStrip || slot == Slot::effectEditor || slot == Slot::grid;
}

/** The slots the content fills itself. */
bool isOwnSlot (Slot slot) noexcept
{
    // The firmware tool is listed although it is kept in its own member, so that fillSlot and
    // fillSlotWhenFirstAsked refuse its slot as well.
    return slot == Slot::bubbleMessage || slot == Slot::aboutBox || slot == Slot::progressBar || slot == Slot::firmwareTool;
}

// Null stays null and a component without the interface becomes null, which lets the registration
// loops skip empty slots and unsuitable panels with one test.
juce::ChangeListener* asListener (juce::Component* c) { return dynamic_cast<juce::ChangeListener*> (c); }
juce::ChangeBroadcaster* asBroadcaster (juce::Component* c) { return dynamic_cast<juce::ChangeBroadcaster*> (c); }

/** Rounds halves to the even neighbour, as the progress bar's placement does. */
int roundHalfEven (double value)
{
    // With the default rounding mode 12.5 gives 12 and 13.5 gives 14.
    return (int) std::nearbyint (value);
}
} // namespace

// Without a running application the Managers come back as default-made. The code here tests a
// manager pointer before using it, so the content can be built that way.
MainContentComponent::Managers MainContentComponent::applicationManagers()
{
    Managers m;

    if (auto* app = TrevApplication::getTrevInstance())
    {
        // What the panels are given, and the command manager the content's menus use.
        const auto panels = PanelContext::fromApplication();
        m.deviceManager = panels.deviceManager;
        m.settings = panels.settings;
        m.imageDepot = panels.imageDepot;
        m.languageFile = panels.language;
        m.skinManager = panels.skin;
        m.midiProcessing = panels.midi;
        m.commandTarget = panels.commandTarget;
        m.commandManager = &app->getCommandManager();
    }

    return m;
}

MainContentComponent::MainContentComponent (juce::DocumentWindow* ownerWindow)
    : MainContentComponent (ownerWindow, applicationManagers())
{
}

MainContentComponent::MainContentComponent (juce::DocumentWindow* ownerWindow, const Managers& managersToUse)
    : managers (managersToUse),
      // Taken while the window is whole; it must delete its content before its
      // own parts go (MainAppWindow does so first thing in its destructor).
      ownerBroadcaster (asBroadcaster (ownerWindow)), ownerListener (asListener (ownerWindow))
{
    // Reads the bubble's look and fills the image depot before any panel is made.
    if (managers.skinManager != nullptr)
        readSkinSections (managers.skinManager->getSkinXml());

    createPanels();
    // Has to follow createPanels: the size change leads to resized(), which places the progress
    // bar through a reference to its slot.
    setBounds (getX(), getY(), designWidth, designHeight);
}

MainContentComponent::~MainContentComponent()
{
    // A queued firmware request must not be delivered once the members it uses are being
    // destroyed.
    cancelPendingUpdate();
    // Runs while the panels still exist, because the listeners are found again by looking into the
    // slots.
    unregisterChangeListeners();

    // The firmware tool first, then the panels in the reverse order of their slots.
    firmwareTool.reset();
    // With the makers gone, a panel that asks for another one during its own destruction gets null
    // instead of a newly made panel.
    for (auto& maker : makers)
        maker = nullptr;

    // The bubble and the progress bar are skipped here and go last, so getBubbleMessage and
    // getProgressBar still return valid references while the other panels are being destroyed.
    for (int i = numSlots - 1; i >= 0; --i)
        if ((Slot) i != Slot::bubbleMessage && (Slot) i != Slot::progressBar)
            slots[(size_t) i].reset();

    slots[(size_t) index (Slot::bubbleMessage)].reset();
    slots[(size_t) index (Slot::progressBar)].reset();
}

//==============================================================================
void MainContentComponent::readSkinSections (const juce::XmlElement* root)
{
    // Without skin data the bubble keeps its default look and the image depot is left untouched.
    if (root == nullptr)
        return;

    const auto* skin = managers.skinManager;

    if (const auto* e = root->getChildByName ("PauseModeBubbleMsgSkin"))
    {
        readSkinFont (skin, *e, bubbleLook.font);

        // The size is kept apart from the font because showBubbleMessage works out the height anew
        // from the size and the current scale factor.
        if (e->hasAttribute ("fontSize"))
            bubbleLook.fontSize = (float) skinDecimal (*e, "fontSize", bubbleLook.fontSize);

        // Only adds bold; a value of 0 leaves the style that readSkinFont has set.
        if (skinInteger (*e, "fontBold") != 0)
            bubbleLook.font.setBold (true);

        if (e->hasAttribute ("fontColor"))
            bubbleLook.fontColour = parseSkinColour (e->getStringAttribute ("fontColor"));
        if (e->hasAttribute ("backgroundColor"))
            bubbleLook.backgroundColour = parseSkinColour (e->getStringAttribute ("backgroundColor"));

        bubbleLook.popTime = skinInteger (*e, "bubblePopTime", bubbleLook.popTime);
    }

    if (const auto* e = root->getChildByName ("ColorFilterMenu"); e != nullptr && managers.imageDepot != nullptr)
    {
        managers.imageDepot->setColourMenuItemSize (skinInteger (*e, "width"), skinInteger (*e, "height"));

        for (const auto* w : e->getChildWithTagNameIterator ("Widget"))
        {
            const auto colour = parseSkinColour (w->getStringAttribute ("color"));
            auto item = std::make_unique<ColoredMenuItem> (w->getStringAttribute ("name"), colour);
            juce::Font font;
            readSkinFont (skin, *w, font);
            // If the widget gives no size, the height of the font just read is used.
            item->setFont (font, (float) skinDecimal (*w, "fontSize", font.getHeight()),
                           juce::Colour (parseSkinColour (w->getStringAttribute ("fontColor"))));
            managers.imageDepot->addColourMenuItem (std::move (item));

            // Marks saved with an older skin's colour follow the changed colour.
            if (const auto previous = w->getStringAttribute ("previousColor"); previous.isNotEmpty() && managers.settings != nullptr)
            {
                auto& table = managers.settings->colourAssignments;
                // Several groups may share a kind, so the kinds are collected first and each is
                // recoloured once: groups of kinds 2, 2 and 5 lead to two calls.
                std::set<int> kinds;

                for (int g = 0; g < table.getGroupCount(); ++g)
                    kinds.insert (table.getGroup (g)->kind);

                // The old colour is matched within one kind and replaced by the colour the menu
                // item has now.
                for (const int kind : kinds)
                    table.recolourEntry (kind, parseSkinColour (previous), colour);
            }
        }
    }

    if (const auto* e = root->getChildByName ("BlockLibraryMenu"); e != nullptr && managers.imageDepot != nullptr && skin != nullptr)
    {
        for (const auto* w : e->getChildWithTagNameIterator ("Widget"))
        {
            const auto name = w->getStringAttribute ("name");

            // Only the two known menu keys are taken over; other widgets in the section are
            // ignored.
            if (name != ImageDepot::libraryMenuBlockKey && name != ImageDepot::libraryMenuChannelKey)
                continue;

            // The depot receives its own copy, since the skin hands out only a pointer to its
            // drawable.
            if (auto* drawable = skin->getDrawable (w->getStringAttribute ("image"), false))
                managers.imageDepot->setDrawable (name, drawable->createCopy());
        }
    }

    if (const auto* e = root->getChildByName ("CabPickerIcons"); e != nullptr && managers.imageDepot != nullptr)
    {
        auto& depot = *managers.imageDepot;
        depot.setCabIconWidth (skinInteger (*e, "iconWidth"));
        // The position in this array is the cabinet kind, and the text is the suffix of the
        // attribute names. Kind 1 reads badgeDensiq, badgeDensiqColor, badgeDensiqText and
        // iconDensiq. The array needs an entry for each kind below numCabKinds, in the same order.
        const char* kinds[] = { "Standard", "Densiq", "Plenix" };

        for (int kind = 0; kind < ImageDepot::numCabKinds; ++kind)
        {
            const juce::String suffix (kinds[kind]);
            depot.setCabBadge (kind, { e->getStringAttribute ("badge" + suffix),
                                       parseSkinColour (e->getStringAttribute ("badge" + suffix + "Color")),
                                       e->getStringAttribute ("badge" + suffix + "Text") });

            // A missing icon name or an image the skin cannot supply leaves the icon of that kind
            // unchanged, while the badge is set in either case.
            if (const auto name = e->getStringAttribute ("icon" + suffix); name.isNotEmpty() && skin != nullptr)
                if (auto* drawable = skin->getDrawable (name, false))
                    depot.setCabIcon (kind, drawable->createCopy());
        }
    }

    // Needs no section of its own in the skin, but is not reached when the root element is null.
    if (managers.imageDepot != nullptr && skin != nullptr)
        fillNamGearIconsFromSkin (*managers.imageDepot, *skin);
}

//==============================================================================
void MainContentComponent::createPanels()
{
    // The bubble, the about box and the progress bar are made right here, because their getters
    // return references and do not test for an empty slot.
    auto bubble = std::make_unique<QvBubbleMessage>();
    bubble->setMaximumWidth (640.0f);
    addChildComponent (*bubble);
    slots[(size_t) index (Slot::bubbleMessage)] = std::move (bubble);

    // Slots 2 to 27 are filled by the subsystems that make those panels, in
    // slot order, through fillSlot: the control strip, the effect editor and
    // the grid; Quick Build, the scene manager, the two switch editors and
    // the performance controls; the amp information; Preferences; the tuner;
    // the memory manager and the choose-folder dialog; the paused screen
    // (skin manager, the two PROMPT_PAUSE_COMM_BLOCK texts, placed at its
    // background bounds, given the command manager); the sequencer; the
    // block-library naming dialog; the available-devices dialog; the four
    // foot-controller dialogs; bundle export and import; songs and set
    // lists; the modifier editor; the picker (1280 x 932, "PickerWindow").

    auto about = std::make_unique<AboutBoxOverlay> (designWidth, designHeight);

    if (managers.skinManager != nullptr)
        about->setTypefaces (managers.skinManager->getTypeface ("_s.stf"), managers.skinManager->getTypeface ("_sb.stf"));

    addChildComponent (*about);
    slots[(size_t) index (Slot::aboutBox)] = std::move (about);

    auto bar = std::make_unique<VYXProgressBar>();
    // The running operation is what is active: the accent on a panel's grey.
    bar->setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xffffbc00));
    bar->setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xff25262a));
    addChildComponent (*bar);
    slots[(size_t) index (Slot::progressBar)] = std::move (bar);
    // In design units: an eighth of the width is left free on both sides of the bar. It starts 24
    // above the bottom edge and is 20 high, which leaves 4 below it.
    progressBarDesignBounds = { (int) (designWidth * 0.125), designHeight - 24, (int) (designWidth * 0.75), 20 };
    placeProgressBar();

    // The desktop windows (exchange, levelling, meters) come with their
    // subsystems. The bar is the device manager's busy popup: the manager
    // keeps what it should show (headless), showBusyState draws it.

    registerChangeListeners();
}

// Panels in these slots are owned by the content but not added as its children, so fillSlot
// neither stacks nor scales them.
bool MainContentComponent::isDesktopSlot (Slot slot) noexcept
{
    return slot == Slot::exchangeWindow || slot == Slot::levelingWindow || slot == Slot::metersWindow;
}

// Takes ownership in any case: when it returns false, the component is destroyed with the
// parameter. It refuses null, a slot out of range, the content's own slots, and a slot that is
// already filled or has a maker waiting.
bool MainContentComponent::fillSlot (Slot slot, std::unique_ptr<juce::Component> component)
{
    const int i = index (slot);

    if (component == nullptr || i < 0 || i >= numSlots || isOwnSlot (slot) || slots[(size_t) i] != nullptr
        || makers[(size_t) i] != nullptr)
        return false;

    // The plain pointer is taken before the move, which leaves the unique_ptr empty.
    auto* added = component.get();
    slots[(size_t) i] = std::move (component);

    if (! isDesktopSlot (slot))
    {
        // Visibility is set first because addChildComponent, unlike addAndMakeVisible, leaves the
        // flag alone.
        added->setVisible (isHomePanel (slot));
        addChildComponent (*added);

        // Keep the slot order as the stacking order: below every later slot.
        for (int later = i + 1; later < numSlots; ++later)
            if (auto* above = slots[(size_t) later].get(); above != nullptr && above->getParentComponent() == this)
            {
                added->toBehind (above);
                break;
            }

        // A panel filled after the last resize would otherwise stay at its old scale until the
        // next one. It must both support scaling and be listed in scaledOrder.
        if (auto* scalable = dynamic_cast<VYXResizableComponent*> (added))
            if (std::find (std::begin (scaledOrder), std::end (scaledOrder), slot) != std::end (scaledOrder))
                scalable->setScaleFactor (scaleFactor, true);
    }

    registerChangeListeners();
    return true;
}

// Stores the maker without running it. From then on hasPanel is true for the slot while
// findMadePanel still returns null, and fillSlot refuses the slot until the maker has been taken
// out by makeWaitingPanel.
bool MainContentComponent::fillSlotWhenFirstAsked (Slot slot, PanelMaker maker)
{
    const int i = index (slot);

    if (maker == nullptr || i < 0 || i >= numSlots || isOwnSlot (slot) || slots[(size_t) i] != nullptr
        || makers[(size_t) i] != nullptr)
        return false;

    makers[(size_t) i] = std::move (maker);
    return true;
}

void MainContentComponent::makeWaitingPanel (Slot slot)
{
    // Taken first: a maker that asks for its own slot finds it empty, never itself.
    auto maker = std::exchange (makers[(size_t) index (slot)], nullptr);

    // If the maker returns null, the slot stays empty and nobody is told. The maker is used up by
    // then, so later calls of getPanel return null without another try. On success the callback
    // comes after the panel has been stacked, scaled and registered.
    if (fillSlot (slot, maker()) && onPanelMade)
        onPanelMade (slot);
}

// Although const, this can create the panel and so call onPanelMade. Use findMadePanel where a
// mere question must not have that effect.
juce::Component* MainContentComponent::getPanel (Slot slot) const
{
    const int i = index (slot);

    // Made on the message thread by the content's own call, as fillSlot would be.
    if (i >= 0 && i < numSlots && slots[(size_t) i] == nullptr && makers[(size_t) i] != nullptr)
        const_cast<MainContentComponent*> (this)->makeWaitingPanel (slot);

    return findMadePanel (slot);
}

juce::Component* MainContentComponent::findMadePanel (Slot slot) const noexcept
{
    // The tool's panel belongs to its session, so this slot is non-null only while a session
    // exists.
    if (slot == Slot::firmwareTool)
        return firmwareTool != nullptr ? &firmwareTool->getPanel() : nullptr;

    const int i = index (slot);
    return i >= 0 && i < numSlots ? slots[(size_t) i].get() : nullptr;
}

// Also true for a panel that is still waiting for its maker, which is not run by asking.
bool MainContentComponent::hasPanel (Slot slot) const noexcept
{
    const int i = index (slot);
    return findMadePanel (slot) != nullptr || (i >= 0 && i < numSlots && makers[(size_t) i] != nullptr);
}

// The static_cast in this and the next two getters holds because createPanels fills these slots
// with exactly these types and fillSlot refuses them to others. They may be called only after that
// filling.
QvBubbleMessage& MainContentComponent::getBubbleMessage() const noexcept
{
    return *static_cast<QvBubbleMessage*> (slots[(size_t) index (Slot::bubbleMessage)].get());
}

AboutBoxOverlay& MainContentComponent::getAboutBox() const noexcept
{
    return *static_cast<AboutBoxOverlay*> (slots[(size_t) index (Slot::aboutBox)].get());
}

VYXProgressBar& MainContentComponent::getProgressBar() const noexcept
{
    return *static_cast<VYXProgressBar*> (slots[(size_t) index (Slot::progressBar)].get());
}

//==============================================================================
namespace
{
struct Registration
{
    Slot broadcaster;
    Slot listener;
};

/** Which panel hears which: the device manager's and the main window's
    listeners are handled beside this table. */
constexpr Registration panelRegistrations[] = {
    { Slot::modifierEditor, Slot::effectEditor },
    { Slot::chooseFolder, Slot::memoryManager },
    { Slot::preferences, Slot::effectEditor },
};

// Panels that listen to the owner window, as far as it is a change broadcaster.
constexpr Slot windowListeners[] = { Slot::controlStrip, Slot::grid, Slot::effectEditor };
// Panels that listen to the device manager. Both registering and unregistering walk this list, so
// an entry added here is covered on both sides.
constexpr Slot deviceListeners[] = { Slot::effectEditor, Slot::controlStrip, Slot::grid, Slot::preferences, Slot::memoryManager };
} // namespace

void MainContentComponent::registerChangeListeners()
{
    // Adding a listener twice keeps one registration, so this runs again
    // whenever a slot is filled.
    if (auto* window = ownerBroadcaster)
        for (auto slot : windowListeners)
            if (auto* l = asListener (findMadePanel (slot)))
                window->addChangeListener (l);

    // A pair is joined once both panels exist. If Preferences arrives before the effect editor,
    // nothing happens for that pair until the editor's slot is filled and this runs again.
    for (const auto& r : panelRegistrations)
        if (auto* b = asBroadcaster (findMadePanel (r.broadcaster)))
            if (auto* l = asListener (findMadePanel (r.listener)))
                b->addChangeListener (l);

    if (auto* devices = managers.deviceManager)
    {
        for (auto slot : deviceListeners)
            if (auto* l = asListener (findMadePanel (slot)))
                devices->addChangeListener (l);

        if (managers.commandTarget != nullptr)
            devices->addChangeListener (managers.commandTarget);

        if (ownerListener != nullptr)
            devices->addChangeListener (ownerListener);
    }
}

// Must be called before the slots are emptied, since the listeners are looked up there. A panel
// missing from its slot is simply skipped.
void MainContentComponent::unregisterChangeListeners()
{
    if (auto* devices = managers.deviceManager)
    {
        for (auto slot : deviceListeners)
            if (auto* l = asListener (findMadePanel (slot)))
                devices->removeChangeListener (l);

        // The window goes with its content; the command target outlives both.
        if (ownerListener != nullptr)
            devices->removeChangeListener (ownerListener);
    }

    if (auto* window = ownerBroadcaster)
        for (auto slot : windowListeners)
            if (auto* l = asListener (findMadePanel (slot)))
                window->removeChangeListener (l);
}

//==============================================================================
void MainContentComponent::paint (juce::Graphics& g)
{
    // Our window background; the panels lie on it.
    g.fillAll (juce::Colour (0xff1c1d20));
}

void MainContentComponent::resized()
{
    // Only the width counts: half the design width gives 0.5 whatever the height is. An empty
    // width falls back to 1.0, so that nothing is scaled to zero.
    scaleFactor = getWidth() > 0 ? (double) getWidth() / (double) designWidth : 1.0;

    // Told before the panels are rescaled, so at this moment they still have their former scale.
    if (onScaleFactorChanged)
        onScaleFactorChanged (scaleFactor);

    for (auto slot : scaledOrder)
        if (auto* scalable = dynamic_cast<VYXResizableComponent*> (findMadePanel (slot)))
            scalable->setScaleFactor (scaleFactor, true);

    // These are plain pointers to panels owned elsewhere; a panel has to be removed with
    // forgetScaledPanel before it is destroyed.
    for (auto* panel : scaledPanels)
        panel->setScaleFactor (scaleFactor, true);

    placeProgressBar();
}

void MainContentComponent::placeProgressBar()
{
    const auto& r = progressBarDesignBounds;
    // Works from the design bounds each time, so rounding errors do not add up over many resizes.
    // At a scale of 0.625 the height of 20 becomes 12.5 and is rounded to 12.
    getProgressBar().setBounds (roundHalfEven (r.getX() * scaleFactor), roundHalfEven (r.getY() * scaleFactor),
                                roundHalfEven (r.getWidth() * scaleFactor), roundHalfEven (r.getHeight() * scaleFactor));
}

// A second registration of the same panel is ignored. The current factor is not applied here; the
// panel receives it with the next resize.
void MainContentComponent::registerScaledPanel (VYXResizableComponent& panel)
{
    if (std::find (scaledPanels.begin(), scaledPanels.end(), &panel) == scaledPanels.end())
        scaledPanels.push_back (&panel);
}

// Does nothing for a panel that was not registered.
void MainContentComponent::forgetScaledPanel (VYXResizableComponent& panel)
{
    scaledPanels.erase (std::remove (scaledPanels.begin(), scaledPanels.end(), &panel), scaledPanels.end());
}

//==============================================================================
juce::Component* MainContentComponent::getVisibleDialog() const
{
    // When several dialogs are visible, the place in dialogOrder decides, not which one lies in
    // front.
    for (auto slot : dialogOrder)
        if (auto* c = findMadePanel (slot); c != nullptr && c->isVisible())
            return c;

    return nullptr;
}

// Lets a dialog find out whether another one is open without finding itself.
juce::Component* MainContentComponent::getVisibleDialogOtherThan (Slot except) const
{
    for (auto slot : dialogOrder)
        if (auto* c = findMadePanel (slot); slot != except && c != nullptr && c->isVisible())
            return c;

    return nullptr;
}

namespace
{
// Returns null for a panel that offers no undo through either type, and the search in
// getFocusedUndoManager then goes on.
juce::UndoManager* undoManagerOf (juce::Component& panel)
{
    if (auto* client = dynamic_cast<UndoManagerClient*> (&panel))
        return &client->getUndoManager();
    if (auto* editor = dynamic_cast<EffectEditorContent*> (&panel))
        return &editor->getUndoManager();
    return nullptr;
}
} // namespace

// First looks for the panel that holds the keyboard focus, then falls back to the effect editor.
// Null means that undo and redo have no target at the moment.
juce::UndoManager* MainContentComponent::getFocusedUndoManager() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    for (auto slot : undoOrder)
    {
        auto* c = findMadePanel (slot);

        // Without any focus every panel is skipped here, and only the fallback to the effect
        // editor below remains.
        if (c == nullptr || ! c->isShowing() || focused == nullptr)
            continue;

        // The focus usually sits on a control inside the panel, so a parent of the focused
        // component counts as well as the component itself.
        if (c != focused && ! c->isParentOf (focused))
            continue;

        if (auto* undo = undoManagerOf (*c))
            return undo;
    }

    // The focus in another window, or in a dialog of this one, keeps Undo
    // away from the editor it covers.
    if (isDialogVisible())
        return nullptr;
    if (focused != nullptr && focused->getTopLevelComponent() != getTopLevelComponent())
        return nullptr;

    // Reached when no dialog is visible and the focus is nowhere or within this window, for
    // example on the grid. The editor must be on screen, so that an undo does not change something
    // the user cannot see.
    auto* editor = findMadePanel (Slot::effectEditor);
    return editor != nullptr && editor->isShowing() ? undoManagerOf (*editor) : nullptr;
}

// Only ever sets the flag to true and does not clear it, so the caller must start it as false.
void MainContentComponent::closePanel (juce::Component& panel, bool& refused)
{
    if (auto* own = dynamic_cast<ContentPanel*> (&panel))
    {
        if (! own->closeFromContent())
            refused = true;
    }
    else
    {
        panel.setVisible (false);
    }
}

// Returns whether anything was found open. A panel that refuses to close counts too, because its
// answer is ignored here.
bool MainContentComponent::hideToolPanels (bool alsoPerformControls)
{
    bool hidden = false;
    bool ignored = false;

    for (auto slot : toolPanelOrder)
        if (auto* c = findMadePanel (slot); c != nullptr && c->isVisible())
        {
            closePanel (*c, ignored);
            hidden = true;
        }

    if (alsoPerformControls)
        if (auto* c = findMadePanel (Slot::performControls); c != nullptr && c->isVisible())
        {
            closePanel (*c, ignored);
            return true;
        }

    return hidden;
}

// Returns false only if the memory manager refused to close. The loop does not stop at a refusal,
// so the dialogs after it are closed all the same.
bool MainContentComponent::closeDialogs (bool alsoPreferences, bool alsoDevices)
{
    bool refused = false;

    for (auto slot : closeOrder)
    {
        // closeDialogs (false, false) therefore leaves an open Preferences and an open devices
        // dialog alone and closes the rest of the list.
        if ((slot == Slot::preferences && ! alsoPreferences) || (slot == Slot::devices && ! alsoDevices))
            continue;

        if (auto* c = findMadePanel (slot); c != nullptr && c->isVisible())
        {
            // Only the memory manager's answer counts.
            bool panelRefused = false;
            closePanel (*c, panelRefused);

            if (slot == Slot::memoryManager && panelRefused)
                refused = true;
        }
    }

    return ! refused;
}

//==============================================================================
juce::Component* MainContentComponent::updateCurrentModalDialog()
{
    // Only the firmware tool is considered. It must really be on screen, parents included, or the
    // remembered dialog is cleared.
    auto* tool = findMadePanel (Slot::firmwareTool);
    currentModalDialog = tool != nullptr && tool->isShowing() ? tool : nullptr;
    return currentModalDialog.getComponent();
}

// Acts on what updateCurrentModalDialog stored last. False means that nothing was closed: no
// dialog remembered, the dialog is busy, or it does not sit in a DialogWindow.
bool MainContentComponent::closeCurrentModalDialog()
{
    auto* dialog = currentModalDialog.getComponent();

    if (dialog == nullptr)
        return false;

    // The firmware tool's state is known to its session, not to its panel, hence the two ways of
    // asking. A dialog that is no ContentPanel counts as not busy.
    const bool busy = firmwareTool != nullptr && dialog == &firmwareTool->getPanel()
                          ? firmwareTool->isBusy()
                          : (dynamic_cast<ContentPanel*> (dialog) != nullptr && dynamic_cast<ContentPanel*> (dialog)->isBusy());

    if (busy)
        return false;

    if (auto* window = dialog->findParentComponentOfClass<juce::DialogWindow>())
    {
        // Ends the modal loop; for the firmware tool, handleAsyncUpdate then continues after
        // runModalLoop.
        window->exitModalState (0);
        window->setVisible (false);
        return true;
    }

    return false;
}

//==============================================================================
void MainContentComponent::showBubbleMessage (const juce::String& text, int milliseconds)
{
    // Any negative time stands for the skin's pop time; zero is passed on as given.
    const int duration = milliseconds >= 0 ? milliseconds : bubbleLook.popTime;
    auto& bubble = getBubbleMessage();

    // Changed on a copy, so the scaling starts from the skin's size each time. A size of 20 at
    // scale 0.5 is drawn at 10 on every call.
    auto font = bubbleLook.font;
    font.setHeight (bubbleLook.fontSize * (float) scaleFactor);

    juce::AttributedString message;
    message.setJustification (juce::Justification::left);
    message.setWordWrap (juce::AttributedString::byWord);
    message.append (text, font, juce::Colour (bubbleLook.fontColour));

    bubble.setAlwaysOnTop (true);
    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (bubbleLook.backgroundColour));
    bubble.createLayout (message);
    // The bubble is our child: the top centre in our own coordinates, with
    // the bubble hanging below it.
    bubble.setAllowedPlacement (juce::BubbleComponent::below);
    // A rectangle of one pixel serves as the point the bubble is attached to.
    bubble.setPosition (juce::Rectangle<int> (getWidth() / 2, 0, 1, 1));
    // False keeps the keyboard focus where it is, so showing a message does not redirect undo or
    // typing.
    bubble.toFront (false);
    bubble.showFor (duration);
}

//==============================================================================
void MainContentComponent::showBusyState (const TrevDeviceManager::BusyState& state)
{
    auto& bar = getProgressBar();

    // While the popup is hidden, progress and text are not taken over, and the bar keeps its last
    // values.
    if (state.popupVisible)
    {
        bar.progress = state.progress;

        // A job's progress text replaces the operation's own as it runs.
        if (state.text != bar.getStatusText())
            bar.setStatusText (state.text);
    }

    if (bar.isVisible() != state.popupVisible)
        bar.setVisible (state.popupVisible);

    // The wait cursor is independent of the popup and may change without it. With another default
    // look-and-feel this step is skipped.
    if (auto* look = dynamic_cast<VyxLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()))
        look->setBusyCursor (state.waitCursor);
}

//==============================================================================
void MainContentComponent::handleCommandMessage (int commandId)
{
    if (commandId != ioMetersCommand)
        return;

    // getPanel and not findMadePanel, so that the first use of the command creates the meter
    // window.
    auto* meters = getPanel (Slot::metersWindow);

    if (meters == nullptr)
        return;

    // The command is a toggle: a visible window is closed, a hidden one is shown further down.
    if (meters->isVisible())
    {
        // Goes through the window's own close button handler, so that its closing steps run as
        // they do for a click.
        if (auto* window = dynamic_cast<juce::DocumentWindow*> (meters))
            window->closeButtonPressed();
        else
            meters->setVisible (false);

        return;
    }

    // The meter panel's model, sections and stored place come with it.
    meters->setVisible (true);
}

namespace
{
/** The firmware tool's modal window: Escape and the close button ask the
    tool first, so a running send is never left without its window. */
class FirmwareToolWindow final : public juce::DialogWindow
{
public:
    explicit FirmwareToolWindow (FirmwareToolSession& toolSession)
        : juce::DialogWindow ("Vantrel-Bot", juce::Colour (0xffd3d3d3), true, true), session (toolSession)
    {
        setUsingNativeTitleBar (false);
        // The panel remains the session's property. The second argument makes the window take its
        // size from the panel.
        setContentNonOwned (&session.getPanel(), true);
        setResizable (false, false);
    }

    void closeButtonPressed() override
    {
        // If the session refuses, nothing changes: the window stays visible and the modal loop
        // keeps running.
        if (! session.mayClose())
            return;
        exitModalState (0);
        setVisible (false);
    }

    bool escapeKeyPressed() override
    {
        closeButtonPressed();
        // Reports the key as used even when the session refused to close, so Escape is not handled
        // any further.
        return true;
    }

private:
    FirmwareToolSession& session;
};
} // namespace

// Returns at once, and the modal loop starts from a later message instead of inside the caller.
// Two requests before that message lead to one opening, with the path of the second. While the
// tool is open, a request is dropped.
void MainContentComponent::requestFirmwareTool (const juce::String& path)
{
    if (isFirmwareToolOpen())
        return;

    pendingFirmwareToolFile = path;
    triggerAsyncUpdate();
}

void MainContentComponent::handleAsyncUpdate()
{
    // Checked again because the state may have changed between the request and this message.
    if (isFirmwareToolOpen() || ! firmwareToolFactory)
        return;

    // The editor's ports, when open (or paused with the unit), so the tool
    // selects the same unit.
    juce::String inputName, outputName;

    // The names stay empty when there is no MIDI processing or the ports are neither open nor
    // paused, and are passed to the factory like that.
    if (auto* midi = managers.midiProcessing)
    {
        if (midi->isInputOpen() || midi->isPausedWithDevice())
            midi->getInputPortName (true, inputName);
        if (midi->isOutputOpen() || midi->isPausedWithDevice())
            midi->getOutputPortName (true, outputName);
    }

    firmwareTool = firmwareToolFactory (inputName, outputName);

    // A tool whose skin did not load does not open; nothing is shown.
    if (firmwareTool == nullptr)
        return;

    auto& panel = firmwareTool->getPanel();

    if (pendingFirmwareToolFile.isNotEmpty())
    {
        // Emptied while being read, so the next opening without a file does not load this one
        // again.
        const auto file = std::exchange (pendingFirmwareToolFile, {});
        juce::Component::SafePointer<MainContentComponent> self (this);
        juce::Component::SafePointer<juce::Component> target (&panel);
        auto* session = firmwareTool.get();
        // Posted before the window opens but delivered by the modal loop below, so the file is
        // requested when the tool is already showing. The session is a plain pointer: it is
        // compared with the current tool first and used only if both are the same.
        juce::MessageManager::callAsync ([self, target, session, file] {
            if (self != nullptr && target != nullptr && self->firmwareTool.get() == session)
                session->requestLoadFile (file);
        });
    }

    FirmwareToolWindow window (*firmwareTool);
    window.centreAroundComponent (this, window.getWidth(), window.getHeight());
    window.setVisible (true);
    // Blocks here while messages are still handled, until exitModalState is called. The rest of
    // the method is the work after closing.
    window.runModalLoop();
    // Detaches the panel before the window goes out of scope, since the session still owns it.
    window.clearContentComponent();

    // Must come before the session is destroyed, which knows what was sent. Only lists whose kind
    // was sent are queued: after a cabinet alone, the preset names are not read again.
    if (managers.deviceManager != nullptr && ! firmwareTool->keepListsAfterSend())
    {
        if (firmwareTool->sentPresets())
            managers.deviceManager->queueRefreshPresetNames();
        if (firmwareTool->sentCabinets())
            managers.deviceManager->queueRefreshCabinetNames (false);
        if (firmwareTool->sentNamModels())
            managers.deviceManager->queueRefreshNamModels();
    }

    // The remembered dialog may be the session's panel, so it is cleared before the session takes
    // that panel with it.
    currentModalDialog = nullptr;
    firmwareTool.reset();
}

// Creates the picker on first use through getPanel. Returns null if the slot has neither panel nor
// maker, or holds a component of another type.
PickerWindow* getSharedPicker (const MainContentComponent& content)
{
    return dynamic_cast<PickerWindow*> (content.getPanel (MainContentComponent::Slot::picker));
}
