// The firmware tool as the editor makes it for one opening: from the tool's
// own archive (a damaged one opens nothing), on the editor's transport and
// ports, with the version the editor carries.

#include "app/FirmwareToolOpening.h"

#include "firmware_tool/ui/VantrelBotLookAndFeel.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "firmware_tool/ui/VantrelBotWindow.h"
#include "device/link/transport/MidiProcessing.h"
#include "platform/AlertService.h"
#include "widgets/RectTextButton.h"

#include <gtest/gtest.h>

TEST (FirmwareToolOpening, TheToolIsMadeFromItsArchiveOnTheEditorsPortsOrNotAtAll)
{
    // Passed to nothing below, yet the refusal at the end is read from it, so it has to exist
    // before mayClose() can raise an alert.
    platform::ScriptedAlertService alerts;
    MidiProcessing midi;
    MainContentComponent content;
    EXPECT_FALSE (content.canOpenFirmwareTool());
    installFirmwareTool (content, &midi);
    EXPECT_TRUE (content.canOpenFirmwareTool());

    auto archive = vantrelBotSkinArchive();
    // A copy is cut to half its size, so the whole archive remains for the session made further
    // down.
    auto damaged = archive;
    damaged.setSize (archive.getSize() / 2);
    // The factory can be made from a bad archive; the failure appears only when it is called, as a
    // null session the caller must check for.
    EXPECT_EQ (makeFirmwareToolFactory (&midi, damaged) ("in", "out"), nullptr);
    EXPECT_EQ (makeFirmwareToolFactory (&midi, {}) ("in", "out"), nullptr);

    auto session = makeFirmwareToolFactory (&midi, archive) ("TQ5 MIDI 1", "TQ5 MIDI 2");
    ASSERT_NE (session, nullptr);
    auto* window = dynamic_cast<VantrelBotWindow*> (&session->getPanel());
    ASSERT_NE (window, nullptr);
    EXPECT_NE (dynamic_cast<VantrelBotLookAndFeel*> (&window->getLookAndFeel()), nullptr);
    // The tool's look belongs to its window alone; were it the default, the editor's other
    // components would take it on too.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel() == &window->getLookAndFeel(), false);
    auto& dialog = window->getDialog();
    // The dialog leaves port opening alone: it gets the two names and a pointer to the editor's
    // own transport, so midi has to outlive the session.
    EXPECT_FALSE (dialog.autoOpenPorts);
    EXPECT_EQ (dialog.model, 17);
    EXPECT_EQ (dialog.inputPort, "TQ5 MIDI 1");
    EXPECT_EQ (dialog.outputPort, "TQ5 MIDI 2");
    EXPECT_EQ (dialog.getTransport(), &midi);
    auto* footer = dynamic_cast<RectTextButton*> (window->findWidget ("btnCopyright"));
    ASSERT_NE (footer, nullptr);
    EXPECT_TRUE (footer->getStateLabel (0).text.endsWith ("Vantrel-Bot Version 3.1.1"));

    // What it sent is what the editor reads again afterwards.
    EXPECT_FALSE (session->sentPresets() || session->sentCabinets() || session->sentNamModels());
    dialog.presetsChanged = dialog.namChanged = true;
    EXPECT_TRUE (session->sentPresets());
    EXPECT_TRUE (session->sentNamModels());
    // Changed presets and models alone do not keep the lists; setting firmwareChanged turns the
    // answer to true even with those flags still set.
    EXPECT_FALSE (session->keepListsAfterSend());
    dialog.firmwareChanged = true;
    EXPECT_TRUE (session->keepListsAfterSend());
    // Pending changes do not hold up closing, and asking raises no alert.
    EXPECT_TRUE (session->mayClose());
    EXPECT_TRUE (alerts.shown().empty());

    // Busy: the close is refused with the reason.
    dialog.busy = true;
    EXPECT_TRUE (session->isBusy());
    EXPECT_FALSE (session->mayClose());
    // Stops the test here if the count is wrong, since the next lines index the first alert.
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].title, "TQ5-Edit");
    EXPECT_EQ (alerts.shown()[0].message,
               "A file is currently being sent to the TQ5.\nPlease cancel the transmission before closing Vantrel-Bot.");
    dialog.busy = false;
    session.reset();
}
