/*
 * Turns the main window's requests into calls on one owned MainContentComponent. Panel lookups
 * here go through findMadePanel, so asking about a panel does not create one that is still waiting
 * for its first use. Panels already made are read with getPanels; those made later on demand are
 * reported through the callback given to setPanelMadeCallback. The quit calls are separate steps,
 * because closing the switch editor also waits for the unit while the link is still running.
 */
#include "app/MainContentAdapter.h"

#include "app/ContentPanel.h"
#include "app/MainContentComponent.h"
#include "app/PausedCommContent.h"
#include "footcontroller/layout_editor/KpSwitchEditor.h"
#include "manager/dialog/TolmManageDialog.h"

namespace
{
using Slot = MainContentComponent::Slot;

/** How long quitting waits for the unit to answer the editor's EZ-mode exit. */
constexpr int quitEzExitTimeoutMs = 3000;

// Tests the component's own visible flag, not whether its parents are on screen, and counts a null
// pointer as not showing.
bool isShowing (const juce::Component* c) { return c != nullptr && c->isVisible(); }

/** Hides a panel in its own way when it has one. */
void closePanel (juce::Component* c)
{
    if (! isShowing (c))
        return;
    // The panel's answer is dropped: one that refuses to close is left as it is and not hidden by
    // force.
    if (auto* panel = dynamic_cast<ContentPanel*> (c))
        panel->closeFromContent();
    else
        c->setVisible (false);
}
} // namespace

MainContentAdapter::MainContentAdapter (juce::DocumentWindow& owner, const SkinManager* skin, const juce::String& largeText,
                                        const juce::String& smallText)
    : MainContentAdapter (owner, MainContentComponent::applicationManagers(), skin, largeText, smallText)
{
}

// The content has to exist before the paused screen, which is handed over to one of its slots.
MainContentAdapter::MainContentAdapter (juce::DocumentWindow& owner, const MainContentComponent::Managers& managers,
                                        const SkinManager* skin, const juce::String& largeText, const juce::String& smallText)
    : content (std::make_unique<MainContentComponent> (&owner, managers))
{
    auto screen = std::make_unique<PausedCommContent> (skin, largeText, smallText);
    // Covers the whole design area even when the skin gives no bounds.
    if (screen->getBounds().isEmpty())
        screen->setBounds (0, 0, MainContentComponent::designWidth, MainContentComponent::designHeight);
    // The slot of a freshly made content is empty, so the result needs no check. The screen starts
    // hidden because it is not one of the home panels.
    content->fillSlot (Slot::pauseScreen, std::move (screen));
}

MainContentAdapter::~MainContentAdapter() = default;

juce::Component& MainContentAdapter::getContentComponent() { return *content; }

// Builds a new table on each call. An entry is null while its slot is empty or its maker has not
// run, so a table kept by the caller misses panels made afterwards.
MainPanelTable MainContentAdapter::getPanels()
{
    const auto panel = [this] (Slot slot) { return dynamic_cast<MainPanel*> (content->findMadePanel (slot)); };
    MainPanelTable t;
    t.controlStrip = panel (Slot::controlStrip);
    t.grid = panel (Slot::grid);
    t.effectEditor = panel (Slot::effectEditor);
    t.tuner = panel (Slot::tuner);
    t.modifierDialog = panel (Slot::modifierEditor);
    t.sequencer = panel (Slot::sequencer);
    t.quickBuild = panel (Slot::quickBuild);
    t.ampInfo = panel (Slot::ampInfo);
    t.kpSwitchEditor = panel (Slot::switchEditor);
    t.kpDevices = panel (Slot::footControllerDevices);
    t.kpConfig = panel (Slot::footControllerConfig);
    t.kpCsMidi = panel (Slot::controlSwitchMidi);
    t.kpLayoutLinks = panel (Slot::layoutLinks);
    t.ppSwitchEditor = panel (Slot::perPresetSwitchEditor);
    t.performControls = panel (Slot::performControls);
    t.sceneManager = panel (Slot::sceneManager);
    t.levelling = panel (Slot::levelingWindow);
    t.meters = panel (Slot::metersWindow);
    t.memoryManager = panel (Slot::memoryManager);
    t.bundleImport = panel (Slot::bundleImport);
    t.irCapture = panel (Slot::irCapture);
    t.songsSetLists = panel (Slot::songs);
    t.exchange = panel (Slot::exchangeWindow);
    t.picker = panel (Slot::picker);
    t.preferences = panel (Slot::preferences);
    return t;
}

// Replaces any earlier callback. It fires for panels made by a waiting maker, not for those put in
// directly with fillSlot.
void MainContentAdapter::setPanelMadeCallback (std::function<void (MainPanel*)> told)
{
    // The raw pointer cannot outlive its target, since the lambda is stored in the content itself.
    auto* shown = content.get();
    content->onPanelMade = [shown, told = std::move (told)] (Slot slot)
    {
        // A panel that does not implement MainPanel is still announced, as a null pointer.
        if (told)
            told (dynamic_cast<MainPanel*> (shown->findMadePanel (slot)));
    };
}

juce::Component* MainContentAdapter::getVisibleDialog() { return content->getVisibleDialog(); }

// Call this before closeCurrentModalDialog, which acts on the dialog remembered here.
bool MainContentAdapter::updateCurrentModalDialog() { return content->updateCurrentModalDialog() != nullptr; }

void MainContentAdapter::closeCurrentModalDialog() { content->closeCurrentModalDialog(); }

void MainContentAdapter::hideDialogsForDisconnect()
{
    // Preferences stays, and so does the available-devices dialog, which is
    // open exactly while communication is blocked.
    content->closeDialogs (false, false);
    // False leaves the performance controls open.
    content->hideToolPanels (false);
}

// The negative time selects the pop time read from the skin.
void MainContentAdapter::showBubbleMessage (const juce::String& text) { content->showBubbleMessage (text, -1); }

PausedCommContent* MainContentAdapter::getPausedScreen()
{
    return dynamic_cast<PausedCommContent*> (content->findMadePanel (Slot::pauseScreen));
}

bool MainContentAdapter::isMemoryManagerShowing() { return isShowing (content->findMadePanel (Slot::memoryManager)); }

void MainContentAdapter::closeMemoryManagerAsLinkLost()
{
    if (auto* manager = dynamic_cast<TolmManageDialog*> (content->findMadePanel (Slot::memoryManager)); isShowing (manager))
        manager->closeAsLinkLost();
}

void MainContentAdapter::hideSwitchEditorForQuit()
{
    auto* panel = content->findMadePanel (Slot::switchEditor);
    // Closing comes before the wait. The wait itself runs even if the editor was hidden already,
    // because closePanel's early return ends only that helper.
    closePanel (panel);
    // The link pauses next: the unit must have left EZ mode first.
    if (auto* editor = dynamic_cast<KpSwitchEditor*> (panel))
        editor->waitForEzExit (quitEzExitTimeoutMs);
}

void MainContentAdapter::closeWindowsForQuit()
{
    content->closeDialogs (false, false);
    // These three are desktop windows and missing from closeDialogs' list, so they are closed one
    // by one.
    for (auto slot : { Slot::exchangeWindow, Slot::levelingWindow, Slot::metersWindow })
        closePanel (content->findMadePanel (slot));
}

// Returns before the tool opens; the content opens it from a later message.
void MainContentAdapter::requestFirmwareTool (const juce::String& path) { content->requestFirmwareTool (path); }

bool MainContentAdapter::isFirmwareToolOpen() { return content->isFirmwareToolOpen(); }

bool MainContentAdapter::isDevicesDialogShowing() { return isShowing (content->findMadePanel (Slot::devices)); }

void MainContentAdapter::showDeviceBusyState (const TrevDeviceManager::BusyState& state) { content->showBusyState (state); }
