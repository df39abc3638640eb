#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "performance/tools/SequencerDialog.h"
#include "performance/tools/TunerContent.h"

class MainContentComponent;
class TrevCommandTarget;

/** The tuner as the main content hosts it: an entry of the tick's table (its
    poll while connected, its requests while not) and a dialog the content
    closes with its others (leaving tuner mode and releasing its polling
    holds). Message thread only. */
class TunerPanel final : public TunerContent,
                         public MainPanel,
                         public ContentPanel
{
public:
    explicit TunerPanel (const Services& services) : TunerContent (services) {}

    void tickConnected() override { poll(); }
    void serviceRequests() override { TunerContent::serviceRequests(); }

    bool closeFromContent() override
    {
        closeTuner();
        return true;
    }
};

/** The sequencer dialog as the main content hosts it: its poll while
    connected, its requests while not; closed (its controls deleted, edited
    readout or not) when the content closes its dialogs. */
class SequencerPanel final : public SequencerDialog,
                             public MainPanel,
                             public ContentPanel
{
public:
    explicit SequencerPanel (const Services& services) : SequencerDialog (services) {}

    void tickConnected() override { poll(); }
    void serviceRequests() override { SequencerDialog::serviceRequests(); }

    bool closeFromContent() override
    {
        if (isVisible())
            SequencerDialog::closeFromContent();
        return true;
    }
};

/** What the tuner and the sequencer are made with. */
struct TunerSequencerServices
{
    TunerContent::Services tuner;
    SequencerDialog::Services sequencer;
};

/** Fills the content's tuner and sequencer slots with the makers of their panels (made on first use): long lists open in the
    picker, the sequencer's menus carry the performance-slot commands of the
    target, which runs them, and "Edit Modifier..." opens the content's
    modifier dialog. */
void installTunerAndSequencer (MainContentComponent& content, TunerSequencerServices services, TrevCommandTarget* target);
