#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "app/commands/TrevCommandHandlers.h"
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/dialog/TQ5TolmManageDialog.h"

class MainContentComponent;
class TrevCommandTarget;

/** The memory manager as an entry of the tick's table (its per-tick work
    while connected; closed, with its notice, when the connection goes) and
    as a dialog of the content: closing the content's dialogs closes it its
    own way, and its refusal stops the dialog that asked from opening. A
    worker run makes it busy. */
class MemoryManagerPanel final : public TQ5TolmManageDialog,
                                 public MainPanel,
                                 public ContentPanel
{
public:
    explicit MemoryManagerPanel (const Services& services) : TQ5TolmManageDialog (services), midi (services.midi) {}

    void tickConnected() override { tick(); }
    void connectionChanged (bool connected) override;
    bool closeFromContent() override;
    bool isBusy() const override { return isRunActive(); }

private:
    MidiProcessing* midi;
};

/** The folder-scan dialog in the content's chooseFolder slot: closing the
    content's dialogs closes it as Cancel does while idle. */
class BrowserChooserPanel final : public BrowserChooserDlg,
                                  public ContentPanel
{
public:
    using BrowserChooserDlg::BrowserChooserDlg;

    bool closeFromContent() override;
};

/** Commands 1302, 1303, 2537 and 1315: the memory manager opened on its
    presets, user-cab, Plenix and NAM tabs with the command target as its
    listener. An open manager switches to the tab instead (asking first
    about changes not saved); another dialog of the content is closed first. */
class MemoryManagerCommands final : public TrevCommandHandlers
{
public:
    MemoryManagerCommands (MainContentComponent& content, TrevCommandTarget& target) : content (content), target (target) {}

    /** With the unit's current preset edited, asks first; OK queues "Revert
        Preset" before the manager opens, Cancel ends the command. */
    bool openManagerOnPresets() override;
    bool openManagerOnCabs (bool plenix) override { return openManagerOnTab (plenix ? plenixCabsTab : userCabsTab); }
    bool openManagerOnTab (int tab) override;

private:
    MainContentComponent& content;
    TrevCommandTarget& target;
};

/** Fills the content's chooseFolder slot with the maker of the folder-scan
    dialog and its memory-manager slot with the maker of the manager (each
    made on first use; the manager makes the dialog, which its browser
    opens); the manager's menus run their commands through the target. */
void installMemoryManager (MainContentComponent& content, TolmManageDialog::Services services, TrevCommandTarget* target);

/** The content's memory manager, or null while its slot is empty. */
MemoryManagerPanel* findMemoryManager (const MainContentComponent& content);
