#pragma once

#include "app/commands/CommandContext.h"
#include "app/commands/CommandState.h"
#include "app/commands/TrevCommandHandlers.h"
#include "device/link/messages/DeviceMessages.h"
#include "manager/dialog/TolmManageDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiProcessing;
class BlockLibraryManager;
class LanguageFile;
class EffectManager;
class SnapshotList;
class TrevDeviceManager;
class TrevGlobalConfiguration;
class DeviceLockHolder;
class DeviceJobHandover;

/** The application's one command target: it registers every command of the
    command tables (and the rowless ones) with the command manager, answers
    for each its texts, default key, enabled and ticked states from a
    CommandState gathered afresh per query, and carries out a command when a
    menu item, a key or another part invokes it.

    It does the small commands itself (device operations queued on the
    device manager, settings, undo) and hands the larger ones to its
    handlers (TrevCommandHandlers) and the panels' ones to its context
    (CommandContext, the main content's view); while either is missing, the
    commands it would take stay registered with their rules, do nothing and
    report that nothing took them.
    As the device manager's change listener it keeps commandsIdle and the
    device snapshot current and passes each event on to the handlers.

    Created once by the singleton container; message thread only.
*/
class TrevCommandTarget : public juce::ApplicationCommandTarget,
                          public juce::ChangeListener,
                          public TolmManageDialog::Listener
{
public:
    /** What the target uses; any may be null (taken from the application's
        container when the target is made there). */
    struct Services
    {
        MidiProcessing* midi = nullptr;
        BlockLibraryManager* blockLibrary = nullptr;
        LanguageFile* languageFile = nullptr;
        EffectManager* effectManager = nullptr;
        SnapshotList* snapshotList = nullptr;
        TrevDeviceManager* deviceManager = nullptr;
        TrevGlobalConfiguration* settings = nullptr;
        DeviceLockHolder* deviceLock = nullptr;
        juce::ApplicationCommandManager* commandManager = nullptr;
    };

    explicit TrevCommandTarget (const Services& services);
    ~TrevCommandTarget() override;

    /** The services of the application's container and its command manager
        when it is made already. */
    static Services servicesFromApplication();

    // Wiring.
    void setMainWindow (juce::Component* window) noexcept { mainWindow = window; }
    juce::Component* getMainWindow() const noexcept { return mainWindow; }
    /** The main content's view; none clears it. */
    void setContent (CommandContext* context) noexcept { content = context; }
    CommandContext* getContent() const noexcept { return content; }
    void setHandlers (TrevCommandHandlers* h) noexcept { handlers = h; }
    TrevCommandHandlers* getHandlers() const noexcept { return handlers; }
    /** Where the device manager's block and channel clipboards live. */
    void setJobHandover (DeviceJobHandover* h) noexcept { handover = h; }
    DeviceJobHandover* getJobHandover() const noexcept { return handover; }
    juce::ApplicationCommandManager* getCommandManager() const noexcept { return services.commandManager; }
    /** The application's command manager, handed over when start-up makes
        it (the container makes the target before). */
    void setCommandManager (juce::ApplicationCommandManager* m) noexcept { services.commandManager = m; }
    /** Stops listening to the device manager and forgets it; the container
        calls this before it deletes the device manager, which goes first. */
    void forgetDeviceManager();
    const Services& getServices() const noexcept { return services; }

    // juce::ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& ids) override;
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    /** Carries out the command (bits 0 to 15, its argument in 16 to 31);
        true when something took it. An id without an action says "Coming
        soon."; one whose handler, panel or device manager is not there does
        nothing, and both report false. */
    bool perform (const InvocationInfo& info) override;

    /** What became of a command: it has no action, nothing that carries it
        out was there to take it, or it was taken. */
    enum class Performed
    {
        noAction,
        notTaken,
        taken
    };

    /** The menu filter of the main menu bar: true for every registered id. */
    virtual bool isCommandAvailable (int commandId);
    /** isCommandAvailable as a callable for the menu builders. */
    std::function<bool (int)> availability();

    /** Runs perform for the id as a menu would. */
    bool invoke (int commandId);
    bool invokeLoadSnapshot (int index);

    /** The one road of a file into the editor (see TrevCommandHandlers::openFile);
        false without handlers. */
    bool openFile (const juce::File& file, bool rememberFolder)
    {
        return handlers != nullptr && handlers->openFile (file, rememberFolder);
    }

    /** The rules' inputs as they are now. */
    virtual CommandState gatherState() const;

    /** The command's own short name (empty when it has none). */
    juce::String getShortName (int commandId);

    bool canCopyChannel (int commandId, int channelCount) const;

    // State the handlers keep here.
    bool commandsIdle = true;
    int pickerPurpose = 0;
    int managerReopenTab = 0;
    bool exportPresetListPending = false;
    /** Set while the follow-up of a name refresh exports the list. */
    bool exportPresetListRefreshed = false;
    bool exchangePending = false;

    /** What the finished version query said of the unit. */
    struct DeviceSnapshot
    {
        bool connected = false;
        bool valid = false;
        DeviceInfo info;
    };
    const DeviceSnapshot& getDeviceSnapshot() const noexcept { return deviceSnapshot; }

    // juce::ChangeListener
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The memory manager closed: no reopening is pending any more. */
    void tolmManageDialogClosed() override;
    /** The manager asks for its names to be read again (kinds 0, 1, 2, 4:
        the refresh is queued and its end reopens the manager on that tab) or
        for the block library to be read again (3). */
    void tolmManageDialogSaved (int kind) override;

    /** What the available-devices dialog reported, read under its lock by
        the caller: 1 opened, 2 a unit chosen (with its ports and their
        numbers in the port lists), 3 cancelled. */
    struct DevicesDialogResult
    {
        int code = 0;
        juce::String inputName, outputName;
        int inputIndex = -1, outputIndex = -1;
    };
    /** The devices dialog's follow-up: while it is open the main window's
        port handling is held back; a chosen unit's ports become MIDI_IN and
        MIDI_OUT, opened by their numbers next. */
    void devicesDialogChanged (const DevicesDialogResult& result);
    /** How the target holds back the main window's port handling. */
    std::function<void (bool blocked)> setCommunicationBlocked;

    /** The commandsIdle change of a device-manager event: 1 true, 0 false,
        -1 unchanged. */
    static int idleChangeOfEvent (int eventCode) noexcept;

private:
    Performed performCommand (int id, int argument);
    // One step per kind of command; each answers noAction for another kind.
    Performed performRangeCommand (int id, int argument, const CommandState& state);
    Performed performOwnCommand (int id, int argument, const CommandState& state);
    Performed performHandlerCommand (int id, int argument, const CommandState& state);
    Performed performWindowHandlerCommand (TrevCommandHandlers& handler, int id);
    Performed performPanelCommand (int id, int argument, const CommandState& state);
    Performed nextChannel (const CommandState& state);
    Performed copySceneToLaterScenes (const CommandState& state);
    Performed copyCurrentChannel (bool toAllChannels, const CommandState& state);
    /** The selected block: the effect editor's, else the grid's. */
    int selectedBlock (const CommandState& state) const;
    void followDeviceEvent (int eventCode);
    void saveDefinitionsCache();
    bool performPanel (int id, int argument);
    void showComingSoon (int id);
    bool askWarning (const juce::String& message);
    juce::String languageText (int textId, const juce::String& fallback) const;

    Services services;
    juce::Component* mainWindow = nullptr;
    CommandContext* content = nullptr;
    TrevCommandHandlers* handlers = nullptr;
    DeviceJobHandover* handover = nullptr;
    DeviceSnapshot deviceSnapshot;
    juce::SortedSet<juce::CommandID> availableIds;

    JUCE_DECLARE_NON_COPYABLE (TrevCommandTarget)
};

/** The tooltip of a command's button: its description (or short name) and
    each key press the command manager maps to it in brackets, trimmed. */
juce::String buildCommandTooltip (TrevCommandTarget& target, int commandId);
