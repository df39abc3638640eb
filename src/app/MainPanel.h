#pragma once

#include <juce_core/juce_core.h>

/** What the main window's 33 ms tick asks of one panel of its table.

    Every panel that the main content builds (the control strip, the grid,
    the effect editor, the tool panels and dialogs) implements this and is
    entered once in the MainPanelTable the content hands the window. The
    window never knows what a panel shows; it only calls these, in table
    order, on the message thread:

    - tickConnected: once per tick while the unit counts as connected (also
      while communication is paused). The panel does its per-tick work (its
      poll, at most as often as its poll period of the settings allows, and
      only while shown when the poll is expensive) and ends by servicing its
      own requests and replies (QvComponentComm).
    - serviceRequests: once per tick while the unit does not count as
      connected: only the servicing of requests already queued, so that
      cancelled ones are taken off. Panels without requests leave it empty.
    - connectionChanged: when the window's connection state changes (not on
      every tick). On a loss a panel forgets what it showed of the unit
      (selection, popups, pending state); on a connect it only takes note.
    - refreshConnectionStatus: on every call of the window's setConnected,
      changed or not (the Preferences dialog shows the ports' state with it).

    A panel the content does not have is a null pointer in the table.
*/
class MainPanel
{
public:
    virtual ~MainPanel() = default;

    virtual void tickConnected() {}
    virtual void serviceRequests() {}
    virtual void connectionChanged (bool connected) { juce::ignoreUnused (connected); }
    virtual void refreshConnectionStatus() {}
};

/** The main window's panels, in the order the tick services them. The main
    content fills in the panels it has built and leaves the others null; the
    window copies the table once, after the content exists.

    The entries and what each one's MainPanel calls stand for:

    | entry | tickConnected | serviceRequests | connectionChanged (false) |
    |---|---|---|---|
    | controlStrip | its per-tick update | its requests | shows the state (also on true) |
    | grid | cells from the device manager; the status record taken over when words 0 or 8 or the grid table changed (no drag under way), rebuilt or re-selected, the selected block published; block information (Alt inverts) | — | resets selection, cables, jacks, block information |
    | effectEditor | its poll | its requests | resets selection and pending state, refreshes controls, closes popups; rebuilt showing no block on every change |
    | tuner, modifierDialog, sequencer | their polls | their requests | — |
    | quickBuild | tile availability | — | — |
    | ampInfo | its poll | its requests | hidden |
    | kpSwitchEditor, kpDevices, kpConfig | their polls | their requests | — |
    | kpCsMidi, kpLayoutLinks | when shown, a poll at most once per r x 100 ms; then their requests | their requests | — |
    | ppSwitchEditor, performControls, sceneManager | their polls | their requests | — |
    | levelling, meters | the polls of their panels | — | the meters window, when shown and told connected, closes |
    | memoryManager | browser toggle, audition, requests, NAM metadata; when shown the selection status and bank shading | its requests | closed when shown |
    | bundleImport | when shown, once per r x 100 ms: "LOCATIONS SELECTED: %d" and its import button | — | — |
    | songsSetLists | its poll | its requests | — |
    | exchange | — | — | hidden and closed when it was told connected |
    | picker | — | — | closed |
    | preferences | — | — | refreshConnectionStatus on every call |

    (r is GLOBAL_REFRESH_RATE.) The paused-communication screen is not in
    the table: the window shows and hides it itself.
*/
struct MainPanelTable
{
    MainPanel* controlStrip = nullptr;
    MainPanel* grid = nullptr;
    MainPanel* effectEditor = nullptr;
    MainPanel* tuner = nullptr;
    MainPanel* modifierDialog = nullptr;
    MainPanel* sequencer = nullptr;
    MainPanel* quickBuild = nullptr;
    MainPanel* ampInfo = nullptr;
    MainPanel* kpSwitchEditor = nullptr;
    MainPanel* kpDevices = nullptr;
    MainPanel* kpConfig = nullptr;
    MainPanel* kpCsMidi = nullptr;
    MainPanel* kpLayoutLinks = nullptr;
    MainPanel* ppSwitchEditor = nullptr;
    MainPanel* performControls = nullptr;
    MainPanel* sceneManager = nullptr;
    MainPanel* levelling = nullptr;
    MainPanel* meters = nullptr;
    MainPanel* memoryManager = nullptr;
    MainPanel* bundleImport = nullptr;
    MainPanel* songsSetLists = nullptr;
    MainPanel* exchange = nullptr;
    MainPanel* picker = nullptr;
    MainPanel* preferences = nullptr;

    /** Calls f on every present panel, in table order. */
    template <typename Function>
    void forEach (Function&& f) const
    {
        for (auto* panel : { controlStrip, grid, effectEditor, tuner, modifierDialog, sequencer, quickBuild, ampInfo,
                             kpSwitchEditor, kpDevices, kpConfig, kpCsMidi, kpLayoutLinks, ppSwitchEditor,
                             performControls, sceneManager, levelling, meters, memoryManager, bundleImport,
                             songsSetLists, exchange, picker, preferences })
            if (panel != nullptr)
                f (*panel);
    }
};
