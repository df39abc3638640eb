#pragma once

#include "app/commands/TrevCommandHandlers.h"
#include "app/files/NameListText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class TrevCommandTarget;
class PickerWindow;
class ReleaseNotesView;

/** The commands that bring files into the editor and write, open or show
    files: Import Preset, New from Template, Load Snapshot and the one road
    of every file (openFile) with its single-preset import and the bank
    picker; the name-list text exports; the snapshots folder, the two logs,
    SysEx file information and the release notes.

    Files are told apart before any dialog by openedfile (app/files); the
    exports go through namelists::writeNameList, so an old file stays when a
    write fails and the failure is named in a box. Folders and files open
    through platform::Launcher. The bank picker, the cabinet names of each
    bank, the effect editor's script import and the bundle import dialog
    come from their subsystems through the target's context: while one is
    not set or does not answer, its road refuses with a message.

    Installed on the command target with setHandlers; message thread only. */
class FileCommandHandlers : public TrevCommandHandlers,
                            private juce::ChangeListener
{
public:
    explicit FileCommandHandlers (TrevCommandTarget& target);
    ~FileCommandHandlers() override;

    /** The shared picker window the bank picker opens in; none leaves a bank
        file unoffered. The caller keeps it. */
    void setPicker (PickerWindow* picker);
    /** The shared picker asked for the first time a bank picker opens (so
        that a picker made late is made only then); what it gives stays. */
    void setPickerSource (std::function<PickerWindow*()> findPicker);

    /** The cached cabinet names of a bank (0, 1, 3 factory, 2 user) with
        their flags; false when the bank has none cached. */
    std::function<bool (int bank, std::vector<namelists::CabEntry>& names)> cabNames;
    /** The unit's user cabinet banks in order (this unit: bank 2). */
    std::function<juce::Array<int>()> userCabBanks = [] { return juce::Array<int> { 2 }; };

    // TrevCommandHandlers
    bool openFile (const juce::File& file, bool rememberFolder) override;
    bool importPresetFile() override;
    bool newPresetFromTemplate() override;
    bool loadSnapshot (int index) override;
    bool exportPresetList() override;
    bool exportCabList (bool factory) override;
    bool exportPresetSceneNames() override;
    bool writePresetSceneList() override;
    bool showSnapshotsFolder() override;
    bool showSysexFileInfo() override;
    bool showReleaseNotes() override;
    bool openLogFile (int which) override;

    /** Sends one preset dump to the edit buffer (127/127); false when the
        user declined the edited-preset question. */
    bool importPresetDump (const juce::MemoryBlock& dump);
    /** Offers the pending dumps in the picker (purpose 5). */
    void showBankImportPicker();

    /** The dumps of the last preset or bank file, and their model (254: none). */
    juce::OwnedArray<juce::MemoryBlock> pendingPresetDumps;
    juce::uint8 pendingDumpModel = 254;

    /** The bank picker's rows: "1  ", "2  " ... and each dump's name; ids
        are the dumps' indices (dumps that do not load are left out). */
    struct PickerRow
    {
        juce::String label, name;
        int id = 0;
    };
    std::vector<PickerRow> bankPickerRows() const;

    ReleaseNotesView* getReleaseNotesView() const noexcept { return releaseNotes.get(); }

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    bool chooseAndOpen (const juce::String& folder, int titleId, const juce::String& title,
                        const juce::String& patterns, bool rememberFolder);
    /** The save chooser and the write of every export; false when nothing was written. */
    bool exportText (const juce::String& title, const juce::String& defaultName, const juce::String& text);
    void showRefusal (const juce::String& message);
    juce::String languageText (int textId, const juce::String& fallback) const;

    TrevCommandTarget& target;
    PickerWindow* picker = nullptr;
    std::function<PickerWindow*()> findPicker;
    std::unique_ptr<ReleaseNotesView> releaseNotes;
    juce::Component::SafePointer<juce::DialogWindow> releaseNotesWindow;

    JUCE_DECLARE_NON_COPYABLE (FileCommandHandlers)
};
